// A cost line saved while another workstation changes the same line, every
// time the save runs: nothing is saved, and the message names no other kind
// of record than the one being saved.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/LignesFrais.h"
#include "ui/EnTransaction.h"

#include <QDir>
#include <QTest>

// Makes two connections to one test database collide on a single cost line, once per language.
// Each row starts from a fresh database and saves a line at a unit cost of 10; a second save at 25
// is then overtaken by the other connection's change. That save must end in an ErreurSql carrying
// the row's message, with the stored cost still 10.
class TestConflitLigne : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void ligneChangeeParUnAutrePoste_data();
    void ligneChangeeParUnAutrePoste();
};

void TestConflitLigne::ligneChangeeParUnAutrePoste_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("message");
    QTest::newRow("FRA") << "FRA"
                         << "Un autre poste a modifié le même enregistrement au même moment : rien n'a été "
                            "enregistré. Enregistrez de nouveau.";
    QTest::newRow("ANG") << "ANG"
                         << "Another workstation changed the same record at the same moment: nothing was "
                            "saved. Save again.";
}

void TestConflitLigne::ligneChangeeParUnAutrePoste() {
    QFETCH(QString, langue);
    QFETCH(QString, message);
    BaseVehicules base;
    QVERIFY(base.ouverte());
    Contexte& c = base.contexte;
    c.CodeLangue = langue;
    const int vehicule = AjouterVehicule(c, {{"veNumero", 3}});
    const int reparation =
        Inserer(c, "Reparations", {{"reNoVehicule", vehicule}, {"reDate", QDate(2024, 3, 1)}, {"reCout", 10}},
                "reNoSeq");
    const GenreLignes genre = LignesReparation();
    LigneFrais ligne;
    ligne.type = FraisAutres;
    ligne.coutUnitaire = 10;
    ligne.description = QStringLiteral("Lavage");
    int cle = 0;
    // Key 0 asks for a new line; the key returned is the one both workstations then write to.
    EnTransaction(c, [&] { cle = EcrireLigneFrais(c.ConnexionDBase(), genre, reparation, 0, ligne); });
    QVERIFY(cle > 0);

    // Qt knows connections by name, so the neighbour needs its own to have separate transactions
    // on the same file.
    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, QDir(base.dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB"))));
    QString erreur;
    ligne.coutUnitaire = 25;
    try {
        // The neighbour's update sits inside the action, so a rerun of the action meets a new
        // conflict too.
        EnTransaction(c, [&] {
            // The other workstation commits its change after this save began.
            ExecuterSql(voisin.ConnexionDBase(),
                        "UPDATE DetailReparation SET drDescrAutres = 'Autre' "
                        "WHERE drNoSeq = ?",
                        {cle});
            EcrireLigneFrais(c.ConnexionDBase(), genre, reparation, cle, ligne);
        });
    } catch (const ErreurSql& e) {
        // Stays empty if the save goes through, and the comparison with the message then fails.
        erreur = e.erreur.text();
    }
    // Closed before the checks, because a failing QCOMPARE returns at once and would leave this
    // connection open.
    FermerBaseDeTest(voisin);
    QCOMPARE(erreur, message);
    // The neighbour changed only the description, so a 25 here could come only from the refused
    // save.
    QCOMPARE(Valeur(c, "SELECT drCoutUn FROM DetailReparation WHERE drNoSeq = ?", {cle}).toDouble(), 10.0);
}

QTEST_MAIN(TestConflitLigne)
#include "TestConflitLigne.moc"
