#pragma once

// The parts-used report: supplier by supplier, the part lines of the repairs
// of the chosen vehicles in the period, each at the unit cost recorded on the
// line, with a total per supplier and a grand total.

#include "DefinitionRapport.h"
#include "InstructionRapport.h"
#include "SelectionRapports.h"

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionListePieces();

// One row per part line of a repair of the selected vehicles (those of the
// user's groups only) in the period, ordered by supplier. The supplier is the
// part's own; a part or supplier since removed still prints, under an empty
// heading.
InstructionRapport RequeteListePieces(const SelectionRapports& selection, const Contexte& contexte);

// Reads the rows and sets the captions, the currency, the period and the
// whole-number twins; false when the database refused the statement (the
// user was told).
bool PreparerListePieces(Rapport& rapport, const SelectionRapports& selection);

// Cmd_PrintListePieces: nothing when no vehicle is selected (the window warns).
void ImprimerListePieces(const DemandeRapport& demande);
