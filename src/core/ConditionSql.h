#pragma once

#include <QString>
#include <QVariantList>

// One term of a WHERE clause with the values bound to its "?" marks, in order.
struct ConditionSql {
    QString texte;
    QVariantList valeurs;
    // True when a row whose columns of a joined table are all NULL can never
    // satisfy it (a search box's UPPER(col) LIKE ?): an outer join to that
    // table then gives the rows of an inner one, which the engine reads from
    // the joined side.
    bool rejetteNull = false;
    // An index of the joined table that finds the rows this condition keeps
    // (a search box's UPPER(col) = ? or STARTING WITH ?): a plan that starts
    // from that table reads them through it instead of reading every row.
    QString index;
    // Added by a search box (ConditionRecherche), not by the list itself.
    bool recherche = false;

    bool estVide() const { return texte.isEmpty(); }
};
