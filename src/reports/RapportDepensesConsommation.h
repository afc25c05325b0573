#pragma once

// The expenses and consumption sheet: for each chosen vehicle, one page with
// the cost tab's figures (the cost of each kind, the distance or hours, the
// cost per unit, the fuel bought and the consumption), computed afresh for
// that vehicle rather than copied from what the tab happens to show.

#include "CoutParDistance.h"
#include "DefinitionRapport.h"
#include "Rapport.h"

#include <QDate>
#include <QList>

struct DemandeRapport;

DefinitionRapport DefinitionDepensesConsommation();

// The sheet of one vehicle from its computation and its units, in the
// context's language and money rule. A refused vehicle statement gives a
// report that prints nothing (the user was told).
Rapport FeuilleDepensesConsommation(const Contexte& contexte, int cleVehicule, const CalculCout& calcul,
                                    const SelectionRapports& selection);

// The cost tab's preview and print buttons.
void ImprimerDepensesConsommation(const DemandeRapport& demande);
