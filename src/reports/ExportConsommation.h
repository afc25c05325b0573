#pragma once

#include "SelectionRapports.h"
#include "classeur/BureauExport.h"
#include "classeur/ClasseurXlsx.h"
#include "core/Contexte.h"

#include <QDate>
#include <QList>
#include <QString>

struct DemandeRapport;

// The consumption export of the reports window: one line per selected
// vehicle with its registration, the fuel bought, the distance run and the
// consumption that the cost tab finds for the same period, written into a
// workbook that the desktop's spreadsheet program then shows.

// One vehicle's line, as numbers rounded the way the cost tab rounds them
// (two decimals, or whole numbers when decimals are hidden).
struct LigneConsommation {
    QString immatriculation;
    double quantite = 0;     // in the workstation's volume unit
    double distance = 0;     // in the vehicle's meter unit: distance, or engine hours
    double consommation = 0; // 0 when it cannot be measured (no fuel, no distance)
    bool heures = false;     // an hour meter: volume per hour rather than the column's unit
};

// The consumption unit of the export's distance lines for the workstation's
// units: litres per 100 of the distance for litres, else distance per
// gallon ("mi/gal", "km/Im.g").
QString UniteConsommationExport(const Contexte& contexte);

// The lines of the vehicles of `selection.ListeNoVehicule`, in that order,
// computed for all of them at once. The fuel bought counts whether the fuel
// costs are included or not. Throws ErreurSql when the database refuses a
// statement.
QList<LigneConsommation> LignesConsommation(const Contexte& contexte, const SelectionRapports& selection,
                                            const QDate& aujourdhui);

// The workbook of those lines: bold headings in the workstation's language
// that name its units, then one row per line.
ClasseurXlsx ClasseurConsommation(const Contexte& contexte, const QList<LigneConsommation>& lignes);

// The whole export: the save dialog, the lines, the save and the opening.
// An existing file of the chosen name is replaced only by a complete
// workbook; a failure is told and leaves it as it was. True once saved.
bool ExporterConsommation(Contexte& contexte, const BureauExport& bureau, const SelectionRapports& selection,
                          const QDate& aujourdhui);

// The handler of the cost tab's button: the selected vehicles in the grid's
// order; with none selected the window warns and nothing else happens.
void ExporterConsommationExcel(const DemandeRapport& demande);
