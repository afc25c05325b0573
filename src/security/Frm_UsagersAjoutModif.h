#pragma once

#include "ui/FenetreAjoutModif.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// Adds or changes a user: names, user name, access level, group access and,
// when typed twice the same, a new password. A stored password is never
// shown: on a change, empty password boxes keep it.
class Frm_UsagersAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_UsagersAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    QLineEdit* Txt_Prenom() const { return prenom_; }
    QLineEdit* Txt_Nom() const { return nom_; }
    QLineEdit* Txt_Username() const { return usager_; }
    QLineEdit* Txt_Password() const { return motPasse_; }
    QLineEdit* Txt_Confirmation() const { return confirmation_; }
    QComboBox* Cmb_NiveauAcces() const { return niveau_; }
    QRadioButton* Opt_AccesGroupes(int i) const { return i == 0 ? tous_ : permis_; }

protected:
    void ecrire(const QSqlDatabase& db) override;
    bool verifierSaisie() override;

private:
    QLineEdit* prenom_;
    QLineEdit* nom_;
    QLineEdit* usager_;
    QLineEdit* motPasse_;
    QLineEdit* confirmation_;
    QComboBox* niveau_;
    QRadioButton* tous_;
    QRadioButton* permis_;
    QString empreinte_; // hash of the new password, made by verifierSaisie; empty to keep the stored one
};
