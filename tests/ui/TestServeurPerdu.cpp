// Two workstations on a Firebird server that stops and starts again on the
// same port: while it is away a save and a list read say that the server
// cannot be reached (error icon, the engine's text on its own line) and the
// open dialog keeps what was typed; once it is back, the next save of that
// same dialog and the next list read work without opening anything by hand.
//
// The server is a private instance of this test alone (stopping the shared
// fixture's server would disturb the tests that use it).
#include "BaseDeTest.h"
#include "DonneesEssai.h"
#include "ServeurArretable.h"
#include "app/Frm_ParametresGlobaux.h"
#include "app/Sauvegarde.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/Insertion.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleListeSql.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_ReleveOdometre.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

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
};

} // namespace

class TestServeurPerdu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void enregistrementEtListePendantEtApresArret();
    void vehiculePendantEtApresArret();
    void ecritureApresRetourSansEchecEntreDeux();
    void saveInterrompueNeGardeRien();
    void restaurationCompteApresRetour();
    void messageSelonLangue_data();
    void messageSelonLangue();
    void parametresPendantArret_data();
    void parametresPendantArret();
    void listeLongueServeurArrete();
    void lignesNonLuesPendantUnePanne();
    void requetesNonEnvoyeesDisentLeRefus();

private:
    bool arreterServeur() { return serveur_.arreter(); }
    // Starts it again on the same port.
    bool demarrerServeur() { return serveur_.redemarrer(); }
    bool ouvrirPoste(Poste& poste);

    ServeurArretable serveur_;
    QTemporaryDir donnees_;
    QString fichier_;
    std::unique_ptr<Poste> a_;
    std::unique_ptr<Poste> b_;
    int vehicule_ = 0;
    int premier_ = 0;
};

void TestServeurPerdu::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
    fichier_ = CopierBaseDeTest(donnees_);
    QVERIFY(!fichier_.isEmpty());
}

void TestServeurPerdu::cleanupTestCase() {
    arreterServeur();
}

bool TestServeurPerdu::ouvrirPoste(Poste& p) {
    Contexte& c = p.contexte;
    c.ConfigPosteCourant.NomServeur = serveur_.hote();
    c.ConfigPosteCourant.CheminDBase = donnees_.path();
    c.CheminDBaseActif = donnees_.path();
    c.MotPasseSYSDBA = serveur_.motPasse();
    ParametresConnexion parametres = ParametresDepuisConfig(c.ConfigPosteCourant, serveur_.motPasse());
    parametres.fichier = fichier_;
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, parametres);
    if (erreur.isValid()) qWarning() << erreur.text();
    return !erreur.isValid();
}

void TestServeurPerdu::init() {
    if (!serveur_.enMarche()) QVERIFY(demarrerServeur());
    a_ = std::make_unique<Poste>("PosteA", "FRA");
    b_ = std::make_unique<Poste>("PosteB", "ANG");
    QVERIFY(ouvrirPoste(*a_));
    QVERIFY(ouvrirPoste(*b_));
    // The reports' own connection of the first workstation.
    QVERIFY(OuvrirConnexionSecondaire(a_->contexte, "PosteARapports"));
    vehicule_ = AjouterVehicule(a_->contexte, {"1", "Ford", "Transit", "2019", 1});
    QVERIFY(vehicule_ != 0);
    // The readings window opens on the range from the first reading to today.
    premier_ = AjouterReleve(a_->contexte, vehicule_, QDate(2024, 3, 1), 100);
    QVERIFY(premier_ != 0);
}

void TestServeurPerdu::cleanup() {
    FermerConnexion("PosteARapports");
    if (a_) FermerBaseDeTest(a_->contexte);
    if (b_) FermerBaseDeTest(b_->contexte);
    a_.reset();
    b_.reset();
}

void TestServeurPerdu::enregistrementEtListePendantEtApresArret() {
    // The second workstation's list, read while the server runs.
    Frm_ReleveOdometre listeB(b_->contexte);
    listeB.charger();
    QVERIFY(b_->messages.montres.isEmpty());
    QCOMPARE(ClesDeLaGrille(listeB.liste()), QVariantList{premier_});

    Frm_ReleveOdometre listeA(a_->contexte);
    listeA.charger();
    bool ouvert = false;
    int cleA = 0;
    listeA.montrerDialogue = [&](FenetreAjoutModif& f) {
        auto& d = static_cast<Frm_ReleveOdometreAjoutModif&>(f);
        ouvert = true;
        d.show();
        d.Cmb_Vehicule()->setCurrentIndex(d.Cmb_Vehicule()->findData(vehicule_));
        d.DTPick_Date()->setDate(QDate(2024, 3, 2));
        d.Txt_Odometre()->setText("4321");
        const QString tape = d.Txt_Odometre()->text();

        QVERIFY(arreterServeur());
        d.Cmd_Enreg_Click();
        QCOMPARE(a_->messages.montres.size(), 1);
        VerifierMessageServeur(a_->messages.montres.last(), "FRA");
        // Nothing typed is lost: the dialog stays open with it.
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.Txt_Odometre()->text(), tape);
        QCOMPARE(d.DTPick_Date()->date(), QDate(2024, 3, 2));

        // A list read fails the same way, on the other workstation too.
        listeB.RefreshRequete();
        QCOMPARE(b_->messages.montres.size(), 1);
        VerifierMessageServeur(b_->messages.montres.last(), "ANG");

        // The server comes back on the same port: the same dialog saves.
        QVERIFY(demarrerServeur());
        d.Cmd_Enreg_Click();
        QCOMPARE(a_->messages.montres.size(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        cleA = d.cle();
    };
    listeA.Cmd_Ajouter_Click();
    QVERIFY(ouvert);
    QCOMPARE(Compter(a_->contexte, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 4321"), 1);

    // The second workstation reads again, and sees the first one's reading.
    listeB.RefreshRequete();
    QCOMPARE(b_->messages.montres.size(), 1);
    QCOMPARE(ClesDeLaGrille(listeB.liste()), (QVariantList{premier_, cleA}));
    // ... and saves, its connection opened again without a word.
    const QString insertion =
        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)";
    QVERIFY(InsererEtCle(b_->contexte.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 3, 3), 5000},
                         "roNoSeq"));
    QCOMPARE(Compter(b_->contexte, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 5000"), 1);
    // The reports' connection was opened again with the first workstation's.
    QVERIFY(QSqlDatabase::database("PosteARapports", false).isOpen());
    QCOMPARE(ValeurSql(QSqlDatabase::database("PosteARapports", false),
                       "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 5000")
                 .toInt(),
             1);
}

// The vehicle dialog checks the number before it saves: its message for an
// unexpected refusal keeps the error on lines of its own.
void TestServeurPerdu::vehiculePendantEtApresArret() {
    Frm_ListeVehiculesAjoutModif d(a_->contexte, {2, QString(), QString(), {}}, 0);
    d.show();
    auto* numero = static_cast<QLineEdit*>(d.controle("Txt_Numero"));
    numero->setText("42");
    QVERIFY(arreterServeur());
    d.Cmd_Enreg_Click();
    QCOMPARE(a_->messages.montres.size(), 1);
    const Message& m = a_->messages.montres.first();
    QCOMPARE(m.texte.section('\n', 0, 0), QString("Erreur inconnue dans enregistrement vehicules"));
    VerifierMessageServeur(m, "FRA");
    QVERIFY(d.isVisible());
    QCOMPARE(numero->text(), QString("42"));

    QVERIFY(demarrerServeur());
    d.Cmd_Enreg_Click();
    QCOMPARE(a_->messages.montres.size(), 1);
    QVERIFY(!d.isVisible());
    QCOMPARE(Compter(a_->contexte, "SELECT COUNT(*) FROM Vehicules WHERE veNumero = 42"), 1);
}

// Nothing ran while the server was away: the connection still passes for
// open, and the first statement after its return is a transaction start,
// which begins again on a new connection; the row is written once.
void TestServeurPerdu::ecritureApresRetourSansEchecEntreDeux() {
    QVERIFY(arreterServeur());
    QVERIFY(demarrerServeur());
    const QString insertion =
        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)";
    QSqlError erreur;
    QVERIFY2(InsererEtCle(b_->contexte.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 3, 4), 6000},
                          "roNoSeq", &erreur),
             qPrintable(erreur.text()));
    QCOMPARE(Compter(a_->contexte, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 6000"), 1);
    QVERIFY(b_->messages.montres.isEmpty());
}

// The server stops in the middle of a save and is back before its last
// statement. A routine of the save that catches its failed read and goes on
// (as the planned services do with a vehicle's last reading) must not let the
// rest of the save run on a new connection, outside the transaction: every
// statement after the loss fails, nothing of the save is kept, and the next
// save works.
void TestServeurPerdu::saveInterrompueNeGardeRien() {
    Contexte& c = b_->contexte;
    const QString insertion =
        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)";
    bool lectureEchouee = false;
    bool ecritureRefusee = false;
    QString message;
    try {
        EnTransaction(c, [&] {
            const QSqlDatabase db = c.ConnexionDBase();
            ExecuterSql(db, insertion, {vehicule_, QDate(2024, 4, 1), 7001});
            QVERIFY(arreterServeur());
            try {
                ValeurSql(db, "SELECT MAX(roOdometre) FROM ReleveOdometre WHERE roNoVehicule = ?",
                          {vehicule_});
            } catch (const ErreurSql&) {
                lectureEchouee = true; // taken as no reading, and the save goes on
            }
            QVERIFY(demarrerServeur());
            try {
                ExecuterSql(db, insertion, {vehicule_, QDate(2024, 4, 2), 7002});
            } catch (const ErreurSql& e) {
                ecritureRefusee = true;
                QVERIFY2(EstConnexionPerdue(e.erreur), qPrintable(e.erreur.text()));
                throw;
            }
        });
    } catch (const ErreurSql& e) {
        message = e.erreur.text();
    }
    QVERIFY(lectureEchouee);
    QVERIFY(ecritureRefusee);
    QVERIFY2(message.startsWith(PhrasesServeurInjoignable().value("ANG")), qPrintable(message));
    QCOMPARE(Compter(a_->contexte, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre IN (7001, 7002)"),
             0);

    // A save that swallows every failure still keeps nothing: the commit
    // refuses, saying the connection was lost.
    QSqlError refus;
    {
        TransactionSql transaction(c.ConnexionDBase());
        QVERIFY2(transaction.ouverte(), qPrintable(transaction.erreur().text()));
        ExecuterSql(c.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 4, 3), 7003});
        QVERIFY(arreterServeur());
        QVERIFY(demarrerServeur());
        for (int odometre : {7004, 7005}) {
            try {
                ExecuterSql(c.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 4, 4), odometre});
            } catch (const ErreurSql&) {
            }
        }
        QVERIFY(!transaction.valider());
        refus = transaction.erreur();
    }
    QVERIFY2(EstConnexionPerdue(refus), qPrintable(refus.text()));
    QCOMPARE(
        Compter(a_->contexte, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre BETWEEN 7003 AND 7005"),
        0);

    // The connection is open again for the next save.
    EnTransaction(c, [&] {
        ExecuterSql(c.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 4, 5), 7006});
    });
    QCOMPARE(Compter(a_->contexte, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 7006"), 1);
    QVERIFY(b_->messages.montres.isEmpty());
}

// Restore counts the other workstations first: once the server is back, that
// count opens the connection again rather than refusing the restore.
void TestServeurPerdu::restaurationCompteApresRetour() {
    QVERIFY(arreterServeur());
    QVERIFY(demarrerServeur());
    QCOMPARE(Compter(b_->contexte, "SELECT COUNT(*) FROM RDB$DATABASE"), 1); // the other connection is back
    QString erreur;
    // Both contexts and the reports connection are this one process: no other workstation.
    const std::optional<QList<PosteConnecte>> autres = AutresPostes(a_->contexte, &erreur);
    QCOMPARE(erreur, QString());
    QVERIFY(autres);
    QCOMPARE(autres->size(), 0);
}

void TestServeurPerdu::messageSelonLangue_data() {
    QTest::addColumn<QString>("langue");
    for (const QString& langue : PhrasesServeurInjoignable().keys())
        QTest::newRow(qPrintable(langue)) << langue;
}

// The sentence in every language, from a list read while the server is away.
void TestServeurPerdu::messageSelonLangue() {
    QFETCH(QString, langue);
    b_->contexte.CodeLangue = langue;
    Frm_ReleveOdometre liste(b_->contexte);
    QVERIFY(arreterServeur());
    liste.charger();
    QCOMPARE(b_->messages.montres.size(), 1);
    VerifierMessageServeur(b_->messages.montres.last(), langue);
    QVERIFY(demarrerServeur());
    liste.RefreshRequete();
    QCOMPARE(b_->messages.montres.size(), 1);
}

void TestServeurPerdu::parametresPendantArret_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("premiereLigne"); // the window's own words, where written here
    for (const QString& langue : PhrasesServeurInjoignable().keys())
        QTest::newRow(qPrintable(langue))
            << langue
            << (langue == "ANG"   ? QString("The settings cannot be read.")
                : langue == "FRA" ? QString("Les paramètres globaux ne peuvent pas être lus.")
                                  : QString());
}

// The settings window opened while the server is away: its own words, then
// the sentence every window gives for a server that cannot be reached, and
// nothing it could save.
void TestServeurPerdu::parametresPendantArret() {
    QFETCH(QString, langue);
    QFETCH(QString, premiereLigne);
    b_->contexte.CodeLangue = langue;
    QVERIFY(arreterServeur());
    Frm_ParametresGlobaux f(b_->contexte);
    QCOMPARE(b_->messages.montres.size(), 1);
    const Message& m = b_->messages.montres.last();
    VerifierMessageServeur(m, langue);
    const QStringList lignes = m.texte.split('\n');
    QVERIFY2(lignes.size() >= 3, qPrintable(m.texte));
    QVERIFY(lignes.at(1).startsWith(PhrasesServeurInjoignable().value(langue)));
    if (!premiereLigne.isEmpty()) QCOMPARE(lignes.first(), premiereLigne);
    QVERIFY(!f.findChild<QPushButton*>("Cmd_Enreg")->isEnabled());
}

// A list longer than what was read when the server goes away: scrolling on
// says once that the server cannot be reached, the rows read stay shown and
// the counter keeps the list's count; coming back while it is away says
// nothing more; once it is back, coming back reads the whole list again.
void TestServeurPerdu::listeLongueServeurArrete() {
    Contexte& c = a_->contexte;
    ExecuterSql(c.ConnexionDBase(),
                "EXECUTE BLOCK (v INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 3004) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (:v,"
                " DATEADD(DAY, 1 + MOD(:i, 300), DATE '2024-03-01'), 200 + :i); i = i + 1; END END",
                {vehicule_});
    const int total = Compter(c, "SELECT COUNT(*) FROM ReleveOdometre");
    Frm_ReleveOdometre liste(c);
    liste.charger();
    QCOMPARE(liste.lTotalRecords(), total);
    QAbstractItemModel* modele = liste.liste()->source()->modele();
    const auto texte = [&](int ligne) { return modele->data(modele->index(ligne, 2)).toString(); };
    QStringList lus;
    for (int ligne = 0; ligne < 256; ++ligne)
        lus << liste.liste()->cleLigne(ligne) + ' ' + texte(ligne);
    const auto verifierLesLignesLues = [&] {
        QCOMPARE(modele->rowCount(), total);
        QCOMPARE(liste.liste()->compteur()->text(), QString("Enreg. 1 de %1").arg(total));
        for (int ligne = 0; ligne < 256; ++ligne)
            QCOMPARE(liste.liste()->cleLigne(ligne) + ' ' + texte(ligne), lus.at(ligne));
        QCOMPARE(texte(1000), QString());
    };

    QVERIFY(arreterServeur());
    // Page Down past what was read, again and again.
    for (int ligne = 256; ligne < total; ligne += 100)
        modele->data(modele->index(ligne, 2));
    QCoreApplication::processEvents();
    QCOMPARE(a_->messages.montres.size(), 1);
    VerifierMessageServeur(a_->messages.montres.last(), "FRA");
    verifierLesLignesLues();

    // Read again (the window brought back), it says so once more, as any
    // action does, and keeps what it read.
    liste.liste()->relire(true);
    QCoreApplication::processEvents();
    QCOMPARE(a_->messages.montres.size(), 2);
    VerifierMessageServeur(a_->messages.montres.last(), "FRA");
    verifierLesLignesLues();

    QVERIFY(demarrerServeur());
    liste.liste()->relire(true);
    QCoreApplication::processEvents();
    QCOMPARE(a_->messages.montres.size(), 2);
    QCOMPARE(liste.lTotalRecords(), total);
    QSqlQuery q =
        ExecuterSql(c.ConnexionDBase(), "SELECT roNoSeq FROM ReleveOdometre ORDER BY roDate, roNoSeq");
    for (int ligne = 0; q.next(); ++ligne)
        if (ligne % 250 == 0) QCOMPARE(liste.liste()->cleLigne(ligne), q.value(0).toString());
}

// The server goes away with the user on a row not read yet (Ctrl+End): that
// row, and every row not read, is blank in every column, a column's format
// included; Modify there says the server cannot be reached. Once it is back,
// the list read again on coming back has a current row, which Modify opens.
void TestServeurPerdu::lignesNonLuesPendantUnePanne() {
    Contexte& c = a_->contexte;
    ExecuterSql(c.ConnexionDBase(),
                "EXECUTE BLOCK (v INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 1000) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (:v,"
                " DATEADD(DAY, 1 + MOD(:i, 300), DATE '2024-03-01'), 200 + :i); i = i + 1; END END",
                {vehicule_});
    const int total = Compter(c, "SELECT COUNT(*) FROM ReleveOdometre");
    Frm_ReleveOdometre liste(c);
    QString ouvert;
    liste.montrerDialogue = [&](FenetreAjoutModif& d) { ouvert = d.etat().NoRef; };
    liste.charger();
    auto* modele = static_cast<ModeleListeSql*>(liste.liste()->source());
    // A column whose format gives a text for a missing value.
    modele->setFormat(2, [](const QVariant& v) { return v.isNull() ? QString("N/A") : v.toString(); });
    QCOMPARE(modele->data(modele->index(3, 2)).toString().isEmpty(), false);
    QCOMPARE(liste.lTotalRecords(), total);

    QVERIFY(arreterServeur());
    liste.grille()->activerLigne(total - 1);
    for (int colonne = 0; colonne < modele->columnCount(); ++colonne) {
        QCOMPARE(modele->data(modele->index(total - 1, colonne)).toString(), QString());
        QCOMPARE(modele->data(modele->index(600, colonne), Qt::ToolTipRole).toString(), QString());
    }
    QCoreApplication::processEvents();
    QCOMPARE(a_->messages.montres.size(), 1);
    liste.Cmd_Modifier_Click();
    QCOMPARE(a_->messages.montres.size(), 2);
    VerifierMessageServeur(a_->messages.montres.last(), "FRA");
    QCOMPARE(ouvert, QString());

    QVERIFY(demarrerServeur());
    liste.liste()->relire(true);
    QCoreApplication::processEvents();
    QCOMPARE(a_->messages.montres.size(), 2);
    const int active = liste.grille()->ligneActive();
    QCOMPARE(active, total - 1);
    QCOMPARE(liste.liste()->compteur()->text(), QString("Enreg. %1 de %1").arg(total));
    liste.Cmd_Modifier_Click();
    QCOMPARE(ouvert, liste.liste()->cleLigne(active));
    QVERIFY(!ouvert.isEmpty());
}

// Once the server was found away, the runner sends nothing until it is back:
// the query it gives then still says why, whether the caller reads the
// runner's error argument or the query's own error, at the second statement
// as at the first, and it has no row.
void TestServeurPerdu::requetesNonEnvoyeesDisentLeRefus() {
    const QSqlDatabase db = b_->contexte.ConnexionDBase();
    QVERIFY(arreterServeur());
    for (int fois = 1; fois <= 3; ++fois) {
        QSqlError erreur;
        QSqlQuery q = ExecuterRequete(db, "SELECT veNoSeq FROM Vehicules", {}, erreur);
        QVERIFY2(EstConnexionPerdue(erreur), qPrintable(QString::number(fois) + ": " + erreur.text()));
        QCOMPARE(q.lastError().text(), erreur.text());
        QCOMPARE(q.lastError().nativeErrorCode(), erreur.nativeErrorCode());
        QVERIFY(!q.next());
        QVERIFY(EstConnexionPerdue(q.lastError()));
        try {
            ExecuterSql(db, "SELECT veNoSeq FROM Vehicules");
            QFAIL("the statement passed for run");
        } catch (const ErreurSql& e) {
            QVERIFY2(EstConnexionPerdue(e.erreur), qPrintable(e.erreur.text()));
        }
    }
    QVERIFY(demarrerServeur());
    QSqlError erreur;
    QSqlQuery q = ExecuterRequete(db, "SELECT COUNT(*) FROM Vehicules WHERE veNoSeq = ?", {vehicule_}, erreur);
    QVERIFY2(!erreur.isValid(), qPrintable(erreur.text()));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

QTEST_MAIN(TestServeurPerdu)
#include "TestServeurPerdu.moc"
