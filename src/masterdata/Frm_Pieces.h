#pragma once

#include "ui/FenetreListe.h"

class QLabel;

// The master list of parts with their stock: searched by number,
// description, supplier, manufacturer and note, the note of the current part
// shown under the grid. A part that cost lines still name is kept when
// deleted, and the user told which; one only fitted to vehicles goes with its
// links to them.
class Frm_Pieces : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Pieces(Contexte& contexte, QWidget* parent = nullptr);

    QLabel* Lbl_Note() const { return note_; }
    void UpdateData(int NoSeq) override;
    void Lbl_Note_DblClick();

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    void supprimerLignes(const QVariantList& cles) override;
    void apresSuppression() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QLabel* note_;
    QStringList gardees_; // numbers of the parts in use the last delete kept
};
