#pragma once

class QFileDialog;

// Qt's own file dialog (where the desktop has no native one) opens small,
// with fixed columns: the French "Dernière modification" loses its end, the
// places list shows "Or…", a file's type "Exc…eet". Before it is shown: a
// size that holds them, the columns fitted to what they show and the name
// taking the rest, the places list wide enough for its names. A native
// dialog is left as it is.
void AjusterDialogueFichiers(QFileDialog& dialogue);
