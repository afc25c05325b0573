// The maintenance report and the two odometer reading reports, rendered to
// PDF from a small fleet and read back as text: the latest reading as one
// reading, the services due by date or by the highest reading, the
// frequency in words in each language (an empty one still prints its line),
// vehicles without a group, without services or without readings, each
// option box, a user limited to his groups, the captions of every language,
// and both buttons of the reports window.
#include "DonneesVehicules.h"
#include "FlotteEntretien.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "reports/Frm_Rapports.h"
#include "reports/Rapport.h"
#include "reports/RapportEntretien.h"
#include "reports/RapportReleves.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

#include <QApplication>
#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The lines of every page, trimmed, the empty ones left out.
QStringList lignes(const QStringList& pages) {
    QStringList resultat;
    for (const QString& page : pages)
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty()) resultat << l.simplified();
    return resultat;
}

// The lines of a reading (its date, the value and its unit), with the
// vehicle headers when `avecVehicules`.
QStringList lignesReleve(const QStringList& pages, bool avecVehicules = false) {
    static const QRegularExpression releve(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} [0-9 .]+ (km|hr)$"));
    QStringList resultat;
    for (const QString& l : lignes(pages))
        if (releve.match(l).hasMatch() || (avecVehicules && l.startsWith(QStringLiteral("Véhicule :"))))
            resultat << l;
    return resultat;
}

// The first line that holds `texte`, or nothing.
QString ligneAvec(const QStringList& pages, const QString& texte) {
    for (const QString& l : lignes(pages))
        if (l.contains(texte)) return l;
    return {};
}

// The lines that start with one of `debuts`, in page order.
QStringList lignesCommencant(const QStringList& pages, const QStringList& debuts) {
    QStringList resultat;
    for (const QString& l : lignes(pages))
        for (const QString& d : debuts)
            if (l.startsWith(d)) resultat << l;
    return resultat;
}

QStringList rendreEntretien(BaseVehicules& base, const QList<int>& cles, const OptionsEntretien& options = {},
                            int* pages = nullptr) {
    Rapport rapport(DefinitionEntretien(), base.contexte);
    if (!RemplirEntretien(rapport, cles, options, FlotteEntretien::jour)) return {};
    return RendrePdf(rapport, base.dossier, pages);
}

QStringList rendreReleves(BaseVehicules& base, const QList<int>& cles, const OptionsReleves& options,
                          int* pages = nullptr) {
    Rapport rapport(DefinitionReleves(options), base.contexte);
    if (!RemplirReleves(rapport, cles, options)) return {};
    return RendrePdf(rapport, base.dossier, pages);
}

QPrintPreviewDialog* apercuOuvert() {
    return apercusOuverts().value(0, nullptr);
}

void fermerApercus() {
    while (QPrintPreviewDialog* d = apercuOuvert())
        d->close();
}

} // namespace

class TestRapportsEntretien : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // Each vehicle with planned services, its latest reading as one reading
    // (11's 48 000 of 1 June, not the 50 000 read before it; 12's reading
    // added last on its latest day), every service with its frequency; a
    // vehicle without a group prints, one without services does not; a
    // service without a time count prints its line with an empty frequency.
    void entretienTousLesServices() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        int nombrePages = 0;
        const QStringList pages = rendreEntretien(base, {f.v11, f.v12, f.v13}, {}, &nombrePages);
        QCOMPARE(nombrePages, 1);
        const QString texte = pages.join(QLatin1Char('\n'));
        QVERIFY2(texte.contains("Liste d'entretien à effectuer"), qPrintable(texte));
        QCOMPARE(lignesCommencant(pages, {"Véhicule :"}).size(), 2);
        QVERIFY(ligneAvec(pages, "Véhicule :").contains("11 - Fiat - Ducato - 2020 - AB-11"));
        QVERIFY(ligneAvec(pages, "Véhicule :").contains("Notes et commentaires"));
        QVERIFY(!texte.contains("Panda"));

        const QStringList classes = lignesCommencant(pages, {"Classe :"});
        QCOMPARE(classes.size(), 2);
        QVERIFY2(classes.at(0).contains("Fourgon Groupe : Nord Odomètre : 48 000 km Date : 01/06/2026"),
                 qPrintable(classes.at(0)));
        QVERIFY2(classes.at(1).contains("Engin Groupe : Odomètre : 1 310.75 hr Date : 01/05/2026"),
                 qPrintable(classes.at(1)));

        // The services of 11 by next due date, then 12's.
        const QStringList services = lignesCommencant(pages, {"Courroie", "Pneus", "Vidange", "Graissage"});
        QCOMPARE(services,
                 QStringList({"Courroie Annuellement ou tous les 20000 km 01/06/2025 13/12/2026 90 000 km",
                              "Pneus 14/12/2026 50 000 km",
                              "Vidange moteur Tous les 3 mois ou tous les 5000 km 13/01/2027 49 000 km",
                              "Graissage Toutes les 2 semaines ou tous les 250 hr 24/03/2027 1 500 hr"}));
    }

    // Due only: a service past its date, or whose meter value the highest
    // reading has passed (11's 50 000, though its latest is 48 000); not one
    // due today, nor one at the highest reading exactly; 12 has none due
    // and is left out.
    void entretienDusSeulement() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        const QStringList pages = rendreEntretien(base, {f.v11, f.v12}, {true, false});
        QCOMPARE(lignesCommencant(pages, {"Véhicule :"}).size(), 1);
        QCOMPARE(lignesCommencant(pages, {"Courroie", "Pneus", "Vidange", "Graissage"}),
                 QStringList({"Courroie Annuellement ou tous les 20000 km 01/06/2025 13/12/2026 90 000 km",
                              "Vidange moteur Tous les 3 mois ou tous les 5000 km 13/01/2027 49 000 km"}));
    }

    // The frequency in words and the unit of the next meter value, as the
    // statement gives them for one service.
    void frequenceEtUnites_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("uniteDistance");
        QTest::addColumn<QVariant>("nombre");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("frequenceOdometre");
        QTest::addColumn<int>("lecture");
        QTest::addColumn<QString>("frequence");
        QTest::addColumn<QString>("unite");
        const QVariant nul;
        QTest::newRow("plural months")
            << "FRA"
            << "km" << QVariant(3) << 3 << QVariant(5000) << 1 << "Tous les 3 mois ou tous les 5000 km"
            << "km";
        QTest::newRow("one month") << "ANG"
                                   << "km" << QVariant(1) << 3 << QVariant(5000) << 1
                                   << "Monthly or every 5000 km"
                                   << "km";
        QTest::newRow("count 0 singular")
            << "ANG"
            << "mi" << QVariant(0) << 1 << QVariant(100) << 1 << "Daily or every 100 mi"
            << "mi";
        QTest::newRow("hours, Spanish")
            << "ESP"
            << "km" << QVariant(2) << 2 << QVariant(250) << 2 << "Cada 2 semanas o cada 250 hr"
            << "hrs";
        QTest::newRow("hours, Serbian")
            << "SER"
            << "km" << QVariant(4) << 4 << QVariant(300) << 2 << "Na 4 godine ili na svakih 300 hr"
            << "hr";
        QTest::newRow("no count") << "FRA"
                                  << "km" << nul << 3 << QVariant(5000) << 1 << ""
                                  << "km";
        QTest::newRow("no meter interval") << "ANG"
                                           << "km" << QVariant(3) << 3 << nul << 1 << ""
                                           << "km";
        QTest::newRow("unknown time unit") << "ANG"
                                           << "km" << QVariant(3) << 7 << QVariant(5000) << 1 << ""
                                           << "km";
        QTest::newRow("other meter kind") << "ANG"
                                          << "km" << QVariant(3) << 3 << QVariant(5000) << 3 << ""
                                          << "";
        QTest::newRow("language without texts")
            << "LA2"
            << "km" << QVariant(3) << 4 << QVariant(5000) << 1 << "Tous les 3 ans ou tous les 5000 km"
            << "km";
    }

    void frequenceEtUnites() {
        QFETCH(QString, langue);
        QFETCH(QString, uniteDistance);
        QFETCH(QVariant, nombre);
        QFETCH(int, type);
        QFETCH(QVariant, frequenceOdometre);
        QFETCH(int, lecture);
        QFETCH(QString, frequence);
        QFETCH(QString, unite);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        const int v = AjouterVehicule(c, {{"veNumero", 31}, {"veFabricant", "Fiat"}});
        AjouterServicePlanifie(c, v, "Service", FlotteEntretien::jour, 1000, nombre, type, frequenceOdometre,
                               lecture);
        c.CodeLangue = langue;
        c.UniteDistance = uniteDistance;
        const RequeteSql requete = RequeteEntretien(c, {v}, false, FlotteEntretien::jour);
        QSqlQuery q = ExecuterSql(c.ConnexionDBase(), requete.texte(), requete.valeurs());
        QVERIFY(q.next());
        const QSqlRecord r = q.record();
        QCOMPARE(q.value(r.indexOf("TIMEFREQUENCY")).toString(), frequence);
        QCOMPARE(q.value(r.indexOf("UNITESERVICE")).toString(), unite);
        QVERIFY(!q.next());
    }

    // One vehicle per page starts each vehicle on a page of its own.
    void entretienUnVehiculeParPage() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        int nombrePages = 0;
        const QStringList pages = rendreEntretien(base, {f.v11, f.v12}, {false, true}, &nombrePages);
        QCOMPARE(nombrePages, 2);
        QVERIFY(pages.at(0).contains("Ducato") && !pages.at(0).contains("Chargeuse"));
        QVERIFY(pages.at(1).contains("Chargeuse") && !pages.at(1).contains("Ducato"));
        QVERIFY(pages.at(1).contains("Liste d'entretien à effectuer"));
    }

    // A chosen vehicle without a reading is left out after a warning naming
    // it; the others keep their order.
    void vehiculesSansReleve() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        QCOMPARE(VehiculesAvecReleves(base.contexte, {f.v12, f.v14, f.v11}), QList<int>({f.v12, f.v11}));
        QCOMPARE(
            base.textesMontres(),
            QStringList{"Aucun relevé d'odomètre n'est inscrit pour le véhicule 14!  Celui-ci ne sera pas "
                        "pris en compte lors de la création du rapport."});
        QCOMPARE(VehiculesAvecReleves(base.contexte, {f.v14}), QList<int>{});
    }

    // A user limited to group "Nord" gets its vehicles only, whatever keys
    // are asked for, in all three reports.
    void usagerRestreint() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        LimiterAuGroupe(base.contexte, f.nord);
        const QList<int> cles{f.v11, f.v12, f.v15};

        QStringList pages = rendreEntretien(base, cles);
        QCOMPARE(lignesCommencant(pages, {"Véhicule :"}).size(), 1);
        QVERIFY(pages.join("").contains("Ducato"));

        pages = rendreReleves(base, cles, {false, false});
        QCOMPARE(lignesCommencant(pages, {"Véhicule :"}).size(), 1);
        QVERIFY(pages.join("").contains("Ducato"));

        pages = rendreReleves(base, cles, {true, false});
        QCOMPARE(lignesCommencant(pages, {"11 - ", "12 - ", "15 - "}).size(), 1);
    }

    // Latest readings: one line per reading of the latest date (two for 12),
    // by vehicle number; 14, without readings, has none; a distance whole
    // with its unit, hours with two decimals and "hr".
    void relevesPlusRecents() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        const QStringList pages = rendreReleves(base, {f.v14, f.v12, f.v11}, {true, true});
        QVERIFY(pages.join("").contains("Relevés d'odomètre"));
        QCOMPARE(lignesCommencant(pages, {"11 - ", "12 - ", "14 - "}),
                 QStringList({"11 - Fiat - Ducato - 2020 01/06/2026 48 000 km",
                              "12 - Fiat - Chargeuse - 2020 01/05/2026 1 300.25 hr",
                              "12 - Fiat - Chargeuse - 2020 01/05/2026 1 310.75 hr"}));
    }

    // Every reading: one block per vehicle with its class, group and
    // registration and its readings by date; 14 has its block and no line;
    // 12 has no group. One vehicle per page starts each block on a page.
    void relevesTous() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        int nombrePages = 0;
        QStringList pages = rendreReleves(base, {f.v11, f.v12, f.v14}, {false, false}, &nombrePages);
        QCOMPARE(nombrePages, 1);
        QCOMPARE(lignesCommencant(pages, {"Véhicule :", "Classe :"}),
                 QStringList({"Véhicule : 11 - Fiat - Ducato - 2020",
                              "Classe : Fourgon Groupe : Nord Immatriculation : AB-11",
                              "Véhicule : 12 - Fiat - Chargeuse - 2020",
                              "Classe : Engin Groupe : Immatriculation : AB-12",
                              "Véhicule : 14 - Fiat - Tipo - 2020",
                              "Classe : Voiture Groupe : Nord Immatriculation : AB-14"}));
        // Each vehicle's readings under its header, by date; 14 has none.
        QCOMPARE(lignesReleve(pages, true),
                 QStringList({"Véhicule : 11 - Fiat - Ducato - 2020", "10/01/2026 50 000 km",
                              "01/06/2026 48 000 km", "Véhicule : 12 - Fiat - Chargeuse - 2020",
                              "01/03/2026 1 200.50 hr", "01/05/2026 1 300.25 hr", "01/05/2026 1 310.75 hr",
                              "Véhicule : 14 - Fiat - Tipo - 2020"}));

        pages = rendreReleves(base, {f.v11, f.v12, f.v14}, {false, true}, &nombrePages);
        QCOMPARE(nombrePages, 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lignesCommencant({pages.at(i)}, {"Véhicule :"}).size(), 1);
    }

    // Hidden decimals show an hour reading whole, through its twin.
    void jumeauxDesHeures() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        base.contexte.NePasAfficherDecimales = QStringLiteral("1");
        QCOMPARE(lignesCommencant(rendreReleves(base, {f.v12}, {true, false}), {"12 - "}),
                 QStringList({"12 - Fiat - Chargeuse - 2020 01/05/2026 1 300 hr",
                              "12 - Fiat - Chargeuse - 2020 01/05/2026 1 311 hr"}));
        QVERIFY(ligneAvec(rendreEntretien(base, {f.v12}), "Classe :").contains("1 311 hr"));
    }

    // The captions of each language; English takes the edition's class
    // word; the registration label is French in every language; a code
    // without texts prints the design texts and the French frequencies, even
    // right after an English report.
    void legendes_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("maintenance");
        QTest::addColumn<QStringList>("tous");
        QTest::addColumn<QStringList>("plusRecents");
        QTest::newRow("FRA") << "FRA"
                             << QStringList{"Liste d'entretien à effectuer",
                                            "Classe :", "Date prochain entretien:", "Tous les 3 mois"}
                             << QStringList{"Relevés d'odomètre", "Classe :", "Immatriculation :", "Odomètre"}
                             << QStringList{"Véhicule", "Odometre"};
        QTest::newRow("ANG") << "ANG"
                             << QStringList{"Maintenance to do",
                                            "Category :", "Next due odo.:", "Every 3 months"}
                             << QStringList{"Odometer reading", "Category :", "Immatriculation :", "Odometer"}
                             << QStringList{"Vehicle", "Odometer"};
        QTest::newRow("ESP") << "ESP"
                             << QStringList{"Mantenimiento por realizar",
                                            "Clase :", "Próxima fecha:", "Cada 3 meses"}
                             << QStringList{"Lecturas del odómetro", "Clase :", "Immatriculation :", "Fecha",
                                            "Odómetro"}
                             << QStringList{"Vehículo", "Odómetro"};
        QTest::newRow("SER") << "SER"
                             << QStringList{"Odrzavanje koje treba obaviti",
                                            "Klasa :", "Sledeci datum:", "Na 3 meseci"}
                             << QStringList{"Ocitavanja kilometraze", "Klasa :", "Immatriculation :", "Datum",
                                            "Kilometraza"}
                             << QStringList{"Vozilo", "Kilometraza"};
        QTest::newRow("ALB") << "ALB"
                             << QStringList{"Mirëmbajtja për t'u kryer",
                                            "Klasa :", "Data e radhës:", "çdo 3 muaj"}
                             << QStringList{"Leximet e kilometrazhit", "Klasa :", "Immatriculation :", "Data",
                                            "Kilometrazhi"}
                             << QStringList{"Automjeti", "Kilometrazhi"};
        QTest::newRow("VIE") << "VIE"
                             << QStringList{"Bao duong can thuc hien",
                                            "Phan loai :", "Odomètre :", "Date :", "Moi thang 3"}
                             << QStringList{"Chi so cong to met", "Phan loai :", "Immatriculation :", "Ngay",
                                            "Cong to met"}
                             << QStringList{"Xe", "Cong to met"};
        QTest::newRow("LA2") << "LA2"
                             << QStringList{"Liste d'entretien à effectuer",
                                            "Classe :", "Notes et commentaires :", "Tous les 3 mois"}
                             << QStringList{"Relevés d'odomètre", "Classe :", "Odomètre"}
                             << QStringList{"Véhicule", "Odomètre"};
    }

    void legendes() {
        QFETCH(QString, langue);
        QFETCH(QStringList, maintenance);
        QFETCH(QStringList, tous);
        QFETCH(QStringList, plusRecents);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        base.contexte.LibelleClasseRech = QStringLiteral("Category :");
        base.contexte.CodeLangue = QStringLiteral("ANG");
        QVERIFY(!rendreEntretien(base, {f.v11}).isEmpty());
        base.contexte.CodeLangue = langue;

        const auto verifier = [](const QStringList& pages, const QStringList& attendus) {
            const QString texte = pages.join(QLatin1Char('\n'));
            for (const QString& a : attendus)
                QVERIFY2(texte.contains(a), qPrintable(a + QStringLiteral("\n") + texte));
        };
        verifier(rendreEntretien(base, {f.v11}), maintenance);
        verifier(rendreReleves(base, {f.v11}, {false, false}), tous);
        verifier(rendreReleves(base, {f.v11}, {true, false}), plusRecents);
    }

    // Through the reports window: with rows selected each button opens its
    // preview; with none, the warning and no preview; the maintenance
    // report of a vehicle without any reading warns and shows nothing.
    void boutonsDeLaFenetre() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteEntretien f = RemplirFlotteEntretien(base.contexte);
        Frm_Rapports fenetre(base.contexte, nullptr, [] { return FlotteEntretien::jour; });
        GrilleListe* grille = fenetre.fpSpread1();
        const auto ligneDe = [&](int cle) {
            for (int i = 0; i < grille->model()->rowCount(); ++i)
                if (fenetre.liste()->cleLigne(i).toInt() == cle) return i;
            return -1;
        };
        for (const char* nom : {"Cmd_PrintEntretien(0)", "Cmd_PrintRO(0)"}) {
            auto* bouton = fenetre.findChild<QPushButton*>(nom);
            QVERIFY(bouton && bouton->isEnabled());

            grille->clearSelection();
            base.messages.montres.clear();
            bouton->click();
            QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
            QVERIFY(!apercuOuvert());

            grille->ajouterBloc(ligneDe(f.v11), ligneDe(f.v11));
            bouton->click();
            QPrintPreviewDialog* apercu = apercuOuvert();
            QVERIFY(apercu);
            const bool releves = QString::fromLatin1(nom).startsWith(QStringLiteral("Cmd_PrintRO"));
            QCOMPARE(apercu->windowTitle(), releves ? QStringLiteral("Relevés d'odomètre")
                                                    : QStringLiteral("Liste d'entretien à effectuer"));
            fermerApercus();
        }

        grille->clearSelection();
        grille->ajouterBloc(ligneDe(f.v14), ligneDe(f.v14));
        base.messages.montres.clear();
        fenetre.findChild<QPushButton*>("Cmd_PrintEntretien(0)")->click();
        QCOMPARE(base.messages.montres.size(), 1);
        QVERIFY(base.textesMontres().first().contains("véhicule 14!"));
        QVERIFY(!apercuOuvert());
    }
};

QTEST_MAIN(TestRapportsEntretien)
#include "TestRapportsEntretien.moc"
