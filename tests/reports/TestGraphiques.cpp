// The three graphs: the series and points gathered from a small fleet, the
// warnings that stop a graph, and the chart window drawing what it is given.
#include "DonneesVehicules.h"
#include "FlotteGraphiques.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "reports/ConsommationReleves.h"
#include "reports/DonneesGraphiques.h"
#include "reports/Frm_GraphProj.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QtTest>

using Valeurs = QList<std::optional<double>>;
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {

const std::optional<double> vide;

CriteresGraphique criteres(const QList<QList<int>>& blocs, std::optional<QDate> debut,
                           std::optional<QDate> fin) {
    CriteresGraphique c;
    c.blocs = blocs;
    c.debut = debut;
    c.fin = fin;
    c.textePeriode = QStringLiteral("Mars 2025");
    return c;
}

CriteresGraphique mars(const QList<QList<int>>& blocs) {
    return criteres(blocs, QDate(2025, 3, 1), QDate(2025, 3, 31));
}

// Values compared to the hundredth: the units multiply by rounded constants.
void comparer(const Valeurs& obtenues, const Valeurs& attendues) {
    QCOMPARE(obtenues.size(), attendues.size());
    for (qsizetype j = 0; j < attendues.size(); ++j) {
        QVERIFY2(obtenues.at(j).has_value() == attendues.at(j).has_value(), qPrintable(QString::number(j)));
        if (attendues.at(j))
            QVERIFY2(qAbs(*obtenues.at(j) - *attendues.at(j)) < 0.01, qPrintable(QString::number(j)));
    }
}

QString dossierArtefacts() {
    const QString dossier =
        qEnvironmentVariable("ROVANTIS_BUILD", QDir::currentPath()) + QStringLiteral("/artefacts/graphiques");
    QDir().mkpath(dossier);
    return dossier;
}

} // namespace

class TestGraphiques : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseVehicules> base;
    FlotteGraphiques flotte;
    Contexte& c() { return base->contexte; }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        base = std::make_unique<BaseVehicules>();
        QVERIFY(base->ouverte());
        flotte = RemplirFlotteGraphiques(c());
        QVERIFY(flotte.h > 0);
        // Its inserts warn of a refusal and go on: none may have been refused.
        const QSqlDatabase db = c().ConnexionDBase();
        QVERIFY2(RefusSql(db) == 0, qPrintable(DernierRefusSql(db).text()));
    }
    void init() {
        c().CodeLangue = QStringLiteral("FRA");
        base->messages.montres.clear();
    }
    void cleanupTestCase() { base.reset(); }

    void consommationEntreReleves_data() {
        QTest::addColumn<int>("compteur");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("q");
        QTest::addColumn<Valeurs>("attendues"); // the four units in order
        QTest::newRow("miles, imperial gallons")
            << 1 << "mi"
            << "Im.g" << 300.0 << 10.0 << Valeurs{10.62, 9.42, 30.0, 48.28};
        QTest::newRow("km, litres") << 1 << "km"
                                    << "l" << 400.0 << 40.0 << Valeurs{10.0, 10.0, 23.52, 37.85};
        QTest::newRow("hours, litres") << 2 << "km"
                                       << "l" << 200.0 << 1000.0 << Valeurs{0.2, 5.0, 0.757, vide};
        QTest::newRow("no fuel") << 1 << "km"
                                 << "l" << 400.0 << 0.0 << Valeurs{vide, vide, vide, vide};
        QTest::newRow("meter replaced") << 1 << "km"
                                        << "l" << -50.0 << 10.0 << Valeurs{vide, vide, vide, vide};
        QTest::newRow("no meter kind") << 0 << "km"
                                       << "l" << 400.0 << 40.0 << Valeurs{vide, vide, vide, vide};
    }
    void consommationEntreReleves() {
        QFETCH(int, compteur);
        QFETCH(QString, distance);
        QFETCH(QString, volume);
        QFETCH(double, d);
        QFETCH(double, q);
        QFETCH(Valeurs, attendues);
        Valeurs obtenues;
        for (int unite = 0; unite < 4; ++unite)
            obtenues << ConsommationEntreReleves(compteur, distance, volume, unite, d, q);
        comparer(obtenues, attendues);
    }

    // A selected twice (two blocks), C without readings: one line each for B
    // and A, the vehicle selected last first, from the first fill-up reading
    // of the period to the last; a day without one is empty.
    void consommationParJour() {
        const CollecteGraphique g =
            CollecterConsommation(c(), mars({{flotte.a}, {flotte.b, flotte.c}, {flotte.a}}));
        QCOMPARE(g.issue, IssueCollecte::Ok);
        const DonneesGraphique& d = g.donnees;
        QCOMPARE(d.premierJour, QDate(2025, 3, 2));
        QCOMPARE(d.nombrePoints, 4); // 2 to 5 March
        QCOMPARE(d.series.size(), 2);
        QCOMPARE(d.series.at(0).libelle, QStringLiteral("#202-Iveco-Daily"));
        QCOMPARE(d.series.at(1).libelle, QStringLiteral("#101-Renault-Master"));
        QCOMPARE(d.series.at(0).couleur, QColor(198, 0, 0));
        QCOMPARE(d.series.at(1).couleur, QColor(0, 198, 198));
        // B's only fill-up has nothing before it to measure from.
        comparer(d.series.at(0).valeurs, {vide, vide, vide, vide});
        // A's first fill-up reading has none before it either (15 January's
        // fill-up had no reading); 5 March takes the fuel of 4 and 5 March
        // over the 500 km since 2 March, whatever was read in between.
        comparer(d.series.at(1).valeurs, {vide, vide, vide, 12.5});
        QCOMPARE(d.titre, QStringLiteral("Consommation d'Essence"));
        QCOMPARE(d.sousTitre, QStringLiteral("Mars 2025"));
        QCOMPARE(d.libelleX, QStringLiteral("Date"));
    }

    // Readings of other costs between fill-ups change nothing: every fill-up
    // of the van measures its 700 km on its 50 l, as its fuel journal does.
    void consommationEntrePleins() {
        const CollecteGraphique g =
            CollecterConsommation(c(), criteres({{flotte.e}}, QDate(2025, 4, 1), QDate(2025, 4, 30)));
        QCOMPARE(g.issue, IssueCollecte::Ok);
        QCOMPARE(g.donnees.premierJour, QDate(2025, 4, 1));
        QCOMPARE(g.donnees.nombrePoints, 20);
        Valeurs attendues(20);
        attendues[9] = 14.0;
        attendues[19] = 14.0;
        comparer(g.donnees.series.first().valeurs, attendues);
    }

    // The first fill-up reading of the period is measured from the vehicle's
    // last one before it, with all the fuel bought since, fill-ups without a
    // reading included. Without a start, the earlier fill-ups are in the
    // period and the first with a reading has nothing to measure from.
    void consommationAvantPeriode_data() {
        QTest::addColumn<std::optional<QDate>>("debut");
        QTest::addColumn<QDate>("premierJour");
        QTest::addColumn<Valeurs>("attendues");
        QTest::newRow("March") << std::optional<QDate>(QDate(2025, 3, 1)) << QDate(2025, 3, 2)
                               << Valeurs{10.0};
        QTest::newRow("open start") << std::optional<QDate>() << QDate(2025, 2, 28)
                                    << Valeurs{vide, vide, 10.0};
    }
    void consommationAvantPeriode() {
        QFETCH(std::optional<QDate>, debut);
        QFETCH(QDate, premierJour);
        QFETCH(Valeurs, attendues);
        const CollecteGraphique g =
            CollecterConsommation(c(), criteres({{flotte.d}}, debut, QDate(2025, 3, 31)));
        QCOMPARE(g.issue, IssueCollecte::Ok);
        QCOMPARE(g.donnees.premierJour, premierJour);
        QCOMPARE(g.donnees.series.size(), 1);
        comparer(g.donnees.series.first().valeurs, attendues);
    }

    // The unit decides the value, the label and the usual range; a value
    // above the range widens it with room to spare.
    void consommationUnites_data() {
        QTest::addColumn<int>("unite");
        QTest::addColumn<double>("valeurE");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<std::optional<double>>("maximum");
        QTest::newRow("km/l") << 0 << 14.0 << "km/l" << std::optional<double>(30.0);
        QTest::newRow("l/100km") << 1 << 7.14 << "l/100km" << std::optional<double>(60.0);
        QTest::newRow("mi/gal") << 2 << 32.93 << "mi/gal" << std::optional<double>(50.0);
        QTest::newRow("km/gal") << 3 << 52.99 << "km/gal" << vide;
    }
    void consommationUnites() {
        QFETCH(int, unite);
        QFETCH(double, valeurE);
        QFETCH(QString, libelle);
        QFETCH(std::optional<double>, maximum);
        CriteresGraphique crit = criteres({{flotte.e}}, QDate(2025, 4, 1), QDate(2025, 4, 30));
        crit.uniteConsommation = unite;
        const DonneesGraphique d = CollecterConsommation(c(), crit).donnees;
        QCOMPARE(d.series.size(), 1);
        comparer({d.series.first().valeurs.at(9)}, {valeurE});
        QCOMPARE(d.libelleY, libelle);
        QCOMPARE(d.maxY.has_value(), maximum.has_value());
        if (maximum) {
            QCOMPARE(*d.maxY, *maximum);
            QCOMPARE(d.minY.value_or(-1), 0.0);
        }
        // One vehicle: the subtitle names it.
        QCOMPARE(d.sousTitre, QStringLiteral("Véhicule : #606-Ford-Transit, Période : Mars 2025"));
    }

    // The Y label follows the option for the meters drawn: hours alone give
    // the hour unit and its range, hours with distances name both units in
    // the language, and km/gal, which an hour meter has not, stays km/gal.
    void consommationCompteurs_data() {
        QTest::addColumn<QList<QList<int>>>("blocs");
        QTest::addColumn<int>("unite");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<double>("maximum");
        QTest::newRow("hours") << QList<QList<int>>{{flotte.h}} << 1 << "FRA"
                               << "l/hre" << 30.0;
        QTest::newRow("hours, km/l option") << QList<QList<int>>{{flotte.h}} << 0 << "FRA"
                                            << "hre/l" << 30.0;
        QTest::newRow("both, French") << QList<QList<int>>{{flotte.a}, {flotte.h}} << 1 << "FRA"
                                      << "l/100km (distance), l/hre (heures)" << 60.0;
        QTest::newRow("both, English") << QList<QList<int>>{{flotte.h, flotte.a}} << 0 << "ANG"
                                       << "km/l (distance), hr/l (hours)" << 30.0;
        QTest::newRow("both, km/gal") << QList<QList<int>>{{flotte.a}, {flotte.h}} << 3 << "FRA"
                                      << "km/gal" << -1.0;
    }
    void consommationCompteurs() {
        QFETCH(QList<QList<int>>, blocs);
        QFETCH(int, unite);
        QFETCH(QString, code);
        QFETCH(QString, libelle);
        QFETCH(double, maximum);
        c().CodeLangue = code;
        CriteresGraphique crit = mars(blocs);
        crit.uniteConsommation = unite;
        const DonneesGraphique d = CollecterConsommation(c(), crit).donnees;
        QCOMPARE(d.libelleY, libelle);
        QCOMPARE(d.maxY.value_or(-1), maximum);
        if (blocs.size() == 1 && blocs.first().size() == 1 && unite == LitresAux100)
            comparer(d.series.first().valeurs.mid(18), {2.0}); // 20 March: 40 l over 20 hours
    }

    void distance_data() {
        QTest::addColumn<std::optional<QDate>>("debut");
        QTest::addColumn<Valeurs>("attendues");
        QTest::newRow("mars") << std::optional<QDate>(QDate(2025, 3, 1)) << Valeurs{800.0, 300.0, 0.0, 19.5};
        QTest::newRow("tout") << std::optional<QDate>() << Valeurs{1200.0, 300.0, 0.0, 19.5};
    }
    // One bar per vehicle however often it is selected, labelled with its
    // meter's unit, in red, blue, green, yellow; a vehicle without reading is 0.
    void distance() {
        QFETCH(std::optional<QDate>, debut);
        QFETCH(Valeurs, attendues);
        const auto fin = debut ? std::optional<QDate>(QDate(2025, 3, 31)) : std::nullopt;
        const CollecteGraphique g = CollecterDistance(
            c(), criteres({{flotte.a, flotte.b}, {flotte.c}, {flotte.h, flotte.a}}, debut, fin));
        QCOMPARE(g.issue, IssueCollecte::Ok);
        const DonneesGraphique& d = g.donnees;
        QCOMPARE(d.etiquettesX, (QStringList{"Vehicule #101 (km)", "Vehicule #202 (km)", "Vehicule #303 (km)",
                                             "Vehicule #404 (hr)"}));
        QCOMPARE(d.series.size(), 1);
        comparer(d.series.first().valeurs, attendues);
        QCOMPARE(d.series.first().couleursPoints, (QList<QColor>{Qt::red, Qt::blue, Qt::green, Qt::yellow}));
        QCOMPARE(d.titre, QStringLiteral("Distance parcourue/temps d'utilisation"));
        QVERIFY(d.tableauValeurs);
    }

    // Fuel, repairs and lease payments ticked, A alone and B with C as one block.
    void depensesParVehicule() {
        CriteresGraphique crit = mars({{flotte.a}, {flotte.b, flotte.c}});
        crit.genresFrais = {true, false, true, false, false, true};
        crit.axeXDepenses = AxeVehicule;
        const DonneesGraphique d = CollecterDepenses(c(), crit).donnees;
        QCOMPARE(d.etiquettesX, (QStringList{"Vehicule #101", "#202", "#303"}));
        QCOMPARE(d.series.size(), 3);
        QCOMPARE(d.series.at(0).libelle, QStringLiteral("Pleins d'Essence"));
        QCOMPARE(d.series.at(1).libelle, QStringLiteral("Réparations"));
        QCOMPARE(d.series.at(2).libelle, QStringLiteral("Frais de locations"));
        comparer(d.series.at(0).valeurs, {170.0, 60.0, 0.0});
        comparer(d.series.at(1).valeurs, {500.0, 0.0, 0.0});
        comparer(d.series.at(2).valeurs, {0.0, 0.0, 0.0}); // B's lease payment is in February
        QCOMPARE(d.libelleY, QStringLiteral("Coût($)"));
        QCOMPARE(d.libelleX, QStringLiteral("Véhicule"));
    }

    // One bar per ticked kind over the period, the lease payment by its amount.
    void depensesParGenre() {
        CriteresGraphique crit = criteres({{flotte.a, flotte.b}}, QDate(2025, 1, 1), QDate(2025, 3, 31));
        crit.genresFrais = {true, false, true, false, false, true};
        crit.axeXDepenses = AxeGenreFrais;
        const DonneesGraphique d = CollecterDepenses(c(), crit).donnees;
        QCOMPARE(d.etiquettesX, (QStringList{"Pleins d'Essence", "Réparations", "Frais de location"}));
        QCOMPARE(d.series.size(), 1);
        comparer(d.series.first().valeurs, {330.0, 500.0, 300.0});
        QVERIFY(!d.legende);
    }

    // Each month counted whole, from the first picked day's month to the last's.
    void depensesParMois() {
        CriteresGraphique crit = criteres({{flotte.a}, {flotte.b}}, QDate(2024, 11, 15), QDate(2025, 3, 10));
        crit.genresFrais = {true, false, true, false, false, false};
        crit.axeXDepenses = AxeMois;
        const DonneesGraphique d = CollecterDepenses(c(), crit).donnees;
        QCOMPARE(d.etiquettesX, (QStringList{"Novembre 2024", "Décembre 2024", "Janvier 2025", "Février 2025",
                                             "Mars 2025"}));
        comparer(d.series.at(0).valeurs, {0.0, 0.0, 100.0, 0.0, 230.0});
        comparer(d.series.at(1).valeurs, {0.0, 0.0, 0.0, 0.0, 500.0});
    }

    // All the data since March 1990: more than 250 months asks first.
    void depensesMoisNombreux() {
        CriteresGraphique crit = criteres({{flotte.a}}, std::nullopt, std::nullopt);
        crit.genresFrais = {false, false, false, false, true, false};
        crit.axeXDepenses = AxeMois;
        const QDate aujourdhui(2025, 6, 15);
        QList<int> demandes;
        const CollecteGraphique refus = CollecterDepenses(
            c(), crit,
            [&](int n) {
                demandes << n;
                return false;
            },
            aujourdhui);
        QCOMPARE(refus.issue, IssueCollecte::AbandonParUsager);
        const CollecteGraphique accord = CollecterDepenses(
            c(), crit,
            [&](int n) {
                demandes << n;
                return true;
            },
            aujourdhui);
        QCOMPARE(demandes, (QList<int>{424, 424}));
        QCOMPARE(accord.donnees.nombrePoints, 424);
        QCOMPARE(accord.donnees.etiquettesX.first(), QStringLiteral("Mars 1990"));
        QCOMPARE(accord.donnees.etiquettesX.last(), QStringLiteral("Juin 2025"));
        QCOMPARE(accord.donnees.series.first().valeurs.first().value_or(0), 25.0);
    }

    // What stops a graph before any window opens, and the message it shows.
    void refus_data() {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QList<QList<int>>>("blocs");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QString>("message");
        const QDate mars1(2025, 3, 1);
        QTest::newRow("nothing selected") << int(GenreGraphique::Distance) << QList<QList<int>>{} << mars1
                                          << "Vous devez sélectionner au moins un véhicule!";
        QTest::newRow("no reading") << int(GenreGraphique::Consommation) << QList<QList<int>>{{flotte.c}}
                                    << mars1
                                    << "Il n'existe aucun relevé d'odomètre pour les critères sélectionnés!  "
                                       "Impossible d'afficher un graphique.";
        QTest::newRow("period upside down")
            << int(GenreGraphique::Depenses) << QList<QList<int>>{{flotte.a}} << QDate(2025, 5, 1)
            << "La période commence après sa fin : choisissez une première date "
               "qui ne suit pas la dernière.";
    }
    void refus() {
        QFETCH(int, genre);
        QFETCH(QList<QList<int>>, blocs);
        QFETCH(QDate, debut);
        QFETCH(QString, message);
        CriteresGraphique crit = criteres(blocs, debut, QDate(2025, 3, 31));
        crit.axeXDepenses = AxeMois;
        QMdiArea zone;
        QCOMPARE(OuvrirGraphique(c(), GenreGraphique(genre), crit, &zone), nullptr);
        QCOMPARE(base->textesMontres(), QStringList{message});
        QVERIFY(zone.subWindowList().isEmpty());
    }

    // The window draws what it is given: gaps stay gaps, bars take their
    // colours, values go into the table; a picture of each graph is kept.
    void fenetre_data() {
        QTest::addColumn<int>("genre");
        QTest::newRow("consommation") << int(GenreGraphique::Consommation);
        QTest::newRow("depenses") << int(GenreGraphique::Depenses);
        QTest::newRow("distance") << int(GenreGraphique::Distance);
    }
    void fenetre() {
        QFETCH(int, genre);
        CriteresGraphique crit = mars({{flotte.a}, {flotte.b, flotte.c}, {flotte.h}});
        QMdiArea zone;
        zone.resize(1366, 680);
        zone.show();
        Frm_GraphProj* f = OuvrirGraphique(c(), GenreGraphique(genre), crit, &zone);
        QVERIFY(f);
        QCOMPARE(zone.subWindowList().size(), 1);
        QVERIFY(zone.subWindowList().first()->isMaximized());
        QCOMPARE(f->windowTitle(), QStringLiteral("Graphiques"));
        QChart* chart = f->graphique();
        QVERIFY(chart->title().contains(f->donnees().titre.toHtmlEscaped()));
        const auto axeY = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
        QVERIFY(axeY);
        switch (GenreGraphique(genre)) {
        case GenreGraphique::Consommation: {
            // H, B and A: B's only fill-up has nothing to measure from.
            QCOMPARE(chart->series().size(), 3);
            // A: its one measured day, no made-up zeros.
            const auto* a = qobject_cast<QLineSeries*>(chart->series().at(2));
            QCOMPARE(a->name(), QStringLiteral("#101-Renault-Master"));
            QCOMPARE(a->count(), 1);
            QCOMPARE(qobject_cast<QLineSeries*>(chart->series().at(1))->count(), 0);
            QCOMPARE(axeY->max(), 30.0);
            QVERIFY(!f->tableau());
            break;
        }
        case GenreGraphique::Depenses:
            QCOMPARE(f->tableau()->rowCount(), 6);
            QCOMPARE(f->tableau()->columnCount(), 4);
            QCOMPARE(f->tableau()->item(0, 0)->text(), QStringLiteral("170.00"));
            QVERIFY(axeY->max() >= 500);
            break;
        case GenreGraphique::Distance: {
            const auto* barres = qobject_cast<QStackedBarSeries*>(chart->series().first());
            QVERIFY(barres);
            QCOMPARE(barres->barSets().first()->color(), QColor(Qt::red));
            QCOMPARE(barres->barSets().first()->at(0), 800.0);
            QCOMPARE(barres->barSets().first()->at(1), 0.0); // B's bar is blue
            QCOMPARE(f->tableau()->item(0, 3)->text(), QStringLiteral("19.50"));
            break;
        }
        }
        const QString chemin = dossierArtefacts() + QStringLiteral("/%1.png").arg(QTest::currentDataTag());
        QVERIFY(f->enregistrerImage(chemin));
        QVERIFY(!QImage(chemin).isNull());
    }

    // The value axis reads in the workstation's marks, as the table under it:
    // two decimals, more only where two would not tell the marks apart.
    void etiquettesAxe_data() {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("traits");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("groupe");
        QTest::addColumn<QStringList>("attendues");
        const QString e(QChar(0x202F));
        QTest::newRow("French thousands")
            << 0.0 << 3000.0 << 4 << "," << e
            << QStringList{"0,00", "1" + e + "000,00", "2" + e + "000,00", "3" + e + "000,00"};
        QTest::newRow("French litres")
            << 0.0 << 22.5 << 4 << "," << e << QStringList{"0,00", "7,50", "15,00", "22,50"};
        // Grouped by a blank where "," is a grouping mark, as every figure.
        QTest::newRow("English") << 0.0 << 3000.0 << 3 << "."
                                 << "," << QStringList{"0.00", "1 500.00", "3 000.00"};
        QTest::newRow("German") << 1000.0 << 2000.0 << 3 << ","
                                << "." << QStringList{"1.000,00", "1.500,00", "2.000,00"};
        QTest::newRow("zoomed to hundredths")
            << 10.0 << 10.03 << 4 << "," << e << QStringList{"10,00", "10,01", "10,02", "10,03"};
        QTest::newRow("zoomed below a hundredth")
            << 10.0 << 10.01 << 3 << "," << e << QStringList{"10,000", "10,005", "10,010"};
        QTest::newRow("negative") << -20.0 << 20.0 << 3 << "," << e << QStringList{"-20,00", "0,00", "20,00"};
        QTest::newRow("one value") << 5.0 << 5.0 << 3 << "," << e << QStringList{"5,00"};
    }
    void etiquettesAxe() {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, traits);
        QFETCH(QString, decimal);
        QFETCH(QString, groupe);
        QFETCH(QStringList, attendues);
        ReglagesNombres r;
        r.SeparateurDecimal = decimal;
        r.SeparateurMilliers = groupe;
        r.SeparateurMilliersMonetaire = groupe;
        QStringList textes;
        for (const EtiquetteAxe& etiquette : EtiquettesAxeValeurs(minimum, maximum, traits, r))
            textes << etiquette.texte;
        QCOMPARE(textes, attendues);
    }

    // Each graph's value axis under a French workstation, drawn and zoomed.
    void axeAuxMarquesDuPoste_data() { fenetre_data(); }
    void axeAuxMarquesDuPoste() {
        QFETCH(int, genre);
        const QString e(QChar(0x202F));
        const Contexte avant = c();
        const auto retablir = qScopeGuard([&] {
            c().SeparateurDecimal = avant.SeparateurDecimal;
            c().SeparateurMilliers = avant.SeparateurMilliers;
            c().SeparateurMilliersMonetaire = avant.SeparateurMilliersMonetaire;
        });
        c().SeparateurDecimal = ",";
        c().SeparateurMilliers = e;
        c().SeparateurMilliersMonetaire = e;
        QMdiArea zone;
        zone.resize(1366, 680);
        zone.show();
        Frm_GraphProj* f = OuvrirGraphique(c(), GenreGraphique(genre),
                                           mars({{flotte.a}, {flotte.b, flotte.c}, {flotte.h}}), &zone);
        QVERIFY(f);
        auto* axeY = qobject_cast<QCategoryAxis*>(f->graphique()->axes(Qt::Vertical).first());
        QVERIFY(axeY);
        const QStringList etiquettes = axeY->categoriesLabels();
        QCOMPARE(etiquettes.size(), axeY->tickCount());
        QCOMPARE(etiquettes.first(), QString("0,00"));
        const QRegularExpression francais("^\\d{1,3}(" + e + "\\d{3})*,\\d\\d$");
        for (const QString& etiquette : etiquettes)
            QVERIFY2(francais.match(etiquette).hasMatch(), qPrintable(etiquette));
        QCOMPARE(axeY->endValue(etiquettes.last()), axeY->max());

        // A zoom draws other marks: they read the same way, and the first
        // reads again once the zoom is undone.
        QTest::qWait(0);
        const double haut = axeY->max();
        f->graphique()->zoom(2.0);
        QVERIFY(axeY->max() < haut);
        for (const QString& etiquette : axeY->categoriesLabels())
            QVERIFY2(etiquette.contains(',') && !etiquette.contains('.'), qPrintable(etiquette));
        f->graphique()->zoomReset();
        QCOMPARE(axeY->categoriesLabels(), etiquettes);
        axeY->setRange(1000, 3000);
        axeY->setTickCount(3);
        QCOMPARE(axeY->categoriesLabels(),
                 (QStringList{"1" + e + "000,00", "2" + e + "000,00", "3" + e + "000,00"}));
        QCOMPARE(axeY->endValue("2" + e + "000,00"), 2000.0);
    }
};

QTEST_MAIN(TestGraphiques)
#include "TestGraphiques.moc"
