#pragma once

// How every list, box, report and workbook names a vehicle: its number, make,
// model and year (and registration where asked) joined by " - ", only the
// parts that are filled, so that a vehicle without a make never reads
// "12 - - -" and a complete one never ends on a dangling " - ".

#include <QString>
#include <QStringList>

// The parts that hold more than blanks, each trimmed, joined by `separateur`.
QString TitreVehicule(const QStringList& parties, const QString& separateur = QStringLiteral(" - "));

// The parts after the number and the make and model.
struct PartiesTitre {
    bool annee = true;
    bool immatriculation = false;
};

// The same title as an SQL expression over `Vehicules` (its columns prefixed by
// `table` and a dot when given), in parentheses, without an alias: NULL for a
// vehicle since removed (an outer join), a NULL or blank part skipped.
QString ExpressionTitreVehicule(PartiesTitre parties = {}, const QString& table = {});

// The make and model alone, those that are filled, as the vehicle lists
// describe a vehicle: an SQL expression over `Vehicules`, in parentheses,
// without an alias; empty for a vehicle with neither.
QString ExpressionDescriptionVehicule();
