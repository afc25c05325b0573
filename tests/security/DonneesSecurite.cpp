/*
 * Writes access levels, users and the security settings straight into the test database, without
 * going through the dialogs; a level is added first, because the key it returns is stored in the
 * user's row.
 */
#include "DonneesSecurite.h"
#include "DonneesVehicules.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"

int AjouterNiveau(const Contexte& contexte, const QString& description, const QMap<QString, int>& droits) {
    QVariantMap colonnes{{"naDescription", description}};
    for (auto it = droits.cbegin(); it != droits.cend(); ++it)
        colonnes.insert(it.key(), it.value());
    return Inserer(contexte, "NiveauxAcces", colonnes, "naNoSeq");
}

int AjouterUsager(const Contexte& contexte, const QString& nom, const QString& motPasse, int niveau,
                  int accesGroupes) {
    return Inserer(contexte, "Usagers",
                   {{"usPrenom", "P" + nom},
                    {"usNom", "N" + nom},
                    {"usUsername", nom},
                    {"usPassword", HacherMotPasse(motPasse)},
                    {"usNiveauAcces", niveau},
                    {"usAccesGroupes", accesGroupes}},
                   "usNoSeq");
}

void ActiverSecurite(Contexte& contexte, const QString& motPasseAdmin) {
    ExecuterSql(contexte.ConnexionDBase(),
                "UPDATE ReglesCompil SET rcMotPasseAdmin = ?, rcSecuriteActive = 1",
                {HacherMotPasse(motPasseAdmin)});
    // The UPDATE changes only the stored flag. The context holds its own, which must be set as
    // well for the code under test to find user management on.
    contexte.SecuriteActive = true;
}
