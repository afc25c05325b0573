// The two sheets of one page per vehicle, rendered to PDF and read back: the
// expenses and consumption sheet (each vehicle with its own figures and
// units, several vehicles in turn) and the expenses and revenues comparison
// (the cost tab's figures against the period's revenues, each lease payment
// counted once), and their buttons
// on the reports window.

#include "RapportEssai.h"
#include "reports/ActionsRapports.h"
#include "reports/FeuillesVehicule.h"
#include "reports/Frm_Rapports.h"
#include "reports/RapportComparatif.h"
#include "reports/RapportDepensesConsommation.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "vehicles/DonneesVehicules.h"

#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

const QDate Aujourdhui(2026, 12, 14);

SelectionRapports annee(int a) {
    SelectionRapports s;
    s.periode = PeriodeRapport::Annee;
    s.annee = a;
    return s;
}

// The text right of `libelle` on the first line that holds it, up to the
// next wide gap: the value a label shows beside its caption.
QString valeurApres(const QString& page, const QString& libelle) {
    for (const QString& ligne : page.split(QLatin1Char('\n'))) {
        const qsizetype i = ligne.indexOf(libelle);
        if (i < 0) continue;
        return ligne.mid(i + libelle.size()).trimmed();
    }
    return QStringLiteral("<absent>");
}

// The words of a line that holds `libelle`, split on runs of blanks.
QStringList colonnesLigne(const QString& page, const QString& libelle) {
    static const QRegularExpression ecart(QStringLiteral("\\s{2,}"));
    for (const QString& ligne : page.split(QLatin1Char('\n')))
        if (ligne.contains(libelle)) return ligne.trimmed().split(ecart);
    return {};
}

struct Fixture {
    BaseVehicules base;
    int numero = 700;

    Fixture() {
        // Amounts as plain text with the currency, whatever the machine's locale.
        base.contexte.Indicateurs.fixer("EDN07", true);
        base.contexte.UniteDevise = "$";
    }
    Contexte& ctx() { return base.contexte; }

    int vehicule(QVariantMap colonnes) {
        colonnes.insert("veNumero", ++numero);
        colonnes.insert("veFabricant", colonnes.value("veFabricant", "Iveco"));
        colonnes.insert("veModele", colonnes.value("veModele", "Daily"));
        colonnes.insert("veAnneeFabrication", "2020");
        return AjouterVehicule(ctx(), colonnes);
    }
    void releve(int cle, const QDate& date, double valeur) {
        Inserer(ctx(), "ReleveOdometre", {{"roNoVehicule", cle}, {"roDate", date}, {"roOdometre", valeur}},
                "roNoSeq");
    }
    void depense(int cle, int genre, const QDate& date, double montant, double quantite = 0) {
        const TableDepense& t = TableDuGenre(genre);
        QVariantMap colonnes{{t.vehicule, cle}, {t.date, date}, {t.montant, montant}};
        if (genre == DepensePleins) colonnes.insert("peQte", quantite);
        Inserer(ctx(), t.table, colonnes, QString::fromLatin1(t.vehicule).left(2) + "NoSeq");
    }
    void revenu(int cle, int type, const QVariant& debut, const QDate& autre, double montant) {
        Inserer(ctx(), "Revenus",
                {{"rvNoVehicule", cle},
                 {"rvNoClient", 0},
                 {"rvTypeRevenu", type},
                 {"rvDebutLocation", debut},
                 {"rvDateAutreType", autre},
                 {"rvMontant", montant}},
                "rvNoSeq");
    }
};

// Each sheet's pages, one list per sheet.
QList<QStringList> rendre(const QList<Rapport>& feuilles, const QTemporaryDir& dossier) {
    QList<QStringList> pages;
    for (const Rapport& f : feuilles)
        pages << RendrePdf(f, dossier);
    return pages;
}

// Closes each modal preview as it opens and counts them.
struct FermeApercus {
    int ouverts = 0;
    QTimer minuterie;
    FermeApercus() {
        minuterie.setInterval(50);
        QObject::connect(&minuterie, &QTimer::timeout, [this] {
            if (auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                ++ouverts;
                apercu->close();
            }
        });
        minuterie.start();
    }
};

} // namespace

class TestFeuillesVehicule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // A distance-meter vehicle, then an hour-meter one: each sheet shows its
    // own figures and units, and the hour meter no km/gal figure of the
    // vehicle before it.
    void compteurDistancePuisCompteurHeures() {
        Fixture f;
        QVERIFY(f.base.ouverte());
        const int camion = f.vehicule({{"veLectureOdometreEn", 1}, {"veType", "Camion"}});
        f.releve(camion, {2026, 1, 1}, 10000);
        f.releve(camion, {2026, 6, 30}, 10500);
        f.depense(camion, DepensePleins, {2026, 3, 1}, 100, 50);
        f.depense(camion, DepenseReparations, {2026, 4, 1}, 250);
        const int grue = f.vehicule({{"veLectureOdometreEn", 2}, {"veModele", "Grue"}});
        f.releve(grue, {2026, 1, 1}, 100);
        f.releve(grue, {2026, 6, 30}, 300);
        f.depense(grue, DepensePleins, {2026, 3, 1}, 900, 1000);

        const QList<Rapport> feuilles = FeuillesVehicules(
            f.ctx(), {camion, grue}, annee(2026), Aujourdhui,
            [](const Contexte& c, int cle, const CalculCout& calcul, const SelectionRapports& s,
               const QDate&) { return FeuilleDepensesConsommation(c, cle, calcul, s); });
        QCOMPARE(feuilles.size(), 2);
        const QList<QStringList> pages = rendre(feuilles, f.base.dossier);
        QCOMPARE(pages.at(0).size(), 1);
        QCOMPARE(pages.at(1).size(), 1);
        const QString distance = pages.at(0).first();
        const QString heures = pages.at(1).first();

        QVERIFY(distance.contains("Dépenses et consommation"));
        QCOMPARE(valeurApres(distance, "Période :"), QStringLiteral("Année 2026"));
        QCOMPARE(valeurApres(distance, "Classe :"), QStringLiteral("Camion"));
        QVERIFY(valeurApres(distance, "Véhicule :").startsWith(QString::number(f.numero - 1) + " - Iveco"));
        QCOMPARE(colonnesLigne(distance, "Réparations :"),
                 (QStringList{"Réparations :", "250.00 $", "500", "0.500 $"}));
        QCOMPARE(colonnesLigne(distance, "Totaux"), (QStringList{"Totaux", "350.00 $", "500", "0.700 $"}));
        QCOMPARE(valeurApres(distance, "Qté (l)"), QStringLiteral("50.00"));
        QVERIFY(distance.contains("Coût au km"));
        QCOMPARE(colonnesLigne(distance, "km/l"), (QStringList{"Consommation", "10.0", "km/l"}));
        QVERIFY(colonnesLigne(distance, "km/gal").contains("37.9"));

        // The hour meter: hour units and headers, no fourth pair at all.
        QCOMPARE(colonnesLigne(heures, "hre/l"), (QStringList{"Consommation", "0.2", "hre/l"}));
        QVERIFY(colonnesLigne(heures, "l/hre").contains("5.0"));
        QVERIFY(colonnesLigne(heures, "hre/gal").contains("0.8"));
        QVERIFY(!heures.contains("km/gal"));
        QVERIFY(!heures.contains("37.9"));
        QVERIFY(!heures.contains("km/l"));
        QVERIFY(heures.contains("Coût/heure"));
        QCOMPARE(colonnesLigne(heures, "Pleins d'Essence :"),
                 (QStringList{"Pleins d'Essence :", "900.00 $", "200", "4.500 $"}));
        QCOMPARE(valeurApres(heures, "Classe :"), QString());
    }

    // A vehicle without readings and one whose fuel kind is unticked: the
    // sheet shows "N/A" where the tab does.
    void sansRelevesEtGenreDecoche() {
        Fixture f;
        QVERIFY(f.base.ouverte());
        const int cle = f.vehicule({{"veLectureOdometreEn", 1}});
        f.depense(cle, DepensePleins, {2026, 3, 1}, 80, 40);
        f.depense(cle, DepenseAutresFrais, {2026, 3, 1}, 20);
        SelectionRapports s = annee(2026);
        s.elements.at(DepensePleins) = false;
        const CalculCout calcul = CalculCoutKM(f.ctx(), cle, s, Aujourdhui);
        const QString page =
            RendrePdf(FeuilleDepensesConsommation(f.ctx(), cle, calcul, s), f.base.dossier).first();
        QCOMPARE(colonnesLigne(page, "Pleins d'Essence :"),
                 (QStringList{"Pleins d'Essence :", "N/A", "N/A", "N/A"}));
        QCOMPARE(colonnesLigne(page, "Autres frais :"),
                 (QStringList{"Autres frais :", "20.00 $", "0", "N/A"}));
        QCOMPARE(valeurApres(page, "Date du premier relevé d'odomètre trouvé :"), QStringLiteral("N/A"));
        QCOMPARE(colonnesLigne(page, "km/l"), (QStringList{"Consommation", "N/A", "km/l"}));
    }

    // The sheets' captions and titles in every language, the volume unit in
    // the quantity's caption; a language without texts keeps the design.
    void langues_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("titreDepenses");
        QTest::addColumn<QString>("titreComparatif");
        QTest::addColumn<QString>("quantite");
        QTest::newRow("FRA") << "FRA"
                             << "Dépenses et consommation"
                             << "Comparatif dépenses/revenus"
                             << "Qté (gal)";
        QTest::newRow("ANG") << "ANG"
                             << "Expenses and fuel efficiency"
                             << "Expenses/incomes report"
                             << "Qty (gal)";
        QTest::newRow("ESP") << "ESP"
                             << "Gastos y Rendimiento combustible"
                             << "Reporte Ingresos vs. Gastos"
                             << "Cant. (gal)";
        QTest::newRow("SER") << "SER"
                             << "Troskovi i potrosnja goriva"
                             << "Troskovi/Prihodi"
                             << "Kol. (gal)";
        QTest::newRow("ALB") << "ALB"
                             << "Shpenzimet dhe efektshmëria e karburantit"
                             << "Të hyrat VS Raportit të Shpenzimeve"
                             << "Sasia (gal)";
        QTest::newRow("VIE") << "VIE"
                             << "Chi phi va hieu suat nhien lieu"
                             << "Bao cao chi phi/thu nhap"
                             << "SL (gal)";
        QTest::newRow("LA2") << "LA2"
                             << "Dépenses et consommation"
                             << "Comparatif dépenses/revenus"
                             << "Qté (gal)";
    }
    void langues() {
        QFETCH(QString, code);
        QFETCH(QString, titreDepenses);
        QFETCH(QString, titreComparatif);
        QFETCH(QString, quantite);
        Fixture f;
        QVERIFY(f.base.ouverte());
        f.ctx().CodeLangue = code;
        f.ctx().UniteVolume = "gal";
        f.ctx().LibelleClasseRech = "Category :";
        const int cle = f.vehicule({{"veLectureOdometreEn", 1}});
        const CalculCout calcul = CalculCoutKM(f.ctx(), cle, annee(2026), Aujourdhui);
        const QString depenses =
            RendrePdf(FeuilleDepensesConsommation(f.ctx(), cle, calcul, annee(2026)), f.base.dossier)
                .join("");
        QVERIFY2(depenses.contains(titreDepenses), qPrintable(depenses));
        QVERIFY(depenses.contains(quantite));
        QVERIFY(!depenses.contains("%1"));
        const QString comparatif =
            RendrePdf(FeuilleComparatif(f.ctx(), cle, calcul, annee(2026), Aujourdhui), f.base.dossier)
                .join("");
        QVERIFY2(comparatif.contains(titreComparatif), qPrintable(comparatif));
        // Only English names the class with the workstation's word.
        QCOMPARE(depenses.contains("Category :"), code == "ANG");
        QCOMPARE(comparatif.contains("Category :"), code == "ANG");
    }

    // The comparison over one year read from 1 January to 31 December:
    // the cost tab's figures, revenues of the same year (a rental starting
    // on 31 December at 15:00 counts), the purchase price, the sheet's own
    // amounts grouped by thousands, the difference in red only when the
    // vehicle cost more than it earned.
    void comparatif_data() {
        QTest::addColumn<double>("revenuLocation");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<bool>("rouge");
        QTest::newRow("gagne") << 24000.0 << "2 000.00" << false;
        QTest::newRow("perd") << 17000.0 << "-5 000.00" << true;
    }
    void comparatif() {
        QFETCH(double, revenuLocation);
        QFETCH(QString, difference);
        QFETCH(bool, rouge);
        Fixture f;
        QVERIFY(f.base.ouverte());
        const int cle = f.vehicule({{"veAchatLocation", 1}, {"veCoutAchat", 20000}});
        f.releve(cle, {2026, 1, 1}, 1000);
        f.releve(cle, {2026, 12, 31}, 25000);
        f.depense(cle, DepensePleins, {2026, 1, 15}, 1000, 10);
        f.depense(cle, DepenseReparations, {2026, 5, 1}, 1500);
        f.depense(cle, DepenseAutresFrais, {2026, 12, 31}, 500);
        f.depense(cle, DepenseAutresFrais, {2025, 12, 31}, 7777);
        f.depense(cle, DepenseAutresFrais, {2027, 1, 1}, 8888);
        f.revenu(cle, 1, QDateTime({2026, 12, 31}, {15, 0}), {1901, 1, 1}, revenuLocation);
        f.revenu(cle, 1, QDateTime({2027, 1, 1}, {0, 0}), {1901, 1, 1}, 9999);
        f.revenu(cle, 2, QVariant(QMetaType::fromType<QDateTime>()), {2026, 12, 31}, 1000);

        const CalculCout calcul = CalculCoutKM(f.ctx(), cle, annee(2026), Aujourdhui);
        const Rapport feuille = FeuilleComparatif(f.ctx(), cle, calcul, annee(2026), Aujourdhui);
        const QString page = RendrePdf(feuille, f.base.dossier).first();
        QCOMPARE(valeurApres(page, "Pleins d'Essence :"), QStringLiteral("1000.00 $"));
        QCOMPARE(valeurApres(page, "Réparations :"), QStringLiteral("1500.00 $"));
        QCOMPARE(valeurApres(page, "Autres frais :"), QStringLiteral("500.00 $"));
        QCOMPARE(valeurApres(page, "Prix du véhicule :"), QStringLiteral("20 000.00"));
        QCOMPARE(colonnesLigne(page, "Total :").last(), QStringLiteral("23 000.00"));
        QCOMPARE(valeurApres(page, "Autres types de revenus :"), QStringLiteral("1 000.00"));
        QCOMPARE(valeurApres(page, "Différence :"), difference);
        const ControleRapport* d = feuille.definition().section("Section4")->controle("Lbl_Difference");
        QCOMPARE(d->couleur == QColor(Qt::red), rouge);
    }

    // Each lease payment counts once in the total costs and the difference:
    // a leased vehicle's price holds all of them, so those of the period in
    // the tab's total are left out; a bought vehicle's price is its purchase
    // cost and the tab's lease payments stay in its expenses.
    void paiementsLocationUneFois_data() {
        QTest::addColumn<int>("achatLocation");
        QTest::addColumn<int>("paiements"); // 500 each, one a month of 2026
        QTest::addColumn<QString>("prix");
        QTest::addColumn<QString>("total");
        QTest::newRow("leased") << 2 << 12 << "6 000.00"
                                << "6 300.00";
        QTest::newRow("bought") << 1 << 0 << "10 000.00"
                                << "10 300.00";
        QTest::newRow("bought, lease payments") << 1 << 12 << "10 000.00"
                                                << "16 300.00";
    }
    void paiementsLocationUneFois() {
        QFETCH(int, achatLocation);
        QFETCH(int, paiements);
        QFETCH(QString, prix);
        QFETCH(QString, total);
        Fixture f;
        QVERIFY(f.base.ouverte());
        const int cle = f.vehicule({{"veAchatLocation", achatLocation}, {"veCoutAchat", 10000}});
        for (int mois = 1; mois <= paiements; ++mois)
            f.depense(cle, DepenseLocations, {2026, mois, 5}, 500);
        f.depense(cle, DepenseReparations, {2026, 6, 10}, 300);

        const CalculCout calcul = CalculCoutKM(f.ctx(), cle, annee(2026), Aujourdhui);
        const QString page =
            RendrePdf(FeuilleComparatif(f.ctx(), cle, calcul, annee(2026), Aujourdhui), f.base.dossier)
                .first();
        QCOMPARE(valeurApres(page, "Prix du véhicule :"), prix);
        QCOMPARE(colonnesLigne(page, "Total :").last(), total);
        QCOMPARE(valeurApres(page, "Différence :"), "-" + total);
    }

    // A leased vehicle: its price is all its lease payments, in the period or
    // not, and a ticked lease kind does not count them a second time; with
    // decimals hidden the kinds and the tab's total are whole numbers, the
    // sheet's own amounts keep two decimals.
    void vehiculeLoueEtSansDecimales() {
        Fixture f;
        QVERIFY(f.base.ouverte());
        const int cle = f.vehicule({{"veAchatLocation", 2}, {"veCoutAchat", 99999}});
        for (const QDate& d : {QDate(2025, 6, 1), QDate(2026, 2, 1), QDate(2026, 12, 31)})
            f.depense(cle, DepenseLocations, d, 400.4);
        f.depense(cle, DepenseChangementsHuile, {2026, 4, 1}, 60.25);
        f.revenu(cle, 1, QDateTime({2026, 7, 1}, {9, 0}), {1901, 1, 1}, 1000);
        const SelectionRapports s = annee(2026);
        QVERIFY(s.elements.at(DepenseLocations));

        const CalculCout calcul = CalculCoutKM(f.ctx(), cle, s, Aujourdhui);
        QString page =
            RendrePdf(FeuilleComparatif(f.ctx(), cle, calcul, s, Aujourdhui), f.base.dossier).first();
        QCOMPARE(valeurApres(page, "Prix du véhicule :"), QStringLiteral("1 201.20"));
        QCOMPARE(colonnesLigne(page, "Total :").last(), QStringLiteral("1 261.45"));
        QCOMPARE(valeurApres(page, "Différence :"), QStringLiteral("-261.45"));

        f.ctx().NePasAfficherDecimales = "1";
        page = RendrePdf(FeuilleComparatif(f.ctx(), cle, calcul, s, Aujourdhui), f.base.dossier).first();
        QCOMPARE(valeurApres(page, "Ch. d'huile :"), QStringLiteral("60"));
        QCOMPARE(valeurApres(page, "Prix du véhicule :"), QStringLiteral("1 201.20"));
        QCOMPARE(colonnesLigne(page, "Total :").last(), QStringLiteral("1 261.20"));
        QCOMPARE(valeurApres(page, "Différence :"), QStringLiteral("-261.20"));
    }

    // From the window, vehicle after vehicle: the sheet's five kinds are the
    // cost tab's labels, and its total less the price is the tab's total
    // (without the lease payments a leased vehicle's price already holds),
    // for a vehicle without lease payments, a bought one that has some and a
    // leased one.
    void comparatifSelonOngletCout_data() {
        QTest::addColumn<int>("achatLocation");
        QTest::addColumn<double>("prix");
        QTest::addColumn<QList<QDate>>("paiements"); // 450 each
        QTest::newRow("bought, no lease") << 1 << 30000.0 << QList<QDate>{};
        QTest::newRow("bought, lease payments") << 1 << 30000.0 << QList<QDate>{{2026, 10, 1}, {2026, 11, 1}};
        // August lies before the first reading: in the price, not in the tab.
        QTest::newRow("leased") << 2 << 0.0 << QList<QDate>{{2026, 8, 1}, {2026, 10, 1}, {2026, 11, 1}};
    }
    void comparatifSelonOngletCout() {
        QFETCH(int, achatLocation);
        QFETCH(double, prix);
        QFETCH(QList<QDate>, paiements);
        Fixture f;
        QVERIFY(f.base.ouverte());
        f.ctx().Indicateurs.fixer("RentMod", true);
        const int cle = f.vehicule({{"veAchatLocation", achatLocation}, {"veCoutAchat", prix}});
        f.releve(cle, {2026, 10, 1}, 1233000);
        f.releve(cle, {2026, 11, 30}, 1234567);
        f.depense(cle, DepensePleins, {2026, 11, 3}, 91.25, 60);
        f.depense(cle, DepenseReparations, {2026, 11, 10}, 165);
        f.depense(cle, DepenseAutresFrais, {2026, 9, 1}, 12.5); // before the first reading
        for (const QDate& d : paiements)
            f.depense(cle, DepenseLocations, d, 450);
        f.revenu(cle, 1, QDateTime({2026, 11, 16}, {8, 0}), {1901, 1, 1}, 777);
        Frm_Rapports fenetre(f.ctx(), nullptr, [] { return Aujourdhui; });
        fenetre.show();
        fenetre.fpSpread1()->activerLigne(0);
        fenetre.CalculAuto();

        QStringList pages;
        QTimer attrape;
        attrape.setInterval(50);
        QObject::connect(&attrape, &QTimer::timeout, [&] {
            if (auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                pages << PagesApercu(apercu, f.base.dossier);
                apercu->close();
            }
        });
        attrape.start();
        fenetre.findChild<QPushButton*>("Cmd_PrintComparatifRevenusDepenses(0)")->click();
        QCOMPARE(pages.size(), 1);
        const QString& page = pages.first();

        const QStringList libelles{
            "Pleins d'Essence :", "Ch. d'huile :", "Réparations :", "Achat de pneus :", "Autres frais :"};
        for (int g = 0; g < libelles.size(); ++g)
            QCOMPARE(valeurApres(page, libelles.at(g)),
                     fenetre.etiquette(QStringLiteral("Lbl_Cout(%1)").arg(g))->text());
        const auto nombre = [](QString texte) {
            return texte.remove(QStringLiteral(" $")).remove(QLatin1Char(' ')).toDouble();
        };
        const double depenses = nombre(fenetre.etiquette("Lbl_CoutTot")->text());
        double locationOnglet = 0;
        for (const QDate& d : paiements)
            if (d >= QDate(2026, 10, 1)) locationOnglet += 450;
        QCOMPARE(depenses, 91.25 + 165 + locationOnglet);
        const double prixFeuille = nombre(valeurApres(page, "Prix du véhicule :"));
        QCOMPARE(prixFeuille, achatLocation == 2 ? 450.0 * paiements.size() : prix);
        const double sansDoublon = achatLocation == 2 ? depenses - locationOnglet : depenses;
        QCOMPARE(nombre(colonnesLigne(page, "Total :").last()), sansDoublon + prixFeuille);
        QVERIFY(!page.contains(QLatin1Char(',')));
    }

    // The buttons: nothing selected warns and shows nothing; one block shows
    // the active row's sheet; several blocks ask, then show a modal preview
    // per vehicle in turn; No shows none.
    void boutons_data() {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("depenses") << "Cmd_PrintCoutKm(0)";
        QTest::newRow("comparatif") << "Cmd_PrintComparatifRevenusDepenses(0)";
    }
    void boutons() {
        QFETCH(QString, bouton);
        Fixture f;
        QVERIFY(f.base.ouverte());
        f.ctx().Indicateurs.fixer("RentMod", true);
        for (int i = 0; i < 5; ++i)
            f.vehicule({{"veLectureOdometreEn", 1}});
        Frm_Rapports fenetre(f.ctx(), nullptr, [] { return Aujourdhui; });
        fenetre.show();
        auto* b = fenetre.findChild<QPushButton*>(bouton);
        QVERIFY(b && b->isEnabled());
        GrilleListe* grille = fenetre.fpSpread1();
        const auto cle = [&](int ligne) { return fenetre.liste()->cleLigne(ligne).toInt(); };

        FermeApercus apercus;
        grille->clearSelection();
        b->click();
        QCOMPARE(f.base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
        QCOMPARE(apercus.ouverts, 0);

        grille->activerLigne(3);
        QCOMPARE(VehiculesFeuilles(fenetre, f.ctx()), QList<int>{cle(3)});
        b->click();
        QCOMPARE(apercus.ouverts, 1);

        grille->clearSelection();
        grille->ajouterBloc(1, 2);
        grille->ajouterBloc(4, 4);
        f.base.messages.repondre(ReponseMessage::Non);
        b->click();
        QCOMPARE(apercus.ouverts, 1);
        f.base.messages.repondre(ReponseMessage::Oui);
        QCOMPARE(VehiculesFeuilles(fenetre, f.ctx()), (QList<int>{cle(1), cle(2), cle(4)}));
        f.base.messages.repondre(ReponseMessage::Oui);
        b->click();
        QCOMPARE(apercus.ouverts, 4);
        QVERIFY(f.base.textesMontres().last().startsWith("Plus d'un véhicule est sélectionné."));
    }
};

QTEST_MAIN(TestFeuillesVehicule)
#include "TestFeuillesVehicule.moc"
