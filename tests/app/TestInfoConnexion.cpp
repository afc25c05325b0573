// The connection settings window: its texts, what it saves, the contact
// button, the server installation hint, and the window in the connection loop.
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
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestInfoConnexion : public QObject {
    Q_OBJECT

    Contexte contexte_;
    MessagesScriptes messages_;
    QList<QUrl> ouvertes_;
    bool ouvertureReussit_ = true;

    Frm_InfoConnexion::OuvrirUrl ouvreur() {
        return [this](const QUrl& url) {
            ouvertes_ << url;
            return ouvertureReussit_;
        };
    }

    template <typename T> static T* enfant(QWidget& fenetre, const char* nom) {
        return fenetre.findChild<T*>(QLatin1String(nom));
    }

private slots:
    void initTestCase() { PreparerVerrouFirebird(); }

    void init() {
        contexte_ = Contexte();
        contexte_.Messages = &messages_;
        contexte_.CodeLangue = QStringLiteral("FRA");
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
            Frm_InfoConnexion fenetre(contexte_, ouvreur());
            QCOMPARE(enfant<QLineEdit>(fenetre, "Txt_NomServeur")->text(), QStringLiteral("(local)"));
            QCOMPARE(enfant<QLineEdit>(fenetre, "Txt_CheminDBase")->text(),
                     QStringLiteral("/srv/Rovantis Data"));
            enfant<QLineEdit>(fenetre, "Txt_NomServeur")->setText(QStringLiteral("  srv-flotte/3051 "));
            enfant<QLineEdit>(fenetre, "Txt_CheminDBase")->setText(QStringLiteral(" /data/flotte "));
            enfant<QPushButton>(fenetre, "Cmd_Annuler")->click();
            QCOMPARE(fenetre.result(), int(QDialog::Rejected));
            QCOMPARE(TexteChamp(contexte_.ConfigPosteCourant.NomServeur), QStringLiteral("(local)"));
        }
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        enfant<QLineEdit>(fenetre, "Txt_NomServeur")->setText(QStringLiteral("  srv-flotte/3051 "));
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
        QCOMPARE(indice->isVisibleTo(&fenetre), edn07);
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
        QTest::newRow("maker, VIE") << "Quellon Soft"
                                    << "VIE"
                                    << "https://www.quellonsoft.example/support.html";
        QTest::newRow("maker, LA2") << "Quellon Soft"
                                    << "LA2"
                                    << "";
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
        QCOMPARE(ouvertes_, adresse.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(adresse)});
        QVERIFY(messages_.montres.isEmpty());
    }

    void pageImpossible() {
        contexte_.CodeLangue = QStringLiteral("SER");
        ouvertureReussit_ = false;
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        enfant<QPushButton>(fenetre, "Cmd_ContactezNous")->click();
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(messages_.montres.first().texte, QStringLiteral("Strana ne moze biti otvorena  "));
        QCOMPARE(messages_.montres.first().titre, QStringLiteral("Greska"));
        QCOMPARE(messages_.montres.first().icone, IconeMessage::Avertissement);
    }

    // Nothing is downloaded or run: the window names the package and opens the
    // installer's page when there is one.
    void installationServeur() {
        contexte_.Coordonnees.InstallateurServeur =
            QStringLiteral("https://www.quellonsoft.example/serveur.html");
        Frm_InfoConnexion fenetre(contexte_, ouvreur());
        fenetre.DownlInstallFirebird();
        QVERIFY(!enfant<QWidget>(fenetre, "Frame1")->isVisibleTo(&fenetre));
        QVERIFY(!enfant<QPushButton>(fenetre, "Cmd_Enreg")->isVisibleTo(&fenetre));
        QVERIFY(enfant<QPushButton>(fenetre, "Cmd_Quitter")->isVisibleTo(&fenetre));
        QVERIFY(enfant<QLabel>(fenetre, "Label4")->isVisibleTo(&fenetre));
        QVERIFY(enfant<QLabel>(fenetre, "Label4")->text().contains(QStringLiteral("firebird3.0-server")));
        QCOMPARE(ouvertes_, QList<QUrl>{QUrl(contexte_.Coordonnees.InstallateurServeur)});
        enfant<QPushButton>(fenetre, "Cmd_Quitter")->click();
        QCOMPARE(fenetre.result(), int(QDialog::Rejected));
    }

    // The loop shows the window on a wrong folder; the user corrects it and
    // saves; the record is rewritten and the connection opens.
    void dansLaBoucleDeConnexion() {
        QTemporaryDir installation, donnees;
        QVERIFY(!CopierBaseDeTest(donnees).isEmpty());
        contexte_.CheminApplication = installation.path();
        contexte_.ConfigPosteCourant.NomServeur = ServeurLocal;
        contexte_.ConfigPosteCourant.CheminDBase = QStringLiteral("/nulle/part");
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
        FermerConnexion(contexte_.NomConnexion);
    }
};

QTEST_MAIN(TestInfoConnexion)
#include "TestInfoConnexion.moc"
