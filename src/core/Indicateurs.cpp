/*
 * Collects the codes stored as exactly "1", in the map's key order.
 */
#include "Indicateurs.h"

QStringList IndicateursEdition::codesActifs() const {
    QStringList codes;
    for (auto it = valeurs_.cbegin(); it != valeurs_.cend(); ++it)
        if (it.value() == QLatin1String("1")) codes << it.key();
    return codes;
}
