#pragma once

class MDIForm1;

// Registers, under its kind's name, every window that the main window's
// commands open. A subsystem adds its windows here.
void EnregistrerFenetresApplication(MDIForm1& fenetre);
