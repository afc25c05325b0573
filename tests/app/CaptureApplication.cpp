// Draws the main window at the size of a 1366x768 screen, empty, its vehicle and
// expense menus, and with the vehicle, customise and global settings windows
// open in it, and the About box, into PNG files, to look at where they stand
// (not a test):
//
//     capture_application folder [language ...]
//
// Run it after the test fixture "base" has built the test database.
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/Frm_About.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    if (argc < 2) {
        std::fprintf(stderr, "usage: capture_application folder [language ...]\n");
        return 2;
    }
    QTemporaryDir dossier;
    Contexte base;
    if (!OuvrirBaseDeTest(base, CopierBaseDeTest(dossier))) return 1;
    const QString sortie = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(sortie);
    QStringList langues;
    for (int i = 2; i < argc; ++i)
        langues << QString::fromLocal8Bit(argv[i]);
    if (langues.isEmpty()) langues << QStringLiteral("FRA");
    MessagesScriptes messages;
    bool ok = true;
    for (const QString& langue : langues) {
        Contexte c;
        c.NomConnexion = base.NomConnexion;
        c.Messages = &messages;
        c.CodeLangue = langue;
        c.TitreApplication = QStringLiteral("Rovantis");
        MDIForm1 f(c);
        EnregistrerFenetresApplication(f);
        f.resize(1366, 740); // a maximised window on a 1366x768 screen, less the title bar
        f.AffLanguage(langue);
        f.AfficherBoutonAutresFrais();
        f.show();
        QApplication::processEvents();
        ok = f.grab().save(sortie + QStringLiteral("/%1-principale.png").arg(langue)) && ok;
        for (const char* nomMenu : {"Mnu_Vehicules", "Mnu_Depenses"}) {
            QMenu* menu = f.menu(QLatin1String(nomMenu));
            menu->popup(f.mapToGlobal(QPoint(0, 0)));
            QApplication::processEvents();
            ok = menu->grab().save(sortie + QStringLiteral("/%1-menu-%2.png").arg(langue, nomMenu)) && ok;
            menu->hide();
        }
        for (const char* commande : {"Mnu_VEListeVehicules", "Mnu_Personnaliser", "Mnu_ParametresGlobaux"}) {
            f.action(QLatin1String(commande))->trigger();
            QApplication::processEvents();
            ok = f.grab().save(sortie + QStringLiteral("/%1-principale-%2.png").arg(langue, commande)) && ok;
        }
        Frm_About about(c, &f);
        about.show();
        QApplication::processEvents();
        ok = about.grab().save(sortie + QStringLiteral("/%1-apropos.png").arg(langue)) && ok;
    }
    FermerBaseDeTest(base);
    return ok ? 0 : 1;
}
