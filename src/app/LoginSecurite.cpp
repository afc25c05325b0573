/*
 * Shows the login window for the main window, either to open the security options or to lock the
 * program. Both modes share the same frein_ and suspend the lock timer. The options login is
 * modeless and puts things back when it is destroyed; the lock blocks in montrer and puts them
 * back afterwards. When the account changes, the other dialogs are rejected at once and the child
 * windows close later, from the outermost event loop.
 */
#include "LoginSecurite.h"
#include "MDIForm1.h"
#include "Minuteries.h"

#include "core/Contexte.h"
#include "security/Frm_Login.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QThread>
#include <QTimer>
#include <cstdlib>

namespace {

// Child windows close from the outermost event loop only: a dialog whose
// exec() is still on the stack would otherwise lose its parent under it.
void fermerFenetresEnfants(QPointer<MDIForm1> fenetre) {
    // The main window may be gone by the time a postponed call runs; the QPointer is then null.
    if (!fenetre) return;
    // Level 1 is the main loop alone. During a lock the login's exec() makes it at least 2, so the
    // call tries again every 20 ms until the dialogs have returned.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(20, fenetre, [fenetre] { fermerFenetresEnfants(fenetre); });
        return;
    }
    fenetre->zoneTravail()->closeAllSubWindows();
}

} // namespace

void FermerFormulaires(MDIForm1& fenetre, const QDialog* garder) {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* dialogue = qobject_cast<QDialog*>(w);
        // The login still running is passed as garder and must survive this loop.
        if (dialogue && dialogue != garder && dialogue->isWindow() && dialogue->isVisible())
            dialogue->reject();
    }
    fermerFenetresEnfants(&fenetre);
}

LoginSecurite::LoginSecurite(MDIForm1& fenetre)
    : QObject(&fenetre), montrer([](Frm_Login& login) { login.exec(); }), fenetre_(fenetre) {
    terminer = [&fenetre] {
        // The connection is closed first so that the engine leaves the file sound.
        fenetre.contexte().ConnexionDBase().close();
        std::exit(0);
    };
}

void LoginSecurite::afficherLogin(MDIForm1& fenetre, bool modal) {
    QTimer& minuterie = fenetre.minuteries().TimerVerouillage;
    if (!modal) {
        // One options login at a time: a second request brings the open one to the front.
        if (options_) {
            options_->raise();
            options_->activateWindow();
            return;
        }
        minuterie.stop();
        options_ = new Frm_Login(fenetre.contexte(), Frm_Login::Mode::OptionsSecurite, frein_, &fenetre);
        options_->setAttribute(Qt::WA_DeleteOnClose);
        options_->ouvrirOptions = [&fenetre] {
            fenetre.ouvrirFenetre(QStringLiteral("Frm_ParametresSecurite"));
        };
        // Runs however the window was closed, and undoes the stop above and the mode set by
        // OptionsSecurite.
        connect(options_, &QObject::destroyed, &fenetre, [&fenetre] {
            fenetre.ModeOptionsSecurite = false;
            fenetre.minuteries().SecondesInactivite = 0;
            fenetre.minuteries().TimerVerouillage.start();
        });
        options_->show();
        return;
    }
    // The lock takes over from an options login left open.
    if (options_) options_->Cmd_Annuler_Click();
    // Verrouiller stops the timer before calling and restarts it itself, so this flag leaves a
    // stopped timer alone.
    const bool active = minuterie.isActive();
    minuterie.stop();
    Frm_Login login(fenetre.contexte(), Frm_Login::Mode::Verrouillage, frein_, &fenetre);
    // Capturing the local login by reference relies on montrer returning only once the window is
    // done.
    login.apresLogin = [&fenetre, &login](bool changement) {
        if (changement) FermerFormulaires(fenetre, &login);
        fenetre.CheckUserAccess();
    };
    login.terminerApplication = [this] {
        if (terminer) terminer();
    };
    montrer(login);
    fenetre.minuteries().SecondesInactivite = 0;
    if (active) minuterie.start();
}
