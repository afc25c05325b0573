#pragma once

#include <QSize>

class QWidget;

// The room a top-level window may take on its screen: the screen's available
// area less the title bar and borders the window manager adds around it.
QSize PlaceDisponible(const QWidget* fenetre);

// The width a title bar needs to show `fenetre`'s title whole: the text in the
// title bar's font, the bar's icon and buttons, and its margins. 0 without a title.
int LargeurTitre(const QWidget* fenetre);

// The size `fenetre` prefers for its content, at least as wide as its title
// needs, within its screen's room and never less than its content needs; a
// word-wrapped text gets the height it needs at that width.
QSize TailleSouhaitee(const QWidget* fenetre);

// A form (boxes and buttons, no grid) takes the size its content prefers and
// keeps it, following its content and its title when a control is shown,
// hidden or retitled, or the window itself. It cannot be resized by hand,
// which would only add blank room, and the window manager then draws no
// resize grip along its edge.
void GarderTailleDuContenu(QWidget* formulaire);
