#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Adds `fenetre` to the work area and shows it maximised, for as long as it is
// open only: a work area hands a maximised window's state on to every window
// activated or opened after it. Closed while in front, it gives the other
// windows back the state and place they had when it opened, and the active
// window back its place in front. The frame deletes itself on close.
QMdiSubWindow* AjouterAgrandiPassager(QMdiArea* zone, QWidget* fenetre);
