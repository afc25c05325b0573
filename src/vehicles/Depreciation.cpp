#include "Depreciation.h"
#include "core/FormatNombre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"

std::optional<double> DepreciationAnnuelle(double cout, double residuel, double duree) {
    if (duree == 0.0) return std::nullopt;
    return (cout - residuel) / duree;
}

QString TexteDpn(double duree, double dpn, const ReglagesNombres& reglages, const QString& codeLangue) {
    if (!DepreciationAnnuelle(0.0, 0.0, duree))
        return Catalogue::de(QStringLiteral("Frm_ListeVehicules"))
            .texte(QStringLiteral("texte.NonApplicable"), codeLangue.trimmed());
    return FormaterNombre(dpn, reglages.SansDecimales ? 0 : 2, reglages);
}

QString TexteDepreciation(const QString& cout, const QString& residuel, const QString& duree,
                          const ReglagesNombres& reglages, const QString& codeLangue) {
    // Read as the save reads the boxes. A box that is not a number gives no
    // figure: the save refuses it, and a figure counting it as 0 would
    // stand for a depreciation nobody typed.
    const std::optional<double> c = LireNombre(cout, reglages);
    const std::optional<double> r = LireNombre(residuel, reglages);
    const std::optional<double> n = LireNombre(duree, reglages);
    if (!c || !r || !n) return QString();
    return TexteDpn(*n, DepreciationAnnuelle(*c, *r, *n).value_or(0.0), reglages, codeLangue);
}
