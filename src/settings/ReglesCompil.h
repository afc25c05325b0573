#pragma once

#include "core/Contexte.h"

// Start-up step 9: the one row of ReglesCompil gives the units, the currency, the
// decimals switch and user management; then the locale's separators. False when
// the row cannot be read (the globals keep their values).
bool LireReglesCompil(Contexte& contexte);

// The locale's decimal, thousands and monetary thousands separators.
void LireSeparateursLocale(Contexte& contexte);
