/*
 * Runs a short Python program in a child process for each read and turns what it prints into Qt
 * values. The cell reader passes its result as one JSON object on standard output, which is
 * unpacked into sheet names, cells and widths. The part reader passes the stored bytes through
 * untouched. Both block until the child ends, and both report failure from its exit code and error
 * output.
 */
#include "LectureClasseur.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

// JSON has no date type, so a date goes out as an object with one "date" key, which keeps it apart
// from a text cell that merely looks like a date. The time of day is dropped on the way.
const char* script = R"(
import datetime, json, sys
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        v = c.value
        if v is None:
            continue
        if isinstance(v, datetime.datetime):
            v = {"date": v.date().isoformat()}
        cells[c.coordinate] = {"value": v, "bold": bool(c.font.b), "size": c.font.sz or 0,
                               "format": c.number_format}
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
print(json.dumps({"sheets": wb.sheetnames, "cells": cells, "widths": widths}))
)";

// Debian's interpreter first: it is the one that sees Debian's openpyxl.
QString python() {
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3"))) return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

ClasseurLu LireClasseurXlsx(const QString& chemin) {
    ClasseurLu lu;
    QProcess processus;
    processus.start(python(), {QStringLiteral("-c"), QString::fromUtf8(script), chemin});
    // A child that never started or ran past 60 seconds makes the wait fail, while a Python
    // exception gives a non-zero exit code. The message joins the traceback and the process error,
    // since a failed start leaves standard error empty.
    if (!processus.waitForFinished(60000) || processus.exitCode() != 0) {
        lu.erreur = QString::fromUtf8(processus.readAllStandardError()) + processus.errorString() +
                    QStringLiteral(" (the reader needs python3-openpyxl: scripts/install-deps --tests)");
        return lu;
    }
    const QJsonObject racine = QJsonDocument::fromJson(processus.readAllStandardOutput()).object();
    for (const QJsonValue& f : racine.value(QStringLiteral("sheets")).toArray())
        lu.feuilles << f.toString();
    const QJsonObject cellules = racine.value(QStringLiteral("cells")).toObject();
    for (auto it = cellules.begin(); it != cellules.end(); ++it) {
        const QJsonObject c = it.value().toObject();
        CelluleLue cellule;
        const QJsonValue v = c.value(QStringLiteral("value"));
        // JSON numbers all arrive as double, so a cell holding 42 compares equal to 42.0 and not
        // to an int.
        if (v.isObject())
            cellule.valeur =
                QDate::fromString(v.toObject().value(QStringLiteral("date")).toString(), Qt::ISODate);
        else if (v.isDouble())
            cellule.valeur = v.toDouble();
        else
            cellule.valeur = v.toString();
        cellule.gras = c.value(QStringLiteral("bold")).toBool();
        cellule.taille = c.value(QStringLiteral("size")).toDouble();
        cellule.format = c.value(QStringLiteral("format")).toString();
        lu.cellules.insert(it.key(), cellule);
    }
    const QJsonObject largeurs = racine.value(QStringLiteral("widths")).toObject();
    for (auto it = largeurs.begin(); it != largeurs.end(); ++it)
        lu.largeurs.insert(it.key(), it.value().toDouble());
    // Set last, so the early return above leaves it false.
    lu.ok = true;
    return lu;
}

QByteArray LirePartieClasseur(const QString& chemin, const QString& partie, QString* erreur) {
    QProcess processus;
    // Writing to sys.stdout.buffer skips Python's text encoding, so the bytes arrive exactly as
    // unzipped. A part name absent from the archive raises KeyError and ends in the failure
    // branch.
    processus.start(
        python(), {QStringLiteral("-c"),
                   QStringLiteral("import sys, zipfile\n"
                                  "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                   chemin, partie});
    if (!processus.waitForFinished(60000) || processus.exitCode() != 0) {
        if (erreur) *erreur = QString::fromUtf8(processus.readAllStandardError()) + processus.errorString();
        return {};
    }
    return processus.readAllStandardOutput();
}
