#pragma once

#include <QSize>

class QMdiSubWindow;

// A child window stays whole inside the visible work area: where the area
// would place it partly out of sight (below or right of the windows already
// open), it moves up and left, and one larger than the area is made smaller.
void RamenerDansZone(QMdiSubWindow* sous, QSize taille);

// A window just opened gets the room its content asks for, within the area.
void GarderDansZone(QMdiSubWindow* sous);
