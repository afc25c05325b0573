#pragma once

#include "ui/FenetreAjoutModif.h"

class DateNullable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Adds or changes one lease payment of the vehicle shown in the vehicle
// window (`cleVehicule`), which the vehicle list keeps. A payment entered
// here is not logged as an automatic one.
class Frm_LocationsAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_LocationsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleVehicule,
                            QWidget* parent = nullptr);

    void UpdateData() override;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    DateNullable* DTPick_Date() const { return date_; }
    QLineEdit* Txt_Cout() const { return cout_; }
    QLineEdit* Txt_NoFacture() const { return reference_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    QComboBox* vehicule_;
    DateNullable* date_;
    QLineEdit* cout_;
    QLineEdit* reference_;
    QPlainTextEdit* note_;
    int cleVehicule_;
};
