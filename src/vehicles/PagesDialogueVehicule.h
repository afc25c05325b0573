#pragma once

class QButtonGroup;
class QLabel;
class QWidget;

// The three pages of the vehicle dialog, every control named as the dialog,
// its texts and its save know it: the general page (vehicle, purchase or
// lease, insurance, depreciation, driver, billing rate), the pictures and the
// technical inspection. The dialog connects them.
struct PagesDialogueVehicule {
    QWidget* general = nullptr;
    QWidget* images = nullptr;
    QWidget* divers = nullptr;
    QButtonGroup* odometre = nullptr;      // distance 0, hours 1
    QButtonGroup* achatLocation = nullptr; // bought 0, leased 1
    QButtonGroup* ajoutAuto = nullptr;     // automatic 0, manual 1
    QButtonGroup* emplacements = nullptr;  // picture slots 0 to 9
    QLabel* image = nullptr;
    QWidget* zoneImage = nullptr;
};

// Builds the pages as children of `dialogue`, so that its findChild reaches them.
PagesDialogueVehicule ConstruirePagesDialogueVehicule(QWidget* dialogue);
