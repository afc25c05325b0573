// A movement's readings: the rule that keeps each one in step with its
// movement's odometer and date, as a table, and the delete of a movement
// from its tab with both readings.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "vehicles/ReleveMouvement.h"
#include "vehicles/SuppressionOnglets.h"

#include <QTest>

// Drives EcrireReleveMouvement on a fresh database for each data row and reads back what
// ReleveOdometre holds. A row tells whether the movement is added or modified, whether it already
// has a reading of 100, and which date and odometer are given; regle() builds that state, makes
// one call and compares count and value. The delete test uses the same call to give two movements
// their readings, then removes one movement and checks that the other keeps its own.
class TestReleveMouvement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void regle_data();
    void regle();
    void suppressionAvecSesReleves();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestReleveMouvement::regle_data() {
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<bool>("existante"); // the movement has its reading already
    QTest::addColumn<bool>("avecDate");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QVariant>("attendu"); // the reading's value, or none
    // An invalid QVariant stands for "no reading left", which regle() tests with isValid().
    const QVariant aucune;
    QTest::newRow("add with odometer and date") << true << false << true << 120.0 << QVariant(120.0);
    QTest::newRow("add without date") << true << false << false << 120.0 << aucune;
    QTest::newRow("add at 0") << true << false << true << 0.0 << aucune;
    QTest::newRow("modify, changed") << false << true << true << 150.0 << QVariant(150.0);
    QTest::newRow("modify, date cleared") << false << true << false << 150.0 << aucune;
    QTest::newRow("modify, odometer 0") << false << true << true << 0.0 << aucune;
    // A negative odometer leaves the stored reading alone: 100 stays 100 and -4 is not written.
    QTest::newRow("modify, negative keeps it") << false << true << true << -4.0 << QVariant(100.0);
    // The missing date outweighs the negative value, so the reading is removed here where the row
    // above keeps it.
    QTest::newRow("modify, negative without date") << false << true << false << -4.0 << aucune;
    // A modification also creates the reading when the movement had none.
    QTest::newRow("modify, filled in later") << false << false << true << 90.0 << QVariant(90.0);
}

void TestReleveMouvement::regle() {
    QFETCH(bool, ajout);
    QFETCH(bool, existante);
    QFETCH(bool, avecDate);
    QFETCH(double, valeur);
    QFETCH(QVariant, attendu);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int mouvement = Inserer(c, "Mouvements", {{"moNoVehicule", v}}, "moNoSeq");
    // Origin and movement key are the same pair that the call below passes, which is how the
    // reading is found again as this movement's own.
    if (existante)
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", v},
                 {"roDate", QDate(2024, 3, 1)},
                 {"roOdometre", 100},
                 {"roProv", "MOA"},
                 {"roProvNoSeq", mouvement}},
                "roNoSeq");
    const QDate date = avecDate ? QDate(2024, 3, 7) : QDate();
    EcrireReleveMouvement(c, {"MOA", mouvement, v, date, valeur}, ajout);
    const QString lecture = "SELECT roOdometre FROM ReleveOdometre WHERE roProv = 'MOA' AND roProvNoSeq = ?";
    // Counts the whole table, so a second reading inserted beside the old one fails the case even
    // if its value is right.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), attendu.isValid() ? 1 : 0);
    if (attendu.isValid()) QCOMPARE(Valeur(c, lecture, {mouvement}).toDouble(), attendu.toDouble());
}

void TestReleveMouvement::suppressionAvecSesReleves() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int mouvement = Inserer(c, "Mouvements", {{"moNoVehicule", v}}, "moNoSeq");
    const int autre = Inserer(c, "Mouvements", {{"moNoVehicule", v}}, "moNoSeq");
    // Makes four readings, two origins for each of two movements. The values are above 0 and
    // dated, so the rule stores each one; after the delete, 0 must be left for the first movement
    // and 2 for the other.
    for (const int m : {mouvement, autre})
        for (const char* origine : {"MOD", "MOA"})
            EcrireReleveMouvement(c, {origine, m, v, QDate(2024, 3, 7), 10.0 + m}, true);
    SupprimerEnregistrementsOnglet(c, "MO", {mouvement});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Mouvements"), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProvNoSeq = ?", {mouvement}), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProvNoSeq = ?", {autre}), 2);
}

QTEST_MAIN(TestReleveMouvement)
#include "TestReleveMouvement.moc"
