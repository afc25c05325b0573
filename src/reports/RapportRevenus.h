#pragma once

// The revenue report: for each selected vehicle that has revenues, each
// revenue type it has and, under it, every revenue of the period, with a
// total per type, per vehicle and for the whole report.

#include "EnteteVehiculeRapport.h"

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionRapportRevenus();

// One row per revenue of the period, with or without a client; a type whose
// revenues all lie outside the period comes as one row with no revenue (NULL
// rvNoSeq) that carries its heading. A revenue falls in the period by the
// date of its own type: the start of a rental, the date of another revenue.
InstructionVehiculesRapport RequeteRevenus(const Contexte& contexte, const SelectionRapports& selection);

// Reads and dresses the report as the handler prints it. False when the
// database refused the statement (the user was told).
bool PreparerRapportRevenus(Rapport& rapport, const SelectionRapports& selection, bool sansDetail);

// The pair Cmd_PrintRevenus (preview, print), with the expense frame's
// Chk_PasDetail.
void ImprimerRevenus(const DemandeRapport& demande);
