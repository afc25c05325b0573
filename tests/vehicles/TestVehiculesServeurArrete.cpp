// The vehicle window on a private Firebird server that the test stops, as a
// workstation meets an office server gone away: another vehicle clicked, a
// tab's commands and the group combo tell the failure once, in the words
// every window uses, leave nothing of the vehicle shown before in reach, and
// write nothing; once the server is back the window works without reopening.
#include "BaseDeTest.h"
#include "ServeurArretable.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/Insertion.h"
#include "ui/DonneesEssai.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"
#include "vehicles/PanneauDetailVehicule.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Boxes answered as scripted, with a look at the window as each is shown.
class MessagesRegardes : public MessagesScriptes {
public:
    ReponseMessage montrer(const Message& message) override {
        if (regarder) regarder();
        return MessagesScriptes::montrer(message);
    }
    std::function<void()> regarder;
};

// A click on the header of the window's current tab ("entete"), or in the
// empty grid of `onglet` ("grille").
void cliquerOnglet(Frm_ListeVehicules& fenetre, OngletVehicule& onglet, const QString& clic) {
    if (clic == "entete") {
        QTabBar* barre = fenetre.SSTab1()->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(barre->currentIndex()).center());
    } else {
        QWidget* vue = onglet.grille()->viewport();
        QTest::mouseClick(vue, Qt::LeftButton, {}, vue->rect().center());
    }
}

} // namespace

class TestVehiculesServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void autreVehiculePendantArret();
    void commandesOngletPendantArret_data();
    void commandesOngletPendantArret();
    void groupesRelusPendantArret();
    void ongletEchoueRelu();
    void ongletCourantRelu_data();
    void ongletCourantRelu();
    void traduiteAvantSaBoite();
    void commandeEchoueeGardeLeVehicule();
    void panneauRelu_data();
    void panneauRelu();
    void vehiculeReluParOnglet_data();
    void vehiculeReluParOnglet();
    void listeRelueParOnglet_data();
    void listeRelueParOnglet();

private:
    // The window shown on the first vehicle, its fuel tab on screen.
    std::unique_ptr<Frm_ListeVehicules> ouvrirFenetre();
    int ligneDe(Frm_ListeVehicules& fenetre, const QString& numero) const;
    void cliquerLigne(Frm_ListeVehicules& fenetre, const QString& numero);
    int ajouterPlein(int vehicule, int odometre);
    void montrerOnglet(Frm_ListeVehicules& fenetre, const QString& code);

    ServeurArretable serveur_;
    QTemporaryDir donnees_;
    QString fichier_;
    Contexte contexte_;
    MessagesRegardes messages_;
    int premier_ = 0;
    int second_ = 0;
    int groupe_ = 0;
};

void TestVehiculesServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
    fichier_ = CopierBaseDeTest(donnees_);
    QVERIFY(!fichier_.isEmpty());
}

void TestVehiculesServeurArrete::cleanupTestCase() {
    serveur_.arreter();
}

void TestVehiculesServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    contexte_.NomConnexion = QStringLiteral("PosteVehicules");
    contexte_.CodeLangue = QStringLiteral("ANG");
    contexte_.TitreApplication = QStringLiteral("Rovantis");
    contexte_.Messages = &messages_;
    messages_.montres.clear();
    messages_.regarder = {};
    Contexte& c = contexte_;
    const QSqlError erreur = serveur_.ouvrirPoste(c, donnees_.path(), fichier_);
    QVERIFY2(!erreur.isValid(), qPrintable(erreur.text()));
    // Each test starts from the same vehicles: the file is shared by them.
    for (const char* table : {"DetailGroupeVE", "GroupeVehicules", "PleinsEssence", "ReleveOdometre",
                              "Vehicules", "Fournisseurs"})
        ExecuterSql(c.ConnexionDBase(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
    premier_ = AjouterVehicule(c, {"1", "Ford", "Transit", "2019", 1});
    second_ = AjouterVehicule(c, {"2", "Renault", "Master", "2020", 1});
    QVERIFY(premier_ != 0 && second_ != 0);
    QVERIFY(ajouterPlein(premier_, 100) != 0);
    QVERIFY(ajouterPlein(premier_, 200) != 0);
    QVERIFY(ajouterPlein(second_, 300) != 0);
    QVERIFY(InsererEtCle(c.ConnexionDBase(), "INSERT INTO Fournisseurs (foNom) VALUES ('Station')", {},
                         "foNoSeq"));
    const auto groupe = InsererEtCle(c.ConnexionDBase(),
                                     "INSERT INTO GroupeVehicules (gvCode) VALUES ('NORD')", {}, "gvNoSeq");
    QVERIFY(groupe);
    groupe_ = int(*groupe);
    // The tab's dialog, as the application registers it, made by reading
    // the database the way the real dialogs read their lists.
    EnregistrerDialogueOnglet(
        QStringLiteral("PE"),
        [](Contexte& c, const EtatOuverture&, int, QWidget*) -> std::unique_ptr<QDialog> {
            ValeurSql(c.ConnexionDBase(), QStringLiteral("SELECT COUNT(*) FROM Fournisseurs"));
            return nullptr;
        });
}

void TestVehiculesServeurArrete::cleanup() {
    EnregistrerDialogueOnglet(QStringLiteral("PE"), {});
    EnregistrerCommandeOnglet(QStringLiteral("Cmd_ServiceHistory"), {});
    FermerBaseDeTest(contexte_);
}

int TestVehiculesServeurArrete::ajouterPlein(int vehicule, int odometre) {
    const auto cle = InsererEtCle(contexte_.ConnexionDBase(),
                                  "INSERT INTO PleinsEssence (peNoVehicule, peDate, peOdometre, peQte)"
                                  " VALUES (?, ?, ?, 10)",
                                  {vehicule, QDate(2024, 3, 7), odometre}, "peNoSeq");
    return int(cle.value_or(0));
}

std::unique_ptr<Frm_ListeVehicules> TestVehiculesServeurArrete::ouvrirFenetre() {
    auto fenetre = std::make_unique<Frm_ListeVehicules>(contexte_);
    fenetre->resize(fenetre->sizeHint());
    fenetre->show();
    OngletVehicule* pleins = fenetre->onglet("PE");
    fenetre->SSTab1()->setCurrentIndex(fenetre->SSTab1()->indexOf(pleins->parentWidget()));
    return fenetre;
}

void TestVehiculesServeurArrete::montrerOnglet(Frm_ListeVehicules& fenetre, const QString& code) {
    QWidget* page = code.isEmpty() ? fenetre.detail()->general() : fenetre.onglet(code)->parentWidget();
    fenetre.SSTab1()->setCurrentIndex(fenetre.SSTab1()->indexOf(page));
}

int TestVehiculesServeurArrete::ligneDe(Frm_ListeVehicules& fenetre, const QString& numero) const {
    ModeleGrilleCode* modele = fenetre.liste()->modeleCode();
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne)
        if (modele->texte(ligne, 0) == numero) return ligne;
    return -1;
}

void TestVehiculesServeurArrete::cliquerLigne(Frm_ListeVehicules& fenetre, const QString& numero) {
    GrilleListe* grille = fenetre.grille();
    const QModelIndex index = grille->model()->index(ligneDe(fenetre, numero), 1);
    QVERIFY(index.isValid());
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(index).center());
}

void TestVehiculesServeurArrete::autreVehiculePendantArret() {
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    QCOMPARE(fenetre->UpdData_NoSeq, QString::number(premier_));
    QCOMPARE(pleins->modele()->rowCount(), 2);
    QVERIFY(pleins->Cmd_Ajout()->isEnabled());
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    cliquerLigne(*fenetre, "2");
    // Told once, as a failure: not a vehicle without records.
    QCOMPARE(messages_.montres.size(), 1);
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    QVERIFY(messages_.montres.last().texte.startsWith("The list could not be read."));
    // Nothing of the vehicle shown before is left for the tabs' commands.
    QVERIFY(fenetre->UpdData_NoSeq.isEmpty());
    QCOMPARE(pleins->vehicule(), 0);
    QCOMPARE(pleins->modele()->rowCount(), 0);
    for (QPushButton* b : pleins->boutons())
        QVERIFY(!b->isEnabled());
    QVERIFY(fenetre->isVisible());

    // Back, the same click shows the vehicle and its records, without a word.
    QVERIFY(serveur_.redemarrer());
    cliquerLigne(*fenetre, "1");
    cliquerLigne(*fenetre, "2");
    QCOMPARE(messages_.montres.size(), 1);
    QCOMPARE(fenetre->UpdData_NoSeq, QString::number(second_));
    QCOMPARE(pleins->modele()->rowCount(), 1);
    QVERIFY(pleins->Cmd_Ajout()->isEnabled());
}

// The tab's commands with the server gone: one box, the sentence of the
// command (a dialog that does not open, a delete that failed), the program
// still running, and nothing written once the server is back.
void TestVehiculesServeurArrete::commandesOngletPendantArret_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("debut");
    const QString ouverture = "This window could not read what it shows";
    QTest::newRow("Add counts the suppliers") << "Cmd_AjoutPE" << ouverture;
    QTest::newRow("Modify makes its dialog") << "Cmd_ModifierPE" << ouverture;
    QTest::newRow("Delete after Yes") << "Cmd_SupprimerPE"
                                      << "The delete failed: nothing was deleted.";
}

void TestVehiculesServeurArrete::commandesOngletPendantArret() {
    QFETCH(QString, commande);
    QFETCH(QString, debut);
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    QCOMPARE(pleins->modele()->rowCount(), 2);
    pleins->grille()->activerLigne(0);
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    messages_.repondre(ReponseMessage::Oui); // the delete question
    auto* bouton = pleins->findChild<QPushButton*>(commande);
    QVERIFY(bouton && bouton->isEnabled());
    QTest::mouseClick(bouton, Qt::LeftButton);
    const QList<Message> erreurs = [&] {
        QList<Message> m;
        for (const Message& message : messages_.montres)
            if (message.icone == IconeMessage::Erreur) m << message;
        return m;
    }();
    QCOMPARE(erreurs.size(), 1);
    QVERIFY2(erreurs.last().texte.startsWith(debut), qPrintable(erreurs.last().texte));
    VerifierMessageServeur(erreurs.last(), "ANG");
    QVERIFY(fenetre->isVisible());
    // What the tab showed stays, the vehicle with it.
    QCOMPARE(fenetre->UpdData_NoSeq, QString::number(premier_));
    QCOMPARE(pleins->modele()->rowCount(), 2);

    QVERIFY(serveur_.redemarrer());
    QCOMPARE(Compter(contexte_, "SELECT COUNT(*) FROM PleinsEssence WHERE peNoVehicule = ?", {premier_}), 2);
}

// The group combo reads the groups again when it is opened: with the server
// gone it says so and keeps the groups and the list it showed, rather than
// taking the failure for "no groups" and listing every vehicle.
void TestVehiculesServeurArrete::groupesRelusPendantArret() {
    ExecuterSql(contexte_.ConnexionDBase(),
                "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule) VALUES (?, ?)",
                {groupe_, second_});
    const auto fenetre = ouvrirFenetre();
    QComboBox* groupes = fenetre->Cmb_Groupe();
    const int nord = groupes->findData(groupe_);
    QVERIFY(nord >= 0);
    groupes->setCurrentIndex(nord);
    QCOMPARE(fenetre->liste()->modeleCode()->rowCount(), 1);
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    fenetre->actualiserGroupes();
    QCOMPARE(messages_.montres.size(), 1);
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    QCOMPARE(groupes->currentData().toInt(), groupe_);
    QVERIFY(groupes->findData(groupe_) >= 0);
    QCOMPARE(fenetre->liste()->modeleCode()->rowCount(), 1);
    QCOMPARE(ligneDe(*fenetre, "2"), 0);
    QVERIFY(serveur_.redemarrer());
}

// A tab whose read failed, shown again, reads again: while the server is
// away it says so each time it is shown, never standing as a vehicle
// without records; once back it lists the vehicle's records.
void TestVehiculesServeurArrete::ongletEchoueRelu() {
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    // The General tab on screen, the vehicle shown again: its tabs wait.
    montrerOnglet(*fenetre, QString());
    cliquerLigne(*fenetre, "2");
    cliquerLigne(*fenetre, "1");
    QVERIFY(messages_.montres.isEmpty());

    // Each box stands in front of the tab it speaks of, its page drawn: not
    // the page of the tab shown before.
    QString montre;
    QStringList derriere;
    auto* pile = fenetre->SSTab1()->findChild<QStackedWidget*>();
    QVERIFY(pile);
    messages_.regarder = [&] {
        if (!pile->updatesEnabled() || pile->currentWidget() != fenetre->onglet(montre)->parentWidget())
            derriere << montre;
    };
    QVERIFY(serveur_.arreter());
    for (const char* code : {"PE", "RE", "PE", "RO", "PE"}) {
        const qsizetype avant = messages_.montres.size();
        montre = code;
        montrerOnglet(*fenetre, code);
        QVERIFY2(messages_.montres.size() == avant + 1, code);
        VerifierMessageServeur(messages_.montres.last(), "ANG");
        QVERIFY(fenetre->onglet(code)->lectureEchouee());
    }
    QCOMPARE(pleins->modele()->rowCount(), 0);
    QCOMPARE(derriere, QStringList());
    messages_.regarder = {};

    QVERIFY(serveur_.redemarrer());
    const qsizetype avant = messages_.montres.size();
    montrerOnglet(*fenetre, QString());
    montrerOnglet(*fenetre, "PE");
    QCOMPARE(messages_.montres.size(), avant);
    QVERIFY(!pleins->lectureEchouee());
    QCOMPARE(pleins->modele()->rowCount(),
             Compter(contexte_, "SELECT COUNT(*) FROM PleinsEssence WHERE peNoVehicule = ?", {premier_}));
    QCOMPARE(pleins->modele()->rowCount(), 2);
}

// The tab on screen that its read left empty reads again when the user
// looks at it again, not only after another tab: its header clicked, its
// empty grid clicked or the vehicle's row clicked. While the server is away
// each such click says so once; once back, the click lists the records.
void TestVehiculesServeurArrete::ongletCourantRelu_data() {
    QTest::addColumn<QString>("clic");
    QTest::newRow("its tab header") << "entete";
    QTest::newRow("the vehicle's row") << "ligne";
    QTest::newRow("its empty grid") << "grille";
}

void TestVehiculesServeurArrete::ongletCourantRelu() {
    QFETCH(QString, clic);
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    montrerOnglet(*fenetre, QString());
    cliquerLigne(*fenetre, "2");
    cliquerLigne(*fenetre, "1");
    QVERIFY(serveur_.arreter());
    for (const char* code : {"PE", "RE", "PE"})
        montrerOnglet(*fenetre, code);
    QCOMPARE(messages_.montres.size(), 3);
    QVERIFY(pleins->lectureEchouee());

    const auto cliquer = [&] {
        if (clic == "entete") {
            QTabBar* barre = fenetre->SSTab1()->tabBar();
            QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(barre->currentIndex()).center());
        } else if (clic == "ligne") {
            cliquerLigne(*fenetre, "1");
        } else {
            QWidget* vue = pleins->grille()->viewport();
            QTest::mouseClick(vue, Qt::LeftButton, {}, vue->rect().center());
        }
    };
    cliquer();
    QCOMPARE(messages_.montres.size(), 4);
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    QVERIFY(pleins->lectureEchouee());

    QVERIFY(serveur_.redemarrer());
    cliquer();
    QCOMPARE(messages_.montres.size(), 4);
    QVERIFY(pleins->isVisible());
    QCOMPARE(pleins->modele()->rowCount(),
             Compter(contexte_, "SELECT COUNT(*) FROM PleinsEssence WHERE peNoVehicule = ?", {premier_}));
    QCOMPARE(pleins->modele()->rowCount(), 2);
}

// Opened while the server is away, the window stands translated behind the
// box that says so, its tab titles and class label included, as it does
// once the box is answered.
void TestVehiculesServeurArrete::traduiteAvantSaBoite() {
    QVERIFY(serveur_.arreter());
    Frm_ListeVehicules fenetre(contexte_);
    const auto textes = [&] {
        QStringList t;
        for (int i = 0; i < fenetre.SSTab1()->count(); ++i)
            t << fenetre.SSTab1()->tabText(i);
        t << fenetre.findChild<QLabel*>("Lbl_RechClasse")->text();
        return t;
    };
    QList<QStringList> vus;
    messages_.regarder = [&] { vus << textes(); };
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QVERIFY(!vus.isEmpty());
    VerifierMessageServeur(messages_.montres.first(), "ANG");
    QCOMPARE(vus.first(), textes());
    QCOMPARE(fenetre.SSTab1()->tabText(1), QStringLiteral("Fuel log"));
    QCOMPARE(textes().last(), contexte_.LibelleClasseRech);
    QVERIFY(serveur_.redemarrer());
}

// The service history, as the application registers it: a window that
// reads before it opens, and says so when it cannot.
static void enregistrerHistorique() {
    EnregistrerCommandeOnglet(
        QStringLiteral("Cmd_ServiceHistory"), [](Contexte& c, OngletVehicule&, QWidget*) {
            try {
                ValeurSql(c.ConnexionDBase(), QStringLiteral("SELECT COUNT(*) FROM Vehicules"));
            } catch (const ErreurSql& e) {
                SignalerOuvertureImpossible(c, e.erreur);
            }
        });
}

// A tab command that could not open says that nothing was changed: the
// vehicle shown stays, its pane, its rows and its buttons, rather than going
// blank behind that box.
void TestVehiculesServeurArrete::commandeEchoueeGardeLeVehicule() {
    enregistrerHistorique();
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    montrerOnglet(*fenetre, "SV");
    auto* historique = fenetre->findChild<QPushButton*>("Cmd_ServiceHistory");
    QVERIFY(historique && historique->isEnabled());
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    QTest::mouseClick(historique, Qt::LeftButton);
    QCOMPARE(messages_.montres.size(), 1);
    QVERIFY(messages_.montres.last().texte.startsWith("This window could not read what it shows"));
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    QCOMPARE(fenetre->UpdData_NoSeq, QString::number(premier_));
    QCOMPARE(pleins->vehicule(), premier_);
    QCOMPARE(pleins->modele()->rowCount(), 2);
    QVERIFY(historique->isEnabled());
    for (QPushButton* b : pleins->boutons())
        QVERIFY(b->isEnabled());
    QVERIFY(serveur_.redemarrer());
}

// The pane another vehicle clicked during the outage left blank comes back
// once the server answers, by a click on that vehicle's row, already the
// active one, or by any tab shown: the pane, the tab's rows and its
// buttons. While the server is away, a tab shown or the row clicked says
// so rather than showing a vehicle without records.
void TestVehiculesServeurArrete::panneauRelu_data() {
    QTest::addColumn<QString>("retour");
    QTest::newRow("its row clicked") << "clic";
    QTest::newRow("a tab shown") << "onglet";
}

void TestVehiculesServeurArrete::panneauRelu() {
    QFETCH(QString, retour);
    enregistrerHistorique();
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    cliquerLigne(*fenetre, "2");
    QCOMPARE(messages_.montres.size(), 1);
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    // Blank, since the vehicle could not be read.
    QVERIFY(fenetre->UpdData_NoSeq.isEmpty());
    for (const char* code : {"RO", "PE"}) {
        montrerOnglet(*fenetre, code);
        VerifierMessageServeur(messages_.montres.last(), "ANG");
    }
    cliquerLigne(*fenetre, "2");
    QCOMPARE(messages_.montres.size(), 4);
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    QVERIFY(fenetre->UpdData_NoSeq.isEmpty());
    QCOMPARE(pleins->vehicule(), 0);

    QVERIFY(serveur_.redemarrer());
    if (retour == "clic")
        cliquerLigne(*fenetre, "2");
    else
        montrerOnglet(*fenetre, QString());
    QCOMPARE(messages_.montres.size(), 4);
    QCOMPARE(fenetre->UpdData_NoSeq, QString::number(second_));
    QCOMPARE(pleins->vehicule(), second_);
    QCOMPARE(pleins->modele()->rowCount(),
             Compter(contexte_, "SELECT COUNT(*) FROM PleinsEssence WHERE peNoVehicule = ?", {second_}));
    QVERIFY(pleins->modele()->rowCount() > 0);
    for (QPushButton* b : pleins->boutons())
        QVERIFY(b->isEnabled());
    QVERIFY(fenetre->findChild<QPushButton*>("Cmd_ServiceHistory")->isEnabled());
}

// The pane the vehicle clicked during the outage left blank, the tab on
// screen empty and its buttons grey, is read again by the clicks that read
// a tab its own read left empty: its header or its empty grid. While the
// server is away such a click says so once; once back it shows the vehicle,
// its records and its buttons, without a word.
void TestVehiculesServeurArrete::vehiculeReluParOnglet_data() {
    QTest::addColumn<QString>("clic");
    QTest::newRow("its tab header") << "entete";
    QTest::newRow("its empty grid") << "grille";
}

void TestVehiculesServeurArrete::vehiculeReluParOnglet() {
    QFETCH(QString, clic);
    const auto fenetre = ouvrirFenetre();
    OngletVehicule* pleins = fenetre->onglet("PE");
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    cliquerLigne(*fenetre, "2");
    QCOMPARE(messages_.montres.size(), 1);
    QVERIFY(fenetre->UpdData_NoSeq.isEmpty());
    QCOMPARE(pleins->modele()->rowCount(), 0);
    for (QPushButton* b : pleins->boutons())
        QVERIFY(!b->isEnabled());

    const auto cliquer = [&] { cliquerOnglet(*fenetre, *pleins, clic); };
    cliquer();
    QCOMPARE(messages_.montres.size(), 2);
    VerifierMessageServeur(messages_.montres.last(), "ANG");
    QVERIFY(fenetre->UpdData_NoSeq.isEmpty());

    QVERIFY(serveur_.redemarrer());
    cliquer();
    QCOMPARE(messages_.montres.size(), 2);
    QCOMPARE(fenetre->UpdData_NoSeq, QString::number(second_));
    QVERIFY(pleins->isVisible());
    QCOMPARE(pleins->vehicule(), second_);
    QCOMPARE(pleins->modele()->rowCount(),
             Compter(contexte_, "SELECT COUNT(*) FROM PleinsEssence WHERE peNoVehicule = ?", {second_}));
    QCOMPARE(pleins->modele()->rowCount(), 1);
    for (QPushButton* b : pleins->boutons())
        QVERIFY(b->isEnabled());
}

// Opened while the server is away, the window has no vehicle to show: once
// the server is back, a click on the current tab's header or on a tab's
// empty grid reads the list, and shows its first vehicle and its records.
// During the outage such a click says so once.
void TestVehiculesServeurArrete::listeRelueParOnglet_data() {
    QTest::addColumn<QString>("clic");
    QTest::newRow("its tab header") << "entete";
    QTest::newRow("its empty grid") << "grille";
}

void TestVehiculesServeurArrete::listeRelueParOnglet() {
    QFETCH(QString, clic);
    QVERIFY(serveur_.arreter());
    Frm_ListeVehicules fenetre(contexte_);
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QCOMPARE(messages_.montres.size(), 1);
    OngletVehicule* pleins = fenetre.onglet("PE");
    montrerOnglet(fenetre, "PE");
    QCOMPARE(messages_.montres.size(), 1);
    QCOMPARE(fenetre.liste()->modeleCode()->rowCount(), 0);

    const auto cliquer = [&] { cliquerOnglet(fenetre, *pleins, clic); };
    cliquer();
    QCOMPARE(messages_.montres.size(), 2);
    VerifierMessageServeur(messages_.montres.last(), "ANG");

    QVERIFY(serveur_.redemarrer());
    cliquer();
    QCOMPARE(messages_.montres.size(), 2);
    QCOMPARE(fenetre.liste()->modeleCode()->rowCount(), 2);
    QCOMPARE(fenetre.UpdData_NoSeq, QString::number(premier_));
    QCOMPARE(pleins->modele()->rowCount(), 2);
}

QTEST_MAIN(TestVehiculesServeurArrete)
#include "TestVehiculesServeurArrete.moc"
