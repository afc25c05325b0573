// Two workstations saving at the same moment on one database. Each has its own
// connection (the embedded engine shares a file between the connections of one
// process); a workstation that must hold an uncommitted change while this one
// saves works in a thread of its own, as a connection belongs to the thread
// that opened it.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/Systeme.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "vehicles/EnregistrementVehicule.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <semaphore>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString conflit =
    QStringLiteral("Un autre poste a modifié le même enregistrement au même moment : rien n'a "
                   "été enregistré. Enregistrez de nouveau.");

QString fichierDe(const BaseVehicules& base) {
    return QDir(base.dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB"));
}

// The other workstation, in its own thread: it runs `travail` in a transaction,
// lets the test go on once it holds what it wrote, and commits `attente` later.
class AutrePoste {
public:
    AutrePoste(const QString& fichier, std::function<void(const Contexte&)> travail,
               std::chrono::milliseconds attente)
        : fil_([this, fichier, travail, attente] {
              Contexte c;
              c.NomConnexion = QStringLiteral("AutrePoste");
              c.CodeLangue = QStringLiteral("FRA");
              if (OuvrirBaseDeTest(c, fichier)) {
                  QSqlDatabase db = c.ConnexionDBase();
                  bool ok = db.transaction();
                  try {
                      travail(c);
                  } catch (const ErreurSql& e) {
                      qWarning() << "the other workstation was refused:" << e.erreur.text();
                      ok = false;
                  }
                  tient_.release();
                  std::this_thread::sleep_for(attente);
                  reussi_ = db.commit() && ok;
              } else {
                  tient_.release();
              }
              FermerBaseDeTest(c);
          }) {}
    ~AutrePoste() {
        if (fil_.joinable()) fil_.join();
    }
    // Waits until the other workstation holds its uncommitted change.
    void attendre() { tient_.acquire(); }
    // Whether it committed what it wrote, once it is done.
    bool terminer() {
        fil_.join();
        return reussi_;
    }

private:
    std::binary_semaphore tient_{0};
    bool reussi_ = false;
    std::thread fil_;
};

void ajouterReleve(const Contexte& c, int vehicule, const QDate& date, double valeur) {
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", vehicule}, {"roDate", date}, {"roOdometre", valeur}},
            "roNoSeq");
}

} // namespace

class TestDeuxPostes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void vehiculesEnMemeTemps_data();
    void vehiculesEnMemeTemps();
    void marquesChangeesPendantLEnregistrement_data();
    void marquesChangeesPendantLEnregistrement();
    void releveQuiAttendLAutrePoste();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestDeuxPostes::vehiculesEnMemeTemps_data() {
    QTest::addColumn<QString>("serieAutre"); // the other workstation adds vehicle 77 with it
    QTest::addColumn<QString>("numero");     // typed here
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("message"); // "" = saved here too
    QTest::newRow("same number") << "A1"
                                 << "77"
                                 << "B2"
                                 << "Le numéro de véhicule inscrit existe déjà.  Corrigez s.v.p.";
    QTest::newRow("same serial number") << "A1"
                                        << "78"
                                        << "A1"
                                        << "Le numéro de série inscrit existe déjà.  Corrigez s.v.p.";
    QTest::newRow("two other vehicles") << "A1"
                                        << "78"
                                        << "B2"
                                        << "";
    QTest::newRow("neither has a serial number") << ""
                                                 << "78"
                                                 << "  "
                                                 << "";
}

void TestDeuxPostes::vehiculesEnMemeTemps() {
    QFETCH(QString, serieAutre);
    QFETCH(QString, numero);
    QFETCH(QString, serie);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    Frm_ListeVehiculesAjoutModif d(c, {2, QString(), QString(), {}}, 0);
    d.show();
    static_cast<QLineEdit*>(d.controle("Txt_Numero"))->setText(numero);
    static_cast<QLineEdit*>(d.controle("Txt_NoSerie"))->setText(serie);
    // The other workstation has saved vehicle 77 and not yet committed when
    // this one saves: both pass the checks made before the save.
    AutrePoste autre(
        fichierDe(*base_),
        [serieAutre](const Contexte& ca) {
            SaisieVehicule s;
            s.numero = QStringLiteral("77");
            s.noSerie = serieAutre;
            EcritureVehicule e;
            e.ajout = true;
            EcrireVehicule(ca, s, e);
        },
        500ms);
    autre.attendre();
    d.Cmd_Enreg_Click();
    QVERIFY(autre.terminer());

    // The save refuses once the other workstation has committed, in the words
    // of the check made before the save (which refuses it on a machine slow
    // enough for that commit to come first).
    const QStringList montres = base_->textesMontres();
    if (message.isEmpty()) {
        QCOMPARE(montres, QStringList{});
    } else {
        QCOMPARE(montres.size(), 1);
        QCOMPARE(montres.first().trimmed(), message);
    }
    QCOMPARE(d.isVisible(), !message.isEmpty()); // refused, the dialog keeps what was typed
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules WHERE veNumero = 77"), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules WHERE veNumero = ?", {numero.toInt()}),
             numero == "77" || message.isEmpty() ? 1 : 0);
    if (!serie.trimmed().isEmpty())
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules WHERE veNoSerie = ?", {serie}),
                 serie == serieAutre || message.isEmpty() ? 1 : 0);
}

void TestDeuxPostes::marquesChangeesPendantLEnregistrement_data() {
    QTest::addColumn<int>("changements"); // how many runs of the save the other workstation overtakes
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("once: the save runs again and goes through") << 1 << true;
    QTest::newRow("every time: nothing is saved") << 2 << false;
}

void TestDeuxPostes::marquesChangeesPendantLEnregistrement() {
    QFETCH(int, changements);
    QFETCH(bool, enregistre);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    ajouterReleve(c, v, QDate(2024, 1, 1), 100);
    ajouterReleve(c, v, QDate(2024, 1, 2), 200);
    PosteVoisin voisin(fichierDe(*base_));
    QVERIFY(voisin.ouvert);

    // A reading of 50 after 200 marks the reading of 200; the other
    // workstation recomputes the same vehicle's marks and commits after this
    // save began, as when it adds a reading of its own at that moment.
    int essais = 0;
    QString erreur;
    try {
        EnTransaction(c, [&] {
            if (essais++ < changements)
                ExecuterSql(voisin.contexte.ConnexionDBase(),
                            "UPDATE ReleveOdometre SET roIncoherent = 0 WHERE roNoVehicule = ?", {v});
            EcrireReleveProprietaire(c, {"AF", 900, v, QDate(2024, 1, 3), 50}, true);
        });
    } catch (const ErreurSql& e) {
        erreur = e.erreur.text();
    }
    QCOMPARE(essais, 2);
    QCOMPARE(erreur, enregistre ? QString() : conflit);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 50"), enregistre ? 1 : 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roIncoherent = 1"), enregistre ? 2 : 0);
}

void TestDeuxPostes::releveQuiAttendLAutrePoste() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    ajouterReleve(c, v, QDate(2024, 1, 1), 100);
    ajouterReleve(c, v, QDate(2024, 1, 2), 200);
    // The other workstation holds an uncommitted change of the vehicle's
    // reading rows while a reading is typed here out of date order: the save
    // waits for it, then meets its change and runs again.
    AutrePoste autre(
        fichierDe(*base_),
        [v](const Contexte& ca) {
            ExecuterSql(ca.ConnexionDBase(),
                        "UPDATE ReleveOdometre SET roIncoherent = 0 WHERE roNoVehicule = ?", {v});
        },
        300ms);
    autre.attendre();

    Frm_ReleveOdometreAjoutModif d(c, {2, QString(), QString(), {}}, v);
    d.show();
    d.DTPick_Date()->setDate(QDate(2024, 1, 3));
    d.Txt_Odometre()->setText("50");
    d.Cmd_Enreg_Click();
    QVERIFY(autre.terminer());
    QCOMPARE(base_->textesMontres(), QStringList{});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoVehicule = ?", {v}), 3);
    QCOMPARE(
        Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roIncoherent = 1 AND roOdometre IN (200, 50)"),
        2);
}

QTEST_MAIN(TestDeuxPostes)
#include "TestDeuxPostes.moc"
