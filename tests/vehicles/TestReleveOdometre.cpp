// The readings window and its dialog: the exact vehicle-number box, the date
// range, the reading text per language, a save refused for an empty box and a
// save outside the range that stays in sight; the dialog from the vehicle
// window's readings tab keeps the vehicle shown there; a reading added in the
// readings window shows in the vehicle window's pane on coming back to it.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ReleveOdometre.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"
#include "vehicles/OngletVehicule.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the readings window, its add and modify dialog and the vehicle window on a fresh database
// per data row, calling their handlers directly and reading back lists, labels and stored rows.
// Most window tests put this fixed day in place of the clock before charger(), because the opening
// date range depends on today. Where a dialog has to be answered, the montrerDialogue hook or a
// timer fills it in and saves it, so no one has to be at the screen.
const QDate aujourdhui(2024, 6, 15);

// Writes the row straight to the table, past the dialog and its checks, and returns the new key.
int Releve(const Contexte& c, int vehicule, const QDate& date, const QVariant& valeur) {
    return Inserer(c, "ReleveOdometre",
                   {{"roNoVehicule", vehicule}, {"roDate", date}, {"roOdometre", valeur}}, "roNoSeq");
}

} // namespace

class TestReleveOdometre : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // Qt Test runs this before each data row as well, so readings inserted for one row are not
    // counted in the next.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void numeroExact();
    void plageDeDates_data();
    void plageDeDates();
    void texteDuReleve_data();
    void texteDuReleve();
    void boiteVideRefusee();
    void releveHorsPlageResteVisible();
    void depuisOngletDuVehicule();
    void dernierReleveAuRetour();
    void libelleAnneeEspagnol_data();
    void libelleAnneeEspagnol();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestReleveOdometre::numeroExact() {
    Contexte& c = base_->contexte;
    // 12 is the start of 120, so a search by prefix or by part of the number would list both
    // vehicles. The exact search must leave 1 of the 2 readings.
    Releve(c, AjouterVehicule(c, {{"veNumero", 12}}), aujourdhui, 10);
    Releve(c, AjouterVehicule(c, {{"veNumero", 120}}), aujourdhui, 20);
    Frm_ReleveOdometre fenetre(c);
    // Has to be set before charger(), which works out the opening range from it.
    fenetre.aujourdhui = [] { return aujourdhui; };
    fenetre.charger();
    QCOMPARE(fenetre.lTotalRecords(), 2);
    fenetre.liste()->boite(0)->setText("12");
    fenetre.RefreshRequete();
    QCOMPARE(fenetre.lTotalRecords(), 1);
}

void TestReleveOdometre::plageDeDates_data() {
    QTest::addColumn<QList<QDate>>("releves");
    QTest::addColumn<QDate>("du");
    QTest::addColumn<QDate>("au");
    // The range opens from the earliest reading to today, or to the latest reading if that is
    // later. With no reading at all, both ends are today.
    QTest::newRow("none") << QList<QDate>{} << aujourdhui << aujourdhui;
    // The last reading is of 15 May, yet the range runs on to today, 15 June.
    QTest::newRow("up to last month")
        << QList<QDate>{QDate(2024, 1, 3), QDate(2024, 5, 15)} << QDate(2024, 1, 3) << aujourdhui;
    QTest::newRow("one in the future")
        << QList<QDate>{QDate(2024, 2, 1), QDate(2024, 9, 1)} << QDate(2024, 2, 1) << QDate(2024, 9, 1);
}

void TestReleveOdometre::plageDeDates() {
    QFETCH(QList<QDate>, releves);
    QFETCH(QDate, du);
    QFETCH(QDate, au);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    for (const QDate& d : releves)
        Releve(c, v, d, 10);
    Frm_ReleveOdometre fenetre(c);
    fenetre.aujourdhui = [] { return aujourdhui; };
    fenetre.charger();
    QCOMPARE(fenetre.DTPickReleve(0)->date(), du);
    QCOMPARE(fenetre.DTPickReleve(1)->date(), au);
    QCOMPARE(fenetre.lTotalRecords(), int(releves.size()));
    // Narrowing the range lists fewer readings.
    if (releves.size() == 2) {
        // With the end moved back to the first reading's date, both ends fall on that day. The one
        // reading left shows that the bounds are inclusive, and that changing a picker refreshes
        // the list by itself.
        fenetre.DTPickReleve(1)->setDate(du);
        QCOMPARE(fenetre.lTotalRecords(), 1);
    }
    // The pickers are not held to the dates of the opening: a reading made
    // since, past them, is listed once the range reaches it.
    const QDate plusTard = au.addDays(10);
    // Inserted behind the open window's back. In the first row the end was 15 June, so this
    // reading is dated 25 June and is outside the range until the picker is moved.
    Releve(c, v, plusTard, 30);
    fenetre.DTPickReleve(1)->setDate(plusTard);
    fenetre.DTPickReleve(0)->setDate(du.addYears(-1));
    QCOMPARE(fenetre.DTPickReleve(1)->date(), plusTard);
    QCOMPARE(fenetre.DTPickReleve(0)->date(), du.addYears(-1));
    // The widened range takes in the readings of the row and the new one, for example 2 + 1 = 3,
    // including those hidden when the range was narrowed.
    QCOMPARE(fenetre.lTotalRecords(), int(releves.size()) + 1);
}

void TestReleveOdometre::texteDuReleve_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("compteur");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("virgule"); // the workstation writes "," and groups with U+202F
    const QString fine(QChar(0x202F));
    // Meter 1 shows whole kilometres, so 12345.6 is rounded to 12 346. Meter 2 shows hours with
    // two decimals, so 1234.5 becomes 1 234.50.
    QTest::newRow("distance") << "FRA" << 1 << 12345.6 << "12 346 km" << false;
    QTest::newRow("hours") << "FRA" << 2 << 1234.5 << "1 234.50 hr" << false;
    QTest::newRow("distance, French separators") << "FRA" << 1 << 12345.6 << "12" + fine + "346 km" << true;
    QTest::newRow("hours, French separators") << "FRA" << 2 << 1234.55 << "1" + fine + "234,55 hr" << true;
    QTest::newRow("large hours, English") << "ANG" << 2 << 99999999.99 << "99 999 999.99 hr" << false;
    // A reading of 0 shows as "not available" in the user's language, with no unit.
    QTest::newRow("zero") << "FRA" << 1 << 0.0 << "N/D" << false;
    QTest::newRow("zero in Spanish") << "ESP" << 1 << 0.0 << "S/D" << false;
    QTest::newRow("hours in Serbian") << "SER" << 2 << 3.0 << "3,00 sat" << true;
}

void TestReleveOdometre::texteDuReleve() {
    QFETCH(QString, langue);
    QFETCH(int, compteur);
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QFETCH(bool, virgule);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    c.SeparateurDecimal = virgule ? "," : ".";
    // With "." for decimals the thousands separator is set to ",", yet the expected texts group
    // with a space: the comma must not get into the reading text. These settings are made before
    // the window is built, since its texts depend on them.
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
    Releve(c, AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}}), aujourdhui, valeur);
    Frm_ReleveOdometre fenetre(c);
    fenetre.aujourdhui = [] { return aujourdhui; };
    fenetre.charger();
    QCOMPARE(fenetre.grille()->model()->index(0, 2).data().toString(), attendu);
}

void TestReleveOdometre::boiteVideRefusee() {
    Contexte& c = base_->contexte;
    AjouterVehicule(c, {{"veNumero", 1}});
    Frm_ReleveOdometreAjoutModif d(c, {2, "", "", {}});
    d.show();
    // Blanks alone count as an empty box.
    d.Txt_Odometre()->setText("  ");
    d.Cmd_Enreg_Click();
    QVERIFY(d.isVisible());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 0);
    // The full list is compared here, as this is the first message of the test. The next check
    // takes the last entry, because the list keeps growing.
    QCOMPARE(base_->textesMontres(), QStringList{"Inscrivez la valeur de l'odomètre avant d'enregistrer."});
    d.Txt_Odometre()->setText("15OO"); // letters O, not zeros: stays as typed
    d.Cmd_Enreg_Click();
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_Odometre()->text(), QString("15OO"));
    QCOMPARE(base_->textesMontres().last(), QString("La valeur de l'odomètre n'est pas un nombre."));
    d.Txt_Odometre()->setText("1500");
    // The same dialog is used for the third attempt, so a refused save must leave it able to save
    // once the box is corrected.
    d.Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, "SELECT roOdometre FROM ReleveOdometre").toDouble(), 1500.0);
    QVERIFY(Valeur(c, "SELECT roProv FROM ReleveOdometre").isNull()); // a typed reading
}

void TestReleveOdometre::releveHorsPlageResteVisible() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Releve(c, v, QDate(2024, 3, 1), 10);
    Frm_ReleveOdometre fenetre(c);
    fenetre.aujourdhui = [] { return aujourdhui; };
    // Stands in for showing the dialog to a user: it fills the dialog, saves and returns, and
    // Cmd_Ajouter_Click then carries on as after a normal close.
    fenetre.montrerDialogue = [](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_ReleveOdometreAjoutModif&>(dialogue);
        d.show();
        d.DTPick_Date()->setDate(QDate(2023, 12, 24));
        d.Txt_Odometre()->setText("5");
        d.Cmd_Enreg_Click();
    };
    fenetre.charger();
    fenetre.Cmd_Ajouter_Click();
    // The start of the range moves back from 1 March 2024 to the new reading's date, while the end
    // stays at today. Both readings are then listed.
    QCOMPARE(fenetre.DTPickReleve(0)->date(), QDate(2023, 12, 24));
    QCOMPARE(fenetre.DTPickReleve(1)->date(), aujourdhui);
    QCOMPARE(fenetre.lTotalRecords(), 2);
}

void TestReleveOdometre::depuisOngletDuVehicule() {
    Contexte& c = base_->contexte;
    AjouterVehicule(c, {{"veNumero", 1}});
    // The second vehicle is the one used, so a tab or dialog that fell back on the first vehicle
    // would be caught.
    const int v = AjouterVehicule(c, {{"veNumero", 2}});
    const int cle = Releve(c, v, QDate(2024, 3, 1), 10);
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    fenetre.RefreshRequete(v, 0);
    OngletVehicule* ro = fenetre.onglet("RO");
    QCOMPARE(ro->modele()->rowCount(), 1);
    ro->grille()->activerLigne(0);
    // The tab's dialog shows the reading, its vehicle kept; its save shows in the tab.
    QTimer::singleShot(0, [&] {
        // Runs while click() below is still waiting on the dialog. The timer is queued beforehand
        // because nothing after click() is reached until the dialog has closed.
        auto* d = fenetre.findChild<Frm_ReleveOdometreAjoutModif*>();
        QVERIFY(d);
        QCOMPARE(d->Cmb_Vehicule()->currentData().toInt(), v);
        // The vehicle box is locked when the dialog comes from the tab, so the reading cannot be
        // moved to another vehicle there.
        QVERIFY(!d->Cmb_Vehicule()->isEnabled());
        QCOMPARE(d->Txt_Odometre()->text(), QString("10"));
        d->Txt_Odometre()->setText("30");
        d->Cmd_Enreg_Click();
    });
    ro->Cmd_Modifier()->click();
    QCOMPARE(Valeur(c, "SELECT roOdometre FROM ReleveOdometre WHERE roNoSeq = ?", {cle}).toDouble(), 30.0);
    // The test does not reload the tab itself: the new text is there because the tab refreshed
    // after the save.
    QCOMPARE(ro->modele()->texte(0, 1), QString("30 km"));
}

// The vehicle window and the readings window side by side in the work area:
// a reading added in the readings window is the vehicle's latest in the pane
// once the vehicle window is active again, grouped as the lists show it.
void TestReleveOdometre::dernierReleveAuRetour() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veOdoAchat", 1000}});
    // This test works with the real date, so the older reading is placed relative to it, and the
    // one added later, dated today, is the latest.
    Releve(c, v, QDate::currentDate().addDays(-10), 999999);
    QMdiArea aire;
    aire.resize(1366, 768);
    auto* vehicules = new Frm_ListeVehicules(c);
    auto* releves = new Frm_ReleveOdometre(c);
    // The work area takes ownership of the frame and the window in it, so neither window is
    // deleted by hand.
    QMdiSubWindow* cadreVehicules = aire.addSubWindow(vehicules);
    QMdiSubWindow* cadreReleves = aire.addSubWindow(releves);
    aire.show();
    QApplication::setActiveWindow(&aire);
    // The refresh under test depends on window activation, so the test stops here if the work area
    // does not become active.
    QVERIFY(QTest::qWaitForWindowActive(&aire));
    aire.setActiveSubWindow(cadreVehicules);
    // Finds the label and reads its text anew at each call, so the checks before and after coming
    // back do not share an old value.
    const auto texte = [&](const char* nom) { return vehicules->findChild<QLabel*>(nom)->text(); };
    QCOMPARE(texte("Lbl_LastOdometer"), QString("999 999"));
    QCOMPARE(texte("Lbl_OdoAchat"), QString("1 000"));

    aire.setActiveSubWindow(cadreReleves);
    releves->montrerDialogue = [](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_ReleveOdometreAjoutModif&>(dialogue);
        d.show();
        d.DTPick_Date()->setDate(QDate::currentDate());
        d.Txt_Odometre()->setText("1240000");
        d.Cmd_Enreg_Click();
    };
    releves->Cmd_Ajouter_Click();
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 2);
    QCOMPARE(texte("Lbl_LastOdometer"), QString("999 999")); // not before the window is come back to

    // Activating the frame is the sole step between the old text and the new one, which shows that
    // the pane is refreshed by the return to its window.
    aire.setActiveSubWindow(cadreVehicules);
    QCOMPARE(texte("Lbl_LastOdometer"), QString("1 240 000"));
    QCOMPARE(texte("Lbl_DateLastOdometer"), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestReleveOdometre::libelleAnneeEspagnol_data() {
    QTest::addColumn<bool>("opt06");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("plain") << false << "Año :";
    QTest::newRow("OPT06") << true << "Obra :";
}

void TestReleveOdometre::libelleAnneeEspagnol() {
    QFETCH(bool, opt06);
    QFETCH(QString, attendu);
    Contexte& c = base_->contexte;
    c.CodeLangue = "ESP";
    // The language and the flag are set before the window is built, as its labels are chosen from
    // them. In Spanish the label reads "Año :" and changes to "Obra :" with OPT06.
    c.Indicateurs.fixer("OPT06", opt06);
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    QCOMPARE(fenetre.findChild<QLabel*>("Lbl_RechAnnee")->text(), attendu);
}

QTEST_MAIN(TestReleveOdometre)
#include "TestReleveOdometre.moc"
