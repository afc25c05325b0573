#pragma once

// What the expense and revenue reports share: the selected vehicles as the
// outer level of their statement, with the vehicle's group; the vehicle's
// heading; and the no-detail option that folds each kind
// into one framed line.

#include "DefinitionRapport.h"
#include "SelectionRapports.h"
#include "VehiculesRapports.h"
#include "core/RequeteSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Rapport;

// A statement whose select list and FROM hold "?" marks of their own besides
// those of its conditions.
struct InstructionVehiculesRapport {
    RequeteSql requete;
    QVariantList valeursDebut; // the marks of the select list, then of the FROM, in text order

    QString texte() const { return requete.texte(); }
    QVariantList valeurs() const { return valeursDebut + requete.valeurs(); }
};

// The vehicle columns of a report's outer level, read from `Vehicules`:
// veImmatriculation, veNumero, veNoSeq, veType, gvCode (the group it joined
// first) and Vehicule (number, maker, model, year and registration, those
// that are filled, joined by " - ").
QStringList ColonnesVehiculeRapport();

// The vehicle's heading (Section8): its name, class and group.
QList<ControleRapport> ControlesEnteteVehicule();

// The no-detail option: the lines (Section1) and the kind's heading
// (Section10) hide, and the kind's footer shows its label in a frame.
void AppliquerSansDetail(Rapport& rapport, bool sansDetail);

// The catalogue word of `cle` for the language, the design word for a
// language without texts.
QString TexteRapport(const QString& catalogue, const QString& cle, const QString& codeLangue);
