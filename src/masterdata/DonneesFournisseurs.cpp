/*
 * Deletes suppliers only when no row elsewhere still names them. The delete takes the keys one at
 * a time: it first adds up the rows that hold the key, then either removes the supplier or puts
 * its name in the list handed back to the caller.
 */
#include "DonneesFournisseurs.h"
#include "FenetreFicheContact.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"

QStringList ColonnesFournisseur() {
    return ColonnesFicheContact(QStringLiteral("fo"));
}

int ReferencesFournisseur(const QSqlDatabase& db, int cle) {
    static const char* const references[][2] = {{"Vehicules", "veNoFournisseur"},
                                                {"Reparations", "reNoFournisseur"},
                                                {"ChangementsHuile", "chNoFournisseur"},
                                                {"AutresFrais", "afNoFournisseur"},
                                                {"PneusAchat", "paNoFournisseur"},
                                                {"PleinsEssence", "peNoFournisseur"},
                                                {"Pieces", "piNoFourn"}};
    int total = 0;
    // Table and column names cannot be bound, so they come from the fixed list above; only the key
    // is a bound value. Two vehicles and one repair give 3.
    for (const auto& [table, colonne] : references)
        total += ValeurSql(db,
                           QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(table), QLatin1String(colonne)),
                           {cle})
                     .toInt();
    return total;
}

QStringList SupprimerFournisseurs(const QSqlDatabase& db, const QVariantList& cles) {
    QStringList refuses;
    for (const QVariant& cle : cles) {
        if (ReferencesFournisseur(db, cle.toInt()) > 0) {
            refuses << ValeurSql(db, QStringLiteral("SELECT foNom FROM Fournisseurs WHERE foNoSeq = ?"),
                                 {cle})
                           .toString();
            // A supplier still in use does not stop the loop: the keys after it are still tried.
            continue;
        }
        ExecuterSql(db, QStringLiteral("DELETE FROM Fournisseurs WHERE foNoSeq = ?"), {cle});
    }
    return refuses;
}
