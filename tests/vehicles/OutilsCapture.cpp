/*
 * Reads a capture program's arguments, sets the number separators of a language and saves a
 * window's picture, for the capture loop to combine.
 */
#include "OutilsCapture.h"
#include "core/Contexte.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <cstdio>

bool EnregistrerCapture(QWidget& fenetre, const QString& chemin) {
    // Pending layout and paint events run first, so the size printed and the picture are those of
    // the settled window.
    QApplication::processEvents();
    std::printf("%s %dx%d\n", qPrintable(QFileInfo(chemin).fileName()), fenetre.width(), fenetre.height());
    return fenetre.grab().save(chemin);
}

std::optional<ArgumentsCapture> LireArgumentsCapture(int argc, char** argv, const char* outil) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder [language ...]\n", outil);
        return std::nullopt;
    }
    ArgumentsCapture a;
    // argv comes in the system's local encoding, so an accented folder name needs this conversion.
    a.dossier = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(a.dossier);
    for (int i = 2; i < argc; ++i)
        a.langues << QString::fromLocal8Bit(argv[i]);
    if (a.langues.isEmpty()) a.langues << QStringLiteral("FRA");
    return a;
}

void SeparateursDeLaLangue(Contexte& contexte, const QString& langue) {
    const bool anglais = langue == QLatin1String("ANG");
    contexte.SeparateurDecimal = anglais ? QStringLiteral(".") : QStringLiteral(",");
    contexte.SeparateurMilliers = contexte.SeparateurMilliersMonetaire =
        anglais ? QStringLiteral(",") : QString(QChar(0x202F));
}
