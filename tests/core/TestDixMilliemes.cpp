// Costs and stock moves counted in ten-thousandths: a line's cost from the
// single-precision quantity its column keeps, rounded as a person rounds.
#include "core/DixMilliemes.h"

#include <QTest>

class TestDixMilliemes : public QObject {
    Q_OBJECT
private slots:
    void coutLigne_data() {
        QTest::addColumn<double>("coutUnitaire");
        QTest::addColumn<float>("quantite"); // as the column gives it back
        QTest::addColumn<QString>("cout");
        QTest::newRow("1.3 x 1234.65") << 1234.65 << 1.3f << "1605.0450";
        QTest::newRow("12.35 x 2000.01") << 2000.01 << 12.35f << "24700.1235";
        QTest::newRow("0.7 x 19999.99") << 19999.99 << 0.7f << "13999.9930";
        QTest::newRow("0.35 x 0.01") << 0.01 << 0.35f << "0.0035";
        QTest::newRow("half a ten-thousandth, away from zero") << 0.01 << 0.005f << "0.0001";
        QTest::newRow("less than half, down") << 0.01 << 0.004f << "0.0000";
        QTest::newRow("a credit line") << -1234.65 << 1.3f << "-1605.0450";
        QTest::newRow("a negative half, away from zero") << -0.01 << 0.005f << "-0.0001";
        QTest::newRow("a whole quantity single precision holds")
            << 9999999999999.99 << 16777216.0f << "167772159999999832227.8400";
        // Far beyond every cost column: a bound the database refuses, never a wrapped number.
        QTest::newRow("beyond every column")
            << 9999999999999.99 << 3.0e38f << "1000000000000000000000000.0000";
        QTest::newRow("nothing") << 0.0 << 1.3f << "0.0000";
    }
    void coutLigne() {
        QFETCH(double, coutUnitaire);
        QFETCH(float, quantite);
        QFETCH(QString, cout);
        QCOMPARE(DixMilliemes::coutLigne(coutUnitaire, quantite).texte(), cout);
    }

    // The stock moves by the quantity typed, to the four decimals it keeps;
    // a line changed from 12.35 to 0.7 gives back exactly 11.65.
    void quantites() {
        QCOMPARE(DixMilliemes::quantite(1.3f).texte(), QString("1.3000"));
        QCOMPARE(DixMilliemes::quantite(2.675f).texte(), QString("2.6750"));
        QCOMPARE((DixMilliemes::quantite(12.35f) - DixMilliemes::quantite(0.7f)).texte(), QString("11.6500"));
        QCOMPARE((DixMilliemes() - DixMilliemes::quantite(0.35f)).texte(), QString("-0.3500"));
        QCOMPARE(DixMilliemes::quantite(1.3f).nombre(), 1.3);
    }
};

QTEST_MAIN(TestDixMilliemes)
#include "TestDixMilliemes.moc"
