/*
 * Describes two user lists and reads or changes the links between vehicle groups and users. Both
 * lists come from one shared definition and differ in their source tables and in the key put in
 * the last column: the link's for a group's window, the user's for the picker. The keys a user
 * selects there are therefore what the link functions expect: LierUsagersAuGroupe takes user keys,
 * RetirerLiensGroupe link keys. SQL errors are not caught here but reach the caller.
 */
#include "AccesGroupes.h"

#include "core/ExecutionSql.h"
#include "ui/EnTransaction.h"

namespace {

// The key goes in as the last column, with neither a width nor a sort expression.
DefinitionListe definition(const QString& nom, const QString& depuis, const QString& cle) {
    DefinitionListe d;
    d.nom = nom;
    d.depuis = depuis;
    d.colonnes = {
        {.expression = "usPrenom", .largeur = 12, .tri = "usPrenom"},
        {.expression = "usNom", .largeur = 12, .tri = "usNom"},
        {.expression = "usUsername", .largeur = 12, .tri = "usUsername"},
        {.expression = "naDescription", .largeur = 20.4, .tri = "naDescription"},
        {.expression = cle},
    };
    // For the two name searches the box and label numbers are crossed: Txt_Rech(0) searches
    // usPrenom beside Lbl_Rech(1), Txt_Rech(1) searches usNom beside Lbl_Rech(0).
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_Rech(1)", .expression = "usPrenom"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_Rech(0)", .expression = "usNom"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_Rech(2)", .expression = "usUsername"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_Rech(3)", .expression = "naDescription"},
    };
    return d;
}

} // namespace

DefinitionListe DefinitionUsagersDuGroupe() {
    DefinitionListe d = definition(QStringLiteral("Frm_GroupesVE_Usagers"),
                                   QStringLiteral("UsagersGroupes JOIN Usagers ON usNoSeq = ugNoUsager JOIN "
                                                  "NiveauxAcces ON usNiveauAcces = naNoSeq"),
                                   QStringLiteral("ugNoSeq"));
    d.table = QStringLiteral("UsagersGroupes");
    d.cle = QStringLiteral("ugNoSeq");
    return d;
}

DefinitionListe DefinitionSelUsager() {
    return definition(QStringLiteral("Frm_SelUsager"),
                      QStringLiteral("Usagers JOIN NiveauxAcces ON usNiveauAcces = naNoSeq"),
                      QStringLiteral("usNoSeq"));
}

int LierUsagersAuGroupe(const QSqlDatabase& db, int groupe, const QVariantList& usagers) {
    // The group and each user are held until the commit: deleted by another
    // workstation meanwhile, they would leave a link naming nothing, and a
    // delete that comes after waits and then sees the links.
    ExigerEnregistrement(db, QStringLiteral("GroupeVehicules"), QStringLiteral("gvNoSeq"), groupe);
    int ajoutes = 0;
    for (const QVariant& usager : usagers) {
        ExigerEnregistrement(db, QStringLiteral("Usagers"), QStringLiteral("usNoSeq"), usager.toInt());
        // Counting before each insert also covers a user named twice in the list. With usagers {4,
        // 7, 4} and 7 already linked, only the first 4 is inserted and the result is 1.
        if (ValeurSql(
                db,
                QStringLiteral("SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe = ? AND ugNoUsager = ?"),
                {groupe, usager})
                .toLongLong() > 0)
            continue;
        ExecuterSql(db, QStringLiteral("INSERT INTO UsagersGroupes (ugNoGroupe, ugNoUsager) VALUES (?, ?)"),
                    {groupe, usager});
        ++ajoutes;
    }
    return ajoutes;
}

void RetirerLiensGroupe(const QSqlDatabase& db, const QVariantList& liens) {
    // An empty list does nothing, and a link already gone matches no row, which is no error.
    for (const QVariant& lien : liens)
        ExecuterSql(db, QStringLiteral("DELETE FROM UsagersGroupes WHERE ugNoSeq = ?"), {lien});
}

QString CodeGroupe(const QSqlDatabase& db, int groupe) {
    return ValeurSql(db, QStringLiteral("SELECT gvCode FROM GroupeVehicules WHERE gvNoSeq = ?"), {groupe})
        .toString();
}
