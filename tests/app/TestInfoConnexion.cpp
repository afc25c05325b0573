// The connection settings window: its texts, what it saves, the contact
// button, the server installation hint, and the window in the connection loop
// with the reason of each refusal, on the embedded engine and on a private
// Firebird server.
#include "support/BaseDeTest.h"

#include "app/Frm_InfoConnexion.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/BoucleConnexion.h"
#include "db/Connexion.h"
#include "settings/ConfigPosteFichier.h"
#include "settings/DonneesInstallation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// The .invalid top-level domain is reserved and never resolves, so the name lookup itself fails
// and no real host is contacted. The same name is later searched for in the engine's words.
const QString HoteInconnu = QStringLiteral("rovantis-absent.invalid");

// Replaces the installation's password file. It has to run before boucle, which loads the file
// when it starts. Truncate matters because raisonDuRefus rewrites the file in the same folder for
// each case.
void ecrireMotsPasse(const QString& installation, const QString& defaut, const QString& alternatif) {
    QFile ini(installation + QStringLiteral("/Installation.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Passing both passwords to a single arg call substitutes them in one pass, so a password that
    // itself contained %2 would not be expanded again.
    ini.write(QStringLiteral("[Firebird]\nMotPasseDefaut=%1\nMotPasseAlternatif=%2\n")
                  .arg(defaut, alternatif)
                  .toUtf8());
}

// A port of 127.0.0.1 on which nothing listens: one the system had just
// given out and that was closed again.
QString PortFerme() {
    // Port 0 lets the system pick a free port. The listener is a local, so it is closed as the
    // function returns, after its number has been read.
    QTcpServer ecoute;
    // An empty string stands for failure; raisonDuRefus checks for it before building a server
    // name from the port.
    if (!ecoute.listen(QHostAddress::LocalHost, 0)) return {};
    return QString::number(ecoute.serverPort());
}

} // namespace

// The tests share one context, one message recorder and one fake URL opener, which init puts back
// to a known state. Each test sets the context first, then builds the window on it, finds the
// widgets by object name and clicks them as a user would. Tests of the connection loop go further:
// the window there is modal and blocks the caller, so a timer set beforehand has to answer it.
class TestInfoConnexion : public QObject {
    Q_OBJECT

    Contexte contexte_;
    // The context holds a pointer to this recorder, so messages are stored in montres instead of
    // waiting for a user. Tests read it to prove that a message was shown, or that none was.
    MessagesScriptes messages_;
    // The addresses the window asked to open, in order. No browser is started.
    QList<QUrl> ouvertes_;
    // What the fake opener answers; false plays a desktop that cannot open the page.
    bool ouvertureReussit_ = true;

    // The returned function captures this object, not copies of its fields, so ouvertureReussit_
    // is read at the moment of the click and the addresses land in the list the test checks.
    Frm_InfoConnexion::OuvrirUrl ouvreur() {
        return [this](const QUrl& url) {
            ouvertes_ << url;
            return ouvertureReussit_;
        };
    }

    // Searches the whole tree below the window for a child with both this type and this object
    // name, and gives null if there is none. The names are therefore a contract with the window:
    // renaming a widget there means changing it here.
    template <typename T> static T* enfant(QWidget& fenetre, const char* nom) {
        return fenetre.findChild<T*>(QLatin1String(nom));
    }

    // What the settings window showed each time the connection loop opened it.
    struct Vue {
        bool raisonVisible = false;
        QString raison;
        QString serveur;
        QString dossier;
    };

    // Runs the connection loop with the real window, the passwords and the
    // record of the installation folder `installation`. `repondre` may fill
    // the n-th window (from 0) and says whether to save it; a window it does
    // not save is cancelled.
    IssueConnexion boucle(const QString& installation, QList<Vue>& vues,
                          const std::function<bool(Frm_InfoConnexion&, int)>& repondre = {}) {
        // The connection loop and the tests must agree on this folder: saisieConservee reads the
        // workstation record back from it afterwards.
        contexte_.CheminApplication = installation;
        // ConnecterBase does not return while its window is open, so the answer has to come from
        // inside the window's own event loop. A repeating timer does that for as many windows as
        // the loop opens, and stops when this local is destroyed.
        QTimer veille;
        veille.setInterval(10);
        connect(&veille, &QTimer::timeout, this, [&] {
            auto* fenetre = qobject_cast<Frm_InfoConnexion*>(QApplication::activeModalWidget());
            // A tick may find no modal window yet, or one already handled. The mark is a dynamic
            // property on the window itself; a new window lacks it, and an unset property reads as
            // false.
            if (!fenetre || fenetre->property("vue").toBool()) return;
            fenetre->setProperty("vue", true);
            QLabel* raison = enfant<QLabel>(*fenetre, "Lbl_Raison");
            // The view is recorded before repondre runs, so it holds what the window proposed and
            // not what the test then typed. A missing reason label counts as hidden with an empty
            // text.
            vues << Vue{raison && raison->isVisibleTo(fenetre), raison ? raison->text() : QString(),
                        enfant<QLineEdit>(*fenetre, "Txt_NomServeur")->text(),
                        enfant<QLineEdit>(*fenetre, "Txt_CheminDBase")->text()};
            // The view was just appended, so the size minus one is this window's index: 0 for the
            // first, 1 for the second. Without a repondre function the result is false and the
            // window is cancelled.
            const bool enregistrer = repondre && repondre(*fenetre, int(vues.size()) - 1);
            // The click closes the window, which lets ConnecterBase go on: a new attempt after
            // saving, the end of the loop after cancelling.
            enfant<QPushButton>(*fenetre, enregistrer ? "Cmd_Enreg" : "Cmd_Annuler")->click();
        });
        veille.start();
        DemandeInfoConnexionQt demande(ouvreur());
        const DonneesInstallation donnees = DonneesInstallation::charger(installation);
        // The context must hold the default password before the first attempt. The installation
        // data goes along as well, since it carries the alternative one.
        contexte_.MotPasseSYSDBA = donnees.motPasseDefaut();
        return ConnecterBase(contexte_, donnees, demande);
    }

private slots:
    void initTestCase() { PreparerVerrouFirebird(); }

    // Qt Test calls this before each test and again before each data row, so a language or flag
    // set by one row does not reach the next.
    void init() {
        // The whole context is replaced, the message pointer included, so the lines below must
        // follow this one.
        contexte_ = Contexte();
        contexte_.Messages = &messages_;
        contexte_.CodeLangue = QStringLiteral("FRA");
        // The trailing spaces imitate a padded, fixed-width record field; enregistrerEtAnnuler
        // checks that the box shows the value without them.
        contexte_.ConfigPosteCourant.NomServeur = QStringLiteral("(local)   ");
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/srv/Rovantis Data    ");
        contexte_.Coordonnees.NomDistributeur = QStringLiteral("Quellon Soft");
        contexte_.Coordonnees.SupportFR = QStringLiteral("https://www.quellonsoft.example/fr/support.html");
        contexte_.Coordonnees.SupportAN = QStringLiteral("https://www.quellonsoft.example/support.html");
        contexte_.Coordonnees.CourrielSupport = QStringLiteral("aide@distributeur.example");
        messages_.montres.clear();
        ouvertes_.clear();
        ouvertureReussit_ = true;
    }

    // Runs after failed tests too. The connection is found by the name held in the context, so it
    // must be closed before the next init replaces that context.
    void cleanup() { FermerConnexion(contexte_.NomConnexion); }

    void textes_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("enregistrer");
        QTest::addColumn<QString>("serveur");
        QTest::newRow("FRA") << "FRA"
                             << "Informations de connexion"
                             << "Enregistrer"
                             << "Nom du serveur de données :";
        QTest::newRow("ANG") << "ANG"
                             << "Connection to database"
                             << "Save"
                             << "Data server name :";
        QTest::newRow("ALB") << "ALB"
                             << "Lidhja me Databazë"
                             << "Ruaj"
                             << "Emri i serverit me të dhëna :";
        // LA2 has no texts of its own in this window, so the French ones are expected.
        QTest::newRow("LA2") << "LA2"
                             << "Informations de connexion"
                             << "Enregistrer"
                             << "Nom du serveur de données :";
    }

    void textes() {
        QFETCH(QString, langue);
        QFETCH(QString, titre);
        QFETCH(QString, enregistrer);
        QFETCH(QString, serveur);
        // Set before the window is built, since the texts are checked right after construction
        // with no further call.
        contexte_.CodeLangue = langue;
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        QCOMPARE(fenetre.windowTitle(), titre);
        QCOMPARE(enfant<QPushButton>(fenetre, "Cmd_Enreg")->text(), enregistrer);
        QCOMPARE(enfant<QLabel>(fenetre, "Label2")->text(), serveur);
        QVERIFY(!enfant<QLabel>(fenetre, "Label1")->text().isEmpty());
    }

    // The boxes show the record trimmed; Enregistrer keeps what was typed,
    // trimmed and cut to the record's widths, Annuler keeps nothing.
    void enregistrerEtAnnuler() {
        {
            // The inner block destroys the cancelled window before the second one is built on the
            // same context, which shows that the cancelled text does not come back.
            Frm_InfoConnexion fenetre(contexte_, ouvreur());
            QCOMPARE(enfant<QLineEdit>(fenetre, "Txt_NomServeur")->text(), QStringLiteral("(local)"));
            QCOMPARE(enfant<QLineEdit>(fenetre, "Txt_CheminDBase")->text(),
                     QStringLiteral("/srv/Rovantis Data"));
            enfant<QLineEdit>(fenetre, "Txt_NomServeur")->setText(QStringLiteral("  srv-flotte/3051 "));
            enfant<QLineEdit>(fenetre, "Txt_CheminDBase")->setText(QStringLiteral(" /data/flotte "));
            enfant<QPushButton>(fenetre, "Cmd_Annuler")->click();
            QCOMPARE(fenetre.result(), int(QDialog::Rejected));
            // TexteChamp is needed here because the untouched record still has its padding. After
            // saving, the value is compared directly, which proves that it was stored trimmed.
            QCOMPARE(TexteChamp(contexte_.ConfigPosteCourant.NomServeur), QStringLiteral("(local)"));
        }
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        enfant<QLineEdit>(fenetre, "Txt_NomServeur")->setText(QStringLiteral("  srv-flotte/3051 "));
        // The text is 307 characters long: 7 for the space and "/data/", then 300 letters. The box
        // keeps the first 250, so 243 letters remain, and trimming the space leaves a path of 249.
        enfant<QLineEdit>(fenetre, "Txt_CheminDBase")->setText(" /data/" + QString(300, 'd'));
        enfant<QPushButton>(fenetre, "Cmd_Enreg")->click();
        QCOMPARE(fenetre.result(), int(QDialog::Accepted));
        QCOMPARE(contexte_.ConfigPosteCourant.NomServeur, QStringLiteral("srv-flotte/3051"));
        // The box takes 250 characters, the leading space included.
        QCOMPARE(contexte_.ConfigPosteCourant.CheminDBase, "/data/" + QString(243, 'd'));
    }

    void indiceEDN07_data() {
        QTest::addColumn<bool>("edn07");
        QTest::newRow("EDN07 on") << true;
        QTest::newRow("EDN07 off") << false;
    }

    void indiceEDN07() {
        QFETCH(bool, edn07);
        contexte_.Indicateurs.fixer(QStringLiteral("EDN07"), edn07);
        contexte_.Coordonnees.InstallateurServeur = QStringLiteral("https://preuzimanje.example/baza.html");
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        QLabel* indice = enfant<QLabel>(fenetre, "Lbl_ClickHere");
        // The window is not shown in this test, so isVisible would be false in both rows.
        // isVisibleTo tells whether the label would appear once its window does.
        QCOMPARE(indice->isVisibleTo(&fenetre), edn07);
        // The text is filled in whether or not the flag is on; the flag decides visibility alone.
        QVERIFY(indice->text().contains(QStringLiteral("preuzimanje.example")));
        QVERIFY(indice->text().contains(QStringLiteral("Kelvaro")));
    }

    void contactezNous_data() {
        QTest::addColumn<QString>("distributeur");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("maker, FRA") << "Quellon Soft"
                                    << "FRA"
                                    << "https://www.quellonsoft.example/fr/support.html";
        // A language other than French with the maker as distributor leads to the SupportAN page.
        QTest::newRow("maker, VIE") << "Quellon Soft"
                                    << "VIE"
                                    << "https://www.quellonsoft.example/support.html";
        // An empty address means that nothing must be opened: this language code has no support
        // page.
        QTest::newRow("maker, LA2") << "Quellon Soft"
                                    << "LA2"
                                    << "";
        // With another distributor's name the button writes to the support e-mail address instead
        // of opening the maker's page.
        QTest::newRow("distributor") << "Flotte Conseil"
                                     << "FRA"
                                     << "mailto:aide@distributeur.example";
    }

    void contactezNous() {
        QFETCH(QString, distributeur);
        QFETCH(QString, langue);
        QFETCH(QString, adresse);
        contexte_.Coordonnees.NomDistributeur = distributeur;
        contexte_.CodeLangue = langue;
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        enfant<QPushButton>(fenetre, "Cmd_ContactezNous")->click();
        // The empty case is compared with an empty list, because a list holding one empty QUrl
        // would be a different result.
        QCOMPARE(ouvertes_, adresse.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(adresse)});
        QVERIFY(messages_.montres.isEmpty());
    }

    void pageImpossible() {
        contexte_.CodeLangue = QStringLiteral("SER");
        // The opener still records the address but reports failure, which is what makes the window
        // show its message.
        ouvertureReussit_ = false;
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        enfant<QPushButton>(fenetre, "Cmd_ContactezNous")->click();
        QCOMPARE(messages_.montres.size(), 1);
        // Its own words, then the address to open by hand.
        QCOMPARE(
            messages_.montres.first().texte,
            QStringLiteral("Strana ne moze biti otvorena  \n") +
                QString::fromUtf8("Nijedan veb pregledač nije mogao da otvori ovu adresu. Otvorite je sami u "
                                  "veb pregledaču:\n") +
                contexte_.Coordonnees.SupportAN);
        QCOMPARE(messages_.montres.first().titre, QStringLiteral("Greska"));
        QCOMPARE(messages_.montres.first().icone, IconeMessage::Avertissement);
    }

    // Nothing is downloaded or run: the window names the package and opens the
    // installer's page when there is one.
    void installationServeur() {
        contexte_.Coordonnees.InstallateurServeur =
            QStringLiteral("https://www.quellonsoft.example/serveur.html");
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        // Called directly, without a click. It switches the window to its installation view, where
        // the boxes and the save button give way to an explanation and a quit button.
        fenetre.DownlInstallFirebird();
        QVERIFY(!enfant<QWidget>(fenetre, "Frame1")->isVisibleTo(&fenetre));
        QVERIFY(!enfant<QPushButton>(fenetre, "Cmd_Enreg")->isVisibleTo(&fenetre));
        QVERIFY(enfant<QPushButton>(fenetre, "Cmd_Quitter")->isVisibleTo(&fenetre));
        QVERIFY(enfant<QLabel>(fenetre, "Label4")->isVisibleTo(&fenetre));
        QVERIFY(enfant<QLabel>(fenetre, "Label4")->text().contains(QStringLiteral("firebird3.0-server")));
        QCOMPARE(ouvertes_, QList<QUrl>{QUrl(contexte_.Coordonnees.InstallateurServeur)});
        enfant<QPushButton>(fenetre, "Cmd_Quitter")->click();
        // Quitting gives the same result as cancelling, so a caller does not mistake it for saved
        // settings.
        QCOMPARE(fenetre.result(), int(QDialog::Rejected));
    }

    // Each refusal the user can act on in the window says why, above the
    // boxes, in the workstation's language followed by the engine's words:
    // a login the server refuses with both passwords, a folder without the
    // database file, a host that does not exist and a port where no server
    // answers. The boxes keep the values that failed, and no other message
    // comes with it.
    void raisonDuRefus_data() {
        // The columns hold the start of each expected reason, and the last one the words that
        // introduce the engine's own text. Only the start is compared, so a row may give just the
        // first sentence.
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("identifiants");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("serveur");
        QTest::addColumn<QString>("firebird");
        const QString fra[] = {
            "Le serveur de données a refusé le nom d'usager ou le mot de passe. Le mot de passe "
            "du serveur est lu dans le fichier Installation.ini de l'installation ([Firebird] "
            "MotPasseDefaut).",
            "Le fichier ROVANTIS.FDB est introuvable dans ce dossier.",
            "Le serveur de données est introuvable ou ne répond pas.", "Raison donnée par Firebird : "};
        QTest::newRow("FRA") << "FRA" << fra[0] << fra[1] << fra[2] << fra[3];
        QTest::newRow("ANG")
            << "ANG"
            << "The data server refused the user name or password. The server password is read "
               "from the installation's Installation.ini file ([Firebird] MotPasseDefaut)."
            << "The file ROVANTIS.FDB was not found in that folder."
            << "The data server was not found or is not answering."
            << "Reason given by Firebird: ";
        QTest::newRow("ESP") << "ESP"
                             << "El servidor de datos rechazó el nombre de usuario o la contraseña."
                             << "No se encontró el archivo ROVANTIS.FDB en esa carpeta."
                             << "No se encontró el servidor de datos o no responde."
                             << "Motivo indicado por Firebird: ";
        QTest::newRow("SER") << "SER"
                             << "Server baze podataka je odbio korisnicko ime ili lozinku."
                             << "Fajl ROVANTIS.FDB nije pronadjen u toj fascikli."
                             << "Server baze podataka nije pronadjen ili ne odgovara."
                             << "Razlog koji je naveo Firebird: ";
        QTest::newRow("ALB") << "ALB"
                             << "Serveri i të dhënave refuzoi emrin e përdoruesit ose fjalëkalimin."
                             << "Skedari ROVANTIS.FDB nuk u gjet në atë dosje."
                             << "Serveri i të dhënave nuk u gjet ose nuk përgjigjet."
                             << "Arsyeja e dhënë nga Firebird: ";
        QTest::newRow("VIE") << "VIE"
                             << "May chu du lieu da tu choi ten nguoi dung hoac mat khau."
                             << "Khong tim thay tap tin ROVANTIS.FDB trong thu muc do."
                             << "Khong tim thay may chu du lieu hoac may chu khong tra loi."
                             << "Ly do Firebird dua ra: ";
        // The window keeps its design texts, French, for the other codes.
        QTest::newRow("LA2") << "LA2" << fra[0] << fra[1] << fra[2] << fra[3];
    }

    void raisonDuRefus() {
        QFETCH(QString, langue);
        QFETCH(QString, identifiants);
        QFETCH(QString, fichier);
        QFETCH(QString, serveur);
        QFETCH(QString, firebird);
        const ServeurDeTest s = ServeurFirebirdDeTest();
        if (!s.disponible) QSKIP(qPrintable("no private Firebird server: " + s.raison));
        const QString portFerme = PortFerme();
        QVERIFY(!portFerme.isEmpty());
        QTemporaryDir installation, donnees;
        QVERIFY(!CopierBaseDeTest(donnees).isEmpty());
        contexte_.CodeLangue = langue;

        // debut is the start of the reason in the row's language; moteur is the engine's text,
        // which stays in English whatever the language.
        struct Cas {
            const char* nom;
            QString serveur, dossier, motPasse, debut, moteur;
        };
        // Each case spoils one thing and keeps the rest right, so the reason shown can have no
        // other cause. The missing file, for example, is tried with the good host and password.
        const Cas cas[] = {
            {"wrong password", s.hote, donnees.path(), QStringLiteral("refuse"), identifiants,
             QStringLiteral("Your user name and password are not defined.")},
            {"missing file", s.hote, QStringLiteral("/nulle/part"), s.motPasse, fichier,
             QStringLiteral("I/O error during \"open\" operation for file \"/nulle/part/ROVANTIS.FDB\"")},
            {"unknown host", HoteInconnu, donnees.path(), s.motPasse, serveur,
             "Unable to complete network request to host \"" + HoteInconnu + "\""},
            {"closed port", "127.0.0.1/" + portFerme, donnees.path(), s.motPasse, serveur,
             QStringLiteral("Unable to complete network request to host \"127.0.0.1\"")},
        };
        for (const Cas& c : cas) {
            // In the first case this writes "refuse" and "refuse-autre", so both attempts at
            // logging in fail. In the others the default password is the right one.
            ecrireMotsPasse(installation.path(), c.motPasse, c.motPasse + QStringLiteral("-autre"));
            contexte_.ConfigPosteCourant.NomServeur = c.serveur;
            contexte_.ConfigPosteCourant.CheminDBase = c.dossier;
            QList<Vue> vues;
            // No repondre is given, so the first window is cancelled and the loop gives up. That
            // is why exactly one view is expected below.
            QCOMPARE(boucle(installation.path(), vues), IssueConnexion::Abandonnee);
            QVERIFY2(vues.size() == 1, c.nom);
            const Vue& vue = vues.first();
            QVERIFY2(vue.raisonVisible, c.nom);
            QVERIFY2(vue.raison.startsWith(c.debut), qPrintable(vue.raison));
            // A blank line separates the translated reason from the engine's words.
            QVERIFY2(vue.raison.contains("\n\n" + firebird + c.moteur), qPrintable(vue.raison));
            QCOMPARE(vue.serveur, c.serveur);
            QCOMPARE(vue.dossier, c.dossier);
            QVERIFY2(messages_.montres.isEmpty(), c.nom);
        }
    }

    // What the user typed comes back after the attempt it fails, with the
    // reason of that failure; the right server then opens the database.
    void saisieConservee() {
        const ServeurDeTest s = ServeurFirebirdDeTest();
        if (!s.disponible) QSKIP(qPrintable("no private Firebird server: " + s.raison));
        QTemporaryDir installation, donnees;
        QVERIFY(!CopierBaseDeTest(donnees).isEmpty());
        ecrireMotsPasse(installation.path(), s.motPasse, QStringLiteral("refuse"));
        contexte_.CodeLangue = QStringLiteral("ANG");
        contexte_.ConfigPosteCourant.NomServeur = s.hote;
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
        QList<Vue> vues;
        // Three attempts are played. The initial folder fails and opens window 0, where the
        // unknown host is typed with spaces around it and the folder corrected. That host fails
        // and opens window 1, where the good server is typed. The third attempt connects. A window
        // 2 would be cancelled, so a failure ends the test instead of repeating.
        const auto repondre = [&](Frm_InfoConnexion& fenetre, int n) {
            enfant<QLineEdit>(fenetre, "Txt_NomServeur")->setText(n == 0 ? " " + HoteInconnu + " " : s.hote);
            enfant<QLineEdit>(fenetre, "Txt_CheminDBase")->setText(donnees.path());
            return n < 2;
        };
        QCOMPARE(boucle(installation.path(), vues, repondre), IssueConnexion::Connectee);
        QCOMPARE(vues.size(), 2);
        QVERIFY(vues[0].raison.startsWith("The file ROVANTIS.FDB was not found"));
        // The host was typed with a space on each side; it comes back trimmed, as it was saved.
        QCOMPARE(vues[1].serveur, HoteInconnu);
        QCOMPARE(vues[1].dossier, donnees.path());
        QVERIFY(vues[1].raisonVisible);
        QVERIFY2(vues[1].raison.startsWith("The data server was not found or is not answering."),
                 qPrintable(vues[1].raison));
        QVERIFY(vues[1].raison.contains(HoteInconnu));
        QFile cfg(CheminConfigPoste(installation.path()));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        // The file must hold the last server saved, not the one that failed in between.
        QCOMPARE(TexteChamp(DecoderConfigPoste(cfg.readAll()).NomServeur), s.hote);
    }

    // Opened without a reason, or after a refusal already told in a message
    // of its own, the window adds nothing. The engine's words are shown as
    // they are, never as markup, and follow a change of language.
    void raisonDansLaFenetre() {
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        QLabel* raison = enfant<QLabel>(fenetre, "Lbl_Raison");
        QVERIFY(!raison->isVisibleTo(&fenetre));
        // For this kind of refusal the window stays silent even though engine text is supplied.
        fenetre.AffRaison({GenreRefus::Moteur, QStringLiteral("database file appears corrupt")});
        QVERIFY(!raison->isVisibleTo(&fenetre));
        fenetre.AffRaison({GenreRefus::FichierIntrouvable, QStringLiteral("<b>No such file</b>")});
        QVERIFY(raison->isVisibleTo(&fenetre));
        // Plain text keeps the tags visible as characters; QLabel's automatic format could take
        // them for markup.
        QCOMPARE(raison->textFormat(), Qt::PlainText);
        QVERIFY(raison->text().endsWith(QStringLiteral("Raison donnée par Firebird : <b>No such file</b>")));
        // The window must have grown to make room for the reason, otherwise the text or the boxes
        // would be cut.
        QVERIFY(fenetre.height() >= fenetre.sizeHint().height());
        QVERIFY(fenetre.width() >= 520);
        // The language changes after the reason was given, so the window has to remember the
        // refusal and word it again.
        fenetre.AffLanguage(QStringLiteral("ANG"));
        QVERIFY(raison->text().startsWith(QStringLiteral("The file ROVANTIS.FDB was not found")));
    }

    // The loop shows the window on a wrong folder; the user corrects it and
    // saves; the record is rewritten and the connection opens.
    void dansLaBoucleDeConnexion() {
        QTemporaryDir installation, donnees;
        QVERIFY(!CopierBaseDeTest(donnees).isEmpty());
        contexte_.CheminApplication = installation.path();
        // The local server uses the embedded engine, so unlike the tests on the private server
        // this one has nothing to skip for.
        contexte_.ConfigPosteCourant.NomServeur = ServeurLocal;
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
        // Queued before ConnecterBase is called, since that call blocks. The zero delay fires once
        // the modal window's event loop runs, and a single shot is enough because one correction
        // must lead to a connection.
        QTimer::singleShot(0, this, [&] {
            auto* fenetre = qobject_cast<Frm_InfoConnexion*>(QApplication::activeModalWidget());
            QVERIFY(fenetre);
            QCOMPARE(enfant<QLineEdit>(*fenetre, "Txt_CheminDBase")->text(), QStringLiteral("/nulle/part"));
            enfant<QLineEdit>(*fenetre, "Txt_CheminDBase")->setText(donnees.path());
            enfant<QPushButton>(*fenetre, "Cmd_Enreg")->click();
        });
        DemandeInfoConnexionQt demande(ouvreur());
        QCOMPARE(ConnecterBase(contexte_, DonneesInstallation::charger(installation.path()), demande),
                 IssueConnexion::Connectee);
        QFile cfg(CheminConfigPoste(installation.path()));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        QCOMPARE(TexteChamp(DecoderConfigPoste(cfg.readAll()).CheminDBase), donnees.path());
    }
};

// QTEST_MAIN supplies main with the application object that widgets need. The .moc file is
// included below it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestInfoConnexion)
#include "TestInfoConnexion.moc"
