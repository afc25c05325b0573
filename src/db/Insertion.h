#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>

// One transaction on a connection, rolled back unless valider() committed it:
// a save that writes several statements keeps all of them or none.
class TransactionSql {
public:
    explicit TransactionSql(QSqlDatabase db);
    ~TransactionSql();
    TransactionSql(const TransactionSql&) = delete;
    TransactionSql& operator=(const TransactionSql&) = delete;

    bool ouverte() const { return ouverte_; }
    // False when the commit failed or the transaction lost its connection:
    // nothing of it is kept.
    bool valider();
    void annuler();
    // Why the transaction did not open or valider() failed.
    QSqlError erreur() const;

private:
    void terminerPerdue();

    QSqlDatabase db_;
    bool ouverte_ = false;
    QSqlError erreur_;
};

// Runs `insertion`, an INSERT statement with "?" marks, with `valeurs` bound in
// order, and gives back the key the row received (from the generator when the
// statement leaves it out). The key comes from "RETURNING colonneCle", so two
// workstations adding at once each get their own row's key.
//
// InsererEtCle opens and commits its own transaction (rolled back on failure);
// InsererEtCleDansTransaction runs inside the caller's open TransactionSql.
// Both give nothing and fill `erreur` when the statement failed.
std::optional<qint64> InsererEtCle(QSqlDatabase db, const QString& insertion, const QVariantList& valeurs,
                                   const QString& colonneCle, QSqlError* erreur = nullptr);
std::optional<qint64> InsererEtCleDansTransaction(QSqlDatabase db, const QString& insertion,
                                                  const QVariantList& valeurs, const QString& colonneCle,
                                                  QSqlError* erreur = nullptr);
