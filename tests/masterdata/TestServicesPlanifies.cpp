// Planning services for a vehicle: the due-date arithmetic of planning and of
// a service done, the unit words, the picker's meter-kind filter and what its
// OK plans, and the planned-service dialog's checks and save, on a real
// database.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/Frm_SelService.h"
#include "masterdata/Frm_ServicesVehiculesAjoutModif.h"
#include "masterdata/ServicesPlanifies.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Inserts one row into the service catalogue, ListeServices, and hands back what Inserer returns
// for the key column lsNoSeq. The type codes are those the unit tests below pin down: 1 days, 2
// weeks, 3 months, 4 years. A compteur of 1 goes with distances and 2 with hours.
int AjouterItem(const Contexte& c, const QString& description, int nombre, int type, int odo, int compteur) {
    return Inserer(c, "ListeServices",
                   {{"lsDescr", description},
                    {"lsFreqNB", nombre},
                    {"lsFreqType", type},
                    {"lsFreqODO", odo},
                    {"lsLectureOdometreEn", compteur}},
                   "lsNoSeq");
}

// The descriptions of the picker's rows, in grid order.
QStringList Descriptions(Frm_SelService& choix) {
    // Reads column 0 through the grid's source, so the result reflects the sort and the search in
    // force at the moment of the call. Call it again after changing either.
    QStringList d;
    for (int ligne = 0; ligne < choix.liste()->lTotalRecords(); ++ligne)
        d << choix.liste()->source()->valeur(ligne, 0).toString();
    return d;
}

} // namespace

// Each test works on its own database: Qt Test runs init() and cleanup() around every test
// function, and around every row of a data-driven one. The pure arithmetic tests call the free
// functions directly. The others seed rows through base_->contexte, drive a form, then read the
// tables back. Messages the forms show are collected by base_ and read with textesMontres(), so no
// test has to close a message by hand.
class TestServicesPlanifies : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), so this preparation is done before a database is
    // opened.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    // Destroys the database before the next init(). Without this, the assignment there would build
    // the new database while the old one still existed, because make_unique runs before the old
    // pointer is released.
    void cleanup() { base_.reset(); }

    void echeanceCalendrier_data();
    void echeanceCalendrier();
    void premiereEcheance_data();
    void premiereEcheance();
    void odometreSuivant_data();
    void odometreSuivant();
    void uniteTapee_data();
    void uniteTapee();
    void selectionParGenreDeCompteur_data();
    void selectionParGenreDeCompteur();
    void planificationDeDeuxBlocs();
    void selectionVide();
    void dialogueRefus_data();
    void dialogueRefus();
    void dialogueEnregistre();

private:
    // Tests hold references into this object (base_->contexte), so it has to outlive every form
    // they create. The forms are locals of the test and are gone by the time cleanup() resets it.
    std::unique_ptr<BaseVehicules> base_;
};

void TestServicesPlanifies::echeanceCalendrier_data() {
    QTest::addColumn<QDate>("fait");
    // A QVariant rather than an int, so that a row can carry no count at all, which is a different
    // case from a count of 0.
    QTest::addColumn<QVariant>("nombre");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("attendu"); // null: the due date is left as it is
    // A month or year step lands on the same day number, cut back to the last day of a shorter
    // month: 31 January 2024 plus 1 month has no 31 February and gives the 29th, while the same
    // step in 2023 gives the 28th.
    QTest::newRow("31 January + 1 month, leap year")
        << QDate(2024, 1, 31) << QVariant(1) << 3 << QDate(2024, 2, 29);
    QTest::newRow("31 January + 1 month") << QDate(2023, 1, 31) << QVariant(1) << 3 << QDate(2023, 2, 28);
    QTest::newRow("31 March + 1 month") << QDate(2023, 3, 31) << QVariant(1) << 3 << QDate(2023, 4, 30);
    QTest::newRow("29 February + 1 year") << QDate(2024, 2, 29) << QVariant(1) << 4 << QDate(2025, 2, 28);
    QTest::newRow("29 February + 4 years") << QDate(2024, 2, 29) << QVariant(4) << 4 << QDate(2028, 2, 29);
    QTest::newRow("Monday + 2 weeks") << QDate(2024, 6, 3) << QVariant(2) << 2 << QDate(2024, 6, 17);
    QTest::newRow("10 days over a month end") << QDate(2024, 1, 25) << QVariant(10) << 1 << QDate(2024, 2, 4);
    QTest::newRow("12 months over a year end")
        << QDate(2023, 11, 30) << QVariant(12) << 3 << QDate(2024, 11, 30);
    // With type 0 there is no unit to step by, and with no count nothing to multiply. In both
    // cases the function returns an empty optional, which the test turns into a null date.
    QTest::newRow("unknown unit") << QDate(2024, 1, 1) << QVariant(1) << 0 << QDate();
    QTest::newRow("no count") << QDate(2024, 1, 1) << QVariant() << 3 << QDate();
}

void TestServicesPlanifies::echeanceCalendrier() {
    QFETCH(QDate, fait);
    QFETCH(QVariant, nombre);
    QFETCH(int, type);
    QFETCH(QDate, attendu);
    // An invalid QVariant becomes nullopt. A plain toInt() would turn it into 0 and lose the "no
    // count" case.
    const std::optional<int> n = nombre.isValid() ? std::optional<int>(nombre.toInt()) : std::nullopt;
    QCOMPARE(ProchaineEcheanceCalendrier(fait, n, type).value_or(QDate()), attendu);
}

// The first due date counts in fixed lengths, 30 days to a month and 365 to a year, unlike the
// calendar steps used once a service is done. From 1 March 2021, 3 months are 90 days and end on
// 30 May, where calendar months would give 1 June. From 1 March 2023, 365 days stop at 29 February
// 2024, one day short of the anniversary.
void TestServicesPlanifies::premiereEcheance_data() {
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("attendu");
    QTest::newRow("3 months are 90 days") << QDate(2021, 3, 1) << 3 << 3 << QDate(2021, 5, 30);
    QTest::newRow("1 year is 365 days") << QDate(2023, 3, 1) << 1 << 4 << QDate(2024, 2, 29);
    QTest::newRow("2 weeks") << QDate(2021, 3, 1) << 2 << 2 << QDate(2021, 3, 15);
    QTest::newRow("5 days") << QDate(2021, 3, 1) << 5 << 1 << QDate(2021, 3, 6);
    QTest::newRow("unknown unit") << QDate(2021, 3, 1) << 5 << 7 << QDate();
}

void TestServicesPlanifies::premiereEcheance() {
    QFETCH(QDate, aujourdhui);
    QFETCH(int, nombre);
    QFETCH(int, type);
    QFETCH(QDate, attendu);
    QCOMPARE(PremiereEcheance(aujourdhui, nombre, type).value_or(QDate()), attendu);
}

// The next meter value is interval plus reading, rounded to a whole number: 250 + 1234.56 =
// 1484.56 gives 1485. A missing interval counts as nothing and leaves the reading alone. The last
// row needs 64-bit arithmetic, since 3000000000 is already above the largest 32-bit int,
// 2147483647.
void TestServicesPlanifies::odometreSuivant_data() {
    QTest::addColumn<QVariant>("frequence");
    QTest::addColumn<double>("lecture");
    QTest::addColumn<qint64>("attendu");
    QTest::newRow("interval plus reading") << QVariant(5000) << 48250.0 << qint64(53250);
    QTest::newRow("no reading") << QVariant(5000) << 0.0 << qint64(5000);
    QTest::newRow("hours rounded") << QVariant(250) << 1234.56 << qint64(1485);
    QTest::newRow("no interval") << QVariant() << 48250.0 << qint64(48250);
    QTest::newRow("beyond 32 bits") << QVariant(3000000000LL) << 10.0 << qint64(3000000010LL);
}

void TestServicesPlanifies::odometreSuivant() {
    QFETCH(QVariant, frequence);
    QFETCH(double, lecture);
    QFETCH(qint64, attendu);
    const std::optional<qint64> f =
        frequence.isValid() ? std::optional<qint64>(frequence.toLongLong()) : std::nullopt;
    QCOMPARE(ProchainOdometreService(f, lecture), attendu);
}

// The word is looked up among the units of several languages, with no language passed in, so a
// unit typed in one language is understood while the program runs in another. The match is on the
// whole word and its case, and 0 stands for no match, the same code the due-date functions treat
// as an unknown unit.
void TestServicesPlanifies::uniteTapee_data() {
    QTest::addColumn<QString>("mot");
    QTest::addColumn<int>("type");
    QTest::newRow("English weeks") << "Weeks" << 2;
    QTest::newRow("French months") << "Mois" << 3;
    QTest::newRow("Spanish years") << "Años" << 4;
    QTest::newRow("Vietnamese days") << "Ngay" << 1;
    QTest::newRow("case counts") << "weeks" << 0;
    QTest::newRow("a word of no language") << "weekly" << 0;
}

void TestServicesPlanifies::uniteTapee() {
    QFETCH(QString, mot);
    QFETCH(int, type);
    QCOMPARE(TypeUniteTemps(mot), type);
}

void TestServicesPlanifies::selectionParGenreDeCompteur_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QVariant>("compteur"); // the vehicle's meter kind
    QTest::addColumn<QStringList>("attendus");
    QTest::addColumn<QString>("frequenceOdo"); // of the first row
    QTest::newRow("hours, French") << "FRA" << QVariant(2) << QStringList{"Graissage", "Vidange moteur"}
                                   << "250 hr";
    QTest::newRow("hours, Serbian") << "SER" << QVariant(2) << QStringList{"Graissage", "Vidange moteur"}
                                    << "250 sat";
    QTest::newRow("distance") << "ANG" << QVariant(1) << QStringList{"Freins"} << "5000 km";
    QTest::newRow("unknown kind") << "FRA" << QVariant(7) << QStringList{} << "";
}

void TestServicesPlanifies::selectionParGenreDeCompteur() {
    QFETCH(QString, langue);
    QFETCH(QVariant, compteur);
    QFETCH(QStringList, attendus);
    QFETCH(QString, frequenceOdo);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    // Clears the items the database comes with, so the picker can list only the three added here
    // and the expected lists can be exact.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ListeServices");
    AjouterItem(c, "Graissage", 1, 2, 250, 2);
    AjouterItem(c, "Freins", 6, 3, 5000, 1);
    AjouterItem(c, "Vidange moteur", 3, 3, 500, 2);
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}});
    Frm_SelService choix(c, v);
    choix.charger();
    // Sorting on the description makes row 0 predictable, which the interval check below relies
    // on.
    choix.liste()->trier(0);
    QCOMPARE(Descriptions(choix), attendus);
    // The unknown meter kind lists nothing, so there is no row 0 to read.
    if (!attendus.isEmpty()) QCOMPARE(choix.liste()->source()->valeur(0, 2).toString(), frequenceOdo);
    // The search keeps to the same kind.
    choix.liste()->boite(0)->setText("f");
    // Of the three descriptions only "Freins" contains an f. For an hour-meter vehicle the result
    // must therefore be empty: seeing "Freins" would mean that the search had replaced the
    // meter-kind filter instead of adding to it. The lower-case f also shows that the search
    // ignores case.
    QCOMPARE(Descriptions(choix), compteur.toInt() == 1 ? QStringList{"Freins"} : QStringList{});
}

void TestServicesPlanifies::planificationDeDeuxBlocs() {
    Contexte& c = base_->contexte;
    c.CodeLangue = "ANG";
    // Item 8 is kept because it is the one expected to be planned as an oil change
    // (svChangementHuile = 1). Only its description is changed, so that it sorts first; its
    // interval stays as the database has it.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ListeServices WHERE lsNoSeq <> 8");
    ExecuterSql(c.ConnexionDBase(), "UPDATE ListeServices SET lsDescr = 'A oil' WHERE lsNoSeq = 8");
    AjouterItem(c, "B weekly", 1, 2, 1000, 1);
    AjouterItem(c, "C yearly", 1, 4, 20000, 1);
    // The apostrophe checks that a description reaches the planned service intact, whatever SQL
    // carries it.
    AjouterItem(c, "D it's quoted", 3, 3, 5000, 1);
    AjouterItem(c, "E unknown unit", 3, 0, 100, 1);
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // The reading each item's interval is added to: 48250 + 5000 = 53250 for "A oil".
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", QDate(2021, 2, 1)}, {"roOdometre", 48250}},
            "roNoSeq");
    Frm_SelService choix(c, v);
    // Fixes the day the picker plans from. It must be set before OK, or the due dates would depend
    // on the day the test runs.
    choix.aujourdhui = [] { return QDate(2021, 3, 1); };
    choix.charger();
    choix.liste()->trier(0);
    QCOMPARE(Descriptions(choix),
             (QStringList{"A oil", "B weekly", "C yearly", "D it's quoted", "E unknown unit"}));
    // A count of 1 reads as a single word, while larger counts are spelled out with their number.
    QCOMPARE(choix.liste()->source()->valeur(1, 1).toString(), QString("Weekly"));
    QCOMPARE(choix.liste()->source()->valeur(3, 1).toString(), QString("Every 3 months"));
    // Selects row 0 and then rows 2 to 4 as a second block. Row 1, "B weekly", is left out on
    // purpose: it would turn up in the table if the span between the blocks were planned too.
    choix.liste()->grille()->activerLigne(0);
    choix.liste()->grille()->ajouterBloc(2, 4);
    choix.Cmd_OK_Click();
    QCOMPARE(choix.result(), int(QDialog::Accepted));

    struct Attendu {
        QString description;
        QDate echeance;
        qint64 odometre;
        int huile;
    };
    // In the order of the query's ORDER BY. "C yearly" is due 365 days after 1 March 2021, on 1
    // March 2022, at 48250 + 20000 = 68250. "E unknown unit" has no computable date and falls back
    // to the planning day itself, yet still gets its meter value, 48250 + 100 = 48350.
    const QList<Attendu> attendus{{"A oil", QDate(2021, 5, 30), 53250, 1},
                                  {"C yearly", QDate(2022, 3, 1), 68250, 0},
                                  {"D it's quoted", QDate(2021, 5, 30), 53250, 0},
                                  {"E unknown unit", QDate(2021, 3, 1), 48350, 0}};
    QSqlQuery q =
        ExecuterSql(c.ConnexionDBase(),
                    "SELECT svDescrService, svNextDueDate, svNextDueODO, svChangementHuile, "
                    "svLastPerformed, svLectureOdometreEn FROM ServicesVehicules WHERE svNoVehicule = ? "
                    "ORDER BY svDescrService",
                    {v});
    for (const Attendu& a : attendus) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), a.description);
        QCOMPARE(q.value(1).toDate(), a.echeance);
        QCOMPARE(q.value(2).toLongLong(), a.odometre);
        QCOMPARE(q.value(3).toInt(), a.huile);
        // Planning is not performing: the last-done date stays null until a service is done.
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toInt(), 1);
    }
    // No fifth row, so "B weekly" was not planned.
    QVERIFY(!q.next());

    // An item already planned is planned again.
    PlanifierServices(c, v, {8}, QDate(2021, 3, 1));
    // One row comes from the picker and one from the direct call: planning does not look for an
    // existing row of the same item.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svChangementHuile = 1"), 2);
}

void TestServicesPlanifies::selectionVide() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frm_SelService choix(c, v);
    choix.charger();
    // Row -1 leaves no active line, so OK finds an empty selection.
    choix.liste()->grille()->activerLigne(-1);
    choix.Cmd_OK()->click();
    QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner une ou plusieurs lignes!."});
    // A QDialog's result is Rejected until it is accepted, so this shows that OK did not accept
    // the form.
    QCOMPARE(choix.result(), int(QDialog::Rejected));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules"), 0);
}

void TestServicesPlanifies::dialogueRefus_data() {
    QTest::addColumn<QString>("frequenceOdo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("prochainOdo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boite");
    const QString odo =
        "Vous devez inscrire une valeur numérique plus grande que 0 pour la fréquence d'entretien.  "
        "Veuillez corriger s.v.p.";
    // All three boxes are wrong here, and the one message expected is the meter interval's, which
    // shows that its check comes first and that the first refusal stops the rest.
    QTest::newRow("meter interval first") << "0"
                                          << "0"
                                          << "0" << odo << "Txt_FreqODO";
    // Checked as typed, before the values: text that is not a whole number is
    // refused for what it is, never read as its leading digits.
    QTest::newRow("meter interval as text") << "abc"
                                            << "3"
                                            << "100"
                                            << "« abc » n'est pas un nombre."
                                            << "Txt_FreqODO";
    QTest::newRow("count with a fraction") << "5000"
                                           << "1.5"
                                           << "100"
                                           << "« 1.5 » n'est pas un nombre entier."
                                           << "Txt_FreqNB";
    QTest::newRow("next meter value 5x2000") << "5000"
                                             << "3"
                                             << "5x2000"
                                             << "« 5x2000 » n'est pas un nombre."
                                             << "Txt_ProchainODO";
    QTest::newRow("count") << "5000"
                           << "-2"
                           << "100"
                           << "Vous devez inscrire une valeur numérique plus grande que 0!.  "
                              "Veuillez corriger s.v.p."
                           << "Txt_FreqNB";
    // An empty box is not refused as bad text; it fails the later test for a value greater than 0.
    QTest::newRow("next meter value")
        << "5000"
        << "3"
        << ""
        << "Vous devez inscrire une valeur numérique plus grande que 0 pour le prochain "
           "odomètre.  Veuillez corriger s.v.p."
        << "Txt_ProchainODO";
}

void TestServicesPlanifies::dialogueRefus() {
    QFETCH(QString, frequenceOdo);
    QFETCH(QString, nombre);
    QFETCH(QString, prochainOdo);
    QFETCH(QString, message);
    QFETCH(QString, boite);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // The stored service is valid, so a refusal can come only from what the test types. Its 9000
    // differs from every typed value, which lets the last check detect an unwanted save.
    const int cle = Inserer(c, "ServicesVehicules",
                            {{"svNoVehicule", v},
                             {"svDescrService", "Freins"},
                             {"svNextDueDate", QDate(2024, 1, 1)},
                             {"svNextDueODO", 9000},
                             {"svFreqNB", 6},
                             {"svFreqType", 3},
                             {"svFreqODO", 5000}},
                            "svNoSeq");
    Frm_ServicesVehiculesAjoutModif dialogue(c, {1, QString::number(cle), QString(), {}}, v);
    // The dialog has to be shown for isVisible() to mean anything after the refusal.
    dialogue.show();
    dialogue.Txt_FreqODO()->setText(frequenceOdo);
    dialogue.Txt_FreqNB()->setText(nombre);
    dialogue.Txt_ProchainODO()->setText(prochainOdo);
    dialogue.Cmd_Enreg_Click();
    // A refusal may be led by the label of the box it refuses: "<label> : ".
    QStringList montres = base_->textesMontres();
    // Reduces "<label> : <message>" to the bare message, so the comparison below holds with or
    // without the label and still requires exactly one message.
    for (QString& t : montres)
        if (t.endsWith(" : " + message)) t = message;
    QCOMPARE(montres, QStringList{message});
    QVERIFY(dialogue.isVisible());
    QCOMPARE(dialogue.focusWidget() ? dialogue.focusWidget()->objectName() : QString(), boite);
    QCOMPARE(Valeur(c, "SELECT svNextDueODO FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).toInt(), 9000);
}

void TestServicesPlanifies::dialogueEnregistre() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", 2}});
    const QVariantMap colonnes{{"svNoVehicule", v},
                               {"svDescrService", "Graissage"},
                               {"svLastPerformed", QDate(2023, 7, 1)},
                               {"svNextDueDate", QDate(2024, 1, 1)},
                               {"svNextDueODO", 900},
                               {"svFreqNB", 6},
                               {"svFreqType", 3},
                               {"svFreqODO", 250},
                               {"svChangementHuile", 1},
                               {"svLectureOdometreEn", 2}};
    const int cle = Inserer(c, "ServicesVehicules", colonnes, "svNoSeq");
    // The third field names a column, and the dialog is expected to open with the focus in the box
    // of that column, here Txt_ProchainODO.
    Frm_ServicesVehiculesAjoutModif dialogue(c, {1, QString::number(cle), "svNextDueODO", {}}, v);
    dialogue.show();
    QCOMPARE(dialogue.Txt_Description()->text(), QString("Graissage"));
    QCOMPARE(dialogue.Cmb_FreqType()->currentText(), QString("Mois"));
    QCOMPARE(dialogue.Txt_FreqODO()->text(), QString("250"));
    QCOMPARE(dialogue.DTPick_DuLe()->date(), QDate(2024, 1, 1));
    QCOMPARE(dialogue.findChild<QLabel*>("Lbl_UnDistance(0)")->text(), QString("hr"));
    // QTRY_COMPARE keeps processing events until the focus arrives, as it may not be there as soon
    // as show() returns.
    QTRY_COMPARE(dialogue.focusWidget(), dialogue.Txt_ProchainODO());

    dialogue.Txt_Description()->setText("Graissage l'essieu");
    dialogue.Txt_FreqNB()->setText("2");
    dialogue.Cmb_FreqType()->setCurrentText("Weeks"); // typed in another language
    dialogue.Txt_FreqODO()->setText("300");
    dialogue.DTPick_DuLe()->setDate(QDate(2024, 3, 15));
    dialogue.Txt_ProchainODO()->setText("12 345");               // grouped as the program shows numbers
    QTest::keyClick(dialogue.Txt_ProchainODO(), Qt::Key_Return); // Enter saves
    QVERIFY(base_->textesMontres().isEmpty());
    QCOMPARE(dialogue.result(), int(QDialog::Accepted));
    QSqlQuery q =
        ExecuterSql(c.ConnexionDBase(),
                    "SELECT svDescrService, svFreqNB, svFreqType, svFreqODO, svNextDueDate, svNextDueODO, "
                    "svLastPerformed, svChangementHuile, svLectureOdometreEn, svNoVehicule "
                    "FROM ServicesVehicules WHERE svNoSeq = ?",
                    {cle});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Graissage l'essieu"));
    QCOMPARE(q.value(1).toInt(), 2);
    // The typed "Weeks" is stored as unit code 2, although the box opened with the French "Mois".
    QCOMPARE(q.value(2).toInt(), 2);
    QCOMPARE(q.value(3).toLongLong(), 300);
    QCOMPARE(q.value(4).toDate(), QDate(2024, 3, 15));
    // The grouping space of "12 345" is dropped on the way to the database.
    QCOMPARE(q.value(5).toLongLong(), 12345);
    QCOMPARE(q.value(6).toDate(), QDate(2023, 7, 1)); // the rest stays
    QCOMPARE(q.value(7).toInt(), 1);
    QCOMPARE(q.value(8).toInt(), 2);
    QCOMPARE(q.value(9).toInt(), v);

    // Another vehicle's service is neither shown nor changed.
    const int autre = AjouterVehicule(c, {{"veNumero", 2}});
    // Opens the same service key on behalf of the second vehicle.
    Frm_ServicesVehiculesAjoutModif etranger(c, {1, QString::number(cle), QString(), {}}, autre);
    etranger.show();
    QCOMPARE(etranger.Txt_Description()->text(), QString());
    // These values pass every check, so an unchanged row can be explained only by the vehicle not
    // matching, not by a refused entry.
    etranger.Txt_FreqODO()->setText("1");
    etranger.Txt_FreqNB()->setText("1");
    etranger.Txt_ProchainODO()->setText("1");
    etranger.Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, "SELECT svNextDueODO FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).toLongLong(),
             12345);
}

// Supplies a main() with the QApplication the widgets need. The .moc include that follows is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestServicesPlanifies)
#include "TestServicesPlanifies.moc"
