#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Shared by the programs that draw windows into PNG files to look at them.

// Draws `fenetre` as it stands into the PNG file `chemin` and prints the
// file's name and the window's size, to compare with a 1366x768 screen.
bool EnregistrerCapture(QWidget& fenetre, const QString& chemin);

// A capture program's command line, "outil folder [language ...]": the folder
// (made if missing) and the languages, French when none is named. Without a
// folder it prints the usage and gives nothing.
struct ArgumentsCapture {
    QString dossier;
    QStringList langues;
};
std::optional<ArgumentsCapture> LireArgumentsCapture(int argc, char** argv, const char* outil);
