#pragma once

#include "ui/FenetreListe.h"

class PanneauFournisseur;
class RelectureDetail;

// The columns and searches of the suppliers list, with the type in the
// workstation's language; `avecProvince` false gives the picker's columns.
DefinitionListe DefinitionFournisseurs(const Contexte& contexte, bool avecProvince = true);

// The suppliers register: the list, its detail pane and the supplier dialog.
// A supplier that a vehicle, a cost record or a part names is not deleted.
class Frm_Fournisseurs : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Fournisseurs(Contexte& contexte, QWidget* parent = nullptr);

    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    PanneauFournisseur* panneau() const { return panneau_; }

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void supprimerLignes(const QVariantList& cles) override;
    void apresSuppression() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QStringList refuses_; // names kept by the last delete
    PanneauFournisseur* panneau_;
    // The supplier whose card could not be read, and the click that reads it again.
    RelectureDetail* relecture_ = nullptr;
};
