#pragma once

#include "DialogueLigneFrais.h"

// Adds or changes one cost line of an oil change.
class Frm_DetailChHuileAjoutModif : public DialogueLigneFrais {
    Q_OBJECT
public:
    Frm_DetailChHuileAjoutModif(Contexte& contexte, int NoChHuileEnCours, EtatOuverture etat,
                                QWidget* parent = nullptr)
        : DialogueLigneFrais(contexte, LignesChangementHuile(), NoChHuileEnCours, std::move(etat), parent) {}
};
