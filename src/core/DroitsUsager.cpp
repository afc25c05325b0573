/*
 * Keeps the current user's rights in the context as a map from right name to number, and answers
 * whether an operation may run. Login state is the user key and that map, which are replaced
 * together. DroitAccorde() reads the right from the map but asks the database first whether an
 * ordinary user still exists, and empties the login state when not.
 */
#include "DroitsUsager.h"
#include "Contexte.h"
#include "ExecutionSql.h"

const QStringList& NomsDroitsUsager() {
    static const QStringList noms{"naCanSeeExpenses",
                                  "naCanSeeVehiclesData",
                                  "naCanSeeParts",
                                  "naCanSeeServicesData",
                                  "naCanSeeSecurityFeatures",
                                  "naCanCreateExpenses",
                                  "naCanCreateVehiclesData",
                                  "naCanCreateParts",
                                  "naCanCreateServicesData",
                                  "naCanCreateSecurityFeatures",
                                  "naCanCreateGroupesVehicules",
                                  "naCanCreateSuppliers",
                                  "naCanCreateConducteurs",
                                  "naCanEditExpenses",
                                  "naCanEditVehiclesData",
                                  "naCanEditParts",
                                  "naCanEditServicesData",
                                  "naCanEditSecurityFeatures",
                                  "naCanEditGroupesVehicules",
                                  "naCanEditSuppliers",
                                  "naCanEditConducteurs",
                                  "naCanDeleteExpenses",
                                  "naCanDeleteVehiclesData",
                                  "naCanDeleteParts",
                                  "naCanDeleteServicesData",
                                  "naCanDeleteSecurityFeatures",
                                  "naCanDeleteGroupesVehicules",
                                  "naCanDeleteSuppliers",
                                  "naCanDeleteConducteurs",
                                  "naCanSeeRapports"};
    return noms;
}

void RetirerDroits(Contexte& contexte) {
    contexte.NoUsagerCourant = 0;
    contexte.DroitsUsager.clear();
    // Each name is written at 0, so the map lists the same rights whether nobody or the
    // administrator is logged in.
    for (const QString& nom : NomsDroitsUsager())
        contexte.DroitsUsager.insert(nom, 0);
}

void DonnerDroitsAdministrateur(Contexte& contexte) {
    contexte.NoUsagerCourant = Contexte::AdministrateurIntegre;
    contexte.DroitsUsager.clear();
    for (const QString& nom : NomsDroitsUsager())
        contexte.DroitsUsager.insert(nom, 1);
}

int DroitUsager(const Contexte& contexte, const QString& nom) {
    // The map's own lookup is case-sensitive, so the keys are compared one by one: "NACANSEEPARTS"
    // finds "naCanSeeParts".
    for (auto it = contexte.DroitsUsager.cbegin(); it != contexte.DroitsUsager.cend(); ++it)
        if (it.key().compare(nom, Qt::CaseInsensitive) == 0) return it.value();
    return 0;
}

bool DroitAccorde(Contexte& contexte, const QString& nom) {
    if (!contexte.SecuriteActive || nom.isEmpty()) return true;
    // The built-in administrator is recognised by its key alone, without looking for a row in
    // Usagers.
    if (contexte.NoUsagerCourant == Contexte::AdministrateurIntegre) return DroitUsager(contexte, nom) == 1;
    if (contexte.NoUsagerCourant == 0) return false;
    // The inner join gives 0 both when the user's row is gone and when its level is.
    const QVariant present = ValeurSql(contexte.ConnexionDBase(),
                                       QStringLiteral("SELECT COUNT(*) FROM Usagers JOIN NiveauxAcces ON "
                                                      "naNoSeq = usNiveauAcces WHERE usNoSeq = ?"),
                                       {contexte.NoUsagerCourant});
    if (present.toLongLong() == 0) {
        // This also sets the user key to 0, so later checks are refused above without another
        // query.
        RetirerDroits(contexte);
        return false;
    }
    // The query only proved that the user and level exist; the value is the one held in memory,
    // and anything but 1 refuses.
    return DroitUsager(contexte, nom) == 1;
}
