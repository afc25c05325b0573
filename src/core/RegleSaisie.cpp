#include "RegleSaisie.h"
#include "SqlLitteraux.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// The shortest decimal text that reads back as `valeur`.
template <typename Nombre> std::string_view TexteCourt(Nombre valeur, char (&tampon)[400]) {
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed).ptr;
    return {tampon, static_cast<size_t>(fin - tampon)};
}

} // namespace

RefusSaisie VerifierNombreSaisi(const QString& texte, const RegleNombre& regle,
                                const ReglagesNombres& reglages) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return regle.requis ? RefusSaisie::Vide : RefusSaisie::Aucun;
    if (regle.genre == RegleNombre::Genre::Annee) {
        // Four digits and nothing else: "twen" or "95" is not a year.
        if (t.size() != 4) return RefusSaisie::PasUneAnnee;
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return RefusSaisie::PasUneAnnee;
        return RefusSaisie::Aucun;
    }
    const std::optional<double> valeur = LireNombre(t, reglages);
    if (!valeur) return RefusSaisie::PasUnNombre;
    if (regle.genre == RegleNombre::Genre::Entier && *valeur != std::floor(*valeur))
        return RefusSaisie::PasEntier;
    if (regle.positif && *valeur < 0) return RefusSaisie::Negatif;
    return RefusSaisie::Aucun;
}

RefusSaisie VerifierCapacite(double valeur, const CapaciteNombre& capacite) {
    if (capacite.flottante) {
        char tampon[400];
        char tamponSimple[400];
        // Kept when it reads back as typed, or is already a single-precision
        // number (read back from the column itself).
        const float simple = static_cast<float>(valeur);
        return static_cast<double>(simple) == valeur ||
                       TexteCourt(simple, tamponSimple) == TexteCourt(valeur, tampon)
                   ? RefusSaisie::Aucun
                   : RefusSaisie::TropDeChiffres;
    }
    if (!(std::fabs(valeur) < capacite.limite)) return RefusSaisie::TropGrand;
    // Rounded to the column's decimals, the value moves by more than the last
    // bits of a double: a value read back from a column (1234.56 may come as
    // 1234.5600000000002) is kept, 12.345 for two decimals is not.
    const double echelle = std::pow(10.0, capacite.decimales);
    const double arrondie = std::round(valeur * echelle) / echelle;
    if (std::fabs(arrondie - valeur) > 8 * std::numeric_limits<double>::epsilon() * std::fabs(valeur))
        return capacite.decimales == 0 ? RefusSaisie::PasEntier : RefusSaisie::TropDeDecimales;
    return RefusSaisie::Aucun;
}

qsizetype LongueurEnCaracteres(const QString& texte) {
    return texte.toUcs4().size();
}

RefusSaisie VerifierLongueur(const QString& texte, qsizetype longueur) {
    return LongueurEnCaracteres(texte) > longueur ? RefusSaisie::TropLong : RefusSaisie::Aucun;
}
