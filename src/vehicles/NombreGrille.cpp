#include "NombreGrille.h"
#include "core/FormatNombre.h"

QString TexteNombreGrille(double valeur, int decimales, const Contexte& contexte) {
    const bool point = contexte.SeparateurMilliersMonetaire == QLatin1String(".");
    const QString groupe = point ? QStringLiteral(".") : QStringLiteral(" ");
    QString decimal = point ? QStringLiteral(",") : contexte.SeparateurDecimal;
    if (decimal.trimmed().isEmpty() || decimal == groupe) decimal = QStringLiteral(".");
    return MotifNombre(valeur, decimales, decimal, groupe);
}
