#include "DroitBaseEntiere.h"

#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Messager.h"
#include "ui/FenetreListe.h"

bool AccorderDroitBaseEntiere(Contexte& contexte, const QString& echec) {
    try {
        if (DroitAccorde(contexte, QLatin1String(DroitBaseEntiere))) return true;
    } catch (const ErreurSql& e) {
        // Not read is not refused: told as the operation's own failure.
        if (echec.isEmpty())
            SignalerOuvertureImpossible(contexte, e.erreur);
        else
            MessagerListe(contexte).afficher(echec, IconeMessage::Erreur,
                                             {TexteErreurSql(e.erreur, contexte.CodeLangue)});
        return false;
    }
    MessagerListe(contexte).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
    return false;
}
