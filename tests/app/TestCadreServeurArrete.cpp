// The shared list framework and the settings window, as the program runs them
// (its main window, its event loop, boxes the user closes), on a workstation
// whose private server is stopped: a list never read gives no false count and
// tells its failure, not "select a record first"; the box stands before a
// translated window; closing a window raises no read failure of the one that
// comes back; the settings say their own sentence, once, and stay open. A
// list opened during the outage shows its headers behind its box, and a click
// in its empty grid reads it again.
//
// The server is a private instance of this test alone.
#include "BaseDeTest.h"
#include "ServeurArretable.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/Insertion.h"
#include "settings/Catalogue.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The user reads each box, then clicks OK: a modal box with its own event
// loop, as the real service shows, closed after a moment. `aLaBoite` looks
// at the windows while the box is up.
class BoitesFermeesParLUsager : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override {
        montres << message;
        if (aLaBoite) aLaBoite();
        QDialog boite;
        boite.setModal(true);
        QTimer::singleShot(100, &boite, &QDialog::accept);
        boite.exec();
        // A question (Delete's) is answered Yes.
        return message.boutons == BoutonsMessage::OuiNon ? ReponseMessage::Oui : ReponseMessage::Ok;
    }
    QList<Message> montres;
    std::function<void()> aLaBoite;
};

QString phraseServeur() {
    return Catalogue::de(QStringLiteral("ConnexionPerdue"))
        .texte(QStringLiteral("erreur.ServeurInjoignable"), QStringLiteral("ANG"));
}

// What a box about the outage says: the server sentence once, the engine's
// words without Qt's driver text glued to them, and no other answer.
void verifierBoite(const QString& texte) {
    QCOMPARE(texte.count(phraseServeur()), 1);
    // Qt's driver texts, which the engine's words are shown without.
    for (const char* faux :
         {"You must select", "No records", "access level", "no vehicle", "Error opening database",
          "Could not start transaction", "Unable to execute query", "Unable to commit transaction"})
        QVERIFY2(!texte.contains(QLatin1String(faux), Qt::CaseInsensitive), qPrintable(texte));
}

QWidget* fenetreNommee(const QString& genre) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == genre && !qobject_cast<QMdiSubWindow*>(w)) return w;
    return nullptr;
}

FenetreListe* fenetreListe(const QString& genre) {
    return qobject_cast<FenetreListe*>(fenetreNommee(genre));
}

// The list of a window (a list window, the reports' vehicles), or none.
ListeDeclaree* listeDe(const QString& genre) {
    QWidget* fenetre = fenetreNommee(genre);
    return fenetre ? fenetre->findChild<ListeDeclaree*>() : nullptr;
}

// The headers of the grid's columns in sight, as the user reads them.
QStringList entetesVus(const ListeDeclaree& liste) {
    QStringList entetes;
    const GrilleListe* grille = liste.grille();
    for (int c = 0; c < grille->model()->columnCount(); ++c)
        if (!grille->isColumnHidden(c)) entetes << grille->model()->headerData(c, Qt::Horizontal).toString();
    return entetes;
}

} // namespace

class TestCadreServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listeJamaisLue_data();
    void listeJamaisLue();
    void boiteDevantFenetreTraduite_data();
    void boiteDevantFenetreTraduite();
    void fermetureSansErreurLecture_data();
    void fermetureSansErreurLecture();
    void ouverteEnPanneRelueAuClic_data();
    void ouverteEnPanneRelueAuClic();
    void parametres();
    void droitIllisible_data();
    void droitIllisible();

private:
    FenetreListe* ouvrirServeurArrete(MDIForm1& principale, const QString& genre,
                                      const std::function<void()>& aLaBoite);
    QWidget* ouvrirPendantPanne(MDIForm1& principale, const QString& genre,
                                const std::function<void()>& aLaBoite);

    ServeurArretable serveur_;
    PosteServeur poste_;
    BoitesFermeesParLUsager boites_;
};

void TestCadreServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestCadreServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    const QString echec =
        poste_.ouvrir(serveur_, QStringLiteral("PosteCadreServeurArrete"), QStringLiteral("ANG"), &boites_);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    Contexte& c = poste_.contexte();
    const QSqlDatabase db = c.ConnexionDBase();
    for (int numero = 1; numero <= 3; ++numero) {
        ExecuterSql(db, "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (?, 'Ford', 'T')",
                    {numero});
        ExecuterSql(db, "INSERT INTO GroupeVehicules (gvCode, gvDescription) VALUES (?, 'groupe')",
                    {QString("G%1").arg(numero)});
        ExecuterSql(db, "INSERT INTO Conducteurs (coNom, coPrenom) VALUES (?, 'Jo')",
                    {QString("Nom %1").arg(numero)});
    }
    boites_.montres.clear();
    boites_.aLaBoite = nullptr;
}

void TestCadreServeurArrete::cleanup() {
    boites_.aLaBoite = nullptr;
    poste_.fermer();
}

void TestCadreServeurArrete::listeJamaisLue_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("action");
    // A bound list and two code-filled ones, each action of the user.
    for (const char* genre : {"Frm_PleinsEssence", "Frm_GroupeVehicules", "Frm_Conducteurs"})
        for (const char* action : {"ajouter", "modifier", "supprimer", "recherche"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(genre, action))) << genre << action;
}

// Opens `genre` through the main window while the server is stopped; `aLaBoite`
// looks at the windows while the box is up.
FenetreListe* TestCadreServeurArrete::ouvrirServeurArrete(MDIForm1& principale, const QString& genre,
                                                          const std::function<void()>& aLaBoite) {
    return qobject_cast<FenetreListe*>(ouvrirPendantPanne(principale, genre, aLaBoite));
}

QWidget* TestCadreServeurArrete::ouvrirPendantPanne(MDIForm1& principale, const QString& genre,
                                                    const std::function<void()>& aLaBoite) {
    EnregistrerFenetresApplication(principale);
    principale.show();
    if (!serveur_.arreter()) return nullptr;
    boites_.aLaBoite = aLaBoite;
    QTimer::singleShot(0, &principale, [&principale, genre] { principale.ouvrirFenetre(genre); });
    Attendre(1500);
    boites_.aLaBoite = nullptr;
    return fenetreNommee(genre);
}

// A list opened while the server is away: one box, no "No records" in the
// counter, and each action of the user tells the failure again rather than
// asking for a record to be picked.
void TestCadreServeurArrete::listeJamaisLue() {
    QFETCH(QString, genre);
    QFETCH(QString, action);
    MDIForm1 principale(poste_.contexte());
    FenetreListe* fenetre = ouvrirServeurArrete(principale, genre, nullptr);
    QVERIFY(fenetre);
    QCOMPARE(boites_.montres.size(), 1);
    QVERIFY(boites_.montres.first().texte.startsWith("The list could not be read.\n"));
    verifierBoite(boites_.montres.first().texte);
    QCOMPARE(fenetre->liste()->compteur()->text(), QString());

    boites_.montres.clear();
    QTimer::singleShot(0, fenetre, [&] {
        if (action == "ajouter")
            fenetre->Cmd_Ajouter()->click();
        else if (action == "modifier")
            fenetre->Cmd_Modifier()->click();
        else if (action == "supprimer")
            fenetre->Cmd_Supprimer()->click();
        else
            fenetre->liste()->boite(0)->setText("G");
    });
    Attendre(1500);
    QCOMPARE(boites_.montres.size(), 1);
    verifierBoite(boites_.montres.first().texte);
    QCOMPARE(fenetre->liste()->compteur()->text(), QString());
    QVERIFY(fenetreListe(genre));
}

void TestCadreServeurArrete::boiteDevantFenetreTraduite_data() {
    QTest::addColumn<QString>("genre");
    for (const char* genre : {"Frm_PleinsEssence", "Frm_GroupeVehicules", "Frm_Conducteurs"})
        QTest::newRow(genre) << genre;
}

// The box of a window opened during an outage stands in front of the window
// already in the user's language, not of its design texts.
void TestCadreServeurArrete::boiteDevantFenetreTraduite() {
    QFETCH(QString, genre);
    MDIForm1 principale(poste_.contexte());
    QString quitter;
    QString titre;
    FenetreListe* fenetre = ouvrirServeurArrete(principale, genre, [&] {
        if (FenetreListe* f = fenetreListe(genre); f && quitter.isEmpty()) {
            quitter = f->Cmd_Quitter()->text();
            titre = f->windowTitle();
        }
    });
    QVERIFY(fenetre);
    QCOMPARE(boites_.montres.size(), 1);
    QCOMPARE(quitter, fenetre->Cmd_Quitter()->text());
    QCOMPARE(titre, fenetre->windowTitle());
}

void TestCadreServeurArrete::fermetureSansErreurLecture_data() {
    QTest::addColumn<QString>("genre");
    QTest::newRow("groups") << "Frm_GroupeVehicules";
    QTest::newRow("reports") << "Frm_Rapports";
}

void TestCadreServeurArrete::ouverteEnPanneRelueAuClic_data() {
    QTest::addColumn<QString>("genre");
    // Code-filled with a detail and tabs, bound, and a list that is not a
    // list window; three rows each.
    QTest::newRow("vehicles") << "Frm_ListeVehicules";
    QTest::newRow("fuel") << "Frm_PleinsEssence";
    QTest::newRow("reports") << "Frm_Rapports";
}

// A list opened while the server is away stands with its headers behind its
// box, and no count. Each click in its empty grid reads it again: one box a
// click while the server stays away, its rows and their count once it is back.
void TestCadreServeurArrete::ouverteEnPanneRelueAuClic() {
    QFETCH(QString, genre);
    const QSqlDatabase db = poste_.contexte().ConnexionDBase();
    const int vehicule = ValeurSql(db, "SELECT MIN(veNoSeq) FROM Vehicules").toInt();
    for (int jour = 1; jour <= 3; ++jour)
        ExecuterSql(db, "INSERT INTO PleinsEssence (peNoVehicule, peCout, peQte, peOdometre, peDate)"
                        " VALUES (?, 80, 40, ?, ?)",
                    {vehicule, 1000 * jour, QDate(2026, 11, jour)});
    MDIForm1 principale(poste_.contexte());
    QStringList entetesALaBoite;
    QString compteurALaBoite = "?";
    QVERIFY(ouvrirPendantPanne(principale, genre, [&] {
        if (ListeDeclaree* l = listeDe(genre); l && entetesALaBoite.isEmpty()) {
            entetesALaBoite = entetesVus(*l);
            compteurALaBoite = l->compteur()->text();
        }
    }));
    ListeDeclaree* liste = listeDe(genre);
    QVERIFY(liste);
    QCOMPARE(boites_.montres.size(), 1);
    verifierBoite(boites_.montres.first().texte);
    QCOMPARE(compteurALaBoite, QString());
    QCOMPARE(liste->grille()->model()->rowCount(), 0);

    QWidget* vue = liste->grille()->viewport();
    const auto cliquer = [&] {
        boites_.montres.clear();
        QTest::mouseClick(vue, Qt::LeftButton, {}, vue->rect().center());
        Attendre(300); // what the reading left to the event loop
    };
    for (int fois = 0; fois < 2; ++fois) {
        cliquer();
        QCOMPARE(boites_.montres.size(), 1);
        verifierBoite(boites_.montres.first().texte);
        // Nothing read passes for an answer: no "No records".
        QCOMPARE(liste->compteur()->text(), QString());
        QCOMPARE(liste->grille()->model()->rowCount(), 0);
    }

    QVERIFY(serveur_.redemarrer());
    cliquer();
    for (const Message& m : std::as_const(boites_.montres))
        qWarning() << m.texte;
    QCOMPARE(boites_.montres.size(), 0);
    QCOMPARE(liste->grille()->model()->rowCount(), 3);
    QCOMPARE(liste->compteur()->text(), QString("Record 1 of 3"));
    // The headers behind the box were the list's own, in the user's language.
    QVERIFY(!entetesVus(*liste).isEmpty());
    QCOMPARE(entetesALaBoite, entetesVus(*liste));
}

// Exit pressed in a window while the server is away, nothing having noticed
// yet: the list window that comes to the front reads again, keeps its rows,
// and says the server away once, as any action would; the user's next
// action on it tries again and says it once more.
void TestCadreServeurArrete::fermetureSansErreurLecture() {
    QFETCH(QString, genre);
    MDIForm1 principale(poste_.contexte());
    EnregistrerFenetresApplication(principale);
    principale.show();
    auto* vehicules = qobject_cast<FenetreListe*>(principale.ouvrirFenetre("Frm_ListeVehicules"));
    QVERIFY(vehicules);
    QWidget* fenetre = principale.ouvrirFenetre(genre);
    QVERIFY(fenetre);
    Attendre(300);
    QCOMPARE(boites_.montres.size(), 0);
    const int lignes = vehicules->grille()->model()->rowCount();
    QCOMPARE(lignes, 3);

    QVERIFY(serveur_.arreter());
    auto* quitter = fenetre->findChild<QPushButton*>("Cmd_Quitter");
    QVERIFY(quitter);
    QPointer<QWidget> garde(fenetre);
    QTimer::singleShot(0, quitter, [quitter] { quitter->click(); });
    Attendre(2000);
    QVERIFY(garde.isNull());
    for (const Message& m : std::as_const(boites_.montres))
        qWarning() << m.texte;
    QCOMPARE(boites_.montres.size(), 1);
    verifierBoite(boites_.montres.first().texte);
    QCOMPARE(principale.findChild<QMdiArea*>()->activeSubWindow()->widget(), vehicules);
    QCOMPARE(vehicules->grille()->model()->rowCount(), lignes);

    // The user's next action on it tells the outage, once.
    boites_.montres.clear();
    QTimer::singleShot(0, vehicules, [vehicules] { vehicules->liste()->boite(0)->setText("1"); });
    Attendre(1500);
    QCOMPARE(boites_.montres.size(), 1);
    verifierBoite(boites_.montres.first().texte);
}

// The settings saved while the server is away say it once; closed and opened
// again, the server still away, they give their own sentence and do not open.
void TestCadreServeurArrete::parametres() {
    MDIForm1 principale(poste_.contexte());
    EnregistrerFenetresApplication(principale);
    principale.show();
    // The vehicles window stands open behind, as the program opens it at start.
    QVERIFY(principale.ouvrirFenetre("Frm_ListeVehicules"));
    QWidget* parametres = principale.ouvrirFenetre("Frm_ParametresGlobaux");
    QVERIFY(parametres);
    Attendre(200);
    QCOMPARE(boites_.montres.size(), 0);

    QVERIFY(serveur_.arreter());
    auto* enregistrer = parametres->findChild<QPushButton*>("Cmd_Enreg");
    QVERIFY(enregistrer);
    QTimer::singleShot(0, enregistrer, [enregistrer] { enregistrer->click(); });
    Attendre(1500);
    QCOMPARE(boites_.montres.size(), 1);
    QVERIFY(boites_.montres.first().texte.startsWith("The settings could not be saved"));
    verifierBoite(boites_.montres.first().texte);

    // Cancel, then the menu entry again.
    auto* annuler = parametres->findChild<QPushButton*>("Cmd_Annuler");
    QVERIFY(annuler);
    QPointer<QWidget> garde(parametres);
    QTimer::singleShot(0, annuler, [annuler] { annuler->click(); });
    Attendre(1000);
    QVERIFY(garde.isNull());
    // Closing it raised no read failure of the vehicles window behind.
    QCOMPARE(boites_.montres.size(), 1);
    for (int fois = 0; fois < 2; ++fois) {
        boites_.montres.clear();
        QTimer::singleShot(0, &principale, [&] { principale.action("Mnu_ParametresGlobaux")->trigger(); });
        Attendre(1500);
        QCOMPARE(boites_.montres.size(), 1);
        QVERIFY2(boites_.montres.first().texte.startsWith("The settings cannot be read.\n"),
                 qPrintable(boites_.montres.first().texte));
        verifierBoite(boites_.montres.first().texte);
        // Nothing read, nothing to show: it does not open, and the next
        // request reads again.
        QVERIFY(!principale.findChild<QWidget*>("Frm_ParametresGlobaux"));
    }
}

void TestCadreServeurArrete::droitIllisible_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("debut"); // how the box begins
    QTest::newRow("Add") << "ajouter"
                         << "This window could not read what it shows";
    QTest::newRow("Modify") << "modifier"
                            << "This window could not read what it shows";
    QTest::newRow("Delete") << "supprimer"
                            << "The delete failed: nothing was deleted.";
    QTest::newRow("settings, Save") << "parametres"
                                    << "The settings could not be saved";
}

// With user management on, a command asks the user's rights again when it
// runs: a server away is told as the command's failure, never as a refusal,
// and never ends the program.
void TestCadreServeurArrete::droitIllisible() {
    QFETCH(QString, action);
    QFETCH(QString, debut);
    Contexte& c = poste_.contexte();
    c.SecuriteActive = true;
    // A user of the database with every right, whose record the rights are asked of.
    const QStringList droits = NomsDroitsUsager();
    const QString marques = QStringList(QList<QString>(droits.size(), "?")).join(", ");
    const qint64 niveau = InsererEtCle(c.ConnexionDBase(),
                                       "INSERT INTO NiveauxAcces (naDescription, " + droits.join(", ") +
                                           ") VALUES ('tout', " + marques + ")",
                                       QVariantList(droits.size(), 1), "naNoSeq")
                              .value_or(0);
    QVERIFY(niveau > 0);
    const qint64 usager =
        InsererEtCle(c.ConnexionDBase(),
                     "INSERT INTO Usagers (usUsername, usPassword, usNiveauAcces, usAccesGroupes) "
                     "VALUES ('tout', 'x', ?, 0)",
                     {niveau}, "usNoSeq")
            .value_or(0);
    QVERIFY(usager > 0);
    DonnerDroitsAdministrateur(c);
    c.NoUsagerCourant = int(usager);
    MDIForm1 principale(c);
    EnregistrerFenetresApplication(principale);
    principale.show();
    const QString genre = action == "parametres" ? "Frm_ParametresGlobaux" : "Frm_Conducteurs";
    QWidget* fenetre = principale.ouvrirFenetre(genre);
    QVERIFY(fenetre);
    Attendre(300);
    auto* liste = qobject_cast<FenetreListe*>(fenetre);
    if (liste) QVERIFY(liste->grille()->model()->rowCount() >= 3);
    QCOMPARE(boites_.montres.size(), 0);

    QVERIFY(serveur_.arreter());
    QPushButton* bouton = action == "parametres" ? fenetre->findChild<QPushButton*>("Cmd_Enreg")
                          : action == "ajouter"  ? liste->Cmd_Ajouter()
                          : action == "modifier" ? liste->Cmd_Modifier()
                                                 : liste->Cmd_Supprimer();
    QVERIFY(bouton && bouton->isEnabled());
    QTimer::singleShot(0, bouton, [bouton] { bouton->click(); });
    Attendre(1500);
    // Delete asks first whether to delete, answered Yes.
    const Message& boite = boites_.montres.last();
    QVERIFY2(boite.texte.startsWith(debut), qPrintable(boite.texte));
    verifierBoite(boite.texte);
    QCOMPARE(boites_.montres.size(), action == "supprimer" ? 2 : 1);
    // Not refused: the button stays usable, the window stays.
    QVERIFY(bouton->isEnabled());
    QVERIFY(principale.findChild<QWidget*>(genre));
}

QTEST_MAIN(TestCadreServeurArrete)
#include "TestCadreServeurArrete.moc"
