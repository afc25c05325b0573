#pragma once

// The repair detail report: each repair with its vehicle, group and class,
// then its cost lines grouped by kind (part, labour, other) with a subtotal
// per kind, the repair's recorded total and a grand total of those totals.
// Printed from the repairs window (the repairs selected in its grid) and from
// the reports window (the repairs of the selected vehicles in the period).

#include "DefinitionRapport.h"
#include "SelectionRapports.h"
#include "core/RequeteSql.h"

#include <QList>
#include <QString>

class QWidget;
class Rapport;
struct Contexte;
struct DemandeRapport;

DefinitionRapport DefinitionDetailReparations();

// The report's one statement for the repairs that `condition` keeps (a
// condition on the Reparations and Vehicules columns), limited to the user's
// vehicle groups, ordered by vehicle, date, repair, kind and line. A repair
// without cost lines gives one row without a line; a repair whose vehicle,
// supplier or group is gone still gives its rows. The vehicle text carries the
// registration when `avecImmatriculation`.
RequeteSql RequeteDetailReparations(const Contexte& contexte, const ConditionSql& condition,
                                    bool avecImmatriculation);
// The repairs of these keys (the repairs window's selection).
RequeteSql RequeteReparationsChoisies(const Contexte& contexte, const QList<int>& cles);
// The repairs of the selected vehicles dated within the period.
RequeteSql RequeteReparationsPeriode(const Contexte& contexte, const SelectionRapports& selection);

// Which bands print: the repairs window prints one repair per page under the
// page title, without report header, grand total or page footer; the reports
// window prints either one repair per page under the page title or all of
// them under the report header with the period, and the grand total at the end.
enum class PagesReparations { FenetreReparations, UneParPage, ALaSuite };

// Reads the statement and sets the captions, twins and bands; false when the
// database refused the statement (the user was told): print nothing then.
bool PreparerDetailReparations(Rapport& rapport, const RequeteSql& requete, PagesReparations pages,
                               const QString& periode = QString());

// The repairs window's print buttons: preview or print the repairs of `cles`.
void ImprimerReparationsChoisies(Contexte& contexte, const QList<int>& cles, bool imprimer, QWidget* parent);

// The reports window's Cmd_PrintDetailReparation pair.
void ImprimerDetailReparations(const DemandeRapport& demande);
