// The rental dialog once the server has gone away (the test's private server
// stopped under it): the amount that needs the vehicle's rate says the rate
// could not be read, once, rather than showing "N/A" as for a vehicle
// without one.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "ServeurArretable.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "revenues/Frm_RevenusAjoutModif.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString serveurInjoignable = QStringLiteral("The database server cannot be reached");

} // namespace

class TestRevenusServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tauxNonLu();

private:
    QStringList textesMontres() const {
        QStringList textes;
        for (const Message& m : messages_.montres)
            textes << m.texte;
        return textes;
    }

    ServeurArretable serveur_;
    std::unique_ptr<QTemporaryDir> donnees_;
    std::unique_ptr<Contexte> contexte_;
    MessagesScriptes messages_;
};

void TestRevenusServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestRevenusServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    donnees_ = std::make_unique<QTemporaryDir>();
    const QString fichier = CopierBaseDeTest(*donnees_);
    QVERIFY(!fichier.isEmpty());
    contexte_ = std::make_unique<Contexte>();
    Contexte& c = *contexte_;
    c.NomConnexion = QStringLiteral("PosteRevenus");
    c.CodeLangue = QStringLiteral("ANG");
    c.TitreApplication = QStringLiteral("Rovantis");
    c.Messages = &messages_;
    c.CheminApplication = donnees_->path();
    c.ConfigPosteCourant.NomServeur = serveur_.hote();
    c.ConfigPosteCourant.CheminDBase = donnees_->path();
    c.CheminDBaseActif = donnees_->path();
    c.MotPasseSYSDBA = serveur_.motPasse();
    ParametresConnexion p = ParametresDepuisConfig(c.ConfigPosteCourant, serveur_.motPasse());
    p.fichier = fichier;
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, p);
    QVERIFY2(!erreur.isValid(), qPrintable(erreur.text()));
    messages_.montres.clear();
}

void TestRevenusServeurArrete::cleanup() {
    if (contexte_) FermerBaseDeTest(*contexte_);
    contexte_.reset();
    donnees_.reset();
}

void TestRevenusServeurArrete::tauxNonLu() {
    Contexte& c = *contexte_;
    AjouterVehicule(c, {{"veNumero", 7}, {"veTauxHoraireFacturation", 40}});
    Frm_RevenusAjoutModif d(c, {2, "", "", {}});
    d.show();
    d.choisirTemps(1);
    QTest::keyClicks(d.Txt_TempsTotal(), "2");
    QCOMPARE(d.Txt_MontantTotal()->text(), QString("80.00"));
    QVERIFY(messages_.montres.isEmpty());

    QVERIFY(serveur_.couper());
    QTest::keyClicks(d.Txt_TempsTotal(), "5");
    // No amount is made up, and the user is told why.
    QCOMPARE(d.Txt_MontantTotal()->text(), QString("N/A"));
    const QStringList montres = textesMontres();
    QCOMPARE(montres.size(), 1);
    QCOMPARE(montres.first().count(serveurInjoignable), 1);
    QVERIFY(d.isVisible());
}

QTEST_MAIN(TestRevenusServeurArrete)
#include "TestRevenusServeurArrete.moc"
