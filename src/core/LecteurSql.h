#pragma once

#include "ExecutionSql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The rows of an executed statement, each value as its column keeps it
// (ValeurColonne). Qt's Firebird driver describes a result's fields anew at
// every QSqlQuery::record(), with a catalogue query for each scaled NUMERIC
// column: asked per value, a record of sixty columns costs thousands of
// reads. The reader asks once, at the first value it gives, and every row of
// the statement uses that description; a statement without rows never asks.
class LecteurSql {
public:
    explicit LecteurSql(QSqlQuery requete) : requete_(std::move(requete)) {}

    // The next row; false after the last. Throws ErreurSql when the statement
    // stopped on a row the database could not give (VerifierFinLecture).
    bool suivante();
    // Column `colonne` of the current row.
    QVariant valeur(int colonne);
    // Every column of the current row, in order.
    QVariantList valeurs();
    // The result's fields (names, types, scales), described once.
    const QSqlRecord& champs();

private:
    QSqlQuery requete_;
    std::optional<QSqlRecord> champs_;
};

// Runs `texte` with ExecuterSql and gives its reader. Throws ErreurSql.
LecteurSql LireSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {});
