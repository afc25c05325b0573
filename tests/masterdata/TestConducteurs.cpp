// The drivers window on a real database: the expiry colours of its rows and
// labels at their boundaries, the photo of a driver that is not a picture, the
// delete that leaves nothing pointing at a driver that is gone and ends his
// open driving periods, the delete in the accidents and driving periods
// tabs, the sub-grids
// of a driver with two vehicles for a restricted user, and the driver dialog's
// save of dates and quotes.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/DonneesConducteurs.h"
#include "masterdata/Frm_Conducteurs.h"
#include "masterdata/Frm_ConducteursAjoutModif.h"
#include "masterdata/OngletsConducteur.h"
#include "masterdata/PanneauConducteur.h"
#include "ui/CouleursGrille.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/Frm_AccidentsAjoutModif.h"
#include "vehicles/ImageVehicule.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace CouleurGrille;

// A fixed day, given to the window by ouvrir(), so the expiry boundaries do not move with the
// clock of the machine.
const QDate aujourdhui(2026, 3, 10);

// The first name is inserted last, so it replaces any coPrenom already present in `autres`.
// Returns the key of the new driver.
int AjouterConducteur(const Contexte& c, const QString& prenom, const QVariantMap& autres = {}) {
    QVariantMap colonnes = autres;
    colonnes.insert(QStringLiteral("coPrenom"), prenom);
    return Inserer(c, QStringLiteral("Conducteurs"), colonnes, QStringLiteral("coNoSeq"));
}

// The background a value label of the pane shows.
QColor fond(const Frm_Conducteurs& f, const QString& label) {
    // Reads the Window role of the palette, so the colour has to be set through the palette to be
    // seen here.
    return f.detail()->label(label)->palette().color(QPalette::Window);
}

// Finds a row by the driver's key, so the tests need not know how the grid sorts its drivers.
int ligneDe(const Frm_Conducteurs& f, int cle) {
    return f.liste()->source()->ligneDeValeur(f.liste()->definition().colonneCle(), cle);
}

// Collects the texts from top to bottom; comparing the result with a list therefore checks the
// number of rows and their order as well as their content.
QStringList colonne(OngletVehicule& o, int c) {
    QStringList textes;
    for (int l = 0; l < o.modele()->rowCount(); ++l)
        textes << o.modele()->texte(l, c);
    return textes;
}

} // namespace

// Each test inserts its data first and then calls ouvrir(), which loads the window from the
// database. Rows inserted later need a RefreshRequete before the grid shows them.
class TestConducteurs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        // The sample drivers of a new database would only crowd the grid.
        ExecuterSql(c().ConnexionDBase(), QStringLiteral("DELETE FROM Conducteurs"));
    }
    void cleanup() {
        // The window was built on the context held by base_, so it has to go before base_ does.
        fenetre_.reset();
        base_.reset();
    }

    // Today 10 March, three warning days.
    void regleCouleurs_data() {
        QTest::addColumn<QDate>("permis");
        QTest::addColumn<QDate>("examen");
        QTest::addColumn<bool>("opt02");
        QTest::addColumn<quint32>("couleur");
        // A default QDate is invalid and stands for a date that was not entered.
        const QDate nul;
        QTest::newRow("no dates") << nul << nul << false << Blanc;
        // 14 March is four days after 10 March, one more than the three warning days, so the row
        // stays white.
        QTest::newRow("licence past the warning days") << QDate(2026, 3, 14) << nul << false << Blanc;
        // 10 March plus three days is 13 March: the limit itself still belongs to the warning
        // period.
        QTest::newRow("licence on the last warning day") << QDate(2026, 3, 13) << nul << false << Jaune;
        // The day of expiry already counts as expired, not as a warning.
        QTest::newRow("licence expires today") << QDate(2026, 3, 10) << nul << false << Rouge;
        // With the option on, an expired date gives the light red instead of the red; the last
        // two-date cases show that yellow for a date merely due needs no expired date beside it.
        QTest::newRow("licence expires today, OPT02") << QDate(2026, 3, 10) << nul << true << RougeClair;
        QTest::newRow("examination due tomorrow") << nul << QDate(2026, 3, 11) << false << Jaune;
        QTest::newRow("examination expired") << nul << QDate(2026, 3, 9) << false << Rouge;
        // An expired date is never hidden by the other one being merely due.
        QTest::newRow("licence expired, examination due")
            << QDate(2025, 3, 10) << QDate(2026, 3, 11) << false << Rouge;
        QTest::newRow("examination expired, licence due")
            << QDate(2026, 3, 12) << QDate(2026, 3, 1) << true << RougeClair;
        QTest::newRow("both due") << QDate(2026, 3, 12) << QDate(2026, 3, 13) << false << Jaune;
    }
    void regleCouleurs() {
        QFETCH(QDate, permis);
        QFETCH(QDate, examen);
        QFETCH(bool, opt02);
        QFETCH(quint32, couleur);
        // Calls the rule directly with the day and the warning days as arguments, without a
        // window; couleursFenetre then checks that the window applies it.
        QCOMPARE(CouleurLigneConducteur(permis, examen, aujourdhui, 3, opt02), couleur);
    }

    // The grid and the expiry labels of the window apply the rule: a driver
    // whose licence expired last year and whose examination is due tomorrow.
    void couleursFenetre() {
        // One driver carries both an expired and a nearly due date, so the row and the two labels
        // must come out differently: the row takes the more serious colour, each label that of its
        // own date.
        const int rouge = AjouterConducteur(
            c(), "Ana",
            {{"coDateExpirePermis", QDate(2025, 3, 10)}, {"coDateExpireExamenSante", QDate(2026, 3, 11)}});
        const int jaune = AjouterConducteur(c(), "Bruno", {{"coDateExpirePermis", QDate(2026, 3, 13)}});
        const int blanc = AjouterConducteur(c(), "Carl", {{"coDateExpirePermis", QDate(2026, 3, 14)}});
        ouvrir();
        ModeleGrilleCode* modele = fenetre_->liste()->modeleCode();
        QCOMPARE(modele->couleur(ligneDe(*fenetre_, rouge), 0).value_or(0), Rouge);
        QCOMPARE(modele->couleur(ligneDe(*fenetre_, jaune), 0).value_or(0), Jaune);
        QCOMPARE(modele->couleur(ligneDe(*fenetre_, blanc), 0).value_or(0), Blanc);

        fenetre_->UpdateData(rouge);
        // The licence of 10 March 2025 is a year past, hence red, while the examination of 11
        // March 2026 is one day away, hence yellow, although the row of the same driver is red.
        QCOMPARE(fond(*fenetre_, "Lbl_DateExpirePermis"), CouleurBGR(Rouge));
        QCOMPARE(fond(*fenetre_, "Lbl_DateExpireExamenSante"), CouleurBGR(Jaune));
        // A driver without dates: "N/D" on the button face, nothing of the one before.
        const int sansDates = AjouterConducteur(c(), "Dora");
        // Dora was inserted after the window was loaded, so this call has to reread the drivers as
        // well as select her; her row is looked up in the grid below.
        fenetre_->RefreshRequete(sansDates, 0);
        QCOMPARE(fenetre_->detail()->label("Lbl_DateExpirePermis")->text(), QStringLiteral("N/D"));
        QVERIFY(fond(*fenetre_, "Lbl_DateExpirePermis") != CouleurBGR(Rouge));
        QCOMPARE(modele->couleur(ligneDe(*fenetre_, sansDates), 0).value_or(0), Blanc);
    }

    // The states are cast to int so that the test table can hold and compare them without a
    // metatype for the enumeration.
    void lecturePhoto_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<int>("etat");
        QTest::newRow("no path") << "" << int(PhotoConducteur::Etat::Aucune);
        // chemin() creates no file for this name, so the path leads nowhere inside the temporary
        // folder.
        QTest::newRow("missing file") << "absente.jpg" << int(PhotoConducteur::Etat::Absente);
        QTest::newRow("text file named .jpg") << "texte.jpg" << int(PhotoConducteur::Etat::Illisible);
        QTest::newRow("folder") << "dossier" << int(PhotoConducteur::Etat::Illisible);
        // Reading /dev/zero never reaches an end, so the reader has to turn down what is not a
        // regular file instead of loading it whole. chemin() passes the absolute path through
        // unchanged.
        QTest::newRow("device") << "/dev/zero" << int(PhotoConducteur::Etat::Illisible);
        QTest::newRow("picture") << "photo.png" << int(PhotoConducteur::Etat::Lue);
    }
    void lecturePhoto() {
        QFETCH(QString, fichier);
        QFETCH(int, etat);
        // chemin() also creates the file that the case needs, so the cases can run alone or in any
        // order.
        QCOMPARE(int(LirePhotoConducteur(chemin(fichier)).etat), etat);
    }

    // A driver whose photo is not a picture follows one whose photo is: the
    // pane drops the previous photo and says why none shows.
    void photoIllisibleDansFenetre() {
        // The two photos are created by chemin() while the drivers are inserted, before the window
        // reads any path.
        const int avec = AjouterConducteur(c(), "Ana", {{"coPhoto", chemin("photo.png")}});
        const int sans = AjouterConducteur(c(), "Bruno", {{"coPhoto", chemin("texte.jpg")}});
        ouvrir();
        fenetre_->RefreshRequete(avec, 0);
        QLabel* image = fenetre_->detail()->image();
        // Proves that a picture was showing; without this the null pixmap expected for the next
        // driver would prove nothing.
        QVERIFY(!image->pixmap().isNull());
        // 600 x 800: the tall box.
        QCOMPARE(image->width(), PixelsDeTwips(image, 2456));
        fenetre_->RefreshRequete(sans, 0);
        QVERIFY(image->pixmap().isNull());
        // The label that holds the picture also carries the message, so the text must be set when
        // the pixmap is dropped.
        QCOMPARE(image->text(), QStringLiteral("Ce fichier n'est pas une image lisible."));

        // The dialog does the same with a path typed or chosen.
        Frm_ConducteursAjoutModif dialogue(c(), {1, QString::number(avec), {}, {}});
        dialogue.show();
        QVERIFY(!dialogue.imgImage()->pixmap().isNull());
        // Replaces the file chooser with a function that returns at once; a real chooser would
        // wait for a user when the button is clicked.
        dialogue.choisirImage = [this] { return chemin("texte.jpg"); };
        dialogue.findChild<QPushButton*>("Cmd_Ajouter")->click();
        QCOMPARE(dialogue.Txt_PhotoCO()->toPlainText(), chemin("texte.jpg"));
        QVERIFY(dialogue.imgImage()->pixmap().isNull());
        QCOMPARE(dialogue.imgImage()->text(), QStringLiteral("Ce fichier n'est pas une image lisible."));
        // Cancelling the file dialog keeps the path.
        dialogue.choisirImage = [] { return QString(); };
        // An empty path stands for a cancelled choice, and the previous path must survive it.
        dialogue.findChild<QPushButton*>("Cmd_Ajouter")->click();
        QCOMPARE(dialogue.Txt_PhotoCO()->toPlainText(), chemin("texte.jpg"));
    }

    // Deleting a driver after the question leaves its vehicles and movements
    // without a driver; its accidents and driving periods stay, still naming
    // it, as the vehicles' history, and a period still open ends on the day
    // of the delete (never before its start); a closed one keeps its end.
    // Another driver's records stay as they were.
    void suppression_data() {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // Runs the same data with Yes and with No: after No each expectation below is the state as
    // inserted, after Yes only what belongs to the deleted driver may differ.
    void suppression() {
        QFETCH(bool, oui);
        const int parti = AjouterConducteur(c(), "Ana");
        const int reste = AjouterConducteur(c(), "Bruno");
        const int vehicule = AjouterVehicule(c(), {{"veNumero", 501}, {"veNoConducteurs", parti}});
        const int autre = AjouterVehicule(c(), {{"veNumero", 502}, {"veNoConducteurs", reste}});
        // Both drivers get an accident and a movement on the same vehicle, so a statement that
        // filtered on the vehicle instead of the driver would touch Bruno's records and fail the
        // last checks.
        for (int conducteur : {parti, reste}) {
            Inserer(c(), "Accidents", {{"acNoConducteur", conducteur}, {"acNoVehicule", vehicule}},
                    "acNoSeq");
            Inserer(c(), "Mouvements", {{"moNoConducteur", conducteur}, {"moNoVehicule", vehicule}},
                    "moNoSeq");
        }
        // Inserts a driving period on the shared vehicle and returns its key; a null `fin` leaves
        // the period open.
        const auto periode = [&](int conducteur, const QDateTime& debut, const QVariant& fin) {
            return Inserer(c(), "VehiculesConduits",
                           {{"vcNoConducteur", conducteur},
                            {"vcNoVehicule", vehicule},
                            {"vcDateDebut", debut},
                            {"vcDateFin", fin}},
                           "vcNoSeq");
        };
        // A null value that still has the date-time type, so the column is bound as a date-time
        // and stored as NULL.
        const QVariant ouverte(QMetaType::fromType<QDateTime>());
        const QDateTime janvier(QDate(2026, 1, 5), QTime(0, 0));
        // This end lies well before the day of the delete, so overwriting the end of a closed
        // period would show.
        const QDateTime ferme(QDate(2025, 4, 1), QTime(17, 0));
        // Starts today at 14:30, after the midnight that the delete uses as the end of open
        // periods; it is the case where that end would fall before the start.
        const QDateTime cetApresMidi(aujourdhui, QTime(14, 30));
        const int enCours = periode(parti, janvier, ouverte);
        const int terminee = periode(parti, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), ferme);
        const int commenceeAujourdhui = periode(parti, cetApresMidi, ouverte);
        const int autreEnCours = periode(reste, janvier, ouverte);
        ouvrir();
        // The command works on the current row of the grid, so the driver to delete has to be made
        // active first.
        fenetre_->grille()->activerLigne(ligneDe(*fenetre_, parti));
        // Must come before the click, because the command waits for its answer.
        base_->messages.repondre(oui ? ReponseMessage::Oui : ReponseMessage::Non);
        fenetre_->Cmd_Supprimer_Click();
        // The question is the last message in both runs, which also shows that no refusal or error
        // follows a Yes.
        QVERIFY(base_->textesMontres().last().contains("accidents et leurs périodes de conduite restent"));
        QVERIFY(base_->textesMontres().last().contains("encore ouvertes prennent fin aujourd'hui"));

        const auto fin = [this](int periode) {
            return Valeur(c(), "SELECT vcDateFin FROM VehiculesConduits WHERE vcNoSeq = ?", {periode})
                .toDateTime();
        };
        // The period begun on 5 January ends on 10 March at 00:00. After No it is still open: the
        // NULL reads back as an invalid QDateTime, equal to a default one.
        QCOMPARE(fin(enCours), oui ? QDateTime(aujourdhui, QTime(0, 0)) : QDateTime());
        // Midnight of 10 March would precede the start at 14:30, so the end is the start itself
        // and the period has no length.
        QCOMPARE(fin(commenceeAujourdhui), oui ? cetApresMidi : QDateTime());
        QCOMPARE(fin(terminee), ferme);
        // Bruno's open period began at the same moment as Ana's, so only the driver tells them
        // apart.
        QCOMPARE(fin(autreEnCours), QDateTime());

        const auto compte = [this](const char* sql, int cle) { return Compter(c(), sql, {cle}); };
        // Rows still naming the driver where the delete removes or clears them: none after Yes,
        // one after No.
        const int restant = oui ? 0 : 1;
        QCOMPARE(compte("SELECT COUNT(*) FROM Conducteurs WHERE coNoSeq = ?", parti), restant);
        QCOMPARE(compte("SELECT COUNT(*) FROM Accidents WHERE acNoConducteur = ?", parti), 1);
        // The open, the closed and today's period are all kept, and they still name the driver
        // although his own row is gone.
        QCOMPARE(compte("SELECT COUNT(*) FROM VehiculesConduits WHERE vcNoConducteur = ?", parti), 3);
        QCOMPARE(compte("SELECT COUNT(*) FROM Mouvements WHERE moNoConducteur = ?", parti), restant);
        // Read together with the count above: after Yes no movement names the driver, yet the
        // vehicle still has its two, so the link was cleared and the movement was not deleted.
        QCOMPARE(compte("SELECT COUNT(*) FROM Mouvements WHERE moNoVehicule = ?", vehicule), 2);
        // toInt() gives 0 for NULL as well as for 0, so this accepts either as "no driver".
        QCOMPARE(Valeur(c(), "SELECT veNoConducteurs FROM Vehicules WHERE veNoSeq = ?", {vehicule}).toInt(),
                 oui ? 0 : parti);
        // The vehicle itself must remain; a missing row would also read as 0 in the check above.
        QCOMPARE(Valeur(c(), "SELECT COUNT(*) FROM Vehicules WHERE veNoSeq = ?", {vehicule}).toInt(), 1);
        for (const char* sql : {"SELECT COUNT(*) FROM Accidents WHERE acNoConducteur = ?",
                                "SELECT COUNT(*) FROM VehiculesConduits WHERE vcNoConducteur = ?",
                                "SELECT COUNT(*) FROM Mouvements WHERE moNoConducteur = ?"})
            QCOMPARE(compte(sql, reste), 1);
        QCOMPARE(Valeur(c(), "SELECT veNoConducteurs FROM Vehicules WHERE veNoSeq = ?", {autre}).toInt(),
                 reste);
    }

    // A driver with two assigned vehicles in two groups, an accident without a
    // vehicle and an open driving period, seen by everyone and by a user who
    // may see one group only.
    void sousGrilles_data() {
        QTest::addColumn<bool>("restreint");
        QTest::newRow("every group") << false;
        QTest::newRow("one group") << true;
    }
    void sousGrilles() {
        QFETCH(bool, restreint);
        const int conducteur = AjouterConducteur(c(), "Ana");
        const int autreConducteur = AjouterConducteur(c(), "Bruno");
        const int vu = AjouterVehicule(c(), {{"veNumero", 601},
                                             {"veFabricant", "Volvo"},
                                             {"veModele", "FH"},
                                             {"veAnneeFabrication", "2020"},
                                             {"veNoConducteurs", conducteur}});
        const int cache = AjouterVehicule(c(), {{"veNumero", 602},
                                                {"veFabricant", "MAN"},
                                                {"veModele", "TGX"},
                                                {"veNoConducteurs", conducteur}});
        // A vehicle of the other driver, which must not appear in Ana's tab in either case.
        AjouterVehicule(c(), {{"veNumero", 603}, {"veNoConducteurs", autreConducteur}});
        const int groupeVu = Inserer(c(), "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
        const int groupeCache = Inserer(c(), "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
        // Each of Ana's vehicles is in one group only: 601 in Nord, 602 in Sud. The user created
        // below is linked to Nord alone, so 602 is the one to disappear.
        Inserer(c(), "DetailGroupeVE", {{"dgvNoGroupeVE", groupeVu}, {"dgvNoVehicule", vu}}, "dgvNoSeq");
        Inserer(c(), "DetailGroupeVE", {{"dgvNoGroupeVE", groupeCache}, {"dgvNoVehicule", cache}},
                "dgvNoSeq");
        const int usager = Inserer(
            c(), "Usagers", {{"usNoSeq", 9201}, {"usUsername", "nord"}, {"usAccesGroupes", 0}}, "usNoSeq");
        Inserer(c(), "UsagersGroupes", {{"ugNoSeq", 9401}, {"ugNoGroupe", groupeVu}, {"ugNoUsager", usager}},
                "ugNoSeq");
        // No acNoVehicule is given: the accident has no group to be filtered by, and must show for
        // the restricted user too.
        Inserer(c(), "Accidents",
                {{"acNoConducteur", conducteur},
                 {"acDate", QDate(2025, 5, 2)},
                 {"acREF1", "R-7"},
                 {"acNote", "pare-choc"}},
                "acNoSeq");
        // vcDateFin is left out, so the period is open. Its vehicle is in the group that the
        // restricted user may see.
        Inserer(c(), "VehiculesConduits",
                {{"vcNoConducteur", conducteur},
                 {"vcNoVehicule", vu},
                 {"vcDateDebut", QDateTime(QDate(2025, 1, 6), QTime(0, 0))}},
                "vcNoSeq");
        // The user and his rights are set before ouvrir(), because the window has to load its tabs
        // with them in force. The driver rights are granted so that the Add button is enabled
        // further down.
        if (restreint) {
            c().SecuriteActive = true;
            c().NoUsagerCourant = usager;
            for (const char* droit :
                 {"naCanCreateConducteurs", "naCanEditConducteurs", "naCanDeleteConducteurs"})
                c().DroitsUsager.insert(droit, 1);
        }
        ouvrir();
        fenetre_->RefreshRequete(conducteur, 0);

        OngletConducteur* vehicules = fenetre_->onglet("VE");
        // Without a restriction both vehicles show, 602 before 601; with it 601 remains.
        const QStringList numeros = restreint ? QStringList{"601"} : QStringList{"602", "601"};
        QCOMPARE(colonne(*vehicules, 0), numeros);
        // Column 2 joins the maker and the model; the first row is therefore the MAN when 602
        // shows, and the Volvo otherwise.
        QCOMPARE(colonne(*vehicules, 2).first(),
                 restreint ? QStringLiteral("Volvo - FH") : QStringLiteral("MAN - TGX"));

        OngletConducteur* accidents = fenetre_->onglet("AC");
        // The comparison with a list of one text also checks that the accident without a vehicle
        // is neither dropped nor repeated.
        QCOMPARE(colonne(*accidents, 0), QStringList{"N/D"});
        QCOMPARE(colonne(*accidents, 2), QStringList{"R-7"});
        QCOMPARE(colonne(*accidents, 3), QStringList{"pare-choc"});

        OngletConducteur* periodes = fenetre_->onglet("VC");
        // The vehicle is described by number, maker, model and year, which is why 601 was given
        // all four.
        QCOMPARE(colonne(*periodes, 0), QStringList{"601 - Volvo - FH - 2020"});
        QCOMPARE(colonne(*periodes, 2), QStringList{"N/D"}); // still driving

        // An accident added from the tab belongs to the driver shown.
        EtatOuverture etat{2, {}, {}, {}};
        QVERIFY(accidents->Cmd_Ajout()->isEnabled());
        // Builds the dialog through the factory of the tab, with the driver the tab reports; the
        // accident is tied to Ana only if that key is passed on to the dialog.
        auto dialogue = DialogueOnglet("AC")(c(), etat, accidents->conducteur(), nullptr);
        auto* accident = qobject_cast<Frm_AccidentsAjoutModif*>(dialogue.get());
        QVERIFY(accident);
        // The dialog is not shown in this test, so its loading is called directly before the save.
        accident->UpdateData();
        QVERIFY(accident->Enreg(true));
        // The accident inserted at the start plus the one just saved; if the new one lacked the
        // driver, the count would stay at 1.
        QCOMPARE(Compter(c(), "SELECT COUNT(*) FROM Accidents WHERE acNoConducteur = ?", {conducteur}), 2);
    }

    // Delete in the accidents and driving periods tabs of the window removes
    // the chosen record from the database and from the tab; the other stays.
    void suppressionOnglet_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("accidents") << "AC";
        QTest::newRow("driving periods") << "VC";
    }
    // Both tabs go through the same steps; the table and key column chosen here let one set of
    // checks serve the two.
    void suppressionOnglet() {
        QFETCH(QString, code);
        const int conducteur = AjouterConducteur(c(), "Ana");
        const int vehicule = AjouterVehicule(c(), {{"veNumero", 701}});
        const bool accidents = code == "AC";
        const QString table = accidents ? "Accidents" : "VehiculesConduits";
        const QString cle = accidents ? "acNoSeq" : "vcNoSeq";
        QList<int> cles;
        for (const QDate& jour : {QDate(2025, 5, 2), QDate(2025, 9, 1)})
            cles << (accidents ? Inserer(c(), table, {{"acNoConducteur", conducteur}, {"acDate", jour}}, cle)
                               : Inserer(c(), table,
                                         {{"vcNoConducteur", conducteur},
                                          {"vcNoVehicule", vehicule},
                                          {"vcDateDebut", QDateTime(jour, QTime(0, 0))},
                                          {"vcDateFin", QDateTime(jour.addDays(3), QTime(0, 0))}},
                                         cle));
        ouvrir();
        fenetre_->RefreshRequete(conducteur, 0);
        OngletConducteur* onglet = fenetre_->onglet(code);
        QCOMPARE(onglet->modele()->rowCount(), 2);
        onglet->grille()->activerLigne(1);
        // Selects row 1 alone, besides making it current, so exactly one of the two records is
        // chosen.
        onglet->grille()->ajouterBloc(1, 1);
        // The key is read from the row instead of being deduced from the insertion order, so the
        // test holds whichever way the tab sorts. It must be read before the delete, when the row
        // still exists.
        const int choisie = onglet->cleLigne(1);
        QVERIFY(cles.contains(choisie));
        base_->messages.repondre(ReponseMessage::Oui);
        // Clicking a disabled button does nothing, so a missing right would otherwise appear as a
        // failed delete further down.
        QVERIFY(onglet->Cmd_Supprimer()->isEnabled());
        onglet->Cmd_Supprimer()->click();

        // Names of tables and columns cannot be bound as SQL parameters, so they are put into the
        // text; the key remains a bound value.
        const QString compte = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, cle);
        QCOMPARE(Compter(c(), compte, {choisie}), 0);
        // Picks the key that was not chosen: a delete that took every record of the driver would
        // pass the previous check but fail here.
        QCOMPARE(Compter(c(), compte, {cles.at(0) == choisie ? cles.at(1) : cles.at(0)}), 1);
        QCOMPARE(onglet->modele()->rowCount(), 1);
        // With one row left, this makes sure that the tab removed the right one and was not merely
        // shortened.
        QVERIFY(onglet->cleLigne(0) != choisie);
    }

    // A driver saved with a quote, dates ticked and unticked, read back as typed.
    void dialogue() {
        ouvrir();
        Frm_ConducteursAjoutModif ajout(c(), {2, {}, {}, {}});
        ajout.show();
        // The blanks around the first name are there to be trimmed: the value read back below is
        // "Seán".
        ajout.boite("Prenom")->setText("  Seán ");
        ajout.boite("Nom")->setText("O'Brien");
        ajout.date("DateExpirePermis")->setDate(QDate(2027, 1, 31));
        QVERIFY(ajout.Enreg(true));
        // The dialog was opened for an add without a key, so a positive key shows that the save
        // took over the one of the new row.
        const int cle = ajout.cle();
        QVERIFY(cle > 0);
        QCOMPARE(Valeur(c(), "SELECT coNom FROM Conducteurs WHERE coNoSeq = ?", {cle}).toString(),
                 QStringLiteral("O'Brien"));
        QCOMPARE(Valeur(c(), "SELECT coPrenom FROM Conducteurs WHERE coNoSeq = ?", {cle}).toString(),
                 QStringLiteral("Seán"));
        QCOMPARE(Valeur(c(), "SELECT coDateExpirePermis FROM Conducteurs WHERE coNoSeq = ?", {cle}).toDate(),
                 QDate(2027, 1, 31));
        // A date left unticked is stored as NULL, not as some default day.
        QVERIFY(Valeur(c(), "SELECT coDateNaissance FROM Conducteurs WHERE coNoSeq = ?", {cle}).isNull());

        Frm_ConducteursAjoutModif modification(c(), {1, QString::number(cle), {}, {}});
        modification.show();
        // The NULL comes back as an invalid date, which keeps "not entered" distinct from any real
        // day.
        QCOMPARE(modification.date("DateExpireExamenSante")->date(), QDate());
        QCOMPARE(modification.date("DateExpirePermis")->date(), QDate(2027, 1, 31));
        // An invalid date unticks the field; the save below must then replace 31 January 2027 with
        // NULL.
        modification.date("DateExpirePermis")->setDate(QDate());
        // A path longer than its column is refused, nothing saved.
        modification.Txt_PhotoCO()->setPlainText(QString(501, QLatin1Char('x')));
        QVERIFY(!modification.Enreg(true));
        // The same dialog goes on after the refusal: the cleared expiry date is still waiting in
        // it, and the next save has to write it.
        modification.Txt_PhotoCO()->clear();
        QVERIFY(modification.Enreg(true));
        QVERIFY(Valeur(c(), "SELECT coDateExpirePermis FROM Conducteurs WHERE coNoSeq = ?", {cle}).isNull());
        // One add, one refused save and one modification leave a single driver, so the
        // modification did not insert a second row.
        QCOMPARE(Compter(c(), "SELECT COUNT(*) FROM Conducteurs"), 1);
    }

private:
    Contexte& c() { return base_->contexte; }
    // Call it after the test data is inserted. The day is replaced before charger(), because the
    // row colours are worked out from it when the window loads.
    void ouvrir() {
        fenetre_ = std::make_unique<Frm_Conducteurs>(c());
        fenetre_->aujourdhui = [] { return aujourdhui; };
        fenetre_->charger();
    }
    // Turns a name from the test tables into a path in the temporary folder and creates what the
    // name calls for on first use. Empty and absolute names come back as they are, so "" still
    // means no photo.
    QString chemin(const QString& nom) {
        if (nom.isEmpty() || nom.startsWith('/')) return nom;
        const QString fichier = fichiers_.filePath(nom);
        if (nom == "texte.jpg" && !QFile::exists(fichier)) {
            // The QFile closes at the end of this block, so the text is on disk before the path is
            // returned.
            QFile f(fichier);
            f.open(QIODevice::WriteOnly);
            f.write("not a picture\n");
        } else if (nom == "dossier") {
            // mkpath also succeeds when the folder is already there, so this branch needs no check
            // for existence.
            QDir(fichiers_.path()).mkpath(nom);
        } else if (nom == "photo.png" && !QFile::exists(fichier)) {
            // Taller than wide, since the window test expects the width of the box for tall
            // pictures.
            QImage image(600, 800, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(fichier);
        }
        return fichier;
    }

    std::unique_ptr<BaseVehicules> base_;
    std::unique_ptr<Frm_Conducteurs> fenetre_;
    // Lives as long as the test object, so the tests share the files created in it; they are
    // removed with it at the end.
    QTemporaryDir fichiers_;
};

QTEST_MAIN(TestConducteurs)
#include "TestConducteurs.moc"
