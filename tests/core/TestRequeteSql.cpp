// The parts of list queries that need no database: sort toggling, the bound
// search pattern, the joins a count leaves out, and the odometer marks.
#include "core/Odometre.h"
#include "core/RequeteSql.h"

#include <QTest>

// Checks plain functions and the SQL text that RequeteSql assembles, comparing strings and values
// without running any query. QtTest calls each slot once per row of the matching _data slot, and
// QFETCH reads the row's columns by name. The two metatypes let those tables carry OrdreTri and
// lists of JointureFacultative. The slots share no state except the constant joins declared
// further down, so they can run in any order.
Q_DECLARE_METATYPE(OrdreTri)
Q_DECLARE_METATYPE(JointureFacultative)

class TestRequeteSql : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a slot with its table by name alone: renaming one without the other leaves
    // QFETCH with no data to read.
    void basculerTri_data();
    void basculerTri();
    void troisClicsSurUnEntete();
    void motifRecherche_data();
    void motifRecherche();
    void boiteVideOuExacte();
    void jointuresDuComptage_data();
    void jointuresDuComptage();
    void jointureInterne_data();
    void jointureInterne();
    void marquesIncoherence_data();
    void marquesIncoherence();
    void arrondiPair_data();
    void arrondiPair();
};

// The second member of OrdreTri is true for descending. A click on the current column flips it; a
// click on another column starts ascending, whatever the previous direction was.
void TestRequeteSql::basculerTri_data() {
    QTest::addColumn<OrdreTri>("actuel");
    QTest::addColumn<QString>("clic");
    QTest::addColumn<OrdreTri>("attendu");
    QTest::newRow("other column") << OrdreTri{"roDate", false} << "veNumero" << OrdreTri{"veNumero", false};
    QTest::newRow("default order clicked")
        << OrdreTri{"roDate", false} << "roDate" << OrdreTri{"roDate", true};
    QTest::newRow("descending clicked") << OrdreTri{"roDate", true} << "roDate" << OrdreTri{"roDate", false};
    // Names match without regard to case, and the result takes the spelling of the click: RODATE
    // ascending becomes roDate descending.
    QTest::newRow("case of the name") << OrdreTri{"RODATE", false} << "roDate" << OrdreTri{"roDate", true};
    QTest::newRow("descending, other column")
        << OrdreTri{"roDate", true} << "roOdometre" << OrdreTri{"roOdometre", false};
    QTest::newRow("no order yet") << OrdreTri{} << "roDate" << OrdreTri{"roDate", false};
}

void TestRequeteSql::basculerTri() {
    QFETCH(OrdreTri, actuel);
    QFETCH(QString, clic);
    QFETCH(OrdreTri, attendu);
    QCOMPARE(BasculerTri(actuel, clic), attendu);
}

// Each result is fed back as the next current order, so this checks the cycle: ascending,
// descending, then ascending again, with no unsorted step between. Only the descending order adds
// a word to the text.
void TestRequeteSql::troisClicsSurUnEntete() {
    OrdreTri ordre{"roDate", false};
    QStringList vus;
    for (int i = 0; i < 3; ++i) {
        ordre = BasculerTri(ordre, "veNumero");
        vus << ordre.texte();
    }
    QCOMPARE(vus, QStringList({"veNumero", "veNumero DESC", "veNumero"}));
}

// Typed text is a prefix search: a final % is added in each row, and a star becomes % where it
// stands.
void TestRequeteSql::motifRecherche_data() {
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("motif");
    // The case is left to the database, which folds both sides alike.
    QTest::newRow("prefix, case kept") << "ab"
                                       << "ab%";
    QTest::newRow("star anywhere") << "*c"
                                   << "%c%";
    // The typed percent stays and the final one is still added; two in a row match the same texts
    // as one.
    QTest::newRow("percent is a star") << "50%"
                                       << "50%%";
    QTest::newRow("underscore kept, any one character") << "a_b"
                                                        << "a_b%";
    QTest::newRow("backslash is itself, no escape") << "a\\b"
                                                    << "a\\b%";
    // The pattern is a bound value, not part of an SQL literal, so the quote must not be doubled.
    QTest::newRow("quote stays a quote") << "l'huile"
                                         << "l'huile%";
    // QString::toUpper would turn ß into SS, so this row fails if the folding is moved into C++.
    QTest::newRow("sharp s stays") << "Straße"
                                   << "Straße%";
}

void TestRequeteSql::motifRecherche() {
    QFETCH(QString, saisi);
    QFETCH(QString, motif);
    QCOMPARE(MotifRecherche(saisi), motif);
}

// The flag beside the column name asks for an exact match. An empty box gives an empty condition
// in both modes, so it filters nothing; an exact one binds the text as typed, with no % added.
void TestRequeteSql::boiteVideOuExacte() {
    QVERIFY(ConditionRecherche({"veNumero", false}, QString()).estVide());
    QVERIFY(ConditionRecherche({"veNumero", true}, QString()).estVide());
    const ConditionSql exacte = ConditionRecherche({"veNumero", true}, "12a");
    QCOMPARE(exacte.valeurs, QVariantList{"12a"});
    QVERIFY(!exacte.texte.contains("12"));
}

namespace {

// The second member is the prefix of the joined table's column names. The count looks for it in
// the conditions, the grouping and the text of other kept joins to decide whether this join is
// needed.
const JointureFacultative vehicules{"LEFT JOIN Vehicules ON veNoSeq = roNoVehicule", "ve"};
const JointureFacultative pieces{"LEFT JOIN Pieces ON piNoSeq = roNoPiece", "pi"};
// This join reads piNoFourn, a column of Pieces, so it cannot stand without the join before it.
const JointureFacultative fournisseurs{"LEFT JOIN Fournisseurs ON foNoSeq = piNoFourn", "fo"};

} // namespace

void TestRequeteSql::jointuresDuComptage_data() {
    QTest::addColumn<QList<JointureFacultative>>("jointures");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QString>("groupement");
    QTest::addColumn<QString>("gardees"); // the FROM text of the count
    const QList<JointureFacultative> vehicule{vehicules};
    const QString seule = "ReleveOdometre";
    const QString avecVehicules = "ReleveOdometre " + vehicules.texte;
    QTest::newRow("no condition") << vehicule << QStringList{} << "" << seule;
    QTest::newRow("condition on the main table")
        << vehicule << QStringList{"roDate BETWEEN ? AND ?"} << "" << seule;
    QTest::newRow("search box on a joined column")
        << vehicule << QStringList{"roDate BETWEEN ? AND ?", "UPPER(veFabricant) LIKE ? ESCAPE '\\'"} << ""
        << avecVehicules;
    QTest::newRow("upper-case column name") << vehicule << QStringList{"VEDEP_R > 0"} << "" << avecVehicules;
    // roNoVehicule contains "Ve", but the prefix counts only at the start of a name.
    QTest::newRow("prefix inside another name") << vehicule << QStringList{"roNoVehicule = ?"} << "" << seule;
    QTest::newRow("group filter") << vehicule
                                  << QStringList{"veNoSeq IN (SELECT dgvNoVehicule FROM DetailGroupeVE)"}
                                  << "" << avecVehicules;
    QTest::newRow("grouping on a joined column") << vehicule << QStringList{} << "veNumero" << avecVehicules;
    // foNom keeps Fournisseurs, whose text names piNoFourn and so keeps Pieces; nothing names a
    // vehicle column, so that join goes. The kept ones stay in their original order.
    QTest::newRow("a kept join keeps the one it refers to")
        << QList<JointureFacultative>{vehicules, pieces, fournisseurs} << QStringList{"UPPER(foNom) = ?"}
        << ""
        << "ReleveOdometre " + pieces.texte + " " + fournisseurs.texte;
    QTest::newRow("a dropped join keeps nothing")
        << QList<JointureFacultative>{vehicules, pieces, fournisseurs} << QStringList{"UPPER(piNumero) = ?"}
        << ""
        << "ReleveOdometre " + pieces.texte;
}

// The count leaves out each join that nothing else needs; the list itself
// keeps every join.
void TestRequeteSql::jointuresDuComptage() {
    QFETCH(QList<JointureFacultative>, jointures);
    QFETCH(QStringList, conditions);
    QFETCH(QString, groupement);
    QFETCH(QString, gardees);
    RequeteSql r;
    // veNumero is selected in each row, yet the row without conditions expects no join: selected
    // columns do not keep one, since the count selects only 1.
    r.selection = {"veNumero", "roDate", "roNoSeq"};
    r.depuis = "ReleveOdometre";
    r.jointures = jointures;
    // These conditions carry text alone and leave the joins LEFT, even on a joined column. One
    // built by ConditionRecherche can make the join inner, as jointureInterne checks.
    for (const QString& c : conditions)
        r.conditions << ConditionSql{c, {}};
    r.groupement = groupement;
    r.ordre = {"roDate"};

    // Counting over a subquery gives the number of groups when there is a GROUP BY, rather than
    // one count per group. The comparison is exact to the last character, so the order set above
    // must not appear in the count.
    QString attendu = "SELECT COUNT(*) FROM (SELECT 1 FROM " + gardees;
    if (!conditions.isEmpty()) attendu += " WHERE (" + conditions.join(") AND (") + ")";
    if (!groupement.isEmpty()) attendu += " GROUP BY " + groupement;
    QCOMPARE(r.texteComptage(), attendu + ") AS liste (c1)");
    for (const JointureFacultative& j : jointures)
        QVERIFY(r.texte().contains(" " + j.texte + " "));
}

// A search box on a joined column keeps only rows that have their joined row:
// the join is written as an inner one, in the list and in its count alike.
void TestRequeteSql::jointureInterne_data() {
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<bool>("exacte");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<bool>("interne");
    QTest::addColumn<QString>("lecture"); // how the count's plan reads the vehicles
    QTest::newRow("prefix box on a vehicle column")
        << "veFabricant" << false << "FO" << true << "VEHICULES INDEX (IX_VEFABRICANT_MAJ)";
    QTest::newRow("exact box on a vehicle column")
        << "veNumero" << true << "12" << true << "VEHICULES INDEX (IX_VENUMERO_MAJ)";
    // The pattern starts with %, so an index has no leading text to search by; the join is inner
    // all the same.
    QTest::newRow("star inside, no index serves it")
        << "veModele" << false << "*cargo" << true << "VEHICULES NATURAL";
    QTest::newRow("a letter beyond ASCII: the column cast, no index")
        << "veModele" << false << "Škoda" << true << "VEHICULES NATURAL";
    QTest::newRow("box on the main table") << "roProv" << false << "PE" << false << "";
    QTest::newRow("empty box") << "veFabricant" << false << "" << false << "";
    // COALESCE gives '' for a missing vehicle and the star accepts it, so an inner join would lose
    // rows that the condition keeps.
    QTest::newRow("NULL turned into a value") << "COALESCE(veFabricant, '')" << false << "*" << false << "";
}

void TestRequeteSql::jointureInterne() {
    QFETCH(QString, colonne);
    QFETCH(bool, exacte);
    QFETCH(QString, saisi);
    QFETCH(bool, interne);
    QFETCH(QString, lecture);
    RequeteSql r;
    r.selection = {"veNumero", "roDate"};
    r.depuis = "ReleveOdometre";
    // A copy takes the plan, as the shared constant has none. Its NATURAL reading of the vehicles
    // is replaced by an index where the search box can use one.
    JointureFacultative avecPlan = vehicules;
    avecPlan.planComptage = "JOIN (VEHICULES NATURAL, RELEVEODOMETRE INDEX (IX_RELEVEODOMETRE_RONOVEHICULE))";
    r.jointures = {avecPlan};
    // The group filter names veNoSeq, so the count keeps the join in each row, but it does not
    // make it inner: the rows on the main table and with an empty box still expect LEFT JOIN.
    r.conditions << ConditionSql{"veNoSeq IN (SELECT dgvNoVehicule FROM DetailGroupeVE)", {}}
                 << ConditionRecherche({colonne, exacte}, saisi);
    // The count starts from the vehicles only where the join is inner: an
    // outer join cannot start from its joined table.
    const QString plan =
        " PLAN JOIN (" + lecture + ", RELEVEODOMETRE INDEX (IX_RELEVEODOMETRE_RONOVEHICULE)))";
    QCOMPARE(r.texteComptage().contains(plan), interne);
    // Where the join stays outer, lecture is empty and the text sought above could not occur
    // anyway; this line is what proves that no plan is written.
    QCOMPARE(r.texteComptage().contains(" PLAN "), interne);
    QVERIFY(!r.texte().contains(" PLAN "));
    // The main table's name is part of the text sought because "JOIN Vehicules" alone is also
    // found inside "LEFT JOIN Vehicules".
    const QString jointure = interne ? "ReleveOdometre JOIN Vehicules ON veNoSeq = roNoVehicule"
                                     : "ReleveOdometre LEFT JOIN Vehicules ON veNoSeq = roNoVehicule";
    QVERIFY2(r.texte().contains(jointure), qPrintable(r.texte()));
    QVERIFY2(r.texteComptage().contains(jointure), qPrintable(r.texteComptage()));
}

// There is one mark per reading, and a fall between two neighbours marks both: 200 then 150 marks
// the second and third of four. Equal neighbours are not a fall.
void TestRequeteSql::marquesIncoherence_data() {
    QTest::addColumn<QList<double>>("valeurs");
    QTest::addColumn<QList<bool>>("marques");
    QTest::newRow("a dip marks both")
        << QList<double>{100, 200, 150, 300} << QList<bool>{false, true, true, false};
    QTest::newRow("dip after the first") << QList<double>{100, 50, 150} << QList<bool>{true, true, false};
    QTest::newRow("rising") << QList<double>{400, 500} << QList<bool>{false, false};
    QTest::newRow("equal values") << QList<double>{300, 300} << QList<bool>{false, false};
    QTest::newRow("one reading") << QList<double>{10} << QList<bool>{false};
    QTest::newRow("none") << QList<double>{} << QList<bool>{};
    // Readings are compared with their decimals: cut to whole numbers, both would be 10 and the
    // fall would go unseen.
    QTest::newRow("decimals") << QList<double>{10.5, 10.25} << QList<bool>{true, true};
}

void TestRequeteSql::marquesIncoherence() {
    QFETCH(QList<double>, valeurs);
    QFETCH(QList<bool>, marques);
    QCOMPARE(MarquesIncoherence(valeurs), marques);
}

void TestRequeteSql::arrondiPair_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("attendu");
    // qRound would give 1001 here. A half such as 1000.5 is exact in binary, so these rows test
    // true ties.
    QTest::newRow("half to even, down") << 1000.5 << 1000;
    QTest::newRow("half to even, up") << 1001.5 << 1002;
    QTest::newRow("below half") << 990.49 << 990;
    QTest::newRow("above half") << 12345.6 << 12346;
    QTest::newRow("whole") << 990.0 << 990;
    QTest::newRow("zero") << 0.0 << 0;
}

void TestRequeteSql::arrondiPair() {
    QFETCH(double, valeur);
    QFETCH(int, attendu);
    QCOMPARE(ArrondiPair(valeur), attendu);
}

// Runs under QCoreApplication, so no display is needed. The .moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRequeteSql)
#include "TestRequeteSql.moc"
