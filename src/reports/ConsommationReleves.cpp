#include "ConsommationReleves.h"
#include "CriteresGraphique.h"

namespace {

// Conversion constants as the cost tab of the reports window uses them, so
// that a graph and the tab agree to the last decimal.
constexpr double LitresParGallonUS = 3.785;
constexpr double LitresParGallonImperial = 4.546;
constexpr double GallonsParLitre = 0.264172;
constexpr double MilesParKm = 0.6214;
constexpr double KmParMile = 1.6093;

} // namespace

std::optional<double> ConsommationEntreReleves(int typeCompteur, const QString& uniteDistance,
                                               const QString& uniteVolume, int unite, double distance,
                                               double quantite) {
    if (quantite <= 0 || distance <= 0) return std::nullopt;
    const bool litres = uniteVolume != QLatin1String("gal") && uniteVolume != QLatin1String("Im.g");
    const double w = uniteVolume == QLatin1String("Im.g") ? LitresParGallonImperial : LitresParGallonUS;
    const double enLitres = litres ? quantite : quantite * w;
    const double enGallons = litres ? quantite * GallonsParLitre : quantite;
    if (typeCompteur == 2) {
        switch (unite) {
        case KmParLitre:
            return distance / enLitres;
        case LitresAux100:
            return enLitres / distance;
        case MilesParGallon:
            return distance / enGallons;
        default:
            return std::nullopt;
        }
    }
    if (typeCompteur != 1) return std::nullopt;
    const bool miles = uniteDistance == QLatin1String("mi");
    const double enKm = miles ? distance * KmParMile : distance;
    const double enMiles = miles ? distance : distance * MilesParKm;
    switch (unite) {
    case KmParLitre:
        return enKm / enLitres;
    case LitresAux100:
        return enLitres / enKm * 100;
    case MilesParGallon:
        return enMiles / enGallons;
    case KmParGallon:
        return enKm / enGallons;
    default:
        return std::nullopt;
    }
}
