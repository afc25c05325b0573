#include "AgrandiPassager.h"

#include <QEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

namespace {

struct EtatCadre {
    QPointer<QMdiSubWindow> cadre;
    bool agrandi;
    QRect place; // when not maximised
};

// Watches the maximised window's frame and puts the area back as it found it
// when the frame is about to close, before the area hands the maximised state
// on to the window it activates next.
class GardeZone : public QObject {
public:
    GardeZone(QMdiArea* zone, QMdiSubWindow* passager) : QObject(passager), zone_(zone), passager_(passager) {
        active_ = zone->currentSubWindow();
        for (QMdiSubWindow* cadre : zone->subWindowList()) {
            if (cadre == passager) continue;
            etats_.append({cadre, cadre->isMaximized(), cadre->geometry()});
        }
        passager->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == passager_ && evenement->type() == QEvent::Close) rendreZone();
        return false;
    }

private:
    // Only while it is the window in front: a user who went on to another
    // window has made the area's state their own.
    void rendreZone() {
        if (!zone_ || zone_->currentSubWindow() != passager_) return;
        if (passager_->isMaximized()) passager_->showNormal();
        for (const EtatCadre& e : etats_) {
            if (!e.cadre || e.agrandi) continue;
            if (e.cadre->isMaximized()) e.cadre->showNormal();
            if (e.cadre->geometry() != e.place) e.cadre->setGeometry(e.place);
        }
        if (active_) zone_->setActiveSubWindow(active_);
        for (const EtatCadre& e : etats_)
            if (e.cadre && e.agrandi && !e.cadre->isMaximized()) e.cadre->showMaximized();
    }

    QPointer<QMdiArea> zone_;
    QMdiSubWindow* passager_;
    QPointer<QMdiSubWindow> active_;
    QList<EtatCadre> etats_;
};

} // namespace

QMdiSubWindow* AjouterAgrandiPassager(QMdiArea* zone, QWidget* fenetre) {
    QMdiSubWindow* cadre = zone->addSubWindow(fenetre);
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    new GardeZone(zone, cadre); // before the showing, which changes the others
    cadre->showMaximized();
    zone->setActiveSubWindow(cadre);
    return cadre;
}
