#include "CommandesUtilitaires.h"
#include "Aide.h"
#include "Frm_About.h"
#include "MiseAJour.h"
#include "Sauvegarde.h"

#include "core/Contexte.h"
#include "core/IdentiteBase.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "settings/Catalogue.h"
#include "settings/DonneesInstallation.h"
#include "settings/Messager.h"
#include "ui/Sablier.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <memory>

namespace {

// Shows the hourglass only while the version file is being fetched, not while
// its messages are on screen.
class TelechargeurAvecSablier : public Telechargeur {
public:
    explicit TelechargeurAvecSablier(Telechargeur& reel) : reel_(reel) {}
    ResultatTelechargement telecharger(const QUrl& url) override {
        const Sablier sablier;
        return reel_.telecharger(url);
    }

private:
    Telechargeur& reel_;
};

// A progress window for the copy of the database file, in percent: the file
// can be larger than a progress bar counts. It exists only while the copy
// runs: a progress dialog shows itself once its minimum duration has passed
// after its creation, and would otherwise cover the file dialog and take its
// input.
class FenetreProgression {
public:
    FenetreProgression(QWidget* parent, const QString& texte) : parent_(parent), texte_(texte) {}
    Progression rappel() {
        return [this](qint64 copies, qint64 total) {
            if (total > 0 && copies >= total) {
                fenetre_.reset();
                return;
            }
            if (!fenetre_) {
                fenetre_ = std::make_unique<QProgressDialog>(texte_, QString(), 0, 100, parent_);
                fenetre_->setWindowModality(Qt::WindowModal);
                fenetre_->setMinimumDuration(500);
                fenetre_->setCancelButton(nullptr);
            }
            fenetre_->setValue(total > 0 ? static_cast<int>(copies * 100 / total) : 0);
        };
    }

private:
    QWidget* parent_;
    QString texte_;
    std::unique_ptr<QProgressDialog> fenetre_;
};

// The message service of a program that is ending: it lets through only the
// message it was told to, and answers every other one as a user who closes
// it would (nothing deleted, nothing done).
class MessagesFin : public ServiceMessages {
public:
    explicit MessagesFin(ServiceMessages* reel) : reel_(reel) {}
    void laisserPasser() { passe_ = true; }
    ReponseMessage montrer(const Message& message) override {
        if (passe_ && reel_) {
            passe_ = false;
            return reel_->montrer(message);
        }
        switch (message.boutons) {
        case BoutonsMessage::Ok:
            return ReponseMessage::Ok;
        case BoutonsMessage::OuiNon:
            return ReponseMessage::Non;
        case BoutonsMessage::OuiNonAnnuler:
        case BoutonsMessage::OkAnnuler:
            return ReponseMessage::Annuler;
        }
        return ReponseMessage::Annuler;
    }

private:
    ServiceMessages* reel_;
    bool passe_ = false;
};

QString TexteProgression(const Contexte& contexte, const QString& cle) {
    return Catalogue::de(QStringLiteral("Sauvegarde")).texte(cle, contexte.CodeLangue);
}

} // namespace

CommandesUtilitaires::CommandesUtilitaires(Contexte& contexte, QWidget* fenetrePrincipale)
    : QObject(fenetrePrincipale), contexte_(contexte), fenetre_(fenetrePrincipale),
      dialogue_(fenetrePrincipale) {
    DefinirAvisBaseRemplacee([commandes = QPointer<CommandesUtilitaires>(this)](const QString&) {
        if (commandes) commandes->baseRemplacee();
    });
}

CommandesUtilitaires::~CommandesUtilitaires() {
    // The context outlives this object; the service it had does too.
    if (messagesFin_ && contexte_.Messages == messagesFin_.get()) contexte_.Messages = messagesAvant_;
}

void CommandesUtilitaires::Mnu_Backup_Click() {
    FenetreProgression progression(fenetre_,
                                   TexteProgression(contexte_, QStringLiteral("progression.sauvegarde")));
    CommandeSauvegarde(contexte_, dialogue_, QDateTime::currentDateTime(), progression.rappel());
}

void CommandesUtilitaires::Mnu_Restore_Click() {
    FenetreProgression progression(fenetre_,
                                   TexteProgression(contexte_, QStringLiteral("progression.restauration")));
    processus_.attendreAvecFenetre(fenetre_,
                                   TexteProgression(contexte_, QStringLiteral("progression.verification")),
                                   TexteProgression(contexte_, QStringLiteral("progression.annuler")),
                                   TexteProgression(contexte_, QStringLiteral("progression.arrete")));
    const IssueRestauration issue = CommandeRestauration(
        contexte_, dialogue_, processus_, [this] { emit fermetureFenetresDemandee(); }, progression.rappel());
    if (issue == IssueRestauration::Reussie || issue == IssueRestauration::Echouee)
        emit finApplicationDemandee();
}

void CommandesUtilitaires::Mnu_MiseAJour_Click() {
    const QString hote = DonneesInstallation::charger(contexte_.CheminApplication)
                             .valeur(QStringLiteral("Fabricant"), QStringLiteral("Hote"));
    TelechargeurAvecSablier telechargeur(telechargeur_);
    VerifierMisesAJour(contexte_, telechargeur, ouvreur_, hote, NumerosDeVersion(LireInfoVersion()));
}

void CommandesUtilitaires::Mnu_Aide_Click() {
    OuvrirAide(contexte_, ouvreur_);
}

void CommandesUtilitaires::Mnu_SignalerUnProbleme_Click() {
    SignalerProbleme(contexte_, ouvreur_);
}

void CommandesUtilitaires::Mnu_APropos_Click() {
    Frm_About about(contexte_, fenetre_);
    if (const QScreen* ecran = about.screen())
        about.move(ecran->availableGeometry().center() - about.rect().center());
    about.exec();
}

void CommandesUtilitaires::baseRemplacee() {
    if (messagesFin_) return;
    // The window whose statement met the other database, and every window
    // read again on the way out, would each say that it failed, each time it
    // is shown again: the notice says it once for all of them.
    messagesAvant_ = contexte_.Messages;
    messagesFin_ = std::make_unique<MessagesFin>(messagesAvant_);
    contexte_.Messages = messagesFin_.get();
    QMetaObject::invokeMethod(this, &CommandesUtilitaires::AvisBaseRemplacee, Qt::QueuedConnection);
}

void CommandesUtilitaires::AvisBaseRemplacee() {
    if (finAnnoncee_) return;
    finAnnoncee_ = true;
    if (!messagesFin_) baseRemplacee();
    static_cast<MessagesFin*>(messagesFin_.get())->laisserPasser();
    Messager(contexte_, Catalogue::de(QStringLiteral("Sauvegarde")))
        .afficher(QStringLiteral("msg.BaseRemplacee"), IconeMessage::Erreur);
    // The end first: every event loop, those of boxes and dialogs still open
    // included, stops and none starts again, so that closing the windows
    // cannot hold the program in a window read again and refused again.
    emit finApplicationDemandee();
    emit fermetureFenetresDemandee();
}
