#pragma once

#include "ui/FenetreAjoutModif.h"

class DateNullable;
class QComboBox;
class QLabel;
class QLineEdit;

// Changes one planned service of the vehicle shown: its description, its time
// and meter frequencies, and the date and meter value it is next due at.
// Changing a frequency moves neither: the user sets them.
class Frm_ServicesVehiculesAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    // `cleVehicule`: the vehicle whose service it is; a key of another
    // vehicle's service is neither shown nor saved.
    Frm_ServicesVehiculesAjoutModif(Contexte& contexte, EtatOuverture etat, int cleVehicule,
                                    QWidget* parent = nullptr);

    void UpdateData() override;

    QLineEdit* Txt_Description() const { return description_; }
    QLineEdit* Txt_FreqNB() const { return nombre_; }
    QComboBox* Cmb_FreqType() const { return unite_; }
    QLineEdit* Txt_FreqODO() const { return frequenceOdo_; }
    DateNullable* DTPick_DuLe() const { return echeance_; }
    QLineEdit* Txt_ProchainODO() const { return prochainOdo_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    // A box's whole number; 0 when empty.
    qint64 entier(const QLineEdit* boite) const;

    QLineEdit* description_;
    QLineEdit* nombre_;
    QComboBox* unite_;
    QLineEdit* frequenceOdo_;
    DateNullable* echeance_;
    QLineEdit* prochainOdo_;
    QLabel* uniteFrequence_;
    QLabel* uniteProchain_;
    int vehicule_;
};
