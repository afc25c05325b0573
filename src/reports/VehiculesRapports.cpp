#include "VehiculesRapports.h"

#include "core/Contexte.h"
#include "core/FiltreGroupes.h"

QString ExpressionGroupeRapport() {
    return QStringLiteral("(SELECT FIRST 1 gvCode FROM DetailGroupeVE JOIN GroupeVehicules"
                          " ON gvNoSeq = dgvNoGroupeVE WHERE dgvNoVehicule = veNoSeq ORDER BY dgvNoSeq)");
}

QList<ConditionSql> ConditionsVehiculesChoisis(const SelectionRapports& selection, const Contexte& contexte) {
    // The grid lists only the vehicles the user may see; the report checks
    // again, so that no key handed to it reaches a vehicle outside them.
    return {ConditionVehiculesRapports(selection, QStringLiteral("veNoSeq")), FiltreGroupesUsager(contexte)};
}

ConditionSql ConditionChevauchement(const SelectionRapports& selection, const QString& debut,
                                    const QString& fin) {
    const auto bornes = JoursPeriode(selection);
    if (!bornes) return {};
    return {QStringLiteral("(%1 < ? AND (%2 IS NULL OR %2 >= ?))").arg(debut, fin),
            {bornes->second, bornes->first}};
}

QString Conjonction(const QList<ConditionSql>& conditions, QVariantList& valeurs) {
    QStringList termes;
    for (const ConditionSql& c : conditions) {
        if (c.estVide()) continue;
        termes << QLatin1Char('(') + c.texte + QLatin1Char(')');
        valeurs << c.valeurs;
    }
    return termes.isEmpty() ? QStringLiteral("1 = 1") : termes.join(QStringLiteral(" AND "));
}
