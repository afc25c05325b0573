#pragma once

// What the reports of the selected vehicles share: the vehicle's group as
// they title it, the vehicles the user may see, and the records that
// overlap the chosen period.

#include "InstructionRapport.h"
#include "SelectionRapports.h"
#include "core/ConditionSql.h"
#include "core/TitreVehicule.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct Contexte;

// The code of the vehicle's group, NULL for a vehicle in none. A vehicle in
// several groups shows the one it joined first: it prints once, never once
// per group, and never drops out for having no group.
QString ExpressionGroupeRapport();

// The selected vehicles (`veNoSeq`) among those the user's groups let them see.
QList<ConditionSql> ConditionsVehiculesChoisis(const SelectionRapports& selection, const Contexte& contexte);

// The records from `debut` to `fin` (NULL while still open) that overlap the
// chosen period, whole days, a row of its last day counted whatever its time;
// empty for every date.
ConditionSql ConditionChevauchement(const SelectionRapports& selection, const QString& debut,
                                    const QString& fin);

// The non-empty conditions joined with AND, each in parentheses ("1 = 1" for
// none), their values appended to `valeurs`.
QString Conjonction(const QList<ConditionSql>& conditions, QVariantList& valeurs);
