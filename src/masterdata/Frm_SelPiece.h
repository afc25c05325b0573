#pragma once

#include "ui/FenetreSelection.h"

#include <optional>

// A part as the picker hands it to a cost line.
struct PieceChoisie {
    int cle = 0;
    QString numero;
    QString description;
    QVariant cout; // the unit cost as stored
};

// The picker of parts. Opened for a vehicle (the vehicle window's parts
// tab), its OK links every chosen part to that vehicle; opened with vehicle 0
// (a cost-line dialog), it keeps the active row's part for its opener.
class Frm_SelPiece : public FenetreSelection {
    Q_OBJECT
public:
    Frm_SelPiece(Contexte& contexte, int cleVehicule, QWidget* parent = nullptr);

    // The part chosen by OK; nothing after Cancel.
    const std::optional<PieceChoisie>& choix() const { return choix_; }

protected:
    bool choisir(const QList<int>& lignes) override;
    void showEvent(QShowEvent* evenement) override;

private:
    int vehicule_;
    std::optional<PieceChoisie> choix_;
};
