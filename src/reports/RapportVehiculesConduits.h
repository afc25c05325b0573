#pragma once

// The drivers report of the reports window: vehicle by vehicle, the periods
// during which each driver drove it, within the chosen period.

#include "DefinitionRapport.h"
#include "SelectionRapports.h"
#include "VehiculesRapports.h"

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionVehiculesConduits();

// One row per driving period that overlaps the period (an open one too), and
// one without a period for each selected vehicle, so that a vehicle without
// any still gets its header; ordered by vehicle and start. A period whose
// driver was deleted names him with the report's "removed" word.
InstructionRapport RequeteVehiculesConduits(const SelectionRapports& selection, const Contexte& contexte);

// The report read and captioned in the context's language, the period text on
// top; a statement the database refused leaves it Refuse.
Rapport RapportVehiculesConduits(const SelectionRapports& selection, const Contexte& contexte);

// Button Cmd_PrintConducteurs: nothing without a selected vehicle.
void ImprimerVehiculesConduits(const DemandeRapport& demande);
