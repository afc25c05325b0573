#include "RegleSaisie.h"
#include "SqlLitteraux.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The shortest decimal text that reads back as `valeur`: what was typed, for
// any number of up to fifteen significant digits.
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
    char tampon[400];
    if (capacite.flottante) {
        char tamponSimple[400];
        return TexteCourt(static_cast<float>(valeur), tamponSimple) == TexteCourt(valeur, tampon)
                   ? RefusSaisie::Aucun
                   : RefusSaisie::TropDeChiffres;
    }
    if (!(std::fabs(valeur) < capacite.limite)) return RefusSaisie::TropGrand;
    const std::string_view texte = TexteCourt(valeur, tampon);
    const size_t point = texte.find('.');
    const size_t decimales = point == std::string_view::npos ? 0 : texte.size() - point - 1;
    if (decimales > static_cast<size_t>(capacite.decimales))
        return capacite.decimales == 0 ? RefusSaisie::PasEntier : RefusSaisie::TropDeDecimales;
    return RefusSaisie::Aucun;
}

qsizetype LongueurEnCaracteres(const QString& texte) {
    return texte.toUcs4().size();
}

RefusSaisie VerifierLongueur(const QString& texte, qsizetype longueur) {
    return LongueurEnCaracteres(texte) > longueur ? RefusSaisie::TropLong : RefusSaisie::Aucun;
}
