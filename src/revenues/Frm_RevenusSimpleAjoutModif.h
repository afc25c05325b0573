#pragma once

#include "ui/FenetreAjoutModif.h"

class DateNullable;
class QComboBox;
class QLineEdit;

// Adds or changes one simple revenue: a vehicle, a date, a description, an
// amount and a reference.
class Frm_RevenusSimpleAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_RevenusSimpleAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    DateNullable* DTPick_Date() const { return date_; }
    QLineEdit* Txt_Description() const { return description_; }
    QLineEdit* Txt_Montant() const { return montant_; }
    QLineEdit* Txt_Ref() const { return reference_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    QComboBox* vehicule_;
    DateNullable* date_;
    QLineEdit* description_;
    QLineEdit* montant_;
    QLineEdit* reference_;
};
