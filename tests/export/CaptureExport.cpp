// Draws the export window with a few vehicles into PNG files, to look at it
// (not a test):
//
//     capture_export folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-export-onglet<N>.png, the window at the size it opens with, on
// each of its two tabs, and prints the sizes, to compare with the work area
// of a 1366x768 screen. Run it after the test fixture "base" has built the
// test database.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "export/Frm_ExportExcel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <cstdio>

namespace {

void remplir(const Contexte& c) {
    Inserer(c, "Fournisseurs", {{"foNom", "Garage Central"}, {"foType", 1}}, "foNoSeq");
    Inserer(c, "Fournisseurs", {{"foNom", "Station des Quatre Chemins"}, {"foType", 2}}, "foNoSeq");
    const QList<QStringList> exemples{{"101", "Camionnette", "Renault", "Master", "AB-123-CD"},
                                      {"102", "Berline", "Peugeot", "508", "EF-456-GH"},
                                      {"103", "Utilitaire", "Iveco", "Daily", "IJ-789-KL"}};
    for (const QStringList& e : exemples)
        AjouterVehicule(c, {{"veNumero", e.at(0).toInt()},
                            {"veType", e.at(1)},
                            {"veFabricant", e.at(2)},
                            {"veModele", e.at(3)},
                            {"veImmatriculation", e.at(4)}});
    Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}}, "gvNoSeq");
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    if (argc < 2) {
        std::fprintf(stderr, "usage: capture_export folder [language ...]\n");
        return 2;
    }
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dossier);
    remplir(base.contexte);
    QStringList langues;
    for (int i = 2; i < argc; ++i)
        langues << QString::fromLocal8Bit(argv[i]);
    if (langues.isEmpty()) langues << QStringLiteral("FRA");
    bool ok = true;
    for (const QString& langue : langues) {
        base.contexte.CodeLangue = langue;
        Frm_ExportExcel fenetre(base.contexte);
        fenetre.resize(fenetre.sizeHint());
        fenetre.show();
        for (int onglet = 0; onglet < 2; ++onglet) {
            fenetre.SSTab1()->setCurrentIndex(onglet);
            QApplication::processEvents();
            const QString chemin =
                dossier + QLatin1Char('/') + langue + QStringLiteral("-export-onglet%1.png").arg(onglet);
            std::printf("%s %dx%d\n", qPrintable(QFileInfo(chemin).fileName()), fenetre.width(),
                        fenetre.height());
            ok = fenetre.grab().save(chemin) && ok;
        }
    }
    return ok ? 0 : 1;
}
