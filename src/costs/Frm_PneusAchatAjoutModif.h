#pragma once

#include "DialogueFrais.h"

// Adds or changes one tyre purchase (a row of PneusAchat): brand, model,
// type, number of tyres, end of life and storage, and under OPT02 the tyre's
// identifier and position, with its type read as new or retread.
class Frm_PneusAchatAjoutModif : public DialogueFrais {
    Q_OBJECT
public:
    Frm_PneusAchatAjoutModif(Contexte& contexte, EtatOuverture etat, int vehiculeVerrouille,
                             QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    QLineEdit* Txt_Marque() const { return marque_; }
    QLineEdit* Txt_Modele() const { return modele_; }
    QComboBox* Cmb_Type() const { return type_; }
    QLineEdit* Txt_TireID() const { return tireId_; }
    QLineEdit* Txt_Position() const { return position_; }
    QLineEdit* Txt_Qte() const { return qte_; }
    DateNullable* DTPick_DateFinVieApprox() const { return finVie_; }
    QLineEdit* Txt_Entreposage() const { return entreposage_; }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    void remplirTypes();

    QLineEdit* marque_;
    QLineEdit* modele_;
    QComboBox* type_;
    QLineEdit* tireId_;
    QLineEdit* position_;
    QLineEdit* qte_;
    DateNullable* finVie_;
    QLineEdit* entreposage_;
    // The stored type, written back while no entry of the list shows it.
    int typeCharge_ = 0;
};
