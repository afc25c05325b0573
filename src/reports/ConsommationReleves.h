#pragma once

#include <QString>
#include <optional>

// The fuel consumption between two odometer readings of one vehicle, in the
// unit chosen on the reports window (UniteConsommation): `distance` is the
// later whole reading less the earlier one (hours for an hour meter) and
// `quantite` the fuel bought after the earlier reading's day through the later
// one's, in the workstation's units. Nothing when it cannot be computed: no
// fuel, a distance not above 0, a meter kind other than 1 (distance) or 2
// (hours), or km/gal for an hour meter. A made-up 0 would plot as a real
// consumption.
std::optional<double> ConsommationEntreReleves(int typeCompteur, const QString& uniteDistance,
                                               const QString& uniteVolume, int unite, double distance,
                                               double quantite);
