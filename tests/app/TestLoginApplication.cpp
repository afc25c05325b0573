// User management behind the main window: the lock asks for a login only
// while user management is on; a login as another account closes the windows
// of the one before (the vehicle window among them) and applies the new rights
// to the menus, while the same account logging in again keeps its windows;
// the lock's Cancel ends the program.
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/LoginSecurite.h"
#include "app/MDIForm1.h"
#include "app/Minuteries.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Insertion.h"
#include "security/Frm_Login.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestLoginApplication : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    Contexte c_;
    MessagesScriptes messages_;

    int inserer(const QString& sql, const QVariantList& valeurs, const QString& cle) {
        return int(InsererEtCle(c_.ConnexionDBase(), sql, valeurs, cle).value_or(0));
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(c_, CopierBaseDeTest(dossier_)));
        c_.Messages = &messages_;
        c_.CodeLangue = "FRA";
        c_.CheminApplication = dossier_.path();
        ExecuterSql(c_.ConnexionDBase(), "UPDATE ReglesCompil SET rcMotPasseAdmin = ?, rcSecuriteActive = 1",
                    {HacherMotPasse("adm")});
        const int niveau = inserer("INSERT INTO NiveauxAcces (naDescription, naCanEditSecurityFeatures, "
                                   "naCanCreateVehiclesData) VALUES ('Restreint', 0, 0)",
                                   {}, "naNoSeq");
        QVERIFY(niveau > 0);
        QVERIFY(inserer("INSERT INTO Usagers (usUsername, usPassword, usNiveauAcces) VALUES ('eve', ?, ?)",
                        {HacherMotPasse("pw"), niveau}, "usNoSeq") > 0);
    }
    void cleanupTestCase() { FermerBaseDeTest(c_); }

    void reloginAutreCompte() {
        c_.SecuriteActive = true;
        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        auto* service = dynamic_cast<LoginSecurite*>(f.serviceLogin());
        QVERIFY(service);
        QString nom = "admin", motPasse = "adm";
        int montres = 0;
        service->montrer = [&](Frm_Login& login) {
            ++montres;
            QVERIFY(f.ModeVerrouillage);
            QVERIFY(!f.minuteries().TimerVerouillage.isActive()); // no second lock over this one
            login.Txt_NomUsager()->setText(nom);
            login.Txt_MotPasse()->setText(motPasse);
            login.Cmd_OK_Click();
        };
        f.minuteries().TimerVerouillage.start();
        f.Verrouiller();
        QCOMPARE(c_.NoUsagerCourant, Contexte::AdministrateurIntegre);
        QVERIFY(f.action("Mnu_Usagers")->isEnabled());
        QVERIFY(f.ouvrirFenetre("Frm_ListeVehicules"));
        QVERIFY(f.ouvrirFenetre("Frm_GroupeVehicules"));

        // The same account again: its windows stay.
        f.Verrouiller();
        QCOMPARE(montres, 2);
        QCoreApplication::processEvents();
        QVERIFY(f.fenetreOuverte("Frm_ListeVehicules"));

        // Another, restricted account: no window keeps the administrator's state.
        nom = "eve";
        motPasse = "pw";
        f.Verrouiller();
        QCOMPARE(montres, 3);
        QTRY_VERIFY(!f.fenetreOuverte("Frm_ListeVehicules"));
        QTRY_VERIFY(!f.fenetreOuverte("Frm_GroupeVehicules"));
        QVERIFY(!f.action("Mnu_Usagers")->isEnabled());
        QVERIFY(!f.action("Mnu_NiveauxAcces")->isEnabled());
        QVERIFY(f.minuteries().TimerVerouillage.isActive());
        QVERIFY(!f.ModeVerrouillage);
        QCOMPARE(c_.ConfigPosteCourant.DernierUsager, QString("eve"));
    }

    void sansGestionUsagersRienNeDemande() {
        c_.SecuriteActive = false;
        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        auto* service = dynamic_cast<LoginSecurite*>(f.serviceLogin());
        int montres = 0;
        service->montrer = [&](Frm_Login&) { ++montres; };
        f.Verrouiller();
        f.minuteries().SecondesInactivite = 100000;
        f.minuteries().verifierVerrouillage();
        QCOMPARE(montres, 0);
        QVERIFY(!f.action("Mnu_Verouiller")->isEnabled());
    }

    void annulerTermine() {
        c_.SecuriteActive = true;
        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        auto* service = dynamic_cast<LoginSecurite*>(f.serviceLogin());
        bool termine = false;
        service->terminer = [&] { termine = true; };
        service->montrer = [](Frm_Login& login) { login.Cmd_Annuler_Click(); };
        // The idle delay passing opens the lock like the command does.
        c_.ConfigPosteCourant.DelaiVerrouillage = "1";
        f.minuteries().SecondesInactivite = 60;
        f.minuteries().verifierVerrouillage();
        QVERIFY(termine);
    }
};

QTEST_MAIN(TestLoginApplication)
#include "TestLoginApplication.moc"
