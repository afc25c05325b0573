#include "FabriqueOnglets.h"
#include "OngletVehicule.h"

OngletVehicule* CreerOngletVehicule(const QString& code, QWidget* parent) {
    return new OngletVehicule(code, parent);
}
