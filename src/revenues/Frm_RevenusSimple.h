#pragma once

#include "ui/FenetreListe.h"

// The columns and searches of the simple revenue list.
DefinitionListe DefinitionRevenusSimple();

// Dated amounts earned by the vehicles the user may see, without client nor
// rental time.
class Frm_RevenusSimple : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_RevenusSimple(Contexte& contexte, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue) override;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
    bool verifierAjout() override;
};
