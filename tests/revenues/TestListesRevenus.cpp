// The two revenue lists: the vehicle-number box matches the whole number
// only (a star matches nothing), a revenue of the other kind shows "N/A" for
// its rental moments, Add needs a vehicle, and a simple revenue is saved,
// changed and found again; both grids show a stored time and amount as the
// numbers they are under every desktop's marks.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "revenues/DelegueRevenus.h"
#include "revenues/Frm_Revenus.h"
#include "revenues/Frm_RevenusSimple.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

// A fixed day, so that the stored moments and the expected dates do not depend on when the tests
// run.
const QDate jour(2026, 12, 13);

// Three vehicles numbered 12, 120 and 7 with one revenue of each list.
void Remplir(const Contexte& c) {
    const int client = Inserer(c, "Clients", {{"clNom", "Alpha"}}, "clNoSeq");
    // 120 begins with 12, so a box that matched prefixes would find two rows for "12" where the
    // whole number finds one.
    for (int numero : {12, 120, 7}) {
        const int v = AjouterVehicule(c, {{"veNumero", numero}, {"veFabricant", "Renault"}});
        // Number 7 gets type 2, the other two type 1. Its rental start is filled in like theirs,
        // so an "N/A" for it comes from the type and not from an empty start.
        Inserer(c, "Revenus",
                {{"rvNoVehicule", v},
                 {"rvNoClient", client},
                 {"rvTypeRevenu", numero == 7 ? 2 : 1},
                 {"rvDebutLocation", QDateTime(jour, QTime(8, 0))},
                 {"rvMontant", 1234.5}},
                "rvNoSeq");
        Inserer(c, "RevenusSimple", {{"rsNoVehicule", v}, {"rsDate", jour}, {"rsMontant", 10.0}}, "rsNoSeq");
    }
}

// The text a grid shows in a cell, through the column's delegate.
QString TexteAffiche(GrilleListe* grille, int ligne, int colonne) {
    // The cast finds out whether the column has a DelegueRevenus. With any other delegate, the
    // model's own display text is the answer.
    QStyleOptionViewItem option;
    const QModelIndex index = grille->model()->index(ligne, colonne);
    auto* delegue = dynamic_cast<DelegueRevenus*>(grille->itemDelegateForIndex(index));
    if (!delegue) return index.data().toString();
    // initStyleOption() is where a Qt delegate puts the final text into the option, so the cell
    // can be read without painting the grid.
    delegue->initStyleOption(&option, index);
    return option.text;
}

} // namespace

// QtTest calls init() and cleanup() around each test function and each of its data rows, so
// records, settings and messages left by one row cannot reach the next.
class TestListesRevenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        // When a check fails in init(), QtTest skips the test function, which would otherwise work
        // on a database that did not open.
        QVERIFY(base_->ouverte());
    }
    // The windows are locals of the test functions, so they are gone before the Contexte they were
    // built on is destroyed here.
    void cleanup() { base_.reset(); }

    void numeroDeVehicule_data();
    void numeroDeVehicule();
    void autreTypeSansMomentsDeLocation();
    void nombresSousChaqueBureau_data();
    void nombresSousChaqueBureau();
    void ajoutSansVehicule();
    void revenuSimpleEnregistre();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// Five typed texts for each of the two lists, ten rows in all, each run on the three revenues from
// Remplir(). "1" finds 0 although both 12 and 120 begin with it.
void TestListesRevenus::numeroDeVehicule_data() {
    QTest::addColumn<bool>("simples");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("lignes");
    for (bool simples : {false, true}) {
        const char* liste = simples ? "simple" : "rental";
        // The list's word goes into the row name, which keeps the two halves of the table apart in
        // the results.
        QTest::addRow("%s: empty", liste) << simples << "" << 3;
        QTest::addRow("%s: 12 is not 120", liste) << simples << "12" << 1;
        QTest::addRow("%s: a prefix finds nothing", liste) << simples << "1" << 0;
        QTest::addRow("%s: a star matches nothing", liste) << simples << "*" << 0;
        QTest::addRow("%s: 12 and a star", liste) << simples << "12*" << 0;
    }
}

void TestListesRevenus::numeroDeVehicule() {
    QFETCH(bool, simples);
    QFETCH(QString, saisie);
    QFETCH(int, lignes);
    Contexte& c = base_->contexte;
    Remplir(c);
    std::unique_ptr<FenetreListe> fenetre;
    if (simples)
        fenetre = std::make_unique<Frm_RevenusSimple>(c);
    else
        fenetre = std::make_unique<Frm_Revenus>(c);
    // The list is loaded first, then the text is set, then RefreshRequete() is called, so the
    // count read next belongs to the typed text.
    fenetre->charger();
    fenetre->liste()->boite(0)->setText(saisie);
    fenetre->RefreshRequete();
    QCOMPARE(fenetre->lTotalRecords(), lignes);
    // The other boxes match prefixes, upper-cased.
    fenetre->liste()->boite(0)->clear();
    // The number box had to be emptied first: with "1" left in it the count would stay at 0. "ren"
    // then finds the Renault of all three vehicles.
    fenetre->liste()->boite(1)->setText("ren");
    fenetre->RefreshRequete();
    QCOMPARE(fenetre->lTotalRecords(), 3);
}

void TestListesRevenus::autreTypeSansMomentsDeLocation() {
    Contexte& c = base_->contexte;
    // Both grouping marks are set before the window is built, so that 1234.5 can be expected as "1
    // 234.50".
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = " ";
    Remplir(c);
    Frm_Revenus fenetre(c);
    fenetre.charger();
    fenetre.liste()->boite(0)->setText("7");
    fenetre.RefreshRequete();
    QCOMPARE(fenetre.lTotalRecords(), 1);
    // The "N/A" covers columns 3 and 5, while the amount in column 6 is shown for this kind of
    // revenue too.
    QCOMPARE(TexteAffiche(fenetre.grille(), 0, 3), QString("N/A"));
    QCOMPARE(TexteAffiche(fenetre.grille(), 0, 5), QString("N/A"));
    QCOMPARE(TexteAffiche(fenetre.grille(), 0, 6), QString("1 234.50"));
    QCOMPARE(fenetre.grille()->model()->headerData(6, Qt::Horizontal).toString(),
             QString("Montant(%1)").arg(c.UniteDevise));
    fenetre.liste()->boite(0)->setText("12");
    fenetre.RefreshRequete();
    QVERIFY(TexteAffiche(fenetre.grille(), 0, 3) != QString("N/A"));
    // The setting changes while the window is open and nothing is refreshed, so the cell's text
    // has to follow the setting when it is asked for: 1234.5 turns into "1 235".
    c.NePasAfficherDecimales = "1";
    QCOMPARE(TexteAffiche(fenetre.grille(), 0, 6), QString("1 235"));
}

void TestListesRevenus::nombresSousChaqueBureau_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("heures");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("simple");
    // Where the point groups thousands, the stored "2.25" is still two hours
    // and a quarter.
    QTest::newRow("sr@latin") << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia) << "2,25"
                              << "90,00"
                              << "1.234,50";
    QTest::newRow("vi_VN") << QLocale(QLocale::Vietnamese, QLocale::Vietnam) << "2,25"
                           << "90,00"
                           << "1.234,50";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "2,25"
                           << "90,00"
                           << "1.234,50";
    // French groups thousands with the narrow no-break space U+202F, written by its code because
    // it cannot be told from a plain space in the source.
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "2,25"
                           << "90,00"
                           << "1" + QString(QChar(0x202F)) + "234,50";
    // British grouping is a comma, yet a space is expected between 1 and 234; the decimal point
    // stays.
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "2.25"
                           << "90.00"
                           << "1 234.50";
}

void TestListesRevenus::nombresSousChaqueBureau() {
    QFETCH(QLocale, locale);
    QFETCH(QString, heures);
    QFETCH(QString, montant);
    QFETCH(QString, simple);
    Contexte& c = base_->contexte;
    // The marks as the program reads them from the desktop's locale.
    c.SeparateurDecimal = LireInfoLocale(LOCALE_SDECIMAL, "USER", locale);
    c.SeparateurMilliers = LireInfoLocale(LOCALE_STHOUSAND, "USER", locale);
    c.SeparateurMilliersMonetaire = LireInfoLocale(LOCALE_SMONTHOUSANDSEP, "USER", locale);
    const int client = Inserer(c, "Clients", {{"clNom", "Alpha"}}, "clNoSeq");
    // The rate agrees with the stored figures: 2 h 15 is 2.25 hours, and 2.25 x 40 = 90.
    const int v = AjouterVehicule(c, {{"veNumero", 40}, {"veTauxHoraireFacturation", 40.0}});
    // A rental from 08:00 to 10:15 at 40 an hour, as its dialog stores it.
    Inserer(c, "Revenus",
            {{"rvNoVehicule", v},
             {"rvNoClient", client},
             {"rvTypeRevenu", 1},
             {"rvDebutLocation", QDateTime(jour, QTime(8, 0))},
             {"rvRetourLocation", QDateTime(jour, QTime(10, 15))},
             {"rvTotalHeures", 2.25},
             {"rvMontant", 90.0}},
            "rvNoSeq");
    // 2.25 and 90 have no thousands, so this amount is the one that shows the grouping mark.
    Inserer(c, "RevenusSimple", {{"rsNoVehicule", v}, {"rsDate", jour}, {"rsMontant", 1234.5}}, "rsNoSeq");

    Frm_Revenus location(c);
    location.charger();
    QCOMPARE(location.lTotalRecords(), 1);
    // Read as text under a locale whose point groups thousands, "2.25" would become 225; the
    // expected text rules that out.
    QCOMPARE(TexteAffiche(location.grille(), 0, 5), heures);
    QCOMPARE(TexteAffiche(location.grille(), 0, 6), montant);
    Frm_RevenusSimple simples(c);
    simples.charger();
    QCOMPARE(simples.lTotalRecords(), 1);
    QCOMPARE(TexteAffiche(simples.grille(), 0, 3), simple); // the amount
}

// No vehicle is added, so both lists must refuse Add with a message before a dialog is built for
// display.
void TestListesRevenus::ajoutSansVehicule() {
    Contexte& c = base_->contexte;
    for (bool simples : {false, true}) {
        std::unique_ptr<FenetreListe> fenetre;
        if (simples)
            fenetre = std::make_unique<Frm_RevenusSimple>(c);
        else
            fenetre = std::make_unique<Frm_Revenus>(c);
        fenetre->charger();
        bool ouvert = false;
        // This replaces the showing of the dialog: the test does not wait on a window and learns
        // whether one would have opened.
        fenetre->montrerDialogue = [&](FenetreAjoutModif&) { ouvert = true; };
        fenetre->Cmd_Ajouter_Click();
        QVERIFY(!ouvert);
    }
    // Both lists run on the same base, so their messages add up: one each.
    QCOMPARE(base_->messages.montres.size(), 2);
    QVERIFY(base_->textesMontres().first().startsWith("Aucun véhicule"));
}

void TestListesRevenus::revenuSimpleEnregistre() {
    Contexte& c = base_->contexte;
    // A first vehicle is there so that the saved key proves the choice made in the box, not a
    // default on the first entry.
    AjouterVehicule(c, {{"veNumero", 1}});
    const int v = AjouterVehicule(c, {{"veNumero", 2}});
    Frm_RevenusSimple fenetre(c);
    fenetre.charger();
    // One function serves both Add and Modify; EtatEnreg tells them apart, 2 being the new record.
    // In each case a refused save leaves the dialog visible, then a corrected one goes through.
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) {
        d.show();
        auto& dialogue = static_cast<Frm_RevenusSimpleAjoutModif&>(d);
        if (fenetre.EtatEnreg == 2) {
            // The vehicle is looked up by its key, as its position depends on how the box is
            // filled.
            dialogue.Cmb_Vehicule()->setCurrentIndex(dialogue.Cmb_Vehicule()->findData(v));
            dialogue.DTPick_Date()->setDate(jour);
            dialogue.Txt_Description()->setText("Publicité sur le camion");
            dialogue.Txt_Ref()->setText(QString(51, 'r')); // too long: refused, then shortened
            dialogue.Txt_Montant()->setText("250.75");
            dialogue.Cmd_Enreg_Click();
            QVERIFY(dialogue.isVisible());
            dialogue.Txt_Ref()->setText("P-1");
        } else {
            dialogue.Txt_Montant()->setText("abc");
            dialogue.Cmd_Enreg_Click();
            QVERIFY(dialogue.isVisible());
            dialogue.Txt_Montant()->setText("300");
        }
        dialogue.Cmd_Enreg_Click();
    };
    fenetre.Cmd_Ajouter_Click();
    QCOMPARE(fenetre.lTotalRecords(), 1);
    // After Add the new revenue is expected to be the active row, which gives the key for the
    // checks below.
    const int cle = fenetre.liste()->cleLigne(fenetre.grille()->ligneActive()).toInt();
    QCOMPARE(Valeur(c, "SELECT rsMontant FROM RevenusSimple WHERE rsNoSeq = ?", {cle}).toDouble(), 250.75);
    QCOMPARE(Valeur(c, "SELECT rsRef FROM RevenusSimple WHERE rsNoSeq = ?", {cle}).toString(),
             QString("P-1"));
    QCOMPARE(Valeur(c, "SELECT rsNoVehicule FROM RevenusSimple WHERE rsNoSeq = ?", {cle}).toInt(), v);
    fenetre.grille()->ajouterBloc(0, 0);
    fenetre.Cmd_Modifier_Click();
    QCOMPARE(Valeur(c, "SELECT rsMontant FROM RevenusSimple WHERE rsNoSeq = ?", {cle}).toDouble(), 300.0);
    QCOMPARE(base_->messages.montres.size(), 2); // the long reference, then the amount
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc is included below because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestListesRevenus)
#include "TestListesRevenus.moc"
