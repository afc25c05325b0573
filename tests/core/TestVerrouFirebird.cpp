// The embedded engine's lock folder: made private to this user, and refused
// when someone else could have prepared it (its name in /tmp can be foreseen).
// The program and the scripts apply the same rule.
#include "core/Systeme.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder's mode bits, or -1 when it is not there.
int Mode(const QString& chemin) {
    struct stat etat {};
    if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0) return -1;
    return static_cast<int>(etat.st_mode & 07777);
}

// Prepares what the lock folder's name finds: nothing, a folder of this user
// with the given mode, a file, a link to a folder of this user, or a folder of
// another user.
bool Preparer(const QString& cas, const QString& chemin, const QString& ailleurs) {
    if (cas == "absent") return true;
    if (cas == "ouvert" || cas == "prive" || cas == "autre")
        if (::mkdir(QFile::encodeName(chemin).constData(), cas == "prive" ? 0700 : 0777) != 0 ||
            ::chmod(QFile::encodeName(chemin).constData(), cas == "prive" ? 0700 : 0777) != 0)
            return false;
    if (cas == "autre") return ::chown(QFile::encodeName(chemin).constData(), 65534, 65534) == 0;
    if (cas == "fichier") {
        QFile f(chemin);
        return f.open(QIODevice::WriteOnly);
    }
    if (cas == "lien") return QDir().mkpath(ailleurs) && QFile::link(ailleurs, chemin);
    return true;
}

} // namespace

class TestVerrouFirebird : public QObject {
    Q_OBJECT

    static void cas() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("missing: made private") << "absent" << true;
        QTest::newRow("ours, private") << "prive" << true;
        QTest::newRow("ours, open to others: narrowed") << "ouvert" << true;
        QTest::newRow("a file") << "fichier" << false;
        QTest::newRow("a link to a folder of ours") << "lien" << false;
        QTest::newRow("another user's") << "autre" << false;
    }

    static bool sautAutreUsager(const QString& cas) { return cas == "autre" && ::geteuid() != 0; }

private slots:
    void dossier_data() { cas(); }
    void dossier() {
        QFETCH(QString, cas);
        QFETCH(bool, accepte);
        if (sautAutreUsager(cas)) QSKIP("only root can give a folder to another user");
        QTemporaryDir racine;
        const QString chemin = racine.filePath("rovantis-fb");
        QVERIFY(Preparer(cas, chemin, racine.filePath("ailleurs")));
        const int avant = Mode(chemin);

        const QString refus = PreparerDossierVerrou(chemin);
        QCOMPARE(refus.isEmpty(), accepte);
        if (accepte)
            QCOMPARE(Mode(chemin), 0700);
        else
            QCOMPARE(Mode(chemin), avant); // a refused folder is left as it was
        if (cas == "autre") QVERIFY2(refus.contains("another user"), qPrintable(refus));
    }

    // scripts/firebird-env, sourced as the scripts do, with the lock folder
    // under XDG_RUNTIME_DIR: the same folders are accepted or refused.
    void script_data() { cas(); }
    void script() {
        QFETCH(QString, cas);
        QFETCH(bool, accepte);
        if (sautAutreUsager(cas)) QSKIP("only root can give a folder to another user");
        QTemporaryDir racine;
        const QString chemin = racine.filePath("rovantis-fb");
        QVERIFY(Preparer(cas, chemin, racine.filePath("ailleurs")));
        const int avant = Mode(chemin);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("FIREBIRD_LOCK");
        env.insert("XDG_RUNTIME_DIR", racine.path());
        QProcess bash;
        bash.setProcessEnvironment(env);
        bash.start("bash", {"-c", "set -euo pipefail; . \"$1\"; echo \"$FIREBIRD_LOCK\"", "bash",
                            qEnvironmentVariable("ROVANTIS_SOURCE") + "/scripts/firebird-env"});
        QVERIFY(bash.waitForFinished(30000));
        QCOMPARE(bash.exitCode() == 0, accepte);
        if (accepte) {
            QCOMPARE(QString::fromLocal8Bit(bash.readAllStandardOutput()).trimmed(), chemin);
            QCOMPARE(Mode(chemin), 0700);
        } else {
            QVERIFY(bash.readAllStandardError().contains("is not a folder of this user"));
            QCOMPARE(Mode(chemin), avant);
        }
    }
};

QTEST_GUILESS_MAIN(TestVerrouFirebird)
#include "TestVerrouFirebird.moc"
