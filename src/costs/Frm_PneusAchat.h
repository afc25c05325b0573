#pragma once

#include "FenetreFrais.h"

// The list of every vehicle's tyre purchases.
class Frm_PneusAchat : public FenetreFrais {
    Q_OBJECT
public:
    explicit Frm_PneusAchat(Contexte& contexte, QWidget* parent = nullptr)
        : FenetreFrais(contexte, DecrireGenreFrais(QStringLiteral("PA"), contexte), parent) {}
};
