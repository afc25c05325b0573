#pragma once

#include "vehicles/OngletVehicule.h"

#include <functional>

// The drivers window's sub-grids are tabs of the kind the vehicle window
// uses, keyed by the driver shown instead of the vehicle: its accidents
// ("AC"), its driving periods ("VC") and the vehicles assigned to it ("VE").

// The description of sub-grid `code` in the workstation's language; the
// headers come from the drivers window's catalogue.
DescriptionOnglet DecrireOngletConducteur(const QString& code, const Contexte& contexte);

// A sub-grid whose Add and Modify open the accident or driving-period dialog
// for the driver shown. The dialogs are this window's own, not the vehicle
// window's: they are opened without the vehicle window's flag.
class OngletConducteur : public OngletVehicule {
    Q_OBJECT
public:
    explicit OngletConducteur(const QString& code, QWidget* parent = nullptr);
    int conducteur() const { return vehicule(); }
    // An accident or a driving period is a record of the driver: the driver
    // rights gate its Add, Modify and Delete, asked again when they run.
    DroitsListe droits() const override;
};

// The vehicles whose assigned driver is the driver shown, limited to the
// user's vehicle groups like every other list of vehicles. Modify (or a
// double-click) shows the vehicle in the vehicle window.
class OngletVehiculesConducteur : public OngletConducteur {
    Q_OBJECT
public:
    explicit OngletVehiculesConducteur(QWidget* parent = nullptr);

    RequeteSql sReqEnCours() const override;
    void Modifier() override;
    // Modify works whenever a driver is shown and the vehicle window can be opened.
    void activerModifier(bool conducteurMontre);
};
