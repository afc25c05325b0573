#pragma once

#include "Rapport.h"

// Writes into column `total` of every row its cost line's cost: the unit cost
// of column `coutUnitaire` times the quantity of column `quantite` as it was
// typed (the report reads it so), to the four decimals costs keep. The
// engine would multiply by the single-precision number the line's column
// keeps (1.3 x 1234.65 gives it 1605.0449, not 1605.045). A row without a
// line keeps its NULLs.
void CalculerCoutsLignes(Rapport& rapport, const QString& coutUnitaire, const QString& quantite,
                         const QString& total);
