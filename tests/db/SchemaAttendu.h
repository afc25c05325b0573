#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The tables of the schema as the data model describes them, column by
// column: "<step> <column> <type> <N|NN> [<default>]", where the step is
// "base" or U1..U30, NN means NOT NULL, and a type "NUMERIC(10,2)/INTEGER"
// is INTEGER in the base database and NUMERIC(10,2) after the upgrade.
struct TableAttendue {
    QString nom;
    QString cle;         // empty for ReglesCompil
    QString declencheur; // before-insert trigger
    QString colonnes;
};

Q_DECLARE_METATYPE(TableAttendue)

const QList<TableAttendue>& SchemaAttendu();
