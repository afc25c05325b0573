// A save or a delete while another workstation holds what it must change or
// lock, its own change not committed yet (a user who left a dialog half
// saved, or isql on the server): the engine waits a bounded time, then the
// save or the delete is refused with a message that says so, nothing is
// written, and the dialog keeps what was typed. Once the other workstation
// has finished, saving again stores the record once.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/Frm_PleinsEssence.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "db/AttenteVerrous.h"
#include "ui/GrilleListe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace {

const QString tenu =
    QStringLiteral("Un autre poste est en train de modifier le même enregistrement et n'a pas "
                   "terminé. Réessayez lorsqu'il aura terminé.");
const QString echecEnregistrement =
    QStringLiteral("L'enregistrement a échoué : rien n'a été enregistré et vos saisies sont conservées.\n");
const QString echecSuppression = QStringLiteral("La suppression a échoué : rien n'a été supprimé.\n");

EtatOuverture Ajout() {
    return {2, "", "", {}};
}

EtatOuverture Modif(int cle) {
    return {1, QString::number(cle), "", {}};
}

} // namespace

class TestEnregistrementTenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        // The program's own wait is longer; the behaviour is the same.
        DefinirAttenteVerrous(1);
    }
    void cleanupTestCase() { DefinirAttenteVerrous(AttenteVerrousParDefaut); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        voisin_ = std::make_unique<PosteQuiTient>(
            QDir(base_->dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB")));
        QVERIFY(voisin_->ouvert);
        const Contexte& c = base_->contexte;
        vehicule_ = AjouterVehicule(c, {{"veNumero", 7}});
        fournisseur_ = Inserer(c, "Fournisseurs", {{"foNom", "Total"}, {"foType", 2}}, "foNoSeq");
        plein_ = Inserer(c, "PleinsEssence",
                         {{"peNoVehicule", vehicule_},
                          {"peNoFournisseur", fournisseur_},
                          {"peDate", QDate(2024, 3, 1)},
                          {"peCout", 10},
                          {"peQte", 5}},
                         "peNoSeq");
        QVERIFY(vehicule_ != 0);
        QVERIFY(fournisseur_ != 0);
        QVERIFY(plein_ != 0);
    }
    void cleanup() {
        voisin_.reset();
        base_.reset();
    }

    void enregistrement_data();
    void enregistrement();
    void suppression_data();
    void suppression();

private:
    int pleins(const QString& condition = QStringLiteral("1 = 1")) const {
        return Compter(base_->contexte, "SELECT COUNT(*) FROM PleinsEssence WHERE " + condition);
    }

    std::unique_ptr<BaseVehicules> base_;
    std::unique_ptr<PosteQuiTient> voisin_;
    int vehicule_ = 0;
    int fournisseur_ = 0;
    int plein_ = 0;
};

void TestEnregistrementTenu::enregistrement_data() {
    QTest::addColumn<bool>("ajout");    // a new fill-up, else the existing one changed
    QTest::addColumn<QString>("tenue"); // what the other workstation changed, by key
    QTest::addColumn<bool>("valider");  // how the other workstation ends
    // The save locks the fill-up's vehicle (SELECT ... WITH LOCK) before it
    // writes, so that a delete of the vehicle cannot pass beside it.
    QTest::newRow("new fill-up, its vehicle changed elsewhere, then committed")
        << true << "UPDATE Vehicules SET veModele = 'X' WHERE veNoSeq = ?" << true;
    QTest::newRow("new fill-up, its vehicle changed elsewhere, then rolled back")
        << true << "UPDATE Vehicules SET veModele = 'X' WHERE veNoSeq = ?" << false;
    QTest::newRow("new fill-up, its vehicle being deleted elsewhere, then rolled back")
        << true << "DELETE FROM Vehicules WHERE veNoSeq = ?" << false;
    // The save's UPDATE of the row itself waits.
    QTest::newRow("fill-up changed here and elsewhere, rolled back there")
        << false << "UPDATE PleinsEssence SET peNoFacture = 'B-2' WHERE peNoSeq = ?" << false;
}

void TestEnregistrementTenu::enregistrement() {
    QFETCH(bool, ajout);
    QFETCH(QString, tenue);
    QFETCH(bool, valider);
    Contexte& c = base_->contexte;
    QVERIFY(voisin_->tenir(tenue, {tenue.contains("Vehicules") ? vehicule_ : plein_}));

    Frm_PleinsEssenceAjoutModif d(c, ajout ? Ajout() : Modif(plein_), vehicule_);
    d.show();
    d.Txt_Cout()->setText("84.50");
    d.Txt_Qte()->setText("50");
    QElapsedTimer montre;
    montre.start();
    d.Cmd_Enreg_Click();
    QVERIFY2(montre.elapsed() < 30000, "the save waited far longer than the engine's bound");
    QCOMPARE(base_->textesMontres(), QStringList{echecEnregistrement + tenu});
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_Cout()->text(), QString("84.50"));
    QCOMPARE(pleins(), 1);
    QCOMPARE(pleins("peCout = 84.5"), 0);

    QVERIFY(voisin_->terminer(valider));
    base_->messages.montres.clear();
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(pleins(), ajout ? 2 : 1);
    QCOMPARE(pleins("peCout = 84.5"), 1);
}

void TestEnregistrementTenu::suppression_data() {
    QTest::addColumn<bool>("valider");
    QTest::newRow("rolled back there: deleted here on the second try") << false;
    QTest::newRow("committed there: deleted here on the second try") << true;
}

void TestEnregistrementTenu::suppression() {
    QFETCH(bool, valider);
    Contexte& c = base_->contexte;
    QVERIFY(voisin_->tenir("UPDATE PleinsEssence SET peNoFacture = 'B-2' WHERE peNoSeq = ?", {plein_}));
    Frm_PleinsEssence f(c);
    f.charger();
    QCOMPARE(f.lTotalRecords(), 1);
    f.grille()->ajouterBloc(0, 0);
    base_->messages.repondre(ReponseMessage::Oui);
    f.Cmd_Supprimer_Click();
    QCOMPARE(base_->textesMontres().size(), 2); // the question, then the refusal
    QCOMPARE(base_->textesMontres().last(), echecSuppression + tenu);
    QCOMPARE(pleins(), 1);

    QVERIFY(voisin_->terminer(valider));
    base_->messages.montres.clear();
    base_->messages.repondre(ReponseMessage::Oui);
    f.grille()->ajouterBloc(0, 0);
    f.Cmd_Supprimer_Click();
    QCOMPARE(base_->textesMontres().size(), 1);
    QCOMPARE(pleins(), 0);
}

QTEST_MAIN(TestEnregistrementTenu)
#include "TestEnregistrementTenu.moc"
