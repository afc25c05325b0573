// The master list of service items: the frequency texts in each language and
// unit, the sorts, the dialog's units typed in any language and its refusals,
// and the delete that keeps the oil-change item and the items still planned
// for vehicles, on a real database.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/Frm_Services.h"
#include "masterdata/Frm_ServicesAjoutModif.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// The count and the meter value are variants so that a test can store a null. The type is 1 for
// days, 2 for weeks, 3 for months, 4 for years, and 0 stands for a unit no language names. The
// last argument tells how the meter is read: 1 in kilometres, 2 in hours.
int AjouterItem(const Contexte& c, const QString& description, const QVariant& nombre, int type,
                const QVariant& odo, int compteur = 1) {
    return Inserer(c, "ListeServices",
                   {{"lsDescr", description},
                    {"lsFreqNB", nombre},
                    {"lsFreqType", type},
                    {"lsFreqODO", odo},
                    {"lsLectureOdometreEn", compteur}},
                   "lsNoSeq");
}

// The planned service is tied to the master item by its description alone and holds no key of it.
// Tests can therefore plan a service whose text differs from the item's in case or blanks.
int Planifier(const Contexte& c, int vehicule, const QString& description, int compteur = 1) {
    return Inserer(c, "ServicesVehicules",
                   {{"svNoVehicule", vehicule},
                    {"svDescrService", description},
                    {"svNextDueDate", QDate(2024, 6, 1)},
                    {"svNextDueODO", 9000},
                    {"svFreqNB", 3},
                    {"svFreqType", 3},
                    {"svFreqODO", 5000},
                    {"svLectureOdometreEn", compteur}},
                   "svNoSeq");
}

// One column of the list's rows, in grid order.
QStringList Colonne(const Frm_Services& f, int colonne) {
    // Read through the list's source, so the values come in the order the list is currently sorted
    // in.
    QStringList vus;
    for (int ligne = 0; ligne < f.lTotalRecords(); ++ligne)
        vus << f.liste()->source()->valeur(ligne, colonne).toString();
    return vus;
}

// The base comes with items of its own, so tests compare this count before and after instead of
// expecting a fixed number.
int NombreItems(const Contexte& c) {
    return Compter(c, "SELECT COUNT(*) FROM ListeServices");
}

} // namespace

// Drives the service list and its dialog on a real database. The tests write rows with AjouterItem
// and Planifier or through the dialog itself, then check the texts in the list, the messages shown
// and the stored columns. Unit numbers and meter codes are what is stored; the words on screen
// depend on CodeLangue, so a test sets the language before it makes a window.
class TestServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        // Made anew for each test and each data row, so rows deleted or renamed in one do not
        // reach the next.
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void frequencesParLangue_data();
    void frequencesParLangue();
    void tris_data();
    void tris();
    void unitesDuDialogue_data();
    void unitesDuDialogue();
    void ajoutPuisModificationDepuisLaListe();
    void saisiesRefusees_data();
    void saisiesRefusees();
    void itemSansUniteConnue();
    void itemSupprimeEntreTemps();
    void suppressionGardeHuileSeulement();
    void suppressionRefuseeParNon();
    void droits_data();
    void droits();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// Each row stores one item and gives the two texts the list must show for it, the period in column
// 1 and the meter interval in column 2.
void TestServices::frequencesParLangue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QVariant>("nombre");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("compteur");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("odometre");
    // A count of 1 has a word of its own in the language; from 2 up the count is written into a
    // phrase, as in the next row.
    QTest::newRow("FRA 1 week") << "FRA" << QVariant(1) << 2 << 1 << "Hebdomadairement"
                                << "5000 km";
    QTest::newRow("FRA 3 weeks") << "FRA" << QVariant(3) << 2 << 1 << "Toutes les 3 semaines"
                                 << "5000 km";
    QTest::newRow("ANG 1 week") << "ANG" << QVariant(1) << 2 << 1 << "Weekly"
                                << "5000 km";
    // The unit after the number follows the item's meter code, not its period: code 2 gives the
    // language's short word for hours, here "hr".
    QTest::newRow("ANG 3 weeks, hours") << "ANG" << QVariant(3) << 2 << 2 << "Every 3 weeks"
                                        << "5000 hr";
    QTest::newRow("ESP 2 years, hours") << "ESP" << QVariant(2) << 4 << 2 << "Cada 2 años"
                                        << "5000 hrs";
    QTest::newRow("SER 1 year, hours") << "SER" << QVariant(1) << 4 << 2 << "Jedanput"
                                       << "5000 sat";
    QTest::newRow("ALB 2 days, hours") << "ALB" << QVariant(2) << 1 << 2 << "çdo 2 ditë"
                                       << "5000 orë";
    QTest::newRow("VIE 6 months: the count last") << "VIE" << QVariant(6) << 3 << 1 << "Moi thang 6"
                                                  << "5000 km";
    // Type 0 names no unit, so the period is left empty although the count is 3. The meter text
    // does not depend on it and still shows.
    QTest::newRow("unknown unit: empty") << "FRA" << QVariant(3) << 0 << 1 << ""
                                         << "5000 km";
    // A null count empties the period in the same way, even with a valid unit.
    QTest::newRow("no count: empty") << "ANG" << QVariant() << 3 << 1 << ""
                                     << "5000 km";
}

void TestServices::frequencesParLangue() {
    QFETCH(QString, langue);
    QFETCH(QVariant, nombre);
    QFETCH(int, type);
    QFETCH(int, compteur);
    QFETCH(QString, temps);
    QFETCH(QString, odometre);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    // Removes the items the base comes with, so row 0 is certain to be the one added next.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ListeServices");
    AjouterItem(c, "Graissage", nombre, type, 5000, compteur);
    Frm_Services f(c);
    f.charger();
    QCOMPARE(f.lTotalRecords(), 1);
    QCOMPARE(f.liste()->source()->valeur(0, 1).toString(), temps);
    QCOMPARE(f.liste()->source()->valeur(0, 2).toString(), odometre);
}

void TestServices::tris_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("clics");
    QTest::addColumn<QStringList>("vus");
    // A: every 900 km, "Monthly"; B: every 10000 km, "Every 2 years"; C:
    // every 5000 km, "Daily".
    QTest::newRow("opened: by description") << -1 << 0 << QStringList{"A", "B", "C"};
    // Opened in description order: a first click there turns it round.
    QTest::newRow("description once: descending") << 0 << 1 << QStringList{"C", "B", "A"};
    // The order is that of the words: "Daily", "Every 2 years", "Monthly" gives C, B, A. By real
    // length of time it would be C, A, B.
    QTest::newRow("time: by the text shown") << 1 << 1 << QStringList{"C", "B", "A"};
    QTest::newRow("time twice") << 1 << 2 << QStringList{"A", "B", "C"};
    // 900, 5000, 10000 gives A, C, B. Sorted as text, "10000 km" would come first and "900 km"
    // last, giving B, C, A, which is what the second click must show here.
    QTest::newRow("meter: by the number, 900 before 10000") << 2 << 1 << QStringList{"A", "C", "B"};
    QTest::newRow("meter twice") << 2 << 2 << QStringList{"B", "C", "A"};
}

void TestServices::tris() {
    QFETCH(int, colonne);
    QFETCH(int, clics);
    QFETCH(QStringList, vus);
    Contexte& c = base_->contexte;
    c.CodeLangue = "ANG";
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ListeServices");
    // Added in the order C, A, B, which no row of the data expects, so a list left in insertion
    // order cannot pass.
    AjouterItem(c, "C", 1, 1, 5000);
    AjouterItem(c, "A", 1, 3, 900);
    AjouterItem(c, "B", 2, 4, 10000);
    Frm_Services f(c);
    f.charger();
    // With 0 clicks the loop does not run, so the column -1 of the first row is never passed to
    // trier.
    for (int i = 0; i < clics; ++i)
        f.liste()->trier(colonne);
    QCOMPARE(Colonne(f, 0), vus);
}

// The dialog offers the units of its own language but must understand the words of the others.
// Whatever the word, the unit number stored is what counts.
void TestServices::unitesDuDialogue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("mot"); // typed; empty: the combo's third word as offered
    QTest::addColumn<QStringList>("offerts");
    QTest::addColumn<int>("type");
    // The combo counts from 0 and the stored units from 1, so the third word, index 2, is stored
    // as 3.
    QTest::newRow("FRA offers its words") << "FRA"
                                          << "" << QStringList{"Jours", "Semaines", "Mois", "Années"} << 3;
    QTest::newRow("ANG offers its words") << "ANG"
                                          << "" << QStringList{"Days", "Weeks", "Months", "Years"} << 3;
    QTest::newRow("VIE offers its words") << "VIE"
                                          << "" << QStringList{"Ngay", "Tuan", "Thang", "Nam"} << 3;
    // An English word is accepted in the French dialog and stored as 2, although the combo does
    // not offer it.
    QTest::newRow("Weeks typed on a French workstation")
        << "FRA"
        << "Weeks" << QStringList{"Jours", "Semaines", "Mois", "Années"} << 2;
    QTest::newRow("Spanish years typed in Albanian")
        << "ALB"
        << "Años" << QStringList{"Ditët", "Javët", "Muajt", "Vitet"} << 4;
    // The blank after the word is ignored: "Dana " is read as "Dana", the first unit.
    QTest::newRow("Serbian days typed with a blank after")
        << "SER"
        << "Dana " << QStringList{"Dana", "Nedelja", "Meseci", "Godina"} << 1;
}

void TestServices::unitesDuDialogue() {
    QFETCH(QString, langue);
    QFETCH(QString, mot);
    QFETCH(QStringList, offerts);
    QFETCH(int, type);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    // Receives the new key from the dialog's callback; it stays at 0 if nothing was saved.
    int cle = 0;
    Frm_ServicesAjoutModif d(c, {2, QString(), QString(), [&](int k) { cle = k; }});
    d.show();
    QStringList vus;
    for (int i = 0; i < d.Cmb_FreqType()->count(); ++i)
        vus << d.Cmb_FreqType()->itemText(i);
    QCOMPARE(vus, offerts);
    // A new item starts on the first unit offered, days.
    QCOMPARE(d.Cmb_FreqType()->currentText(), offerts.first());
    d.Txt_Description()->setText("Graissage");
    d.Txt_FreqNB()->setText("3");
    // Picking an entry and typing a word are two ways in. setEditText only changes the text of the
    // line, so the save has to find the unit from the word itself.
    if (mot.isEmpty())
        d.Cmb_FreqType()->setCurrentIndex(2);
    else
        d.Cmb_FreqType()->setEditText(mot);
    d.Txt_FreqODO()->setText("5000");
    d.Cmd_Enreg_Click();
    QVERIFY(base_->textesMontres().isEmpty());
    QVERIFY(cle > 0);
    QCOMPARE(Valeur(c, "SELECT lsFreqType FROM ListeServices WHERE lsNoSeq = ?", {cle}).toInt(), type);
}

void TestServices::ajoutPuisModificationDepuisLaListe() {
    Contexte& c = base_->contexte;
    c.CodeLangue = "ANG";
    Frm_Services f(c);
    f.charger();
    // Counted before the add, because the base already holds items.
    const int avant = f.lTotalRecords();
    // Runs in place of the modal display when Cmd_Ajouter_Click has its dialog ready.
    f.montrerDialogue = [](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_ServicesAjoutModif&>(dialogue);
        d.show();
        // The apostrophe would break a statement put together as text; the check on lsDescr below
        // shows that it is stored as typed.
        d.Txt_Description()->setText("Grease the driver's seat rails");
        d.Txt_FreqNB()->setText("2");
        // Index 1 is weeks, stored as 2.
        d.Cmb_FreqType()->setCurrentIndex(1);
        d.Txt_FreqODO()->setText("12 345"); // grouped as the program shows numbers
        d.Opt_Heures()->setChecked(true);
        QTest::keyClick(d.Txt_FreqODO(), Qt::Key_Return); // Enter saves
    };
    f.Cmd_Ajouter_Click();
    QVERIFY(base_->textesMontres().isEmpty());
    QCOMPARE(f.lTotalRecords(), avant + 1);
    const int cle = f.liste()->cleLigne(f.grille()->ligneActive()).toInt(); // the new item is shown
    // Reads the stored columns directly, so a wrong value cannot hide behind the way the list
    // writes it.
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                              "SELECT lsDescr, lsFreqNB, lsFreqType, lsFreqODO, lsLectureOdometreEn "
                              "FROM ListeServices WHERE lsNoSeq = ?",
                              {cle});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Grease the driver's seat rails"));
    QCOMPARE(q.value(1).toInt(), 2);
    QCOMPARE(q.value(2).toInt(), 2);
    // The blank that groups the digits is dropped on saving: "12 345" becomes 12345. The list
    // shows the number ungrouped, the dialog groups it again.
    QCOMPARE(q.value(3).toLongLong(), 12345);
    QCOMPARE(q.value(4).toInt(), 2);
    QCOMPARE(f.liste()->source()->valeur(f.grille()->ligneActive(), 1).toString(), QString("Every 2 weeks"));
    QCOMPARE(f.liste()->source()->valeur(f.grille()->ligneActive(), 2).toString(), QString("12345 hr"));

    // A double-click on the meter column opens the item there, as stored.
    f.montrerDialogue = [](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_ServicesAjoutModif&>(dialogue);
        d.show();
        QCOMPARE(d.Txt_Description()->text(), QString("Grease the driver's seat rails"));
        QCOMPARE(d.Txt_FreqNB()->text(), QString("2"));
        QCOMPARE(d.Cmb_FreqType()->currentText(), QString("Weeks"));
        QCOMPARE(d.Txt_FreqODO()->text(), QString("12 345")); // grouped, as readings are
        QVERIFY(d.Opt_Heures()->isChecked());
        // The cell opened was in column 2, the meter, so the focus goes to the meter box and not
        // to the first one. The wait allows for a focus set after the window shows.
        QTRY_COMPARE(d.focusWidget(), d.Txt_FreqODO());
        d.Txt_FreqNB()->setText("1");
        // Index 3 is years. With the count now 1 the list must turn from "Every 2 weeks" to
        // "Yearly".
        d.Cmb_FreqType()->setCurrentIndex(3);
        d.Opt_Distance()->setChecked(true);
        d.Cmd_Enreg_Click();
    };
    f.grille()->activerLigne(f.grille()->ligneActive());
    // The signal is sent by hand, without a real mouse click, so the row is made active on the
    // line before.
    emit f.grille()->celluleDoubleCliquee(f.grille()->ligneActive(), 2);
    QVERIFY(base_->textesMontres().isEmpty());
    // The same count and the same key show that the item was changed in place and not added a
    // second time.
    QCOMPARE(NombreItems(c), avant + 1);
    QCOMPARE(f.liste()->cleLigne(f.grille()->ligneActive()).toInt(), cle);
    QCOMPARE(f.liste()->source()->valeur(f.grille()->ligneActive(), 1).toString(), QString("Yearly"));
    QCOMPARE(f.liste()->source()->valeur(f.grille()->ligneActive(), 2).toString(), QString("12345 km"));
}

// Each row holds one bad entry or more, the single message it must bring, and the box that must
// have the focus afterwards.
void TestServices::saisiesRefusees_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("unite");
    QTest::addColumn<QString>("odo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boite");
    // Shared by the count and the meter: both must be above 0 and use the same text, so the
    // focused box is what tells the two refusals apart.
    const QString frequence = "Vous devez inscrire une valeur numérique plus grande que 0 pour la fréquence "
                              "d'entretien.  Veuillez corriger s.v.p.";
    QTest::newRow("count as text") << "abc"
                                   << "Mois"
                                   << "5000"
                                   << "« abc » n'est pas un nombre."
                                   << "Txt_FreqNB";
    QTest::newRow("count with a fraction") << "1.5"
                                           << "Mois"
                                           << "5000"
                                           << "« 1.5 » n'est pas un nombre entier."
                                           << "Txt_FreqNB";
    // Both boxes are wrong, yet one message is shown and the focus goes to the count: the checks
    // stop at the first refusal.
    QTest::newRow("both 0: the count first") << "0"
                                             << "Mois"
                                             << "0" << frequence << "Txt_FreqNB";
    // An empty count is refused with the same text as 0, not as something that is not a number.
    QTest::newRow("empty count") << ""
                                 << "Mois"
                                 << "5000" << frequence << "Txt_FreqNB";
    // A valid period does not make up for a meter interval of 0; both are required.
    QTest::newRow("meter 0 with a valid period") << "3"
                                                 << "Mois"
                                                 << "0" << frequence << "Txt_FreqODO";
    QTest::newRow("meter 5x2000") << "3"
                                  << "Mois"
                                  << "5x2000"
                                  << "« 5x2000 » n'est pas un nombre."
                                  << "Txt_FreqODO";
    // "weekly" is not one of the unit words, though "Weeks" is accepted. The message lists the
    // words of the dialog's own language.
    QTest::newRow("a unit of no language") << "3"
                                           << "weekly"
                                           << "5000"
                                           << "« weekly » n'est pas une unité de temps. Choisissez : Jours, "
                                              "Semaines, Mois, Années."
                                           << "Cmb_FreqType";
}

void TestServices::saisiesRefusees() {
    QFETCH(QString, nombre);
    QFETCH(QString, unite);
    QFETCH(QString, odo);
    QFETCH(QString, message);
    QFETCH(QString, boite);
    Contexte& c = base_->contexte;
    const int avant = NombreItems(c);
    // Added with an empty callback, since no row here may reach a save.
    Frm_ServicesAjoutModif d(c, {2, QString(), QString(), {}});
    d.show();
    d.Txt_Description()->setText("Graissage");
    d.Txt_FreqNB()->setText(nombre);
    d.Cmb_FreqType()->setEditText(unite);
    d.Txt_FreqODO()->setText(odo);
    d.Cmd_Enreg_Click();
    // A refusal may be led by the label of the box it refuses: "<label> : ".
    QStringList montres = base_->textesMontres();
    // A message that ends in the expected text after " : " is cut down to that text, so both forms
    // compare equal. Other messages are left as they are and make the comparison below fail.
    for (QString& t : montres)
        if (t.endsWith(" : " + message)) t = message;
    QCOMPARE(montres, QStringList{message});
    QVERIFY(d.isVisible());
    QWidget* focus = d.focusWidget();
    // An editable combo's focus is its line.
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    // With no focus at all the name is empty, which matches no row of the data, so a lost focus
    // also fails.
    QCOMPARE(focus ? focus->objectName() : QString(), boite);
    QCOMPARE(NombreItems(c), avant);
}

void TestServices::itemSansUniteConnue() {
    // An item saved with a unit no language names shows no unit, and is not
    // saved again with the first unit offered as if the user had chosen it.
    Contexte& c = base_->contexte;
    // Unit 0 with a valid count and meter, so the unit is the one thing the save can object to.
    const int cle = AjouterItem(c, "Vieil entretien", 3, 0, 5000);
    Frm_ServicesAjoutModif d(c, {1, QString::number(cle), QString(), {}});
    d.show();
    QCOMPARE(d.Cmb_FreqType()->currentText(), QString());
    // Nothing was touched in the dialog: the empty unit alone must stop the save and leave 0 in
    // the table.
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres().size(), 1);
    QVERIFY(d.isVisible());
    QCOMPARE(Valeur(c, "SELECT lsFreqType FROM ListeServices WHERE lsNoSeq = ?", {cle}).toInt(), 0);
    // Choosing months in the same window is enough to save: the earlier refusal leaves the dialog
    // usable, and 3 replaces 0.
    d.Cmb_FreqType()->setCurrentIndex(2);
    d.Cmd_Enreg_Click();
    QVERIFY(!d.isVisible());
    QCOMPARE(Valeur(c, "SELECT lsFreqType FROM ListeServices WHERE lsNoSeq = ?", {cle}).toInt(), 3);
}

void TestServices::itemSupprimeEntreTemps() {
    Contexte& c = base_->contexte;
    // Counted before the item is added, so after the delete below the count must be back at this
    // number.
    const int avant = NombreItems(c);
    const int cle = AjouterItem(c, "Freins", 6, 3, 10000);
    Frm_ServicesAjoutModif d(c, {1, QString::number(cle), QString(), {}});
    d.show();
    // Deletes the row while the dialog has it open, as another workstation would. The save then
    // finds no row to update and must say so instead of taking it for done.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ListeServices WHERE lsNoSeq = ?", {cle});
    d.Txt_Description()->setText("Freins avant");
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(),
             QStringList{"Un autre poste a supprimé cet enregistrement depuis l'ouverture de cette fenêtre : "
                         "rien n'a été enregistré et vos saisies sont conservées."});
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_Description()->text(), QString("Freins avant")); // what was typed stays
    QCOMPARE(NombreItems(c), avant);                                // not added back as a new item
}

// Of a selection that holds the oil-change item, it alone stays, told once in
// the language; items planned for vehicles go like the others, and the
// services planned from them stay as they were.
void TestServices::suppressionGardeHuileSeulement() {
    Contexte& c = base_->contexte;
    c.CodeLangue = "ANG";
    // Item 8 is the one the program treats as the oil change. It is the one item kept from those
    // the base comes with.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ListeServices WHERE lsNoSeq <> 8");
    // Renamed so that it comes first in the list. It must still be refused under its new name, so
    // the rule cannot rest on the description.
    ExecuterSql(c.ConnexionDBase(), "UPDATE ListeServices SET lsDescr = 'A oil change' WHERE lsNoSeq = 8");
    // The letters at the start fix the rows: A is row 0, B row 1, C row 2, D row 3, E row 4.
    const int libre = AjouterItem(c, "B free", 1, 3, 1000);
    const int heures = AjouterItem(c, "C planned in hours", 1, 3, 1000);
    const int planifie = AjouterItem(c, "D brakes", 6, 3, 10000);
    const int garde = AjouterItem(c, "E not selected", 1, 4, 20000);
    const int v12 = AjouterVehicule(c, {{"veNumero", 12}});
    const int v7 = AjouterVehicule(c, {{"veNumero", 7}});
    const int h = AjouterVehicule(c, {{"veNumero", 30}, {"veLectureOdometreEn", 2}});
    // The four services cover the cases that might have held an item back: the exact description,
    // the same one in another case with blanks around it, a service on a vehicle read in hours,
    // and the oil change itself.
    const QList<int> services{Planifier(c, v12, "D brakes"), Planifier(c, v7, "  d BRAKES "),
                              Planifier(c, h, "C planned in hours", 2), Planifier(c, v7, "A oil change")};
    // Counts by exact description, so a service whose text had been altered would be missed here
    // even if its row were still there.
    const auto planifies = [&] {
        return Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svDescrService IN ('D brakes', "
                          "'  d BRAKES ', 'C planned in hours', 'A oil change')");
    };

    Frm_Services f(c);
    f.charger();
    QCOMPARE(f.lTotalRecords(), 5);
    f.grille()->activerLigne(0);
    // Added to row 0, made active just before, this gives four selected rows; row 4, "E not
    // selected", stays out.
    f.grille()->ajouterBloc(1, 3); // the oil-change item, B, C and D
    // One answer is enough: a single question covers the whole selection, and the refusal about
    // the oil change is told afterwards.
    base_->messages.repondre(ReponseMessage::Oui);
    f.Cmd_Supprimer_Click();

    QCOMPARE(base_->textesMontres(),
             (QStringList{"Do you really want to delete the selected record(s)?  ",
                          "The service corresponding to an oil change cannot be deleted! Action on "
                          "this service was cancelled."}));
    // The question opens on No, so pressing Enter by reflex deletes nothing.
    QCOMPARE(base_->messages.montres.at(0).parDefaut, std::optional(ReponseMessage::Non));
    const auto existe = [&](int cle) {
        return Compter(c, "SELECT COUNT(*) FROM ListeServices WHERE lsNoSeq = ?", {cle}) == 1;
    };
    QVERIFY(existe(8));
    QVERIFY(existe(garde));
    // These three go although B is the only one of them that no vehicle has planned.
    for (int parti : {libre, heures, planifie})
        QVERIFY(!existe(parti));
    QCOMPARE(Colonne(f, 0), (QStringList{"A oil change", "E not selected"}));
    for (int s : services) // every planned service stays as it was
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoSeq = ?", {s}), 1);
    QCOMPARE(planifies(), services.size());
}

// Answering No must leave the item in place, with the question as the only message.
void TestServices::suppressionRefuseeParNon() {
    Contexte& c = base_->contexte;
    const int libre = AjouterItem(c, "Lavage", 1, 2, 1000);
    Frm_Services f(c);
    f.charger();
    // Brings the list to the new item by its key, so the delete bears on it and not on a row the
    // base came with.
    f.RefreshRequete(libre, 0);
    base_->messages.repondre(ReponseMessage::Non);
    f.Cmd_Supprimer_Click();
    QCOMPARE(base_->textesMontres().size(), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ListeServices WHERE lsNoSeq = ?", {libre}), 1);
}

// Each row takes away one right and names the one button that must be disabled for it.
void TestServices::droits_data() {
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QString>("bouton");
    QTest::newRow("create") << "naCanCreateServicesData"
                            << "Cmd_Ajouter";
    QTest::newRow("edit") << "naCanEditServicesData"
                          << "Cmd_Modifier";
    QTest::newRow("delete") << "naCanDeleteServicesData"
                            << "Cmd_Supprimer";
}

void TestServices::droits() {
    QFETCH(QString, refuse);
    QFETCH(QString, bouton);
    Contexte& c = base_->contexte;
    // Rights are looked at for a signed-in user with security on, so both are set here along with
    // the rights, before the window is made.
    c.SecuriteActive = true;
    c.NoUsagerCourant = Inserer(c, "Usagers", {{"usUsername", "u"}}, "usNoSeq");
    // Comparing a QString with a C string compares the characters, so exactly one of the three
    // rights gets 0 and the other two get 1.
    for (const char* droit : {"naCanCreateServicesData", "naCanEditServicesData", "naCanDeleteServicesData"})
        c.DroitsUsager.insert(droit, refuse == droit ? 0 : 1);
    Frm_Services f(c);
    f.charger();
    // Checks all three buttons, so a right that disabled its neighbour's button would fail as
    // well.
    for (QPushButton* b : {f.Cmd_Ajouter(), f.Cmd_Modifier(), f.Cmd_Supprimer()})
        QCOMPARE(b->isEnabled(), b->objectName() != bouton);
}

// As the test class is declared in this .cpp, its moc output is included right after it.
QTEST_MAIN(TestServices)
#include "TestServices.moc"
