#include "TitreVehicule.h"

QString TitreVehicule(const QStringList& parties, const QString& separateur) {
    QStringList remplies;
    for (const QString& partie : parties) {
        const QString t = partie.trimmed();
        if (!t.isEmpty()) remplies << t;
    }
    return remplies.join(separateur);
}

QString ExpressionTitreVehicule(PartiesTitre parties, const QString& table) {
    const auto colonne = [&table](const char* nom) {
        return table.isEmpty() ? QString::fromLatin1(nom) : table + QLatin1Char('.') + QLatin1String(nom);
    };
    QStringList suivantes{colonne("veFabricant"), colonne("veModele")};
    if (parties.annee) suivantes << colonne("veAnneeFabrication");
    if (parties.immatriculation) suivantes << colonne("veImmatriculation");
    // The number is never empty: it alone makes the title NULL, for a vehicle
    // an outer join did not find.
    QString titre = QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(colonne("veNumero"));
    for (const QString& partie : suivantes)
        titre += QStringLiteral(" || COALESCE(' - ' || NULLIF(TRIM(%1), ''), '')").arg(partie);
    return QLatin1Char('(') + titre + QLatin1Char(')');
}

QString ExpressionDescriptionVehicule() {
    // Each filled part after " - ", then the first separator cut off.
    return QStringLiteral("(SUBSTRING(COALESCE(' - ' || NULLIF(TRIM(veFabricant), ''), '') ||"
                          " COALESCE(' - ' || NULLIF(TRIM(veModele), ''), '') FROM 4))");
}
