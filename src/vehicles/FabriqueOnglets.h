#pragma once

#include <QString>

class OngletVehicule;
class QWidget;

// The tab of code `code`: the movements and planned-services tabs have their
// own search and buttons, the others are plain record grids.
OngletVehicule* CreerOngletVehicule(const QString& code, QWidget* parent);
