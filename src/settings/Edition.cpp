/*
 * Reads which edition and option markers are set, one small file per code, and derives from them
 * the addresses, labels, database password and title the program uses. AppliquerEdition fills the
 * context in that order: the markers first, then what depends on them, with the texts themselves
 * taken from DonneesInstallation. The title is computed separately, from a language code and
 * markers already read.
 */
#include "Edition.h"

#include <QDir>
#include <QFile>

namespace {

// Each path starts with a slash because it is appended directly to a host value.
const QString aideFR = QStringLiteral("/RVX/Help/HTML_FR/application.htm");
const QString aideAN = QStringLiteral("/RVX/Help/HTML_AN/application.htm");
const QString installateur = QStringLiteral("/DebugFirebird.exe");
const QString contact = QStringLiteral("/rvx_contact.html");

} // namespace

// The order matters to LireIndicateursEdition: "RentMod" has to come before "EDN14", which can
// switch it on.
const QStringList& CodesIndicateurs() {
    static const QStringList codes{
        QStringLiteral("RentMod"), QStringLiteral("EDN01"), QStringLiteral("EDN02"),
        QStringLiteral("EDN03"),   QStringLiteral("EDN04"), QStringLiteral("EDN05"),
        QStringLiteral("EDN06"),   QStringLiteral("OPT01"), QStringLiteral("EDN07"),
        QStringLiteral("REVS"),    QStringLiteral("EDN08"), QStringLiteral("EDN09"),
        QStringLiteral("EDN16"),   QStringLiteral("EDN10"), QStringLiteral("EDN11"),
        QStringLiteral("OPT02"),   QStringLiteral("EDN12"), QStringLiteral("EDN13"),
        QStringLiteral("EDN14"),   QStringLiteral("EDN15"), QStringLiteral("OPT03"),
        QStringLiteral("OPT04"),   QStringLiteral("OPT05"), QStringLiteral("OPT06"),
        QStringLiteral("OPT07"),   QStringLiteral("OPT08"), QStringLiteral("OPT09"),
        QStringLiteral("UPDCHK")};
    return codes;
}

IndicateursEdition LireIndicateursEdition(const QString& dossierIntl) {
    IndicateursEdition indicateurs;
    for (const QString& code : CodesIndicateurs()) {
        QFile marqueur(QDir(dossierIntl).filePath(code + QStringLiteral(".cfg")));
        // Stays 0 when the marker is missing, empty or cannot be opened, so the code counts as
        // inactive.
        char premier = 0;
        if (marqueur.open(QIODevice::ReadOnly)) {
            marqueur.getChar(&premier);
            marqueur.close();
        }
        // Either digit makes the code active; which one it was is not kept.
        const bool actif = premier == '1' || premier == '0';
        // A marker that does not say "1" or "0" is removed, so an installation
        // keeps only the markers that count.
        if (!actif && marqueur.exists()) marqueur.remove();
        indicateurs.fixer(code, actif);
        // EDN14 brings RentMod with it. This holds because RentMod's own marker was handled
        // earlier in the loop; read later, it would overwrite the value set here.
        if (code == QLatin1String("EDN14") && actif) indicateurs.fixer(QStringLiteral("RentMod"), true);
    }
    return indicateurs;
}

// The lowest number wins: with EDN03 and EDN07 both active the result is "EDN03". EDN16 is outside
// the range and is never returned; the result is empty when no code from EDN01 to EDN15 is active.
QString EditionDeMarque(const IndicateursEdition& indicateurs) {
    for (int n = 1; n <= 15; ++n) {
        const QString code = QStringLiteral("EDN%1").arg(n, 2, 10, QLatin1Char('0'));
        if (indicateurs.actif(code)) return code;
    }
    return {};
}

CoordonneesDistributeur ChoisirCoordonnees(const IndicateursEdition& indicateurs,
                                           const DonneesInstallation& installation) {
    const QString fabricant = installation.valeur(QStringLiteral("Fabricant"), QStringLiteral("Hote"));
    const QString edition = EditionDeMarque(indicateurs);
    // Looks a key up in the section named after the edition, so it is used only after the case
    // without an edition has returned.
    auto de = [&](const QString& cle) { return installation.valeur(edition, cle); };

    CoordonneesDistributeur c;
    // Without an edition everything comes from the "Fabricant" section, and the country is not
    // set.
    if (edition.isEmpty()) {
        c.AideFR = fabricant + aideFR;
        c.AideAN = fabricant + aideAN;
        c.SupportFR = fabricant + QStringLiteral("/fr/support.html");
        c.SupportAN = fabricant + QStringLiteral("/support.html");
        c.InstallateurServeur = fabricant + installateur;
        c.CourrielSupport = installation.valeur(QStringLiteral("Fabricant"), QStringLiteral("Courriel"));
        c.NomDistributeur = installation.valeur(QStringLiteral("Fabricant"), QStringLiteral("Nom"));
        return c;
    }

    c.CourrielSupport = de(QStringLiteral("Courriel"));
    c.NomDistributeur = de(QStringLiteral("Nom"));
    c.PaysDistributeur = de(QStringLiteral("Pays"));
    const QString hote = de(QStringLiteral("Hote"));
    const QString site = de(QStringLiteral("Site"));
    // Only the editions named in this chain get addresses. Another one, such as EDN05, has just
    // the mail, name and country set above, and EDN07 adds only the installer. A new edition with
    // pages of its own needs a branch here.
    if (edition == QLatin1String("EDN01")) {
        c.AideFR = fabricant + aideFR;
        c.AideAN = fabricant + aideAN;
        c.SupportFR = c.SupportAN = site;
        c.InstallateurServeur = fabricant + installateur;
    } else if (edition == QLatin1String("EDN02") || edition == QLatin1String("EDN03")) {
        c.AideFR = hote + aideFR;
        c.AideAN = hote + aideAN;
        c.SupportFR = c.SupportAN = hote + contact;
        c.InstallateurServeur = hote + installateur;
    } else if (edition == QLatin1String("EDN06")) {
        c.AideFR = hote + aideFR;
        c.AideAN = hote + aideAN;
        c.SupportFR = c.SupportAN = site;
        c.InstallateurServeur = site;
    } else if (edition == QLatin1String("EDN07")) {
        c.InstallateurServeur = fabricant + installateur;
    }
    return c;
}

// CheminApplication must be set in the context beforehand, since the markers are read from its
// "intl" folder.
void AppliquerEdition(Contexte& contexte, const DonneesInstallation& installation) {
    contexte.Indicateurs = LireIndicateursEdition(contexte.CheminApplication + QStringLiteral("/intl"));
    IndicateursEdition& ind = contexte.Indicateurs;
    // Must come before EDN16 switches EDN09 on. EDN09 is in the range EditionDeMarque searches, so
    // in the other order an installation with only EDN16 would take its contact details from the
    // EDN09 section.
    contexte.Coordonnees = ChoisirCoordonnees(ind, installation);
    if (ind.actif(QStringLiteral("EDN16"))) ind.fixer(QStringLiteral("EDN09"), true);
    contexte.MotConducteur =
        ind.actif(QStringLiteral("OPT03")) ? QStringLiteral("Client") : QStringLiteral("Conducteur");
    const bool alerte = ind.actif(QStringLiteral("OPT05"));
    contexte.LibelleClasseRech = alerte ? QStringLiteral("Driver's alert # :") : QStringLiteral("Class :");
    contexte.LibelleClasse = alerte ? QStringLiteral("Driver's alert #") : QStringLiteral("Class");
    contexte.NomServeurListePneus =
        installation.valeur(QStringLiteral("ListePneus"), QStringLiteral("Serveur")).trimmed();
    // EDN13 alone decides which of the two passwords is used.
    contexte.MotPasseSYSDBA = ind.actif(QStringLiteral("EDN13")) ? installation.motPasseAlternatif()
                                                                 : installation.motPasseDefaut();
}

// The title is empty for a language code not listed here, such as "LA2", unless an edition sets
// one. EDN16 counts as EDN09 only if AppliquerEdition has already run on these indicators.
QString CalculerTitreApplication(const QString& codeLangue, const IndicateursEdition& indicateurs,
                                 const DonneesInstallation& installation) {
    const QString code = codeLangue.trimmed();
    QString titre;
    if (code == QLatin1String("SER"))
        titre = QStringLiteral("Kelvaro");
    else if (QStringList{"FRA", "ANG", "ESP", "ALB", "VIE"}.contains(code))
        titre = QStringLiteral("Rovantis");
    // These tests are not exclusive and the last match wins: EDN11 over EDN13, EDN13 over EDN09,
    // and each over the language. A title or name left unset in the installation data therefore
    // gives an empty title, not the earlier one.
    if (indicateurs.actif(QStringLiteral("EDN09"))) titre = QStringLiteral("Rovantis");
    if (indicateurs.actif(QStringLiteral("EDN13")))
        titre = installation.valeur(QStringLiteral("EDN13"), QStringLiteral("Titre"));
    if (indicateurs.actif(QStringLiteral("EDN11")))
        titre = installation.valeur(QStringLiteral("EDN11"), QStringLiteral("Nom"));
    return titre;
}
