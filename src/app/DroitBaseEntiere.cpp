/*
 * Reduces the rights check to yes or no: any answer other than Accorde counts as no.
 */
#include "DroitBaseEntiere.h"

#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Messager.h"
#include "ui/FenetreListe.h"

bool AccorderDroitBaseEntiere(Contexte& contexte, const QString& echec) {
    return VerifierDroit(contexte, QLatin1String(DroitBaseEntiere), echec) == Droit::Accorde;
}
