#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <stdexcept>

// A statement the database refused. A save runs its statements through
// ExecuterSql inside one transaction (db/Insertion.h), so that a refusal
// anywhere undoes the whole save.
class ErreurSql : public std::runtime_error {
public:
    explicit ErreurSql(const QSqlError& erreur);
    QSqlError erreur;
};

// Prepares `texte`, binds `valeurs` to its "?" marks in order and runs it;
// throws ErreurSql when the database refuses. The query is forward-only.
//
// When the connection to the server turns out to be lost, the connection is
// opened again (RetablirConnexion) so that the next action works once the
// server is back; a read outside a transaction is then run once more, since
// nothing of it can have been committed. A write is never run again: the
// server may have committed it before the connection broke.
QSqlQuery ExecuterSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});

// The same without throwing, for callers that hand the query on, such as a
// list model (the query is not forward-only): `erreur` receives the refusal,
// or why a connection that went away could not be opened again. The query
// says the same in its lastError(), also for a statement that was never sent
// (the server still away, or the transaction's connection lost): whichever
// the caller reads, it is the refusal, never Qt's words for a query without a
// connection.
QSqlQuery ExecuterRequete(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs,
                          QSqlError& erreur);

// Whether the error says that the server cannot be reached or the connection
// to it broke. Qt's Firebird driver gives the SQLCODE (-902, shared with a
// refused login) rather than the engine's error number, so the engine's texts
// decide; an engine error number, where a driver gives one, decides too.
bool EstConnexionPerdue(const QSqlError& erreur);
bool EstConnexionPerdue(const QString& texteErreur);

// The words of a refusal as a message shows them: for a lost connection the
// engine's alone (Qt's driver adds which of its calls failed, in English
// whatever the interface language, glued to the engine's last line), otherwise
// the whole text.
QString TexteRefus(const QSqlError& erreur);

// Closes and opens `db` again, and the connections tied to it (LierConnexion):
// a connection whose server went away stays "open" for the driver and fails
// every statement until then. True when `db` is open again. When the server
// is still away the connection stays closed, and the next statement tries to
// open it again (OuvrirSiInterrompue): nothing pings the server in between.
bool RetablirConnexion(const QSqlDatabase& db);

// Opens again a connection that RetablirConnexion could not open; true when
// `db` is open (a connection closed on purpose is left as it is).
bool OuvrirSiInterrompue(const QSqlDatabase& db);

// Whether `db` is known to be away from its server: its connection broke and
// the attempt to open it again failed, so it stays closed until the next
// statement tries again (OuvrirSiInterrompue). Asks nothing of the server and
// answers at once, whereas that next statement first waits for the attempt to
// connect (seconds, for a machine that does not answer). False for an open
// connection (even one whose server went away unnoticed so far), one closed on
// purpose, and an unknown one.
bool ConnexionInterrompue(const QSqlDatabase& db);

// Ties the connection named `liee` (the reports' own connection) to `db`, so
// that reopening `db` after a lost connection reopens it too.
void LierConnexion(const QSqlDatabase& db, const QString& liee);

// Whether an explicit transaction is open on `db` (TransactionSql marks it):
// a read inside one is not run again on a new connection, where it would run
// outside the transaction that the rest of the save counts on.
bool TransactionOuverte(const QSqlDatabase& db);
// Marking the transaction ended also forgets that it lost its connection.
void MarquerTransaction(const QSqlDatabase& db, bool ouverte);

// When the open transaction's connection was lost: the refusal that said so.
// Every later statement on `db` fails with it until the transaction ends (its
// owner then opens the connection again): run on a new connection, they
// would be kept one by one, outside the transaction that was to undo them.
std::optional<QSqlError> TransactionPerdue(const QSqlDatabase& db);

// How many statements `db` refused, for any reason, since it was made, and
// the last of those refusals: a window that reads several things before it
// lets the user write compares the count before and after, so that a read
// caught and shown as empty somewhere on the way still keeps it from writing.
quint64 RefusSql(const QSqlDatabase& db);
QSqlError DernierRefusSql(const QSqlDatabase& db);

// After next() returned false: throws ErreurSql when it stopped on a row the
// database could not give rather than after the last row, so that a read cut
// short never passes for the whole of it.
void VerifierFinLecture(const QSqlQuery& requete);

// A number as its column keeps it. The driver hands a scaled NUMERIC as a
// double built by a product (81.10 reads 81.10000000000001) and a FLOAT as
// its single-precision value widened (2.1 reads 2.0999999046325684): shown
// whole, compared or exported, that noise would pass for digits the column
// never held. A NUMERIC comes back rounded to its decimals, a FLOAT to the
// shortest decimal that is the same single-precision number; anything else
// as it is. `champ` comes from the statement's description, taken once for
// all its rows (LecteurSql reads a statement that way).
QVariant ValeurColonne(const QSqlField& champ, const QVariant& valeur);

// The first column of the first row (as its column keeps it, ValeurColonne),
// or an invalid QVariant when there is none; throws ErreurSql when the database refuses the statement or its
// row.
QVariant ValeurSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});
