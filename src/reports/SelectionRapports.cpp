/*
 * Turns the chosen criteria into bound SQL conditions and a period title. JoursPeriode is the base
 * of the period condition: it gives a first day and an excluded end day, or nothing for every
 * date, which ConditionPeriode turns into an empty condition.
 */
#include "SelectionRapports.h"
#include "core/RequeteSql.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "ui/DateNullable.h"

const TableDepense& TableDuGenre(int genre) {
    static const std::array<TableDepense, NombreGenresDepense> tables{{
        {"PleinsEssence", "peNoVehicule", "peDate", "peCout"},
        {"ChangementsHuile", "chNoVehicule", "chDate", "chCout"},
        {"Reparations", "reNoVehicule", "reDate", "reCout"},
        {"PneusAchat", "paNoVehicule", "paDate", "paCout"},
        {"AutresFrais", "afNoVehicule", "afDate", "afCout"},
        {"Locations", "loNoVehicule", "loDate", "loMontant"},
    }};
    // An out-of-range kind falls back to the nearest end: -1 gives PleinsEssence, 6 gives
    // Locations. The table is static, so the reference stays valid.
    return tables.at(std::clamp(genre, 0, NombreGenresDepense - 1));
}

QList<int> ClesEnOrdreRapports(const QList<int>& clesParcourues) {
    // Reversed before duplicates go: keys walked as 3, 7, 9 come out as 9, 7, 3.
    return ClesUniques(QList<int>(clesParcourues.crbegin(), clesParcourues.crend()));
}

std::optional<std::pair<QDate, QDate>> JoursPeriode(const SelectionRapports& s) {
    switch (s.periode) {
    case PeriodeRapport::Annee:
        return std::pair{QDate(s.annee, 1, 1), QDate(s.annee + 1, 1, 1)};
    case PeriodeRapport::Dates:
        // The end is excluded: 1 to 31 March gives 1 March and 1 April, so a row of 31 March at
        // 15:00 still counts.
        return std::pair{s.debut, s.fin.addDays(1)};
    case PeriodeRapport::Tout:
        break;
    }
    return std::nullopt;
}

ConditionSql ConditionPeriode(const SelectionRapports& s, const QString& colonne) {
    const auto bornes = JoursPeriode(s);
    if (!bornes) return {};
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(colonne), {bornes->first, bornes->second}};
}

ConditionSql ConditionVehiculesRapports(const SelectionRapports& selection, const QString& colonne) {
    return ConditionListeCles(colonne, selection.ListeNoVehicule);
}

QString sTexteCritPeriode(const SelectionRapports& s, const QString& codeLangue, const QLocale& locale) {
    const QString code = codeLangue.trimmed();
    if (!LangueAvecTextes(code)) return {};
    const Catalogue& t = Catalogue::de(QStringLiteral("SelectionRapports"));
    switch (s.periode) {
    case PeriodeRapport::Annee:
        return t.texte(QStringLiteral("periode.annee"), code, {QString::number(s.annee)});
    case PeriodeRapport::Dates: {
        // French uses DateSQL whatever the locale; other languages follow the locale's short
        // format.
        const bool francais = code == QLatin1String("FRA");
        const auto date = [&](const QDate& d) {
            return francais ? DateSQL(d) : locale.toString(d, FormatDateCourt(locale));
        };
        return t.texte(QStringLiteral("periode.dates"), code, {date(s.debut), date(s.fin)});
    }
    case PeriodeRapport::Tout:
        break;
    }
    return t.texte(QStringLiteral("periode.tout"), code);
}
