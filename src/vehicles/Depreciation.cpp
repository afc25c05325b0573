#include "Depreciation.h"
#include "core/FormatNombre.h"
#include "core/SqlLitteraux.h"

namespace {

// Read as the save reads the boxes; a box that is not a number counts as 0
// here, and the save refuses it.
double lire(const QString& texte, const ReglagesNombres& reglages) {
    return LireNombre(texte, reglages).value_or(0.0);
}

} // namespace

QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages) {
    const double n = lire(duree, reglages);
    if (n == 0.0) return QStringLiteral("N/A");
    const double dpn = (lire(cout, reglages) - lire(residuel, reglages)) / n;
    return FormaterNombre(dpn, reglages.SansDecimales ? 0 : 2, reglages);
}
