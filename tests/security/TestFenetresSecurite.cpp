// The user-management windows on a real database: access levels (their
// rights shown, a level in use kept), the user dialog (passwords only as
// hashes, never shown, user names stored without blanks around them and not
// twice), the security options and the administrator password,
// the rights of a level on the list buttons and inside the save and delete of
// the dialog framework, and the users linked to a vehicle group.
#include "BaseDeTest.h"
#include "DonneesSecurite.h"
#include "DonneesVehicules.h"

#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "core/Systeme.h"
#include "security/Frm_GroupesVE_Usagers.h"
#include "security/Frm_ModiferMotPasseAdmin.h"
#include "security/Frm_NiveauxAcces.h"
#include "security/Frm_NiveauxAccesAjoutModif.h"
#include "security/Frm_ParametresSecurite.h"
#include "security/Frm_SelUsager.h"
#include "security/Frm_UsagersAjoutModif.h"
#include "security/VerifierUsager.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_GroupeVehiculesAjoutModif.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The model hands out its rows in batches, so rowCount() covers the whole list only once
// canFetchMore() turns false. Counting or searching before that could miss rows.
void chargerTout(ListeDeclaree* liste) {
    QAbstractItemModel* m = liste->source()->modele();
    while (m->canFetchMore({}))
        m->fetchMore({});
}

int lignes(ListeDeclaree* liste) {
    chargerTout(liste);
    return liste->source()->modele()->rowCount();
}

// Selects the rows whose key (last column) is in `cles`.
void choisir(ListeDeclaree* liste, const QList<int>& cles) {
    chargerTout(liste);
    const int n = liste->source()->modele()->rowCount();
    bool premiere = true;
    for (int ligne = 0; ligne < n; ++ligne) {
        if (!cles.contains(liste->cleLigne(ligne).toInt())) continue;
        // Only the first match is activated; each match then adds a block of one row. With matches
        // on rows 2 and 5 the calls are activerLigne(2), ajouterBloc(2, 2), ajouterBloc(5, 5). A
        // key that is not in the list selects nothing and raises no error, so a test has to check
        // the outcome itself.
        if (premiere) liste->grille()->activerLigne(ligne);
        liste->grille()->ajouterBloc(ligne, ligne);
        premiere = false;
    }
}

} // namespace

// Qt Test calls init() and cleanup() around every test function, and around every row of a _data
// table, so each case starts from a newly built BaseVehicules. Users, rights or flags changed by
// one case are therefore not there for the next.
class TestFenetresSecurite : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first init() opens a database.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void libellesDroits_data();
    void libellesDroits();
    void niveauUtiliseGarde();
    void nouveauNiveauGardeDroitsCaches();
    void usagerMotPasseHache();
    void nomUsagerSansBlancs_data();
    void nomUsagerSansBlancs();
    void optionsExigentMotPasseAdmin();
    void delaiVerrouillage_data();
    void delaiVerrouillage();
    void droitsBoutonsEtEnregistrement();
    void accesGroupe();
    void titreSelectionUsagers_data();
    void titreSelectionUsagers();
    void usagersLiesApresSuppression_data();
    void usagersLiesApresSuppression();

private:
    // A pointer, because the test object lives for the whole run while the database has to be
    // destroyed and rebuilt between cases.
    std::unique_ptr<BaseVehicules> base_;
};

void TestFenetresSecurite::init() {
    base_ = std::make_unique<BaseVehicules>();
    // When this fails, Qt Test does not run the test function that follows, so the tests can use
    // base_->contexte without checking it again.
    QVERIFY(base_->ouverte());
    base_->contexte.CheminApplication = base_->dossier.path();
}

void TestFenetresSecurite::cleanup() {
    base_.reset();
}

void TestFenetresSecurite::libellesDroits_data() {
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("ajout");
    QTest::addColumn<QString>("suppression");
    QTest::addColumn<QString>("fond");
    QTest::newRow("every right") << 1 << "Ajout autorisé"
                                 << "Suppression autorisée"
                                 << "rgb(0,255,0)";
    QTest::newRow("no right") << 0 << "Ajout interdit"
                              << "Suppression interdite"
                              << "rgb(255,0,0)";
}

void TestFenetresSecurite::libellesDroits() {
    QFETCH(int, valeur);
    QFETCH(QString, ajout);
    QFETCH(QString, suppression);
    QFETCH(QString, fond);
    Contexte& c = base_->contexte;
    QMap<QString, int> droits;
    // Every known right gets the same value, so the three labels read below can be checked against
    // a level that is wholly on or wholly off, whichever rights they stand for.
    for (const QString& nom : NomsDroitsUsager())
        droits.insert(nom, valeur);
    const int niveau = AjouterNiveau(c, "Niveau d'essai", droits);
    Frm_NiveauxAcces fenetre(c);
    fenetre.charger();
    fenetre.RefreshRequete(niveau);
    // Confirms that the window stands on the new level before its labels are read: the labels of
    // another level could match by chance.
    QCOMPARE(fenetre.NoRef, QString::number(niveau));
    QCOMPARE(fenetre.libelleDroit("Lbl_CanCreateParts")->text(), ajout);
    QCOMPARE(fenetre.libelleDroit("Lbl_CanDeleteSupplierData")->text(), suppression);
    QVERIFY(fenetre.libelleDroit("Lbl_CanSeeRapports")->styleSheet().contains(fond));
}

void TestFenetresSecurite::niveauUtiliseGarde() {
    Contexte& c = base_->contexte;
    const int utilise = AjouterNiveau(c, "Utilisé");
    const int libre = AjouterNiveau(c, "Libre");
    AjouterUsager(c, "marie", "pw", utilise);
    Frm_NiveauxAcces fenetre(c);
    fenetre.charger();
    // Both levels go through one delete command. The one marie holds must stay and be named in the
    // message, while the free one still goes: a refusal for one row does not stop the others.
    choisir(fenetre.liste(), {utilise, libre});
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM NiveauxAcces WHERE naNoSeq = ?", {utilise}), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM NiveauxAcces WHERE naNoSeq = ?", {libre}), 0);
    QVERIFY(base_->textesMontres().last().contains("'Utilisé'"));
}

void TestFenetresSecurite::nouveauNiveauGardeDroitsCaches() {
    Contexte& c = base_->contexte;
    int cle = 0;
    // The first value is the mode: 2 adds a record, 1 changes the one whose key follows as text.
    // The last is called with the key of the saved record, so cle stays 0 as long as nothing has
    // been saved.
    Frm_NiveauxAccesAjoutModif dialogue(c, {2, {}, {}, [&](int k) { cle = k; }});
    dialogue.show();
    dialogue.Txt_Descr()->setText("Lecteur d'essai");
    dialogue.caseDroit("naCanEditParts")->setChecked(true);
    dialogue.Cmd_Enreg_Click();
    QVERIFY(cle > 0);
    QCOMPARE(Valeur(c, "SELECT naDescription FROM NiveauxAcces WHERE naNoSeq = ?", {cle}).toString(),
             QString("Lecteur d'essai"));
    // The ticked right counts 1 and the one left alone 0, so the sum is 1. A null in either column
    // would make the whole sum null, so this also needs both to be filled in.
    QCOMPARE(
        Compter(c, "SELECT naCanEditParts + naCanCreateParts FROM NiveauxAcces WHERE naNoSeq = ?", {cle}), 1);
    // The rights the dialog does not show keep their column default.
    QCOMPARE(
        Compter(c,
                "SELECT naCanSeeExpenses + naCanCreateSecurityFeatures + naCanDeleteSecurityFeatures FROM "
                "NiveauxAcces WHERE naNoSeq = ?",
                {cle}),
        3);
}

// Follows one password from the add dialog to the login: refused while the confirmation differs,
// stored as a hash, kept by a later change that types none, and still accepted at the end.
void TestFenetresSecurite::usagerMotPasseHache() {
    Contexte& c = base_->contexte;
    AjouterNiveau(c, "A niveau");
    int cle = 0;
    {
        Frm_UsagersAjoutModif ajout(c, {2, {}, {}, [&](int k) { cle = k; }});
        ajout.show();
        ajout.Txt_Username()->setText("luc");
        // The apostrophe would end a string literal if the password were ever pasted into an SQL
        // statement. The two entries differ only in their last character, so the refusal depends
        // on comparing them in full.
        ajout.Txt_Password()->setText("Pa'ss1");
        ajout.Txt_Confirmation()->setText("Pa'ss2");
        ajout.Cmd_Enreg_Click();
        QCOMPARE(cle, 0); // the two passwords differ: nothing saved
        QVERIFY(base_->textesMontres().last().contains("confirmation"));
        // The same dialog is used again: the refused save left the user name and password in
        // place, so only the confirmation has to be corrected.
        ajout.Txt_Confirmation()->setText("Pa'ss1");
        ajout.Cmd_Enreg_Click();
        QVERIFY(cle > 0);
    }
    const QString empreinte = Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {cle}).toString();
    QVERIFY(VerifierMotPasse("Pa'ss1", empreinte));
    // CONTAINING ignores case and looks anywhere in the value, and the doubled quote is the SQL
    // escape, so this searches for Pa'ss. No row may hold the typed text, even as part of a longer
    // value.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Usagers WHERE usPassword CONTAINING 'Pa''ss'"), 0);
    QCOMPARE(Compter(c, "SELECT usAccesGroupes FROM Usagers WHERE usNoSeq = ?", {cle}), 1);

    // A change shows no password and keeps the stored one when none is typed.
    Frm_UsagersAjoutModif modification(c, {1, QString::number(cle), {}, {}});
    modification.show();
    QCOMPARE(modification.Txt_Username()->text(), QString("luc"));
    QVERIFY(modification.Txt_Password()->text().isEmpty());
    modification.Txt_Prenom()->setText("Luc");
    // The number of the option is not the value stored: the new user above, saved without touching
    // the options, got 1 in usAccesGroupes, and choosing option 1 here stores 0.
    modification.Opt_AccesGroupes(1)->setChecked(true);
    modification.Cmd_Enreg_Click();
    // Compares the hash text itself, not just whether the password still fits, so the save must
    // have left the column exactly as it was.
    QCOMPARE(Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {cle}).toString(), empreinte);
    QCOMPARE(Compter(c, "SELECT usAccesGroupes FROM Usagers WHERE usNoSeq = ?", {cle}), 0);
    // A new database has user management off. It is turned on in the context alone, which is
    // enough for this login check.
    c.SecuriteActive = true;
    QVERIFY(VerifierUsager(c, "luc", "Pa'ss1"));
}

// A filled "enregistre" is the name that must end up stored, and "refus" is then empty. An empty
// one means the save is refused, and "refus" holds a piece of the message expected.
void TestFenetresSecurite::nomUsagerSansBlancs_data() {
    QTest::addColumn<QString>("existant"); // a user stored before; "" none
    QTest::addColumn<bool>("modifier");    // the dialog changes that user instead of adding one
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("enregistre"); // "" refused
    QTest::addColumn<QString>("refus");
    QTest::newRow("trailing blank") << "" << false << "paul "
                                    << "paul"
                                    << "";
    QTest::newRow("blanks around") << "" << false << "  paul  "
                                   << "paul"
                                   << "";
    QTest::newRow("blanks only") << "" << false << "  "
                                 << ""
                                 << "ne peut pas être vide";
    QTest::newRow("empty") << "" << false << ""
                           << ""
                           << "ne peut pas être vide";
    QTest::newRow("another's name after trimming") << "paul" << false << " paul "
                                                   << ""
                                                   << "déjà pris";
    // The stored name is compared without its blanks too: "paul " in the table and "paul" typed
    // count as the same name, although the two strings differ.
    QTest::newRow("another's name stored with a blank") << "paul " << false << "paul"
                                                        << ""
                                                        << "déjà pris";
    QTest::newRow("another case is another name") << "paul" << false << "Paul"
                                                  << "Paul"
                                                  << "";
    QTest::newRow("its own name with a blank") << "luc" << true << "luc "
                                               << "luc"
                                               << "";
    // The stored blanks come from AjouterUsager, which writes the name as given. Saving the dialog
    // with the name unchanged is enough to turn " luc " into "luc", and the user's own old name
    // must not count as taken.
    QTest::newRow("its own name stored with a blank") << " luc " << true << " luc "
                                                      << "luc"
                                                      << "";
    QTest::newRow("emptied on a change") << "luc" << true << " "
                                         << ""
                                         << "ne peut pas être vide";
    // The login takes this name for the built-in administrator: such a user could never log in.
    QTest::newRow("the administrator's name") << "" << false << "admin"
                                              << ""
                                              << "« admin » est le nom de l'administrateur intégré";
    QTest::newRow("the administrator's name with blanks")
        << "" << false << " admin "
        << ""
        << "« admin » est le nom de l'administrateur intégré";
    QTest::newRow("the administrator's name on a change")
        << "luc" << true << "admin"
        << ""
        << "« admin » est le nom de l'administrateur intégré";
    QTest::newRow("another case of it is a user's name") << "" << false << "Admin"
                                                         << "Admin"
                                                         << "";
}

// The users window stores a user name without blanks around it, and refuses
// one that is then empty, the name of another user or the name the login
// keeps for the built-in administrator, the dialog left open with what was
// typed. The name saved logs in.
void TestFenetresSecurite::nomUsagerSansBlancs() {
    QFETCH(QString, existant);
    QFETCH(bool, modifier);
    QFETCH(QString, saisi);
    QFETCH(QString, enregistre);
    QFETCH(QString, refus);
    Contexte& c = base_->contexte;
    const int niveau = AjouterNiveau(c, "A niveau");
    // The key of the user stored beforehand, or 0 for none. The test on avant further down relies
    // on a real key never being 0.
    const int avant = existant.isEmpty() ? 0 : AjouterUsager(c, existant, "pw", niveau);
    // Counted after that user is added, so it already includes them. With "paul" stored, adding
    // "Paul" must give one more than this count, while a change or a refusal must leave it as it
    // is.
    const int usagers = Compter(c, "SELECT COUNT(*) FROM Usagers");
    int cle = 0;
    Frm_UsagersAjoutModif d(
        c, {modifier ? 1 : 2, modifier ? QString::number(avant) : QString(), {}, [&](int k) { cle = k; }});
    d.show();
    d.Txt_Username()->setText(saisi);
    // Typed on a change as well, where it replaces "pw", so the login at the end can use the same
    // password whether the user was added or changed.
    d.Txt_Password()->setText("M0t");
    d.Txt_Confirmation()->setText("M0t");
    d.Cmd_Enreg_Click();
    const QString lecture = QStringLiteral("SELECT usUsername FROM Usagers WHERE usNoSeq = ?");
    if (enregistre.isEmpty()) {
        QCOMPARE(cle, 0);
        QVERIFY(d.isVisible());
        // The field must still show the text as typed, blanks included: a refused " paul " is not
        // trimmed on screen.
        QCOMPARE(d.Txt_Username()->text(), saisi);
        QVERIFY2(base_->textesMontres().last().contains(refus), qPrintable(base_->textesMontres().last()));
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Usagers"), usagers);
        if (avant) QCOMPARE(Valeur(c, lecture, {avant}).toString(), existant);
        return;
    }
    QVERIFY(cle > 0);
    // A change reports the key of the user it was opened on, which shows that it did not store a
    // second user.
    if (modifier) QCOMPARE(cle, avant);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Usagers"), usagers + (modifier ? 0 : 1));
    QCOMPARE(Valeur(c, lecture, {cle}).toString(), enregistre);
    c.SecuriteActive = true;
    QVERIFY(VerifierUsager(c, enregistre, "M0t"));
    // Shows which user the login found, not merely that it succeeded. With "paul" and "Paul" both
    // stored, it must be the one just saved.
    QCOMPARE(c.NoUsagerCourant, cle);
}

// The steps build on each other: turning user management on is refused while the administrator's
// password is empty, the password is then changed from the same window, and the same save goes
// through.
void TestFenetresSecurite::optionsExigentMotPasseAdmin() {
    Contexte& c = base_->contexte;
    // A new database: the administrator's password is empty.
    {
        Frm_ParametresSecurite options(c);
        options.Chk_Activer()->setChecked(true);
        QVERIFY(!options.Cmd_Enreg_Click());
        QCOMPARE(Compter(c, "SELECT rcSecuriteActive FROM ReglesCompil"), 0);
        QVERIFY(!c.SecuriteActive);
        QVERIFY2(base_->textesMontres().last().contains("« admin »"),
                 qPrintable(base_->textesMontres().join("|")));

        QStringList refus;
        // Takes the place of showing the dialog, so the test can fill it in. The cast holds
        // because the button clicked below opens the password dialog. A QVERIFY that fails in here
        // returns from the lambda only: the test is marked as failed, but the lines after the
        // click still run.
        options.montrerDialogue = [&](QDialog& d) {
            auto& mp = static_cast<Frm_ModiferMotPasseAdmin&>(d);
            const auto essai = [&](const QString& ancien, const QString& nouveau,
                                   const QString& confirmation) {
                mp.Txt_AncMotPasse()->setText(ancien);
                mp.Txt_NouvMotPasse()->setText(nouveau);
                mp.Txt_Confirmation()->setText(confirmation);
                return mp.Cmd_Enreg_Click();
            };
            // The stored password is still empty at this point, so "" is the right old password
            // and "x" a wrong one. The three refused tries must leave it so, or the last one,
            // which gives "" again, would fail.
            QVERIFY(!essai("x", "Neuf'1", "Neuf'1")); // wrong old password
            QVERIFY(!essai("", "Neuf'1", "neuf'1"));  // confirmation differs
            QVERIFY(!essai("", "", ""));              // an empty password is refused
            QVERIFY(essai("", "Neuf'1", "Neuf'1"));
        };
        options.Cmd_ModifierMotPasseAdmin_Click();
        QVERIFY(base_->textesMontres().last().contains("succès"));
        // The box is still ticked from the refused save, so only the new password makes the
        // difference between the two clicks.
        QVERIFY(options.Cmd_Enreg_Click());
    }
    QCOMPARE(Compter(c, "SELECT rcSecuriteActive FROM ReglesCompil"), 1);
    QVERIFY(c.SecuriteActive);
    QVERIFY(VerifierUsager(c, "admin", "Neuf'1"));
    // The empty password, which was the right one before the change, must no longer log in.
    QVERIFY(!VerifierUsager(c, "admin", ""));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReglesCompil WHERE rcMotPasseAdmin CONTAINING 'Neuf'"), 0);
}

void TestFenetresSecurite::delaiVerrouillage_data() {
    QTest::addColumn<bool>("jamais");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("enregistre"); // empty: refused
    QTest::newRow("45 minutes") << false << "45"
                                << "45";
    // With "never" chosen, the text of the list is not looked at: "abc" does not block the save,
    // and "non" is what the configuration gets.
    QTest::newRow("never") << true << "abc"
                           << "non";
    QTest::newRow("zero would lock at every tick") << false << "0"
                                                   << "";
    QTest::newRow("above 120") << false << "121"
                               << "";
    // A digit one followed by a capital letter O, not ten. Reading only the leading digits would
    // accept it as 1.
    QTest::newRow("not a number") << false << "1O"
                                  << "";
}

void TestFenetresSecurite::delaiVerrouillage() {
    QFETCH(bool, jamais);
    QFETCH(QString, texte);
    QFETCH(QString, enregistre);
    Contexte& c = base_->contexte;
    // None of the rows saves "10", so finding it afterwards shows that a refused save left the
    // configuration alone.
    c.ConfigPosteCourant.DelaiVerrouillage = "10";
    Frm_ParametresSecurite options(c);
    QVERIFY(!options.Frame_Verouillage()->isEnabled()); // user management off
    // The frame is disabled, but that only stops the user's mouse and keyboard. Setting the option
    // and the text from code still works, and the save must check them all the same.
    options.Opt_Verouillage(jamais ? 1 : 0)->setChecked(true);
    options.Cmb_Verouillage()->setCurrentText(texte);
    QCOMPARE(options.Cmd_Enreg_Click(), !enregistre.isEmpty());
    QCOMPARE(c.ConfigPosteCourant.DelaiVerrouillage, enregistre.isEmpty() ? QString("10") : enregistre);
    if (enregistre.isEmpty()) return;
    // A second window reads back what the first one saved. For "never" the stored value is "non",
    // which is no number of minutes, so the list shows "1" instead.
    Frm_ParametresSecurite relue(c);
    QCOMPARE(relue.Opt_Verouillage(jamais ? 1 : 0)->isChecked(), true);
    QCOMPARE(relue.Cmb_Verouillage()->currentText(), jamais ? QString("1") : texte);
}

void TestFenetresSecurite::droitsBoutonsEtEnregistrement() {
    Contexte& c = base_->contexte;
    ActiverSecurite(c, "adm");
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "G1"}, {"gvDescription", "Un"}}, "gvNoSeq");
    // The level keeps the right to create and loses those to edit and delete, so of the three
    // buttons only the one that adds may be enabled.
    const int niveau = AjouterNiveau(c, "Sans modification",
                                     {{"naCanEditGroupesVehicules", 0}, {"naCanDeleteGroupesVehicules", 0}});
    AjouterUsager(c, "eve", "pw", niveau);
    // Must come before the window is loaded, because the buttons follow the rights of the user
    // logged in.
    QVERIFY(VerifierUsager(c, "eve", "pw"));

    Frm_GroupeVehicules fenetre(c);
    fenetre.charger();
    QVERIFY(fenetre.Cmd_Ajouter()->isEnabled());
    QVERIFY(!fenetre.Cmd_Modifier()->isEnabled());
    QVERIFY(!fenetre.Cmd_Supprimer()->isEnabled());

    // The delete asks the right itself, whatever its button shows.
    choisir(fenetre.liste(), {groupe});
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules WHERE gvNoSeq = ?", {groupe}), 1);
    QVERIFY(base_->textesMontres().last().startsWith("Votre niveau d'accès ne permet pas cette opération"));

    // A dialog opened with the right saves nothing once the user lost it
    // (deleted meanwhile, or another login).
    bool enregistre = true;
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) {
        auto& g = static_cast<Frm_GroupeVehiculesAjoutModif&>(d);
        g.show();
        g.Txt_Code()->setText("G2");
        // The dialog was opened by the add button, so the right it asks for is the one to create,
        // which eve has until the next line.
        QCOMPARE(g.droitExige(), QString("naCanCreateGroupesVehicules"));
        // Deletes the logged-in user while the dialog is open. The rights in force when it opened
        // no longer count, so the save has to ask the database again.
        ExecuterSql(c.ConnexionDBase(), "DELETE FROM Usagers WHERE usUsername = 'eve'");
        enregistre = g.Enreg(false);
    };
    fenetre.Cmd_Ajouter_Click();
    // It starts as true, so this also fails if the click never opened the dialog.
    QVERIFY(!enregistre);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules WHERE gvCode = 'G2'"), 0);
    // Asking for the right of a user who no longer exists also ends the login: the context is back
    // to 0, meaning nobody.
    QCOMPARE(c.NoUsagerCourant, 0);
}

void TestFenetresSecurite::accesGroupe() {
    Contexte& c = base_->contexte;
    const int groupe =
        Inserer(c, "GroupeVehicules", {{"gvCode", "G'7"}, {"gvDescription", "Sept"}}, "gvNoSeq");
    const int niveau = AjouterNiveau(c, "Accès");
    const int a = AjouterUsager(c, "ana", "1", niveau, 0);
    const int b = AjouterUsager(c, "ben", "2", niveau, 0);
    // dan has 1 in usAccesGroupes where the other two have 0. The picker must list and link him
    // all the same.
    const int d = AjouterUsager(c, "dan", "3", niveau, 1);
    const auto liens = [&] {
        return Compter(c, "SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe = ?", {groupe});
    };

    Frm_GroupesVE_Usagers fenetre(c, groupe);
    fenetre.charger();
    QCOMPARE(lignes(fenetre.liste()), 0);
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Aucun enreg. renvoyé"));

    // Written straight to the table while the window is open, so its list, read when it was still
    // empty, does not show ana yet.
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", groupe}, {"ugNoUsager", a}}, "ugNoSeq");
    fenetre.montrerSelection = [&](Frm_SelUsager& s) {
        s.charger();
        QVERIFY(s.windowTitle().endsWith(": G'7"));
        choisir(s.liste(), {a, b, d}); // a is linked already
        s.Cmd_OK_Click();
    };
    fenetre.Cmd_Ajouter_Click();
    // Three, not four: ana was chosen again, but her existing link is not doubled. Only those of
    // ben and dan are new.
    QCOMPARE(liens(), 3);
    QCOMPARE(lignes(fenetre.liste()), 3);

    // No keeps every link; Yes removes the two chosen.
    const QList<int> deux{
        Compter(c, "SELECT ugNoSeq FROM UsagersGroupes WHERE ugNoGroupe = ? AND ugNoUsager = ?", {groupe, b}),
        Compter(c, "SELECT ugNoSeq FROM UsagersGroupes WHERE ugNoGroupe = ? AND ugNoUsager = ?",
                {groupe, d})};
    // The keys of this list are those of the links, not of the users, which is why they are looked
    // up first by group and user.
    choisir(fenetre.liste(), deux);
    // The answer is set before the click, because the delete asks its question during the call.
    base_->messages.repondre(ReponseMessage::Non);
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(liens(), 3);
    choisir(fenetre.liste(), deux);
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(liens(), 1);
    // The count alone would not tell which link survived. It must be that of ana, who was not
    // chosen.
    QCOMPARE(Compter(c, "SELECT ugNoUsager FROM UsagersGroupes WHERE ugNoGroupe = ?", {groupe}), a);
}

void TestFenetresSecurite::titreSelectionUsagers_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("libelle");
    QTest::newRow("FRA")
        << "FRA"
        << "Sélection d'usager(s) pour le groupe de véhicules : G'7"
        << "Sélectionner un ou des usager(s) devant avoir accès au groupe de véhicules : G'7";
    QTest::newRow("ANG") << "ANG"
                         << "User(s) selection for group of vehicles : G'7"
                         << "Select one or more user(s) to grant access to group of vehicles : G'7";
    QTest::newRow("VIE: the design title, without the group")
        << "VIE"
        << "Sélection usager(s)"
        << "Chon mot hoac nhieu nguoi su dung duoc truy cap nhom xe : G'7";
}

// The user picker names the group in its title and its label.
void TestFenetresSecurite::titreSelectionUsagers() {
    QFETCH(QString, langue);
    QFETCH(QString, titre);
    QFETCH(QString, libelle);
    Contexte& c = base_->contexte;
    // Set before the window is built, so that its texts are made in this language from the start.
    c.CodeLangue = langue;
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "G'7"}}, "gvNoSeq");
    Frm_SelUsager s(c, groupe, [] {});
    s.charger();
    QCOMPARE(s.windowTitle(), titre);
    QCOMPARE(s.Lbl_DefListe()->text(), libelle);
}

void TestFenetresSecurite::usagersLiesApresSuppression_data() {
    QTest::addColumn<QString>("supprime"); // deleted by another workstation; "" = nothing
    QTest::addColumn<QString>("message");  // "" = linked
    QTest::newRow("the group") << "GroupeVehicules"
                               << "Le groupe de véhicules n'existe plus : un autre poste l'a supprimé depuis "
                                  "l'ouverture de cette fenêtre. Rien n'a été enregistré pour lui.";
    QTest::newRow("one of the users")
        << "Usagers"
        << "Un usager choisi n'existe plus : un autre poste l'a supprimé depuis "
           "l'ouverture de cette fenêtre. Rien n'a été enregistré.";
    // The same two users are chosen with nothing deleted, and both links must be stored. This
    // shows that the zero links of the other rows come from the deletion and not from a selection
    // that failed.
    QTest::newRow("nothing") << QString() << QString();
}

// The user picker of a group is open here with two users chosen when another
// workstation deletes the group or one of them: no link is stored, not even
// the other user's.
void TestFenetresSecurite::usagersLiesApresSuppression() {
    QFETCH(QString, supprime);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    const int niveau = AjouterNiveau(c, "Tous");
    const int premier = AjouterUsager(c, "ana", "x", niveau);
    const int second = AjouterUsager(c, "bob", "x", niveau);
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}}, "gvNoSeq");
    Frm_SelUsager s(c, groupe, [] {});
    s.charger();
    SourceListe* source = s.liste()->source();
    // Hides the helper function of the same name within this test.
    QList<int> lignes;
    // Column 4 of the source holds the user's key. The rows are found by key, so the test does not
    // depend on the order of the list.
    for (int ligne = 0; ligne < source->modele()->rowCount(); ++ligne)
        if (const int u = source->valeur(ligne, 4).toInt(); u == premier || u == second) lignes << ligne;
    // Both rows must have been found before lignes[0] and lignes[1] are used, since reading past
    // the end of the list is not allowed.
    QCOMPARE(lignes.size(), 2);
    s.liste()->grille()->activerLigne(lignes[0]);
    s.liste()->grille()->ajouterBloc(lignes[1], lignes[1]);

    // Plays the other workstation: a second context on the same database file, with its own
    // connection name so that it stays apart from the connection of the window.
    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, QDir(base_->dossier.path()).filePath("ROVANTIS.FDB")));
    if (supprime == "GroupeVehicules")
        ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM GroupeVehicules WHERE gvNoSeq = ?", {groupe});
    else if (supprime == "Usagers")
        ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM Usagers WHERE usNoSeq = ?", {second});
    // The neighbour is gone before OK is clicked, so the save meets only the result of its
    // deletion.
    FermerBaseDeTest(voisin);
    s.Cmd_OK_Click();

    // Compares the whole list of messages: exactly one for a deletion, however many users were
    // chosen, and none when the links are stored.
    QCOMPARE(base_->textesMontres(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe = ?", {groupe}),
             message.isEmpty() ? 2 : 0);
    // Looks at the links of every group, not just this one, for any whose group or user is
    // missing. It must be 0 in the plain case too.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe NOT IN (SELECT gvNoSeq FROM "
                        "GroupeVehicules) OR ugNoUsager NOT IN (SELECT usNoSeq FROM Usagers)"),
             0);
}

// Makes the main() that runs the private slots. The .moc file has to be included below because the
// class, with its Q_OBJECT, is declared in this source file and not in a header.
QTEST_MAIN(TestFenetresSecurite)
#include "TestFenetresSecurite.moc"
