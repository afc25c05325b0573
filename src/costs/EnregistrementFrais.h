#pragma once

// Gives the vehicle window's expense tabs their dialogs and the main window
// its expense list windows' dialogs. Called once at start-up.
void EnregistrerDialoguesFrais();
