/*
 * Adds a supplier type list to the contact card dialog that its base class lays out, loads and
 * saves. The base reaches the type through three overrides that must agree: the column name, the
 * value to write and the display of the value read. The list stores the type number as item data,
 * so the wording can vary with the language while the number stays the same.
 */
#include "Frm_FournisseursAjoutModif.h"
#include "vehicles/TextesVehicules.h"
#include "vehicles/TypesFournisseur.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

Frm_FournisseursAjoutModif::Frm_FournisseursAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                       QWidget* parent)
    : FenetreFicheContact(contexte, QStringLiteral("Frm_FournisseursAjoutModif"), std::move(etat),
                          {QStringLiteral("Fournisseurs"), QStringLiteral("fo")}, parent),
      type_(new QComboBox(this)) {
    type_->setObjectName(QStringLiteral("Cmb_Type"));
    // ligne is taken by reference: moving it on leaves the rows below free for what the base
    // places next.
    disposerFiche([this](QGridLayout* grille, int& ligne) {
        // The type list, above the phones.
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Lbl_TypeFourn"));
        l->setBuddy(type_);
        grille->addWidget(l, ligne, 0);
        grille->addWidget(type_, ligne, 1);
        ++ligne;
    });
    // The type has no focus key of its own: asked for, the name is focused.
    declarerChamp(QStringLiteral("Type"), Txt_Nom());
    // Type t sits at index t - 1 and carries t as its data; reading and writing go through the
    // data, not the index.
    for (int t = 1; t <= 4; ++t)
        type_->addItem(LibelleTypeFournisseur(t, contexte_.CodeLangue), t);
}

void Frm_FournisseursAjoutModif::AffLanguage(const QString& langue) {
    FenetreFicheContact::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, catalogue(), langue, contexte_);
}

void Frm_FournisseursAjoutModif::UpdateData() {
    // Reset before the base loads, so that a type chosen during the load is not overwritten.
    type_->setCurrentIndex(0);
    FenetreFicheContact::UpdateData();
}

QVariantList Frm_FournisseursAjoutModif::valeursPropres() const {
    // One value for the one name in colonnesPropres; the two lists must keep the same length and
    // order.
    return {type_->currentData().toInt()};
}

void Frm_FournisseursAjoutModif::afficherPropres(const QSqlQuery& enregistrement, int premier) {
    // A type outside the four shows as the first, as a new supplier's.
    const int i = type_->findData(enregistrement.value(premier).toInt());
    // Type 3 is found at index 2; an unknown type such as 9 gives -1, which qMax raises to 0.
    type_->setCurrentIndex(qMax(i, 0));
}
