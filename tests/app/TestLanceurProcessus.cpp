#include "app/ServicesBureau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The program runner that the restore uses: a run that takes long can be
// stopped from its window, and a short one shows none.
class TestLanceurProcessus : public QObject {
    Q_OBJECT
private slots:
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
