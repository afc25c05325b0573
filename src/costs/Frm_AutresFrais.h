#pragma once

#include "FenetreFrais.h"

// The list of every vehicle's other costs.
class Frm_AutresFrais : public FenetreFrais {
    Q_OBJECT
public:
    explicit Frm_AutresFrais(Contexte& contexte, QWidget* parent = nullptr)
        : FenetreFrais(contexte, DecrireGenreFrais(QStringLiteral("AF"), contexte), parent) {}
};
