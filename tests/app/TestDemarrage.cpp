/*
 * Runs the program's start-up on temporary folders and copied databases, and checks how it ends
 * and what the user would have met on the way. Most tests write a workstation record, point
 * ROVANTIS_HOME at its folder, call Demarrage::executer and compare the Issue it returns. A
 * subclass of the start-up notes the step names, while replacements for the login, the connection
 * settings window and the message boxes note what they were asked to show. Message notes and named
 * database connections are shared between tests, so the first are cleared before each test and the
 * second closed after it. The units chosen at a first opening are also tested directly, without
 * the start-up.
 */
#include "BaseDeTest.h"
#include "app/Demarrage.h"
#include "app/MDIForm1.h"
#include "app/Minuteries.h"
#include "app/ServiceLogin.h"
#include "core/Contexte.h"
#include "core/IdentiteBase.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/BoucleConnexion.h"
#include "db/Connexion.h"
#include "db/Insertion.h"
#include "masterdata/Frm_Pieces.h"
#include "settings/ConfigPosteFichier.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"

#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exact step names in the order the journal must receive them. Tests compare the whole list,
// so a step added, renamed or moved in the start-up must be changed here too. A step is noted even
// when it shows nothing: a new database logs "GrandesLignes" although its window stays closed.
const QStringList toutesLesEtapes{"Chemins",
                                  "Edition",
                                  "Poste",
                                  "InstanceUnique",
                                  "Connexion",
                                  "ConnexionRapports",
                                  "MiseAJour",
                                  "ReglesGlobales",
                                  "PremiereOuverture",
                                  "SeparateurMonetaire",
                                  "Textes",
                                  "Minuteries",
                                  "Login",
                                  "BoutonAutresFrais",
                                  "FenetreVehicules",
                                  "TransactionsLocation",
                                  "GrandesLignes"};

// The start-up with its modal windows replaced by notes of what the user would see.
class DemarrageSuivi : public Demarrage {
public:
    // The journal is set in the constructor, so it is in place before executer runs. It captures
    // this and writes into etapes, which ties it to this very object.
    DemarrageSuivi(Contexte& contexte, MDIForm1& fenetre) : Demarrage(contexte, fenetre) {
        journal = [this](const QString& etape) { etapes << etape; };
    }
    // Filled while the start-up runs, not afterwards. Other fakes read its last entry to learn
    // which step is under way, which works because a step is noted before its work is done.
    QStringList etapes;
    QStringList premiereUtilisation; // what was true when the first-use window opened
    int grandesLignes = 0;

protected:
    // Takes a snapshot at the moment the window would open: the unit in memory, the unit stored in
    // the database and a menu title. The first two show that the unit was already applied in both
    // places, the third whether the menu texts had been translated yet.
    void montrerPremiereUtilisation() override {
        QSqlQuery q(contexte_.ConnexionDBase());
        q.exec("SELECT rcUniteDist FROM ReglesCompil");
        q.next();
        premiereUtilisation << contexte_.UniteDistance << q.value(0).toString()
                            << fenetre_.menu("Mnu_Vehicules")->title();
    }
    // Counts instead of opening a window, so a test can tell "not shown" (0) from "shown once"
    // (1).
    void montrerGrandesLignes() override { ++grandesLignes; }
};

// A login that returns at once and keeps one line about the call: the step under way, whether it
// was modal and whether the main window was in lock mode. It leaves ModeVerrouillage as it finds
// it, so any later change of that flag comes from the caller.
class LoginNote : public ServiceLogin {
public:
    // Keeps a reference to the caller's list, not a copy, so that it sees steps added later. The
    // start-up object that owns the list must therefore be declared before this one and outlive
    // it.
    explicit LoginNote(QStringList& etapes) : etapes_(etapes) {}
    void afficherLogin(MDIForm1& fenetre, bool modal) override {
        // For a modal call made in the step "Login" with the lock on, this gives "Login modal=1
        // lock=1". The list must not be empty here, since last() needs an element.
        vu = QStringLiteral("%1 modal=%2 lock=%3")
                 .arg(etapes_.last())
                 .arg(modal)
                 .arg(fenetre.ModeVerrouillage);
    }
    QString vu;

private:
    QStringList& etapes_;
};

// The connection settings window, cancelled: notes what it showed.
class FenetreConnexionAnnulee : public DemandeInfoConnexion {
public:
    // Notes the server and the database folder of the current record as "server|folder", then
    // returns false, the answer of a user who cancels. One entry is added per call, so the length
    // of vus also tells how often the window was asked for.
    bool demander(Contexte& c, const RefusConnexion&) override {
        vus << TexteChamp(c.ConfigPosteCourant.NomServeur) + QLatin1Char('|') +
                   TexteChamp(c.ConfigPosteCourant.CheminDBase);
        return false;
    }
    QStringList vus;
};

// A program folder holding a workstation record that points at `dossierBase`.
void ecrirePoste(const QString& home, const QString& dossierBase, const QString& langue,
                 qint16 nePlusAfficher) {
    // The fields set here are those the tests rely on; the others keep the defaults of
    // ConfigPoste.
    ConfigPoste c;
    c.NomServeur = QStringLiteral("(local)");
    c.CheminDBase = dossierBase;
    c.CodeLangue = langue;
    c.DelaiVerrouillage = QStringLiteral("10");
    c.NePlusAfficher = nePlusAfficher;
    // QVERIFY leaves the enclosing function with a plain return, so this helper must return void.
    // A failed write marks the test as failed but returns from the helper only.
    QVERIFY(EcrireConfigPoste(CheminConfigPoste(home), c));
}

} // namespace

// Each private slot is a test, except initTestCase, init, cleanup and the slots ending in _data,
// which Qt Test calls itself. A _data slot feeds rows to the test of the same name, and init and
// cleanup run around every row.
class TestDemarrage : public QObject {
    Q_OBJECT
    MessagesScriptes messages_;

    // Qt keeps connections by name for the whole process, so they outlast the objects of a test.
    // Tests call this once their inner block has destroyed the context, windows and queries, and
    // before the temporary folders are deleted. As cleanup calls it again, it has to cope with
    // connections that are already closed or were never opened.
    void fermerConnexions() {
        FermerConnexion(QStringLiteral("DataEnvironment1"));
        FermerConnexion(QStringLiteral("ConnexionDBase"));
    }

private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // Several tests expect exactly one box, or none, so notes left by an earlier test or row would
    // make them fail.
    void init() { messages_.montres.clear(); }
    // A test that stops early leaves no connection open to the next one.
    void cleanup() { fermerConnexions(); }

    // A new database: the whole sequence in its order, the first-use window
    // with the United States' unit before the texts, then texts, timers, the
    // vehicle window; the getting-started window waits for a later start.
    void nouvelleBase() {
        // Declared outside the inner block so that the folders are removed last, after the
        // connections to the database file in them have been closed.
        QTemporaryDir home, donnees;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        QVERIFY(!CopierBaseInitiale(donnees).isEmpty());
        ecrirePoste(home.path(), donnees.path(), "ANG", 0);
        {
            Contexte c;
            c.Messages = &messages_;
            MDIForm1 f(c);
            DemarrageSuivi d(c, f);
            // The locale supplies the country for a first opening; United States is what leads to
            // "mi" in the checks below.
            d.definirLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            QString etapeVehicules;
            // A plain label serves as the vehicle window. The lambda runs inside executer and
            // copies the latest step name, which proves that the window is created during its own
            // step and not earlier. It captures locals by reference, so it must not be called
            // after this block.
            f.enregistrerFenetre("Frm_ListeVehicules", [&](MDIForm1&) -> QWidget* {
                etapeVehicules = d.etapes.last();
                return new QLabel;
            });
            QCOMPARE(d.executer(), Demarrage::Issue::Complete);
            QCOMPARE(d.etapes, toutesLesEtapes);
            // Both units are already "mi" when the first-use window opens, yet the menu title is
            // still the French one. The next check finds "Vehicles", so the texts were applied
            // after that window, as the record's language ANG requires.
            QCOMPARE(d.premiereUtilisation, (QStringList{"mi", "mi", QString::fromUtf8("Véhicules")}));
            QCOMPARE(f.menu("Mnu_Vehicules")->title(), QStringLiteral("Vehicles"));
            QCOMPARE(c.UniteDistance, QStringLiteral("mi"));
            QVERIFY(f.minuteries().TimerVerouillage.isActive() &&
                    f.minuteries().Tim_AjoutLocations.isActive());
            QVERIFY(!f.action("Mnu_Verouiller")->isEnabled());
            QCOMPARE(etapeVehicules, QStringLiteral("FenetreVehicules"));
            QVERIFY(f.fenetreOuverte("Frm_ListeVehicules"));
            // The first opening asks for the units only: getting started waits.
            QCOMPARE(d.grandesLignes, 0);
            QVERIFY(messages_.montres.isEmpty());
            // Both connections keep the database they work in, stamped by the upgrade.
            const std::optional<IdentiteBase> identite = IdentiteRetenue(c.ConnexionDBase());
            QVERIFY(identite && identite->cachet);
            // The second argument, false, fetches the connection without opening it, so the check
            // sees it in the state the start-up left it.
            QVERIFY(IdentiteRetenue(QSqlDatabase::database("DataEnvironment1", false)));
        }
        fermerConnexions();
    }

    // An existing database with user management on: no first-use window, the
    // login in lock mode before the vehicle window, the due lease payments added.
    void baseExistanteAvecGestionUsagers() {
        QTemporaryDir home, donnees;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        const QString fichier = CopierBaseDeTest(donnees);
        qint64 vehicule = 0;
        {
            // The database is prepared through its own context, which is closed before the
            // start-up opens the same file.
            Contexte prep;
            QVERIFY(OuvrirBaseDeTest(prep, fichier));
            QSqlQuery q(prep.ConnexionDBase());
            QVERIFY(q.exec("UPDATE ReglesCompil SET rcSecuriteActive = 1"));
            // A lease that began 14 days ago with a payment every 7 days has three due by today:
            // days -14, -7 and 0. The end date, 30 days ahead, does not cut the series short, and
            // the payment of day +7 is not due yet. A failed insert gives key 0, which the check
            // below rejects.
            vehicule =
                InsererEtCle(prep.ConnexionDBase(),
                             "INSERT INTO Vehicules (veAchatLocation, veAjoutAutoTransactLoc,"
                             " veTransactLocAPartirDe, veTransactLocJusqua, veNbreJoursEntreTransactLoc)"
                             " VALUES (2, 1, ?, ?, 7)",
                             {QDate::currentDate().addDays(-14), QDate::currentDate().addDays(30)}, "veNoSeq")
                    .value_or(0);
            QVERIFY(vehicule > 0);
            FermerBaseDeTest(prep);
        }
        ecrirePoste(home.path(), donnees.path(), "FRA", 0);
        {
            Contexte c;
            c.Messages = &messages_;
            MDIForm1 f(c);
            DemarrageSuivi d(c, f);
            // Declared after the start-up object because it holds a reference to its list of
            // steps.
            LoginNote login(d.etapes);
            f.definirServiceLogin(&login);
            QCOMPARE(d.executer(), Demarrage::Issue::Complete);
            // No vehicle window is registered in this test, and the full list is still expected:
            // the step is noted all the same.
            QCOMPARE(d.etapes, toutesLesEtapes);
            QVERIFY(d.premiereUtilisation.isEmpty());
            QCOMPARE(login.vu, QStringLiteral("Login modal=1 lock=1"));
            // Qt's own buttons speak the record's language.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
            // The lock was on when the login was shown and the fake login did not touch it, so the
            // start-up itself must clear it once the login returns.
            QVERIFY(!f.ModeVerrouillage);
            QVERIFY(f.action("Mnu_Verouiller")->isEnabled());
            QCOMPARE(d.grandesLignes, 1);
            QSqlQuery q(c.ConnexionDBase());
            q.prepare("SELECT COUNT(*) FROM Locations WHERE loNoVehicule = ?");
            q.addBindValue(vehicule);
            QVERIFY(q.exec() && q.next());
            // One row for each of the three due dates worked out above.
            QCOMPARE(q.value(0).toInt(), 3);
        }
        fermerConnexions();
    }

    // User management on in the database but no login window in this program:
    // it stays off rather than letting anybody in under a lock that cannot work.
    void gestionUsagersSansFenetreLogin() {
        QTemporaryDir home, donnees;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        const QString fichier = CopierBaseDeTest(donnees);
        {
            Contexte prep;
            QVERIFY(OuvrirBaseDeTest(prep, fichier));
            QSqlQuery q(prep.ConnexionDBase());
            QVERIFY(q.exec("UPDATE ReglesCompil SET rcSecuriteActive = 1"));
            FermerBaseDeTest(prep);
        }
        ecrirePoste(home.path(), donnees.path(), "FRA", 0);
        {
            Contexte c;
            c.Messages = &messages_;
            MDIForm1 f(c);
            // Unlike the test before, no login service is given to the main window. That is the
            // one condition that must turn SecuriteActive off here, although the database row says
            // 1.
            DemarrageSuivi d(c, f);
            QCOMPARE(d.executer(), Demarrage::Issue::Complete);
            QVERIFY(!c.SecuriteActive);
            QVERIFY(!f.action("Mnu_Verouiller")->isEnabled());
        }
        fermerConnexions();
    }

    // A base database of 4096-byte pages (made so by an earlier version, or
    // restored so): the start-up completes without a box, and the parts
    // window then reads long part numbers in their order, both ways.
    void basePetitesPages() {
        QTemporaryDir home, donnees;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        // The second argument asks for the page size; the other tests leave it at its default.
        QVERIFY(!CopierBaseInitiale(donnees, 4096).isEmpty());
        ecrirePoste(home.path(), donnees.path(), "ANG", 0);
        {
            Contexte c;
            c.Messages = &messages_;
            MDIForm1 f(c);
            DemarrageSuivi d(c, f);
            f.enregistrerFenetre("Frm_ListeVehicules", [](MDIForm1&) -> QWidget* { return new QLabel; });
            QCOMPARE(d.executer(), Demarrage::Issue::Complete);
            QCOMPARE(d.etapes, toutesLesEtapes);
            QStringList montres;
            for (const Message& m : std::as_const(messages_.montres))
                montres << m.titre + ": " + m.texte;
            QCOMPARE(montres, QStringList());

            // Numbers as long as the column holds, of characters of four
            // bytes, that differ only at their end; two parts share one.
            QString prefixe;
            // Each of these characters takes two units in a QString, so the prefix has size 498
            // for 249 characters. With the final letter a number has 250 characters, 997 bytes in
            // UTF-8, and a QString size of 499.
            for (int i = 0; i < 249; ++i)
                prefixe += QString::fromUtf8("\xF0\x9D\x94\xB8"); // U+1D538, four bytes in UTF-8
            QList<qint64> cles;
            // Inserted out of order on purpose of the check: a list in insertion order would read
            // B, A, C, A and could not pass for a sorted one. The keys are kept in the same order,
            // so cles[1] and cles[3] belong to the two parts that share a number.
            for (const QString& fin : {"B", "A", "C", "A"}) {
                cles << InsererEtCle(c.ConnexionDBase(), "INSERT INTO Pieces (piNumero) VALUES (?)",
                                     {prefixe + fin}, "piNoSeq")
                            .value_or(0);
                QVERIFY(cles.last() > 0);
            }
            Frm_Pieces pieces(c);
            pieces.charger();
            // Reads the rows afresh from the list's source at each call, so the same lambda serves
            // before and after the sort. Each row is cut down to last letter, length and key, for
            // example "A499#" followed by the key. The length shows that the number was read
            // whole, and the key tells the two equal numbers apart.
            const auto lues = [&pieces] {
                QStringList vues;
                for (int ligne = 0; ligne < pieces.lTotalRecords(); ++ligne) {
                    const QString numero = pieces.liste()->source()->valeur(ligne, 1).toString();
                    vues << numero.right(1) + QString::number(numero.size()) + QLatin1Char('#') +
                                pieces.liste()->source()->valeur(ligne, 7).toString();
                }
                return vues;
            };
            // Builds the expected form of a row from its final letter and its index in cles; the
            // added 1 is that letter.
            const auto vue = [&](const char* fin, int i) {
                return QString::fromLatin1(fin) + QString::number(prefixe.size() + 1) + QLatin1Char('#') +
                       QString::number(cles.at(i));
            };
            QCOMPARE(lues(), (QStringList{vue("A", 1), vue("A", 3), vue("B", 0), vue("C", 2)}));
            // The list is already in ascending order of column 1, so sorting on it again turns it
            // round. The two equal numbers swap as well, which makes the second list the exact
            // reverse of the first.
            pieces.liste()->trier(1);
            QCOMPARE(lues(), (QStringList{vue("C", 2), vue("B", 0), vue("A", 3), vue("A", 1)}));
        }
        fermerConnexions();
    }

    // The expected text is split into a beginning and an end because the database's own words
    // stand between them. Title and text are given separately for each language: the ESP row pairs
    // the title "Error!" with Spanish text.
    void echecMiseAJour_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::newRow("FRA") << "FRA"
                             << "Erreur!"
                             << QString::fromUtf8(
                                    "La mise à jour de la base de données s'est arrêtée à l'étape U1 :\n")
                             << "Le programme va se terminer.";
        QTest::newRow("ANG") << "ANG"
                             << "Error!"
                             << "The database update stopped at step U1:\n"
                             << "The program will now close.";
        QTest::newRow("ESP") << "ESP"
                             << "Error!"
                             << QString::fromUtf8(
                                    "La actualización de la base de datos se detuvo en el paso U1:\n")
                             << QString::fromUtf8("El programa se cerrará.");
    }

    // An upgrade that a step of it stops ends the start-up after one box in
    // the workstation's language that names the step and gives the
    // database's words; the start-up goes no further.
    void echecMiseAJour() {
        QFETCH(QString, langue);
        QFETCH(QString, titre);
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QTemporaryDir home, donnees;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        const QString fichier = CopierBaseInitiale(donnees);
        {
            Contexte prep;
            QVERIFY(OuvrirBaseDeTest(prep, fichier));
            // Takes the name of the parts' primary key, which the first step creates.
            QSqlQuery q(prep.ConnexionDBase());
            // Constraint names are unique within the database, so the upgrade's attempt to create
            // PK_PIECES is refused.
            QVERIFY(
                q.exec("CREATE TABLE Bloqueur (x INTEGER NOT NULL, CONSTRAINT PK_PIECES PRIMARY KEY (x))"));
            FermerBaseDeTest(prep);
        }
        ecrirePoste(home.path(), donnees.path(), langue, 0);
        {
            Contexte c;
            c.Messages = &messages_;
            MDIForm1 f(c);
            DemarrageSuivi d(c, f);
            QCOMPARE(d.executer(), Demarrage::Issue::BaseIllisible);
            // The failing step is the last one noted, so neither the rules nor any later step was
            // started.
            QCOMPARE(d.etapes.last(), QStringLiteral("MiseAJour"));
            QCOMPARE(messages_.montres.size(), 1);
            const Message& m = messages_.montres.first();
            QCOMPARE(m.titre, titre);
            QVERIFY2(m.texte.startsWith(debut), qPrintable(m.texte));
            QVERIFY2(m.texte.endsWith(fin), qPrintable(m.texte));
            // The database's words, as the engine gave them: the name it refused.
            QVERIFY2(m.texte.contains("PK_PIECES"), qPrintable(m.texte));
        }
        fermerConnexions();
    }

    void secondeInstance_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("message");
        QTest::newRow("FRA") << "FRA"
                             << QString::fromUtf8(
                                    "L'application est déjà ouverte.  Le programme va se terminer.  "
                                    "Vérifier dans le gestionnaire des tâches si Rovantis est en "
                                    "cours d'exécution.  Si oui, terminez ce processus et relancez "
                                    "l'application. ");
        QTest::newRow("SER")
            << "SER"
            << "Program je vec pokrenut. Potrazite Kelvaro u Windows Task Manager-u. Ukoliko je "
               "aktivan, zaustavite ga pa ponovo pokrenite aplikaciju";
        QTest::newRow("LA2: silent") << "LA2"
                                     << "";
    }
    // The message follows the workstation record, not the locale, and nothing
    // touches the database.
    void secondeInstance() {
        QFETCH(QString, langue);
        QFETCH(QString, message);
        QTemporaryDir home;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        // The record names the home folder as its database folder, and no database was copied
        // there. The test can only succeed if the start-up ends before it needs one.
        ecrirePoste(home.path(), home.path(), langue, -1);
        // Plays the first instance by holding the lock file. It has to stay alive until executer
        // has returned, as its destructor releases the lock. The 0 means that tryLock does not
        // wait.
        QLockFile autre(home.filePath("Rovantis.lock"));
        QVERIFY(autre.tryLock(0));

        Contexte c;
        c.Messages = &messages_;
        MDIForm1 f(c);
        DemarrageSuivi d(c, f);
        // Spanish matches none of the rows, so a message chosen by the locale instead of the
        // record would be noticed.
        d.definirLocale(QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(d.executer(), Demarrage::Issue::SecondeInstance);
        QCOMPARE(d.etapes.last(), QStringLiteral("InstanceUnique"));
        QVERIFY(!c.ConnexionDBase().isOpen());
        // An empty expected message means that no box at all may appear; the start-up must still
        // end as a second instance.
        if (message.isEmpty()) {
            QVERIFY(messages_.montres.isEmpty());
        } else {
            QCOMPARE(messages_.montres.size(), 1);
            QCOMPARE(messages_.montres.first().texte, message);
        }
    }

    // A workstation record holding bytes this program never wrote: asked in
    // the locale's language, the user keeps it aside and starts from the
    // defaults, or ends the start-up with the file untouched.
    void posteEndommage_data() {
        QTest::addColumn<bool>("accepte");
        QTest::newRow("start from the defaults") << true;
        QTest::newRow("end the start-up") << false;
    }
    void posteEndommage() {
        QFETCH(bool, accepte);
        QTemporaryDir home;
        qputenv("ROVANTIS_HOME", home.path().toLocal8Bit());
        const QString chemin = CheminConfigPoste(home.path());
        // Fills the file with a fixed pattern: 11, 48, 85 and so on, wrapping at 256, so index 7
        // gives 270 - 256 = 14. As 37 is odd, 256 bytes in a row hold every value once. Being
        // repeatable, the bytes can be compared one by one at the end.
        QByteArray dechets(TailleConfigPoste, '\0');
        for (int i = 0; i < dechets.size(); ++i)
            dechets[i] = static_cast<char>((i * 37 + 11) % 256);
        {
            // The block closes the file, and so writes it out, before the start-up reads it.
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dechets);
        }
        // The answer must be set before executer, because the question is asked while it runs.
        messages_.repondre(accepte ? ReponseMessage::Oui : ReponseMessage::Non);
        FenetreConnexionAnnulee connexion;

        Contexte c;
        c.Messages = &messages_;
        MDIForm1 f(c);
        DemarrageSuivi d(c, f);
        d.definirLocale(QLocale(QLocale::French, QLocale::France));
        d.definirDemandeConnexion(&connexion);
        // Accepting lets the start-up go on with defaults until the cancelled settings window
        // stops it, hence SansConnexion. Refusing ends it at the record itself.
        QCOMPARE(d.executer(), accepte ? Demarrage::Issue::SansConnexion : Demarrage::Issue::PosteIllisible);
        QCOMPARE(messages_.montres.size(), 1);
        const Message& question = messages_.montres.first();
        // arg replaces both places marked %1, so the path appears once as the damaged file and
        // once with ".endommage" added, the name checked below.
        QCOMPARE(
            question.texte,
            QString("Le fichier des paramètres du poste %1 est endommagé : il ne contient pas des paramètres "
                    "écrits par ce logiciel. Repartir des paramètres par défaut? Le fichier endommagé sera "
                    "conservé sous le nom %1.endommage.")
                .arg(chemin));
        QCOMPARE(question.boutons, BoutonsMessage::OuiNon);
        const QString garde = chemin + ".endommage";
        // The original bytes must survive either way: under the new name if the user accepted, in
        // place if not. The copy may exist only in the first case.
        QFile gardee(accepte ? garde : chemin);
        QVERIFY(gardee.open(QIODevice::ReadOnly));
        QCOMPARE(gardee.readAll(), dechets);
        QCOMPARE(QFile::exists(garde), accepte);
        if (accepte) {
            // The defaults of a new record, in the locale's language; the
            // connection settings window shows them, not the garbage.
            QCOMPARE(connexion.vus, QStringList{"(local)|" + home.path() + " Data"});
            QCOMPARE(c.CodeLangue, QString("FRA"));
        }
    }

    // In the first three rows the unit before differs from the one expected, so leaving it
    // unchanged would fail. A missing country gives "km" like France. The EDN04 row sets both the
    // indicator and a country, and alone expects another currency.
    void premiereOuverture_data() {
        QTest::addColumn<QString>("pays");
        QTest::addColumn<bool>("edn04");
        QTest::addColumn<QString>("distanceAvant");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("devise");
        QTest::newRow("United States") << "United States" << false << "km"
                                       << "mi"
                                       << "$";
        QTest::newRow("France") << "France" << false << "mi"
                                << "km"
                                << "$";
        QTest::newRow("no country") << "" << false << "mi"
                                    << "km"
                                    << "$";
        QTest::newRow("EDN04") << "Vietnam" << true << "km"
                               << "km"
                               << "VND";
    }
    void premiereOuverture() {
        QFETCH(QString, pays);
        QFETCH(bool, edn04);
        QFETCH(QString, distanceAvant);
        QFETCH(QString, distance);
        QFETCH(QString, devise);
        QTemporaryDir donnees;
        Contexte c;
        QVERIFY(OuvrirBaseDeTest(c, CopierBaseDeTest(donnees)));
        QSqlQuery q(c.ConnexionDBase());
        q.prepare("UPDATE ReglesCompil SET rcUniteDist = ?");
        q.addBindValue(distanceAvant);
        QVERIFY(q.exec());
        // Memory and database start from the same old unit, so the checks below show that both
        // were updated.
        c.UniteDistance = distanceAvant;
        c.UniteDevise = QStringLiteral("$");
        c.Indicateurs.fixer("EDN04", edn04);
        QVERIFY(AppliquerPremiereOuverture(c, pays));
        QCOMPARE(c.UniteDistance, distance);
        QCOMPARE(c.UniteDevise, devise);
        // Reads the rules back from the database, since the values in the context alone would not
        // prove that they were stored.
        QVERIFY(q.exec("SELECT rcUniteDist, rcUniteDevise FROM ReglesCompil") && q.next());
        QCOMPARE(q.value(0).toString(), distance);
        QCOMPARE(q.value(1).toString(), devise);
        // Releases the open result set before the connection under it is closed; the query object
        // itself lives on to the end of the function.
        q.finish();
        FermerBaseDeTest(c);
    }
};

// Supplies main with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDemarrage)
#include "TestDemarrage.moc"
