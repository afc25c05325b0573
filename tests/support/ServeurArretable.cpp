#include "ServeurArretable.h"
#include "BaseDeTest.h"
#include "core/Contexte.h"
#include "db/Connexion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <QtDebug>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

QString lireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

QString script() {
    return qEnvironmentVariable("ROVANTIS_SOURCE") + QStringLiteral("/tests/support/serveur-firebird");
}

// True once the server process named in `dossier` listens on its port itself:
// a server still ending could otherwise answer in its place.
bool ecoute(const QString& dossier) {
    QProcess essai;
    essai.setStandardOutputFile(QProcess::nullDevice());
    essai.setStandardErrorFile(QProcess::nullDevice());
    essai.start(script(), {QStringLiteral("listening"), dossier});
    if (!essai.waitForFinished(10000)) {
        essai.kill();
        essai.waitForFinished(10000);
        return false;
    }
    return essai.exitStatus() == QProcess::NormalExit && essai.exitCode() == 0;
}

// A process that has ended is gone even while it waits for its new parent to
// reap it, which can take seconds: its first thread a zombie, no other left.
bool vivant(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray texte = stat.readAll();
    const qsizetype fin = texte.lastIndexOf(") ");
    if (fin < 0) return false;
    if (texte.mid(fin + 2, 1) != "Z") return true;
    return QDir(QStringLiteral("/proc/%1/task").arg(pid))
               .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
               .size() > 1;
}

// Runs the script; its own waits are bounded, and this bound, well below
// QtTest's watchdog, keeps a test from waiting on a script that hangs.
bool lancerScript(const QString& action, const QString& dossier) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::ForwardedChannels);
    processus.start(script(), {action, dossier});
    if (!processus.waitForFinished(120000)) {
        qWarning() << "tests/support/serveur-firebird" << action << "did not end";
        processus.kill();
        processus.waitForFinished(10000);
        return false;
    }
    return processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0;
}

} // namespace

ServeurArretable::~ServeurArretable() {
    if (port_.isEmpty()) return;
    // Its port given back: other tests' servers may take it from now on.
    lancerScript(QStringLiteral("release"), dossier_.path());
    if (processus_) processus_->waitForFinished(10000);
}

bool ServeurArretable::demarrer() {
    if (!lancerScript(QStringLiteral("start"), dossier_.path())) {
        raison_ = QStringLiteral("tests/support/serveur-firebird failed");
        return false;
    }
    port_ = lireFichier(dossier_.filePath(QStringLiteral("port")));
    if (port_.isEmpty()) {
        raison_ = QStringLiteral("private Firebird server unavailable: ") +
                  lireFichier(dossier_.filePath(QStringLiteral("indisponible")));
        return false;
    }
    motPasse_ = lireFichier(dossier_.filePath(QStringLiteral("motpasse")));
    return true;
}

bool ServeurArretable::enMarche() const {
    return !port_.isEmpty() && QFile::exists(dossier_.filePath(QStringLiteral("pid")));
}

bool ServeurArretable::arreter() {
    if (port_.isEmpty()) return true;
    const bool arrete = lancerScript(QStringLiteral("stop"), dossier_.path());
    if (processus_) processus_->waitForFinished(10000);
    processus_.reset();
    return arrete;
}

bool ServeurArretable::couper() {
    QFile fichier(dossier_.filePath(QStringLiteral("pid")));
    if (!fichier.open(QIODevice::ReadOnly)) return true;
    const pid_t pid = fichier.readAll().trimmed().toInt();
    fichier.close();
    // The file says the server runs (enMarche): left behind, the next case
    // would not start the server again.
    if (!fichier.remove()) {
        qWarning() << "cannot remove" << fichier.fileName() << fichier.errorString();
        return false;
    }
    if (pid <= 0) {
        qWarning() << "no process id in" << fichier.fileName();
        return false;
    }
    // A server already gone is ended all the same.
    if (::kill(pid, SIGKILL) != 0) return errno == ESRCH;
    // A server this object started is its child: reaped here. One the script
    // started belongs to another parent.
    // A process killed while one of its threads waits on the disk ends only
    // once that wait is over, which a loaded machine can stretch to seconds.
    if (processus_) {
        processus_->waitForFinished(60000);
        processus_.reset();
        return true;
    }
    const QDeadlineTimer limite(60000);
    while (!limite.hasExpired() && vivant(pid))
        QThread::msleep(20);
    return !vivant(pid);
}

bool ServeurArretable::redemarrer() {
    processus_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dossier_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dossier_.filePath(QStringLiteral("lock")));
    processus_->setProcessEnvironment(env);
    processus_->setStandardOutputFile(dossier_.filePath(QStringLiteral("journal")), QIODevice::Append);
    processus_->setProcessChannelMode(QProcess::MergedChannels);
    processus_->start(QStringLiteral("/usr/sbin/firebird"), {});
    if (!processus_->waitForStarted()) return false;
    QFile pid(dossier_.filePath(QStringLiteral("pid")));
    if (!pid.open(QIODevice::WriteOnly)) return false;
    const QByteArray numero = QByteArray::number(processus_->processId());
    if (pid.write(numero) != numero.size() || !pid.flush()) return false;
    pid.close();
    // Ready once it listens on its port.
    const QDeadlineTimer limite(30000);
    while (!limite.hasExpired() && processus_->state() == QProcess::Running) {
        if (ecoute(dossier_.path())) return true;
        QThread::msleep(100);
    }
    qWarning() << "the server did not start again:"
               << lireFichier(dossier_.filePath(QStringLiteral("journal"))).right(500);
    return false;
}

QSqlError ServeurArretable::ouvrirPoste(Contexte& c, const QString& dossier, const QString& fichier) const {
    c.ConfigPosteCourant.NomServeur = hote();
    c.ConfigPosteCourant.CheminDBase = dossier;
    c.CheminDBaseActif = dossier;
    c.MotPasseSYSDBA = motPasse_;
    ParametresConnexion p = ParametresDepuisConfig(c.ConfigPosteCourant, motPasse_);
    p.fichier = fichier;
    return OuvrirConnexion(c.NomConnexion, p);
}

PosteServeur::PosteServeur() = default;

PosteServeur::~PosteServeur() {
    fermer();
}

QString PosteServeur::ouvrir(const ServeurArretable& serveur, const QString& nom, const QString& langue,
                             ServiceMessages* messages) {
    fermer();
    dossier_ = std::make_unique<QTemporaryDir>();
    const QString fichier = CopierBaseDeTest(*dossier_);
    if (fichier.isEmpty()) return QStringLiteral("the test database could not be copied");
    contexte_ = std::make_unique<Contexte>();
    Contexte& c = *contexte_;
    c.NomConnexion = nom;
    c.CodeLangue = langue;
    c.TitreApplication = QStringLiteral("Rovantis");
    c.Messages = messages;
    c.CheminApplication = dossier_->path();
    const QSqlError erreur = serveur.ouvrirPoste(c, dossier_->path(), fichier);
    return erreur.isValid() ? erreur.text() : QString();
}

void PosteServeur::fermer() {
    if (contexte_) FermerBaseDeTest(*contexte_);
    contexte_.reset();
    dossier_.reset();
}
