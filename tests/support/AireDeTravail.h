#pragma once

// The main window's work area for a test of what a window does when it is
// made active again: the window beside another one, at the screen size users
// have.

#include <QMdiArea>
#include <QStyle>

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

// Clicks a part of a window's title bar in a work area (its close or
// restore button, its title) where the window draws it, the pointer brought
// over it first as a user's hand does: the window acts on the button the
// pointer is over.
void CliquerCadre(QMdiSubWindow* cadre, QStyle::SubControl partie);
