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

    bool estVide() const { return texte.isEmpty(); }
};
