// The parts-used report on a small fleet rendered to PDF and read back: lines
// at the price recorded on the repair line, suppliers since removed, a vehicle
// without a group, the period's last day, a user restricted to a group, the
// captions and supplier types of each language, and its buttons in the
// reports window.
#include "DonneesVehicules.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "reports/Frm_Rapports.h"
#include "reports/Rapport.h"
#include "reports/RapportListePieces.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Flotte {
    int nord = 0;       // vehicle 1, group "Nord"
    int sansGroupe = 0; // vehicle 2, no group
    int autre = 0;      // vehicle 3, group "Sud", never selected
    int groupeNord = 0;
};

int ligne(const Contexte& c, int reparation, int type, int piece, double qte, double coutUn) {
    return Inserer(c, "DetailReparation",
                   {{"drNoReparation", reparation},
                    {"drTypeFrais", type},
                    {"drNoPiece", piece},
                    {"drQte", qte},
                    {"drCoutUn", coutUn}},
                   "drNoSeq");
}

int reparation(const Contexte& c, int vehicule, const QDate& date, int fournisseur) {
    return Inserer(
        c, "Reparations",
        {{"reNoVehicule", vehicule}, {"reDate", date}, {"reNoFournisseur", fournisseur}, {"reCout", 0}},
        "reNoSeq");
}

// Three suppliers (a garage, a retailer and a service station removed at the
// end), three parts, and repairs of 2024 and 2025. The filter's price rose
// from 10 to 99 after its lines; the garage where vehicle 1 was repaired and
// the station that sold part P-300 no longer exist.
Flotte flotte(const Contexte& c) {
    const QSqlDatabase db = c.ConnexionDBase();
    for (const char* table : {"DetailReparation", "Reparations", "Pieces", "Vehicules"})
        ExecuterSql(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    Flotte f;
    f.groupeNord = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    const int sud = Inserer(c, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
    f.nord = AjouterVehicule(c, {{"veNumero", 1}, {"veFabricant", "Fiat"}});
    f.sansGroupe = AjouterVehicule(c, {{"veNumero", 2}, {"veFabricant", "Iveco"}});
    f.autre = AjouterVehicule(c, {{"veNumero", 3}, {"veFabricant", "Renault"}});
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", f.groupeNord}, {"dgvNoVehicule", f.nord}}, "dgvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", sud}, {"dgvNoVehicule", f.autre}}, "dgvNoSeq");

    const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Martin"}, {"foType", 1}}, "foNoSeq");
    const int detaillant = Inserer(c, "Fournisseurs", {{"foNom", "Express"}, {"foType", 3}}, "foNoSeq");
    const int station = Inserer(c, "Fournisseurs", {{"foNom", "Ancienne"}, {"foType", 2}}, "foNoSeq");
    const int atelier = Inserer(c, "Fournisseurs", {{"foNom", "Atelier ferme"}, {"foType", 1}}, "foNoSeq");
    const int filtre =
        Inserer(c, "Pieces",
                {{"piNumero", "P-100"}, {"piDescription", "Filtre"}, {"piCout", 10}, {"piNoFourn", garage}},
                "piNoSeq");
    const int plaquettes = Inserer(
        c, "Pieces",
        {{"piNumero", "P-200"}, {"piDescription", "Plaquettes"}, {"piCout", 50}, {"piNoFourn", detaillant}},
        "piNoSeq");
    const int courroie = Inserer(
        c, "Pieces",
        {{"piNumero", "P-300"}, {"piDescription", "Courroie"}, {"piCout", 7.5}, {"piNoFourn", station}},
        "piNoSeq");

    const int r1 = reparation(c, f.nord, QDate(2024, 3, 10), atelier);
    ligne(c, r1, 1, filtre, 2, 10);
    ligne(c, r1, 1, filtre, 1, 10);       // the same part twice in one repair: two lines
    ligne(c, r1, 2, 0, 3, 100);           // labour: not a part
    ligne(c, r1, 3, plaquettes, 1, 1000); // another cost naming a part: not a part line
    ligne(c, r1, 1, plaquettes, 1, 45);
    const int r2 = reparation(c, f.sansGroupe, QDate(2024, 12, 31), garage);
    ligne(c, r2, 1, courroie, 4, 7.5);
    const int r3 = reparation(c, f.nord, QDate(2025, 1, 1), garage);
    ligne(c, r3, 1, plaquettes, 1, 50);
    const int r4 = reparation(c, f.autre, QDate(2024, 5, 5), garage);
    ligne(c, r4, 1, plaquettes, 10, 50);

    ExecuterSql(db, "UPDATE Pieces SET piCout = 99 WHERE piNoSeq = ?", {filtre});
    ExecuterSql(db, "DELETE FROM Fournisseurs WHERE foNoSeq IN (?, ?)", {station, atelier});
    return f;
}

SelectionRapports annee(int an, const QList<int>& vehicules) {
    SelectionRapports s;
    s.periode = PeriodeRapport::Annee;
    s.annee = an;
    s.ListeNoVehicule = vehicules;
    return s;
}

// Each detail line as "number quantity unit-cost line-cost", in print order.
QStringList lignesPieces(const QStringList& pages) {
    static const QRegularExpression detail(
        QStringLiteral("\\s(\\S+)\\s+(P-[0-9]+)\\s+\\S+\\s+([0-9 ]+\\.[0-9]{2}|[0-9 ]+)\\s+([0-9 "
                       "]+\\.[0-9]{2}|[0-9 ]+)\\s*$"));
    QStringList resultat;
    for (const QString& page : pages)
        for (const QString& l : page.split(QLatin1Char('\n'))) {
            const auto m = detail.match(l);
            if (m.hasMatch())
                resultat << QStringList{m.captured(2), m.captured(1), m.captured(3).trimmed(),
                                        m.captured(4).trimmed()}
                                .join(QLatin1Char(' '));
        }
    return resultat;
}

// The supplier headings, in print order.
QStringList fournisseurs(const QStringList& pages, const QString& libelle = QStringLiteral("Fournisseur :")) {
    QStringList resultat;
    for (const QString& page : pages)
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (l.contains(libelle)) resultat << l.mid(l.indexOf(libelle) + libelle.size()).trimmed();
    return resultat;
}

} // namespace

class TestListePieces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // 2024 for vehicles 1 and 2: each line at its recorded price, the lines
    // of a removed supplier under an empty heading, the repair at a removed
    // garage and the vehicle without a group included, 31 December counted,
    // 2025 and the unselected vehicle left out.
    void lignesEtTotaux() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        Rapport rapport(DefinitionListePieces(), base.contexte);
        QVERIFY(PreparerListePieces(rapport, annee(2024, {f.sansGroupe, f.nord})));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(pages.size(), 1);
        const QString texte = pages.join("");
        QVERIFY2(texte.contains("Liste de pièces utilisées") && texte.contains("Année 2024"),
                 qPrintable(texte));
        QVERIFY2(texte.contains("Coût un.($)") && texte.contains("Coût tot.($)"), qPrintable(texte));

        QCOMPARE(fournisseurs(pages), (QStringList{"", "Détaillant - Express", "Garage - Martin"}));
        QCOMPARE(lignesPieces(pages), (QStringList{"P-300 4.00 7.50 30.00", "P-200 1.00 45.00 45.00",
                                                   "P-100 2.00 10.00 20.00", "P-100 1.00 10.00 10.00"}));
        QCOMPARE(montantsApres(pages, "Total :"), (QStringList{"30.00", "45.00", "30.00"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"105.00"});
        QVERIFY(!texte.contains("99.00") && !texte.contains("1 000"));
    }

    void periodes_data() {
        QTest::addColumn<int>("periode");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<int>("lignes");
        QTest::newRow("2024") << int(PeriodeRapport::Annee) << "105.00" << 4;
        QTest::newRow("tout") << int(PeriodeRapport::Tout) << "155.00" << 5;
        QTest::newRow("31 decembre seul") << int(PeriodeRapport::Dates) << "30.00" << 1;
    }

    // The period on the repair date, its end day counted whole.
    void periodes() {
        QFETCH(int, periode);
        QFETCH(QString, grandTotal);
        QFETCH(int, lignes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        SelectionRapports s = annee(2024, {f.nord, f.sansGroupe});
        s.periode = PeriodeRapport(periode);
        s.debut = s.fin = QDate(2024, 12, 31);
        Rapport rapport(DefinitionListePieces(), base.contexte);
        QVERIFY(PreparerListePieces(rapport, s));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{grandTotal});
        QCOMPARE(lignesPieces(pages).size(), lignes);
    }

    // A user limited to the group "Nord" gets vehicle 1's lines only, even
    // with vehicle 2 (no group) and vehicle 3 (another group) in the keys.
    void usagerRestreint() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        Contexte& c = base.contexte;
        LimiterAuGroupe(c, f.groupeNord);
        Rapport rapport(DefinitionListePieces(), c);
        QVERIFY(PreparerListePieces(rapport, annee(2024, {f.nord, f.sansGroupe, f.autre})));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(fournisseurs(pages), (QStringList{"Détaillant - Express", "Garage - Martin"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"75.00"});
    }

    void langues_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("fournisseur");
        QTest::addColumn<QString>("detaillant");
        QTest::addColumn<QString>("periode");
        QTest::newRow("ANG") << "ANG"
                             << "Installed part's list"
                             << "Vendor :"
                             << "Retailer - Express"
                             << "Year 2024";
        QTest::newRow("ESP") << "ESP"
                             << "Lista de piezas utilizadas"
                             << "Proveedor :"
                             << "Tienda - Express"
                             << "Año 2024";
        QTest::newRow("VIE") << "VIE"
                             << "Danh sach phu tung da dung"
                             << "Nha cung cap :"
                             << "Nguoi ban le - Express"
                             << "Nam 2024";
        // A code without texts prints the design texts throughout.
        QTest::newRow("LA2") << "LA2"
                             << "Liste de pièces utilisées"
                             << "Fournisseur :"
                             << "Détaillant - Express"
                             << "Année 2024";
    }

    void langues() {
        QFETCH(QString, langue);
        QFETCH(QString, titre);
        QFETCH(QString, fournisseur);
        QFETCH(QString, detaillant);
        QFETCH(QString, periode);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        base.contexte.CodeLangue = langue;
        Rapport rapport(DefinitionListePieces(), base.contexte);
        QVERIFY(PreparerListePieces(rapport, annee(2024, {f.nord})));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        const QString texte = pages.join("");
        QVERIFY2(texte.contains(titre) && texte.contains(periode), qPrintable(texte));
        QVERIFY2(fournisseurs(pages, fournisseur).contains(detaillant), qPrintable(texte));
    }

    // With decimals hidden the lines and sums print as whole numbers.
    // Quantities and amounts in the workstation's separators; a quantity as
    // wide as its column stays apart from the part number beside it.
    void nombresSelonLePoste_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("virgule"); // "," and U+202F, else "." and ","
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("French") << "FRA" << true
                                << QStringList{"4,00 P-300 Courroie 7,50 30,00",
                                               "1 234,50 P-200 Plaquettes 1 234,50 1 523 990,25"};
        QTest::newRow("English") << "ANG" << false
                                 << QStringList{"4.00 P-300 Courroie 7.50 30.00",
                                                "1 234.50 P-200 Plaquettes 1 234.50 1 523 990.25"};
        QTest::newRow("Serbian") << "SER" << true
                                 << QStringList{"4,00 P-300 Courroie 7,50 30,00",
                                                "1 234,50 P-200 Plaquettes 1 234,50 1 523 990,25"};
    }

    void nombresSelonLePoste() {
        QFETCH(QString, langue);
        QFETCH(bool, virgule);
        QFETCH(QStringList, lignes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        const Flotte f = flotte(c);
        const int piece = Valeur(c, "SELECT piNoSeq FROM Pieces WHERE piNumero = 'P-200'").toInt();
        ligne(c, reparation(c, f.sansGroupe, QDate(2024, 6, 1), 0), 1, piece, 1234.5, 1234.5);
        c.CodeLangue = langue;
        c.SeparateurDecimal = virgule ? "," : ".";
        c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
        Rapport rapport(DefinitionListePieces(), c);
        QVERIFY(PreparerListePieces(rapport, annee(2024, {f.sansGroupe})));
        QStringList pages = RendrePdf(rapport, base.dossier);
        for (QString& page : pages)
            page.replace(QChar(0x202F), ' ').replace(QChar(0xA0), ' ');
        QStringList trouvees;
        for (const QString& page : pages)
            for (const QString& l : page.split('\n'))
                if (l.contains("P-300") || l.contains("P-200")) {
                    // The quantity and the part number keep a gap of more than one blank.
                    QVERIFY2(l.contains(QRegularExpression("[0-9]\\s{2,}P-[23]00")), qPrintable(l));
                    const QString simple = l.simplified();
                    trouvees << simple.mid(simple.indexOf(' ') + 1); // after the date
                }
        QCOMPARE(trouvees, lignes);
    }

    // A quantity single precision keeps only nearly (1.3 is 1.29999995,
    // 2.675 is 2.67499995): each line prints the typed quantity and costs it
    // times its unit cost, and so do the totals.
    void quantitesSimplePrecision() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        const Contexte& c = base.contexte;
        ExecuterSql(c.ConnexionDBase(), "DELETE FROM DetailReparation");
        const int piece =
            Inserer(c, "Pieces", {{"piNumero", "P-900"}, {"piDescription", "Injecteur"}}, "piNoSeq");
        const int r = reparation(c, f.sansGroupe, QDate(2024, 6, 1), 0);
        ligne(c, r, 1, piece, 1.3, 1234.65);
        ligne(c, r, 1, piece, 2.675, 1000);
        Rapport rapport(DefinitionListePieces(), c);
        QVERIFY(PreparerListePieces(rapport, annee(2024, {f.sansGroupe})));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(lignesPieces(pages),
                 (QStringList{"P-900 1.30 1 234.65 1 605.05", "P-900 2.68 1 000.00 2 675.00"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"4 280.05"});
    }

    void jumeauxEntiers() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte f = flotte(base.contexte);
        base.contexte.NePasAfficherDecimales = "1";
        Rapport rapport(DefinitionListePieces(), base.contexte);
        QVERIFY(PreparerListePieces(rapport, annee(2024, {f.sansGroupe})));
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(lignesPieces(pages), QStringList{"P-300 4.00 8 30"});
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{"30"});
    }

    // The preview button opens the preview of the selected vehicles; with
    // none selected the window warns and nothing opens.
    void boutonsDeLaFenetre() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        Frm_Rapports fenetre(base.contexte);
        auto* apercu = fenetre.findChild<QPushButton*>("Cmd_PrintListePieces(0)");
        QVERIFY(apercu && apercu->isEnabled());
        QVERIFY(fenetre.findChild<QPushButton*>("Cmd_PrintListePieces(1)")->isEnabled());

        fenetre.fpSpread1()->clearSelection();
        apercu->click();
        QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
        QVERIFY(!fenetre.findChild<QPrintPreviewDialog*>());

        fenetre.fpSpread1()->ajouterBloc(0, 1);
        apercu->click();
        auto* dialogue = fenetre.findChild<QPrintPreviewDialog*>();
        QVERIFY(dialogue && dialogue->isVisible());
        QCOMPARE(base.textesMontres().size(), 1);
        dialogue->close();
    }
};

QTEST_MAIN(TestListePieces)
#include "TestListePieces.moc"
