#pragma once

#include "FenetreFrais.h"

// The list of every vehicle's repairs.
class Frm_Reparations : public FenetreFrais {
    Q_OBJECT
public:
    explicit Frm_Reparations(Contexte& contexte, QWidget* parent = nullptr)
        : FenetreFrais(contexte, DecrireGenreFrais(QStringLiteral("RE"), contexte), parent) {}
};
