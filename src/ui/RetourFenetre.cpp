#include "RetourFenetre.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

void SurRetourFenetre(QWidget* contenu, std::function<void()> action) {
    auto* cadre = qobject_cast<QMdiSubWindow*>(contenu->parentWidget());
    if (!cadre || !cadre->mdiArea()) return;
    // Left for another window of the area: the next activation is a return.
    // The frame is also made inactive while a message box or a dialog is in
    // front, and active again when it closes: that is no return (a list
    // that says it cannot be read would otherwise say it again at every OK).
    auto quittee = std::make_shared<bool>(false);
    auto revenir = [quittee, action = std::move(action)] {
        if (!*quittee) return;
        *quittee = false;
        action();
    };
    QObject::connect(cadre->mdiArea(), &QMdiArea::subWindowActivated, contenu,
                     [quittee, cadre](QMdiSubWindow* activee) {
                         if (activee && activee != cadre) *quittee = true;
                     });
    // Minimised, the window was left as surely as for another one, though
    // the area may activate none meanwhile and may even keep it the active
    // one: brought back (restored from its title bar or its system menu, or
    // by its toolbar button or menu entry), it is a return.
    QObject::connect(cadre, &QMdiSubWindow::windowStateChanged, contenu,
                     [quittee, cadre, revenir](Qt::WindowStates avant, Qt::WindowStates apres) {
                         if (apres & Qt::WindowMinimized) {
                             *quittee = true;
                         } else if ((avant & Qt::WindowMinimized) && cadre->mdiArea() &&
                                    cadre->mdiArea()->activeSubWindow() == cadre) {
                             // Already the active one, it will not be activated again.
                             revenir();
                         }
                     });
    QObject::connect(cadre, &QMdiSubWindow::aboutToActivate, contenu, revenir);
}
