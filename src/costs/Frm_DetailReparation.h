/*
 * Ties the shared lines window to repairs; listing, deletion and the sum on closing come from the
 * base.
 */
#pragma once

#include "FenetreLignesFrais.h"

// The cost lines of one repair.
class Frm_DetailReparation : public FenetreLignesFrais {
    Q_OBJECT
public:
    Frm_DetailReparation(Contexte& contexte, int NoReparationEnCours, QWidget* parent = nullptr)
        : FenetreLignesFrais(contexte, LignesReparation(), NoReparationEnCours, parent) {}
};
