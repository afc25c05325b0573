#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// Shows one record in the window of its kind, opening that window where the
// application keeps its windows: a driver in the drivers window (the vehicle
// window's "Show" button), a vehicle in the vehicle window (the drivers
// window's assigned vehicles). The application registers both at start-up;
// without one the command that needs it stays disabled.
using OuvertureFiche = std::function<void(int cle)>;
void EnregistrerOuvertureConducteur(OuvertureFiche ouverture);
OuvertureFiche OuvertureConducteur();
void EnregistrerOuvertureVehicule(OuvertureFiche ouverture);
OuvertureFiche OuvertureVehicule();

// The supplier picker of the vehicle dialog's "..." button: the chosen
// supplier's key and name, or nothing when cancelled or refused. Registered by
// the master-data windows at start-up; without it the button stays disabled.
using SelectionFournisseur =
    std::function<std::optional<std::pair<int, QString>>(Contexte& contexte, QWidget* parent)>;
void EnregistrerSelectionFournisseur(SelectionFournisseur selection);
SelectionFournisseur SelectionFournisseurEnregistree();
