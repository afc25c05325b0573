/*
 * Asks for a user name and password and, depending on the mode, unlocks the program or opens the
 * security options. Each attempt passes through Cmd_OK_Click, which has VerifierUsager check it
 * and records the outcome in the FreinLogin object given by the caller; since that object outlives
 * the window, so does its count of failures. When it asks for a pause, OK is disabled until a
 * timer ends. What follows a login or a cancel is left to the callbacks, each of which may be
 * unset.
 */
#include "Frm_Login.h"
#include "VerifierUsager.h"

#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/Sablier.h"
#include "ui/TextesFenetre.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_Login"));
}

// Limits both input boxes and the user name kept in the workstation's configuration.
constexpr int LongueurNom = 25;

} // namespace

Frm_Login::Frm_Login(Contexte& contexte, Mode mode, FreinLogin& frein, QWidget* parent)
    : QDialog(parent), contexte_(contexte), mode_(mode), frein_(frein), nom_(new QLineEdit(this)),
      motPasse_(new QLineEdit(this)), ok_(BoutonNomme(QStringLiteral("Cmd_OK"), this)),
      annuler_(BoutonNomme(QStringLiteral("Cmd_Annuler"), this)), pauseTexte_(new QLabel(this)),
      pause_(new QTimer(this)) {
    setObjectName(QStringLiteral("Frm_Login"));
    // A fixed border and no close box: the window ends by OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   (mode == Mode::OptionsSecurite ? Qt::WindowStaysOnTopHint : Qt::Widget));
    setModal(mode == Mode::Verrouillage);
    nom_->setObjectName(QStringLiteral("Txt_NomUsager"));
    nom_->setMaxLength(LongueurNom);
    motPasse_->setObjectName(QStringLiteral("Txt_MotPasse"));
    motPasse_->setMaxLength(LongueurNom);
    motPasse_->setEchoMode(QLineEdit::Password);
    pauseTexte_->setObjectName(QStringLiteral("Lbl_Pause"));
    pauseTexte_->setWordWrap(true);
    pauseTexte_->hide();
    pause_->setSingleShot(true);
    connect(pause_, &QTimer::timeout, this, &Frm_Login::finAttente);

    auto* grille = new QGridLayout(this);
    auto* lblNom = new QLabel(this);
    lblNom->setObjectName(QStringLiteral("Lbl_NomUsager"));
    auto* lblMotPasse = new QLabel(this);
    lblMotPasse->setObjectName(QStringLiteral("Lbl_MotPasse"));
    grille->addWidget(lblNom, 0, 0);
    grille->addWidget(nom_, 0, 1);
    grille->addWidget(lblMotPasse, 1, 0);
    grille->addWidget(motPasse_, 1, 1);
    grille->addWidget(pauseTexte_, 2, 0, 1, 2);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ok_);
    boutons->addWidget(annuler_);
    grille->addLayout(boutons, 3, 0, 1, 2);
    nom_->setMinimumWidth(nom_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    // The window follows its layout's size, so it grows when the pause text appears and shrinks
    // when it goes.
    grille->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &Frm_Login::Cmd_OK_Click);
    connect(annuler_, &QPushButton::clicked, this, &Frm_Login::Cmd_Annuler_Click);
    AppliquerTextes(this, textes(), QString());
    AffLanguage(contexte_.CodeLangue.trimmed());
    nom_->setText(contexte_.ConfigPosteCourant.DernierUsager.trimmed());
    nom_->setFocus();
    nom_->selectAll();
    // A pause still running from the attempts before this window counts.
    if (frein_.pause().count() > 0 && frein_.echecs() > 0) attendre();
}

void Frm_Login::AffLanguage(const QString& langue) {
    AppliquerTextes(this, textes(), langue);
}

// The constructor sets the focus as well, but a window hidden and shown again needs it at each
// show.
void Frm_Login::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    nom_->setFocus();
    nom_->selectAll();
}

// Return and Enter work whatever widget has the focus. They bypass the disabled button, which is
// why Cmd_OK_Click checks it itself.
void Frm_Login::keyPressEvent(QKeyEvent* evenement) {
    const int touche = evenement->key();
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        Cmd_OK_Click();
        return;
    }
    // Escape would close a dialog without passing through Cancel.
    if (touche == Qt::Key_Escape) return;
    QDialog::keyPressEvent(evenement);
}

// A close asked for by the system, such as Alt+F4, is ignored until Cancel or an accepted login
// has raised the flag; both raise it before they end the dialog.
void Frm_Login::closeEvent(QCloseEvent* evenement) {
    if (!fermetureAutorisee_) {
        evenement->ignore();
        return;
    }
    QDialog::closeEvent(evenement);
}

void Frm_Login::Cmd_OK_Click() {
    if (!ok_->isEnabled()) return; // the pause after failures is still running
    const Messager messager(contexte_, textes());
    // Noted before the check so that apresLogin can be told whether the account changed.
    const int avant = contexte_.NoUsagerCourant;
    bool valide = false;
    try {
        Sablier sablier;
        // Spaces around the name are dropped, but the password is passed exactly as typed.
        valide = VerifierUsager(contexte_, nom_->text().trimmed(), motPasse_->text());
    } catch (const ErreurSql& e) {
        // Not a failed attempt: nothing was checked, and the next try costs no pause.
        messager.afficher(QStringLiteral("msg.LoginIllisible"), IconeMessage::Erreur,
                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return;
    }
    if (!valide) {
        // The failure is recorded before the pause is asked for below, so that this attempt counts
        // towards it.
        frein_.noterEchec();
        messager.afficher(QStringLiteral("msg.LoginInvalide"), IconeMessage::Avertissement);
        nom_->setFocus();
        nom_->selectAll();
        if (frein_.pause().count() > 0) attendre();
        return;
    }
    frein_.noterReussite();
    // The password leaves the window as soon as it has been checked.
    motPasse_->clear();
    // Remembered to fill the name box next time. A configuration file that cannot be written is
    // only logged and does not stop the login.
    contexte_.ConfigPosteCourant.DernierUsager = nom_->text().trimmed().left(LongueurNom);
    QString erreur;
    if (!EcrireConfigPoste(CheminConfigPoste(contexte_.CheminApplication), contexte_.ConfigPosteCourant,
                           &erreur))
        qWarning() << "last user name not written:" << erreur;

    if (mode_ == Mode::Verrouillage) {
        // apresLogin runs while this window is still open; accept comes after it.
        fermetureAutorisee_ = true;
        if (apresLogin) apresLogin(contexte_.NoUsagerCourant != avant);
        accept();
        return;
    }
    // Anything other than 1 is a refusal. The flag is not raised, so the window stays for another
    // user.
    if (DroitUsager(contexte_, QStringLiteral("naCanEditSecurityFeatures")) != 1) {
        messager.afficher(QStringLiteral("msg.AccesRefuse"), IconeMessage::Avertissement);
        return;
    }
    fermetureAutorisee_ = true;
    if (ouvrirOptions) ouvrirOptions();
    accept();
}

// In options mode Cancel only closes the window; in lock mode it also ends the program, after the
// dialog has been rejected.
void Frm_Login::Cmd_Annuler_Click() {
    fermetureAutorisee_ = true;
    reject();
    if (mode_ == Mode::Verrouillage && terminerApplication) terminerApplication();
}

void Frm_Login::attendre() {
    const auto duree = frein_.pause();
    ok_->setEnabled(false);
    // Rounded up to whole seconds so that the text does not announce too short a wait: 1500 ms
    // gives (1500 + 999) / 1000 = 2, and 2000 ms also gives 2. The figure is set once and does not
    // count down.
    const int secondes = static_cast<int>((duree.count() + 999) / 1000);
    if (auto texte =
            TexteCatalogue(textes(), QStringLiteral("Lbl_Pause.caption"), contexte_.CodeLangue.trimmed()))
        pauseTexte_->setText(texte->arg(secondes));
    pauseTexte_->show();
    pause_->start(duree);
}

// Only the button and the text are reset; the failures already counted stay, so another one can
// start a new pause.
void Frm_Login::finAttente() {
    ok_->setEnabled(true);
    pauseTexte_->hide();
}
