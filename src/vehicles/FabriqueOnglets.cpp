#include "FabriqueOnglets.h"
#include "OngletMouvements.h"
#include "OngletVehicule.h"

OngletVehicule* CreerOngletVehicule(const QString& code, QWidget* parent) {
    if (code == QLatin1String("MO")) return new OngletMouvements(parent);
    return new OngletVehicule(code, parent);
}
