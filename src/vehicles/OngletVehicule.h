#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class GrilleListe;
class ModeleGrilleCode;
class QPushButton;
class QVBoxLayout;

// One of the vehicle window's record tabs (fuel, oil changes, repairs, tyres,
// other costs, lease payments, readings, planned services, movements, parts):
// its grid "fpSpread<code>" and its buttons "Cmd_Ajout<code>",
// "Cmd_Modifier<code>" and "Cmd_Supprimer<code>". The window hands it the
// vehicle shown after every refresh. The tabs' own columns, queries and
// commands come with the windows they open: until a tab has them its buttons
// stay out of sight (they are still enabled and disabled with the vehicle
// shown and the rights) and its grid stays empty.
class OngletVehicule : public QWidget {
    Q_OBJECT
public:
    explicit OngletVehicule(const QString& code, QWidget* parent = nullptr);

    const QString& code() const { return code_; }
    GrilleListe* grille() const { return grille_; }
    ModeleGrilleCode* modele() const { return modele_; }
    QPushButton* Cmd_Ajout() const { return ajout_; }
    QPushButton* Cmd_Modifier() const { return modifier_; }
    QPushButton* Cmd_Supprimer() const { return supprimer_; }
    QList<QPushButton*> boutons() const { return {ajout_, modifier_, supprimer_}; }
    QVBoxLayout* disposition() const { return disposition_; }
    // Shows the three buttons, once the tab has its commands.
    void montrerBoutons(bool visibles);

    // Fills the grid with the records of vehicle `cleVehicule`; 0 (no vehicle
    // shown) empties it. `SetLargeur` is true on the window's first load only.
    virtual void ChargerSpread(int cleVehicule, bool SetLargeur);

private:
    QString code_;
    GrilleListe* grille_;
    ModeleGrilleCode* modele_;
    QPushButton* ajout_;
    QPushButton* modifier_;
    QPushButton* supprimer_;
    QVBoxLayout* disposition_;
};
