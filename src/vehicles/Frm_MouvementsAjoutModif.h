#pragma once

#include "ui/FenetreAjoutModif.h"

#include <QDateTime>

class DateNullable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

// Adds or changes one movement (trip) of vehicle `cleVehicule`, the vehicle
// the vehicle window shows, and keeps its departure and arrival readings
// ('MOD' and 'MOA') in step with it.
class Frm_MouvementsAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_MouvementsAjoutModif(Contexte& contexte, EtatOuverture etat, int cleVehicule,
                             QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    QComboBox* Cmb_Vehicule() const { return vehicule_; }
    DateNullable* DTPick_DateDepart() const { return dateDepart_; }
    QTimeEdit* DTPick_HeureDepart() const { return heureDepart_; }
    DateNullable* DTPick_DateArrive() const { return dateArrive_; }
    QTimeEdit* DTPick_HeureArrive() const { return heureArrive_; }
    QLineEdit* Txt_Equipe() const { return equipe_; }
    QComboBox* Cmb_ChefsMission() const { return chefs_; }
    QComboBox* Cmb_Conducteurs() const { return conducteurs_; }
    QLineEdit* Txt_ServiceDemandeur() const { return service_; }
    QLineEdit* Txt_Destination() const { return destination_; }
    QLineEdit* Txt_OdoDepart() const { return odoDepart_; }
    QLineEdit* Txt_OdoArrive() const { return odoArrive_; }
    QPlainTextEdit* Txt_Observations() const { return observations_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    void remplirListes();
    // The moment stored for a date and its time of day, to the minute; none
    // for an empty date.
    QVariant moment(const DateNullable* date, const QTimeEdit* heure) const;

    QComboBox* vehicule_;
    DateNullable* dateDepart_;
    QTimeEdit* heureDepart_;
    DateNullable* dateArrive_;
    QTimeEdit* heureArrive_;
    QLineEdit* equipe_;
    QComboBox* chefs_;
    QComboBox* conducteurs_;
    QLineEdit* service_;
    QLineEdit* destination_;
    QLineEdit* odoDepart_;
    QLineEdit* odoArrive_;
    QLabel* uniteDepart_;
    QLabel* uniteArrive_;
    QPlainTextEdit* observations_;
    int cleVehicule_;
};
