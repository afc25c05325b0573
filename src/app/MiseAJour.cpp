/*
 * Fetches the published version file, compares it with the running program's version and tells the
 * user the result. The comparison works on the downloaded bytes in memory, so the local copy has
 * no part in the answer. A failed download and unreadable content end in the same state, and only
 * a Yes to the offer of a newer version opens the installer's address.
 */
#include "MiseAJour.h"

#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "settings/Catalogue.h"
#include "ui/OuvertureBureau.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// This check speaks English to every language but French and Spanish, the
// silent codes included: its messages are shown whatever the code.
ReponseMessage Montrer(const Contexte& contexte, const QString& cle, BoutonsMessage boutons) {
    // With no message service the answer is No, so the offer of a new version counts as declined
    // and nothing is opened.
    if (!contexte.Messages) return ReponseMessage::Non;
    const Catalogue& textes = Catalogue::de(QStringLiteral("MiseAJour"));
    Message m;
    m.texte = textes.texte(cle, contexte.CodeLangue);
    m.titre = textes.texte(cle + QStringLiteral(".title"), contexte.CodeLangue);
    m.icone = IconeMessage::Avertissement;
    m.boutons = boutons;
    return contexte.Messages->montrer(m);
}

} // namespace

NumerosVersion NumerosDeVersion(const QString& version) {
    const QStringList parties = version.trimmed().split(QLatin1Char('.'));
    NumerosVersion n;
    n.majeur = parties.value(0).toInt();
    n.mineur = parties.value(1).toInt();
    n.revision = parties.value(3).toInt();
    return n;
}

EtatMiseAJour ComparerVersion(const QByteArray& fichierVersion, const NumerosVersion& programme) {
    const QByteArray debut = fichierVersion.left(9);
    // Reading past the end yields a null character, which fails the tests below, so a short or
    // empty file is refused without an out-of-range access.
    const auto a = [&](int i) { return i < debut.size() ? debut.at(i) : '\0'; };
    if (!EstChiffre(a(0)) || a(1) != '.' || !EstChiffre(a(2)) || a(3) != '.' || a(5) != '.' ||
        !EstChiffre(a(6)))
        return EtatMiseAJour::VerificationImpossible;
    // The revision takes one to three digits, at indexes 6 to 8.
    int fin = 6;
    while (fin < 9 && EstChiffre(a(fin)))
        ++fin;
    for (int i = fin; i < debut.size(); ++i)
        if (!QChar::isSpace(static_cast<uchar>(debut.at(i)))) return EtatMiseAJour::VerificationImpossible;

    const int majeur = a(0) - '0';
    const int mineur = a(2) - '0';
    const int revision = debut.mid(6, fin - 6).toInt();
    const bool perimee =
        programme.majeur < majeur || (programme.majeur == majeur && programme.mineur < mineur) ||
        (programme.majeur == majeur && programme.mineur == mineur && programme.revision < revision);
    return perimee ? EtatMiseAJour::NouvelleVersion : EtatMiseAJour::AJour;
}

QUrl AdresseFichierVersion(const QString& hote) {
    return QUrl(hote + QStringLiteral("/RVX/rvx_version.txt"));
}

QUrl AdresseInstallateur(const QString& hote) {
    return QUrl(hote + QStringLiteral("/RVX/rvx_update.exe"));
}

QString NomFichierVersionLocal() {
    return QStringLiteral("rvx_version.txt");
}

EtatMiseAJour VerifierMisesAJour(const Contexte& contexte, Telechargeur& telechargeur, OuvreurUrl& ouvreur,
                                 const QString& hote, const NumerosVersion& programme) {
    // A file left by an earlier check must not answer for this one.
    const QString local = QDir(contexte.CheminApplication).filePath(NomFichierVersionLocal());
    QFile::remove(local);
    const ResultatTelechargement telecharge = telechargeur.telecharger(AdresseFichierVersion(hote));
    if (telecharge.reussi) {
        // The copy in the program folder is for whoever looks; a folder that
        // cannot be written does not stop the check.
        QFile fichier(local);
        if (fichier.open(QIODevice::WriteOnly)) fichier.write(telecharge.contenu);
    }
    // The failed download is tested first, so its content is never compared.
    const EtatMiseAJour etat = telecharge.reussi ? ComparerVersion(telecharge.contenu, programme)
                                                 : EtatMiseAJour::VerificationImpossible;
    switch (etat) {
    case EtatMiseAJour::VerificationImpossible:
        Montrer(contexte, QStringLiteral("msg.VerificationImpossible"), BoutonsMessage::Ok);
        break;
    case EtatMiseAJour::AJour:
        Montrer(contexte, QStringLiteral("msg.AJour"), BoutonsMessage::Ok);
        break;
    case EtatMiseAJour::NouvelleVersion:
        if (Montrer(contexte, QStringLiteral("msg.NouvelleVersion"), BoutonsMessage::OuiNon) ==
            ReponseMessage::Oui)
            OuvrirSurBureau(
                contexte, [&ouvreur](const QUrl& url) { return ouvreur.ouvrir(url); },
                AdresseInstallateur(hote));
        break;
    }
    // The state describes the comparison alone; the user's answer and the opening of the page do
    // not change it.
    return etat;
}
