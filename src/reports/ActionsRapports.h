#pragma once

// The reports behind the report buttons of the reports window. Each report
// handler lives in its own file; this table names the button each one
// answers, so the window enables exactly the buttons that do something.

#include <QMap>
#include <QString>
#include <functional>

class Frm_Rapports;
class Rapport;
struct Contexte;

// What a report handler is given when its button is pressed.
struct DemandeRapport {
    Frm_Rapports& fenetre; // its selection, its frames' check boxes, its cost tab
    Contexte& contexte;
    bool imprimer; // the pair's print button (index 1); false: preview (index 0) or a lone button
};

using ActionRapport = std::function<void(const DemandeRapport&)>;

// Handlers by button name: a pair's base name ("Cmd_PrintEntretien", both
// indexes) or a lone button's name ("Cmd_ConsomExcel").
const QMap<QString, ActionRapport>& ActionsRapports();

// Whether the reports window's check box `nom` is ticked; false when the
// window has no such box.
bool CaseCochee(const Frm_Rapports& fenetre, const char* nom);

// The common end of a report handler: prints every page (through the print
// dialog when the workstation asks for it) or shows the modeless preview.
void SortirRapport(const Rapport& rapport, const DemandeRapport& demande);
