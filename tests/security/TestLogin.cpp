// The login and the rights record on a real database: passwords checked
// against their hashes and never stored in clear, a failed login after a
// successful one leaving no rights, a level or a user gone, the pause after
// repeated failures, the login window in its two modes, and the upgrade that
// turns clear passwords into hashes once. User names are compared exactly,
// blanks around them aside (typed or stored from before), and an unknown one
// costs a hash check like a known one.
#include "BaseDeTest.h"
#include "DonneesSecurite.h"
#include "DonneesVehicules.h"

#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "core/Systeme.h"
#include "db/MiseAJour.h"
#include "db/MotsPasseStockes.h"
#include "security/Frm_Login.h"
#include "security/VerifierUsager.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <limits>

using namespace std::chrono_literals;

namespace {

bool aucunDroit(const Contexte& c) {
    for (const QString& nom : NomsDroitsUsager())
        if (DroitUsager(c, nom) != 0) return false;
    return c.NoUsagerCourant == 0;
}

} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void verifier_data();
    void verifier();
    void clairNullePart();
    void echecApresReussite();
    void niveauManquant();
    void usagerSupprimeEnCours();
    void nomStockeAvecBlancs_data();
    void nomStockeAvecBlancs();
    void fenetreNomAvecBlancs();
    void nomInconnuAussiLong();
    void pause_data();
    void pause();
    void fenetreVerrouillage();
    void fenetreOptions();
    void miseAJourHacheUneFois();
    void miseAJourBaseAncienne();

private:
    std::unique_ptr<BaseVehicules> base_;
    int restreint_ = 0;
    int jean_ = 0;
    int jean2_ = 0;
};

void TestLogin::init() {
    base_ = std::make_unique<BaseVehicules>();
    QVERIFY(base_->ouverte());
    Contexte& c = base_->contexte;
    c.CheminApplication = base_->dossier.path();
    ActiverSecurite(c, "Adm1n'pw");
    restreint_ = AjouterNiveau(c, "Restreint", {{"naCanEditSecurityFeatures", 0}, {"naCanSeeRapports", 0}});
    jean_ = AjouterUsager(c, "jean", "s3cret", restreint_);
    const int tout = AjouterNiveau(c, "Tout");
    jean2_ = AjouterUsager(c, "jean", "autre'mot", tout);
    for (const int cle : {restreint_, jean_, tout, jean2_})
        QVERIFY(cle != 0);
}

void TestLogin::cleanup() {
    base_.reset();
}

void TestLogin::verifier_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("motPasse");
    QTest::addColumn<int>("usager"); // 0 refused, -1 the administrator, else 1 or 2: the first or second jean
    QTest::newRow("admin, right password with a quote") << "admin"
                                                        << "Adm1n'pw" << -1;
    QTest::newRow("admin, other case of password") << "admin"
                                                   << "adm1n'pw" << 0;
    QTest::newRow("admin, empty password") << "admin"
                                           << "" << 0;
    QTest::newRow("Admin is not the administrator") << "Admin"
                                                    << "Adm1n'pw" << 0;
    QTest::newRow("user, right password") << "jean"
                                          << "s3cret" << 1;
    QTest::newRow("same name, the other's password") << "jean"
                                                     << "autre'mot" << 2;
    QTest::newRow("user, wrong password") << "jean"
                                          << "S3cret" << 0;
    QTest::newRow("user, stored hash typed as password") << "jean"
                                                         << "" << 0;
    QTest::newRow("unknown user") << "paul"
                                  << "s3cret" << 0;
    // A blank before or after a name is never part of it; otherwise exactly.
    QTest::newRow("user name with a trailing blank") << "jean "
                                                     << "s3cret" << 1;
    QTest::newRow("user name with a leading blank") << " jean"
                                                    << "s3cret" << 1;
    QTest::newRow("user name with blanks, the other's password") << "  jean  "
                                                                 << "autre'mot" << 2;
    QTest::newRow("admin with a trailing blank") << "admin "
                                                 << "Adm1n'pw" << -1;
    QTest::newRow("user name in another case") << "Jean"
                                               << "s3cret" << 0;
    QTest::newRow("blanks only") << "   "
                                 << "s3cret" << 0;
    QTest::newRow("SQL in the name") << "jean' OR '1'='1"
                                     << "x" << 0;
}

void TestLogin::verifier() {
    QFETCH(QString, nom);
    QFETCH(QString, motPasse);
    QFETCH(int, usager);
    Contexte& c = base_->contexte;
    QCOMPARE(VerifierUsager(c, nom, motPasse), usager != 0);
    switch (usager) {
    case 0:
        QVERIFY(aucunDroit(c));
        break;
    case -1:
        QCOMPARE(c.NoUsagerCourant, Contexte::AdministrateurIntegre);
        for (const QString& droit : NomsDroitsUsager())
            QCOMPARE(DroitUsager(c, droit), 1);
        break;
    default:
        QCOMPARE(c.NoUsagerCourant, usager == 1 ? jean_ : jean2_);
        QCOMPARE(DroitUsager(c, "naCanEditSecurityFeatures"), usager == 1 ? 0 : 1);
        QCOMPARE(DroitUsager(c, "naCanCreateExpenses"), 1);
        QCOMPARE(c.DroitsUsager.size(), 30);
    }
}

void TestLogin::clairNullePart() {
    Contexte& c = base_->contexte;
    QVERIFY(VerifierUsager(c, "jean", "s3cret"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Usagers WHERE usPassword CONTAINING 's3cret' OR usPassword "
                        "CONTAINING 'autre'"),
             0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReglesCompil WHERE rcMotPasseAdmin CONTAINING 'Adm1n'"), 0);
    QVERIFY(EstEmpreinte(Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {jean_}).toString()));
    // Two hashes of one password differ: each has its own salt.
    QVERIFY(HacherMotPasse("s3cret") != HacherMotPasse("s3cret"));
}

void TestLogin::echecApresReussite() {
    Contexte& c = base_->contexte;
    QVERIFY(VerifierUsager(c, "admin", "Adm1n'pw"));
    QVERIFY(!VerifierUsager(c, "jean", "faux"));
    QVERIFY(aucunDroit(c));
    QVERIFY(!DroitAccorde(c, "naCanCreateExpenses"));
}

void TestLogin::niveauManquant() {
    Contexte& c = base_->contexte;
    const int orphelin = AjouterUsager(c, "orphelin", "pw", 987654);
    QVERIFY(orphelin > 0);
    QVERIFY(VerifierUsager(c, "admin", "Adm1n'pw"));
    QVERIFY(!VerifierUsager(c, "orphelin", "pw"));
    QVERIFY(aucunDroit(c));
}

void TestLogin::usagerSupprimeEnCours() {
    Contexte& c = base_->contexte;
    QVERIFY(VerifierUsager(c, "jean", "autre'mot"));
    QVERIFY(DroitAccorde(c, "naCanCreateExpenses"));
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM Usagers WHERE usNoSeq = ?", {jean2_});
    QVERIFY(!DroitAccorde(c, "naCanCreateExpenses"));
    QVERIFY(aucunDroit(c));
    // Without user management every operation runs, as before.
    c.SecuriteActive = false;
    QVERIFY(DroitAccorde(c, "naCanCreateExpenses"));
}

void TestLogin::nomStockeAvecBlancs_data() {
    QTest::addColumn<QStringList>("stockes"); // user i has password "pw<i>"
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("motPasse");
    QTest::addColumn<int>("usager"); // index in stockes, -1 refused
    QTest::newRow("trailing blank") << QStringList{"paul "} << "paul"
                                    << "pw0" << 0;
    QTest::newRow("leading blank") << QStringList{" paul"} << "paul"
                                   << "pw0" << 0;
    QTest::newRow("typed and stored with blanks") << QStringList{"paul  "} << " paul"
                                                  << "pw0" << 0;
    QTest::newRow("wrong password") << QStringList{"paul "} << "paul"
                                    << "pw1" << -1;
    QTest::newRow("other case") << QStringList{"Paul "} << "paul"
                                << "pw0" << -1;
    // Two names that differ only by blanks are one name: each is tried in
    // key order, and the password decides.
    QTest::newRow("two such names, the first's password") << QStringList{"marc", "marc "} << "marc"
                                                          << "pw0" << 0;
    QTest::newRow("two such names, the second's password") << QStringList{"marc", "marc "} << "marc"
                                                           << "pw1" << 1;
}

// Names stored with a blank around them, from before the users window
// trimmed them, still log in with the name typed without it.
void TestLogin::nomStockeAvecBlancs() {
    QFETCH(QStringList, stockes);
    QFETCH(QString, nom);
    QFETCH(QString, motPasse);
    QFETCH(int, usager);
    Contexte& c = base_->contexte;
    QList<int> cles;
    for (int i = 0; i < stockes.size(); ++i)
        cles << AjouterUsager(c, stockes.at(i), QStringLiteral("pw%1").arg(i), restreint_);
    QCOMPARE(VerifierUsager(c, nom, motPasse), usager >= 0);
    QCOMPARE(c.NoUsagerCourant, usager >= 0 ? cles.at(usager) : 0);
}

// The login window takes the name typed with a blank after it as the name,
// and keeps it so for the next login.
void TestLogin::fenetreNomAvecBlancs() {
    Contexte& c = base_->contexte;
    const int luc = AjouterUsager(c, "luc", "l0gin", restreint_);
    FreinLogin frein;
    Frm_Login login(c, Frm_Login::Mode::Verrouillage, frein);
    login.terminerApplication = [] {};
    login.Txt_NomUsager()->setText("luc ");
    login.Txt_MotPasse()->setText("l0gin");
    login.Cmd_OK_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(c.NoUsagerCourant, luc);
    QCOMPARE(c.ConfigPosteCourant.DernierUsager, QString("luc"));
}

// Which user names exist must not be read from the time of a refusal: an
// unknown name, a known one with a wrong password and a name with a trailing
// blank each cost one hash check, against a hash of the same cost.
void TestLogin::nomInconnuAussiLong() {
    Contexte& c = base_->contexte;
    AjouterUsager(c, "solo", "s3cret", restreint_);
    const auto verifications = [&](const QString& nom) {
        const quint64 avant = VerificationsMotPasse();
        if (VerifierUsager(c, nom, "faux")) return quint64(0);
        return VerificationsMotPasse() - avant;
    };
    QCOMPARE(verifications("solo"), quint64(1));
    QCOMPARE(verifications("personne"), quint64(1));
    QCOMPARE(verifications("solo "), quint64(1));
    // Same algorithm and costs as the hashes the program stores.
    const auto couts = [](const QString& empreinte) { return empreinte.section('$', 1, 3); };
    QCOMPARE(couts(EmpreinteLeurre()), couts(HacherMotPasse("x")));
    QVERIFY(!VerifierMotPasse("faux", EmpreinteLeurre()));
}

void TestLogin::pause_data() {
    QTest::addColumn<int>("echecs");
    QTest::addColumn<int>("ms");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("two") << 2 << 0;
    QTest::newRow("third") << 3 << 1000;
    QTest::newRow("fourth doubles") << 4 << 2000;
    QTest::newRow("sixth") << 6 << 8000;
    QTest::newRow("ceiling") << 9 << 30000;
    QTest::newRow("far past the ceiling") << 1000 << 30000;
}

void TestLogin::pause() {
    QFETCH(int, echecs);
    QFETCH(int, ms);
    QCOMPARE(FreinLogin::PauseApresEchecs(echecs).count(), ms);
}

void TestLogin::fenetreVerrouillage() {
    Contexte& c = base_->contexte;
    c.ConfigPosteCourant.DernierUsager = "jean";
    FreinLogin frein;
    Frm_Login login(c, Frm_Login::Mode::Verrouillage, frein);
    bool fin = false;
    QList<bool> apres;
    login.terminerApplication = [&] { fin = true; };
    login.apresLogin = [&](bool changement) { apres << changement; };
    QCOMPARE(login.Txt_NomUsager()->text(), QString("jean"));
    QCOMPARE(login.Txt_MotPasse()->echoMode(), QLineEdit::Password);

    // Three wrong passwords: three messages, then the next attempt must wait.
    login.Txt_MotPasse()->setText("faux");
    for (int i = 0; i < 3; ++i)
        login.Cmd_OK_Click();
    QCOMPARE(base_->messages.montres.size(), 3);
    QCOMPARE(base_->messages.montres.last().texte,
             QString("Le nom d'usager ou le mot de passe saisi est invalide!"));
    QVERIFY(!login.Cmd_OK()->isEnabled());
    QVERIFY(!login.Lbl_Pause()->isHidden());
    QVERIFY(login.Lbl_Pause()->text().contains("1 s"));
    login.Txt_MotPasse()->setText("s3cret");
    login.Cmd_OK_Click(); // ignored while the pause runs, even with the right password
    QCOMPARE(base_->messages.montres.size(), 3);
    QCOMPARE(c.NoUsagerCourant, 0);
    QTRY_VERIFY_WITH_TIMEOUT(login.Cmd_OK()->isEnabled(), 3000);

    login.Cmd_OK_Click();
    QCOMPARE(c.NoUsagerCourant, jean_);
    QCOMPARE(apres, QList<bool>{true});
    QCOMPARE(frein.echecs(), 0);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(login.Txt_MotPasse()->text().isEmpty());
    QVERIFY(!fin);

    Frm_Login second(c, Frm_Login::Mode::Verrouillage, frein);
    second.terminerApplication = [&] { fin = true; };
    second.Cmd_Annuler_Click();
    QVERIFY(fin);
}

void TestLogin::fenetreOptions() {
    Contexte& c = base_->contexte;
    FreinLogin frein;
    Frm_Login login(c, Frm_Login::Mode::OptionsSecurite, frein);
    int ouvertes = 0;
    bool fin = false;
    login.ouvrirOptions = [&] { ++ouvertes; };
    login.terminerApplication = [&] { fin = true; };
    login.Txt_NomUsager()->setText("jean");
    login.Txt_MotPasse()->setText("s3cret");
    login.Cmd_OK_Click();
    // A valid user without the right: refused, still logged in, window open.
    QCOMPARE(ouvertes, 0);
    QCOMPARE(c.NoUsagerCourant, jean_);
    QVERIFY(base_->messages.montres.last().texte.startsWith("Votre niveau d'accès ne permet pas"));
    QCOMPARE(login.result(), 0);
    login.Txt_NomUsager()->setText("admin");
    login.Txt_MotPasse()->setText("Adm1n'pw");
    login.Cmd_OK_Click();
    QCOMPARE(ouvertes, 1);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    login.Cmd_Annuler_Click();
    QVERIFY(!fin); // only the lock's Cancel ends the program
}

void TestLogin::miseAJourHacheUneFois() {
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    // As an older version left them: in clear.
    ExecuterSql(db, "UPDATE Usagers SET usPassword = ? WHERE usNoSeq = ?", {"clair'1", jean_});
    ExecuterSql(db, "UPDATE ReglesCompil SET rcMotPasseAdmin = ?", {"adm"});
    const QString autre = Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {jean2_}).toString();
    RapportMiseAJour rapport;
    QVERIFY(ProtegerMotsPasse(db, rapport));
    const QString hache = Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {jean_}).toString();
    const QString admin = Valeur(c, "SELECT rcMotPasseAdmin FROM ReglesCompil").toString();
    QVERIFY(VerifierMotPasse("clair'1", hache));
    QVERIFY(VerifierMotPasse("adm", admin));
    QCOMPARE(Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {jean2_}).toString(), autre);
    QVERIFY(VerifierUsager(c, "jean", "clair'1"));
    // A second run leaves the hashes as they are.
    QVERIFY(ProtegerMotsPasse(db, rapport));
    QCOMPARE(Valeur(c, "SELECT usPassword FROM Usagers WHERE usNoSeq = ?", {jean_}).toString(), hache);
    QCOMPARE(Valeur(c, "SELECT rcMotPasseAdmin FROM ReglesCompil").toString(), admin);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Usagers WHERE usPassword NOT STARTING WITH '$argon2'"), 0);
}

void TestLogin::miseAJourBaseAncienne() {
    // A database as the installation makes it, brought up to date whole.
    QTemporaryDir dossier;
    Contexte c;
    QVERIFY(OuvrirBaseDeTest(c, CopierBaseInitiale(dossier)));
    const RapportMiseAJour rapport = MettreAJourBase(c.ConnexionDBase(), dossier.path());
    QVERIFY2(rapport.reussie, qPrintable(rapport.etape + ": " + rapport.erreur));
    const auto longueur = [&](const QString& table, const QString& colonne) {
        return Compter(
            c,
            "SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON "
            "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = ? AND r.RDB$FIELD_NAME = ?",
            {table, colonne});
    };
    QCOMPARE(longueur("USAGERS", "USPASSWORD"), LongueurEmpreinte);
    QCOMPARE(longueur("REGLESCOMPIL", "RCMOTPASSEADMIN"), LongueurEmpreinte);
    QVERIFY(Compter(c, "SELECT COUNT(*) FROM Usagers") > 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Usagers WHERE usPassword NOT STARTING WITH '$argon2'"), 0);
    // The administrator's empty password of a new database, hashed too.
    QVERIFY(VerifierMotPasse("", Valeur(c, "SELECT rcMotPasseAdmin FROM ReglesCompil").toString()));
    FermerBaseDeTest(c);
}

QTEST_MAIN(TestLogin)
#include "TestLogin.moc"
