#pragma once

#include <QString>
#include <QVariantList>

// One term of a WHERE clause with the values bound to its "?" marks, in order.
struct ConditionSql {
    QString texte;
    QVariantList valeurs;

    bool estVide() const { return texte.isEmpty(); }
};
