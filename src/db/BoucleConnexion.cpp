#include "BoucleConnexion.h"
#include "Connexion.h"

#include "core/Contexte.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/DonneesInstallation.h"
#include "settings/Messager.h"

#include <QSqlError>

namespace {

QString AutreMotPasse(const QString& actuel, const DonneesInstallation& installation) {
    return actuel == installation.motPasseAlternatif() ? installation.motPasseDefaut()
                                                       : installation.motPasseAlternatif();
}

// A refusal comes from the engine, which always gives its error number; a
// driver that cannot even be loaded gives none.
bool EstRefus(const QSqlError& erreur) {
    return !erreur.nativeErrorCode().isEmpty();
}

} // namespace

IssueConnexion ConnecterBase(Contexte& c, const DonneesInstallation& installation,
                             DemandeInfoConnexion& fenetre, const QString& pilote) {
    bool motPasseEssaye = false;
    for (;;) {
        c.CheminDBaseActif = TexteChamp(c.ConfigPosteCourant.CheminDBase);
        c.ChaineConnexion =
            ConstruireChaineConnexion(TexteChamp(c.ConfigPosteCourant.NomServeur), c.CheminDBaseActif);
        ParametresConnexion parametres = ParametresDepuisConfig(c.ConfigPosteCourant, c.MotPasseSYSDBA);
        parametres.pilote = pilote;
        const QSqlError erreur = OuvrirConnexion(c.NomConnexion, parametres);
        if (!erreur.isValid()) return IssueConnexion::Connectee;
        FermerConnexion(c.NomConnexion);

        if (!EstRefus(erreur)) {
            SignalerErreurConnexion(c, erreur);
            return IssueConnexion::Erreur;
        }
        // Once both passwords were refused, switching again would loop for
        // ever: the next refusal goes to the settings window like any other.
        if (EstRefusIdentifiants(erreur) && !motPasseEssaye) {
            c.MotPasseSYSDBA = AutreMotPasse(c.MotPasseSYSDBA, installation);
            motPasseEssaye = true;
            continue;
        }
        if (!fenetre.demander(c)) return IssueConnexion::Abandonnee;
        // Saved before the next attempt, even when that one fails too. A
        // record that cannot be written leaves the values for this run only.
        EcrireConfigPoste(CheminConfigPoste(c.CheminApplication), c.ConfigPosteCourant);
    }
}

void SignalerErreurConnexion(const Contexte& c, const QSqlError& erreur) {
    if (c.Messages) {
        const QString numero =
            erreur.nativeErrorCode().isEmpty() ? QStringLiteral("-1") : erreur.nativeErrorCode();
        const QString texte = erreur.databaseText().isEmpty() ? erreur.driverText() : erreur.databaseText();
        Message m;
        m.texte =
            QStringLiteral("Connection String : %1, Error : %2, %3").arg(c.ChaineConnexion, numero, texte);
        m.titre = QStringLiteral("Rovantis");
        c.Messages->montrer(m);
    }
    Messager(c, Catalogue::de(QStringLiteral("Connexion")))
        .afficher(QStringLiteral("msg.SembleDejaOuverte"), IconeMessage::Information);
}
