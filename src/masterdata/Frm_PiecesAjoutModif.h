#pragma once

#include "ui/FenetreAjoutModif.h"

class QComboBox;
class QLineEdit;

// Adds or changes one part of the master list, with its stock. The stock
// typed here corrects the count by hand; on a change it is written only when
// the user changed that box, so that lines saved meanwhile on another
// workstation are not undone by a count read before them; when the stock
// moved elsewhere since the dialog read it, a save of a typed count is
// refused once, with the stock as it is now.
class Frm_PiecesAjoutModif : public FenetreAjoutModif {
    Q_OBJECT
public:
    Frm_PiecesAjoutModif(Contexte& contexte, EtatOuverture etat, QWidget* parent = nullptr);

    void UpdateData() override;

    QLineEdit* Txt_QteEnMain() const { return qte_; }
    QLineEdit* Txt_Numero() const { return numero_; }
    QLineEdit* Txt_Description() const { return description_; }
    QLineEdit* Txt_Cout() const { return cout_; }
    QComboBox* Cmb_Fournisseur() const { return fournisseur_; }
    QLineEdit* Txt_Manufacturier() const { return manufacturier_; }
    QLineEdit* Txt_Note() const { return note_; }

protected:
    void ecrire(const QSqlDatabase& db) override;

private:
    void remplirFournisseurs();
    // On a save that writes the stock typed here: refuses it (once) when the
    // stock moved elsewhere since the dialog read it.
    void verifierQteInchangee(const QSqlDatabase& db);

    QLineEdit* qte_;
    QLineEdit* numero_;
    QLineEdit* description_;
    QLineEdit* cout_;
    QComboBox* fournisseur_;
    QLineEdit* manufacturier_;
    QLineEdit* note_;
    QVariant qteLue_; // the stock the dialog read, or last told the user
};
