#pragma once

// The maintenance report of the reports window: for each chosen vehicle that
// has planned services, the vehicle with its latest odometer reading, then
// each of its planned services with its frequency in words, when it was last
// done and when it is next due by date and by meter; optionally only the
// services that are due, and one vehicle per page. Landscape.

#include "DefinitionRapport.h"
#include "core/Contexte.h"
#include "core/RequeteSql.h"

#include <QDate>
#include <QList>

class Rapport;
struct DemandeRapport;

struct OptionsEntretien {
    bool dusSeulement = false;      // Chk_EntretienDu
    bool unVehiculeParPage = false; // Chk_UnVehiculeParPage
};

DefinitionRapport DefinitionEntretien();

// One row per planned service of the vehicles `cles` that the user's groups
// let him see, ordered by vehicle: the vehicle, its latest reading (the
// reading of its latest date, the one added last among several that day: its
// date and its value together), and the service. `dusSeulement` keeps only
// the services due on `aujourdhui`: next due date before that day, or next
// due meter value below the highest reading of the vehicle.
RequeteSql RequeteEntretien(const Contexte& contexte, const QList<int>& cles, bool dusSeulement,
                            const QDate& aujourdhui);

// Of the vehicles `cles`, those with at least one dated reading, in the same
// order; for each one left out the user is told its number.
QList<int> VehiculesAvecReleves(const Contexte& contexte, const QList<int>& cles);

// Reads the rows into `rapport` (made from DefinitionEntretien) and sets its
// captions, whole-number twins and page options. False when the database
// refused the statement (the user has been told).
bool RemplirEntretien(Rapport& rapport, const QList<int>& cles, const OptionsEntretien& options,
                      const QDate& aujourdhui);

// Cmd_PrintEntretien: the selected vehicles that have a reading.
void ImprimerEntretien(const DemandeRapport& demande);
