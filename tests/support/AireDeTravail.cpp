#include "AireDeTravail.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

AireDeTravail::AireDeTravail(QWidget* fenetre) {
    aire.resize(1366, 768);
    cadre_ = aire.addSubWindow(fenetre);
    autre_ = aire.addSubWindow(new QLabel(QStringLiteral("other")));
}

bool AireDeTravail::montrer() {
    aire.show();
    QApplication::setActiveWindow(&aire);
    if (!QTest::qWaitForWindowActive(&aire)) return false;
    revenir();
    return true;
}

void AireDeTravail::quitter() {
    aire.setActiveSubWindow(autre_);
}

void AireDeTravail::revenir() {
    aire.setActiveSubWindow(cadre_);
}
