#pragma once

#include "core/ConditionSql.h"
#include "vehicles/CriteresVehicules.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <utility>

// What the reports window's criteria say, as a value that the reports, the
// graphs and the cost tab read without the window: the chosen vehicles, the
// period, the expense kinds to include and the graph options. The functions
// below turn it into bound SQL conditions and into the period text.

// The six expense kinds, in the order of the window's check boxes.
enum GenreDepense {
    DepensePleins = 0,
    DepenseChangementsHuile,
    DepenseReparations,
    DepensePneus,
    DepenseAutresFrais,
    DepenseLocations,
    NombreGenresDepense
};

struct TableDepense {
    const char* table;    // "PleinsEssence"
    const char* vehicule; // "peNoVehicule"
    const char* date;     // "peDate"
    const char* montant;  // "peCout"; "loMontant" for the lease payments
};
const TableDepense& TableDuGenre(int genre);

using PeriodeRapport = GenrePeriode;

struct SelectionRapports {
    // The selected vehicles, each once: the key read last first, as the
    // window walks its selected blocks from top to bottom.
    QList<int> ListeNoVehicule;
    PeriodeRapport periode = PeriodeRapport::Tout;
    int annee = 0;
    QDate debut; // first day of the dates period
    QDate fin;   // last day of the dates period, counted whole
    std::array<bool, NombreGenresDepense> elements{true, true, true, true, true, true};
    int uniteConsommation = 0; // 0 km/l, 1 l/100km, 2 mi/gal, 3 km/gal
    int axeXDepenses = 2;      // 1 month, 2 vehicle, 3 expense kind
};

// The key list of the rows selected, given in walking order (block by block,
// top to bottom): the key read last first, a key selected twice kept once.
QList<int> ClesEnOrdreRapports(const QList<int>& clesParcourues);

// The condition of the chosen period on `colonne`, its bounds bound; empty for
// every date. The end bound is "before the next day", so that a row of the
// last day counts whatever its time on a date-and-time column (a year ends
// before 1 January of the next one).
ConditionSql ConditionPeriode(const SelectionRapports& selection, const QString& colonne);

// The chosen period as its first day and the day after its last, the bounds
// of ConditionPeriode; none for every date.
std::optional<std::pair<QDate, QDate>> JoursPeriode(const SelectionRapports& selection);

// The condition that `colonne` is one of the selected vehicles, keys bound.
ConditionSql ConditionVehiculesRapports(const SelectionRapports& selection, const QString& colonne);

// The period as reports and graphs title it in the language `codeLangue`:
// "Année 2026", "Entre le 01.03.2026 et le 31.03.2026", "Tout"; outside French
// the dates follow `locale`'s short form. Empty for a code without texts.
QString sTexteCritPeriode(const SelectionRapports& selection, const QString& codeLangue,
                          const QLocale& locale = QLocale());
