#pragma once

#include "FenetreFrais.h"

// The list of every vehicle's oil changes.
class Frm_ChangementsHuile : public FenetreFrais {
    Q_OBJECT
public:
    explicit Frm_ChangementsHuile(Contexte& contexte, QWidget* parent = nullptr)
        : FenetreFrais(contexte, DecrireGenreFrais(QStringLiteral("CH"), contexte), parent) {}
};
