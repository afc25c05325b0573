// A right, a login or a group that cannot be read (the test's private server
// stopped under the window) is told as the database not answering, in the
// words of the operation that was asked: never as the access level
// forbidding it, never as a wrong password, and nothing is written.
#include "BaseDeTest.h"
#include "DonneesSecurite.h"
#include "DonneesVehicules.h"
#include "ServeurArretable.h"

#include "core/ExecutionSql.h"
#include "core/MotPasse.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "security/Frm_GroupesVE_Usagers.h"
#include "security/Frm_Login.h"
#include "security/Frm_ModiferMotPasseAdmin.h"
#include "security/Frm_ParametresSecurite.h"
#include "security/Frm_SelUsager.h"
#include "security/VerifierUsager.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString refusDroit = QStringLiteral("Votre niveau d'accès");
const QString serveurInjoignable = QStringLiteral("Le serveur de base de données ne peut pas être joint");

// Selects every row of the list.
void toutChoisir(ListeDeclaree* liste) {
    QAbstractItemModel* m = liste->source()->modele();
    while (m->canFetchMore({}))
        m->fetchMore({});
    liste->grille()->activerLigne(0);
    liste->grille()->ajouterBloc(0, m->rowCount() - 1);
}

} // namespace

class TestDroitsIllisibles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The command, its window loaded while the server answered, run once it
    // is gone: one box, the failure of that operation.
    void commandeSansDroitLu_data();
    void commandeSansDroitLu();
    // The login that cannot read the user: not a wrong password, and no
    // pause is added for the next try.
    void loginIllisible();

private:
    QStringList textesMontres() const {
        QStringList textes;
        for (const Message& m : messages_.montres)
            textes << m.texte;
        return textes;
    }

    ServeurArretable serveur_;
    PosteServeur poste_;
    MessagesScriptes messages_;
    int groupe_ = 0;
};

void TestDroitsIllisibles::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestDroitsIllisibles::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    const QString echec =
        poste_.ouvrir(serveur_, QStringLiteral("PosteDroits"), QStringLiteral("FRA"), &messages_);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    Contexte& c = poste_.contexte();

    ActiverSecurite(c, "adm");
    const int niveau = AjouterNiveau(c, "Tous");
    AjouterUsager(c, "eve", "pw", niveau);
    QVERIFY(VerifierUsager(c, "eve", "pw"));
    groupe_ = Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}}, "gvNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", groupe_}, {"ugNoUsager", c.NoUsagerCourant}}, "ugNoSeq");
    messages_.montres.clear();
}

void TestDroitsIllisibles::cleanup() {
    poste_.fermer();
}

void TestDroitsIllisibles::commandeSansDroitLu_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("debut");
    const QString enregistrement = QStringLiteral("L'enregistrement a échoué");
    QTest::newRow("security options saved") << "options" << enregistrement;
    QTest::newRow("administrator password saved") << "motPasse" << enregistrement;
    QTest::newRow("users linked to the group") << "lier" << enregistrement;
    QTest::newRow("users removed from the group") << "retirer" << QStringLiteral("La suppression a échoué");
    QTest::newRow("users picker for the group")
        << "ajouter" << QStringLiteral("Cette fenêtre n'a pas pu lire ce qu'elle montre");
}

void TestDroitsIllisibles::commandeSansDroitLu() {
    QFETCH(QString, commande);
    QFETCH(QString, debut);
    Contexte& c = poste_.contexte();
    if (commande == "options") {
        Frm_ParametresSecurite options(c);
        options.Chk_Activer()->setChecked(false);
        QVERIFY(serveur_.couper());
        QVERIFY(!options.Cmd_Enreg_Click());
        QVERIFY(c.SecuriteActive);
    } else if (commande == "motPasse") {
        Frm_ModiferMotPasseAdmin dialogue(c);
        dialogue.Txt_AncMotPasse()->setText("adm");
        dialogue.Txt_NouvMotPasse()->setText("Neuf'1");
        dialogue.Txt_Confirmation()->setText("Neuf'1");
        QVERIFY(serveur_.couper());
        QVERIFY(!dialogue.Cmd_Enreg_Click());
    } else if (commande == "lier") {
        Frm_SelUsager selection(c, groupe_, [] {});
        selection.charger();
        toutChoisir(selection.liste());
        QVERIFY(serveur_.couper());
        selection.Cmd_OK_Click();
    } else if (commande == "ajouter") {
        // The picker cannot name its group: it does not open.
        Frm_GroupesVE_Usagers fenetre(c, groupe_);
        fenetre.charger();
        bool ouvert = false;
        fenetre.montrerSelection = [&](Frm_SelUsager&) { ouvert = true; };
        QVERIFY(serveur_.couper());
        fenetre.Cmd_Ajouter_Click();
        QVERIFY(!ouvert);
    } else {
        Frm_GroupesVE_Usagers fenetre(c, groupe_);
        fenetre.charger();
        toutChoisir(fenetre.liste());
        messages_.repondre(ReponseMessage::Oui);
        QVERIFY(serveur_.couper());
        fenetre.Cmd_Supprimer_Click();
    }
    // After the delete's question, if any: the one box of the failure.
    const QStringList montres = textesMontres();
    QCOMPARE(montres.size(), commande == "retirer" ? 2 : 1);
    QVERIFY2(montres.last().startsWith(debut), qPrintable(montres.join('|')));
    QVERIFY2(!montres.join('|').contains(refusDroit), qPrintable(montres.join('|')));
    QCOMPARE(montres.last().count(serveurInjoignable), 1);

    // Nothing was written; the connection opens again by itself.
    QVERIFY(serveur_.redemarrer());
    QCOMPARE(Compter(c, "SELECT rcSecuriteActive FROM ReglesCompil"), 1);
    QVERIFY(VerifierMotPasse(
        "adm", ValeurSql(c.ConnexionDBase(), "SELECT rcMotPasseAdmin FROM ReglesCompil").toString()));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe = ?", {groupe_}), 1);
}

void TestDroitsIllisibles::loginIllisible() {
    Contexte& c = poste_.contexte();
    FreinLogin frein;
    Frm_Login login(c, Frm_Login::Mode::Verrouillage, frein);
    login.Txt_NomUsager()->setText("eve");
    login.Txt_MotPasse()->setText("pw");
    QVERIFY(serveur_.couper());
    QVERIFY_THROWS_EXCEPTION(ErreurSql, VerifierUsager(c, "eve", "pw"));
    QCOMPARE(c.NoUsagerCourant, 0); // nobody, every right 0
    for (int essai = 0; essai < FreinLogin::EchecsLibres + 1; ++essai)
        login.Cmd_OK_Click();
    const QStringList montres = textesMontres();
    QCOMPARE(montres.size(), FreinLogin::EchecsLibres + 1);
    for (const QString& texte : montres) {
        QVERIFY2(texte.startsWith("Le nom d'usager et le mot de passe n'ont pas pu être vérifiés"),
                 qPrintable(texte));
        QCOMPARE(texte.count(serveurInjoignable), 1);
    }
    QCOMPARE(frein.echecs(), 0);
    QVERIFY(login.result() != QDialog::Accepted);
}

QTEST_MAIN(TestDroitsIllisibles)
#include "TestDroitsIllisibles.moc"
