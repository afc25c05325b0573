#pragma once

#include "DialogueFraisDetaille.h"

// Adds or changes one oil change (a row of ChangementsHuile): the expense
// dialog with the oil type and the Détails button for its cost lines. A new
// oil change with a reading moves the vehicle's oil-change services forward,
// when the user agrees, in the same transaction as the record.
class Frm_ChangementsHuileAjoutModif : public DialogueFraisDetaille {
    Q_OBJECT
public:
    Frm_ChangementsHuileAjoutModif(Contexte& contexte, EtatOuverture etat, int vehiculeVerrouille,
                                   QWidget* parent = nullptr);

    void UpdateData() override;
    void AffLanguage(const QString& langue) override;

    QComboBox* Cmb_TypeHuile() const { return typeHuile_; }
    QPushButton* Cmd_DetailChHuile() const { return Cmd_Details(); }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    void remplirTypes();

    QComboBox* typeHuile_;
    // Values the dialog does not show, written back as they were loaded (0 on an add).
    int typeCharge_ = 1;
    QVariant kmProchainCharge_ = 0;
    // The user agreed to move the vehicle's oil-change services.
    bool avancerServices_ = false;
};
