#pragma once

// The depreciation report of the reports window: one line per selected
// vehicle with its purchase cost, residual value, useful life and annual
// depreciation as the vehicle dialog stored them, and their total.

#include "DefinitionRapport.h"
#include "SelectionRapports.h"
#include "VehiculesRapports.h"

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionDepreciation();

// The selected vehicles the user may see, by number.
InstructionRapport RequeteDepreciation(const SelectionRapports& selection, const Contexte& contexte);

// The report read, captioned with the currency and showing whole numbers or
// decimals by the settings; a statement the database refused leaves it Refuse.
Rapport RapportDepreciation(const SelectionRapports& selection, const Contexte& contexte);

// Button Cmd_PrintDepreciation: nothing without a selected vehicle.
void ImprimerDepreciation(const DemandeRapport& demande);
