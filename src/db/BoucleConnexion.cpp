#include "BoucleConnexion.h"
#include "Connexion.h"

#include "core/Contexte.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/DonneesInstallation.h"
#include "settings/Messager.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <cerrno>
#include <cstring>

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

QString TexteMoteur(const QSqlError& erreur) {
    return erreur.databaseText().isEmpty() ? erreur.text() : erreur.databaseText().trimmed();
}

} // namespace

GenreRefus ClasserRefus(const QSqlError& erreur) {
    if (EstRefusIdentifiants(erreur)) return GenreRefus::Identifiants;
    const QString texte = erreur.databaseText();
    // "unsupported on-disk structure for file ...; found 11.0, support 12.2"
    static const QRegularExpression ods(QStringLiteral("unsupported on-disk structure.*found (\\d+)\\.\\d+, "
                                                       "support (\\d+)\\."));
    const QRegularExpressionMatch m = ods.match(texte);
    if (m.hasMatch())
        return m.captured(1).toInt() < m.captured(2).toInt() ? GenreRefus::FormatAncien : GenreRefus::Moteur;
    // A folder or a server that the settings name wrongly: the settings window
    // tells which, for the user to correct there. Both share the login's
    // error number; the engine's first words tell them apart.
    if (texte.contains(QLatin1String("Unable to complete network request")) ||
        texte.contains(QLatin1String("Failed to establish a connection")))
        return GenreRefus::ServeurInjoignable;
    // The last words are the system's own: in English from a server, in the
    // desktop's language from the embedded engine, which runs in this process.
    const QString absent = QString::fromLocal8Bit(std::strerror(ENOENT));
    if (texte.contains(QLatin1String("No such file or directory")) ||
        (!absent.isEmpty() && texte.contains(absent)))
        return GenreRefus::FichierIntrouvable;
    return GenreRefus::Moteur;
}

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
        // The settings cannot mend a file the engine refuses for what it is:
        // the user learns why before choosing another folder or giving up.
        // The window itself tells the reasons it can mend.
        const RefusConnexion refus{ClasserRefus(erreur), TexteMoteur(erreur)};
        const GenreRefus genre = refus.genre;
        const Messager messager(c, Catalogue::de(QStringLiteral("Connexion")));
        const QString fichier = QDir::toNativeSeparators(CheminFichierBase(c.CheminDBaseActif));
        if (genre == GenreRefus::FormatAncien)
            messager.afficher(QStringLiteral("msg.FormatAncien"), IconeMessage::Erreur,
                              {fichier, refus.texteMoteur});
        else if (genre == GenreRefus::Moteur)
            messager.afficher(QStringLiteral("msg.BaseRefusee"), IconeMessage::Erreur,
                              {fichier, refus.texteMoteur});
        if (!fenetre.demander(c, refus)) return IssueConnexion::Abandonnee;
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
