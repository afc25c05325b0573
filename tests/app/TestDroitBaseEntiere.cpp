// Restoring a database and the settings of the whole database, with user
// management on, need the right that guards the security options: refused
// in the operations themselves (not only by their menu entries) to a user
// without it, allowed to a user with it, to the administrator and to everyone
// while user management is off. A backup stays open to every user.
#include "BaseDeTest.h"
#include "FauxServices.h"
#include "app/FenetresApplication.h"
#include "app/Frm_ParametresGlobaux.h"
#include "app/MDIForm1.h"
#include "app/Sauvegarde.h"
#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Insertion.h"
#include "security/VerifierUsager.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Runs four login situations, given as data rows, through one test on a single copy of the test
// database. Setup stores an administrator password and two accounts that differ only in the
// security right, and the rows then log in with them. Each row sets up its login, then tries the
// restore, the settings window and the main window menus in turn, comparing each outcome with the
// row's expected permission. The context, the database and the recorded messages are shared by all
// rows, so each step resets what it is about to measure.
class TestDroitBaseEntiere : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    Contexte c_;
    MessagesScriptes messages_;

    // Inserts an access level first, because the user row stores its key. The password is the
    // fixed "pw" that droitExige logs in with.
    void ajouterUsager(const QString& nom, int droitSecurite) {
        QStringList colonnes;
        for (const QString& droit : NomsDroitsUsager())
            colonnes << droit;
        QVariantList valeurs;
        // Walks the same list as the column names above, so each value lands under its own column;
        // only the security right takes the argument.
        for (const QString& droit : NomsDroitsUsager())
            valeurs << (droit == QLatin1String("naCanEditSecurityFeatures") ? droitSecurite : 0);
        // One placeholder for each right: three rights would give "?, ?, ?". The level's
        // description has its own placeholder in the statement.
        const QString marques = QStringList(QList<QString>(colonnes.size(), "?")).join(", ");
        const qint64 niveau = InsererEtCle(c_.ConnexionDBase(),
                                           "INSERT INTO NiveauxAcces (naDescription, " + colonnes.join(", ") +
                                               ") VALUES (?, " + marques + ")",
                                           QVariantList{nom} + valeurs, "naNoSeq")
                                  .value_or(0);
        QVERIFY(niveau > 0);
        QVERIFY(InsererEtCle(c_.ConnexionDBase(),
                             "INSERT INTO Usagers (usUsername, usPassword, usNiveauAcces, usAccesGroupes) "
                             "VALUES (?, ?, ?, 0)",
                             {nom, HacherMotPasse("pw"), niveau}, "usNoSeq")
                    .value_or(0) > 0);
    }
    // Reads the table itself, so the test sees what was stored and not what a window displays.
    QString devise() {
        return ValeurSql(c_.ConnexionDBase(), "SELECT rcUniteDevise FROM ReglesCompil").toString();
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(c_, CopierBaseDeTest(dossier_)));
        c_.Messages = &messages_;
        // The refusal text compared in droitExige is French, so the language must match.
        c_.CodeLangue = "FRA";
        c_.TitreApplication = "Rovantis";
        c_.CheminApplication = dossier_.path();
        ExecuterSql(c_.ConnexionDBase(), "UPDATE ReglesCompil SET rcMotPasseAdmin = ?, rcSecuriteActive = 1",
                    {HacherMotPasse("adm")});
        ajouterUsager("rien", 0);
        ajouterUsager("securite", 1);
    }
    void cleanupTestCase() { FermerBaseDeTest(c_); }

    void droitExige_data() {
        QTest::addColumn<bool>("gestionUsagers");
        QTest::addColumn<QString>("usager"); // empty: nobody logged in
        QTest::addColumn<bool>("permis");
        QTest::newRow("user management off") << false << QString() << true;
        QTest::newRow("every right 0") << true << "rien" << false;
        QTest::newRow("the security right alone") << true << "securite" << true;
        QTest::newRow("administrator") << true << "admin" << true;
    }

    void droitExige() {
        QFETCH(bool, gestionUsagers);
        QFETCH(QString, usager);
        QFETCH(bool, permis);
        RetirerDroits(c_);
        if (!usager.isEmpty()) QVERIFY(VerifierUsager(c_, usager, usager == "admin" ? "adm" : "pw"));
        // Set after the login, so the row's own value is in force for the checks that follow.
        c_.SecuriteActive = gestionUsagers;
        const QString refus = "Votre niveau d'accès ne permet pas cette opération";

        // The restore asks for no file when refused.
        messages_.montres.clear();
        DialogueScripte dialogue;
        LanceurEnregistreur lanceur;
        // No file is scripted in the dialogue, so a permitted restore stops as Annulee after one
        // prompt, while a refused one returns Interdite with no prompt. Neither may reach the
        // closing callback, which fails the test.
        const IssueRestauration issue = CommandeRestauration(c_, dialogue, lanceur, [] { QFAIL("closed"); });
        QCOMPARE(issue, permis ? IssueRestauration::Annulee : IssueRestauration::Interdite);
        QCOMPARE(dialogue.filtresVus.size(), permis ? 1 : 0);
        QVERIFY(lanceur.appels.isEmpty());
        QCOMPARE(messages_.montres.size(), permis ? 0 : 1);
        if (!permis) QVERIFY(messages_.montres.first().texte.startsWith(refus));
        // A cancelled or refused restore must leave the connection open; the steps below still
        // query it.
        QVERIFY(c_.ConnexionDBase().isOpen());

        // The global settings: the window shows them; its save writes only with the right.
        ExecuterSql(c_.ConnexionDBase(), "UPDATE ReglesCompil SET rcUniteDevise = '$'");
        // The currency was just put back to '$' because a permitted row leaves '€' behind: without
        // that, the second row would find the first row's '€' and fail although its save was
        // refused.
        messages_.montres.clear();
        {
            Frm_ParametresGlobaux f(c_);
            QCOMPARE(f.findChild<QPushButton*>("Cmd_Enreg")->isEnabled(), permis);
            f.findChild<QRadioButton*>("Opt_Devise(1)")->click();
            // Called directly, since a disabled button alone would not prove that the save itself
            // refuses.
            QCOMPARE(f.enregistrer(), permis);
        }
        QCOMPARE(devise(), permis ? QString::fromUtf8("€") : QString("$"));
        // Looks at the latest message, so one shown earlier by the window does not matter.
        if (!permis) QVERIFY(messages_.montres.last().texte.startsWith(refus));

        // The menus: restore and global settings follow the right, backup does not.
        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        BrancherCommandesUtilitaires(f);
        if (gestionUsagers) f.CheckUserAccess();
        QCOMPARE(f.action("Mnu_Restore")->isEnabled(), permis);
        QCOMPARE(f.action("Mnu_ParametresGlobaux")->isEnabled(), permis);
        QVERIFY(f.action("Mnu_Backup")->isEnabled());
        messages_.montres.clear();
        // Asks the guard directly, apart from the menu state: a refusal must return false and show
        // exactly one message, a permission none.
        QCOMPARE(f.GardeBaseEntiere(), permis);
        QCOMPARE(messages_.montres.size(), permis ? 0 : 1);
    }
};

QTEST_MAIN(TestDroitBaseEntiere)
#include "TestDroitBaseEntiere.moc"
