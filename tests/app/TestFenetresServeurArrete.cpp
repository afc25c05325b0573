// The windows that fill themselves, as the program runs them (its main window,
// its event loop, a message box the user closes), while the server of a
// workstation is stopped: each action of the user says once that the list
// could not be read, the rows read stay, the program stays usable (a window
// can be closed), and once the server is back the list is read again.
//
// The server is a private instance of this test alone.
#include "BaseDeTest.h"
#include "ServeurArretable.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The user reads each box, then clicks OK: a modal box with its own event
// loop, as the real service shows, closed after a moment.
class BoitesFermeesParLUsager : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override {
        montres << message;
        QDialog boite;
        boite.setModal(true);
        QTimer::singleShot(150, &boite, &QDialog::accept);
        boite.exec();
        return ReponseMessage::Ok;
    }
    QList<Message> montres;
};

} // namespace

class TestFenetresServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uneBoiteParAction_data();
    void uneBoiteParAction();

private:
    ServeurArretable serveur_;
    PosteServeur poste_;
    BoitesFermeesParLUsager boites_;
};

void TestFenetresServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestFenetresServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    const QString echec =
        poste_.ouvrir(serveur_, QStringLiteral("PosteServeurArrete"), QStringLiteral("ANG"), &boites_);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    Contexte& c = poste_.contexte();
    const QSqlDatabase db = c.ConnexionDBase();
    for (int numero = 1; numero <= 5; ++numero) {
        ExecuterSql(db, "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (?, 'Ford', 'T')",
                    {numero});
        ExecuterSql(db, "INSERT INTO GroupeVehicules (gvCode, gvDescription) VALUES (?, 'groupe')",
                    {QString("G%1").arg(numero)});
        ExecuterSql(db, "INSERT INTO Conducteurs (coNom, coPrenom) VALUES (?, 'Jo')",
                    {QString("Nom %1").arg(numero)});
    }
    boites_.montres.clear();
}

void TestFenetresServeurArrete::cleanup() {
    poste_.fermer();
}

void TestFenetresServeurArrete::uneBoiteParAction_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("action");
    QTest::newRow("vehicles, back from another window") << "Frm_ListeVehicules"
                                                        << "retour";
    QTest::newRow("vehicles, Modify") << "Frm_ListeVehicules"
                                      << "modifier";
    QTest::newRow("groups, back from another window") << "Frm_GroupeVehicules"
                                                      << "retour";
    QTest::newRow("groups, Modify") << "Frm_GroupeVehicules"
                                    << "modifier";
    QTest::newRow("drivers, back from another window") << "Frm_Conducteurs"
                                                       << "retour";
}

void TestFenetresServeurArrete::uneBoiteParAction() {
    QFETCH(QString, genre);
    QFETCH(QString, action);
    Contexte& c = poste_.contexte();
    MDIForm1 principale(c);
    EnregistrerFenetresApplication(principale);
    principale.show();
    auto* fenetre = qobject_cast<FenetreListe*>(principale.ouvrirFenetre(genre));
    QVERIFY(fenetre);
    const QString autre = genre == "Frm_Conducteurs" ? "Frm_ListeVehicules" : "Frm_Conducteurs";
    QVERIFY(principale.ouvrirFenetre(autre));
    principale.ouvrirFenetre(genre);
    fenetre->grille()->activerLigne(1);
    Attendre(300);
    QCOMPARE(boites_.montres.size(), 0);
    const int lignes = fenetre->grille()->model()->rowCount();
    QVERIFY(lignes >= 5);
    QStringList cles;
    for (int ligne = 0; ligne < lignes; ++ligne)
        cles << fenetre->liste()->cleLigne(ligne);
    // Back from the other window: it stands in front when the server stops.
    if (action == "retour") principale.ouvrirFenetre(autre);
    Attendre(300);

    QVERIFY(serveur_.arreter());
    const auto agir = [&] {
        if (action == "retour")
            principale.ouvrirFenetre(genre);
        else
            fenetre->Cmd_Modifier()->click();
    };
    QTimer::singleShot(0, fenetre, agir);
    // Long enough for several boxes in a row, each closed by the user.
    Attendre(4000);
    QCOMPARE(boites_.montres.size(), 1);
    // The rows read stay, the user's row current.
    QCOMPARE(fenetre->grille()->model()->rowCount(), lignes);
    for (int ligne = 0; ligne < lignes; ++ligne)
        QCOMPARE(fenetre->liste()->cleLigne(ligne), cles.at(ligne));
    QCOMPARE(fenetre->grille()->ligneActive(), 1);

    // Modify again: said once more.
    if (action == "modifier") {
        QTimer::singleShot(0, fenetre, agir);
        Attendre(3000);
        QCOMPARE(boites_.montres.size(), 2);
    }

    // The program stays usable: the window closes (the window that comes to
    // the front then may say once that it cannot read its list).
    const qsizetype avant = boites_.montres.size();
    auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget());
    QVERIFY(cadre);
    QPointer<QMdiSubWindow> garde(cadre);
    QTimer::singleShot(0, cadre, [cadre] { cadre->close(); });
    Attendre(3000);
    QVERIFY(garde.isNull());
    QVERIFY(boites_.montres.size() <= avant + 1);

    // Once the server is back, the window opened again reads its list.
    QVERIFY(serveur_.redemarrer());
    const qsizetype apres = boites_.montres.size();
    fenetre = qobject_cast<FenetreListe*>(principale.ouvrirFenetre(genre));
    QVERIFY(fenetre);
    Attendre(300);
    QCOMPARE(boites_.montres.size(), apres);
    QCOMPARE(fenetre->grille()->model()->rowCount(), lignes);
    QCOMPARE(fenetre->grille()->ligneActive(), 0);
}

QTEST_MAIN(TestFenetresServeurArrete)
#include "TestFenetresServeurArrete.moc"
