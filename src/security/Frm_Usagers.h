#pragma once

#include "ui/FenetreListe.h"

// The columns, searches and rights of the users list. The password column is
// never read.
DefinitionListe DefinitionUsagers();

// The people who may log in, searched by first name, last name, user name and
// access level; a user whose level has no row is not listed.
class Frm_Usagers : public FenetreListe {
    Q_OBJECT
public:
    explicit Frm_Usagers(Contexte& contexte, QWidget* parent = nullptr);

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture& etat) override;
};
