// The rental revenue dialog: the computed time and amount and their units,
// the amount as the rate times the time shown and kept, hours typed whole, a
// stored amount kept when the rate changes, reversed and negative times and
// an amount that cannot be computed refused, hours typed into one part of
// an hour box, the typed value remembered, a
// client created from the dialog selected there, and the revenue saved with
// its "RV" reading in one transaction.
#include "DonneesVehicules.h"
#include "core/FormatNombre.h"
#include "core/Systeme.h"
#include "revenues/CalculRevenus.h"
#include "revenues/Frm_ClientsAjoutModif.h"
#include "revenues/Frm_Revenus.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "support/PartiesDate.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimeEdit>

namespace {

const QDate jour(2026, 12, 13);

// Returns the vehicle's key, the value found in rvNoVehicule, not the number passed in. The rate
// is what the dialog multiplies the hours by.
int Vehicule(const Contexte& c, int numero, double taux) {
    return AjouterVehicule(c, {{"veNumero", numero}, {"veTauxHoraireFacturation", taux}});
}

// Each moment is split over a date box and a time box, so four changes are needed. Between them
// the end may lie before the start; results are to be read after the last one.
void Periode(Frm_RevenusAjoutModif& d, const QDateTime& debut, const QDateTime& fin) {
    d.DTPick_DateDebut()->setDate(debut.date());
    d.DTPick_HreDebut()->setTime(debut.time());
    d.DTPick_DateFin()->setDate(fin.date());
    d.DTPick_HreFin()->setTime(fin.time());
}

} // namespace

// Calculations are tested directly through TempsLocationHeures() and MontantLocation(), the rest
// through a real dialog whose boxes are filled and whose save is called. The outcome is read in
// three places: the boxes, the recorded messages and the database. Each data row gets its own
// base, so a count of messages or revenues starts from nothing.
class TestRevenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        // A failure here makes QtTest skip the test function, so no dialog is built on a base that
        // did not open.
        QVERIFY(base_->ouverte());
    }
    // Dialogs are locals of the tests and so are destroyed before the base and its Contexte.
    void cleanup() { base_.reset(); }

    void tempsLocation_data();
    void tempsLocation();
    void montantCalcule_data();
    void montantCalcule();
    void montantDuTempsMontre_data();
    void montantDuTempsMontre();
    void heuresTapees();
    void partieDHeureTapee_data();
    void partieDHeureTapee();
    void montantGardeApresChangementDeTaux();
    void tempsRefuses_data();
    void tempsRefuses();
    void montantIncalculableRefuse();
    void valeurSaisieRetenue();
    void clientCreeDepuisLeDialogue();
    void releveEnregistreEtSupprime();
    void autreTypeDeRevenu();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestRevenus::tempsLocation_data() {
    QTest::addColumn<QDateTime>("debut");
    QTest::addColumn<QDateTime>("fin");
    QTest::addColumn<double>("heures");
    QTest::newRow("two and a half hours")
        << QDateTime(jour, QTime(8, 0)) << QDateTime(jour, QTime(10, 30)) << 2.5;
    // One second passes, but the minute goes from 8:00 to 8:01, so the result is a full minute,
    // 1/60 of an hour. The seconds are dropped from each moment, not from the difference.
    QTest::newRow("seconds do not count")
        << QDateTime(jour, QTime(8, 0, 59)) << QDateTime(jour, QTime(8, 1, 0)) << 1.0 / 60;
    // The dates count as well as the hours: 22:00 to 01:15 the next day is 3.25, not a negative
    // time.
    QTest::newRow("over midnight") << QDateTime(jour, QTime(22, 0))
                                   << QDateTime(jour.addDays(1), QTime(1, 15)) << 3.25;
    // A reversed period gives a negative result, not zero. The dialog depends on that sign or on
    // the moments themselves to refuse it, as tempsRefuses() checks.
    QTest::newRow("end first") << QDateTime(jour, QTime(10, 0)) << QDateTime(jour, QTime(9, 0)) << -1.0;
}

void TestRevenus::tempsLocation() {
    QFETCH(QDateTime, debut);
    QFETCH(QDateTime, fin);
    QFETCH(double, heures);
    QCOMPARE(TempsLocationHeures(debut, fin), heures);
}

// Every row is a rental from 08:00 to 10:30, 2.5 hours; the rate and the decimals setting vary.
// The shown amount and the saved one are separate columns because hiding decimals changes the
// first and not the second: 33.34 x 2.5 = 83.35 is shown as "83".
void TestRevenus::montantCalcule_data() {
    QTest::addColumn<double>("taux");
    QTest::addColumn<QString>("sansDecimales");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<double>("enregistre");
    QTest::newRow("rate 40") << 40.0 << "0"
                             << "2.50"
                             << "100.00" << 100.0;
    QTest::newRow("rate 0") << 0.0 << "0"
                            << "2.50"
                            << "0.00" << 0.0;
    QTest::newRow("thousands grouped") << 1000.5 << "0"
                                       << "2.50"
                                       << "2 501.25" << 2501.25;
    QTest::newRow("decimals hidden, saved exact") << 33.34 << "1"
                                                  << "2.50"
                                                  << "83" << 83.35;
}

void TestRevenus::montantCalcule() {
    QFETCH(double, taux);
    QFETCH(QString, sansDecimales);
    QFETCH(QString, temps);
    QFETCH(QString, montant);
    QFETCH(double, enregistre);
    Contexte& c = base_->contexte;
    // The settings are in place before the dialog is built, so that its first computed texts
    // already use them.
    c.NePasAfficherDecimales = sansDecimales;
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = " ";
    c.SeparateurDecimal = ".";
    Vehicule(c, 7, taux);
    // Stays 0 unless the dialog reports a saved record, which is why cle > 0 below means that the
    // save went through.
    int cle = 0;
    // The first argument is the mode: 2 for a new revenue, 1 for an existing one, whose key is
    // then passed as text in the second. The last is the function that receives the saved key.
    Frm_RevenusAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }});
    d.show();
    Periode(d, QDateTime(jour, QTime(8, 0)), QDateTime(jour, QTime(10, 30)));
    QCOMPARE(d.Txt_TempsTotal()->text(), temps);
    QCOMPARE(d.Txt_MontantTotal()->text(), montant);
    // These labels are reached by object name, parentheses included, so renaming one in the dialog
    // also means changing it here.
    QCOMPARE(d.findChild<QLabel*>("Lbl_UnMon(0)")->text(), c.UniteDevise);
    QCOMPARE(d.findChild<QLabel*>("Lbl_Heures")->text(), QString("heures"));
    d.Cmd_Enreg_Click();
    QVERIFY(cle > 0);
    // The stored amount is compared as a number, so in the last row 83.35 must be kept although
    // the box reads "83".
    QCOMPARE(Valeur(c, "SELECT rvMontant FROM Revenus WHERE rvNoSeq = ?", {cle}).toDouble(), enregistre);
    QCOMPARE(Valeur(c, "SELECT rvTotalHeures FROM Revenus WHERE rvNoSeq = ?", {cle}).toDouble(), 2.5);
    // Nothing was typed as a description: a rental gets this text from the dialog.
    QCOMPARE(Valeur(c, "SELECT rvDescription FROM Revenus WHERE rvNoSeq = ?", {cle}).toString(),
             QString("Revenu de location"));
}

// The hours are rounded to two decimals first and the amount is computed from the rounded figure,
// so that a reader who multiplies what is on screen gets the same amount.
void TestRevenus::montantDuTempsMontre_data() {
    QTest::addColumn<QTime>("debut");
    QTest::addColumn<QTime>("fin");
    // The row that types a time has equal start and end, so the pickers would give 0.00; the 0.25
    // and its 0.25 x 40 = 10.00 can come from the typed text alone.
    QTest::addColumn<QString>("tempsTape"); // empty: computed from the moments
    QTest::addColumn<double>("taux");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("montant");
    // Ten minutes are 0.1667 hours, shown as 0.17, and 0.17 x 40 = 6.80. The unrounded time would
    // give 6.67.
    QTest::newRow("ten minutes") << QTime(8, 0) << QTime(8, 10) << "" << 40.0 << "0.17"
                                 << "6.80";
    // One minute is 0.0167 hours, shown as 0.02, and 0.02 x 40 = 0.80, where the unrounded time
    // would give 0.67.
    QTest::newRow("one minute, seconds ignored") << QTime(8, 0, 59) << QTime(8, 1, 0) << "" << 40.0 << "0.02"
                                                 << "0.80";
    // 1.33 x 33.35 = 44.3555, rounded to 44.36. From the unrounded 1.3333 it would be 44.47.
    QTest::newRow("a third of an hour more") << QTime(8, 0) << QTime(9, 20) << "" << 33.35 << "1.33"
                                             << "44.36";
    // A time with more decimals than the column keeps is refused by the box's
    // capacity check; a typed time the column keeps is taken as typed.
    QTest::newRow("typed") << QTime(8, 0) << QTime(8, 0) << "0.25" << 40.0 << "0.25"
                           << "10.00";
}

void TestRevenus::montantDuTempsMontre() {
    QFETCH(QTime, debut);
    QFETCH(QTime, fin);
    QFETCH(QString, tempsTape);
    QFETCH(double, taux);
    QFETCH(QString, temps);
    QFETCH(QString, montant);
    Contexte& c = base_->contexte;
    Vehicule(c, 7, taux);
    int cle = 0;
    Frm_RevenusAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }});
    d.show();
    Periode(d, QDateTime(jour, debut), QDateTime(jour, fin));
    if (!tempsTape.isEmpty()) {
        // The time box has to be switched to typing first: while the time is computed it is
        // read-only and would ignore the keys.
        d.choisirTemps(1);
        QTest::keyClicks(d.Txt_TempsTotal(), tempsTape);
    }
    d.Cmd_Enreg_Click();
    // Checked before the values: a refused save would show up here with its message, rather than
    // as a missing key further down.
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(d.Txt_TempsTotal()->text(), temps);
    QCOMPARE(d.Txt_MontantTotal()->text(), montant);
    QVERIFY(cle > 0);
    // The cast makes the database write out the digits it holds, with the column's own number of
    // decimals, so "6.80" is compared as text and a difference hidden by number formatting would
    // show. The column name is inserted into the statement because a bound parameter cannot stand
    // for a name.
    const auto stocke = [&](const char* colonne) {
        return Valeur(c,
                      QString("SELECT CAST(%1 AS VARCHAR(30)) FROM Revenus WHERE rvNoSeq = ?").arg(colonne),
                      {cle})
            .toString();
    };
    // What is shown is what is kept, and the amount is the rate times it.
    QCOMPARE(stocke("rvTotalHeures"), temps);
    QCOMPARE(stocke("rvMontant"), montant);
    // The calculation function, called on its own with the shown time, must agree with what the
    // dialog displayed.
    QCOMPARE(MontantLocation(taux, temps.toDouble()), montant.toDouble());
}

void TestRevenus::heuresTapees() {
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    // Key events are meant for the box that has the focus, and a widget gets it when its window is
    // active; hence the wait before typing.
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Both boxes start at 23:00, a value that neither should have at the end, so each expected
    // time has to come from the keys.
    Periode(d, QDateTime(jour, QTime(23, 0)), QDateTime(jour, QTime(23, 0)));
    d.DTPick_HreDebut()->setFocus();
    // An hour typed alone stands for the full hour: "08" gives 08:00.
    QTest::keyClicks(d.DTPick_HreDebut(), "08");
    QTest::keyClick(d.DTPick_HreDebut(), Qt::Key_Tab);
    d.DTPick_HreFin()->setFocus();
    // The letter h separates hours from minutes. With 10:30 as the end, the time is 2.50 and the
    // amount 2.5 x 40 = 100.00.
    QTest::keyClicks(d.DTPick_HreFin(), "10h30");
    QTest::keyClick(d.DTPick_HreFin(), Qt::Key_Tab);
    QCOMPARE(d.DTPick_HreDebut()->time(), QTime(8, 0));
    QCOMPARE(d.DTPick_HreFin()->time(), QTime(10, 30));
    QCOMPARE(d.Txt_TempsTotal()->text(), QString("2.50"));
    QCOMPARE(d.Txt_MontantTotal()->text(), QString("100.00"));
}

// Every row starts from 08:00 and an end given by finPosee, then changes one of the two boxes.
// Reaching a part and typing digits changes that part alone; typing over the whole text, or with a
// letter, sets the hour as a whole. The rate is 40 throughout.
void TestRevenus::partieDHeureTapee_data() {
    QTest::addColumn<bool>("fin");       // the end's box, else the start's
    QTest::addColumn<QString>("chemin"); // how the part is reached ("tab": the box entered)
    QTest::addColumn<int>("partie");     // 0 hours, 1 minutes
    QTest::addColumn<QString>("frappe");
    // The end set before typing; the two columns after it are what both boxes must read
    // afterwards, so the box that was not touched is checked too.
    QTest::addColumn<QTime>("finPosee");
    QTest::addColumn<QTime>("debutLu");
    QTest::addColumn<QTime>("finLue");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("montant");
    const QTime huit(8, 0), dix(10, 0);
    // Only the minutes are replaced: 10:00 becomes 10:15, 2.25 hours after 08:00, and 2.25 x 40 =
    // 90.00.
    QTest::newRow("end minutes, double-click")
        << true << "double-clic" << 1 << "15" << dix << huit << QTime(10, 15) << "2.25"
        << "90.00";
    QTest::newRow("end minutes, arrows")
        << true << "fleches" << 1 << "15" << dix << huit << QTime(10, 15) << "2.25"
        << "90.00";
    QTest::newRow("end minutes, click")
        << true << "clic" << 1 << "45" << dix << huit << QTime(10, 45) << "2.75"
        << "110.00";
    // The end is already 09:45, so typing 9 shows that the minutes survive: an hour taken as typed
    // whole would give 09:00. 1.75 x 40 = 70.00.
    QTest::newRow("end hour, one digit, minutes kept")
        << true << "double-clic" << 0 << "9" << QTime(9, 45) << huit << QTime(9, 45) << "1.75"
        << "70.00";
    QTest::newRow("end hour, arrows")
        << true << "fleches" << 0 << "11" << dix << huit << QTime(11, 0) << "3.00"
        << "120.00";
    // Moving the start to 08:30 shortens the rental to 1.5 hours, hence 60.00.
    QTest::newRow("start minutes") << false << "double-clic" << 1 << "30" << dix << QTime(8, 30) << dix
                                   << "1.50"
                                   << "60.00";
    // Over the whole text, or from its start with a letter: an hour typed whole.
    QTest::newRow("end typed whole over the text")
        << true << "tab" << 0 << "1015" << dix << huit << QTime(10, 15) << "2.25"
        << "90.00";
    // The click lands in the hour part as it would for a partial entry; the h in "10h15" is what
    // makes it a whole time.
    QTest::newRow("end typed whole from the start")
        << true << "clic" << 0 << "10h15" << dix << huit << QTime(10, 15) << "2.25"
        << "90.00";
}

void TestRevenus::partieDHeureTapee() {
    QFETCH(bool, fin);
    QFETCH(QString, chemin);
    QFETCH(int, partie);
    QFETCH(QString, frappe);
    QFETCH(QTime, finPosee);
    QFETCH(QTime, debutLu);
    QFETCH(QTime, finLue);
    QFETCH(QString, temps);
    QFETCH(QString, montant);
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    Periode(d, QDateTime(jour, QTime(8, 0)), QDateTime(jour, finPosee));
    QTimeEdit* boite = fin ? d.DTPick_HreFin() : d.DTPick_HreDebut();
    // The reason is passed on because Qt's date and time boxes select their text differently when
    // entered by Tab than when clicked. In these rows the part number is not used.
    if (chemin == "tab")
        boite->setFocus(Qt::TabFocusReason);
    else
        AllerALaPartie(boite, partie, chemin);
    QTest::keyClicks(boite, frappe);
    // Tab leaves the box, which ends the entry before any time is read.
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(d.DTPick_HreDebut()->time(), debutLu);
    QCOMPARE(d.DTPick_HreFin()->time(), finLue);
    QCOMPARE(d.Txt_TempsTotal()->text(), temps);
    QCOMPARE(d.Txt_MontantTotal()->text(), montant);
    // No entry in the table may raise a message, even while a part is half typed.
    QCOMPARE(base_->textesMontres(), QStringList());
}

// An existing revenue keeps the amount it was saved with until something the amount depends on is
// changed in the dialog; the vehicle's new rate alone does not count.
void TestRevenus::montantGardeApresChangementDeTaux() {
    Contexte& c = base_->contexte;
    const int v = Vehicule(c, 7, 40);
    int cle = 0;
    {
        Frm_RevenusAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }});
        d.show();
        Periode(d, QDateTime(jour, QTime(8, 0)), QDateTime(jour, QTime(10, 30)));
        d.Cmd_Enreg_Click();
    }
    QVERIFY(cle > 0);
    // The rate changes behind the program's back, straight in the table. No WHERE is needed, as
    // the test adds a single vehicle. At the new rate the same 2.5 hours would cost 125.00.
    QSqlQuery(c.ConnexionDBase()).exec("UPDATE Vehicules SET veTauxHoraireFacturation = 50");
    {
        Frm_RevenusAjoutModif d(c, {1, QString::number(cle), "", {}});
        d.show();
        // The amount is still marked as computed, and yet shows the stored 100.00; opening the
        // dialog must not compute it again.
        QVERIFY(d.Opt_MontantTotal(0)->isChecked());
        QCOMPARE(d.Txt_MontantTotal()->text(), QString("100.00"));
        // A note has no bearing on the amount, so saving it must write 100 back unchanged.
        d.Txt_Note()->setPlainText("rendu propre");
        d.Cmd_Enreg_Click();
    }
    QCOMPARE(Valeur(c, "SELECT rvMontant FROM Revenus WHERE rvNoSeq = ?", {cle}).toDouble(), 100.0);
    {
        // A change of what the amount depends on computes it at the new rate.
        Frm_RevenusAjoutModif d(c, {1, QString::number(cle), "", {}});
        d.show();
        // The end moves from 10:30 to 11:00: 3 hours at the new rate of 50 make 150.00.
        d.DTPick_HreFin()->setTime(QTime(11, 0));
        QCOMPARE(d.Txt_MontantTotal()->text(), QString("150.00"));
        d.Cmd_Enreg_Click();
    }
    QCOMPARE(Valeur(c, "SELECT rvMontant FROM Revenus WHERE rvNoSeq = ?", {cle}).toDouble(), 150.0);
    // Neither of the two later saves may have moved the revenue to another vehicle.
    QCOMPARE(Valeur(c, "SELECT rvNoVehicule FROM Revenus WHERE rvNoSeq = ?", {cle}).toInt(), v);
}

void TestRevenus::tempsRefuses_data() {
    QTest::addColumn<QTime>("fin");
    QTest::addColumn<QString>("tempsSaisi"); // empty: computed
    QTest::addColumn<QString>("message");
    // The start is 08:00, so the computed time is -1 hour and the message speaks of the moments.
    QTest::newRow("end before the start") << QTime(7, 0) << ""
                                          << "La fin de la location précède son début";
    // Here the moments are in order, so the typed time is the one reason for the refusal.
    QTest::newRow("negative time typed") << QTime(10, 0) << "-3"
                                         << "ne peut pas être négatif";
}

void TestRevenus::tempsRefuses() {
    QFETCH(QTime, fin);
    QFETCH(QString, tempsSaisi);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    Periode(d, QDateTime(jour, QTime(8, 0)), QDateTime(jour, fin));
    if (!tempsSaisi.isEmpty()) {
        d.choisirTemps(1);
        d.Txt_TempsTotal()->setText(tempsSaisi);
    }
    d.Cmd_Enreg_Click();
    // A refusal means three things together: a single message, a dialog still open for correction
    // and no revenue written.
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY2(base_->textesMontres().first().contains(message), qPrintable(base_->textesMontres().first()));
    QVERIFY(d.isVisible());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Revenus"), 0);
}

void TestRevenus::montantIncalculableRefuse() {
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    d.choisirTemps(1);
    // An empty time is not taken as zero: the amount becomes "N/A" rather than "0.00".
    d.Txt_TempsTotal()->setText("");
    d.CalculMontantTotal();
    QCOMPARE(d.Txt_MontantTotal()->text(), QString("N/A"));
    d.choisirTemps(1);
    // A valid time is put back so that the amount is what the save has to refuse.
    d.Txt_TempsTotal()->setText("2");
    // The amount is switched to typed, so the "N/A" set next stands as the user's own entry.
    d.choisirMontant(1);
    d.Txt_MontantTotal()->setText("N/A");
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY(base_->textesMontres().first().contains("Le montant doit être un nombre"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Revenus"), 0);
}

// Each way of giving the time has its own value: going back to computed shows the pickers' result,
// and choosing typed again brings back what was entered before.
void TestRevenus::valeurSaisieRetenue() {
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    d.choisirTemps(1);
    QVERIFY(!d.Txt_TempsTotal()->isReadOnly());
    d.Txt_TempsTotal()->setText("5");
    d.choisirTemps(0);
    QVERIFY(d.Txt_TempsTotal()->isReadOnly());
    QCOMPARE(d.Txt_TempsTotal()->text(), QString("0.00")); // computed from the pickers
    d.choisirTemps(1);
    // The typed "5" returns formatted as "5.00" and the amount follows it: 5 x 40 = 200.00.
    QCOMPARE(d.Txt_TempsTotal()->text(), QString("5.00"));
    QCOMPARE(d.Txt_MontantTotal()->text(), QString("200.00")); // the typed time feeds the amount
    // A click into the computed amount turns it to typed.
    QTest::mouseClick(d.Txt_MontantTotal(), Qt::LeftButton);
    // Option 1 is the typed amount, so a click in the box is enough without touching the option
    // itself.
    QVERIFY(d.Opt_MontantTotal(1)->isChecked());
}

void TestRevenus::clientCreeDepuisLeDialogue() {
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    // This name sorts after "Nouveau client", so taking the last entry of a list in name order
    // would select the wrong client.
    Inserer(c, "Clients", {{"clNom", "Zoulou"}}, "clNoSeq");
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    const int avant = d.Cmb_Client()->currentData().toInt();
    // The client dialog is closed as if cancelled; the selection is compared by key with the one
    // noted before.
    d.montrerDialogueClient = [](FenetreAjoutModif& client) { client.reject(); };
    d.Cmd_CreerClient_Click();
    QCOMPARE(d.Cmb_Client()->currentData().toInt(), avant); // a cancel changes nothing
    d.montrerDialogueClient = [](FenetreAjoutModif& client) {
        client.show();
        auto& dialogue = static_cast<Frm_ClientsAjoutModif&>(client);
        dialogue.Txt_Nom()->setText("Nouveau client");
        // boite() hands back a more general type, so the cast is needed to reach setText().
        qobject_cast<QLineEdit*>(dialogue.boite("Ville"))->setText("Nantes");
        dialogue.Cmd_Enreg_Click();
    };
    d.Cmd_CreerClient_Click();
    QCOMPARE(d.Cmb_Client()->currentText(), QString("Nouveau client"));
    // The details under the box must follow the new selection too, not just the name.
    QCOMPARE(d.etiquetteClient("Lbl_ClientVille")->text(), QString("Nantes"));
}

// The revenue and its odometer reading are two rows that have to stay in step: saved together,
// undone together when one write fails, and deleted together.
void TestRevenus::releveEnregistreEtSupprime() {
    Contexte& c = base_->contexte;
    const int v = Vehicule(c, 7, 40);
    int cle = 0;
    {
        Frm_RevenusAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }});
        d.show();
        // The rental ends two days after it starts, so the date checked in the reading shows that
        // it is the end's and not the start's.
        Periode(d, QDateTime(jour, QTime(8, 0)), QDateTime(jour.addDays(2), QTime(8, 0)));
        d.Txt_Odometre()->setText("12345");
        d.Cmd_Enreg_Click();
    }
    QVERIFY(cle > 0);
    // 'RV' and the revenue's key together link a reading to its revenue; the other conditions
    // check its contents. A count of 1 also rules out a duplicate.
    const QString releve = "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'RV' AND roProvNoSeq = ?"
                           " AND roNoVehicule = ? AND roOdometre = ? AND roDate = ?";
    QCOMPARE(Compter(c, releve, {cle, v, 12345, jour.addDays(2)}), 1);
    {
        // The reading's write refused after the revenue's: neither is kept.
        QVERIFY(QSqlQuery(c.ConnexionDBase())
                    .exec("ALTER TABLE ReleveOdometre ADD CONSTRAINT plafond CHECK (roOdometre < 12400)"));
        // The stored 12345 meets the new constraint, so adding it succeeds, while the 12400
        // entered below is not under the limit and makes the database refuse the reading.
        Frm_RevenusAjoutModif d(c, {1, QString::number(cle), "", {}});
        d.show();
        // The box shows the number with the grouping mark of the settings, so the expected text is
        // built with the same formatting.
        QCOMPARE(d.Txt_Odometre()->text(), FormaterNombre(12345, 0, c.reglagesNombres()));
        d.Txt_Odometre()->setText("12400");
        // The invoice number belongs to the revenue alone. Finding it still empty afterwards
        // proves that the revenue's own update was undone as well.
        d.Txt_NoFacture()->setText("F-2");
        d.Cmd_Enreg_Click();
        // The dialog stays open after the failed write, so the entries are not lost.
        QVERIFY(d.isVisible());
    }
    QCOMPARE(Compter(c, releve, {cle, v, 12345, jour.addDays(2)}), 1);
    QCOMPARE(Valeur(c, "SELECT rvNoFacture FROM Revenus WHERE rvNoSeq = ?", {cle}).toString(), QString());
    // The odometer is kept in the revenue too, and it must still agree with the reading.
    QCOMPARE(Valeur(c, "SELECT rvOdometre FROM Revenus WHERE rvNoSeq = ?", {cle}).toDouble(), 12345.0);

    // Deleted from the list, the revenue takes its reading with it.
    Frm_Revenus fenetre(c);
    fenetre.charger();
    fenetre.grille()->ajouterBloc(0, 0);
    // The answer to the confirmation is prepared beforehand, because the question is asked and
    // answered inside Cmd_Supprimer_Click().
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Revenus"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'RV'"), 0);
}

void TestRevenus::autreTypeDeRevenu() {
    Contexte& c = base_->contexte;
    Vehicule(c, 7, 40);
    int cle = 0;
    Frm_RevenusAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }});
    d.show();
    // click() acts as the user would: it sends the clicked signal as well as changing the option.
    d.Opt_TypeRevenu(1)->click();
    // Each kind of revenue has its own amount box, and the one that does not apply is disabled.
    QVERIFY(!d.Txt_MontantTotal()->isEnabled());
    QVERIFY(d.Txt_Montant()->isEnabled());
    d.DTPick_Date()->setDate(jour);
    d.Txt_Descr()->setPlainText(QString(251, 'd'));
    d.Txt_Montant()->setText("75");
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->messages.montres.size(), 1); // too long for its column, refused
    // The same dialog is saved again after the refusal, so the other entries must have been kept.
    d.Txt_Descr()->setPlainText("Publicité");
    d.Cmd_Enreg_Click();
    QVERIFY(cle > 0);
    // Option 1 on screen is stored as type 2, the value that the list shows with "N/A" for its
    // rental moments.
    QCOMPARE(Valeur(c, "SELECT rvTypeRevenu FROM Revenus WHERE rvNoSeq = ?", {cle}).toInt(), 2);
    // Both kinds share the rvMontant column, although they are typed in different boxes.
    QCOMPARE(Valeur(c, "SELECT rvMontant FROM Revenus WHERE rvNoSeq = ?", {cle}).toDouble(), 75.0);
    QCOMPARE(Valeur(c, "SELECT rvDateAutreType FROM Revenus WHERE rvNoSeq = ?", {cle}).toDate(), jour);
    QCOMPARE(Valeur(c, "SELECT rvDescription FROM Revenus WHERE rvNoSeq = ?", {cle}).toString(),
             QString("Publicité"));
}

// The tests need the QApplication created here, and the .moc must follow because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestRevenus)
#include "TestRevenus.moc"
