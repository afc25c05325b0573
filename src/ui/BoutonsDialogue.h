#pragma once

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The row at the foot of a dialog: room, then "Cmd_Enreg" running
// `enregistrer` and "Cmd_Annuler" closing the dialog without saving. Neither
// button takes Enter for itself.
QHBoxLayout* LigneEnregAnnuler(QDialog* dialogue, std::function<void()> enregistrer);

// A button known by its object name (its caption comes from the window's
// texts) that never takes Enter for itself.
QPushButton* BoutonNomme(const QString& nom, QWidget* parent, const QString& texte = {});
