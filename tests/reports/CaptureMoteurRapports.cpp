// Draws the engine's sample report into PNG files, to look at it (not a test):
//
//     capture_moteur_rapports folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-apercu.png, the preview window at the size it opens with, and
// <language>-page-<N>.png, each page of the PDF as pdftoppm draws it. Run it
// after the test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "core/Systeme.h"
#include "reports/Rapport.h"
#include "reports/SortieRapport.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <cstdio>

int main(int argc, char** argv) {
    PreparerVerrouFirebird();
    QApplication application(argc, argv);
    const auto arguments = LireArgumentsCapture(argc, argv, "capture_moteur_rapports");
    if (!arguments) return 2;

    BaseVehicules base;
    if (!base.ouverte()) return 1;
    QList<double> montants;
    for (int i = 0; i < 60; ++i)
        montants << 1000 + i * 13.37;
    AjouterPleinsEssai(base.contexte, 101, 2024, montants);
    AjouterPleinsEssai(base.contexte, 102, 2024, {1234.5, 99.99});
    AjouterPleinsEssai(base.contexte, 103, 2024, {});

    for (const QString& langue : arguments->langues) {
        base.contexte.CodeLangue = langue;
        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        if (!rapport.lire(RequeteRapportEssai(), {101, 103})) return 1;
        rapport.appliquerLangue({base.contexte.UniteDevise});
        rapport.appliquerJumeaux();
        rapport.legende("Section4", "Lbl_Critere", "101 - 103");

        const QString prefixe = QDir(arguments->dossier).filePath(langue);
        const QString pdf = prefixe + QStringLiteral(".pdf");
        std::printf("%s: %d pages\n", qPrintable(pdf), EcrirePdf(rapport, pdf));
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
                           prefixe + QStringLiteral("-page")});
        if (QPrintPreviewDialog* apercu = Apercu(rapport, false)) {
            EnregistrerCapture(*apercu, prefixe + QStringLiteral("-apercu.png"));
            apercu->close();
        }
    }
    return 0;
}
