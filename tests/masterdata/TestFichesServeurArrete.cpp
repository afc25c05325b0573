// Reads of the master data that meet a server gone away (the test's private
// server stopped under the window): the supplier shown beside the list is
// told as unread, once, rather than left as a blank card; the reading a
// service done starts from is unread, never 0; the driver shown, unread, is
// read again by the clicks of a user who looks at it again.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "ServeurArretable.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "masterdata/Frm_Conducteurs.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "masterdata/Frm_SelFournisseur.h"
#include "masterdata/OngletsConducteur.h"
#include "masterdata/PanneauConducteur.h"
#include "masterdata/PanneauFournisseur.h"
#include "masterdata/ServicesPlanifies.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/SourceListe.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString serveurInjoignable = QStringLiteral("The database server cannot be reached");

} // namespace

class TestFichesServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fournisseurNonLu();
    void ficheRelueAuClic_data();
    void ficheRelueAuClic();
    void derniereLectureNonLue();
    void conducteurRelu_data();
    void conducteurRelu();

private:
    QStringList textesMontres() const {
        QStringList textes;
        for (const Message& m : messages_.montres)
            textes << m.texte;
        return textes;
    }

    ServeurArretable serveur_;
    PosteServeur poste_;
    MessagesScriptes messages_;
};

void TestFichesServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestFichesServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    const QString echec =
        poste_.ouvrir(serveur_, QStringLiteral("PosteFiches"), QStringLiteral("ANG"), &messages_);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    messages_.montres.clear();
}

void TestFichesServeurArrete::cleanup() {
    poste_.fermer();
}

void TestFichesServeurArrete::fournisseurNonLu() {
    Contexte& c = poste_.contexte();
    Inserer(c, "Fournisseurs", {{"foNom", "Alpha"}, {"foType", 1}, {"foVille", "Lyon"}}, "foNoSeq");
    Inserer(c, "Fournisseurs", {{"foNom", "Beta"}, {"foType", 1}, {"foVille", "Nice"}}, "foNoSeq");
    Frm_Fournisseurs fenetre(c);
    fenetre.charger();
    QCOMPARE(fenetre.lTotalRecords(), 2);
    fenetre.grille()->activerLigne(0);
    QLabel* ville = fenetre.panneau()->etiquette("Ville");
    QVERIFY(!ville->text().isEmpty());
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.couper());
    fenetre.grille()->activerLigne(1);
    const QStringList montres = textesMontres();
    QCOMPARE(montres.size(), 1);
    QVERIFY2(montres.first().startsWith("The list could not be read."), qPrintable(montres.first()));
    QCOMPARE(montres.first().count(serveurInjoignable), 1);
    // No card of the row left: neither the other supplier's nor a blank one passing for it.
    QVERIFY(ville->text().isEmpty());
    QVERIFY(fenetre.isEnabled());
}

// The card another supplier clicked during the outage left blank is read
// again by a click on that supplier's row, already the active one: while
// the server is away the click says so once, once back it shows the card.
// The suppliers window and the vehicle dialog's supplier picker alike.
void TestFichesServeurArrete::ficheRelueAuClic_data() {
    QTest::addColumn<bool>("selection");
    QTest::newRow("the suppliers window") << false;
    QTest::newRow("the supplier picker") << true;
}

void TestFichesServeurArrete::ficheRelueAuClic() {
    QFETCH(bool, selection);
    Contexte& c = poste_.contexte();
    Inserer(c, "Fournisseurs", {{"foNom", "Alpha"}, {"foType", 1}, {"foVille", "Lyon"}}, "foNoSeq");
    Inserer(c, "Fournisseurs", {{"foNom", "Beta"}, {"foType", 1}, {"foVille", "Nice"}}, "foNoSeq");
    std::unique_ptr<QWidget> fenetre;
    PanneauFournisseur* panneau = nullptr;
    GrilleListe* grille = nullptr;
    if (selection) {
        auto* choix = new Frm_SelFournisseur(c);
        fenetre.reset(choix);
        panneau = choix->panneau();
        grille = choix->liste()->grille();
    } else {
        auto* liste = new Frm_Fournisseurs(c);
        fenetre.reset(liste);
        panneau = liste->panneau();
        grille = liste->grille();
    }
    fenetre->resize(fenetre->sizeHint());
    fenetre->show();
    QCOMPARE(grille->model()->rowCount(), 2);
    const auto cliquerLigne = [&](int ligne) {
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                          grille->visualRect(grille->model()->index(ligne, 0)).center());
    };
    cliquerLigne(0);
    QLabel* ville = panneau->etiquette("Ville");
    QCOMPARE(ville->text(), QStringLiteral("Lyon"));
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    cliquerLigne(1);
    cliquerLigne(1);
    const QStringList montres = textesMontres();
    QCOMPARE(montres.size(), 2);
    for (const QString& texte : montres)
        QCOMPARE(texte.count(serveurInjoignable), 1);
    QVERIFY(ville->text().isEmpty());

    QVERIFY(serveur_.redemarrer());
    cliquerLigne(1);
    QCOMPARE(messages_.montres.size(), 2);
    QCOMPARE(ville->text(), QStringLiteral("Nice"));
}

void TestFichesServeurArrete::derniereLectureNonLue() {
    Contexte& c = poste_.contexte();
    const int vehicule = AjouterVehicule(c, {{"veNumero", 7}, {"veLectureOdometreEn", 2}});
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", vehicule}, {"roDate", QDate(2026, 3, 1)}, {"roOdometre", 812.5}}, "roNoSeq");
    QCOMPARE(DerniereLectureService(c, vehicule), 812.5);
    QVERIFY(serveur_.couper());
    QVERIFY_THROWS_EXCEPTION(ErreurSql, DerniereLectureService(c, vehicule));
}

// The driver clicked while the server is away leaves its pane blank and says
// so once; its accidents tab shown then says so too, rather than standing
// empty as a driver without accidents. Once the server is back, the user
// looking at it again reads it: the driver's row clicked (already the active
// one), the tab's header clicked or its empty grid clicked. Each such click
// during the outage says so once.
void TestFichesServeurArrete::conducteurRelu_data() {
    QTest::addColumn<QString>("clic");
    QTest::newRow("the driver's row") << "ligne";
    QTest::newRow("its tab header") << "entete";
    QTest::newRow("its empty grid") << "grille";
}

void TestFichesServeurArrete::conducteurRelu() {
    QFETCH(QString, clic);
    Contexte& c = poste_.contexte();
    const int ana = Inserer(c, "Conducteurs", {{"coPrenom", "Ana"}, {"coNom", "Lopez"}}, "coNoSeq");
    const int david = Inserer(c, "Conducteurs", {{"coPrenom", "David"}, {"coNom", "Roux"}}, "coNoSeq");
    const int vehicule = AjouterVehicule(c, {{"veNumero", 7}});
    for (const QDate jour : {QDate(2025, 4, 2), QDate(2025, 9, 14)})
        Inserer(c, "Accidents", {{"acNoConducteur", ana}, {"acNoVehicule", vehicule}, {"acDate", jour}},
                "acNoSeq");
    Frm_Conducteurs fenetre(c);
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    GrilleListe* grille = fenetre.grille();
    const auto cliquerLigne = [&](int cle) {
        const int ligne =
            fenetre.liste()->source()->ligneDeValeur(fenetre.liste()->definition().colonneCle(), cle);
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                          grille->visualRect(grille->model()->index(ligne, 0)).center());
    };
    OngletConducteur* accidents = fenetre.onglet("AC");
    QTabWidget* onglets = fenetre.SSTab1();
    cliquerLigne(david);
    QCOMPARE(fenetre.conducteurMontre(), david);
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.arreter());
    cliquerLigne(ana);
    QCOMPARE(messages_.montres.size(), 1);
    QCOMPARE(fenetre.conducteurMontre(), 0);
    QVERIFY(fenetre.detail()->label("Lbl_Prenom")->text().isEmpty());
    onglets->setCurrentIndex(onglets->indexOf(accidents));
    QCOMPARE(messages_.montres.size(), 2);
    for (QPushButton* b : accidents->boutons())
        QVERIFY(!b->isEnabled());

    const auto cliquer = [&] {
        if (clic == "ligne") {
            cliquerLigne(ana);
        } else if (clic == "entete") {
            QTabBar* barre = onglets->tabBar();
            QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(barre->currentIndex()).center());
        } else {
            QWidget* vue = accidents->grille()->viewport();
            QTest::mouseClick(vue, Qt::LeftButton, {}, vue->rect().center());
        }
    };
    cliquer();
    const QStringList montres = textesMontres();
    QCOMPARE(montres.size(), 3);
    for (const QString& texte : montres) {
        QVERIFY2(texte.startsWith("The list could not be read."), qPrintable(texte));
        QCOMPARE(texte.count(serveurInjoignable), 1);
    }
    QCOMPARE(fenetre.conducteurMontre(), 0);

    QVERIFY(serveur_.redemarrer());
    cliquer();
    QCOMPARE(messages_.montres.size(), 3);
    QCOMPARE(fenetre.conducteurMontre(), ana);
    QCOMPARE(fenetre.detail()->label("Lbl_Prenom")->text(), QStringLiteral("Ana"));
    QVERIFY(accidents->isVisible());
    QCOMPARE(accidents->modele()->rowCount(),
             Valeur(c, "SELECT COUNT(*) FROM Accidents WHERE acNoConducteur = ?", {ana}).toInt());
    QCOMPARE(accidents->modele()->rowCount(), 2);
    for (QPushButton* b : accidents->boutons())
        QVERIFY(b->isEnabled());
}

QTEST_MAIN(TestFichesServeurArrete)
#include "TestFichesServeurArrete.moc"
