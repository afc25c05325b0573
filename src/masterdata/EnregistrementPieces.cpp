/*
 * Registers for the tab code "PI" a function that builds the part picker only in state 2 and for a
 * vehicle key above 0, and otherwise returns null.
 */
#include "EnregistrementPieces.h"
#include "Frm_SelPiece.h"
#include "vehicles/DialoguesOnglets.h"

void EnregistrerDialoguesPieces() {
    EnregistrerDialogueOnglet(QStringLiteral("PI"),
                              [](Contexte& c, const EtatOuverture& etat, int vehicule,
                                 QWidget* parent) -> std::unique_ptr<QDialog> {
                                  // A fitted part is removed and linked again, never modified.
                                  if (etat.EtatEnreg != 2 || vehicule <= 0) return nullptr;
                                  return std::make_unique<Frm_SelPiece>(c, vehicule, parent);
                              });
}
