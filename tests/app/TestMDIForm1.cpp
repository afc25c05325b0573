/*
 * Qt Test suite that drives the main window through its named actions, menus and MDI area, as a
 * user would, and checks what it shows, enables and opens. One database copy is opened before the
 * first test and shared by them all, while contexte() gives each test its own Contexte on that
 * connection and the MDIForm1 is built on it. Tests that need windows register factories first,
 * either plain labels or the application's real windows, then trigger commands and look the result
 * up by its kind. Since rows outlive a test, tests that depend on table contents set them up
 * themselves.
 */
#include "AireDeTravail.h"
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/IconesCommandes.h"
#include "app/MDIForm1.h"
#include "app/ServiceLogin.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Insertion.h"
#include "settings/DonneesInstallation.h"
#include "settings/Edition.h"
#include "ui/FenetreListe.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Droits = QMap<QString, int>;

namespace {

// Every kind of window the main window opens, so that availability never hides
// what a test looks at.
const QStringList genres{
    "Frm_ListeVehicules", "Frm_GroupeVehicules", "Frm_ReleveOdometre",    "Frm_Services",
    "Frm_Pieces",         "Frm_Fournisseurs",    "Frm_Conducteurs",       "Frm_ChefsMission",
    "Frm_Rapports",       "Frm_ExportExcel",     "Frm_PleinsEssence",     "Frm_ChangementsHuile",
    "Frm_Reparations",    "Frm_PneusAchat",      "Frm_AutresFrais",       "Frm_Clients",
    "Frm_Revenus",        "Frm_RevenusSimple",   "Frm_Personnaliser",     "Frm_ParametresGlobaux",
    "Frm_Usagers",        "Frm_NiveauxAcces",    "Frm_ParametresSecurite"};

// Login service that shows nothing and returns at once. It counts the calls and notes the state of
// the main window during the last one, so a lock can be tested without a user.
class LoginCompteur : public ServiceLogin {
public:
    void afficherLogin(MDIForm1& fenetre, bool modal) override {
        ++appels;
        // Read during the call because the flag is down again once locking ends: disponibilite()
        // expects true here and false after the trigger.
        modeVu = fenetre.ModeVerrouillage;
        modalVu = modal;
    }
    int appels = 0;
    bool modeVu = false;
    bool modalVu = false;
};

// The text a control shows: a menu's title, an entry's caption, a button's tooltip.
QString texte(const MDIForm1& f, const QString& nom) {
    // Menus are looked up before actions because the same "Mnu_" prefix names both submenus and
    // plain entries.
    if (QMenu* m = f.menu(nom)) return m->title();
    QAction* a = f.action(nom);
    // A marker rather than an empty string: one row of textes_data() expects an empty tooltip, and
    // a missing action must not pass for it.
    if (!a) return QStringLiteral("<none>");
    return nom.startsWith(QLatin1String("Cmd_")) ? a->toolTip() : a->text();
}

// Switches on the listed flags and leaves the others as a new Contexte has them.
void indicateurs(Contexte& c, const QStringList& actifs) {
    for (const QString& code : actifs)
        c.Indicateurs.fixer(code, true);
    // OPT03 also needs the word used for a driver, which is a separate field: with "Client" here,
    // the French rows of textes_data() expect "Clients" where they otherwise expect "Conducteurs".
    if (c.indicateur("OPT03")) c.MotConducteur = QStringLiteral("Client");
}

} // namespace

// The fixture. Its members live through the whole run, so the windows and contexts, which are
// local to each test, can point to them.
class TestMDIForm1 : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    Contexte base_; // holds the test database; each test makes its own context on it
    // Path of the opened database copy, kept so that listeMinimiseeRevenue() can open the same
    // file a second time as another workstation.
    QString fichier_;
    // Stands in for message boxes and records each one in montres. The contexts hold its address,
    // so one list serves them all and init() has to empty it.
    MessagesScriptes messages_;

    // Builds a fresh context on the shared connection. Returning it by value is fine because
    // Messages points to the fixture's member, not to anything local.
    Contexte contexte(const QString& langue, const QStringList& actifs = {}) {
        Contexte c;
        c.NomConnexion = base_.NomConnexion;
        c.Messages = &messages_;
        // The flags come before the title, which is calculated from them as well as from the
        // language.
        indicateurs(c, actifs);
        c.CodeLangue = langue;
        c.TitreApplication = CalculerTitreApplication(langue, c.Indicateurs, DonneesInstallation());
        return c;
    }

    // Gives every kind in genres a factory that makes an empty label, so that commands are
    // available and can open something without the real windows. The optional counter is captured
    // as a pointer and has to live as long as the window can still open something.
    static void toutEnregistrer(MDIForm1& f, int* fabriques = nullptr) {
        for (const QString& genre : genres)
            f.enregistrerFenetre(genre, [fabriques](MDIForm1&) -> QWidget* {
                if (fabriques) ++*fabriques;
                return new QLabel;
            });
    }

private slots:
    // Runs once before the tests; a failed check here makes Qt Test skip all of them. The Firebird
    // lock is prepared before the file is copied and opened.
    void initTestCase() {
        PreparerVerrouFirebird();
        fichier_ = CopierBaseDeTest(dossier_);
        QVERIFY(OuvrirBaseDeTest(base_, fichier_));
    }
    // Closes the connection while dossier_ still exists: the temporary folder is removed only when
    // the fixture is destroyed, after this.
    void cleanupTestCase() { FermerBaseDeTest(base_); }
    // Qt Test calls this before each test function and each of its data rows, so a message counted
    // in one row comes from that row.
    void init() { messages_.montres.clear(); }

    // Each row names a language, the flags, one control and the exact text expected. "Design" rows
    // expect the text the control has when the language brings none of its own, so they also guard
    // against a translation being applied where there is none.
    void textes_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("actifs");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("attendu");
        auto row = [](const char* nom, const char* langue, QStringList actifs, const char* controle,
                      const QString& attendu) {
            QTest::newRow(nom) << QString(langue) << actifs << QString(controle) << attendu;
        };
        row("FRA drivers", "FRA", {}, "Mnu_Conducteurs", "Conducteurs");
        row("FRA drivers OPT03", "FRA", {"OPT03"}, "Mnu_Conducteurs", "Clients");
        row("FRA drivers tooltip OPT03", "FRA", {"OPT03"}, "Cmd_Conducteurs", "Clients");
        row("FRA about", "FRA", {}, "Mnu_APropos", QString::fromUtf8("À propos de Rovantis"));
        row("FRA groups", "FRA", {}, "Mnu_VEGroupeVehicules",
            QString::fromUtf8("Gestion des groupes de véhicules"));
        // The capital E tells this text from the design one, "Pleins d'essence", expected under
        // LA2 below, so the row fails if the French texts are not applied.
        row("FRA fuel", "FRA", {}, "Mnu_DepPleinsEssence", "Pleins d'Essence");
        row("FRA help menu", "FRA", {}, "Mnu_", "?");
        row("ANG vehicles", "ANG", {}, "Mnu_Vehicules", "Vehicles");
        row("ANG about", "ANG", {}, "Mnu_APropos", "About Rovantis");
        // The same flag as in the French rows above, but the English caption stays "Drivers": the
        // replacement word does not reach it.
        row("ANG drivers OPT03", "ANG", {"OPT03"}, "Mnu_Conducteurs", "Drivers");
        row("ANG mission chiefs", "ANG", {}, "Mnu_ChefsMission", "Chefs de mission");
        row("ANG Excel tooltip", "ANG", {}, "Cmd_RapportsExcel", "Export to Excel");
        row("ESP update", "ESP", {}, "Mnu_MiseAJour", "Compruebe para saber si hay actualizaciones");
        row("ESP about", "ESP", {}, "Mnu_APropos", "Sobre el Rovantis");
        // This entry and the next both concern revenues, yet only the rental one is translated in
        // SER; the two rows keep that difference from being evened out.
        row("SER simple revenues keep design", "SER", {}, "Mnu_RevenusSimple", "Revenus");
        row("SER rental revenues", "SER", {}, "Mnu_RevenusLocation", "Prihodi");
        // QAction gives back its text when its tooltip is empty, so this row passes only if the
        // button's text is empty too.
        row("SER drivers tooltip empty", "SER", {}, "Cmd_Conducteurs", "");
        row("SER about", "SER", {}, "Mnu_APropos", "O Kelvaro");
        row("ALB parts", "ALB", {}, "Mnu_Pieces", QString::fromUtf8("Lista kryesore e pjesëve'"));
        row("VIE drivers keep design", "VIE", {}, "Mnu_Conducteurs", "Conducteurs");
        // The design texts are not all in one language: this button's tooltip is English while the
        // menu entry in the row above is French.
        row("VIE drivers tooltip keeps design", "VIE", {}, "Cmd_Conducteurs", "Drivers");
        row("VIE update keeps French", "VIE", {}, "Mnu_MiseAJour",
            QString::fromUtf8("Vérifier les mises à jour"));
        row("VIE other fees tooltip", "VIE", {}, "Cmd_AF_Euro", "Nhung chi phi khac");
        row("LA2 design menu", "LA2", {}, "Mnu_Vehicules", QString::fromUtf8("Véhicules"));
        row("LA2 design fuel", "LA2", {}, "Mnu_DepPleinsEssence", "Pleins d'essence");
        row("LA2 design tooltip", "LA2", {}, "Cmd_Pieces", "Mater list of parts");
        row("LA2 design groups", "LA2", {}, "Mnu_VEGroupeVehicules",
            QString::fromUtf8("Groupe de véhicules"));
        // A code that is not known must give the same caption as LA2 and not an empty one.
        row("unknown code is LA2", "XYZ", {}, "Mnu_Rapports", "Rapports");
    }
    void textes() {
        QFETCH(QString, langue);
        QFETCH(QStringList, actifs);
        QFETCH(QString, controle);
        QFETCH(QString, attendu);
        Contexte c = contexte(langue, actifs);
        MDIForm1 f(c);
        // The same code goes to the context and to this call, so the title and wording worked out
        // in contexte() agree with the language of the captions.
        f.AffLanguage(langue);
        QCOMPARE(texte(f, controle), attendu);
    }

    // Expected titles by language. SER has its own product name, and the EDN09 rows show that this
    // edition changes the title neither there nor in ANG.
    void titre_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("actifs");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("FRA") << "FRA" << QStringList() << "Rovantis";
        QTest::newRow("SER") << "SER" << QStringList() << "Kelvaro";
        QTest::newRow("SER whatever the edition") << "SER" << QStringList{"EDN09"} << "Kelvaro";
        QTest::newRow("ANG with EDN09") << "ANG" << QStringList{"EDN09"} << "Rovantis";
        QTest::newRow("ALB") << "ALB" << QStringList() << "Rovantis";
        QTest::newRow("VIE") << "VIE" << QStringList() << "Rovantis";
    }
    void titre() {
        QFETCH(QString, langue);
        QFETCH(QStringList, actifs);
        QFETCH(QString, attendu);
        Contexte c = contexte(langue, actifs);
        MDIForm1 f(c);
        f.AffLanguage(langue);
        // contexte() has put the calculated title in TitreApplication; this checks what the window
        // really bears after the language has been applied.
        QCOMPARE(f.windowTitle(), attendu);
    }

    // For each set of flags, the controls that must be seen and those that must not. An empty
    // second list means that only the visible side is checked; the "no switch" row covers the
    // hidden side for several of them.
    void visibilite_data() {
        QTest::addColumn<QStringList>("actifs");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<QStringList>("caches");
        QTest::newRow("no switch") << QStringList() << QStringList{"Cmd_AF_Dollar"}
                                   << QStringList{"Mnu_Revenus", "Mnu_MiseAJour", "Mnu_ChefsMission",
                                                  "Mnu_Sep8",    "Cmd_AF_Euro",   "Picture_EDN062"};
        QTest::newRow("RentMod") << QStringList{"RentMod"}
                                 << QStringList{"Mnu_Revenus", "Mnu_Clients", "Mnu_RevenusLocation"}
                                 << QStringList{"Mnu_RevenusSimple"};
        QTest::newRow("REVS") << QStringList{"REVS"} << QStringList{"Mnu_Revenus", "Mnu_RevenusSimple"}
                              << QStringList{"Mnu_Clients", "Mnu_RevenusLocation"};
        // With both flags on, the result is that of RentMod alone: the client and rental entries
        // show and the simple revenue entry stays hidden.
        QTest::newRow("RentMod wins over REVS")
            << QStringList{"RentMod", "REVS"} << QStringList{"Mnu_Clients", "Mnu_RevenusLocation"}
            << QStringList{"Mnu_RevenusSimple"};
        QTest::newRow("UPDCHK") << QStringList{"UPDCHK"} << QStringList{"Mnu_MiseAJour"} << QStringList();
        QTest::newRow("EDN09") << QStringList{"EDN09"} << QStringList{"Mnu_ChefsMission", "Mnu_Sep8"}
                               << QStringList();
        QTest::newRow("EDN06 logo") << QStringList{"EDN06"} << QStringList{"Picture_EDN062"} << QStringList();
        // The two buttons exclude each other: the dollar one shows without EDN08, as in the first
        // row, and the euro one replaces it with the flag.
        QTest::newRow("EDN08 euro") << QStringList{"EDN08"} << QStringList{"Cmd_AF_Euro"}
                                    << QStringList{"Cmd_AF_Dollar"};
    }
    void visibilite() {
        QFETCH(QStringList, actifs);
        QFETCH(QStringList, visibles);
        QFETCH(QStringList, caches);
        Contexte c = contexte("FRA", actifs);
        MDIForm1 f(c);
        // The flags are applied in two calls: this one and the next, which picks between the
        // dollar and euro buttons and is also called alone in images().
        f.AppliquerIndicateurs();
        f.AfficherBoutonAutresFrais();
        // Needed for the logo: a QLabel reports itself visible only once its parent window is
        // shown, whereas an action's visibility does not depend on that.
        f.show();
        // Finds a name as a menu, then as an action, then as a label. A name found nowhere counts
        // as hidden.
        auto visible = [&f](const QString& nom) {
            // Asks the menu's action, since a QMenu is itself a popup that is not visible until it
            // is opened.
            if (QMenu* m = f.menu(nom)) return m->menuAction()->isVisible();
            if (QAction* a = f.action(nom)) return a->isVisible();
            auto* logo = f.findChild<QLabel*>(nom);
            return logo && logo->isVisible();
        };
        for (const QString& nom : visibles)
            QVERIFY2(visible(nom), qPrintable(nom));
        for (const QString& nom : caches)
            QVERIFY2(!visible(nom), qPrintable(nom));
    }

    // Each row gives the user's rights and the commands that must end up enabled or disabled with
    // them. The export button is listed apart from the reports, because the right to see reports
    // does not govern it.
    void droits_data() {
        QTest::addColumn<Droits>("droits");
        QTest::addColumn<QStringList>("actives");
        QTest::addColumn<QStringList>("inactives");
        const QStringList securite{"Mnu_Usagers", "Mnu_NiveauxAcces", "Mnu_OptionsSecurite"};
        const QStringList rapports{"Mnu_Rapports", "Cmd_Rapports"};
        // Gives all five rights the same value, as a base from which the later rows change one.
        auto tous = [](int v) {
            return QMap<QString, int>{{"NACANEDITSECURITYFEATURES", v},
                                      {"NACANSEERAPPORTS", v},
                                      {"NACANCREATEGROUPESVEHICULES", v},
                                      {"NACANEDITGROUPESVEHICULES", v},
                                      {"NACANDELETEGROUPESVEHICULES", v}};
        };
        QTest::newRow("all allowed") << tous(1) << securite + rapports + QStringList{"Mnu_VEGroupeVehicules"}
                                     << QStringList();
        QTest::newRow("all denied") << tous(0) << QStringList{"Cmd_RapportsExcel"}
                                    << securite + rapports + QStringList{"Mnu_VEGroupeVehicules"};
        // Only 1 grants a right. With 2 everywhere the result is the same as with 0, so an
        // unexpected value does not open a command.
        QTest::newRow("odd value fails closed") << tous(2) << QStringList{"Cmd_RapportsExcel"}
                                                << securite + rapports + QStringList{"Mnu_VEGroupeVehicules"};
        // A right missing from the map is a refusal, so a user whose rights were not read gets
        // none of these commands.
        QTest::newRow("no rights loaded") << QMap<QString, int>() << QStringList()
                                          << securite + rapports + QStringList{"Mnu_VEGroupeVehicules"};
        // Three rights concern vehicle groups, and one is enough to keep the command: here create
        // and edit are 0 and delete is 1.
        QMap<QString, int> uneSeule = tous(0);
        uneSeule["NACANDELETEGROUPESVEHICULES"] = 1;
        QTest::newRow("one group right keeps groups")
            << uneSeule << QStringList{"Mnu_VEGroupeVehicules"} << securite + rapports;
        // Starts from everything allowed and refuses only the reports. QMap keys are
        // case-sensitive, so the mixed-case key would sit beside the upper-case one; that one is
        // removed, leaving no 1 under either spelling.
        QMap<QString, int> sansRapports = tous(1);
        sansRapports["naCanSeeRapports"] = 0;
        sansRapports.remove("NACANSEERAPPORTS");
        QTest::newRow("reports denied, export stays")
            << sansRapports << QStringList{"Cmd_RapportsExcel"} + securite << rapports;
    }
    void droits() {
        QFETCH(Droits, droits);
        QFETCH(QStringList, actives);
        QFETCH(QStringList, inactives);
        Contexte c = contexte("FRA");
        // The rights are tested with user management switched on, as the lock is in
        // disponibilite().
        c.SecuriteActive = true;
        c.DroitsUsager = droits;
        LoginCompteur login;
        MDIForm1 f(c);
        // A command whose window has no factory is disabled whatever the rights are, so all kinds
        // are registered first and only the rights can make the difference.
        toutEnregistrer(f);
        f.definirServiceLogin(&login);
        f.CheckUserAccess();
        for (const QString& nom : actives)
            QVERIFY2(f.action(nom)->isEnabled(), qPrintable(nom));
        for (const QString& nom : inactives)
            QVERIFY2(!f.action(nom)->isEnabled(), qPrintable(nom));
    }

    // Commands whose window does not exist yet are disabled; user management off
    // disables the lock, so Ctrl+L does nothing.
    void disponibilite() {
        Contexte c = contexte("FRA");
        LoginCompteur login;
        MDIForm1 f(c);
        f.definirServiceLogin(&login);
        // Nothing is registered or connected yet, so both a window command and a utility command
        // start disabled.
        QVERIFY(!f.action("Mnu_Pieces")->isEnabled());
        QVERIFY(!f.action("Mnu_Backup")->isEnabled());
        // One registration enables both the menu entry and the toolbar button of that kind, with
        // no refresh asked for.
        f.enregistrerFenetre("Frm_Pieces", [](MDIForm1&) -> QWidget* { return new QLabel; });
        QVERIFY(f.action("Mnu_Pieces")->isEnabled());
        QVERIFY(f.action("Cmd_Pieces")->isEnabled());
        int sauvegardes = 0;
        // Commands that open no MDI window are given a function instead of a factory; the counter
        // shows that triggering the action runs it exactly once.
        f.brancherCommande("Mnu_Backup", [&sauvegardes] { ++sauvegardes; });
        f.action("Mnu_Backup")->trigger();
        QCOMPARE(sauvegardes, 1);

        QVERIFY(!f.action("Mnu_Verouiller")->isEnabled());
        // Calls the method directly, because a disabled action is not the only barrier: locking
        // must do nothing by itself while user management is off.
        f.Verrouiller();
        QCOMPARE(login.appels, 0);
        c.SecuriteActive = true;
        // The flag was changed in the context after the window was built, so the commands have to
        // be worked out again before the lock is checked.
        f.ActualiserCommandes();
        QVERIFY(f.action("Mnu_Verouiller")->isEnabled());
        QCOMPARE(f.action("Mnu_Verouiller")->shortcut(), QKeySequence("Ctrl+L"));
        f.action("Mnu_Verouiller")->trigger();
        QCOMPARE(login.appels, 1);
        // While the login was asked for, the window was in lock mode and the request was modal.
        // The next check wants the mode lifted once the login service has returned.
        QVERIFY(login.modeVu && login.modalVu);
        QVERIFY(!f.ModeVerrouillage);
    }

    // Every toolbar button shows a picture of its own, painted (an icon theme
    // without its SVG engine gives empty pictures), from the theme where the
    // theme has one, and the same picture stands beside its menu entry. The
    // program's own icon is painted too.
    void images() {
        const QStringList boutons{"Cmd_Vehicules", "Cmd_Conducteurs", "Cmd_Services",
                                  "Cmd_Pieces",    "Cmd_Rapports",    "Cmd_RapportsExcel",
                                  "Cmd_RO",        "Cmd_PE",          "Cmd_CH",
                                  "Cmd_RE",        "Cmd_PA",          "Cmd_AF_Dollar",
                                  "Cmd_AF_Euro"};
        // True as soon as one pixel of the 32 by 32 picture is not fully transparent. An empty
        // pixmap gives an image without rows, so the loops do not run and the answer is false.
        auto peinte = [](const QIcon& icone) {
            const QImage image = icone.pixmap(32, 32).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) return true;
            return false;
        };
        Contexte c = contexte("ANG");
        MDIForm1 f(c);
        // Pictures of the buttons seen so far. Each new one is compared with all of them, so the
        // thirteen buttons give 78 pairs and a failure names both buttons.
        QHash<QString, QImage> vues;
        for (const QString& nom : boutons) {
            const QIcon icone = f.action(nom)->icon();
            QVERIFY2(peinte(icone), qPrintable(nom));
            // The drawn picture is checked on its own, since a button that takes its icon from the
            // theme would otherwise hide a blank one.
            QVERIFY2(peinte(IconeDessinee(nom)), qPrintable(nom));
            // The installed theme (a dependency) has a picture for these.
            const QStringList noms = NomsIconeTheme(nom);
            // An empty list means that the button has no theme name to look for, and the painted
            // check above is then enough.
            if (!noms.isEmpty()) {
                // The names are in order of preference: the first one the theme has must be the
                // one the button uses, not just any that exists.
                const auto trouve = std::find_if(noms.cbegin(), noms.cend(),
                                                 [](const QString& n) { return QIcon::hasThemeIcon(n); });
                QVERIFY2(trouve != noms.cend(), qPrintable(nom));
                QCOMPARE(icone.name(), *trouve);
            }
            const QImage image = icone.pixmap(32, 32).toImage();
            for (auto it = vues.cbegin(); it != vues.cend(); ++it)
                QVERIFY2(it.value() != image, qPrintable(nom + " = " + it.key()));
            vues.insert(nom, image);
        }
        QVERIFY(peinte(IconeApplication()));
        // Icons copied from one another share a cache key, so equal keys show that the entry and
        // the button have the same icon and not two that look alike.
        QCOMPARE(f.action("Mnu_Conducteurs")->icon().cacheKey(),
                 f.action("Cmd_Conducteurs")->icon().cacheKey());
        // One menu entry serves two buttons, so its picture must follow whichever is shown. The
        // flag is changed on a window already built, and the call below has to update the entry.
        for (bool euro : {false, true}) {
            c.Indicateurs.fixer(QStringLiteral("EDN08"), euro);
            f.AfficherBoutonAutresFrais();
            const QString bouton = euro ? QStringLiteral("Cmd_AF_Euro") : QStringLiteral("Cmd_AF_Dollar");
            QCOMPARE(f.action("Mnu_DepAutresFrais")->icon().cacheKey(), f.action(bouton)->icon().cacheKey());
        }
    }

    // Uses the application's real registration instead of labels. Most commands are only checked
    // for being enabled; the service list is really opened.
    void commandesBranchees() {
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        EnregistrerFenetresApplication(f);
        BrancherCommandesUtilitaires(f);
        for (const char* nom :
             {"Mnu_Backup", "Mnu_Restore", "Mnu_MiseAJour", "Mnu_Aide", "Mnu_SignalerUnProbleme",
              "Mnu_APropos", "Mnu_Personnaliser", "Mnu_ParametresGlobaux"})
            QVERIFY2(f.action(nom)->isEnabled(), nom);
        QVERIFY(f.action("Mnu_Pieces")->isEnabled());
        QVERIFY(f.action("Cmd_Pieces")->isEnabled());
        // The master list of service items opens from its entry and its button.
        f.show();
        f.action("Mnu_MasterListServices")->trigger();
        QWidget* services = f.fenetreOuverte("Frm_Services");
        // inherits() compares class names, so this holds the rule that the kind's name is also the
        // name of the window's class.
        QVERIFY(services && services->inherits("Frm_Services"));
        f.action("Cmd_Services")->trigger();
        // The button finds the window the menu entry opened and brings back that same widget.
        QCOMPARE(f.fenetreOuverte("Frm_Services"), services);
    }

    // The expense lists open from their menu entries and their toolbar
    // buttons, one window of each kind.
    void listesFraisOuvertes_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("genre");
        // Each triple gives two rows, one through the menu entry and one through the button. The
        // other-expenses entry stands in two triples because the dollar and euro buttons both lead
        // to Frm_AutresFrais.
        for (const auto& [menu, bouton, genre] : QList<std::tuple<const char*, const char*, const char*>>{
                 {"Mnu_DepPleinsEssence", "Cmd_PE", "Frm_PleinsEssence"},
                 {"Mnu_DepChangementsHuile", "Cmd_CH", "Frm_ChangementsHuile"},
                 {"Mnu_DepReparations", "Cmd_RE", "Frm_Reparations"},
                 {"Mnu_DepPneusAchat", "Cmd_PA", "Frm_PneusAchat"},
                 {"Mnu_DepAutresFrais", "Cmd_AF_Dollar", "Frm_AutresFrais"},
                 {"Mnu_DepAutresFrais", "Cmd_AF_Euro", "Frm_AutresFrais"}}) {
            QTest::addRow("%s", menu) << QString(menu) << QString(genre);
            QTest::addRow("%s", bouton) << QString(bouton) << QString(genre);
        }
    }
    void listesFraisOuvertes() {
        QFETCH(QString, commande);
        QFETCH(QString, genre);
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        EnregistrerFenetresApplication(f);
        f.resize(1366, 740);
        f.show();
        QVERIFY(f.action(commande)->isEnabled());
        f.action(commande)->trigger();
        QWidget* fenetre = f.fenetreOuverte(genre);
        QVERIFY(fenetre);
        QVERIFY(fenetre->inherits(qPrintable(genre)));
        // Triggered a second time, the command must come back to the window already open and not
        // build another one.
        f.action(commande)->trigger();
        QCOMPARE(f.fenetreOuverte(genre), fenetre);
    }

    void uneSeuleInstanceParGenre() {
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        int fabriques = 0;
        bool sablierPendant = false;
        // The cursor is noted inside the factory because the wait cursor is there only while the
        // window is being built; a check after the trigger would come too late.
        f.enregistrerFenetre("Frm_Pieces", [&](MDIForm1&) -> QWidget* {
            ++fabriques;
            sablierPendant =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return new QLabel;
        });
        f.show();
        f.action("Mnu_Pieces")->trigger();
        QWidget* premiere = f.fenetreOuverte("Frm_Pieces");
        QVERIFY(premiere);
        QVERIFY(sablierPendant);
        // The override has to be removed after the opening, or the hourglass would stay over the
        // whole application.
        QVERIFY(!QApplication::overrideCursor());
        f.action("Cmd_Pieces")->trigger();
        QCOMPARE(fabriques, 1);
        QCOMPARE(f.fenetreOuverte("Frm_Pieces"), premiere);

        f.fermerFenetres({"Frm_Pieces"});
        // Closing may finish only when events are processed, so this waits and retries instead of
        // checking once.
        QTRY_VERIFY(!f.fenetreOuverte("Frm_Pieces"));
        f.action("Mnu_Pieces")->trigger();
        // A closed window is not kept: the next request calls the factory again, taking the count
        // from 1 to 2.
        QCOMPARE(fabriques, 2);
    }

    // Another workstation changed the units after this one started: a window
    // opened now is built with them, not with those read at the start.
    void unitesReluesALOuverture() {
        Contexte c = contexte("FRA");
        c.UniteDistance = "km";
        c.UniteVolume = "l";
        c.UniteDevise = "$";
        MDIForm1 f(c);
        QString vuesParLaFenetre;
        f.enregistrerFenetre("Frm_Pieces", [&](MDIForm1&) -> QWidget* {
            // Reads the context from inside the factory, so it sees the units a real window would
            // be built with at that moment.
            vuesParLaFenetre = c.UniteDistance + " " + c.UniteVolume + " " + c.UniteDevise;
            return new QLabel;
        });
        f.show();
        // Changes the row behind the window's back: the context still says km, l and $ until the
        // command below is triggered.
        ExecuterSql(base_.ConnexionDBase(), "UPDATE ReglesCompil SET rcUniteDist = 'mi', rcUniteVol = 'gal', "
                                            "rcUniteDevise = 'SFr.'");
        f.action("Mnu_Pieces")->trigger();
        // Put back before the comparison, because a failed QCOMPARE leaves the function and the
        // changed units would stay for the tests that follow.
        ExecuterSql(base_.ConnexionDBase(), "UPDATE ReglesCompil SET rcUniteDist = 'km', rcUniteVol = 'l', "
                                            "rcUniteDevise = '$'");
        QCOMPARE(vuesParLaFenetre, QString("mi gal SFr."));
        f.fermerFenetres({"Frm_Pieces"});
    }

    // A list window minimised while another workstation adds a row shows
    // the rows the database holds now once it is back, however it comes
    // back: its toolbar button, its menu entry, the restore button of its
    // title bar or its system menu; alone in the work area or beside another.
    void listeMinimiseeRevenue_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("bouton"); // opens the window
        QTest::addColumn<QString>("retour"); // an action's name, "titre" or "systeme"
        QTest::addColumn<bool>("voisine");   // the readings window open beside it
        const auto ligne = [](const char* nom, const char* genre, const char* bouton, const char* retour,
                              bool voisine) {
            QTest::newRow(nom) << QString(genre) << QString(bouton) << QString(retour) << voisine;
        };
        ligne("repairs, toolbar button", "Frm_Reparations", "Cmd_RE", "Cmd_RE", false);
        ligne("repairs, menu entry", "Frm_Reparations", "Cmd_RE", "Mnu_DepReparations", false);
        ligne("repairs, title-bar restore button", "Frm_Reparations", "Cmd_RE", "titre", false);
        ligne("repairs, system menu", "Frm_Reparations", "Cmd_RE", "systeme", false);
        ligne("repairs beside another window, toolbar button", "Frm_Reparations", "Cmd_RE", "Cmd_RE", true);
        ligne("repairs beside another window, system menu", "Frm_Reparations", "Cmd_RE", "systeme", true);
        ligne("vehicles (filled by code), toolbar button", "Frm_ListeVehicules", "Cmd_Vehicules",
              "Cmd_Vehicules", false);
    }
    void listeMinimiseeRevenue() {
        QFETCH(QString, genre);
        QFETCH(QString, bouton);
        QFETCH(QString, retour);
        QFETCH(bool, voisine);
        const QSqlDatabase db = base_.ConnexionDBase();
        // The rows are cleared at the start as well as at the end, since a failed check leaves the
        // function before the final cleanup. Vehicle numbers from 4242 up belong to this test.
        // Repairs go first because they refer to vehicles.
        ExecuterSql(db, "DELETE FROM Reparations");
        ExecuterSql(db, "DELETE FROM Vehicules WHERE veNumero >= 4242");
        // The repair added later needs a vehicle to refer to, and its key is kept for that.
        const auto vehicule =
            InsererEtCle(db, "INSERT INTO Vehicules (veNumero) VALUES (?)", {4242}, "veNoSeq");
        QVERIFY(vehicule);
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        EnregistrerFenetresApplication(f);
        f.resize(1366, 740);
        f.show();
        QApplication::setActiveWindow(&f);
        // QMdiArea has no active subwindow while another window is the active one, so the main
        // window must be active before activeSubWindow() is checked below.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The neighbour is opened first, so the list under test is the one in front when it is
        // minimised.
        if (voisine) f.action("Cmd_RO")->trigger();
        f.action(bouton)->trigger();
        auto* fenetre = qobject_cast<FenetreListe*>(f.fenetreOuverte(genre));
        QVERIFY(fenetre);
        // In an MDI area the widget's parent is its QMdiSubWindow frame, which is what gets
        // minimised and restored.
        auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget());
        QVERIFY(cadre);
        // Taken before the other workstation writes. The vehicle list already counts number 4242
        // here, so both kinds of list must grow by exactly one.
        const int avant = fenetre->lTotalRecords();
        cadre->showMinimized();
        QVERIFY(cadre->isMinimized());

        {
            // A second connection on the same file, limited to this block so that it is gone
            // before the window comes back. The row thus reaches the list only by being read again
            // from the database.
            PosteVoisin poste(fichier_);
            QVERIFY(poste.ouvert);
            const QSqlDatabase autre = poste.contexte.ConnexionDBase();
            if (genre == "Frm_Reparations")
                QVERIFY(InsererEtCle(autre,
                                     "INSERT INTO Reparations (reNoVehicule, reDate, reCout) "
                                     "VALUES (?, '2026-12-01', 12)",
                                     {*vehicule}, "reNoSeq"));
            else
                QVERIFY(
                    InsererEtCle(autre, "INSERT INTO Vehicules (veNumero) VALUES (?)", {4243}, "veNoSeq"));
        }

        if (retour == "titre") {
            // Clicks the restore button on the frame itself, a way back that goes through none of
            // the main window's commands.
            CliquerCadre(cadre, QStyle::SC_TitleBarNormalButton);
        } else if (retour == "systeme") {
            // The system menu's first entry restores the window.
            QAction* restaurer = cadre->systemMenu()->actions().constFirst();
            QVERIFY(restaurer->isEnabled());
            restaurer->trigger();
        } else {
            f.action(retour)->trigger();
        }
        QVERIFY(!cadre->isMinimized());
        // Coming back also means being in front, even with the readings window open beside it.
        QCOMPARE(f.zoneTravail()->activeSubWindow(), cadre);
        QCOMPARE(fenetre->lTotalRecords(), avant + 1);
        const QString compteur = fenetre->liste()->compteur()->text();
        // The total must reach the screen as well as the count in memory: if the list was empty
        // before, the counter has to end in " de 1".
        QVERIFY2(compteur.endsWith(QString(" de %1").arg(avant + 1)), qPrintable(compteur));
        ExecuterSql(db, "DELETE FROM Reparations");
        ExecuterSql(db, "DELETE FROM Vehicules WHERE veNumero >= 4242");
    }

    // Each window opens whole inside the visible work area, one after the
    // other: the vehicle window in the top-left corner, the settings windows
    // beside or over it, and a window larger than the area made to fit.
    void fenetresDansLaZone() {
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        EnregistrerFenetresApplication(f);
        // A label of 3000 by 2000 cannot fit in a main window of 1366 by 740. Its minimum of 200
        // by 150 leaves room for it to be shrunk.
        f.enregistrerFenetre("Frm_Pieces", [](MDIForm1&) -> QWidget* {
            auto* grande = new QLabel;
            grande->setMinimumSize(200, 150);
            grande->resize(3000, 2000);
            return grande;
        });
        f.resize(1366, 740);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Read once the window is exposed, when the menus and toolbars have taken their room.
        // Subwindows are placed in viewport coordinates, so their geometry can be compared with it
        // directly.
        const QRect visible = f.zoneTravail()->viewport()->rect();
        for (const char* commande :
             {"Mnu_VEListeVehicules", "Mnu_Personnaliser", "Mnu_ParametresGlobaux", "Mnu_Pieces"}) {
            f.action(commande)->trigger();
            QMdiSubWindow* sous = f.zoneTravail()->activeSubWindow();
            QVERIFY2(sous, commande);
            QVERIFY2(visible.contains(sous->geometry()), commande);
        }
        // The list is in order of creation by default, so the first is the vehicle window; opening
        // the other three must not have moved it from the corner.
        QCOMPARE(f.zoneTravail()->subWindowList().first()->pos(), QPoint(0, 0));
    }

    // Closing the window in front brings back the one used just before it,
    // not the one opened first: the area goes back through the order in
    // which the user went from window to window.
    void fenetrePrecedenteRevient_data() {
        QTest::addColumn<QStringList>("ouvertures"); // commands, in the order the user gives them
        QTest::addColumn<QStringList>("revenues");   // the window in front after each close
        QTest::newRow("vehicles, export, repairs")
            << QStringList{"Mnu_VEListeVehicules", "Cmd_RapportsExcel", "Mnu_DepReparations"}
            << QStringList{"Frm_ExportExcel", "Frm_ListeVehicules"};
        QTest::newRow("vehicles, reports, fuel")
            << QStringList{"Mnu_VEListeVehicules", "Mnu_Rapports", "Mnu_DepPleinsEssence"}
            << QStringList{"Frm_Rapports", "Frm_ListeVehicules"};
        // The first window asked for again goes to the front; closing it
        // gives back the one it was asked from.
        QTest::newRow("vehicles asked for again over repairs")
            << QStringList{"Mnu_VEListeVehicules", "Cmd_RapportsExcel", "Mnu_DepReparations",
                           "Mnu_VEListeVehicules"}
            << QStringList{"Frm_Reparations", "Frm_ExportExcel"};
    }
    void fenetrePrecedenteRevient() {
        QFETCH(QStringList, ouvertures);
        QFETCH(QStringList, revenues);
        // Reports and export refuse to open while there is no vehicle, as gardes() checks, so one
        // is added first.
        QVERIFY(InsererEtCle(base_.ConnexionDBase(), "INSERT INTO Vehicules (veNumero) VALUES (?)", {8},
                             "veNoSeq"));
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        toutEnregistrer(f);
        f.resize(1366, 740);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const QString& commande : ouvertures)
            f.action(commande)->trigger();
        // Three windows even in the row with four commands, where the last one brings the vehicle
        // window forward again instead of opening another.
        QCOMPARE(f.zoneTravail()->subWindowList().size(), 3);
        // In that row the windows were last used in the order export, repairs, vehicles: closing
        // vehicles must bring repairs, and closing repairs must bring export. The last window is
        // left open.
        for (const QString& attendue : revenues) {
            QMdiSubWindow* devant = f.zoneTravail()->activeSubWindow();
            QVERIFY(devant);
            devant->close();
            // The next window may become active only after events have run, so this waits until
            // the closed one is no longer in front.
            QTRY_VERIFY(f.zoneTravail()->activeSubWindow() != devant);
            QMdiSubWindow* revenue = f.zoneTravail()->activeSubWindow();
            QVERIFY(revenue);
            QCOMPARE(revenue->widget(), f.fenetreOuverte(attendue));
        }
    }

    // Without a window manager to maximise it, the main window opens over
    // the work area of its screen, not at a size of its own.
    void ouvertSurLaZoneDeLEcran() {
        Contexte c = contexte("FRA");
        MDIForm1 f(c);
        QVERIFY(f.screen());
        const QRect zone = f.screen()->availableGeometry();
        // Checked before show(): the constructor alone must give the window this geometry, with no
        // help from the platform.
        QCOMPARE(f.geometry(), zone);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Shown, it keeps that size, its frame (if any) at the area's corner.
        QCOMPARE(f.size(), zone.size());
        QCOMPARE(f.frameGeometry().topLeft(), zone.topLeft());
    }

    // Two conditions are covered: reports and export need a vehicle, and users need an access
    // level. The LA2 rows have an empty message, which means that the command must refuse without
    // a word.
    void gardes_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("titre");
        QTest::newRow("reports FRA") << "FRA"
                                     << "Mnu_Rapports"
                                     << "Frm_Rapports"
                                     << QString::fromUtf8("Aucun véhicule n'est présentement inscrit.  "
                                                          "L'accès aux rapports est inutile.")
                                     << "Attention";
        QTest::newRow("reports button ANG")
            << "ANG"
            << "Cmd_Rapports"
            << "Frm_Rapports"
            << "There is actually no vehicle in the database.  You must create at "
               "least one vehicle before attempting to generate a report or a graph!"
            << "Warning";
        QTest::newRow("export SER")
            << "SER"
            << "Cmd_RapportsExcel"
            << "Frm_ExportExcel"
            << "Ne postoje vozila u bazi podataka. Morate uneti makar jedno vozilo ukoliko "
               "zelite da generisete izvestaj ili grafik"
            << "Upozorenje";
        QTest::newRow("reports LA2: silent") << "LA2"
                                             << "Mnu_Rapports"
                                             << "Frm_Rapports"
                                             << ""
                                             << "";
        QTest::newRow("users VIE")
            << "VIE"
            << "Mnu_Usagers"
            << "Frm_Usagers"
            << "Khong co muc truy cap duoc thiet lap. Ban can phai tao it nhat mot muc truy "
               "cap truoc khi viec tao mot nguoi su dung!"
            << "Canh bao";
        QTest::newRow("users LA2: silent") << "LA2"
                                           << "Mnu_Usagers"
                                           << "Frm_Usagers"
                                           << ""
                                           << "";
    }
    // On empty tables the guarded commands warn and open nothing; with a row
    // they open their window.
    void gardes() {
        QFETCH(QString, langue);
        QFETCH(QString, commande);
        QFETCH(QString, genre);
        QFETCH(QString, message);
        QFETCH(QString, titre);
        QSqlQuery vider(base_.ConnexionDBase());
        // Both tables are emptied for each row, whichever one its command depends on, so rows left
        // by earlier tests cannot let it through.
        QVERIFY(vider.exec("DELETE FROM Vehicules"));
        QVERIFY(vider.exec("DELETE FROM NiveauxAcces"));

        Contexte c = contexte(langue);
        MDIForm1 f(c);
        // The factories are there from the start, so if no window opens below, it is the guard
        // that stopped it and not a missing registration.
        toutEnregistrer(f);
        f.AffLanguage(langue);
        f.action(commande)->trigger();
        QVERIFY(!f.fenetreOuverte(genre));
        if (message.isEmpty()) {
            QVERIFY(messages_.montres.isEmpty());
        } else {
            // Exactly one message, so a guard that ran twice for a single trigger would be caught.
            QCOMPARE(messages_.montres.size(), 1);
            QCOMPARE(messages_.montres.first().texte, message);
            QCOMPARE(messages_.montres.first().titre, titre);
            QCOMPARE(messages_.montres.first().icone, IconeMessage::Avertissement);
        }

        // Fills both tables, so the same code serves all the commands; the same window must now
        // let through what it has just refused, which means the tables are looked at again on each
        // request.
        QVERIFY(InsererEtCle(base_.ConnexionDBase(), "INSERT INTO Vehicules (veNumero) VALUES (?)", {7},
                             "veNoSeq"));
        QVERIFY(InsererEtCle(base_.ConnexionDBase(), "INSERT INTO NiveauxAcces (naDescription) VALUES (?)",
                             {"level"}, "naNoSeq"));
        // Drops the warning of the first attempt, since init() empties the list only between rows.
        messages_.montres.clear();
        f.action(commande)->trigger();
        QVERIFY(f.fenetreOuverte(genre));
        QVERIFY(messages_.montres.isEmpty());
    }
};

// Provides the main function with a QApplication, which widgets need. The .moc file is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMDIForm1)
#include "TestMDIForm1.moc"
