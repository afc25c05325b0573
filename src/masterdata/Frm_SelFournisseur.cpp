#include "Frm_SelFournisseur.h"
#include "DonneesFournisseurs.h"
#include "Frm_Fournisseurs.h"
#include "PanneauFournisseur.h"
#include "ui/GrilleListe.h"
#include "ui/RelectureDetail.h"
#include "ui/SourceListe.h"

#include <QLineEdit>

Frm_SelFournisseur::Frm_SelFournisseur(Contexte& contexte, QWidget* parent)
    : FenetreSelection(contexte, DefinitionFournisseurs(contexte, false), parent),
      panneau_(new PanneauFournisseur(contexte, false)) {
    ajouterDetail(panneau_);
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
}

void Frm_SelFournisseur::AffLanguage(const QString& langue) {
    FenetreSelection::AffLanguage(langue);
    liste()->grille()->ajusterLargeurMinimale();
}

void Frm_SelFournisseur::showEvent(QShowEvent* evenement) {
    FenetreSelection::showEvent(evenement);
    // Typing right after opening searches the names.
    liste()->boite(0)->setFocus(Qt::OtherFocusReason);
}

void Frm_SelFournisseur::UpdateData(int NoSeq) {
    const int ligne = liste()->grille()->ligneActive();
    const int cle = NoSeq != 0 ? NoSeq : ligne >= 0 ? liste()->cleLigne(ligne).toInt() : 0;
    // A list that has just found the server away said so: once is enough.
    // A card left blank by a failure is read again by a click on its row.
    relecture_->setFicheIllisible(panneau_->afficher(cle, !liste()->source()->enPanne()) ? 0 : cle);
}

bool Frm_SelFournisseur::choisir(const QList<int>&) {
    // The active row is the choice, whatever else is selected.
    const int ligne = liste()->grille()->ligneActive();
    if (ligne < 0) return false;
    choix_ = std::make_pair(liste()->cleLigne(ligne).toInt(), liste()->source()->valeur(ligne, 0).toString());
    return true;
}

std::optional<std::pair<int, QString>> Frm_SelFournisseur::Choisir(Contexte& contexte, QWidget* parent) {
    Frm_SelFournisseur selection(contexte, parent);
    if (selection.exec() != QDialog::Accepted) return std::nullopt;
    return selection.choix();
}
