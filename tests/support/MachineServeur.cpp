/*
 * Drives the script serveur-firebird-isole, one action per call, and remembers the state it left
 * the server in. demarrer() comes first: the script fills the temporary folder, and the address
 * and password are read from files there. The later actions pass the same folder back.
 */
#include "MachineServeur.h"

#include <QFile>
#include <QProcess>

namespace {

QString lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

} // namespace

MachineServeur::~MachineServeur() {
    // The address is known only once demarrer() has read it, so an object never started runs no
    // script here.
    if (!hote_.isEmpty()) script(QStringLiteral("stop"));
}

bool MachineServeur::script(const QString& action) {
    const QString chemin = qEnvironmentVariable("ROVANTIS_SOURCE") + "/tests/support/serveur-firebird-isole";
    QProcess processus;
    processus.setProcessChannelMode(QProcess::ForwardedChannels);
    processus.start(chemin, {action, dossier_.path()});
    // Starting includes the server's own start; the rest is a route.
    if (!processus.waitForFinished(120000)) {
        processus.kill();
        processus.waitForFinished();
        raison_ = chemin + " " + action + " did not end";
        return false;
    }
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0) {
        raison_ = chemin + " " + action + " failed";
        return false;
    }
    return true;
}

bool MachineServeur::demarrer() {
    if (!dossier_.isValid()) {
        raison_ = QStringLiteral("no temporary folder");
        return false;
    }
    if (!script(QStringLiteral("start"))) return false;
    // The script can end normally without a server: the file hote decides, and when it is empty or
    // absent the reason comes from indisponible.
    hote_ = lire(dossier_.filePath("hote"));
    if (hote_.isEmpty()) {
        raison_ = "isolated Firebird server unavailable: " + lire(dossier_.filePath("indisponible"));
        return false;
    }
    motPasse_ = lire(dossier_.filePath("motpasse"));
    return true;
}

bool MachineServeur::partir() {
    if (partie_) return true;
    partie_ = script(QStringLiteral("perdre"));
    return partie_;
}

bool MachineServeur::revenir() {
    if (!partie_) return true;
    // Negated because the flag means gone: a failed script leaves it true, so a later call tries
    // again instead of returning at once.
    partie_ = !script(QStringLiteral("retrouver"));
    return !partie_;
}

bool MachineServeur::eteindre() {
    if (eteint_) return true;
    eteint_ = script(QStringLiteral("eteindre"));
    return eteint_;
}

bool MachineServeur::rallumer() {
    if (!eteint_) return true;
    eteint_ = !script(QStringLiteral("rallumer"));
    return !eteint_;
}
