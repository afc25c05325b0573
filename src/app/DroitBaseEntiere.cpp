#include "DroitBaseEntiere.h"

#include "core/DroitsUsager.h"
#include "settings/Messager.h"
#include "ui/FenetreListe.h"

bool AccorderDroitBaseEntiere(Contexte& contexte) {
    if (DroitAccorde(contexte, QLatin1String(DroitBaseEntiere))) return true;
    MessagerListe(contexte).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
    return false;
}
