#pragma once

// Reads a saved .xlsx back with an independent reader (python3-openpyxl), so
// that tests check what a spreadsheet program would find in the file rather
// than what the writer meant to put there.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

struct CelluleLue {
    QVariant valeur; // QString, double or QDate
    bool gras = false;
    double taille = 0;
    QString format; // the number format
};

struct ClasseurLu {
    bool ok = false;
    QString erreur;
    QStringList feuilles;
    QMap<QString, CelluleLue> cellules; // the first sheet's cells that hold a value, by "A1" reference
    QMap<QString, double> largeurs;     // the first sheet's set column widths, by letter
};

ClasseurLu LireClasseurXlsx(const QString& chemin);

// One part of the saved file as it is stored in it, e.g. the first sheet's
// XML "xl/worksheets/sheet1.xml"; empty, with `erreur` set, when it cannot be read.
QByteArray LirePartieClasseur(const QString& chemin, const QString& partie, QString* erreur = nullptr);
