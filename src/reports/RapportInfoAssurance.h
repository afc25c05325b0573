#pragma once

// The insurance information report: for each selected vehicle its identity,
// its insurer and the insurance dates.

#include "DefinitionRapport.h"

#include <QList>

struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionInfoAssurance();

// Reads the vehicles (the vehicle sheet's statement without the driver) and
// sets the captions; false when the database refused the statement.
bool PreparerInfoAssurance(Rapport& rapport, const QList<int>& cles);

// Cmd_PrintInfoAssurance: nothing when no vehicle is selected (the window warns).
void ImprimerInfoAssurance(const DemandeRapport& demande);
