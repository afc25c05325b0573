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
    QObject::connect(cadre->mdiArea(), &QMdiArea::subWindowActivated, contenu,
                     [quittee, cadre](QMdiSubWindow* activee) {
                         if (activee && activee != cadre) *quittee = true;
                     });
    QObject::connect(cadre, &QMdiSubWindow::aboutToActivate, contenu, [quittee, action = std::move(action)] {
        if (!*quittee) return;
        *quittee = false;
        action();
    });
}
