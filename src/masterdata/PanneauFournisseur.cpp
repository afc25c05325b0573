/*
 * Adds the supplier's type to the contact card: the constructor has the base class create its
 * label, and afficherPropres fills it from the extra column.
 */
#include "PanneauFournisseur.h"
#include "vehicles/TypesFournisseur.h"

#include <QLabel>
#include <QSqlQuery>

PanneauFournisseur::PanneauFournisseur(Contexte& contexte, bool avecProvince, QWidget* parent)
    : PanneauFicheContact(contexte, {QStringLiteral("Fournisseurs"), QStringLiteral("fo")}, avecProvince,
                          {{QStringLiteral("Type"), QStringLiteral("Lbl_TypeFourn")}}, 15, parent) {
    setObjectName(QStringLiteral("Frame_Fournisseur"));
}

void PanneauFournisseur::afficherPropres(const QSqlQuery& enregistrement, int premier) {
    // The label exists because the constructor passed this code. A NULL type reads as 0.
    etiquette(QStringLiteral("Type"))
        ->setText(LibelleTypeFournisseur(enregistrement.value(premier).toInt(), contexte_.CodeLangue, true));
}
