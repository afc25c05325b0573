#pragma once

// What the expense and revenue reports share: the selected vehicles as the
// outer level of their statement, with the vehicle's group; the vehicle's
// heading; the period title; and the no-detail option that folds each kind
// into one framed line.

#include "DefinitionRapport.h"
#include "SelectionRapports.h"
#include "core/RequeteSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct Contexte;
class Rapport;

// A statement whose select list and FROM hold "?" marks of their own besides
// those of its conditions.
struct InstructionVehiculesRapport {
    RequeteSql requete;
    QVariantList valeursDebut; // the marks of the select list, then of the FROM, in text order

    QString texte() const { return requete.texte(); }
    QVariantList valeurs() const { return valeursDebut + requete.valeurs(); }
};

// The vehicle columns of a report's outer level: veImmatriculation, veNumero,
// veNoSeq, veType, gvCode and Vehicule (number, maker, model, year and
// registration joined by " - ").
QStringList ColonnesVehiculeRapport();

// "Vehicules" with the group the vehicle joined first: a vehicle in several
// groups prints once, and a vehicle in none prints an empty group.
QString DepuisVehiculeRapport();

// The selected vehicles that the logged user may see.
QList<ConditionSql> ConditionsVehiculesRapport(const Contexte& contexte, const SelectionRapports& selection);

// The vehicle's heading (Section8): its name, class and group.
QList<ControleRapport> ControlesEnteteVehicule();

// The period as the report titles it; a language without texts of its own
// gets the design (French) title rather than none.
QString TextePeriodeRapport(const SelectionRapports& selection, const QString& codeLangue);

// The no-detail option: the lines (Section1) and the kind's heading
// (Section10) hide, and the kind's footer shows its label in a frame.
void AppliquerSansDetail(Rapport& rapport, bool sansDetail);

// The catalogue word of `cle` for the language, the design word for a
// language without texts.
QString TexteRapport(const QString& catalogue, const QString& cle, const QString& codeLangue);
