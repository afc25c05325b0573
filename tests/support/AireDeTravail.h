#pragma once

// The main window's work area for a test of what a window does when it is
// made active again: the window beside another one, at the screen size users
// have.

#include <QMdiArea>

class QMdiSubWindow;

class AireDeTravail {
public:
    // Takes `fenetre`; shown by montrer().
    explicit AireDeTravail(QWidget* fenetre);
    // Shown and active, `fenetre` the active window; false when the area
    // does not become active.
    bool montrer();
    // The other window made active.
    void quitter();
    // `fenetre` made active again.
    void revenir();

    QMdiArea aire;

private:
    QMdiSubWindow* cadre_;
    QMdiSubWindow* autre_;
};
