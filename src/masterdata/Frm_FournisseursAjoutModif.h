#pragma once

#include "ui/FenetreAjoutModif.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Adds or changes one supplier for the suppliers window. A name another
// supplier already has is refused, compared as it is stored: trimmed.
class Frm_FournisseursAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_FournisseursAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    // The box of a field by its code ("Nom", "Ville", "Tel1", ...).
    QWidget* boite(const QString& code) const { return champ(code); }
    QLineEdit* Txt_Nom() const { return nom_; }
    QComboBox* Cmb_Type() const { return type_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    // The text a box holds, trimmed as the supplier is saved.
    QString valeur(const QString& code) const;

    QLineEdit* nom_ = nullptr;
    QPlainTextEdit* note_;
    QComboBox* type_;
    QString nomCharge_;
};
