#pragma once

// Gives the vehicle window's parts tab its picker: its Add links the chosen
// parts to the vehicle shown. Called once at start-up.
void EnregistrerDialoguesPieces();
