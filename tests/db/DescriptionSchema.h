#pragma once

#include "SchemaAttendu.h"

#include <QSqlDatabase>
#include <QStringList>

// Columns of a table as the system tables describe them, one line each:
// "COLUMN TYPE N|NN [default]" in position order, names in upper case.
QStringList ColonnesReelles(QSqlDatabase db, const QString& table);

// The same lines for an expected table: all columns after the upgrade, or
// only the base columns with their base types.
QStringList ColonnesAttendues(const TableAttendue& table, bool baseSeulement);

// User tables of the database, upper case, sorted.
QStringList TablesReelles(QSqlDatabase db);

// The first difference between the database and the expected schema (the
// whole schema, or the base database's), empty when there is none.
QString DifferenceSchema(QSqlDatabase db, bool baseSeulement);

// Lists compared line by line, for a message that names the first mismatch.
QString DifferenceListes(const QStringList& reelles, const QStringList& attendues);
