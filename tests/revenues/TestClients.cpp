// The client register: a client that revenues name is kept while the other
// clients of the selection are deleted; the name check (duplicate refused,
// the client itself never counted, a failing database told instead of
// ending the program); texts too long refused, not cut.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "revenues/Frm_Clients.h"
#include "revenues/Frm_ClientsAjoutModif.h"
#include "ui/GrilleListe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Drives the client list window and its add or modify dialog against a database built anew for
// each test. The helpers insert clients and revenues directly, the test then acts on the windows
// as a user would, and the outcome is checked in three places: the boxes recorded by the fixture,
// the state of the window, and the rows in the database. Answers to questions have to be scripted
// before the action that asks them.
int Client(const Contexte& c, const QString& nom) {
    return Inserer(c, "Clients", {{"clNom", nom}, {"clVille", "Lyon"}}, "clNoSeq");
}

// A revenue is tied to a vehicle, so one is created first. Its number comes from the client key
// (key 5 gives 905), which keeps numbers apart between clients; a second call for the same client
// would use the same number again.
void Revenu(const Contexte& c, int client) {
    const int v = AjouterVehicule(c, {{"veNumero", 900 + client}});
    Inserer(c, "Revenus", {{"rvNoVehicule", v}, {"rvNoClient", client}, {"rvMontant", 10.0}}, "rvNoSeq");
}

} // namespace

class TestClients : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // Qt Test calls this before each test function and before each data row, so the rows of
    // verificationDuNom do not see each other's clients.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    // Runs once the test function has returned, when its local windows are already destroyed; they
    // refer to the context held by the fixture, so it must outlive them.
    void cleanup() { base_.reset(); }

    void clientUtiliseGardeLesAutresSupprimes();
    void verificationDuNom_data();
    void verificationDuNom();
    void erreurBaseSignalee();
    void texteTropLongRefuse();
    void panneauEtDoubleClic();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestClients::clientUtiliseGardeLesAutresSupprimes() {
    Contexte& c = base_->contexte;
    // The demo client of a new database goes.
    QSqlQuery effacer(c.ConnexionDBase());
    QVERIFY2(effacer.exec("DELETE FROM Clients"), qPrintable(effacer.lastError().text()));
    // Bravo, the client with a revenue, sits between the other two in name, so the test shows that
    // a refusal does not stop the deletions around it.
    const int a = Client(c, "Alpha"), b = Client(c, "Bravo"), d = Client(c, "Delta");
    Revenu(c, b);
    Frm_Clients fenetre(c);
    fenetre.charger();
    QCOMPARE(fenetre.lTotalRecords(), 3);
    // Selects rows 0 to 2, that is all three clients.
    fenetre.grille()->ajouterBloc(0, 2);
    // The answer is queued before the click, since the confirmation is asked inside it.
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();
    const QStringList montres = base_->textesMontres();
    QCOMPARE(montres.size(), 2); // the question, then one refusal
    QVERIFY(montres.at(1).contains("'Bravo'"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Clients WHERE clNoSeq IN (?, ?)", {a, d}), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Clients WHERE clNoSeq = ?", {b}), 1);
    QCOMPARE(fenetre.lTotalRecords(), 1);
}

// State 2 adds a client and state 1 modifies Alpha; the last column says whether the save must go
// through. Bravo always exists as the other client.
void TestClients::verificationDuNom_data() {
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("add of a name taken") << 2 << "Bravo" << false;
    QTest::newRow("add of a name taken, spaces around") << 2 << "  Bravo " << false;
    QTest::newRow("add of a new name") << 2 << "Charlie" << true;
    QTest::newRow("modify, name unchanged") << 1 << "Alpha" << true;
    QTest::newRow("modify, only the case changed") << 1 << "ALPHA" << true;
    QTest::newRow("modify, spaces added to its own name") << 1 << "Alpha  " << true;
    QTest::newRow("modify to another client's name") << 1 << "Bravo" << false;
    QTest::newRow("add without a name") << 2 << "   " << false;
}

void TestClients::verificationDuNom() {
    QFETCH(int, etat);
    QFETCH(QString, nom);
    QFETCH(bool, enregistre);
    Contexte& c = base_->contexte;
    const int alpha = Client(c, "Alpha");
    Client(c, "Bravo");
    // Counted after both inserts, so whatever clients a new database already holds do not matter;
    // only the difference is checked below.
    const int avant = Compter(c, "SELECT COUNT(*) FROM Clients");
    int rappele = 0;
    // The callback receives the key of the saved client; rappele staying at 0 means that nothing
    // was saved.
    Frm_ClientsAjoutModif d(
        c, {etat, etat == 1 ? QString::number(alpha) : QString(), "", [&](int cle) { rappele = cle; }});
    d.show();
    d.Txt_Nom()->setText(nom);
    d.Cmd_Enreg_Click();
    QCOMPARE(rappele != 0, enregistre);
    QCOMPARE(base_->textesMontres().isEmpty(), enregistre);
    QCOMPARE(d.isVisible(), !enregistre);
    const int apres = Compter(c, "SELECT COUNT(*) FROM Clients");
    // Only a successful add brings a row: "Charlie" gives avant + 1, while "ALPHA" changes the
    // existing row and leaves the count alone.
    QCOMPARE(apres, avant + (enregistre && etat == 2 ? 1 : 0));
    // The name is stored without its outer spaces, so "Alpha  " is read back as "Alpha".
    if (enregistre)
        QCOMPARE(Valeur(c, "SELECT clNom FROM Clients WHERE clNoSeq = ?", {rappele}).toString(),
                 nom.trimmed());
    else
        QCOMPARE(d.Txt_Nom()->text(), nom); // kept as typed
}

void TestClients::erreurBaseSignalee() {
    Contexte& c = base_->contexte;
    const int alpha = Client(c, "Alpha");
    Frm_ClientsAjoutModif d(c, {1, QString::number(alpha), "", {}});
    d.show();
    // No other client has this name, so the box expected below can't come from a duplicate. The
    // dialog was also built while the connection was still open.
    d.Txt_Nom()->setText("Alpha bis");
    // The connection is lost: the name check cannot be made.
    c.ConnexionDBase().close();
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_Nom()->text(), QString("Alpha bis"));
}

void TestClients::texteTropLongRefuse() {
    Contexte& c = base_->contexte;
    Frm_ClientsAjoutModif d(c, {2, "", "", {}});
    d.show();
    d.Txt_Nom()->setText("Echo");
    auto* postal = qobject_cast<QLineEdit*>(d.boite("CodePostal"));
    // Two fields are too long at once, 16 and 501 characters, yet a single box is expected, and it
    // must give the postal code's limit of 15.
    postal->setText(QString(16, '9'));
    d.Txt_Note()->setPlainText(QString(501, 'n'));
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY(base_->textesMontres().first().contains("15"));
    QCOMPARE(postal->text().size(), 16); // not cut
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Clients WHERE clNom = 'Echo'"), 0);
}

void TestClients::panneauEtDoubleClic() {
    Contexte& c = base_->contexte;
    QSqlQuery effacer(c.ConnexionDBase());
    QVERIFY2(effacer.exec("DELETE FROM Clients"), qPrintable(effacer.lastError().text()));
    Frm_Clients fenetre(c);
    fenetre.show();
    QCOMPARE(fenetre.etiquette("Nom")->text(), QString()); // an empty list empties the pane
    const int cle =
        Inserer(c, "Clients", {{"clNom", "Golf"}, {"clPays", "France"}, {"clTel2", "0102"}}, "clNoSeq");
    // The row was inserted behind the window's back, so the list has to be read again, with the
    // new key, before the pane can show it.
    fenetre.RefreshRequete(cle);
    QCOMPARE(fenetre.etiquette("Pays")->text(), QString("France"));
    QCOMPARE(fenetre.etiquette("Tel2")->text(), QString("0102"));
    QString focalise;
    // Takes the place of showing the dialog, so the double click does not wait on an open window.
    // The requested field is copied out during the call.
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) { focalise = d.etat().ChampsAModifier; };
    fenetre.grille()->ajouterBloc(0, 0);
    // Double-clicking a label of the pane must open the selected client's dialog on that same
    // field, hence the row selected just before.
    QTest::mouseDClick(fenetre.etiquette("Pays"), Qt::LeftButton);
    QCOMPARE(focalise, QString("Pays"));
}

QTEST_MAIN(TestClients)
#include "TestClients.moc"
