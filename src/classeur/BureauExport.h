#pragma once

#include "core/OuvrirBureau.h"

#include <QString>
#include <functional>

class QWidget;

// What an export asks of the desktop: the name to save a workbook under, and
// the spreadsheet program that shows it once saved. Tests put their own
// answers in place of the real ones.
struct BureauExport {
    // The chosen file name, `nomPropose` offered first; empty when the user
    // cancels. `filtre` is "description|pattern", as the catalogues hold it.
    std::function<QString(const QString& nomPropose, const QString& filtre)> choisirFichier;
    // Opens the saved workbook with the desktop's program for it, and says
    // whether the opener confirmed that a program took it.
    std::function<IssueOuverture(const QString& chemin)> ouvrirFichier;
};

// The save dialog (it asks before replacing a file) and the desktop's
// document opener.
BureauExport BureauExportReel(QWidget* parent);
