#include "EnTransaction.h"
#include "core/ExecutionSql.h"
#include "db/AttenteVerrous.h"
#include "db/Connexion.h"
#include "db/Insertion.h"
#include "settings/Catalogue.h"

namespace {

void uneTransaction(const QSqlDatabase& db, const std::function<void()>& travail) {
    TransactionSql transaction(db);
    if (!transaction.ouverte()) throw ErreurSql(db.lastError());
    travail(); // an ErreurSql leaves the transaction to roll back
    if (!transaction.valider()) throw ErreurSql(transaction.erreur());
}

} // namespace

bool EstConflitConcurrent(const QSqlError& erreur) {
    return erreur.nativeErrorCode().trimmed() == QLatin1String("-913");
}

void EnTransaction(const QSqlDatabase& db, const std::function<void()>& travail) {
    try {
        uneTransaction(db, travail);
    } catch (const ErreurSql& e) {
        if (!EstConflitConcurrent(e.erreur)) throw;
        // The other workstation still holds the record: a second run would
        // only wait as long again.
        if (const std::optional<QSqlError> tenu = AttenteDepassee(db, e.erreur)) throw ErreurSql(*tenu);
        // The first run has been rolled back; the second sees the other
        // workstation's committed change and computes from it.
        try {
            uneTransaction(db, travail);
        } catch (const ErreurSql& e2) {
            if (!EstConflitConcurrent(e2.erreur)) throw;
            if (const std::optional<QSqlError> tenu = AttenteDepassee(db, e2.erreur)) throw ErreurSql(*tenu);
            throw;
        }
    }
}

void EnTransaction(const Contexte& contexte, const std::function<void()>& travail) {
    try {
        EnTransaction(contexte.ConnexionDBase(), travail);
    } catch (const ErreurSql& e) {
        if (EstConnexionPerdue(e.erreur) || EstAttenteVerrouDepassee(e.erreur))
            throw ErreurSql(QSqlError(QString(), TexteErreurSql(e.erreur, contexte.CodeLangue),
                                      QSqlError::ConnectionError, e.erreur.nativeErrorCode()));
        if (!EstConflitConcurrent(e.erreur)) throw;
        const QString texte = Catalogue::de(QStringLiteral("FenetreListe"))
                                  .texte(QStringLiteral("erreur.ConflitConcurrent"), contexte.CodeLangue);
        throw ErreurSql(QSqlError(QString(), texte, QSqlError::TransactionError, e.erreur.nativeErrorCode()));
    }
}

int InsererEtLireCle(const QSqlDatabase& db, const QString& insertion, const QVariantList& valeurs,
                     const QString& colonneCle) {
    QSqlError erreur;
    const std::optional<qint64> cle =
        InsererEtCleDansTransaction(db, insertion, valeurs, colonneCle, &erreur);
    if (!cle) throw ErreurSql(erreur);
    return int(*cle);
}

bool TenirEnregistrement(const QSqlDatabase& db, const QString& table, const QString& colonneCle, int cle) {
    // A deleted version committed after this transaction began is refused as
    // a conflict (-913), and the save's second run no longer finds it.
    QSqlQuery q = ExecuterSql(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? WITH LOCK").arg(colonneCle, table), {cle});
    if (q.next()) return true;
    VerifierFinLecture(q);
    return false;
}

void ExigerEnregistrement(const QSqlDatabase& db, const QString& table, const QString& colonneCle, int cle) {
    if (!TenirEnregistrement(db, table, colonneCle, cle)) throw EnregistrementAbsent{table, cle};
}
