// Two workstations on a Firebird server that restarts: the second one holds
// no working connection while the first restores the database, or while the
// file is replaced by hand. When the second one's statement runner opens its
// connection again it finds another database, and every statement fails
// (nothing of a save is written) until the program ends, which it is told to
// do; a server that only restarted is no such thing. While the server is
// away, the graph and the cost tab say so as every other window does.
//
// The server is a private instance of this test alone.
#include "BaseDeTest.h"
#include "FauxServices.h"
#include "ServeurArretable.h"
#include "app/CommandesUtilitaires.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "app/Sauvegarde.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/IdentiteBase.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/Insertion.h"
#include "reports/Frm_GraphProj.h"
#include "reports/Frm_Rapports.h"
#include "reports/Rapport.h"
#include "ui/GrilleListe.h"

#include <QAction>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QString refusAnglais =
    QStringLiteral("The database was restored or replaced on another workstation since "
                   "this program read it. Nothing more is saved; start the program again.");
const QString avisAnglais =
    QStringLiteral("The database was restored or replaced on another workstation since this program read it. "
                   "The software will now close; start it again to work in the database as it is now.");

// One workstation: its own context, connection and scripted messages.
struct Poste {
    Contexte contexte;
    MessagesScriptes messages;

    Poste(const QString& nom, const QString& langue) {
        contexte.NomConnexion = nom;
        contexte.CodeLangue = langue;
        contexte.TitreApplication = QStringLiteral("Rovantis");
        contexte.Messages = &messages;
    }
    QSqlDatabase db() const { return contexte.ConnexionDBase(); }
};

// A save as a dialog makes one: a transaction, a row, the commit. Empty when
// it was saved, else the error shown.
QString Enregistrer(const QSqlDatabase& db, int id) {
    TransactionSql transaction(db);
    if (!transaction.ouverte()) return db.lastError().text();
    try {
        ExecuterSql(db, QStringLiteral("INSERT INTO ESSAI_POSTES VALUES (?, 'poste 2')"), {id});
    } catch (const ErreurSql& e) {
        return e.erreur.text();
    }
    return transaction.valider() ? QString() : db.lastError().text();
}

// The error of a read through the statement runner; empty when it worked.
QString Lire(const QSqlDatabase& db) {
    try {
        ValeurSql(db, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
    } catch (const ErreurSql& e) {
        return e.erreur.text();
    }
    return {};
}

// The rows `id` in the database now, through a new connection; a database
// without the table has none.
int Lignes(const ParametresConnexion& parametres, int id) {
    const QString nom = QStringLiteral("Lecteur");
    int n = -1;
    if (!OuvrirConnexion(nom, parametres).isValid()) {
        QSqlQuery q(QSqlDatabase::database(nom, false));
        if (q.prepare(QStringLiteral("SELECT COUNT(*) FROM ESSAI_POSTES WHERE ID = ?"))) {
            q.addBindValue(id);
            n = q.exec() && q.next() ? q.value(0).toInt() : 0;
        } else
            n = q.lastError().nativeErrorCode() == QLatin1String("-204") ? 0 : -1;
    }
    FermerConnexion(nom);
    return n;
}

// The sentence each window gives when the server cannot be reached, with the
// engine's text on the line after it, below what could not be done.
void VerifierServeurAbsent(const Message& m, const QString& premiereLigne) {
    QCOMPARE(m.icone, IconeMessage::Erreur);
    const QStringList lignes = m.texte.split('\n');
    QVERIFY2(lignes.size() >= 3, qPrintable(m.texte));
    QCOMPARE(lignes.at(0), premiereLigne);
    QCOMPARE(lignes.at(1),
             QString("The database server cannot be reached. Try again once it is available again."));
    QVERIFY2(EstConnexionPerdue(lignes.at(2)), qPrintable(m.texte));
}

} // namespace

class TestRestaurationAutrePoste : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connexionRouverte_data();
    void connexionRouverte();
    void messagesServeurAbsent_data();
    void messagesServeurAbsent();
    void finApresUnSeulAvis_data();
    void finApresUnSeulAvis();

private:
    // The first workstation restores the copy taken at init() while the
    // server restarts under the second one.
    void restaurerSurLePremier();
    ParametresConnexion parametres() const;
    bool ouvrir(Poste& poste);
    QString nouvelleBaseMemeCachet(qint64 cachet, qint64 transactions);

    ServeurArretable serveur_;
    std::unique_ptr<QTemporaryDir> donnees_;
    QString fichier_;
    QString copie_; // taken before the second workstation read the database
    std::unique_ptr<Poste> a_;
    std::unique_ptr<Poste> b_;
    std::unique_ptr<QWidget> fenetre_;
    CommandesUtilitaires* commandes_ = nullptr;
};

void TestRestaurationAutrePoste::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

ParametresConnexion TestRestaurationAutrePoste::parametres() const {
    ParametresConnexion p;
    p.serveur = serveur_.hote();
    p.fichier = fichier_;
    p.motPasse = serveur_.motPasse();
    return p;
}

bool TestRestaurationAutrePoste::ouvrir(Poste& p) {
    Contexte& c = p.contexte;
    c.ConfigPosteCourant.NomServeur = serveur_.hote();
    c.ConfigPosteCourant.CheminDBase = donnees_->path();
    c.CheminDBaseActif = donnees_->path();
    c.MotPasseSYSDBA = serveur_.motPasse();
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, parametres());
    if (erreur.isValid()) qWarning() << erreur.text();
    return !erreur.isValid();
}

// The first workstation makes a table and a backup; then the second one
// starts: its connection and its reports' one keep the database they read,
// and its main window's commands are told when that database is gone.
void TestRestaurationAutrePoste::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    donnees_ = std::make_unique<QTemporaryDir>();
    fichier_ = CopierBaseDeTest(*donnees_);
    QVERIFY(!fichier_.isEmpty());
    a_ = std::make_unique<Poste>("PosteA", "FRA");
    b_ = std::make_unique<Poste>("PosteB", "ANG");
    QVERIFY(ouvrir(*a_));
    ExecuterSql(a_->db(), "CREATE TABLE ESSAI_POSTES (ID INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(40))");
    ExecuterSql(a_->db(), "INSERT INTO ESSAI_POSTES VALUES (1, 'premier')");
    copie_ = donnees_->filePath("copie.gbk");
    const ResultatSauvegarde sauvegarde = SauvegarderBase(a_->contexte, copie_);
    QVERIFY2(sauvegarde.reussie(), qPrintable(sauvegarde.detail));
    ExecuterSql(a_->db(), "INSERT INTO ESSAI_POSTES VALUES (2, 'après la copie')");

    QVERIFY(ouvrir(*b_));
    QVERIFY(OuvrirConnexionSecondaire(b_->contexte, "DataEnvironment1"));
    QString erreur;
    QVERIFY2(RetenirIdentiteConnexions(b_->contexte, &erreur), qPrintable(erreur));
    QVERIFY(IdentiteRetenue(QSqlDatabase::database("DataEnvironment1", false)));
    fenetre_ = std::make_unique<QWidget>();
    commandes_ = new CommandesUtilitaires(b_->contexte, fenetre_.get());
}

void TestRestaurationAutrePoste::cleanup() {
    fenetre_.reset();
    DefinirAvisBaseRemplacee({});
    FermerConnexion("DataEnvironment1");
    if (a_) FermerBaseDeTest(a_->contexte);
    if (b_) FermerBaseDeTest(b_->contexte);
    a_.reset();
    b_.reset();
    donnees_.reset();
}

// A database made apart (another creation date) that holds the same stamp
// and has run more transactions than the one it replaces.
QString TestRestaurationAutrePoste::nouvelleBaseMemeCachet(qint64 cachet, qint64 transactions) {
    const QString chemin = donnees_->filePath("autre.fdb");
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start("isql-fb", {"-q", "-user", "SYSDBA"});
    if (!isql.waitForStarted()) return {};
    isql.write(QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET UTF8;\nCOMMIT;\nQUIT;\n")
                   .arg(chemin)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        qWarning() << isql.readAll();
        return {};
    }
    Contexte autre;
    autre.NomConnexion = QStringLiteral("Autre");
    if (!OuvrirBaseDeTest(autre, chemin)) return {};
    bool ok = true;
    try {
        const QSqlDatabase db = autre.ConnexionDBase();
        ExecuterSql(db, "CREATE SEQUENCE GEN_IDENTITE_BASE");
        ok = ValeurSql(db, "SELECT GEN_ID(GEN_IDENTITE_BASE, CAST(? AS BIGINT)) FROM RDB$DATABASE", {cachet})
                 .toLongLong() == cachet;
        while (ok &&
               ValeurSql(db, "SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE").toLongLong() <= transactions)
            ;
    } catch (const ErreurSql& e) {
        qWarning() << e.erreur.text();
        ok = false;
    }
    FermerBaseDeTest(autre);
    return ok ? chemin : QString();
}

void TestRestaurationAutrePoste::connexionRouverte_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("remplacee");
    QTest::newRow("the server restarted, nothing restored") << "redemarrage" << false;
    QTest::newRow("restored by the first workstation") << "restauration" << true;
    QTest::newRow("an older copy put back by hand") << "copie" << true;
    QTest::newRow("another database with the same stamp") << "autre" << true;
    QTest::newRow("a database older than the stamp") << "ancienne" << true;
}

// The second workstation does nothing while the server restarts and its
// database is (or is not) replaced; then it saves, and reads on its two
// connections.
void TestRestaurationAutrePoste::connexionRouverte() {
    QFETCH(QString, cas);
    QFETCH(bool, remplacee);
    QSignalSpy fermeture(commandes_, &CommandesUtilitaires::fermetureFenetresDemandee);
    QSignalSpy fin(commandes_, &CommandesUtilitaires::finApplicationDemandee);
    const std::optional<IdentiteBase> retenue = IdentiteRetenue(b_->db());
    QVERIFY(retenue && retenue->cachet);

    QString remplacante;
    if (cas == "copie") {
        remplacante = donnees_->filePath("copie.fdb");
        QVERIFY(QFile::copy(copie_, remplacante));
        QCOMPARE(QProcess::execute(ProgrammeNbackup(), {"-F", remplacante}), 0);
    }
    if (cas == "autre") remplacante = nouvelleBaseMemeCachet(*retenue->cachet, retenue->prochaineTransaction);
    QTemporaryDir ancienne;
    if (cas == "ancienne") remplacante = CopierBaseInitiale(ancienne);
    if (cas == "copie" || cas == "autre" || cas == "ancienne") QVERIFY(!remplacante.isEmpty());

    QVERIFY(serveur_.arreter());
    if (!remplacante.isEmpty()) {
        QVERIFY(QFile::remove(fichier_));
        QVERIFY(QFile::copy(remplacante, fichier_));
    }
    QVERIFY(serveur_.redemarrer());
    if (cas == "restauration") restaurerSurLePremier();
    if (QTest::currentTestFailed()) return;

    const QString refus = Enregistrer(b_->db(), 10);
    QCoreApplication::processEvents();
    if (!remplacee) {
        QCOMPARE(refus, QString());
        QCOMPARE(Lignes(parametres(), 10), 1);
        QCOMPARE(Lire(QSqlDatabase::database("DataEnvironment1", false)), QString());
        QCOMPARE(fin.count(), 0);
        QVERIFY(b_->messages.montres.isEmpty());
        return;
    }
    // The save fails at its start, with what happened, and writes nothing.
    QCOMPARE(refus, refusAnglais);
    QCOMPARE(Lignes(parametres(), 10), 0);
    // So does every statement after it, on both connections, without
    // opening them again.
    QCOMPARE(Enregistrer(b_->db(), 11), refusAnglais);
    QCOMPARE(Lire(b_->db()), refusAnglais);
    QCOMPARE(Lire(QSqlDatabase::database("DataEnvironment1", false)), refusAnglais);
    QVERIFY(!b_->db().isOpen());
    QCOMPARE(Lignes(parametres(), 11), 0);
    // The program says so once, then closes its windows and ends.
    QTRY_COMPARE(fin.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(fin.count(), 1);
    QCOMPARE(fermeture.count(), 1);
    QCOMPARE(b_->messages.montres.size(), 1);
    QCOMPARE(b_->messages.montres.first().texte, avisAnglais);
    QCOMPARE(b_->messages.montres.first().icone, IconeMessage::Erreur);
    QVERIFY(a_->messages.montres.isEmpty());
}

void TestRestaurationAutrePoste::restaurerSurLePremier() {
    LanceurProcessusQt reel;
    CopieRestauree preparee;
    const ResultatRestauration preparation = PreparerRestauration(copie_, fichier_, reel, preparee);
    QVERIFY2(preparation.reussie(), qPrintable(preparation.detail));
    FermerBaseDeTest(a_->contexte);
    const ResultatRestauration r = InstallerRestauration(preparee, fichier_, parametres(), reel);
    QVERIFY2(r.reussie(), qPrintable(r.detail));
}

void TestRestaurationAutrePoste::finApresUnSeulAvis_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("the vehicles button, another window in front") << "Cmd_Vehicules";
    QTest::newRow("a vehicle picked in the list") << "ligne";
    QTest::newRow("a save") << "enregistrement";
}

// The second workstation as the program runs it: its main window, the
// vehicles window open on three vehicles with the drivers window in front,
// its event loop running. Meanwhile the server restarts and the first
// workstation restores the database. Whatever the second one then does, it
// says once that the database was replaced, and its event loop ends: no
// window tells its own failure, before the notice or while the windows close.
void TestRestaurationAutrePoste::finApresUnSeulAvis() {
    QFETCH(QString, action);
    for (int numero : {1, 2, 3})
        ExecuterSql(a_->db(),
                    "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (?, 'Ford', 'T')",
                    {numero});
    fenetre_.reset(); // the main window's own commands take the notice
    MDIForm1 principale(b_->contexte);
    EnregistrerFenetresApplication(principale);
    BrancherCommandesUtilitaires(principale);
    principale.show();
    QVERIFY(principale.ouvrirFenetre("Frm_ListeVehicules"));
    QVERIFY(principale.ouvrirFenetre("Frm_Conducteurs"));
    QCOMPARE(b_->messages.montres.size(), 0);

    QVERIFY(serveur_.arreter());
    QVERIFY(serveur_.redemarrer());
    restaurerSurLePremier();
    if (QTest::currentTestFailed()) return;

    QTimer::singleShot(0, &principale, [&] {
        if (action == "Cmd_Vehicules") {
            principale.action("Cmd_Vehicules")->trigger();
        } else if (action == "ligne") {
            auto* vehicules = principale.ouvrirFenetre("Frm_ListeVehicules");
            auto* grille = vehicules->findChild<QTableView*>("fpSpread1");
            grille->setCurrentIndex(grille->model()->index(1, 1));
        } else {
            Enregistrer(b_->db(), 12);
        }
    });
    // Bounds the wait of a program that would not end; it ends at once.
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    garde.start(120000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QStringList montres;
    for (const Message& m : b_->messages.montres)
        montres << m.texte;
    QCOMPARE(montres, QStringList{avisAnglais});
    QCOMPARE(Lignes(parametres(), 12), 0);
    QVERIFY(!b_->db().isOpen());
}

void TestRestaurationAutrePoste::messagesServeurAbsent_data() {
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("graph") << "graphique";
    QTest::newRow("cost tab, Calculate") << "calculer";
    QTest::newRow("cost tab, another vehicle chosen") << "auto";
    QTest::newRow("printed report") << "rapport";
}

// Each says what could not be done, then the sentence of the server that
// cannot be reached; once the server is back the same action works.
void TestRestaurationAutrePoste::messagesServeurAbsent() {
    QFETCH(QString, fenetre);
    Contexte& c = b_->contexte;
    const std::optional<qint64> vehicule = InsererEtCle(
        b_->db(), "INSERT INTO Vehicules (veNumero, veFabricant) VALUES (?, ?)", {7, "Ford"}, "veNoSeq");
    QVERIFY(vehicule);
    QVERIFY(InsererEtCle(b_->db(),
                         "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)",
                         {*vehicule, QDate(2025, 3, 2), 1000}, "roNoSeq"));
    QVERIFY(InsererEtCle(b_->db(),
                         "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)",
                         {*vehicule, QDate(2025, 3, 20), 1500}, "roNoSeq"));
    const QDate aujourdhui(2025, 3, 31);
    Frm_Rapports rapports(c, nullptr, [aujourdhui] { return aujourdhui; });
    rapports.fpSpread1()->activerLigne(0);
    rapports.fpSpread1()->clearSelection();
    rapports.fpSpread1()->ajouterBloc(0, 0);
    CriteresGraphique criteres;
    criteres.blocs = {{int(*vehicule)}};
    criteres.debut = QDate(2025, 3, 1);
    criteres.fin = aujourdhui;
    criteres.textePeriode = QStringLiteral("March 2025");
    QMdiArea zone;
    const auto agir = [&] {
        if (fenetre == "graphique")
            return OuvrirGraphique(c, GenreGraphique::Distance, criteres, &zone) != nullptr;
        if (fenetre == "rapport")
            return Rapport(DefinitionRapport(), c).lire("SELECT veNoSeq FROM Vehicules");
        if (fenetre == "calculer")
            rapports.findChild<QPushButton*>("Cmd_CalculCoutKM")->click();
        else
            rapports.CalculAuto();
        return true;
    };
    const QString premiereLigne = fenetre == "graphique" ? "The graph could not be drawn."
                                  : fenetre == "rapport" ? "The report was not produced."
                                                         : "The cost could not be computed.";

    QVERIFY(serveur_.arreter());
    agir();
    QCOMPARE(b_->messages.montres.size(), 1);
    VerifierServeurAbsent(b_->messages.montres.first(), premiereLigne);
    // Again while it is still away: the connection is left closed in between.
    agir();
    QCOMPARE(b_->messages.montres.size(), 2);
    VerifierServeurAbsent(b_->messages.montres.last(), premiereLigne);

    QVERIFY(serveur_.redemarrer());
    QVERIFY(agir());
    QVERIFY2(b_->messages.montres.size() == 2, qPrintable(b_->messages.montres.last().texte));
    QCOMPARE(b_->db().isOpen(), true);
}

QTEST_MAIN(TestRestaurationAutrePoste)
#include "TestRestaurationAutrePoste.moc"
