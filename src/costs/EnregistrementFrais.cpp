#include "EnregistrementFrais.h"
#include "Frm_AutresFraisAjoutModif.h"
#include "Frm_ChangementsHuileAjoutModif.h"
#include "Frm_PleinsEssenceAjoutModif.h"
#include "Frm_PneusAchatAjoutModif.h"
#include "Frm_ReparationsAjoutModif.h"
#include "vehicles/DialoguesOnglets.h"

namespace {

// The vehicle window's tab passes the vehicle it shows, which the dialog
// locks; a list window passes 0 and the user chooses the vehicle.
template <typename Dialogue> FabriqueDialogueOnglet fabrique() {
    return [](Contexte& c, const EtatOuverture& etat, int cleVehicule,
              QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Dialogue>(c, etat, cleVehicule, parent);
    };
}

} // namespace

void EnregistrerDialoguesFrais() {
    EnregistrerDialogueOnglet(QStringLiteral("AF"), fabrique<Frm_AutresFraisAjoutModif>());
    EnregistrerDialogueOnglet(QStringLiteral("PE"), fabrique<Frm_PleinsEssenceAjoutModif>());
    EnregistrerDialogueOnglet(QStringLiteral("CH"), fabrique<Frm_ChangementsHuileAjoutModif>());
    EnregistrerDialogueOnglet(QStringLiteral("RE"), fabrique<Frm_ReparationsAjoutModif>());
    EnregistrerDialogueOnglet(QStringLiteral("PA"), fabrique<Frm_PneusAchatAjoutModif>());
}
