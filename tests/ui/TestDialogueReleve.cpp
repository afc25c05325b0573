// The dialog protocol on a real database, through the readings list and its
// dialog: add then modify round trip with the call-back selecting the saved
// key, the field focused, Enter and the number boxes, a refused save that
// loses nothing, and two connections adding at once.
#include "BaseDeTest.h"
#include "DonneesEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ReleveOdometre.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <tuple>

namespace {

// First of the four consecutive days, 1 to 4 March 2024, on which init() puts a reading.
const QDate jour0(2024, 3, 1);

// One stored reading, compared as a whole. The comparison of valeur is exact, which suits values
// that binary holds exactly, such as 1234.5; lectureTelleQueSaisie compares with a tolerance
// because 12.34 is not one of them.
struct LigneReleve {
    int vehicule;
    QDate date;
    double valeur;
    bool saisi; // typed by hand: no origin
    bool operator==(const LigneReleve&) const = default;
};

// Reads the row straight from the table, without going through the dialog that wrote it. If the
// key does not exist, the result has vehicle 0 and an invalid date, so it equals no reading a test
// expects.
LigneReleve lireReleve(const Contexte& c, int cle) {
    QSqlQuery q = ExecuterSql(
        c.ConnexionDBase(),
        "SELECT roNoVehicule, roDate, roOdometre, roProv FROM ReleveOdometre WHERE roNoSeq = ?", {cle});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDouble(), q.value(3).isNull()};
}

// Leaving a box, as a click elsewhere does.
void quitter(QLineEdit* boite) {
    // The event is sent straight to the box, so its leaving code runs even if the window is not
    // active. The focus does not really move: focusWidget() still names the same box afterwards.
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(boite, &sortie);
}

} // namespace

class TestDialogueReleve : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void ajoutPuisModification();
    void champFocalise_data();
    void champFocalise();
    void entreeDansUneBoite();
    void enregistrementRefuse_data();
    void enregistrementRefuse();
    void lectureTelleQueSaisie_data();
    void lectureTelleQueSaisie();
    void deuxConnexionsAjoutentEnMemeTemps();

private:
    // Owned by this class: created by init() and deleted by cleanup() around each data row.
    BaseEssai* base_ = nullptr;
    // Key of the vehicle whose readings are in km, shown without decimals. The four initial
    // readings belong to it.
    int distance_ = 0;
    // Key of the vehicle whose readings are in hours, shown with two decimals.
    int heures_ = 0;
};

// The order matters. The km vehicle comes first, and the new dialog is expected to propose it; its
// first reading, 1000 on 1 March, gets key 1, which other tests open by that key. The others are
// 2000, 3000 and 4000 on the following days.
void TestDialogueReleve::init() {
    base_ = new BaseEssai;
    QVERIFY(base_->ouverte());
    distance_ = AjouterVehicule(base_->contexte, {"1", "Ford", "Transit", "2019", 1});
    heures_ = AjouterVehicule(base_->contexte, {"2", "Kubota", "M5", "2020", 2});
    QVERIFY(distance_ != 0);
    QVERIFY(heures_ != 0);
    for (int i = 0; i < 4; ++i)
        QVERIFY(AjouterReleve(base_->contexte, distance_, jour0.addDays(i), 1000 * (i + 1)) != 0);
}

// Runs after a failed row too. Windows and dialogs are locals of the tests, so none outlives the
// context they were built on.
void TestDialogueReleve::cleanup() {
    delete base_;
}

// Follows one reading from the list into the dialog and back, twice: added, then modified by a
// double-click on its cell.
void TestDialogueReleve::ajoutPuisModification() {
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    int cleAjoutee = 0;
    // The list hands each dialog it opens to this function, which plays the user's part. A failed
    // QCOMPARE inside returns only from the lambda, so the checks after the click are needed to
    // notice that the save never happened.
    fenetre.montrerDialogue = [&](FenetreAjoutModif& f) {
        auto& d = static_cast<Frm_ReleveOdometreAjoutModif&>(f);
        QCOMPARE(d.etat().EtatEnreg, 2);
        QCOMPARE(d.etat().NoRef, QString());
        d.show();
        QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), distance_); // the first vehicle, today
        QCOMPARE(d.DTPick_Date()->date(), QDate::currentDate());
        QCOMPARE(d.Lbl_UnDistance()->text(), QString("km"));
        // Changing the vehicle changes the unit at once, and with it the number of decimals used
        // when the box is left.
        d.Cmb_Vehicule()->setCurrentIndex(d.Cmb_Vehicule()->findData(heures_));
        QCOMPARE(d.Lbl_UnDistance()->text(), QString("hr"));
        d.DTPick_Date()->setDate(jour0.addDays(1));
        d.Txt_Odometre()->setText("1234.5");
        quitter(d.Txt_Odometre());
        QCOMPARE(d.Txt_Odometre()->text(), QString("1 234.50")); // hours keep two decimals
        d.Cmd_Enreg_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The key is copied now because the dialog is only lent for the duration of this call.
        cleAjoutee = d.cle();
    };
    fenetre.Cmd_Ajouter_Click();
    QVERIFY(cleAjoutee != 0);
    // The last field is true because a reading typed in the dialog is stored with no origin.
    QCOMPARE(lireReleve(base_->contexte, cleAjoutee), (LigneReleve{heures_, jour0.addDays(1), 1234.5, true}));

    // The call-back ran the query again and made the saved record the active row.
    GrilleListe* grille = fenetre.grille();
    QCOMPARE(fenetre.liste()->cleLigne(grille->ligneActive()), QString::number(cleAjoutee));
    QCOMPARE(fenetre.lTotalRecords(), 5);
    // Rows count from 0 and the counter from 1, hence the + 1; 5 is the four initial readings and
    // the new one.
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. %1 de 5").arg(grille->ligneActive() + 1));
    QCOMPARE(grille->model()->index(grille->ligneActive(), 2).data().toString(), QString("1 234.50 hr"));

    // A double-click on the reading's cell asks the dialog to focus the reading box.
    bool ouvert = false;
    // Replaces the first function. The flag is set inside so that the test fails if the
    // double-click opens no dialog, in which case none of these checks would run.
    fenetre.montrerDialogue = [&](FenetreAjoutModif& f) {
        auto& d = static_cast<Frm_ReleveOdometreAjoutModif&>(f);
        ouvert = true;
        // Mode 1 modifies the record whose key is in NoRef, where adding used mode 2 and an empty
        // key.
        QCOMPARE(d.etat().EtatEnreg, 1);
        QCOMPARE(d.etat().NoRef, QString::number(cleAjoutee));
        QCOMPARE(d.etat().ChampsAModifier, QString("roOdometre"));
        d.show();
        QCOMPARE(d.focusWidget(), d.Txt_Odometre());
        QCOMPARE(d.Cmb_Vehicule()->currentData().toInt(), heures_);
        QCOMPARE(d.DTPick_Date()->date(), jour0.addDays(1));
        QCOMPARE(d.Txt_Odometre()->text(), QString("1 234.50")); // as the hour meter shows it
        d.Txt_Odometre()->setText("1300");
        QTest::keyClick(d.Txt_Odometre(), Qt::Key_Return); // reformats, then saves
        QCOMPARE(d.Txt_Odometre()->text(), QString("1 300.00"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
    };
    // The signal is emitted directly, with the active row and column 2, the reading; no mouse
    // position has to be worked out.
    emit grille->celluleDoubleCliquee(grille->ligneActive(), 2);
    QVERIFY(ouvert);
    // The same key now holds the new value and the count stays at 5: the save updated the row and
    // added none.
    QCOMPARE(lireReleve(base_->contexte, cleAjoutee).valeur, 1300.0);
    QCOMPARE(fenetre.liste()->cleLigne(grille->ligneActive()), QString::number(cleAjoutee));
    QCOMPARE(Compter(base_->contexte, "SELECT COUNT(*) FROM ReleveOdometre"), 5);

    // A double-click on the header row only names the field.
    ouvert = false;
    // Column 1 is the date. No dialog may open, which is why the flag was lowered just before.
    emit grille->enteteDoubleClique(1);
    QCOMPARE(fenetre.ChampsAModifier, QString("roDate"));
    QVERIFY(!ouvert);
}

void TestDialogueReleve::champFocalise_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("controle");
    QTest::newRow("vehicle") << "roNoVehicule"
                             << "Cmb_Vehicule";
    QTest::newRow("date") << "roDate"
                          << "DTPick_Date";
    QTest::newRow("reading") << "roOdometre"
                             << "Txt_Odometre";
    // The field name is matched without regard to case.
    QTest::newRow("name in another case") << "ROODOMETRE"
                                          << "Txt_Odometre";
}

// Opens reading 1 for modification, naming a field, and expects the focus on the control that
// edits it.
void TestDialogueReleve::champFocalise() {
    QFETCH(QString, champ);
    QFETCH(QString, controle);
    Frm_ReleveOdometreAjoutModif d(base_->contexte, {1, "1", champ, {}}, 0);
    d.show();
    QWidget* attendu = d.findChild<QWidget*>(controle);
    QVERIFY(attendu);
    // A control may be made of several widgets, and then the focus is on a child inside it; being
    // an ancestor of the focused widget is enough.
    QVERIFY(d.focusWidget() == attendu || attendu->isAncestorOf(d.focusWidget()));
}

// Entering the box selects its whole text, so typing replaces it. The second part checks that the
// reformatting on leaving does not shorten a long number.
void TestDialogueReleve::entreeDansUneBoite() {
    Frm_ReleveOdometreAjoutModif d(base_->contexte, {1, "1", "", {}}, 0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.Txt_Odometre()->text(), QString("1 000"));
    QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(d.Txt_Odometre(), &entree);
    // Lets anything queued by the focus event run before the selection is read.
    QCoreApplication::processEvents();
    QCOMPARE(d.Txt_Odometre()->selectedText(), QString("1 000"));

    // A number the box can show only longer than it lets one type is kept whole.
    d.Cmb_Vehicule()->setCurrentIndex(d.Cmb_Vehicule()->findData(heures_));
    // Nine characters typed become twelve once grouped and given two decimals. If the box cut the
    // text to its typing limit, the save would store another number.
    d.Txt_Odometre()->setText("1234567.5");
    quitter(d.Txt_Odometre());
    QCOMPARE(d.Txt_Odometre()->text(), QString("1 234 567.50"));
    d.Cmd_Enreg_Click();
    QCOMPARE(lireReleve(base_->contexte, 1).valeur, 1234567.5);
}

void TestDialogueReleve::enregistrementRefuse_data() {
    QTest::addColumn<bool>("sansVehicule");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message");
    // 99999999 fits NUMERIC(10,2), whose limit is 99999999.99, so the box accepts it and only the
    // rule added by the test refuses it. The message is matched by its beginning, as the
    // database's own words may follow.
    QTest::newRow("refused by the database")
        << false << "99999999"
        << "L'enregistrement a échoué : rien n'a été enregistré et vos saisies "
           "sont conservées.\n";
    QTest::newRow("no vehicle") << true << "500"
                                << "Choisissez un véhicule avant d'enregistrer.";
}

// Whether the dialog or the database refuses, the dialog stays open with its text, no key is set
// and the call-back does not run.
void TestDialogueReleve::enregistrementRefuse() {
    QFETCH(bool, sansVehicule);
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    int rappels = 0;
    Frm_ReleveOdometreAjoutModif d(base_->contexte, {2, "", "", [&](int) { ++rappels; }});
    d.show();
    d.Cmb_Vehicule()->setCurrentIndex(sansVehicule ? -1 : d.Cmb_Vehicule()->findData(heures_));
    d.Txt_Odometre()->setText(saisie);
    // Without a vehicle the refusal leaves the text as typed. With the hours vehicle the box has
    // been reformatted before the database refuses the value.
    const QString affiche = sansVehicule ? saisie : QString("99 999 999.00");

    // The database refuses what breaks one of its rules, as it would a value
    // too long for its column or a lost connection.
    ExecuterSql(
        base_->contexte.ConnexionDBase(),
        "ALTER TABLE ReleveOdometre ADD CONSTRAINT ReleveVraisemblable CHECK (roOdometre < 50000000)");

    // The four existing readings, 4000 at most, satisfy the new rule, so it can be added. The
    // insertion of 99999999 breaks it, while 500 would pass, so that row is refused for the
    // missing vehicle alone.
    d.Cmd_Enreg_Click();
    QVERIFY(d.isVisible());
    // Rejected is also the result of a dialog that has not been closed, so this check means
    // something only together with isVisible().
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(d.cle(), 0);
    QCOMPARE(rappels, 0);
    QCOMPARE(d.Txt_Odometre()->text(), affiche);
    QCOMPARE(Compter(base_->contexte, "SELECT COUNT(*) FROM ReleveOdometre"), 4);
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY2(base_->messages.montres.first().texte.startsWith(message),
             qPrintable(base_->messages.montres.first().texte));
}

// The box is checked as typed, by the locale's separators, before it is
// reformatted: a reformatting of a misread text used to save 12 for "12,345".
void TestDialogueReleve::lectureTelleQueSaisie_data() {
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("milliers");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<double>("valeur");
    for (const auto& [nom, decimal, milliers] :
         QList<std::tuple<QString, QString, QString>>{{"point, comma groups", ".", ","}}) {
        // With the comma as thousands mark, a group of exactly three digits follows it: the number
        // is 12345.
        QTest::newRow(qPrintable(nom + ": 12,345")) << decimal << milliers << "12,345" << true << 12345.0;
        QTest::newRow(qPrintable(nom + ": 1,234,567"))
            << decimal << milliers << "1,234,567" << true << 1234567.0;
        // One digit after a thousands mark is not a group, so the text is refused and not read as
        // 15 or 1.5.
        QTest::newRow(qPrintable(nom + ": 1,5")) << decimal << milliers << "1,5" << false << 0.0;
    }
    for (const auto& [nom, decimal, milliers] : QList<std::tuple<QString, QString, QString>>{
             {"comma, point groups", ",", "."}, {"comma, blank groups", ",", " "}}) {
        QTest::newRow(qPrintable(nom + ": 12,34")) << decimal << milliers << "12,34" << true << 12.34;
        // Here the comma is the decimal mark and appears twice, so this is no number, although the
        // same text is valid in the first list.
        QTest::newRow(qPrintable(nom + ": 1,234,567")) << decimal << milliers << "1,234,567" << false << 0.0;
        QTest::newRow(qPrintable(nom + ": 1,5")) << decimal << milliers << "1,5" << true << 1.5;
    }
}

// Sets the marks, types, leaves the box and saves, as a user would. The hours vehicle is chosen
// because its readings keep two decimals on screen, which 12,34 and 1,5 need.
void TestDialogueReleve::lectureTelleQueSaisie() {
    QFETCH(QString, decimal);
    QFETCH(QString, milliers);
    QFETCH(QString, saisie);
    QFETCH(bool, accepte);
    QFETCH(double, valeur);
    Contexte& c = base_->contexte;
    // Set before the dialog is built, so the marks apply to all it shows and reads.
    c.SeparateurDecimal = decimal;
    c.SeparateurMilliers = milliers;
    c.SeparateurMilliersMonetaire = milliers;
    Frm_ReleveOdometreAjoutModif d(c, {2, "", "", {}});
    d.show();
    d.Cmb_Vehicule()->setCurrentIndex(d.Cmb_Vehicule()->findData(heures_));
    d.Txt_Odometre()->setText(saisie);
    quitter(d.Txt_Odometre());
    d.Cmd_Enreg_Click();
    if (!accepte) {
        QCOMPARE(base_->textesMontres(), QStringList{"La valeur de l'odomètre n'est pas un nombre."});
        // The box was left before the save, so this also shows that leaving it does not reformat a
        // text that cannot be read.
        QCOMPARE(d.Txt_Odometre()->text(), saisie); // as typed, nothing lost
        QCOMPARE(d.focusWidget(), d.Txt_Odometre());
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 4);
        return;
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    QVERIFY(d.cle() != 0);
    // Stored as typed: a third decimal would have been refused.
    QVERIFY2(qAbs(lireReleve(c, d.cle()).valeur - valeur) < 1e-9,
             qPrintable(QString::number(lireReleve(c, d.cle()).valeur)));
}

// Two contexts open the same file, and the second adds a reading while the first has not committed
// its own. Both must succeed, with different keys.
void TestDialogueReleve::deuxConnexionsAjoutentEnMemeTemps() {
    Contexte autre;
    // Each Qt connection needs its own name; reusing one would replace the first connection.
    autre.NomConnexion = "AutrePoste";
    QVERIFY(OuvrirBaseDeTest(autre, base_->contexte.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB"));
    const QString insertion =
        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)";
    int cleA = 0, cleB = 0;
    {
        // The two handles live in an inner block so that they are gone before the second base is
        // closed: Qt expects no copy of a connection to remain when it is removed.
        const QSqlDatabase a = base_->contexte.ConnexionDBase();
        const QSqlDatabase b = autre.ConnexionDBase();
        // The second workstation adds and commits while the first is still inside its save.
        EnTransaction(a, [&] {
            // The first row is not committed yet, so the second connection cannot see it. A key
            // worked out as the highest visible one plus 1 would come out the same on both sides.
            cleA = InsererEtLireCle(a, insertion, {distance_, jour0, 111}, "roNoSeq");
            EnTransaction(b, [&] {
                cleB = InsererEtLireCle(b, insertion, {heures_, jour0, 222}, "roNoSeq");
            });
        });
    }
    FermerBaseDeTest(autre);

    QVERIFY(cleA != 0 && cleB != 0 && cleA != cleB);
    // Both rows are read through the first connection, so the second workstation's row was
    // committed and outlives its connection.
    QCOMPARE(lireReleve(base_->contexte, cleA).valeur, 111.0);
    QCOMPARE(lireReleve(base_->contexte, cleB).valeur, 222.0);
}

QTEST_MAIN(TestDialogueReleve)
#include "TestDialogueReleve.moc"
