#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>
#include <optional>

// Which database a workstation works in. A workstation whose connection to a
// server broke opens it again without a word (ExecutionSql.h); meanwhile
// another workstation may have restored the database, or someone put another
// file in its place. Its units, lists and open dialogs would then write into
// a database other than the one they were read from. So the identity read once
// the start-up has brought the database up to date is kept on the connection,
// and each time the statement runner opens that connection again it reads the
// identity again before any statement runs.

// The sequence a restore made by this program moves by a random step, so that
// a restored copy of the same database never passes for the database it
// replaced. The upgrade creates it (EtapeIdentiteBase) at a random value.
inline const QString SequenceIdentiteBase = QStringLiteral("GEN_IDENTITE_BASE");

struct IdentiteBase {
    std::optional<qint64> cachet;     // GEN_IDENTITE_BASE; none in a database older than it
    QDateTime creation;               // MON$CREATION_DATE: another database was created at another time
    qint64 prochaineTransaction = -1; // MON$NEXT_TRANSACTION: an older copy has a lower one
};

// Reads the identity of the database `db` is open on; nothing, with the
// reason, when it cannot be read. Runs its statements on `db` as it is,
// without the statement runner (which calls this while opening `db`).
std::optional<IdentiteBase> LireIdentiteBase(const QSqlDatabase& db, QSqlError* erreur = nullptr);

// Whether `lue`, read after the connection was opened again, is the database
// of `retenue`: the same stamp and creation date, and no transaction taken
// back (a next transaction lower than the one seen before).
bool MemeBase(const IdentiteBase& retenue, const IdentiteBase& lue);

// Keeps `identite` on the connection `db`: from then on, each time the
// statement runner opens `db` again it compares (ControlerIdentiteBase).
// `texteRefus`, in the interface language, is the error of every statement
// once it found another database.
void RetenirIdentiteBase(const QSqlDatabase& db, const IdentiteBase& identite, const QString& texteRefus);
// The same with the identity read now; false, with the reason, when it
// could not be read (nothing is kept then).
bool RetenirIdentiteBase(const QSqlDatabase& db, const QString& texteRefus, QSqlError* erreur = nullptr);
std::optional<IdentiteBase> IdentiteRetenue(const QSqlDatabase& db);

// For the statement runner, right after it opened `db` again. True when no
// identity is kept on `db` or the database is the same one (the next
// transaction seen is then kept). Otherwise `db` is closed and marked: it is
// not opened again (RefuserBaseRemplacee), every statement on it fails with
// the refusal, and the notice is sent (DefinirAvisBaseRemplacee). When the
// identity cannot be read, `db` is closed with that error, and the next
// statement tries again.
bool ControlerIdentiteBase(QSqlDatabase db);

// True when `db` was found to hold another database: its error is then the
// refusal, and it must not be opened.
bool RefuserBaseRemplacee(const QSqlDatabase& db);
bool BaseRemplacee(const QSqlDatabase& db);

// What the application does once a connection found another database (say
// so once and end), called with the connection's name. It is called at once,
// from inside the statement runner, before the statement that met the other
// database fails: it must run no statement and show nothing there, but keep
// the windows from telling that failure themselves and say it through the
// event loop.
void DefinirAvisBaseRemplacee(std::function<void(const QString& nomConnexion)> avis);
