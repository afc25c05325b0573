#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

// How long a statement waits for a record that another workstation's
// transaction holds (changed, deleted or locked with WITH LOCK, and not yet
// committed or rolled back) before the engine refuses it: a save or a delete
// never waits without end for a workstation whose user went to lunch.
//
// Qt's Firebird driver starts every transaction, explicit or around a single
// statement, with an empty parameter block, which waits without end, and
// offers no way to give it another. This program therefore defines the
// client's isc_start_transaction itself (AttenteVerrous.cpp): the driver's
// calls reach it first, and it gives an empty block the engine's lock timeout.
// The executable must export that symbol; every program linked with the db
// library does (its CMake link options).

inline constexpr int AttenteVerrousParDefaut = 5;

// The wait, in seconds, of the transactions started from now on.
int AttenteVerrous();
void DefinirAttenteVerrous(int secondes);

// An operation over many records that has already waited once for a record
// held elsewhere waits no more: while one lives, the transactions this thread
// starts refuse a held record at once, as a wait that ran out would
// (AttenteDepassee), and the operation goes on without that record.
class SansAttenteVerrous {
public:
    SansAttenteVerrous();
    ~SansAttenteVerrous();
    SansAttenteVerrous(const SansAttenteVerrous&) = delete;
    SansAttenteVerrous& operator=(const SansAttenteVerrous&) = delete;

private:
    bool avant_;
};

// Whether the engine refused a statement because the wait ran out: another
// workstation still holds the record.
bool EstAttenteVerrouDepassee(const QSqlError& erreur);
bool EstAttenteVerrouDepassee(const QString& texteErreur);

// A wait for a record that ran out comes back from the engine as the update
// conflict (SQLCODE -913) that a change committed elsewhere meanwhile gives,
// with the same words. After such a refusal, once its transaction has ended,
// this looks up the other transaction it names: when that one is still under
// way, the wait ran out, and the refusal is given back as the engine words
// other waits that ran out (EstAttenteVerrouDepassee is then true).
// Otherwise nothing: a real conflict, which a new transaction gets past.
std::optional<QSqlError> AttenteDepassee(const QSqlDatabase& db, const QSqlError& conflit);
