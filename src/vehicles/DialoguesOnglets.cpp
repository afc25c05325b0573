/*
 * Keeps the process-wide registries that link tab codes, tab buttons and record kinds to the
 * windows they open. Each registry is a function-local static reached through a private accessor;
 * the public functions either write to it or hand back a copy of the stored callable. What a
 * registration stores is seen by the lookups made after it, so registering has to come before the
 * lookup.
 */
#include "DialoguesOnglets.h"
#include "Frm_AccidentsAjoutModif.h"
#include "Frm_LocationsAjoutModif.h"
#include "Frm_LogPE.h"
#include "Frm_MouvementsAjoutModif.h"
#include "Frm_ReleveOdometreAjoutModif.h"
#include "Frm_ServiceHistory.h"
#include "Frm_VehiculesConduitsAjoutModif.h"

#include <QHash>

namespace {

// Dialogue must derive from QDialog and have a constructor taking these four arguments, or the
// entry does not compile. The caller owns the dialog it gets.
template <typename Dialogue> FabriqueDialogueOnglet fabrique() {
    return
        [](Contexte& c, const EtatOuverture& e, int vehicule, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<Dialogue>(c, e, vehicule, parent);
        };
}

QHash<QString, FabriqueDialogueOnglet>& dialogues() {
    // Built on the first call, so the entries below are present before the first insert or lookup.
    static QHash<QString, FabriqueDialogueOnglet> registre{
        {QStringLiteral("LO"), fabrique<Frm_LocationsAjoutModif>()},
        {QStringLiteral("RO"), fabrique<Frm_ReleveOdometreAjoutModif>()},
        {QStringLiteral("MO"), fabrique<Frm_MouvementsAjoutModif>()},
        // The drivers window's accidents and driving periods, keyed by the driver shown.
        {QStringLiteral("AC"), fabrique<Frm_AccidentsAjoutModif>()},
        {QStringLiteral("VC"), fabrique<Frm_VehiculesConduitsAjoutModif>()},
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

OuvertureFiche& ouvertureConducteur() {
    static OuvertureFiche ouverture;
    return ouverture;
}

OuvertureFiche& ouvertureVehicule() {
    static OuvertureFiche ouverture;
    return ouverture;
}

} // namespace

void EnregistrerDialogueOnglet(const QString& code, FabriqueDialogueOnglet fabrique) {
    // A code already present is replaced: registering "LO" again drops the built-in entry.
    dialogues().insert(code, std::move(fabrique));
}

FabriqueDialogueOnglet DialogueOnglet(const QString& code) {
    // An unknown code gives an empty function, which the caller must test: calling it throws
    // std::bad_function_call.
    return dialogues().value(code);
}

void EnregistrerCommandeOnglet(const QString& bouton, CommandeOnglet commande) {
    commandes().insert(bouton, std::move(commande));
}

CommandeOnglet CommandeOngletEnregistree(const QString& bouton) {
    // Empty for a button without an entry, as with DialogueOnglet.
    return commandes().value(bouton);
}

void EnregistrerOuvertureConducteur(OuvertureFiche ouverture) {
    ouvertureConducteur() = std::move(ouverture);
}

OuvertureFiche OuvertureConducteur() {
    // Empty until the application registers one; a copy taken earlier does not follow a later
    // registration.
    return ouvertureConducteur();
}

void EnregistrerOuvertureVehicule(OuvertureFiche ouverture) {
    ouvertureVehicule() = std::move(ouverture);
}

OuvertureFiche OuvertureVehicule() {
    return ouvertureVehicule();
}

namespace {
SelectionFournisseur& selectionFournisseur() {
    static SelectionFournisseur selection;
    return selection;
}
} // namespace

void EnregistrerSelectionFournisseur(SelectionFournisseur selection) {
    selectionFournisseur() = std::move(selection);
}

SelectionFournisseur SelectionFournisseurEnregistree() {
    return selectionFournisseur();
}
