#include "ActionsRapports.h"

#include "Frm_Rapports.h"
#include "Rapport.h"
#include "RapportDetailReparations.h"
#include "SortieRapport.h"

// One line per report: the button's name and its handler.
const QMap<QString, ActionRapport>& ActionsRapports() {
    static const QMap<QString, ActionRapport> actions{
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
