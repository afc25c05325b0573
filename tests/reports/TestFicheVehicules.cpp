// The vehicle sheet and the insurance report on a small fleet rendered to PDF
// and read back: vehicles in number order, one whose supplier was removed and
// one without a group still described, the driver block, the fuel and the
// purchase odometer's unit in each language, the purchase cost's whole-number
// twin, one vehicle per page, a user restricted to a group, and their buttons
// in the reports window.
#include "DonneesVehicules.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "reports/Frm_Rapports.h"
#include "reports/Rapport.h"
#include "reports/RapportDetailVE.h"
#include "reports/RapportInfoAssurance.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"

#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Holds the keys that the inserts return, not the vehicle numbers: v12 is the row whose veNumero
// is 12. The tests pass these keys to the report functions and then compare the printed numbers.
// The group key nord serves to restrict the user.
struct Flotte {
    int v12 = 0; // group "Nord", a supplier and a driver, a distance meter
    int v7 = 0;  // no group, its supplier removed, no driver, an hour meter
    int v30 = 0; // group "Sud", its driver removed, an unknown fuel
    int nord = 0;
};

// Empties Vehicules first, so the expected lists can name the whole fleet. Suppliers, drivers and
// groups go in before the vehicles and memberships that refer to their keys, and the two rows
// meant to disappear are deleted last.
Flotte flotte(const Contexte& c) {
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM Vehicules");
    Flotte f;
    f.nord = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    const int sud = Inserer(c, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
    const int concession =
        Inserer(c, "Fournisseurs", {{"foNom", "Concession Nord"}, {"foType", 1}}, "foNoSeq");
    const int disparu = Inserer(c, "Fournisseurs", {{"foNom", "Disparu"}, {"foType", 1}}, "foNoSeq");
    const int jean = Inserer(
        c, "Conducteurs", {{"coPrenom", "Jean"}, {"coNom", "Tremblay"}, {"coNote", "Permis C"}}, "coNoSeq");
    const int parti = Inserer(c, "Conducteurs", {{"coPrenom", "Paul"}, {"coNom", "Parti"}}, "coNoSeq");
    // The vehicles are inserted as 12, 7, 30, so a report that merely followed insertion order
    // would not give the expected 7, 12, 30.
    f.v12 = AjouterVehicule(c, {{"veNumero", 12},
                                {"veFabricant", "Fiat"},
                                {"veModele", "Ducato"},
                                {"veType", "Fourgon"},
                                {"veCarburant", 2},
                                {"veNoFournisseur", concession},
                                {"veNoConducteurs", jean},
                                {"veCoutAchat", 23456.78},
                                {"veOdoAchat", 15000},
                                {"veLectureOdometreEn", 1},
                                {"veAssureur", "Assur Plus"},
                                {"veDateExpireAssurance", QDate(2027, 6, 30)}});
    // Same purchase reading as vehicle 12, 15000, but with veLectureOdometreEn at 2 instead of 1,
    // so only the unit differs in print: "15 000 hr" against "15 000 km". No cost, driver or
    // expiry date is set, which gives the blanks expected for this vehicle.
    f.v7 = AjouterVehicule(c, {{"veNumero", 7},
                               {"veFabricant", "Kubota"},
                               {"veModele", "KX080"},
                               {"veCarburant", 2},
                               {"veNoFournisseur", disparu},
                               {"veOdoAchat", 15000},
                               {"veLectureOdometreEn", 2},
                               {"veAssureur", "Mutuelle Sud"}});
    // Fuel code 9 must print as a blank. No purchase reading is given either, and the sheet is
    // expected to leave that field empty, without a zero or a unit.
    f.v30 = AjouterVehicule(c, {{"veNumero", 30},
                                {"veFabricant", "Renault"},
                                {"veModele", "Master"},
                                {"veCarburant", 9},
                                {"veNoConducteurs", parti},
                                {"veAssureur", "Tiers"}});
    // Vehicle 7 gets no membership row, so it must still appear for an unrestricted user and drop
    // out once the user is limited to a group.
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", f.nord}, {"dgvNoVehicule", f.v12}}, "dgvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", sud}, {"dgvNoVehicule", f.v30}}, "dgvNoSeq");
    // Deleted only now because the vehicles needed these keys when they were inserted. Vehicle 7
    // thus loses its supplier and vehicle 30 its driver after the fact.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM Fournisseurs WHERE foNoSeq = ?", {disparu});
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM Conducteurs WHERE coNoSeq = ?", {parti});
    return f;
}

// What follows `libelle` on each line that holds it, in print order.
QStringList apres(const QStringList& pages, const QString& libelle) {
    QStringList valeurs;
    for (const QString& page : pages)
        for (const QString& l : page.split(QLatin1Char('\n'))) {
            // Only the first occurrence on a line counts, and the search is case-sensitive: "Nom
            // :" is not found inside "Prénom :", so the two labels can be read separately.
            const qsizetype i = l.indexOf(libelle);
            if (i < 0) continue;
            // The value stops where the next column's label begins.
            const QString reste = l.mid(i + libelle.size());
            // Three or more blanks end the value, so the single spaces in "Concession Nord" do not
            // cut it. Empty parts are skipped, which lets a value sit after a wide gap. When
            // nothing follows the label, value(0) gives an empty string, so a blank field keeps
            // its place in the list.
            valeurs << reste.split(QRegularExpression(QStringLiteral("\\s{3,}")), Qt::SkipEmptyParts)
                           .value(0)
                           .trimmed();
        }
    return valeurs;
}

} // namespace

// Each test opens its own BaseVehicules and fills it with flotte(), so a language, flag or group
// limit set in one does not carry over through the context. Qt Test runs initTestCase first and
// calls the test of the same name once per row of a _data function.
class TestFicheVehicules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        // The expected expiry date is formatted through QLocale(), so the default is fixed here
        // instead of depending on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // Every selected vehicle, in number order: 7 without a group and with its
    // supplier removed, 30 with its driver removed and an unknown fuel.
    void ficheDesVehicules() {
        BaseVehicules base;
        // QVERIFY returns from the test on failure, so the fleet is not inserted into a database
        // that did not open.
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        Rapport rapport(DefinitionDetailVE(), base.contexte);
        // The keys are given as 30, 12, 7 on purpose: the order expected below can come neither
        // from this list nor from the inserts.
        QVERIFY(PreparerDetailVE(rapport, {f.v30, f.v12, f.v7}, false));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(pages.size(), 2);
        // In this and the following lists, position 0 is vehicle 7, position 1 vehicle 12 and
        // position 2 vehicle 30. An empty string means the label was printed with no value.
        QCOMPARE(apres(pages, "Numéro :"), (QStringList{"7", "12", "30"}));
        QCOMPARE(apres(pages, "Fabricant :"), (QStringList{"Kubota", "Fiat", "Renault"}));
        QCOMPARE(apres(pages, "Fournisseur :"), (QStringList{"", "Concession Nord", ""}));
        QCOMPARE(apres(pages, "Carburant :"), (QStringList{"Diesel", "Diesel", ""}));
        QCOMPARE(apres(pages, "Odo. à l'achat/location :"), (QStringList{"15 000 hr", "15 000 km", ""}));
        QCOMPARE(apres(pages, "Coût à l'achat($) :"), (QStringList{"", "23 456.78", ""}));
        QCOMPARE(apres(pages, "Prénom :"), (QStringList{"", "Jean", ""}));
        QCOMPARE(apres(pages, "Nom :"), (QStringList{"", "Tremblay", ""}));
        QCOMPARE(apres(pages, "Assureur :"), (QStringList{"Mutuelle Sud", "Assur Plus", "Tiers"}));
        QVERIFY(pages.join("").contains("Expire le :"));
        QVERIFY(pages.join("").contains("Classe :"));
    }

    // Both switches change together, but they are checked apart: the page count answers to
    // unParPage and the cost text to edn09.
    void unVehiculeParPageEtJumeau_data() {
        QTest::addColumn<bool>("unParPage");
        QTest::addColumn<bool>("edn09");
        QTest::addColumn<int>("nombrePages");
        QTest::addColumn<QString>("cout");
        QTest::newRow("a la suite, decimales") << false << false << 2 << "23 456.78";
        // 23456.78 must be rounded, not cut: truncation would give 23 456.
        QTest::newRow("un par page, EDN09") << true << true << 3 << "23 457";
    }

    void unVehiculeParPageEtJumeau() {
        QFETCH(bool, unParPage);
        QFETCH(bool, edn09);
        QFETCH(int, nombrePages);
        QFETCH(QString, cout);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        base.contexte.Indicateurs.fixer("EDN09", edn09);
        Rapport rapport(DefinitionDetailVE(), base.contexte);
        QVERIFY(PreparerDetailVE(rapport, {f.v7, f.v12, f.v30}, unParPage));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(pages.size(), nombrePages);
        // Index 1 is vehicle 12, the only one with a cost. If the list were too short, value(1)
        // would give an empty string and the comparison would fail without reading out of range.
        QCOMPARE(apres(pages, "Coût à l'achat($) :").value(1), cout);
        // Three pages alone would not prove one vehicle on each, since one sheet could spill over
        // while two others shared a page. Counting the heading page by page rules that out.
        if (unParPage)
            for (const QString& page : pages)
                QCOMPARE(page.count("Caractéristiques du véhicule"), 1);
    }

    // The columns pair a label with the value expected after it, for the fuel and then the
    // odometer. The last column is a label only.
    void langues_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("opt06");
        QTest::addColumn<QString>("carburant");
        QTest::addColumn<QString>("diesel");
        QTest::addColumn<QString>("odometre");
        QTest::addColumn<QString>("heures");
        QTest::addColumn<QString>("annee");
        QTest::newRow("ANG") << "ANG" << false << "Fuel :"
                             << "Diesel"
                             << "Odo. at purch./rental :"
                             << "15 000 hr"
                             << "Construction year :";
        QTest::newRow("ESP") << "ESP" << false << "Combustible :"
                             << "Diesel"
                             << "Odó. compra/alquiler :"
                             << "15 000 hrs"
                             << "Año de construcción :";
        // Differs from the row above only by OPT06, which must replace "Año de construcción :"
        // with "Obra :" and leave the other texts alone.
        QTest::newRow("ESP OPT06") << "ESP" << true << "Combustible :"
                                   << "Diesel"
                                   << "Odó. compra/alquiler :"
                                   << "15 000 hrs"
                                   << "Obra :";
        QTest::newRow("ALB") << "ALB" << false << "Karburanti :"
                             << "Dizell"
                             << "Km në blerje/qira :"
                             << "15 000 orë"
                             << "Viti i prodhimit :";
        // A code without texts: the design captions and the French words.
        QTest::newRow("LA2") << "LA2" << true << "Carburant :"
                             << "Diesel"
                             << "Odomètre à l'achat :"
                             << "15 000 hr"
                             << "Année de fabrication :";
    }

    void langues() {
        QFETCH(QString, langue);
        QFETCH(bool, opt06);
        QFETCH(QString, carburant);
        QFETCH(QString, diesel);
        QFETCH(QString, odometre);
        QFETCH(QString, heures);
        QFETCH(QString, annee);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        base.contexte.CodeLangue = langue;
        base.contexte.Indicateurs.fixer("OPT06", opt06);
        Rapport rapport(DefinitionDetailVE(), base.contexte);
        // Vehicle 7 is enough here: its hour meter brings out the unit word, which changes with
        // the language (hr, hrs, orë).
        QVERIFY(PreparerDetailVE(rapport, {f.v7}, false));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        // Comparing with a one-element list also checks that the label appears on exactly one
        // line.
        QCOMPARE(apres(pages, carburant), QStringList{diesel});
        QCOMPARE(apres(pages, odometre), QStringList{heures});
        // The fleet sets no construction year, so only the label is looked for. On failure the
        // message shows the whole text of the pages.
        QVERIFY2(pages.join("").contains(annee), qPrintable(pages.join("")));
    }

    // The insurance report: each vehicle with its insurer and dates; the
    // vehicle whose supplier was removed too. A user limited to "Nord" gets
    // vehicle 12 only, in both reports.
    void assurancesEtUsagerRestreint() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        Contexte& c = base.contexte;
        {
            Rapport rapport(DefinitionInfoAssurance(), c);
            QVERIFY(PreparerInfoAssurance(rapport, {f.v7, f.v12, f.v30}));
            const QStringList pages = RendrePdf(rapport, base.dossier);
            QCOMPARE(pages.size(), 1);
            QCOMPARE(apres(pages, "Numéro :"), (QStringList{"7", "12", "30"}));
            QCOMPARE(apres(pages, "Assureur :"), (QStringList{"Mutuelle Sud", "Assur Plus", "Tiers"}));
            // Only vehicle 12 has an expiry date, so the other two must print the label with a
            // blank after it.
            QCOMPARE(apres(pages, "Expire le :"),
                     (QStringList{"", QLocale().toString(QDate(2027, 6, 30), FormatDateCourt()), ""}));
            QVERIFY(!pages.join("").contains("Carburant"));
        }
        // Changes the context that the reports below use, so it has to come after the unrestricted
        // checks above.
        LimiterAuGroupe(c, f.nord);
        Rapport assurances(DefinitionInfoAssurance(), c);
        // All three keys are still passed, so the restriction must be applied by the report
        // itself: 30 belongs to "Sud" and 7 to no group.
        QVERIFY(PreparerInfoAssurance(assurances, {f.v7, f.v12, f.v30}));
        QCOMPARE(apres(RendrePdf(assurances, base.dossier), "Numéro :"), QStringList{"12"});
        Rapport fiche(DefinitionDetailVE(), c);
        QVERIFY(PreparerDetailVE(fiche, {f.v7, f.v12, f.v30}, false));
        QCOMPARE(apres(RendrePdf(fiche, base.dossier), "Numéro :"), QStringList{"12"});
    }

    // Each preview button opens its preview for the selected vehicles; with
    // none selected the window warns and nothing opens.
    void boutonsDeLaFenetre_data() {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("fiche") << "Cmd_PrintDetailVE";
        QTest::newRow("assurances") << "Cmd_PrintInfoAssurance";
    }

    void boutonsDeLaFenetre() {
        QFETCH(QString, bouton);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        // The returned keys are not needed, as the selection below is made in the window's grid.
        flotte(base.contexte);
        Frm_Rapports fenetre(base.contexte);
        // The data row gives the name without its index: "Cmd_PrintDetailVE" becomes
        // "Cmd_PrintDetailVE(0)" for the preview. The button with index 1 is only checked as
        // enabled, not clicked.
        auto* apercu = fenetre.findChild<QPushButton*>(bouton + "(0)");
        QVERIFY(apercu && apercu->isEnabled());
        QVERIFY(fenetre.findChild<QPushButton*>(bouton + "(1)")->isEnabled());
        fenetre.findChild<QCheckBox*>("Chk_RptDetailVE_UnVEPage")->setChecked(true);

        // Cleared explicitly so that the warning case does not depend on what the window selects
        // when it is built.
        fenetre.fpSpread1()->clearSelection();
        apercu->click();
        QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
        QVERIFY(!fenetre.findChild<QPrintPreviewDialog*>());

        fenetre.fpSpread1()->ajouterBloc(0, 2);
        apercu->click();
        auto* dialogue = fenetre.findChild<QPrintPreviewDialog*>();
        // This runs once click() has returned, so the preview has to be open without blocking its
        // caller.
        QVERIFY(dialogue && dialogue->isVisible());
        // Still the single warning from the first click: opening the preview must add no message.
        QCOMPARE(base.textesMontres().size(), 1);
        dialogue->close();
    }
};

QTEST_MAIN(TestFicheVehicules)
#include "TestFicheVehicules.moc"
