#include "Depreciation.h"
#include "core/FormatNombre.h"
#include "core/SqlLitteraux.h"

namespace {

double lire(QString texte, const ReglagesNombres& reglages) {
    QString decimales;
    QString affiche = FormaterNombre(texte, decimales, false, reglages);
    affiche.remove(QLatin1Char(' '));
    return LireNombre(affiche, reglages).value_or(0.0);
}

} // namespace

QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages) {
    const double n = lire(duree, reglages);
    if (n == 0.0) return QStringLiteral("N/A");
    const double dpn = (lire(cout, reglages) - lire(residuel, reglages)) / n;
    return FormaterNombre(dpn, reglages.SansDecimales ? 0 : 2, reglages);
}
