// A window that comes back to the front while the server's machine is known to
// be gone (unplugged, switched off): the outage was told once already, and
// the connection stays closed until the next statement tries to open it again,
// an attempt that a machine which does not answer keeps for seconds.
//
// Come back only because the window in front of it was closed (its Quit), the
// window keeps its rows and tries nothing: the program answers at once, with
// no box. The user's next command on it tries and tells, once. Brought back
// by the user himself, it reads again as always, and tells.
//
// Quit as the very first action after the machine went, nothing noticed yet:
// the window that comes back reads again, is held by the machine that does
// not answer, and then says so once, as any action would.
//
// The same in a later outage, the window behind still holding the failure
// of the first one: said once again, the machine gone or the server stopped.
// A reading after a Quit refused for another reason keeps the rows and says
// it once. The reading waits until the closed window is gone, under the busy
// pointer.
//
// The machine is a private server in a network namespace of its own
// (tests/support/MachineServeur.h, root only; elsewhere the test skips).
#include "BaseDeTest.h"
#include "MachineServeur.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "export/Frm_ExportExcel.h"
#include "reports/Frm_Rapports.h"
#include "settings/Catalogue.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The boxes shown, each answered OK.
class BoitesRepondues : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override {
        montres << message;
        return message.boutons == BoutonsMessage::OuiNon ? ReponseMessage::Non : ReponseMessage::Ok;
    }
    QList<Message> montres;
};

QString phraseServeur() {
    return Catalogue::de(QStringLiteral("ConnexionPerdue"))
        .texte(QStringLiteral("erreur.ServeurInjoignable"), QStringLiteral("ANG"));
}

QString toutes(const QList<Message>& boites) {
    QStringList textes;
    for (const Message& m : boites)
        textes << QStringLiteral("[") + m.texte + QStringLiteral("]");
    return textes.join(QLatin1Char(' '));
}

// The list of a window of the work area: a list window's, the reports' or the export's.
ListeDeclaree* listeDe(QWidget* fenetre) {
    if (auto* f = qobject_cast<FenetreListe*>(fenetre)) return f->liste();
    if (auto* r = qobject_cast<Frm_Rapports*>(fenetre)) return r->liste();
    if (auto* e = qobject_cast<Frm_ExportExcel*>(fenetre)) return e->liste();
    return nullptr;
}

int lignes(QWidget* fenetre) {
    ListeDeclaree* liste = listeDe(fenetre);
    return liste ? liste->grille()->model()->rowCount() : -1;
}

} // namespace

class TestRetourMachinePartie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void retourApresFermeture_data();
    void retourApresFermeture();
    void retourParLUsager();
    void quitterEnPremier_data();
    void quitterEnPremier();
    void secondeCoupure_data();
    void secondeCoupure();
    void relectureApresFermeture_data();
    void relectureApresFermeture();
    void refusDitApresFermeture_data();
    void refusDitApresFermeture();

private:
    // The program's main window with `derriere` open, then `devant` in front
    // of it, both read while the machine is there.
    void ouvrir(const QString& derriere, const QString& devant);
    // The same; then the machine goes, and a search in `devant` tells it
    // (the box the user answered).
    void ouvrirPuisPerdre(const QString& derriere, const QString& devant);
    // The user's next command in `derriere_` (a search) tries, and tells the
    // outage once; the window stays.
    void commandeDerriereDit();
    // Quit in `devant_`; the boxes shown until the window behind has read,
    // within `delai` ms of the click (at least one is awaited).
    void quitterDevant(int delai);
    // Runs `sql` on a second connection to the workstation's database, as
    // another workstation would.
    void autrePoste(const QStringList& sql);

    MachineServeur machine_;
    bool machinePrete_ = false;
    std::unique_ptr<QTemporaryDir> dossier_;
    QString fichier_; // the workstation's database, on the machine
    std::unique_ptr<Contexte> contexte_;
    BoitesRepondues boites_;
    std::unique_ptr<MDIForm1> principale_;
    QPointer<QWidget> derriere_;
    QPointer<QWidget> devant_;
};

void TestRetourMachinePartie::initTestCase() {
    PreparerVerrouFirebird();
    machinePrete_ = machine_.demarrer();
    if (!machinePrete_) QSKIP(qPrintable(machine_.raison()));
}

void TestRetourMachinePartie::init() {
    if (!machinePrete_) QSKIP(qPrintable(machine_.raison()));
    boites_.montres.clear();
    dossier_ = std::make_unique<QTemporaryDir>();
    const QString fichier = CopierBaseDeTest(*dossier_);
    QVERIFY(!fichier.isEmpty());
    fichier_ = fichier;
    contexte_ = std::make_unique<Contexte>();
    Contexte& c = *contexte_;
    c.NomConnexion = QStringLiteral("PosteRetourMachine");
    c.CodeLangue = QStringLiteral("ANG");
    c.TitreApplication = QStringLiteral("Rovantis");
    c.Messages = &boites_;
    c.CheminApplication = dossier_->path();
    c.ConfigPosteCourant.NomServeur = machine_.hote();
    c.ConfigPosteCourant.CheminDBase = dossier_->path();
    c.CheminDBaseActif = dossier_->path();
    c.MotPasseSYSDBA = machine_.motPasse();
    ParametresConnexion p = ParametresDepuisConfig(c.ConfigPosteCourant, machine_.motPasse());
    p.fichier = fichier;
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, p);
    QVERIFY2(!erreur.isValid(), qPrintable(erreur.text()));
    try {
        for (int numero = 1; numero <= 3; ++numero)
            ExecuterSql(c.ConnexionDBase(),
                        "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (?, 'Ford', 'T')", {numero});
    } catch (const ErreurSql& e) {
        QFAIL(qPrintable(e.erreur.text()));
    }
}

void TestRetourMachinePartie::cleanup() {
    // The machine back before anything closes: a connection closed while its
    // machine is gone would wait for it.
    QVERIFY(machine_.revenir());
    QVERIFY(machine_.rallumer());
    principale_.reset();
    if (contexte_) FermerBaseDeTest(*contexte_);
    contexte_.reset();
    dossier_.reset();
}

void TestRetourMachinePartie::ouvrir(const QString& derriere, const QString& devant) {
    if (derriere == QLatin1String("Frm_PleinsEssence")) {
        // A bound list behind: three fill-ups of the first vehicle.
        try {
            for (int jour = 1; jour <= 3; ++jour)
                ExecuterSql(contexte_->ConnexionDBase(),
                            "INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peQte, peOdometre)"
                            " VALUES ((SELECT MIN(veNoSeq) FROM Vehicules), ?, 80, 40, ?)",
                            {QDate(2026, 11, jour), 1000 * jour});
        } catch (const ErreurSql& e) {
            QFAIL(qPrintable(e.erreur.text()));
        }
    }
    principale_ = std::make_unique<MDIForm1>(*contexte_);
    EnregistrerFenetresApplication(*principale_);
    principale_->setGeometry(QRect(QPoint(0, 0), QSize(1366, 740)));
    principale_->show();
    derriere_ = principale_->ouvrirFenetre(derriere);
    QVERIFY(derriere_);
    devant_ = principale_->ouvrirFenetre(devant);
    QVERIFY(devant_);
    Attendre(300);
    QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    QCOMPARE(lignes(derriere_), 3);
}

void TestRetourMachinePartie::ouvrirPuisPerdre(const QString& derriere, const QString& devant) {
    ouvrir(derriere, devant);
    if (QTest::currentTestFailed()) return;
    QVERIFY(machine_.partir());
    // The user searches in the window in front: the list cannot be read, and
    // the box says that the server cannot be reached.
    ListeDeclaree* liste = listeDe(devant_);
    QVERIFY(liste && liste->boite(0));
    liste->boite(0)->setText(QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(!boites_.montres.isEmpty(), 60000);
    Attendre(300);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 1);
    boites_.montres.clear();
    // What the runner now knows: the connection is away, and stays closed.
    QVERIFY(ConnexionInterrompue(contexte_->ConnexionDBase()));
}

void TestRetourMachinePartie::retourApresFermeture_data() {
    QTest::addColumn<QString>("derriere");
    QTest::addColumn<QString>("devant");
    // Each kind of window that reads again as it comes back: a list window
    // (the vehicles, with their tabs), the reports, the export.
    QTest::newRow("fuel in front of the vehicles") << "Frm_ListeVehicules" << "Frm_PleinsEssence";
    QTest::newRow("repairs in front of the vehicles") << "Frm_ListeVehicules" << "Frm_Reparations";
    QTest::newRow("fuel in front of the reports") << "Frm_Rapports" << "Frm_PleinsEssence";
    QTest::newRow("fuel in front of the export") << "Frm_ExportExcel" << "Frm_PleinsEssence";
}

// Quit in the window in front: the program answers at once, nothing is said,
// the window behind keeps its rows; the user's next command there tries and
// tells the outage, once.
void TestRetourMachinePartie::retourApresFermeture() {
    QFETCH(QString, derriere);
    QFETCH(QString, devant);
    ouvrirPuisPerdre(derriere, devant);
    if (QTest::currentTestFailed()) return;

    auto* quitter = devant_->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter"));
    QVERIFY(quitter);
    QElapsedTimer montre;
    montre.start();
    quitter->click();
    // The event loop runs on as the user waits: the window behind comes to
    // the front and does whatever it does on coming back.
    Attendre(500);
    const qint64 duree = montre.elapsed();
    QVERIFY(devant_.isNull() || !devant_->isVisible());
    qInfo("Quit answered in %lld ms", duree);
    QVERIFY2(duree < 5000, qPrintable(QStringLiteral("Quit took %1 ms").arg(duree)));
    QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    QCOMPARE(principale_->findChild<QMdiArea*>()->activeSubWindow()->widget(), derriere_.data());
    QCOMPARE(lignes(derriere_), 3);
    // Nothing was tried: the runner still knows the connection away.
    QVERIFY(ConnexionInterrompue(contexte_->ConnexionDBase()));
    commandeDerriereDit();
}

void TestRetourMachinePartie::commandeDerriereDit() {
    boites_.montres.clear();
    listeDe(derriere_)->boite(0)->setText(QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(!boites_.montres.isEmpty(), 60000);
    Attendre(300);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 1);
    QVERIFY(derriere_ && derriere_->isVisible());
}

// Brought back by the user (its menu entry) while the window in front stays
// open: it reads again as always, tries, and tells the outage once.
void TestRetourMachinePartie::retourParLUsager() {
    ouvrirPuisPerdre("Frm_ListeVehicules", "Frm_PleinsEssence");
    if (QTest::currentTestFailed()) return;

    QElapsedTimer montre;
    montre.start();
    QCOMPARE(principale_->ouvrirFenetre("Frm_ListeVehicules"), derriere_.data());
    QTRY_VERIFY_WITH_TIMEOUT(!boites_.montres.isEmpty(), 60000);
    Attendre(300);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 1);
    // It tried to connect: a machine that does not answer holds that attempt.
    QVERIFY2(montre.elapsed() > 2000, qPrintable(QStringLiteral("%1 ms").arg(montre.elapsed())));
    QVERIFY(devant_ && devant_->isVisible());
    QCOMPARE(lignes(derriere_), 3);
}

void TestRetourMachinePartie::quitterEnPremier_data() {
    QTest::addColumn<QString>("derriere");
    QTest::addColumn<QString>("devant");
    QTest::newRow("fuel in front of the vehicles") << "Frm_ListeVehicules" << "Frm_PleinsEssence";
    QTest::newRow("fuel in front of the reports") << "Frm_Rapports" << "Frm_PleinsEssence";
    QTest::newRow("repairs in front of the export") << "Frm_ExportExcel" << "Frm_Reparations";
}

// The machine goes and Quit is the user's first action, nothing on this
// workstation having noticed yet: the window behind reads again as it comes
// to the front, and cannot know beforehand. Held by the machine that does not
// answer, it says so once, within the time the README promises for every
// action; its rows stay, and the user's next command there tries and tells.
void TestRetourMachinePartie::quitterEnPremier() {
    QFETCH(QString, derriere);
    QFETCH(QString, devant);
    ouvrir(derriere, devant);
    if (QTest::currentTestFailed()) return;
    QVERIFY(machine_.partir());
    QVERIFY(!ConnexionInterrompue(contexte_->ConnexionDBase()));

    auto* quitter = devant_->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter"));
    QVERIFY(quitter);
    QElapsedTimer montre;
    montre.start();
    quitter->click();
    // A word within about 20 s: a promised time, given a generous margin
    // from the moment of the click, whatever part of it the click itself took.
    const int promesse = 30000;
    QTRY_VERIFY2_WITH_TIMEOUT(!boites_.montres.isEmpty(), "the Quit said nothing",
                              int(qMax<qint64>(1, promesse - montre.elapsed())));
    const qint64 duree = montre.elapsed();
    qInfo("Quit told the outage after %lld ms", duree);
    QVERIFY2(duree < promesse, qPrintable(QStringLiteral("told after %1 ms").arg(duree)));
    // Every failure of that reading (a list, its count, what the window shows
    // with it) has had its turn: one box still.
    Attendre(500);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 1);
    QVERIFY(devant_.isNull() || !devant_->isVisible());
    QCOMPARE(principale_->findChild<QMdiArea*>()->activeSubWindow()->widget(), derriere_.data());
    QCOMPARE(lignes(derriere_), 3);
    QVERIFY(ConnexionInterrompue(contexte_->ConnexionDBase()));
    commandeDerriereDit();
}

void TestRetourMachinePartie::quitterDevant(int delai) {
    auto* quitter = devant_->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter"));
    QVERIFY(quitter);
    QElapsedTimer montre;
    montre.start();
    quitter->click();
    QTRY_VERIFY2_WITH_TIMEOUT(!boites_.montres.isEmpty(), "the Quit said nothing",
                              int(qMax<qint64>(1, delai - montre.elapsed())));
    const qint64 duree = montre.elapsed();
    qInfo("Quit told after %lld ms", duree);
    QVERIFY2(duree < delai, qPrintable(QStringLiteral("told after %1 ms").arg(duree)));
    // Every failure of that reading has had its turn.
    Attendre(500);
    QVERIFY(devant_.isNull() || !devant_->isVisible());
    QCOMPARE(principale_->findChild<QMdiArea*>()->activeSubWindow()->widget(), derriere_.data());
}

void TestRetourMachinePartie::autrePoste(const QStringList& sql) {
    const QString autre = QStringLiteral("AutrePosteRetourMachine");
    ParametresConnexion p = ParametresDepuisConfig(contexte_->ConfigPosteCourant, machine_.motPasse());
    p.fichier = fichier_;
    const QSqlError erreur = OuvrirConnexion(autre, p);
    QVERIFY2(!erreur.isValid(), qPrintable(erreur.text()));
    try {
        for (const QString& texte : sql)
            ExecuterSql(QSqlDatabase::database(autre), texte);
    } catch (const ErreurSql& e) {
        FermerConnexion(autre);
        QFAIL(qPrintable(e.erreur.text()));
    }
    FermerConnexion(autre);
}

// The three kinds of windows that read again after a Quit: a list window
// (the vehicles, with their tabs), the reports, the export.
void TestRetourMachinePartie::secondeCoupure_data() {
    QTest::addColumn<QString>("derriere");
    QTest::addColumn<QString>("devant");
    QTest::addColumn<bool>("machinePartie"); // else the server alone stopped
    for (const bool machine : {false, true}) {
        const char* coupure = machine ? "machine gone" : "server stopped";
        QTest::addRow("fuel in front of the vehicles, %s", coupure)
            << "Frm_ListeVehicules" << "Frm_PleinsEssence" << machine;
        QTest::addRow("fuel in front of the reports, %s", coupure)
            << "Frm_Rapports" << "Frm_PleinsEssence" << machine;
        QTest::addRow("repairs in front of the export, %s", coupure)
            << "Frm_ExportExcel" << "Frm_Reparations" << machine;
    }
}

// A first outage told by a Quit (the server stopped: quick); the server
// back, the user opens the window in front again, which reads, not the one
// behind, whose list still holds that failure. The second outage: Quit as the
// first action says it once again, the rows behind kept.
void TestRetourMachinePartie::secondeCoupure() {
    QFETCH(QString, derriere);
    QFETCH(QString, devant);
    QFETCH(bool, machinePartie);
    ouvrir(derriere, devant);
    if (QTest::currentTestFailed()) return;

    QVERIFY(machine_.eteindre());
    quitterDevant(30000);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 1);
    boites_.montres.clear();
    QVERIFY(machine_.rallumer());
    devant_ = principale_->ouvrirFenetre(devant);
    QVERIFY(devant_);
    Attendre(300);
    QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    QVERIFY(!ConnexionInterrompue(contexte_->ConnexionDBase()));

    QVERIFY(machinePartie ? machine_.partir() : machine_.eteindre());
    quitterDevant(30000);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 1);
    QCOMPARE(lignes(derriere_), 3);
    QVERIFY(ConnexionInterrompue(contexte_->ConnexionDBase()));
}

void TestRetourMachinePartie::relectureApresFermeture_data() {
    QTest::addColumn<QString>("derriere");
    QTest::addColumn<QString>("devant");
    QTest::newRow("fuel in front of the vehicles") << "Frm_ListeVehicules" << "Frm_PleinsEssence";
    QTest::newRow("fuel in front of the reports") << "Frm_Rapports" << "Frm_PleinsEssence";
    QTest::newRow("repairs in front of the export") << "Frm_ExportExcel" << "Frm_Reparations";
    QTest::newRow("oil changes in front of the fuel") << "Frm_PleinsEssence" << "Frm_ChangementsHuile";
}

// The window behind reads again after a Quit (another workstation added a
// record): it reads once the closed window is off the screen, under the busy
// pointer, which is gone when it is done.
void TestRetourMachinePartie::relectureApresFermeture() {
    QFETCH(QString, derriere);
    QFETCH(QString, devant);
    ouvrir(derriere, devant);
    if (QTest::currentTestFailed()) return;
    autrePoste({derriere == QLatin1String("Frm_PleinsEssence")
                    ? "INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peQte, peOdometre)"
                      " VALUES ((SELECT MIN(veNoSeq) FROM Vehicules), '2026-11-04', 80, 40, 4000)"
                    : "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (4, 'Ford', 'T')"});
    if (QTest::currentTestFailed()) return;
    QPointer<QWidget> cadreDevant = devant_->parentWidget();
    QList<bool> pointeurs, devantMontre;
    connect(listeDe(derriere_)->grille()->model(), &QAbstractItemModel::modelAboutToBeReset, this, [&] {
        const QCursor* pointeur = QApplication::overrideCursor();
        pointeurs << (pointeur && pointeur->shape() == Qt::WaitCursor);
        devantMontre << (cadreDevant && cadreDevant->isVisible());
    });
    devant_->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(lignes(derriere_), 4, 10000);
    Attendre(300);
    QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    QVERIFY(!pointeurs.isEmpty());
    QCOMPARE(pointeurs, QList<bool>(pointeurs.size(), true));
    QCOMPARE(devantMontre, QList<bool>(pointeurs.size(), false));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestRetourMachinePartie::refusDitApresFermeture_data() {
    QTest::addColumn<QString>("derriere");
    QTest::addColumn<QString>("devant");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("colonne"); // a column of it the list behind reads
    QTest::addColumn<QString>("ajout");   // a record the list behind would show
    const QString vehicule = "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (4, 'Ford', 'T')";
    QTest::newRow("fuel in front of the vehicles")
        << "Frm_ListeVehicules" << "Frm_PleinsEssence" << "Vehicules" << "veImmatriculation" << vehicule;
    QTest::newRow("fuel in front of the reports")
        << "Frm_Rapports" << "Frm_PleinsEssence" << "Vehicules" << "veImmatriculation" << vehicule;
    QTest::newRow("repairs in front of the export")
        << "Frm_ExportExcel" << "Frm_Reparations" << "Vehicules" << "veImmatriculation" << vehicule;
    QTest::newRow("oil changes in front of the fuel")
        << "Frm_PleinsEssence" << "Frm_ChangementsHuile" << "PleinsEssence" << "peQte"
        << "INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peOdometre)"
           " VALUES ((SELECT MIN(veNoSeq) FROM Vehicules), '2026-11-04', 80, 4000)";
}

// The machine there, the list behind refused for another reason as it reads
// again after the Quit (another workstation renamed a column it reads, and
// added a record): its rows stay, counted as before, never "no records", and
// the refusal is said once, without the server's sentence. The user's next
// command there (a search, a new query) says it again, and an emptied grid
// does not count "no records" either.
void TestRetourMachinePartie::refusDitApresFermeture() {
    QFETCH(QString, derriere);
    QFETCH(QString, devant);
    QFETCH(QString, table);
    QFETCH(QString, colonne);
    QFETCH(QString, ajout);
    ouvrir(derriere, devant);
    if (QTest::currentTestFailed()) return;
    ListeDeclaree* liste = listeDe(derriere_);
    const QString compteur = liste->compteur()->text();
    QVERIFY(!compteur.isEmpty());
    autrePoste({QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TO %2X").arg(table, colonne), ajout});
    if (QTest::currentTestFailed()) return;

    quitterDevant(10000);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 0);
    QVERIFY2(boites_.montres.first().texte.contains(colonne, Qt::CaseInsensitive),
             qPrintable(boites_.montres.first().texte));
    QCOMPARE(lignes(derriere_), 3);
    QCOMPARE(liste->compteur()->text(), compteur);

    boites_.montres.clear();
    liste->boite(0)->setText(QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(!boites_.montres.isEmpty(), 10000);
    Attendre(300);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(boites_.montres.first().texte.count(phraseServeur()), 0);
    const QString aucun = Catalogue::de(QStringLiteral("FenetreListe"))
                              .texte(QStringLiteral("compteur.aucun"), QStringLiteral("ANG"));
    QVERIFY2(liste->compteur()->text() != aucun, qPrintable(liste->compteur()->text()));
}

QTEST_MAIN(TestRetourMachinePartie)
#include "TestRetourMachinePartie.moc"
