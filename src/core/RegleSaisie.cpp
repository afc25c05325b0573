#include "RegleSaisie.h"
#include "SqlLitteraux.h"

#include <cmath>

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

qsizetype LongueurEnCaracteres(const QString& texte) {
    return texte.toUcs4().size();
}

RefusSaisie VerifierLongueur(const QString& texte, qsizetype longueur) {
    return LongueurEnCaracteres(texte) > longueur ? RefusSaisie::TropLong : RefusSaisie::Aucun;
}
