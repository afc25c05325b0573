#include "FinSurSignal.h"
#include "core/OuvrirBureau.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int tube[2] = {-1, -1};
bool finDemandee = false;
sigset_t signauxFin;

// Each modal dialog runs a loop of its own: cancelling one lets the code
// under it go on, which may show another. Until the main loop has returned,
// every dialog that shows is cancelled, the windows are closed as the user
// would close them, and every running loop is told to end with status 0.
void terminer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace

void BloquerSignauxFin() {
    if (tube[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tube) != 0) return;
    signauxFin = SignauxFin();
    // Blocked here, before any thread exists, so that every thread started
    // later (the toolkit's, the database engine's) inherits the block and only
    // the waiting thread below ever takes these signals: no call of the engine
    // is interrupted and no handler of its own stops it under the program.
    pthread_sigmask(SIG_BLOCK, &signauxFin, nullptr);
    std::thread([] {
        for (;;) {
            int recu = 0;
            if (sigwait(&signauxFin, &recu) != 0) continue;
            const char octet = 1;
            [[maybe_unused]] const auto n = ::write(tube[0], &octet, 1);
        }
    }).detach();
}

void InstallerFinSurSignal() {
    if (tube[1] < 0) return;
    auto* notifieur = new QSocketNotifier(tube[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifieur, &QSocketNotifier::activated, qApp, [] {
        char octet;
        [[maybe_unused]] const auto n = ::read(tube[1], &octet, 1);
        if (finDemandee) return;
        finDemandee = true;
        auto* relance = new QTimer(qApp);
        QObject::connect(relance, &QTimer::timeout, qApp, terminer);
        relance->start(50);
        terminer();
    });
}

bool FinDemandeeParSignal() {
    return finDemandee;
}
