// Odometer routines on a real database: the reading of one owner kept in step,
// the coherence marks of the examples, the latest reading and its rounding,
// the meter kind and unit.
#include "BaseDeTest.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/Systeme.h"
#include "db/Insertion.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Base day of the fixtures: the tables give day offsets that are added to it, so a row's dates
// follow from small numbers.
const QDate jour0(2024, 3, 1);

// The kind goes into both the plate text and veLectureOdometreEn, so two vehicles of one kind
// share the same veNumero and differ only by the key returned. The result is 0 when the insert
// yields no key.
int ajouterVehicule(const Contexte& c, int genre = 1) {
    return int(InsererEtCle(c.ConnexionDBase(),
                            "INSERT INTO Vehicules (veNumero, veLectureOdometreEn) VALUES (?, ?)",
                            {QString("V%1").arg(genre), genre}, "veNoSeq")
                   .value_or(0));
}

// Adds a typed reading: no owner columns are filled, so relevesDe does not find it by code. The
// helper runs no coherence check, which leaves each test to choose when the marks are computed.
int ajouterReleve(const Contexte& c, int vehicule, const QDate& date, double valeur) {
    return int(InsererEtCle(c.ConnexionDBase(),
                            "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)",
                            {vehicule, date, valeur}, "roNoSeq")
                   .value_or(0));
}

// The marks of a vehicle's readings, in the order the readings were added.
QList<bool> marques(const Contexte& c, int vehicule) {
    // Sorting is on the key, not on roDate, so an expected list follows the order of the inserts
    // even when the dates are shuffled. A null mark converts to 0 and counts as not marked.
    QSqlQuery q = ExecuterSql(
        c.ConnexionDBase(), "SELECT roIncoherent FROM ReleveOdometre WHERE roNoVehicule = ? ORDER BY roNoSeq",
        {vehicule});
    QList<bool> m;
    while (q.next())
        m << (q.value(0).toInt() == 1);
    return m;
}

// The defaulted equality compares vehicle, date and value exactly, with no tolerance on the
// double. Expected values should therefore be ones a double holds exactly, such as 12500.5.
struct Releve {
    int vehicule;
    QDate date;
    double valeur;
    bool operator==(const Releve&) const = default;
};

// The query has no ORDER BY, so the order of several rows is not guaranteed. The tests compare the
// full list only where at most one reading is expected; keep to that or add a sort.
QList<Releve> relevesDe(const Contexte& c, const QString& code, int proprietaire) {
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                              "SELECT roNoVehicule, roDate, roOdometre FROM ReleveOdometre"
                              " WHERE roProv = ? AND roProvNoSeq = ?",
                              {code, proprietaire});
    QList<Releve> r;
    while (q.next())
        r << Releve{q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDouble()};
    return r;
}

} // namespace

// Lets the type travel through addColumn and QFETCH. The macro has to stand at global scope, after
// the unnamed namespace that defines Releve.
Q_DECLARE_METATYPE(QList<Releve>)

class TestOdometre : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // Qt Test runs init and cleanup around each data row, not just each test function, so every
    // row works on its own copy of the database.
    void init();
    void cleanup();

    void marquesDesExemples_data();
    void marquesDesExemples();
    void marquesRecalculeesApresSuppression();
    void releveProprietaire_data();
    void releveProprietaire();
    void proprietaireChangeDeVehicule();
    void suppressionProprietaire();
    void suppressionEnBloc();
    void dernierOdometre_data();
    void dernierOdometre();
    void genreEtUnite_data();
    void genreEtUnite();

private:
    // Owned by the test object from init to cleanup; its destructor removes the folder along with
    // the database copy.
    QTemporaryDir* dossier_ = nullptr;
    Contexte contexte_;
};

void TestOdometre::init() {
    dossier_ = new QTemporaryDir;
    // A fresh context drops the language and distance unit that genreEtUnite may have set for the
    // row before.
    contexte_ = Contexte();
    contexte_.CodeLangue = "FRA";
    QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(*dossier_)));
}

void TestOdometre::cleanup() {
    // The database is closed before its folder is deleted, since a file still open can keep the
    // folder from being removed.
    FermerBaseDeTest(contexte_);
    delete dossier_;
}

void TestOdometre::marquesDesExemples_data() {
    QTest::addColumn<QList<int>>("jours");
    QTest::addColumn<QList<double>>("valeurs");
    QTest::addColumn<QList<bool>>("attendues");
    // 200 is followed by a lower 150, so both ends of the drop are marked; 100 and 300 agree with
    // their neighbours and stay clear.
    QTest::newRow("100 200 150 300") << QList<int>{0, 1, 2, 3} << QList<double>{100, 200, 150, 300}
                                     << QList<bool>{false, true, true, false};
    QTest::newRow("100 50 150") << QList<int>{0, 1, 2} << QList<double>{100, 50, 150}
                                << QList<bool>{true, true, false};
    // Two readings of one day have no order between them, so 500 then 400 is not a drop.
    QTest::newRow("one date, 500 then 400")
        << QList<int>{0, 0} << QList<double>{500, 400} << QList<bool>{false, false};
    // By date the values run 100, 200, 300, hence no mark, although they were inserted as 300,
    // 100, 200.
    QTest::newRow("added out of date order")
        << QList<int>{3, 0, 1} << QList<double>{300, 100, 200} << QList<bool>{false, false, false};
}

void TestOdometre::marquesDesExemples() {
    QFETCH(QList<int>, jours);
    QFETCH(QList<double>, valeurs);
    QFETCH(QList<bool>, attendues);
    const int v = ajouterVehicule(contexte_);
    const int autre = ajouterVehicule(contexte_);
    ajouterReleve(contexte_, autre, jour0, 1000); // another vehicle's readings play no part
    for (qsizetype i = 0; i < jours.size(); ++i)
        ajouterReleve(contexte_, v, jour0.addDays(jours.at(i)), valeurs.at(i));
    // The mark is forced by hand on a lone reading, which a check would clear. If it is still set
    // at the end, the check of v kept to its own vehicle.
    ExecuterSql(contexte_.ConnexionDBase(),
                "UPDATE ReleveOdometre SET roIncoherent = 1 WHERE roNoVehicule = ?", {autre});

    VerifierCoherenceOdometre(contexte_, v);
    QCOMPARE(marques(contexte_, v), attendues);
    QCOMPARE(marques(contexte_, autre), QList<bool>{true});
}

void TestOdometre::marquesRecalculeesApresSuppression() {
    const int v = ajouterVehicule(contexte_);
    QList<int> cles;
    // The list size is read before the new key is appended, so the readings fall on days 0, 1, 2
    // and 3.
    for (double valeur : {100.0, 200.0, 150.0, 300.0})
        cles << ajouterReleve(contexte_, v, jour0.addDays(int(cles.size())), valeur);
    VerifierCoherenceOdometre(contexte_, v);
    QCOMPARE(marques(contexte_, v), (QList<bool>{false, true, true, false}));

    // Removing 150 leaves 100, 200, 300. No check is called here, so the marks come out right only
    // if SupprimerReleves refreshes them itself.
    SupprimerReleves(contexte_, {cles.at(2)});
    QCOMPARE(marques(contexte_, v), (QList<bool>{false, false, false}));
}

void TestOdometre::releveProprietaire_data() {
    QTest::addColumn<bool>("existant");
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QList<Releve>>("attendus");
    const QDate d(2024, 5, 2);
    // The vehicle number 1 is a placeholder that the test replaces with the real key. A stored
    // reading starts at jour0 with 900, so the expected date also tells whether the row was
    // rewritten.
    QTest::newRow("add above 0 inserts") << false << true << 12000.0 << QList<Releve>{{1, d, 12000}};
    QTest::newRow("add at 0 writes nothing") << false << true << 0.0 << QList<Releve>{};
    QTest::newRow("modify updates") << true << false << 12500.5 << QList<Releve>{{1, d, 12500.5}};
    QTest::newRow("modify at 0 deletes") << true << false << 0.0 << QList<Releve>{};
    QTest::newRow("modify without reading inserts")
        << false << false << 12000.0 << QList<Releve>{{1, d, 12000}};
    // Zero and negative differ: 0 removes the owner's reading, while a negative value leaves it
    // with its old date and value.
    QTest::newRow("negative leaves the reading") << true << false << -5.0 << QList<Releve>{{1, jour0, 900}};
    QTest::newRow("negative writes nothing") << false << false << -5.0 << QList<Releve>{};
}

void TestOdometre::releveProprietaire() {
    QFETCH(bool, existant);
    QFETCH(bool, ajout);
    QFETCH(double, valeur);
    QFETCH(QList<Releve>, attendus);
    const int v = ajouterVehicule(contexte_);
    for (Releve& r : attendus)
        r.vehicule = v;
    const int proprietaire = 77;
    // The starting row is written with plain SQL, so the state before the call does not depend on
    // the routine under test.
    if (existant)
        ExecuterSql(contexte_.ConnexionDBase(),
                    "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
                    " VALUES (?, ?, 900, 'CH', ?)",
                    {v, jour0, proprietaire});
    // Another owner's reading of the same key, and another code of this owner: never touched.
    ExecuterSql(contexte_.ConnexionDBase(),
                "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
                " VALUES (?, ?, 50, 'PE', ?)",
                {v, jour0, proprietaire});

    EcrireReleveProprietaire(contexte_, {"CH", proprietaire, v, QDate(2024, 5, 2), valeur}, ajout);
    QCOMPARE(relevesDe(contexte_, "CH", proprietaire), attendus);
    QCOMPARE(relevesDe(contexte_, "PE", proprietaire).size(), 1);
}

void TestOdometre::proprietaireChangeDeVehicule() {
    const int ancien = ajouterVehicule(contexte_);
    const int nouveau = ajouterVehicule(contexte_);
    ajouterReleve(contexte_, ancien, jour0, 100);
    // 50 the day after 100 is a drop, so both readings start out marked.
    EcrireReleveProprietaire(contexte_, {"RE", 5, ancien, jour0.addDays(1), 50}, true);
    QCOMPARE(marques(contexte_, ancien), (QList<bool>{true, true}));

    // The repair moves to another vehicle: both vehicles' marks are right again.
    EcrireReleveProprietaire(contexte_, {"RE", 5, nouveau, jour0.addDays(1), 50}, false);
    // The second call names only the new vehicle, yet the old one must be checked too: its 100 is
    // now alone and loses its mark. The single entry in each list also shows that the reading was
    // moved, not copied.
    QCOMPARE(marques(contexte_, ancien), QList<bool>{false});
    QCOMPARE(marques(contexte_, nouveau), QList<bool>{false});
}

void TestOdometre::suppressionProprietaire() {
    const int v = ajouterVehicule(contexte_);
    ajouterReleve(contexte_, v, jour0, 100);
    // Both readings share owner key 9 and differ only by code, so a deletion that ignored the code
    // would take the 150 as well.
    EcrireReleveProprietaire(contexte_, {"MOD", 9, v, jour0.addDays(1), 50}, true);
    EcrireReleveProprietaire(contexte_, {"MOA", 9, v, jour0.addDays(2), 150}, true);
    QCOMPARE(marques(contexte_, v), (QList<bool>{true, true, false}));

    // The deletion receives this collector, and verifier then brings the marks up to date. They
    // are read only after that call; what remains is 100 then 150, with no drop.
    VehiculesAVerifier aVerifier;
    SupprimerRelevesProprietaire(contexte_, "MOD", 9, aVerifier);
    aVerifier.verifier(contexte_);
    QVERIFY(relevesDe(contexte_, "MOD", 9).isEmpty());
    QCOMPARE(relevesDe(contexte_, "MOA", 9).size(), 1);
    QCOMPARE(marques(contexte_, v), (QList<bool>{false, false}));
}

// A block of fill-ups of two vehicles deleted at once: only their readings go,
// and the marks of both vehicles are right once the block is done.
void TestOdometre::suppressionEnBloc() {
    const int a = ajouterVehicule(contexte_);
    const int b = ajouterVehicule(contexte_);
    // Inserts an owned reading directly, without EcrireReleveProprietaire, which allows one owner
    // to hold two readings and leaves the marks for the explicit checks below.
    const auto possede = [&](int vehicule, int jour, double valeur, const QString& code, int proprietaire) {
        ExecuterSql(contexte_.ConnexionDBase(),
                    "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
                    " VALUES (?, ?, ?, ?, ?)",
                    {vehicule, jour0.addDays(jour), valeur, code, proprietaire});
    };
    // Each fill-up reads lower than the typed reading of the day before it.
    ajouterReleve(contexte_, a, jour0, 100);
    possede(a, 1, 50, "PE", 1);
    ajouterReleve(contexte_, a, jour0.addDays(2), 200);
    ajouterReleve(contexte_, b, jour0, 500);
    possede(b, 1, 10, "PE", 2);
    possede(b, 2, 20, "PE", 2); // an owner holding two readings loses both
    ajouterReleve(contexte_, b, jour0.addDays(3), 600);
    // Readings of other owners: an oil change of the same key, a fill-up left out of the block.
    possede(a, 3, 300, "CH", 1);
    possede(b, 4, 700, "PE", 3);
    VerifierCoherenceOdometre(contexte_, a);
    VerifierCoherenceOdometre(contexte_, b);
    QCOMPARE(marques(contexte_, a), (QList<bool>{true, true, false, false}));
    // Only neighbours by date are compared: 500 then 10 marks both, but 20 stays clear because it
    // follows 10 and precedes 600, even though it is below 500.
    QCOMPARE(marques(contexte_, b), (QList<bool>{true, true, false, false, false}));

    // One collector serves the whole loop, so the check of both vehicles can wait until the last
    // deletion. Checking in between would work on a half-deleted block.
    VehiculesAVerifier aVerifier;
    for (int plein : {1, 2})
        SupprimerRelevesProprietaire(contexte_, "PE", plein, aVerifier);
    aVerifier.verifier(contexte_);

    QVERIFY(relevesDe(contexte_, "PE", 1).isEmpty());
    QVERIFY(relevesDe(contexte_, "PE", 2).isEmpty());
    QCOMPARE(relevesDe(contexte_, "CH", 1), (QList<Releve>{{a, jour0.addDays(3), 300}}));
    QCOMPARE(relevesDe(contexte_, "PE", 3), (QList<Releve>{{b, jour0.addDays(4), 700}}));
    // What is left rises on both sides: 100, 200, 300 for a and 500, 600, 700 for b.
    QCOMPARE(marques(contexte_, a), (QList<bool>{false, false, false}));
    QCOMPARE(marques(contexte_, b), (QList<bool>{false, false, false}));
}

void TestOdometre::dernierOdometre_data() {
    QTest::addColumn<QList<int>>("jours");
    QTest::addColumn<QList<double>>("valeurs");
    QTest::addColumn<int>("attendu");
    QTest::addColumn<int>("jourAttendu");
    // A day of -1 stands for no reading: the test turns it into an invalid QDate, and the value
    // expected is 0.
    QTest::newRow("none") << QList<int>{} << QList<double>{} << 0 << -1;
    QTest::newRow("latest date wins over larger value")
        << QList<int>{5, 9} << QList<double>{2000, 1500} << 1500 << 9;
    // On a shared date the insertion order decides, so 990 wins over the larger 1000.
    QTest::newRow("same date: the one added last")
        << QList<int>{9, 9} << QList<double>{1000, 990} << 990 << 9;
    // Both halves are exact in a double, so these are true ties. Rounding halves away from zero
    // would give 1001 here; the next row alone would not show the difference, as 1001.5 gives 1002
    // either way.
    QTest::newRow("half goes to even, down") << QList<int>{1} << QList<double>{1000.5} << 1000 << 1;
    QTest::newRow("half goes to even, up") << QList<int>{1} << QList<double>{1001.5} << 1002 << 1;
    QTest::newRow("rounded") << QList<int>{1} << QList<double>{12345.6} << 12346 << 1;
}

void TestOdometre::dernierOdometre() {
    QFETCH(QList<int>, jours);
    QFETCH(QList<double>, valeurs);
    QFETCH(int, attendu);
    QFETCH(int, jourAttendu);
    const int v = ajouterVehicule(contexte_);
    // This reading is both later and larger than those in the table, so it would win if the
    // vehicle were not filtered.
    ajouterReleve(contexte_, ajouterVehicule(contexte_), jour0.addDays(30), 99999); // another vehicle
    for (qsizetype i = 0; i < jours.size(); ++i)
        ajouterReleve(contexte_, v, jour0.addDays(jours.at(i)), valeurs.at(i));
    QCOMPARE(DernierOdometre(contexte_, v), attendu);
    QCOMPARE(DateDernierReleve(contexte_, v), jourAttendu < 0 ? QDate() : jour0.addDays(jourAttendu));
}

void TestOdometre::genreEtUnite_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("unite");
    QTest::newRow("distance") << 1 << "FRA" << 1 << "mi";
    QTest::newRow("hours FRA") << 2 << "FRA" << 2 << "hr";
    QTest::newRow("hours ANG") << 2 << "ANG" << 2 << "hr";
    QTest::newRow("hours SER") << 2 << "SER" << 2 << "sat";
    QTest::newRow("hours ESP") << 2 << "ESP" << 2 << "hrs";
    QTest::newRow("hours ALB") << 2 << "ALB" << 2 << "orë";
    // An empty unit does not mean an unknown meter: for this language and LA2 the type is still 2.
    QTest::newRow("hours VIE") << 2 << "VIE" << 2 << "";
    QTest::newRow("hours LA2") << 2 << "LA2" << 2 << "";
    QTest::newRow("other kind") << 3 << "FRA" << 0 << "";
    // Kind 0 inserts no vehicle; the test passes key 0 to cover the case where none is chosen.
    QTest::newRow("key 0") << 0 << "FRA" << 0 << "";
}

void TestOdometre::genreEtUnite() {
    QFETCH(int, genre);
    QFETCH(QString, langue);
    QFETCH(int, type);
    QFETCH(QString, unite);
    // Set after init has opened the database, so the unit must come from the context as it stands
    // at the call. Only the distance row is expected to return "mi".
    contexte_.CodeLangue = langue;
    contexte_.UniteDistance = "mi";
    const int v = genre == 0 ? 0 : ajouterVehicule(contexte_, genre);
    QCOMPARE(TypeLectureOdometre(contexte_, v), type);
    QCOMPARE(UniteLectureOdometre(contexte_, v), unite);
}

// Runs with a core application and no GUI, which is enough for the SQL work done here.
QTEST_GUILESS_MAIN(TestOdometre)
#include "TestOdometre.moc"
