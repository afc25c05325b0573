/*
 * Gathers the unit captions for one vehicle from its meter type and the interface language,
 * starting from an empty structure on each call.
 */
#include "UnitesCoutKM.h"

#include "core/Odometre.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"

UnitesCoutKM TextesUnitesCoutKM(const Contexte& contexte, int cle) {
    UnitesCoutKM u;
    u.uniteLecture = UniteLectureOdometre(contexte, cle);
    u.typeLecture = TypeLectureOdometre(contexte, cle);
    const QString code = contexte.CodeLangue.trimmed();
    // The unit and type of the meter are already set here, so the caller gets them even when the
    // captions stay empty.
    if (!LangueAvecTextes(code) || (u.typeLecture != 1 && u.typeLecture != 2)) return u;
    const Catalogue& t = Catalogue::de(QStringLiteral("Frm_Rapports"));
    if (u.typeLecture == 1) {
        u.onglet = t.texte(QStringLiteral("onglet.distance"), code, {contexte.UniteDistance});
        u.coutAuUnDist = t.texte(QStringLiteral("coutAu.distance"), code, {contexte.UniteDistance});
        u.unitesConsommation = {QStringLiteral("km/l"), QStringLiteral("l/100km"), QStringLiteral("mi/gal")};
    } else {
        // Hours need no distance unit, so one text serves as both tab title and column header.
        u.onglet = u.coutAuUnDist = t.texte(QStringLiteral("onglet.heure"), code);
        for (int i = 0; i < 3; ++i)
            u.unitesConsommation.at(i) = t.texte(QStringLiteral("uniteHeure.%1").arg(i), code);
    }
    return u;
}
