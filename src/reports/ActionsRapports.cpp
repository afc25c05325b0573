#include "ActionsRapports.h"

#include "Frm_Rapports.h"
#include "Rapport.h"
#include "RapportEntretien.h"
#include "RapportReleves.h"
#include "SortieRapport.h"

// One line per report: the button's name and its handler.
const QMap<QString, ActionRapport>& ActionsRapports() {
    static const QMap<QString, ActionRapport> actions{
        {QStringLiteral("Cmd_PrintEntretien"), &ImprimerEntretien},
        {QStringLiteral("Cmd_PrintRO"), &ImprimerReleves},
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
