// The driving-period dialog through its opener's state: the start stored with
// its time of day under OPT08 and at midnight without the switches, an open
// end stored empty, the hours and odometer boxes shown with OPT07 only.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "vehicles/Frm_VehiculesConduitsAjoutModif.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

class TestVehiculesConduitsAjoutModif : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, ahead of any database that init opens.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void debutEtFin_data();
    void debutEtFin();
    void nombreIllisibleRefuse();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestVehiculesConduitsAjoutModif::debutEtFin_data() {
    QTest::addColumn<QString>("indicateur");
    QTest::addColumn<QDateTime>("debut");
    QTest::addColumn<bool>("boitesMontrees");
    // The test enters 7:30:45 in each case, so this expects the hour and minute kept and the
    // seconds dropped.
    QTest::newRow("OPT08") << "OPT08" << QDateTime(QDate(2024, 5, 14), QTime(7, 30)) << false;
    QTest::newRow("OPT07") << "OPT07" << QDateTime(QDate(2024, 5, 14), QTime(7, 30)) << true;
    // An empty name sets no switch; the same 7:30:45 must then be stored as 0:00.
    QTest::newRow("neither") << "" << QDateTime(QDate(2024, 5, 14), QTime(0, 0)) << false;
}

void TestVehiculesConduitsAjoutModif::debutEtFin() {
    QFETCH(QString, indicateur);
    QFETCH(QDateTime, debut);
    QFETCH(bool, boitesMontrees);
    Contexte& c = base_->contexte;
    if (!indicateur.isEmpty()) c.Indicateurs.fixer(indicateur, true);
    const int v = AjouterVehicule(c, {{"veNumero", 7}});
    const int conducteur = Inserer(c, "Conducteurs", {{"coNom", "Roy"}}, "coNoSeq");
    // The callback overwrites this zero, so a positive value later proves that the dialog reported
    // the key of the row it saved.
    int cle = 0;
    {
        // State 2 opens the dialog for a new period; further down, state 1 with a key reopens the
        // saved one.
        Frm_VehiculesConduitsAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }}, conducteur);
        // Needed before the next check: a child widget counts as visible only once its window is
        // shown.
        d.show();
        QCOMPARE(d.Txt_HeuresConduites()->isVisible(), boitesMontrees);
        QVERIFY(d.DTPick_Date2()->date().isNull()); // still driving
        d.DTPick_Date()->setDate(QDate(2024, 5, 14));
        d.DTPick_Heure()->setTime(QTime(7, 30, 45));
        d.Cmd_Enreg_Click();
    }
    QVERIFY(cle > 0);
    // Only the column name replaces %1; the key stays a bound parameter. arg() returns a new
    // string, so the template serves for each column.
    const QString ligne = "SELECT %1 FROM VehiculesConduits WHERE vcNoSeq = ?";
    QCOMPARE(Valeur(c, ligne.arg("vcDateDebut"), {cle}).toDateTime(), debut);
    QVERIFY(Valeur(c, ligne.arg("vcDateFin"), {cle}).isNull());
    QCOMPARE(Valeur(c, ligne.arg("vcNoConducteur"), {cle}).toInt(), conducteur);
    // The dialog was given a driver but no vehicle, and is expected to take the one added above.
    QCOMPARE(Valeur(c, ligne.arg("vcNoVehicule"), {cle}).toInt(), v);

    // Closed a day later: the end is stored, the driver stays.
    Frm_VehiculesConduitsAjoutModif d(c, {1, QString::number(cle), "", {}}, conducteur + 1);
    d.show();
    QCOMPARE(d.DTPick_Date()->date(), QDate(2024, 5, 14));
    d.DTPick_Date2()->setDate(QDate(2024, 5, 15));
    d.DTPick_Heure2()->setTime(QTime(18, 5));
    d.Cmd_Enreg_Click();
    // Only the day is compared, so the check does not depend on whether the 18:05 is kept under
    // the switch being tested.
    QCOMPARE(Valeur(c, ligne.arg("vcDateFin"), {cle}).toDateTime().date(), QDate(2024, 5, 15));
    // The dialog was reopened with conducteur + 1, so this fails if an edit writes the opener's
    // driver over the stored one.
    QCOMPARE(Valeur(c, ligne.arg("vcNoConducteur"), {cle}).toInt(), conducteur);
}

void TestVehiculesConduitsAjoutModif::nombreIllisibleRefuse() {
    Contexte& c = base_->contexte;
    // OPT07 brings up the odometer box that the test fills in.
    c.Indicateurs.fixer("OPT07", true);
    AjouterVehicule(c, {{"veNumero", 7}});
    Frm_VehiculesConduitsAjoutModif d(c, {2, "", "", {}}, 1);
    d.show();
    d.Txt_Odometre()->setText("12 km");
    d.Cmd_Enreg_Click();
    // The dialog stays open with the typed text intact, so the user can correct it, and no row is
    // written.
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_Odometre()->text(), QString("12 km"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM VehiculesConduits"), 0);
    QCOMPARE(base_->textesMontres(),
             QStringList{"Les heures conduites et l'odomètre doivent être des nombres."});
}

QTEST_MAIN(TestVehiculesConduitsAjoutModif)
#include "TestVehiculesConduitsAjoutModif.moc"
