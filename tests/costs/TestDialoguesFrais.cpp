// The expense dialogs on a real database: the reading each record owns and
// the coherence marks of its vehicles, the two openers, the fuel dialog's
// total and unit-price modes and its proposed price, amounts kept exact when
// decimals are hidden, the tyre type codes, a refused save, and the date
// typed whole with the keyboard in the desktop's forms.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_AutresFraisAjoutModif.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "costs/Frm_PneusAchatAjoutModif.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// Three consecutive days: the typed readings sit on the first and the third, so an expense dated
// on the second has a neighbour on both sides to be compared with.
const QDate jour1(2024, 3, 1);
const QDate jour2(2024, 3, 2);
const QDate jour3(2024, 3, 3);

// Returns the new supplier's key. The default type 2 is the one the fuel dialog's box shows as
// "Station service - Total"; the tyre test passes 3 instead. Rows that save a fuel record add a
// supplier first, since the fuel tab refuses to add without one.
int AjouterFournisseur(const Contexte& c, const QString& nom, int type = 2) {
    return Inserer(c, "Fournisseurs", {{"foNom", nom}, {"foType", type}}, "foNoSeq");
}

// A vehicle with typed readings of 1000 on day 1 and 3000 on day 3: an
// expense of day 2 is coherent between them, out of order above 3000.
int VehiculeAvecReleves(const Contexte& c, int numero) {
    // Neither reading gets a roProv, so ReleveDe, which searches by code and key, does not see
    // them, and a count of readings with a non-null roProv covers those of the expenses alone. The
    // key returned is the vehicle's.
    const int v = AjouterVehicule(c, {{"veNumero", numero}, {"veLectureOdometreEn", 1}});
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour1}, {"roOdometre", 1000}}, "roNoSeq");
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour3}, {"roOdometre", 3000}}, "roNoSeq");
    return v;
}

// The coherence marks of a vehicle's readings, in the order they were added.
QList<bool> Marques(const Contexte& c, int vehicule) {
    // Sorting by roNoSeq rather than by date fixes the positions: the day 1 reading, the day 3
    // reading, then the one added by an expense. In {false, true, true} the last entry is
    // therefore the day 2 reading, although its date falls between the others.
    QSqlQuery q = ExecuterSql(
        c.ConnexionDBase(), "SELECT roIncoherent FROM ReleveOdometre WHERE roNoVehicule = ? ORDER BY roNoSeq",
        {vehicule});
    QList<bool> m;
    // A NULL mark converts to 0 and so counts as coherent, the same as a stored 0.
    while (q.next())
        m << (q.value(0).toInt() == 1);
    return m;
}

// "none", or "<vehicle index>:<value>" of the reading owned by code/key.
QString ReleveDe(const Contexte& c, const QString& code, int cle, const QList<int>& vehicules) {
    // All matching rows are joined with commas, so a duplicate reading shows up as "0:2000,0:2000"
    // and fails the comparison instead of hiding behind the first row. A vehicle absent from the
    // list gives index -1.
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                              "SELECT roNoVehicule, roOdometre, roDate FROM ReleveOdometre"
                              " WHERE roProv = ? AND roProvNoSeq = ?",
                              {code, cle});
    QStringList r;
    while (q.next())
        r << QString("%1:%2").arg(vehicules.indexOf(q.value(0).toInt())).arg(q.value(1).toDouble());
    return r.isEmpty() ? QString("none") : r.join(",");
}

// Opening state for a new record: mode 2, no key, no field to focus, and a callback that receives
// the key once the record is saved. The pointer is kept in the lambda, so the int must outlive the
// dialog's save; a null pointer drops the key.
EtatOuverture Ajout(int* cle = nullptr) {
    return {2, "", "", [cle](int k) {
                if (cle) *cle = k;
            }};
}

// Opening state for an existing record: mode 1 with the key passed as text. No callback is given,
// so the caller's own key variable is left alone by the save.
EtatOuverture Modif(int cle, const QString& champ = {}) {
    return {1, QString::number(cle), champ, {}};
}

// A stored number exactly as the column holds it, decimals included.
QString Stocke(const Contexte& c, const QString& table, const QString& colonne, int cle) {
    // The key column comes from the two-letter prefix of the column asked for: "peCout" gives
    // "peNoSeq". Table and column names are put into the statement as text, so they must be
    // literals of the test; the key alone is bound. The cast to text keeps the column's scale, so
    // 50 reads "50.0000", where a conversion to double would lose the trailing zeros and might
    // hide a rounding.
    const QString cleColonne = colonne.left(2) + "NoSeq";
    const QVariant v = Valeur(
        c, QString("SELECT CAST(%1 AS VARCHAR(40)) FROM %2 WHERE %3 = ?").arg(colonne, table, cleColonne),
        {cle});
    return v.isValid() ? v.toString() : QString("none");
}

// Types as a keyboard does: a capital comes after a press of Shift, which
// writes nothing itself.
void Taper(QWidget* boite, const QString& texte) {
    // A character outside Latin-1 would become a null character here, so texts passed in must stay
    // within that set. Sending keys one by one makes the box go through its partial states, which
    // setText would skip.
    for (const QChar c : texte)
        QTest::keyClick(boite, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

// Drives the dialogs as a user would, then reads the database back. A typical test inserts a
// vehicle and a supplier, sets options on the context, opens a dialog, fills its boxes, calls
// Cmd_Enreg_Click and compares the stored values, the readings and the messages recorded in
// textesMontres. Options have to be set before the dialog is built. Qt Test runs init and cleanup
// around each data row, so rows share no records or settings.
class TestDialoguesFrais : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first database is opened by init and before a test asks DialogueOnglet
    // for a factory.
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesFrais();
    }
    void init() {
        // A new database and context for the coming row. If it does not open, QVERIFY fails init
        // and Qt Test skips the test function, so tests may use base_ without checking it.
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void releveProprietaire_data();
    void releveProprietaire();
    void releveDeChaqueGenre_data();
    void releveDeChaqueGenre();
    void ouvertDepuisLOngletVehicule();
    void boiteVehicule_data();
    void boiteVehicule();
    void ouvertDepuisUneListe();
    void focusParChampsAModifier_data();
    void focusParChampsAModifier();
    void ongletsOuvrentLeurDialogue();
    void coutCarburant_data();
    void coutCarburant();
    void separateursFrancais_data();
    void separateursFrancais();
    void prixPropose_data();
    void prixPropose();
    void colonnesKL_data();
    void colonnesKL();
    void montantsExactsSansDecimales_data();
    void montantsExactsSansDecimales();
    void typesDePneus_data();
    void typesDePneus();
    void enregistrementRefuse_data();
    void enregistrementRefuse();
    void enregistrementIllisibleRefuse();
    void dateTapee_data();
    void dateTapee();

private:
    // Owns the database and the context that tests borrow by reference. Dialogs are locals of the
    // test functions, so they are destroyed before cleanup resets this pointer; a dialog kept as a
    // member would outlive its context.
    std::unique_ptr<BaseVehicules> base_;
};

// A row describes one add and an optional second opening. The expected marks list the typed
// readings of day 1 and day 3 first and the expense's own reading last; a list of two entries
// means that the vehicle has no expense reading.
void TestDialoguesFrais::releveProprietaire_data() {
    QTest::addColumn<QString>("ajout");   // odometer typed in the new record
    QTest::addColumn<bool>("modifier");   // then reopened and saved with:
    QTest::addColumn<QString>("nouveau"); //   this odometer
    QTest::addColumn<bool>("deplacer");   //   and moved to vehicle B
    QTest::addColumn<QString>("releve");  // owned reading: "none" or "vehicle:value"
    QTest::addColumn<QList<bool>>("marquesA");
    QTest::addColumn<QList<bool>>("marquesB");
    using L = QList<bool>;
    // Vehicle B keeps its two typed readings unmarked unless the expense brings its reading there.
    const L propreB{false, false};
    // The blank in "2 000" is a thousands mark and must not end the number. 2000 lies between 1000
    // and 3000, so nothing is marked.
    QTest::newRow("new, coherent") << "2 000" << false << "" << false << "0:2000" << L{false, false, false}
                                   << propreB;
    // By date the values run 1000, 5000, 3000. Both sides of the drop are marked: the typed 3000
    // of day 3, second in the list, and the new 5000, third.
    QTest::newRow("new, above the later reading: marked")
        << "5000" << false << "" << false << "0:5000" << L{false, true, true} << propreB;
    QTest::newRow("new, empty: no reading")
        << "" << false << "" << false << "none" << L{false, false} << propreB;
    // Zero counts as no reading, like an empty box. Stored as 0 on day 2 it would fall below the
    // 1000 of day 1 and upset the vehicle's marks.
    QTest::newRow("new, 0: no reading")
        << "0" << false << "" << false << "none" << L{false, false} << propreB;
    // The single entry "0:5000" also shows that the save updated the reading in place: a second
    // insert would give two entries, and a fourth mark.
    QTest::newRow("changed: the same reading follows, marks recomputed")
        << "2000" << true << "5000" << false << "0:5000" << L{false, true, true} << propreB;
    // The add leaves 3000 and 5000 marked. Once the reading is gone, the mark on the typed 3000
    // has to go too, so a removal needs the same recomputation as an insert.
    QTest::newRow("emptied: reading removed, marks cleared")
        << "5000" << true << "" << false << "none" << L{false, false} << propreB;
    QTest::newRow("set to 0: reading removed, marks cleared")
        << "5000" << true << "0" << false << "none" << L{false, false} << propreB;
    QTest::newRow("typed into a record that had none")
        << "" << true << "2500" << false << "0:2500" << L{false, false, false} << propreB;
    // A falls back to its two typed readings, unmarked, while B takes the pattern A had.
    // Recomputing just the new vehicle would leave the 3000 of A marked.
    QTest::newRow("moved: reading moves, both vehicles recomputed")
        << "5000" << true << "5000" << true << "1:5000" << L{false, false} << L{false, true, true};
    // With the box emptied there is nothing left to carry to B, yet the former vehicle must still
    // be recomputed, because its reading disappeared.
    QTest::newRow("moved and emptied: former vehicle cleared")
        << "5000" << true << "" << true << "none" << L{false, false} << propreB;
}

void TestDialoguesFrais::releveProprietaire() {
    QFETCH(QString, ajout);
    QFETCH(bool, modifier);
    QFETCH(QString, nouveau);
    QFETCH(bool, deplacer);
    QFETCH(QString, releve);
    QFETCH(QList<bool>, marquesA);
    QFETCH(QList<bool>, marquesB);
    Contexte& c = base_->contexte;
    const int a = VehiculeAvecReleves(c, 1);
    const int b = VehiculeAvecReleves(c, 2);
    int cle = 0;
    {
        // Vehicle 0 opens the dialog without imposing a vehicle, so the box can be set by hand.
        // The block destroys this dialog before the record is reopened, so the second one has only
        // the database to read from.
        Frm_AutresFraisAjoutModif d(c, Ajout(&cle), 0);
        d.show();
        SelectionnerDonnee(d.Cmb_Vehicule(), a);
        d.DTPick_Date()->setDate(jour2);
        d.Txt_Odometre()->setText(ajout);
        d.Cmd_Enreg_Click();
        // A successful save closes the dialog; a refused one leaves it open. This is the first
        // sign of which happened, ahead of the key and the stored values.
        QVERIFY(!d.isVisible());
    }
    QVERIFY(cle > 0);
    if (modifier) {
        Frm_AutresFraisAjoutModif d(c, Modif(cle), 0);
        d.show();
        // The argument is 0 here as well, so the vehicle shown can come from the stored record
        // only.
        QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), a);
        if (deplacer) SelectionnerDonnee(d.Cmb_Vehicule(), b);
        d.Txt_Odometre()->setText(nouveau);
        d.Cmd_Enreg_Click();
        QVERIFY(!d.isVisible());
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(ReleveDe(c, "AF", cle, {a, b}), releve);
    QCOMPARE(Marques(c, a), marquesA);
    QCOMPARE(Marques(c, b), marquesB);
    // The reading takes the expense's date, not the day of the entry. The coherence check depends
    // on it, since readings are compared in date order.
    if (releve != "none")
        QCOMPARE(Valeur(c, "SELECT roDate FROM ReleveOdometre WHERE roProv = 'AF'").toDate(), jour2);
}

// One row per kind of expense. The code is both the key of the dialog factory and the roProv
// written on the reading; in lower case it is the prefix of the table's columns.
void TestDialoguesFrais::releveDeChaqueGenre_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("table");
    QTest::newRow("fuel") << "PE"
                          << "PleinsEssence";
    QTest::newRow("oil changes") << "CH"
                                 << "ChangementsHuile";
    QTest::newRow("repairs") << "RE"
                             << "Reparations";
    QTest::newRow("tyres") << "PA"
                           << "PneusAchat";
    QTest::newRow("other costs") << "AF"
                                 << "AutresFrais";
}

void TestDialoguesFrais::releveDeChaqueGenre() {
    QFETCH(QString, code);
    QFETCH(QString, table);
    Contexte& c = base_->contexte;
    const int v = VehiculeAvecReleves(c, 1);
    AjouterFournisseur(c, "Total");
    const FabriqueDialogueOnglet fabrique = DialogueOnglet(code);
    QVERIFY(fabrique);
    int cle = 0;
    {
        auto d = fabrique(c, Ajout(&cle), v, nullptr);
        // The factory's pointer has a more general type than DialogueFrais. The static cast is
        // unchecked, so it holds only as long as the factories of these five codes build dialogs
        // derived from DialogueFrais.
        auto* dialogue = static_cast<DialogueFrais*>(d.get());
        dialogue->show();
        dialogue->DTPick_Date()->setDate(jour2);
        dialogue->Txt_Odometre()->setText("2 345");
        dialogue->Cmd_Enreg_Click();
    }
    QVERIFY(cle > 0);
    QCOMPARE(base_->textesMontres(), QStringList());
    const QString prefixe = code.toLower() == "pe" ? "pe" : code.toLower();
    // The odometer is stored twice, in the expense's own column and in the reading it owns. The
    // typed "2 345" must reach both as 2345, whatever the kind.
    QCOMPARE(Valeur(c, QString("SELECT %1Odometre FROM %2 WHERE %1NoSeq = ?").arg(prefixe, table), {cle})
                 .toDouble(),
             2345.0);
    QCOMPARE(ReleveDe(c, code, cle, {v}), QString("0:2345"));
}

void TestDialoguesFrais::boiteVehicule_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariantMap>("vehicule");
    QTest::addColumn<QString>("titre");
    // The vehicle values are split over three cases: all parts present, the number alone, and a
    // gap in the middle.
    const QVariantMap complet{{"veNumero", 1},
                              {"veFabricant", "Ford"},
                              {"veModele", "Transit"},
                              {"veAnneeFabrication", "2020"},
                              {"veImmatriculation", "AB-123"}};
    // The number is an identifier, so it is shown as 7654321, without the thousands marks that
    // amounts get.
    const QVariantMap numeroSeul{{"veNumero", 7654321}};
    // Model and registration are missing. The parts that remain are joined by one " - " each, so
    // no empty slot is left between Ford and 2010.
    const QVariantMap sansModele{{"veNumero", 5}, {"veFabricant", "Ford"}, {"veAnneeFabrication", "2010"}};
    for (const char* code : {"PE", "AF"}) {
        QTest::addRow("%s, every part", code) << code << complet << "1 - Ford - Transit - 2020 - AB-123";
        QTest::addRow("%s, the number alone", code) << code << numeroSeul << "7654321";
        QTest::addRow("%s, no model", code) << code << sansModele << "5 - Ford - 2010";
    }
}

// The dialog's vehicle box names each vehicle by the parts it has, opened for
// a new record and for one of that vehicle.
void TestDialoguesFrais::boiteVehicule() {
    QFETCH(QString, code);
    QFETCH(QVariantMap, vehicule);
    QFETCH(QString, titre);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, vehicule);
    const FabriqueDialogueOnglet fabrique = DialogueOnglet(code);
    QVERIFY(fabrique);
    // Opened without a vehicle, the box lists several candidates, so the entry is looked up by
    // key. If the vehicle were missing, findData would give -1 and itemText an empty text, and the
    // comparison would fail.
    auto d = fabrique(c, Ajout(), 0, nullptr);
    auto* dialogue = static_cast<DialogueFrais*>(d.get());
    dialogue->show();
    QComboBox* boite = dialogue->Cmb_Vehicule();
    QCOMPARE(boite->itemText(boite->findData(v)), titre);
    // Opened for that vehicle, the title must already be the current text, with no selection made
    // by the test.
    auto onglet = fabrique(c, Ajout(), v, nullptr);
    onglet->show();
    QCOMPARE(static_cast<DialogueFrais*>(onglet.get())->Cmb_Vehicule()->currentText(), titre);
}

void TestDialoguesFrais::ouvertDepuisLOngletVehicule() {
    Contexte& c = base_->contexte;
    // This vehicle comes first in number order and is there as a decoy: a dialog that ignored the
    // vehicle passed and took the first of its list would show it instead of b.
    const int a = AjouterVehicule(c, {{"veNumero", 1}});
    const int b = AjouterVehicule(c, {{"veNumero", 2}});
    const int f = AjouterFournisseur(c, "Total");
    const int cle = Inserer(
        c, "PleinsEssence",
        {{"peNoVehicule", b}, {"peNoFournisseur", f}, {"peDate", jour1}, {"peCout", 10}, {"peQte", 5}},
        "peNoSeq");
    // Add: the tab's vehicle, locked; a supplier proposed.
    {
        Frm_PleinsEssenceAjoutModif d(c, Ajout(), b);
        d.show();
        QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), b);
        QVERIFY(!d.Cmb_Vehicule()->isEnabled());
        QCOMPARE(d.Cmb_Fournisseur()->currentData().toInt(), f);
        // The supplier's type 2 appears as a word before its name, and this one supplier is
        // selected without any action.
        QCOMPARE(d.Cmb_Fournisseur()->currentText(), QString("Station service - Total"));
        // The second date is optional and starts empty, rather than on today's date as a plain
        // date box would.
        QVERIFY(d.DTPick_Date2()->date().isNull());
    }
    // Modify: the vehicle stays locked, the record's values shown.
    Frm_PleinsEssenceAjoutModif d(c, Modif(cle), b);
    d.show();
    QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), b);
    QVERIFY(!d.Cmb_Vehicule()->isEnabled());
    // The record holds a total of 10 and a quantity of 5 and no unit price was inserted, so the
    // price shown is worked out: 10 / 5 = 2.0000. Amounts and quantities show two decimals, unit
    // prices four.
    QCOMPARE(d.Txt_Cout()->text(), QString("10.00"));
    QCOMPARE(d.Txt_Qte()->text(), QString("5.00"));
    QCOMPARE(d.Txt_CoutUn()->text(), QString("2.0000"));
    Q_UNUSED(a);
}

void TestDialoguesFrais::ouvertDepuisUneListe() {
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    const int a = AjouterVehicule(c, {{"veNumero", 1}});
    const int b = AjouterVehicule(c, {{"veNumero", 2}});
    // Belongs to no group, so it must be missing from the box once security is active.
    const int hors = AjouterVehicule(c, {{"veNumero", 3}});
    ExecuterSql(db, "INSERT INTO Usagers (usNoSeq, usUserName, usAccesGroupes) VALUES (905, 'marc', 0)");
    ExecuterSql(db, "INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (940, 'NORD')");
    ExecuterSql(db, "INSERT INTO UsagersGroupes (ugNoGroupe, ugNoUsager) VALUES (940, 905)");
    for (int v : {a, b})
        ExecuterSql(db, "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule) VALUES (940, ?)", {v});
    // Switched on after the rows are inserted and before the dialog is built, because the dialog's
    // vehicle list is filtered by the current user's groups: user 905 is in group 940, which holds
    // a and b.
    c.SecuriteActive = true;
    c.NoUsagerCourant = 905;

    Frm_AutresFraisAjoutModif d(c, Ajout(), 0);
    d.show();
    QVERIFY(d.Cmb_Vehicule()->isEnabled());
    QCOMPARE(d.Cmb_Vehicule()->count(), 2); // the user's groups only
    QCOMPARE(d.Cmb_Vehicule()->findData(hors), -1);
    // With no vehicle imposed, the first permitted one is proposed, and the box stays enabled so
    // that it can be changed.
    QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), a);
    // No supplier was added here. The box then offers "N/D" with key 0, which an expense of this
    // kind accepts.
    QCOMPARE(d.Cmb_Fournisseur()->currentText(), QString("N/D"));
    QCOMPARE(d.Cmb_Fournisseur()->currentData().toInt(), 0);
}

// Pairs a column name, as a caller would pass it, with the object name of the control that must
// receive the focus. The rows cover text boxes, combo boxes and a date box.
void TestDialoguesFrais::focusParChampsAModifier_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("controle");
    QTest::newRow("other cost: description") << "AF"
                                             << "afDescription"
                                             << "Txt_Description";
    QTest::newRow("other cost: note label") << "AF"
                                            << "afNote"
                                            << "Txt_Note";
    QTest::newRow("fuel: quantity") << "PE"
                                    << "peQte"
                                    << "Txt_Qte";
    QTest::newRow("fuel: odometer") << "PE"
                                    << "peOdometre"
                                    << "Txt_Odometre";
    QTest::newRow("oil change: oil type") << "CH"
                                          << "chTypeHuile"
                                          << "Cmb_TypeHuile";
    QTest::newRow("repair: warranty description") << "RE"
                                                  << "reGarantieDescr"
                                                  << "Txt_GarantieDescr";
    QTest::newRow("tyres: end of life") << "PA"
                                        << "paDateFinVieApprox"
                                        << "DTPick_DateFinVieApprox";
    QTest::newRow("tyres: type") << "PA"
                                 << "paType"
                                 << "Cmb_Type";
}

void TestDialoguesFrais::focusParChampsAModifier() {
    QFETCH(QString, code);
    QFETCH(QString, champ);
    QFETCH(QString, controle);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    AjouterFournisseur(c, "Total");
    // The state is built by hand because Ajout leaves the third field empty, and that field
    // carries the column to focus.
    auto d = DialogueOnglet(code)(c, {2, "", champ, {}}, v, nullptr);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QWidget* attendu = d->findChild<QWidget*>(controle);
    QVERIFY(attendu);
    // A date box is a composite whose inner editor takes the focus, so a focused descendant of the
    // expected control counts too. The check is retried because focus may arrive after the window
    // is exposed.
    QTRY_VERIFY(d->focusWidget() == attendu || attendu->isAncestorOf(d->focusWidget()));
}

void TestDialoguesFrais::ongletsOuvrentLeurDialogue() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    for (const char* code : {"PE", "CH", "RE", "PA", "AF"}) {
        auto* ajout = fenetre.findChild<QPushButton*>(QString("Cmd_Ajout") + code);
        // isHidden tells whether a button was hidden on purpose. The test does not show the window
        // itself, and isVisible is false for the children of a window that is not shown.
        QVERIFY2(ajout && !ajout->isHidden() && ajout->isEnabled(), code);
    }
    // The fuel tab's Add still wants a supplier first.
    fenetre.findChild<QPushButton*>("Cmd_AjoutPE")->click();
    QCOMPARE(base_->textesMontres().size(), 1);
    QVERIFY(base_->textesMontres().first().startsWith("Aucun fournisseur"));
    // The refusal ends in a message alone; no dialog may be left open behind it.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The other-cost tab's Add: the dialog of the vehicle shown, locked; the
    // tab lists the saved cost afterwards.
    bool vu = false;
    // The click below blocks in the dialog's own event loop, so the work on the dialog is queued
    // first and runs inside that loop. The captured references stay valid because the click
    // returns before this function ends.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Frm_AutresFraisAjoutModif*>(QApplication::activeModalWidget());
        if (!d) return;
        // Set once the expected dialog has been found. Without it, a click that opened nothing, or
        // another dialog, would skip the checks above and below unnoticed.
        vu = true;
        QCOMPARE(d->Cmb_Vehicule()->currentData().toInt(), v);
        QVERIFY(!d->Cmb_Vehicule()->isEnabled());
        d->Txt_Cout()->setText("15");
        d->Txt_Odometre()->setText("1 200");
        d->Cmd_Enreg_Click();
    });
    fenetre.findChild<QPushButton*>("Cmd_AjoutAF")->click();
    QVERIFY(vu);
    // The flag that tells dialogs they were opened from the vehicle list must be off again once
    // the dialog has closed, or a later opening from elsewhere would be taken for one from here.
    QVERIFY(!c.bDepuisListeVehicules);
    auto* onglet = fenetre.findChild<OngletVehicule*>("OngletAF");
    QVERIFY(onglet);
    // The tab has to read its rows again after the dialog closes: it was empty before the click
    // and must now show the saved cost.
    QCOMPARE(onglet->modele()->rowCount(), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'AF' AND roNoVehicule = ?", {v}),
             1);
}

// In total mode the total is typed and the price is total / quantity: 50 / 40 = 1.2500. In unit
// mode the price is typed and the total is price × quantity, rounded to two decimals: 1.2345 ×
// 40.37 = 49.836765, shown and stored as 49.84. The total and prix columns are read in their own
// mode only and left empty in the other.
void TestDialoguesFrais::coutCarburant_data() {
    QTest::addColumn<bool>("sansDecimales");
    QTest::addColumn<bool>("unitaire"); // a click in the unit-price box first
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<QString>("qte");
    QTest::addColumn<QString>("totalMontre");
    QTest::addColumn<QString>("prixMontre");
    QTest::addColumn<QString>("peCout");
    QTest::addColumn<QString>("peQte");
    QTest::newRow("total mode") << false << false << "50"
                                << ""
                                << "40"
                                << "50.00"
                                << "1.2500"
                                << "50.0000"
                                << "40.00";
    QTest::newRow("total mode, grouped by a blank") << false << false << "12 345"
                                                    << ""
                                                    << "10"
                                                    << "12 345.00"
                                                    << "1 234.5000"
                                                    << "12345.0000"
                                                    << "10.00";
    // There is no price for a quantity of 0. The box shows "N/A" instead of dividing, and the save
    // still goes through with the typed total.
    QTest::newRow("total mode, quantity 0") << false << false << "50"
                                            << ""
                                            << "0"
                                            << "50.00"
                                            << "N/A"
                                            << "50.0000"
                                            << "0.00";
    // The boxes round to whole numbers, 50.75 to 51 and 50.75 / 10 = 5.075 to 5, while the column
    // must get 50.7500. Reading the amount back from the displayed text would store 51.
    QTest::newRow("total mode, decimals hidden: the typed total is stored") << true << false << "50.75"
                                                                            << ""
                                                                            << "10"
                                                                            << "51"
                                                                            << "5"
                                                                            << "50.7500"
                                                                            << "10.00";
    QTest::newRow("unit mode") << false << true << ""
                               << "1.25"
                               << "40"
                               << "50.00"
                               << "1.2500"
                               << "50.0000"
                               << "40.00";
    // A receipt's total: the product rounded to an amount's two decimals,
    // half away from zero, the figure shown being the one stored.
    QTest::newRow("unit mode: the total shown is stored") << false << true << ""
                                                          << "1.2345"
                                                          << "40.37"
                                                          << "49.84"
                                                          << "1.2345"
                                                          << "49.8400"
                                                          << "40.37";
    // 0.125 × 1 sits exactly halfway between 0.12 and 0.13. Rounding to the even digit would give
    // 0.12.
    QTest::newRow("unit mode: a half cent goes up") << false << true << ""
                                                    << "0.125"
                                                    << "1"
                                                    << "0.13"
                                                    << "0.1250"
                                                    << "0.1300"
                                                    << "1.00";
    // 1.2345 × 33.33 = 41.145885, stored as 41.15 although the box shows 41. Computing from the
    // displayed price of 1 would give 33.33.
    QTest::newRow("unit mode, decimals hidden: the amount keeps its cents") << true << true << ""
                                                                            << "1.2345"
                                                                            << "33.33"
                                                                            << "41"
                                                                            << "1"
                                                                            << "41.1500"
                                                                            << "33.33";
    QTest::newRow("unit mode, quantity grouped by a blank") << false << true << ""
                                                            << "2"
                                                            << "1 500"
                                                            << "3 000.00"
                                                            << "2.0000"
                                                            << "3000.0000"
                                                            << "1500.00";
}

void TestDialoguesFrais::coutCarburant() {
    QFETCH(bool, sansDecimales);
    QFETCH(bool, unitaire);
    QFETCH(QString, total);
    QFETCH(QString, prix);
    QFETCH(QString, qte);
    QFETCH(QString, totalMontre);
    QFETCH(QString, prixMontre);
    QFETCH(QString, peCout);
    QFETCH(QString, peQte);
    Contexte& c = base_->contexte;
    // The setting is a text, "1" or "0", and must be in place before the dialog is built.
    c.NePasAfficherDecimales = sansDecimales ? "1" : "0";
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    AjouterFournisseur(c, "Total");
    int cle = 0;
    Frm_PleinsEssenceAjoutModif d(c, Ajout(&cle), v);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!d.modeUnitaire());
    if (unitaire) {
        // A real click is used because the click itself is what switches the mode; setText alone
        // would fill the box without showing that the switch works. The window must be exposed
        // first.
        QTest::mouseClick(d.Txt_CoutUn(), Qt::LeftButton);
        QVERIFY(d.modeUnitaire());
        QVERIFY(d.Opt_Cout(1)->isChecked());
        // The white background marks the box that takes input, and the other one must lose it, so
        // the user can tell which figure is calculated.
        QCOMPARE(d.Txt_CoutUn()->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(d.Txt_Cout()->palette().color(QPalette::Base) != QColor(Qt::white));
        d.Txt_CoutUn()->setText(prix);
    } else {
        d.Txt_Cout()->setText(total);
    }
    d.Txt_Qte()->setText(qte);
    // Leaving the boxes formats them as the save does.
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    // The dialog has closed but still exists, so its boxes can be read with the formatting that
    // the save gave them.
    QCOMPARE(d.Txt_Cout()->text(), totalMontre);
    QCOMPARE(d.Txt_CoutUn()->text(), prixMontre);
    QVERIFY(cle > 0);
    QCOMPARE(Stocke(c, "PleinsEssence", "peCout", cle), peCout);
    QCOMPARE(Stocke(c, "PleinsEssence", "peQte", cle), peQte);
}

// The same amount typed with three different blanks. The user's keyboard gives a plain blank,
// while the configured mark is U+202F, so a comparison with that mark alone would refuse ordinary
// typing.
void TestDialoguesFrais::separateursFrancais_data() {
    QTest::addColumn<QString>("total");
    const QChar fine(0x202F);
    QTest::newRow("the locale's own mark") << QString("12") + fine + "345,5";
    QTest::newRow("a plain blank") << "12 345,5";
    QTest::newRow("a no-break space") << QString("12") + QChar(0xA0) + "345,5";
}

void TestDialoguesFrais::separateursFrancais() {
    QFETCH(QString, total);
    Contexte& c = base_->contexte;
    const QChar fine(0x202F);
    // Set before the dialog is built, so that reading and display use the same comma and narrow
    // blank.
    c.SeparateurDecimal = ",";
    c.SeparateurMilliers = fine;
    c.SeparateurMilliersMonetaire = fine;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    AjouterFournisseur(c, "Total");
    int cle = 0;
    Frm_PleinsEssenceAjoutModif d(c, Ajout(&cle), v);
    d.show();
    d.Txt_Cout()->setText(total);
    d.Txt_Qte()->setText("10");
    // 12345.5 / 10 = 1234.55, shown with four decimals and the configured marks whichever blank
    // was typed. The price is updated as the boxes change, before any save.
    QCOMPARE(d.Txt_CoutUn()->text(), QString("1") + fine + "234,5500");
    d.Txt_Odometre()->setText("48 210");
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    // The text comes from the database's cast, with a point and no grouping, so the separators of
    // the display have no part in it.
    QCOMPARE(Stocke(c, "PleinsEssence", "peCout", cle), QString("12345.5000"));
    QCOMPARE(Stocke(c, "PleinsEssence", "peOdometre", cle), QString("48210.00"));
}

// The price proposed in a new fuel record is the latest usable total / quantity among the vehicles
// the user may see, not just those of the vehicle being filled.
void TestDialoguesFrais::prixPropose_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("prixMontre");
    QTest::newRow("no fill-up") << "aucun"
                                << "0.0000";
    QTest::newRow("latest fill-up, of any vehicle") << "dernier"
                                                    << "1.5000";
    QTest::newRow("latest fill-up has quantity 0: the one before") << "qte0"
                                                                   << "1.2500";
    QTest::newRow("latest fill-up of a vehicle the user may not see") << "groupe"
                                                                      << "1.2500";
}

void TestDialoguesFrais::prixPropose() {
    QFETCH(QString, cas);
    QFETCH(QString, prixMontre);
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    const int a = AjouterVehicule(c, {{"veNumero", 1}});
    const int b = AjouterVehicule(c, {{"veNumero", 2}});
    const int f = AjouterFournisseur(c, "Total");
    const auto plein = [&](int v, const QDate& jour, double cout, double qte) {
        Inserer(
            c, "PleinsEssence",
            {{"peNoVehicule", v}, {"peNoFournisseur", f}, {"peDate", jour}, {"peCout", cout}, {"peQte", qte}},
            "peNoSeq");
    };
    if (cas != "aucun") plein(a, jour1, 50, 40); // 1.25
    // 30 / 20 = 1.50, one day later and on the other vehicle, so it must win over the 1.25 of
    // vehicle a.
    if (cas == "dernier") plein(b, jour2, 30, 20);
    // The later fill-up gives no price, its quantity being 0, so the search must pass over it and
    // return to 50 / 40 = 1.25.
    if (cas == "qte0") plein(a, jour2, 30, 0);
    if (cas == "groupe") {
        plein(b, jour2, 30, 20);
        ExecuterSql(db, "INSERT INTO Usagers (usNoSeq, usUserName, usAccesGroupes) VALUES (905, 'marc', 0)");
        ExecuterSql(db, "INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (940, 'NORD')");
        ExecuterSql(db, "INSERT INTO UsagersGroupes (ugNoGroupe, ugNoUsager) VALUES (940, 905)");
        // Only a is put in the user's group. The later price of 1.50 belongs to b and must not
        // leak into the proposal, which stays at 1.25.
        ExecuterSql(db, "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule) VALUES (940, ?)", {a});
        c.SecuriteActive = true;
        c.NoUsagerCourant = 905;
    }
    Frm_PleinsEssenceAjoutModif d(c, Ajout(), a);
    d.show();
    QCOMPARE(d.Txt_CoutUn()->text(), prixMontre);
    QCOMPARE(d.Txt_Cout()->text(), QString()); // the total mode computes nothing from it
    QCOMPARE(base_->textesMontres(), QStringList());
}

// The two boxes are shown when OPT02 is on. In the hidden rows the kl column is not used: the
// point there is what the save writes for boxes the user cannot see.
void TestDialoguesFrais::colonnesKL_data() {
    QTest::addColumn<bool>("opt02");
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<QString>("kl");
    QTest::addColumn<QString>("stocke");
    QTest::newRow("hidden, new: nothing typed stores 0") << false << true << ""
                                                         << "0.00";
    // The save must leave columns without a visible box as they are. Writing the empty box would
    // turn 123.45 into 0.
    QTest::newRow("hidden, modified: the stored value stays") << false << false << ""
                                                              << "123.45";
    // Nothing is typed in this row: "10 000" is what the box already holds on opening, and it must
    // be stored as 10000.00.
    QTest::newRow("shown, new: the proposal is stored") << true << true << "10 000"
                                                        << "10000.00";
    QTest::newRow("shown, modified: the typed value, whole") << true << false << "250"
                                                             << "250.00";
}

void TestDialoguesFrais::colonnesKL() {
    QFETCH(bool, opt02);
    QFETCH(bool, ajout);
    QFETCH(QString, kl);
    QFETCH(QString, stocke);
    Contexte& c = base_->contexte;
    c.Indicateurs.fixer("OPT02", opt02);
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int f = AjouterFournisseur(c, "Total");
    // An add starts from 0 and gets its key through the callback, which is why this variable is
    // not const; a modification starts with a stored record.
    int cle = ajout ? 0
                    : Inserer(c, "PleinsEssence",
                              {{"peNoVehicule", v},
                               {"peNoFournisseur", f},
                               {"peDate", jour1},
                               {"peKLPumped", 123.45},
                               {"peFuelUsed", 123.45}},
                              "peNoSeq");
    Frm_PleinsEssenceAjoutModif d(c, ajout ? Ajout(&cle) : Modif(cle), v);
    d.show();
    QCOMPARE(d.Txt_KLPumped()->isVisible(), opt02);
    QCOMPARE(d.Txt_FuelUsed()->isVisible(), opt02);
    if (opt02 && ajout) QCOMPARE(d.Txt_KLPumped()->text(), kl);
    if (opt02 && !ajout) {
        d.Txt_KLPumped()->setText(kl);
        d.Txt_FuelUsed()->setText(kl);
    }
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(Stocke(c, "PleinsEssence", "peKLPumped", cle), stocke);
    QCOMPARE(Stocke(c, "PleinsEssence", "peFuelUsed", cle), stocke);
}

// Decimals can be hidden in two ways, by the EDN09 indicator or by the general setting. Both must
// change the display alone.
void TestDialoguesFrais::montantsExactsSansDecimales_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("edn09"); // else the no-decimals setting
    QTest::newRow("fuel, no-decimals setting") << "PE" << false;
    QTest::newRow("fuel, EDN09") << "PE" << true;
    QTest::newRow("tyres, EDN09") << "PA" << true;
    QTest::newRow("other costs, no-decimals setting") << "AF" << false;
}

void TestDialoguesFrais::montantsExactsSansDecimales() {
    QFETCH(QString, code);
    QFETCH(bool, edn09);
    Contexte& c = base_->contexte;
    if (edn09)
        c.Indicateurs.fixer("EDN09", true);
    else
        c.NePasAfficherDecimales = "1";
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int f = AjouterFournisseur(c, "Total");
    const QMap<QString, QString> tables{{"PE", "PleinsEssence"}, {"PA", "PneusAchat"}, {"AF", "AutresFrais"}};
    const QString p = code.toLower();
    QVariantMap colonnes{{p + "NoVehicule", v},
                         {p + "NoFournisseur", f},
                         {p + "Date", jour1},
                         {p + "Cout", 1234.5678},
                         {p + "Odometre", 1500.25}};
    if (code == "PE") colonnes.insert("peQte", 40.13);
    const int cle = Inserer(c, tables[code], colonnes, p + "NoSeq");
    auto d = DialogueOnglet(code)(c, Modif(cle), 0, nullptr);
    auto* dialogue = static_cast<DialogueFrais*>(d.get());
    dialogue->show();
    QCOMPARE(dialogue->Txt_Cout()->text(), QString("1 235"));
    if (code == "PE")
        QCOMPARE(dialogue->findChild<QLabel*>("Lbl_ProvEtat")->text(),
                 QString(edn09 ? "Commune/Dep. :" : "Province/État:"));
    // Saved without touching a box. The stored values must come back identical to the last
    // decimal, so the save has to tell an untouched box from an edited one.
    dialogue->Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(Stocke(c, tables[code], p + "Cout", cle), QString("1234.5678"));
    QCOMPARE(Stocke(c, tables[code], p + "Odometre", cle), QString("1500.25"));
    if (code == "PE") QCOMPARE(Stocke(c, tables[code], "peQte", cle), QString("40.13"));
    // An edited amount is what was typed, whatever the display shows.
    auto d2 = DialogueOnglet(code)(c, Modif(cle), 0, nullptr);
    auto* dialogue2 = static_cast<DialogueFrais*>(d2.get());
    dialogue2->show();
    // 99.99 has cents that a display without decimals cannot show, so the stored value must come
    // from the typed text, taken before the box is reformatted.
    dialogue2->Txt_Cout()->setText("99.99");
    dialogue2->Cmd_Enreg_Click();
    QCOMPARE(Stocke(c, tables[code], p + "Cout", cle), QString("99.9900"));
}

// Codes 0, 1 and 2 stand for winter, summer and all seasons. With OPT02 the list holds two other
// entries, New as 0 and Recap as 1, so the same code has another meaning there.
void TestDialoguesFrais::typesDePneus_data() {
    QTest::addColumn<bool>("opt02");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("stocke");     // -1: a new purchase
    QTest::addColumn<QString>("choisi"); // text chosen; "" leaves the list as it is
    QTest::addColumn<QString>("montre"); // text shown when (re)opened
    QTest::addColumn<int>("code");
    QTest::newRow("winter is the new purchase's default") << false << "FRA" << -1 << ""
                                                          << "Hiver" << 0;
    QTest::newRow("summer") << false << "FRA" << -1 << "Été"
                            << "Hiver" << 1;
    QTest::newRow("all seasons") << false << "FRA" << -1 << "4 sais."
                                 << "Hiver" << 2;
    QTest::newRow("stored all seasons reopens as such") << false << "FRA" << 2 << ""
                                                        << "4 sais." << 2;
    QTest::newRow("in English") << false << "ANG" << 1 << ""
                                << "Summer" << 1;
    QTest::newRow("in Albanian") << false << "ALB" << -1 << "Të gjitha sezonet"
                                 << "Dimri" << 2;
    // A language without texts of its own falls back to the French ones, so the list is never left
    // blank.
    QTest::newRow("without texts: French types") << false << "LA2" << -1 << "Été"
                                                 << "Hiver" << 1;
    QTest::newRow("OPT02: retread") << true << "FRA" << -1 << "Recap"
                                    << "New" << 1;
    QTest::newRow("OPT02: new") << true << "ANG" << 1 << "New"
                                << "Recap" << 0;
    // The OPT02 list has no entry for code 2, so nothing is selected and the text is empty. Saving
    // must keep the 2 and not replace it with the code of the first entry.
    QTest::newRow("OPT02: a stored type it has no entry for stays") << true << "FRA" << 2 << ""
                                                                    << "" << 2;
}

void TestDialoguesFrais::typesDePneus() {
    QFETCH(bool, opt02);
    QFETCH(QString, langue);
    QFETCH(int, stocke);
    QFETCH(QString, choisi);
    QFETCH(QString, montre);
    QFETCH(int, code);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    c.Indicateurs.fixer("OPT02", opt02);
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int f = AjouterFournisseur(c, "Michelin", 3);
    int cle =
        stocke < 0
            ? 0
            : Inserer(c, "PneusAchat",
                      {{"paNoVehicule", v}, {"paNoFournisseur", f}, {"paDate", jour1}, {"paType", stocke}},
                      "paNoSeq");
    {
        Frm_PneusAchatAjoutModif d(c, stocke < 0 ? Ajout(&cle) : Modif(cle), v);
        d.show();
        QCOMPARE(d.Cmb_Type()->currentText(), montre);
        QCOMPARE(d.Txt_TireID()->isVisible(), opt02);
        if (!choisi.isEmpty()) {
            // Chosen by its text, so the test does not depend on the order of the list, and a
            // missing translation fails at once with -1.
            const int index = d.Cmb_Type()->findText(choisi);
            QVERIFY(index >= 0);
            d.Cmb_Type()->setCurrentIndex(index);
        }
        d.Txt_Marque()->setText("Michelin");
        d.Txt_Qte()->setText(""); // no quantity: 0 tyres
        d.Cmd_Enreg_Click();
        QVERIFY(!d.isVisible());
    }
    QVERIFY(cle > 0);
    QCOMPARE(Valeur(c, "SELECT paType FROM PneusAchat WHERE paNoSeq = ?", {cle}).toInt(), code);
    // An empty quantity is stored as 0 and does not stop the save.
    QCOMPARE(Valeur(c, "SELECT paQte FROM PneusAchat WHERE paNoSeq = ?", {cle}).toInt(), 0);
    QCOMPARE(Valeur(c, "SELECT paMarque FROM PneusAchat WHERE paNoSeq = ?", {cle}).toString(),
             QString("Michelin"));
    Frm_PneusAchatAjoutModif d(c, Modif(cle), v);
    d.show();
    // In the OPT02 row with a stored 2 nothing is selected and the current data is invalid, so
    // that row rests on the database check above; the others must reopen on the entry of their
    // code.
    QCOMPARE(d.Cmb_Type()->currentData().isValid() ? d.Cmb_Type()->currentData().toInt() : code, code);
}

// A refused save must leave nothing behind in the database and everything in the dialog. The rows
// refuse at different stages: on a text that is no valid number, on a record that has gone, and in
// the database, once the expense is already written.
void TestDialoguesFrais::enregistrementRefuse_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<QString>("odometre");
    QTest::addColumn<QString>("montre"); // the odometer box afterwards
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("supprime"); // another workstation deletes the record while it is open
    const QString base =
        "L'enregistrement a échoué : rien n'a été enregistré et vos saisies sont conservées.";
    // The value is well formed, so the dialog formats it as "77 777" and tries to write it; the
    // refusal comes from the constraint added in the test. A text that cannot be read, like "12
    // km", stays as typed.
    QTest::newRow("fuel added, its reading refused by the database") << "PE" << true << "77777"
                                                                     << "77 777" << base << false;
    QTest::newRow("other cost modified, its reading refused") << "AF" << false << "77777"
                                                              << "77 777" << base << false;
    QTest::newRow("tyres modified, a reading that is not a number")
        << "PA" << false << "12 km"
        << "12 km"
        << "« 12 km » n'est pas un nombre." << false;
    QTest::newRow("fuel added, a negative reading")
        << "PE" << true << "-5"
        << "-5"
        << "Ce nombre ne peut pas être négatif : « -5 »." << false;
    QTest::newRow("tyres deleted elsewhere while modified: no orphan reading")
        << "PA" << false << "2000"
        << "2 000"
        << "Un autre poste a supprimé cet enregistrement depuis l'ouverture de cette fenêtre" << true;
}

void TestDialoguesFrais::enregistrementRefuse() {
    QFETCH(QString, code);
    QFETCH(bool, ajout);
    QFETCH(QString, odometre);
    QFETCH(QString, montre);
    QFETCH(QString, message);
    QFETCH(bool, supprime);
    Contexte& c = base_->contexte;
    // The engine refuses one reading value, after the record itself was written.
    ExecuterSql(c.ConnexionDBase(),
                "ALTER TABLE ReleveOdometre ADD CONSTRAINT essai_refus CHECK (roOdometre <> 77777)");
    const int v = VehiculeAvecReleves(c, 1);
    const int f = AjouterFournisseur(c, "Total");
    const QMap<QString, QString> tables{{"PE", "PleinsEssence"}, {"PA", "PneusAchat"}, {"AF", "AutresFrais"}};
    const QString p = code.toLower();
    const int cle =
        ajout ? 0
              : Inserer(
                    c, tables[code],
                    {{p + "NoVehicule", v}, {p + "NoFournisseur", f}, {p + "Date", jour2}, {p + "Cout", 10}},
                    p + "NoSeq");
    // Taken before the attempt. Marks can change while a save is under way, so a refused one must
    // also restore those of the typed readings.
    const QList<bool> marques = Marques(c, v);
    auto d = DialogueOnglet(code)(c, ajout ? Ajout() : Modif(cle), v, nullptr);
    auto* dialogue = static_cast<DialogueFrais*>(d.get());
    dialogue->show();
    // Deleted after the dialog has read the record, so its update finds no row. Without a check on
    // that, the reading would be inserted for an expense that no longer exists.
    if (supprime) ExecuterSql(c.ConnexionDBase(), QString("DELETE FROM %1").arg(tables[code]));
    dialogue->Txt_Cout()->setText("20");
    dialogue->Txt_Odometre()->setText(odometre);
    dialogue->Cmd_Enreg_Click();
    QVERIFY(dialogue->isVisible());
    QCOMPARE(dialogue->Txt_Odometre()->text(), montre);
    // The cost box is valid and keeps the new amount, formatted, so the user corrects the one
    // refused value and saves again.
    QCOMPARE(dialogue->Txt_Cout()->text(), QString("20.00"));
    QCOMPARE(base_->textesMontres().size(), 1);
    // Led by the label of the refused box.
    const QString refus = base_->textesMontres().first();
    // The message may stand alone, or follow the label of the box concerned and " : ". The full
    // text is printed on failure.
    QVERIFY2(refus.startsWith(message) || refus.contains(" : " + message), qPrintable(refus));
    // An add must leave no record and the deleted record must not come back; otherwise the one
    // inserted above is still there.
    QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(tables[code])), ajout || supprime ? 0 : 1);
    // The old 10, not the 20 typed: the expense was written before its reading was refused, so
    // both must be undone together.
    if (!ajout && !supprime) QCOMPARE(Stocke(c, tables[code], p + "Cout", cle), QString("10.0000"));
    // The typed readings have no roProv, so any row counted here would be one left over from the
    // refused save.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv IS NOT NULL"), 0);
    QCOMPARE(Marques(c, v), marques);
}

void TestDialoguesFrais::enregistrementIllisibleRefuse() {
    // A record gone before the dialog opened is not replaced by an add's
    // defaults: the dialog does not open, and its save writes nothing.
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frm_AutresFraisAjoutModif d(c, Modif(999), v);
    // exec returns at once with Rejected. Had the dialog opened, the test would wait here in its
    // event loop.
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    const QString message = "Cet enregistrement n'existe plus : il a été supprimé depuis la lecture de la "
                            "liste. Rien n'a été ouvert ni enregistré.";
    QCOMPARE(base_->textesMontres(), QStringList{message});
    d.Txt_Odometre()->setText("1500");
    // Saving straight on the unopened dialog repeats the same message and writes nothing, although
    // a box has been filled meanwhile.
    d.Cmd_Enreg_Click();
    QVERIFY(!d.isVisible());
    QCOMPARE(base_->textesMontres(), (QStringList{message, message}));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM AutresFrais"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 0);
}

// The text typed is accepted in the form the box itself writes and in the short and medium forms
// of the desktop's locale. The date is 1 October, so 01/10/2026 read month first would give 10
// January and fail.
void TestDialoguesFrais::dateTapee_data() {
    QTest::addColumn<QString>("locale"); // the desktop's
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QDate>("attendue"); // null: refused
    const QDate octobre(2026, 10, 1);
    QTest::newRow("as the box writes it, a capital") << "C"
                                                     << "01 Oct 2026" << octobre;
    QTest::newRow("as the box writes it, small letters") << "C"
                                                         << "01 oct 2026" << octobre;
    QTest::newRow("en_GB short") << "en_GB"
                                 << "01/10/2026" << octobre;
    QTest::newRow("en_GB medium") << "en_GB"
                                  << "1 Oct 2026" << octobre;
    QTest::newRow("en_US medium, the month first") << "en_US"
                                                   << "Oct 1, 2026" << octobre;
    QTest::newRow("no such day") << "C"
                                 << "32 Oct 2026" << QDate();
}

void TestDialoguesFrais::dateTapee() {
    QFETCH(QString, locale);
    QFETCH(QString, frappe);
    QFETCH(QDate, attendue);
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back. The guard restores it on any exit, including the early return of a failed check, so
    // the next rows do not inherit the locale. It is declared before the dialog and so runs after
    // the dialog is destroyed.
    const QLocale avant;
    QLocale::setDefault(QLocale(locale));
    const auto retablir = qScopeGuard([&] { QLocale::setDefault(avant); });
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    AjouterFournisseur(c, "Total");
    int cle = 0;
    Frm_PleinsEssenceAjoutModif d(c, Ajout(&cle), v);
    d.show();
    QApplication::setActiveWindow(&d);
    // Key events and focus changes need an active window; without the wait, leaving the box might
    // not be noticed.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.Txt_Cout()->setText("50");
    d.Txt_Qte()->setText("10");
    // The date held before typing, to compare with after a refusal.
    const QDate avantSaisie = d.DTPick_Date()->date();
    QDateEdit* boite = d.DTPick_Date()->editeur();
    boite->setFocus();
    Taper(boite, frappe);
    // Tab moves the focus away, and that is when the typed text is judged: a valid one becomes the
    // date, a refused one raises its message before any save.
    QTest::keyClick(boite, Qt::Key_Tab);
    if (attendue.isValid()) {
        QCOMPARE(d.DTPick_Date()->date(), attendue);
        d.Cmd_Enreg_Click();
        QCOMPARE(base_->textesMontres(), QStringList());
        QVERIFY(cle > 0);
        QCOMPARE(Valeur(c, "SELECT peDate FROM PleinsEssence WHERE peNoSeq = ?", {cle}).toDate(), attendue);
        // Accepted dates end here. What follows applies to the refused row, "32 Oct 2026".
        return;
    }
    // Refused in the language, the box named, kept as typed; neither Enter
    // nor a click on the save button records the date the box held.
    QCOMPARE(base_->textesMontres().size(), 1);
    QVERIFY2(
        base_->textesMontres().first().startsWith(QString("Date : « %1 » n'est pas une date").arg(frappe)),
        qPrintable(base_->textesMontres().first()));
    QCOMPARE(boite->text(), frappe);
    // Box and value differ on purpose: the text stays as typed so that it can be corrected, while
    // the date keeps its former value and must not be saved in its place.
    QCOMPARE(d.DTPick_Date()->date(), avantSaisie);
    QTest::keyClick(boite, Qt::Key_Return);
    QTest::mouseClick(d.findChild<QPushButton*>("Cmd_Enreg"), Qt::LeftButton);
    // Tab gave the first message; Enter and the click bring the total to three. The count is
    // retried because a message may arrive through a later event.
    QTRY_COMPARE(base_->textesMontres().size(), 3);
    // Called directly, without a focus change to trigger the check, the save must refuse by
    // itself: a fourth message, and still no record.
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres().size(), 4);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM PleinsEssence"), 0);
    QCOMPARE(boite->text(), frappe);
}

// QTEST_MAIN creates the QApplication that the widgets need. The .moc is included because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDialoguesFrais)
#include "TestDialoguesFrais.moc"
