#include "BaseDeTest.h"
#include "app/TransactionsLocation.h"
#include "core/Contexte.h"
#include "core/Systeme.h"
#include "db/Insertion.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QDate jour(const char* texte) {
    return QDate::fromString(QLatin1String(texte), QStringLiteral("dd.MM.yyyy"));
}

struct Bail {
    int achat = 2; // leased
    int automatique = 1;
    QDate premiere = jour("01.01.2026");
    QDate derniere = jour("31.12.2026");
    int intervalle = 30;
    QString montant = QStringLiteral("412.3456");
    QString reference = QStringLiteral("REF-1");
    QString note = QStringLiteral("lease");
};

qint64 ajouterVehicule(QSqlDatabase base, const Bail& b) {
    const std::optional<qint64> cle = InsererEtCle(
        base,
        QStringLiteral(
            "INSERT INTO Vehicules (veAchatLocation, veAjoutAutoTransactLoc, veTransactLocAPartirDe,"
            " veTransactLocJusqua, veNbreJoursEntreTransactLoc, veTransactLocMontantDefaut,"
            " veTransactLocRefDefaut, veTransactLocNoteDefaut) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {b.achat, b.automatique, b.premiere, b.derniere, b.intervalle, b.montant, b.reference, b.note},
        QStringLiteral("veNoSeq"));
    return cle.value_or(-1);
}

// The dates of one vehicle's rows in `table` (Locations or LogAjoutLocations), in order.
QList<QDate> dates(QSqlDatabase base, const QString& table, qint64 vehicule) {
    const QString prefixe = table == QLatin1String("Locations") ? QStringLiteral("lo") : QStringLiteral("lg");
    QSqlQuery q(base);
    q.prepare(
        QStringLiteral("SELECT %1Date FROM %2 WHERE %1NoVehicule = ? ORDER BY %1Date").arg(prefixe, table));
    q.addBindValue(vehicule);
    q.exec();
    QList<QDate> resultat;
    while (q.next())
        resultat << q.value(0).toDate();
    return resultat;
}

} // namespace

class TestTransactionsLocation : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    Contexte contexte_;
    QSqlDatabase base() { return contexte_.ConnexionDBase(); }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
    }
    void cleanupTestCase() { FermerBaseDeTest(contexte_); }

    void echeances_data() {
        QTest::addColumn<QDate>("premiere");
        QTest::addColumn<QDate>("derniere");
        QTest::addColumn<int>("intervalle");
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QList<QDate>>("attendues");
        const QDate s = jour("01.01.2026");
        const QDate fin = jour("31.12.2026");
        QTest::newRow("example: 31 days of 30")
            << s << fin << 30 << jour("31.01.2026") << QList<QDate>{s, jour("31.01.2026")};
        QTest::newRow("example: the day before") << s << fin << 30 << jour("30.01.2026") << QList<QDate>{s};
        QTest::newRow("today is the first date") << s << fin << 30 << s << QList<QDate>{s};
        QTest::newRow("before the first date") << s << fin << 30 << jour("31.12.2025") << QList<QDate>{};
        QTest::newRow("interval 0") << s << fin << 0 << jour("31.03.2026") << QList<QDate>{};
        QTest::newRow("negative interval") << s << fin << -7 << jour("31.03.2026") << QList<QDate>{};
        QTest::newRow("after the last date: dues up to it")
            << s << jour("15.02.2026") << 30 << jour("01.06.2026") << QList<QDate>{s, jour("31.01.2026")};
        QTest::newRow("last date before the first")
            << s << jour("31.12.2025") << 30 << jour("01.06.2026") << QList<QDate>{};
        QTest::newRow("daily, over a leap day")
            << jour("28.02.2028") << jour("31.12.2028") << 1 << jour("01.03.2028")
            << QList<QDate>{jour("28.02.2028"), jour("29.02.2028"), jour("01.03.2028")};
    }
    void echeances() {
        QFETCH(QDate, premiere);
        QFETCH(QDate, derniere);
        QFETCH(int, intervalle);
        QFETCH(QDate, aujourdhui);
        QFETCH(QList<QDate>, attendues);
        QCOMPARE(EcheancesLocation(premiere, derniere, intervalle, aujourdhui), attendues);
    }

    // Part of a vehicle's state decides whether it gets payments at all.
    void vehiculesSansPaiement_data() {
        QTest::addColumn<int>("achat");
        QTest::addColumn<int>("automatique");
        QTest::addColumn<int>("intervalle");
        QTest::newRow("bought") << 1 << 1 << 30;
        QTest::newRow("not automatic") << 2 << 0 << 30;
        QTest::newRow("interval 0") << 2 << 1 << 0;
    }
    void vehiculesSansPaiement() {
        QFETCH(int, achat);
        QFETCH(int, automatique);
        QFETCH(int, intervalle);
        Bail b;
        b.achat = achat;
        b.automatique = automatique;
        b.intervalle = intervalle;
        const qint64 vehicule = ajouterVehicule(base(), b);
        QVERIFY(vehicule > 0);
        AjouterTransactionsLocation(base(), jour("15.03.2026"));
        QVERIFY(dates(base(), QStringLiteral("Locations"), vehicule).isEmpty());
        QVERIFY(dates(base(), QStringLiteral("LogAjoutLocations"), vehicule).isEmpty());
    }

    void paiementsDuJourUneSeuleFois() {
        Bail b;
        b.reference = QStringLiteral("O'Neil");
        b.note = QStringLiteral("l'entretien");
        const qint64 vehicule = ajouterVehicule(base(), b);
        const QDate t = jour("31.01.2026");

        const BilanLocations premier = AjouterTransactionsLocation(base(), t);
        QVERIFY2(premier.erreurs.isEmpty(), qPrintable(premier.erreurs.join('\n')));
        const QList<QDate> attendues{jour("01.01.2026"), t};
        QCOMPARE(dates(base(), QStringLiteral("Locations"), vehicule), attendues);
        QCOMPARE(dates(base(), QStringLiteral("LogAjoutLocations"), vehicule), attendues);

        // Amount, reference and note are the vehicle's, exactly, apostrophes kept.
        QSqlQuery q(base());
        q.prepare(QStringLiteral(
            "SELECT CAST(loMontant AS VARCHAR(30)), loNoRef, loNote FROM Locations WHERE loNoVehicule = ?"));
        q.addBindValue(vehicule);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("412.3456"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("O'Neil"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("l'entretien"));

        const BilanLocations second = AjouterTransactionsLocation(base(), t);
        QCOMPARE(second.paiementsAjoutes, 0);
        QCOMPARE(dates(base(), QStringLiteral("Locations"), vehicule).size(), 2);
    }

    void paiementSupprimeNeRevientPas() {
        const qint64 vehicule = ajouterVehicule(base(), Bail());
        AjouterTransactionsLocation(base(), jour("01.01.2026"));
        QSqlQuery q(base());
        q.prepare(QStringLiteral("DELETE FROM Locations WHERE loNoVehicule = ?"));
        q.addBindValue(vehicule);
        QVERIFY(q.exec());
        AjouterTransactionsLocation(base(), jour("02.01.2026"));
        QVERIFY(dates(base(), QStringLiteral("Locations"), vehicule).isEmpty());
    }

    void paiementSaisiALaMainPasEnDouble() {
        const qint64 vehicule = ajouterVehicule(base(), Bail());
        QVERIFY(InsererEtCle(
            base(),
            QStringLiteral("INSERT INTO Locations (loNoVehicule, loDate, loMontant) VALUES (?, ?, ?)"),
            {vehicule, jour("31.01.2026"), 400}, QStringLiteral("loNoSeq")));
        AjouterTransactionsLocation(base(), jour("31.01.2026"));
        QCOMPARE(dates(base(), QStringLiteral("Locations"), vehicule),
                 (QList<QDate>{jour("01.01.2026"), jour("31.01.2026")}));
    }

    void apresLaFinDuBailLesEcheancesManqueesSontAjoutees() {
        Bail b;
        b.derniere = jour("15.02.2026");
        const qint64 vehicule = ajouterVehicule(base(), b);
        AjouterTransactionsLocation(base(), jour("01.06.2026"));
        QCOMPARE(dates(base(), QStringLiteral("Locations"), vehicule),
                 (QList<QDate>{jour("01.01.2026"), jour("31.01.2026")}));
    }

    // A payment that the database refuses is reported and leaves neither of its rows.
    void paiementRefuseSignale() {
        Bail b;
        b.reference = QStringLiteral("a reference of 25 chars!"); // Locations keeps 20
        const qint64 vehicule = ajouterVehicule(base(), b);
        QVERIFY(vehicule > 0);
        const BilanLocations bilan = AjouterTransactionsLocation(base(), jour("01.01.2026"));
        QVERIFY(!bilan.erreurs.isEmpty());
        QVERIFY(dates(base(), QStringLiteral("Locations"), vehicule).isEmpty());
        QVERIFY(dates(base(), QStringLiteral("LogAjoutLocations"), vehicule).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTransactionsLocation)
#include "TestTransactionsLocation.moc"
