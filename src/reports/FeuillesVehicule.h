#pragma once

// What the two per-vehicle sheets of the reports window share: which
// vehicles a press of their button prints, the one statement that gives each
// sheet its vehicle row, and the way each sheet goes out.

#include "CoutParDistance.h"
#include "Rapport.h"
#include "core/RequeteSql.h"

#include <QDate>
#include <QList>
#include <functional>

class Frm_Rapports;
struct DemandeRapport;

// The vehicles to print a sheet for, in the order printed. Nothing selected:
// the window's warning and none. One block of rows: the vehicle of the active
// row, the one the cost tab shows. Several blocks: after the user confirms,
// every row of every block, blocks in order and each from its first row to
// its last; No or Cancel gives none.
QList<int> VehiculesFeuilles(Frm_Rapports& fenetre, const Contexte& contexte);

// The row of one vehicle that a sheet prints on: its figures are computed
// apart, so the sheet needs its vehicle and nothing more.
RequeteSql RequeteVehiculeFeuille(int cleVehicule);

// Fills one vehicle's sheet from its computation.
using FeuilleVehicule =
    std::function<Rapport(const Contexte& contexte, int cleVehicule, const CalculCout& calcul,
                          const SelectionRapports& selection, const QDate& aujourdhui)>;

// One sheet per key, in the order of `cles`, the vehicles computed together.
// Throws ErreurSql when the computation cannot be read; gives none when a
// sheet's statement was refused (the user was told).
QList<Rapport> FeuillesVehicules(const Contexte& contexte, const QList<int>& cles,
                                 const SelectionRapports& selection, const QDate& aujourdhui,
                                 const FeuilleVehicule& feuille);

// A sheet button's handler: the vehicles of VehiculesFeuilles, a sheet for
// each, then out as SortirFeuilles says.
void ImprimerFeuilles(const DemandeRapport& demande, const FeuilleVehicule& feuille);

// Each sheet is a job of its own: printed (through the print dialog when the
// workstation asks for it) or shown in a modal preview, the next one once it
// is closed. Printing stops at the first sheet that no printer takes.
void SortirFeuilles(const QList<Rapport>& feuilles, const DemandeRapport& demande);
