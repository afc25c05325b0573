// The accident dialog through its opener's state: an accident with no date
// and no vehicle, its texts stored as typed, reopened as saved; a change that
// keeps the driver.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "vehicles/Frm_AccidentsAjoutModif.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

class TestAccidentsAjoutModif : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void sansDateNiVehicule();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestAccidentsAjoutModif::sansDateNiVehicule() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 7}});
    const int conducteur = Inserer(c, "Conducteurs", {{"coNom", "Roy"}}, "coNoSeq");
    int cle = 0;
    {
        Frm_AccidentsAjoutModif d(c, {2, "", "", [&](int k) { cle = k; }}, conducteur);
        d.show();
        QCOMPARE(d.Cmb_Vehicule()->currentText(), QString("N/D"));
        QVERIFY(d.DTPick_Date()->date().isNull());
        d.Txt_REF1()->setText("O'Neil");
        d.Txt_Note()->setPlainText("pare-chocs ', --");
        d.Cmd_Enreg_Click();
    }
    QVERIFY(cle > 0);
    const QString ligne = "SELECT %1 FROM Accidents WHERE acNoSeq = ?";
    QVERIFY(Valeur(c, ligne.arg("acDate"), {cle}).isNull());
    QCOMPARE(Valeur(c, ligne.arg("acNoVehicule"), {cle}).toInt(), 0);
    QCOMPARE(Valeur(c, ligne.arg("acNoConducteur"), {cle}).toInt(), conducteur);
    QCOMPARE(Valeur(c, ligne.arg("acREF1"), {cle}).toString(), QString("O'Neil"));
    QCOMPARE(Valeur(c, ligne.arg("acNote"), {cle}).toString(), QString("pare-chocs ', --"));

    // Reopened as saved; then given a vehicle and a date, for another driver's
    // opener: the accident keeps its driver.
    Frm_AccidentsAjoutModif d(c, {1, QString::number(cle), "", {}}, conducteur + 1);
    d.show();
    QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), 0);
    QVERIFY(d.DTPick_Date()->date().isNull());
    QCOMPARE(d.Txt_REF1()->text(), QString("O'Neil"));
    d.Cmb_Vehicule()->setCurrentIndex(d.Cmb_Vehicule()->findData(v));
    d.DTPick_Date()->setDate(QDate(2024, 3, 7));
    d.Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, ligne.arg("acDate"), {cle}).toDate(), QDate(2024, 3, 7));
    QCOMPARE(Valeur(c, ligne.arg("acNoVehicule"), {cle}).toInt(), v);
    QCOMPARE(Valeur(c, ligne.arg("acNoConducteur"), {cle}).toInt(), conducteur);
}

QTEST_MAIN(TestAccidentsAjoutModif)
#include "TestAccidentsAjoutModif.moc"
