#pragma once

#include "core/Contexte.h"

// Start-up step 9: the one row of ReglesCompil gives the units, the currency, the
// decimals switch and user management; then the locale's separators. False when
// the row cannot be read (the globals keep their values).
bool LireReglesCompil(Contexte& contexte);

// The units and currency alone, read again when a window that shows or
// stores a quantity or an amount opens: another workstation may have changed
// them since the start, and a volume typed in gallons must not be stored as
// litres. False (the globals unchanged) when the row cannot be read.
bool RelireUnites(Contexte& contexte);

// The locale's decimal, thousands and monetary thousands separators.
void LireSeparateursLocale(Contexte& contexte);
