/*
 * Ties the report buttons to their handlers through one table keyed by button name, and gives
 * those handlers two shared helpers. A caller looks up the pressed button's name and runs the
 * function found with a DemandeRapport, which carries the window, the context and the
 * print-or-preview choice.
 */
#include "ActionsRapports.h"

#include "ExportConsommation.h"
#include "Frm_Rapports.h"
#include "Rapport.h"
#include "RapportComparatif.h"
#include "RapportDepenses.h"
#include "RapportDepensesConsommation.h"
#include "RapportDepreciation.h"
#include "RapportDetailReparations.h"
#include "RapportDetailVE.h"
#include "RapportEntretien.h"
#include "RapportInfoAssurance.h"
#include "RapportListePieces.h"
#include "RapportMouvements.h"
#include "RapportReleves.h"
#include "RapportRevenus.h"
#include "RapportVeSansPleins.h"
#include "RapportVehiculesConduits.h"
#include "SortieRapport.h"

#include <QCheckBox>

// One line per report: the button's name and its handler.
const QMap<QString, ActionRapport>& ActionsRapports() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Keys match exactly, case included; if one were listed twice, the later entry would
    // win.
    static const QMap<QString, ActionRapport> actions{
        {QStringLiteral("Cmd_ConsomExcel"), &ExporterConsommationExcel},
        {QStringLiteral("Cmd_PrintListePieces"), &ImprimerListePieces},
        {QStringLiteral("Cmd_PrintDetailVE"), &ImprimerDetailVE},
        {QStringLiteral("Cmd_PrintInfoAssurance"), &ImprimerInfoAssurance},
        {QStringLiteral("Cmd_PrintConducteurs"), &ImprimerVehiculesConduits},
        {QStringLiteral("Cmd_PrintMouvements"), &ImprimerMouvements},
        {QStringLiteral("Cmd_PrintDepreciation"), &ImprimerDepreciation},
        {QStringLiteral("Cmd_PrintVeSansPleinsEssence"), &ImprimerVeSansPleinsEssence},
        {QStringLiteral("Cmd_Print"), &ImprimerDepenses},
        {QStringLiteral("Cmd_PrintRevenus"), &ImprimerRevenus},
        {QStringLiteral("Cmd_PrintCoutKm"), &ImprimerDepensesConsommation},
        {QStringLiteral("Cmd_PrintComparatifRevenusDepenses"), &ImprimerComparatif},
        {QStringLiteral("Cmd_PrintDetailReparation"), &ImprimerDetailReparations},
        {QStringLiteral("Cmd_PrintEntretien"), &ImprimerEntretien},
        {QStringLiteral("Cmd_PrintRO"), &ImprimerReleves},
    };
    return actions;
}

bool CaseCochee(const Frm_Rapports& fenetre, const char* nom) {
    // The search goes through all descendants, so a box nested inside a frame is found too.
    const auto* c = fenetre.findChild<QCheckBox*>(QLatin1String(nom));
    return c && c->isChecked();
}

void SortirRapport(const Rapport& rapport, const DemandeRapport& demande) {
    // A lone button carries imprimer false, so it takes the same path as a pair's preview button.
    SortirSelonBouton(rapport, demande.imprimer, demande.contexte, &demande.fenetre);
}
