#include "DialoguesOnglets.h"
#include "Frm_LocationsAjoutModif.h"
#include "Frm_LogPE.h"
#include "Frm_MouvementsAjoutModif.h"
#include "Frm_ReleveOdometreAjoutModif.h"
#include "Frm_ServiceHistory.h"

#include <QHash>

namespace {

template <typename Dialogue> FabriqueDialogueOnglet fabrique() {
    return
        [](Contexte& c, const EtatOuverture& e, int vehicule, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<Dialogue>(c, e, vehicule, parent);
        };
}

QHash<QString, FabriqueDialogueOnglet>& dialogues() {
    static QHash<QString, FabriqueDialogueOnglet> registre{
        {QStringLiteral("LO"), fabrique<Frm_LocationsAjoutModif>()},
        {QStringLiteral("RO"), fabrique<Frm_ReleveOdometreAjoutModif>()},
        {QStringLiteral("MO"), fabrique<Frm_MouvementsAjoutModif>()},
    };
    return registre;
}

QHash<QString, CommandeOnglet>& commandes() {
    static QHash<QString, CommandeOnglet> registre{
        {QStringLiteral("Cmd_ServiceHistory"), CommandeServiceHistory},
        {QStringLiteral("Cmd_LogPE"), CommandeLogPE},
    };
    return registre;
}

} // namespace

void EnregistrerDialogueOnglet(const QString& code, FabriqueDialogueOnglet fabrique) {
    dialogues().insert(code, std::move(fabrique));
}

FabriqueDialogueOnglet DialogueOnglet(const QString& code) {
    return dialogues().value(code);
}

void EnregistrerCommandeOnglet(const QString& bouton, CommandeOnglet commande) {
    commandes().insert(bouton, std::move(commande));
}

CommandeOnglet CommandeOngletEnregistree(const QString& bouton) {
    return commandes().value(bouton);
}
