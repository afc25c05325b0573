#include "RelectureDetail.h"
#include "GrilleListe.h"
#include "ListeDeclaree.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

RelectureDetail::RelectureDetail(ListeDeclaree* liste, std::function<void()> relireFiche, QObject* parent)
    : QObject(parent), liste_(liste), relireFiche_(std::move(relireFiche)) {
    liste_->grille()->viewport()->installEventFilter(this);
    connect(liste_->grille(), &QAbstractItemView::clicked, this, [this] {
        if (std::exchange(relireAuClic_, false)) relire();
    });
}

void RelectureDetail::suivreOnglets(QTabWidget* onglets) {
    onglets_ = onglets;
    onglets_->tabBar()->installEventFilter(this);
    // Any tab shown, a page without records included, brings back a pane a
    // failure left blank.
    connect(onglets_, &QTabWidget::currentChanged, this, [this] { relireFiche(); });
}

void RelectureDetail::suivrePage(QWidget* page, QWidget* zone, std::function<bool()> echouee,
                                 std::function<void()> relire) {
    pages_.append({page, zone, std::move(echouee), std::move(relire)});
    zone->installEventFilter(this);
}

bool RelectureDetail::aRelire() const {
    return ficheIllisible_ > 0 || std::any_of(pages_.cbegin(), pages_.cend(), [](const Page& p) {
               return p.page->isVisible() && p.echouee();
           });
}

void RelectureDetail::relire() {
    if (!liste_) return;
    // An empty list read again shows its first record, and that record's tabs.
    if (liste_->signalerSiIllisible()) return;
    if (relireFiche()) return;
    for (const Page& p : std::as_const(pages_))
        if (p.page->isVisible() && p.echouee()) p.relire();
}

bool RelectureDetail::relireFiche() {
    if (ficheIllisible_ <= 0 || !liste_) return false;
    const int ligne = liste_->grille()->ligneActive();
    if (ligne < 0 || liste_->cleLigne(ligne).toInt() != ficheIllisible_) return false;
    relireFiche_();
    return true;
}

bool RelectureDetail::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    // Only clicks matter; the widgets watched are also heard of while the
    // window takes them down, its list already gone.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) || !liste_)
        return QObject::eventFilter(objet, evenement);
    const auto position = [evenement] { return static_cast<QMouseEvent*>(evenement)->position().toPoint(); };
    if (objet == liste_->grille()->viewport() && type == QEvent::MouseButtonPress) {
        // A click on the row already active changes no row, so the list does
        // not show it again: what it left unread is read here. A click that
        // moves to another row is shown by the list itself.
        const int ligne = liste_->grille()->rowAt(position().y());
        relireAuClic_ = aRelire() && ligne >= 0 && ligne == liste_->grille()->ligneActive();
    }
    if (onglets_ && objet == onglets_->tabBar()) {
        // The header of the tab on screen clicked: the user looks at it again.
        QTabBar* barre = onglets_->tabBar();
        if (type == QEvent::MouseButtonPress)
            enteteCourantPresse_ =
                barre->tabAt(position()) >= 0 && barre->tabAt(position()) == barre->currentIndex();
        if (type == QEvent::MouseButtonRelease && std::exchange(enteteCourantPresse_, false) &&
            barre->tabAt(position()) == barre->currentIndex())
            relire();
    }
    // A click into a grid its last read left empty asks for its rows: on the
    // release, so that a box it raises comes after the mouse is let go.
    if (type == QEvent::MouseButtonRelease &&
        std::any_of(pages_.cbegin(), pages_.cend(), [objet](const Page& p) { return p.zone == objet; }))
        relire();
    return QObject::eventFilter(objet, evenement);
}
