#pragma once

#include <functional>

class QWidget;

// Runs `action` each time the window `contenu`, inside the main window's work
// area, is made active again after another window of the area was, or is
// brought back after it was minimised: what was recorded meanwhile shows on
// coming back. Its first activation, and the main window getting the focus
// back (after a dialog), run nothing. Called once the window stands in its
// frame (at its first show); outside a work area it does nothing.
void SurRetourFenetre(QWidget* contenu, std::function<void()> action);

// The same, told whether the window came back because the window in front
// of it was closed (`apresFermeture`) rather than brought back by the user:
// a window that reads again then says its failures once, when its reading
// is over, the server that cannot be reached first, whichever step met it
// (ListeDeclaree::lireSansEchecDit), and keeps its rows. That reading runs
// once the closed window is gone from the screen, under the busy pointer.
// While its connection is known to be away (ConnexionInterrompue) such a
// window reads nothing at all: the attempt to connect first would hold the
// program for seconds again after a mere Quit.
void SurRetourFenetre(QWidget* contenu, std::function<void(bool apresFermeture)> action);

// The window `contenu` is asked for again (its menu entry, its toolbar
// button) while it is already the active one of the area: the area activates
// nothing, yet the user asked to see it, and a window whose reading failed
// (the server away) would stand as it was. Runs what SurRetourFenetre gave,
// as for a return; elsewhere it does nothing. What it runs may show a box, in
// whose event loop the window may be closed and deleted: nothing of the
// window is touched once it has run.
void FenetreRedemandee(QWidget* contenu);
