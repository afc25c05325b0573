#pragma once

#include "ui/FenetreAjoutModif.h"

class DateNullable;
class QComboBox;
class QLabel;
class QLineEdit;

// Adds or changes one odometer reading. Opened from the readings window, or
// from the vehicle window's readings tab with `vehiculeImpose`, the vehicle
// shown there, which the vehicle list then keeps.
class Frm_ReleveOdometreAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_ReleveOdometreAjoutModif(Contexte& contexte, EtatOuverture etat, int vehiculeImpose = 0,
                                 QWidget* parent = nullptr);

    void UpdateData() override;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    DateNullable* DTPick_Date() const { return date_; }
    QLineEdit* Txt_Odometre() const { return odometre_; }
    QLabel* Lbl_UnDistance() const { return unite_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    QComboBox* vehicule_;
    DateNullable* date_;
    QLineEdit* odometre_;
    QLabel* unite_;
    int vehiculeImpose_;
};
