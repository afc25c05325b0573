// The status colours of the vehicle grid at their boundaries, what the
// services, readings and movements say of each vehicle, and the detail pane:
// its values, blanks, lease block, driver, picture and the tabs' buttons, and
// the tabs' records read when their tab is shown; the pane, the tabs, the
// counter and Modify following the grid's current row however it moves.
#include "AireDeTravail.h"
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/CouleursGrille.h"
#include "ui/EditeurDate.h"
#include "ui/FenetreAjoutModif.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RetourFenetre.h"
#include "vehicles/CouleursVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/ImageVehicule.h"
#include "vehicles/OngletVehicule.h"
#include "vehicles/PanneauDetailVehicule.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// Read once when the program starts, so the data functions and the test functions all count their
// days from the same date.
const QDate aujourdhui = QDate::currentDate();

QString texte(Frm_ListeVehicules& f, const char* label) {
    auto* l = f.findChild<QLabel*>(QLatin1String(label));
    return l ? l->text() : QStringLiteral("<none>");
}

// Every tab gets a dialog, as when every subsystem has registered its own:
// a tab without one keeps its buttons disabled.
void donnerDialogues(Frm_ListeVehicules& f) {
    // The factory returns a null dialog: the tests that use it look at whether the tabs' buttons
    // are enabled and never press them.
    for (OngletVehicule* o : f.ongletsVehicule())
        o->setDialogue(
            [](Contexte&, const EtatOuverture&, int, QWidget*) { return std::unique_ptr<QDialog>(); });
}

} // namespace

// Each test function, and each data row of one, runs on its own copy of the database: Qt Test
// calls `init()` before it and `cleanup()` after it. Switches, rights and vehicles set by one row
// therefore never reach the next. Windows built as locals are destroyed when the function returns,
// before `cleanup()` deletes the context they refer to.
class TestCouleursEtDetail : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first `init()`, so it comes before any database is opened.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup() { delete base_; }

    void reglesDeCouleur_data();
    void reglesDeCouleur();
    void etatsDesVehicules();
    void couleursDeLaGrille_data();
    void couleursDeLaGrille();
    void couleurExpiration_data();
    void couleurExpiration();
    void detailSansValeurDuPrecedent();
    void detailLocationInactifConducteur();
    void unitesChangeesAilleurs();
    void rechercheSansResultat();
    void images_data();
    void images();
    void doubleClicSurUneValeur();
    void droitsDesOnglets();
    void ongletsLusQuandMontres();
    void lignesChoisiesGardeesAuRetour();
    void detailSuitLaLigneCourante_data();
    void detailSuitLaLigneCourante();

private:
    BaseVehicules* base_ = nullptr;
};

void TestCouleursEtDetail::init() {
    base_ = new BaseVehicules;
    // A failure here makes Qt Test skip the test function, so no test runs on a connection that
    // did not open.
    QVERIFY(base_->ouverte());
}

// Each row describes one vehicle by its expiry days, the state sets that hold it and the switches
// turned on, then gives the expected colours. N is the fixture's three warning days: an insurance
// 3 days away is yellow, 4 days away is white, and 0 days away is already red.
void TestCouleursEtDetail::reglesDeCouleur_data() {
    QTest::addColumn<QVariant>("assurance"); // days from today, or none
    QTest::addColumn<QVariant>("visite");
    QTest::addColumn<QStringList>("etats"); // sets holding the vehicle
    QTest::addColumn<QStringList>("indicateurs");
    QTest::addColumn<uint>("ligne");
    QTest::addColumn<uint>("premiere"); // 0 = no colour of its own
    // An invalid QVariant means no date at all; the test turns it into a null QDate, whereas
    // `QVariant(0)` means today.
    const QVariant rien;
    const uint blanc = CouleurGrille::Blanc, jaune = CouleurGrille::Jaune, rouge = CouleurGrille::Rouge,
               clair = CouleurGrille::RougeClair, orange = CouleurGrille::Orange;
    QTest::newRow("nothing due") << rien << rien << QStringList{} << QStringList{} << blanc << 0u;
    QTest::newRow("insurance today + N")
        << QVariant(3) << rien << QStringList{} << QStringList{} << jaune << 0u;
    QTest::newRow("insurance today + N + 1")
        << QVariant(4) << rien << QStringList{} << QStringList{} << blanc << 0u;
    QTest::newRow("insurance today") << QVariant(0) << rien << QStringList{} << QStringList{} << rouge << 0u;
    // OPT02 turns the red of an expired insurance into light red.
    QTest::newRow("insurance yesterday, OPT02")
        << QVariant(-1) << rien << QStringList{} << QStringList{"OPT02"} << clair << 0u;
    // The inspection date counts only with EDN09: due today without the switch, it leaves the row
    // white.
    QTest::newRow("inspection without EDN09")
        << rien << QVariant(0) << QStringList{} << QStringList{} << blanc << 0u;
    QTest::newRow("inspection today + N, EDN09")
        << rien << QVariant(3) << QStringList{} << QStringList{"EDN09"} << jaune << 0u;
    // OPT02 lightens the red of an insurance or of a service, but not that of an inspection.
    QTest::newRow("inspection today, EDN09 and OPT02: red all the same")
        << rien << QVariant(0) << QStringList{} << QStringList{"EDN09", "OPT02"} << rouge << 0u;
    // The service rule prevails over the insurance rule: an insurance expired yesterday would give
    // red by itself, yet a service due soon turns the row yellow.
    QTest::newRow("service due soon after an expired insurance")
        << QVariant(-1) << rien << QStringList{"bientot"} << QStringList{} << jaune << 0u;
    // An overdue service can be in both sets at once, and then the overdue one decides.
    QTest::newRow("service overdue") << rien << rien << QStringList{"bientot", "echu"} << QStringList{}
                                     << rouge << 0u;
    QTest::newRow("service overdue, OPT02")
        << rien << rien << QStringList{"echu"} << QStringList{"OPT02"} << clair << 0u;
    // The insurance alone would give yellow here, 3 days being N; the incoherent reading raises
    // the row to red.
    QTest::newRow("incoherent reading")
        << QVariant(3) << rien << QStringList{"incoherent"} << QStringList{} << rouge << 0u;
    // A movement colours the first cell only. The row keeps the red of its insurance, so the two
    // expected colours differ.
    QTest::newRow("out on a movement, EDN09")
        << QVariant(0) << rien << QStringList{"mouvement"} << QStringList{"EDN09"} << rouge << orange;
    QTest::newRow("out on a movement without EDN09")
        << rien << rien << QStringList{"mouvement"} << QStringList{} << blanc << 0u;
    // The whole grid reads the sets with its inactive vehicles in: the row's own flag rules them out.
    QTest::newRow("inactive, overdue and incoherent in the sets")
        << rien << rien << QStringList{"echu", "incoherent", "inactif"} << QStringList{} << blanc << 0u;
    // Being inactive cancels what the sets say of the vehicle, not its own dates: an insurance
    // ending today is still red.
    QTest::newRow("inactive, insurance today")
        << QVariant(0) << rien << QStringList{"inactif"} << QStringList{} << rouge << 0u;
}

// Calls the colour rule directly, with no vehicle in the database and no window, so a failure here
// points to the rule itself and not to the queries or the grid.
void TestCouleursEtDetail::reglesDeCouleur() {
    QFETCH(QVariant, assurance);
    QFETCH(QVariant, visite);
    QFETCH(QStringList, etats);
    QFETCH(QStringList, indicateurs);
    QFETCH(uint, ligne);
    QFETCH(uint, premiere);
    Contexte& c = base_->contexte;
    for (const QString& code : indicateurs)
        c.Indicateurs.fixer(code, true);
    // The value is arbitrary; it only has to be the same in the row passed to the rule and in the
    // sets filled below.
    const int cle = 42;
    EtatsVehicules e;
    if (etats.contains("bientot")) e.servicesBientotDus << cle;
    if (etats.contains("echu")) e.servicesEchus << cle;
    if (etats.contains("incoherent")) e.relevesIncoherents << cle;
    if (etats.contains("mouvement")) e.enMouvement << cle;
    const auto jour = [](const QVariant& v) { return v.isValid() ? aujourdhui.addDays(v.toInt()) : QDate(); };
    const CouleurLigne couleur =
        CouleurLigneVehicule(c, {cle, jour(assurance), jour(visite), etats.contains("inactif")}, e,
                             aujourdhui, JoursAvertissement(c));
    QCOMPARE(uint(couleur.ligne), ligne);
    // `value_or(0)` turns "no colour of its own" into the 0 used by the data table.
    QCOMPARE(uint(couleur.premiereCellule.value_or(0)), premiere);
}

// Checks the sets built from real records, which the colour rule above receives ready made. Each
// vehicle stands for one boundary or one conflict, so a wrong set names the case that broke.
void TestCouleursEtDetail::etatsDesVehicules() {
    Contexte& c = base_->contexte;
    c.Indicateurs.fixer("EDN09", true);
    const auto vehicule = [&](int numero, int inactif = 0) {
        return AjouterVehicule(c, {{"veNumero", numero}, {"veInactif", inactif}});
    };
    // Each service falls due by date and by meter. The calls below neutralise one of the two:
    // 999999 puts the meter value out of reach, and 300 days puts the date out of reach.
    const auto service = [&](int v, int jours, qint64 odometre) {
        Inserer(
            c, "ServicesVehicules",
            {{"svNoVehicule", v}, {"svNextDueDate", aujourdhui.addDays(jours)}, {"svNextDueODO", odometre}},
            "svNoSeq");
    };
    const auto releve = [&](int v, int jours, double valeur, int incoherent = 0) {
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", v},
                 {"roDate", aujourdhui.addDays(jours)},
                 {"roOdometre", valeur},
                 {"roIncoherent", incoherent}},
                "roNoSeq");
    };
    // With `arrive` false the arrival stays null, which is how a vehicle still out is recorded;
    // otherwise it comes back an hour after its 8:00 departure.
    const auto mouvement = [&](int v, int jours, bool arrive) {
        const QDateTime depart(aujourdhui.addDays(jours), QTime(8, 0));
        Inserer(c, "Mouvements",
                {{"moNoVehicule", v},
                 {"moDateHeureDepart", depart},
                 {"moDateHeureArrive", arrive ? QVariant(depart.addSecs(3600)) : QVariant()}},
                "moNoSeq");
    };
    // This limit is stricter than the one for expiry dates: an insurance that ends on today + 3 is
    // yellow, but a service due that day is not yet in the set. The next vehicle, at 2 days, is.
    const int limite = vehicule(1); // due on today + N: not yet
    service(limite, 3, 999999);
    const int bientot = vehicule(2);
    service(bientot, 2, 999999);
    // Past its date, this vehicle is expected in both sets, due soon and overdue.
    const int echu = vehicule(3);
    service(echu, -1, 999999);
    // Due at 1000; the latest date has 1500 read first and 900 read last.
    const int odometre = vehicule(4);
    // Of two readings on the latest date, the last one read counts: 900 is below 1000, so the
    // vehicle must be in neither service set. Taking the highest, 1500, would wrongly make it
    // overdue.
    service(odometre, 300, 1000);
    releve(odometre, -10, 800);
    releve(odometre, -2, 1500);
    releve(odometre, -2, 900);
    const int depasse = vehicule(5);
    service(depasse, 300, 1000);
    releve(depasse, -2, 1000.6); // rounds to 1001, past 1000
    // An overdue service and an incoherent reading, but on an inactive vehicle: called without a
    // vehicle key, the function must leave it out of the sets.
    const int inactif = vehicule(6, 1);
    service(inactif, -5, 1);
    releve(inactif, -1, 50, 1);
    const int incoherent = vehicule(7);
    releve(incoherent, -1, 50, 1);
    const int parti = vehicule(8);
    // The latest departure decides. This vehicle came back five days ago but has been out since
    // yesterday.
    mouvement(parti, -5, true);
    mouvement(parti, -1, false);
    const int revenu = vehicule(9);
    // The opposite case: an old movement was never closed, but the latest one has an arrival, so
    // the vehicle is not out.
    mouvement(revenu, -5, false);
    mouvement(revenu, -1, true);
    // Past its date and its meter value at once, by two services.
    const int lesDeux = vehicule(10);
    service(lesDeux, -1, 999999);
    service(lesDeux, 300, 1000);
    releve(lesDeux, -2, 1200);

    const EtatsVehicules e = ChargerEtatsVehicules(c, aujourdhui);
    // `depasse` is missing here on purpose: a service passed by its meter value alone goes into
    // the overdue set only. `lesDeux` is here through its service past its date.
    QCOMPARE(e.servicesBientotDus, (QSet<int>{bientot, echu, lesDeux}));
    QCOMPARE(e.servicesEchus, (QSet<int>{echu, depasse, lesDeux}));
    QCOMPARE(e.relevesIncoherents, QSet<int>{incoherent});
    QCOMPARE(e.enMouvement, QSet<int>{parti});

    // One vehicle alone gives the same as its part of the whole.
    const EtatsVehicules seul = ChargerEtatsVehicules(c, aujourdhui, depasse);
    QCOMPARE(seul.servicesEchus, QSet<int>{depasse});
    // `incoherent` and `parti` have such records in the same database, so these empty sets show
    // that the key limits every query and not just the one on services.
    QVERIFY(seul.relevesIncoherents.isEmpty() && seul.enMouvement.isEmpty());
}

// Expected colours as the grid's model gives them. Unlike the rule's own result, the first cell
// repeats the row's colour when it has none of its own, hence the identical lists without a
// movement colour.
void TestCouleursEtDetail::couleursDeLaGrille_data() {
    QTest::addColumn<QStringList>("indicateurs");
    QTest::addColumn<QList<uint>>("lignes");    // numbers 1 to 5 in order
    QTest::addColumn<QList<uint>>("premieres"); // their first cells
    const uint b = CouleurGrille::Blanc, j = CouleurGrille::Jaune, r = CouleurGrille::Rouge,
               l = CouleurGrille::RougeClair, o = CouleurGrille::Orange;
    QTest::newRow("no switch") << QStringList{} << QList<uint>{j, r, b, r, b} << QList<uint>{j, r, b, r, b};
    QTest::newRow("OPT02") << QStringList{"OPT02"} << QList<uint>{j, l, b, l, b}
                           << QList<uint>{j, l, b, l, b};
    // Only vehicle 5 changes: its row stays white while its first cell turns orange, because a
    // vehicle out on a movement is marked under EDN09 alone.
    QTest::newRow("EDN09") << QStringList{"EDN09"} << QList<uint>{j, r, b, r, b}
                           << QList<uint>{j, r, b, r, o};
}

// Follows the colours all the way from the records to the model of a loaded window, with one
// vehicle for each row of the grid.
void TestCouleursEtDetail::couleursDeLaGrille() {
    QFETCH(QStringList, indicateurs);
    QFETCH(QList<uint>, lignes);
    QFETCH(QList<uint>, premieres);
    Contexte& c = base_->contexte;
    for (const QString& code : indicateurs)
        c.Indicateurs.fixer(code, true);
    // 1 insurance on today + N; 2 insurance today; 3 inactive with an overdue
    // service and an incoherent reading; 4 an overdue service; 5 out on a movement.
    AjouterVehicule(c, {{"veNumero", 1}, {"veDateExpireAssurance", aujourdhui.addDays(3)}});
    AjouterVehicule(c, {{"veNumero", 2}, {"veDateExpireAssurance", aujourdhui}});
    // Overdue and incoherent at once, yet expected white in all three data rows, because the
    // vehicle is inactive.
    const int inactif = AjouterVehicule(c, {{"veNumero", 3}, {"veInactif", 1}});
    Inserer(c, "ServicesVehicules",
            {{"svNoVehicule", inactif}, {"svNextDueDate", aujourdhui.addDays(-9)}, {"svNextDueODO", 5}},
            "svNoSeq");
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", inactif}, {"roDate", aujourdhui}, {"roOdometre", 9}, {"roIncoherent", 1}},
            "roNoSeq");
    const int echu = AjouterVehicule(c, {{"veNumero", 4}});
    Inserer(c, "ServicesVehicules",
            {{"svNoVehicule", echu}, {"svNextDueDate", aujourdhui.addDays(-1)}, {"svNextDueODO", 99999}},
            "svNoSeq");
    const int parti = AjouterVehicule(c, {{"veNumero", 5}});
    // No arrival is given, so the vehicle counts as still out.
    Inserer(c, "Mouvements",
            {{"moNoVehicule", parti}, {"moDateHeureDepart", QDateTime(aujourdhui, QTime(7, 0))}}, "moNoSeq");

    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    // Loading makes the first vehicle current; this leaves no current row before the colours are
    // compared.
    fenetre.grille()->activerLigne(-1);
    ModeleGrilleCode* m = fenetre.liste()->modeleCode();
    // The inactive vehicle is listed too; with fewer rows the comparisons by position below would
    // be shifted.
    QCOMPARE(m->rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // Column 1 stands for the rest of the row, since only column 0 can have a colour of its
        // own.
        QCOMPARE(uint(m->couleur(i, 1).value_or(0)), lignes.at(i));
        QCOMPARE(uint(m->couleur(i, 0).value_or(0)), premieres.at(i));
    }
}

// The colour of an expiry label in the pane, from its date alone: yellow from N days ahead, red
// from the day itself and however long ago it passed.
void TestCouleursEtDetail::couleurExpiration_data() {
    QTest::addColumn<QVariant>("jours");
    QTest::addColumn<uint>("couleur"); // 0 = the button face
    QTest::newRow("none") << QVariant() << 0u;
    QTest::newRow("today + N + 1") << QVariant(4) << 0u;
    QTest::newRow("today + N") << QVariant(3) << uint(CouleurGrille::Jaune);
    QTest::newRow("today") << QVariant(0) << uint(CouleurGrille::Rouge);
    QTest::newRow("last year") << QVariant(-365) << uint(CouleurGrille::Rouge);
}

void TestCouleursEtDetail::couleurExpiration() {
    QFETCH(QVariant, jours);
    QFETCH(uint, couleur);
    const QDate date = jours.isValid() ? aujourdhui.addDays(jours.toInt()) : QDate();
    // The warning days are passed as 3 outright, so this test does not depend on the context's
    // configuration.
    QCOMPARE(uint(CouleurExpiration(date, aujourdhui, 3).value_or(0)), couleur);
}

// Shows a vehicle with its values filled in, then one with nothing but a number, in the same
// window. A label that the pane forgets to rewrite would still hold the first vehicle's text.
void TestCouleursEtDetail::detailSansValeurDuPrecedent() {
    Contexte& c = base_->contexte;
    const int fournisseur = Inserer(c, "Fournisseurs", {{"foNom", "Garage"}}, "foNoSeq");
    const int plein = AjouterVehicule(c, {{"veNumero", 1},
                                          {"veModele", "Master"},
                                          {"veDateAchat", QDate(2023, 5, 4)},
                                          {"veCoutAchat", 12345.5},
                                          {"veOdoAchat", 120.0},
                                          {"veNoFournisseur", fournisseur},
                                          {"veDep_R", 1000.0},
                                          {"veDep_N", 4.0},
                                          {"veDep_DPN", 2836.38},
                                          {"veDateExpireAssurance", aujourdhui},
                                          {"veAchatLocation", 1}});
    const int vide = AjouterVehicule(c, {{"veNumero", 2}});
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", plein}, {"roDate", QDate(2024, 2, 1)}, {"roOdometre", 1500.4}}, "roNoSeq");

    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    // Loading alone shows the first vehicle. Both members hold its key as text, and both must
    // follow the pane.
    QCOMPARE(fenetre.UpdData_NoSeq, QString::number(plein));
    QCOMPARE(fenetre.NoRef, QString::number(plein));
    QCOMPARE(texte(fenetre, "Lbl_Modele"), QString("Master"));
    QCOMPARE(texte(fenetre, "Lbl_CoutAchat"), QString("12 345.50"));
    QCOMPARE(texte(fenetre, "Lbl_DepC"), QString("12 345.50"));
    QCOMPARE(texte(fenetre, "Lbl_DepN"), QString("4"));
    QCOMPARE(texte(fenetre, "Lbl_DepDPN"), QString("2 836.38"));
    QCOMPARE(texte(fenetre, "Lbl_OdoAchat"), QString("120"));
    QCOMPARE(texte(fenetre, "Lbl_Fournisseur"), QString("Garage"));
    // The stored reading is 1500.4: the pane shows meter values without decimals.
    QCOMPARE(texte(fenetre, "Lbl_LastOdometer"), QString("1 500"));
    // A purchased vehicle, `veAchatLocation` 1, has no lease, so the lease amount reads N/A
    // instead of zero.
    QCOMPARE(texte(fenetre, "Lbl_TransactLocMontantDefaut"), QString("N/A"));
    auto* expire = fenetre.findChild<QLabel*>("Lbl_DateExpireAssurance");
    QCOMPARE(expire->palette().color(QPalette::Window), CouleurBGR(CouleurGrille::Rouge));

    // Changes the vehicle shown without going through the grid, which is enough to make the pane
    // rewrite everything.
    fenetre.UpdateData(vide);
    QCOMPARE(fenetre.UpdData_NoSeq, QString::number(vide));
    for (const char* label : {"Lbl_Modele", "Lbl_CoutAchat", "Lbl_DepC", "Lbl_OdoAchat", "Lbl_Fournisseur"})
        QVERIFY2(texte(fenetre, label).isEmpty(), label);
    // Missing values do not all look alike: a date reads N/D, a text or an amount is blank, and
    // the last meter reading is 0 with a blank date.
    QCOMPARE(texte(fenetre, "Lbl_DateAchat"), QString("N/D"));
    QCOMPARE(texte(fenetre, "Lbl_DateExpireAssurance"), QString("N/D"));
    QCOMPARE(texte(fenetre, "Lbl_LastOdometer"), QString("0"));
    QCOMPARE(texte(fenetre, "Lbl_DateLastOdometer"), QString());
    // The colour has to be taken back as well as the text, or a vehicle without insurance would
    // look expired.
    QVERIFY(expire->palette().color(QPalette::Window) != CouleurBGR(CouleurGrille::Rouge));
}

// Covers the lease block in its automatic and manual forms, the inactive banner, a meter counted
// in hours, and a driver who exists or not.
void TestCouleursEtDetail::detailLocationInactifConducteur() {
    Contexte& c = base_->contexte;
    const int conducteur =
        Inserer(c, "Conducteurs", {{"coPrenom", "Marie"}, {"coNom", "Lambert"}}, "coNoSeq");
    const int loue = AjouterVehicule(c, {{"veNumero", 1},
                                         {"veCoutAchat", 20000.0},
                                         {"veAchatLocation", 2},
                                         {"veAjoutAutoTransactLoc", 1},
                                         {"veNbreJoursEntreTransactLoc", 30},
                                         {"veTransactLocAPartirDe", QDate(2024, 1, 1)},
                                         {"veTransactLocJusqua", QVariant(QMetaType::fromType<QDate>())},
                                         {"veTransactLocMontantDefaut", 450.0},
                                         {"veTransactLocRefDefaut", "LOC-1"},
                                         {"veNoConducteurs", conducteur},
                                         {"veInactif", 1},
                                         {"veLectureOdometreEn", 2}});
    const int manuel = AjouterVehicule(
        c,
        {{"veNumero", 2}, {"veAchatLocation", 2}, {"veAjoutAutoTransactLoc", 0}, {"veNoConducteurs", 9999}});

    Frm_ListeVehicules fenetre(c);
    // An empty handler is enough, since the test checks that the driver button is enabled but does
    // not press it.
    fenetre.ouvrirConducteur = [](int) {};
    fenetre.charger();
    fenetre.UpdateData(loue);
    // The stored cost of 20000 is hidden as a purchase price because the vehicle is leased, but
    // the depreciation block below still shows it.
    QCOMPARE(texte(fenetre, "Lbl_CoutAchat"), QString("N/A"));
    QCOMPARE(texte(fenetre, "Lbl_DepC"), QString("20 000.00"));
    // The sentence ends on "jusqu'au " because the lease has no end date. The start date is
    // formatted with the default locale, as the expected text must match whatever machine runs the
    // test.
    QCOMPARE(texte(fenetre, "LblAff_PhraseTransacAutoMan"),
             "Création d'une transaction de location automatiquement tout les 30 jours à partir du " +
                 QLocale().toString(QDate(2024, 1, 1), FormatDateCourt()) + " jusqu'au ");
    QCOMPARE(texte(fenetre, "Lbl_TransactLocMontantDefaut"), QString("450.00"));
    QCOMPARE(texte(fenetre, "Lbl_TransactLocRefDefaut"), QString("LOC-1"));
    QVERIFY(fenetre.findChild<QLabel*>("Lbl_TransactLocRefDefaut")->isEnabled());
    // The window is never shown, so `isVisible()` would be false for every label; `isHidden()`
    // tells whether this one was hidden explicitly.
    QVERIFY(!fenetre.findChild<QLabel*>("Lbl_VEInactif")->isHidden());
    QCOMPARE(texte(fenetre, "Lbl_VEInactif"), QString("Véhicule inactif"));
    QCOMPARE(texte(fenetre, "Lbl_LectureOdometreEn"), QString("Heures d'utilisation"));
    // The unit beside the meter follows the vehicle's own setting: a reading mode of 2 gives hours
    // in place of the distance unit.
    QCOMPARE(texte(fenetre, "Lbl_UnDist(1)"), QString("hr"));
    QCOMPARE(texte(fenetre, "Lbl_Conducteur"), QString("Marie Lambert"));
    QVERIFY(fenetre.detail()->Cmd_ShowCond()->isEnabled());

    // A manual lease, and a driver who no longer exists.
    fenetre.UpdateData(manuel);
    QCOMPARE(texte(fenetre, "LblAff_PhraseTransacAutoMan"),
             QString("Les transactions de location sont ajoutées manuellement"));
    QCOMPARE(texte(fenetre, "Lbl_TransactLocRefDefaut"), QString("N/A"));
    QVERIFY(!fenetre.findChild<QLabel*>("Lbl_TransactLocRefDefaut")->isEnabled());
    QVERIFY(fenetre.findChild<QLabel*>("Lbl_VEInactif")->isHidden());
    QCOMPARE(texte(fenetre, "Lbl_Conducteur"), QString("N/D"));
    QVERIFY(!fenetre.detail()->Cmd_ShowCond()->isEnabled());
}

// Units another workstation set while the window was open show in its pane
// once the window is come back to.
void TestCouleursEtDetail::unitesChangeesAilleurs() {
    // Leaves the window, changes the units through a second connection, then comes back. Four
    // places are compared: two labels of the pane, a cell of the readings tab and a column header
    // of another tab.
    Contexte& c = base_->contexte;
    c.CodeLangue = QStringLiteral("ANG");
    const int cle =
        AjouterVehicule(c, {{"veNumero", "101"}, {"veCoutAchat", 1000}, {"veLectureOdometreEn", 1}});
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", cle}, {"roDate", QDate(2024, 2, 1)}, {"roOdometre", 1500.0}}, "roNoSeq");
    auto* fenetre = new Frm_ListeVehicules(c);
    fenetre->ouvrirConducteur = [](int) {};
    AireDeTravail aire(fenetre);
    QVERIFY(aire.montrer());
    OngletVehicule* releves = fenetre->onglet("RO");
    // A tab reads its records when it is shown, so the readings are put on screen before their
    // cells are compared.
    fenetre->SSTab1()->setCurrentIndex(fenetre->SSTab1()->indexOf(releves->parentWidget()));
    const auto vu = [&] {
        const QAbstractItemModel* m = releves->modele();
        return QStringList{texte(*fenetre, "Lbl_UnDist(0)"), texte(*fenetre, "Lbl_UnMon"),
                           m->rowCount() > 0 ? m->index(0, 1).data().toString() : QString(),
                           fenetre->onglet("PE")->description().colonnes[2].entete};
    };
    // Checked before the change as well, so that the second comparison proves a refresh and not
    // merely a starting value.
    QCOMPARE(vu(), (QStringList{"km", "$", "1 500 km", "Cost($)"}));
    aire.quitter();
    Contexte voisin;
    // Qt keeps its database connections by name, so the second workstation needs its own name to
    // leave the window's connection alone.
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, base_->dossier.filePath("ROVANTIS.FDB")));
    ExecuterSql(voisin.ConnexionDBase(), "UPDATE ReglesCompil SET rcUniteDist = 'mi', rcUniteDevise = 'CHF'");
    FermerBaseDeTest(voisin);
    // Coming back, the pane, the tabs' cells and their headers name the new units.
    aire.revenir();
    // Only the unit changes: the reading stays at 1 500 and is not converted from kilometres to
    // miles.
    QCOMPARE(vu(), (QStringList{"mi", "CHF", "1 500 mi", "Cost(CHF)"}));
}

void TestCouleursEtDetail::rechercheSansResultat() {
    // A vehicle that fills every part of the pane: expiry colours, a lease
    // with its figures, a reading, a driver, an inactive banner, an inspection.
    Contexte& c = base_->contexte;
    // EDN09 is on so that the inspection date is coloured too and can be checked for its return to
    // the plain colour.
    c.Indicateurs.fixer("EDN09", true);
    const int conducteur =
        Inserer(c, "Conducteurs", {{"coPrenom", "Marie"}, {"coNom", "Lambert"}}, "coNoSeq");
    const int cle = AjouterVehicule(c, {{"veNumero", 1},
                                        {"veModele", "Master"},
                                        {"veDateAssurance", QDate(2024, 1, 1)},
                                        {"veDateExpireAssurance", aujourdhui},
                                        {"veVisiteTechnique", "Centre Nord"},
                                        {"veDateExpireVisiteTechnique", aujourdhui.addDays(1)},
                                        {"veAchatLocation", 2},
                                        {"veAjoutAutoTransactLoc", 1},
                                        {"veNbreJoursEntreTransactLoc", 30},
                                        {"veTransactLocAPartirDe", QDate(2024, 1, 1)},
                                        {"veTransactLocMontantDefaut", 450.0},
                                        {"veTransactLocRefDefaut", "LOC-1"},
                                        {"veNoConducteurs", conducteur},
                                        {"veInactif", 1},
                                        {"veLectureOdometreEn", 1}});
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", cle}, {"roDate", QDate(2024, 2, 1)}, {"roOdometre", 1500.0}}, "roNoSeq");
    Frm_ListeVehicules fenetre(c);
    fenetre.ouvrirConducteur = [](int) {};
    donnerDialogues(fenetre);
    fenetre.charger();
    QCOMPARE(fenetre.NoRef, QString::number(cle));
    QCOMPARE(texte(fenetre, "Lbl_TransactLocMontantDefaut"), QString("450")); // EDN09: whole amounts
    QCOMPARE(texte(fenetre, "Lbl_LastOdometer"), QString("1 500"));
    QCOMPARE(texte(fenetre, "Lbl_VisiteTechnique"), QString("Centre Nord"));
    const QStringList expirations{"Lbl_DateExpireAssurance", "Lbl_DateExpireVisiteTechnique"};
    // Named by label because the same colours are read twice, before the search and after it.
    const auto fond = [&](const QString& nom) {
        return fenetre.findChild<QLabel*>(nom)->palette().color(QPalette::Window);
    };
    QCOMPARE(fond(expirations[0]), CouleurBGR(CouleurGrille::Rouge));
    QCOMPARE(fond(expirations[1]), CouleurBGR(CouleurGrille::Jaune));
    // Making sure that the buttons are enabled first gives the later check its meaning: they are
    // disabled by the empty search and not from the start.
    for (OngletVehicule* o : fenetre.ongletsVehicule())
        for (QPushButton* b : o->boutons())
            QVERIFY(b->isEnabled());

    // No vehicle has this number. `RefreshRequete()` runs the search at once, without the pause
    // that follows typing.
    fenetre.liste()->boite(0)->setText("999");
    fenetre.RefreshRequete();
    QCOMPARE(fenetre.lTotalRecords(), 0);
    QCOMPARE(fenetre.UpdData_NoSeq, QString());
    QCOMPARE(fenetre.NoRef, QString());
    // Nothing of the vehicle shown before: every value the pane computes or
    // reads is empty, the expiry labels are back on the plain colour.
    QList<QLabel*> labels;
    // The labels of the three pages are collected from the widgets themselves, so a value added to
    // one of them later is checked without changing this test.
    for (QWidget* page :
         {fenetre.detail()->general(), fenetre.detail()->images(), fenetre.detail()->divers()})
        labels << page->findChildren<QLabel*>();
    // The "champ" property marks the labels that show a value; captions lack it and keep their
    // text.
    for (QLabel* l : labels)
        if (l->property("champ").isValid()) QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    // The sentence, the meter readings and the units are composed by the pane, so they are checked
    // by name.
    for (const char* nom : {"LblAff_PhraseTransacAutoMan", "Lbl_LastOdometer", "Lbl_DateLastOdometer",
                            "Lbl_LectureOdometreEn", "Lbl_UnDist(0)", "Lbl_UnDist(1)"})
        QVERIFY2(texte(fenetre, nom).isEmpty(), nom);
    // The plain colour is compared with the parent's palette instead of a fixed value, because it
    // depends on the style in use.
    for (const QString& nom : expirations)
        QCOMPARE(fond(nom),
                 fenetre.findChild<QLabel*>(nom)->parentWidget()->palette().color(QPalette::Button));
    QVERIFY(fenetre.findChild<QLabel*>("Lbl_VEInactif")->isHidden());
    QVERIFY(!fenetre.detail()->Cmd_ShowCond()->isEnabled());
    // Without this count, a tab that was never created would pass the loop below unnoticed.
    QCOMPARE(fenetre.ongletsVehicule().size(), 10);
    for (OngletVehicule* o : fenetre.ongletsVehicule()) {
        QCOMPARE(o->modele()->rowCount(), 0);
        for (QPushButton* b : o->boutons())
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }
    // Modify and Delete have no row to act on.
    fenetre.Cmd_Modifier_Click();
    QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner une ligne."});
}

void TestCouleursEtDetail::images_data() {
    // Paths that must give no picture, then two real pictures. Only the picture taller than it is
    // wide narrows the box to 3684; the wide one and every refused path leave it at 6255.
    QTest::addColumn<QString>("chemin"); // "@" stands for the test's folder
    QTest::addColumn<bool>("image");
    QTest::addColumn<int>("largeur"); // design width of the picture's box
    QTest::newRow("empty path") << "" << false << 6255;
    QTest::newRow("missing file") << "@/absente.jpg" << false << 6255;
    QTest::newRow("a folder") << "@" << false << 6255;
    // The content decides, not the extension.
    QTest::newRow("text named like a picture") << "@/texte.jpg" << false << 6255;
    // Reading this device never reaches an end, so the loader has to refuse it rather than try to
    // read it whole.
    QTest::newRow("a device") << "/dev/zero" << false << 6255;
    QTest::newRow("a wide picture") << "@/large.png" << true << 6255;
    QTest::newRow("a tall picture") << "@/haute.jpg" << true << 3684;
}

void TestCouleursEtDetail::images() {
    QFETCH(QString, chemin);
    QFETCH(bool, image);
    QFETCH(int, largeur);
    const QString dossier = base_->dossier.path();
    // The files are made anew for each data row, in the fixture's temporary folder, and disappear
    // with it.
    QImage(40, 20, QImage::Format_RGB32).save(dossier + "/large.png");
    QImage(20, 40, QImage::Format_RGB32).save(dossier + "/haute.jpg", "JPG");
    QFile texteJpg(dossier + "/texte.jpg");
    QVERIFY(texteJpg.open(QIODevice::WriteOnly));
    texteJpg.write("not a picture");
    texteJpg.close();
    // Only paths that contain "@" are changed; the empty path and the device stay as they are.
    chemin.replace("@", dossier);

    const QImage lue = ChargerImageVehicule(chemin);
    // A refused path must come back as a null image, not as an error or a blank picture.
    QCOMPARE(!lue.isNull(), image);
    QCOMPARE(PlacementImage(lue, {4800, 3684, 1400, 6255, 120}).width(), largeur);

    // The second slot of the pane shows it; the first has a path to nothing.
    Contexte& c = base_->contexte;
    // The first photo has a path but no file, so the pane opens without a picture; the one under
    // test appears only once the second button is clicked.
    AjouterVehicule(c, {{"veNumero", 1}, {"vePhoto1", dossier + "/absente.png"}, {"vePhoto2", chemin}});
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    QVERIFY(fenetre.detail()->image()->pixmap().isNull());
    fenetre.findChild<QRadioButton*>("Opt_Img(1)")->click();
    QCOMPARE(!fenetre.detail()->image()->pixmap().isNull(), image);
}

// A double click on a value opens the vehicle's dialog on that very field. The label's name
// carries the field: "Lbl_DepDPN" gives "DepDPN".
void TestCouleursEtDetail::doubleClicSurUneValeur() {
    Contexte& c = base_->contexte;
    const int cle = AjouterVehicule(c, {{"veNumero", 1}});
    Frm_ListeVehicules fenetre(c);
    EtatOuverture ouvert;
    // Records the state handed to the dialog instead of showing it, which would leave the test
    // waiting for someone to close it.
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) { ouvert = d.etat(); };
    fenetre.charger();
    QTest::mouseDClick(fenetre.findChild<QLabel*>("Lbl_DepDPN"), Qt::LeftButton);
    QCOMPARE(ouvert.EtatEnreg, 1);
    QCOMPARE(ouvert.NoRef, QString::number(cle));
    QCOMPARE(ouvert.ChampsAModifier, QString("DepDPN"));
    // The field name is cleared once used; otherwise the next plain Modify would open on the same
    // field.
    QCOMPARE(fenetre.ChampsAModifier, QString()); // one opening only

    // A caption is not a value: nothing opens.
    ouvert = {};
    QTest::mouseDClick(fenetre.findChild<QLabel*>("LblAFF_Numero"), Qt::LeftButton);
    // `ouvert` was reset just above, so a second opening would have put EtatEnreg back to 1.
    QCOMPARE(ouvert.EtatEnreg, 0);
}

// Gives a user different rights for vehicles, expenses and services, so that the state of each
// tab's three buttons shows which of the three groups of rights it obeys.
void TestCouleursEtDetail::droitsDesOnglets() {
    Contexte& c = base_->contexte;
    AjouterVehicule(c, {{"veNumero", 1}});
    c.SecuriteActive = true;
    c.NoUsagerCourant = Inserer(c, "Usagers", {{"usUsername", "u"}, {"usAccesGroupes", 1}}, "usNoSeq");
    // Each group can be told apart: vehicles allow everything, expenses refuse adding, and
    // services refuse deleting.
    c.DroitsUsager = {
        {"naCanCreateVehiclesData", 1}, {"naCanEditVehiclesData", 1}, {"naCanDeleteVehiclesData", 1},
        {"naCanCreateExpenses", 0},     {"naCanEditExpenses", 1},     {"naCanDeleteExpenses", 1},
        {"naCanCreateServicesData", 1}, {"naCanEditServicesData", 1}, {"naCanDeleteServicesData", 0}};
    Frm_ListeVehicules fenetre(c);
    donnerDialogues(fenetre);
    fenetre.charger();
    for (OngletVehicule* o : fenetre.ongletsVehicule()) {
        // All tabs but "SV" and "MO" follow the expense rights. "MO" is expected to allow all
        // three actions, which only the vehicle rights do here.
        const bool depense = o->code() != "SV" && o->code() != "MO";
        QCOMPARE(o->Cmd_Ajout()->isEnabled(), !depense);
        QVERIFY2(o->Cmd_Modifier()->isEnabled(), qPrintable(o->code()));
        QCOMPARE(o->Cmd_Supprimer()->isEnabled(), o->code() != "SV");
    }
    QVERIFY(fenetre.Cmd_Ajouter()->isEnabled());
}

// Checks when a tab reads its records, through the number of rows: the first vehicle has one
// reading and the second has two, so the count tells which vehicle was loaded.
void TestCouleursEtDetail::ongletsLusQuandMontres() {
    Contexte& c = base_->contexte;
    const int premier = AjouterVehicule(c, {{"veNumero", 1}});
    const int second = AjouterVehicule(c, {{"veNumero", 2}});
    for (const auto& [vehicule, valeur] :
         QList<std::pair<int, int>>{{premier, 100}, {second, 200}, {second, 300}})
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", vehicule}, {"roDate", aujourdhui.addDays(-valeur)}, {"roOdometre", valeur}},
                "roNoSeq");
    Frm_ListeVehicules fenetre(c);
    fenetre.resize(fenetre.sizeHint());
    // Showing the window is enough to load it, as the next line confirms without any call to
    // `charger()`.
    fenetre.show();
    QCOMPARE(fenetre.UpdData_NoSeq, QString::number(premier));
    OngletVehicule* releves = fenetre.onglet("RO");
    // Found by its object name and not through `releves->grille()`, because asking the tab for its
    // grid makes it read its records, which is what must not happen yet.
    auto* grille = fenetre.findChild<GrilleListe*>("fpSpreadRO");
    const int page = fenetre.SSTab1()->indexOf(releves->parentWidget());
    // `indexOf()` gives -1 for an unknown page, and page 0 is the one shown at first; the test
    // needs a page that exists and is off screen.
    QVERIFY(page > 0 && !releves->isVisible());

    // Off screen, the tab waits, whichever vehicles are shown meanwhile.
    QCOMPARE(grille->model()->rowCount(), 0);
    fenetre.UpdateData(second);
    QCOMPARE(grille->model()->rowCount(), 0);
    // Shown, it lists the vehicle shown now, with the widths of a first
    // load, under the busy pointer while it reads.
    QList<int> pointeurs;
    // Notes the pointer's shape at the moment rows enter the model, the only time the busy pointer
    // can be observed from here; -1 means that there was none.
    const auto lecture = connect(grille->model(), &QAbstractItemModel::rowsInserted, this, [&pointeurs] {
        const QCursor* pointeur = QApplication::overrideCursor();
        pointeurs << (pointeur ? int(pointeur->shape()) : -1);
    });
    fenetre.SSTab1()->setCurrentIndex(page);
    // Later reads must not add to the list checked below.
    disconnect(lecture);
    QCOMPARE(grille->model()->rowCount(), 2);
    // Two insertions were noted, both under the busy pointer, and the next line checks that the
    // pointer was put back afterwards.
    QCOMPARE(pointeurs, (QList<int>{Qt::WaitCursor, Qt::WaitCursor}));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A second tab, loaded directly for the same vehicle, gives the reference widths: a tab that
    // read late must not look different from one that read at once.
    OngletVehicule temoin(QStringLiteral("RO"));
    temoin.decrire(c, releves->description());
    temoin.ChargerSpread(second, true);
    // The last column is left out of the comparison.
    for (int colonne = 0; colonne < temoin.modele()->columnCount() - 1; ++colonne)
        QCOMPARE(grille->columnWidth(colonne), temoin.grille()->columnWidth(colonne));
    // On screen, another vehicle is read at once.
    fenetre.UpdateData(premier);
    QCOMPARE(grille->model()->rowCount(), 1);

    // Whoever asks for the grid of a tab off screen gets the vehicle shown.
    fenetre.SSTab1()->setCurrentIndex(0);
    // The tab is off screen again and does not read by itself. Asking for its model, then for its
    // grid, must each bring it up to date: two rows for `second`, then one for `premier`.
    fenetre.UpdateData(second);
    QCOMPARE(releves->modele()->rowCount(), 2);
    fenetre.UpdateData(premier);
    QCOMPARE(releves->grille()->model()->rowCount(), 1);
}

// Vehicles 101, 102 and 103; moves, one a line: "clic N" clicks the row of
// vehicle N, "touche K" presses key K in the grid, "maintien K" holds it
// down until the keyboard repeats it, "boite" clicks into the number search
// box, "frappe T" types T there, "efface" erases a character there, "pause"
// waits for the search's pause to run it, "arriere" is Shift+Tab in the
// widget that has the focus, "sortie" gives the focus to the make box and
// "entree" gives it back to the grid by the keyboard;
// "ajout N" and "suppression N" are another workstation adding or deleting
// vehicle N and "relire" reads the grid again. Then the current row is the
// vehicle `courant` ("" for none), and that vehicle alone is highlighted,
// shown in the pane and its tabs, named by the counter and opened by Modify.
void TestCouleursEtDetail::detailSuitLaLigneCourante_data() {
    QTest::addColumn<QStringList>("mouvements");
    QTest::addColumn<QString>("courant");
    QTest::newRow("a click") << QStringList{"clic 102"} << "102";
    // The row goes from 101 to 102, to 103, then back to 102; a pane lagging one key behind would
    // still show 103.
    QTest::newRow("arrow keys") << QStringList{"clic 101", "touche Down", "touche Down", "touche Up"}
                                << "102";
    // One press and one repetition move two rows, from 101 to 103.
    QTest::newRow("Down held") << QStringList{"clic 101", "maintien Down"} << "103";
    QTest::newRow("Page Down") << QStringList{"clic 101", "touche PageDown"} << "103";
    QTest::newRow("Page Up") << QStringList{"clic 103", "touche PageUp"} << "101";
    // 101 is expected although 102 was clicked first: after the search has run again, the first
    // row of the list is the current one.
    QTest::newRow("a search typed and erased, then Shift+Tab twice")
        << QStringList{"clic 102", "boite", "frappe 1", "efface", "pause", "arriere", "arriere"} << "101";
    QTest::newRow("a search that narrows the list")
        << QStringList{"clic 101", "boite", "frappe 103", "pause"} << "103";
    QTest::newRow("focus out and back") << QStringList{"clic 102", "sortie", "entree"} << "102";
    // The vehicle moves down from the second row to the third, so the current row has to be found
    // again by its key and not by its position.
    QTest::newRow("read again, a vehicle added before it")
        << QStringList{"clic 102", "ajout 100", "relire"} << "102";
    // The vehicle now in its place is current, as after a Delete.
    QTest::newRow("read again, the current vehicle deleted")
        << QStringList{"clic 102", "suppression 102", "relire"} << "103";
    // Giving the focus back to the grid must not move the current row a second time.
    QTest::newRow("read again without it, then the focus back")
        << QStringList{"clic 102", "suppression 102", "relire", "sortie", "entree"} << "103";
}

void TestCouleursEtDetail::detailSuitLaLigneCourante() {
    QFETCH(QStringList, mouvements);
    QFETCH(QString, courant);
    Contexte& c = base_->contexte;
    // Keys by vehicle number, so that the moves and the expected results can both be written with
    // the numbers seen on screen.
    QHash<QString, int> cles;
    for (const char* numero : {"101", "102", "103"})
        cles.insert(numero, AjouterVehicule(c, {{"veNumero", numero}, {"veModele", QString("M") + numero}}));
    Frm_ListeVehicules fenetre(c);
    donnerDialogues(fenetre);
    QString ouvert = "<none>";
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) { ouvert = d.etat().NoRef; };
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    // Keyboard focus exists only in an active window; without this wait, the moves that rely on
    // the focus could miss their target.
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    GrilleListe* grille = fenetre.grille();
    ModeleGrilleCode* modele = fenetre.liste()->modeleCode();
    QLineEdit* boite = fenetre.liste()->boite(0);
    // Looked up at each move, because searches, additions and deletions change the row of a
    // vehicle. A number that is not listed gives -1, hence an invalid index that stops the test at
    // the click.
    const auto ligneDe = [&](const QString& numero) {
        for (int ligne = 0; ligne < modele->rowCount(); ++ligne)
            if (modele->texte(ligne, 0) == numero) return ligne;
        return -1;
    };
    // Opens and closes its own connection for each change. A failed QVERIFY in here leaves only
    // the lambda, but still marks the test as failed.
    const auto ailleurs = [&](const QString& sql, const QVariantList& valeurs) {
        Contexte voisin;
        voisin.NomConnexion = QStringLiteral("PosteVoisin");
        QVERIFY(OuvrirBaseDeTest(voisin, base_->dossier.filePath("ROVANTIS.FDB")));
        ExecuterSql(voisin.ConnexionDBase(), sql, valeurs);
        FermerBaseDeTest(voisin);
    };
    const QHash<QString, Qt::Key> touches{{"Down", Qt::Key_Down},
                                          {"Up", Qt::Key_Up},
                                          {"PageDown", Qt::Key_PageDown},
                                          {"PageUp", Qt::Key_PageUp}};
    // Counts the searches that have run, so that "pause" can wait for the signal instead of a
    // fixed time.
    QSignalSpy recherches(fenetre.liste(), &ListeDeclaree::afficher);

    for (const QString& mouvement : mouvements) {
        // The first word is the verb and all the rest its argument: "clic 102" gives "clic" and
        // "102", while "boite" gives an empty argument.
        const QString verbe = mouvement.section(' ', 0, 0);
        const QString argument = mouvement.section(' ', 1);
        if (verbe == "clic") {
            const QModelIndex index = modele->index(ligneDe(argument), 1);
            QVERIFY(index.isValid());
            QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(index).center());
        } else if (verbe == "touche") {
            QTest::keyClick(grille, touches.value(argument));
        } else if (verbe == "maintien") {
            // Pressed, repeated once by the keyboard, let go.
            const Qt::Key touche = touches.value(argument);
            // While a key is held, the keyboard sends a release and a press both marked as
            // repeated, and the true release comes last. Code that waits for a release must not
            // take the repeated one for the end.
            for (const auto& [genre, repetee] :
                 QList<std::pair<QEvent::Type, bool>>{{QEvent::KeyPress, false},
                                                      {QEvent::KeyRelease, true},
                                                      {QEvent::KeyPress, true},
                                                      {QEvent::KeyRelease, false}}) {
                QKeyEvent evenement(genre, touche, Qt::NoModifier, QString(), repetee);
                QApplication::sendEvent(grille, &evenement);
            }
        } else if (verbe == "boite") {
            QTest::mouseClick(boite, Qt::LeftButton);
            // The keys typed next go to this box, and the later Shift+Tab starts from it.
            QCOMPARE(QApplication::focusWidget(), boite);
        } else if (verbe == "frappe") {
            QTest::keyClicks(boite, argument);
            // Forgets earlier searches, so that "pause" waits for one that follows this typing.
            recherches.clear();
        } else if (verbe == "efface") {
            QTest::keyClick(boite, Qt::Key_Backspace);
            recherches.clear();
        } else if (verbe == "pause") {
            // Goes on as soon as a search has run; five seconds is only the limit before failure.
            QTRY_VERIFY_WITH_TIMEOUT(recherches.count() > 0, 5000);
        } else if (verbe == "arriere") {
            // Sent to whichever widget has the focus, so two in a row walk back through the window
            // as a user would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (verbe == "sortie") {
            fenetre.liste()->boite(1)->setFocus(Qt::TabFocusReason);
        } else if (verbe == "entree") {
            grille->setFocus(Qt::BacktabFocusReason);
            QVERIFY(grille->hasFocus());
        } else if (verbe == "ajout") {
            ailleurs("INSERT INTO Vehicules (veNumero, veModele) VALUES (?, 'Autre')", {argument});
        } else if (verbe == "suppression") {
            ailleurs("DELETE FROM Vehicules WHERE veNoSeq = ?", {cles.value(argument)});
        } else if (verbe == "relire") {
            fenetre.ChargerSpread();
        } else {
            // Catches a misspelt move in the data, which would otherwise be skipped and let the
            // row pass for the wrong reason.
            QFAIL(qPrintable("unknown move " + mouvement));
        }
    }

    const int ligne = grille->ligneActive();
    QCOMPARE(ligne >= 0 ? modele->texte(ligne, 0) : QString(), courant);
    // Exactly one row is highlighted, the current one; a highlight left behind on a former row
    // fails here.
    QCOMPARE(grille->lignesSelectionnees(), ligne >= 0 ? QList<int>{ligne} : QList<int>{});
    const QString cle = courant.isEmpty() ? QString() : QString::number(cles.value(courant));
    QCOMPARE(fenetre.UpdData_NoSeq, cle);
    QCOMPARE(fenetre.NoRef, cle);
    QCOMPARE(texte(fenetre, "Lbl_Numero"), courant);
    QCOMPARE(texte(fenetre, "Lbl_Modele"), courant.isEmpty() ? QString() : "M" + courant);
    for (OngletVehicule* o : fenetre.ongletsVehicule()) {
        // An empty key converts to 0, the value expected of the tabs when no vehicle is current.
        QCOMPARE(o->vehicule(), cle.toInt());
        QCOMPARE(o->Cmd_Ajout()->isEnabled(), !courant.isEmpty());
    }
    // The counter starts at 1: vehicle 102, on row 1 of three, reads "Enreg. 2 de 3", and once
    // vehicle 100 has been added before it, "Enreg. 3 de 4".
    if (!courant.isEmpty())
        QCOMPARE(fenetre.liste()->compteur()->text(),
                 QString("Enreg. %1 de %2").arg(ligne + 1).arg(modele->rowCount()));
    // Last, because it proves that Modify opens the vehicle that the pane shows, and not the one
    // that was clicked first.
    fenetre.Cmd_Modifier_Click();
    if (courant.isEmpty())
        QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner une ligne."});
    else
        QCOMPARE(ouvert, cle);
}


// Rows picked in a tab stay picked when the window reads again, asked for
// while active or come back to from another window: a later "-" acts on
// them. A record deleted meanwhile leaves the others picked.
void TestCouleursEtDetail::lignesChoisiesGardeesAuRetour() {
    Contexte& c = base_->contexte;
    const int cle = AjouterVehicule(c, {{"veNumero", 1}});
    QList<int> releves;
    // Each reading has its own date and value, so the four rows keep a definite order.
    for (int valeur : {100, 200, 300, 400})
        releves << Inserer(c, "ReleveOdometre",
                           {{"roNoVehicule", cle}, {"roDate", aujourdhui.addDays(-valeur)}, {"roOdometre", valeur}},
                           "roNoSeq");
    auto* fenetre = new Frm_ListeVehicules(c);
    fenetre->ouvrirConducteur = [](int) {};
    AireDeTravail aire(fenetre);
    QVERIFY(aire.montrer());
    OngletVehicule* onglet = fenetre->onglet("RO");
    fenetre->SSTab1()->setCurrentIndex(fenetre->SSTab1()->indexOf(onglet->parentWidget()));
    GrilleListe* grille = onglet->grille();
    QCOMPARE(grille->model()->rowCount(), 4);
    const auto cliquer = [grille](int ligne, Qt::KeyboardModifiers touches) {
        const QRect cellule = grille->visualRect(grille->model()->index(ligne, 1));
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, touches, cellule.center());
    };
    // The picked rows are compared by record key, sorted, because a row number may stand for
    // another record after the grid has been read again.
    const auto cles = [onglet, grille] {
        QList<int> choisies;
        for (int ligne : grille->lignesSelectionnees())
            choisies << onglet->cleLigne(ligne);
        std::sort(choisies.begin(), choisies.end());
        return choisies;
    };
    cliquer(1, {});
    // Shift extends the choice from row 1 to row 3, which makes three rows and leaves row 0 out.
    cliquer(3, Qt::ShiftModifier);
    const QList<int> bloc = cles();
    QCOMPARE(bloc.size(), 3);
    const int active = onglet->cleLigne(grille->ligneActive());

    // The window is asked for while it is already active, the first of the two ways to make it
    // read again.
    FenetreRedemandee(fenetre);
    QCOMPARE(cles(), bloc);
    QCOMPARE(onglet->cleLigne(grille->ligneActive()), active);

    aire.quitter();
    aire.revenir();
    QCOMPARE(cles(), bloc);
    QCOMPARE(onglet->cleLigne(grille->ligneActive()), active);

    // One of them deleted elsewhere meanwhile: the two left stay picked.
    const int supprime = bloc.at(1) == active ? bloc.at(0) : bloc.at(1);
    // The record chosen above is never the active one, so the active row must survive the deletion
    // as well as the other picked row.
    aire.quitter();
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?", {supprime});
    aire.revenir();
    QList<int> restants = bloc;
    restants.removeOne(supprime);
    QCOMPARE(cles(), restants);
    QCOMPARE(onglet->cleLigne(grille->ligneActive()), active);
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestCouleursEtDetail)
#include "TestCouleursEtDetail.moc"
