// Service done on a real database: what the service-done window proposes and
// hands back (in full, whatever the size of the reading, and that cancelling
// or closing it hands back nothing), and the marking of the selected planned
// services from the tab's button: over two blocks, without a reading, twice,
// with hours, and only ever the services of the vehicle shown.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/EnregistrementServices.h"
#include "masterdata/Frm_EntretienEffectue.h"
#include "masterdata/ServicesPlanifies.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "vehicles/OngletServices.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Inserts one planned service and returns its key. The type codes count in days (1), weeks (2),
// months (3) and years (4); 0 stands for no known unit. The next due meter value starts at 1, so a
// check on it later sees what the save wrote and not what was inserted. The due date also sets the
// row's place in the grid.
int AjouterService(const Contexte& c, int vehicule, const QString& description, int nombre, int type, int odo,
                   const QDate& echeance = QDate(2030, 1, 1)) {
    return Inserer(c, "ServicesVehicules",
                   {{"svNoVehicule", vehicule},
                    {"svDescrService", description},
                    {"svNextDueDate", echeance},
                    {"svNextDueODO", 1},
                    {"svFreqNB", nombre},
                    {"svFreqType", type},
                    {"svFreqODO", odo}},
                   "svNoSeq");
}

// The reading gets no roProv, so checks filtered on roProv = 'SV' see those written by a completed
// service and not the ones prepared here.
void AjouterReleve(const Contexte& c, int vehicule, const QDate& date, double valeur) {
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", vehicule}, {"roDate", date}, {"roOdometre", valeur}},
            "roNoSeq");
}

// Answers the service-done window once the command has opened it.
void Repondre(std::function<void(Frm_EntretienEffectue&)> action) {
    // Must be called before the command, not after: the command does not return until its window
    // is answered. The zero timer fires once events are processed, which happens while that window
    // waits.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Frm_EntretienEffectue*>(w); f && f->isVisible()) {
                // The return ends the search. Without it the timer would be armed again below and
                // would answer the next window too.
                action(*f);
                return;
            }
        // The window is not up yet, so the search is queued again. It goes on until one appears,
        // so a call here needs a command after it that does open the window.
        Repondre(action);
    });
}

// Queues the answer "fill in and save". The values are captured by copy because the action runs
// after this function has returned.
void Enregistrer(const QDate& date, const QString& lecture, const QString& note) {
    Repondre([=](Frm_EntretienEffectue& f) {
        f.DTPick()->setDate(date);
        f.Txt_LectureODO()->setText(lecture);
        f.Txt_Note()->setPlainText(note);
        f.Cmd_Enreg_Click();
    });
}

} // namespace

// Most tests follow one path: insert a vehicle and its services, select grid rows, queue the
// answer to the window, run the command, then read the tables back. Some call
// EnregistrerEntretiensEffectues directly, to hand it keys or values that the tab and its window
// would not.
class TestEntretienEffectue : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before init opens the first database.
    void initTestCase() { PreparerVerrouFirebird(); }
    // Qt Test calls this before each test function and again before each data row. A new database
    // each time is what lets the checks count whole tables without a filter.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        onglet_ = std::make_unique<OngletServices>();
        onglet_->decrire(base_->contexte, DescriptionOnglet{});
    }
    // The tab goes first, as it was set up with the context that belongs to the database.
    void cleanup() {
        onglet_.reset();
        base_.reset();
    }

    // A slot ending in _data supplies the rows over which the slot of the same name is run.
    void propositions_data();
    void propositions();
    void lectureRendue_data();
    void lectureRendue();
    void annulerOuFermer();
    void deuxBlocs();
    void sansLecture_data();
    void sansLecture();
    void chaqueFoisSonReleve();
    void heuresEtCoherence();
    void sansSelectionEtAutreVehicule();
    void refusDefaitTout();

private:
    // Shows vehicle `v` in the tab and selects the rows of the blocks.
    void selectionner(int v, const QList<GrilleListe::Bloc>& blocs);
    // Declared before the tab, so that plain destruction, which goes in reverse order, would also
    // release the tab first.
    std::unique_ptr<BaseVehicules> base_;
    std::unique_ptr<OngletServices> onglet_;
};

// Blocks are zero-based row ranges with both ends included: {0, 1} is the first two rows. The grid
// is loaded anew for the vehicle, then the first block's first row is made active and the blocks
// are added. An empty list activates row -1, which leaves nothing selected.
void TestEntretienEffectue::selectionner(int v, const QList<GrilleListe::Bloc>& blocs) {
    onglet_->ChargerSpread(v, true);
    onglet_->grille()->activerLigne(blocs.isEmpty() ? -1 : blocs.first().premiere);
    for (const GrilleListe::Bloc& b : blocs)
        onglet_->grille()->ajouterBloc(b.premiere, b.derniere);
}

void TestEntretienEffectue::propositions_data() {
    QTest::addColumn<int>("compteur");
    QTest::addColumn<QVariantList>("releves");
    // With "." and "," the groups are shown parted by a blank, not by the comma; with "," and "."
    // the dot is shown as the grouping mark.
    QTest::addColumn<QString>("separateurs"); // decimal mark, then grouping mark
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("lecture");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("unite");
    // The readings are dated one day apart in list order, so the last one is the latest: 48250 is
    // proposed, not 48000.
    QTest::newRow("latest reading") << 1 << QVariantList{48000, 48250} << ".,"
                                    << "FRA"
                                    << "48 250" << 48250.0 << "km";
    QTest::newRow("no reading") << 1 << QVariantList{} << ".,"
                                << "FRA"
                                << "0" << 0.0 << "km";
    QTest::newRow("over a million km") << 1 << QVariantList{1234567} << ".,"
                                       << "FRA"
                                       << "1 234 567" << 1234567.0 << "km";
    QTest::newRow("over a million km, comma locale") << 1 << QVariantList{1234567} << ",."
                                                     << "FRA"
                                                     << "1.234.567" << 1234567.0 << "km";
    QTest::newRow("hours keep their decimals") << 2 << QVariantList{12345.67} << ".,"
                                               << "ANG"
                                               << "12 345.67" << 12345.67 << "hr";
    QTest::newRow("hours, comma locale") << 2 << QVariantList{12345.67} << ",."
                                         << "ANG"
                                         << "12.345,67" << 12345.67 << "hr";
    // Whole hours are still shown with two decimals, and the unit follows the language: "sat"
    // here, "hr" in the English rows.
    QTest::newRow("hours in Serbian") << 2 << QVariantList{10} << ".,"
                                      << "SER"
                                      << "10.00" << 10.0 << "sat";
}

void TestEntretienEffectue::propositions() {
    QFETCH(int, compteur);
    QFETCH(QVariantList, releves);
    QFETCH(QString, separateurs);
    QFETCH(QString, langue);
    QFETCH(QString, lecture);
    QFETCH(double, valeur);
    QFETCH(QString, unite);
    Contexte& c = base_->contexte;
    // Language and marks are set before the window is built, so that its first proposal is already
    // written with them.
    c.CodeLangue = langue;
    c.SeparateurDecimal = separateurs.at(0);
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = separateurs.at(1);
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}});
    for (int i = 0; i < releves.size(); ++i)
        AjouterReleve(c, v, QDate(2024, 1, 1).addDays(i), releves.at(i).toDouble());
    const int cle = AjouterService(c, v, "Freins", 6, 3, 5000);
    Frm_EntretienEffectue f(c, v);
    f.show();
    QCOMPARE(f.DTPick()->date(), QDate::currentDate());
    QCOMPARE(f.Txt_LectureODO()->text(), lecture);
    QCOMPARE(f.Lbl_UnDistance()->text(), unite);
    // Leaving the box keeps the proposal as it is.
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(f.Txt_LectureODO(), &sortie);
    QCOMPARE(f.Txt_LectureODO()->text(), lecture);
    f.Cmd_Enreg_Click();
    QVERIFY(f.resultat());
    // The grouped text must read back as the number it came from: "1.234.567" under the comma
    // locale gives 1234567, not 1.234.
    QCOMPARE(f.resultat()->lecture, valeur);
    QCOMPARE(f.resultat()->date, QDate::currentDate());

    // The proposal accepted as it stands is stored as the same reading.
    EnregistrerEntretiensEffectues(c, v, {cle}, *f.resultat());
    QCOMPARE(Valeur(c, "SELECT shOdometre FROM ServiceHistory").toDouble(), valeur);
    // A reading of 48250 with an interval of 5000 gives 53250. The value before the save was 1, so
    // an unwritten row fails here.
    QCOMPARE(Valeur(c, "SELECT svNextDueODO FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).toLongLong(),
             ProchainOdometreService(5000, valeur));
    // A proposal of 0 means no reading, so it adds no row; any other adds exactly one. The
    // prepared readings have the same value but are left out by the roProv filter.
    QCOMPARE(
        Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'SV' AND roOdometre = ?", {valeur}),
        valeur > 0 ? 1 : 0);
}

void TestEntretienEffectue::lectureRendue_data() {
    QTest::addColumn<int>("compteur");
    QTest::addColumn<QString>("saisie");
    // A valid 0.0 and an invalid variant differ: the empty box is accepted and gives 0, while a
    // refused text gives no result at all.
    QTest::addColumn<QVariant>("rendue"); // invalid: refused with a message
    QTest::newRow("rounded to a whole number") << 1 << "48300.6" << QVariant(48301.0);
    QTest::newRow("grouped by a blank") << 1 << "48 300.6" << QVariant(48301.0);
    QTest::newRow("a million, grouped") << 1 << "1 234 567" << QVariant(1234567.0);
    // Rounding half away from zero would give 48301; the tie goes to the even 48300.
    QTest::newRow("a half to the even neighbour") << 1 << "48300.5" << QVariant(48300.0);
    QTest::newRow("hours keep two decimals") << 2 << "1234.56" << QVariant(1234.56);
    // A distance is rounded to a whole number, but hours with too many decimals are turned down,
    // so 1234.567 does not quietly become 1234.57.
    QTest::newRow("hours: a third decimal is refused, not rounded away") << 2 << "1234.567" << QVariant();
    QTest::newRow("empty is no reading") << 1 << "" << QVariant(0.0);
    QTest::newRow("a unit after the number") << 1 << "120 km" << QVariant();
    QTest::newRow("beyond what a reading holds") << 1 << "123456789" << QVariant();
    QTest::newRow("not a number") << 1 << "abc" << QVariant();
    QTest::newRow("negative") << 1 << "-5" << QVariant();
}

// Types each text as a user would and checks either the number handed back or the refusal, which
// must leave the window open for a correction.
void TestEntretienEffectue::lectureRendue() {
    QFETCH(int, compteur);
    QFETCH(QString, saisie);
    QFETCH(QVariant, rendue);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}});
    Frm_EntretienEffectue f(c, v);
    f.show();
    f.Txt_LectureODO()->setText(saisie);
    QTest::keyClick(f.Txt_LectureODO(), Qt::Key_Return); // Enter is Enregistrer
    if (!rendue.isValid()) {
        QVERIFY(!f.resultat());
        QVERIFY(f.isVisible());
        // The whole list is compared, so a message shown twice fails as well.
        QCOMPARE(base_->textesMontres(),
                 QStringList{"La lecture d'odomètre doit être un nombre égal ou supérieur à 0."});
        QCOMPARE(f.Txt_LectureODO()->text(), saisie); // what was typed stays
        return;
    }
    QVERIFY(f.resultat());
    QCOMPARE(f.resultat()->lecture, rendue.toDouble());
}

// Leaves the window by its Cancel button, then by its frame. A reading of 777 is typed first, so
// that anything handed back by mistake would show in the tables.
void TestEntretienEffectue::annulerOuFermer() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int cle = AjouterService(c, v, "Freins", 6, 3, 5000);
    for (const bool parLeCadre : {false, true}) {
        selectionner(v, {{0, 0}});
        Repondre([parLeCadre](Frm_EntretienEffectue& f) {
            f.Txt_LectureODO()->setText("777");
            if (parLeCadre)
                f.close();
            else
                f.findChild<QPushButton*>("Cmd_Annuler")->click();
        });
        // The command returns once the queued action has closed the window, so the next pass
        // starts with none open.
        MarquerEntretiensEffectues(c, *onglet_, nullptr);
    }
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 0);
    QVERIFY(Valeur(c, "SELECT svLastPerformed FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).isNull());

    // A service done after an earlier one uses its own values only.
    Enregistrer(QDate(2024, 4, 1), "100", "premier");
    MarquerEntretiensEffectues(c, *onglet_, nullptr);
    Repondre([](Frm_EntretienEffectue& f) { f.close(); });
    MarquerEntretiensEffectues(c, *onglet_, nullptr);
    // The first save wrote one row. The second window was closed, so the values of the first must
    // not be saved again under its name.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 1);
}

void TestEntretienEffectue::deuxBlocs() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    AjouterReleve(c, v, QDate(2024, 1, 1), 48000);
    // Keys are kept in order of insertion. The due dates rise by a day each, so grid row n is also
    // cles[n].
    QList<int> cles;
    // In grid order (by next due date): months, weeks, years, days, months.
    cles << AjouterService(c, v, "Pneus", 1, 3, 5000, QDate(2030, 1, 1));
    cles << AjouterService(c, v, "Freins", 2, 2, 2000, QDate(2030, 1, 2));
    cles << AjouterService(c, v, "Courroie", 1, 4, 100000, QDate(2030, 1, 3));
    cles << AjouterService(c, v, "Lavage", 10, 1, 100, QDate(2030, 1, 4));
    cles << AjouterService(c, v, "Batterie", 1, 3, 9000, QDate(2030, 1, 5));
    // Rows 0, 1 and 3: a block of two and a block of one, with row 2 left out between them.
    selectionner(v, {{0, 1}, {3, 3}});
    // The apostrophe would end a text pasted into a statement; it has to arrive in the history
    // unchanged. The date is a month end, to try the step into a shorter month.
    Enregistrer(QDate(2024, 1, 31), "48250", "l'atelier Martin");
    MarquerEntretiensEffectues(c, *onglet_, nullptr);

    struct Attendu {
        int cle;
        QDate echeance;
        qint64 odometre;
    };
    // From 31 January 2024 and 48250: one month stops at 29 February, with 48250 + 5000 = 53250;
    // two weeks give 14 February and 50250; ten days give 10 February and 48350.
    for (const Attendu& a :
         {Attendu{cles[0], QDate(2024, 2, 29), 53250}, Attendu{cles[1], QDate(2024, 2, 14), 50250},
          Attendu{cles[3], QDate(2024, 2, 10), 48350}}) {
        QSqlQuery q =
            ExecuterSql(c.ConnexionDBase(),
                        "SELECT svLastPerformed, svNextDueDate, svNextDueODO FROM ServicesVehicules "
                        "WHERE svNoSeq = ?",
                        {a.cle});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate(2024, 1, 31));
        QCOMPARE(q.value(1).toDate(), a.echeance);
        QCOMPARE(q.value(2).toLongLong(), a.odometre);
        // Each service adds a reading of its own, tied to it by roProvNoSeq, even though the three
        // share date, value and vehicle.
        QCOMPARE(Compter(c,
                         "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'SV' AND roProvNoSeq = ? "
                         "AND roOdometre = 48250 AND roDate = ? AND roNoVehicule = ?",
                         {a.cle, QDate(2024, 1, 31), v}),
                 1);
    }
    // Courroie and Batterie were not selected, so they must still have no date of last service.
    for (int autre : {cles[2], cles[4]})
        QVERIFY(
            Valeur(c, "SELECT svLastPerformed FROM ServicesVehicules WHERE svNoSeq = ?", {autre}).isNull());
    // Sorted by description, hence Freins, Lavage, Pneus below and not the order of the grid.
    QSqlQuery h =
        ExecuterSql(c.ConnexionDBase(),
                    "SELECT shDescrService, shDate, shOdometre, shNote, shNoTechnicien FROM ServiceHistory "
                    "WHERE shNoVehicule = ? ORDER BY shDescrService",
                    {v});
    for (const char* description : {"Freins", "Lavage", "Pneus"}) {
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QString(description));
        QCOMPARE(h.value(1).toDate(), QDate(2024, 1, 31));
        QCOMPARE(h.value(2).toDouble(), 48250.0);
        QCOMPARE(h.value(3).toString(), QString("l'atelier Martin"));
        QCOMPARE(h.value(4).toInt(), 0);
    }
    // A fourth row would mean a service outside the selection, or one recorded twice.
    QVERIFY(!h.next());
}

void TestEntretienEffectue::sansLecture_data() {
    QTest::addColumn<int>("compteur");
    QTest::addColumn<QVariantList>("releves");
    // With the box left empty, the interval is added to the latest known reading, or to 0 when
    // there is none: 48250 + 5000 = 53250. Hours are rounded after the sum: 1234.56 + 5000 =
    // 6234.56, so 6235.
    QTest::addColumn<qint64>("prochain"); // next due meter value of a 5,000 interval
    QTest::newRow("no reading at all") << 1 << QVariantList{} << qint64(5000);
    QTest::newRow("from the latest reading") << 1 << QVariantList{47000, 48250} << qint64(53250);
    QTest::newRow("hours, rounded") << 2 << QVariantList{1234.56} << qint64(6235);
}

void TestEntretienEffectue::sansLecture() {
    QFETCH(int, compteur);
    QFETCH(QVariantList, releves);
    QFETCH(qint64, prochain);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}});
    for (int i = 0; i < releves.size(); ++i)
        AjouterReleve(c, v, QDate(2024, 1, 1).addDays(i), releves.at(i).toDouble());
    const int cle = AjouterService(c, v, "Freins", 1, 3, 5000);
    // Type 0 is the service of no known unit. Its due date in 2031 puts it in row 1, below the
    // brakes, so the block {0, 1} takes both.
    const int inconnue = AjouterService(c, v, "Sans unité", 1, 0, 700, QDate(2031, 1, 1));
    selectionner(v, {{0, 1}});
    Enregistrer(QDate(2024, 3, 31), "", "");
    MarquerEntretiensEffectues(c, *onglet_, nullptr);
    // No reading is added, the history says 0, and the service is not due at once.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), releves.size());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory WHERE shOdometre = 0"), 2);
    QCOMPARE(Valeur(c, "SELECT svNextDueODO FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).toLongLong(),
             prochain);
    // One month after 31 March is 30 April, the last day of the shorter month.
    QCOMPARE(Valeur(c, "SELECT svNextDueDate FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).toDate(),
             QDate(2024, 4, 30));
    // A service of no known unit keeps its due date and still moves the rest.
    QCOMPARE(Valeur(c, "SELECT svNextDueDate FROM ServicesVehicules WHERE svNoSeq = ?", {inconnue}).toDate(),
             QDate(2031, 1, 1));
    QCOMPARE(
        Valeur(c, "SELECT svLastPerformed FROM ServicesVehicules WHERE svNoSeq = ?", {inconnue}).toDate(),
        QDate(2024, 3, 31));
    // Same starting reading, interval of 700 instead of 5000. For the hours row: 6235 - 5000 + 700
    // = 1935, which is also 1234.56 + 700 rounded.
    QCOMPARE(
        Valeur(c, "SELECT svNextDueODO FROM ServicesVehicules WHERE svNoSeq = ?", {inconnue}).toLongLong(),
        prochain - 5000 + 700);
}

// Saves the same service four times and checks that readings and history grow by one for each
// save, except that the save at 0 adds no reading.
void TestEntretienEffectue::chaqueFoisSonReleve() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int cle = AjouterService(c, v, "Freins", 1, 3, 5000);
    struct Fois {
        QDate date;
        const char* lecture;
    };
    // The same reading twice is two completions; a reading of 0 adds none.
    for (const Fois& f : {Fois{QDate(2024, 3, 1), "1000"}, Fois{QDate(2024, 3, 1), "1000"},
                          Fois{QDate(2024, 5, 1), "2500"}, Fois{QDate(2024, 6, 1), "0"}}) {
        selectionner(v, {{0, 0}});
        Enregistrer(f.date, f.lecture, "");
        MarquerEntretiensEffectues(c, *onglet_, nullptr);
    }
    // Two readings share 1 March, so roNoSeq settles their order.
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                              "SELECT roDate, roOdometre FROM ReleveOdometre WHERE roProv = 'SV' AND "
                              "roProvNoSeq = ? AND roNoVehicule = ? ORDER BY roDate, roNoSeq",
                              {cle, v});
    for (const Fois& f : {Fois{QDate(2024, 3, 1), "1000"}, Fois{QDate(2024, 3, 1), "1000"},
                          Fois{QDate(2024, 5, 1), "2500"}}) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), f.date);
        QCOMPARE(q.value(1).toDouble(), QByteArray(f.lecture).toDouble());
    }
    QVERIFY(!q.next());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 4); // the history keeps each time

    // A key handed twice in one save is one completion.
    EnregistrerEntretiensEffectues(c, v, {cle, cle}, {QDate(2024, 7, 1), 3000, QString()});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 3000"), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 5);
}

void TestEntretienEffectue::heuresEtCoherence() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", 2}});
    AjouterReleve(c, v, QDate(2024, 2, 1), 500.5);
    // With the reading of 480.75 entered below, the next due value is 480.75 + 250 = 730.75,
    // stored as 731.
    const int cle = AjouterService(c, v, "Graissage", 6, 3, 250);
    selectionner(v, {{0, 0}});
    // A reading lower than an earlier one marks both as out of order.
    Enregistrer(QDate(2024, 3, 1), "480.75", "");
    MarquerEntretiensEffectues(c, *onglet_, nullptr);
    QCOMPARE(Valeur(c, "SELECT roOdometre FROM ReleveOdometre WHERE roProv = 'SV'").toDouble(), 480.75);
    QCOMPARE(Valeur(c, "SELECT shOdometre FROM ServiceHistory").toDouble(), 480.75);
    QCOMPARE(Valeur(c, "SELECT svNextDueODO FROM ServicesVehicules WHERE svNoSeq = ?", {cle}).toLongLong(),
             731);
    // 500.5 on 1 February and 480.75 on 1 March contradict each other, and nothing tells which is
    // wrong, so both carry the mark.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roIncoherent = 1"), 2);
    // Done again later and higher: the new reading is in order, and the
    // earlier ones keep their marks, as they keep their values.
    selectionner(v, {{0, 0}});
    Enregistrer(QDate(2024, 4, 1), "510", "");
    MarquerEntretiensEffectues(c, *onglet_, nullptr);
    // 510 is above both earlier readings, so the count stays at two: no mark is added and none is
    // lifted.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roIncoherent = 1"), 2);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 510 AND roIncoherent = 0"),
             1);
}

void TestEntretienEffectue::sansSelectionEtAutreVehicule() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int autre = AjouterVehicule(c, {{"veNumero", 2}});
    AjouterService(c, v, "Freins", 1, 3, 5000);
    const int etranger = AjouterService(c, autre, "Pneus", 1, 3, 5000);
    // No answer is queued here, since no window should open; a waiting one would keep looking for
    // it.
    selectionner(v, {});
    MarquerEntretiensEffectues(c, *onglet_, nullptr); // shows the warning, opens nothing
    QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner une ou plusieurs lignes!."});

    // A key of another vehicle's service is passed over, whoever hands it.
    EnregistrerEntretiensEffectues(c, v, {etranger}, {QDate(2024, 1, 1), 100, QString()});
    QVERIFY(
        Valeur(c, "SELECT svLastPerformed FROM ServicesVehicules WHERE svNoSeq = ?", {etranger}).isNull());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 0);
}

// Checks that a save is all or nothing. Two keys are handed over, so work on one service must not
// outlive a failure either.
void TestEntretienEffectue::refusDefaitTout() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int premier = AjouterService(c, v, "Freins", 1, 3, 5000);
    const int second = AjouterService(c, v, "Pneus", 1, 3, 5000);
    // The history refuses a note longer than its column: nothing of the save stays.
    QVERIFY_THROWS_EXCEPTION(
        ErreurSql,
        EnregistrerEntretiensEffectues(c, v, {premier, second}, {QDate(2024, 1, 1), 100, QString(300, 'x')}));
    // A save writes to the planned services, the readings and the history. All three are checked,
    // so that whatever was written before the refusal is seen to be undone.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svLastPerformed IS NOT NULL"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 0);
}

// Supplies main with a QApplication, which the windows need. The .moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestEntretienEffectue)
#include "TestEntretienEffectue.moc"
