#include "OuvrirBureau.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

sigset_t SignauxFin() {
    sigset_t signaux;
    sigemptyset(&signaux);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signaux, s);
    return signaux;
}

void LibererSignauxFin() noexcept {
    // SignauxFin, sigaction and sigprocmask only: all safe in the child of a
    // threaded program before exec.
    const sigset_t fin = SignauxFin();
    struct sigaction parDefaut {};
    parDefaut.sa_handler = SIG_DFL;
    sigemptyset(&parDefaut.sa_mask);
    for (int s = 1; s < NSIG; ++s)
        if (sigismember(&fin, s) == 1) sigaction(s, &parDefaut, nullptr);
    sigprocmask(SIG_UNBLOCK, &fin, nullptr);
}

IssueOuverture RemettreAuBureau(const QUrl& url, std::chrono::milliseconds attente) {
    if (!url.isValid() || url.isEmpty()) return IssueOuverture::Refuse;
    const QByteArray cible = url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    const sigset_t fin = SignauxFin();
    sigset_t masque;
    pthread_sigmask(SIG_BLOCK, nullptr, &masque);
    for (int s = 1; s < NSIG; ++s)
        if (sigismember(&fin, s) == 1) sigdelset(&masque, s);

    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    posix_spawnattr_setsigmask(&attributs, &masque);
    posix_spawnattr_setsigdefault(&attributs, &fin);
    // A session of its own: out of the process group that Ctrl+C reaches and
    // away from the terminal whose closing sends SIGHUP.
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    char programme[] = "xdg-open";
    char* arguments[] = {programme, const_cast<char*>(cible.constData()), nullptr};
    pid_t pid = 0;
    const int erreur = posix_spawnp(&pid, programme, nullptr, &attributs, arguments, environ);
    posix_spawnattr_destroy(&attributs);
    if (erreur != 0) return IssueOuverture::Refuse;

    const QDeadlineTimer delai(attente);
    for (;;) {
        int statut = 0;
        const pid_t fini = ::waitpid(pid, &statut, WNOHANG);
        if (fini == pid)
            return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? IssueOuverture::Ouvert
                                                                 : IssueOuverture::Refuse;
        // Reaped elsewhere: its answer is lost.
        if (fini < 0 && errno != EINTR) return IssueOuverture::SansReponse;
        if (delai.hasExpired()) break;
        // Painting goes on; a click meanwhile waits for the answer.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reaped whenever it ends, so that it never lingers as a zombie.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return IssueOuverture::SansReponse;
}

bool OuvrirUrlBureau(const QUrl& url, std::chrono::milliseconds attente) {
    return RemettreAuBureau(url, attente) != IssueOuverture::Refuse;
}
