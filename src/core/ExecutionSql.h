#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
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
QSqlQuery ExecuterSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});

// The first column of the first row, or an invalid QVariant when there is none.
QVariant ValeurSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});
