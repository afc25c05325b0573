// A document handed to the desktop: the opener gets the path or address whole
// as one argument, runs in a session of its own (Ctrl+C in the program's
// terminal, or that terminal closing, must not end the spreadsheet started
// from it), and the end signals that this program keeps blocked reach it
// unblocked and at their default, so a plain kill or the end of the desktop
// session still stops it. Its status says whether a program took the
// document; one still running when the wait ends has not said (a web page
// or a document to look at counts as opened all the same).
#include "core/OuvrirBureau.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace {

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The masks of /proc/<pid>/status ("SigBlk", "SigIgn") as bits, signal n at bit n - 1.
quint64 masque(const QByteArray& statut, const QByteArray& champ) {
    for (const QByteArray& ligne : statut.split('\n'))
        if (ligne.startsWith(champ + ':'))
            return ligne.mid(champ.size() + 1).trimmed().toULongLong(nullptr, 16);
    return ~0ull;
}

} // namespace

class TestOuvrirBureau : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dossier_.isValid());
        // A stand-in opener first on the PATH: it writes its process id and
        // what it was given, then ends with the status $ISSUE or, for
        // "attendre", becomes a program that waits. Its signal state and
        // session are read from outside once it waits, and it forks nothing
        // before: Debian's sh blocks every signal around a fork and clears its
        // mask after it, so a reading taken from a command it forks could
        // catch either state.
        const QString opener = dossier_.filePath("xdg-open");
        QFile f(opener);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$$\" \"$#\" \"$1\" fin > \"$SORTIE\"\n"
                "[ \"$ISSUE\" = attendre ] && exec sleep 120\nexit \"$ISSUE\"\n");
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", (dossier_.path() + ":" + qgetenv("PATH")).toLocal8Bit());
        // As the program runs: the three signals blocked in every thread.
        const sigset_t fin = SignauxFin();
        pthread_sigmask(SIG_BLOCK, &fin, nullptr);
    }

    void ouvrir_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("attendu");
        const QString fichier = "/tmp/un dossier/Flotte \"2026\" $HOME ;rm -rf x.xlsx";
        QTest::newRow("local workbook") << QUrl::fromLocalFile(fichier) << fichier;
        QTest::newRow("address") << QUrl("https://example.org/a b?x=1&y=2")
                                 << "https://example.org/a%20b?x=1&y=2";
    }
    void ouvrir() {
        QFETCH(QUrl, url);
        QFETCH(QString, attendu);
        const QString sortie = dossier_.filePath(QTest::currentDataTag());
        qputenv("SORTIE", QFile::encodeName(sortie));
        qputenv("ISSUE", "attendre");
        // Still running once the wait is over: no answer, left running.
        QCOMPARE(RemettreAuBureau(url, std::chrono::milliseconds(300)), IssueOuverture::SansReponse);
        QTRY_VERIFY_WITH_TIMEOUT(lire(sortie).endsWith("\nfin\n"), 10000);
        const QStringList lignes = QString::fromLocal8Bit(lire(sortie)).split('\n');
        QCOMPARE(lignes.value(1), "1");
        QCOMPARE(lignes.value(2), attendu);

        const pid_t pid = lignes.value(0).toInt();
        QVERIFY(pid > 0);
        const QString proc = QStringLiteral("/proc/%1/").arg(pid);
        auto arret = qScopeGuard([pid] { ::kill(pid, SIGKILL); });
        QTRY_COMPARE_WITH_TIMEOUT(lire(proc + "comm"), QByteArray("sleep\n"), 10000);

        const QByteArray statut = lire(proc + "status");
        for (const char* champ : {"SigBlk", "SigIgn"})
            for (int s : {SIGTERM, SIGINT, SIGHUP})
                QVERIFY2(!(masque(statut, champ) & (1ull << (s - 1))),
                         qPrintable(QStringLiteral("signal %1 in %2 %3")
                                        .arg(s)
                                        .arg(champ)
                                        .arg(masque(statut, champ), 16, 16, QLatin1Char('0'))));

        // After the name in parentheses: state, parent, process group, session.
        const QByteArray stat = lire(proc + "stat");
        const QList<QByteArray> champs = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        QVERIFY2(champs.size() > 3, stat.constData());
        QCOMPARE(champs.at(3).toInt(), pid); // leads a session of its own...
        QCOMPARE(champs.at(2).toInt(), pid); // ...and its process group
        QVERIFY(champs.at(3).toInt() != ::getsid(0));
        QVERIFY(champs.at(2).toInt() != ::getpgrp());

        // A plain kill ends it, and it is reaped: no zombie is left behind.
        QCOMPARE(::kill(pid, SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(proc), 10000);
        arret.dismiss();
    }

    // xdg-open's status: 0 when a program took the document, 3 when no
    // program is there for it, 4 when the one found failed. It is reaped.
    void statut_data() {
        QTest::addColumn<QByteArray>("issue");
        QTest::addColumn<IssueOuverture>("attendue");
        QTest::newRow("handed over") << QByteArray("0") << IssueOuverture::Ouvert;
        QTest::newRow("no program for it") << QByteArray("3") << IssueOuverture::Refuse;
        QTest::newRow("the program failed") << QByteArray("4") << IssueOuverture::Refuse;
    }
    void statut() {
        QFETCH(QByteArray, issue);
        QFETCH(IssueOuverture, attendue);
        const QString sortie = dossier_.filePath(QStringLiteral("statut-") + QTest::currentDataTag());
        qputenv("SORTIE", QFile::encodeName(sortie));
        qputenv("ISSUE", issue);
        QCOMPARE(RemettreAuBureau(QUrl::fromLocalFile("/tmp/Flotte.xlsx")), attendue);
        QVERIFY(lire(sortie).endsWith("\nfin\n"));
        const pid_t pid = QString::fromLocal8Bit(lire(sortie)).section('\n', 0, 0).toInt();
        QVERIFY(pid > 0);
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
    }

    void rienALancer() {
        QCOMPARE(RemettreAuBureau(QUrl()), IssueOuverture::Refuse);
        QVERIFY(!OuvrirUrlBureau(QUrl()));
        const QByteArray chemin = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        QCOMPARE(RemettreAuBureau(QUrl("https://example.org")), IssueOuverture::Refuse);
        QVERIFY(!OuvrirUrlBureau(QUrl("https://example.org")));
        qputenv("PATH", chemin);
    }

    // A web page or a document to look at: an opener without an answer
    // counts as opened (it most likely runs the program itself), a refusal not.
    void documentSansReponse() {
        qputenv("SORTIE", QFile::encodeName(dossier_.filePath("document")));
        qputenv("ISSUE", "attendre");
        QVERIFY(OuvrirUrlBureau(QUrl("https://example.org"), std::chrono::milliseconds(300)));
        QTRY_VERIFY_WITH_TIMEOUT(lire(dossier_.filePath("document")).endsWith("\nfin\n"), 10000);
        ::kill(QString::fromLocal8Bit(lire(dossier_.filePath("document"))).section('\n', 0, 0).toInt(),
               SIGKILL);
    }

private:
    QTemporaryDir dossier_;
};

QTEST_GUILESS_MAIN(TestOuvrirBureau)
#include "TestOuvrirBureau.moc"
