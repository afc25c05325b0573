/*
 * Gives the shared contact dialog the Clients table and the cl column prefix, then has it lay out
 * its boxes.
 */
#include "Frm_ClientsAjoutModif.h"

QStringList ColonnesClient() {
    return ColonnesFicheContact(QStringLiteral("cl"));
}

Frm_ClientsAjoutModif::Frm_ClientsAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent)
    : FenetreFicheContact(contexte, QStringLiteral("Frm_ClientsAjoutModif"), std::move(etat),
                          {QStringLiteral("Clients"), QStringLiteral("cl")}, parent) {
    disposerFiche();
}
