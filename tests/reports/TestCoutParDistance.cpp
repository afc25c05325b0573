// The cost tab's figures for one vehicle, computed on a real database: the
// stretch between two readings, the sums by kind, the distance, the fuel and
// its consumption, and the texts the tab shows for them.

#include "reports/CoutParDistance.h"
#include "vehicles/DonneesVehicules.h"

#include <QtTest>
#include <memory>

namespace {

// The value is a double because the cases include half units, such as 1000.5.
struct Releve {
    QDate date;
    double valeur;
};

// `genre` is one of the Depense... constants. The same number picks the table to insert into, the
// box to untick in the selection and the position in the list of expected costs.
struct Depense {
    int genre;
    QDate date;
    double montant;
    QVariant quantite = {}; // fuel only; invalid = NULL
};

// One vehicle's rows and the criteria, then what the tab must show.
struct Cas {
    // Readings are inserted in the order listed, and that order decides between two readings of
    // the same day.
    QList<Releve> releves;
    QList<Depense> depenses;
    SelectionRapports selection;
    int compteur = 1; // 1 distance, 2 hours
    QString uniteDistance = QStringLiteral("km");
    QString uniteVolume = QStringLiteral("l");

    QString distance;
    QString premier;
    QString dernier;
    bool attention = false;
    QStringList couts; // the six kinds
    QString coutTotal;
    QString coutMoyen;
    QString quantite;
    QStringList consommations; // km/l, l/100km, mi/gal, km/gal
    // Left unset in the cases without any consumption, where the result must be unset too: the
    // comparison tells "no decision" apart from hidden (false) and shown (true).
    std::optional<bool> consommation4Visible;
};

// All kinds stay as the default selection has them; only the period changes.
SelectionRapports annee(int a) {
    SelectionRapports s;
    s.periode = PeriodeRapport::Annee;
    s.annee = a;
    return s;
}

// Takes the selection by value, so the caller's own copy keeps the kind ticked and calls can be
// nested around annee().
SelectionRapports sansGenre(SelectionRapports s, int genre) {
    s.elements.at(genre) = false;
    return s;
}

const QString NA = QStringLiteral("N/A");
// Passed to each calculation in place of the system date, so the results do not change with the
// day of the run.
const QDate Aujourdhui(2026, 12, 14);

} // namespace

// Lets a whole case travel through a QtTest data column. It has to stand at global scope, outside
// the unnamed namespace, because it specialises a Qt template, and it must come before the first
// use of the column type.
Q_DECLARE_METATYPE(Cas)

class TestCoutParDistance : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseVehicules> base_;
    // Raised just before each vehicle is added, the first one getting 9001, so numbers stay
    // distinct in the database that all tests share. After an insert it holds the number of the
    // newest vehicle, which calcul() relies on to check the label.
    int numero_ = 9000;

    // A vehicle with its readings and expenses; its key.
    int vehicule(const Cas& c) {
        // Inserts the vehicle first, since its readings and expenses refer to its key. The rows
        // stay in the database after the test that added them.
        Contexte& ctx = base_->contexte;
        const int cle = AjouterVehicule(ctx, {{"veNumero", ++numero_},
                                              {"veFabricant", "Iveco"},
                                              {"veModele", "Daily"},
                                              {"veAnneeFabrication", "2020"},
                                              {"veLectureOdometreEn", c.compteur}});
        for (const Releve& r : c.releves)
            Inserer(ctx, "ReleveOdometre",
                    {{"roNoVehicule", cle}, {"roDate", r.date}, {"roOdometre", r.valeur}}, "roNoSeq");
        for (const Depense& d : c.depenses) {
            // Gives the table and its column names for the kind, so one loop fills all six expense
            // tables.
            const TableDepense& t = TableDuGenre(d.genre);
            QVariantMap colonnes{{t.vehicule, cle}, {t.date, d.date}, {t.montant, d.montant}};
            // Only the fill-ups have a quantity column. An invalid QVariant is inserted as NULL,
            // which is not the same case as a quantity of 0.
            if (d.genre == DepensePleins) colonnes.insert("peQte", d.quantite);
            // The key column shares the two-letter prefix of the table's other columns:
            // "peNoVehicule" gives "pe", hence "peNoSeq". A table that broke this naming could not
            // be inserted through here.
            Inserer(ctx, t.table, colonnes, QString::fromLatin1(t.vehicule).left(2) + "NoSeq");
        }
        return cle;
    }

private slots:
    void initTestCase() {
        // One database serves every test of the class, so vehicles accumulate. The batch
        // comparison depends on no exact number of them, as it reads back the keys that exist.
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        // Amounts as plain text with the currency, whatever the machine's locale.
        base_->contexte.Indicateurs.fixer("EDN07", true);
        base_->contexte.UniteDevise = "$";
    }
    void cleanupTestCase() { base_.reset(); }

    // The cases of the cost tab, each a vehicle of its own.
    static QList<std::pair<const char*, Cas>> tousLesCas() {
        // Returns a value, so QtTest does not run it as a test although it stands among the
        // private slots. Two tests use the list: one checks the displayed texts, the other
        // compares the two ways of calculating.
        QList<std::pair<const char*, Cas>> liste;
        const QStringList sixNA(6, NA);
        const QStringList quatreNA(4, NA);
        {
            // Readings outside the year bound the stretch: December 2025
            // counts, costs after the last reading do not.
            Cas c;
            c.releves = {{{2025, 12, 1}, 10000}, {{2026, 11, 15}, 25000}};
            // Of the three fill-ups only the one of 15 December counts: 30 November 2025 is before
            // the first reading and 20 November 2026 after the last one, although the latter is
            // inside the year asked for.
            c.depenses = {{DepensePleins, {2025, 11, 30}, 50, 5.0},
                          {DepensePleins, {2025, 12, 15}, 100, 50.0},
                          {DepensePleins, {2026, 11, 20}, 70, 7.0},
                          {DepenseReparations, {2026, 6, 1}, 200}};
            c.selection = annee(2026);
            c.distance = "15 000";
            c.premier = "01/12/2025";
            c.dernier = "15/11/2026";
            c.couts = QStringList{"100.00 $", "0.00 $", "200.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "300.00 $";
            // 300 over 15 000 km.
            c.coutMoyen = "0.020 $";
            c.quantite = "50.00";
            // 15 000 km on 50 l is 300 km per litre, or 0.33 l per 100 km, shown as 0.3. With
            // litres as the unit the gallon is the US one: 300 x 3.7854 gives 1 135.6 km per
            // gallon.
            c.consommations = QStringList{"300.0", "0.3", "705.7", "1 135.6"};
            c.consommation4Visible = true;
            liste.append({"annee bornee par les releves", c});
        }
        {
            // No reading before 1 January: the first one inside the year starts the
            // stretch, 41 days long, which warns.
            Cas c;
            c.releves = {{{2026, 3, 10}, 1000}, {{2026, 4, 20}, 1500}};
            // The fill-up of 1 March is inside the year but before the first reading, so only that
            // of 1 April counts: 40.00 over 500 km is 0.080, and 20 l give 25 km per litre.
            c.depenses = {{DepensePleins, {2026, 3, 1}, 40, 20.0}, {DepensePleins, {2026, 4, 1}, 40, 20.0}};
            c.selection = annee(2026);
            c.distance = "500";
            c.premier = "10/03/2026";
            c.dernier = "20/04/2026";
            // From 10 March to 20 April is 41 days. The case before this one, with a stretch of
            // almost a year, must not warn.
            c.attention = true;
            c.couts = QStringList{"40.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "40.00 $";
            c.coutMoyen = "0.080 $";
            c.quantite = "20.00";
            c.consommations = QStringList{"25.0", "4.0", "58.8", "94.6"};
            c.consommation4Visible = true;
            liste.append({"premier releve dans l'annee", c});
        }
        {
            // Two readings of one value: the amounts of the whole year, no dates,
            // no cost per distance, no consumption.
            Cas c;
            c.releves = {{{2026, 2, 1}, 5000}, {{2026, 6, 1}, 5000}};
            // Dated before the first reading of 1 February, yet counted: with a distance of 0 the
            // readings no longer bound the amounts.
            c.depenses = {{DepensePleins, {2026, 1, 5}, 30, 10.0}};
            c.selection = annee(2026);
            c.distance = "0";
            c.premier = c.dernier = NA;
            c.couts = QStringList{"30.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "30.00 $";
            c.coutMoyen = NA;
            // The quantity is still shown although no consumption can be derived from it.
            c.quantite = "10.00";
            c.consommations = quatreNA;
            liste.append({"deux releves egaux", c});
        }
        {
            // 1000.5 counts as 1000 and 1001.5 as 1002: a distance of 2.
            Cas c;
            // Each reading is rounded to the even neighbour before the subtraction. Subtracting
            // first would give 1, and a cost of 10.000 instead of 10 / 2 = 5.000.
            c.releves = {{{2026, 1, 1}, 1000.5}, {{2026, 12, 1}, 1001.5}};
            c.depenses = {{DepenseAutresFrais, {2026, 5, 1}, 10}};
            c.selection = annee(2026);
            c.distance = "2";
            c.premier = "01/01/2026";
            c.dernier = "01/12/2026";
            c.couts = QStringList{"0.00 $", "0.00 $", "0.00 $", "0.00 $", "10.00 $", "0.00 $"};
            c.coutTotal = "10.00 $";
            c.coutMoyen = "5.000 $";
            c.quantite = "0.00";
            c.consommations = quatreNA;
            liste.append({"demis au pair", c});
        }
        {
            // A meter replaced: the negative distance and both dates are shown,
            // nothing is divided by it.
            Cas c;
            c.releves = {{{2026, 1, 10}, 90000}, {{2026, 9, 1}, 500}};
            // Falls between the two readings, so its cost and its 30 litres are shown, while the
            // mean cost and the four consumptions remain N/A.
            c.depenses = {{DepensePleins, {2026, 5, 1}, 60, 30.0}};
            c.selection = annee(2026);
            c.distance = "-89 500";
            c.premier = "10/01/2026";
            c.dernier = "01/09/2026";
            c.couts = QStringList{"60.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "60.00 $";
            c.coutMoyen = NA;
            c.quantite = "30.00";
            c.consommations = quatreNA;
            liste.append({"compteur remplace", c});
        }
        {
            // Fuel without a quantity: 0.00 and no consumption.
            Cas c;
            // A reading of 0 is a real reading: the stretch starts there and the distance is 1
            // 000.
            c.releves = {{{2026, 1, 1}, 0}, {{2026, 12, 1}, 1000}};
            c.depenses = {{DepensePleins, {2026, 5, 1}, 80, QVariant()}};
            c.selection = annee(2026);
            c.distance = "1 000";
            c.premier = "01/01/2026";
            c.dernier = "01/12/2026";
            c.couts = QStringList{"80.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "80.00 $";
            // The missing quantity does not remove the cost: 80 / 1000.
            c.coutMoyen = "0.080 $";
            c.quantite = "0.00";
            c.consommations = quatreNA;
            liste.append({"quantite nulle", c});
        }
        // Common ground of the next three cases: 1 000 km, 50 l and costs of 100, 300 and 500, so
        // 900 with every kind ticked. It leaves the costs, the total and the mean empty; each case
        // must fill them after unticking its kind.
        const auto avecTroisGenres = [] {
            Cas c;
            c.releves = {{{2026, 1, 1}, 0}, {{2026, 12, 1}, 1000}};
            c.depenses = {{DepensePleins, {2026, 5, 1}, 100, 50.0},
                          {DepenseReparations, {2026, 6, 1}, 300},
                          {DepenseLocations, {2026, 7, 1}, 500}};
            c.selection = annee(2026);
            c.distance = "1 000";
            c.premier = "01/01/2026";
            c.dernier = "01/12/2026";
            c.quantite = "50.00";
            c.consommations = QStringList{"20.0", "5.0", "47.0", "75.7"};
            c.consommation4Visible = true;
            return c;
        };
        {
            // An unticked kind shows N/A three times and leaves the total.
            Cas c = avecTroisGenres();
            c.selection = sansGenre(c.selection, DepenseReparations);
            c.couts = QStringList{"100.00 $", "0.00 $", NA, "0.00 $", "0.00 $", "500.00 $"};
            // 900 less the 300 of repairs, then 600 / 1000 for the mean.
            c.coutTotal = "600.00 $";
            c.coutMoyen = "0.600 $";
            liste.append({"reparations decochees", c});
        }
        {
            // Unticked fuel costs leave the quantity and the consumption as they are.
            Cas c = avecTroisGenres();
            c.selection = sansGenre(c.selection, DepensePleins);
            c.couts = QStringList{NA, "0.00 $", "300.00 $", "0.00 $", "0.00 $", "500.00 $"};
            // 300 + 500, without the 100 of fuel, while the 50 litres and the consumption set by
            // the helper still apply.
            c.coutTotal = "800.00 $";
            c.coutMoyen = "0.800 $";
            liste.append({"carburant decoche", c});
        }
        {
            Cas c = avecTroisGenres();
            c.selection = sansGenre(c.selection, DepenseLocations);
            c.couts = QStringList{"100.00 $", "0.00 $", "300.00 $", "0.00 $", "0.00 $", NA};
            // 100 + 300, without the lease payment of 500.
            c.coutTotal = "400.00 $";
            c.coutMoyen = "0.400 $";
            liste.append({"locations decochees", c});
        }
        {
            // 200 hours and 1,000 litres: hours per litre, litres per hour,
            // hours per gallon; the km-per-gallon pair is hidden.
            Cas c;
            c.compteur = 2;
            c.releves = {{{2026, 1, 1}, 100}, {{2026, 12, 1}, 300}};
            c.depenses = {{DepensePleins, {2026, 5, 1}, 1500, 1000.0}};
            c.selection = annee(2026);
            c.distance = "200";
            c.premier = "01/01/2026";
            c.dernier = "01/12/2026";
            // Amounts have no thousands separator under EDN07, whereas the quantity below is
            // grouped as "1 000.00".
            c.couts = QStringList{"1500.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "1500.00 $";
            c.coutMoyen = "7.500 $";
            c.quantite = "1 000.00";
            // 200 h / 1 000 l = 0.2, the inverse is 5.0, and 0.2 x 3.785 = 0.76 h per gallon,
            // shown as 0.8.
            c.consommations = QStringList{"0.2", "5.0", "0.8", NA};
            c.consommation4Visible = false;
            liste.append({"compteur horaire", c});
        }
        {
            // Miles and imperial gallons, 300 mi and 10 gallons.
            Cas c;
            c.uniteDistance = "mi";
            c.uniteVolume = "Im.g";
            c.releves = {{{2026, 1, 1}, 1000}, {{2026, 12, 1}, 1300}};
            c.depenses = {{DepensePleins, {2026, 5, 1}, 60, 10.0}};
            c.selection = annee(2026);
            c.distance = "300";
            c.premier = "01/01/2026";
            c.dernier = "01/12/2026";
            c.couts = QStringList{"60.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "60.00 $";
            c.coutMoyen = "0.200 $";
            c.quantite = "10.00";
            // 300 mi on 10 gal is 30.0 directly, and 48.3 km per gallon. The gallon is the
            // imperial one here: 482.8 km over 45.46 l gives 10.6 km per litre, and 9.4 l per 100
            // km.
            c.consommations = QStringList{"10.6", "9.4", "30.0", "48.3"};
            c.consommation4Visible = true;
            liste.append({"milles et gallons imperiaux", c});
        }
        {
            // A start after the end with a reading between them: nothing to show.
            Cas c;
            // Both the reading and the fill-up lie between the two reversed dates, so a
            // calculation that quietly swapped them would find figures and fail the case.
            c.releves = {{{2026, 4, 1}, 100}};
            c.depenses = {{DepensePleins, {2026, 4, 1}, 60, 10.0}};
            c.selection.periode = PeriodeRapport::Dates;
            c.selection.debut = QDate(2026, 6, 1);
            c.selection.fin = QDate(2026, 3, 1);
            // N/A, unlike the "0" of a vehicle that merely has no reading: here the calculation
            // itself is empty.
            c.distance = NA;
            c.premier = c.dernier = NA;
            c.couts = sixNA;
            c.coutTotal = c.coutMoyen = c.quantite = NA;
            c.consommations = quatreNA;
            liste.append({"debut apres la fin", c});
        }
        {
            // Without any reading: the amounts of the whole period, distance 0.
            Cas c;
            // The selection stays at its defaults, which set no date limit, so an oil change of
            // 2024 is counted.
            c.depenses = {{DepenseChangementsHuile, {2024, 5, 1}, 45}};
            c.distance = "0";
            c.premier = c.dernier = NA;
            c.couts = QStringList{"0.00 $", "45.00 $", "0.00 $", "0.00 $", "0.00 $", "0.00 $"};
            c.coutTotal = "45.00 $";
            c.coutMoyen = NA;
            c.quantite = "0.00";
            c.consommations = quatreNA;
            liste.append({"aucun releve, toutes les dates", c});
        }
        return liste;
    }

    // Each case becomes a data row under its own name, so a failure says which case broke.
    void calcul_data() {
        QTest::addColumn<Cas>("cas");
        for (const auto& [nom, c] : tousLesCas())
            QTest::newRow(nom) << c;
    }

    void calcul() {
        QFETCH(Cas, cas);
        Contexte& ctx = base_->contexte;
        // The units live in the shared context and are set for every row. Otherwise the miles and
        // gallons of one case would carry over into the next.
        ctx.UniteDistance = cas.uniteDistance;
        ctx.UniteVolume = cas.uniteVolume;
        const int cle = vehicule(cas);
        // The work has two stages: the calculation gives numbers and dates, and the display turns
        // them into texts. Both are kept, because the checks at the end need the calculation's
        // `vide` flag as well as the texts.
        const CalculCout calcul = CalculCoutKM(ctx, cle, cas.selection, Aujourdhui);
        const AffichageCout a = AfficherCoutKM(calcul, ctx, QLocale(QLocale::French, QLocale::France));
        QCOMPARE(a.distanceTotale, cas.distance);
        QCOMPARE(a.datePremierReleve, cas.premier);
        QCOMPARE(a.dateDernierReleve, cas.dernier);
        QCOMPARE(a.attention, cas.attention);
        QCOMPARE(QStringList(a.couts.begin(), a.couts.end()), cas.couts);
        // The per-kind columns are not written out in the cases but derived from the costs and the
        // distance.
        for (int g = 0; g < NombreGenresDepense; ++g) {
            // A row without its kind, or without a distance, is N/A across.
            QCOMPARE(a.distances.at(g) == NA, cas.couts.at(g) == NA || cas.distance == NA);
            // Checked one way only: a kind that is unticked, or a vehicle without a mean cost,
            // must have N/A here. The remaining values are not compared.
            if (cas.couts.at(g) == NA || cas.coutMoyen == NA) QCOMPARE(a.coutsParDistance.at(g), NA);
        }
        QCOMPARE(a.coutTotal, cas.coutTotal);
        QCOMPARE(a.coutMoyen, cas.coutMoyen);
        QCOMPARE(a.quantite, cas.quantite);
        QCOMPARE(QStringList(a.consommations.begin(), a.consommations.end()), cas.consommations);
        QCOMPARE(a.consommation4Visible, cas.consommation4Visible);
        if (calcul.vide) {
            QCOMPARE(a.vehicule, NA);
            QCOMPARE(calcul.resultats.ClasseVehicule, NA);
            QCOMPARE(calcul.resultats.GroupeVehicule, NA);
        } else {
            // Holds because vehicule() ran once in this row, so `numero_` is still the number of
            // the vehicle just calculated.
            QCOMPARE(a.vehicule, QStringLiteral("%1 - Iveco - Daily - 2020").arg(numero_));
        }
    }

    // What the comparison sheets read: revenues of the period, and the price
    // of a leased vehicle as all its lease payments, in the period or not.
    void resultatsPourLesAutresRapports() {
        Contexte& ctx = base_->contexte;
        // Type 2 in veAchatLocation marks the lease. The purchase cost of 99999 is there to be
        // ignored: the price expected is 500, two payments of 250, one of them six years before
        // the period.
        const int cle = AjouterVehicule(
            ctx,
            {{"veNumero", ++numero_}, {"veType", "Camion"}, {"veAchatLocation", 2}, {"veCoutAchat", 99999}});
        const int groupe = Inserer(ctx, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
        Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", cle}}, "dgvNoSeq");
        for (const QDate& d : {QDate(2020, 1, 1), QDate(2026, 3, 1)})
            Inserer(ctx, "Locations", {{"loNoVehicule", cle}, {"loDate", d}, {"loMontant", 250}}, "loNoSeq");
        // A revenue has two date columns and its type says which one counts: type 1 is dated by
        // the start of the rental, type 2 by the other date.
        const auto revenu = [&](int type, const QVariant& debut, const QVariant& autre, double montant) {
            Inserer(ctx, "Revenus",
                    {{"rvNoVehicule", cle},
                     {"rvNoClient", 0},
                     {"rvTypeRevenu", type},
                     {"rvDebutLocation", debut},
                     {"rvDateAutreType", autre},
                     {"rvMontant", montant}},
                    "rvNoSeq");
        };
        // A rental that starts on the year's last day counts whatever its hour.
        revenu(1, QDateTime(QDate(2026, 12, 31), QTime(18, 30)), QDate(1901, 1, 1), 100);
        // The first instant of the next year must stay out. The amounts are powers of ten or
        // multiples of four apart, so a wrong total shows which row slipped in: 1140 would mean
        // this one.
        revenu(1, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDate(1901, 1, 1), 1000);
        // A typed null, so the start of the rental is NULL and only the other date can place this
        // revenue in the year. The same revenue a year earlier, 4000, must not count.
        revenu(2, QVariant(QMetaType::fromType<QDateTime>()), QDate(2026, 12, 31), 40);
        revenu(2, QVariant(QMetaType::fromType<QDateTime>()), QDate(2025, 12, 31), 4000);

        const CalculCout c = CalculCoutKM(ctx, cle, annee(2026), Aujourdhui);
        QCOMPARE(c.resultats.PrixVehicule, 500.0);
        QCOMPARE(c.resultats.RevenusLocation, 100.0);
        QCOMPARE(c.resultats.RevenusAutres, 40.0);
        // 100 of rentals and 40 of other revenues.
        QCOMPARE(c.resultats.RevenusTotal, 140.0);
        QCOMPARE(c.resultats.ClasseVehicule, QStringLiteral("Camion"));
        QCOMPARE(c.resultats.GroupeVehicule, QStringLiteral("Nord"));
    }

    // Every vehicle computed at once must give what the vehicle-by-vehicle
    // path gives, field by field, whatever the period and the kinds ticked:
    // the cases above, the leased vehicle with revenues, a vehicle in two
    // groups, two readings of one day, a stretch shared by many vehicles (read
    // without a key list), many stretches, a key listed twice and one without a vehicle.
    void lotEgalAuCalculUnParUn() {
        // Vehicles left by earlier tests take part too, since the keys are read back from the
        // table. The test still adds all it needs, so it also works when run alone.
        Contexte& ctx = base_->contexte;
        for (const auto& [nom, c] : tousLesCas())
            vehicule(c);
        const int deuxGroupes = AjouterVehicule(ctx, {{"veNumero", ++numero_}});
        // The order of insertion matters: "Sud" is joined first and is the group expected below,
        // though "Est" comes first alphabetically.
        for (const char* code : {"Sud", "Est"}) {
            const int groupe = Inserer(ctx, "GroupeVehicules", {{"gvCode", code}}, "gvNoSeq");
            Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", deuxGroupes}},
                    "dgvNoSeq");
        }
        // Two readings on the day before the year and two on its last day, with the larger value
        // once second and once first, so neither the highest nor the lowest value gives the
        // expected distance at both ends.
        Cas memeJour;
        memeJour.releves = {
            {{2025, 12, 31}, 100}, {{2025, 12, 31}, 300}, {{2026, 12, 31}, 900}, {{2026, 12, 31}, 700}};
        memeJour.depenses = {{DepensePleins, {2026, 2, 1}, 10, 5.0}};
        const int cleMemeJour = vehicule(memeJour);
        Cas flotte;
        // The same two days for 25 vehicles, which makes one stretch shared by all. The repair of
        // 2 October falls the day after the last reading and must be left out for the year 2026.
        flotte.releves = {{{2026, 2, 1}, 100}, {{2026, 10, 1}, 2100}};
        flotte.depenses = {{DepenseReparations, {2026, 2, 1}, 75.25},
                           {DepenseReparations, {2026, 10, 2}, 1000},
                           {DepensePleins, {2026, 5, 5}, 45.5, 31.25}};
        for (int i = 0; i < 25; ++i)
            vehicule(flotte);
        // Vehicles read on days of their own: more stretches than one read takes.
        for (int i = 0; i < 40; ++i) {
            Cas propre = flotte;
            // Start days nine days apart, from 1 June 2025 to 18 May 2026 for i = 39. Some
            // stretches thus begin before the year and some inside it, all before the common last
            // reading of 1 October.
            propre.releves.first().date = QDate(2025, 6, 1).addDays(i * 9);
            vehicule(propre);
        }

        QList<int> cles;
        QSqlQuery q(ctx.ConnexionDBase());
        // Descending, the reverse of the order of creation, so results returned in the table's own
        // order would not match the keys.
        QVERIFY(q.exec("SELECT veNoSeq FROM Vehicules ORDER BY veNoSeq DESC"));
        while (q.next())
            cles << q.value(0).toInt();
        // The duplicate sits at the far end from its first occurrence, and 987654 is the key
        // without a vehicle. Each still needs its own result at its own position.
        cles << cles.first() << 987654;

        // The default selection at the end covers every date. Two date ranges are added below,
        // which makes seven selections.
        QList<SelectionRapports> selections{annee(2026), annee(2025),
                                            sansGenre(annee(2026), DepenseReparations),
                                            sansGenre(annee(2026), DepensePleins), SelectionRapports()};
        SelectionRapports dates;
        dates.periode = PeriodeRapport::Dates;
        dates.debut = QDate(2026, 3, 1);
        dates.fin = QDate(2026, 9, 30);
        selections << dates;
        // The list already holds a copy of the proper range, so the swap affects only the second
        // one: 30 September to 1 March, the empty result.
        std::swap(dates.debut, dates.fin);
        selections << dates;

        // One calculator is used again for every vehicle and selection, so anything it wrongly
        // kept between calls would show up as a difference.
        CalculateurCoutKM unParUn(ctx);
        for (const SelectionRapports& s : selections) {
            const QList<CalculCout> lot = CalculerCoutsKM(ctx, cles, s, Aujourdhui);
            // One result for each key given, duplicate and unknown keys included. The loop pairs
            // them by index, so this must hold first.
            QCOMPARE(lot.size(), cles.size());
            for (qsizetype i = 0; i < cles.size(); ++i) {
                const CalculCout seul = unParUn.calculer(cles.at(i), s, Aujourdhui);
                const CalculCout& l = lot.at(i);
                // Names the key, the period and the start of the stretch in the failure message,
                // as the loops give no row name of their own.
                const QByteArray ou = QByteArray::number(cles.at(i)) + " period " +
                                      QByteArray::number(int(s.periode)) + " " +
                                      l.debutFenetre.toString().toLatin1();
                QVERIFY2(l.vide == seul.vide && l.vehicule == seul.vehicule &&
                             l.typeLecture == seul.typeLecture && l.avecReleves == seul.avecReleves &&
                             l.distance == seul.distance,
                         ou);
                QVERIFY2(l.debutFenetre == seul.debutFenetre && l.finFenetre == seul.finFenetre, ou);
                // Compared exactly, without tolerance: a change in how either path adds up its
                // amounts can break this through rounding alone.
                QVERIFY2(l.sommes == seul.sommes && l.quantite == seul.quantite, ou);
                const ResultatsCoutKM &a = l.resultats, &b = seul.resultats;
                QVERIFY2(a.RevenusLocation == b.RevenusLocation && a.RevenusAutres == b.RevenusAutres &&
                             a.RevenusTotal == b.RevenusTotal && a.PrixVehicule == b.PrixVehicule &&
                             a.ClasseVehicule == b.ClasseVehicule && a.GroupeVehicule == b.GroupeVehicule,
                         ou);
            }
        }
        // The group joined first, and the tie of one day as the single path takes it.
        QCOMPARE(
            CalculerCoutsKM(ctx, {deuxGroupes}, annee(2026), Aujourdhui).first().resultats.GroupeVehicule,
            QStringLiteral("Sud"));
        // Taking the highest value of each day would give 900 - 300 = 600, and the first added 900
        // - 100 = 800.
        const CalculCout tie = CalculerCoutsKM(ctx, {cleMemeJour}, annee(2026), Aujourdhui).first();
        QCOMPARE(tie.distance, 400); // 700 added last on the end day, 300 added last on the start day
    }

    void montants_data() {
        QTest::addColumn<QString>("regle"); // "EDN09", "decimales", "EDN07", "locale"
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("texte");
        QTest::newRow("EDN07") << "EDN07" << 1234.25 << "1234.25 $";
        // 0.125 is exact in binary, so it is a true tie: the even digit wins and gives 0.12, not
        // 0.13.
        QTest::newRow("EDN07 demi au pair") << "EDN07" << 0.125 << "0.12 $";
        QTest::newRow("EDN09") << "EDN09" << 1234.25 << "1234";
        QTest::newRow("sans decimales, 1000.5") << "decimales" << 1000.5 << "1000";
        // Together with the row above this shows ties going to the even number: 1000.5 goes down,
        // 1001.5 goes up.
        QTest::newRow("sans decimales, 1001.5") << "decimales" << 1001.5 << "1002";
        QTest::newRow("format monetaire") << "locale" << 1234.255 << "$1 234.26";
    }

    void montants() {
        QFETCH(QString, regle);
        QFETCH(double, montant);
        QFETCH(QString, texte);
        // A new context without a database: formatting needs only the settings. At most one rule
        // is switched on per row, and "locale" matches none of them, which leaves the currency
        // format.
        Contexte ctx;
        ctx.UniteDevise = "$";
        ctx.Indicateurs.fixer("EDN07", regle == "EDN07");
        ctx.Indicateurs.fixer("EDN09", regle == "EDN09");
        ctx.NePasAfficherDecimales = regle == "decimales" ? "1" : "0";
        QCOMPARE(TexteMontant(montant, ctx, QLocale(QLocale::English, QLocale::UnitedStates)), texte);
    }

    // Without EDN07 the amount sits where the locale puts an amount, with the
    // currency chosen in the settings and the workstation's separators.
    void montantsDevise_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("devise");
        QTest::addColumn<bool>("virgule"); // "," and U+202F, else "." and ","
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("texte");
        const QLocale francais(QLocale::French, QLocale::France);
        const QLocale anglais(QLocale::English, QLocale::UnitedStates);
        const QLocale britannique(QLocale::English, QLocale::UnitedKingdom);
        // The narrow no-break space between thousands and the plain no-break space before the
        // currency look alike in a failure message but are different characters, so they are named
        // here.
        const QString f(QChar(0x202F));
        const QString insecable(QChar(0xA0));
        QTest::newRow("French locale, Pound")
            << francais << "£" << true << 129.375 << "129,38" + insecable + "£";
        QTest::newRow("French locale, Pound, thousands")
            << francais << "£" << true << 1234567.5 << "1" + f + "234" + f + "567,50" + insecable + "£";
        // The minus sign gives way to parentheses that enclose the currency as well as the amount.
        QTest::newRow("French locale, negative in the locale's form")
            << francais << "£" << true << -12.5 << "(12,50" + insecable + "£)";
        // A currency of several letters takes the same place as a symbol.
        QTest::newRow("French locale, text currency")
            << francais << "CHF" << true << 5.0 << "5,00" + insecable + "CHF";
        QTest::newRow("US locale, Pound") << anglais << "£" << false << 1234.5 << "£1 234.50";
        QTest::newRow("US locale, negative") << anglais << "$" << false << -0.5 << "($0.50)";
        // The euro goes in front because the locale decides the position, not the currency, and a
        // whole amount keeps its two decimals.
        QTest::newRow("British locale, euro") << britannique << "€" << false << 80.0 << "€80.00";
    }

    void montantsDevise() {
        QFETCH(QLocale, locale);
        QFETCH(QString, devise);
        QFETCH(bool, virgule);
        QFETCH(double, montant);
        QFETCH(QString, texte);
        Contexte ctx;
        ctx.UniteDevise = devise;
        // The separators come from the context, not from the locale passed to the function. Both
        // the numeric and the monetary thousands separators are set, so the row does not depend on
        // which one is read.
        ctx.SeparateurDecimal = virgule ? "," : ".";
        ctx.SeparateurMilliers = ctx.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
        QCOMPARE(TexteMontant(montant, ctx, locale), texte);
    }

    void coutParDistance_data() {
        QTest::addColumn<bool>("edn07");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("texte");
        QTest::newRow("EDN07") << true << 0.1234 << "0.123 $";
        QTest::newRow("sans devise") << false << 0.1234 << "0.123";
        // 0.0625 is another exact tie, now at the third decimal: 0.062, not 0.063.
        QTest::newRow("demi au pair") << false << 0.0625 << "0.062";
    }

    void coutParDistance() {
        QFETCH(bool, edn07);
        QFETCH(double, ratio);
        QFETCH(QString, texte);
        Contexte ctx;
        ctx.UniteDevise = "$";
        // The flag decides only whether the currency follows the figure; three decimals are kept
        // either way.
        ctx.Indicateurs.fixer("EDN07", edn07);
        QCOMPARE(TexteCoutParDistance(ratio, ctx), texte);
    }
};

// No window is opened here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestCoutParDistance)
#include "TestCoutParDistance.moc"
