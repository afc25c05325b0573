// A program this one starts gets its standard input, output and error and
// nothing else of it: not the database file, the engine's lock files or its
// message file, which the embedded engine opens without close-on-exec. A
// browser or spreadsheet that the desktop's opener started, still open after
// this program has ended, would otherwise keep the database closed to the
// next start and to gfix.
//
// Each launcher runs a stand-in placed alone on the PATH that leaves behind a
// program still running once the stand-in has returned, as a browser or a
// spreadsheet does. Its descriptors are listed, and the database is then
// opened by another process while that program lives.
#include "BaseDeTest.h"
#include "app/Sauvegarde.h"
#include "app/ServicesBureau.h"
#include "core/Contexte.h"
#include "core/OuvrirBureau.h"
#include "core/Systeme.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <linux/close_range.h>
#include <unistd.h>

using Lancement = std::function<void()>;
Q_DECLARE_METATYPE(Lancement)

namespace {

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The open descriptors of process `pid`, each with what it names.
QMap<int, QString> descripteurs(pid_t pid) {
    QMap<int, QString> liste;
    const QString dossier = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& nom : QDir(dossier).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        liste.insert(nom.toInt(), QFile::symLinkTarget(dossier + QLatin1Char('/') + nom));
    return liste;
}

// A stand-in for a tool or the desktop's opener: it starts a program that
// outlives it, writes that program's id to $RESTE, as xdg-mime names a
// spreadsheet program, and ends with success. The
// program left behind reads nothing and writes nowhere of ours, as a browser
// started by the opener.
const char* const doublure = "#!/bin/sh\n"
                             "/bin/sleep 120 </dev/null >/dev/null 2>&1 &\n"
                             "echo $! > \"$RESTE.tmp\" && /bin/mv \"$RESTE.tmp\" \"$RESTE\"\n"
                             "[ \"${0##*/}\" = xdg-mime ] && echo tableur.desktop\n"
                             "exit 0\n";

} // namespace

class TestDescripteursLances : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(PreparerVerrouFirebird().isEmpty());
        QVERIFY(doublures_.isValid());
        for (const char* nom : {"xdg-open", "nbackup", "xdg-mime"}) {
            QFile f(doublures_.filePath(QString::fromLatin1(nom)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(doublure);
            f.close();
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // The stand-ins alone: no spreadsheet program of the machine found
        // first, no real tool or opener run.
        chemin_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(doublures_.path()));
    }
    void cleanupTestCase() { qputenv("PATH", chemin_); }

    void seulsLesFluxStandard_data() {
        QTest::addColumn<Lancement>("lancer");
        QTest::newRow("desktop opener (help, workbook, mail)")
            << Lancement([] { RemettreAuBureau(QUrl::fromLocalFile(QStringLiteral("/tmp/Flotte.xlsx"))); });
        QTest::newRow("tool of the backup") << Lancement([] {
            LanceurProcessusQt lanceur;
            lanceur.executer(ProgrammeNbackup(), {QStringLiteral("-F"), QStringLiteral("/tmp/copie.fdb")},
                             QProcessEnvironment::systemEnvironment());
        });
        QTest::newRow("spreadsheet program lookup") << Lancement([] { ExcelInstalle(); });
    }
    void seulsLesFluxStandard() {
        QFETCH(Lancement, lancer);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = CopierBaseDeTest(dossier);
        QVERIFY(!fichier.isEmpty());
        const QString reste = dossier.filePath(QStringLiteral("reste"));
        qputenv("RESTE", QFile::encodeName(reste));

        pid_t pid = 0;
        // The program left behind never outlives the test.
        auto arret = qScopeGuard([&pid] {
            if (pid > 0) ::kill(pid, SIGKILL);
        });
        {
            Contexte contexte;
            QVERIFY(OuvrirBaseDeTest(contexte, fichier));
            QVERIFY(
                QSqlQuery(contexte.ConnexionDBase()).exec(QStringLiteral("SELECT COUNT(*) FROM Vehicules")));
            lancer();
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(reste), 30000);
            pid = lire(reste).trimmed().toInt();
            QVERIFY(pid > 0);
            QTRY_COMPARE_WITH_TIMEOUT(lire(QStringLiteral("/proc/%1/comm").arg(pid)), QByteArray("sleep\n"),
                                      30000);
            // The program left behind opens files of its own while it starts
            // (the loader its libraries, then its locale) and closes them
            // before it sleeps: its descriptors are read once it sleeps.
            const auto endormi = [pid] {
                if (lire(QStringLiteral("/proc/%1/wchan").arg(pid)).contains("nanosleep")) return true;
                const QByteArray appel = lire(QStringLiteral("/proc/%1/syscall").arg(pid));
                return appel.startsWith("230 ") || appel.startsWith("35 ");
            };
            QTRY_VERIFY2_WITH_TIMEOUT(endormi(),
                                      "the program left behind never sleeps, or this system "
                                      "tells neither its kernel wait nor its system call",
                                      30000);
            const QMap<int, QString> ouverts = descripteurs(pid);
            QString vus;
            for (auto it = ouverts.cbegin(); it != ouverts.cend(); ++it)
                vus += QStringLiteral("\n  %1 -> %2").arg(it.key()).arg(it.value());
            QVERIFY2(ouverts.keys() == QList<int>({0, 1, 2}), qPrintable(vus));
            FermerBaseDeTest(contexte);
        }

        // This program has let the database go; the one left behind still
        // runs. The engine of another process reads the whole file, as the
        // next start of this program would open it.
        const QString tenu = LibererFichierBase(fichier);
        QVERIFY2(tenu.isEmpty(), qPrintable(tenu));
        QVERIFY(QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.setProgram(QStandardPaths::findExecutable(QStringLiteral("gfix"), {QStringLiteral("/usr/bin")}));
        gfix.setArguments({QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                           QStringLiteral("SYSDBA"), fichier});
        // What this test holds of the engine is not given to it either.
        gfix.setChildProcessModifier([] { ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC); });
        gfix.start();
        QVERIFY2(gfix.waitForFinished(120000), qPrintable(gfix.errorString()));
        const QString sortie = QString::fromLocal8Bit(gfix.readAll());
        QVERIFY2(gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0, qPrintable(sortie));
        QVERIFY2(!sortie.contains(QStringLiteral("errors")), qPrintable(sortie));
    }

private:
    QTemporaryDir doublures_;
    QByteArray chemin_;
};

QTEST_GUILESS_MAIN(TestDescripteursLances)
#include "TestDescripteursLances.moc"
