/*
 * Drives the settings windows and the new-version notice against a Firebird test database and a
 * workstation file in a temporary folder, then checks what was stored, what the in-memory Contexte
 * holds and which messages came up. One database copy and one shared Contexte serve the whole
 * class: initTestCase opens them, init resets the message log and a few context fields before each
 * test and each data row, and cleanupTestCase closes the connection. The ReglesCompil row is not
 * among the things init resets, so a test that depends on it calls fixerRegles before it builds
 * the window. Messages are recorded instead of displayed, which lets a refusal be checked by its
 * text, title and icon.
 */
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/Frm_GrandesLignes.h"
#include "app/Frm_ParametresGlobaux.h"
#include "app/Frm_Personnaliser.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "settings/ConfigPosteFichier.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Searches the whole widget tree by object name; an index such as "(9)" is simply part of that
// name. Gives null when no child has both the name and the type T, and the warning then tells
// which control was asked for.
template <typename T> T* enfant(QWidget& fenetre, const QString& nom) {
    T* trouve = fenetre.findChild<T*>(nom);
    if (!trouve) qWarning() << "no control" << nom;
    return trouve;
}

// Uses click() and not setChecked() so that the button's clicked signal fires as it does for a
// user. A disabled button ignores the click and stays as it was.
void cocher(QWidget& fenetre, const QString& nom) {
    enfant<QRadioButton>(fenetre, nom)->click();
}

} // namespace

// The temporary folder is the first member, so it is destroyed last, once the members that work on
// files inside it are gone.
class TestParametres : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    // Path of the database copy, kept so that deuxPostes can open a second connection on the same
    // file.
    QString fichier_;
    Contexte contexte_;
    // Records each message in montres and gives the answers queued with repondre. The log grows
    // until it is cleared, so counts and first() are meaningful only because init empties it.
    MessagesScriptes messages_;

    // The settings row as stored.
    QStringList regles() {
        // The order of the result is relied on by position: 0 distance, 1 volume, 2 currency, 3
        // decimals flag. A NULL column comes back as an empty string. The query has no WHERE, as
        // the settings are taken to be a single row.
        QSqlQuery q(contexte_.ConnexionDBase());
        q.exec("SELECT rcUniteDist, rcUniteVol, rcUniteDevise, rcNePasAfficherDecimales FROM ReglesCompil");
        q.next();
        return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    }
    // Updates the existing row and inserts nothing. The decimals flag goes back to 0 on every
    // call, so a test that wants 1 must set it afterwards, as premiereUtilisation does.
    void fixerRegles(const QString& dist, const QString& vol, const QString& devise) {
        QSqlQuery q(contexte_.ConnexionDBase());
        q.prepare("UPDATE ReglesCompil SET rcUniteDist = ?, rcUniteVol = ?, rcUniteDevise = ?,"
                  " rcNePasAfficherDecimales = 0");
        q.addBindValue(dist);
        q.addBindValue(vol);
        q.addBindValue(devise);
        // A failure here is recorded against the running test but returns from this helper only;
        // the test itself goes on.
        QVERIFY(q.exec());
    }
    // Decodes the file again from disk on each call, so a test sees what was really written and
    // not the copy held in contexte_.
    ConfigPoste posteSurDisque() {
        QFile f(CheminConfigPoste(contexte_.CheminApplication));
        f.open(QIODevice::ReadOnly);
        return DecoderConfigPoste(f.readAll());
    }

private slots:
    void initTestCase() {
        // Comes before the first connection is opened.
        PreparerVerrouFirebird();
        fichier_ = CopierBaseDeTest(dossier_);
        QVERIFY(OuvrirBaseDeTest(contexte_, fichier_));
        contexte_.Messages = &messages_;
        // The path of the workstation file is derived from this folder, so saves made through
        // contexte_ land in the temporary directory and vanish with it.
        contexte_.CheminApplication = dossier_.path();
        contexte_.TitreApplication = QStringLiteral("Rovantis");
    }
    // Closes the connection while the folder still exists; the folder is removed only when the
    // test object is destroyed.
    void cleanupTestCase() { FermerBaseDeTest(contexte_); }
    // Only the fields below are reset. Other fields of ConfigPosteCourant, and the workstation
    // file on disk, carry over from one test to the next, so the tests that depend on them prepare
    // them themselves.
    void init() {
        messages_.montres.clear();
        contexte_.CodeLangue = QStringLiteral("FRA");
        contexte_.ConfigPosteCourant.CodeLangue = QStringLiteral("FRA");
        contexte_.UniteDistance = QStringLiteral("km");
        contexte_.UniteVolume = QStringLiteral("l");
        contexte_.UniteDevise = QStringLiteral("$");
        contexte_.NePasAfficherDecimales = QStringLiteral("0");
    }

    // An unknown currency loads as "Others" with its text and goes back unchanged.
    void deviseInconnueGardee() {
        // VND matches none of the listed currencies, so the window falls back on button 9 and
        // shows the code in the free text box.
        fixerRegles("km", "l", "VND");
        Frm_ParametresGlobaux f(contexte_);
        QVERIFY(enfant<QRadioButton>(f, "Opt_Devise(9)")->isChecked());
        QCOMPARE(enfant<QLineEdit>(f, "Txt_AutreDevise")->text(), QStringLiteral("VND"));
        QVERIFY(enfant<QLineEdit>(f, "Txt_AutreDevise")->isEnabled());
        QVERIFY(f.enregistrer());
        QCOMPARE(regles().at(2), QStringLiteral("VND"));
        QCOMPARE(contexte_.UniteDevise, QStringLiteral("VND"));
    }

    // The imperial gallon has two spellings: the row stores "gim" while the context holds "Im.g".
    // Distance and currency use the same text in both places.
    void gallonImperialEtDecimales() {
        fixerRegles("km", "l", "$");
        Frm_ParametresGlobaux f(contexte_);
        // The free text box accepts input only while "Others" is selected; here the stored "$"
        // selects a listed currency.
        QVERIFY(!enfant<QLineEdit>(f, "Txt_AutreDevise")->isEnabled());
        cocher(f, "Opt_Dist(1)");
        cocher(f, "Opt_Vol(2)");
        cocher(f, "Opt_Devise(1)");
        enfant<QCheckBox>(f, "Chk_SansDecimales")->setChecked(true);
        QVERIFY(f.enregistrer());
        // Button 1 of the distances gives "mi", button 2 of the volumes "gim", button 1 of the
        // currencies the euro sign, and the ticked box "1".
        QCOMPARE(regles(), (QStringList{"mi", "gim", QString::fromUtf8("€"), "1"}));
        QCOMPARE(contexte_.UniteDistance, QStringLiteral("mi"));
        QCOMPARE(contexte_.UniteVolume, QStringLiteral("Im.g"));
        QCOMPARE(contexte_.UniteDevise, QString::fromUtf8("€"));
        QCOMPARE(contexte_.NePasAfficherDecimales, QStringLiteral("0")); // at the next start
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(messages_.montres.first().texte,
                 QString::fromUtf8(
                     "Vous devrez redémarrer le logiciel pour que les modifications prennent effet."));
        QCOMPARE(messages_.montres.first().titre, QStringLiteral("Rovantis"));
    }

    // A currency text is stored as typed, apostrophe included.
    void deviseSaisieLiee() {
        // An apostrophe would end a quoted SQL literal early, so the text can only come back whole
        // if it reaches the database as a value and not as part of the statement.
        fixerRegles("km", "l", "$");
        Frm_ParametresGlobaux f(contexte_);
        cocher(f, "Opt_Devise(9)");
        enfant<QLineEdit>(f, "Txt_AutreDevise")->setText("d'or");
        QVERIFY(f.enregistrer());
        QCOMPARE(regles().at(2), QStringLiteral("d'or"));
    }

    // A currency longer than its column is refused, not cut to fit.
    void deviseTropLongueRefusee() {
        fixerRegles("km", "l", "$");
        Frm_ParametresGlobaux f(contexte_);
        cocher(f, "Opt_Devise(9)");
        enfant<QLineEdit>(f, "Txt_AutreDevise")->setText("dollars");
        // Read back before saving to show that the box itself did not shorten the text. With a
        // limit of 5 in the box, "dollars" would become "dolla", the save would go through and the
        // refusal would never be exercised.
        QCOMPARE(enfant<QLineEdit>(f, "Txt_AutreDevise")->text(), QStringLiteral("dollars"));
        QVERIFY(!f.enregistrer());
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(
            messages_.montres.first().texte,
            QStringLiteral("Ce texte compte 7 caractères : 5 au plus sont permis. Rien n'a été enregistré."));
        // The row still holds the "$" set at the start, so the refusal came before any write.
        QCOMPARE(regles().at(2), QStringLiteral("$"));
    }

    // A stored volume that is none of the three selects no option; saving then
    // asks for one instead of storing an empty unit.
    void volumeInconnuRefuse() {
        fixerRegles("km", "xyz", "$");
        Frm_ParametresGlobaux f(contexte_);
        // No option may be preselected: a default here would replace "xyz" at the next save
        // without the user having chosen it.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!enfant<QRadioButton>(f, QString("Opt_Vol(%1)").arg(i))->isChecked());
        QVERIFY(!f.enregistrer());
        QCOMPARE(regles().at(1), QStringLiteral("xyz"));
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(messages_.montres.first().icone, IconeMessage::Avertissement);
        // The context keeps the "l" given by init: neither opening the window on "xyz" nor the
        // refused save copies the stored unit into it.
        QCOMPARE(contexte_.UniteVolume, QStringLiteral("l"));
    }

    // A save the database does not take says so and leaves the globals alone.
    void echecSansEffet() {
        fixerRegles("km", "l", "$");
        Frm_ParametresGlobaux f(contexte_);
        cocher(f, "Opt_Dist(1)");
        QSqlQuery q(contexte_.ConnexionDBase());
        // The constraint can be added because the row already holds 'km', and it then rejects the
        // 'mi' the window is about to write. That makes a genuine database error without closing
        // the connection.
        QVERIFY(q.exec("ALTER TABLE ReglesCompil ADD CONSTRAINT CHK_RC_DIST CHECK (rcUniteDist = 'km')"));
        QVERIFY(!f.enregistrer());
        // Dropped before the remaining checks, so that a failure in one of them does not leave the
        // constraint in place for the tests that follow.
        QVERIFY(q.exec("ALTER TABLE ReglesCompil DROP CONSTRAINT CHK_RC_DIST"));
        QCOMPARE(contexte_.UniteDistance, QStringLiteral("km"));
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(messages_.montres.first().icone, IconeMessage::Erreur);
        // Only the opening sentence is compared, since the text after the line break comes from
        // the failure itself.
        QVERIFY2(messages_.montres.first().texte.startsWith(
                     "Les paramètres n'ont pas pu être enregistrés ; rien n'a été modifié.\n"),
                 qPrintable(messages_.montres.first().texte));
    }

    // Two workstations with the window open: the second save must not undo
    // the first one's choice without a word; a change the window does not
    // write (user management), or none, refuses nothing.
    void deuxPostes_data() {
        QTest::addColumn<QString>("ailleurs"); // what the other workstation commits meanwhile
        QTest::addColumn<bool>("refuse");
        QTest::newRow("volume changed elsewhere") << "UPDATE ReglesCompil SET rcUniteVol = 'gal'" << true;
        QTest::newRow("currency changed elsewhere")
            << "UPDATE ReglesCompil SET rcUniteDevise = 'SFr.'" << true;
        QTest::newRow("decimals switched elsewhere")
            << "UPDATE ReglesCompil SET rcNePasAfficherDecimales = 1" << true;
        // The row is written again but with the value it had: the window read 'l' and finds 'l' at
        // saving time. What counts is a difference in values, not the fact that an update took
        // place.
        QTest::newRow("saved elsewhere unchanged") << "UPDATE ReglesCompil SET rcUniteVol = 'l'" << false;
        QTest::newRow("user management switched elsewhere")
            << "UPDATE ReglesCompil SET rcSecuriteActive = 0" << false;
        QTest::newRow("nothing elsewhere") << QString() << false;
    }
    void deuxPostes() {
        QFETCH(QString, ailleurs);
        QFETCH(bool, refuse);
        fixerRegles("km", "l", "$");
        // The window must be built before the other workstation commits, because the values it
        // reads now are those its save is measured against.
        Frm_ParametresGlobaux f(contexte_);
        cocher(f, "Opt_Dist(1)");
        Contexte autre;
        // Qt registers connections by name, and adding a second one under a name in use replaces
        // the first. The separate name keeps both workstations open at once.
        autre.NomConnexion = QStringLiteral("AutrePoste");
        QVERIFY(OuvrirBaseDeTest(autre, fichier_));
        if (!ailleurs.isEmpty()) ExecuterSql(autre.ConnexionDBase(), ailleurs);
        // Taken after the other workstation's change and read through contexte_, so it holds the
        // row as this workstation finds it just before saving.
        const QStringList chezLAutre = regles();
        FermerBaseDeTest(autre);

        QCOMPARE(f.enregistrer(), !refuse);
        if (refuse) {
            QCOMPARE(regles(), chezLAutre);
            QCOMPARE(contexte_.UniteDistance, QStringLiteral("km"));
            QCOMPARE(messages_.montres.size(), 1);
            QVERIFY2(
                messages_.montres.first().texte.startsWith(
                    "Un autre poste a modifié le même enregistrement depuis l'ouverture de cette fenêtre"),
                qPrintable(messages_.montres.first().texte));
            QVERIFY(f.findChild<QRadioButton*>("Opt_Dist(1)")->isChecked()); // the choice is kept
        } else {
            // An accepted save changes the distance alone. With nothing done elsewhere the row
            // goes from km, l, $, 0 to mi, l, $, 0; mid(1) leaves the distance out of the second
            // comparison.
            QCOMPARE(regles().at(0), QStringLiteral("mi"));
            QCOMPARE(regles().mid(1), chezLAutre.mid(1));
        }
        // Puts the four settings back, so that a value such as 'gal' or 'SFr.' does not outlive
        // its data row.
        fixerRegles("km", "l", "$");
    }

    // The first-use dialog has no decimals box, so it must leave that column as it found it. The
    // flag is set to 1 beforehand because the usual 0 could not be told apart from a value the
    // dialog had overwritten.
    void premiereUtilisation() {
        fixerRegles("km", "l", "$");
        QSqlQuery q(contexte_.ConnexionDBase());
        QVERIFY(q.exec("UPDATE ReglesCompil SET rcNePasAfficherDecimales = 1"));
        Frm_ParametresGlobauxPremiereUtilisation f(contexte_);
        // Calls findChild directly because null is the expected answer here, and enfant would log
        // a warning for it.
        QVERIFY(!f.findChild<QCheckBox*>("Chk_SansDecimales"));
        cocher(f, "Opt_Vol(1)");
        QVERIFY(f.enregistrer());
        // The dialog is never run with exec(), so the Accepted result can only come from
        // enregistrer itself.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(regles(), (QStringList{"km", "gal", "$", "1"}));
        QCOMPARE(contexte_.UniteVolume, QStringLiteral("gal"));
        QVERIFY(messages_.montres.isEmpty());
    }

    // In the caption row the control name is that of the window, which textesDesUnites takes as a
    // request for the title. LA2 has no text of its own for this button and keeps the French of
    // the design.
    void textesDesUnites_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("FRA caption") << "FRA"
                                     << "Frm_ParametresGlobaux" << QString::fromUtf8("Paramètres globaux");
        QTest::newRow("ANG pound") << "ANG"
                                   << "Opt_Devise(2)" << QString::fromUtf8("Pound (£)");
        QTest::newRow("ANG others") << "ANG"
                                    << "Opt_Devise(9)"
                                    << "Others :";
        QTest::newRow("LA2 keeps design") << "LA2"
                                          << "Opt_Devise(9)"
                                          << "Autres :";
    }
    void textesDesUnites() {
        QFETCH(QString, langue);
        QFETCH(QString, controle);
        QFETCH(QString, attendu);
        // Set before the window is built, since the texts are already in place when the
        // constructor returns.
        contexte_.CodeLangue = langue;
        Frm_ParametresGlobaux f(contexte_);
        if (controle == f.objectName())
            QCOMPARE(f.windowTitle(), attendu);
        else
            QCOMPARE(enfant<QRadioButton>(f, controle)->text(), attendu);
    }

    // Every currency shows whole, in each language, in the first-use dialog
    // and in the global settings window opened from the menu of a main window
    // of a 1366x768 screen, there opened maximised over a maximised window and
    // then restored: nothing of a button's text is cut by a frame around it.
    void devisesEntieres_data() {
        QTest::addColumn<QString>("langue");
        for (const char* langue : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
            QTest::newRow(langue) << QString::fromLatin1(langue);
    }
    void devisesEntieres() {
        QFETCH(QString, langue);
        contexte_.CodeLangue = langue;
        // A failed check inside this lambda ends the lambda only; the test goes on to the next
        // window with the failure already recorded.
        const auto verifier = [](QWidget& fenetre) {
            for (int i = 0; i <= 9; ++i) {
                auto* bouton = enfant<QRadioButton>(fenetre, QStringLiteral("Opt_Devise(%1)").arg(i));
                QVERIFY(bouton);
                // The part of the button on screen, after every frame around it.
                const int visible = bouton->visibleRegion().boundingRect().width();
                // sizeHint is the width the button needs for its indicator and full text. A button
                // that needs 90 pixels and has 70 left visible inside its frames fails, even if
                // its own geometry is wide enough.
                QVERIFY2(visible >= bouton->sizeHint().width(), qPrintable(bouton->text()));
            }
        };
        MDIForm1 principale(contexte_);
        // The windows have to be registered before the menu actions below are triggered, as these
        // actions open them.
        EnregistrerFenetresApplication(principale);
        principale.resize(1366, 740);
        principale.AffLanguage(langue);
        principale.show();
        // visibleRegion is empty for a widget that is not shown, so the measurements need a window
        // that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&principale));
        principale.action("Mnu_VEListeVehicules")->trigger();
        // A window opened over a maximised one in the MDI area comes up maximised too, which is
        // the state to start from; the check on isMaximized below confirms it.
        principale.zoneTravail()->activeSubWindow()->showMaximized();
        principale.action("Mnu_ParametresGlobaux")->trigger();
        QWidget* reglages = principale.fenetreOuverte("Frm_ParametresGlobaux");
        QVERIFY(reglages);
        QApplication::processEvents();
        QVERIFY(reglages->parentWidget()->isMaximized());
        reglages->parentWidget()->showNormal(); // the size it takes back is its own
        QApplication::processEvents();
        verifier(*reglages);

        Frm_ParametresGlobauxPremiereUtilisation premiere(contexte_);
        premiere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&premiere));
        verifier(premiere);
    }

    // The fourth column has two uses: the stored day count when the save is accepted, the expected
    // message when it is refused. An empty string in a refused row means that only the title is
    // compared, as for the two folders ending in a separator.
    void personnaliser_data() {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("jours");
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<QString>("joursEnregistres"); // or, when refused, the message shown
        QTest::addColumn<QString>("titre");            // of the refusal
        QTest::newRow("days 12") << "/srv/Data"
                                 << "12" << true << "12"
                                 << "";
        // An empty box is accepted and stored as "0", unlike text that is not a number.
        QTest::newRow("days empty") << "/srv/Data"
                                    << "" << true << "0"
                                    << "";
        // The days box has no label of its own: the refusal names it all the same.
        QTest::newRow("days ab") << "/srv/Data"
                                 << "ab" << false
                                 << "Jours d'avertissement des services : « ab » n'est pas un nombre."
                                 << "Attention";
        QTest::newRow("days 1.5")
            << "/srv/Data"
            << "1.5" << false << "Jours d'avertissement des services : « 1.5 » n'est pas un nombre entier."
            << "Attention";
        QTest::newRow("days -2")
            << "/srv/Data"
            << "-2" << false
            << "Jours d'avertissement des services : Ce nombre ne peut pas être négatif : "
               "« -2 »."
            << "Attention";
        QTest::newRow("final slash") << "/srv/Data/"
                                     << "12" << false << ""
                                     << "Erreur";
        QTest::newRow("final backslash") << "D:\\Data\\"
                                         << "12" << false << ""
                                         << "Erreur";
    }
    void personnaliser() {
        QFETCH(QString, dossier);
        QFETCH(QString, jours);
        QFETCH(bool, accepte);
        QFETCH(QString, joursEnregistres);
        QFETCH(QString, titre);
        const QString config = CheminConfigPoste(contexte_.CheminApplication);
        // A file left by an earlier row would make the "no file" check after a refusal fail, and
        // could pass for a fresh write after an accepted save.
        QVERIFY2(!QFile::exists(config) || QFile::remove(config), qPrintable("cannot remove " + config));
        // 3 is none of the day counts expected after a save, so finding "12" or "0" proves that
        // the box was stored.
        contexte_.ConfigPosteCourant.NbJoursAvertissement = QStringLiteral("3");
        contexte_.ConfigPosteCourant.DernierUsager = QStringLiteral("marie");
        // Copy of the whole record, so that a refusal is checked on every field compared by its
        // equality and not just on those the window shows.
        const ConfigPoste avant = contexte_.ConfigPosteCourant;
        Frm_Personnaliser f(contexte_);
        enfant<QLineEdit>(f, "Txt_CheminDBase")->setText(dossier);
        enfant<QLineEdit>(f, "Txt_Jours")->setText(jours);
        enfant<QLineEdit>(f, "Txt_NomServeur")->setText("srv1");
        enfant<QCheckBox>(f, "Chk_ImpressionAvecBoiteDialogue")->setChecked(false);
        QCOMPARE(f.enregistrer(), accepte);
        if (!accepte) {
            QCOMPARE(contexte_.ConfigPosteCourant, avant);
            QVERIFY(!QFile::exists(CheminConfigPoste(contexte_.CheminApplication)));
            QCOMPARE(messages_.montres.first().titre, titre);
            if (!joursEnregistres.isEmpty()) QCOMPARE(messages_.montres.first().texte, joursEnregistres);
            return;
        }
        const ConfigPoste lu = posteSurDisque();
        QCOMPARE(TexteChamp(lu.NbJoursAvertissement), joursEnregistres);
        QCOMPARE(TexteChamp(lu.CheminDBase), dossier);
        QCOMPARE(TexteChamp(lu.NomServeur), QStringLiteral("srv1"));
        QCOMPARE(TexteChamp(lu.DernierUsager),
                 QStringLiteral("marie")); // fields it does not show go back too
        QCOMPARE(lu.ImpressionAvecBoiteDialogue, qint16(0));
        // The file has one fixed size whatever the texts in it, so short values such as "srv1"
        // must not shorten it.
        QCOMPARE(QFileInfo(CheminConfigPoste(contexte_.CheminApplication)).size(), qint64(TailleConfigPoste));
        QCOMPARE(TexteChamp(contexte_.ConfigPosteCourant.NbJoursAvertissement), joursEnregistres);
    }

    // The days box, without a label of its own, is named in the refusal in
    // the interface language.
    void joursNommesDansLaLangue_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("English") << "ANG"
                                 << "Service warning days: \"abc\" is not a number.";
        QTest::newRow("Serbian") << "SER"
                                 << "Broj dana upozorenja za servise: \"abc\" nije broj.";
        QTest::newRow("Vietnamese") << "VIE"
                                    << "So ngay canh bao bao duong: \"abc\" khong phai la so.";
    }
    void joursNommesDansLaLangue() {
        QFETCH(QString, langue);
        QFETCH(QString, attendu);
        // The refusal is built in the context's language, including the name given to the box;
        // each row therefore compares the full sentence.
        contexte_.CodeLangue = langue;
        Frm_Personnaliser f(contexte_);
        enfant<QLineEdit>(f, "Txt_Jours")->setText("abc");
        QVERIFY(!f.enregistrer());
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(messages_.montres.first().texte, attendu);
    }

    void langueChoisieEnSerbe() {
        Frm_Personnaliser f(contexte_);
        QVERIFY(enfant<QRadioButton>(f, "Opt_Langue(0)")->isChecked());
        // Button 3 is Serbian: the buttons follow the order FRA, ANG, VIE, SER, ESP, ALB.
        cocher(f, "Opt_Langue(3)");
        QVERIFY(f.enregistrer());
        QCOMPARE(contexte_.CodeLangue, QStringLiteral("SER"));
        QCOMPARE(TexteChamp(posteSurDisque().CodeLangue), QStringLiteral("SER"));
        QCOMPARE(messages_.montres.size(), 1);
        // The message is already in Serbian although the window was opened in French, so the new
        // language has to be in effect before the message is composed.
        QCOMPARE(
            messages_.montres.first().texte,
            QStringLiteral(
                "Morate da zatvorite i ponovo pokrenete program da bi izmene biste videli efekte izmena."));
        QCOMPARE(messages_.montres.first().titre, QStringLiteral("Kelvaro"));
    }

    void ecritureImpossible_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("texte"); // before the cause, on its own line
        QTest::addColumn<QString>("titre");
        QTest::newRow("FRA") << "FRA"
                             << "Les paramètres n'ont pas pu être enregistrés ; rien n'a été modifié."
                             << "Erreur!";
        QTest::newRow("ANG") << "ANG"
                             << "The settings could not be saved; nothing was changed."
                             << "Error!";
        QTest::newRow("SER") << "SER"
                             << "Parametri nisu sacuvani; nista nije promenjeno."
                             << "Greska";
        QTest::newRow("VIE") << "VIE"
                             << "Khong the luu cac thong so; khong co gi thay doi."
                             << "Loi";
    }
    // A record that cannot be written says so in the language in use, with
    // the cause, and changes nothing.
    void ecritureImpossible() {
        QFETCH(QString, langue);
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        // A separate context keeps the missing folder away from contexte_; only the message
        // recorder is shared.
        Contexte c;
        c.Messages = &messages_;
        c.CodeLangue = langue;
        // Opening a file for writing does not create its parent folders, so the write fails on
        // this path.
        c.CheminApplication = dossier_.filePath("missing/folder");
        c.ConfigPosteCourant.CodeLangue = langue;
        Frm_Personnaliser f(c);
        // Asks for English, which must not be kept. In the ANG row that is the language already in
        // use, so it is the other three rows that show the choice being dropped.
        cocher(f, "Opt_Langue(1)");
        QVERIFY(!f.enregistrer());
        QCOMPARE(c.CodeLangue, langue);
        QCOMPARE(TexteChamp(c.ConfigPosteCourant.CodeLangue), langue);
        QCOMPARE(messages_.montres.size(), 1);
        QCOMPARE(messages_.montres.first().icone, IconeMessage::Erreur);
        QCOMPARE(messages_.montres.first().titre, titre);
        // Exactly two lines: the translated sentence, then the cause. The cause only has to be
        // non-empty, because its wording depends on the system.
        const QStringList lignes = messages_.montres.first().texte.split(QLatin1Char('\n'));
        QCOMPARE(lignes.size(), 2);
        QCOMPARE(lignes.first(), texte);
        QVERIFY(!lignes.last().trimmed().isEmpty());
    }

    // The expected list follows the order in which textesPersonnaliser collects the texts, with
    // the languages in button order. LA2 repeats the French row because it falls back on the
    // design texts.
    void textesPersonnaliser_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("attendus"); // caption, language frame, then the six languages
        QTest::newRow("FRA") << "FRA" << QStringList{"Personnaliser", "Langue",  "Français", "English",
                                                     "Vietnamese",    "Serbian", "Spanish",  "Albanian"};
        QTest::newRow("ANG") << "ANG" << QStringList{"Personalize", "Language", "French",  "English",
                                                     "Vietnamese",  "Serbian",  "Spanish", "Albanian"};
        QTest::newRow("SER") << "SER" << QStringList{"Personalizuj", "Jezik",  "Francuski", "Engleski",
                                                     "Vijetnamski",  "Srpski", "Spanski",   "Albanski"};
        QTest::newRow("LA2") << "LA2" << QStringList{"Personnaliser", "Langue",  "Français", "English",
                                                     "Vietnamese",    "Serbian", "Spanish",  "Albanian"};
    }
    // French names its own language only and the others in English, as
    // the design does.
    void textesPersonnaliser() {
        QFETCH(QString, langue);
        QFETCH(QStringList, attendus);
        contexte_.CodeLangue = langue;
        Frm_Personnaliser f(contexte_);
        QStringList vus{f.windowTitle(), enfant<QGroupBox>(f, "Frame_Language")->title()};
        for (int i = 0; i < 6; ++i)
            vus << enfant<QRadioButton>(f, QString("Opt_Langue(%1)").arg(i))->text();
        QCOMPARE(vus, attendus);
    }

    // In LA2 the refusal of a folder ending in a slash still returns false but shows no message,
    // so a caller has the return value alone to go by.
    void refusMuetEnLA2() {
        contexte_.CodeLangue = QStringLiteral("LA2");
        Frm_Personnaliser f(contexte_);
        enfant<QLineEdit>(f, "Txt_CheminDBase")->setText("/srv/Data/");
        QVERIFY(!f.enregistrer());
        QVERIFY(messages_.montres.isEmpty());
    }

    // Vietnamese stays hidden in all three rows. EDN07 leaves French, English and Serbian; EDN09
    // leaves French, English and Spanish.
    void languesProposees_data() {
        QTest::addColumn<QStringList>("actifs");
        QTest::addColumn<QList<bool>>("visibles"); // FRA ANG VIE SER ESP ALB
        QTest::newRow("no switch") << QStringList() << QList<bool>{true, true, false, true, true, true};
        QTest::newRow("EDN07") << QStringList{"EDN07"} << QList<bool>{true, true, false, true, false, false};
        QTest::newRow("EDN09") << QStringList{"EDN09"} << QList<bool>{true, true, false, false, true, false};
    }
    void languesProposees() {
        QFETCH(QStringList, actifs);
        QFETCH(QList<bool>, visibles);
        Contexte c;
        for (const QString& code : actifs)
            c.Indicateurs.fixer(code, true);
        Frm_Personnaliser f(c);
        // isVisible is false for every child of a window that has not been shown, so without this
        // call the hidden and the offered languages would look alike.
        f.show();
        for (int i = 0; i < visibles.size(); ++i)
            QCOMPARE(enfant<QRadioButton>(f, QString("Opt_Langue(%1)").arg(i))->isVisible(), visibles.at(i));
    }

    // The last two rows each change one condition of a row that shows the notice: -1 in the French
    // one, EDN13 in the English one. Either is enough to suppress it. The ESP row does so by
    // language alone.
    void grandesLignesAffichage_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<int>("nePlusAfficher");
        QTest::addColumn<bool>("edn13");
        QTest::addColumn<bool>("affiche");
        QTest::newRow("FRA") << "FRA" << 0 << false << true;
        QTest::newRow("ANG") << "ANG" << 0 << false << true;
        QTest::newRow("ESP") << "ESP" << 0 << false << false;
        QTest::newRow("hidden for good") << "FRA" << -1 << false << false;
        QTest::newRow("EDN13") << "ANG" << 0 << true << false;
    }
    void grandesLignesAffichage() {
        QFETCH(QString, langue);
        QFETCH(int, nePlusAfficher);
        QFETCH(bool, edn13);
        QFETCH(bool, affiche);
        Contexte c;
        c.CodeLangue = langue;
        c.ConfigPosteCourant.NePlusAfficher = static_cast<qint16>(nePlusAfficher);
        c.Indicateurs.fixer("EDN13", edn13);
        QCOMPARE(Frm_GrandesLignes::DoitAfficher(c), affiche);
    }

    // A choice that cannot be written is told in English too, with its cause.
    void grandesLignesEcritureImpossible() {
        Contexte c;
        c.Messages = &messages_;
        c.CodeLangue = QStringLiteral("ANG");
        c.CheminApplication = dossier_.filePath("missing/folder");
        // The constructor already asks a question, so the answer must be queued before the window
        // is built.
        messages_.repondre(ReponseMessage::Non);
        Frm_GrandesLignes f(c, "https://maker.test", [](const QUrl&) { return true; });
        // Drops the question asked by the constructor, leaving the failure as the only message to
        // count.
        messages_.montres.clear();
        QVERIFY(!f.continuer());
        QCOMPARE(messages_.montres.size(), 1);
        QVERIFY2(messages_.montres.first().texte.startsWith("The choice could not be saved.\n"),
                 qPrintable(messages_.montres.first().texte));
    }

    void grandesLignesNePlusAfficher() {
        const QString config = CheminConfigPoste(contexte_.CheminApplication);
        QVERIFY2(!QFile::exists(config) || QFile::remove(config), qPrintable("cannot remove " + config));
        contexte_.ConfigPosteCourant.NePlusAfficher = 0;
        messages_.repondre(ReponseMessage::Oui);
        // Declared before the window because the callback holds a reference to it. The callback
        // records the address and reports success, so no browser is started.
        QList<QUrl> ouvertes;
        Frm_GrandesLignes f(contexte_, "https://maker.test", [&ouvertes](const QUrl& url) {
            ouvertes << url;
            return true;
        });
        QCOMPARE(messages_.montres.first().titre, QStringLiteral("Avis de nouvelle version!"));
        // Answering yes opens a single page, made of the base address given to the constructor
        // followed by the French path.
        QCOMPARE(ouvertes, (QList<QUrl>{QUrl("https://maker.test/fr/rvx30.html")}));
        // isVisibleTo asks whether the image would appear if the window were shown; isVisible
        // would be false here, as the window never is.
        QVERIFY(f.findChild<QLabel*>("ImageFR")->isVisibleTo(&f));
        enfant<QCheckBox>(f, "Chk_NePlusAfficher")->setChecked(true);
        QVERIFY(f.continuer());
        // A ticked box is kept as -1, not 1, both in memory and in the file; it is the same value
        // that makes DoitAfficher refuse.
        QCOMPARE(contexte_.ConfigPosteCourant.NePlusAfficher, qint16(-1));
        QCOMPARE(posteSurDisque().NePlusAfficher, qint16(-1));
    }
};

// Creates the QApplication the widgets need and runs the private slots. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestParametres)
#include "TestParametres.moc"
