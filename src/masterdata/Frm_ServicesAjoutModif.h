#pragma once

#include "ui/FenetreAjoutModif.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// Adds or changes one master service item: its description, its time
// frequency (a count and a unit, picked or typed in any language) and its
// meter frequency with the meter it counts (distance or engine hours). Both
// frequencies must be whole numbers above 0, and a typed unit one the
// program knows, so that the services planned from the item fall due.
class Frm_ServicesAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_ServicesAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    QLineEdit* Txt_Description() const { return description_; }
    QLineEdit* Txt_FreqNB() const { return nombre_; }
    QComboBox* Cmb_FreqType() const { return unite_; }
    QLineEdit* Txt_FreqODO() const { return frequenceOdo_; }
    QRadioButton* Opt_Distance() const { return distance_; }
    QRadioButton* Opt_Heures() const { return heures_; }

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
    QRadioButton* distance_;
    QRadioButton* heures_;
};
