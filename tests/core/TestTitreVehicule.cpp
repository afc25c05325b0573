// A vehicle's title from the parts it has: the text joined in C++ (the dialogs'
// vehicle box) and the SQL expression (lists, reports, workbooks) read back
// from a real vehicle row give the same text, a blank part skipped wherever
// it stands, and a vehicle an outer join did not find gives NULL; likewise
// the make and model the vehicle lists show.
#include "BaseDeTest.h"

#include "core/Contexte.h"
#include "core/Systeme.h"
#include "core/TitreVehicule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestTitreVehicule : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    Contexte contexte_;

    // The expression read for one vehicle written with these parts.
    QVariant titreLu(const QStringList& parties, PartiesTitre choix, const QString& table = {}) {
        QSqlDatabase db = contexte_.ConnexionDBase();
        QSqlQuery q(db);
        q.prepare("UPDATE Vehicules SET veNumero = ?, veFabricant = ?, veModele = ?, veAnneeFabrication = ?,"
                  " veImmatriculation = ? WHERE veNoSeq = 9001");
        for (const QString& p : parties)
            q.addBindValue(p);
        if (!q.exec()) qWarning() << q.lastError().text();
        const QString depuis = table.isEmpty() ? QString("Vehicules") : "Vehicules " + table;
        QSqlQuery l(db);
        if (!l.exec(QString("SELECT %1 FROM %2 WHERE %3veNoSeq = 9001")
                        .arg(ExpressionTitreVehicule(choix, table), depuis,
                             table.isEmpty() ? QString() : table + ".")) ||
            !l.next()) {
            qWarning() << l.lastError().text();
            return QStringLiteral("<unreadable>");
        }
        return l.value(0);
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        QSqlQuery q(contexte_.ConnexionDBase());
        QVERIFY2(q.exec("INSERT INTO Vehicules (veNoSeq, veNumero) VALUES (9001, 1)"),
                 qPrintable(q.lastError().text()));
    }
    void cleanupTestCase() { FermerBaseDeTest(contexte_); }

    void titres_data() {
        QTest::addColumn<QStringList>("parties"); // number, make, model, year, registration
        QTest::addColumn<bool>("annee");
        QTest::addColumn<bool>("immatriculation");
        QTest::addColumn<QString>("attendu");
        const QStringList complet{"1", "Ford", "Transit", "2020", "AB-123"};
        QTest::newRow("every part") << complet << true << false << "1 - Ford - Transit - 2020";
        QTest::newRow("every part and the registration")
            << complet << true << true << "1 - Ford - Transit - 2020 - AB-123";
        QTest::newRow("number, make and model only") << complet << false << false << "1 - Ford - Transit";
        QTest::newRow("the number alone")
            << QStringList{"7654321", "", "", "", ""} << true << true << "7654321";
        QTest::newRow("no model") << QStringList{"5", "Ford", "", "2010", ""} << true << false
                                  << "5 - Ford - 2010";
        QTest::newRow("no make, blanks for a model")
            << QStringList{"5", "", "   ", "2010", "XY-9"} << true << true << "5 - 2010 - XY-9";
        QTest::newRow("only the registration")
            << QStringList{"12", "", "", "", "AB-123"} << true << true << "12 - AB-123";
        QTest::newRow("parts kept as typed inside, trimmed around")
            << QStringList{"3", " Mercedes-Benz ", "Sprinter 316", "", ""} << true << false
            << "3 - Mercedes-Benz - Sprinter 316";
        QTest::newRow("the year not asked for")
            << QStringList{"8", "", "", "2020", ""} << false << false << "8";
    }

    void titres() {
        QFETCH(QStringList, parties);
        QFETCH(bool, annee);
        QFETCH(bool, immatriculation);
        QFETCH(QString, attendu);
        const PartiesTitre choix{.annee = annee, .immatriculation = immatriculation};
        QStringList choisies = parties.mid(0, 3);
        if (annee) choisies << parties.at(3);
        if (immatriculation) choisies << parties.at(4);
        QCOMPARE(TitreVehicule(choisies), attendu);
        QCOMPARE(titreLu(parties, choix).toString(), attendu);
        // The same through a table alias, as the unions of the expense report name it.
        QCOMPARE(titreLu(parties, choix, "v1").toString(), attendu);
    }

    void description_data() {
        QTest::addColumn<QString>("fabricant");
        QTest::addColumn<QString>("modele");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("both") << "Ford"
                              << "Transit"
                              << "Ford - Transit";
        QTest::newRow("no model") << "Ford"
                                  << ""
                                  << "Ford";
        QTest::newRow("no make") << " "
                                 << "Transit"
                                 << "Transit";
        QTest::newRow("neither") << ""
                                 << "" << QString("");
    }

    // The make and model the vehicle lists show, without a lone dash.
    void description() {
        QFETCH(QString, fabricant);
        QFETCH(QString, modele);
        QFETCH(QString, attendu);
        QSqlQuery q(contexte_.ConnexionDBase());
        q.prepare("UPDATE Vehicules SET veFabricant = ?, veModele = ? WHERE veNoSeq = 9001");
        q.addBindValue(fabricant);
        q.addBindValue(modele);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.exec(
            QString("SELECT %1 FROM Vehicules WHERE veNoSeq = 9001").arg(ExpressionDescriptionVehicule())));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), attendu);
        QCOMPARE(TitreVehicule({fabricant, modele}), attendu);
    }

    void separateurAuChoix() {
        QCOMPARE(TitreVehicule({"12", "Iveco", ""}, "-"), QString("12-Iveco"));
        QCOMPARE(TitreVehicule({"", "", ""}), QString());
    }

    // A record whose vehicle is gone shows no title rather than a stray dash.
    void vehiculeDisparu() {
        QSqlQuery q(contexte_.ConnexionDBase());
        QVERIFY(q.exec(QString("SELECT %1 FROM RDB$DATABASE LEFT JOIN Vehicules ON veNoSeq = -1")
                           .arg(ExpressionTitreVehicule({.immatriculation = true}))));
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
    }
};

QTEST_MAIN(TestTitreVehicule)
#include "TestTitreVehicule.moc"
