#pragma once

// The vehicle sheet (one block per selected vehicle: identity, purchase or
// lease, insurance, notes and assigned driver) and the statement it shares
// with the insurance report.

#include "DefinitionRapport.h"
#include "InstructionRapport.h"

#include <QList>

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionDetailVE();

// The selected vehicles of the user's groups in vehicle-number order, with
// their supplier and, `avecConducteur`, their assigned driver. The fuel and
// the purchase odometer's unit come in the context's language. A vehicle
// whose supplier or driver was removed still prints, with those fields empty.
InstructionRapport RequeteVehiculesRapport(const QList<int>& cles, const Contexte& contexte,
                                           bool avecConducteur);

// Reads the rows and sets the captions for the context's language; false
// when the database refused the statement (the user was told).
bool PreparerVehiculesRapport(Rapport& rapport, const QList<int>& cles, bool avecConducteur);

// The vehicle sheet, one vehicle per page when `unParPage`.
bool PreparerDetailVE(Rapport& rapport, const QList<int>& cles, bool unParPage);

// Cmd_PrintDetailVE, with Chk_RptDetailVE_UnVEPage: nothing when no vehicle
// is selected (the window warns).
void ImprimerDetailVE(const DemandeRapport& demande);
