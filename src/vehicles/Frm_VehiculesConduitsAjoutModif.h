#pragma once

#include "ui/FenetreAjoutModif.h"

class DateNullable;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

// Adds or changes one period during which driver `cleConducteur` (the driver
// shown by the opener; used on an add only) drove a vehicle. An end left
// empty means still driving. The times of day count with OPT07 or OPT08;
// the hours driven and the odometer are shown with OPT07.
class Frm_VehiculesConduitsAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_VehiculesConduitsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleConducteur,
                                    QWidget* parent = nullptr);

    void UpdateData() override;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    DateNullable* DTPick_Date() const { return debut_; }
    QTimeEdit* DTPick_Heure() const { return heureDebut_; }
    DateNullable* DTPick_Date2() const { return fin_; }
    QTimeEdit* DTPick_Heure2() const { return heureFin_; }
    QLineEdit* Txt_HeuresConduites() const { return heures_; }
    QLineEdit* Txt_Odometre() const { return odometre_; }
    QPlainTextEdit* Txt_Note() const { return note_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    QDateTime moment(const QDate& date, QTimeEdit* heure) const;

    QComboBox* vehicule_;
    DateNullable* debut_;
    QTimeEdit* heureDebut_;
    DateNullable* fin_;
    QTimeEdit* heureFin_;
    QLineEdit* heures_;
    QLineEdit* odometre_;
    QPlainTextEdit* note_;
    int cleConducteur_;
};
