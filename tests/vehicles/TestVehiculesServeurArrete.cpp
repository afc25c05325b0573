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

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

private:
    // The window shown on the first vehicle, its fuel tab on screen.
    std::unique_ptr<Frm_ListeVehicules> ouvrirFenetre();
    int ligneDe(Frm_ListeVehicules& fenetre, const QString& numero) const;
    void cliquerLigne(Frm_ListeVehicules& fenetre, const QString& numero);
    int ajouterPlein(int vehicule, int odometre);

    ServeurArretable serveur_;
    QTemporaryDir donnees_;
    QString fichier_;
    Contexte contexte_;
    MessagesScriptes messages_;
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

QTEST_MAIN(TestVehiculesServeurArrete)
#include "TestVehiculesServeurArrete.moc"
