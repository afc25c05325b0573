#pragma once

// The expense report: for each selected vehicle, each ticked expense kind it
// has records of and, under it, every record of the period, with a total per
// kind, per vehicle and for the whole report.

#include "EnteteVehiculeRapport.h"

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionVehicules();

// One row per record of the period; a kind with records outside the period
// only, and a vehicle without a ticked kind, come as one row with no record
// (NULL DetailCle) that carries their heading. Every record is its own row,
// however alike two records are. Ordered by vehicle number, kind and date.
InstructionVehiculesRapport RequeteDepenses(const Contexte& contexte, const SelectionRapports& selection);

// The words of the ticked kinds in the language, joined by ", ".
QString TexteListeElements(const SelectionRapports& selection, const QString& codeLangue);

// Reads and dresses the report as the handler prints it: captions, whole
// numbers, period and kinds. False when the database refused the statement
// (the user was told).
bool PreparerRapportDepenses(Rapport& rapport, const SelectionRapports& selection, bool sansDetail);

// The pair Cmd_Print (preview, print), with the frame's Chk_PasDetail.
void ImprimerDepenses(const DemandeRapport& demande);
