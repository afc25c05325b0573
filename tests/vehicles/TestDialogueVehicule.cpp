// The vehicle dialog and its save on a real database: the defaults of a new
// vehicle, depreciation, purchase or lease, add and modify read back column by
// column, the uniqueness rules, the supplier, the reading of origin "VE",
// driving periods, a refused INSERT that leaves nothing behind, boxes read as
// typed (refused when they are not what they must be), and amounts shown
// without decimals saved with them.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "vehicles/Depreciation.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

namespace {

// Taken once at program start and compared with dates that the dialog and the save read for
// themselves, so the whole run has to fall within one day for these comparisons to hold.
const QDate aujourdhui = QDate::currentDate();

using Dialogue = Frm_ListeVehiculesAjoutModif;

// Sets a box, a note, a combo's text or a date by the control's name.
void poser(Dialogue& d, const QString& nom, const QVariant& valeur) {
    // A failed QVERIFY2 returns only from this helper. An unknown name is recorded as a failure
    // and no cast is tried, but the calling test goes on with its next line.
    QWidget* w = d.controle(nom);
    QVERIFY2(w, qPrintable(nom));
    // qobject_cast gives null for a control of another class, so the branches that do not fit do
    // nothing. setText emits textChanged but not textEdited, so whatever reacts only to textEdited
    // is not exercised through here.
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(valeur.toString());
    if (auto* n = qobject_cast<QPlainTextEdit*>(w)) n->setPlainText(valeur.toString());
    // An editable combo takes any text, even one absent from its list. A fixed list is selected by
    // exact text; findText gives -1 for an unknown one, which clears the selection instead of
    // reporting an error.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(valeur.toString());
        else
            c->setCurrentIndex(c->findText(valeur.toString()));
    }
    // A null QDate goes through as it is, and that is how a test empties a date box.
    if (auto* dn = qobject_cast<DateNullable*>(w)) dn->setDate(valeur.toDate());
    // The value is ignored for buttons, hence the {} passed by callers. click() selects a radio
    // button but flips a check box, so the box's state beforehand matters; on a disabled button it
    // does nothing.
    if (auto* o = qobject_cast<QAbstractButton*>(w)) o->click();
}

QString texte(Dialogue& d, const QString& nom) {
    QWidget* w = d.controle(nom);
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* n = qobject_cast<QPlainTextEdit*>(w)) return n->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return "<none>";
}

// Reads the row on its own, past the dialog, so a test sees what was really stored. With no such
// row the record is empty and each column reads as an invalid value: 0 as a number, "" as text. A
// test expecting 0 must therefore first check that the key is a real one.
QSqlRecord vehicule(const Contexte& c, int cle) {
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(), "SELECT * FROM Vehicules WHERE veNoSeq = ?", {cle});
    return q.next() ? q.record() : QSqlRecord();
}

} // namespace

// Drives the dialog through its named controls, saves, then checks the messages, the callback and
// the tables. Qt Test calls a "_data" slot once to fill the rows, then runs init(), the test and
// cleanup() for each row, so no row sees what another one wrote.
class TestDialogueVehicule : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), whereas init() runs again for each test and each data
    // row.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void defautsNouveauVehicule();
    void depreciation_data();
    void depreciation();
    void depreciationSuitLesBoites_data();
    void depreciationSuitLesBoites();
    void depreciationCommeLaFenetre_data();
    void depreciationCommeLaFenetre();
    void locationPuisAchat();
    void ajoutRelu();
    void modificationRelue();
    void unicite_data();
    void unicite();
    void fournisseur_data();
    void fournisseur();
    void fournisseurJamaisChoisi();
    void choixFournisseurAnnule();
    void releveAchat_data();
    void releveAchat();
    void releveAchatGroupe();
    void periodesConduite_data();
    void periodesConduite();
    void insertionRefuseeNeLaisseRien();
    void champFocalise_data();
    void champFocalise();
    void textes_data();
    void textes();
    void saisies_data();
    void saisies();
    void montantsExactsSansDecimales();

private:
    // State 2 adds and state 1 modifies the vehicle whose key is given; key 0 and group 0 mean
    // none. The caller owns the dialog, which refers to base_->contexte: held in a local variable,
    // it is destroyed when the test returns, before cleanup() deletes the base.
    std::unique_ptr<Dialogue> ouvrir(int etat, int cle = 0, int groupe = 0);

    // Created by init() and deleted by cleanup(), so it is valid only while a test runs.
    BaseVehicules* base_ = nullptr;
    // Key handed over by the dialog's callback. init() puts it back to 0, so a value other than 0
    // means that the dialog has saved during this test.
    int rappel_ = 0;
    // Keys given by the database when init() inserts the two drivers and the supplier. They may
    // differ from one test to the next, so the tests compare with these fields and not with
    // literal numbers.
    int marie_ = 0;
    int paul_ = 0;
    int garage_ = 0;
};

void TestDialogueVehicule::init() {
    base_ = new BaseVehicules;
    // A failure in init() makes Qt Test skip the test function, which would otherwise work on a
    // base that is not open.
    QVERIFY(base_->ouverte());
    Contexte& c = base_->contexte;
    // Drops whatever drivers the new base comes with, so that Marie and Paul are the only ones in
    // the table.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM Conducteurs");
    marie_ = Inserer(c, "Conducteurs", {{"coPrenom", "Marie"}, {"coNom", "Lambert"}}, "coNoSeq");
    paul_ = Inserer(c, "Conducteurs", {{"coPrenom", "Paul"}, {"coNom", "Martin"}}, "coNoSeq");
    garage_ = Inserer(c, "Fournisseurs", {{"foNom", "Garage"}}, "foNoSeq");
    rappel_ = 0;
    // 0 stands for "no driver" and "no supplier" in the tests below. A failed insertion that gave
    // 0 would let some of them pass for the wrong reason.
    for (const int cle : {marie_, paul_, garage_})
        QVERIFY(cle != 0);
}

void TestDialogueVehicule::cleanup() {
    delete base_;
}

std::unique_ptr<Dialogue> TestDialogueVehicule::ouvrir(int etat, int cle, int groupe) {
    // The key travels as text, empty for none, and the third value is the field to focus, empty
    // here. The callback captures this and only notes the key, so a refused or cancelled dialog
    // leaves rappel_ at 0.
    EtatOuverture e{etat, cle ? QString::number(cle) : QString(), QString(), [this](int k) { rappel_ = k; }};
    auto d = std::make_unique<Dialogue>(base_->contexte, e, groupe);
    // show() returns at once, where exec() would block: the test itself then plays the user on the
    // open dialog.
    d->show();
    return d;
}

void TestDialogueVehicule::defautsNouveauVehicule() {
    auto d = ouvrir(2);
    // The context carries this flag while the dialog is open. It must fall again on a plain cancel
    // too, which the end of the test checks.
    QVERIFY(base_->contexte.bVehiculeAjoutModifOuvert);
    QCOMPARE(texte(*d, "Txt_Carburant"), QString("Essence"));
    QCOMPARE(texte(*d, "Cmb_Conducteur"), QString("N/D"));
    QCOMPARE(texte(*d, "Txt_Fournisseur"), QString()); // none until the user picks one
    QVERIFY(d->findChild<QRadioButton*>("Opt_AchatLocation(0)")->isChecked());
    // Button (1) is the manual choice and (0) the automatic one. This is why the lease amount is
    // disabled below although its frame is enabled.
    QVERIFY(d->findChild<QRadioButton*>("Opt_AjoutTransacLoc(1)")->isChecked());
    QVERIFY(d->findChild<QRadioButton*>("Opt_Odometre(0)")->isChecked());
    QCOMPARE(texte(*d, "Txt_NbreJoursEntreTransactLoc"), QString("30"));
    QCOMPARE(texte(*d, "Txt_TransactLocMontantDefaut"), QString("0"));
    // Enabled in a fresh dialog even with purchase chosen. Going to a lease and back to purchase
    // disables it, as locationPuisAchat() checks.
    QVERIFY(d->controle("Frame_CaracLoc")->isEnabled());
    QVERIFY(!d->controle("Txt_TransactLocMontantDefaut")->isEnabled());
    QVERIFY(d->controle("Txt_CoutAchat")->isEnabled());
    // These three dates start at today, while the insurance and inspection dates below start
    // empty. An empty date is saved as NULL, not as today, as ajoutRelu() shows for the inspection
    // date.
    for (const char* nom : {"DTPick_DateAchat", "DTPick_APartirDu", "DTPick_Jusquau"})
        QCOMPARE(d->findChild<DateNullable*>(nom)->date(), aujourdhui);
    for (const char* nom : {"DTPick_DateAssurance", "DTPick_DateExpireAssurance",
                            "DTPick_DateVisiteTechnique", "DTPick_DateExpireVisiteTechnique"})
        QVERIFY(d->findChild<DateNullable*>(nom)->date().isNull());
    // A new vehicle shows a blank line here, not the "N/A" that TexteDepreciation gives for an
    // empty useful life.
    QCOMPARE(texte(*d, "Lbl_DepDPN"), QString());
    QCOMPARE(d->emplacementImage(), 0);
    QVERIFY(d->image()->pixmap().isNull());
    QVERIFY(!d->SSTab1()->isTabVisible(2)); // the inspection tab needs EDN09
    QVERIFY(!d->controle("Cmd_SelFourn")->isEnabled());
    d->reject();
    QVERIFY(!base_->contexte.bVehiculeAjoutModifOuvert);
}

void TestDialogueVehicule::depreciation_data() {
    QTest::addColumn<QString>("cout");
    QTest::addColumn<QString>("residuel");
    QTest::addColumn<QString>("duree");
    QTest::addColumn<bool>("sansDecimales");
    QTest::addColumn<QString>("separateur"); // decimal separator of the locale
    QTest::addColumn<QString>("attendu");
    // The figure is (cost - residual value) / useful life: (10000 - 2000) / 4 = 2000.
    QTest::newRow("four years") << "10000"
                                << "2000"
                                << "4" << false << "."
                                << "2 000.00";
    // Same amounts with the grouping blanks that the boxes put in: the text must be read back
    // without them, not cut at the first blank.
    QTest::newRow("as the boxes show them") << "10 000.00"
                                            << "2 000.00"
                                            << "4" << false << "."
                                            << "2 000.00";
    QTest::newRow("without decimals") << "10000"
                                      << "2000"
                                      << "4" << true << "."
                                      << "2 000";
    // (10000.50 - 2000) / 4 = 2000.125, an exact half at the third decimal, shown as 2 000,13: the
    // half is rounded up, not to the even digit.
    QTest::newRow("decimal comma") << "10000,50"
                                   << "2000"
                                   << "4" << false << ","
                                   << "2 000,13";
    // A useful life of 0 gives "N/A" before any division takes place.
    QTest::newRow("no useful life") << "10000"
                                    << "2000"
                                    << "0" << false << "."
                                    << "N/A";
    // An empty box counts as 0, so it ends in the same "N/A" as a typed 0.
    QTest::newRow("empty useful life") << "10000"
                                       << "2000"
                                       << "" << false << "."
                                       << "N/A";
    // With the residual value taken as 0: (10000 - 0) / 2 = 5000.
    QTest::newRow("an empty box counts as 0") << "10000"
                                              << ""
                                              << "2" << false << "."
                                              << "5 000.00";
    // A box that is not a number gives no figure, never one counting it as 0.
    QTest::newRow("unreadable cost") << "abc"
                                     << ""
                                     << "2" << false << "."
                                     << "";
    // With a decimal comma, the point in "1.000,50" is no accepted grouping mark, so the text is
    // not a number. Counting it as 0 would show 2 469,13, a believable but wrong figure.
    QTest::newRow("unreadable residual value") << "12 345,67"
                                               << "1.000,50"
                                               << "5" << false << ","
                                               << "";
    // The digit in front does not rescue the text: reading only the leading 5 would give 1 600.00.
    QTest::newRow("unreadable useful life") << "10000"
                                            << "2000"
                                            << "5 ans" << false << "."
                                            << "";
    // Under a decimal comma, a point typed without a comma is the decimal point.
    QTest::newRow("residual value typed with a point") << "12 345,67"
                                                       << "1000.50"
                                                       << "5" << false << ","
                                                       << "2 269,03";
    // (1000 - 3000) / 4 = -500: a negative result is shown as it is, not brought up to 0.
    QTest::newRow("residual above cost") << "1000"
                                         << "3000"
                                         << "4" << false << "."
                                         << "-500.00";
}

void TestDialogueVehicule::depreciation() {
    QFETCH(QString, cout);
    QFETCH(QString, residuel);
    QFETCH(QString, duree);
    QFETCH(bool, sansDecimales);
    QFETCH(QString, separateur);
    QFETCH(QString, attendu);
    // Settings filled in by hand rather than taken from the context: the function gets all it
    // needs through its arguments, and no dialog takes part in this test.
    ReglagesNombres r;
    r.SansDecimales = sansDecimales;
    r.SeparateurDecimal = separateur;
    r.SeparateurMilliers = " ";
    QCOMPARE(TexteDepreciation(cout, residuel, duree, r, "ANG"), attendu);
}

// Under a Swiss French desktop (decimal comma, grouping by a blank, amounts
// by an apostrophe), the line follows the residual value as typed.
void TestDialogueVehicule::depreciationSuitLesBoites_data() {
    QTest::addColumn<QString>("residuel");
    QTest::addColumn<QString>("attendu");
    // U+202F is the narrow no-break space. It looks like an ordinary blank on screen, so it is
    // built from its code to keep the expected texts unambiguous.
    const QString etroit(QChar(0x202F));
    // Read as 1000.50, the apostrophe only grouping digits: (12345.67 - 1000.50) / 5 = 2269.034,
    // shown with two decimals.
    QTest::newRow("apostrophe and point") << "1'000.50"
                                          << "2" + etroit + "269,03";
    // U+2019 is the curly apostrophe, which is also the amount grouping set for this test. Both
    // apostrophes and both decimal marks must lead to the same figure.
    QTest::newRow("typographic apostrophe and comma") << QString("1\u2019000,50") << "2" + etroit + "269,03";
    // An empty residual value counts as 0: 12345.67 / 5 = 2469.134.
    QTest::newRow("empty") << ""
                           << "2" + etroit + "469,13";
    // The point neither groups nor marks decimals once a comma follows it, so the line goes blank
    // rather than showing a figure based on 0.
    QTest::newRow("not a number") << "1.000,50"
                                  << "";
    QTest::newRow("letters") << "mille"
                             << "";
}

void TestDialogueVehicule::depreciationSuitLesBoites() {
    QFETCH(QString, residuel);
    QFETCH(QString, attendu);
    Contexte& c = base_->contexte;
    // Set on the context before ouvrir() builds the dialog. Numbers and money are given different
    // grouping marks, so that using one in place of the other shows up in the result.
    c.SeparateurDecimal = ",";
    c.SeparateurMilliers = QString(QChar(0x202F));
    c.SeparateurMilliersMonetaire = QString(QChar(0x2019));
    auto d = ouvrir(2);
    poser(*d, "Txt_CoutAchat", "12 345,67");
    poser(*d, "Txt_DepN", "5");
    // A readable value first, so the line is known to hold a figure. A blank line after the next
    // change then comes from the text typed, not from a line that was never filled.
    poser(*d, "Txt_DepR", "0");
    QCOMPARE(texte(*d, "Lbl_DepDPN"), "2" + QString(QChar(0x202F)) + "469,13");
    poser(*d, "Txt_DepR", residuel);
    QCOMPARE(texte(*d, "Lbl_DepDPN"), attendu);
    // The box keeps the text exactly as typed, even when it cannot be read: computing the line
    // must not rewrite what it reads.
    QCOMPARE(texte(*d, "Txt_DepR"), residuel);
    d->reject();
}

// One saved vehicle reads the same Dpn in its dialog and in the vehicle
// window's pane: not applicable without a useful life, whatever figure the
// row holds for it (the save stores 0 then), the amount otherwise.
void TestDialogueVehicule::depreciationCommeLaFenetre_data() {
    QTest::addColumn<double>("duree");
    // What the row holds for Dpn, which need not agree with the other columns. 2500 is the true
    // figure for four years: (12000 - 2000) / 4.
    QTest::addColumn<double>("dpnStocke");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("attendu");
    const QString etroit(QChar(0x202F));
    QTest::newRow("N = 0, French") << 0.0 << 0.0 << "FRA"
                                   << "N/A";
    QTest::newRow("N = 0, English") << 0.0 << 0.0 << "ANG"
                                    << "N/A";
    // A row with no useful life but 2500 stored: showing the column as read would give a figure
    // where "N/A" is due.
    QTest::newRow("N = 0, a figure stored anyway") << 0.0 << 2500.0 << "FRA"
                                                   << "N/A";
    QTest::newRow("four years") << 4.0 << 2500.0 << "FRA"
                                << "2" + etroit + "500,00";
}

void TestDialogueVehicule::depreciationCommeLaFenetre() {
    QFETCH(double, duree);
    QFETCH(double, dpnStocke);
    QFETCH(QString, langue);
    QFETCH(QString, attendu);
    Contexte& c = base_->contexte;
    // Language and separators are set before the window and the dialog are built, so both work
    // from the same settings and their texts can be compared with one expected value.
    c.CodeLangue = langue;
    c.SeparateurDecimal = ",";
    c.SeparateurMilliers = QString(QChar(0x202F));
    c.SeparateurMilliersMonetaire = QString(QChar(0x202F));
    const int cle = AjouterVehicule(c, {{"veNumero", 5},
                                        {"veCoutAchat", 12000.0},
                                        {"veDep_R", 2000.0},
                                        {"veDep_N", duree},
                                        {"veDep_DPN", dpnStocke},
                                        {"veAchatLocation", 1}});

    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    // The base holds this one vehicle, so loading the list must select it. Without this check, the
    // pane could be read while showing no vehicle.
    QCOMPARE(fenetre.UpdData_NoSeq, QString::number(cle));
    auto* panneau = fenetre.findChild<QLabel*>("Lbl_DepDPN");
    QVERIFY(panneau);
    QCOMPARE(panneau->text(), attendu);

    auto d = ouvrir(1, cle);
    QCOMPARE(texte(*d, "Lbl_DepDPN"), attendu);
    d->reject();
    // Shown, not written: the row keeps its figure.
    QCOMPARE(Valeur(c, "SELECT veDep_DPN FROM Vehicules WHERE veNoSeq = ?", {cle}).toDouble(), dpnStocke);
}

void TestDialogueVehicule::locationPuisAchat() {
    auto d = ouvrir(2);
    // Chooses the lease. The purchase cost is then disabled, and the lease amount stays so until
    // automatic payments are chosen as well.
    poser(*d, "Opt_AchatLocation(1)", {});
    QVERIFY(!d->controle("Txt_CoutAchat")->isEnabled());
    QVERIFY(!d->controle("Txt_TransactLocMontantDefaut")->isEnabled()); // manual
    poser(*d, "Opt_AjoutTransacLoc(0)", {});
    QVERIFY(d->controle("Txt_TransactLocMontantDefaut")->isEnabled());
    // Puts text in a box that starts without any, so that finding it empty later proves it was
    // cleared.
    poser(*d, "Txt_TransactLocRefDefaut", "REF");
    // Back to purchase: the four lease boxes are emptied and their frame disabled, so no lease
    // terms stay behind on a bought vehicle.
    poser(*d, "Opt_AchatLocation(0)", {});
    for (const char* nom : {"Txt_NbreJoursEntreTransactLoc", "Txt_TransactLocMontantDefaut",
                            "Txt_TransactLocRefDefaut", "Txt_TransactLocNoteDefaut"})
        QVERIFY2(texte(*d, nom).isEmpty(), nom);
    QVERIFY(!d->controle("Frame_CaracLoc")->isEnabled());
    // Choosing the lease again does not bring back the default of 30 days: the box stays as it was
    // cleared. It is enabled at once, without automatic payments being chosen a second time.
    poser(*d, "Opt_AchatLocation(1)", {});
    QCOMPARE(texte(*d, "Txt_NbreJoursEntreTransactLoc"), QString());
    QVERIFY(d->controle("Txt_NbreJoursEntreTransactLoc")->isEnabled());
}

void TestDialogueVehicule::ajoutRelu() {
    Contexte& c = base_->contexte;
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "G"}}, "gvNoSeq");
    // The group is given to the dialog's constructor, not typed anywhere; saving must link the new
    // vehicle to it.
    auto d = ouvrir(2, 0, groupe);
    // Values picked to go wrong if mishandled: blanks around the serial number and a quote inside
    // it, a grouped cost, a decimal rate. The serial number must come back trimmed with its quote
    // kept. DTPick_DateVisiteTechnique is left out on purpose and must be saved as NULL.
    const QList<QPair<QString, QVariant>> saisies{
        {"Txt_Numero", "42"},
        {"Txt_NoSerie", " VF1'AB "},
        {"Txt_Fabricant", "Renault"},
        {"Txt_Modele", "Master"},
        {"Txt_Type", "Van"},
        {"Txt_Carburant", "Diesel"},
        {"Txt_AnneeFabrication", "2021"},
        {"Txt_Immatriculation", "AB-123-CD"},
        {"Opt_Odometre(1)", {}},
        {"Chk_Inactif", {}},
        {"Txt_Note", "a note"},
        {"DTPick_DateAchat", QDate(2023, 4, 5)},
        {"Txt_CoutAchat", "10 000.00"},
        {"Txt_OdoAchat", "1500"},
        {"Txt_Fournisseur", "Garage"},
        {"Txt_NoteAchat", "bought used"},
        {"Txt_Assureur", "Mutuelle"},
        {"Txt_CIEAssurance", "Nord"},
        {"DTPick_DateAssurance", QDate(2023, 4, 6)},
        {"DTPick_DateExpireAssurance", QDate(2025, 4, 5)},
        {"Txt_NoteAssurance", "all risks"},
        {"Txt_DepR", "2000"},
        {"Txt_DepN", "4"},
        {"Cmb_Conducteur", "Marie Lambert"},
        {"Txt_TauxHoraireFacturation", "35.5"},
        {"Txt_VisiteTechnique", "CT"},
        {"DTPick_DateExpireVisiteTechnique", QDate(2025, 1, 1)},
    };
    for (const auto& [nom, valeur] : saisies)
        poser(*d, nom, valeur);
    // The path must land in vePhoto1, with vePhoto2 saved as an empty text.
    poser(*d, "Txt_PhotoVE", "/photos/master.jpg");
    d->Cmd_Enreg_Click();
    // Checked ahead of the tables: if the save was refused, the failure then prints the message
    // that says why.
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(d->result(), int(QDialog::Accepted));

    // The callback must give the key of the row just inserted, which is the highest one in the
    // table.
    const int cle = rappel_;
    QCOMPARE(cle, Valeur(c, "SELECT MAX(veNoSeq) FROM Vehicules").toInt());
    const QSqlRecord v = vehicule(c, cle);
    // Texts chosen in the dialog come back as codes or keys: Diesel as 2, the supplier and the
    // driver as their keys. veDep_DPN was not typed: it is (10000 - 2000) / 4 = 2000. An invalid
    // QVariant means that the column must be NULL.
    const QList<QPair<QString, QVariant>> attendus{
        {"veNumero", 42},
        {"veNoSerie", "VF1'AB"},
        {"veFabricant", "Renault"},
        {"veModele", "Master"},
        {"veType", "Van"},
        {"veCarburant", 2},
        {"veAnneeFabrication", "2021"},
        {"veImmatriculation", "AB-123-CD"},
        {"veLectureOdometreEn", 2},
        {"veInactif", 1},
        {"veNote", "a note"},
        {"veDateAchat", QDate(2023, 4, 5)},
        {"veCoutAchat", 10000.0},
        {"veOdoAchat", 1500.0},
        {"veNoFournisseur", garage_},
        {"veNoteAchat", "bought used"},
        {"veAssureur", "Mutuelle"},
        {"veCIEAssurance", "Nord"},
        {"veDateAssurance", QDate(2023, 4, 6)},
        {"veDateExpireAssurance", QDate(2025, 4, 5)},
        {"veNoteAssurance", "all risks"},
        {"veDep_R", 2000.0},
        {"veDep_N", 4.0},
        {"veDep_DPN", 2000.0},
        {"veNoConducteurs", marie_},
        {"veTauxHoraireFacturation", 35.5},
        {"veVisiteTechnique", "CT"},
        {"veDateVisiteTechnique", QVariant()},
        {"veDateExpireVisiteTechnique", QDate(2025, 1, 1)},
        {"veAchatLocation", 1},
        {"veAjoutAutoTransactLoc", 0},
        {"veNbreJoursEntreTransactLoc", 30}, // the new vehicle's default, kept while bought
        {"veTransactLocMontantDefaut", 0.0},
        {"veTransactLocAPartirDe", aujourdhui},
        {"vePhoto1", "/photos/master.jpg"},
        {"vePhoto2", ""},
    };
    // The comparison depends on the expected value. NULL is tested as such; doubles are compared
    // with a tolerance, with 1 added on both sides because qFuzzyCompare does not work near 0; the
    // rest is compared as text, so an integer matches whatever number type the driver returns.
    for (const auto& [colonne, attendu] : attendus) {
        const QVariant lu = v.value(colonne);
        const bool egal = attendu.isNull() ? lu.isNull()
                          : attendu.typeId() == QMetaType::Double
                              ? qFuzzyCompare(lu.toDouble() + 1, attendu.toDouble() + 1)
                              : lu.toString() == attendu.toString();
        // One loop checks all the columns, so the message names the one that differs and the value
        // read.
        QVERIFY2(egal, qPrintable(colonne + ": " + lu.toString()));
    }
    // With it: its group, its purchase reading and its driver's period.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoVehicule = ? AND dgvNoGroupeVE = ?",
                     {cle, groupe}),
             1);
    // roProv 'VE' with the vehicle's key in roProvNoSeq marks the reading that belongs to the
    // purchase. It takes the purchase date, not the day of the save.
    QCOMPARE(Compter(c,
                     "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'VE' AND roProvNoSeq = ?"
                     " AND roNoVehicule = ? AND roOdometre = 1500 AND roDate = ?",
                     {cle, cle, QDate(2023, 4, 5)}),
             1);
    // The driver's period must be open, without an end date: an end date would mean that Marie no
    // longer drives the vehicle.
    QCOMPARE(Compter(c,
                     "SELECT COUNT(*) FROM VehiculesConduits WHERE vcNoVehicule = ? AND vcNoConducteur = ?"
                     " AND vcDateFin IS NULL",
                     {cle, marie_}),
             1);
}

void TestDialogueVehicule::modificationRelue() {
    Contexte& c = base_->contexte;
    // A leased vehicle with automatic payments, so that the lease boxes are enabled and the
    // purchase cost is disabled but still filled. The test changes a few columns and checks that
    // others survive.
    const int cle = AjouterVehicule(c, {{"veNumero", 8},
                                        {"veModele", "Kangoo"},
                                        {"veCoutAchat", 9000.0},
                                        {"veDateAchat", QDate(2022, 2, 2)},
                                        {"veNoFournisseur", garage_},
                                        {"veNoConducteurs", paul_},
                                        {"veCarburant", 6},
                                        {"veAchatLocation", 2},
                                        {"veAjoutAutoTransactLoc", 1},
                                        {"veNbreJoursEntreTransactLoc", 15},
                                        {"veTransactLocMontantDefaut", 300.0},
                                        {"veDateExpireAssurance", QDate(2026, 6, 1)},
                                        {"veLectureOdometreEn", 1}});
    // A planned service with meter kind 1, the same as the vehicle's. Changing the kind in the
    // dialog must change it here too.
    Inserer(c, "ServicesVehicules",
            {{"svNoVehicule", cle},
             {"svNextDueDate", QDate(2030, 1, 1)},
             {"svNextDueODO", 1},
             {"svLectureOdometreEn", 1}},
            "svNoSeq");
    auto d = ouvrir(1, cle);
    QCOMPARE(texte(*d, "Txt_Modele"), QString("Kangoo"));
    QCOMPARE(texte(*d, "Txt_CoutAchat"), QString("9 000.00"));
    QVERIFY(!d->controle("Txt_CoutAchat")->isEnabled()); // leased
    QVERIFY(d->controle("Txt_TransactLocMontantDefaut")->isEnabled());
    QCOMPARE(texte(*d, "Txt_TransactLocMontantDefaut"), QString("300"));
    // Code 6 is shown as its name and must be saved as 6 again, although the fuel is not touched.
    QCOMPARE(texte(*d, "Txt_Carburant"), QString("Ethanol"));
    QCOMPARE(texte(*d, "Txt_Fournisseur"), QString("Garage"));
    QCOMPARE(texte(*d, "Cmb_Conducteur"), QString("Paul Martin"));
    // The dialog keeps the driver found in the row, separately from the one selected in the combo.
    QCOMPARE(d->NoConducteurInit, paul_);
    QCOMPARE(d->findChild<DateNullable*>("DTPick_DateExpireAssurance")->date(), QDate(2026, 6, 1));
    QVERIFY(d->findChild<DateNullable*>("DTPick_DateAssurance")->date().isNull());

    poser(*d, "Txt_Modele", "Kangoo Z.E.");
    poser(*d, "Opt_Odometre(1)", {});
    poser(*d, "Txt_TransactLocMontantDefaut", "310");
    // An emptied date must become NULL in the row. Leaving the column out of the update would keep
    // the old date.
    poser(*d, "DTPick_DateExpireAssurance", QDate());
    d->Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    // On a modification the callback gives back the key of the vehicle opened, so the caller can
    // use it in the same way as after an addition.
    QCOMPARE(rappel_, cle);
    const QSqlRecord v = vehicule(c, cle);
    QCOMPARE(v.value("veModele").toString(), QString("Kangoo Z.E."));
    QCOMPARE(v.value("veLectureOdometreEn").toInt(), 2);
    QCOMPARE(v.value("veTransactLocMontantDefaut").toDouble(), 310.0);
    QVERIFY(v.value("veDateExpireAssurance").isNull());
    // The cost box is disabled for a lease, yet its amount must be written back and not replaced
    // by 0 or NULL.
    QCOMPARE(v.value("veCoutAchat").toDouble(), 9000.0);
    QCOMPARE(v.value("veCarburant").toInt(), 6);
    QCOMPARE(v.value("veNoConducteurs").toInt(), paul_);
    // The planned services follow the meter kind; the driver is unchanged.
    QCOMPARE(
        Compter(c,
                "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoVehicule = ? AND svLectureOdometreEn = 2",
                {cle}),
        1);
    // The vehicle has a driver but no period on record. Saving without changing the driver must
    // not create one.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM VehiculesConduits"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 1);
}

void TestDialogueVehicule::unicite_data() {
    QTest::addColumn<int>("etat");       // 2 add, 1 modify vehicle 30
    QTest::addColumn<QString>("numero"); // typed
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("message"); // "" = saved
    // Message texts are compared whole, double blanks and trailing blanks included, so an edit to
    // the wording in the dialog has to be repeated here.
    const QString m1 =
        "Vous devez inscrire une valeur numérique pour le numéro du véhicule.  Veuillez corriger s.v.p.";
    const QString m4 = "Le numéro de véhicule inscrit existe déjà.  Corrigez s.v.p.  ";
    const QString m5 = "Le numéro de série inscrit existe déjà.  Corrigez s.v.p.  ";
    QTest::newRow("add: empty number") << 2 << ""
                                       << "" << m1;
    QTest::newRow("add: letters") << 2 << "12a"
                                  << "" << m1;
    // The number must be a whole one: 12.5 is refused, neither rounded nor cut to 12.
    QTest::newRow("add: a fraction") << 2 << "12.5"
                                     << "" << m1;
    QTest::newRow("add: an active vehicle's number") << 2 << "10"
                                                     << "" << m4;
    // An addition looks at all vehicles, inactive ones included, while a modification looks at
    // active ones only: the same number 20 is accepted in a "modify" row below.
    QTest::newRow("add: an inactive vehicle's number") << 2 << "20"
                                                       << "" << m4;
    QTest::newRow("add: an inactive vehicle's serial number") << 2 << "11"
                                                              << "S20" << m5;
    // Vehicle 40 already has an empty serial number, so counting an empty one as a duplicate would
    // refuse this row.
    QTest::newRow("add: empty serial numbers repeat") << 2 << "11"
                                                      << ""
                                                      << "";
    // Blanks are trimmed before the check, so this equals an empty serial number and is no
    // duplicate either.
    QTest::newRow("add: a serial number of blanks is none") << 2 << "11"
                                                            << "   "
                                                            << "";
    QTest::newRow("modify: to a serial number of blanks") << 1 << "30"
                                                          << "  "
                                                          << "";
    QTest::newRow("modify: to an inactive vehicle's number") << 1 << "20"
                                                             << "S30"
                                                             << "";
    QTest::newRow("modify: to an active vehicle's number") << 1 << "10"
                                                           << "S30" << m4;
    // The new serial number belongs to active vehicle 10. The typed number 30 is the vehicle's
    // own, so the serial number must be the one at fault.
    QTest::newRow("modify: to an active vehicle's serial number") << 1 << "30"
                                                                  << "S10" << m5;
    QTest::newRow("modify: to an inactive vehicle's serial number") << 1 << "30"
                                                                    << "S20"
                                                                    << "";
    // The vehicle must be left out of its own search: its number and serial number are in the
    // table already, and a plain search would find them as duplicates.
    QTest::newRow("modify: nothing changed") << 1 << "30"
                                             << "S30"
                                             << "";
}

void TestDialogueVehicule::unicite() {
    QFETCH(int, etat);
    QFETCH(QString, numero);
    QFETCH(QString, serie);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    AjouterVehicule(c, {{"veNumero", 10}, {"veNoSerie", "S10"}});
    AjouterVehicule(c, {{"veNumero", 20}, {"veNoSerie", "S20"}, {"veInactif", 1}});
    // The key is kept because this is the vehicle that the "modify" rows open.
    const int trente = AjouterVehicule(c, {{"veNumero", 30}, {"veNoSerie", "S30"}});
    AjouterVehicule(c, {{"veNumero", 40}, {"veNoSerie", ""}}); // many vehicles have no serial number
    auto d = ouvrir(etat, etat == 1 ? trente : 0);
    poser(*d, "Txt_Numero", numero);
    poser(*d, "Txt_NoSerie", serie);
    d->Cmd_Enreg_Click();
    // An empty expected message stands for no message at all, hence an empty list rather than a
    // list holding "".
    QCOMPARE(base_->textesMontres(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(rappel_ != 0, message.isEmpty());
    // Four vehicles exist beforehand; a fifth may appear only after an accepted addition. A
    // modification or a refusal leaves four.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), etat == 2 && message.isEmpty() ? 5 : 4);
    if (!message.isEmpty()) {
        // Left open with what was typed, the box at fault focused.
        QCOMPARE(texte(*d, "Txt_Numero"), numero);
        // Among the three messages, only the serial number's contains "série"; the two others
        // point to the number. The dialog's own focusWidget() is read, which does not depend on
        // the window being the active one.
        QCOMPARE(d->focusWidget(), d->controle(message.contains("série") ? "Txt_NoSerie" : "Txt_Numero"));
    }
}

void TestDialogueVehicule::fournisseur_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("droit");       // naCanCreateSuppliers with user management on; -1 = off
    QTest::addColumn<int>("reponse");     // to the question, when it is asked
    QTest::addColumn<QString>("numero");  // "10" is taken
    QTest::addColumn<QString>("message"); // the first words shown; "" none
    QTest::addColumn<bool>("enregistre");
    QTest::addColumn<int>("fournisseurs"); // suppliers afterwards
    QTest::newRow("an existing name") << "Garage" << -1 << 0 << "11"
                                      << "" << true << 1;
    // No supplier is a valid choice: no question is asked and the vehicle gets 0.
    QTest::newRow("empty box: no supplier") << "" << -1 << 0 << "11"
                                            << "" << true << 1;
    // Answering yes creates the supplier and then saves the vehicle, which refers to the new key.
    QTest::newRow("new name, created")
        << "Pneus Plus" << -1 << int(ReponseMessage::Oui) << "11"
        << "Le fournisseur saisi n'existe pas dans la liste des fournisseurs.   " << true << 2;
    // Answering no stops the whole save: the vehicle is not stored without its supplier.
    QTest::newRow("new name, refused")
        << "Pneus Plus" << -1 << int(ReponseMessage::Non) << "11"
        << "Le fournisseur saisi n'existe pas dans la liste des fournisseurs.   " << false << 1;
    // With user management on and the right at 0, a notice takes the place of the question, so no
    // answer is needed and nothing is created.
    QTest::newRow("new name without the right") << "Pneus Plus" << 0 << 0 << "11"
                                                << "Le fournisseur saisi n'existe pas dans la liste des "
                                                   "fournisseurs. Vous ne pouvez pas"
                                                << false << 1;
    QTest::newRow("new name with the right") << "Pneus Plus" << 1 << int(ReponseMessage::Oui) << "11"
                                             << "Le fournisseur saisi" << true << 2;
    // The number is refused before any supplier is created.
    QTest::newRow("new name, number taken") << "Pneus Plus" << -1 << int(ReponseMessage::Oui) << "10"
                                            << "Le numéro de véhicule inscrit existe déjà." << false << 1;
}

void TestDialogueVehicule::fournisseur() {
    QFETCH(QString, nom);
    QFETCH(int, droit);
    QFETCH(int, reponse);
    QFETCH(QString, numero);
    QFETCH(QString, message);
    QFETCH(bool, enregistre);
    QFETCH(int, fournisseurs);
    Contexte& c = base_->contexte;
    AjouterVehicule(c, {{"veNumero", 10}});
    // At -1 the context is left as init() made it; 0 or 1 turns user management on with the right
    // set to that value.
    if (droit >= 0) {
        c.SecuriteActive = true;
        c.DroitsUsager = {{"naCanCreateSuppliers", droit}};
    }
    // Prepared before the save, because the question comes up inside Cmd_Enreg_Click() and the
    // test gets no turn in between.
    base_->messages.repondre(ReponseMessage(reponse));
    auto d = ouvrir(2);
    poser(*d, "Txt_Numero", numero);
    poser(*d, "Txt_Fournisseur", nom);
    d->Cmd_Enreg_Click();
    const QStringList montres = base_->textesMontres();
    QCOMPARE(montres.isEmpty(), message.isEmpty());
    // Only the beginning is compared, as some rows give just the first words. The message is
    // printed on failure so that the difference can be seen.
    if (!message.isEmpty()) QVERIFY2(montres.first().startsWith(message), qPrintable(montres.first()));
    QCOMPARE(rappel_ != 0, enregistre);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Fournisseurs"), fournisseurs);
    if (enregistre) {
        // A supplier created during the save has a key unknown beforehand, so it is looked up by
        // name. An empty name must give 0.
        const QVariant attendu = nom.isEmpty()
                                     ? QVariant(0)
                                     : Valeur(c, "SELECT foNoSeq FROM Fournisseurs WHERE foNom = ?", {nom});
        QCOMPARE(vehicule(c, rappel_).value("veNoFournisseur").toInt(), attendu.toInt());
    }
}

// Unlike the empty row of fournisseur(), the box is never touched, not even to set an empty text:
// the initial state must save as 0 too.
void TestDialogueVehicule::fournisseurJamaisChoisi() {
    auto d = ouvrir(2);
    poser(*d, "Txt_Numero", "11");
    d->Cmd_Enreg_Click();
    QVERIFY(rappel_ != 0);
    QCOMPARE(vehicule(base_->contexte, rappel_).value("veNoFournisseur").toInt(), 0);
}

void TestDialogueVehicule::choixFournisseurAnnule() {
    auto d = ouvrir(2);
    std::optional<std::pair<int, QString>> choix;
    // Stands in for the picker. An empty optional means that the user cancelled. choix is captured
    // by reference, so changing it between two clicks changes what the next click receives.
    d->choisirFournisseur = [&] { return choix; };
    d->hide();
    d->show(); // the button follows the picker's presence at each showing
    QVERIFY(d->controle("Cmd_SelFourn")->isEnabled());
    poser(*d, "Txt_Fournisseur", "Typed");
    // Cancelled: the typed text stays and no key is taken from it. NoFourn changes only once a
    // choice is really made.
    static_cast<QAbstractButton*>(d->controle("Cmd_SelFourn"))->click();
    QCOMPARE(texte(*d, "Txt_Fournisseur"), QString("Typed"));
    QCOMPARE(d->NoFourn, 0);
    choix = std::make_pair(garage_, QString("Garage"));
    static_cast<QAbstractButton*>(d->controle("Cmd_SelFourn"))->click();
    QCOMPARE(texte(*d, "Txt_Fournisseur"), QString("Garage"));
    QCOMPARE(d->NoFourn, garage_);
    // Cancelling after a choice must keep that choice rather than clear the box.
    choix.reset();
    static_cast<QAbstractButton*>(d->controle("Cmd_SelFourn"))->click();
    QCOMPARE(texte(*d, "Txt_Fournisseur"), QString("Garage"));
}

void TestDialogueVehicule::releveAchat_data() {
    QTest::addColumn<int>("etat");
    QTest::addColumn<QVariant>("existant"); // the vehicle's reading before, none when invalid
    QTest::addColumn<QString>("odometre");
    QTest::addColumn<QVariant>("attendu"); // the reading after, none when invalid
    // Empty and 0 are different answers: an empty box means that no reading was taken, while 0 is
    // a real reading of a new meter. Testing the number alone would mix them up.
    QTest::newRow("add, empty box: no reading") << 2 << QVariant() << "" << QVariant();
    QTest::newRow("add, 0: a reading 0") << 2 << QVariant() << "0" << QVariant(0.0);
    QTest::newRow("add, 1500") << 2 << QVariant() << "1500" << QVariant(1500.0);
    // The existing reading is updated in place; a second one beside it would make the test fail at
    // its last check.
    QTest::newRow("modify: the reading moves") << 1 << QVariant(100.0) << "250" << QVariant(250.0);
    // Emptying the box deletes the reading instead of leaving 100 or turning it into 0.
    QTest::newRow("modify, emptied: the reading goes") << 1 << QVariant(100.0) << "" << QVariant();
    QTest::newRow("modify, none yet: inserted") << 1 << QVariant() << "300" << QVariant(300.0);
    QTest::newRow("modify, none and empty") << 1 << QVariant() << "" << QVariant();
}

void TestDialogueVehicule::releveAchat() {
    QFETCH(int, etat);
    QFETCH(QVariant, existant);
    QFETCH(QString, odometre);
    QFETCH(QVariant, attendu);
    Contexte& c = base_->contexte;
    // Vehicle opened by the "modify" rows. The "add" rows leave it aside and type 6, as the number
    // 5 is taken.
    const int cle = AjouterVehicule(c, {{"veNumero", 5}, {"veDateAchat", QDate(2020, 1, 1)}});
    if (existant.isValid())
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", cle},
                 {"roDate", QDate(2020, 1, 1)},
                 {"roOdometre", existant},
                 {"roProv", "VE"},
                 {"roProvNoSeq", cle}},
                "roNoSeq");
    auto d = ouvrir(etat, etat == 1 ? cle : 0);
    if (etat == 2) poser(*d, "Txt_Numero", "6");
    // A new purchase date in each row: the reading must take it along with the value, also when
    // the reading existed with the old date.
    poser(*d, "DTPick_DateAchat", QDate(2021, 3, 3));
    poser(*d, "Txt_OdoAchat", odometre);
    d->Cmd_Enreg_Click();
    QVERIFY(rappel_ != 0);
    // Searched by its link to the saved vehicle, not by its value, so that a leftover or duplicate
    // reading is found as well.
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                              "SELECT roOdometre, roDate, roNoVehicule FROM ReleveOdometre"
                              " WHERE roProv = 'VE' AND roProvNoSeq = ?",
                              {rappel_});
    QCOMPARE(q.next(), attendu.isValid());
    if (attendu.isValid()) {
        QCOMPARE(q.value(0).toDouble(), attendu.toDouble());
        QCOMPARE(q.value(1).toDate(), QDate(2021, 3, 3));
        QCOMPARE(q.value(2).toInt(), rappel_);
        // One reading at most per purchase.
        QVERIFY(!q.next());
    }
}

// Under a German desktop the purchase reading is grouped as every reading
// box groups one, by the meter kind chosen in the dialog, and what is typed
// is saved as typed.
void TestDialogueVehicule::releveAchatGroupe() {
    Contexte& c = base_->contexte;
    c.SeparateurDecimal = ",";
    // The point groups digits here, so "1.000" is one thousand. Reading it by the usual decimal
    // point would give 1.
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = ".";
    const int cle = AjouterVehicule(c, {{"veNumero", 8}, {"veOdoAchat", 1000.0}, {"veLectureOdometreEn", 1}});
    auto d = ouvrir(1, cle);
    // Focus and key events behave as for a user only in the active window. The box is regrouped
    // when it is left, so the test needs a real change of focus.
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto* boite = d->findChild<QLineEdit*>("Txt_OdoAchat");
    QCOMPARE(boite->text(), QString("1.000"));
    // A control on a hidden tab cannot take the focus, so its tab comes forward first.
    d->SSTab1()->setCurrentIndex(0);
    boite->setFocus();
    boite->setText("1234567");
    // Tab leaves the box, which is when the raw 1234567 becomes 1.234.567.
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(boite->text(), QString("1.234.567"));
    // An hour meter shows its two decimals.
    poser(*d, "Opt_Odometre(1)", {});
    QCOMPARE(boite->text(), QString("1.234.567,00"));
    // Back to the first meter kind, the decimals go and the value is unchanged: switching back and
    // forth must not alter the reading.
    poser(*d, "Opt_Odometre(0)", {});
    QCOMPARE(boite->text(), QString("1.234.567"));
    d->Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    // The grouping marks are taken out before the save, so the whole 1234567 is stored.
    QCOMPARE(vehicule(c, cle).value("veOdoAchat").toDouble(), 1234567.0);
}

void TestDialogueVehicule::periodesConduite_data() {
    QTest::addColumn<QString>("avant"); // "" = N/D
    QTest::addColumn<QString>("apres");
    QTest::addColumn<bool>("heure"); // OPT07
    // Periods of the former driver that get an end date.
    QTest::addColumn<int>("fermees");
    QTest::addColumn<QString>("ouverte"); // driver of the new open period; "" none
    // Two open periods exist for Marie, but only the latest one is closed; a new one opens for
    // Paul.
    QTest::newRow("A to B") << "Marie"
                            << "Paul" << false << 1 << "Paul";
    QTest::newRow("A to B with the hour") << "Marie"
                                          << "Paul" << true << 1 << "Paul";
    QTest::newRow("A to N/D") << "Marie"
                              << "" << false << 1 << "";
    // Nobody drove the vehicle, so there is nothing to close and only a period to open.
    QTest::newRow("N/D to B") << ""
                              << "Paul" << false << 0 << "Paul";
    // The same driver again: the two open periods stay as they are and none is added.
    QTest::newRow("no change") << "Marie"
                               << "Marie" << false << 0 << "";
}

void TestDialogueVehicule::periodesConduite() {
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QFETCH(bool, heure);
    QFETCH(int, fermees);
    QFETCH(QString, ouverte);
    Contexte& c = base_->contexte;
    c.Indicateurs.fixer("OPT07", heure);
    const int marie = marie_, paul = paul_;
    // Turns a first name into its key. Anything else, "" included, gives 0, which is how N/D is
    // stored on the vehicle.
    const auto cleDe = [&](const QString& prenom) {
        return prenom == "Marie" ? marie : prenom == "Paul" ? paul : 0;
    };
    const int cle = AjouterVehicule(c, {{"veNumero", 5}, {"veNoConducteurs", cleDe(avant)}});
    // An older open period and the latest one of the former driver.
    int ancienne = 0, recente = 0;
    // Both periods are inserted without an end date. An update closing all open periods of the
    // driver would also close the older one, which must stay open.
    if (!avant.isEmpty()) {
        ancienne = Inserer(c, "VehiculesConduits",
                           {{"vcNoVehicule", cle},
                            {"vcNoConducteur", cleDe(avant)},
                            {"vcDateDebut", QDateTime(QDate(2020, 1, 1), QTime(8, 0))}},
                           "vcNoSeq");
        recente = Inserer(c, "VehiculesConduits",
                          {{"vcNoVehicule", cle},
                           {"vcNoConducteur", cleDe(avant)},
                           {"vcDateDebut", QDateTime(QDate(2022, 1, 1), QTime(8, 0))}},
                          "vcNoSeq");
    }
    auto d = ouvrir(1, cle);
    poser(*d, "Cmb_Conducteur", apres.isEmpty() ? "N/D" : apres == "Marie" ? "Marie Lambert" : "Paul Martin");
    // Read just before the save, to the minute, as the closing time is compared with it below.
    const QDateTime debut = QDateTime::currentDateTime();
    d->Cmd_Enreg_Click();
    QCOMPARE(rappel_, cle);

    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM VehiculesConduits WHERE vcDateFin IS NOT NULL"), fermees);
    if (fermees) {
        QVERIFY(Valeur(c, "SELECT vcDateFin FROM VehiculesConduits WHERE vcNoSeq = ?", {ancienne}).isNull());
        const QDateTime fin =
            Valeur(c, "SELECT vcDateFin FROM VehiculesConduits WHERE vcNoSeq = ?", {recente}).toDateTime();
        QCOMPARE(fin.date(), aujourdhui);
        // With OPT07 the end holds the hour and minute, seconds dropped; without it, the end is
        // midnight at the start of today.
        QCOMPARE(fin.time(), heure ? QTime(debut.time().hour(), debut.time().minute()) : QTime(0, 0));
    }
    // Starting from today at midnight leaves out the periods of 2020 and 2022. With no new driver
    // expected, the key is 0 and the count must be 0.
    const int nouvelles =
        Compter(c, "SELECT COUNT(*) FROM VehiculesConduits WHERE vcDateDebut >= ? AND vcNoConducteur = ?",
                {QDateTime(aujourdhui, QTime(0, 0)), cleDe(ouverte)});
    QCOMPARE(nouvelles, ouverte.isEmpty() ? 0 : 1);
    QCOMPARE(vehicule(c, cle).value("veNoConducteurs").toInt(), cleDe(apres));
}

void TestDialogueVehicule::insertionRefuseeNeLaisseRien() {
    Contexte& c = base_->contexte;
    // A bystander. If the group were linked to the highest existing key after a failed insertion,
    // it would land on this vehicle, which is checked below.
    const int autre = AjouterVehicule(c, {{"veNumero", 1}});
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "G"}}, "gvNoSeq");
    // The database refuses vehicle 666, after the supplier was written.
    ExecuterSql(c.ConnexionDBase(), "CREATE EXCEPTION REFUS_ESSAI 'vehicle refused'");
    // Only number 666 is refused, and by the database: it is free and numeric, so it passes the
    // dialog's own checks and the failure comes in the middle of the save.
    ExecuterSql(c.ConnexionDBase(), "CREATE TRIGGER REFUS_VEHICULE FOR Vehicules BEFORE INSERT AS BEGIN"
                                    " IF (NEW.veNumero = 666) THEN EXCEPTION REFUS_ESSAI; END");

    auto d = ouvrir(2, 0, groupe);
    poser(*d, "Txt_Numero", "666");
    poser(*d, "Txt_Fournisseur", "Nouveau");
    poser(*d, "Txt_OdoAchat", "500");
    poser(*d, "Cmb_Conducteur", "Marie Lambert");
    base_->messages.repondre(ReponseMessage::Oui); // create the supplier
    d->Cmd_Enreg_Click();

    const QStringList montres = base_->textesMontres();
    // First the question about the unknown supplier, then the failure. The order shows that the
    // save had gone past the supplier when it broke.
    QCOMPARE(montres.size(), 2);
    QVERIFY(montres.at(1).startsWith("L'enregistrement a échoué"));
    QVERIFY(d->isVisible());
    QVERIFY(d->result() != QDialog::Accepted);
    // The callback must not run for a vehicle that was not stored.
    QCOMPARE(rappel_, 0);
    QCOMPARE(texte(*d, "Txt_Fournisseur"), QString("Nouveau"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 1);
    // The supplier had been written before the refusal, so its absence shows that the whole save
    // is undone as one unit, not just its last step.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Fournisseurs WHERE foNom = 'Nouveau'"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM VehiculesConduits"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {autre}), 0);

    // Corrected, the same dialog saves, and only then is the supplier created.
    poser(*d, "Txt_Numero", "667");
    // The first supplier was undone, so the name is unknown again and the question comes back.
    base_->messages.repondre(ReponseMessage::Oui);
    d->Cmd_Enreg_Click();
    // A key other than the bystander's: the second try must really insert a row.
    QVERIFY(rappel_ != 0 && rappel_ != autre);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Fournisseurs WHERE foNom = 'Nouveau'"), 1);
    // The group given at opening is still used on the second try, though it failed on the first.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {rappel_}), 1);
}

void TestDialogueVehicule::champFocalise_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("controle");
    // With no field asked for, the focus goes to the vehicle's number.
    QTest::newRow("first field") << ""
                                 << "Txt_Numero";
    // The depreciation figure is a label and cannot be typed in, so the focus goes to one of the
    // boxes it is computed from.
    QTest::newRow("depreciation: the residual value") << "DepDPN"
                                                      << "Txt_DepR";
    QTest::newRow("driver") << "Conducteur"
                            << "Cmb_Conducteur";
    QTest::newRow("lease amount") << "veTransactLocMontantDefaut"
                                  << "Txt_TransactLocMontantDefaut";
    // A name without a target of its own gives the same result as an empty one.
    QTest::newRow("inspection: nowhere in particular") << "VisiteTechnique"
                                                       << "Txt_Numero";
}

void TestDialogueVehicule::champFocalise() {
    QFETCH(QString, champ);
    QFETCH(QString, controle);
    Contexte& c = base_->contexte;
    const int cle =
        AjouterVehicule(c, {{"veNumero", 5}, {"veAchatLocation", 2}, {"veAjoutAutoTransactLoc", 1}});
    // Built here rather than by ouvrir(), which passes no field name. The callback stays empty
    // since nothing is saved.
    EtatOuverture e{1, QString::number(cle), champ, {}};
    Dialogue d(c, e, 0);
    d.show();
    // Lets the events that showing the dialog has queued be handled before the focus is read.
    QApplication::processEvents();
    QCOMPARE(d.focusWidget(), d.controle(controle));
}

void TestDialogueVehicule::textes_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("indicateur");
    QTest::addColumn<QStringList>("attendus"); // in the order of the controls below
    // Title, Save, class, purchase frame, inspection expiry, cost legend, year, driver frame.
    QTest::newRow("FRA") << "FRA"
                         << ""
                         << QStringList{
                                "Ajout/modification de véhicules", "Enregistrer", "Classe :",
                                "Caractéristiques d'achat",        "Expire le :", "C = Cost of the vehicle",
                                "Année de fabrication :",          "Conducteur"};
    QTest::newRow("ANG") << "ANG"
                         << ""
                         << QStringList{"Vehicles",
                                        "Save",
                                        "Class :",
                                        "Purchase/Rental specifications",
                                        "Expires on :",
                                        "C = Cost of the vehicle",
                                        "Construction year :",
                                        "Driver"};
    // With OPT06 on, the year label reads "Obra". The inspection expiry keeps its French text in
    // this language.
    QTest::newRow("ESP, OPT06") << "ESP"
                                << "OPT06" << QStringList{"Añadir/Editar vehículos",
                                                          "Guardar",
                                                          "Clase :",
                                                          "Especificaciones de compras/alquiler",
                                                          "Expire le :",
                                                          "C = Costo del vehiculo",
                                                          "Obra",
                                                          "Conductor"};
    QTest::newRow("SER") << "SER"
                         << ""
                         << QStringList{"Vozilo dodaj/izmeni",      "Sacuvaj",     "Klasa :",
                                        "Detalji o kupovini/najmu", "Expire le :", "C = Cost of the vehicle",
                                        "Godina proizvodnje :",     "Vozaci"};
    // Texts without a version in this language show in English, or in French for the inspection
    // expiry; the row pins this mixture as it stands.
    QTest::newRow("VIE") << "VIE"
                         << "" << QStringList{"Them/Sua doi xe", "Luu",
                                              "Phan loai:",      "Purchase/Rental specifications",
                                              "Expire le :",     "C = Cost of the vehicle",
                                              "Nam san xuat:",   "Driver"};
    // LA2 shows the French texts, and with OPT03 on the driver frame is titled "Client".
    QTest::newRow("LA2, OPT03")
        << "LA2"
        << "OPT03" << QStringList{"Ajout/modification de véhicules", "Enregistrer", "Classe :",
                                  "Caractéristiques d'achat",        "Expire le :", "C = Cost of the vehicle",
                                  "Année de fabrication :",          "Client"};
}

void TestDialogueVehicule::textes() {
    QFETCH(QString, langue);
    QFETCH(QString, indicateur);
    QFETCH(QStringList, attendus);
    Contexte& c = base_->contexte;
    // The language and the option are set before the dialog is built, so its texts are expected to
    // be right from the first display.
    c.CodeLangue = langue;
    if (!indicateur.isEmpty()) c.Indicateurs.fixer(indicateur, true);
    auto d = ouvrir(2);
    // texte() does not read group boxes, so their titles need this small reader.
    const auto titre = [&](const char* nom) { return d->findChild<QGroupBox*>(nom)->title(); };
    // Same order as the expected lists in textes_data(): adding a control here means adding a text
    // at the same place in every row.
    const QStringList vus{d->windowTitle(),
                          d->findChild<QPushButton*>("Cmd_Enreg")->text(),
                          texte(*d, "LblAFF_TypeDeVehicule"),
                          titre("Frame_CaracAchat"),
                          texte(*d, "LblAff_DateExpireVisiteTechnique"),
                          texte(*d, "Lbl_DepC1"),
                          texte(*d, "LblAFF_AnneeDeFabrication"),
                          titre("FrameConducteur")};
    QCOMPARE(vus, attendus);
}

void TestDialogueVehicule::saisies_data() {
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message"); // "" = saved
    QTest::addColumn<QString>("colonne"); // when saved
    QTest::addColumn<QVariant>("valeur");
    // One character over the limit of 500 for the notes.
    const QString longue(501, QLatin1Char('n'));
    QTest::newRow("purchase reading grouped") << "Txt_OdoAchat"
                                              << "12 345"
                                              << ""
                                              << "veOdoAchat" << QVariant(12345.0);
    // A comma groups digits when a point marks the decimals. The row before uses a blank: both
    // ways of grouping are read.
    QTest::newRow("purchase cost grouped") << "Txt_CoutAchat"
                                           << "12,345.50"
                                           << ""
                                           << "veCoutAchat" << QVariant(12345.5);
    // The emoji takes two UTF-16 units, so the QString has a size of 501 for 500 characters. It
    // must be accepted: the limit counts characters, and relying on QString::size() would refuse
    // it.
    QTest::newRow("note of 500 characters with an emoji")
        << "Txt_Note" << QString(499, QLatin1Char('n')) + QString::fromUtf8("\xF0\x9F\x9A\x97") << ""
        << "veNote" << QVariant(QString(499, QLatin1Char('n')) + QString::fromUtf8("\xF0\x9F\x9A\x97"));
    // Refused as a whole. Keeping the leading 12 would store a wrong cost without a word.
    QTest::newRow("purchase cost 12k500") << "Txt_CoutAchat"
                                          << "12k500"
                                          << "« 12k500 » n'est pas un nombre."
                                          << "" << QVariant();
    QTest::newRow("purchase reading lots") << "Txt_OdoAchat"
                                           << "lots"
                                           << "« lots » n'est pas un nombre."
                                           << "" << QVariant();
    QTest::newRow("construction year twen")
        << "Txt_AnneeFabrication"
        << "twen"
        << "Une année s'écrit avec quatre chiffres : « twen » n'en est pas une."
        << "" << QVariant();
    // Days are whole numbers: 2.5 is refused, not rounded.
    QTest::newRow("days between payments 2.5") << "Txt_NbreJoursEntreTransactLoc"
                                               << "2.5"
                                               << "« 2.5 » n'est pas un nombre entier."
                                               << "" << QVariant();
    QTest::newRow("501 characters pasted in the notes")
        << "Txt_Note" << longue
        << "Ce texte compte 501 caractères : 500 au plus sont permis. Rien n'a été enregistré."
        << "" << QVariant();
    QTest::newRow("101 characters in the serial number")
        << "Txt_NoSerie" << QString(101, QLatin1Char('s'))
        << "Ce texte compte 101 caractères : 100 au plus sont permis. Rien n'a été enregistré."
        << "" << QVariant();
    QTest::newRow("inspection on the other tab")
        << "Txt_VisiteTechnique" << QString(101, QLatin1Char('v'))
        << "Ce texte compte 101 caractères : 100 au plus sont permis. Rien n'a été enregistré."
        << "" << QVariant();
}

void TestDialogueVehicule::saisies() {
    QFETCH(QString, boite);
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    QFETCH(QString, colonne);
    QFETCH(QVariant, valeur);
    Contexte& c = base_->contexte;
    auto d = ouvrir(2);
    poser(*d, "Txt_Numero", "77");
    if (boite.startsWith("Txt_NbreJours")) { // enabled by a lease with automatic payments
        poser(*d, "Opt_AchatLocation(1)", {});
        poser(*d, "Opt_AjoutTransacLoc(0)", {});
    }
    // Kept to check later that the focus returns to this very control.
    QWidget* w = d->controle(boite);
    if (auto* note = qobject_cast<QPlainTextEdit*>(w))
        note->insertPlainText(saisie); // as a paste does
    else
        poser(*d, boite, saisie);
    // The box must accept the full text, so that the save can refuse it with its real length; a
    // limit in the box itself would cut it unseen.
    QCOMPARE(texte(*d, boite), saisie); // nothing cut
    d->Cmd_Enreg_Click();
    if (!message.isEmpty()) {
        // A refusal may be led by the label of the box it refuses: "<label> : ".
        QStringList montres = base_->textesMontres();
        // Removes the label that may come before the message, so the rows hold the message alone.
        // A text that does not end with it stays whole and shows in the failure.
        for (QString& t : montres)
            if (t.endsWith(" : " + message)) t = message;
        QCOMPARE(montres, QStringList{message});
        QVERIFY(d->isVisible());
        QCOMPARE(texte(*d, boite), saisie);
        QCOMPARE(d->focusWidget(), w); // its tab brought forward
        // No vehicle exists before this test, so an empty table means that the refused save wrote
        // none, not even a shortened one.
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 0);
        return;
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    const QVariant lu = vehicule(c, rappel_).value(colonne);
    // Numbers are compared as doubles because their text form can vary with the column type; the
    // rest is compared as text.
    if (valeur.typeId() == QMetaType::Double)
        QCOMPARE(lu.toDouble(), valeur.toDouble());
    else
        QCOMPARE(lu.toString(), valeur.toString());
}

// With decimals hidden the money boxes show rounded amounts; a save that
// leaves them untouched writes back the stored ones.
void TestDialogueVehicule::montantsExactsSansDecimales() {
    Contexte& c = base_->contexte;
    // Hides decimals on the context before the dialog is opened, so the amounts are rounded from
    // the moment they are shown.
    c.NePasAfficherDecimales = "1";
    // Each amount has decimals that are lost on display, so saving the displayed text would change
    // the row: 1234.56 would become 1235.
    const int cle = AjouterVehicule(c, {{"veNumero", 8},
                                        {"veModele", "Kangoo"},
                                        {"veCoutAchat", 1234.56},
                                        {"veDep_R", 100.25},
                                        {"veDep_N", 4.0},
                                        {"veTauxHoraireFacturation", 35.55},
                                        {"veAchatLocation", 2},
                                        {"veAjoutAutoTransactLoc", 1},
                                        {"veTransactLocMontantDefaut", 310.45}});
    auto d = ouvrir(1, cle);
    QCOMPARE(texte(*d, "Txt_CoutAchat"), QString("1 235"));
    QCOMPARE(texte(*d, "Txt_TauxHoraireFacturation"), QString("36"));
    // Only the model is changed; the money boxes keep the rounded texts that the dialog put there.
    poser(*d, "Txt_Modele", "Kangoo Z.E.");
    d->Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    const QSqlRecord v = vehicule(c, cle);
    QCOMPARE(v.value("veModele").toString(), QString("Kangoo Z.E."));
    // The stored amounts must come back with their decimals. The depreciation below must use them
    // too: from the rounded boxes it would be (1235 - 100) / 4 = 283.75.
    QCOMPARE(v.value("veCoutAchat").toDouble(), 1234.56);
    QCOMPARE(v.value("veDep_R").toDouble(), 100.25);
    QCOMPARE(v.value("veTauxHoraireFacturation").toDouble(), 35.55);
    QCOMPARE(v.value("veTransactLocMontantDefaut").toDouble(), 310.45);
    QCOMPARE(v.value("veDep_DPN").toDouble(), 283.5775); // (1234.56 - 100.25) / 4, not from the label
}

// Supplies main() with the application object that widgets need and runs the private slots. The
// .moc file is included after it because a class with Q_OBJECT defined in a .cpp needs its
// generated code in the same unit.
QTEST_MAIN(TestDialogueVehicule)
#include "TestDialogueVehicule.moc"
