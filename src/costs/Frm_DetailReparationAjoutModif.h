#pragma once

#include "DialogueLigneFrais.h"

// Adds or changes one cost line of a repair.
class Frm_DetailReparationAjoutModif : public DialogueLigneFrais {
    Q_OBJECT
public:
    Frm_DetailReparationAjoutModif(Contexte& contexte, int NoReparationEnCours, EtatOuverture etat,
                                   QWidget* parent = nullptr)
        : DialogueLigneFrais(contexte, LignesReparation(), NoReparationEnCours, std::move(etat), parent) {}
};
