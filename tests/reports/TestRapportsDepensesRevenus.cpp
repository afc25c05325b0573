// The expense and revenue reports on a small fleet, rendered to PDF and read
// back as text: their lines, the totals per kind, vehicle and report, two
// identical expenses as two lines, the last day of the year, a revenue
// without a client, a user limited to his groups, whole numbers, the
// no-detail option, the captions of a language and of one without texts,
// and both buttons of the reports window.
#include "DonneesVehicules.h"
#include "FlotteDepenses.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "reports/Frm_Rapports.h"
#include "reports/Rapport.h"
#include "reports/RapportDepenses.h"
#include "reports/RapportRevenus.h"
#include "ui/GrilleListe.h"

#include <QApplication>
#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The lines of the pages that hold `texte`, trimmed.
QStringList lignesAvec(const QStringList& pages, const QString& texte) {
    QStringList resultat;
    for (const QString& page : pages)
        for (const QString& ligne : page.split(QLatin1Char('\n')))
            if (ligne.contains(texte)) resultat << ligne.simplified();
    return resultat;
}

SelectionRapports annee(const QList<int>& cles, int an) {
    SelectionRapports s;
    s.ListeNoVehicule = cles;
    s.periode = PeriodeRapport::Annee;
    s.annee = an;
    return s;
}

QStringList rendreDepenses(BaseVehicules& base, const SelectionRapports& s, bool sansDetail = false) {
    Rapport rapport(DefinitionVehicules(), base.contexte);
    if (!PreparerRapportDepenses(rapport, s, sansDetail)) return {};
    return RendrePdf(rapport, base.dossier);
}

QStringList rendreRevenus(BaseVehicules& base, const SelectionRapports& s, bool sansDetail = false) {
    Rapport rapport(DefinitionRapportRevenus(), base.contexte);
    if (!PreparerRapportRevenus(rapport, s, sansDetail)) return {};
    return RendrePdf(rapport, base.dossier);
}

} // namespace

class TestRapportsDepensesRevenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // Year 2025, every kind: each record its own line, the two identical
    // fill-ups included; the repair of 31 December counts and the one of 2024
    // does not; the tyres, bought in 2024 only, show their heading and no
    // line; a vehicle without an expense or a group prints its heading.
    void depensesDeLAnnee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        const QStringList pages = rendreDepenses(base, annee({f.v12, f.v11}, 2025));
        QVERIFY(!pages.isEmpty());
        const QString texte = pages.join(QLatin1Char('\n'));

        QVERIFY2(texte.contains("Dépenses par véhicule") && texte.contains("Année 2025"), qPrintable(texte));
        QVERIFY2(texte.contains("Pleins d'Essence, changements d'huile, réparations, achat de pneus, autres "
                                "frais, locations"),
                 qPrintable(texte));
        QCOMPARE(lignesAvec(pages, "P-1").size(), 2);
        QCOMPARE(lignesAvec(pages, "P-1").first(),
                 "10/03/2025 1 500 40.50 l Garage Est Lyon - Rhône P-1 50.30");
        QCOMPARE(lignesAvec(pages, "R-31").size(), 1);
        QCOMPARE(lignesAvec(pages, "R-24").size(), 0);
        QCOMPARE(lignesAvec(pages, "A-1").first(), "01/01/2025 N/A Péage A-1 12.40"); // supplier gone
        QCOMPARE(lignesAvec(pages, "L-7").first(), "01/07/2025 N/A N/A N/A Juillet L-7 1 000.00");
        // Kinds in the order of their check boxes, oil changes absent.
        QCOMPARE(lignesAvec(pages, "Frais d'Essence").size(), 1);
        QCOMPARE(texte.count("Ch. d'huile"), 0);
        QVERIFY(texte.indexOf("Frais d'Essence") < texte.indexOf("Reparations"));
        QVERIFY(texte.indexOf("Reparations") < texte.indexOf("Achat de pneus"));
        QCOMPARE(montantsApres(pages, "Total :"),
                 QStringList({"100.60", "200.00", "0.00", "12.40", "1 000.00"}));
        QCOMPARE(montantsApres(pages, "Total du véhicule :"), QStringList({"1 313.00", "0.00"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList({"1 313.00"}));
        // Vehicle 11 before 12, whatever the selection's order; 12 has no group.
        QCOMPARE(lignesAvec(pages, "Véhicule :"),
                 QStringList({"Véhicule : 11 - Volvo - FH11 - 2020", "Véhicule : 12 - Volvo - FH12 - 2020"}));
        QCOMPARE(lignesAvec(pages, "Groupe :"),
                 QStringList({"Classe : Camion Groupe : Nord", "Classe : Camion Groupe :"}));
        // A fill-up without city or province: an empty description, no lone " - ".
        QCOMPARE(lignesAvec(rendreDepenses(base, annee({f.v13}, 2025)), "P-13"),
                 QStringList{"05/05/2025 P-13 30.00"});
    }

    // The fuel bought, its reading and its cost in the workstation's
    // separators, the volume unit beside the quantity.
    void nombresSelonLePoste_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("virgule"); // "," and U+202F, else "." and ","
        QTest::addColumn<QString>("unite");
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("French") << "FRA" << true << "l"
                                << QStringList{"10/03/2025 1 500 40,50 l Garage Est Lyon - Rhône P-1 50,30",
                                               "02/04/2025 123 457 1 234,50 l P-2 2 345 678,90"};
        QTest::newRow("English") << "ANG" << false << "gal"
                                 << QStringList{
                                        "10/03/2025 1 500 40.50 gal Garage Est Lyon - Rhône P-1 50.30",
                                        "02/04/2025 123 457 1 234.50 gal P-2 2 345 678.90"};
        QTest::newRow("Serbian") << "SER" << true << "l"
                                 << QStringList{"10/03/2025 1 500 40,50 l Garage Est Lyon - Rhône P-1 50,30",
                                                "02/04/2025 123 457 1 234,50 l P-2 2 345 678,90"};
    }

    void nombresSelonLePoste() {
        QFETCH(QString, langue);
        QFETCH(bool, virgule);
        QFETCH(QString, unite);
        QFETCH(QStringList, lignes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        const FlotteDepenses f(c);
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", f.v11},
                 {"peDate", QDate(2025, 4, 2)},
                 {"peOdometre", 123456.7},
                 {"peQte", 1234.5},
                 {"peCout", 2345678.9},
                 {"peNoFacture", "P-2"}},
                "peNoSeq");
        c.CodeLangue = langue;
        c.UniteVolume = unite;
        c.SeparateurDecimal = virgule ? "," : ".";
        c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
        SelectionRapports s = annee({f.v11}, 2025);
        s.elements = {true, false, false, false, false, false};
        QStringList pages = rendreDepenses(base, s);
        for (QString& page : pages)
            page.replace(QChar(0x202F), ' ').replace(QChar(0xA0), ' ');
        QCOMPARE(lignesAvec(pages, " P-1 ").first(), lignes.at(0));
        QCOMPARE(lignesAvec(pages, " P-2 ").first(), lignes.at(1));
    }

    // The period and the ticked kinds decide the lines and the grand total.
    void periodesEtGenres_data() {
        QTest::addColumn<int>("periode");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QList<int>>("genres");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<QString>("total");
        const QList<int> tous{0, 1, 2, 3, 4, 5};
        QTest::newRow("year") << 0 << QDate() << QDate() << tous << 5 << "1 313.00";
        QTest::newRow("31 December alone")
            << 1 << QDate(2025, 12, 31) << QDate(2025, 12, 31) << tous << 1 << "200.00";
        QTest::newRow("all dates") << 2 << QDate() << QDate() << tous << 7 << "2 712.00";
        QTest::newRow("repairs only, all dates")
            << 2 << QDate() << QDate() << QList<int>{2} << 2 << "1 199.00";
        QTest::newRow("no kind") << 0 << QDate() << QDate() << QList<int>{} << 0 << "0.00";
    }

    void periodesEtGenres() {
        QFETCH(int, periode);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QList<int>, genres);
        QFETCH(int, lignes);
        QFETCH(QString, total);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        SelectionRapports s = annee({f.v11}, 2025);
        s.periode = static_cast<PeriodeRapport>(periode);
        s.debut = debut;
        s.fin = fin;
        for (int g = 0; g < NombreGenresDepense; ++g)
            s.elements.at(g) = genres.contains(g);
        const InstructionVehiculesRapport r = RequeteDepenses(base.contexte, s);
        QCOMPARE(Compter(base.contexte, "SELECT COUNT(DetailCle) FROM (" + r.texte() + ")", r.valeurs()),
                 lignes);
        const QStringList pages = rendreDepenses(base, s);
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{total});
        QCOMPARE(lignesAvec(pages, "Total :").size(), genres.size() - (genres.contains(1) ? 1 : 0));
        if (genres.isEmpty()) { // the list of kinds shown is empty
            const QStringList l = lignesAvec(pages, "Dépenses a");
            QVERIFY2(l.size() == 1 && l.first().endsWith("es :"), qPrintable(l.join('\n')));
        }
    }

    // Decimals hidden: every amount prints as a whole number.
    void nombresEntiers() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        base.contexte.NePasAfficherDecimales = "1";
        const QStringList pages = rendreDepenses(base, annee({f.v11}, 2025));
        QCOMPARE(lignesAvec(pages, "P-1").first(), "10/03/2025 1 500 40.50 l Garage Est Lyon - Rhône P-1 50");
        QCOMPARE(montantsApres(pages, "Total :"), QStringList({"101", "200", "0", "12", "1 000"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"1 313"});
    }

    // Without detail each kind is one line: its label and its total.
    void sansDetail() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        const QStringList pages = rendreDepenses(base, annee({f.v11}, 2025), true);
        QCOMPARE(lignesAvec(pages, "P-1").size(), 0);
        QCOMPARE(lignesAvec(pages, "Fournisseur").size(), 0);
        QCOMPARE(lignesAvec(pages, "Frais d'Essence"), QStringList{"Frais d'Essence Total : 100.60 $"});
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"1 313.00"});
    }

    // A user limited to group Nord gets vehicle 11 only, though 13 is
    // selected too; revenues likewise.
    void groupesDeLUsager() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        AjouterRevenu(base.contexte, f.v13, 0, 2, QDateTime(), QDate(2025, 2, 2), 70, "RV-13");
        LimiterAuGroupe(base.contexte, f.nord);
        QStringList pages = rendreDepenses(base, annee({f.v11, f.v13}, 2025));
        QCOMPARE(lignesAvec(pages, "Véhicule :").size(), 1);
        QCOMPARE(lignesAvec(pages, "P-13").size(), 0);
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"1 313.00"});
        pages = rendreRevenus(base, annee({f.v11, f.v13}, 2025));
        QCOMPARE(lignesAvec(pages, "Véhicule :").size(), 0);
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"0.00"});
    }

    // English captions, the class caption of the edition, the kind labels;
    // a code without texts prints the design texts and still a period.
    void langues_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("textes");
        QTest::newRow("ANG") << "ANG" << QStringList{"Expenses/vehicle",
                                                     "Year 2025",
                                                     "Fuel, oil changes, repairs",
                                                     "Driver's alert # : Camion",
                                                     "Fuel fees",
                                                     "Cost($)",
                                                     "Total cost for this vehicle :"};
        QTest::newRow("LA2") << "LA2"
                             << QStringList{"Dépenses par véhicule", "Année 2025",      "Pleins d'Essence",
                                            "Classe : Camion",       "Frais d'Essence", "Coût",
                                            "Total du véhicule :"};
    }

    void langues() {
        QFETCH(QString, langue);
        QFETCH(QStringList, textes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        base.contexte.CodeLangue = langue;
        base.contexte.LibelleClasseRech = "Driver's alert # :";
        const QString texte = rendreDepenses(base, annee({f.v11}, 2025)).join('\n').simplified();
        for (const QString& t : textes)
            QVERIFY2(texte.contains(t), qPrintable(t + "\n" + texte));
    }

    // Vehicle 11: a rental starting in 2025 whose other-date field holds
    // 2024, a revenue of 31 December without a client, a rental of 2024
    // whose other-date field holds 2025; vehicle 12 has no revenue; vehicle
    // 13's only revenue is of 2023.
    void revenusDeLAnnee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        const int client = Inserer(base.contexte, "Clients", {{"clNom", "Transports Roy"}}, "clNoSeq");
        AjouterRevenu(base.contexte, f.v11, client, 1, QDateTime(QDate(2025, 5, 1), QTime(10, 0)),
                      QDate(2024, 1, 1), 1300, "RV-1");
        AjouterRevenu(base.contexte, f.v11, 0, 2, QDateTime(), QDate(2025, 12, 31), 50, "RV-2");
        AjouterRevenu(base.contexte, f.v11, client, 1, QDateTime(QDate(2024, 12, 31), QTime(23, 0)),
                      QDate(2025, 6, 6), 999, "RV-3");
        AjouterRevenu(base.contexte, f.v13, client, 2, QDateTime(), QDate(2023, 3, 3), 5, "RV-4");

        const QStringList pages = rendreRevenus(base, annee({f.v11, f.v12, f.v13}, 2025));
        const QString texte = pages.join('\n');
        QVERIFY2(texte.contains("Revenus par véhicule") && texte.contains("Année 2025"), qPrintable(texte));
        QCOMPARE(lignesAvec(pages, "RV-1"),
                 QStringList{"01/05/2025 Transports Roy Loc. RV-1 RV-1 7.50 1 300.00"});
        QCOMPARE(lignesAvec(pages, "RV-2"), QStringList{"31/12/2025 Loc. RV-2 RV-2 7.50 50.00"});
        QCOMPARE(lignesAvec(pages, "RV-3").size(), 0);
        QCOMPARE(lignesAvec(pages, "RV-4").size(), 0);
        QCOMPARE(lignesAvec(pages, "Véhicule :").size(), 2); // 11 and 13, not 12
        QCOMPARE(montantsApres(pages, "Total :"), QStringList({"1 300.00", "50.00", "0.00"}));
        QCOMPARE(montantsApres(pages, "Total du véhicule :"), QStringList({"1 350.00", "0.00"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"1 350.00"});
        QCOMPARE(lignesAvec(pages, "Revenus de location").size(), 1);
        QCOMPARE(lignesAvec(pages, "Autres types de revenus").size(), 2);

        // Whole numbers do not apply to this report; no detail folds the types.
        base.contexte.NePasAfficherDecimales = "1";
        base.contexte.CodeLangue = "ANG";
        const QStringList plies = rendreRevenus(base, annee({f.v11}, 2025), true);
        QCOMPARE(lignesAvec(plies, "RV-1").size(), 0);
        QCOMPARE(lignesAvec(plies, "Rental incomes"), QStringList{"Rental incomes Total : 1 300.00 $"});
        QCOMPARE(montantsApres(plies, "Grand total :"), QStringList{"1 350.00"});
    }

    // The buttons of the reports window: a preview for the selected
    // vehicles, a warning and nothing else without a selection.
    void boutonsDeLaFenetre_data() {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("expenses") << "Cmd_Print(0)";
        QTest::newRow("revenues") << "Cmd_PrintRevenus(0)";
    }

    void boutonsDeLaFenetre() {
        QFETCH(QString, bouton);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteDepenses f(base.contexte);
        base.contexte.Indicateurs.fixer("RentMod", true);
        Frm_Rapports fenetre(base.contexte, nullptr, [] { return QDate(2025, 6, 1); });
        auto* b = fenetre.findChild<QPushButton*>(bouton);
        QVERIFY(b && b->isEnabled());
        QVERIFY(fenetre.findChild<QPushButton*>(QString(bouton).replace("(0)", "(1)"))->isEnabled());

        fenetre.fpSpread1()->clearSelection();
        b->click();
        QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
        QVERIFY(apercusOuverts().isEmpty());

        fenetre.fpSpread1()->ajouterBloc(0, 0);
        b->click();
        QCOMPARE(base.textesMontres().size(), 1);
        const QList<QPrintPreviewDialog*> apercus = apercusOuverts();
        QCOMPARE(apercus.size(), 1);
        for (QPrintPreviewDialog* a : apercus)
            a->close();
    }
};

QTEST_MAIN(TestRapportsDepensesRevenus)
#include "TestRapportsDepensesRevenus.moc"
