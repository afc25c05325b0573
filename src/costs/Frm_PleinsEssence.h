#pragma once

#include "FenetreFrais.h"

// The list of every vehicle's fuel fill-ups.
class Frm_PleinsEssence : public FenetreFrais {
    Q_OBJECT
public:
    explicit Frm_PleinsEssence(Contexte& contexte, QWidget* parent = nullptr)
        : FenetreFrais(contexte, DecrireGenreFrais(QStringLiteral("PE"), contexte), parent) {}
};
