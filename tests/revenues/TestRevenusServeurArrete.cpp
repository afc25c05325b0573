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
    PosteServeur poste_;
    MessagesScriptes messages_;
};

void TestRevenusServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestRevenusServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    const QString echec =
        poste_.ouvrir(serveur_, QStringLiteral("PosteRevenus"), QStringLiteral("ANG"), &messages_);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    messages_.montres.clear();
}

void TestRevenusServeurArrete::cleanup() {
    poste_.fermer();
}

void TestRevenusServeurArrete::tauxNonLu() {
    Contexte& c = poste_.contexte();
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
