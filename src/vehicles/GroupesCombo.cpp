/*
 * Builds the choices of the vehicle group combo for the logged user, in one of two ways. A user
 * who sees every group gets them all by code, with the "all groups" item last but shown; any other
 * user gets the groups linked to him and a restriction for the queries. Both go through one
 * reader, which hands back a database error instead of throwing it.
 */
#include "GroupesCombo.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"

#include <QSqlQuery>

namespace {

QList<ChoixGroupes::Element> lireGroupes(const Contexte& contexte, const QString& sql,
                                         const QVariantList& valeurs, std::optional<QSqlError>& erreur) {
    QList<ChoixGroupes::Element> groupes;
    try {
        QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), sql, valeurs);
        while (q.next())
            groupes.append({q.value(0).toString(), q.value(1).toInt()});
        VerifierFinLecture(q);
    } catch (const ErreurSql& e) {
        // Kept for the caller, which tells it or leaves the combo visibly short.
        groupes.clear();
        erreur = e.erreur;
    }
    return groupes;
}

} // namespace

ChoixGroupes ChoixGroupesUsager(const Contexte& contexte) {
    const Catalogue& textes = Catalogue::de(QStringLiteral("Frm_ListeVehicules"));
    const QString code = contexte.CodeLangue.trimmed();
    const bool avecTextes = LangueAvecTextes(code);
    ChoixGroupes choix;
    if (VoitTousLesGroupes(contexte)) {
        choix.elements = lireGroupes(
            contexte, QStringLiteral("SELECT gvCode, gvNoSeq FROM GroupeVehicules ORDER BY gvCode"), {},
            choix.erreur);
        if (avecTextes) {
            choix.elements.append({textes.texte(QStringLiteral("groupe.tous"), code), 0});
            // With three groups read, the added item is the fourth, at index 3. Without texts for
            // the language the index stays -1.
            choix.affiche = int(choix.elements.size()) - 1;
        }
        return choix;
    }

    // Set before the groups are read, so the limit holds even when that read fails.
    choix.restriction = FiltreGroupesUsager(contexte);
    choix.elements =
        lireGroupes(contexte,
                    QStringLiteral("SELECT gvCode, gvNoSeq FROM UsagersGroupes JOIN GroupeVehicules"
                                   " ON ugNoGroupe = gvNoSeq WHERE ugNoUsager = ?"),
                    {contexte.NoUsagerCourant}, choix.erreur);
    // A failed read also leaves the list empty, hence the check of the error.
    if (choix.elements.isEmpty() && avecTextes && !choix.erreur)
        choix.elements.append({textes.texte(QStringLiteral("groupe.refuse"), code), -1});
    if (!choix.elements.isEmpty()) choix.affiche = 0;
    return choix;
}
