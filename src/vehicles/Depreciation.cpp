#include "Depreciation.h"
#include "core/FormatNombre.h"
#include "core/SqlLitteraux.h"

std::optional<double> DepreciationAnnuelle(double cout, double residuel, double duree) {
    if (duree == 0.0) return std::nullopt;
    return (cout - residuel) / duree;
}

QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages) {
    // Read as the save reads the boxes. A box that is not a number gives no
    // figure: the save refuses it, and a figure counting it as 0 would
    // stand for a depreciation nobody typed.
    const std::optional<double> c = LireNombre(cout, reglages);
    const std::optional<double> r = LireNombre(residuel, reglages);
    const std::optional<double> n = LireNombre(duree, reglages);
    if (!c || !r || !n) return QString();
    const auto dpn = DepreciationAnnuelle(*c, *r, *n);
    if (!dpn) return QStringLiteral("N/A");
    return FormaterNombre(*dpn, reglages.SansDecimales ? 0 : 2, reglages);
}
