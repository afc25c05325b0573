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

// After next() returned false: throws ErreurSql when it stopped on a row the
// database could not give rather than after the last row, so that a read cut
// short never passes for the whole of it.
void VerifierFinLecture(const QSqlQuery& requete);

// The first column of the first row, or an invalid QVariant when there is
// none; throws ErreurSql when the database refuses the statement or its row.
QVariant ValeurSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});
