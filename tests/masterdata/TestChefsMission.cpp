// Mission chiefs: a chief that a movement names is kept while the others of
// the selection are deleted; the dialog stores the name as typed, duplicates
// included, and shows it trimmed.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "masterdata/Frm_ChefsMission.h"
#include "masterdata/Frm_ChefsMissionAjoutModif.h"
#include "ui/GrilleListe.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Returns the cmNoSeq of the new row, which the tests use as a foreign key in Mouvements and to
// find the chief again.
int Chef(const Contexte& c, const QString& nom) {
    return Inserer(c, "ChefsMission", {{"cmNom", nom}}, "cmNoSeq");
}

int NombreChefs(const Contexte& c, int cle) {
    return Compter(c, "SELECT COUNT(*) FROM ChefsMission WHERE cmNoSeq = ?", {cle});
}

} // namespace

class TestChefsMission : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        // A fresh BaseVehicules for each test, emptied of chiefs below, so that exact counts such
        // as the three rows of the grid hold.
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        QSqlQuery effacer(base_->contexte.ConnexionDBase());
        QVERIFY2(effacer.exec("DELETE FROM ChefsMission"), qPrintable(effacer.lastError().text()));
    }
    void cleanup() { base_.reset(); }

    void chefDUnMouvementGarde();
    void dialogue_data();
    void dialogue();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestChefsMission::chefDUnMouvementGarde() {
    Contexte& c = base_->contexte;
    c.CodeLangue = QStringLiteral("ANG");
    const int a = Chef(c, "Arnaud"), b = Chef(c, "Bernard"), d = Chef(c, "Denise");
    // The movement names Bernard alone, so a single one of the three selected chiefs has to be
    // refused.
    const int mouvement = Inserer(c, "Mouvements", {{"moNoChefMission", b}}, "moNoSeq");
    QVERIFY(mouvement != 0);
    Frm_ChefsMission fenetre(c);
    fenetre.charger();
    QCOMPARE(fenetre.windowTitle(), QString("Chefs de mission")); // French whatever the language
    QCOMPARE(fenetre.lTotalRecords(), 3);
    // Rows 0 to 2 cover the three chiefs, so the test does not depend on the order of the grid.
    fenetre.grille()->ajouterBloc(0, 2);
    // The answer is given in advance, because the command asks its question before it returns.
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();
    const QStringList montres = base_->textesMontres();
    QCOMPARE(montres.size(), 2); // the question, then the refusal, in the workstation's language
    QVERIFY(montres.at(0).contains("delete"));
    QVERIFY(montres.at(1).contains("'Bernard'"));
    QVERIFY(montres.at(1).contains("movement"));
    // Counts cannot be negative, so a sum of 0 proves that both Arnaud and Denise are gone.
    QCOMPARE(NombreChefs(c, a) + NombreChefs(c, d), 0);
    QCOMPARE(NombreChefs(c, b), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Mouvements WHERE moNoChefMission = ?", {b}), 1);
    QCOMPARE(fenetre.lTotalRecords(), 1);
}

void TestChefsMission::dialogue_data() {
    // As the dialog is used below, 1 modifies the record whose key is passed and 2 adds one.
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("nom");
    QTest::newRow("add of a name that exists") << 2 << "Arnaud";
    QTest::newRow("add with leading blanks") << 2 << "  Zoé";
    QTest::newRow("rename") << 1 << "Arnaud D'Arc";
}

void TestChefsMission::dialogue() {
    QFETCH(int, etat);
    QFETCH(QString, nom);
    Contexte& c = base_->contexte;
    const int arnaud = Chef(c, "Arnaud");
    // Stays 0 unless the dialog calls back with the key it saved.
    int rappele = 0;
    Frm_ChefsMissionAjoutModif d(
        c, {etat, etat == 1 ? QString::number(arnaud) : QString(), "", [&](int cle) { rappele = cle; }});
    d.show();
    QCOMPARE(d.Txt_Description()->text(), etat == 1 ? QString("Arnaud") : QString());
    d.Txt_Description()->setText(nom);
    d.Cmd_Enreg_Click();
    QVERIFY(rappele != 0);
    // An add must give a new key even when the name is Arnaud again; a rename must give back
    // Arnaud's own key.
    QCOMPARE(rappele == arnaud, etat == 1);
    QCOMPARE(Valeur(c, "SELECT cmNom FROM ChefsMission WHERE cmNoSeq = ?", {rappele}).toString(), nom);
    Frm_ChefsMissionAjoutModif relu(c, {1, QString::number(rappele), "", {}});
    relu.show();
    // "  Zoé" is stored with its two blanks, as checked above, and appears here as "Zoé".
    QCOMPARE(relu.Txt_Description()->text(), nom.trimmed());
}

QTEST_MAIN(TestChefsMission)
#include "TestChefsMission.moc"
