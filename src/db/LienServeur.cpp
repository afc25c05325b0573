#include "LienServeur.h"
#include "TypesClientIsc.h"

#include <QCoreApplication>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Joindre = StatutIsc (*)(StatutIsc*, short, const char*, PoigneeIsc*, short, const char*);

// Status vector codes (isc_arg_*, isc_network_error, isc_net_connect_err).
constexpr StatutIsc argFin = 0;
constexpr StatutIsc argCode = 1;
constexpr StatutIsc argTexte = 2;
constexpr StatutIsc argErrno = 7;
constexpr StatutIsc reseauInjoignable = 335544721;
constexpr StatutIsc connexionImpossible = 335544722;
constexpr StatutIsc indisponible = 335544375;

using Horloge = std::chrono::steady_clock;

Joindre joindreClient() {
    static const auto fonction = reinterpret_cast<Joindre>(FonctionClientIsc("isc_attach_database"));
    return fonction;
}

struct Hote {
    std::string nom;
    std::string port;
};

// The server part of a name the driver gives the client: "host:path",
// "host/port:path" or "[v6 address]/port:path". Nothing for a local path or
// another form, which the client handles alone.
std::optional<Hote> hoteDistant(const std::string& nom) {
    if (nom.empty() || nom[0] == '/' || nom.find("://") != std::string::npos) return std::nullopt;
    Hote hote;
    std::string reste;
    if (nom[0] == '[') {
        const size_t fin = nom.find(']');
        if (fin == std::string::npos) return std::nullopt;
        hote.nom = nom.substr(1, fin - 1);
        reste = nom.substr(fin + 1);
        const size_t deuxPoints = reste.find(':');
        if (deuxPoints == std::string::npos) return std::nullopt;
        reste = reste.substr(0, deuxPoints);
    } else {
        const size_t deuxPoints = nom.find(':');
        if (deuxPoints == std::string::npos || deuxPoints == 0) return std::nullopt;
        const std::string tete = nom.substr(0, deuxPoints);
        const size_t barre = tete.find('/');
        hote.nom = tete.substr(0, barre);
        reste = barre == std::string::npos ? std::string() : tete.substr(barre);
    }
    if (hote.nom.empty()) return std::nullopt;
    hote.port = reste.size() > 1 && reste[0] == '/' ? reste.substr(1) : std::string("3050");
    return hote;
}

// False only when some address of the host stayed silent for the whole wait
// and none answered: a refusal or an unreachable network is an answer, which
// the client reports itself at once. Every address is tried at the same time,
// as the client may try any of them.
bool repond(const Hote& hote) {
    addrinfo indices{};
    indices.ai_socktype = SOCK_STREAM;
    addrinfo* adresses = nullptr;
    if (getaddrinfo(hote.nom.c_str(), hote.port.c_str(), &indices, &adresses) != 0 || !adresses) return true;
    std::vector<pollfd> essais;
    bool connecte = false;
    for (addrinfo* a = adresses; a && !connecte; a = a->ai_next) {
        const int s = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) continue;
        const int resultat = connect(s, a->ai_addr, a->ai_addrlen);
        if (resultat == 0) connecte = true;
        if (resultat != 0 && errno == EINPROGRESS)
            essais.push_back({s, POLLOUT, 0});
        else
            close(s);
    }
    freeaddrinfo(adresses);
    const Horloge::time_point limite = Horloge::now() + std::chrono::milliseconds(AttenteJonctionServeurMs);
    while (!connecte && !essais.empty()) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now()).count();
        if (reste <= 0) break;
        const int n = poll(essais.data(), essais.size(), int(reste));
        if (n < 0 && errno != EINTR) break;
        for (auto e = essais.begin(); n > 0 && e != essais.end();) {
            if (!e->revents) {
                ++e;
                continue;
            }
            int erreur = 0;
            socklen_t longueur = sizeof erreur;
            getsockopt(e->fd, SOL_SOCKET, SO_ERROR, &erreur, &longueur);
            if (erreur == 0) connecte = true;
            close(e->fd);
            e = essais.erase(e);
        }
    }
    for (const pollfd& e : essais)
        close(e.fd);
    return connecte || essais.empty();
}

// One action of the user runs several statements, and each would try the
// silent machine again and make the user wait once more. So a machine that
// just stayed silent is taken as silent until this thread's event loop turns
// (the action is over), and never longer than one wait.
struct Silence {
    std::string hote;
    Horloge::time_point quand;
};
thread_local std::optional<Silence> derniereSilence;

bool silencieuseDepuisPeu(const std::string& hote) {
    return derniereSilence && derniereSilence->hote == hote &&
           Horloge::now() - derniereSilence->quand < std::chrono::milliseconds(AttenteJonctionServeurMs);
}

void noterSilence(const std::string& hote) {
    derniereSilence = Silence{hote, Horloge::now()};
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return;
    QMetaObject::invokeMethod(
        application, [] { derniereSilence.reset(); }, Qt::QueuedConnection);
}

// The process's open sockets (by inode), to tell apart those the client
// opens while it connects.
std::set<ino_t> socketsOuverts() {
    std::set<ino_t> inodes;
    DIR* dossier = opendir("/proc/self/fd");
    if (!dossier) return inodes;
    while (dirent* entree = readdir(dossier)) {
        char* fin = nullptr;
        const long fd = strtol(entree->d_name, &fin, 10);
        if (fin == entree->d_name || *fin) continue;
        struct stat etat {};
        if (fstat(int(fd), &etat) == 0 && S_ISSOCK(etat.st_mode)) inodes.insert(etat.st_ino);
    }
    closedir(dossier);
    return inodes;
}

int portDistant(int fd) {
    sockaddr_storage adresse{};
    socklen_t longueur = sizeof adresse;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&adresse), &longueur) != 0) return -1;
    if (adresse.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&adresse)->sin_port);
    if (adresse.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&adresse)->sin6_port);
    return -1;
}

void bornerSocket(int fd) {
    const int oui = 1;
    const int inactivite = SondeInactiviteS;
    const int intervalle = SondeIntervalleS;
    const int sondes = SilenceServeurMs / 1000 / SondeIntervalleS + 1;
    const unsigned int silence = SilenceServeurMs;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &oui, sizeof oui);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &inactivite, sizeof inactivite);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalle, sizeof intervalle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &sondes, sizeof sondes);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &silence, sizeof silence);
}

// Bounds the TCP sockets to the server's port that were not open before.
void bornerNouveauxSockets(const std::set<ino_t>& avant, int port) {
    DIR* dossier = opendir("/proc/self/fd");
    if (!dossier) return;
    while (dirent* entree = readdir(dossier)) {
        char* fin = nullptr;
        const long fd = strtol(entree->d_name, &fin, 10);
        if (fin == entree->d_name || *fin) continue;
        struct stat etat {};
        if (fstat(int(fd), &etat) != 0 || !S_ISSOCK(etat.st_mode) || avant.count(etat.st_ino)) continue;
        int type = 0;
        socklen_t longueur = sizeof type;
        if (getsockopt(int(fd), SOL_SOCKET, SO_TYPE, &type, &longueur) != 0 || type != SOCK_STREAM) continue;
        const int distant = portDistant(int(fd));
        if (distant < 0 || (port > 0 && distant != port)) continue;
        bornerSocket(int(fd));
    }
    closedir(dossier);
}

int numeroPort(const Hote& hote) {
    char* fin = nullptr;
    const long numero = strtol(hote.port.c_str(), &fin, 10);
    if (fin != hote.port.c_str() && !*fin) return int(numero);
    const servent* service = getservbyname(hote.port.c_str(), "tcp");
    return service ? ntohs(service->s_port) : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) StatutIsc
isc_attach_database(StatutIsc* statut, short longueurNom, const char* nom, PoigneeIsc* base,
                    short longueurBloc, const char* bloc) {
    const Joindre joindre = joindreClient();
    if (!joindre) {
        statut[0] = argCode;
        statut[1] = indisponible;
        statut[2] = argFin;
        return statut[1];
    }
    const std::string texteNom =
        nom ? (longueurNom > 0 ? std::string(nom, size_t(longueurNom)) : std::string(nom)) : std::string();
    const std::optional<Hote> hote = hoteDistant(texteNom);
    if (!hote) return joindre(statut, longueurNom, nom, base, longueurBloc, bloc);
    const std::string cle = hote->nom + '/' + hote->port;
    const bool silencieuse = silencieuseDepuisPeu(cle);
    if (silencieuse || !repond(*hote)) {
        if (!silencieuse) noterSilence(cle);
        // The client's own words for a server it cannot reach; the status
        // vector points at the host's name until the next refusal here.
        static thread_local std::string nomHote;
        nomHote = hote->nom;
        statut[0] = argCode;
        statut[1] = reseauInjoignable;
        statut[2] = argTexte;
        statut[3] = reinterpret_cast<StatutIsc>(nomHote.c_str());
        statut[4] = argCode;
        statut[5] = connexionImpossible;
        statut[6] = argErrno;
        statut[7] = ETIMEDOUT;
        statut[8] = argFin;
        return statut[1];
    }
    const std::set<ino_t> avant = socketsOuverts();
    const StatutIsc resultat = joindre(statut, longueurNom, nom, base, longueurBloc, bloc);
    bornerNouveauxSockets(avant, numeroPort(*hote));
    return resultat;
}
