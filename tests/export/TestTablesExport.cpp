// The workbooks of the export window's seven tables, read back cell by cell
// with an independent reader: the column blocks the check boxes choose, the
// titles of each language, money in the workstation's currency with negatives
// in red, dates as dates, each record once whatever the selection repeats,
// records and vehicles without a supplier, the period and supplier filters,
// the user's vehicle groups, and a file replaced only by a complete workbook.
#include "DonneesVehicules.h"
#include "LectureClasseur.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "export/TablesExport.h"
#include "reports/ExportConsommation.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "ui/EditeurDate.h"
#include "vehicles/HistoriqueEntretiens.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Exports tables from a test database to workbooks in a temporary folder and checks the cells read
// back. A test builds its own Flotte, fills a CriteresExport and usually calls exporter(), which
// writes the file and returns what the independent reader finds in it. Rows are counted from 1 as
// in a spreadsheet, with the titles normally on row 1 and the records below, while columns are
// counted from 0 and turned into letters. A test must check lu.ok before it trusts a cell.
// Settings changed in the context, such as language, user or connection name, are picked up by the
// next export.
QString colonne(int c) { // 0 -> "A"
    QString lettres;
    // Letters have no zero digit, hence the shift by one at each step. Column 25 becomes 26 and
    // gives "Z"; column 26 becomes 27, gives "A", leaves 1 and gives a second "A", so "AA".
    for (++c; c > 0; c = (c - 1) / 26)
        lettres.prepend(QChar('A' + (c - 1) % 26));
    return lettres;
}

// A cell absent from the file gives a default value, which reads as 0 or an empty text. Tests that
// need a cell to be absent therefore ask cellules.contains() instead.
QVariant cellule(const ClasseurLu& lu, int ligne, int c) {
    return lu.cellules.value(colonne(c) + QString::number(ligne)).valeur;
}

// Reads row 1 up to the first gap, so a missing title shortens the list rather than leaving an
// empty entry in it.
QStringList ligneTitres(const ClasseurLu& lu) {
    QStringList titres;
    for (int c = 0; lu.cellules.contains(colonne(c) + QStringLiteral("1")); ++c)
        titres << cellule(lu, 1, c).toString();
    return titres;
}

// Counts filled cells down column A, title row included: two records give 3. A record with nothing
// in column A would end the count early.
int lignes(const ClasseurLu& lu) {
    int n = 0;
    while (lu.cellules.contains(QStringLiteral("A%1").arg(n + 1)))
        ++n;
    return n;
}

// Two vehicles, one in a group; a service station; each table's records.
struct Flotte {
    BaseVehicules base;
    // The folder is deleted with the fleet, so a test starts with an empty one;
    // remplacementComplet relies on this when it counts files.
    QTemporaryDir sortie;
    int station = 0;
    // These are record keys, not vehicle numbers: v10 is the key of the vehicle numbered 10. In
    // the sheets the key and the number are separate columns.
    int v10 = 0, v20 = 0, sansFournisseur = 0, groupe = 0;

    Flotte() {
        Contexte& c = base.contexte;
        // Set before any export, because the expected money formats are built with this same sign.
        c.UniteDevise = QStringLiteral("€");
        // Type 2 is the one the French sheets show as "Station service".
        station = Inserer(c, "Fournisseurs", {{"foNom", "Station Nord"}, {"foType", 2}}, "foNoSeq");
        v10 = AjouterVehicule(c, {{"veNumero", 10},
                                  {"veType", "Camion"},
                                  {"veFabricant", "Volvo"},
                                  {"veModele", "FH"},
                                  {"veAnneeFabrication", "2019"},
                                  {"veNoFournisseur", station},
                                  {"veCarburant", 2}});
        // Has neither type nor group and is inactive, which gives the tests a row with empty cells
        // and the other status.
        v20 = AjouterVehicule(c, {{"veNumero", 20},
                                  {"veFabricant", "Renault"},
                                  {"veModele", "Master"},
                                  {"veNoFournisseur", station},
                                  {"veInactif", 1}});
        // A vehicle whose supplier key finds no supplier.
        sansFournisseur =
            AjouterVehicule(c, {{"veNumero", 30}, {"veFabricant", "Iveco"}, {"veNoFournisseur", 0}});
        groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
        Inserer(c, "DetailGroupeVE", {{"dgvNoVehicule", v10}, {"dgvNoGroupeVE", groupe}}, "dgvNoSeq");
    }
    QString chemin(const QString& nom) const { return sortie.filePath(nom); }
    // Inserts one fuel record and returns its key. The quantity may be 0, the case where no unit
    // cost can be worked out.
    int plein(int vehicule, int fournisseur, const QDate& date, double cout, const QVariant& qte) {
        return Inserer(base.contexte, "PleinsEssence",
                       {{"peNoVehicule", vehicule},
                        {"peNoFournisseur", fournisseur},
                        {"peDate", date},
                        {"peCout", cout},
                        {"peQte", qte},
                        {"peNoFacture", "F-1"},
                        {"peVille", "Lyon"}},
                       "peNoSeq");
    }
};

// A failed export only logs its reason here; the file is read all the same, and the caller notices
// through lu.ok. Two exports under the default name in one test would write to the same file.
ClasseurLu exporter(Flotte& f, const CriteresExport& c, const QString& nom = QStringLiteral("t.xlsx")) {
    const ResultatEnregistrement r = ExporterTable(f.base.contexte, c, f.chemin(nom));
    if (!r.reussi()) qWarning() << "export failed:" << r.detail;
    return LireClasseurXlsx(f.chemin(nom));
}

} // namespace

// Qt Test runs these slots in the order declared, and a slot ending in _data supplies the rows for
// the slot of the same name, which runs once per row. The tests share no data, since they build
// separate fleets.
class TestTablesExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void pleinsEssence();
    void nombresCommeLesColonnes();
    void sansCoches();
    void filtres_data();
    void filtres();
    void vehicules();
    void groupesDeLUsager();
    void sixLangues_data();
    void sixLangues();
    void remplacementComplet();
    void datesEnCellulesDate_data();
    void datesEnCellulesDate();
};

void TestTablesExport::pleinsEssence() {
    Flotte f;
    QVERIFY(f.base.ouverte());
    // The later fill is inserted first, so key order and date order disagree and only a sort by
    // date puts the refund on row 2. The fill of vehicle 20 is older than both yet expected last,
    // since the vehicle number sorts first.
    const int plein31 = f.plein(f.v10, f.station, {2026, 3, 31}, 50.5, 40);
    const int remboursement = f.plein(f.v10, f.station, {2026, 3, 1}, -12.25, 0);
    f.plein(f.v20, 999, {2026, 2, 1}, 30, 20); // its supplier is gone

    CriteresExport c;
    c.table = ExportPleins;
    // The selection also starts with vehicle 20, so its order must not show in the sheet.
    // Repeating vehicle 10's two fills would give 6 rows, title included, instead of 4.
    c.vehicules = {f.v20, f.v10, f.v10}; // a vehicle selected twice
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));

    QCOMPARE(ligneTitres(lu), QStringList({"Clé unique", "No. du véhicule", "Classe", "Groupe", "Fabricant",
                                           "Modèle", "Année de fabrication", "Type fourn.", "Nom fourn.",
                                           "Date", "Date #2", "Coût total", "Qté.(l)", "Coût/l", "# Ref.",
                                           "Ville", "Province/État", "Odomètre", "Note"}));
    // With the blocks left at their defaults there are 19 columns: 1 for the key, 6 for the
    // vehicle, 2 for the supplier and 10 of the table's own.
    for (int col = 0; col < 19; ++col) {
        QVERIFY(lu.cellules.value(colonne(col) + "1").gras);
        // A range rather than an equality: the width read back may carry a fraction above 15.
        QVERIFY(lu.largeurs.value(colonne(col)) >= 15 && lu.largeurs.value(colonne(col)) < 16);
    }
    // By vehicle number, then by date; each record once.
    QCOMPARE(lignes(lu), 4);
    QCOMPARE(cellule(lu, 2, 0).toInt(), remboursement);
    QCOMPARE(cellule(lu, 3, 0).toInt(), plein31);
    QCOMPARE(cellule(lu, 2, 1).toDouble(), 10.0);
    QCOMPARE(cellule(lu, 2, 3).toString(), QString("Nord"));
    QCOMPARE(cellule(lu, 2, 7).toString(), QString("Station service"));
    QCOMPARE(cellule(lu, 2, 8).toString(), QString("Station Nord"));
    QCOMPARE(cellule(lu, 3, 9).toDate(), QDate(2026, 3, 31));
    // A negative amount, in the workstation's currency, red.
    const CelluleLue negatif = lu.cellules.value("L2");
    // L is column 11, "Coût total", and row 2 is the refund of 1 March.
    QCOMPARE(negatif.valeur.toDouble(), -12.25);
    QCOMPARE(negatif.format, FormatMonnaieExport("€"));
    // The sign stands between quotes so that the spreadsheet takes it as plain text, and [Red]
    // colours the negative part. The next check makes sure no dollar sign has slipped in beside
    // it.
    QVERIFY(negatif.format.contains("\"€\"") && negatif.format.contains("[Red]"));
    QVERIFY(!negatif.format.contains('$'));
    // No quantity: no unit cost; otherwise cost over quantity, as money.
    QVERIFY(!lu.cellules.contains("N2"));
    // 50.5 / 40 is 1.2625, short enough to be left unchanged by the rounding of unit costs. Row 2
    // has a quantity of 0, so its cell is not written at all.
    QCOMPARE(cellule(lu, 3, 13).toDouble(), 50.5 / 40);
    QCOMPARE(lu.cellules.value("N3").format, FormatMonnaieExport("€"));
    QCOMPARE(lu.cellules.value("M3").format, FormatQuantiteExport());
    // The record whose supplier is gone is there, its supplier cells empty;
    // the second vehicle has no group.
    QCOMPARE(cellule(lu, 4, 1).toDouble(), 20.0);
    QVERIFY(!lu.cellules.contains("D4") && !lu.cellules.contains("H4") && !lu.cellules.contains("I4"));
}

// Numbers go out with the digits their columns keep, not with the noise of
// the double the driver builds, and the cost per unit is rounded, not cut.
void TestTablesExport::nombresCommeLesColonnes() {
    Flotte f;
    QVERIFY(f.base.ouverte());
    // 60 / 35 is 1.7142857..., which rounds to 1.714286 at six decimals but would be cut to
    // 1.714285.
    f.plein(f.v10, f.station, {2026, 3, 1}, 60, 35);
    // Cost and quantity are the same awkward number, so the quotient must be exactly 1; noise in
    // either of them could show in it.
    f.plein(f.v10, f.station, {2026, 3, 2}, 81.1, 81.1);
    CriteresExport c;
    c.table = ExportPleins;
    c.vehicules = {f.v10};
    // Leaving out these blocks moves the table's own columns, which is why they are looked up by
    // title below.
    c.inclCle = false;
    c.inclIdVehicules = false;
    c.inclIdFournisseurs = false;
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    const QStringList titres = ligneTitres(lu);
    const int cout = titres.indexOf("Coût total");
    const int qte = titres.indexOf("Qté.(l)");
    const int parUnite = titres.indexOf("Coût/l");
    // indexOf gives -1 for a missing title, and colonne(-1) is an empty text that matches no cell.
    // Stopping here avoids a misleading 0 further down.
    QVERIFY(cout >= 0 && qte >= 0 && parUnite >= 0);
    // Exact comparisons: a fuzzy one would let the noise through.
    const auto exact = [&](int ligne, int col) {
        // Seventeen significant digits tell any two doubles apart. 81.1 itself prints as
        // 81.099999999999994, so its expected text is produced by the same call rather than typed
        // in.
        return QString::number(cellule(lu, ligne, col).toDouble(), 'g', 17);
    };
    QCOMPARE(exact(2, parUnite), QString("1.714286"));
    QCOMPARE(exact(3, cout), QString::number(81.1, 'g', 17));
    QCOMPARE(exact(3, qte), QString::number(81.1, 'g', 17));
    QCOMPARE(exact(3, parUnite), QString("1"));
}

void TestTablesExport::sansCoches() {
    Flotte f;
    QVERIFY(f.base.ouverte());
    const int re = Inserer(f.base.contexte, "Reparations",
                           {{"reNoVehicule", f.v10},
                            {"reNoFournisseur", f.station},
                            {"reDate", QDate(2026, 1, 5)},
                            {"reCout", 300},
                            {"reDescription", "Freins"}},
                           "reNoSeq");
    QVERIFY(re > 0);
    CriteresExport c;
    c.table = ExportReparations;
    c.vehicules = {f.v10};
    // The record's own key simply disappears, but the vehicle and supplier blocks are each
    // replaced by one column holding the raw key, so a row can still be linked to them.
    c.inclCle = c.inclIdVehicules = c.inclIdFournisseurs = false;
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(ligneTitres(lu).mid(0, 3),
             QStringList({"No. Vehicule (clé unique)", "No. Fournisseur (clé unique)", "Date"}));
    // Two key columns, then the nine columns of the repairs table.
    QCOMPARE(ligneTitres(lu).size(), 2 + 9);
    QCOMPARE(cellule(lu, 2, 0).toInt(), f.v10);
    QCOMPARE(cellule(lu, 2, 1).toInt(), f.station);
    // Column 6 is the fifth of the table's own columns, after the two keys.
    QCOMPARE(cellule(lu, 2, 6).toString(), QString("Freins"));
}

void TestTablesExport::filtres_data() {
    // The table and period travel as int, the type declared for their columns: QTest needs the
    // streamed values to match it exactly, hence the casts in the rows below.
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("periode");
    QTest::addColumn<bool>("fournisseur"); // the station alone
    QTest::addColumn<int>("attendus");
    using P = CriteresExport::Periode;
    // Fills on 28 Feb (other supplier), 1 Mar and 31 Mar 2026, 2 Jan 2025.
    QTest::newRow("fuel, all") << int(ExportPleins) << int(P::Tout) << false << 4;
    // Only the fill of 2 January 2025 drops out: 4 - 1 = 3.
    QTest::newRow("fuel, year 2026") << int(ExportPleins) << int(P::Annee) << false << 3;
    QTest::newRow("fuel, 1-31 March counts the 31st") << int(ExportPleins) << int(P::Dates) << false << 2;
    // Only the fill of 28 February, bought from the other supplier, drops out.
    QTest::newRow("fuel, one supplier") << int(ExportPleins) << int(P::Tout) << true << 3;
    // Readings (same days) have no supplier: the chosen one does not filter them.
    QTest::newRow("readings, one supplier") << int(ExportReleves) << int(P::Tout) << true << 4;
    QTest::newRow("readings, 1-31 March") << int(ExportReleves) << int(P::Dates) << false << 2;
    // The vehicles sheet is filtered neither by period nor by supplier.
    QTest::newRow("vehicles, 1-31 March, one supplier") << int(ExportVehicules) << int(P::Dates) << true << 1;
}

void TestTablesExport::filtres() {
    QFETCH(int, table);
    QFETCH(int, periode);
    QFETCH(bool, fournisseur);
    QFETCH(int, attendus);
    Flotte f;
    QVERIFY(f.base.ouverte());
    const int autre =
        Inserer(f.base.contexte, "Fournisseurs", {{"foNom", "Garage Sud"}, {"foType", 1}}, "foNoSeq");
    // Each day gets both a fill and a reading, so the same period must keep the same number of
    // records in either table.
    for (const auto& [jour, fourn] : QList<std::pair<QDate, int>>{{{2026, 2, 28}, autre},
                                                                  {{2026, 3, 1}, f.station},
                                                                  {{2026, 3, 31}, f.station},
                                                                  {{2025, 1, 2}, f.station}}) {
        f.plein(f.v10, fourn, jour, 10, 5);
        Inserer(f.base.contexte, "ReleveOdometre",
                {{"roNoVehicule", f.v10}, {"roDate", jour}, {"roOdometre", 100}}, "roNoSeq");
    }
    CriteresExport c;
    c.table = table;
    c.vehicules = {f.v10};
    c.periode = CriteresExport::Periode(periode);
    // The year and both dates are set for all the rows, whatever period is chosen. "fuel, all"
    // still expects 4, which shows that periode alone decides which of them count.
    c.annee = 2026;
    c.debut = {2026, 3, 1};
    c.fin = {2026, 3, 31};
    // 0 means no supplier filter, not a supplier whose key is 0.
    c.fournisseur = fournisseur ? f.station : 0;
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    // The title row is taken off, since attendus counts records only.
    QCOMPARE(lignes(lu) - 1, attendus);
}

void TestTablesExport::vehicules() {
    Flotte f;
    QVERIFY(f.base.ouverte());
    Contexte& ctx = f.base.contexte;
    const int conducteur = Inserer(ctx, "Conducteurs", {{"coPrenom", "Ana"}, {"coNom", "Petit"}}, "coNoSeq");
    QSqlQuery q(ctx.ConnexionDBase());
    q.prepare("UPDATE Vehicules SET veNoConducteurs = ?, veDateAchat = ?, veCoutAchat = ? WHERE veNoSeq = ?");
    // The values are bound in the order of the question marks, so the vehicle's key must come
    // last, for the WHERE.
    for (const QVariant& v : QVariantList{conducteur, QDate(2020, 5, 4), 45000.5, f.v10})
        q.addBindValue(v);
    QVERIFY(q.exec());
    // Two readings on the latest day, an older one: one row, a reading of that day.
    for (const auto& [jour, valeur] :
         QList<std::pair<QDate, double>>{{{2026, 1, 1}, 1000}, {{2026, 4, 2}, 2000}, {{2026, 4, 2}, 2100}})
        Inserer(ctx, "ReleveOdometre", {{"roNoVehicule", f.v10}, {"roDate", jour}, {"roOdometre", valeur}},
                "roNoSeq");

    CriteresExport c;
    c.table = ExportVehicules;
    // Vehicle 30 comes first and vehicle 20 twice; the rows are still expected as 10, 20, 30.
    c.vehicules = {f.sansFournisseur, f.v20, f.v10, f.v20};
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    const QStringList titres = ligneTitres(lu);
    // One column for the key, two for the supplier, 21 for the vehicle itself. Here the supplier's
    // columns come before the vehicle's, the reverse of the fuel sheet.
    QCOMPARE(titres.size(), 1 + 2 + 21);
    QCOMPARE(titres.mid(0, 4), QStringList({"Clé unique", "Type fourn.", "Nom fourn.", "No. du véhicule"}));
    QCOMPARE(titres.last(), QString("Date odomètre"));
    QCOMPARE(lignes(lu), 4); // each vehicle once, the one without supplier too

    // Row 2: vehicle 10.
    QCOMPARE(cellule(lu, 2, 0).toInt(), f.v10);
    QCOMPARE(cellule(lu, 2, 1).toString(), QString("Station service"));
    QCOMPARE(cellule(lu, 2, 5).toString(), QString("Nord"));
    QCOMPARE(cellule(lu, 2, 10).toString(), QString("Diesel"));
    QCOMPARE(cellule(lu, 2, 13).toDouble(), 45000.5);
    QCOMPARE(cellule(lu, 2, 19).toString(), QString("Actif"));
    // First name and surname come from two columns of the driver's record and share one cell.
    QCOMPARE(cellule(lu, 2, 21).toString(), QString("Ana Petit"));
    // Of the two readings of 2 April this expects 2100, which is both the higher one and the last
    // inserted; the data do not tell which of the two decides.
    QCOMPARE(cellule(lu, 2, 22).toDouble(), 2100.0);
    QCOMPARE(cellule(lu, 2, 23).toDate(), QDate(2026, 4, 2));
    QCOMPARE(cellule(lu, 2, 12).toDate(), QDate(2020, 5, 4)); // the purchase date
    // Vehicle 20: inactive, no group, driver or reading.
    QCOMPARE(cellule(lu, 3, 19).toString(), QString("Inactif"));
    // In order: group, purchase date, driver, last reading and its date.
    for (int col : {5, 12, 21, 22, 23})
        QVERIFY2(!lu.cellules.contains(colonne(col) + "3"), qPrintable(colonne(col)));
    // Vehicle 30: no supplier row, still exported.
    QCOMPARE(cellule(lu, 4, 3).toDouble(), 30.0);
    QVERIFY(!lu.cellules.contains("B4") && !lu.cellules.contains("C4"));
}

void TestTablesExport::groupesDeLUsager() {
    Flotte f;
    QVERIFY(f.base.ouverte());
    Contexte& ctx = f.base.contexte;
    const int usager = Inserer(ctx, "Usagers", {{"usNom", "limite"}, {"usAccesGroupes", 0}}, "usNoSeq");
    QVERIFY(usager > 0);
    // Links the user to the group "Nord", which contains vehicle 10 alone.
    Inserer(ctx, "UsagersGroupes", {{"ugNoUsager", usager}, {"ugNoGroupe", f.groupe}}, "ugNoSeq");
    // Set once the records are in place and before the export. They belong to this fleet's
    // context, so the restriction does not reach the other tests.
    ctx.SecuriteActive = true;
    ctx.NoUsagerCourant = usager;
    CriteresExport c;
    c.table = ExportVehicules;
    c.vehicules = {f.v10, f.v20}; // vehicle 20 is in none of his groups
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    // Title row and vehicle 10: naming a vehicle in the selection does not get it past the user's
    // groups.
    QCOMPARE(lignes(lu), 2);
    QCOMPARE(cellule(lu, 2, 0).toInt(), f.v10);
}

void TestTablesExport::sixLangues_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("langue");
    // One row per table and language, 7 x 6 = 42. The loop needs the table constants to run from 0
    // without a gap.
    for (int t = 0; t < NombreTablesExport; ++t)
        for (const QString& l : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
            QTest::addRow("%d %s", t, qPrintable(l)) << t << l;
}

void TestTablesExport::sixLangues() {
    QFETCH(int, table);
    QFETCH(QString, langue);
    Flotte f;
    QVERIFY(f.base.ouverte());
    Contexte& ctx = f.base.contexte;
    const QDate jour(2026, 6, 1);
    const QVariantMap commun{{"NoFournisseur", f.station}, {"Date", jour}, {"Cout", 10}};
    // The table constant is the index into both lists, so their order must follow the constants: 1
    // picks "pe" and "PleinsEssence". ExportVehicules comes after these six and needs no extra
    // record, as the fleet already has the vehicle.
    const QStringList prefixes{"ro", "pe", "ch", "re", "pa", "af"};
    const QStringList tables{"ReleveOdometre", "PleinsEssence", "ChangementsHuile",
                             "Reparations",    "PneusAchat",    "AutresFrais"};
    if (table < ExportVehicules) {
        const QString p = prefixes.at(table);
        QVariantMap colonnes{{p + "NoVehicule", f.v10}, {p + "Date", jour}};
        // Readings have neither supplier nor cost, so these columns are added for the other tables
        // only.
        if (table != ExportReleves) colonnes.insert({{p + "NoFournisseur", f.station}, {p + "Cout", 10}});
        // Type 0 is given so that the sheet has a label to show, compared with the text "pneus.0"
        // further down.
        if (table == ExportPneus) colonnes.insert(p + "Type", 0);
        QVERIFY(Inserer(ctx, tables.at(table), colonnes, p + "NoSeq") > 0);
    }
    // Must precede both the export and TitresTableExport, since the two are compared and have to
    // use the same language.
    ctx.CodeLangue = langue;
    CriteresExport c;
    c.table = table;
    c.vehicules = {f.v10};
    const ClasseurLu lu = exporter(f, c);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    const QStringList titres = ligneTitres(lu);
    // This only shows that the file holds the titles the program intends; whether they are
    // translated is checked against the catalogue below.
    QCOMPARE(titres, TitresTableExport(ctx, c));
    QCOMPARE(lignes(lu), 2);
    // Every title of the language is its own, not the design text it falls back to.
    const Catalogue& textes = Catalogue::de("TablesExport");
    // texteLangue gives no value when the language lacks the text, where a plain lookup could hide
    // the gap. Keys ending in OPT06 are allowed to lack one.
    for (const QString& cle : textes.cles())
        QVERIFY2(textes.texteLangue(cle, langue).has_value() || cle.endsWith("OPT06"), qPrintable(cle));
    QVERIFY(!TitreFichierExport(ctx, table).trimmed().isEmpty());
    if (table == ExportPneus) QCOMPARE(cellule(lu, 2, 15).toString(), textes.texte("pneus.0", langue));
    // The English sheet takes the title of the class column from the context's own label.
    if (langue == "ANG") QVERIFY(titres.contains(ctx.LibelleClasse));
}

void TestTablesExport::remplacementComplet() {
    Flotte f;
    QVERIFY(f.base.ouverte());
    // Enough records for the export to report progress well before its end. The days wrap after
    // 300, so each date occurs twice.
    for (int i = 0; i < 600; ++i)
        f.plein(f.v10, f.station, QDate(2026, 1, 1).addDays(i % 300), i, 1);
    const QString cible = f.chemin("ancien.xlsx");
    {
        // The inner block closes the file, which flushes the text to disk before the exports below
        // deal with the same path.
        QFile ancien(cible);
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.write("earlier workbook");
    }
    // Opens the file afresh at each call, so it sees a replacement. An unreadable file gives an
    // empty array, which fails the comparison with the earlier text.
    const auto contenu = [&] {
        QFile lu(cible);
        return lu.open(QIODevice::ReadOnly) ? lu.readAll() : QByteArray();
    };
    // Hidden files count too, so a scratch file whose name starts with a dot would be noticed. The
    // expected 1 is the target itself.
    const auto restes = [&] { return QDir(f.sortie.path()).entryList(QDir::Files | QDir::Hidden).size(); };
    CriteresExport c;
    c.table = ExportPleins;
    c.vehicules = {f.v10};

    // Stopped half-way: the earlier file stays, no scratch file is left.
    qint64 vues = 0;
    // The callback receives the number of records done and stops the export by returning false,
    // here at the first report of 300 or more.
    ResultatEnregistrement r = ExporterTable(f.base.contexte, c, cible, [&](qint64 n) {
        vues = n;
        return n < 300;
    });
    QCOMPARE(r.issue, ResultatEnregistrement::Issue::Annule);
    // Proves that the export really got as far as the stop. The bound is not an equality because
    // reports need not come at each record.
    QVERIFY(vues >= 300);
    QCOMPARE(contenu(), QByteArray("earlier workbook"));
    QCOMPARE(restes(), 1);

    // A folder that may not be written: refused, nothing written.
    QFile::setPermissions(f.sortie.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The superuser, for one, can write to the folder in spite of its permissions; the refusal
    // cannot be provoked then and the case is skipped.
    if (!QFileInfo(f.sortie.path()).isWritable()) {
        r = ExporterTable(f.base.contexte, c, cible);
        QCOMPARE(r.issue, ResultatEnregistrement::Issue::AccesRefuse);
        QCOMPARE(contenu(), QByteArray("earlier workbook"));
    }
    // Gives the right to write back. Without it the last export would be refused and the temporary
    // folder could not be emptied.
    QFile::setPermissions(f.sortie.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The database refuses the statement: a failure that says why.
    f.base.contexte.NomConnexion = QStringLiteral("aucune");
    r = ExporterTable(f.base.contexte, c, cible);
    QCOMPARE(r.issue, ResultatEnregistrement::Issue::Illisible);
    QVERIFY(!r.detail.isEmpty());
    QCOMPARE(contenu(), QByteArray("earlier workbook"));
    QCOMPARE(restes(), 1);
    // Must be the name under which the fleet's connection was opened, or the final export would
    // fail as well.
    f.base.contexte.NomConnexion = QStringLiteral("ConnexionDBase");

    // A complete workbook replaces it.
    QVERIFY(ExporterTable(f.base.contexte, c, cible).reussi());
    const ClasseurLu lu = LireClasseurXlsx(cible);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    // 600 records and the title row.
    QCOMPARE(lignes(lu), 601);
    QCOMPARE(restes(), 1);
}

// Supplies main(). The two slots defined further down still run, because the class declares them;
// the .moc include is needed as a Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestTablesExport)
#include "TestTablesExport.moc"

// Every date column of every workbook, each table of the export window and
// the other workbooks, holds date cells with the record's date, shown in the
// workstation's short form: a date written as text would sort and count as
// text in the spreadsheet. No other cell holds a date written as text.
void TestTablesExport::datesEnCellulesDate_data() {
    QTest::addColumn<int>("classeur"); // a table of the export window, or one of the two below
    // titres and dates go in pairs: the column with title i must hold date i.
    QTest::addColumn<QStringList>("titres");
    QTest::addColumn<QVariantList>("dates");
    // Three different dates, so that exchanged columns show up. 9 March with day and month swapped
    // would still be a valid date, 3 September, and only the comparison of values catches it.
    const QDate d1(2026, 3, 9), d2(2026, 4, 21), d3(2027, 11, 30);
    QTest::newRow("readings") << int(ExportReleves) << QStringList{"Date"} << QVariantList{d1};
    for (const auto& [table, nom] :
         QList<std::pair<int, const char*>>{{ExportPleins, "fuel"},
                                            {ExportChangementsHuile, "oil changes"},
                                            {ExportReparations, "repairs"},
                                            {ExportAutresFrais, "other costs"}})
        QTest::newRow(nom) << table << QStringList{"Date", "Date #2"} << QVariantList{d1, d2};
    QTest::newRow("tyres") << int(ExportPneus) << QStringList{"Date", "Date #2", "Date fin de vie approx."}
                           << QVariantList{d1, d2, d3};
    // The first title shows the purchase date and the second the day of the latest reading, hence
    // d2 before d1.
    QTest::newRow("vehicles") << int(ExportVehicules) << QStringList{"Date mise en service", "Date odomètre"}
                              << QVariantList{d2, d1};
    QTest::newRow("service history") << -1 << QStringList{"Date"} << QVariantList{d1};
    // This workbook has no date column, so the lists are empty and only the final search for dates
    // written as text applies.
    QTest::newRow("consumption") << -2 << QStringList{} << QVariantList{};
}

void TestTablesExport::datesEnCellulesDate() {
    QFETCH(int, classeur);
    QFETCH(QStringList, titres);
    QFETCH(QVariantList, dates);
    Flotte f;
    QVERIFY(f.base.ouverte());
    Contexte& ctx = f.base.contexte;
    const QString chemin = f.chemin("dates.xlsx");
    int ligneTitre = 1;
    if (classeur >= 0) {
        // Indexed by the table constant, with the same rule of order as in sixLangues.
        const QStringList prefixes{"ro", "pe", "ch", "re", "pa", "af"};
        const QStringList tables{"ReleveOdometre", "PleinsEssence", "ChangementsHuile",
                                 "Reparations",    "PneusAchat",    "AutresFrais"};
        if (classeur == ExportVehicules) {
            ExecuterSql(ctx.ConnexionDBase(), "UPDATE Vehicules SET veDateAchat = ? WHERE veNoSeq = ?",
                        {dates.at(0), f.v10});
            Inserer(ctx, "ReleveOdometre",
                    {{"roNoVehicule", f.v10}, {"roDate", dates.at(1)}, {"roOdometre", 5}}, "roNoSeq");
        } else {
            const QString p = prefixes.at(classeur);
            QVariantMap colonnes{{p + "NoVehicule", f.v10}, {p + "Date", dates.at(0)}};
            if (classeur != ExportReleves)
                colonnes.insert(
                    {{p + "NoFournisseur", f.station}, {p + "Cout", 10}, {p + "Date2", dates.at(1)}});
            if (classeur == ExportPneus) colonnes.insert(p + "DateFinVieApprox", dates.at(2));
            Inserer(ctx, tables.at(classeur), colonnes, p + "NoSeq");
        }
        CriteresExport c;
        c.table = classeur;
        c.vehicules = {f.v10};
        QVERIFY(ExporterTable(ctx, c, chemin).reussi());
    } else if (classeur == -1) {
        // The service history has its titles on row 2, so its first entry is on row 3.
        ligneTitre = 2;
        const ClasseurXlsx historique =
            ClasseurHistorique("10 - Volvo", {"Date", "Odomètre", "Entretien", "Note"},
                               {EntreeHistorique{1, dates.at(0).toDate(), 1200, "Vidange", "rien"}});
        QVERIFY(historique.enregistrer(chemin).reussi());
    } else {
        const ClasseurXlsx consommation =
            ClasseurConsommation(ctx, {LigneConsommation{"AB-123", 40, 500, 8, false}});
        QVERIFY(consommation.enregistrer(chemin).reussi());
    }

    const ClasseurLu lu = LireClasseurXlsx(chemin);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    const QString format = FormatDateCourt();
    const int ligne = ligneTitre + 1;
    for (int i = 0; i < titres.size(); ++i) {
        // Looks for the title from the left and stops at the first gap. If the title is missing, c
        // is the column after the last title, where the record has no cell, and the check below
        // fails with the title's name.
        int c = 0;
        while (lu.cellules.contains(colonne(c) + QString::number(ligneTitre)) &&
               cellule(lu, ligneTitre, c).toString() != titres.at(i))
            ++c;
        const QString ref = colonne(c) + QString::number(ligne);
        QVERIFY2(lu.cellules.contains(ref), qPrintable(titres.at(i)));
        const CelluleLue date = lu.cellules.value(ref);
        // The type is checked before the value because QVariant would turn an ISO text into a
        // date, and a date stored as text could then pass the comparison.
        QVERIFY2(date.valeur.typeId() == QMetaType::QDate,
                 qPrintable(titres.at(i) + ": " + date.valeur.toString()));
        QCOMPARE(date.valeur.toDate(), dates.at(i).toDate());
        QCOMPARE(date.format, FormatClasseurDeDate(format));
    }
    // Goes through the whole sheet, titles included, and tries each text in the workstation's
    // short form and in ISO form. Numbers and real dates are skipped.
    for (auto it = lu.cellules.cbegin(); it != lu.cellules.cend(); ++it) {
        if (it.value().valeur.typeId() != QMetaType::QString) continue;
        const QString texte = it.value().valeur.toString();
        QVERIFY2(!QDate::fromString(texte, format).isValid() &&
                     !QDate::fromString(texte, Qt::ISODate).isValid(),
                 qPrintable(it.key() + ": " + texte));
    }
}
