#pragma once

#include "LignesFrais.h"
#include "ui/FenetreListe.h"

#include <functional>
#include <optional>

class QCloseEvent;

// How the dialog of the parent record follows what its lines window writes
// into that record (each change of the lines writes their sum there):
// `autour` runs the statements of a change inside its transaction, and
// `validee` is called once that transaction is committed. Empty, nothing is
// followed.
struct SuiviParent {
    std::function<void(const QSqlDatabase& db, const std::function<void()>& ecrire)> autour;
    std::function<void()> validee;
};

// The cost lines of one oil change or one repair (its key given by the
// parent dialog, which has saved the record first): listed, searched by kind
// and description, added and changed in the line dialog, deleted with their
// parts given back to stock. Every change writes the lines' sum into the
// parent record at once; Quitter also hands it to the parent dialog's cost box.
// A sum Quitter could not read is told there, once, and kept in mind: the
// parent dialog then writes nothing that would follow from it. The title-bar
// close is a Quitter.
class FenetreLignesFrais : public FenetreListe {
    Q_OBJECT
public:
    FenetreLignesFrais(Contexte& contexte, GenreLignes genre, int parent, QWidget* fenetreParente = nullptr);

    const GenreLignes& genre() const { return genre_; }
    int parentLignes() const { return parent_; }
    void UpdateData(int) override {}
    void AffLanguage(const QString& langue) override;

    // Called by Quitter with the sum of the lines; not called when there is
    // no line, so that a cost typed in the parent stays.
    std::function<void(const QVariant& somme)> rendreSomme;
    // Quitter could not read the sum, and has said so.
    bool sommeIllisible() const { return sommeIllisible_; }
    // Given by the parent dialog before the window shows.
    SuiviParent suiviParent;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    QList<ConditionSql> conditionsFenetre() const override;
    void supprimerLignes(const QVariantList& cles) override;
    void apresSuppression() override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    void quitter();
    // Runs a change of the lines in the parent dialog's follow-up.
    void ecrireSuivi(const QSqlDatabase& db, const std::function<void()>& ecrire) const;

    GenreLignes genre_;
    int parent_;
    bool sommeIllisible_ = false;
};

// How the lines window was left: by Quitter (or its close button) with the
// sum of the lines (none without lines), or by a Quitter that could not read it.
struct SortieLignes {
    std::optional<QVariant> somme;
    bool sommeIllisible = false;
};

// The columns and searches of the lines of `genre` for the context's language.
DefinitionListe DefinitionLignesFrais(const GenreLignes& genre, const Contexte& contexte);

// The kind label of a line (1 part, 2 labour, 3 other) in the language.
QString LibelleTypeFrais(int type, const QString& codeLangue);

// Shows the lines of parent `parent` as a modal window and waits for it to
// close; `suivi` follows what its changes write into the parent.
SortieLignes MontrerLignesFrais(Contexte& contexte, const GenreLignes& genre, int parent,
                                QWidget* fenetreParente, SuiviParent suivi = {});
