/*
 * Holds one callback for the whole process, empty until registered; a later registration replaces
 * the earlier one.
 */
#include "UsagersDuGroupe.h"

namespace {

FenetreUsagersDuGroupe& enregistree() {
    static FenetreUsagersDuGroupe fenetre;
    return fenetre;
}

} // namespace

void EnregistrerFenetreUsagersDuGroupe(FenetreUsagersDuGroupe fenetre) {
    enregistree() = std::move(fenetre);
}

const FenetreUsagersDuGroupe& FenetreUsagersDuGroupeEnregistree() {
    return enregistree();
}
