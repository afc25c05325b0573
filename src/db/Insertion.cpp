#include "Insertion.h"

#include "core/ExecutionSql.h"

#include <QSqlQuery>

TransactionSql::TransactionSql(QSqlDatabase db) : db_(std::move(db)) {
    OuvrirSiInterrompue(db_);
    ouverte_ = db_.transaction();
    // Nothing has been written yet: when the server went away and came back,
    // the transaction begins again on a new connection.
    if (!ouverte_ && EstConnexionPerdue(db_.lastError()) && RetablirConnexion(db_))
        ouverte_ = db_.transaction();
    MarquerTransaction(db_, ouverte_);
}

TransactionSql::~TransactionSql() {
    annuler();
}

bool TransactionSql::valider() {
    if (!ouverte_) return false;
    if (std::optional<QSqlError> perdue = TransactionPerdue(db_)) {
        // Nothing of it reached the server that can be committed.
        erreur_ = *perdue;
        terminerPerdue();
        return false;
    }
    ouverte_ = false;
    MarquerTransaction(db_, false);
    if (db_.commit()) return true;
    erreur_ = db_.lastError();
    db_.rollback();
    return false;
}

void TransactionSql::annuler() {
    if (!ouverte_) return;
    if (TransactionPerdue(db_)) {
        terminerPerdue();
        return;
    }
    db_.rollback();
    ouverte_ = false;
    MarquerTransaction(db_, false);
}

void TransactionSql::terminerPerdue() {
    ouverte_ = false;
    MarquerTransaction(db_, false);
    // Fails on the dead connection, but makes the driver forget the
    // transaction: it would refuse to begin another one otherwise.
    db_.rollback();
    // The server dropped the transaction with the connection; the next
    // action finds the connection open again, or opens it once the server
    // is back.
    RetablirConnexion(db_);
}

QSqlError TransactionSql::erreur() const {
    return erreur_.isValid() ? erreur_ : db_.lastError();
}

std::optional<qint64> InsererEtCleDansTransaction(QSqlDatabase db, const QString& insertion,
                                                  const QVariantList& valeurs, const QString& colonneCle,
                                                  QSqlError* erreur) {
    // Outside an explicit transaction Qt's Firebird driver commits before the
    // returned row is read, and the row is lost: callers always hold one.
    try {
        QSqlQuery requete = ExecuterSql(db, insertion + QStringLiteral(" RETURNING ") + colonneCle, valeurs);
        if (requete.next()) return requete.value(0).toLongLong();
        if (erreur) *erreur = requete.lastError();
    } catch (const ErreurSql& refus) {
        if (erreur) *erreur = refus.erreur;
    }
    return std::nullopt;
}

std::optional<qint64> InsererEtCle(QSqlDatabase db, const QString& insertion, const QVariantList& valeurs,
                                   const QString& colonneCle, QSqlError* erreur) {
    TransactionSql transaction(db);
    if (!transaction.ouverte()) {
        if (erreur) *erreur = db.lastError();
        return std::nullopt;
    }
    const std::optional<qint64> cle = InsererEtCleDansTransaction(db, insertion, valeurs, colonneCle, erreur);
    if (!cle) return std::nullopt;
    if (!transaction.valider()) {
        if (erreur) *erreur = transaction.erreur();
        return std::nullopt;
    }
    return cle;
}
