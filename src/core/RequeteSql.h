#pragma once

#include "ConditionSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The order of a list: one expression, ascending or descending.
struct OrdreTri {
    QString expression;
    bool descendant = false;

    bool estVide() const { return expression.isEmpty(); }
    // "roDate" or "roDate DESC"; empty when there is no order.
    QString texte() const;
    bool operator==(const OrdreTri& autre) const;
};

// A header click on a column that sorts by `expression`: ascending, unless the
// list is already ascending on it, then descending.
OrdreTri BasculerTri(const OrdreTri& actuel, const QString& expression);

// The expression a grid column sorts by when its declaration names none: the
// alias of an "expr AS alias" column, veNumero for a vehicle description built
// by concatenation from it, else the expression itself.
QString ExpressionTri(const QString& colonne);

// A SELECT built from its parts. Values typed by a person only ever travel as
// bound values of the conditions, so no text typed in a box can change the
// statement, and the counter can wrap the statement whole.
struct RequeteSql {
    QStringList selection;
    QString depuis;                 // FROM text, joins included
    QList<ConditionSql> conditions; // joined with AND
    QString groupement;             // GROUP BY list; empty for none
    OrdreTri ordre;

    QString texte() const;
    // SELECT COUNT(*) over the statement without its order: right for grouped
    // statements and for sub-queries anywhere in the statement.
    QString texteComptage() const;
    QVariantList valeurs() const;
};

// One search box of a list: the column it searches (upper-cased by the query)
// and whether the box must match the whole value.
struct ColonneRecherche {
    QString expression;
    bool exacte = false;
};

// The condition a search box adds to a list query, its typed text bound:
// an empty box adds nothing (it matches every row, NULL included); an exact box
// matches the whole upper-cased value; any other box matches a prefix, where a
// "*" stands for any run of characters and a typed "%", "_" or "\" is itself.
ConditionSql ConditionRecherche(const ColonneRecherche& colonne, const QString& saisi);

// The LIKE pattern of a prefix search, as bound: upper-cased, the LIKE marks
// escaped with "\", each "*" turned into "%", and a "%" appended.
QString MotifRecherche(const QString& saisi);
