#pragma once

// The vehicles each driver drove: printed from the drivers window for its
// selected drivers, one group per driver with its driving periods within the
// chosen period, landscape.

#include "DefinitionRapport.h"
#include "InstructionRapport.h"
#include "SelectionRapports.h"
#include "core/ConditionSql.h"
#include "masterdata/ImpressionVehiculesConduits.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct Contexte;
class Rapport;
class QWidget;

DefinitionRapport DefinitionVehiculesConduitsParCond();

// The driving periods that overlap the chosen period: begun before the day
// after its end, and ended on or after its first day or still open. A period
// without a start counts from its end. Empty for every date.
ConditionSql ConditionPeriodeConduite(const SelectionRapports& periode);

// One row per driving period of the drivers `conducteurs` within the period,
// of a vehicle in `groupes` (the user's vehicle groups; empty for all), and
// one row without a period for a driver that has none there, so that every
// selected driver prints its header. Ordered by driver, then start.
InstructionRapport RequeteVehiculesConduitsParCond(const QList<int>& conducteurs,
                                                   const SelectionRapports& periode,
                                                   const ConditionSql& groupes);

// The criteria of the drivers window as the reports read a period.
SelectionRapports PeriodeVehiculesConduits(const DemandeVehiculesConduits& demande);

// Reads the rows for the user's groups and sets the report up: captions of
// the language, the period text, the hours and odometer columns by OPT07.
// False when the database refused the statement (the user was told).
bool PreparerVehiculesConduitsParCond(Rapport& rapport, const QList<int>& conducteurs,
                                      const SelectionRapports& periode);

// What the drivers window's buttons run: the report previewed (modeless) or
// printed, through the print dialog when the workstation asks for it.
void ImprimerVehiculesConduitsParCond(Contexte& contexte, const DemandeVehiculesConduits& demande,
                                      QWidget* parent);
