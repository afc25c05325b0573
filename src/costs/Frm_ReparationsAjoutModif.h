#pragma once

#include "DialogueFraisDetaille.h"

class QCheckBox;
class QGroupBox;

// Adds or changes one repair (a row of Reparations): the expense dialog with
// a description, the warranty (parts under warranty, its reference and
// description, written whether the box is ticked or not) and the Détails
// button for its cost lines.
class Frm_ReparationsAjoutModif : public DialogueFraisDetaille {
    Q_OBJECT
public:
    Frm_ReparationsAjoutModif(Contexte& contexte, EtatOuverture etat, int vehiculeVerrouille,
                              QWidget* parent = nullptr);

    void UpdateData() override;

    // The key of the repair; 0 until a new one is saved.
    int NoReparation() const { return cle(); }
    QLineEdit* Txt_Description() const { return description_; }
    QCheckBox* Chk_Garantie() const { return garantie_; }
    QLineEdit* Txt_GarantieRef() const { return garantieRef_; }
    QLineEdit* Txt_GarantieDescr() const { return garantieDescr_; }
    QPushButton* Cmd_DetailReparation() const { return Cmd_Details(); }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    QLineEdit* description_;
    QGroupBox* cadreGarantie_;
    QCheckBox* garantie_;
    QLineEdit* garantieRef_;
    QLineEdit* garantieDescr_;
};
