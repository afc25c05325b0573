#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

// Runs `travail` in one transaction on `db`: committed when it returns, rolled
// back when it throws or the commit fails. Throws ErreurSql on any refusal, so
// that a save or a delete keeps all its statements or none.
void EnTransaction(const QSqlDatabase& db, const std::function<void()>& travail);

// Runs an INSERT inside the open transaction and gives the key the new row
// received; throws ErreurSql when the database refuses it.
int InsererEtLireCle(const QSqlDatabase& db, const QString& insertion, const QVariantList& valeurs,
                     const QString& colonneCle);
