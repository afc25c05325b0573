#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QString>
#include <functional>
#include <memory>

class OngletVehicule;
class QDialog;
class QWidget;

// Makes the dialog that a tab's Add and Modify open, from the tab's state.
using FabriqueDialogueOnglet = std::function<std::unique_ptr<QDialog>(
    Contexte& contexte, const EtatOuverture& etat, int cleVehicule, QWidget* parent)>;

// A window a tab's own button opens (service done, service history, fuel
// journal). It gets the tab, its vehicle and its selected rows; the vehicle
// window refreshes itself afterwards.
using CommandeOnglet = std::function<void(Contexte& contexte, OngletVehicule& onglet, QWidget* parent)>;

// The one place that knows which dialog each tab code opens and which window
// each tab button opens. The vehicle subsystem's own are known from the start;
// other subsystems register theirs when the application starts. A tab or
// button with nothing registered stays disabled.
void EnregistrerDialogueOnglet(const QString& code, FabriqueDialogueOnglet fabrique);
FabriqueDialogueOnglet DialogueOnglet(const QString& code);

// `bouton` is the button's object name ("Cmd_OK", "Cmd_LogPE", ...).
void EnregistrerCommandeOnglet(const QString& bouton, CommandeOnglet commande);
CommandeOnglet CommandeOngletEnregistree(const QString& bouton);
