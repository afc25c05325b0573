#pragma once

// Where a filled report goes: the printer, the preview window or a PDF file.
// The only window code of the engine. A report whose statement the database
// refused (Rapport::lire gave false) goes nowhere: each of these gives false
// or nothing for it.

#include <QString>

#include <QList>

class QPrintPreviewDialog;
class QWidget;
class Rapport;
struct Contexte;
struct TexteDebordant;

// Prints every page: through the print dialog when `avecDialogue` (the
// workstation's ImpressionAvecBoiteDialogue), otherwise straight to the
// default printer. False when nothing was printed: the dialog cancelled, or
// no printer installed (the user is told in the interface language).
bool Imprimer(const Rapport& rapport, bool avecDialogue, QWidget* parent = nullptr);

// Shows the preview window. Modal: returns once it is closed, giving nullptr.
// Modeless: gives the open window while the user keeps working; a second run
// of the same report (same definition name) replaces it.
QPrintPreviewDialog* Apercu(const Rapport& rapport, bool modal, QWidget* parent = nullptr);

// What a pair of report buttons does: the print button (`imprimer`) prints
// as the workstation asks (ImpressionAvecBoiteDialogue), the preview button
// shows the modeless preview.
void SortirSelonBouton(const Rapport& rapport, bool imprimer, const Contexte& contexte, QWidget* parent);

// Writes the report into a PDF file; the number of pages, 0 when nothing was
// written. The texts wider than their boxes go into `debordants` when given
// (see DessinRapport.h).
int EcrirePdf(const Rapport& rapport, const QString& chemin, QList<TexteDebordant>* debordants = nullptr);
