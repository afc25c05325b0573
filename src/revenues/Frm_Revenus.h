#pragma once

#include "ui/FenetreListe.h"

class QLabel;
class RelectureDetail;

// The columns, searches and deletes of the rental revenue list.
DefinitionListe DefinitionRevenus();

// The revenues of the vehicles the user may see, rental and other, with their
// vehicle and client; a revenue is deleted with its "RV" reading.
class Frm_Revenus : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Revenus(Contexte& contexte, QWidget* parent = nullptr);

    void UpdateData(int NoSeq) override;
    void AffLanguage(const QString& langue) override;
    QLabel* Lbl_Note() const { return note_; }

    // The revenue dialog is given this for its own client dialog (tests answer it).
    std::function<void(FenetreAjoutModif& dialogue)> montrerDialogueClient;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    bool verifierAjout() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QLabel* note_;
    // The revenue whose note could not be read, and the click that reads it again.
    RelectureDetail* relecture_ = nullptr;
};

// Add needs a vehicle in the database, whatever the user's groups: shows the
// window's message and gives false when there is none.
bool VerifierVehiculeExiste(const Contexte& contexte, const Catalogue& catalogue);

// Gives the grid the room of its shown columns, so that a list opens with
// every column in sight beside its pane; called once the headers are in the
// language, which may widen them.
void AjusterLargeurGrille(GrilleListe* grille);

// Shows the amount, time and rental-moment columns of a revenue list by their
// rules, and the unit of the currency in the amount header.
void FormaterColonnesRevenus(ListeDeclaree* liste, const Contexte& contexte, int montant, int heures = -1,
                             QList<int> dates = {});
