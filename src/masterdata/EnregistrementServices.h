#pragma once

#include "core/Contexte.h"

class OngletVehicule;
class QWidget;

// Gives the vehicle window's planned-services tab its windows: the service
// picker for Add, the planned-service dialog for Modify, and the service-done
// window behind the tab's "Cmd_OK" button. Called once at start-up.
void EnregistrerDialoguesServices();

// The tab's "Cmd_OK" command: asks for the date, reading and note of the work
// and marks every selected planned service of the vehicle shown as done.
// Without a selected row it warns; cancelled or closed, it changes nothing.
// While user management is on it needs the vehicle and the service editing
// rights, asked when it runs and again before it writes.
void MarquerEntretiensEffectues(Contexte& contexte, OngletVehicule& onglet, QWidget* parent);
