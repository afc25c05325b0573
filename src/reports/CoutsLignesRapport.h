#pragma once

#include "Rapport.h"

// Writes into column `total` of every row its cost line's cost: the unit cost
// of column `coutUnitaire` times the quantity of column `quantite` as it was
// typed, to the four decimals costs keep; then puts that typed quantity in
// place of the single-precision number the line's column keeps. The engine
// would multiply by that number (1.3 x 1234.65 gives it 1605.0449, not
// 1605.045), and 2.675, kept as 2.67499995, would print as 2.67. A row
// without a line keeps its NULLs.
void CalculerCoutsLignes(Rapport& rapport, const QString& coutUnitaire, const QString& quantite,
                         const QString& total);
