#pragma once

#include "DialogueFrais.h"

class QPlainTextEdit;

// Adds or changes one other cost (a row of AutresFrais): the expense dialog
// with a description and the supplier "N/D".
class Frm_AutresFraisAjoutModif : public DialogueFrais {
    Q_OBJECT
public:
    Frm_AutresFraisAjoutModif(Contexte& contexte, EtatOuverture etat, int vehiculeVerrouille,
                              QWidget* parent = nullptr);

    void UpdateData() override;

    QPlainTextEdit* Txt_Description() const { return description_; }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    QPlainTextEdit* description_;
};
