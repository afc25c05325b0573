// Draws the expense and revenue reports into files, to look at them (not a
// test):
//
//     capture_rapports_depenses_revenus folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-depenses.pdf, <language>-depenses-sans-detail.pdf and
// <language>-revenus.pdf with a PNG of each page (pdftoppm), and
// <language>-apercu.png, the expense report's preview window. Run it after
// the test fixture "base" has built the test database.
#include "FlotteDepenses.h"
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "reports/Rapport.h"
#include "reports/RapportDepenses.h"
#include "reports/RapportRevenus.h"
#include "reports/SortieRapport.h"

#include <QDir>
#include <QPrintPreviewDialog>

int main(int argc, char** argv) {
    return ExecuterCapture(
        argc, argv, "capture_rapports_depenses_revenus",
        [](Contexte& contexte, const QString&) {
            const FlotteDepenses f(contexte);
            const int client = Inserer(contexte, "Clients", {{"clNom", "Transports Roy"}}, "clNoSeq");
            AjouterRevenu(contexte, f.v11, client, 1, QDateTime(QDate(2025, 5, 1), QTime(10, 0)),
                          QDate(2025, 5, 1), 123456.78, "RV-1");
            AjouterRevenu(contexte, f.v11, 0, 2, QDateTime(), QDate(2025, 12, 31), 50, "RV-2");
            AjouterRevenu(contexte, f.v13, client, 2, QDateTime(), QDate(2025, 3, 3), 5, "RV-4");
            SelectionRapports s;
            s.ListeNoVehicule = {f.v11, f.v12, f.v13};
            s.periode = PeriodeRapport::Annee;
            s.annee = 2025;
            return s;
        },
        [](Contexte& contexte, const SelectionRapports& s, const QString& dossier, const QString& langue) {
            contexte.CodeLangue = langue;
            SeparateursDeLaLangue(contexte, langue);
            const QString prefixe = QDir(dossier).filePath(langue);
            bool ok = true;
            for (bool sansDetail : {false, true}) {
                Rapport depenses(DefinitionVehicules(), contexte);
                ok = PreparerRapportDepenses(depenses, s, sansDetail) &&
                     EcrirePdfEtImages(depenses,
                                       prefixe + (sansDetail ? "-depenses-sans-detail" : "-depenses")) &&
                     ok;
                if (sansDetail) continue;
                if (QPrintPreviewDialog* apercu = Apercu(depenses, false)) {
                    EnregistrerCapture(*apercu, prefixe + QStringLiteral("-apercu.png"));
                    apercu->close();
                }
            }
            Rapport revenus(DefinitionRapportRevenus(), contexte);
            return PreparerRapportRevenus(revenus, s, false) &&
                   EcrirePdfEtImages(revenus, prefixe + "-revenus") && ok;
        });
}
