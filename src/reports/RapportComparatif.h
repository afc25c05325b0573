#pragma once

// The expenses and revenues comparison sheet: for each chosen vehicle, one
// page setting what it cost over the period, with its price, against what it
// earned over the same period, and the difference, red when it cost more.

#include "CoutParDistance.h"
#include "DefinitionRapport.h"
#include "Rapport.h"

#include <QDate>

struct DemandeRapport;

DefinitionRapport DefinitionComparatif();

// The kinds the sheet lists, fuel to other costs. The lease payments have no
// row of their own: they are in the cost tab's total, which the sheet takes,
// or in the price of a leased vehicle.
constexpr int GenresComparatif = DepenseAutresFrais + 1;

// The figures of one vehicle's comparison.
struct ChiffresComparatif {
    double depenses = 0; // the cost tab's total, less the lease payments a leased vehicle's price holds
    double prix = 0;     // purchase cost, or every lease payment of a leased vehicle
    double revenusLocation = 0;
    double revenusAutres = 0;

    double totalCouts() const { return depenses + prix; }
    double totalRevenus() const { return revenusLocation + revenusAutres; }
    // Revenues less costs, to the cent.
    double difference() const;
};
// The expenses are the cost tab's total as its label shows it (to the cent,
// or whole when decimals are hidden; nothing for the tab's empty result);
// the price and revenues come from the same computation. A leased vehicle's
// price is every lease payment, so the tab's lease payments of the period
// are left out of its expenses: each payment counts once.
ChiffresComparatif ChiffresDuComparatif(const CalculCout& calcul, const Contexte& contexte);

// The sheet of one vehicle in the context's language and money rule. A refused
// statement gives a report that prints nothing (the user was told).
Rapport FeuilleComparatif(const Contexte& contexte, int cleVehicule, const CalculCout& calcul,
                          const SelectionRapports& selection, const QDate& aujourdhui);

// The comparison frame's preview and print buttons.
void ImprimerComparatif(const DemandeRapport& demande);
