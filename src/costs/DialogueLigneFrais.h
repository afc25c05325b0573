#pragma once

#include "LignesFrais.h"
#include "masterdata/Frm_SelPiece.h"
#include "ui/FenetreAjoutModif.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Adds or changes one cost line of an oil change or a repair: a part taken
// from stock (chosen in the part picker), hours of labour at the rate this
// workstation remembers, or another cost with its description. The line, the
// stock it moves and the parent's new sum are saved in one transaction.
class DialogueLigneFrais : public FenetreAjoutModif {
    Q_OBJECT
public:
    DialogueLigneFrais(Contexte& contexte, GenreLignes genre, int parent, EtatOuverture etat,
                       QWidget* fenetreParente = nullptr);

    void UpdateData() override;

    // The chosen part: the stored line's part on a modify, none on an add,
    // then what the picker hands back.
    int NoPieceSel = 0;
    QString NumeroPieceSel;
    QString DescrPieceSel;

    // Opens the part picker; its OK replaces the chosen part and the unit
    // cost, its Cancel leaves both as they were.
    void Cmd_SelPiece_Click();
    // Shows the picker and gives what it chose; tests answer it.
    std::function<std::optional<PieceChoisie>(Frm_SelPiece& selection)> montrerSelection;
    // Runs the line's statements inside the save's transaction; given by the
    // lines window, for the parent dialog to follow what they write into its
    // record. Without it they simply run.
    std::function<void(const QSqlDatabase& db, const std::function<void()>& ecrire)> autourEcriture;

    int typeFrais() const;
    void choisirType(int type);

    QLineEdit* Txt_Qte() const { return qte_; }
    QLineEdit* Txt_CoutUnitaire() const { return coutUnitaire_; }
    QLineEdit* Txt_CoutHoraire() const { return coutHoraire_; }
    QLineEdit* Txt_CoutAutres() const { return coutAutres_; }
    QLineEdit* Txt_DescrAutres() const { return descrAutres_; }
    QLabel* Lbl_NumeroPiece() const { return numeroPiece_; }
    QLabel* Lbl_DescriptionPiece() const { return descriptionPiece_; }
    QPushButton* Cmd_SelPiece() const { return selPiece_; }

protected:
    bool verifierSaisie() override;
    void ecrire(const QSqlDatabase& db) override;

private:
    void activerType();
    void memoriserCoutHoraire();
    // The rate this workstation saved last, or nothing.
    QVariant tauxMemorise() const;

    GenreLignes genre_;
    int parent_;
    QLineEdit* qte_;
    QRadioButton* types_[3];
    QPushButton* selPiece_;
    QLabel* numeroPiece_;
    QLabel* descriptionPiece_;
    QLineEdit* coutUnitaire_;
    QLineEdit* coutHoraire_;
    QLineEdit* descrAutres_;
    QLineEdit* coutAutres_;
    QList<QWidget*> groupes_[3];
};
