// The lease payment dialog: a payment added and changed for the vehicle
// shown, with its texts as typed, an amount that is not a number refused, and
// an amount shown without decimals saved with them.
#include "DonneesVehicules.h"
#include "core/FormatNombre.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "vehicles/Frm_LocationsAjoutModif.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Drives the dialog through its widgets, saves with Cmd_Enreg_Click or the Return key, then reads
// the Locations table back with SQL to see what was really stored. PreparerVerrouFirebird runs
// once before the first database is opened, and each test or data row then gets its own
// BaseVehicules from init, so keys and row counts don't carry over. Messages raised by the dialog
// are read from textesMontres.
class TestLocationsAjoutModif : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    // The dialogs are locals of the test functions, so they are already destroyed when the
    // database they refer to goes away here.
    void cleanup() { base_.reset(); }

    void ajoutPuisModification();
    void montantIllisibleRefuse();
    void montantExactSansDecimales_data();
    void montantExactSansDecimales();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestLocationsAjoutModif::ajoutPuisModification() {
    Contexte& c = base_->contexte;
    // A second vehicle exists so that finding v selected can't be explained by a list holding a
    // single entry.
    AjouterVehicule(c, {{"veNumero", 1}});
    const int v = AjouterVehicule(c, {{"veNumero", 2}});
    int rappele = 0;
    {
        // The callback writes to rappele by reference, so rappele is declared outside the block
        // and outlives the dialog.
        Frm_LocationsAjoutModif d(c, {2, "", "", [&](int cle) { rappele = cle; }}, v);
        d.show();
        QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), v);
        QVERIFY(!d.Cmb_Vehicule()->isEnabled());
        d.DTPick_Date()->setDate(QDate(2024, 3, 7));
        d.Txt_Cout()->setText("1500");
        // The apostrophes here and in the note check that quotes in typed text reach the database
        // intact.
        d.Txt_NoFacture()->setText("L'2024");
        d.Txt_Note()->setPlainText("d'avance");
        d.Cmd_Enreg_Click();
    }
    // Starting from 0, a positive value proves the callback ran; it is the key that the queries
    // below look up.
    QVERIFY(rappele > 0);
    QCOMPARE(Valeur(c, "SELECT loMontant FROM Locations WHERE loNoSeq = ?", {rappele}).toDouble(), 1500.0);
    QCOMPARE(Valeur(c, "SELECT loNoVehicule FROM Locations WHERE loNoSeq = ?", {rappele}).toInt(), v);
    QCOMPARE(Valeur(c, "SELECT loNoRef FROM Locations WHERE loNoSeq = ?", {rappele}).toString(),
             QString("L'2024"));
    QCOMPARE(Valeur(c, "SELECT loDate FROM Locations WHERE loNoSeq = ?", {rappele}).toDate(),
             QDate(2024, 3, 7));
    // Only the automatic payments are logged.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM LogAjoutLocations"), 0);

    Frm_LocationsAjoutModif d(c, {1, QString::number(rappele), "loNote", {}}, v);
    d.show();
    QCOMPARE(d.Txt_Cout()->text(), FormaterNombre(1500, 2, c.reglagesNombres()));
    QCOMPARE(d.Txt_Note()->toPlainText(), QString("d'avance"));
    d.Txt_Cout()->setText("99.5");
    d.Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, "SELECT loMontant FROM Locations WHERE loNoSeq = ?", {rappele}).toDouble(), 99.5);
    // Still one row: the second save changed the payment instead of adding another.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Locations"), 1);
}

void TestLocationsAjoutModif::montantIllisibleRefuse() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frm_LocationsAjoutModif d(c, {2, "", "", {}}, v);
    d.show();
    d.Txt_Cout()->setText("12a");
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList{"Le montant n'est pas un nombre."});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Locations"), 0);
    QCOMPARE(d.Txt_Cout()->text(), QString("12a"));
    QVERIFY(d.isVisible());
}

void TestLocationsAjoutModif::montantExactSansDecimales_data() {
    QTest::addColumn<QString>("saisie"); // empty: the amount box is left as shown
    QTest::addColumn<double>("enregistre");
    // 1234.56 is shown as 1 235, so saving the displayed text would store 1235 and lose the cents.
    QTest::newRow("note changed only") << "" << 1234.56;
    QTest::newRow("typed with more decimals than shown") << "99.75" << 99.75;
    QTest::newRow("typed as the program shows it") << "1 300" << 1300.0;
}

void TestLocationsAjoutModif::montantExactSansDecimales() {
    QFETCH(QString, saisie);
    QFETCH(double, enregistre);
    Contexte& c = base_->contexte;
    // Set before the dialog is built, so that the stored amount is already shown rounded when the
    // box is first read.
    c.NePasAfficherDecimales = "1";
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int cle =
        Inserer(c, "Locations", {{"loNoVehicule", v}, {"loDate", QDate(2024, 3, 7)}, {"loMontant", 1234.56}},
                "loNoSeq");
    Frm_LocationsAjoutModif d(c, {1, QString::number(cle), "loNote", {}}, v);
    d.show();
    QCOMPARE(d.Txt_Cout()->text(), QString("1 235"));
    d.Txt_Note()->setPlainText("note added");
    if (!saisie.isEmpty()) {
        d.Txt_Cout()->setText(saisie);
        QTest::keyClick(d.Txt_Cout(), Qt::Key_Return); // reformats, then saves
    } else {
        d.Cmd_Enreg_Click();
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(Valeur(c, "SELECT loMontant FROM Locations WHERE loNoSeq = ?", {cle}).toDouble(), enregistre);
    QCOMPARE(Valeur(c, "SELECT loNote FROM Locations WHERE loNoSeq = ?", {cle}).toString(),
             QString("note added"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(TestLocationsAjoutModif)
#include "TestLocationsAjoutModif.moc"
