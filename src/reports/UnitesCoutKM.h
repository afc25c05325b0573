#pragma once

#include "core/Contexte.h"

#include <QString>
#include <array>

// The unit texts that go with one vehicle's cost figures, by its meter and the
// interface language: what the cost tab shows above its columns and beside
// its consumption values, and what the per-vehicle sheet prints there. Read
// afresh for each vehicle, so that no unit of another vehicle stays behind.
struct UnitesCoutKM {
    int typeLecture = 0;  // 1 distance, 2 engine hours, 0 unknown
    QString uniteLecture; // "km", "mi" or the word for hours
    // Empty for a language without texts or a meter of unknown kind: the
    // caption stays as it was.
    QString onglet;                            // the cost tab's title
    QString coutAuUnDist;                      // header of the cost-per-distance column
    std::array<QString, 3> unitesConsommation; // km/l, l/100km, mi/gal or their hour forms
};

UnitesCoutKM TextesUnitesCoutKM(const Contexte& contexte, int cleVehicule);
