/*
 * Decides where a request for help or support goes, from the distributor's name and the language
 * in the context, then hands the address to the OuvreurUrl. OuvrirAide checks the language first,
 * then prefers an installed file to a web page in a distributor's edition. SignalerProbleme checks
 * the edition first, so a distributor's support mail does not depend on the language.
 */
#include "Aide.h"

#include "core/Contexte.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"
#include "ui/OuvertureBureau.h"

#include <QDir>
#include <QFileInfo>

namespace {

Messager messagerAide(const Contexte& contexte) {
    return Messager(contexte, Catalogue::de(QStringLiteral("Aide")));
}

// French pages for French, the other pages for the other five languages.
QString ParLangue(const QString& francais, const QString& autres, const QString& codeLangue) {
    const Langue langue = BrancheLangue(codeLangue);
    if (langue == Langue::FRA) return francais;
    return LangueAvecTextes(codeLangue) ? autres : QString();
}

// What the desktop could not open is said after the message of the command.
bool Ouvrir(const Contexte& contexte, OuvreurUrl& ouvreur, const QUrl& url, const QString& cleEchec) {
    return OuvrirSurBureau(contexte, [&ouvreur](const QUrl& u) { return ouvreur.ouvrir(u); }, url,
                           {&Catalogue::de(QStringLiteral("Aide")), cleEchec});
}

} // namespace

QString NomFabricant() {
    return QStringLiteral("Quellon Soft");
}

bool EditionDistributeur(const CoordonneesDistributeur& coordonnees) {
    // Only the distributor's name is trimmed, and case counts. An empty name differs too, so it
    // makes a distributor's edition.
    return coordonnees.NomDistributeur.trimmed() != NomFabricant();
}

QString FichierAide(const QString& codeLangue) {
    switch (BrancheLangue(codeLangue)) {
    case Langue::FRA:
        return QStringLiteral("Aide Rovantis.chm");
    case Langue::SER:
        return QStringLiteral("Kelvaro Pomoc.chm");
    case Langue::ESP:
    case Langue::ALB:
    case Langue::VIE:
    case Langue::ANG:
        return QStringLiteral("Rovantis Help.chm");
    default:
        return {};
    }
}

QString AdresseAide(const CoordonneesDistributeur& coordonnees, const QString& codeLangue) {
    return ParLangue(coordonnees.AideFR, coordonnees.AideAN, codeLangue);
}

QString AdresseSupport(const CoordonneesDistributeur& coordonnees, const QString& codeLangue) {
    return ParLangue(coordonnees.SupportFR, coordonnees.SupportAN, codeLangue);
}

QUrl UrlCourrielSupport(const QString& courriel) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text literally, so a "%" is not read as the start of an escape.
    // Parsing "mailto:" plus the address as one string would instead end the address at a "?".
    url.setPath(courriel.trimmed(), QUrl::DecodedMode);
    return url;
}

void OuvrirAide(const Contexte& contexte, OuvreurUrl& ouvreur) {
    const CoordonneesDistributeur& c = contexte.Coordonnees;
    const QString code = contexte.CodeLangue;
    // This has to come before the file lookup: for a language FichierAide does not know, the empty
    // name would make filePath return the program folder, which exists and would be opened as
    // help.
    if (!LangueAvecTextes(code)) return;
    if (EditionDistributeur(c)) {
        const QString fichier = QDir(contexte.CheminApplication).filePath(FichierAide(code));
        if (QFileInfo::exists(fichier)) {
            Ouvrir(contexte, ouvreur, QUrl::fromLocalFile(fichier), QStringLiteral("msg.AideFichier"));
            return;
        }
        // An installation without its help files falls back on the edition's help pages.
        if (AdresseAide(c, code).trimmed().isEmpty()) {
            // With neither a file nor a page to open, the user gets the same message as when the
            // desktop cannot open the file.
            messagerAide(contexte).afficher(QStringLiteral("msg.AideFichier"), IconeMessage::Avertissement);
            return;
        }
    }
    // Reached by the maker's own branding, and by a distributor's edition whose help file is
    // missing but whose page address is set.
    Ouvrir(contexte, ouvreur, QUrl(AdresseAide(c, code).trimmed()), QStringLiteral("msg.AidePage"));
}

void SignalerProbleme(const Contexte& contexte, OuvreurUrl& ouvreur) {
    const CoordonneesDistributeur& c = contexte.Coordonnees;
    if (EditionDistributeur(c)) {
        // A new message to the distributor's support.
        OuvrirSurBureau(
            contexte, [&ouvreur](const QUrl& u) { return ouvreur.ouvrir(u); },
            UrlCourrielSupport(c.CourrielSupport));
        return;
    }
    if (!LangueAvecTextes(contexte.CodeLangue)) return;
    Ouvrir(contexte, ouvreur, QUrl(AdresseSupport(c, contexte.CodeLangue).trimmed()),
           QStringLiteral("msg.Page"));
}
