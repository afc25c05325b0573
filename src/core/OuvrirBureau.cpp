#include "OuvrirBureau.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

sigset_t SignauxFin() {
    sigset_t signaux;
    sigemptyset(&signaux);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signaux, s);
    return signaux;
}

namespace {

void libererSignauxFin() noexcept {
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

// Marked close-on-exec rather than closed: QProcess reports a failed exec
// through a descriptor of its own, which must stay open until then.
void fermerALExec() noexcept {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    // A kernel older than 5.11: each descriptor that may be open, one by one.
    struct rlimit limite {};
    const rlim_t fin = ::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY
                           ? limite.rlim_cur
                           : rlim_t{1} << 20;
    for (rlim_t fd = 3; fd < fin; ++fd) {
        const int drapeaux = ::fcntl(static_cast<int>(fd), F_GETFD);
        if (drapeaux >= 0 && !(drapeaux & FD_CLOEXEC))
            ::fcntl(static_cast<int>(fd), F_SETFD, drapeaux | FD_CLOEXEC);
    }
}

} // namespace

void PreparerProgrammeLance() noexcept {
    libererSignauxFin();
    fermerALExec();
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
    // Nothing of this program but its standard input, output and error: the
    // browser or spreadsheet that the opener starts stays open long after.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    char programme[] = "xdg-open";
    char* arguments[] = {programme, const_cast<char*>(cible.constData()), nullptr};
    pid_t pid = 0;
    const int erreur = posix_spawnp(&pid, programme, &actions, &attributs, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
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
