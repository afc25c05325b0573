#include "FinSurSignal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int tube[2] = {-1, -1};
bool finDemandee = false;

// Only async-signal-safe work here: one byte down the pipe, the rest is done
// by the event loop.
void surSignal(int) {
    const char octet = 1;
    [[maybe_unused]] const auto n = ::write(tube[0], &octet, 1);
}

QList<QDialog*> dialoguesOuverts() {
    QList<QDialog*> ouverts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) ouverts << d;
    return ouverts;
}

// Each modal dialog runs a loop of its own: cancelling the top-most one lets
// the code under it go on, which may show another. Cancel until none is left,
// then close the windows as the user would and leave with status 0.
void terminer(int essaisRestants) {
    const QList<QDialog*> ouverts = dialoguesOuverts();
    if (!ouverts.isEmpty() && essaisRestants > 0) {
        QWidget* actif = QApplication::activeModalWidget();
        auto* haut = qobject_cast<QDialog*>(actif);
        (haut ? haut : ouverts.last())->reject();
        QTimer::singleShot(20, qApp, [essaisRestants] { terminer(essaisRestants - 1); });
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace

void InstallerFinSurSignal() {
    if (tube[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tube) != 0) return;
    auto* notifieur = new QSocketNotifier(tube[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifieur, &QSocketNotifier::activated, qApp, [] {
        char octet;
        [[maybe_unused]] const auto n = ::read(tube[1], &octet, 1);
        if (finDemandee) return;
        finDemandee = true;
        terminer(200);
    });
    struct sigaction action = {};
    action.sa_handler = surSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
}

bool FinDemandeeParSignal() {
    return finDemandee;
}
