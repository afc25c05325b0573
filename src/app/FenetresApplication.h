#pragma once

class MDIForm1;

// Registers, under its kind's name, every window that the main window's
// commands open. A subsystem adds its windows here.
void EnregistrerFenetresApplication(MDIForm1& fenetre);

// Lets the vehicle window show a driver and the drivers window show a vehicle
// in the window of its kind that this main window keeps.
void EnregistrerOuverturesFiches(MDIForm1& fenetre);

// Connects the backup, restore, update, help, support and About entries to
// their commands. A restore closes every window and then ends the application.
void BrancherCommandesUtilitaires(MDIForm1& fenetre);
