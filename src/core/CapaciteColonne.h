#pragma once

#include "RegleSaisie.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What a number column keeps, read from its type as the database declares it:
// the range of SMALLINT, INTEGER and BIGINT, the digits and decimals of
// NUMERIC(p,s) and DECIMAL(p,s), the single precision of FLOAT. Nothing when
// the column is unknown or holds no number. `colonne` reads "Table.colonne".
std::optional<CapaciteNombre> LireCapaciteColonne(const QSqlDatabase& db, const QString& colonne);
