#pragma once

#include "DonneesVehicules.h"
#include "core/Systeme.h"

#include <QApplication>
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

struct Contexte;
// The separators of a workstation of that language: "." and "," in English,
// "," and U+202F elsewhere, as a French or Serbian machine gives them.
void SeparateursDeLaLangue(Contexte& contexte, const QString& langue);

// The whole of a capture program that fills a test database once and then
// draws its windows in each language named: `remplir(contexte, dossier)`
// gives what `capturer(contexte, exemple, dossier, langue)` needs.
template <typename Remplir, typename Capturer>
int ExecuterCapture(int argc, char** argv, const char* outil, Remplir remplir, Capturer capturer) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    const std::optional<ArgumentsCapture> arguments = LireArgumentsCapture(argc, argv, outil);
    if (!arguments) return 2;
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    const auto exemple = remplir(base.contexte, arguments->dossier);
    bool ok = true;
    for (const QString& langue : arguments->langues)
        ok = capturer(base.contexte, exemple, arguments->dossier, langue) && ok;
    return ok ? 0 : 1;
}
