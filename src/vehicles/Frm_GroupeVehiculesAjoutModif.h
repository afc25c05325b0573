#pragma once

#include "ui/FenetreAjoutModif.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Adds or changes one vehicle group: its code, description and note.
class Frm_GroupeVehiculesAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_GroupeVehiculesAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    QLineEdit* Txt_Code() const { return code_; }
    QLineEdit* Txt_Descr() const { return description_; }
    QPlainTextEdit* Txt_Note() const { return note_; }
    // Shown while user management is on, enabled once user management has
    // registered its window (UsagersDuGroupe.h).
    QPushButton* Cmd_UsagersDuGroupe() const { return usagers_; }
    // Refused without the right to edit the security options; otherwise
    // saves the group (a new one after a question) and shows its users.
    void Cmd_UsagersDuGroupe_Click();

protected:
    void ecrire(const QSqlDatabase& db) override;
    bool verifierSaisie() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QLineEdit* code_;
    QLineEdit* description_;
    QPlainTextEdit* note_;
    QPushButton* usagers_;
};
