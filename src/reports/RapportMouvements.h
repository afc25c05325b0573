#pragma once

// The movements report of the reports window, in landscape: vehicle by
// vehicle, the departures and arrivals within the chosen period with team,
// mission chief, driver, requesting service, destination, odometers and
// observations.

#include "DefinitionRapport.h"
#include "SelectionRapports.h"
#include "VehiculesRapports.h"

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionMouvements();

// One row per movement that overlaps the period (one not yet back too), and
// one without a movement for each selected vehicle, so that a vehicle without
// any still gets its header; ordered by vehicle and departure.
InstructionRapport RequeteMouvements(const SelectionRapports& selection, const Contexte& contexte);

// The report read and captioned in the context's language; a statement the
// database refused leaves it Refuse.
Rapport RapportMouvements(const SelectionRapports& selection, const Contexte& contexte);

// Button Cmd_PrintMouvements: nothing without a selected vehicle.
void ImprimerMouvements(const DemandeRapport& demande);
