/*
 * Maps a tab code to a newly built widget; a code without its own class gets the generic tab.
 */
#include "FabriqueOnglets.h"
#include "OngletMouvements.h"
#include "OngletServices.h"
#include "OngletVehicule.h"

OngletVehicule* CreerOngletVehicule(const QString& code, QWidget* parent) {
    if (code == QLatin1String("MO")) return new OngletMouvements(parent);
    if (code == QLatin1String("SV")) return new OngletServices(parent);
    return new OngletVehicule(code, parent);
}
