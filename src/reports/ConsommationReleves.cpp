#include "ConsommationReleves.h"
#include "CoutParDistance.h"
#include "CriteresGraphique.h"

// The graphs compute with the cost tab's own formulas, so that a graph and the
// tab agree to the last decimal.
std::optional<double> ConsommationEntreReleves(int typeCompteur, const QString& uniteDistance,
                                               const QString& uniteVolume, int unite, double distance,
                                               double quantite) {
    if (quantite <= 0 || distance <= 0) return std::nullopt;
    if (typeCompteur == 2) {
        // An hour meter has no km/gal.
        if (unite < KmParLitre || unite > MilesParGallon) return std::nullopt;
        return ConsommationHeures(distance, quantite, uniteVolume).at(unite);
    }
    if (typeCompteur != 1 || unite < KmParLitre || unite > KmParGallon) return std::nullopt;
    return ConsommationDistance(distance, quantite, uniteDistance, uniteVolume).at(unite);
}
