#pragma once

class MDIForm1;

// The one seam through which the main window reaches user management (the
// login window and its checks). Until the users subsystem provides it the
// main window has none: user management then stays off, nothing locks, and
// the security commands stay disabled.
class ServiceLogin {
public:
    virtual ~ServiceLogin() = default;

    // Shows the login window. Modal (start-up login and lock, with
    // `ModeVerrouillage` set on the main window): returns after a valid login,
    // a cancel ends the application. Modeless (security options, with
    // `ModeOptionsSecurite` set): returns at once.
    virtual void afficherLogin(MDIForm1& fenetre, bool modal) = 0;
};
