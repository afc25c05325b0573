#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;

// The row at the foot of a dialog: room, then "Cmd_Enreg" running
// `enregistrer` and "Cmd_Annuler" closing the dialog without saving. Neither
// button takes Enter for itself.
QHBoxLayout* LigneEnregAnnuler(QDialog* dialogue, std::function<void()> enregistrer);
