#pragma once

#include "ServiceLogin.h"
#include "security/Frm_Login.h"
#include "security/VerifierUsager.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;

// User management behind the main window's login seam: the login window in
// its two modes, the lock timer off while it is up, and what a login as
// another account does to the windows of the one before.
class LoginSecurite : public QObject, public ServiceLogin {
    Q_OBJECT
public:
    explicit LoginSecurite(MDIForm1& fenetre);

    void afficherLogin(MDIForm1& fenetre, bool modal) override;

    // How the lock-mode window is shown (modally); tests answer it.
    std::function<void(Frm_Login& login)> montrer;
    // What Cancel in lock mode does: the program ends.
    std::function<void()> terminer;

    FreinLogin& frein() { return frein_; }
    Frm_Login* loginOptions() const { return options_; }

private:
    MDIForm1& fenetre_;
    FreinLogin frein_;
    QPointer<Frm_Login> options_;
};

// After a login as another account: every window of the account before goes,
// so that none keeps its rights or its vehicle groups. Dialogs the lock came
// over are cancelled (nothing they held is saved); the child windows close
// once those dialogs have returned to their openers, never under them.
void FermerFormulaires(MDIForm1& fenetre, const QDialog* garder = nullptr);
