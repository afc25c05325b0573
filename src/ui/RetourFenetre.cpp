#include "RetourFenetre.h"

#include <QMdiSubWindow>
#include <memory>

void SurRetourFenetre(QWidget* contenu, std::function<void()> action) {
    auto* cadre = qobject_cast<QMdiSubWindow*>(contenu->parentWidget());
    if (!cadre) return;
    // Left for another window of the area: the next activation is a return.
    auto quittee = std::make_shared<bool>(false);
    QObject::connect(cadre, &QMdiSubWindow::windowStateChanged, contenu,
                     [quittee](Qt::WindowStates avant, Qt::WindowStates apres) {
                         if (avant.testFlag(Qt::WindowActive) && !apres.testFlag(Qt::WindowActive))
                             *quittee = true;
                     });
    QObject::connect(cadre, &QMdiSubWindow::aboutToActivate, contenu, [quittee, action = std::move(action)] {
        if (!*quittee) return;
        *quittee = false;
        action();
    });
}
