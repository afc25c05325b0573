// The consumption export of the reports window, read back cell by cell from
// the saved workbook: headings in the workstation's language naming its
// units, the fuel bought whether the fuel costs are included or not, a
// vehicle without readings, an hour meter, whole numbers when decimals are
// hidden, the grid's order, and an existing file kept when the save fails.

#include "LectureClasseur.h"
#include "core/ExecutionSql.h"
#include "reports/ExportConsommation.h"
#include "reports/Frm_Rapports.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "vehicles/DonneesVehicules.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

const QDate Aujourdhui(2026, 12, 14);

// Three vehicles, each a case the export must get right.
struct Flotte {
    int compteur = 0;   // a distance meter: 1000 run, 80.5 bought
    int sansReleve = 0; // no reading at all, 40 bought
    int heures = 0;     // an hour meter: 200 hours run, 1000 bought
};

Flotte flotte(const Contexte& ctx) {
    Flotte f;
    const auto vehicule = [&](int numero, const char* immatriculation, int lecture) {
        return AjouterVehicule(ctx, {{"veNumero", numero},
                                     {"veFabricant", "Volvo"},
                                     {"veModele", QStringLiteral("F%1").arg(numero)},
                                     {"veAnneeFabrication", "2021"},
                                     {"veImmatriculation", immatriculation},
                                     {"veLectureOdometreEn", lecture}});
    };
    const auto releve = [&](int cle, const QDate& date, double valeur) {
        Inserer(ctx, "ReleveOdometre", {{"roNoVehicule", cle}, {"roDate", date}, {"roOdometre", valeur}},
                "roNoSeq");
    };
    const auto plein = [&](int cle, const QDate& date, double cout, double quantite) {
        Inserer(ctx, "PleinsEssence",
                {{"peNoVehicule", cle}, {"peDate", date}, {"peCout", cout}, {"peQte", quantite}}, "peNoSeq");
    };
    f.compteur = vehicule(101, "AB-101", 1);
    releve(f.compteur, {2026, 1, 1}, 0);
    releve(f.compteur, {2026, 12, 1}, 1000);
    plein(f.compteur, {2026, 3, 1}, 120, 50.25);
    plein(f.compteur, {2026, 6, 1}, 80, 30.25);
    f.sansReleve = vehicule(102, "CD-102", 1);
    plein(f.sansReleve, {2026, 5, 1}, 60, 40);
    f.heures = vehicule(103, "EF-103", 2);
    releve(f.heures, {2026, 1, 1}, 1000);
    releve(f.heures, {2026, 11, 1}, 1200);
    plein(f.heures, {2026, 4, 1}, 1500, 1000);
    return f;
}

SelectionRapports annee2026(const QList<int>& cles) {
    SelectionRapports s;
    s.periode = PeriodeRapport::Annee;
    s.annee = 2026;
    s.ListeNoVehicule = cles;
    return s;
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the fake desktop was asked.
struct Bureau {
    QStringList proposes;
    QStringList ouverts;
    QString reponse; // empty: the user cancels
    BureauExport bureau;

    Bureau() {
        bureau.choisirFichier = [this](const QString& propose, const QString&) {
            proposes << propose;
            return reponse.isNull() ? propose : reponse;
        };
        bureau.ouvrirFichier = [this](const QString& chemin) {
            ouverts << chemin;
            return IssueOuverture::Ouvert;
        };
    }
};

} // namespace

class TestExportConsommation : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseVehicules> base_;
    Flotte flotte_;

    Contexte& contexte() { return base_->contexte; }

private slots:
    void initTestCase() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        flotte_ = flotte(contexte());
        // Its inserts warn of a refusal and go on: none may have been refused.
        const QSqlDatabase db = contexte().ConnexionDBase();
        QVERIFY2(RefusSql(db) == 0, qPrintable(DernierRefusSql(db).text()));
        contexte().CheminApplication = base_->dossier.path();
    }
    void cleanupTestCase() { base_.reset(); }
    void init() {
        base_->messages.montres.clear();
        contexte().Indicateurs.fixer("EDN09", false);
        contexte().Indicateurs.fixer("EDN07", true);
        contexte().UniteDevise = QStringLiteral("€");
        contexte().CodeLangue = QStringLiteral("FRA");
        contexte().UniteDistance = QStringLiteral("km");
        contexte().UniteVolume = QStringLiteral("l");
    }

    void classeur_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<bool>("sansDecimales");
        QTest::addColumn<bool>("carburant"); // the fuel costs ticked
        QTest::addColumn<QStringList>("entetes");
        QTest::addColumn<QString>("nomPropose");
        // The distance meter's quantity and consumption, the hour meter's
        // unit suffix; the vehicle without readings has 40 bought and nothing
        // measured in every case.
        QTest::addColumn<double>("quantite");
        QTest::addColumn<double>("consommation");
        QTest::addColumn<QString>("formatHeures");
        QTest::addColumn<QString>("formatVolumeHeure");

        const QStringList fra{"Immatriculation", "Qté (l)", "Distance (km)", "Consommation (l/100km)"};
        QTest::newRow("litres et km") << "FRA"
                                      << "km"
                                      << "l" << false << true << fra << "Rapport consommation2026_12_14.xlsx"
                                      << 80.5 << 8.05 << "#,##0 \"hre\""
                                      << "#,##0.00 \"l/hre\"";
        QTest::newRow("carburant decoche")
            << "FRA"
            << "km"
            << "l" << false << false << fra << "Rapport consommation2026_12_14.xlsx" << 80.5 << 8.05
            << "#,##0 \"hre\""
            << "#,##0.00 \"l/hre\"";
        QTest::newRow("gallons et milles")
            << "ANG"
            << "mi"
            << "gal" << false << true
            << QStringList{"Registration", "Quantity (gal)", "Distance (mi)", "Fuel efficiency (mi/gal)"}
            << "Consumption report2026_12_14.xlsx" << 80.5 << 12.42 << "#,##0 \"hr\""
            << "#,##0.00 \"gal/hr\"";
        QTest::newRow("km et gallons imperiaux")
            << "ESP"
            << "km"
            << "Im.g" << false << true
            << QStringList{"Matrícula", "Cantidad (Im.g)", "Distancia (km)", "Consumo (km/Im.g)"}
            << "Informe de consumo2026_12_14.xlsx" << 80.5 << 12.42 << "#,##0 \"hrs\""
            << "#,##0.00 \"Im.g/hrs\"";
        QTest::newRow("milles et litres")
            << "VIE"
            << "mi"
            << "l" << false << true
            << QStringList{"Bien so", "So luong (l)", "Quang duong (mi)", "Tieu thu (l/100km)"}
            << "Bao cao tieu thu2026_12_14.xlsx" << 80.5 << 5.0 << "#,##0 \"gio\""
            << "#,##0.00 \"l/gio\"";
        // 80.5 l over 1000 km: 8.05 l/100km rounds to 8, and 80.5 to 80 (halves to even).
        QTest::newRow("sans decimales")
            << "SER"
            << "km"
            << "l" << true << true
            << QStringList{"Registracija", "Kolicina (l)", "Razdaljina (km)", "Potrosnja (l/100km)"}
            << "Izvestaj o potrosnji2026_12_14.xlsx" << 80.0 << 8.0 << "#,##0 \"sat\""
            << "#,##0 \"l/sat\"";
    }

    void classeur() {
        QFETCH(QString, langue);
        QFETCH(QString, distance);
        QFETCH(QString, volume);
        QFETCH(bool, sansDecimales);
        QFETCH(bool, carburant);
        QFETCH(QStringList, entetes);
        QFETCH(QString, nomPropose);
        QFETCH(double, quantite);
        QFETCH(double, consommation);
        QFETCH(QString, formatHeures);
        QFETCH(QString, formatVolumeHeure);
        contexte().CodeLangue = langue;
        contexte().UniteDistance = distance;
        contexte().UniteVolume = volume;
        contexte().Indicateurs.fixer("EDN09", sansDecimales);
        const QString dossier = base_->dossier.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(dossier));
        contexte().ConfigPosteCourant.CheminExportation = dossier;

        // The lines follow the order they are given in, not the keys'.
        SelectionRapports s = annee2026({flotte_.heures, flotte_.compteur, flotte_.sansReleve});
        s.elements.at(DepensePleins) = carburant;
        Bureau b;
        QVERIFY(ExporterConsommation(contexte(), b.bureau, s, Aujourdhui));
        const QString chemin = QDir(dossier).filePath(nomPropose);
        QCOMPARE(b.proposes, QStringList{chemin});
        QCOMPARE(b.ouverts, QStringList{chemin});
        QCOMPARE(base_->textesMontres(), QStringList{});

        const ClasseurLu lu = LireClasseurXlsx(chemin);
        QVERIFY2(lu.ok, qPrintable(lu.erreur));
        const QStringList colonnes{"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            const CelluleLue entete = lu.cellules.value(colonnes[i] + "1");
            QCOMPARE(entete.valeur, QVariant(entetes[i]));
            QVERIFY(entete.gras);
            // Never narrower than 15, and wide enough for its heading.
            QVERIFY(lu.largeurs.value(colonnes[i]) >= std::max<double>(15, entetes[i].size()));
        }
        const auto valeur = [&](const char* cellule) { return lu.cellules.value(cellule).valeur; };
        // The hour meter: its hours and the volume bought per hour, each
        // saying its unit under headings that name a distance.
        QCOMPARE(valeur("A2"), QVariant("EF-103"));
        QCOMPARE(valeur("B2"), QVariant(1000.0));
        QCOMPARE(valeur("C2"), QVariant(200.0));
        QCOMPARE(lu.cellules.value("C2").format, formatHeures);
        QCOMPARE(valeur("D2"), QVariant(5.0));
        QCOMPARE(lu.cellules.value("D2").format, formatVolumeHeure);
        // The distance meter.
        QCOMPARE(valeur("A3"), QVariant("AB-101"));
        QCOMPARE(valeur("B3"), QVariant(quantite));
        QCOMPARE(valeur("C3"), QVariant(1000.0));
        QCOMPARE(valeur("D3").toDouble(), consommation);
        QCOMPARE(lu.cellules.value("B3").format, QString(sansDecimales ? "#,##0" : "#,##0.00"));
        // No reading: the fuel of the whole year, nothing run, nothing measured.
        QCOMPARE(valeur("A4"), QVariant("CD-102"));
        QCOMPARE(valeur("B4"), QVariant(40.0));
        QCOMPARE(valeur("C4"), QVariant(0.0));
        QCOMPARE(valeur("D4"), QVariant(0.0));
        // Nothing else: no amount, so no currency, "$" or other.
        QCOMPARE(lu.cellules.size(), 16);
        for (const CelluleLue& c : lu.cellules)
            QVERIFY(!c.valeur.toString().contains('$') && !c.valeur.toString().contains(QStringLiteral("€")));
    }

    // A file of the chosen name that cannot be replaced stays as it was, a
    // save that cannot be made creates nothing, and the user is told why in
    // the workstation's language; nothing is opened.
    void echecDeLEnregistrement_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("dossierAbsent");
        QTest::addColumn<QString>("message");
        const QString refus = "Accès au fichier refusée. Vérifier que le fichier n'est pas protégé en "
                              "écriture ou déjà en cours d'utilisation.";
        QTest::newRow("fichier protege") << "FRA" << false << refus;
        QTest::newRow("fichier protege, anglais")
            << "ANG" << false << "Access denied. Please check that this file is not already in use.";
        // No file of that name: none is mentioned.
        QTest::newRow("dossier absent") << "VIE" << true << "Khong the luu bang tinh thanh %1.\n";
    }

    void echecDeLEnregistrement() {
        QFETCH(QString, langue);
        QFETCH(bool, dossierAbsent);
        QFETCH(QString, message);
        contexte().CodeLangue = langue;
        const QString dossier = base_->dossier.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(dossier));
        const QString chemin =
            QDir(dossier).filePath(dossierAbsent ? "absent/consommation.xlsx" : "consommation.xlsx");
        if (!dossierAbsent) {
            QFile ancien(chemin);
            QVERIFY(ancien.open(QIODevice::WriteOnly));
            ancien.write("ancien classeur");
            ancien.close();
            QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadUser));
        }
        Bureau b;
        b.reponse = chemin;
        QVERIFY(!ExporterConsommation(contexte(), b.bureau, annee2026({flotte_.compteur}), Aujourdhui));
        if (dossierAbsent) {
            QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{});
        } else {
            QCOMPARE(contenu(chemin), QByteArray("ancien classeur"));
            QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{"consommation.xlsx"});
        }
        QCOMPARE(base_->textesMontres().size(), 1);
        const QString attendu = message.contains("%1") ? message.arg(chemin) : message;
        QVERIFY2(base_->textesMontres().first().startsWith(attendu),
                 qPrintable(base_->textesMontres().first()));
        QCOMPARE(base_->messages.montres.first().icone, IconeMessage::Erreur);
        QVERIFY(b.ouverts.isEmpty());
    }

    // A cancelled dialog writes and tells nothing.
    void annule() {
        Bureau b;
        b.reponse = QStringLiteral("");
        QVERIFY(!ExporterConsommation(contexte(), b.bureau, annee2026({flotte_.compteur}), Aujourdhui));
        QCOMPARE(b.proposes.size(), 1);
        QVERIFY(b.ouverts.isEmpty());
        QVERIFY(base_->messages.montres.isEmpty());
    }

    // The cost tab's button: nothing selected warns and asks for no file;
    // rows selected in two blocks give their lines in the grid's order.
    void boutonDeLaFenetre() {
        contexte().Indicateurs.fixer("OPT09", true);
        Frm_Rapports f(contexte(), nullptr, [] { return Aujourdhui; });
        contexte().Indicateurs.fixer("OPT09", false);
        auto* bouton = f.findChild<QPushButton*>("Cmd_ConsomExcel");
        QVERIFY(bouton);
        QVERIFY(bouton->isEnabled());
        f.OptPer(0)->setChecked(true);
        Bureau b;
        const QString chemin = base_->dossier.filePath("fenetre.xlsx");
        b.reponse = chemin;
        f.bureau = b.bureau;

        f.fpSpread1()->clearSelection();
        bouton->click();
        QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
        QVERIFY(b.proposes.isEmpty());
        QVERIFY(!QFile::exists(chemin));

        base_->messages.montres.clear();
        QMap<int, int> ligneDe;
        for (int i = 0; i < f.fpSpread1()->model()->rowCount(); ++i)
            ligneDe.insert(f.liste()->cleLigne(i).toInt(), i);
        const int heures = ligneDe.value(flotte_.heures);
        const int sansReleve = ligneDe.value(flotte_.sansReleve);
        f.fpSpread1()->ajouterBloc(heures, heures);
        f.fpSpread1()->ajouterBloc(sansReleve, sansReleve);
        bouton->click();
        QCOMPARE(b.ouverts, QStringList{chemin});
        QVERIFY(base_->messages.montres.isEmpty());
        const ClasseurLu lu = LireClasseurXlsx(chemin);
        QVERIFY2(lu.ok, qPrintable(lu.erreur));
        const QStringList attendues =
            heures < sansReleve ? QStringList{"EF-103", "CD-102"} : QStringList{"CD-102", "EF-103"};
        QCOMPARE(lu.cellules.value("A2").valeur, QVariant(attendues.at(0)));
        QCOMPARE(lu.cellules.value("A3").valeur, QVariant(attendues.at(1)));
        QVERIFY(!lu.cellules.contains("A4"));
    }
};

QTEST_MAIN(TestExportConsommation)
#include "TestExportConsommation.moc"
