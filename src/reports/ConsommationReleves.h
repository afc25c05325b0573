#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct Contexte;
struct CriteresGraphique;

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

// A fill-up that carries an odometer reading, inside the graph's period, and
// the consumption measured there by the full-tank method: the fuel bought
// after the vehicle's previous fill-up with a reading, this fill-up's
// included, over the distance between the two readings. The first such
// fill-up of a vehicle has nothing to measure from. Readings of other costs
// or typed by hand play no part: they say nothing of the fuel in the tank.
struct PointConsommation {
    int vehicule = 0;
    QDate date;
    std::optional<double> consommation;
};

// The points of the selected vehicles (`typesCompteur`: their meter kinds by
// key) over the criteria's period, in date order and, within a day, in the
// order the fill-ups were made (by reading, then as recorded). A fill-up before
// the period may open the first measure. Throws ErreurSql.
QList<PointConsommation> PointsConsommation(const Contexte& contexte, const QHash<int, int>& typesCompteur,
                                            const CriteresGraphique& criteres);
