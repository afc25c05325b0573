#include "RetourFenetre.h"
#include "Sablier.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// Kept on the window: what FenetreRedemandee runs for it.
class RelaisRedemande : public QObject {
public:
    using QObject::QObject;
    std::function<void()> action;
};

} // namespace

void SurRetourFenetre(QWidget* contenu, std::function<void()> action) {
    SurRetourFenetre(contenu, std::function<void(bool)>([action = std::move(action)](bool) { action(); }));
}

void SurRetourFenetre(QWidget* contenu, std::function<void(bool apresFermeture)> action) {
    auto* cadre = qobject_cast<QMdiSubWindow*>(contenu->parentWidget());
    if (!cadre || !cadre->mdiArea()) return;
    // Left for another window of the area: the next activation is a return.
    // The frame is also made inactive while a message box or a dialog is in
    // front, and active again when it closes: that is no return (a list
    // that says it cannot be read would otherwise say it again at every OK).
    auto quittee = std::make_shared<bool>(false);
    // The window that was in front since: by the time this one is activated
    // again, a window being closed has already left the area's list.
    auto devant = std::make_shared<QPointer<QMdiSubWindow>>();
    auto parAutre = std::make_shared<bool>(false);
    auto revenir = [quittee, devant, parAutre, cadre, action = std::move(action)] {
        if (!*quittee) return;
        *quittee = false;
        // Left for a window now closed (gone, or out of the area's list).
        const bool apresFermeture =
            *parAutre && (devant->isNull() ||
                          (cadre->mdiArea() && !cadre->mdiArea()->subWindowList().contains(devant->data())));
        *parAutre = false;
        if (!apresFermeture) {
            action(false);
            return;
        }
        // The window closed is still on screen while the area activates the
        // next one: the reading, which can hold the program for seconds (a
        // server's machine gone), waits until it is gone, the area drawn
        // without it, under the busy pointer. What it tells comes after.
        QTimer::singleShot(0, cadre, [cadre, action] {
            if (QMdiArea* zone = cadre->mdiArea()) zone->repaint();
            const Sablier sablier;
            action(true);
        });
    };
    QObject::connect(cadre->mdiArea(), &QMdiArea::subWindowActivated, contenu,
                     [quittee, devant, parAutre, cadre](QMdiSubWindow* activee) {
                         if (activee && activee != cadre) {
                             *quittee = true;
                             *devant = activee;
                             *parAutre = true;
                         }
                     });
    // Minimised, the window was left as surely as for another one, though
    // the area may activate none meanwhile and may even keep it the active
    // one: brought back (restored from its title bar or its system menu, or
    // by its toolbar button or menu entry), it is a return.
    QObject::connect(cadre, &QMdiSubWindow::windowStateChanged, contenu,
                     [quittee, parAutre, cadre, revenir](Qt::WindowStates avant, Qt::WindowStates apres) {
                         if (apres & Qt::WindowMinimized) {
                             *quittee = true;
                             *parAutre = false;
                         } else if ((avant & Qt::WindowMinimized) && cadre->mdiArea() &&
                                    cadre->mdiArea()->activeSubWindow() == cadre) {
                             // Already the active one, it will not be activated again.
                             revenir();
                         }
                     });
    QObject::connect(cadre, &QMdiSubWindow::aboutToActivate, contenu, revenir);
    // Asked for again while active: a return, by the user, whatever came before.
    auto* relais = new RelaisRedemande(contenu);
    relais->action = [quittee, parAutre, revenir] {
        *quittee = true;
        *parAutre = false;
        revenir();
    };
}

void FenetreRedemandee(QWidget* contenu) {
    if (!contenu) return;
    // No meta-object of its own: findChildren would take any child for one.
    for (QObject* enfant : contenu->children()) {
        auto* relais = dynamic_cast<RelaisRedemande*>(enfant);
        if (!relais || !relais->action) continue;
        // The one relay, run from a copy and no further look at the window:
        // the action may show a box, in whose event loop the window may go,
        // and the relay and the other children with it.
        const std::function<void()> action = relais->action;
        action();
        return;
    }
}
