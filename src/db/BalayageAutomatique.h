#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The engine's automatic sweep is turned off in the databases this program
// opens. The engine starts it by itself once enough transactions have ended
// without a commit (each program that dies leaves one), inside the process
// whose transaction crossed the threshold: on the embedded engine, a
// workstation's own program. Killed in the middle of that sweep (a power cut,
// a crash), the engine can leave a page marked as swept while it still holds
// rows of a transaction that never committed; a later sweep then moves past
// that transaction and its rows count as committed: half of a save, of a
// delete. Without the automatic sweep nothing of the kind happens: a dead
// transaction's rows are still removed as readers come across them; only a
// sweep run by hand (gfix -sweep) moves the oldest transaction on.

// The interval between automatic sweeps the database holds (0: none);
// nothing when it cannot be read.
std::optional<qint64> IntervalleBalayage(QSqlDatabase db);

// Sets the interval of db's database to 0 through a connection of its own
// (same server, file and login; only the owner or SYSDBA may). False with the
// database's words in `erreur` when it was refused.
bool ArreterBalayageAutomatique(QSqlDatabase db, QString* erreur);
