// Reads of the master data that meet a server gone away (the test's private
// server stopped under the window): the supplier shown beside the list is
// told as unread, once, rather than left as a blank card; the reading a
// service done starts from is unread, never 0.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "ServeurArretable.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "masterdata/PanneauFournisseur.h"
#include "masterdata/ServicesPlanifies.h"
#include "ui/GrilleListe.h"

#include <QLabel>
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
    void derniereLectureNonLue();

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

void TestFichesServeurArrete::derniereLectureNonLue() {
    Contexte& c = poste_.contexte();
    const int vehicule = AjouterVehicule(c, {{"veNumero", 7}, {"veLectureOdometreEn", 2}});
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", vehicule}, {"roDate", QDate(2026, 3, 1)}, {"roOdometre", 812.5}}, "roNoSeq");
    QCOMPARE(DerniereLectureService(c, vehicule), 812.5);
    QVERIFY(serveur_.couper());
    QVERIFY_THROWS_EXCEPTION(ErreurSql, DerniereLectureService(c, vehicule));
}

QTEST_MAIN(TestFichesServeurArrete)
#include "TestFichesServeurArrete.moc"
