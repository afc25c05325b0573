#pragma once

#include "ui/FenetreAjoutModif.h"

class DateNullable;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Adds or changes one accident of driver `cleConducteur` (the driver shown by
// the opener; used on an add only), with the vehicle involved or "N/D" and a
// date that may stay empty.
class Frm_AccidentsAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_AccidentsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleConducteur,
                            QWidget* parent = nullptr);

    void UpdateData() override;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    DateNullable* DTPick_Date() const { return date_; }
    QLineEdit* Txt_REF1() const { return reference_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    QComboBox* vehicule_;
    DateNullable* date_;
    QLineEdit* reference_;
    QPlainTextEdit* note_;
    int cleConducteur_;
};
