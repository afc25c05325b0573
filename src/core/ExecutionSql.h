#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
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

// A number as its column keeps it. The driver hands a scaled NUMERIC as a
// double built by a product (81.10 reads 81.10000000000001) and a FLOAT as
// its single-precision value widened (2.1 reads 2.0999999046325684): shown
// whole, compared or exported, that noise would pass for digits the column
// never held. A NUMERIC comes back rounded to its decimals, a FLOAT to the
// shortest decimal that is the same single-precision number; anything else
// as it is.
QVariant ValeurColonne(const QSqlField& champ, const QVariant& valeur);
QVariant ValeurColonne(const QSqlQuery& requete, int colonne);

// The first column of the first row (as its column keeps it, ValeurColonne),
// or an invalid QVariant when there is none; throws ErreurSql when the database refuses the statement or its
// row.
QVariant ValeurSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});
