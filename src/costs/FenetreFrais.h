#pragma once

#include "GenresFrais.h"
#include "ui/FenetreListe.h"

class QLabel;
class RelectureDetail;

// The list window of one kind of expense: its grid, searches and sorts come
// from the kind's description; Add and Modify open the kind's dialog as the
// vehicle window's tab does (no vehicle locked), Delete takes each record with
// the odometer reading it owns, and the note of the current record shows
// beside the search frame.
class FenetreFrais : public FenetreListe {
    Q_OBJECT
public:
    FenetreFrais(Contexte& contexte, GenreFrais genre, QWidget* parent = nullptr);

    const GenreFrais& genre() const { return genre_; }
    QLabel* Lbl_Note() const { return note_; }
    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    // A double-click on the note: the dialog opens on the note field.
    void Lbl_Note_DblClick();
    // The print buttons of the repairs (Cmd_PrintDetailReparation) and of the
    // tyre purchases (Cmd_Print): index 0 previews, 1 prints.
    void imprimer(bool imprimer);
    // Wide enough for the grid's shown columns, once they are laid out.
    QSize sizeHint() const override;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    bool verifierAjout() override;
    void supprimerLignes(const QVariantList& cles) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Whether the count `sql` finds a row; otherwise its message `cle` is
    // shown. A count the database refuses says so and adds nothing.
    bool existe(const QString& sql, const QString& cle);
    // The repairs' and the tyre purchases' print frame, under the note.
    void ajouterCadreImpression();

    GenreFrais genre_;
    QLabel* note_;
    // The record whose note could not be read, and the click that reads it again.
    RelectureDetail* relecture_ = nullptr;
};
