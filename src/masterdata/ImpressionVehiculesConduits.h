#pragma once

#include "vehicles/CriteresVehicules.h"

#include <QDate>
#include <QList>
#include <functional>

struct Contexte;
class QWidget;

// What the drivers window's report buttons ask for: the vehicles each selected
// driver drove within a period, previewed or printed. The report itself
// belongs to the reports library, above this one: the application registers
// it at start-up, and without it the buttons stay disabled.
struct DemandeVehiculesConduits {
    using Periode = GenrePeriode;

    QList<int> conducteurs; // the selected drivers' keys, in the grid's order
    Periode periode = Periode::Tout;
    int annee = 0;         // the year period
    QDate debut;           // first day of the dates period
    QDate fin;             // last day of the dates period, counted whole
    bool imprimer = false; // print (the pair's index 1); false: preview
};

using ImpressionVehiculesConduits =
    std::function<void(Contexte& contexte, const DemandeVehiculesConduits& demande, QWidget* parent)>;
void EnregistrerImpressionVehiculesConduits(ImpressionVehiculesConduits impression);
ImpressionVehiculesConduits ImpressionVehiculesConduitsEnregistree();
