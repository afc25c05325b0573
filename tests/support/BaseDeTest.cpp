#include "BaseDeTest.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtDebug>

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
