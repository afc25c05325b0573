#pragma once

#include "classeur/ClasseurXlsx.h"
#include "core/RequeteSql.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The services done on one vehicle, as the service-done command records
// them, and the workbook the history window exports.

// "number - make - model - year - registration" of the vehicle; empty when
// there is no such vehicle. Throws ErreurSql.
QString LigneVehiculeHistorique(const QSqlDatabase& db, int vehicule);

struct EntreeHistorique {
    int cle = 0;
    QDate date;
    double odometre = 0;
    QString service;
    QString note;
};

// The order of the history: newest first, and of one day the last recorded first.
OrdreTri OrdreHistorique();

// The services done on the vehicle in the history's order. Throws ErreurSql.
QList<EntreeHistorique> LireHistorique(const QSqlDatabase& db, int vehicule);

// The exported workbook: the vehicle line in A1 (bold, 14 points), the four
// column titles in row 2 (bold), then one row per service: the date as a date
// cell in the workstation's short form, the reading as a number, the service
// and the note.
ClasseurXlsx ClasseurHistorique(const QString& vehicule, const QStringList& entetes,
                                const QList<EntreeHistorique>& entrees, const QLocale& locale = QLocale());
