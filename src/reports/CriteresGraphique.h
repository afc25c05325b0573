#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The three graphs of the reports window.
enum class GenreGraphique { Consommation, Depenses, Distance };

// The X axis of the expense graph, numbered as the item data of the reports
// window's axis list; Aucun when that list is empty (no texts for the language).
enum AxeDepenses : int { AxeAucun = 0, AxeMois = 1, AxeVehicule = 2, AxeGenreFrais = 3 };

// The consumption unit, numbered as the reports window's unit options.
enum UniteConsommation : int { KmParLitre = 0, LitresAux100 = 1, MilesParGallon = 2, KmParGallon = 3 };

// What the reports window hands over when one of its graph buttons is pressed:
// the selection and the criteria as they stand, so that a graph keeps its own
// copy however the window changes afterwards.
struct CriteresGraphique {
    QList<QList<int>> blocs;         // vehicle keys of each selected block, in the grid's order
    std::optional<QDate> debut, fin; // the period, both days included; none: that side is open
    QString textePeriode;            // the subtitle, already in the language
    int uniteConsommation = KmParLitre;
    int axeXDepenses = AxeVehicule;
    std::array<bool, 6> genresFrais{true, true, true, true, true, true}; // fuel .. lease payments
};
