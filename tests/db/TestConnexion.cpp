// The connection loop on the embedded engine and on a private Firebird
// server: the connection string shown, the settings window on a refusal, the
// password switch, and the errors that end the application.
#include "support/BaseDeTest.h"

#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/BoucleConnexion.h"
#include "db/Connexion.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/DonneesInstallation.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// Stands in for Frm_InfoConnexion: notes the values and the kind of refusal it
// was shown and answers with the folder to save, or cancels when it has no
// answer left.
class FenetreScriptee : public DemandeInfoConnexion {
public:
    bool demander(Contexte& c, const RefusConnexion& refus) override {
        vus << TexteChamp(c.ConfigPosteCourant.NomServeur) + QLatin1Char('|') +
                   TexteChamp(c.ConfigPosteCourant.CheminDBase);
        genres << refus.genre;
        if (reponses.isEmpty()) return false;
        c.ConfigPosteCourant.CheminDBase = reponses.takeFirst();
        return true;
    }
    QStringList vus;
    QList<GenreRefus> genres;
    QStringList reponses;
};

} // namespace

class TestConnexion : public QObject {
    Q_OBJECT

    QTemporaryDir installation_; // CheminApplication: Installation.ini, ConfigPoste.cfg
    QTemporaryDir donnees_;      // a copy of the test database
    Contexte contexte_;
    MessagesScriptes messages_;
    FenetreScriptee fenetre_;

    void ecrireMotsPasse(const QString& defaut, const QString& alternatif) {
        QFile ini(installation_.path() + QStringLiteral("/Installation.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[Firebird]\nMotPasseDefaut=%1\nMotPasseAlternatif=%2\n")
                      .arg(defaut, alternatif)
                      .toUtf8());
    }

    IssueConnexion connecter(const QString& pilote = QStringLiteral("QIBASE")) {
        const DonneesInstallation installation = DonneesInstallation::charger(installation_.path());
        contexte_.MotPasseSYSDBA = installation.motPasseDefaut();
        return ConnecterBase(contexte_, installation, fenetre_, pilote);
    }

    ConfigPoste configEnregistree() const {
        QFile f(CheminConfigPoste(installation_.path()));
        return f.open(QIODevice::ReadOnly) ? DecoderConfigPoste(f.readAll()) : ConfigPoste();
    }

    ServeurDeTest serveur() {
        const ServeurDeTest s = ServeurFirebirdDeTest();
        if (!s.disponible) qWarning() << "private Firebird server unavailable:" << s.raison;
        return s;
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(!CopierBaseDeTest(donnees_).isEmpty());
    }

    void init() {
        contexte_ = Contexte();
        contexte_.CheminApplication = installation_.path();
        contexte_.CodeLangue = QStringLiteral("FRA");
        contexte_.TitreApplication = QStringLiteral("Rovantis");
        contexte_.Messages = &messages_;
        contexte_.ConfigPosteCourant.NomServeur = ServeurLocal;
        contexte_.ConfigPosteCourant.CheminDBase = donnees_.path();
        messages_.montres.clear();
        fenetre_ = FenetreScriptee();
        const QString config = CheminConfigPoste(installation_.path());
        QVERIFY2(!QFile::exists(config) || QFile::remove(config), qPrintable("cannot remove " + config));
        ecrireMotsPasse(QStringLiteral("defaut-refuse"), QStringLiteral("alternatif-refuse"));
        // The tests take the one copy in turns, embedded and through the
        // server: two engines, each taking the file for its process alone.
        // The one of the test before must have let it go.
        const QString tenu = LibererFichierBase(CheminFichierBase(donnees_.path()));
        QVERIFY2(tenu.isEmpty(), qPrintable(tenu));
    }

    void cleanup() { FermerConnexion(contexte_.NomConnexion); }

    void chaineConnexion_data() {
        QTest::addColumn<QString>("serveur");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("chaine");
        QTest::newRow("embedded") << "(local)"
                                  << "/srv/Data"
                                  << "DRIVER=Firebird/InterBase(r) driver; UID=SYSDBA; PWD=********; "
                                     "DBNAME=/srv/Data/ROVANTIS.FDB; ";
        QTest::newRow("server") << "SRV1"
                                << "/base"
                                << "DRIVER=Firebird/InterBase(r) driver; UID=SYSDBA; PWD=********; "
                                   "DBNAME=SRV1:/base/ROVANTIS.FDB;";
    }

    // The string is for display: it never holds the password.
    void chaineConnexion() {
        QFETCH(QString, serveur);
        QFETCH(QString, dossier);
        QFETCH(QString, chaine);
        QCOMPARE(ConstruireChaineConnexion(serveur, dossier), chaine);
    }

    void connexionLocale() {
        QCOMPARE(connecter(), IssueConnexion::Connectee);
        QVERIFY(fenetre_.vus.isEmpty());
        QVERIFY(messages_.montres.isEmpty());
        QCOMPARE(contexte_.CheminDBaseActif, donnees_.path());
        QSqlQuery q(contexte_.ConnexionDBase());
        QVERIFY(q.exec("SELECT rcUniteDist FROM ReglesCompil") && q.next());
        QVERIFY(!QFile::exists(CheminConfigPoste(installation_.path())));
    }

    // A ";" or "=" in the folder stays part of the folder.
    void dossierAvecSeparateurs() {
        QTemporaryDir parent;
        const QString dossier = parent.path() + QStringLiteral("/Flotte; DBNAME=/x=y");
        QVERIFY(QDir().mkpath(dossier));
        QVERIFY(QFile::copy(CheminFichierBase(donnees_.path()), CheminFichierBase(dossier)));
        contexte_.ConfigPosteCourant.CheminDBase = dossier;
        QCOMPARE(connecter(), IssueConnexion::Connectee);
        QCOMPARE(contexte_.ConnexionDBase().databaseName(), CheminFichierBase(dossier));
        QVERIFY(contexte_.ChaineConnexion.endsWith("DBNAME=" + CheminFichierBase(dossier) + "; "));
    }

    // The window shows the values that failed; what it saves is written to
    // ConfigPoste.cfg before the next attempt.
    void dossierErrone() {
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
        fenetre_.reponses << QStringLiteral("/encore/ailleurs") << donnees_.path();
        QCOMPARE(connecter(), IssueConnexion::Connectee);
        QCOMPARE(fenetre_.vus, QStringList({"(local)|/nulle/part", "(local)|/encore/ailleurs"}));
        QCOMPARE(TexteChamp(configEnregistree().CheminDBase), donnees_.path());
        QCOMPARE(TexteChamp(configEnregistree().NomServeur), QStringLiteral("(local)"));
        QVERIFY(messages_.montres.isEmpty());
    }

    // The embedded engine ends its message with the system's words for a
    // missing file, in the desktop's language: under a French desktop the
    // folder is still one for the settings window alone, with no message.
    void dossierErroneSousBureauFrancais() {
        const QByteArray avant = std::setlocale(LC_MESSAGES, nullptr);
        const auto retablir = qScopeGuard([&] { std::setlocale(LC_MESSAGES, avant.constData()); });
        if (!std::setlocale(LC_MESSAGES, "fr_FR.UTF-8"))
            QSKIP("the locale fr_FR.UTF-8 is not on this machine (scripts/install-deps --tests makes it)");
        QVERIFY(!QString::fromLocal8Bit(std::strerror(ENOENT)).contains("No such file"));
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
        QCOMPARE(connecter(), IssueConnexion::Abandonnee);
        QCOMPARE(fenetre_.genres, QList<GenreRefus>{GenreRefus::FichierIntrouvable});
        QVERIFY(messages_.montres.isEmpty());
    }

    // A file the engine refuses for what it is, not for where it is: its
    // reason is shown before the settings window, every time, and the file
    // is left as it was. An older on-disk format says how to convert it.
    void refusDuMoteur_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("moteur");
        const QString refusee =
            "La base de données %1 n'a pas pu être ouverte. Raison donnée par Firebird :\n\n";
        QTest::newRow("older on-disk format")
            << "ods11"
            << "La base de données %1 a été créée par une version plus ancienne de Firebird et ne peut pas "
               "être "
               "ouverte telle quelle. Elle doit être convertie avec les outils de Firebird : une sauvegarde "
               "avec gbak sur l'ancienne version, puis une restauration avec gbak sur la version actuelle."
            << "unsupported on-disk structure for file %1; found 11.0, support 12.";
        QTest::newRow("newer on-disk format") << "ods13" << refusee << "found 13.0, support 12.";
        QTest::newRow("not a database") << "texte" << refusee << "";
        QTest::newRow("truncated") << "tronque" << refusee << "";
        QTest::newRow("pages overwritten") << "ecrase" << refusee << "";
        // The system's words, in the desktop's language.
        QTest::newRow("no permission")
            << "droits" << refusee << QString::fromLocal8Bit(std::strerror(EACCES));
    }
    void refusDuMoteur() {
        QFETCH(QString, cas);
        QFETCH(QString, debut);
        QFETCH(QString, moteur);
        if (cas == "droits" && ::geteuid() == 0) QSKIP("root reads every file");
        QTemporaryDir dossier;
        const QString fichier = CheminFichierBase(dossier.path());
        QFile source(CheminFichierBase(donnees_.path()));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray contenu = source.readAll();
        if (cas == "ods11") contenu[18] = 11;
        if (cas == "ods13") contenu[18] = 13;
        if (cas == "texte") contenu = "[Firebird]\nnot a database\n";
        if (cas == "tronque") contenu.truncate(contenu.size() / 3);
        if (cas == "ecrase") contenu.replace(0, 16384, QByteArray(16384, 'x'));
        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        if (cas == "droits") QVERIFY(QFile::setPermissions(fichier, QFileDevice::WriteOwner));
        contexte_.ConfigPosteCourant.CheminDBase = dossier.path();
        fenetre_.reponses << dossier.path();

        QCOMPARE(connecter(), IssueConnexion::Abandonnee);
        QCOMPARE(fenetre_.vus.size(), 2); // the same reason before each window
        QCOMPARE(messages_.montres.size(), 2);
        for (const Message& m : messages_.montres) {
            QVERIFY2(m.texte.startsWith(debut.arg(fichier)), qPrintable(m.texte));
            QVERIFY2(m.texte.contains(moteur.contains("%1") ? moteur.arg(fichier) : moteur),
                     qPrintable(m.texte));
            QVERIFY(m.texte.size() > debut.arg(fichier).size()); // the engine's own words follow
            QCOMPARE(m.icone, IconeMessage::Erreur);
        }
        QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile apres(fichier);
        QVERIFY(apres.open(QIODevice::ReadOnly));
        QCOMPARE(apres.readAll(), contenu);
    }

    // Only the engine's reason decides: a missing file or an unreachable
    // server is for the settings window alone, as is a refused login.
    void classementDesRefus_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("genre");
        QTest::newRow("login")
            << "Your user name and password are not defined. Ask your database administrator to set up a "
               "Firebird login."
            << int(GenreRefus::Identifiants);
        QTest::newRow("missing file")
            << "I/O error during \"open\" operation for file \"/x/ROVANTIS.FDB\"\nError while trying to open "
               "file\nNo such file or directory"
            << int(GenreRefus::FichierIntrouvable);
        QTest::newRow("no server")
            << "Unable to complete network request to host \"srv\".\nFailed to establish a connection."
            << int(GenreRefus::ServeurInjoignable);
        QTest::newRow("unknown host")
            << "Unable to complete network request to host \"srv.invalid\". - Failed to locate host machine. "
               "- "
               "The specified name was not found in the hosts file or Domain Name Services."
            << int(GenreRefus::ServeurInjoignable);
        QTest::newRow("older format")
            << "unsupported on-disk structure for file /x/ROVANTIS.FDB; found 10.1, support 12.2"
            << int(GenreRefus::FormatAncien);
        QTest::newRow("newer format")
            << "unsupported on-disk structure for file /x/ROVANTIS.FDB; found 13.0, support 12.2"
            << int(GenreRefus::Moteur);
        QTest::newRow("corrupt") << "database file appears corrupt ()\nwrong page type"
                                 << int(GenreRefus::Moteur);
    }
    void classementDesRefus() {
        QFETCH(QString, texte);
        QFETCH(int, genre);
        QCOMPARE(int(ClasserRefus(QSqlError(QString(), texte, QSqlError::ConnectionError, "-902"))), genre);
    }

    void annulation() {
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
        QCOMPARE(connecter(), IssueConnexion::Abandonnee);
        QCOMPARE(fenetre_.vus.size(), 1);
        QVERIFY(!QFile::exists(CheminConfigPoste(installation_.path())));
        QVERIFY(!contexte_.ConnexionDBase().isOpen());
    }

    void erreurFatale_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("indice");
        QTest::newRow("FRA") << "FRA"
                             << "L'application semble déjà ouverte.  Le programme va se terminer.";
        QTest::newRow("ANG") << "ANG"
                             << "Program seems to be already running.";
        QTest::newRow("SER") << "SER"
                             << "Program je vec pokrenut. Potrazite Kelvaro u task menadzeru.";
        QTest::newRow("LA2") << "LA2"
                             << "";
    }

    // A driver that cannot be loaded: the connection string with the error,
    // then the hint in the workstation's language (none for LA2), and the end.
    void erreurFatale() {
        QFETCH(QString, langue);
        QFETCH(QString, indice);
        contexte_.CodeLangue = langue;
        QCOMPARE(connecter(QStringLiteral("QPILOTEABSENT")), IssueConnexion::Erreur);
        QVERIFY(fenetre_.vus.isEmpty());
        QCOMPARE(messages_.montres.size(), indice.isEmpty() ? 1 : 2);
        const QString premier = messages_.montres.first().texte;
        QVERIFY2(premier.startsWith("Connection String : DRIVER=Firebird/InterBase(r) driver; UID=SYSDBA; "
                                    "PWD=********; DBNAME=" +
                                    CheminFichierBase(donnees_.path()) + "; , Error : "),
                 qPrintable(premier));
        QVERIFY(premier.contains("QPILOTEABSENT"));
        QVERIFY(!premier.contains("defaut-refuse"));
        if (!indice.isEmpty()) {
            QVERIFY(messages_.montres.at(1).texte.startsWith(indice));
            QCOMPARE(messages_.montres.at(1).titre, langue == "SER" ? QStringLiteral("Kelvaro") : "Rovantis");
        }
    }

    // The server knows only the alternative password: one silent switch,
    // which the report connection then uses too.
    void motPasseAlternatif() {
        const ServeurDeTest s = serveur();
        if (!s.disponible) QSKIP("no private Firebird server");
        ecrireMotsPasse(QStringLiteral("defaut-refuse"), s.motPasse);
        contexte_.ConfigPosteCourant.NomServeur = s.hote;
        QCOMPARE(connecter(), IssueConnexion::Connectee);
        QCOMPARE(contexte_.MotPasseSYSDBA, s.motPasse);
        QVERIFY(fenetre_.vus.isEmpty());
        QVERIFY(messages_.montres.isEmpty());
        QVERIFY(contexte_.ChaineConnexion.endsWith("DBNAME=" + s.hote + ":" +
                                                   CheminFichierBase(donnees_.path()) + ";"));
        QVERIFY(OuvrirConnexionSecondaire(contexte_, QStringLiteral("DataEnvironment1")));
        FermerConnexion(QStringLiteral("DataEnvironment1"));
    }

    // Both passwords refused: one switch only, then the settings window like
    // any other refusal, and the user's cancel ends the loop.
    void deuxMotsPasseRefuses() {
        const ServeurDeTest s = serveur();
        if (!s.disponible) QSKIP("no private Firebird server");
        contexte_.ConfigPosteCourant.NomServeur = s.hote;
        QCOMPARE(connecter(), IssueConnexion::Abandonnee);
        QCOMPARE(fenetre_.vus, QStringList{s.hote + "|" + donnees_.path()});
        QCOMPARE(fenetre_.genres, QList<GenreRefus>{GenreRefus::Identifiants});
        QCOMPARE(contexte_.MotPasseSYSDBA, QStringLiteral("alternatif-refuse"));
        QVERIFY(messages_.montres.isEmpty());
    }

    void dossierErroneSurServeur() {
        const ServeurDeTest s = serveur();
        if (!s.disponible) QSKIP("no private Firebird server");
        ecrireMotsPasse(s.motPasse, QStringLiteral("alternatif-refuse"));
        contexte_.ConfigPosteCourant.NomServeur = s.hote;
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
        fenetre_.reponses << donnees_.path();
        QCOMPARE(connecter(), IssueConnexion::Connectee);
        QCOMPARE(fenetre_.vus, QStringList{s.hote + "|/nulle/part"});
        QCOMPARE(fenetre_.genres, QList<GenreRefus>{GenreRefus::FichierIntrouvable});
        QCOMPARE(contexte_.MotPasseSYSDBA, s.motPasse);
        QCOMPARE(TexteChamp(configEnregistree().CheminDBase), donnees_.path());
        QCOMPARE(TexteChamp(configEnregistree().NomServeur), s.hote);
    }
};

QTEST_GUILESS_MAIN(TestConnexion)
#include "TestConnexion.moc"
