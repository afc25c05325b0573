// The main window's windows reach each other: the vehicle window's "Show"
// button beside the assigned driver lands on that driver in the drivers
// window, and the drivers window's assigned vehicles lead back to the
// vehicle window on the vehicle.
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Insertion.h"
#include "masterdata/Frm_Conducteurs.h"
#include "masterdata/OngletsConducteur.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/PanneauDetailVehicule.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Inserts one row and returns its key from column `cle`, or 0 if the insertion gave none.
// QVariantMap sorts by column name, and keys() and values() follow the same order, so each value
// meets its own mark: coPrenom and coNom become "(coNom, coPrenom) VALUES (?, ?)" with the surname
// first. Table and column names go straight into the SQL text, so pass only fixed names.
int inserer(const Contexte& c, const QString& table, const QVariantMap& colonnes, const QString& cle) {
    QStringList marques;
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        marques << QStringLiteral("?");
    return int(InsererEtCle(c.ConnexionDBase(),
                            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, colonnes.keys().join(QStringLiteral(", ")), marques.join(", ")),
                            colonnes.values(), cle)
                   .value_or(0));
}

} // namespace

class TestOuverturesFiches : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    // One database copy serves all the rows, so records inserted for the first are still there for
    // the second.
    Contexte c_;
    MessagesScriptes messages_;

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(c_, CopierBaseDeTest(dossier_)));
        c_.Messages = &messages_;
        c_.CodeLangue = QStringLiteral("FRA");
    }
    // The connection is closed here, before the temporary folder that holds the database copy is
    // destroyed with the test object.
    void cleanupTestCase() { FermerBaseDeTest(c_); }

    void montrerConducteur_data() {
        QTest::addColumn<bool>("recherche"); // the drivers window's search leaves the driver out
        QTest::newRow("driver listed") << false;
        QTest::newRow("driver left out by the search") << true;
    }
    void montrerConducteur() {
        QFETCH(bool, recherche);
        const int premier = inserer(c_, "Conducteurs", {{"coPrenom", "Aaron"}}, "coNoSeq");
        const int conducteur =
            inserer(c_, "Conducteurs", {{"coPrenom", "Zoé"}, {"coNom", "Martin"}}, "coNoSeq");
        // Each row of the table uses its own vehicle numbers, because both insert into the same
        // database.
        const int vehicule =
            inserer(c_, "Vehicules", {{"veNumero", recherche ? 9701 : 9702}, {"veNoConducteurs", conducteur}},
                    "veNoSeq");
        // A second vehicle without a driver, used later to move the vehicle window away.
        const int autre = inserer(c_, "Vehicules", {{"veNumero", recherche ? 9703 : 9704}}, "veNoSeq");

        MDIForm1 f(c_);
        EnregistrerFenetresApplication(f);
        auto* conducteurs = qobject_cast<Frm_Conducteurs*>(f.ouvrirFenetre("Frm_Conducteurs"));
        QVERIFY(conducteurs);
        conducteurs->charger();
        // "Aa" keeps Aaron in the list and leaves out Zoé, the driver that the button will ask
        // for.
        if (recherche) conducteurs->liste()->boite(0)->setText("Aa");
        // Starting on the other driver makes the later move visible; without it the test could
        // pass with a button that does nothing.
        conducteurs->RefreshRequete(premier, 0);
        QCOMPARE(conducteurs->conducteurMontre(), premier);

        auto* vehicules = qobject_cast<Frm_ListeVehicules*>(f.ouvrirFenetre("Frm_ListeVehicules"));
        QVERIFY(vehicules);
        vehicules->RefreshRequete(vehicule, 0);
        QPushButton* montrer = vehicules->detail()->Cmd_ShowCond();
        QVERIFY(montrer->isEnabled());
        montrer->click();

        // The window already open is used again, not a second one.
        QCOMPARE(f.fenetreOuverte("Frm_Conducteurs"), conducteurs);
        // A driver left out by the search is not forced into the list: the window stays on the
        // first driver.
        const int attendu = recherche ? premier : conducteur;
        QCOMPARE(conducteurs->conducteurMontre(), attendu);
        // The record shown and the active line of the list must agree in both cases.
        QCOMPARE(conducteurs->liste()->cleLigne(conducteurs->grille()->ligneActive()).toInt(), attendu);

        // Back from the driver's assigned vehicles to the vehicle window.
        if (recherche) return;
        // The vehicle window is moved to the other vehicle first, so that coming back to the
        // assigned one is a real change.
        vehicules->RefreshRequete(autre, 0);
        QCOMPARE(vehicules->UpdData_NoSeq.toInt(), autre);
        OngletConducteur* assignes = conducteurs->onglet("VE");
        QCOMPARE(assignes->modele()->rowCount(), 1);
        // The line has to be active before Modifier is called, as the command acts on the chosen
        // vehicle.
        assignes->grille()->activerLigne(0);
        QVERIFY(assignes->Cmd_Modifier()->isEnabled());
        assignes->Modifier();
        QCOMPARE(vehicules->UpdData_NoSeq.toInt(), vehicule);
    }
};

QTEST_MAIN(TestOuverturesFiches)
#include "TestOuverturesFiches.moc"
