#pragma once

#include "FenetreLignesFrais.h"

// The cost lines of one oil change.
class Frm_DetailChHuile : public FenetreLignesFrais {
    Q_OBJECT
public:
    Frm_DetailChHuile(Contexte& contexte, int NoChHuileEnCours, QWidget* parent = nullptr)
        : FenetreLignesFrais(contexte, LignesChangementHuile(), NoChHuileEnCours, parent) {}
};
