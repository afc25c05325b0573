#pragma once

#include "classeur/ClasseurXlsx.h"
#include "core/Contexte.h"
#include "core/RequeteSql.h"
#include "vehicles/CriteresVehicules.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

// The seven tables of the export window and the workbook each one writes:
// a bold title row, then one row per record of the chosen vehicles, supplier
// and period, in blocks (the record's key, the vehicle, the supplier, the
// table's own columns) that the window's check boxes choose.

enum TableExport {
    ExportReleves = 0,
    ExportPleins,
    ExportChangementsHuile,
    ExportReparations,
    ExportPneus,
    ExportAutresFrais,
    ExportVehicules,
    NombreTablesExport
};

struct CriteresExport {
    int table = ExportReleves;
    QList<int> vehicules; // the selected keys; a key given twice is exported once
    bool inclCle = true;
    bool inclIdVehicules = true;    // the vehicle's number, class, group, make, model, year
    bool inclIdFournisseurs = true; // the supplier's type and name
    using Periode = GenrePeriode;
    Periode periode = Periode::Tout;
    int annee = 0;
    QDate debut;
    QDate fin;           // counts whole
    int fournisseur = 0; // 0 = every supplier
};

// Which blocks and criteria a table has: the vehicles have no vehicle block,
// period or supplier filter; the readings have no supplier.
bool TableAvecBlocVehicule(int table);
bool TableAvecBlocFournisseur(int table);

// "Rapport Pleins Essence " and its twins: the start of the proposed file name.
QString TitreFichierExport(const Contexte& contexte, int table);

// The statement of a table for the criteria, every value bound. It follows
// the user's vehicle groups, and keeps a record whose supplier key finds no
// supplier.
RequeteSql RequeteTableExport(const Contexte& contexte, const CriteresExport& criteres);

// The titles of row 1, in column order, in the workstation's language.
QStringList TitresTableExport(const Contexte& contexte, const CriteresExport& criteres);

// The spreadsheet money format in the workstation's currency, negatives in
// red between brackets; and the quantity format.
QString FormatMonnaieExport(const QString& devise);
QString FormatQuantiteExport();

// Told the rows written so far; false stops the export.
using SuiviExport = std::function<bool(qint64 lignes)>;

// Writes the table's workbook under `chemin`. An existing file is replaced
// only by a complete workbook: a statement the database refuses, a full disk
// or a stop by `suivi` leave it as it was (Issue::Annule for a stop). Every
// date is a date cell, shown in `locale`'s short form.
ResultatEnregistrement ExporterTable(const Contexte& contexte, const CriteresExport& criteres,
                                     const QString& chemin, const SuiviExport& suivi = {},
                                     const QLocale& locale = QLocale());
