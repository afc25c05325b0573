#pragma once

#include "core/Contexte.h"

#include <QVariant>

class QComboBox;

// The vehicle combo of the dialogs: every vehicle the user may see, by number,
// each item reading "number - make - model - year - registration" (the parts
// that are filled) and carrying the vehicle's key. `avecND` puts an item "N/D" with key 0 first.
void RemplirComboVehicules(QComboBox* combo, const Contexte& contexte, bool avecND = false);

// Selects the item whose data equals `donnee`; none when no item carries it.
void SelectionnerDonnee(QComboBox* combo, int donnee);
