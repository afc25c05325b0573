#pragma once

// The report of the vehicles without fuel of the reports window: every
// vehicle the user may see, selected or not, inactive ones included, whose
// latest fill-up is more than 30 days old or that has none, with the date of
// that fill-up.

#include "DefinitionRapport.h"
#include "VehiculesRapports.h"

#include <QDate>

struct Contexte;
struct DemandeRapport;
class Rapport;

DefinitionRapport DefinitionVeSansPleinsEssence();

// The vehicles whose latest fill-up is before `aujourdhui` less 30 days, or
// that have none, by number.
InstructionRapport RequeteVeSansPleinsEssence(const Contexte& contexte, const QDate& aujourdhui);

// The report read and captioned in the context's language; a statement the
// database refused leaves it Refuse.
Rapport RapportVeSansPleinsEssence(const Contexte& contexte, const QDate& aujourdhui);

// Button Cmd_PrintVeSansPleinsEssence: needs no selection.
void ImprimerVeSansPleinsEssence(const DemandeRapport& demande);
