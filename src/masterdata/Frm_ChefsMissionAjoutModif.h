#pragma once

#include "ui/FenetreAjoutModif.h"

class QLineEdit;

// Adds or renames one mission chief. The name is stored as typed.
class Frm_ChefsMissionAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_ChefsMissionAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;
    QLineEdit* Txt_Description() const { return nom_; }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    QLineEdit* nom_;
};
