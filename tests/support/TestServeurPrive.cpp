// The port of a private Firebird server (tests/support/serveur-firebird): it
// lies outside the range the kernel gives outgoing connections, so that no
// connection can take it while a test has its server stopped, and a
// connection to the stopped server is refused at once instead of waiting.
#include "ServeurArretable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <cerrno>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Plage {
    int bas;
    int haut;
};

// The kernel's range for outgoing connections, or Linux's default.
Plage plageEphemere() {
    QFile f(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> mots = f.readAll().simplified().split(' ');
        bool okBas = false, okHaut = false;
        if (mots.size() >= 2) {
            const Plage p{mots[0].toInt(&okBas), mots[1].toInt(&okHaut)};
            if (okBas && okHaut && p.bas <= p.haut) return p;
        }
    }
    return {32768, 60999};
}

int portDe(const ServeurArretable& serveur) {
    return serveur.hote().section(QLatin1Char('/'), 1).toInt();
}

sockaddr_in adresse(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// 0 when a connection to 127.0.0.1:port is accepted, else its errno. On the
// loopback either answer comes at once.
int connecter(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return errno;
    const sockaddr_in a = adresse(port);
    const int resultat = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : errno;
    ::close(s);
    return resultat;
}

// A port this test holds (bound and listening) for as long as it lives.
class PortTenu {
public:
    explicit PortTenu(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in a = adresse(port);
        tenu_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
                ::listen(fd_, 1) == 0;
    }
    ~PortTenu() {
        if (fd_ >= 0) ::close(fd_);
    }
    PortTenu(const PortTenu&) = delete;
    PortTenu& operator=(const PortTenu&) = delete;
    bool tenu() const { return tenu_; }

private:
    int fd_;
    bool tenu_ = false;
};

bool libre(int port) {
    return PortTenu(port).tenu();
}

// Names the file the script reads the range from, for one case.
struct PlageImposee {
    explicit PlageImposee(const QString& fichier) {
        qputenv("ROVANTIS_PLAGE_EPHEMERE", QFile::encodeName(fichier));
    }
    ~PlageImposee() { qunsetenv("ROVANTIS_PLAGE_EPHEMERE"); }
};

} // namespace

class TestServeurPrive : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void portsHorsDesConnexionsSortantes();
    void plageLue_data();
    void plageLue();
};

void TestServeurPrive::initTestCase() {
    ServeurArretable essai;
    if (!essai.demarrer()) QSKIP(qPrintable(essai.raison()));
    // Ended at once: a server's shutdown takes seconds, and nothing here needs one.
    essai.couper();
}

void TestServeurPrive::portsHorsDesConnexionsSortantes() {
    const Plage plage = plageEphemere();
    // Several servers, each started while the others still hold their port.
    std::vector<std::unique_ptr<ServeurArretable>> serveurs;
    QList<int> ports;
    for (int i = 0; i < 4; ++i) {
        serveurs.push_back(std::make_unique<ServeurArretable>());
        QVERIFY2(serveurs.back()->demarrer(), qPrintable(serveurs.back()->raison()));
        const int port = portDe(*serveurs.back());
        QVERIFY2(port >= 1024 && port <= 65535, qPrintable(QString::number(port)));
        QVERIFY2(port < plage.bas || port > plage.haut,
                 qPrintable(QStringLiteral("%1 in %2-%3").arg(port).arg(plage.bas).arg(plage.haut)));
        QVERIFY(!ports.contains(port));
        ports << port;
    }
    // Stopped, a server's port refuses connections; started again, it
    // listens on the same port.
    ServeurArretable& premier = *serveurs.front();
    QCOMPARE(connecter(ports.front()), 0);
    QVERIFY(premier.arreter());
    QCOMPARE(connecter(ports.front()), ECONNREFUSED);
    QVERIFY(premier.redemarrer());
    QCOMPARE(portDe(premier), ports.front());
    QCOMPARE(connecter(ports.front()), 0);
    for (const auto& serveur : serveurs)
        QVERIFY(serveur->couper());
}

void TestServeurPrive::plageLue_data() {
    // contenu: the range file's text (null: no such file); tenu: a port this
    // test holds meanwhile (0: none); attendu: the port the server must take,
    // 0 for any outside Linux's default range, -1 for no server at all.
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<int>("tenu");
    QTest::addColumn<int>("attendu");
    // Only 1024 and 1025 lie outside the range and above 1023.
    QTest::newRow("held port skipped") << "1026 65535\n" << 1024 << 1025;
    QTest::newRow("no free port") << "1025\t65535\n" << 1024 << -1;
    QTest::newRow("unreadable file") << QString() << 0 << 0;
    QTest::newRow("unreadable range") << "32768\n" << 0 << 0;
    QTest::newRow("reversed range") << "60999 32768\n" << 0 << 0;
}

void TestServeurPrive::plageLue() {
    QFETCH(QString, contenu);
    QFETCH(int, tenu);
    QFETCH(int, attendu);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("plage"));
    if (!contenu.isNull()) {
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu.toUtf8());
    }
    std::unique_ptr<PortTenu> tenuParLeTest;
    if (tenu != 0) {
        tenuParLeTest = std::make_unique<PortTenu>(tenu);
        if (!tenuParLeTest->tenu()) QSKIP("another process holds the port this case holds");
    }
    if (attendu > 0 && !libre(attendu)) QSKIP("another process holds the port this case expects");

    const PlageImposee imposee(fichier);
    ServeurArretable serveur;
    const bool demarre = serveur.demarrer();
    if (attendu < 0) {
        QVERIFY(!demarre);
        QVERIFY2(serveur.raison().contains(QStringLiteral("no free port")), qPrintable(serveur.raison()));
        return;
    }
    QVERIFY2(demarre, qPrintable(serveur.raison()));
    const int port = portDe(serveur);
    if (attendu > 0) {
        QCOMPARE(port, attendu);
    } else {
        QVERIFY2(port >= 1024 && (port < 32768 || port > 60999), qPrintable(QString::number(port)));
    }
    QCOMPARE(connecter(port), 0);
    QVERIFY(serveur.couper());
}

QTEST_GUILESS_MAIN(TestServeurPrive)
#include "TestServeurPrive.moc"
