// A workstation whose server's machine goes away: its answers are lost, and
// nothing tells the workstation (no refusal, no reset). Every action comes
// back within a bounded time with the message that the server cannot be
// reached, keeps what was typed and the rows shown, writes nothing half, and
// works again once the machine is back. A server that is alive but slow to
// answer is not cut short.
//
// The machine that goes away is a private server in a network namespace of
// its own (root); the slow server and the silent machine of a new connection
// need no root: a relay on 127.0.0.1 that holds what passes through it, and a
// listening socket whose queue is full, which leaves connection requests
// unanswered.
#include "BaseDeTest.h"
#include "DonneesEssai.h"
#include "MachineServeur.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/LienServeur.h"
#include "ui/EnTransaction.h"
#include "ui/ListeDeclaree.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_ReleveOdometre.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Several times what the design allows (about 20 s), far below what a lost
// machine cost before (minutes to a quarter of an hour).
constexpr qint64 BorneMs = 60000;

// One workstation: its own context and scripted messages.
struct Poste {
    Contexte contexte;
    MessagesScriptes messages;

    Poste() {
        contexte.NomConnexion = QStringLiteral("PosteMachine");
        contexte.CodeLangue = QStringLiteral("FRA");
        contexte.TitreApplication = QStringLiteral("Rovantis");
        contexte.Messages = &messages;
    }
};

sockaddr_in adresseLocale(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

quint16 portDe(int s) {
    sockaddr_in a{};
    socklen_t longueur = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &longueur);
    return ntohs(a.sin_port);
}

// A port on 127.0.0.1 where nothing answers a connection request: its
// listening queue holds one connection never accepted, and the kernel drops
// the requests that find it full, as a machine gone would.
class PortMuet {
public:
    PortMuet() {
        ecoute_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = adresseLocale(0);
        if (bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(ecoute_, 0) != 0) return;
        port_ = portDe(ecoute_);
        remplissage_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        a = adresseLocale(port_);
        if (::connect(remplissage_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) port_ = 0;
    }
    ~PortMuet() {
        if (remplissage_ >= 0) close(remplissage_);
        if (ecoute_ >= 0) close(ecoute_);
    }
    quint16 port() const { return port_; }

private:
    int ecoute_ = -1;
    int remplissage_ = -1;
    quint16 port_ = 0;
};

// A relay on 127.0.0.1 in front of a server, which on demand holds for a
// while what passes through it: the server then seems busy, but the
// connection itself stays alive (its kernel acknowledges and answers
// keep-alives), as a server running a long statement does.
class RelaisRetenu {
public:
    explicit RelaisRetenu(quint16 portServeur) : portServeur_(portServeur) {
        ecoute_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = adresseLocale(0);
        if (bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(ecoute_, 8) != 0) return;
        port_ = portDe(ecoute_);
        fil_ = std::thread([this] { relayer(); });
    }
    ~RelaisRetenu() {
        fin_ = true;
        if (fil_.joinable()) fil_.join();
        for (const auto& [a, b] : paires_)
            close(a);
        close(ecoute_);
    }
    quint16 port() const { return port_; }
    // Nothing passes for `ms` milliseconds from now.
    void retenir(int ms) {
        reprise_ =
            (std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)).time_since_epoch().count();
    }

private:
    void relayer() {
        while (!fin_) {
            const bool retenu = std::chrono::steady_clock::now().time_since_epoch().count() < reprise_.load();
            std::vector<pollfd> attentes{{ecoute_, POLLIN, 0}};
            if (!retenu)
                for (const auto& [a, b] : paires_)
                    attentes.push_back({a, POLLIN, 0});
            if (poll(attentes.data(), attentes.size(), 50) <= 0) continue;
            if (attentes[0].revents) {
                const int client = accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
                const int serveur = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_in a = adresseLocale(portServeur_);
                if (client >= 0 && ::connect(serveur, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
                    paires_[client] = serveur;
                    paires_[serveur] = client;
                } else {
                    close(serveur);
                    if (client >= 0) close(client);
                }
            }
            for (size_t i = 1; i < attentes.size(); ++i) {
                if (!attentes[i].revents || !paires_.count(attentes[i].fd)) continue;
                const int de = attentes[i].fd;
                const int vers = paires_[de];
                char tampon[65536];
                const ssize_t lu = read(de, tampon, sizeof tampon);
                if (lu <= 0) {
                    paires_.erase(de);
                    paires_.erase(vers);
                    close(de);
                    close(vers);
                    continue;
                }
                for (ssize_t ecrit = 0; ecrit < lu;) {
                    const ssize_t n = write(vers, tampon + ecrit, size_t(lu - ecrit));
                    if (n <= 0) break;
                    ecrit += n;
                }
            }
        }
    }

    quint16 portServeur_;
    quint16 port_ = 0;
    int ecoute_ = -1;
    std::map<int, int> paires_;
    std::atomic<bool> fin_{false};
    std::atomic<std::chrono::steady_clock::rep> reprise_{0};
    std::thread fil_;
};

} // namespace

class TestMachineServeurPartie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionMachinePartie_data();
    void actionMachinePartie();
    void enregistrementMachinePartieEnCours();
    void nouvelleConnexionMachinePartie_data();
    void nouvelleConnexionMachinePartie();
    void nouvelleConnexionSansReponse_data();
    void nouvelleConnexionSansReponse();
    void serveurLentNonCoupe();

private:
    bool ouvrir(const QString& hote, const QString& motPasse, const QString& fichier);
    bool revenir();

    MachineServeur machine_;
    bool machinePrete_ = false;
    QTemporaryDir donnees_;
    QString fichier_;
    // The relay's server has a file of its own: two servers never open one file.
    QTemporaryDir donneesRelais_;
    QString fichierRelais_;
    std::unique_ptr<Poste> poste_;
    int vehicule_ = 0;
    int premier_ = 0;
};

void TestMachineServeurPartie::initTestCase() {
    PreparerVerrouFirebird();
    fichier_ = CopierBaseDeTest(donnees_);
    QVERIFY(!fichier_.isEmpty());
    fichierRelais_ = CopierBaseDeTest(donneesRelais_);
    QVERIFY(!fichierRelais_.isEmpty());
    machinePrete_ = machine_.demarrer();
    if (!machinePrete_) qInfo() << machine_.raison();
}

// The machine is back, and the program back in its event loop, as between
// two actions of the user.
bool TestMachineServeurPartie::revenir() {
    if (!machine_.revenir()) return false;
    QCoreApplication::processEvents();
    return true;
}

bool TestMachineServeurPartie::ouvrir(const QString& hote, const QString& motPasse, const QString& fichier) {
    Contexte& c = poste_->contexte;
    c.ConfigPosteCourant.NomServeur = hote;
    c.ConfigPosteCourant.CheminDBase = donnees_.path();
    c.CheminDBaseActif = donnees_.path();
    c.MotPasseSYSDBA = motPasse;
    ParametresConnexion parametres = ParametresDepuisConfig(c.ConfigPosteCourant, motPasse);
    parametres.fichier = fichier;
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, parametres);
    if (erreur.isValid()) qWarning() << erreur.text();
    return !erreur.isValid();
}

void TestMachineServeurPartie::init() {
    poste_ = std::make_unique<Poste>();
    const QString fonction = QTest::currentTestFunction();
    if (fonction == QLatin1String("nouvelleConnexionSansReponse") ||
        fonction == QLatin1String("serveurLentNonCoupe"))
        return;
    if (!machinePrete_) QSKIP(qPrintable(machine_.raison()));
    QVERIFY(ouvrir(machine_.hote(), machine_.motPasse(), fichier_));
    // The reports' own connection, tied to the workstation's.
    QVERIFY(OuvrirConnexionSecondaire(poste_->contexte, "PosteMachineRapports"));
    // Each case starts from its own rows alone, whatever the last case left:
    // the last case's connection may have been lost with the machine, and its
    // clean-up cannot reach the server through it. This connection is new.
    for (const char* table : {"ReleveOdometre", "Vehicules"}) {
        QSqlQuery effacer(poste_->contexte.ConnexionDBase());
        QVERIFY2(
            effacer.exec(QStringLiteral("DELETE FROM ") + table),
            qPrintable(QStringLiteral("%1 could not be emptied: %2").arg(table, effacer.lastError().text())));
    }
    vehicule_ = AjouterVehicule(poste_->contexte, {"1", "Ford", "Transit", "2019", 1});
    QVERIFY(vehicule_ != 0);
    premier_ = AjouterReleve(poste_->contexte, vehicule_, QDate(2024, 3, 1), 100);
    QVERIFY(premier_ != 0);
}

// The rows a case leaves are deleted by the next case's init().
void TestMachineServeurPartie::cleanup() {
    QVERIFY(revenir());
    FermerConnexion("PosteMachineRapports");
    if (poste_) FermerConnexion(poste_->contexte.NomConnexion);
    poste_.reset();
}

void TestMachineServeurPartie::actionMachinePartie_data() {
    QTest::addColumn<QString>("action");
    // The connection was left idle past its keep-alive probes before the
    // action, rather than used at once.
    QTest::addColumn<bool>("inactive");
    QTest::newRow("list read") << "liste" << false;
    QTest::newRow("add") << "ajout" << false;
    QTest::newRow("modify") << "modification" << false;
    QTest::newRow("add after the connection sat idle") << "ajout" << true;
}

void TestMachineServeurPartie::actionMachinePartie() {
    QFETCH(QString, action);
    QFETCH(bool, inactive);
    Contexte& c = poste_->contexte;
    MessagesScriptes& messages = poste_->messages;

    // Each action as the user makes it; prepared while the machine is there.
    std::unique_ptr<Frm_ReleveOdometre> liste;
    std::unique_ptr<Frm_ListeVehiculesAjoutModif> dialogue;
    QLineEdit* numero = nullptr;
    if (action == "liste") {
        liste = std::make_unique<Frm_ReleveOdometre>(c);
        liste->charger();
        QCOMPARE(ClesDeLaGrille(liste->liste()), QVariantList{premier_});
    } else {
        const EtatOuverture etat = action == "ajout"
                                       ? EtatOuverture{2, QString(), QString(), {}}
                                       : EtatOuverture{1, QString::number(vehicule_), QString(), {}};
        dialogue = std::make_unique<Frm_ListeVehiculesAjoutModif>(c, etat, 0);
        dialogue->show();
        numero = static_cast<QLineEdit*>(dialogue->controle("Txt_Numero"));
        numero->setText("42");
    }
    QVERIFY(messages.montres.isEmpty());
    const auto agir = [&] {
        if (liste)
            liste->RefreshRequete();
        else
            dialogue->Cmd_Enreg_Click();
    };

    QVERIFY(machine_.partir());
    // Not a race: the bound below holds whether the probes ended the
    // connection already or the action finds it still open.
    if (inactive) QTest::qWait(SondeInactiviteS * 1000 + SilenceServeurMs + 2000);
    QElapsedTimer montre;
    montre.start();
    agir();
    const qint64 duree = montre.elapsed();
    QVERIFY2(duree < BorneMs, qPrintable(QString("the action took %1 ms").arg(duree)));
    QCOMPARE(messages.montres.size(), 1);
    VerifierMessageServeur(messages.montres.first(), "FRA");
    if (liste) {
        QCOMPARE(ClesDeLaGrille(liste->liste()), QVariantList{premier_});
    } else {
        QVERIFY(dialogue->isVisible());
        QCOMPARE(numero->text(), QString("42"));
    }
    QCOMPARE(messages.montres.size(), 1);

    // The machine is back: the same action works, with nothing said.
    QVERIFY(revenir());
    agir();
    QCOMPARE(messages.montres.size(), 1);
    if (liste) {
        QCOMPARE(ClesDeLaGrille(liste->liste()), QVariantList{premier_});
    } else {
        QVERIFY(!dialogue->isVisible());
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules WHERE veNumero = 42"), 1);
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), action == "ajout" ? 2 : 1);
    }
    // The reports' connection came back with the workstation's.
    QCOMPARE(ValeurSql(QSqlDatabase::database("PosteMachineRapports", false),
                       "SELECT COUNT(*) FROM ReleveOdometre")
                 .toInt(),
             1);
}

// The machine goes away between two statements of one save: the second fails
// within the bound, nothing of the save is kept, and the next save works.
void TestMachineServeurPartie::enregistrementMachinePartieEnCours() {
    Contexte& c = poste_->contexte;
    const QString insertion =
        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)";
    QElapsedTimer montre;
    QString message;
    try {
        EnTransaction(c, [&] {
            ExecuterSql(c.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 4, 1), 7001});
            QVERIFY(machine_.partir());
            montre.start();
            ExecuterSql(c.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 4, 2), 7002});
        });
    } catch (const ErreurSql& e) {
        message = TexteErreurSql(e.erreur, "ANG");
    }
    const qint64 duree = montre.elapsed();
    QVERIFY2(duree < BorneMs, qPrintable(QString("the save took %1 ms").arg(duree)));
    QVERIFY2(message.startsWith(PhrasesServeurInjoignable().value("ANG")), qPrintable(message));

    QVERIFY(revenir());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre IN (7001, 7002)"), 0);
    EnTransaction(c, [&] {
        ExecuterSql(c.ConnexionDBase(), insertion, {vehicule_, QDate(2024, 4, 3), 7003});
    });
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 7003"), 1);
}

// A workstation starting while the machine is away reaches its connection
// window within the bound, told that the server cannot be reached; once the
// machine is back, the same settings connect.
void TestMachineServeurPartie::nouvelleConnexionMachinePartie_data() {
    QTest::addColumn<bool>("portDonne");
    QTest::newRow("host/port") << true;
    // The isolated server listens on Firebird's default port.
    QTest::newRow("host alone, default port") << false;
}

void TestMachineServeurPartie::nouvelleConnexionMachinePartie() {
    QFETCH(bool, portDonne);
    QVERIFY(machine_.partir());
    ParametresConnexion parametres;
    parametres.serveur = portDonne ? machine_.hote() : machine_.hote().section('/', 0, 0);
    parametres.fichier = fichier_;
    parametres.motPasse = machine_.motPasse();
    QElapsedTimer montre;
    montre.start();
    const QSqlError erreur = OuvrirConnexion("NouveauPoste", parametres);
    const qint64 duree = montre.elapsed();
    QVERIFY2(duree < BorneMs, qPrintable(QString("connecting took %1 ms").arg(duree)));
    QVERIFY(erreur.isValid());
    QVERIFY2(TexteErreurSql(erreur, "ANG").startsWith(PhrasesServeurInjoignable().value("ANG")),
             qPrintable(erreur.text()));
    QVERIFY(!EstRefusIdentifiants(erreur));

    QVERIFY(revenir());
    const QSqlError retour = OuvrirConnexion("NouveauPoste", parametres);
    QVERIFY2(!retour.isValid(), qPrintable(retour.text()));
    QCOMPARE(
        ValeurSql(QSqlDatabase::database("NouveauPoste", false), "SELECT COUNT(*) FROM Vehicules").toInt(),
        1);
    FermerConnexion("NouveauPoste");
}

void TestMachineServeurPartie::nouvelleConnexionSansReponse_data() {
    QTest::addColumn<QString>("hote");
    QTest::newRow("address") << "127.0.0.1";
    // The name gives other addresses too, which refuse at once: the silent
    // one still must not hold the connection.
    QTest::newRow("host name") << "localhost";
}

void TestMachineServeurPartie::nouvelleConnexionSansReponse() {
    QFETCH(QString, hote);
    PortMuet muet;
    QVERIFY(muet.port() != 0);
    ParametresConnexion parametres;
    parametres.serveur = hote + '/' + QString::number(muet.port());
    parametres.fichier = fichier_;
    parametres.motPasse = QStringLiteral("x");
    QElapsedTimer montre;
    montre.start();
    const QSqlError erreur = OuvrirConnexion("PosteSansReponse", parametres);
    const qint64 duree = montre.elapsed();
    FermerConnexion("PosteSansReponse");
    QVERIFY2(duree < BorneMs, qPrintable(QString("connecting took %1 ms").arg(duree)));
    QVERIFY(erreur.isValid());
    QVERIFY2(TexteErreurSql(erreur, "ANG").startsWith(PhrasesServeurInjoignable().value("ANG")),
             qPrintable(erreur.text()));
    QVERIFY2(erreur.text().contains(hote), qPrintable(erreur.text()));
}

// A statement whose answer is held longer than a gone machine is given still
// gets it: a busy server that keeps its connection alive is not cut short.
void TestMachineServeurPartie::serveurLentNonCoupe() {
    const ServeurDeTest serveur = ServeurFirebirdDeTest();
    if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
    RelaisRetenu relais(serveur.hote.section('/', 1).toUShort());
    QVERIFY(relais.port() != 0);
    QVERIFY(ouvrir("127.0.0.1/" + QString::number(relais.port()), serveur.motPasse, fichierRelais_));
    const QSqlDatabase db = poste_->contexte.ConnexionDBase();
    QCOMPARE(ValeurSql(db, "SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);

    const int retenue = SondeInactiviteS * 1000 + SilenceServeurMs + 4000;
    relais.retenir(retenue);
    QElapsedTimer montre;
    montre.start();
    QVariant valeur;
    try {
        valeur = ValeurSql(db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VEHICULES'");
    } catch (const ErreurSql& e) {
        QFAIL(qPrintable(e.erreur.text()));
    }
    QVERIFY(montre.elapsed() >= retenue - 1000);
    QCOMPARE(valeur.toInt(), 1);
    QVERIFY(poste_->messages.montres.isEmpty());
}

QTEST_MAIN(TestMachineServeurPartie)
#include "TestMachineServeurPartie.moc"
