/*
 * Runs an opener supplied by the caller on a URL or a saved workbook and turns any result but a
 * confirmed opening into one message. Each entry point calls the opener inside a lambda run on the
 * spot, so the hourglass is gone before direEchec() shows its message. The return value tells only
 * whether the opening was confirmed; the message itself depends on the context having a language
 * with texts and a message service.
 */
#include "OuvertureBureau.h"

#include "core/Contexte.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("OuvertureBureau"));
}

// The hourglass while the desktop's opener decides, where there is a screen.
struct SablierSiEcran {
    // Decided once, so that the destructor pops the override cursor exactly when the constructor
    // pushed one; Qt keeps these cursors on a stack.
    const bool actif = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    SablierSiEcran() {
        if (actif) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~SablierSiEcran() {
        if (actif) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time, popping an override it never pushed.
    SablierSiEcran(const SablierSiEcran&) = delete;
    SablierSiEcran& operator=(const SablierSiEcran&) = delete;
};

// The message for what no program took, or whose opening was not confirmed;
// `cleFichier` is the message for a local file.
void direEchec(const Contexte& contexte, const QUrl& url, const QString& cleFichier, IconeMessage icone,
               const EnteteOuverture& entete) {
    const QString code = contexte.CodeLangue;
    if (!LangueAvecTextes(code) || !contexte.Messages) return;
    QString cle;
    QString montre;
    if (url.isLocalFile()) {
        cle = cleFichier;
        montre = QDir::toNativeSeparators(url.toLocalFile());
    } else if (url.scheme() == QLatin1String("mailto")) {
        cle = QStringLiteral("msg.Courriel");
        // The path leaves out the query: "mailto:x?subject=y" shows "x".
        montre = url.path(QUrl::FullyDecoded);
    } else {
        cle = QStringLiteral("msg.Adresse");
        montre = url.toString();
    }
    Message m;
    m.icone = icone;
    m.texte = textes().texte(cle, code, {montre});
    // The title is chosen from the icon too, so m.icone is set before this.
    m.titre = Messager(contexte, textes()).titre(cle, m.icone);
    if (entete.catalogue) {
        const QString premier = entete.catalogue->texte(entete.cle, code);
        // No address at all: nothing to open by hand, the caller's words suffice.
        m.texte = montre.isEmpty() ? premier : premier + QLatin1Char('\n') + m.texte;
        m.titre = Messager(contexte, *entete.catalogue).titre(entete.cle, m.icone);
    }
    contexte.Messages->montrer(m);
}

} // namespace

bool OuvrirSurBureau(const Contexte& contexte, const OuvreurBureau& ouvrir, const QUrl& url,
                     const EnteteOuverture& entete) {
    const bool ouvert = [&] {
        const SablierSiEcran sablier;
        // Tested left to right: an empty function, which would throw if called, or an unusable URL
        // counts as not opened.
        return ouvrir && url.isValid() && !url.isEmpty() && ouvrir(url);
    }();
    if (ouvert) return true;
    direEchec(contexte, url, QStringLiteral("msg.Fichier"), IconeMessage::Avertissement, entete);
    return false;
}

bool OuvrirClasseurEnregistre(const Contexte& contexte,
                              const std::function<IssueOuverture(const QString&)>& ouvrir,
                              const QString& chemin) {
    const IssueOuverture issue = [&] {
        const SablierSiEcran sablier;
        // Without an opener the result is Refuse, which selects "msg.Classeur" below.
        return ouvrir ? ouvrir(chemin) : IssueOuverture::Refuse;
    }();
    if (issue == IssueOuverture::Ouvert) return true;
    // Saved either way: the message says where, as information.
    direEchec(contexte, QUrl::fromLocalFile(chemin),
              issue == IssueOuverture::Refuse ? QStringLiteral("msg.Classeur")
                                              : QStringLiteral("msg.ClasseurSansReponse"),
              IconeMessage::Information, {});
    return false;
}
