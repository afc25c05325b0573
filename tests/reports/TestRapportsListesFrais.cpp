// The repair detail report, printed from the repairs window's selection and
// from the reports window's vehicles and period, and the tyre list printed
// from the tyre-purchase window exactly as its grid stands.

#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "costs/Frm_PneusAchat.h"
#include "costs/Frm_Reparations.h"
#include "costs/ImpressionsFrais.h"
#include "reports/Frm_Rapports.h"
#include "reports/ImpressionsListesFrais.h"
#include "reports/Rapport.h"
#include "reports/RapportDetailReparations.h"
#include "reports/RapportListePneus.h"
#include "reports/SortieRapport.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "vehicles/DonneesVehicules.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A total of these reports may end with a word after its amount.
const QString suiteLibre = QStringLiteral("\\S*");

// Two vehicles, 11 in group "Nord" and 12 in none, and three repairs:
// - a: vehicle 11 on 10.03.2025, recorded at 250 while its lines add up to
//   230: a part (2 x 40.50), a part since deleted (19.50), labour
//   (1.5 x 60) and a towing (39.50);
// - b: vehicle 12 on 31.12.2025, at a supplier since removed, no line, 75.25;
// - c: vehicle 11 on 01.01.2026, 10, one labour line.
struct Reparations {
    // These are generated row keys, not the visible vehicle numbers 11 and 12; the requests below
    // take keys. They stay 0 until the fixture fills them.
    int vehicule11 = 0;
    int vehicule12 = 0;
    int a = 0;
    int b = 0;
    int c = 0;
};

// Fills the tables in dependency order: group, vehicles, supplier, parts, then repairs and their
// lines. The part and the supplier that must be missing are inserted first and deleted at the end,
// so the rows that used them keep keys that match nothing.
Reparations reparations(const Contexte& ctx) {
    Reparations r;
    const int nord = Inserer(ctx, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    auto vehicule = [&](int numero) {
        return AjouterVehicule(ctx, {{"veNumero", numero},
                                     {"veFabricant", "Fiat"},
                                     {"veModele", "Ducato"},
                                     {"veAnneeFabrication", "2019"},
                                     {"veType", "Fourgon"},
                                     {"veImmatriculation", QStringLiteral("AB-%1").arg(numero)}});
    };
    r.vehicule11 = vehicule(11);
    r.vehicule12 = vehicule(12);
    // Membership is a row of its own, so vehicle 12 is without a group simply because no such row
    // is added for it.
    Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", nord}, {"dgvNoVehicule", r.vehicule11}}, "dgvNoSeq");
    // All three repairs take this supplier, so its deletion below leaves a, b and c alike without
    // a supplier row.
    const int garage = Inserer(ctx, "Fournisseurs", {{"foNom", "Garage Disparu"}, {"foType", 1}}, "foNoSeq");
    const int filtre =
        Inserer(ctx, "Pieces", {{"piNumero", "P-100"}, {"piDescription", "Filtre"}}, "piNoSeq");
    const int perdue =
        Inserer(ctx, "Pieces", {{"piNumero", "P-200"}, {"piDescription", "Perdue"}}, "piNoSeq");
    // The invoice number is the first three letters of the description in capitals, "Freins"
    // giving "FRE". The meter reads 1000 for every repair until a test updates it.
    auto reparation = [&](int vehicule, const QDate& date, double cout, const QString& description) {
        return Inserer(ctx, "Reparations",
                       {{"reNoVehicule", vehicule},
                        {"reNoFournisseur", garage},
                        {"reDate", date},
                        {"reCout", cout},
                        {"reDescription", description},
                        {"reNoFacture", description.left(3).toUpper()},
                        {"reOdometre", 1000}},
                       "reNoSeq");
    };
    // The kind is 1 for a part, 2 for labour and 3 for the others. Only kind 1 gets a part key,
    // the rest pass 0, and the free description is filled only for the towing. The amount is not
    // stored here: it is the quantity times the unit cost.
    auto ligne = [&](int reparation, int genre, int piece, double qte, double coutUn,
                     const QString& autre = {}) {
        Inserer(ctx, "DetailReparation",
                {{"drNoReparation", reparation},
                 {"drTypeFrais", genre},
                 {"drNoPiece", piece},
                 {"drQte", qte},
                 {"drCoutUn", coutUn},
                 {"drDescrAutres", autre}},
                "drNoSeq");
    };
    // The recorded 250 is deliberately not the sum of the lines (81 + 19.50 + 90 + 39.50 = 230),
    // so a printed 250 can only come from the repair itself.
    r.a = reparation(r.vehicule11, QDate(2025, 3, 10), 250, "Freins");
    ligne(r.a, 1, filtre, 2, 40.5);
    ligne(r.a, 1, perdue, 1, 19.5);
    ligne(r.a, 2, 0, 1.5, 60);
    ligne(r.a, 3, 0, 1, 39.5, "Remorquage");
    r.b = reparation(r.vehicule12, QDate(2025, 12, 31), 75.25, "Pneu crevé");
    r.c = reparation(r.vehicule11, QDate(2026, 1, 1), 10, "Contrôle");
    ligne(r.c, 2, 0, 1, 10);
    // Both deletions must follow the inserts above, which need the keys of the part and of the
    // supplier.
    ExecuterSql(ctx.ConnexionDBase(), "DELETE FROM Pieces WHERE piNoSeq = ?", {perdue});
    ExecuterSql(ctx.ConnexionDBase(), "DELETE FROM Fournisseurs WHERE foNoSeq = ?", {garage});
    return r;
}

// Builds, prepares and renders one report. A failed preparation gives an empty list, on which a
// check that some text is absent would pass, so each caller also checks for something that must be
// present.
QStringList rendre(BaseVehicules& base, const RequeteSql& requete, PagesReparations pages,
                   const QString& periode = {}) {
    Rapport rapport(DefinitionDetailReparations(), base.contexte);
    if (!PreparerDetailReparations(rapport, requete, pages, periode)) return {};
    return RendrePdf(rapport, base.dossier);
}

// Closing is not enough for a dialog that deletes itself through deleteLater: its deletion waits
// for an event loop. Sending the deferred deletions here, for all receivers, makes it happen
// before the next check of the open previews.
void fermerApercus() {
    for (QPrintPreviewDialog* a : apercusOuverts())
        a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test opens its own database, so no rows pass from one to the next. What they do share is
// the process: the default locale, the registered print handlers and any preview left open. A test
// that replaces a handler therefore registers the usual ones again, and previews are closed after
// each test.
class TestRapportsListesFrais : public QObject {
    Q_OBJECT

private slots:
    // The handlers must be registered before a window's print button is clicked, since the windows
    // reach the reports through them. The fixed locale keeps the results independent of the
    // machine's own.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        EnregistrerImpressionsListesFrais();
    }
    // Runs after every test function and every data row, also when a check failed and returned
    // early, so a preview left open cannot be counted by the next test.
    void cleanup() { fermerApercus(); }

    // From the repairs window: one repair per page under the page title,
    // its lines by kind with their subtotals, the recorded total, and no
    // grand total; a repair without lines at a supplier since removed, on a
    // vehicle without a group, still prints.
    void reparationsChoisiesUneParPage() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Reparations r = reparations(base.contexte);
        // The keys are given as b then a, yet a is expected on the first page: the order comes
        // from the statement, not from the list.
        const QStringList pages = rendre(base, RequeteReparationsChoisies(base.contexte, {r.b, r.a}),
                                         PagesReparations::FenetreReparations);
        QCOMPARE(pages.size(), 2);
        for (const QString& page : pages)
            QVERIFY(page.contains("Détail de réparation"));
        const QString& a = pages.at(0);
        QVERIFY(a.contains("11 - Fiat - Ducato - 2019"));
        QVERIFY(!a.contains("AB-11")); // the registration is the reports window's
        QVERIFY(a.contains("Nord"));
        QVERIFY(a.contains("Fourgon"));
        for (const char* genre : {"Pièce", "Main d'oeuvre", "Autres"})
            QVERIFY2(a.contains(genre), genre);
        // A part found in its table prints as number and description. A line without one shows N/A
        // in that column, as the labour line does.
        QVERIFY(a.contains("P-100 - Filtre"));
        QVERIFY(a.contains("N/A"));
        QVERIFY(a.contains("Remorquage"));
        // The subtotals are 2 x 40.50 + 19.50 = 100.50 for the parts, 1.5 x 60 = 90.00 for the
        // labour and 39.50 for the towing. The deleted part's 19.50 still counts, since quantity
        // and unit cost are on the line and not on the part.
        QCOMPARE(montantsApres({a}, "Total :", suiteLibre), QStringList({"100.50", "90.00", "39.50"}));
        // The recorded 250.00 prints here, not the 230.00 that the three subtotals add up to.
        QCOMPARE(montantsApres({a}, "Total de la réparation :", suiteLibre), QStringList{"250.00"});
        const QString& b = pages.at(1);
        QVERIFY(b.contains("Pneu crevé"));
        // Without lines there is no kind to group by, so not one subtotal prints, while the
        // recorded total still does.
        QVERIFY(!b.contains("Total :"));
        QCOMPARE(montantsApres({b}, "Total de la réparation :", suiteLibre), QStringList{"75.25"});
        // The grand total and the period belong to the reports window's layouts; this call passes
        // no period text either.
        QVERIFY(!pages.join("").contains("Grand total"));
        QVERIFY(!pages.join("").contains("Période"));
    }

    // A quantity single precision keeps only nearly (1.3 is 1.29999995,
    // 2.675 is 2.67499995): each line prints the typed quantity and that
    // quantity times its unit cost, and its kind's total sums those.
    void quantitesSimplePrecision() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        const int vehicule = AjouterVehicule(c, {{"veNumero", 21}});
        // A recorded cost of 0 keeps the repair's own total from being mistaken for a sum of the
        // lines.
        const int re =
            Inserer(c, "Reparations",
                    {{"reNoVehicule", vehicule}, {"reDate", QDate(2025, 3, 1)}, {"reCout", 0}}, "reNoSeq");
        // The first two products fall on half a cent: 1.3 x 1234.65 = 1605.045 and 3.3 x 1234.65 =
        // 4074.345. The slightest loss in the quantity tips them down instead of up, which makes
        // the precision visible in print.
        for (const auto& [qte, cout] : {std::pair{1.3, 1234.65}, std::pair{3.3, 1234.65},
                                        std::pair{12.35, 2000.01}, std::pair{2.675, 1000.0}})
            Inserer(c, "DetailReparation",
                    {{"drNoReparation", re}, {"drTypeFrais", 2}, {"drQte", qte}, {"drCoutUn", cout}},
                    "drNoSeq");
        const QStringList pages =
            rendre(base, RequeteReparationsChoisies(c, {re}), PagesReparations::FenetreReparations);
        const QString texte = pages.join("");
        for (const char* montant : {"1 605.05", "4 074.35", "24 700.12", "2.68", "2 675.00"})
            QVERIFY2(texte.contains(montant), qPrintable(texte));
        // These are the amounts the nearly kept quantities would give: 1.29999995 x 1234.65 is
        // just under 1605.045 and rounds down to 1 605.04.
        QVERIFY2(!texte.contains("1 605.04") && !texte.contains("4 074.34"), qPrintable(texte));
        // The products are added before rounding: 1605.045 + 4074.345 + 24700.1235 + 2675 =
        // 33054.5135, printed as 33 054.51. Adding the four printed amounts would give 33 054.52,
        // so a total built from rounded lines fails here.
        QCOMPARE(montantsApres(pages, "Total :", suiteLibre), QStringList{"33 054.51"});
    }

    // Every number in the workstation's separators: the reading whole and
    // grouped on a distance meter, with its decimals on an hour meter, and
    // the quantities with their two decimals.
    void nombresSelonLePoste_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("virgule"); // "," and U+202F, else "." and ","
        QTest::addColumn<int>("compteur"); // 1 distance, 2 hours
        QTest::addColumn<QStringList>("attendus");
        // The reading stored is 13500.6, so a distance meter shows it rounded to 13 501. The
        // labour line reads quantity, N/A for the part, unit cost and amount: 1.5 x 60 = 90.
        QTest::newRow("French") << "FRA" << true << 1
                                << QStringList{"Odomètre : 13 501", "1,50 N/A 60,00 90,00", "2,00 P-100"};
        QTest::newRow("English") << "ANG" << false << 1
                                 << QStringList{"13 501", "1.50 N/A 60.00 90.00", "2.00 P-100"};
        // On an hour meter the same 13500.6 keeps its decimals and gains a second one, 13 500,60,
        // where a distance would be rounded.
        QTest::newRow("Serbian, hours")
            << "SER" << true << 2 << QStringList{"13 500,60", "1,50 ", "2,00 P-100"};
        QTest::newRow("English, hours")
            << "ANG" << false << 2 << QStringList{"13 500.60", "1.50 ", "2.00 P-100"};
    }

    void nombresSelonLePoste() {
        QFETCH(QString, langue);
        QFETCH(bool, virgule);
        QFETCH(int, compteur);
        QFETCH(QStringList, attendus);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        const Reparations r = reparations(c);
        // Replaces the fixture's 1000 by a reading that has both a thousands group and a decimal,
        // so that grouping and rounding each leave a trace in the text.
        ExecuterSql(c.ConnexionDBase(), "UPDATE Reparations SET reOdometre = 13500.6 WHERE reNoSeq = ?",
                    {r.a});
        // There is no condition, so both vehicles change their meter kind; only repair a is
        // printed.
        ExecuterSql(c.ConnexionDBase(), "UPDATE Vehicules SET veLectureOdometreEn = ?", {compteur});
        c.CodeLangue = langue;
        c.SeparateurDecimal = virgule ? "," : ".";
        // The plain and the monetary thousands separators are separate settings; both are set so
        // that readings and amounts follow the same convention. All of this must precede the
        // rendering, which reads the context.
        c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
        QString texte =
            rendre(base, RequeteReparationsChoisies(c, {r.a}), PagesReparations::FenetreReparations)
                .join("\n");
        // Narrow and ordinary no-break spaces become plain ones, and runs of spaces shrink to one,
        // so the expected texts can span several columns of a line whatever the gap between them.
        texte.replace(QChar(0x202F), ' ').replace(QChar(0xA0), ' ');
        texte.replace(QRegularExpression("[ ]+"), " ");
        for (const QString& attendu : attendus)
            QVERIFY2(texte.contains(attendu), qPrintable(attendu + " in\n" + texte));
        // Digits without a group separator would mean that the reading was printed raw.
        QVERIFY2(!texte.contains("13500"), qPrintable(texte));
    }

    // From the reports window: the repairs of the chosen vehicles within the
    // year, 31 December included, under the report header with the period, and
    // the grand total of the recorded totals, each repair counted once.
    void reparationsDeLaPeriode_data() {
        // With one repair per page, the two repairs of 2025 take a page each and the grand total a
        // third; in sequence, everything fits on one.
        QTest::addColumn<bool>("unSeul");
        QTest::addColumn<int>("nombrePages");
        QTest::newRow("à la suite") << false << 1;
        // The grand total follows the last repair's page break.
        QTest::newRow("une par page") << true << 3;
    }
    void reparationsDeLaPeriode() {
        QFETCH(bool, unSeul);
        QFETCH(int, nombrePages);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Reparations r = reparations(base.contexte);
        SelectionRapports selection;
        // Vehicle 12 is listed first, yet the totals below are expected with vehicle 11's first,
        // so the order of the selection does not decide the order of printing.
        selection.ListeNoVehicule = {r.vehicule12, r.vehicule11};
        // The year 2025 keeps a (10 March) and b (31 December, its last day) and drops c, dated
        // the very next day.
        selection.periode = PeriodeRapport::Annee;
        selection.annee = 2025;
        // The period reaches the report as a ready text. The selection alone filters the repairs,
        // so the two must be kept in agreement by the caller.
        const QStringList pages =
            rendre(base, RequeteReparationsPeriode(base.contexte, selection),
                   unSeul ? PagesReparations::UneParPage : PagesReparations::ALaSuite, "Année 2025");
        QCOMPARE(pages.size(), nombrePages);
        const QString tout = pages.join("");
        QCOMPARE(montantsApres(pages, "Total de la réparation :", suiteLibre),
                 QStringList({"250.00", "75.25"}));
        QVERIFY(tout.contains("11 - Fiat - Ducato - 2019 - AB-11"));
        QVERIFY(!tout.contains("Contrôle"));
        // The recorded totals are added: 250.00 + 75.25 = 325.25. Repair a has four lines; adding
        // its 250.00 once per line would give 1 075.25.
        QCOMPARE(montantsApres(pages, "Grand total :", suiteLibre), QStringList{"325.25"});
        // The report title and the period print only when the repairs follow one another; with one
        // repair per page both are left out.
        QCOMPARE(tout.contains("Année 2025"), !unSeul);
        QCOMPARE(tout.contains("Détail de réparation(s)"), !unSeul);
    }

    // Decimals hidden: unit costs, line totals, subtotals, the repair total and
    // the grand total print as whole numbers.
    void jumeauxSansDecimales() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Reparations r = reparations(base.contexte);
        // The setting is a text, "1" for hidden decimals, and must be set before the report is
        // built from the context.
        base.contexte.NePasAfficherDecimales = "1";
        SelectionRapports selection;
        // No period is chosen here, and the default one lets through both of vehicle 11's repairs,
        // though one is of 2025 and the other of 2026. Hence 250 + 10 = 260 below.
        selection.ListeNoVehicule = {r.vehicule11};
        const QStringList pages =
            rendre(base, RequeteReparationsPeriode(base.contexte, selection), PagesReparations::ALaSuite);
        QCOMPARE(montantsApres(pages, "Total de la réparation :", suiteLibre), QStringList({"250", "10"}));
        QCOMPARE(montantsApres(pages, "Grand total :", suiteLibre), QStringList{"260"});
        // Only the labour of repair a is checked, 1.5 x 60 = 90, because the other two subtotals,
        // 100.50 and 39.50, lie halfway between whole numbers.
        QVERIFY(montantsApres(pages, "Total :", suiteLibre).contains("90"));
        // Quantities, first on their lines, keep their decimals; no amount does.
        for (QString ligne : pages.join("\n").split('\n')) {
            // Removes one leading quantity, so that "1.50 N/A 60 90" leaves "N/A 60 90". The line
            // is trimmed first because the pattern is anchored at its start, and the pattern wants
            // a space after the number, so an amount alone on its line is not removed.
            ligne = ligne.trimmed().remove(QRegularExpression("^[0-9]+\\.[0-9]{2}\\s"));
            // Looks for a digit, a point and exactly two digits. A date written with points, such
            // as 10.03.2025, would match as well.
            QVERIFY2(!ligne.contains(QRegularExpression("[0-9]\\.[0-9]{2}\\b")), qPrintable(ligne));
        }
    }

    // Each language's captions and kind labels; a code without texts prints
    // the design texts rather than nothing.
    void langues_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("textes");
        QTest::newRow("ANG") << "ANG"
                             << QStringList{"Detailed repair",        "Parts",        "Labor",  "Others",
                                            "Total cost of repair :", "Cost/unit($)", "Class :"};
        QTest::newRow("ESP") << "ESP" << QStringList{"Reparación detallada", "Partes", "Trabajo", "Clase :"};
        // The design texts are not the French captions: here the total reads "Coût total de la
        // réparation :", where a French report has "Total de la réparation :". This row thus tells
        // a fallback to the design from a fallback to French.
        QTest::newRow("LA2") << "LA2"
                             << QStringList{"Details de réparation", "Pièce", "Main d'oeuvre", "Coût un.",
                                            "Coût total de la réparation :"};
    }
    void langues() {
        QFETCH(QString, code);
        QFETCH(QStringList, textes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Reparations r = reparations(base.contexte);
        base.contexte.CodeLangue = code;
        const QString page = rendre(base, RequeteReparationsChoisies(base.contexte, {r.a}),
                                    PagesReparations::FenetreReparations)
                                 .join("");
        for (const QString& texte : textes)
            QVERIFY2(page.contains(texte), qPrintable(texte));
    }

    // A statement the database refuses is told and prints nothing.
    void requeteRefusee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        RequeteSql requete = RequeteReparationsChoisies(base.contexte, {1});
        // The added condition brings its own value for its placeholder, so the number of bound
        // values stays right and the unknown column is the only reason for the refusal.
        requete.conditions << ConditionSql{"reColonneInconnue = ?", {1}};
        Rapport rapport(DefinitionDetailReparations(), base.contexte);
        QVERIFY(!PreparerDetailReparations(rapport, requete, PagesReparations::FenetreReparations));
        // Exactly one message: the failure is told once, by the preparation, and the caller has
        // nothing to add.
        QCOMPARE(base.messages.montres.size(), 1);
        // Writing the report after the failed preparation must give 0, the count for a report with
        // nothing to print.
        QCOMPARE(EcrirePdf(rapport, base.dossier.filePath("refus.pdf")), 0);
    }

    // The repairs window's buttons preview every selected block's repairs;
    // with nothing selected they warn and open nothing.
    void depuisLaFenetreDesReparations() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        reparations(base.contexte);
        Frm_Reparations f(base.contexte);
        // The rows must be loaded before they can be counted or selected.
        f.charger();
        f.AffLanguage("FRA");
        QCOMPARE(f.lTotalRecords(), 3);
        auto* apercu = f.findChild<QPushButton*>("Cmd_PrintDetailReparation(0)");
        QVERIFY(apercu && apercu->isEnabled());
        QCOMPARE(f.findChild<QGroupBox*>("Frame_PrintRep")->title(), QString("Détail des réparations"));
        // Rows 0 and 2 form two separate blocks with row 1 left out, so the button has to gather
        // both. They are still expected in a single preview.
        f.grille()->activerLigne(0);
        f.grille()->ajouterBloc(2, 2);
        apercu->click();
        const QList<QPrintPreviewDialog*> ouverts = apercusOuverts();
        QCOMPARE(ouverts.size(), 1);
        QCOMPARE(ouverts.first()->windowTitle(), QString("Détail de réparation(s)"));
        // The first preview must be gone before the second half, which expects none to be open.
        fermerApercus();

        f.grille()->clearSelection();
        apercu->click();
        QVERIFY(apercusOuverts().isEmpty());
        // The list holds every message since the start, so this also proves that the first click,
        // with rows selected, showed none.
        QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner une ligne."});
    }

    // The reports window's pair prints the selected vehicles' repairs; with
    // no vehicle selected it warns and opens nothing.
    void depuisLaFenetreDesRapports() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        reparations(base.contexte);
        Frm_Rapports f(base.contexte);
        f.show();
        auto* apercu = f.findChild<QPushButton*>("Cmd_PrintDetailReparation(0)");
        QVERIFY(apercu && apercu->isEnabled());
        // The box is checked so that the preview is also opened with this option on.
        f.findChild<QCheckBox*>("Chk_UnSeulReleve")->setChecked(true);
        f.fpSpread1()->clearSelection();
        // One block from the first row to the last selects every vehicle.
        f.fpSpread1()->ajouterBloc(0, f.fpSpread1()->model()->rowCount() - 1);
        apercu->click();
        QCOMPARE(apercusOuverts().size(), 1);
        fermerApercus();

        f.fpSpread1()->clearSelection();
        apercu->click();
        QVERIFY(apercusOuverts().isEmpty());
        QCOMPARE(base.textesMontres().size(), 1);
    }

    // The tyre list prints the grid's rows in the grid's order: after a search
    // and a sort by supplier, descending, a purchase at a supplier since
    // removed included. Its frame shows on the tyre list's server only.
    void listePneusCommeLaGrille() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        c.NomServeurListePneus = "SRV-PNEUS";
        // The trailing spaces are part of the case: the frame must show although the two names
        // differ by them, so the comparison has to ignore them.
        c.ConfigPosteCourant.NomServeur = "SRV-PNEUS  ";
        const int v = AjouterVehicule(c, {{"veNumero", 7}, {"veFabricant", "Iveco"}});
        const int w = AjouterVehicule(c, {{"veNumero", 8}, {"veFabricant", "Renault"}});
        QList<int> fournisseurs;
        for (const char* nom : {"Alpha", "Beta", "Gamma", "Delta"})
            fournisseurs << Inserer(c, "Fournisseurs", {{"foNom", nom}, {"foType", 3}}, "foNoSeq");
        // Each entry is a vehicle key, a position in the supplier list, a brand and an invoice
        // number. The brands are chosen for the search below: "MI*" takes Michelin and Mirage and
        // leaves Pirelli out.
        const QList<std::tuple<int, int, const char*, const char*>> achats{{v, 0, "Michelin", "F1"},
                                                                           {v, 1, "Michelin", "F2"},
                                                                           {w, 2, "Michelin", "F3"},
                                                                           {w, 2, "Pirelli", "F4"},
                                                                           {v, 3, "Mirage", "F5"}};
        // Beta is removed once its purchase F2 is recorded.
        int jour = 0;
        // Each purchase is dated one day after the one before, from 1 May for F1 to 5 May for F5,
        // so no two share a date.
        for (const auto& [vehicule, fournisseur, marque, facture] : achats)
            Inserer(c, "PneusAchat",
                    {{"paNoVehicule", vehicule},
                     {"paNoFournisseur", fournisseurs.at(fournisseur)},
                     {"paDate", QDate(2025, 5, 1).addDays(jour++)},
                     {"paMarque", marque},
                     {"paNoFacture", facture},
                     {"paQte", 4},
                     {"paCout", 480},
                     {"paNote", QStringLiteral("note %1").arg(facture)}},
                    "paNoSeq");
        ExecuterSql(c.ConnexionDBase(), "DELETE FROM Fournisseurs WHERE foNoSeq = ?", {fournisseurs.at(1)});

        // This handler stands in for the preview and keeps a copy of the statement the window
        // hands over. It refers to a local variable, so it must be replaced before the test ends.
        RequeteSql imprimee;
        EnregistrerImpressionListePneus(
            [&](Contexte&, const RequeteSql& requete, bool, QWidget*) { imprimee = requete; });
        Frm_PneusAchat f(c);
        f.charger();
        f.AffLanguage("ANG");
        // Title and button stay French although the language is English. On the tyre list's server
        // the window also has another title than elsewhere, where it is "Achat de pneus".
        QCOMPARE(f.windowTitle(), QString("Pneus en cours"));
        // The window is never shown, so visibility would be false in any case; isHidden is true
        // only for a widget hidden explicitly, which is what tells the two servers apart.
        QVERIFY(!f.findChild<QGroupBox*>("Frame_PrintPneus")->isHidden());
        QCOMPARE(f.findChild<QPushButton*>("Cmd_Print(1)")->text(), QString("Impression"));
        // Setting the text is followed by an explicit refresh, which applies the search. The
        // capitals must also match "Michelin", so case does not count.
        f.liste()->boite(5)->setText("MI*");
        f.liste()->RefreshRequete();
        // The first click on the supplier heading sorts ascending, the second reverses the order.
        emit f.grille()->enteteClique(1);
        emit f.grille()->enteteClique(1);
        QStringList grille;
        // Column 8 is the invoice number, unique to each purchase, which makes it enough to
        // compare rows and their order.
        for (int i = 0; i < f.grille()->model()->rowCount(); ++i)
            grille << f.grille()->model()->index(i, 8).data().toString().trimmed();
        // Four of the five purchases remain: F4, the Pirelli one, is filtered out, while F2 stays
        // although its supplier is gone.
        QCOMPARE(grille.size(), 4);
        f.findChild<QPushButton*>("Cmd_Print(0)")->click();
        // Puts the usual handlers back, since the registration outlives this test.
        EnregistrerImpressionsListesFrais();

        Rapport rapport(DefinitionListePneus(), c);
        QVERIFY(PreparerListePneus(rapport, imprimee));
        QStringList imprimees;
        const int facture = rapport.donnees().colonne("paNoFacture");
        for (qsizetype i = 0; i < rapport.donnees().lignes.size(); ++i)
            imprimees << rapport.donnees().valeur(i, facture).toString();
        // Compares the rows fetched with the captured statement to those of the grid, order
        // included, before any layout comes into play.
        QCOMPARE(imprimees, grille);
        QVERIFY(rapport.definition().paysage);
        const QString texte = RendrePdf(rapport, base.dossier).join("");
        // Each invoice number must appear after the one before it. Starting at -1 also catches a
        // missing one, because indexOf then returns -1, which is not greater.
        qsizetype avant = -1;
        for (const QString& f : grille) {
            const qsizetype ici = texte.indexOf(f);
            QVERIFY2(ici > avant, qPrintable(f));
            avant = ici;
        }
        // Bound under the report's names, French design texts in English too.
        for (const char* attendu : {"Liste de pneus", "Fournisseur", "Entreposage", "Détaillant - Gamma",
                                    "7 - Iveco", "note F1", "480.00"})
            QVERIFY2(texte.contains(attendu), attendu);
    }

    // The parts are joined by " - " and a missing one takes its separator with it: no model gives
    // "5 - Kia - 2010", and a number alone has no dash at all.
    void listePneusTitres_data() {
        QTest::addColumn<QVariantMap>("vehicule");
        QTest::addColumn<QString>("titre");
        QTest::newRow("every part") << QVariantMap{{"veNumero", 1},
                                                   {"veFabricant", "Kia"},
                                                   {"veModele", "Rio"},
                                                   {"veAnneeFabrication", "2020"}}
                                    << "1 - Kia - Rio - 2020";
        QTest::newRow("the number alone") << QVariantMap{{"veNumero", 7654321}} << "7654321";
        QTest::newRow("no model") << QVariantMap{{"veNumero", 5},
                                                 {"veFabricant", "Kia"},
                                                 {"veAnneeFabrication", "2010"}}
                                  << "5 - Kia - 2010";
        QTest::newRow("long, over several lines") << QVariantMap{{"veNumero", 2040},
                                                                 {"veFabricant", "Mercedes-Benz"},
                                                                 {"veModele", "Sprinter 316 CDI"},
                                                                 {"veAnneeFabrication", "2021"}}
                                                  << "2040 - Mercedes-Benz - Sprinter 316 CDI - 2021";
    }

    // The tyre list names the vehicle by the parts it has, as its grid does.
    void listePneusTitres() {
        QFETCH(QVariantMap, vehicule);
        QFETCH(QString, titre);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        c.NomServeurListePneus = "SRV-PNEUS";
        c.ConfigPosteCourant.NomServeur = "SRV-PNEUS";
        // The purchase has no supplier at all and must still give its row, as the count below
        // requires.
        Inserer(c, "PneusAchat",
                {{"paNoVehicule", AjouterVehicule(c, vehicule)},
                 {"paDate", QDate(2025, 5, 1)},
                 {"paMarque", "Michelin"},
                 {"paQte", 4},
                 {"paCout", 480}},
                "paNoSeq");
        RequeteSql imprimee;
        EnregistrerImpressionListePneus(
            [&](Contexte&, const RequeteSql& requete, bool, QWidget*) { imprimee = requete; });
        Frm_PneusAchat f(c);
        f.charger();
        f.findChild<QPushButton*>("Cmd_Print(0)")->click();
        EnregistrerImpressionsListesFrais();

        Rapport rapport(DefinitionListePneus(), c);
        QVERIFY(PreparerListePneus(rapport, imprimee));
        QCOMPARE(rapport.donnees().lignes.size(), 1);
        QCOMPARE(rapport.donnees().valeur(0, rapport.donnees().colonne("Vehicule")).toString(), titre);
        const QStringList lignes = RendrePdf(rapport, base.dossier);
        // A title too long for one line wraps within its column, never cut.
        QString texte = lignes.join("\n");
        // A wrapped title comes back with line breaks in it; turning every run of white space into
        // one space joins it again for the comparison.
        texte.replace(QRegularExpression("\\s+"), " ");
        QVERIFY2(texte.contains(titre), qPrintable(texte));
        // A separator left behind by a missing last part, as in "7654321 -", would show here.
        QVERIFY(!texte.contains(titre + " -"));
        // U+2026 is the ellipsis that marks a text cut to fit its column.
        QVERIFY2(!texte.contains(QChar(0x2026)), qPrintable(texte));
    }

    // The tyre list prints each language's tyre type and a supplier's type
    // and name whole, its cost in the workstation's separators, and the cost
    // as a whole number when decimals are hidden.
    void listePneusEntiere_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("virgule"); // "," and U+202F, else "." and ","
        QTest::addColumn<bool>("sansDecimales");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("French") << "FRA" << true << false
                                << QStringList{"Hiver", "Détaillant - Pneus Express du Centre",
                                               "1 234 567,50"};
        // With decimals hidden, 1 234 567.50 is rounded up to 1 234 568 rather than cut to 1 234
        // 567.
        QTest::newRow("English, decimals hidden")
            << "ANG" << false << true
            << QStringList{"Winter", "Retailer - Pneus Express du Centre", "1 234 568"};
        QTest::newRow("Serbian") << "SER" << true << false << QStringList{"Zimske", "1 234 567,50"};
        QTest::newRow("Spanish, the longest type")
            << "ESP" << false << false << QStringList{"Cuatro estaciones", "1 234 567.50"};
        QTest::newRow("Albanian") << "ALB" << false << false << QStringList{"Të gjitha sezonet"};
    }

    void listePneusEntiere() {
        QFETCH(QString, langue);
        QFETCH(bool, virgule);
        QFETCH(bool, sansDecimales);
        QFETCH(QStringList, attendus);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        c.CodeLangue = langue;
        c.SeparateurDecimal = virgule ? "," : ".";
        c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
        c.NePasAfficherDecimales = sansDecimales ? "1" : "0";
        const int v = AjouterVehicule(c, {{"veNumero", 7}, {"veFabricant", "Iveco"}});
        const int fournisseur =
            Inserer(c, "Fournisseurs", {{"foNom", "Pneus Express du Centre"}, {"foType", 3}}, "foNoSeq");
        // The Spanish and Albanian words of all seasons are the longest types.
        const int type = langue == "ESP" || langue == "ALB" ? 2 : 0;
        // Type 0 is the winter tyre and type 2 the one for all seasons, as the expected words
        // show. The cost of 1234567.5 has two thousands groups and a half, so grouping, decimals
        // and rounding can all be read from one amount.
        Inserer(c, "PneusAchat",
                {{"paNoVehicule", v},
                 {"paNoFournisseur", fournisseur},
                 {"paDate", QDate(2025, 5, 1)},
                 {"paMarque", "Michelin"},
                 {"paType", type},
                 {"paQte", 4},
                 {"paCout", 1234567.5}},
                "paNoSeq");
        RequeteSql imprimee;
        EnregistrerImpressionListePneus(
            [&](Contexte&, const RequeteSql& requete, bool, QWidget*) { imprimee = requete; });
        {
            // The window is gone before the report is built: the captured statement is a copy and
            // must be enough by itself to fetch the rows.
            Frm_PneusAchat f(c);
            f.charger();
            f.findChild<QPushButton*>("Cmd_Print(0)")->click();
        }
        EnregistrerImpressionsListesFrais();
        Rapport rapport(DefinitionListePneus(), c);
        QVERIFY(PreparerListePneus(rapport, imprimee));
        QString texte = RendrePdf(rapport, base.dossier).join("\n");
        texte.replace(QChar(0x202F), ' ').replace(QChar(0xA0), ' ');
        // The expected texts are then split at spaces, except before a digit: a name is searched
        // word by word because it may wrap, while "1 234 567,50" stays in one piece.
        texte.replace(QRegularExpression("[ ]+"), " ");
        // A long text wraps within its column: each of its words prints whole.
        for (const QString& attendu : attendus)
            for (const QString& mot : attendu.split(QRegularExpression("\\s(?![0-9])")))
                QVERIFY2(texte.contains(mot), qPrintable(mot + " in\n" + texte));
        QVERIFY2(!texte.contains(QChar(0x2026)), qPrintable(texte)); // nothing cut
        // Finding the end of the unrounded cost would mean that the amount printed with its
        // decimals despite the setting.
        if (sansDecimales) QVERIFY2(!texte.contains("234 567.50"), qPrintable(texte));
    }

    void listePneusAilleursCachee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        base.contexte.NomServeurListePneus = "SRV-PNEUS";
        // A workstation on another server keeps the purchase window but loses the print frame, and
        // its title changes too.
        base.contexte.ConfigPosteCourant.NomServeur = "(local)";
        Frm_PneusAchat f(base.contexte);
        f.charger();
        f.AffLanguage("FRA");
        QCOMPARE(f.windowTitle(), QString("Achat de pneus"));
        QVERIFY(f.findChild<QGroupBox*>("Frame_PrintPneus")->isHidden());
    }
};

// Supplies a main with a QApplication, which the windows and previews of these tests need. The
// include after it brings in the meta-object code for a class declared in a source file.
QTEST_MAIN(TestRapportsListesFrais)
#include "TestRapportsListesFrais.moc"
