#pragma once

class QButtonGroup;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The pages of the vehicle window's detail pane, every label named as the
// pane fills it: the general page, the pictures and the technical inspection.
// A value label carries the field its double-click modifies in the property
// "champ", and `filtre` receives its events.
struct PagesDetailVehicule {
    QWidget* general = nullptr;
    QWidget* images = nullptr;
    QWidget* divers = nullptr;
    QButtonGroup* emplacements = nullptr; // picture slots 0 to 9
    QWidget* zoneImage = nullptr;
    QLabel* image = nullptr;
    QPushButton* montrer = nullptr; // shows the driver
};

PagesDetailVehicule ConstruirePagesDetailVehicule(QObject* filtre);
