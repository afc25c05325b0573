/*
 * Puts the window under test and a plain label side by side in an MDI area and switches activation
 * between them. CliquerCadre works out where the style places a title bar button and sends real
 * mouse events there.
 */
#include "AireDeTravail.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>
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
    // The label was added last, so the window under test is activated explicitly.
    revenir();
    return true;
}

void AireDeTravail::quitter() {
    aire.setActiveSubWindow(autre_);
}

void AireDeTravail::revenir() {
    aire.setActiveSubWindow(cadre_);
}

void CliquerCadre(QMdiSubWindow* cadre, QStyle::SubControl partie) {
    QStyleOptionTitleBar options;
    options.initFrom(cadre);
    options.subControls = QStyle::SC_All;
    options.titleBarFlags = cadre->windowFlags();
    options.titleBarState = int(cadre->windowState());
    // The window draws its title bar inside a border of 4 pixels, at the
    // height the style gives it.
    const int bord = 4;
    const int hauteur = cadre->style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, cadre);
    // A window 200 pixels wide gives a title bar 192 wide, starting at (4, 4).
    options.rect = QRect(bord, bord, cadre->width() - 2 * bord, hauteur);
    const QPoint point =
        cadre->style()->subControlRect(QStyle::CC_TitleBar, &options, partie, cadre).center();
    // Sent, not left to the platform to deliver some time later.
    QMouseEvent survol(QEvent::MouseMove, point, cadre->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(cadre, &survol);
    QTest::mouseClick(cadre, Qt::LeftButton, {}, point);
}
