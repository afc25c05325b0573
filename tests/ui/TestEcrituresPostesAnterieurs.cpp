// A list coming back after another workstation wrote, when that workstation
// opened its connection before this one brought the database's marks of
// writing up to date: a workstation of the earlier version during an
// upgrade, or a database tool left open.
#include "AireDeTravail.h"
#include "BaseDeTest.h"
#include "DonneesEssai.h"
#include "MarquesAnterieures.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ReleveOdometre.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <optional>

namespace {

const QDate jour0(2024, 3, 1);

// isql, as a user would leave it open on the database through the server.
class Isql {
public:
    bool ouvrir(const ServeurDeTest& serveur, const QString& fichier) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), serveur.motPasse);
        processus_.setProcessEnvironment(env);
        processus_.setProcessChannelMode(QProcess::MergedChannels);
        processus_.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), serveur.hote + ':' + fichier});
        return processus_.waitForStarted() &&
               executer(QStringLiteral("SELECT COUNT(*) FROM ReleveOdometre;"));
    }

    // Runs `sql` and waits for isql to have done it; false when isql said an
    // error or did not answer.
    bool executer(const QString& sql) {
        const QString fin = QStringLiteral("done-%1").arg(++fait_);
        processus_.write((sql + QStringLiteral("\nSELECT '%1' FROM RDB$DATABASE;\n").arg(fin)).toUtf8());
        while (!sortie_.contains(fin)) {
            if (!processus_.waitForReadyRead(30000)) return false;
            sortie_ += QString::fromUtf8(processus_.readAll());
        }
        return !sortie_.contains(QStringLiteral("Statement failed"));
    }

    QString sortie() const { return sortie_; }

    ~Isql() {
        processus_.closeWriteChannel();
        if (!processus_.waitForFinished(10000)) processus_.kill();
    }

private:
    QProcess processus_;
    QString sortie_;
    int fait_ = 0;
};

QStringList clesEnBase(const QSqlDatabase& db) {
    QStringList cles;
    for (QSqlQuery q = ExecuterSql(db, "SELECT roNoSeq FROM ReleveOdometre ORDER BY roNoSeq"); q.next();)
        cles << q.value(0).toString();
    return cles;
}

QStringList clesDeLaListe(ListeDeclaree* liste) {
    QStringList cles;
    for (const QVariant& cle : ClesDeLaGrille(liste))
        cles << cle.toString();
    std::sort(cles.begin(), cles.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return cles;
}

} // namespace

class TestEcrituresPostesAnterieurs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }

    void listeRevenue_data();
    void listeRevenue();
};

void TestEcrituresPostesAnterieurs::listeRevenue_data() {
    QTest::addColumn<MarquesAnterieures>("anterieures"); // what the database held before the upgrade
    QTest::addColumn<bool>("isql");                      // the other one is isql, through the server
    QTest::addColumn<QString>("ecriture");
    const QList<std::pair<const char*, MarquesAnterieures>> etats{
        {"no marks yet, ", MarquesAnterieures::Aucune},
        {"earlier marks, ", MarquesAnterieures::ALaValidation}};
    for (const auto& [nom, etat] : etats)
        for (const char* ecriture : {"update", "delete", "insert", "all three in one transaction"})
            QTest::newRow(QByteArray(nom) + ecriture) << etat << false << QString(ecriture);
    for (const char* ecriture : {"update", "delete", "insert"})
        QTest::newRow(QByteArray("no marks yet, isql, ") + ecriture)
            << MarquesAnterieures::Aucune << true << QString(ecriture);
}

// The other workstation opens its connection, this one then upgrades the
// database and shows the readings list; the other one writes and commits
// while this one is in another window. Coming back, the list holds what the
// database holds.
void TestEcrituresPostesAnterieurs::listeRevenue() {
    QFETCH(MarquesAnterieures, anterieures);
    QFETCH(bool, isql);
    QFETCH(QString, ecriture);
    BaseEssai base;
    QVERIFY(base.ouverte());
    Contexte& c = base.contexte;
    const QString fichier = c.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB";
    const int vehicule = AjouterVehicule(c, {"41", "Iveco", "Daily", "2017"});
    QList<int> releves;
    for (int i = 0; i < 5; ++i)
        releves << AjouterReleve(c, vehicule, jour0.addDays(i), 1000 + i);
    QVERIFY(RamenerMarquesEcriture(c.ConnexionDBase(), anterieures));
    FermerBaseDeTest(c);

    // Both workstations through the server for isql, embedded otherwise
    // (one process: two connections of the same engine).
    const ServeurDeTest serveur = isql ? ServeurFirebirdDeTest() : ServeurDeTest{};
    if (isql && !serveur.disponible) QSKIP(qPrintable("no private Firebird server: " + serveur.raison));
    std::optional<PosteVoisin> voisin;
    Isql outil;
    if (isql) {
        // The server's engine opens the copy that this process's engine has
        // just let go: it takes the file for its process alone.
        const QString tenu = LibererFichierBase(fichier);
        QVERIFY2(tenu.isEmpty(), qPrintable(tenu));
        QVERIFY2(outil.ouvrir(serveur, fichier), qPrintable(outil.sortie()));
        ParametresConnexion p;
        p.serveur = serveur.hote;
        p.fichier = fichier;
        p.motPasse = serveur.motPasse;
        QVERIFY(!OuvrirConnexion(c.NomConnexion, p).isValid());
    } else {
        voisin.emplace(fichier);
        QVERIFY(voisin->ouvert);
        ValeurSql(voisin->contexte.ConnexionDBase(), "SELECT COUNT(*) FROM ReleveOdometre");
        QVERIFY(OuvrirBaseDeTest(c, fichier));
    }
    const RapportMiseAJour rapport = MettreAJourBase(c.ConnexionDBase(), base.dossier.path());
    QVERIFY2(rapport.reussie, qPrintable(rapport.instruction + ": " + rapport.erreur));

    auto* fenetre = new Frm_ReleveOdometre(c);
    AireDeTravail aire(fenetre);
    QVERIFY(aire.montrer());
    QCOMPARE(clesDeLaListe(fenetre->liste()), clesEnBase(c.ConnexionDBase()));
    aire.quitter();

    const QString modifier =
        QStringLiteral("UPDATE ReleveOdometre SET roOdometre = 4321 WHERE roNoSeq = %1;").arg(releves.at(1));
    const QString supprimer =
        QStringLiteral("DELETE FROM ReleveOdometre WHERE roNoSeq = %1;").arg(releves.at(3));
    const QString ajouter =
        QStringLiteral(
            "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (%1, '2024-03-10', 2000);")
            .arg(vehicule);
    const bool toutes = ecriture.startsWith("all");
    QStringList instructions;
    if (toutes || ecriture == "update") instructions << modifier;
    if (toutes || ecriture == "delete") instructions << supprimer;
    if (toutes || ecriture == "insert") instructions << ajouter;
    if (isql) {
        QVERIFY2(outil.executer(instructions.join(' ') + " COMMIT;"), qPrintable(outil.sortie()));
    } else {
        QSqlDatabase autre = voisin->contexte.ConnexionDBase();
        QVERIFY(autre.transaction());
        for (const QString& sql : std::as_const(instructions))
            ExecuterSql(autre, sql.chopped(1));
        QVERIFY(autre.commit());
    }

    aire.revenir();
    const QStringList enBase = clesEnBase(c.ConnexionDBase());
    QCOMPARE(clesDeLaListe(fenetre->liste()), enBase);
    QCOMPARE(fenetre->liste()->compteur()->text(),
             QString("Enreg. %1 de %2").arg(fenetre->grille()->ligneActive() + 1).arg(enBase.size()));
    if (instructions.contains(modifier)) {
        const QAbstractItemModel* modele = fenetre->liste()->source()->modele();
        const int ligne = int(ClesDeLaGrille(fenetre->liste()).indexOf(QVariant(releves.at(1))));
        QCOMPARE(modele->data(modele->index(ligne, 2)).toString(), QString("4 321 km"));
    }
}

QTEST_MAIN(TestEcrituresPostesAnterieurs)
#include "TestEcrituresPostesAnterieurs.moc"
