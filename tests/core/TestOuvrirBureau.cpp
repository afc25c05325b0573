// A document handed to the desktop: the opener gets the path or address whole
// as one argument, and the end signals that this program keeps blocked reach
// it unblocked and at their default, so a program it starts ends with the session.
#include "core/OuvrirBureau.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <pthread.h>

class TestOuvrirBureau : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dossier_.isValid());
        // A stand-in opener first on the PATH: it writes what it was given and
        // the signal state it started with.
        const QString opener = dossier_.filePath("xdg-open");
        QFile f(opener);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$SORTIE.tmp\"\n"
            "grep -E '^Sig(Blk|Ign):' /proc/$$/status >> \"$SORTIE.tmp\"\nmv \"$SORTIE.tmp\" \"$SORTIE\"\n");
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", (dossier_.path() + ":" + qgetenv("PATH")).toLocal8Bit());
        // As the program runs: the three signals blocked in every thread.
        sigset_t fin;
        sigemptyset(&fin);
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&fin, s);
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
        QVERIFY(OuvrirUrlBureau(url));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sortie), 10000);
        QFile f(sortie);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lignes = QString::fromLocal8Bit(f.readAll()).split('\n');
        QCOMPARE(lignes.value(0), "1");
        QCOMPARE(lignes.value(1), attendu);
        for (const QString& ligne : lignes.mid(2)) {
            if (ligne.isEmpty()) continue;
            const quint64 bits = ligne.section(':', 1).trimmed().toULongLong(nullptr, 16);
            for (int s : {SIGTERM, SIGINT, SIGHUP})
                QVERIFY2(!(bits & (1ull << (s - 1))), qPrintable(ligne));
        }
    }

    void rienALancer() {
        QVERIFY(!OuvrirUrlBureau(QUrl()));
        const QByteArray chemin = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        QVERIFY(!OuvrirUrlBureau(QUrl("https://example.org")));
        qputenv("PATH", chemin);
    }

private:
    QTemporaryDir dossier_;
};

QTEST_GUILESS_MAIN(TestOuvrirBureau)
#include "TestOuvrirBureau.moc"
