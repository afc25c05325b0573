/*
 * Exercises the automatic addition of lease payments against copies of a Firebird test base. A
 * test describes a lease in a `Bail`, inserts it as a vehicle, runs `AjouterTransactionsLocation`
 * with the day it is to take as today, then reads back the dates written to `Locations` (the
 * payments) and `LogAjoutLocations` (the log of what was added). The run works on the whole base,
 * not on one vehicle, so the checks on rows are made per vehicle. The `BilanLocations` it returns
 * carries the number of payments added, the errors and the vehicles left waiting, which
 * `AvisLocationsEnAttente` turns into a message box.
 */
#include "BaseDeTest.h"
#include "app/TransactionsLocation.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/AttenteVerrous.h"
#include "db/Insertion.h"

#include <QDir>
#include <QElapsedTimer>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <thread>

namespace {

// The text needs two digits for the day and the month: "1.1.2026" would give an invalid date, not
// an error.
QDate jour(const char* texte) {
    return QDate::fromString(QLatin1String(texte), QStringLiteral("dd.MM.yyyy"));
}

// The defaults describe a vehicle that does get payments, with dues on 01.01.2026, 31.01.2026,
// 02.03.2026 and so on. A test changes only the fields it is about, so a change to a default moves
// the dates expected by the tests that pass a plain `Bail()`.
struct Bail {
    // Left unset, it is bound as NULL.
    QVariant numero; // none unless given
    int achat = 2;   // leased
    int automatique = 1;
    QDate premiere = jour("01.01.2026");
    QDate derniere = jour("31.12.2026");
    int intervalle = 30;
    // Kept as text so that the four decimals are never rounded through a double on their way to
    // the base.
    QString montant = QStringLiteral("412.3456");
    QString reference = QStringLiteral("REF-1");
    QString note = QStringLiteral("lease");
};

// Inserts the vehicle and returns its `veNoSeq`, or -1 when no key comes back. The values must
// stay in the order of the column list, less the maker and the model, which are written in the
// statement itself; the waiting-vehicle test expects that 'Make' and 'Model' in its message.
qint64 ajouterVehicule(QSqlDatabase base, const Bail& b) {
    const std::optional<qint64> cle = InsererEtCle(
        base,
        QStringLiteral("INSERT INTO Vehicules (veNumero, veFabricant, veModele, veAchatLocation,"
                       " veAjoutAutoTransactLoc, veTransactLocAPartirDe, veTransactLocJusqua,"
                       " veNbreJoursEntreTransactLoc, veTransactLocMontantDefaut, veTransactLocRefDefaut,"
                       " veTransactLocNoteDefaut) VALUES (?, 'Make', 'Model', ?, ?, ?, ?, ?, ?, ?, ?)"),
        {b.numero, b.achat, b.automatique, b.premiere, b.derniere, b.intervalle, b.montant, b.reference,
         b.note},
        QStringLiteral("veNoSeq"));
    return cle.value_or(-1);
}

// The dates of one vehicle's rows in `table` (Locations or LogAjoutLocations), in order.
QList<QDate> dates(QSqlDatabase base, const QString& table, qint64 vehicule) {
    // The two tables name their columns alike but for the prefix: `loDate` and `loNoVehicule`,
    // `lgDate` and `lgNoVehicule`. The query has no DISTINCT, so a payment added twice shows as a
    // repeated date, which the tests against duplicates rely on.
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

// A leased vehicle whose 21 payments, one a week, have all fallen due on
// `JourTenu`.
const QDate JourTenu = jour("21.05.2026");
// The first due date is 140 days before `JourTenu`, and 140 / 7 = 20 intervals, so 21 dates
// counting both ends: 01.01.2026 to 21.05.2026. The default last date, 31.12.2026, lies beyond
// them and cuts none off.
Bail BailDe21Paiements() {
    Bail b;
    b.premiere = JourTenu.addDays(-140);
    b.intervalle = 7;
    return b;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the ones that use `base()` share a
// single base that is not emptied between them. Vehicles of earlier tests are therefore still
// there and may get payments in a later test's run. The two tests with a second workstation open a
// copy of their own under another connection name, so that their locks and commits do not touch
// the shared one.
class TestTransactionsLocation : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    // Declared after `dossier_` so that it is destroyed first, before the directory holding its
    // base is removed.
    Contexte contexte_;
    QSqlDatabase base() { return contexte_.ConnexionDBase(); }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
    }
    void cleanupTestCase() { FermerBaseDeTest(contexte_); }

    // The rows fix the limits of the calculation: the first date is itself a due date, and both
    // today and the last date are included when a due date falls on them. From 01.01 with an
    // interval of 30, the second due date is 31.01, so a run on 30.01 gives one date and a run on
    // 31.01 gives two.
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
        // An interval of zero or less never moves the date towards the end of the lease, so the
        // expected answer is an empty list.
        QTest::newRow("interval 0") << s << fin << 0 << jour("31.03.2026") << QList<QDate>{};
        QTest::newRow("negative interval") << s << fin << -7 << jour("31.03.2026") << QList<QDate>{};
        // After 31.01 the next due date would be 02.03, past the end on 15.02, so however late
        // today is, only two dates remain.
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
        // Each row departs from the default lease by one value. Unchanged, that lease would have
        // three payments due by 15.03.2026 (01.01, 31.01 and 02.03), so an empty result comes from
        // that one value.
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

    // Runs twice with the same day. The apostrophes in the reference and the note would break a
    // statement that pasted the values into its text instead of binding them.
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
        // The amount is cast to text in the base, so the comparison is on its exact decimals and
        // not on a floating-point value.
        q.prepare(QStringLiteral(
            "SELECT CAST(loMontant AS VARCHAR(30)), loNoRef, loNote FROM Locations WHERE loNoVehicule = ?"));
        q.addBindValue(vehicule);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("412.3456"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("O'Neil"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("l'entretien"));

        // The count covers the whole base, not just this vehicle: it can be zero because the first
        // run has already brought every vehicle up to `t`.
        const BilanLocations second = AjouterTransactionsLocation(base(), t);
        QCOMPARE(second.paiementsAjoutes, 0);
        QCOMPARE(dates(base(), QStringLiteral("Locations"), vehicule).size(), 2);
    }

    // The delete names only `Locations`; the row in `LogAjoutLocations` is what can still tell a
    // later run that this payment was once added. The second run is on 02.01, before the next due
    // date of 31.01, so any row found would be the deleted payment come back.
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

    // The payment typed by hand is put in `Locations` with no row in the log, so here the log
    // alone cannot prevent the duplicate. Its amount, 400, differs from the vehicle's 412.3456:
    // the vehicle and the date are enough to recognise it.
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

    // A lease that is over still gets the payments that fell due while it ran, even when the first
    // run comes months later.
    void apresLaFinDuBailLesEcheancesManqueesSontAjoutees() {
        Bail b;
        b.derniere = jour("15.02.2026");
        const qint64 vehicule = ajouterVehicule(base(), b);
        AjouterTransactionsLocation(base(), jour("01.06.2026"));
        QCOMPARE(dates(base(), QStringLiteral("Locations"), vehicule),
                 (QList<QDate>{jour("01.01.2026"), jour("31.01.2026")}));
    }

    // Vehicles held by another workstation (a save not finished, isql on the
    // server): their payments wait for the next run after one bounded wait
    // for the whole run, the others' are added; once the other workstation
    // has finished, the next run adds each waiting payment exactly once.
    void vehiculesTenusAilleurs_data() {
        QTest::addColumn<int>("tenus"); // of four vehicles, the first ones held
        QTest::addColumn<QString>("modification");
        QTest::addColumn<bool>("valider");
        QTest::addColumn<bool>("supprime"); // the held vehicles are gone after
        const QString modele = QStringLiteral("UPDATE Vehicules SET veModele = 'X' WHERE veNoSeq = ?");
        QTest::newRow("one changed, then committed") << 1 << modele << true << false;
        QTest::newRow("one changed, then rolled back") << 1 << modele << false << false;
        QTest::newRow("three changed, then committed") << 3 << modele << true << false;
        QTest::newRow("one being deleted, then committed")
            << 1 << QStringLiteral("DELETE FROM Vehicules WHERE veNoSeq = ?") << true << true;
    }
    void vehiculesTenusAilleurs() {
        QFETCH(int, tenus);
        QFETCH(QString, modification);
        QFETCH(bool, valider);
        QFETCH(bool, supprime);
        QTemporaryDir dossier;
        Contexte c;
        // A name of its own keeps this connection apart from the shared base's, which stays open
        // meanwhile.
        c.NomConnexion = QStringLiteral("VehiculesTenus");
        QVERIFY(OuvrirBaseDeTest(c, CopierBaseDeTest(dossier)));
        MessagesScriptes messages;
        c.Messages = &messages;
        c.CodeLangue = QStringLiteral("ANG");
        const QSqlDatabase db = c.ConnexionDBase();
        QList<qint64> vehicules;
        for (int i = 0; i < 4; ++i) {
            Bail b = BailDe21Paiements();
            b.numero = 11 + i;
            vehicules << ajouterVehicule(db, b);
        }
        // With `tenus` at 3, vehicles 11, 12 and 13 are held and 14 is free.
        const QList<qint64> tenusAilleurs = vehicules.mid(0, tenus);
        // Declared outside the block because the same object must see both runs: it is what
        // remembers which vehicles the user has been told about.
        AvisLocationsEnAttente avis;
        {
            PosteQuiTient autre(QDir(dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB")));
            QVERIFY(autre.ouvert);
            QVERIFY(autre.tenir(modification, QVariantList(tenusAilleurs.begin(), tenusAilleurs.end())));

            // The program's own wait is longer; a run that waited once per
            // due date would take 21 times as long as this bound allows.
            DefinirAttenteVerrous(2);
            QElapsedTimer montre;
            montre.start();
            const BilanLocations bilan = AjouterTransactionsLocation(db, JourTenu);
            const qint64 duree = montre.elapsed();
            // Restored before the checks, because a failing `QVERIFY2` returns from the function
            // at once and would leave the short wait in place for the tests that follow.
            DefinirAttenteVerrous(AttenteVerrousParDefaut);
            QVERIFY2(duree < 20000, qPrintable(QStringLiteral("the run took %1 ms").arg(duree)));
            // A held vehicle gets none of its payments, not just some of them, and a free one gets
            // all 21. With three held, the run adds 21 * (4 - 3) = 21.
            for (qint64 v : vehicules)
                QCOMPARE(dates(db, QStringLiteral("Locations"), v).size(),
                         tenusAilleurs.contains(v) ? 0 : 21);
            QCOMPARE(bilan.paiementsAjoutes, 21 * (4 - tenus));

            // The user is told once which vehicles wait, and what was added.
            avis.signaler(c, bilan);
            QStringList titres;
            for (int i = 0; i < tenus; ++i)
                titres << QStringLiteral("%1 - Make - Model").arg(11 + i);
            QCOMPARE(messages.montres.size(), 1);
            QCOMPARE(
                messages.montres.first().texte,
                QStringLiteral("The lease payments that have fallen due were not added for the following "
                               "vehicle(s), which another workstation is changing and has not finished:\n") +
                    titres.join('\n') +
                    QStringLiteral("\nThey will be added at the next start or the next automatic addition "
                                   "of payments.\nPayments added for the other vehicles: %1.")
                        .arg(21 * (4 - tenus)));
            QCOMPARE(messages.montres.first().icone, IconeMessage::Avertissement);

            // Ends the other workstation's transaction, by a commit or a rollback, before the next
            // run: either way the vehicles are no longer held.
            QVERIFY(autre.terminer(valider));
        }
        // This run should add only what was left waiting: 21 * 3 = 63 payments when three vehicles
        // were held, and none when the held vehicle was deleted. Nothing waits any more, so the
        // notice stays silent and the count of boxes remains at one.
        const BilanLocations apres = AjouterTransactionsLocation(db, JourTenu);
        avis.signaler(c, apres);
        QCOMPARE(messages.montres.size(), 1);
        QVERIFY(apres.enAttente.isEmpty());
        QVERIFY2(apres.erreurs.isEmpty(), qPrintable(apres.erreurs.join('\n')));
        QCOMPARE(apres.paiementsAjoutes, supprime ? 0 : 21 * tenus);
        for (qint64 v : vehicules) {
            const int attendus = supprime && tenusAilleurs.contains(v) ? 0 : 21;
            QCOMPARE(dates(db, QStringLiteral("Locations"), v).size(), attendus);
            QCOMPARE(dates(db, QStringLiteral("LogAjoutLocations"), v).size(), attendus);
        }
        FermerBaseDeTest(c);
    }

    // Another workstation's run adds the same vehicle's payments and commits
    // while this run waits for the vehicle: this run, which read the log
    // before that commit, adds none of them a second time.
    void autreExecutionPendantLAttente() {
        QTemporaryDir dossier;
        Contexte c;
        c.NomConnexion = QStringLiteral("DeuxExecutions");
        QVERIFY(OuvrirBaseDeTest(c, CopierBaseDeTest(dossier)));
        const QSqlDatabase db = c.ConnexionDBase();
        const qint64 vehicule = ajouterVehicule(db, BailDe21Paiements());
        const QList<QDate> echeances =
            EcheancesLocation(BailDe21Paiements().premiere, BailDe21Paiements().derniere, 7, JourTenu);
        QCOMPARE(echeances.size(), 21);

        // Tells the main thread that the other workstation holds the vehicle and has written its
        // rows, but has not committed them. Without it, the run under test could start first and
        // never meet the lock.
        std::promise<bool> pret;
        // The connection is opened, used and closed inside the thread, since Qt allows a database
        // connection to be used only from the thread that created it. Failures are gathered in
        // `ok` and not checked with `QVERIFY`, which would return early and leave the main thread
        // waiting for the promise.
        std::thread autre([&] {
            bool ok = false;
            {
                PosteVoisin poste(QDir(dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB")),
                                  QStringLiteral("PosteParallele"));
                QSqlDatabase a = poste.contexte.ConnexionDBase();
                ok = poste.ouvert && a.transaction();
                QSqlQuery q(a);
                // Firebird locks the row when it is fetched, so the `q.next()` below takes the
                // lock as well as checking that the vehicle exists.
                ok = ok &&
                     q.prepare(QStringLiteral("SELECT veNoSeq FROM Vehicules WHERE veNoSeq = ? WITH LOCK"));
                q.addBindValue(vehicule);
                ok = ok && q.exec() && q.next();
                // Each entry carries its column list, so the statement becomes, for example,
                // "INSERT INTO Locations (loNoVehicule, loDate) VALUES (?, ?)".
                for (const QString& table : {QStringLiteral("LogAjoutLocations (lgNoVehicule, lgDate)"),
                                             QStringLiteral("Locations (loNoVehicule, loDate)")})
                    for (const QDate& echeance : echeances) {
                        QSqlQuery i(a);
                        ok = ok && i.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(table));
                        i.addBindValue(vehicule);
                        i.addBindValue(echeance);
                        ok = ok && i.exec();
                    }
                // Set whether or not the steps above succeeded, so the main thread is always
                // released. The pause that follows keeps the transaction open long enough for the
                // main thread's run to reach the locked vehicle and wait there.
                pret.set_value(ok);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ok = ok && a.commit();
            }
        });
        const bool autrePret = pret.get_future().get();
        const BilanLocations bilan = AjouterTransactionsLocation(db, JourTenu);
        // Joined before any check: a failing `QVERIFY` would return and destroy a thread still
        // joinable, which ends the program. The thread also uses `pret` and `echeances` by
        // reference, so it must finish before they go.
        autre.join();
        QVERIFY(autrePret);
        QVERIFY2(bilan.erreurs.isEmpty(), qPrintable(bilan.erreurs.join('\n')));
        // The whole lists are compared: a payment added by both runs would appear twice, and one
        // added by neither would be absent.
        QCOMPARE(dates(db, QStringLiteral("Locations"), vehicule), echeances);
        QCOMPARE(dates(db, QStringLiteral("LogAjoutLocations"), vehicule), echeances);
        FermerBaseDeTest(c);
    }

    // The lease timer runs again while a vehicle is still held: the box that
    // said so is not shown again for it, only when another vehicle starts
    // waiting, or the same one again after its payments were added.
    void avisUneFoisParVehicule() {
        Contexte c;
        MessagesScriptes messages;
        c.Messages = &messages;
        c.CodeLangue = QStringLiteral("FRA");
        // Builds a run's result by hand, so this test needs no base and no real lock.
        const auto bilan = [](const QList<int>& cles, int ajoutes) {
            BilanLocations b;
            b.paiementsAjoutes = ajoutes;
            for (int cle : cles)
                b.enAttente << VehiculeEnAttente{cle, QStringLiteral("%1 - Make").arg(cle)};
            return b;
        };
        struct Execution {
            QList<int> enAttente;
            bool dit;
        };
        // Each entry is one run: the vehicles it leaves waiting, and whether a box is expected.
        // Vehicle 8 is announced in the third run and not in the fourth; the fifth, with nothing
        // waiting, makes it forgotten, so the sixth announces it again. That makes three boxes in
        // all.
        const QList<Execution> executions{
            {{7}, true},                 // start-up
            {{7}, false},                // the timer, 500 minutes later
            {{7, 8}, true},              // another vehicle held too
            {{8}, false},                // the first one got its payments
            {{}, false},    {{8}, true}, // held again later
        };
        AvisLocationsEnAttente avis;
        int attendus = 0;
        for (const Execution& e : executions) {
            avis.signaler(c, bilan(e.enAttente, 3));
            attendus += e.dit ? 1 : 0;
            QCOMPARE(messages.montres.size(), attendus);
        }
        // The second box comes from the third run. It lists every vehicle that waits, 7 as well as
        // 8, and not only the one that has just been added to the list.
        QCOMPARE(
            messages.montres.at(1).texte,
            QStringLiteral("Les paiements de location échus n'ont pas été ajoutés pour le(s) véhicule(s) "
                           "suivant(s), qu'un autre poste est en train de modifier sans avoir terminé :\n"
                           "7 - Make\n8 - Make\nIls seront ajoutés au prochain démarrage ou au prochain "
                           "ajout automatique des paiements.\nPaiements ajoutés pour les autres "
                           "véhicules : 3."));
        QCOMPARE(messages.montres.at(1).titre, QStringLiteral("Attention"));

        // With "LA2" nothing is shown.
        c.CodeLangue = QStringLiteral("LA2");
        // Vehicle 9 has not been announced before, so it is the language code, not the memory of
        // earlier boxes, that keeps this one silent.
        avis.signaler(c, bilan({9}, 0));
        QCOMPARE(messages.montres.size(), attendus);
    }

    // A payment that the database refuses is reported and leaves neither of its rows.
    void paiementRefuseSignale() {
        Bail b;
        // Longer than a payment's reference may be, yet accepted for the vehicle, as the check on
        // its key shows: the refusal comes only when the payment is written.
        b.reference = QStringLiteral("a reference of 25 chars!"); // Locations keeps 20
        const qint64 vehicule = ajouterVehicule(base(), b);
        QVERIFY(vehicule > 0);
        // Only the first due date is reached, so a single payment is tried. Its log row must go
        // with it: left behind, it would mark as added a payment that does not exist.
        const BilanLocations bilan = AjouterTransactionsLocation(base(), jour("01.01.2026"));
        QVERIFY(!bilan.erreurs.isEmpty());
        QVERIFY(dates(base(), QStringLiteral("Locations"), vehicule).isEmpty());
        QVERIFY(dates(base(), QStringLiteral("LogAjoutLocations"), vehicule).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTransactionsLocation)
#include "TestTransactionsLocation.moc"
