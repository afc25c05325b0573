#pragma once

#include "JournalCarburant.h"
#include "core/Contexte.h"

#include <QDialog>
#include <QList>

class GrilleListe;
class ModeleGrilleCode;
class OngletVehicule;
class QLabel;
class QPushButton;

// The fuel journal of one vehicle, read-only: each fill-up with the one
// before it, newest first, and the distance run, unit price, consumption and
// amount of fuel. A row that lacks what it needs is red, as the legend says.
class Frm_LogPE : public QDialog {
    Q_OBJECT
public:
    Frm_LogPE(Contexte& contexte, int vehicule, QWidget* parent = nullptr);

    GrilleListe* grille() const { return grille_; }
    ModeleGrilleCode* modele() const { return modele_; }
    QLabel* Lbl_Legende() const { return legende_; }
    QPushButton* Cmd_Quitter() const { return quitter_; }
    // The rows as shown, top to bottom.
    const QList<LigneJournal>& lignes() const { return lignes_; }

    // Reads the fill-ups and fills the grid; the default widths when asked.
    void ChargerSpread(bool SetLargeur);
    // Whether its fill-ups could not be read when it was made (the user was
    // told): it then does not open.
    bool illisible() const { return illisible_; }
    void AffLanguage(const QString& langue);

private:
    Contexte& contexte_;
    int vehicule_;
    GrilleListe* grille_;
    ModeleGrilleCode* modele_;
    QLabel* legende_;
    QPushButton* quitter_;
    QList<LigneJournal> lignes_;
    bool illisible_ = false;
};

// The fuel-journal button of the fuel tab: the journal of the tab's vehicle,
// modal over `parent`.
void CommandeLogPE(Contexte& contexte, OngletVehicule& onglet, QWidget* parent);
