/*
 * Checks on a real Firebird database which vehicles a user may see through the group filter. The
 * set-up copies the test database and adds vehicles, groups, users and the links between them;
 * each row then sets the security flag and the current user in the shared context, and
 * vehiculesVus adds the resulting condition to a query. The added keys start at 9000, and the
 * query keeps to that range so that vehicles with lower keys do not count.
 */
#include "BaseDeTest.h"

#include "core/Contexte.h"
#include "core/FiltreGroupes.h"
#include "core/Systeme.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestFiltreGroupes : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    Contexte contexte_;

    // QVERIFY2 in a helper returns from the helper, not from its caller: a failed insert marks the
    // set-up as failed, but the next statements still run.
    void executer(const QString& sql) {
        QSqlQuery q(contexte_.ConnexionDBase());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + " : " + sql));
    }

    QList<int> vehiculesVus() {
        const ConditionSql filtre = FiltreGroupesUsager(contexte_);
        QSqlQuery q(contexte_.ConnexionDBase());
        QString sql = "SELECT veNoSeq FROM Vehicules WHERE veNoSeq >= 9000";
        // An empty condition means no restriction. A user who may see nothing therefore needs a
        // condition that matches no row, never an empty one.
        if (!filtre.estVide()) sql += " AND " + filtre.texte;
        q.prepare(sql + " ORDER BY veNoSeq");
        // The values are bound by position, so they must follow the order of the placeholders in
        // the condition's text.
        for (const QVariant& v : filtre.valeurs)
            q.addBindValue(v);
        if (!q.exec()) qWarning() << q.lastError().text();
        QList<int> cles;
        while (q.next())
            cles << q.value(0).toInt();
        return cles;
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
        // Two vehicles share number 12 (one of them inactive, in no group).
        executer("INSERT INTO Vehicules (veNoSeq, veNumero) VALUES (9001, 12)");
        executer("INSERT INTO Vehicules (veNoSeq, veNumero) VALUES (9002, 12)");
        executer("INSERT INTO Vehicules (veNoSeq, veNumero) VALUES (9003, 15)");
        executer("INSERT INTO Vehicules (veNoSeq, veNumero) VALUES (9004, 16)");
        executer("INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (9101, 'A')");
        executer("INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (9102, 'B')");
        executer("INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (9103, 'Empty')");
        // Vehicle 9001 goes into group A and 9003 into B; 9002, 9004 and the group "Empty" are
        // linked to nothing.
        executer(
            "INSERT INTO DetailGroupeVE (dgvNoSeq, dgvNoGroupeVE, dgvNoVehicule) VALUES (9301, 9101, 9001)");
        executer(
            "INSERT INTO DetailGroupeVE (dgvNoSeq, dgvNoGroupeVE, dgvNoVehicule) VALUES (9302, 9102, 9003)");
        executer("INSERT INTO Usagers (usNoSeq, usUsername, usAccesGroupes) VALUES (9201, 'groupA', 0)");
        // The last value is the access to every group: 1 for this user, 0 for those who depend on
        // their rows in UsagersGroupes.
        executer("INSERT INTO Usagers (usNoSeq, usUsername, usAccesGroupes) VALUES (9202, 'all', 1)");
        executer("INSERT INTO Usagers (usNoSeq, usUsername, usAccesGroupes) VALUES (9203, 'empty', 0)");
        executer("INSERT INTO Usagers (usNoSeq, usUsername, usAccesGroupes) VALUES (9204, 'nogroup', 0)");
        executer("INSERT INTO Usagers (usNoSeq, usUsername, usAccesGroupes) VALUES (9205, 'AandB', 0)");
        executer("INSERT INTO UsagersGroupes (ugNoSeq, ugNoGroupe, ugNoUsager) VALUES (9401, 9101, 9201)");
        executer("INSERT INTO UsagersGroupes (ugNoSeq, ugNoGroupe, ugNoUsager) VALUES (9402, 9103, 9203)");
        executer("INSERT INTO UsagersGroupes (ugNoSeq, ugNoGroupe, ugNoUsager) VALUES (9403, 9101, 9205)");
        executer("INSERT INTO UsagersGroupes (ugNoSeq, ugNoGroupe, ugNoUsager) VALUES (9404, 9102, 9205)");
    }

    void cleanupTestCase() { FermerBaseDeTest(contexte_); }

    void filtre_data() {
        QTest::addColumn<bool>("securite");
        QTest::addColumn<int>("usager");
        QTest::addColumn<QList<int>>("vus");
        const QList<int> tous{9001, 9002, 9003, 9004};
        // User 9201 sees only 9001 once security is on, so the full list here comes from the flag
        // being off.
        QTest::newRow("user management off") << false << 9201 << tous;
        QTest::newRow("built-in administrator") << true << Contexte::AdministrateurIntegre << tous;
        QTest::newRow("user with every group") << true << 9202 << tous;
        // Only the grouped vehicle 12, not the other vehicle that shares its number.
        QTest::newRow("one group") << true << 9201 << QList<int>{9001};
        // Groups add up: A brings 9001 and B brings 9003.
        QTest::newRow("two groups") << true << 9205 << QList<int>{9001, 9003};
        QTest::newRow("group without vehicles") << true << 9203 << QList<int>{};
        QTest::newRow("no group") << true << 9204 << QList<int>{};
    }
    void filtre() {
        QFETCH(bool, securite);
        QFETCH(int, usager);
        QFETCH(QList<int>, vus);
        // The context is shared by all rows, so both fields are set each time.
        contexte_.SecuriteActive = securite;
        contexte_.NoUsagerCourant = usager;
        QCOMPARE(vehiculesVus(), vus);
    }
};

QTEST_GUILESS_MAIN(TestFiltreGroupes)
#include "TestFiltreGroupes.moc"
