// Draws every window and dialog, with every module on, into PNG files, to look
// at them (not a test):
//
//     capture_fenetres folder [language ...]
//
// For each language (French when none is named) it writes
// <language>-<window>.png into `folder`: a window of the work area within the
// main window of a 1366x768 screen, a dialog alone at the size it opens with,
// and prints each size. On a display of its own (Xvfb with a window manager)
// it shows the main window maximised and draws the whole screen instead, with
// what the window manager adds around each window. Run it after the test
// fixture "base" has built the test database.
#include "BaseDeTest.h"
#include "FenetresEssai.h"
#include "OutilsCapture.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    const std::optional<ArgumentsCapture> arguments = LireArgumentsCapture(argc, argv, "capture_fenetres");
    if (!arguments) return 2;
    QTemporaryDir dossier;
    Contexte base;
    if (!OuvrirBaseDeTest(base, CopierBaseDeTest(dossier))) return 1;
    const ExempleFenetres exemple = RemplirExemple(base);
    MessagesScriptes messages;
    const bool ecran = QGuiApplication::platformName() != QLatin1String("offscreen");
    bool ok = true;
    for (const QString& langue : arguments->langues) {
        for (const FenetreEssai& fenetre : FenetresEssai()) {
            Contexte c;
            PreparerContexteEssai(c, base.NomConnexion, &messages, langue);
            MDIForm1 principale(c);
            PreparerFenetresEssai(principale);
            principale.AffLanguage(langue);
            principale.AppliquerIndicateurs();
            if (ecran) {
                principale.showMaximized();
                ok = QTest::qWaitForWindowExposed(&principale) && ok;
                QTest::qWait(300);
            } else {
                principale.resize(1366, 740);
                principale.show();
            }
            QApplication::processEvents();
            QWidget* w = OuvrirFenetreEssai(fenetre, principale, exemple);
            if (!w) {
                std::printf("%s: not opened\n", qPrintable(fenetre.nom));
                ok = false;
                continue;
            }
            const QString chemin = arguments->dossier + QStringLiteral("/%1-%2.png").arg(langue, fenetre.nom);
            const QSize minimum = w->minimumSizeHint();
            const QSize souhaitee = w->sizeHint();
            std::printf("%s %dx%d, minimum %dx%d, preferred %dx%d\n", qPrintable(fenetre.nom), w->width(),
                        w->height(), minimum.width(), minimum.height(), souhaitee.width(),
                        souhaitee.height());
            if (ecran) {
                if (w->isWindow()) ok = QTest::qWaitForWindowExposed(w) && ok;
                QTest::qWait(400);
                std::printf("%s\n", qPrintable(chemin));
                ok = principale.screen()->grabWindow(0).save(chemin) && ok;
                if (w->isWindow()) w->close();
            } else if (qobject_cast<QMdiSubWindow*>(w)) {
                ok = EnregistrerCapture(principale, chemin) && ok;
            } else {
                ok = EnregistrerCapture(*w, chemin) && ok;
                w->close();
            }
            messages.montres.clear();
        }
    }
    FermerBaseDeTest(base);
    return ok ? 0 : 1;
}
