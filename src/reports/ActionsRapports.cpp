#include "ActionsRapports.h"

#include "ExportConsommation.h"
#include "Frm_Rapports.h"
#include "Rapport.h"
#include "RapportDetailVE.h"
#include "RapportInfoAssurance.h"
#include "RapportListePieces.h"
#include "RapportDepreciation.h"
#include "RapportMouvements.h"
#include "RapportVeSansPleins.h"
#include "RapportVehiculesConduits.h"
#include "RapportDepenses.h"
#include "RapportRevenus.h"
#include "RapportComparatif.h"
#include "RapportDepensesConsommation.h"
#include "RapportDetailReparations.h"
#include "SortieRapport.h"

// One line per report: the button's name and its handler.
const QMap<QString, ActionRapport>& ActionsRapports() {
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
    };
    return actions;
}

void SortirRapport(const Rapport& rapport, const DemandeRapport& demande) {
    if (demande.imprimer)
        Imprimer(rapport, demande.contexte.ConfigPosteCourant.ImpressionAvecBoiteDialogue != 0,
                 &demande.fenetre);
    else
        Apercu(rapport, false, &demande.fenetre);
}
