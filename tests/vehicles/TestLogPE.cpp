// The fuel journal: each fill-up paired with the one before it. The first
// fill-up has no distance or consumption; a zero quantity gives no
// consumption and no amount; a missing or lower reading gives no distance
// rather than a made-up or negative one, and marks the row. The window shows
// the newest first by date, with its headers in the language and units.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "ui/CouleursGrille.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/Frm_LogPE.h"
#include "vehicles/JournalCarburant.h"
#include "vehicles/NombreGrille.h"

#include <QLabel>
#include <QTest>

namespace {

// A fill-up as {odometer, quantity, cost, fuel used}, one day after the one before.
using Pleins = QList<QList<double>>;

// The rows carry no dates of their own, so they are made here in rising order; journal() relies on
// that when it expects the opening date to be that of the entry before. Each inner list needs all
// four values, since at() does not accept an index past the end.
QList<PleinCarburant> pleins(const Pleins& valeurs) {
    QList<PleinCarburant> liste;
    QDate jour(2026, 1, 1);
    for (const QList<double>& v : valeurs) {
        // The fifth member stays 0 in every case; the fuel used goes into the sixth.
        liste.append({jour, v.at(0), v.at(1), v.at(2), 0, v.at(3)});
        jour = jour.addDays(1);
    }
    return liste;
}

// An absent value becomes an invalid QVariant, which keeps "no distance" apart from a distance of
// 0.0 when compared with the expected column.
QVariant valeur(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Writes straight to the table, so the window has to read the row and work out its figures from
// the database.
int Plein(const Contexte& c, int vehicule, const QDate& date, const QVariant& odometre, double quantite,
          double cout) {
    return Inserer(c, "PleinsEssence",
                   {{"peNoVehicule", vehicule},
                    {"peDate", date},
                    {"peOdometre", odometre},
                    {"peQte", quantite},
                    {"peCout", cout}},
                   "peNoSeq");
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so both names must
// change together. Only fenetre and textes open a database.
class TestLogPE : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }

    void journal_data();
    void journal();
    void texteNombre_data();
    void texteNombre();
    void fenetre();
    void textes_data();
    void textes();
};

// Values are streamed in the order of the addColumn calls and must have the column's exact type:
// 60.0 is written for a double column because an int would be rejected.
void TestLogPE::journal_data() {
    // Expected of the last fill-up of the list.
    QTest::addColumn<Pleins>("valeurs");
    QTest::addColumn<QVariant>("odoOuverture");
    QTest::addColumn<QVariant>("distance");
    QTest::addColumn<QVariant>("consommation");
    QTest::addColumn<double>("coutVolume");
    QTest::addColumn<double>("montant");
    QTest::addColumn<bool>("incomplete");
    const QVariant rien;
    // The unit cost needs no earlier fill-up: 60 / 40 = 1.5.
    QTest::newRow("first fill-up") << Pleins{{1000, 40, 60, 0}} << rien << rien << rien << 1.5 << 60.0
                                   << false;
    // 1500 - 1000 = 500, then 500 / 50 = 10 and 80 / 50 = 1.6. Quantity per 100 of distance would
    // also give 10 here; the next row tells the two apart.
    QTest::newRow("two fill-ups") << Pleins{{1000, 40, 60, 0}, {1500, 50, 80, 0}} << QVariant(1000.0)
                                  << QVariant(500.0) << QVariant(10.0) << 1.6 << 80.0 << false;
    // An equal reading is not a lower one: the distance is a real 0 and the row is not marked.
    // Consumption is distance over quantity, 0 / 10 = 0; the inverse would divide by zero.
    QTest::newRow("same reading") << Pleins{{1000, 40, 60, 0}, {1000, 10, 15, 0}} << QVariant(1000.0)
                                  << QVariant(0.0) << QVariant(0.0) << 1.5 << 15.0 << false;
    // The distance survives, but 500 / 0 has no result, so consumption is absent while the unit
    // cost and amount are plain zeros.
    QTest::newRow("zero quantity") << Pleins{{1000, 40, 60, 0}, {1500, 0, 0, 0}} << QVariant(1000.0)
                                   << QVariant(500.0) << rien << 0.0 << 0.0 << true;
    // The opening reading is still reported; only the figures that need 1200 - 1500 are dropped.
    // The unit cost, 80 / 50, does not depend on the odometer.
    QTest::newRow("lower reading") << Pleins{{1500, 40, 60, 0}, {1200, 50, 80, 0}} << QVariant(1500.0) << rien
                                   << rien << 1.6 << 80.0 << true;
    // An odometer of 0 stands for a missing reading.
    QTest::newRow("no reading") << Pleins{{1000, 40, 60, 0}, {0, 50, 80, 0}} << QVariant(1000.0) << rien
                                << rien << 1.6 << 80.0 << true;
    // Only the fill-up just before counts: the journal does not reach back to 1000 to give 1800 a
    // distance of 800.
    QTest::newRow("after one without reading") << Pleins{{1000, 40, 60, 0}, {0, 50, 80, 0}, {1800, 20, 30, 0}}
                                               << rien << rien << rien << 1.5 << 30.0 << true;
    // The unit cost uses the quantity alone, 60 / 40 = 1.5, and the amount applies it to both
    // volumes: (40 + 10) * 1.5 = 75.
    QTest::newRow("fuel used counts in the amount")
        << Pleins{{1000, 40, 60, 10}} << rien << rien << rien << 1.5 << 75.0 << false;
}

void TestLogPE::journal() {
    QFETCH(Pleins, valeurs);
    QFETCH(QVariant, odoOuverture);
    QFETCH(QVariant, distance);
    QFETCH(QVariant, consommation);
    QFETCH(double, coutVolume);
    QFETCH(double, montant);
    QFETCH(bool, incomplete);
    const QList<PleinCarburant> entree = pleins(valeurs);
    const QList<LigneJournal> lignes = CalculerJournal(entree);
    // One line per fill-up, in the same order, is what lets the last line be checked against the
    // last entry.
    QCOMPARE(lignes.size(), entree.size());
    const LigneJournal& l = lignes.last();
    QCOMPARE(l.dateFermeture, entree.last().date);
    // The opening date is given even when the earlier fill-up has no reading; a single fill-up
    // gives an invalid date.
    QCOMPARE(l.dateOuverture, entree.size() > 1 ? entree.at(entree.size() - 2).date : QDate());
    QCOMPARE(valeur(l.odoOuverture), odoOuverture);
    QCOMPARE(valeur(l.distance), distance);
    QCOMPARE(valeur(l.consommation), consommation);
    // QCOMPARE allows doubles a small relative error, so 80 / 50 need not equal the literal 1.6
    // bit for bit.
    QCOMPARE(l.coutVolume, coutVolume);
    QCOMPARE(l.montant, montant);
    QCOMPARE(l.incomplete, incomplete);
}

void TestLogPE::texteNombre_data() {
    QTest::addColumn<QString>("milliersMonetaire");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("nombre");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("attendu");
    // A comma as thousands separator is replaced by a space, while the point of the next row is
    // kept.
    QTest::newRow("comma: space groups") << ","
                                         << "." << 1234567.0 << 0 << "1 234 567";
    // The third decimal is rounded away: .891 becomes 89 after the decimal comma.
    QTest::newRow("point groups, comma decimals") << "."
                                                  << "," << 1234567.891 << 2 << "1.234.567,89";
    QTest::newRow("negative") << ","
                              << "." << -1234.5 << 1 << "-1 234.5";
    // -0.4 rounds to zero at no decimals, and the sign must go with it rather than leave "-0".
    QTest::newRow("no minus zero") << " "
                                   << "," << -0.4 << 0 << "0";
    QTest::newRow("four decimals") << ","
                                   << "." << 10.0 << 4 << "10.0000";
}

void TestLogPE::texteNombre() {
    QFETCH(QString, milliersMonetaire);
    QFETCH(QString, decimal);
    QFETCH(double, nombre);
    QFETCH(int, decimales);
    QFETCH(QString, attendu);
    Contexte c;
    // A locale groups amounts and other numbers alike.
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = milliersMonetaire;
    c.SeparateurDecimal = decimal;
    QCOMPARE(TexteNombreGrille(nombre, decimales, c), attendu);
}

void TestLogPE::fenetre() {
    // Declared before the window so that it is destroyed after it.
    BaseVehicules base;
    QVERIFY(base.ouverte());
    Contexte& c = base.contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // Recorded out of order, across a year end.
    Plein(c, v, QDate(2026, 1, 15), 1400, 30, 45);
    Plein(c, v, QDate(2025, 12, 30), 1000, 40, 60);
    Plein(c, v, QDate(2026, 1, 2), 1500, 50, 80);
    // Another vehicle's fill-up, dated between two of this one's: if it leaked in, the count would
    // be 4 and the 15 January row would be paired with it.
    Plein(c, AjouterVehicule(c, {{"veNumero", 2}}), QDate(2026, 1, 3), 99, 1, 1);

    Frm_LogPE journal(c, v);
    ModeleGrilleCode* m = journal.modele();
    QCOMPARE(m->rowCount(), 3);
    // Newest first, by date.
    QCOMPARE(m->data(m->index(0, 1), Qt::EditRole).toDate(), QDate(2026, 1, 15));
    QCOMPARE(m->data(m->index(1, 1), Qt::EditRole).toDate(), QDate(2026, 1, 2));
    QCOMPARE(m->data(m->index(2, 1), Qt::EditRole).toDate(), QDate(2025, 12, 30));
    // The first fill-up: nothing before it.
    for (int colonne : {0, 2, 4, 7})
        QCOMPARE(m->texte(2, colonne), QString());
    QCOMPARE(m->texte(2, 3), "1 000");
    QCOMPARE(m->texte(2, 5), "40.00");
    QCOMPARE(m->texte(2, 6), "1.50");
    QCOMPARE(m->texte(2, 10), "60.00");
    QVERIFY(!m->couleur(2, 0));
    // A pair.
    QCOMPARE(m->texte(1, 2), "1 000");
    // 1500 - 1000 = 500, and 500 / 50 = 10, shown with four decimals. The pair follows the dates,
    // not the order of insertion.
    QCOMPARE(m->texte(1, 4), "500");
    QCOMPARE(m->texte(1, 7), "10.0000");
    QVERIFY(!m->couleur(1, 0));
    // A lower reading: no distance, no consumption, a red row.
    QCOMPARE(m->texte(0, 4), QString());
    QCOMPARE(m->texte(0, 7), QString());
    // 1400 comes after 1500 by date, which makes the row incomplete.
    QCOMPARE(m->couleur(0, 0), std::optional<quint32>(CouleurGrille::Rouge));
    QCOMPARE(journal.Lbl_Legende()->text(), "= Données incomplètes");
}

void TestLogPE::textes_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("consommation");
    QTest::addColumn<QString>("montant");
    QTest::newRow("FRA") << "FRA"
                         << "Journal des pleins d'essence"
                         << "Distance parcourue (km)"
                         << "Consommation (km/l)"
                         << "Ammount of fuel";
    QTest::newRow("ANG") << "ANG"
                         << "Fuel log"
                         << "Distance run (km)"
                         << "Fuel yield (km/l)"
                         << "Ammount of fuel ($)";
    // The headers are Spanish but the window title is the English one.
    QTest::newRow("ESP") << "ESP"
                         << "Fuel log"
                         << "Distancia recorrida (km)"
                         << "Rendimiento (km/l)"
                         << "Importe del combustible ($)";
    QTest::newRow("VIE keeps the design title") << "VIE"
                                                << "Log des pleins d'essence"
                                                << "Quang duong (km)"
                                                << "Tieu thu (km/l)"
                                                << "So tien nhien lieu ($)";
}

void TestLogPE::textes() {
    QFETCH(QString, langue);
    QFETCH(QString, titre);
    QFETCH(QString, distance);
    QFETCH(QString, consommation);
    QFETCH(QString, montant);
    BaseVehicules base;
    QVERIFY(base.ouverte());
    // The language must be set before the window is built, because its texts are read right after
    // construction.
    base.contexte.CodeLangue = langue;
    // A vehicle without fill-ups is enough, as the headers do not depend on rows.
    Frm_LogPE journal(base.contexte, AjouterVehicule(base.contexte, {{"veNumero", 1}}));
    QCOMPARE(journal.windowTitle(), titre);
    const QAbstractItemModel* m = journal.modele();
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), distance);
    QCOMPARE(m->headerData(7, Qt::Horizontal).toString(), consommation);
    QCOMPARE(m->headerData(10, Qt::Horizontal).toString(), montant);
}

QTEST_MAIN(TestLogPE)
#include "TestLogPE.moc"
