// The movements tab and dialog: the tab's searches and chief filter, its
// headers and "N/D" cells, the dialog's save of departure and arrival with
// their readings, a refused odometer, and the rights over its buttons.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/ModeleListeSql.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_MouvementsAjoutModif.h"
#include "vehicles/OngletMouvements.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// The vehicle key is inserted last, so it replaces any moNoVehicule already in the map. Columns
// left out of the map are not part of the insert, which is how the tests get movements without a
// destination, a chief or an arrival.
int AjouterMouvement(const Contexte& c, int vehicule, const QVariantMap& colonnes) {
    QVariantMap m = colonnes;
    m.insert("moNoVehicule", vehicule);
    return Inserer(c, "Mouvements", m, "moNoSeq");
}

// The MO tab of its own, described for the context as it is now.
struct Onglet {
    // The constructor describes the tab before loading it, so the language and the rows must be in
    // place before an Onglet is created; later inserts would not be in this first load.
    OngletMouvements onglet;
    Onglet(Contexte& c, int vehicule) {
        onglet.decrire(c, DecrireOnglet("MO", c));
        onglet.ChargerSpread(vehicule, true);
    }
    // Collects the displayed texts from top to bottom, so comparing the list checks the order of
    // the rows as well as their content. No row gives an empty list.
    QStringList colonne(int index) {
        QStringList textes;
        for (int ligne = 0; ligne < onglet.modele()->rowCount(); ++ligne)
            textes << onglet.modele()->texte(ligne, index);
        return textes;
    }
};

// Finds a reading by its origin and the movement it came from: "MOD" for the departure, "MOA" for
// the arrival. "none" keeps a missing reading apart from a reading of 0. QString::number keeps six
// significant digits by default, enough for 12345 but not for seven-digit readings, which would
// come out in exponent form.
QString ReleveDe(const Contexte& c, const char* origine, int mouvement) {
    const QVariant v = Valeur(c, "SELECT roOdometre FROM ReleveOdometre WHERE roProv = ? AND roProvNoSeq = ?",
                              {QString::fromLatin1(origine), mouvement});
    return v.isNull() ? QString("none") : QString::number(v.toDouble());
}

} // namespace

class TestMouvements : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // Runs before each test function and, for recherches, before each data row, so every row
    // starts with its own database.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    // The dialogs and tabs are locals of the test function, so they are already destroyed when
    // their database goes.
    void cleanup() { base_.reset(); }

    void recherches_data();
    void recherches();
    void entetesEtCellulesVides();
    void departArriveeEtReleves();
    void odometreIllisibleRefuse();
    void droitsDesBoutons();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// Each movement is named by its team letter. A to D is both the order of departure and the order
// of insertion, so these rows do not tell one sort from the other.
void TestMouvements::recherches_data() {
    QTest::addColumn<QString>("chef");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("filtre"); // the chief chosen in the list; "" for all
    QTest::addColumn<QStringList>("equipes");
    // C has no destination. An SQL LIKE on NULL is not true, so an empty box must not filter its
    // column at all.
    QTest::newRow("nothing typed: every movement, NULL destination included")
        << ""
        << ""
        << "" << QStringList{"A", "B", "C", "D"};
    // The star stands for any leading text, so the same search finds "Belleville" at its end and
    // "Villeneuve" at its start.
    QTest::newRow("star matches anywhere, upper-cased") << ""
                                                        << "*ville"
                                                        << "" << QStringList{"A", "B"};
    // Without a star, the text must match from the start of the name.
    QTest::newRow("prefix of the chief's name") << "dup"
                                                << ""
                                                << "" << QStringList{"A", "C"};
    // The apostrophe must reach the comparison as typed, without ending an SQL literal, to find
    // O'Neil.
    QTest::newRow("a typed quote is text") << "o'"
                                           << ""
                                           << "" << QStringList{"B"};
    QTest::newRow("filter on a chief") << ""
                                       << ""
                                       << "Dupont" << QStringList{"A", "C"};
    // The chief "Tous" and the first item have the same text. Telling them apart by text would
    // return all four movements instead of D alone.
    QTest::newRow("a chief named like the 'all' item") << ""
                                                       << ""
                                                       << "Tous" << QStringList{"D"};
    // Both conditions must hold: the search gives A and B, the filter A and C, and only A is in
    // both.
    QTest::newRow("filter and search together") << ""
                                                << "*VILLE"
                                                << "Dupont" << QStringList{"A"};
    // D's destination fills its column (100) with two-byte letters after a sharp s.
    const QString port = "Straße" + QString(94, QChar(0xE9));
    // 6 + 94 = 100 characters, typed with capital É against the stored é. An upper-casing that
    // turns ß into SS would make 101 and no longer fit the column.
    QTest::newRow("destination of its column's length, other case")
        << ""
        << "STRAßE" + QString(94, QChar(0xC9)) << "" << QStringList{"D"};
    // At 101 characters nothing can match; the result must be an empty list, with no message
    // shown.
    QTest::newRow("destination longer than its column") << "" << port + "x"
                                                        << "" << QStringList{};
    QTest::newRow("sharp s") << ""
                             << "STRAßE"
                             << "" << QStringList{"D"};
    // Together with the row above, this fixes that ß is kept as a letter of its own and not folded
    // to ss.
    QTest::newRow("ss is not sharp s") << ""
                                       << "strasse"
                                       << "" << QStringList{};
    // Far longer than any name, this text must give no rows rather than a database error shown to
    // the user.
    QTest::newRow("chief longer than any text column") << QString(9000, 'd') << ""
                                                       << "" << QStringList{};
}

void TestMouvements::recherches() {
    QFETCH(QString, chef);
    QFETCH(QString, destination);
    QFETCH(QString, filtre);
    QFETCH(QStringList, equipes);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int dupont = Inserer(c, "ChefsMission", {{"cmNom", "Dupont"}}, "cmNoSeq");
    const int oneil = Inserer(c, "ChefsMission", {{"cmNom", "O'Neil"}}, "cmNoSeq");
    const int tous = Inserer(c, "ChefsMission", {{"cmNom", "Tous"}}, "cmNoSeq");
    const QDateTime jour(QDate(2024, 3, 7), QTime(8, 0));
    AjouterMouvement(c, v,
                     {{"moEquipe", "A"},
                      {"moNoChefMission", dupont},
                      {"moDestination", "Belleville"},
                      {"moDateHeureDepart", jour}});
    AjouterMouvement(c, v,
                     {{"moEquipe", "B"},
                      {"moNoChefMission", oneil},
                      {"moDestination", "Villeneuve"},
                      {"moDateHeureDepart", jour.addDays(1)}});
    // moDestination is left out, which makes C the row with a NULL destination.
    AjouterMouvement(
        c, v, {{"moEquipe", "C"}, {"moNoChefMission", dupont}, {"moDateHeureDepart", jour.addDays(2)}});
    AjouterMouvement(c, v,
                     {{"moEquipe", "D"},
                      {"moNoChefMission", tous},
                      {"moDestination", "Straße" + QString(94, QChar(0xE9))},
                      {"moDateHeureDepart", jour.addDays(3)}});
    // Belongs to a second vehicle and appears in no expected list, so it checks that the tab loads
    // only the vehicle it is given.
    AjouterMouvement(c, AjouterVehicule(c, {{"veNumero", 2}}), {{"moEquipe", "other vehicle"}});

    Onglet o(c, v);
    QCOMPARE(o.onglet.Cmb_ChefsMission()->itemText(0), QString("Tous"));
    // The grid is read further down without returning to the event loop, so the searches have to
    // take effect at once, not after a delay.
    o.onglet.Txt_RechMO(0)->setText(chef);
    o.onglet.Txt_RechMO(1)->setText(destination);
    QComboBox* chefs = o.onglet.Cmb_ChefsMission();
    // An empty filter matches no item and leaves the choice on item 0. Starting at 1 is what
    // selects the chief "Tous" in his own row.
    for (int i = 1; i < chefs->count(); ++i) // past the "all" item
        if (chefs->itemText(i) == filtre) chefs->setCurrentIndex(i);
    // Checked before the rows, so that a failed query is reported by its message rather than as a
    // plain difference in the list.
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(o.colonne(2), equipes);
}

void TestMouvements::entetesEtCellulesVides() {
    Contexte& c = base_->contexte;
    // Set before the tab is built. These headers are expected in French and the "all" item in
    // English, even under ESP.
    c.CodeLangue = "ESP";
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veImmatriculation", "AB-123"}});
    AjouterMouvement(c, v, {{"moDateHeureDepart", QDateTime(QDate(2024, 3, 7), QTime(8, 5))}});
    Onglet o(c, v);
    const auto entete = [&](int i) {
        return o.onglet.modele()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    QCOMPARE(entete(0), QString("Date départ"));
    QCOMPARE(entete(2), QString("Équipe"));
    QCOMPARE(o.onglet.Cmb_ChefsMission()->itemText(0), QString("All"));
    // No arrival, chief or driver: "N/D"; an empty team stays empty.
    QCOMPARE(o.colonne(0), QStringList{TexteCellule(QDateTime(QDate(2024, 3, 7), QTime(8, 5)))});
    QCOMPARE(o.colonne(1), QStringList{"N/D"});
    QCOMPARE(o.colonne(3), QStringList{"N/D"});
    QCOMPARE(o.colonne(4), QStringList{"N/D"});
    QCOMPARE(o.colonne(5), QStringList{"AB-123"});
    // This column has its own placeholder, different from the "N/D" of columns 1, 3 and 4.
    QCOMPARE(o.colonne(8), QStringList{"S/D"});
}

void TestMouvements::departArriveeEtReleves() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", 1}});
    const int chef = Inserer(c, "ChefsMission", {{"cmNom", "Dupont"}}, "cmNoSeq");
    const int conducteur = Inserer(c, "Conducteurs", {{"coPrenom", "Ana"}, {"coNom", "Roy"}}, "coNoSeq");
    // Stays 0 unless the save calls the callback, so the later check that it is above 0 also
    // proves that the save went through.
    int cle = 0;
    {
        // State 2 with an empty key adds a movement; state 1 with a key, used further down, opens
        // an existing one. Each dialog has its own block, so it is destroyed before the next opens
        // and only the database and the key carry over.
        Frm_MouvementsAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }}, v);
        d.show();
        QVERIFY(!d.Cmb_Vehicule()->isEnabled());
        QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), v);
        QVERIFY(d.DTPick_DateArrive()->date().isNull());
        QCOMPARE(d.Cmb_ChefsMission()->currentText(), QString("N/D"));
        d.DTPick_DateDepart()->setDate(QDate(2024, 3, 7));
        // The 40 seconds are there to be dropped: the stored departure is expected at 8:05
        // exactly.
        d.DTPick_HeureDepart()->setTime(QTime(8, 5, 40));
        d.Cmb_ChefsMission()->setCurrentIndex(d.Cmb_ChefsMission()->findData(chef));
        d.Cmb_Conducteurs()->setCurrentIndex(d.Cmb_Conducteurs()->findText("Ana Roy"));
        d.Txt_Equipe()->setText("Nuit d'été");
        d.Txt_OdoDepart()->setText("12345");
        d.Txt_OdoArrive()->setText("12400"); // no arrival date: no reading
        d.Cmd_Enreg_Click();
    }
    QVERIFY(cle > 0);
    const QString ligne = "SELECT %1 FROM Mouvements WHERE moNoSeq = ?";
    QCOMPARE(Valeur(c, ligne.arg("moDateHeureDepart"), {cle}).toDateTime(),
             QDateTime(QDate(2024, 3, 7), QTime(8, 5)));
    // Without a date there is no arrival to store, even though an arrival odometer was typed.
    QVERIFY(Valeur(c, ligne.arg("moDateHeureArrive"), {cle}).isNull());
    QCOMPARE(Valeur(c, ligne.arg("moNoConducteur"), {cle}).toInt(), conducteur);
    QCOMPARE(Valeur(c, ligne.arg("moEquipe"), {cle}).toString(), QString("Nuit d'été"));
    QCOMPARE(ReleveDe(c, "MOD", cle), QString("12345"));
    QCOMPARE(ReleveDe(c, "MOA", cle), QString("none"));

    // Reopened: the departure round-trips; the arrival filled in adds its reading.
    {
        // Opened without a callback, so saving must work when nobody asks for the key.
        Frm_MouvementsAjoutModif d(c, {1, QString::number(cle), "moOdoArrive", {}}, v);
        d.show();
        QCOMPARE(d.DTPick_DateDepart()->date(), QDate(2024, 3, 7));
        QCOMPARE(d.DTPick_HeureDepart()->time(), QTime(8, 5));
        QCOMPARE(d.Cmb_ChefsMission()->currentData().toInt(), chef);
        // The box groups the thousands, so the save must be able to read back a number shown with
        // a space.
        QCOMPARE(d.Txt_OdoDepart()->text(), QString("12 345"));
        // Only the date and time are entered. The 12400 checked after the save is the value stored
        // by the first dialog, which had no reading until it had a date.
        d.DTPick_DateArrive()->setDate(QDate(2024, 3, 8));
        d.DTPick_HeureArrive()->setTime(QTime(17, 30));
        d.Cmd_Enreg_Click();
    }
    QCOMPARE(ReleveDe(c, "MOA", cle), QString("12400"));
    // The query names no movement, which works because this test creates a single "MOA" reading.
    QCOMPARE(Valeur(c, "SELECT roDate FROM ReleveOdometre WHERE roProv = 'MOA'").toDate(), QDate(2024, 3, 8));

    // Arrival at 0 with its date, then the departure date cleared: both readings go.
    {
        Frm_MouvementsAjoutModif d(c, {1, QString::number(cle), "", {}}, v);
        d.show();
        // For an arrival, 0 means no reading even with a date, so the existing one is deleted
        // rather than set to 0.
        d.Txt_OdoArrive()->setText("0");
        // The departure odometer keeps its 12345; losing the date alone is enough to remove its
        // reading.
        d.DTPick_DateDepart()->setDate(QDate());
        d.Cmd_Enreg_Click();
    }
    QCOMPARE(ReleveDe(c, "MOA", cle), QString("none"));
    QCOMPARE(ReleveDe(c, "MOD", cle), QString("none"));
    QVERIFY(Valeur(c, ligne.arg("moDateHeureDepart"), {cle}).isNull());
}

void TestMouvements::odometreIllisibleRefuse() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frm_MouvementsAjoutModif d(c, {2, "", "", {}}, v);
    d.show();
    d.Txt_OdoDepart()->setText("12 km");
    d.Cmd_Enreg_Click();
    // A refused save leaves the dialog open with the text as typed, writes no movement and shows
    // exactly one message.
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_OdoDepart()->text(), QString("12 km"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Mouvements"), 0);
    QCOMPARE(base_->textesMontres(),
             QStringList{"Les odomètres de départ et d'arrivée doivent être des nombres."});
}

void TestMouvements::droitsDesBoutons() {
    Contexte& c = base_->contexte;
    AjouterVehicule(c, {{"veNumero", 1}});
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    // Security is switched on only after the window has loaded, so CheckUserAccess has to read the
    // context at the time of the call.
    c.SecuriteActive = true;
    c.NoUsagerCourant = 5;
    // Editing is refused for vehicle data but allowed for expenses. The disabled modify button
    // therefore shows that this tab follows the vehicle data rights; under the expense rights all
    // three buttons would be enabled.
    c.DroitsUsager = {{"naCanCreateVehiclesData", 1}, {"naCanEditVehiclesData", 0},
                      {"naCanDeleteVehiclesData", 1}, {"naCanCreateExpenses", 1},
                      {"naCanEditExpenses", 1},       {"naCanDeleteExpenses", 1}};
    fenetre.CheckUserAccess();
    OngletVehicule* mo = fenetre.onglet("MO");
    QVERIFY(mo->Cmd_Ajout()->isEnabled());
    QVERIFY(!mo->Cmd_Modifier()->isEnabled());
    QVERIFY(mo->Cmd_Supprimer()->isEnabled());
}

QTEST_MAIN(TestMouvements)
#include "TestMouvements.moc"
