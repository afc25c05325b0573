#include "BaseDeTest.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtDebug>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString copier(const QString& source, const QTemporaryDir& dossier) {
    const QString cible = CheminFichierBase(dossier.path());
    if (!QFileInfo::exists(source)) {
        qWarning() << "no test database at" << source << "- run the tests through CTest (fixture \"base\")";
        return {};
    }
    QFile::remove(cible);
    if (!QFile::copy(source, cible)) {
        qWarning() << "cannot copy" << source << "to" << cible;
        return {};
    }
    // The fixture's file may be read-only; the copy is written to.
    if (!QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner)) {
        qWarning() << "cannot make" << cible << "writable";
        return {};
    }
    return cible;
}

QString lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Runs a Firebird tool on the embedded engine; false, with its output as a
// warning, when it fails.
bool outilFirebird(const QString& outil, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(outil, QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")} + arguments);
    // Bounded: a small database takes seconds even on a loaded machine.
    const bool fini = p.waitForFinished(180000);
    if (fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    if (!fini) {
        p.kill();
        p.waitForFinished(5000);
    }
    qWarning() << outil << arguments << "failed:" << p.readAll();
    return false;
}

// A file as the kernel knows it: a path that names it another way, or a
// descriptor on it, gives the same.
struct IdentiteFichier {
    dev_t peripherique = 0;
    ino_t inoeud = 0;
    bool operator==(const IdentiteFichier&) const = default;
};

std::optional<IdentiteFichier> identite(const QString& chemin) {
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0) return std::nullopt;
    return IdentiteFichier{etat.st_dev, etat.st_ino};
}

// The descriptors of a process ("self" or its id) open on `fichier`.
QStringList descripteursSur(const QString& processus, const IdentiteFichier& fichier) {
    QStringList trouves;
    const QDir dossier(QStringLiteral("/proc/%1/fd").arg(processus));
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (identite(dossier.filePath(nom)) == fichier) trouves << nom;
    return trouves;
}

// The other processes of the machine that have `fichier` open, each with its
// command line.
QStringList autresProcessus(const IdentiteFichier& fichier) {
    QStringList trouves;
    const QString soi = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == soi || pid.toInt() <= 0 || descripteursSur(pid, fichier).isEmpty()) continue;
        QFile ligne(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const QByteArray commande = ligne.open(QIODevice::ReadOnly) ? ligne.readAll() : QByteArray();
        trouves << QStringLiteral("process %1 (%2)")
                       .arg(pid, QString::fromLocal8Bit(commande).replace(QChar(0), QChar(' ')).trimmed());
    }
    return trouves;
}

// True when no engine holds the file: an engine locks its whole file
// (flock; exclusive in Super mode, shared in the others), and the exclusive
// lock tried here is given back at once. A lock on a descriptor of its own:
// a lock this process's engine holds is neither taken over nor released.
bool verrouLibre(const QString& fichier) {
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    ::close(fd);
    return libre;
}

} // namespace

QString CopierBaseDeTest(const QTemporaryDir& dossier) {
    return copier(CheminFichierBase(QStringLiteral(ROVANTIS_DOSSIER_BASE_TEST)), dossier);
}

QString CopierBaseInitiale(const QTemporaryDir& dossier) {
    return copier(CheminFichierBase(QStringLiteral(ROVANTIS_DOSSIER_BASE_TEST "/initiale")), dossier);
}

QString CopierBaseInitiale(const QTemporaryDir& dossier, int taillePage) {
    const QString initiale = CheminFichierBase(QStringLiteral(ROVANTIS_DOSSIER_BASE_TEST "/initiale"));
    if (!QFileInfo::exists(initiale)) {
        qWarning() << "no test database at" << initiale << "- run the tests through CTest (fixture \"base\")";
        return {};
    }
    return RestaurerAvecPages(initiale, dossier, taillePage);
}

QString RestaurerAvecPages(const QString& source, const QTemporaryDir& dossier, int taillePage) {
    // gbak reads a copy: the fixture's file may be read by other tests at the
    // same time, and the embedded engine would hold it while it runs.
    const QString copie = dossier.filePath(QStringLiteral("source.fdb"));
    const QString sauvegarde = dossier.filePath(QStringLiteral("sauvegarde.fbk"));
    const QString cible = CheminFichierBase(dossier.path());
    if (QFileInfo(source) == QFileInfo(cible)) {
        qWarning() << "cannot restore" << source << "over itself";
        return {};
    }
    QFile::remove(copie);
    QFile::remove(sauvegarde);
    QFile::remove(cible);
    if (!QFile::copy(source, copie)) {
        qWarning() << "cannot copy" << source << "to" << copie;
        return {};
    }
    QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
    const bool restauree =
        outilFirebird(QStringLiteral("gbak"), {QStringLiteral("-b"), copie, sauvegarde}) &&
        outilFirebird(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-p"),
                                               QString::number(taillePage), sauvegarde, cible});
    QFile::remove(copie);
    QFile::remove(sauvegarde);
    if (!restauree) return {};
    // As the fixture does: tests throw their copies away. A failure only costs time.
    outilFirebird(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), cible});
    return cible;
}

bool OuvrirBaseDeTest(Contexte& c, const QString& cheminFichier) {
    if (cheminFichier.isEmpty()) return false;
    const QString dossier = QFileInfo(cheminFichier).absolutePath();
    c.ConfigPosteCourant.NomServeur = ServeurLocal;
    c.ConfigPosteCourant.CheminDBase = dossier;
    c.CheminDBaseActif = dossier;
    c.ChaineConnexion = ConstruireChaineConnexion(ServeurLocal, dossier);
    ParametresConnexion p;
    p.fichier = cheminFichier;
    const QSqlError erreur = OuvrirConnexion(c.NomConnexion, p);
    if (erreur.isValid()) qWarning() << "cannot open" << cheminFichier << erreur.text();
    return !erreur.isValid();
}

void FermerBaseDeTest(Contexte& c) {
    FermerConnexion(c.NomConnexion);
}

QString LibererFichierBase(const QString& fichier, int delai) {
    const std::optional<IdentiteFichier> cible = identite(fichier);
    if (!cible) return {};
    // Through a server too: the server's process holds the file while this
    // one is attached.
    for (const QString& nom : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(nom, false);
        if (db.isOpen() && identite(db.databaseName()) == cible) db.close();
    }
    // The engine closes the file within the detach of its last attachment,
    // unless the database lingers (RDB$LINGER) or an attachment is left that
    // no connection shows: the driver drops a connection whose detach the
    // engine refused (a query of it still holding its transaction), and the
    // engine keeps the file until the process ends. Another process may be
    // on its way out (killed, not yet reaped). Waited for, then named.
    const QDeadlineTimer fin(delai);
    for (;;) {
        const QStringList propres = descripteursSur(QStringLiteral("self"), *cible);
        if (propres.isEmpty() && verrouLibre(fichier)) return {};
        if (fin.hasExpired()) {
            if (!propres.isEmpty())
                return QStringLiteral("%1 is still open in this process's engine (descriptor %2) %3 ms after "
                                      "its last connection closed")
                    .arg(fichier, propres.join(QStringLiteral(", ")))
                    .arg(delai);
            const QStringList autres = autresProcessus(*cible);
            return QStringLiteral("%1 is held by another engine: %2")
                .arg(fichier, autres.isEmpty() ? QStringLiteral("a process that cannot be seen")
                                               : autres.join(QStringLiteral("; ")));
        }
        QThread::msleep(10);
    }
}

ServeurDeTest ServeurFirebirdDeTest() {
    const QString dossier = QStringLiteral(ROVANTIS_DOSSIER_SERVEUR_TEST);
    ServeurDeTest s;
    const QString port = lire(dossier + QStringLiteral("/port"));
    if (port.isEmpty()) {
        s.raison = lire(dossier + QStringLiteral("/indisponible"));
        if (s.raison.isEmpty()) s.raison = QStringLiteral("the fixture \"serveur_firebird\" has not run");
        return s;
    }
    s.disponible = true;
    s.hote = QStringLiteral("127.0.0.1/") + port;
    s.motPasse = lire(dossier + QStringLiteral("/motpasse"));
    return s;
}

PosteVoisin::PosteVoisin(const QString& fichier, const QString& nom) {
    contexte.NomConnexion = nom;
    ouvert = OuvrirBaseDeTest(contexte, fichier);
}

PosteVoisin::~PosteVoisin() {
    FermerBaseDeTest(contexte);
}

bool PosteQuiTient::tenir(const QString& modification, const QVariantList& cles) {
    QSqlDatabase db = contexte.ConnexionDBase();
    if (!db.transaction()) return false;
    for (const QVariant& cle : cles) {
        QSqlQuery q(db);
        if (!q.prepare(modification)) return false;
        q.addBindValue(cle);
        if (!q.exec() || q.numRowsAffected() != 1) return false;
    }
    return true;
}

bool PosteQuiTient::terminer(bool valider) {
    QSqlDatabase db = contexte.ConnexionDBase();
    return valider ? db.commit() : db.rollback();
}

qint64 CataloguesLus(const QString& observateur, qint64 attachement) {
    QSqlDatabase db = QSqlDatabase::database(observateur);
    // A transaction left open would keep its picture for every later reading.
    if (!db.transaction()) throw ErreurSql(db.lastError());
    const QVariant n =
        ValeurSql(db,
                  "SELECT SUM(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS) FROM MON$ATTACHMENTS a"
                  " JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID"
                  " JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID"
                  " WHERE a.MON$ATTACHMENT_ID = ? AND t.MON$TABLE_NAME STARTING WITH 'RDB$'",
                  {attachement});
    if (!db.commit()) throw ErreurSql(db.lastError());
    return n.toLongLong();
}

void Attendre(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}
