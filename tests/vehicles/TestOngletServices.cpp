// The planned-services tab on a real database: its frequency texts in each
// language, its row colours at their boundaries, the state its Modify hands
// over, its delete, and the tab inside the vehicle window with the windows
// registered for it (picker, service done).
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "masterdata/EnregistrementServices.h"
#include "masterdata/Frm_EntretienEffectue.h"
#include "masterdata/Frm_SelService.h"
#include "ui/CouleursGrille.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/ModeleListeSql.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Tests that build their own Onglet reckon from this fixed day, so their colour limits do not move
// with the clock. couleurApresEntretien works through the whole window and goes by the real date
// instead.
const QDate jour(2024, 6, 10);

// Adds a planned service that is due neither by date nor by meter unless the caller says so: next
// due 10 June 2025 or at 1,000,000, every 3 months or 5000. Gives the svNoSeq of the new row.
int AjouterService(const Contexte& c, int vehicule, const QVariantMap& colonnes) {
    QVariantMap valeurs{{"svNoVehicule", vehicule},
                        {"svDescrService", "Vidange"},
                        {"svNextDueDate", jour.addYears(1)},
                        {"svNextDueODO", 1000000},
                        {"svFreqNB", 3},
                        {"svFreqType", 3},
                        {"svFreqODO", 5000}};
    // Inserting a map into a map replaces the values of keys already there, so the caller's
    // columns win over the defaults above. The order matters: the defaults have to be in place
    // first.
    valeurs.insert(colonnes);
    return Inserer(c, "ServicesVehicules", valeurs, "svNoSeq");
}

// A tab of its own on the context as it is now, reckoning from `jour`.
struct Onglet {
    OngletServices onglet;
    // The description handed over is empty, yet the tests read five columns from the tab, so its
    // columns do not come from here. The clock has to be replaced before ChargerSpread, since the
    // row colours depend on it.
    Onglet(Contexte& c) {
        onglet.decrire(c, DescriptionOnglet{});
        onglet.aujourdhui = [] { return jour; };
    }
    QString texte(int ligne, int colonne) { return onglet.modele()->texte(ligne, colonne); }
    // A row without a colour gives a filler number in place of an empty optional, so that
    // couleurs() can compare plain values and print both when they differ.
    quint32 couleur(int ligne) { return onglet.modele()->couleur(ligne, 0).value_or(0x123456); }
};

// Runs `action` on the first visible window of type T once the code under
// test has opened it modally.
template <typename T> void QuandOuvert(std::function<void(T&)> action) {
    // Has to be called before the click that opens the window, because that click returns only
    // when the window closes. The zero timer then fires inside the window's own event loop.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fenetre = qobject_cast<T*>(w); fenetre && fenetre->isVisible()) {
                // The action runs while the modal window is still open and has to end by closing
                // it, or the click that opened it never returns. Leaving at once afterwards keeps
                // the timer from being set again.
                action(*fenetre);
                return;
            }
        // The timer can fire before the window is visible, so the search sets itself up again and
        // is repeated at each turn of the event loop until a window of type T is found.
        QuandOuvert<T>(action);
    });
}

} // namespace

class TestOngletServices : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. The windows registered here stay registered for the whole
    // run, which is why modifierNeDonneQueLaCle, which replaces the entry for "SV", registers them
    // again when it is done.
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesServices();
    }
    // Qt Test calls this before each test and also before each data row, so each starts from its
    // own BaseVehicules. Counts over a whole table, such as the 7 in suppressionDeBlocs, rely on
    // that.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    // The tabs and windows are locals of the test functions, so they are already destroyed here
    // and none of them outlives the context it was given.
    void cleanup() { base_.reset(); }

    void texteFrequence_data();
    void texteFrequence();
    void colonnesEtEntetes();
    void couleurs_data();
    void couleurs();
    void modifierNeDonneQueLaCle();
    void suppressionDeBlocs();
    void dansLaFenetreVehicules();
    void couleurApresEntretien_data();
    void couleurApresEntretien();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// The expected texts show what svFreqType stands for: 1 days, 2 weeks, 3 months, 4 years. The 5000
// in each full text is the svFreqODO default of AjouterService.
void TestOngletServices::texteFrequence_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("compteur"); // 1 distance, 2 hours
    QTest::addColumn<QVariant>("nombre");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("attendu");
    // A null value that still has the type int, so that the column is written as NULL and not as
    // 0. The two differ: with type 4 a count of 0 still gives a yearly text, as the Serbian row
    // shows.
    const QVariant aucun(QMetaType(QMetaType::Int));
    QTest::newRow("French, months") << "FRA" << 1 << QVariant(3) << 3
                                    << "Tous les 3 mois ou tous les 5000 km";
    QTest::newRow("French, weeks") << "FRA" << 1 << QVariant(2) << 2
                                   << "Toutes les 2 semaines ou tous les 5000 km";
    QTest::newRow("French, yearly") << "FRA" << 1 << QVariant(1) << 4 << "Annuellement ou tous les 5000 km";
    QTest::newRow("English, weekly") << "ANG" << 1 << QVariant(1) << 2 << "Weekly or every 5000 km";
    QTest::newRow("English, days, hours")
        << "ANG" << 2 << QVariant(10) << 1 << "Every 10 days or every 5000 hr";
    QTest::newRow("Spanish, years") << "ESP" << 1 << QVariant(2) << 4 << "Cada 2 años o cada 5000 km";
    QTest::newRow("Serbian, yearly, hours")
        << "SER" << 2 << QVariant(0) << 4 << "Jedanput godisnje ili na svakih 5000 sat";
    QTest::newRow("Albanian, years") << "ALB" << 1 << QVariant(4) << 4 << "çdo 4 vite ose 5000 km";
    // The comparison is exact, so the two spaces before the 2 and the missing accents are part of
    // the text expected.
    QTest::newRow("Vietnamese, days") << "VIE" << 1 << QVariant(2) << 1 << "Moi ngay  2 hoac 5000 km";
    // With no word for hours the text ends in the space that follows 5000. Trimming it would fail
    // this row.
    QTest::newRow("Vietnamese, hours have no word")
        << "VIE" << 2 << QVariant(1) << 3 << "Hang thang hoac 5000 ";
    QTest::newRow("unknown unit: the unit alone") << "FRA" << 1 << QVariant(3) << 0 << "km";
    QTest::newRow("no count: the unit alone") << "ANG" << 1 << aucun << 3 << "km";
    QTest::newRow("no texts of its own: French")
        << "LA2" << 1 << QVariant(6) << 3 << "Tous les 6 mois ou tous les 5000 km";
}

void TestOngletServices::texteFrequence() {
    QFETCH(QString, langue);
    QFETCH(int, compteur);
    QFETCH(QVariant, nombre);
    QFETCH(int, type);
    QFETCH(QString, attendu);
    Contexte& c = base_->contexte;
    // The language is set before the tab is described and loaded, as both steps read the context.
    c.CodeLangue = langue;
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}});
    AjouterService(c, v, {{"svFreqNB", nombre}, {"svFreqType", type}});
    AjouterService(c, AjouterVehicule(c, {{"veNumero", 2}}), {}); // another vehicle's
    Onglet o(c);
    o.onglet.ChargerSpread(v, true);
    QCOMPARE(o.onglet.modele()->rowCount(), 1);
    QCOMPARE(o.texte(0, 2), attendu);
}

void TestOngletServices::colonnesEtEntetes() {
    Contexte& c = base_->contexte;
    c.CodeLangue = "ANG";
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // Added first but due last, so that an order by key would put it on row 0. Only the order by
    // due date puts the service of 1 November before this one of 1 December.
    const int fait = AjouterService(c, v,
                                    {{"svDescrService", "Brakes"},
                                     {"svLastPerformed", QDate(2024, 1, 5)},
                                     {"svNextDueDate", QDate(2024, 12, 1)},
                                     {"svNextDueODO", 1234567}});
    // No svLastPerformed is given, so the column stays empty and the tab shows N/D for it.
    const int jamais = AjouterService(c, v, {{"svNextDueDate", QDate(2024, 11, 1)}, {"svNextDueODO", 900}});
    Onglet o(c);
    o.onglet.ChargerSpread(v, true);
    const QStringList entetes{"Service item", "Last performed", "Frequency", "Next due date",
                              "Next due odometer"};
    for (int col = 0; col < entetes.size(); ++col)
        QCOMPARE(o.onglet.modele()->headerData(col, Qt::Horizontal).toString(), entetes.at(col));
    QCOMPARE(o.onglet.cleLigne(0), jamais); // the one due first comes first
    QCOMPARE(o.texte(0, 1), QString("N/D"));
    QCOMPARE(o.texte(1, 0), QString("Brakes"));
    QCOMPARE(o.texte(1, 1), TexteCellule(QDate(2024, 1, 5)));
    QCOMPARE(o.texte(1, 3), TexteCellule(QDate(2024, 12, 1)));
    QCOMPARE(o.texte(1, 4), QString("1 234 567"));
    QCOMPARE(o.onglet.cleLigne(1), fait);

    // Changed after the tab was described and loaded. The next sort already shows 1.234.567, so
    // the separator is taken from the context when the rows are read again.
    c.SeparateurMilliersMonetaire = ".";
    // The order has to be that of the numbers: compared as texts, "1.234.567" would come before
    // "900".
    o.onglet.trierColonne(4); // meter value, ascending
    QCOMPARE(o.texte(0, 4), QString("900"));
    QCOMPARE(o.texte(1, 4), QString("1.234.567"));
    // A second sort on the same column turns the order round, so 1,234,567 now comes first.
    o.onglet.trierColonne(4);
    QCOMPARE(o.onglet.cleLigne(0), fait);
    o.onglet.trierColonne(2); // by the frequency text shown
    QCOMPARE(o.onglet.ordre().texte(), QString("TimeFrequency"));
    QCOMPARE(o.onglet.modele()->rowCount(), 2);
}

// With today at 10 June 2024, 12 June is yellow and 13 June is still white, so the third day is
// outside the warning. On the meter, 9999 is passed by the reading of 10,000 and is red, while
// 10,000 itself is white.
void TestOngletServices::couleurs_data() {
    QTest::addColumn<QDate>("echeance");
    QTest::addColumn<int>("odometre"); // next due meter value; the latest reading is 10 000
    QTest::addColumn<bool>("opt02");
    QTest::addColumn<quint32>("couleur");
    const QDate loin = jour.addYears(1);
    QTest::newRow("nothing due") << loin << 20000 << false << quint32(CouleurGrille::Blanc);
    QTest::newRow("due exactly at today + 3 days")
        << jour.addDays(3) << 20000 << false << quint32(CouleurGrille::Blanc);
    QTest::newRow("due within the warning days")
        << jour.addDays(2) << 20000 << false << quint32(CouleurGrille::Jaune);
    QTest::newRow("due today") << jour << 20000 << false << quint32(CouleurGrille::Jaune);
    QTest::newRow("overdue by date") << jour.addDays(-1) << 20000 << false << quint32(CouleurGrille::Rouge);
    QTest::newRow("overdue by meter, date far") << loin << 9999 << false << quint32(CouleurGrille::Rouge);
    QTest::newRow("meter reached exactly") << loin << 10000 << false << quint32(CouleurGrille::Blanc);
    // Both rules apply here: the date alone would give yellow, the meter gives red, and red wins.
    QTest::newRow("overdue by meter over yellow")
        << jour.addDays(1) << 9999 << false << quint32(CouleurGrille::Rouge);
    QTest::newRow("light red under OPT02")
        << jour.addDays(-1) << 20000 << true << quint32(CouleurGrille::RougeClair);
}

void TestOngletServices::couleurs() {
    QFETCH(QDate, echeance);
    QFETCH(int, odometre);
    QFETCH(bool, opt02);
    QFETCH(quint32, couleur);
    Contexte& c = base_->contexte;
    c.Indicateurs.fixer("OPT02", opt02);
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // The only reading of the vehicle, and therefore its latest. The meter limits in the data rows
    // are set against this 10,000.
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour.addDays(-30)}, {"roOdometre", 10000}},
            "roNoSeq");
    AjouterService(c, v, {{"svNextDueDate", echeance}, {"svNextDueODO", odometre}});
    Onglet o(c);
    o.onglet.ChargerSpread(v, true);
    QCOMPARE(o.couleur(0), couleur);
    QCOMPARE(o.onglet.modele()->couleur(0, 4).value_or(0), couleur); // the whole row
}

// Modify on this tab differs from the other tabs in one point checked below: bDepuisListeVehicules
// is down while the dialog is open. protocoleDuDialogue expects it up for the tabs it covers.
void TestOngletServices::modifierNeDonneQueLaCle() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int cle = AjouterService(c, v, {});
    Onglet o(c);
    EtatOuverture recu;
    int vehiculeRecu = 0;
    // Starts as true so that the check at the end passes only if the dialog really ran and read
    // the flag as down.
    bool drapeau = true;
    // Modify opens what is registered for the tab, as the vehicle window does.
    const auto fabrique = [&](Contexte& ctx, const EtatOuverture& e, int vehicule,
                              QWidget* parent) -> std::unique_ptr<QDialog> {
        // Copied, because the checks come after the dialog has closed and the state is only lent
        // to the factory.
        recu = e;
        vehiculeRecu = vehicule;
        auto d = std::make_unique<QDialog>(parent);
        // Fires once the dialog's own event loop runs, so the flag is read while the dialog is
        // open. The reject then lets the opening call return. With the dialog as its context the
        // timer is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, d.get(), [d = d.get(), &ctx, &drapeau] {
            drapeau = ctx.bDepuisListeVehicules;
            d->reject();
        });
        return d;
    };
    EnregistrerDialogueOnglet("SV", fabrique);
    o.onglet.setDialogue(fabrique);
    o.onglet.ChargerSpread(v, true);
    o.onglet.activerBoutons(true);
    QSignalSpy ferme(&o.onglet, &OngletVehicule::dialogueFerme);

    // The row current after the load let go (Ctrl+click): nothing selected.
    o.onglet.grille()->clearSelection();
    o.onglet.Cmd_Modifier()->click();
    // No dialog was opened either: the count of dialogueFerme stays at 0.
    QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner une ligne."});
    QCOMPARE(ferme.count(), 0);

    // Modify has to ask the dialog for state 1 without touching the tab's own state. Starting from
    // 2 makes the difference visible: the dialog receives 1 and the tab still holds 2 afterwards.
    o.onglet.EtatEnreg = 2; // as the last Add left it
    o.onglet.grille()->activerLigne(0);
    // Column 2 is the frequency, so the double-click also sets the field to go to, TimeFrequency.
    // The call returns only after the dialog has been rejected.
    o.onglet.doubleCliquer(0, 2);
    QCOMPARE(ferme.count(), 1);
    QCOMPARE(recu.EtatEnreg, 1); // the dialog is asked to modify
    QCOMPARE(recu.NoRef, QString::number(cle));
    QCOMPARE(recu.ChampsAModifier, QString("TimeFrequency"));
    QCOMPARE(vehiculeRecu, v);
    QVERIFY(!drapeau); // shown without the vehicle-window flag
    QCOMPARE(o.onglet.EtatEnreg, 2);
    QCOMPARE(o.onglet.NoRef, QString::number(cle));
    // Puts the real windows back, since dansLaFenetreVehicules needs the picker and the
    // service-done window and not the plain dialog registered above.
    EnregistrerDialoguesServices();
}

// Due dates run from 20 to 25 June in the order of creation, so row i of the tab holds cles[i].
// The blocks cover rows 0, 1 and 4, and with the other vehicle's service the table starts with 7
// rows.
void TestOngletServices::suppressionDeBlocs() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    QList<int> cles;
    for (int i = 0; i < 6; ++i)
        cles << AjouterService(c, v, {{"svNextDueDate", jour.addDays(10 + i)}});
    const int autre = AjouterService(c, AjouterVehicule(c, {{"veNumero", 2}}), {});
    Onglet o(c);
    o.onglet.ChargerSpread(v, true);
    o.onglet.grille()->activerLigne(0);
    o.onglet.grille()->ajouterBloc(0, 1);
    o.onglet.grille()->ajouterBloc(4, 4);
    QSignalSpy fin(&o.onglet, &OngletVehicule::suppressionTerminee);

    // The answer has to be ready before Supprimer, which asks its question during the call. After
    // a No the signal is still sent, with false, and nothing is deleted.
    base_->messages.repondre(ReponseMessage::Non);
    o.onglet.Supprimer();
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules"), 7);
    base_->messages.repondre(ReponseMessage::Oui);
    o.onglet.Supprimer();
    QCOMPARE(fin.count(), 2);
    QCOMPARE(fin.at(0).at(0).toBool(), false);
    QCOMPARE(fin.at(1).at(0).toBool(), true);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoSeq IN (?, ?, ?)",
                     {cles[0], cles[1], cles[4]}),
             0);
    // Seven less the three picked: cles[2], cles[3], cles[5] and the other vehicle's service
    // remain.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules"), 4);

    // A key that is not one of the vehicle's services is passed over.
    SupprimerServicesPlanifies(c, v, {autre});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoSeq = ?", {autre}), 1);
}

void TestOngletServices::dansLaFenetreVehicules() {
    Contexte& c = base_->contexte;
    // The meter counts in hours (2), which decides what the picker offers further down.
    const int v = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", 2}});
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", QDate(2024, 1, 1)}, {"roOdometre", 100}},
            "roNoSeq");
    for (const char* item : {"Graissage", "Filtre hydraulique"})
        Inserer(c, "ListeServices",
                {{"lsDescr", item},
                 {"lsFreqNB", 6},
                 {"lsFreqType", 3},
                 {"lsFreqODO", 250},
                 {"lsLectureOdometreEn", 2}},
                "lsNoSeq");
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    auto* sv = qobject_cast<OngletServices*>(fenetre.onglet("SV"));
    QVERIFY(sv);
    QVERIFY(sv->Cmd_Ajout()->isEnabled());
    QVERIFY(fenetre.Cmd_OK()->isEnabled());
    QCOMPARE(sv->modele()->rowCount(), 0);

    // Add: the picker lists the hour items only; two are planned.
    int proposes = 0;
    // Set up before the click on Add, which does not return until the picker has closed. The total
    // is read inside, while the list still exists.
    QuandOuvert<Frm_SelService>([&](Frm_SelService& choix) {
        proposes = choix.liste()->lTotalRecords();
        choix.liste()->grille()->activerLigne(0);
        choix.liste()->grille()->ajouterBloc(1, 1);
        choix.Cmd_OK_Click();
    });
    sv->Cmd_Ajout()->click();
    // Compared with a count from the database and not with 2, so the check holds whether or not
    // the new database already lists other hour items.
    QCOMPARE(proposes, Compter(c, "SELECT COUNT(*) FROM ListeServices WHERE lsLectureOdometreEn = 2"));
    QVERIFY(!c.bDepuisListeVehicules);
    QCOMPARE(sv->modele()->rowCount(), 2);
    QCOMPARE(
        Compter(c,
                "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoVehicule = ? AND svLectureOdometreEn = 2",
                {v}),
        2);

    // Service done over both rows, from the tab's button.
    sv->grille()->activerLigne(0);
    sv->grille()->ajouterBloc(1, 1);
    QuandOuvert<Frm_EntretienEffectue>([](Frm_EntretienEffectue& f) {
        f.DTPick()->setDate(QDate(2024, 5, 31));
        f.Txt_LectureODO()->setText("150.25");
        f.Cmd_Enreg_Click();
    });
    fenetre.Cmd_OK()->click();
    // One window filled in once gives a history row for each of the two services, and both get the
    // new date.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory WHERE shNoVehicule = ?", {v}), 2);
    QCOMPARE(
        Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svLastPerformed = ?", {QDate(2024, 5, 31)}),
        2);
    QCOMPARE(sv->modele()->texte(0, 1), TexteCellule(QDate(2024, 5, 31))); // the tab shows it again
    QCOMPARE(Valeur(c, "SELECT MAX(roOdometre) FROM ReleveOdometre WHERE roProv = 'SV'").toDouble(), 150.25);
}

void TestOngletServices::couleurApresEntretien_data() {
    QTest::addColumn<int>("echeanceJours"); // next due date, days from today
    QTest::addColumn<int>("echeanceOdometre");
    QTest::addColumn<QString>("lecture"); // typed in the service-done window
    // Each service is overdue in one way only, so each row shows that this way is cleared:
    // yesterday's date in the first, a limit of 40,000 against a reading of 48,250 in the second,
    // where no new reading is typed.
    QTest::newRow("overdue by date, done today") << -1 << 1000000 << "48300";
    QTest::newRow("overdue by meter, done without a reading") << 365 << 40000 << "";
}

void TestOngletServices::couleurApresEntretien() {
    QFETCH(int, echeanceJours);
    QFETCH(int, echeanceOdometre);
    QFETCH(QString, lecture);
    Contexte& c = base_->contexte;
    // The window's clock is not replaced here, so the dates have to be set from the real day.
    const QDate aujourdhui = QDate::currentDate();
    // Vehicle 1 has no service and stays on row 0 as a control: its colour must be white at the
    // end, while vehicle 2 on row 1 changes.
    AjouterVehicule(c, {{"veNumero", 1}});
    const int v = AjouterVehicule(c, {{"veNumero", 2}});
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", v}, {"roDate", aujourdhui.addDays(-30)}, {"roOdometre", 48250}}, "roNoSeq");
    AjouterService(c, v,
                   {{"svNextDueDate", aujourdhui.addDays(echeanceJours)},
                    {"svNextDueODO", echeanceOdometre},
                    {"svFreqNB", 3},
                    {"svFreqType", 3},
                    {"svFreqODO", 5000}});
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    fenetre.grille()->activerLigne(1);
    // The window has to show vehicle 2 before the tab is used, as row 0 of the tab is taken below
    // to be that vehicle's service.
    fenetre.UpdateData(0);
    // The same model is read before and after the service is recorded, so the new colour has to
    // arrive in it without the list being loaded by the test.
    const ModeleGrilleCode* m = fenetre.liste()->modeleCode();
    QCOMPARE(uint(m->couleur(1, 1).value_or(0)), uint(CouleurGrille::Rouge));

    auto* sv = qobject_cast<OngletServices*>(fenetre.onglet("SV"));
    sv->grille()->activerLigne(0);
    sv->grille()->ajouterBloc(0, 0);
    QuandOuvert<Frm_EntretienEffectue>([lecture, aujourdhui](Frm_EntretienEffectue& f) {
        f.DTPick()->setDate(aujourdhui);
        f.Txt_LectureODO()->setText(lecture);
        f.Cmd_Enreg_Click();
    });
    fenetre.Cmd_OK()->click();
    // The service is no longer due: the vehicle's row turns white at once.
    QCOMPARE(uint(m->couleur(1, 1).value_or(0)), uint(CouleurGrille::Blanc));
    QCOMPARE(uint(m->couleur(0, 1).value_or(0)), uint(CouleurGrille::Blanc));
}

QTEST_MAIN(TestOngletServices)
#include "TestOngletServices.moc"
