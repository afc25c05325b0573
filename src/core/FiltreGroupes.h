#pragma once

#include "ConditionSql.h"
#include "Contexte.h"

// Whether the logged user sees every vehicle group: always while user
// management is off and for the administrator; otherwise only a user whose
// group access is not limited. A read the database refuses limits him.
bool VoitTousLesGroupes(const Contexte& contexte);

// The condition that limits vehicle lists and vehicle choices to the vehicle
// groups of the logged user; empty when the user sees every vehicle. It selects
// by vehicle key, so the query must have `Vehicules` (column `veNoSeq`) in its FROM.
ConditionSql FiltreGroupesUsager(const Contexte& contexte);

// The same limit on a list of the groups themselves: only the groups linked
// to the logged user. The query must have `GroupeVehicules` (column `gvNoSeq`)
// in its FROM.
ConditionSql FiltreGroupesVisibles(const Contexte& contexte);
