#pragma once

// The expenses and revenues comparison sheet: for each chosen vehicle, one
// page setting what it cost over the period, with its price, against what it
// earned over the same period, and the difference, red when it cost more.

#include "CoutParDistance.h"
#include "DefinitionRapport.h"
#include "InstructionRapport.h"
#include "Rapport.h"

#include <QDate>
#include <QList>
#include <optional>

struct DemandeRapport;

DefinitionRapport DefinitionComparatif();

// The kinds the sheet lists, fuel to other costs. The lease payments have no
// row: a leased vehicle's price is the sum of all of them, so they count once,
// there.
constexpr int GenresComparatif = DepenseAutresFrais + 1;

// The sheet's statement: the vehicle's row with the amount of each ticked
// kind over the period bounds that the revenues are taken over (the chosen
// year or dates, or up to today for every date), each bound, a date counted
// whole. Columns veNoSeq, then depense0 to depense4 for the ticked kinds.
InstructionRapport RequeteComparatif(int cleVehicule, const SelectionRapports& selection,
                                     const QDate& aujourdhui);

// The figures of one vehicle's comparison.
struct ChiffresComparatif {
    std::array<std::optional<double>, GenresComparatif> depenses; // nothing for an unticked kind
    double prix = 0; // purchase cost, or every lease payment of a leased vehicle
    double revenusLocation = 0;
    double revenusAutres = 0;

    double totalCouts() const;
    double totalRevenus() const { return revenusLocation + revenusAutres; }
    // Revenues less costs, to the cent.
    double difference() const;
};
// The sums come from the sheet's row (`donnees`), the price and revenues from
// the vehicle's computation.
ChiffresComparatif ChiffresDuComparatif(const DonneesRapport& donnees, const ResultatsCoutKM& resultats);

// The sheet of one vehicle in the context's language and money rule. A refused
// statement gives a report that prints nothing (the user was told).
Rapport FeuilleComparatif(const Contexte& contexte, int cleVehicule, const CalculCout& calcul,
                          const SelectionRapports& selection, const QDate& aujourdhui);

// The comparison frame's preview and print buttons.
void ImprimerComparatif(const DemandeRapport& demande);
