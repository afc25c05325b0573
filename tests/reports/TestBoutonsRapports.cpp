// Every report button of the reports window, pressed with one vehicle
// selected that has rows for every report: each preview shows that
// vehicle's rows, read back from the PDF of what the preview draws.

#include "RapportEssai.h"
#include "reports/Frm_Rapports.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "vehicles/DonneesVehicules.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Handed to the window as its clock, so the reports come out alike on whatever day the test runs.
// Every dated row below up to now lies before it, and the planned service of 30 November 2026 is
// then two weeks overdue.
const QDate Aujourdhui(2026, 12, 14);

// Vehicle 1, a Fiat Ducato bought 30 000, with in November 2026 a reading of
// 1 234 567 km, a fill-up, an oil change, the repair "Front brakes" of 165.00
// (a brake pad at 45.00 and 2 h of labour at 60.00), tyres, a parking fee, a
// lease payment, a rental, a driving period, a movement and a planned
// service due. Vehicle 2 has nothing, so that a selection of vehicle 1 alone
// is what the reports show.
struct FlotteBoutons {
    int v1 = 0;
    int v2 = 0;

    // Inserts parent rows first, because each later row needs the key that the earlier insert
    // returned: the group and the garage, then the part and the repair before the repair's lines,
    // and the driver before the driving period and the movement.
    explicit FlotteBoutons(const Contexte& c) {
        const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
        v1 = AjouterVehicule(c, {{"veNumero", 1},
                                 {"veFabricant", "Fiat"},
                                 {"veModele", "Ducato"},
                                 {"veAnneeFabrication", "2020"},
                                 {"veType", "Fourgon"},
                                 {"veImmatriculation", "AB-123-CD"},
                                 {"veAchatLocation", 1},
                                 {"veCoutAchat", 30000},
                                 {"veDep_R", 4321.5},
                                 {"veDep_N", 5},
                                 {"veDep_DPN", 6000},
                                 {"veAssureur", "Assur Plus"},
                                 {"veDateExpireAssurance", QDate(2027, 6, 30)},
                                 {"veLectureOdometreEn", 1}});
        // Gets neither a group nor any dated row. It is the one vehicle without a fill-up, which
        // is why the "without fuel" report must print its model, Daily.
        v2 = AjouterVehicule(c, {{"veNumero", 2}, {"veFabricant", "Iveco"}, {"veModele", "Daily"}});
        Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", v1}}, "dgvNoSeq");
        const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Garage Martin"}, {"foType", 1}}, "foNoSeq");

        // The two readings lie 1 567 km apart (1234567 - 1233000), the distance expected on the
        // cost sheet. Changing either value means changing the expected texts of the cost sheet,
        // readings and maintenance rows too.
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", v1}, {"roDate", QDate(2026, 10, 1)}, {"roOdometre", 1233000}}, "roNoSeq");
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", v1}, {"roDate", QDate(2026, 11, 20)}, {"roOdometre", 1234567}}, "roNoSeq");
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", v1},
                 {"peNoFournisseur", garage},
                 {"peDate", QDate(2026, 11, 3)},
                 {"peQte", 60},
                 {"peCout", 91.25},
                 {"peOdometre", 1233800},
                 {"peNoFacture", "PE-77"}},
                "peNoSeq");
        Inserer(c, "ChangementsHuile",
                {{"chNoVehicule", v1},
                 {"chNoFournisseur", garage},
                 {"chDate", QDate(2026, 11, 5)},
                 {"chOdometre", 1233900},
                 {"chCout", 72.4},
                 {"chNoFacture", "CH-5"}},
                "chNoSeq");
        const int plaquette = Inserer(
            c, "Pieces", {{"piNumero", "PL-9"}, {"piDescription", "Plaquette"}, {"piCout", 45}}, "piNoSeq");
        // The cost is entered here, not summed from the lines: keep 165 equal to 1 x 45 for the
        // part plus 2 x 60 for the labour inserted below.
        const int freins = Inserer(c, "Reparations",
                                   {{"reNoVehicule", v1},
                                    {"reNoFournisseur", garage},
                                    {"reDate", QDate(2026, 11, 10)},
                                    {"reOdometre", 1234000},
                                    {"reCout", 165},
                                    {"reDescription", "Front brakes"},
                                    {"reNoFacture", "RE-10"}},
                                   "reNoSeq");
        Inserer(c, "DetailReparation",
                {{"drNoReparation", freins},
                 {"drTypeFrais", 1},
                 {"drNoPiece", plaquette},
                 {"drQte", 1},
                 {"drCoutUn", 45}},
                "drNoSeq");
        // A labour line has type 2 and no drNoPiece, where the part line above has type 1 and the
        // key of the brake pad.
        Inserer(c, "DetailReparation",
                {{"drNoReparation", freins}, {"drTypeFrais", 2}, {"drQte", 2}, {"drCoutUn", 60}}, "drNoSeq");
        Inserer(c, "PneusAchat",
                {{"paNoVehicule", v1}, {"paDate", QDate(2026, 11, 12)}, {"paCout", 480}, {"paQte", 4}},
                "paNoSeq");
        Inserer(c, "AutresFrais",
                {{"afNoVehicule", v1},
                 {"afDate", QDate(2026, 11, 14)},
                 {"afCout", 12.5},
                 {"afDescription", "Parking"},
                 {"afNoFacture", "AF-1"}},
                "afNoSeq");
        Inserer(
            c, "Locations",
            {{"loNoVehicule", v1}, {"loDate", QDate(2026, 11, 1)}, {"loMontant", 450}, {"loNoRef", "LO-11"}},
            "loNoSeq");
        // No other row has an amount of 777, so finding "777.00" in a report proves that this
        // revenue was printed.
        Inserer(c, "Revenus",
                {{"rvNoVehicule", v1},
                 {"rvNoClient", 0},
                 {"rvTypeRevenu", 1},
                 {"rvDebutLocation", QDateTime({2026, 11, 16}, {8, 0})},
                 {"rvMontant", 777},
                 {"rvNoFacture", "RV-16"},
                 {"rvDescription", "Location chantier"}},
                "rvNoSeq");
        const int conducteur =
            Inserer(c, "Conducteurs", {{"coPrenom", "Jean"}, {"coNom", "Tremblay"}}, "coNoSeq");
        AjouterPeriodeConduite(c, conducteur, v1, QDateTime({2026, 11, 2}, {7, 0}),
                               QDateTime({2026, 11, 6}, {17, 0}), "tournée nord");
        Inserer(c, "Mouvements",
                {{"moNoVehicule", v1},
                 {"moNoConducteur", conducteur},
                 {"moEquipe", "Equipe A"},
                 {"moDateHeureDepart", QDateTime({2026, 11, 18}, {8, 0})},
                 {"moDateHeureArrive", QDateTime({2026, 11, 18}, {18, 0})},
                 {"moOdoDepart", 1234100},
                 {"moOdoArrive", 1234340},
                 {"moDestination", "Lyon"}},
                "moNoSeq");
        Inserer(c, "ServicesVehicules",
                {{"svNoVehicule", v1},
                 {"svDescrService", "Vidange moteur"},
                 {"svNextDueDate", QDate(2026, 11, 30)},
                 {"svNextDueODO", 1240000},
                 {"svFreqType", 3},
                 {"svFreqNB", 6},
                 {"svFreqODO", 10000},
                 {"svLectureOdometreEn", 1}},
                "svNoSeq");
    }
};

// Catches the preview a button opens, modal or not, and keeps its pages.
struct ApercusAttrapes {
    // A reference, not a copy: the directory must outlive this object. The test meets this by
    // declaring the database, which owns the directory, first.
    const QTemporaryDir& dossier;
    QList<QStringList> pages;
    QTimer minuterie;

    // Starts polling at once, so the object must exist before the button is pressed. The timer is
    // a member, so its destruction ends the polling and the lambda never runs on a dead object.
    explicit ApercusAttrapes(const QTemporaryDir& d) : dossier(d) {
        minuterie.setInterval(50);
        QObject::connect(&minuterie, &QTimer::timeout, [this] {
            // A preview run modally keeps click() from returning, so the test cannot reach it from
            // its own next line. The timer still fires inside the dialog's event loop, and finds
            // it here as the active modal widget.
            if (auto* modal = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                garder(modal);
                // Closing ends the dialog's event loop, which lets the handler and then click()
                // return. Without it the test would hang. The pages are read first, while the
                // window is still there to draw them.
                modal->close();
            }
        });
        minuterie.start();
    }
    void garder(QPrintPreviewDialog* apercu) {
        // The number of captures so far goes into the file name: "apercu0" for the first,
        // "apercu1" for the next, so a later capture does not overwrite an earlier one.
        pages << PagesApercu(apercu, dossier, QStringLiteral("apercu%1").arg(pages.size()));
    }
    // The previews left open once the button's handler has returned.
    void ramasser() {
        for (QPrintPreviewDialog* a : apercusOuverts()) {
            garder(a);
            a->close();
        }
        // A deletion that closing a window postpones would wait for an event loop to run, and the
        // test goes straight on without one. Sending those events now destroys such windows before
        // the next press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Each data row opens its own database and window, presses one button twice, first with vehicle 1
// selected and then with nothing selected, and compares the captured previews and the messages
// shown.
class TestBoutonsRapports : public QObject {
    Q_OBJECT

private slots:
    // Set before any window or report exists, so that code reading the default locale does not
    // depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Each pair's preview button, with vehicle 1 selected and every date:
    // the report holds the vehicle's rows (texts that only those rows print),
    // and the same button with nothing selected warns and shows nothing.
    void chaqueBouton_data() {
        // The button's name without its index: the test adds "(0)" to find the widget.
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QStringList>("attendus");
        // One invoice or reference number from each of five tables: fill-up, oil change, repair,
        // other expense and lease payment. A table left out of the report therefore fails the row.
        QTest::newRow("expenses") << "Cmd_Print" << QStringList{"PE-77", "CH-5", "RE-10", "AF-1", "LO-11"};
        QTest::newRow("repair detail")
            << "Cmd_PrintDetailReparation" << QStringList{"Front brakes", "PL-9 - Plaquette", "165.00"};
        QTest::newRow("revenues") << "Cmd_PrintRevenus" << QStringList{"RV-16", "777.00"};
        QTest::newRow("parts used") << "Cmd_PrintListePieces" << QStringList{"PL-9", "Plaquette"};
        QTest::newRow("comparison") << "Cmd_PrintComparatifRevenusDepenses"
                                    << QStringList{"Fiat", "Ducato", "777.00"};
        QTest::newRow("cost sheet") << "Cmd_PrintCoutKm" << QStringList{"Fiat", "Ducato", "1 567"};
        QTest::newRow("vehicle sheet") << "Cmd_PrintDetailVE" << QStringList{"AB-123-CD", "Ducato"};
        QTest::newRow("insurance") << "Cmd_PrintInfoAssurance" << QStringList{"Assur Plus"};
        QTest::newRow("maintenance") << "Cmd_PrintEntretien" << QStringList{"Vidange moteur", "1 234 567"};
        QTest::newRow("readings") << "Cmd_PrintRO" << QStringList{"1 234 567", "1 233 000"};
        QTest::newRow("drivers") << "Cmd_PrintConducteurs" << QStringList{"Tremblay", "tournée nord"};
        // "6 000.00" is the 6000 stored in veDep_DPN, and not the purchase price of 30000.
        QTest::newRow("depreciation") << "Cmd_PrintDepreciation" << QStringList{"Ducato", "6 000.00"};
        QTest::newRow("movements") << "Cmd_PrintMouvements" << QStringList{"Lyon", "Equipe A"};
        // The reverse of the other rows: the text expected belongs to vehicle 2, since vehicle 1
        // has the fill-up PE-77.
        QTest::newRow("without fuel") << "Cmd_PrintVeSansPleinsEssence" << QStringList{"Daily"};
    }
    void chaqueBouton() {
        QFETCH(QString, bouton);
        QFETCH(QStringList, attendus);
        // A new database for each row, so flags, vehicles and shown messages do not carry over
        // from one button to the next.
        BaseVehicules base;
        QVERIFY(base.ouverte());
        // The flags are fixed before the window is built, so that its constructor already sees
        // them.
        base.contexte.Indicateurs.fixer("RentMod", true);
        base.contexte.Indicateurs.fixer("EDN11", true);
        // The edition with movements shows whole amounts: only that report's row asks for it.
        base.contexte.Indicateurs.fixer("EDN09", bouton == QLatin1String("Cmd_PrintMouvements"));
        const FlotteBoutons flotte(base.contexte);
        Frm_Rapports fenetre(base.contexte, nullptr, [] { return Aujourdhui; });
        fenetre.show();
        auto* apercu = fenetre.findChild<QPushButton*>(bouton + "(0)");
        // The pointer is tested before it is used. The enabled state matters as well, since
        // click() does nothing on a disabled button and the failure would then look like a missing
        // preview.
        QVERIFY(apercu && apercu->isEnabled());
        GrilleListe* grille = fenetre.fpSpread1();
        // The test selects by row number below, so it first makes sure that row 0 really is
        // vehicle 1.
        QCOMPARE(fenetre.liste()->cleLigne(0).toInt(), flotte.v1);

        // Declared after the window and the database, hence destroyed before them: the timer stops
        // while both still exist.
        ApercusAttrapes apercus(base.dossier);
        grille->activerLigne(0);
        apercu->click();
        // Collects a preview opened without blocking. A modal one was already captured and closed
        // by the timer during click(), so either way a single capture must remain.
        apercus.ramasser();
        QCOMPARE(apercus.pages.size(), 1);
        // The pages are joined with form feeds, so a text may be found on any page but does not
        // match across a page break.
        const QString texte = apercus.pages.first().join(QLatin1Char('\f'));
        for (const QString& attendu : attendus)
            QVERIFY2(texte.contains(attendu), qPrintable(attendu + " absent from:\n" + texte));
        // A press that succeeds must show no message, which also leaves the list empty for the
        // exact comparison at the end.
        QVERIFY(base.textesMontres().isEmpty());

        // The vehicles-without-fuel list reads no selection.
        if (bouton == QLatin1String("Cmd_PrintVeSansPleinsEssence")) return;
        grille->clearSelection();
        apercu->click();
        apercus.ramasser();
        // Still 1, the capture of the first press: the second one added none.
        QCOMPARE(apercus.pages.size(), 1);
        QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
    }
};

// Builds a full QApplication, which the window, its buttons and the previews need.
QTEST_MAIN(TestBoutonsRapports)
#include "TestBoutonsRapports.moc"
