#pragma once

// The odometer reading reports of the reports window, for the chosen
// vehicles and without a period: either the latest readings only, one line
// per vehicle and reading of its latest date (DatRpt_ListePlusGrandRO), or
// every reading, one block per vehicle with its class, group and
// registration and its readings by date, optionally one vehicle per page
// (DatRpt_RO).

#include "DefinitionRapport.h"
#include "core/Contexte.h"
#include "core/RequeteSql.h"

#include <QList>

class Rapport;
struct DemandeRapport;

struct OptionsReleves {
    bool plusRecentSeulement = false; // Chk_RptROLePlusRecent
    bool unVehiculeParPage = false;   // Chk_RptRO_UnVEPage (every-reading form only)
};

DefinitionRapport DefinitionListePlusGrandRO();
DefinitionRapport DefinitionRO();

// The readings of the latest date of each of the vehicles `cles` that the
// user's groups let him see (two readings that day give two lines), by
// vehicle number.
RequeteSql RequetePlusGrandRO(const Contexte& contexte, const QList<int>& cles);

// Each of the vehicles `cles` that the user's groups let him see, with its
// readings in date order; a vehicle without any has one row without a
// reading (roNoSeq NULL).
RequeteSql RequeteRO(const Contexte& contexte, const QList<int>& cles);

// The definition the options ask for.
DefinitionRapport DefinitionReleves(const OptionsReleves& options);

// Reads the rows into `rapport` (made from DefinitionReleves(options)) and
// sets its captions, whole-number twins and page options. False when the
// database refused the statement (the user has been told).
bool RemplirReleves(Rapport& rapport, const QList<int>& cles, const OptionsReleves& options);

// Cmd_PrintRO: the selected vehicles, whether or not they have readings.
void ImprimerReleves(const DemandeRapport& demande);
