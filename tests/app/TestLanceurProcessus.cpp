#include "app/ServicesBureau.h"
#include "core/OuvrirBureau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <thread>

namespace {

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The program runner that backup and restore use: a run that takes long can be
// stopped from its window, a short one shows none, and the programs it starts
// (nbackup, gfix, gbak) can be stopped with a plain kill although this program
// keeps the end signals blocked.
class TestLanceurProcessus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // As the program runs: the end signals blocked in every thread, and
        // here SIGHUP ignored as well, as under nohup.
        const sigset_t fin = SignauxFin();
        pthread_sigmask(SIG_BLOCK, &fin, nullptr);
        std::signal(SIGHUP, SIG_IGN);
    }
    void cleanupTestCase() { std::signal(SIGHUP, SIG_DFL); }

    // The started program's own signal state, read by that program itself:
    // no shell runs between the runner and the reading.
    void signauxFinRendus() {
        LanceurProcessusQt lanceur;
        const ResultatProcessus r = lanceur.executer(
            QStringLiteral("grep"),
            {QStringLiteral("-E"), QStringLiteral("^Sig(Blk|Ign):"), QStringLiteral("/proc/self/status")},
            QProcessEnvironment::systemEnvironment());
        QVERIFY2(r.reussi(), qPrintable(r.sortie));
        const QStringList lignes = r.sortie.split('\n');
        QCOMPARE(lignes.size(), 2);
        for (const QString& ligne : lignes) {
            const quint64 bits = ligne.section(':', 1).trimmed().toULongLong(nullptr, 16);
            for (int s : {SIGTERM, SIGINT, SIGHUP})
                QVERIFY2(!(bits & (1ull << (s - 1))), qPrintable(ligne));
        }
    }

    // A started program that waits ends at once on a plain SIGTERM from outside.
    void arretParKill() {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichierPid = dossier.filePath(QStringLiteral("pid"));
        std::atomic<pid_t> cible{0};
        std::thread tueur([&] {
            // Sent once the stand-in has become sleep, so that it reaches that
            // program and not the shell before it.
            for (int essai = 0; essai < 3000 && cible == 0; ++essai) {
                const pid_t pid = lire(fichierPid).trimmed().toInt();
                if (pid > 0 && lire(QStringLiteral("/proc/%1/comm").arg(pid)) == "sleep\n") {
                    cible = pid;
                    ::kill(pid, SIGTERM);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // Nothing forked before the exec: Debian's sh clears its signal mask
        // after each fork, which would hide what the runner gave it.
        LanceurProcessusQt lanceur;
        const ResultatProcessus r =
            lanceur.executer(QStringLiteral("sh"),
                             {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$1\"; exec sleep 30"),
                              QStringLiteral("sh"), fichierPid},
                             QProcessEnvironment::systemEnvironment());
        tueur.join();
        QVERIFY(cible != 0);
        QVERIFY(r.demarre);
        QCOMPARE(r.codeSortie, -1); // ended by the signal, not after its 30 s
    }

    void arretParLUsager() {
        LanceurProcessusQt lanceur;
        lanceur.attendreAvecFenetre(nullptr, QStringLiteral("Checking"), QStringLiteral("Stop"),
                                    QStringLiteral("You stopped it."));
        bool fenetreVue = false;
        QTimer arret;
        arret.setInterval(100);
        QObject::connect(&arret, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<QProgressDialog*>(w); f && f->isVisible()) {
                    fenetreVue = f->labelText() == QLatin1String("Checking");
                    if (auto* bouton = f->findChild<QPushButton*>()) bouton->click();
                }
        });
        arret.start();
        QElapsedTimer chrono;
        chrono.start();
        const ResultatProcessus r = lanceur.executer(QStringLiteral("sleep"), {QStringLiteral("60")},
                                                     QProcessEnvironment::systemEnvironment());
        QVERIFY(fenetreVue);
        QVERIFY(!r.demarre); // no verdict on the input of a stopped run
        QCOMPARE(r.sortie, QStringLiteral("You stopped it."));
        QVERIFY(chrono.elapsed() < 30000); // stopped, not waited for
    }

    void courtSansFenetre() {
        LanceurProcessusQt lanceur;
        lanceur.attendreAvecFenetre(nullptr, QStringLiteral("Checking"), QStringLiteral("Stop"),
                                    QStringLiteral("You stopped it."));
        const ResultatProcessus r = lanceur.executer(
            QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo fini; exit 3")},
            QProcessEnvironment::systemEnvironment());
        QVERIFY(r.demarre);
        QCOMPARE(r.codeSortie, 3);
        QCOMPARE(r.sortie, QStringLiteral("fini"));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(w));
    }

    void lentSansArretAttendJusquauBout() {
        LanceurProcessusQt lanceur;
        lanceur.attendreAvecFenetre(nullptr, QStringLiteral("Checking"), QStringLiteral("Stop"),
                                    QStringLiteral("You stopped it."));
        const ResultatProcessus r = lanceur.executer(
            QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 2; echo fini")},
            QProcessEnvironment::systemEnvironment());
        QVERIFY(r.reussi());
        QCOMPARE(r.sortie, QStringLiteral("fini"));
    }
};

QTEST_MAIN(TestLanceurProcessus)
#include "TestLanceurProcessus.moc"
