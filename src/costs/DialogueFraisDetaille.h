#pragma once

#include "DialogueFrais.h"
#include "LignesFrais.h"

class QPushButton;

// The expense dialog of a record with cost lines (oil changes, repairs): its
// Détails button saves the record without closing and opens its lines. A new
// record is inserted once, after the user agrees, and the dialog then
// modifies it, so that a later save never inserts it a second time.
class DialogueFraisDetaille : public DialogueFrais {
    Q_OBJECT
public:
    DialogueFraisDetaille(Contexte& contexte, GenreDialogueFrais genre, GenreLignes lignes,
                          const QString& nomBouton, OuvreurFrais ouvreur, QWidget* parent = nullptr);

    QPushButton* Cmd_Details() const { return details_; }
    // Saves (asking first for a new record), shows the lines window modally,
    // then stores the total of the record's lines as its cost when it has
    // any, however the window was closed, and shows the stored cost. Only
    // that change of the cost, and what each change of the lines wrote, is
    // taken as this dialog's own: a change made elsewhere meanwhile still
    // refuses the next save. A Quitter that could not read the lines leaves
    // the record and the boxes as they were; the next save, while the cost
    // box shows what it showed then, writes the cost the lines give.
    void Cmd_Details_Click();

protected:
    // Puts the Détails button before Enregistrer in the row of buttons.
    void placerDetails(QHBoxLayout* boutons);
    QVariant coutEnregistre(const QSqlDatabase& db) const override;

private:
    // Writes the sum of the lines as the record's cost and shows it; `avant`
    // is the record as read before the lines window, but for its cost.
    // False when it could not.
    bool alignerCout(const std::optional<QVariantList>& avant);
    // The cost the record holds now.
    QVariant coutStocke(const QSqlDatabase& db) const;
    // Every column of the record but its cost, as stored; nothing when it is gone.
    std::optional<QVariantList> lireHorsCout(const QSqlDatabase& db) const;

    GenreLignes lignes_;
    QPushButton* details_;
    // The record as the last change of its lines left it, taken as the one
    // read once that change is committed.
    std::optional<QVariantList> laisseParLignes_;
    // What the cost box showed when the cost could not follow the lines.
    std::optional<QString> coutEnAttente_;
};
