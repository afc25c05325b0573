#pragma once

#include "PanneauFicheContact.h"

// The detail of one supplier beside the grid of the suppliers window and of
// the supplier picker: its contact card and its type. The picker shows no
// province or state.
class PanneauFournisseur : public PanneauFicheContact {
    Q_OBJECT
public:
    PanneauFournisseur(Contexte& contexte, bool avecProvince, QWidget* parent = nullptr);

protected:
    QStringList colonnesPropres() const override { return {QStringLiteral("foType")}; }
    void afficherPropres(const QSqlQuery& enregistrement, int premier) override;
};
