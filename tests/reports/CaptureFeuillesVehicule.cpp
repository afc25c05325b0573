// Draws the two per-vehicle sheets into PNG files, to look at them (not a test):
//
//     capture_feuilles_vehicule folder [language ...]
//
// For each language (French when none is named) it writes into `folder`, for
// a distance-meter vehicle and an hour-meter one, <language>-depenses-<N>.pdf
// and <language>-comparatif-<N>.pdf with their pages as PNGs, and
// <language>-apercu.png, the preview window at the size it opens with. Run it
// after the test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "core/Systeme.h"
#include "reports/FeuillesVehicule.h"
#include "reports/RapportComparatif.h"
#include "reports/RapportDepensesConsommation.h"
#include "reports/SortieRapport.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>

// Seeds two vehicles with a year of readings, expenses and income, then renders their sheets once
// per requested language. The data is inserted a single time; only ctx.CodeLangue changes between
// passes, and both lists of sheets are rebuilt after it is set, since they are made from that
// shared context. Each sheet goes to EcrirePdfEtImages, and the first expense sheet is also
// captured in its preview window. The exit code is 2 when the arguments cannot be used, 1 when the
// database does not open and 0 otherwise.
int main(int argc, char** argv) {
    PreparerVerrouFirebird();
    QApplication application(argc, argv);
    const auto arguments = LireArgumentsCapture(argc, argv, "capture_feuilles_vehicule");
    if (!arguments) return 2;

    BaseVehicules base;
    if (!base.ouverte()) return 1;
    Contexte& ctx = base.contexte;
    const int camion = AjouterVehicule(ctx, {{"veNumero", 4711},
                                             {"veFabricant", "Mercedes-Benz"},
                                             {"veModele", "Actros 1845 LS"},
                                             {"veAnneeFabrication", "2021"},
                                             {"veType", "Tracteur routier"},
                                             {"veAchatLocation", 1},
                                             {"veCoutAchat", 128500},
                                             {"veLectureOdometreEn", 1}});
    const int grue = AjouterVehicule(ctx, {{"veNumero", 4712},
                                           {"veFabricant", "Liebherr"},
                                           {"veModele", "LTM 1090"},
                                           {"veAnneeFabrication", "2019"},
                                           {"veAchatLocation", 2},
                                           {"veLectureOdometreEn", 2}});
    // Both vehicles get the same entries and differ only in their readings: 152340 to 241887 is
    // 89547 on the truck, 1200 to 2950 is 1750 on the crane. The first reading is dated shortly
    // before 2026 and the second near its end.
    for (const auto& [cle, debut, fin] :
         {std::tuple{camion, 152340.0, 241887.0}, std::tuple{grue, 1200.0, 2950.0}}) {
        Inserer(ctx, "ReleveOdometre",
                {{"roNoVehicule", cle}, {"roDate", QDate(2025, 12, 20)}, {"roOdometre", debut}}, "roNoSeq");
        Inserer(ctx, "ReleveOdometre",
                {{"roNoVehicule", cle}, {"roDate", QDate(2026, 12, 10)}, {"roOdometre", fin}}, "roNoSeq");
        // One amount per expense kind, in the index order TableDuGenre uses. If the number of
        // kinds grew, the added entries would be 0; if it shrank, this line would no longer
        // compile.
        const std::array<double, NombreGenresDepense> montants{38765.43, 1234.5, 15890.1, 4420, 987.65, 2450};
        for (int g = 0; g < NombreGenresDepense; ++g) {
            const TableDepense& t = TableDuGenre(g);
            QVariantMap colonnes{{t.vehicule, cle}, {t.date, QDate(2026, 5, 4)}, {t.montant, montants.at(g)}};
            // Fuel purchases also carry a quantity; peQte is a column of that table, so the other
            // kinds must not receive it.
            if (g == DepensePleins) colonnes.insert("peQte", 24871.5);
            // The key column is derived from the two-letter prefix of the vehicle column:
            // "peNoVehicule" gives "pe" and then "peNoSeq". A table that broke this naming pattern
            // would need its key spelled out.
            Inserer(ctx, t.table, colonnes, QString::fromLatin1(t.vehicule).left(2) + "NoSeq");
        }
        Inserer(ctx, "Revenus",
                {{"rvNoVehicule", cle},
                 {"rvNoClient", 0},
                 {"rvTypeRevenu", 1},
                 {"rvDebutLocation", QDateTime(QDate(2026, 6, 1), QTime(8, 0))},
                 {"rvMontant", 51250.75}},
                "rvNoSeq");
    }
    SelectionRapports selection;
    selection.periode = PeriodeRapport::Annee;
    selection.annee = 2026;
    // A fixed day, so that the sheets do not change with the date of the run.
    const QDate aujourdhui(2026, 12, 14);

    for (const QString& langue : arguments->langues) {
        ctx.CodeLangue = langue;
        const QString prefixe = QDir(arguments->dossier).filePath(langue);
        // The lambda adapts the expense sheet to the signature FeuillesVehicules calls: it takes
        // the day as a last argument and drops it, because FeuilleDepensesConsommation has no use
        // for it. FeuilleComparatif already fits and is passed directly below.
        const QList<Rapport> depenses = FeuillesVehicules(
            ctx, {camion, grue}, selection, aujourdhui,
            [](const Contexte& c, int cle, const CalculCout& calcul, const SelectionRapports& s,
               const QDate&) { return FeuilleDepensesConsommation(c, cle, calcul, s); });
        const QList<Rapport> comparatifs =
            FeuillesVehicules(ctx, {camion, grue}, selection, aujourdhui, &FeuilleComparatif);
        // One index serves both lists, which relies on their being equally long and in the same
        // order; both are built from {camion, grue}. File numbers start at 1.
        for (int i = 0; i < depenses.size(); ++i) {
            EcrirePdfEtImages(depenses.at(i), prefixe + QStringLiteral("-depenses-%1").arg(i + 1));
            EcrirePdfEtImages(comparatifs.at(i), prefixe + QStringLiteral("-comparatif-%1").arg(i + 1));
        }
        // A null preview is skipped and the run goes on. The window is closed after its capture,
        // so previews do not pile up from one language to the next.
        if (QPrintPreviewDialog* apercu = Apercu(depenses.first(), false)) {
            EnregistrerCapture(*apercu, prefixe + QStringLiteral("-apercu.png"));
            apercu->close();
        }
    }
    return 0;
}
