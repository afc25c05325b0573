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

std::optional<double> DepreciationAnnuelle(double cout, double residuel, double duree) {
    if (duree == 0.0) return std::nullopt;
    return (cout - residuel) / duree;
}

QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages) {
    const auto dpn =
        DepreciationAnnuelle(lire(cout, reglages), lire(residuel, reglages), lire(duree, reglages));
    if (!dpn) return QStringLiteral("N/A");
    return FormaterNombre(*dpn, reglages.SansDecimales ? 0 : 2, reglages);
}
