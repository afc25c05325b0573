#pragma once

#include "DialogueFrais.h"

class QGroupBox;
class QRadioButton;

// Adds or changes one fuel fill-up (a row of PleinsEssence). The cost is
// typed as the total or as the price of one volume unit: the other box
// follows from the quantity. Only the total is stored.
class Frm_PleinsEssenceAjoutModif : public DialogueFrais {
    Q_OBJECT
public:
    Frm_PleinsEssenceAjoutModif(Contexte& contexte, EtatOuverture etat, int vehiculeVerrouille,
                                QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    QRadioButton* Opt_Cout(int index) const { return index == 0 ? optTotal_ : optUnitaire_; }
    QLineEdit* Txt_CoutUn() const { return coutUn_; }
    QLineEdit* Txt_Qte() const { return qte_; }
    QLineEdit* Txt_Ville() const { return ville_; }
    QLineEdit* Txt_ProvEtat() const { return provEtat_; }
    QLineEdit* Txt_KLPumped() const { return klPompes_; }
    QLineEdit* Txt_FuelUsed() const { return carburantUtilise_; }

    // The unit mode computes the total from the unit price, the total mode
    // the unit price from the total. A click in a cost box, or on its option,
    // chooses its mode; the active box is white.
    bool modeUnitaire() const { return modeUnitaire_; }
    void choisirMode(bool unitaire);

    // The price of one volume unit at the latest fill-up with a quantity, of
    // the vehicles the user may see; 0 when there is none.
    static double PrixUnitairePropose(const Contexte& contexte);

protected:
    void ecrire(const QSqlDatabase& db) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void calculer(const QLineEdit* source);

    QGroupBox* cadreCout_;
    QRadioButton* optTotal_;
    QRadioButton* optUnitaire_;
    QLineEdit* coutUn_;
    QLineEdit* qte_;
    QLineEdit* ville_;
    QLineEdit* provEtat_;
    QLineEdit* klPompes_;
    QLineEdit* carburantUtilise_;
    bool modeUnitaire_ = false;
};
