#include "EnTransaction.h"
#include "core/ExecutionSql.h"
#include "db/Insertion.h"

void EnTransaction(const QSqlDatabase& db, const std::function<void()>& travail) {
    TransactionSql transaction(db);
    if (!transaction.ouverte()) throw ErreurSql(db.lastError());
    travail(); // an ErreurSql leaves the transaction to roll back
    if (!transaction.valider()) throw ErreurSql(db.lastError());
}

int InsererEtLireCle(const QSqlDatabase& db, const QString& insertion, const QVariantList& valeurs,
                     const QString& colonneCle) {
    QSqlError erreur;
    const std::optional<qint64> cle =
        InsererEtCleDansTransaction(db, insertion, valeurs, colonneCle, &erreur);
    if (!cle) throw ErreurSql(erreur);
    return int(*cle);
}
