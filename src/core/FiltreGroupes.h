#pragma once

#include "ConditionSql.h"
#include "Contexte.h"

// The condition that limits vehicle lists and vehicle choices to the vehicle
// groups of the logged user; empty when the user sees every vehicle. It selects
// by vehicle key, so the query must have `Vehicules` (column `veNoSeq`) in its FROM.
ConditionSql FiltreGroupesUsager(const Contexte& contexte);
