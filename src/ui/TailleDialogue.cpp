#include "TailleDialogue.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// Fixes the form's size again each time its layout asks for room.
class TailleDuContenu : public QObject {
public:
    explicit TailleDuContenu(QWidget* formulaire) : QObject(formulaire), formulaire_(formulaire) {}

    void ajuster() const {
        if (!formulaire_->layout()) return; // nothing laid out yet
        const QSize taille = TailleSouhaitee(formulaire_);
        if (formulaire_->minimumSize() != taille || formulaire_->maximumSize() != taille)
            formulaire_->setFixedSize(taille);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == formulaire_ &&
            (evenement->type() == QEvent::LayoutRequest || evenement->type() == QEvent::Show ||
             evenement->type() == QEvent::WindowTitleChange)) {
            // The layout takes its new measures first.
            if (QLayout* disposition = formulaire_->layout()) disposition->activate();
            ajuster();
        }
        return false;
    }

private:
    QWidget* formulaire_;
};

} // namespace

QSize PlaceDisponible(const QWidget* fenetre) {
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Not known before the window is shown: the style's own measure of a
    // title bar, and a border on each side.
    const int titre = fenetre->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenetre);
    const int bord = 2 * fenetre->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, fenetre);
    return ecran->availableGeometry().size() - QSize(bord, titre + bord);
}

int LargeurTitre(const QWidget* fenetre) {
    const QString titre = fenetre->windowTitle();
    if (titre.isEmpty()) return 0;
    // The window manager draws the title in its own font; Qt's measure of a
    // title bar's font is the nearest known, the window's own the fallback.
    QFont police = QApplication::font("QMdiSubWindowTitleBar");
    if (police.pointSizeF() < fenetre->font().pointSizeF()) police = fenetre->font();
    police.setBold(true); // many window managers draw the active title bold
    const QStyle* style = fenetre->style();
    const int barre = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenetre);
    const int bord = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, fenetre);
    // The window's icon and three buttons (minimise, maximise, close), each
    // about as wide as the bar is high, and a margin each side of the text.
    const int boutons = 4 * barre;
    const int marges = 2 * bord + 2 * QFontMetrics(police).averageCharWidth() + 16;
    return QFontMetrics(police).horizontalAdvance(titre) + boutons + marges;
}

QSize TailleSouhaitee(const QWidget* fenetre) {
    const QSize minimum = fenetre->minimumSizeHint();
    QSize souhaitee = fenetre->sizeHint().expandedTo(minimum);
    // A title the window manager would cut names the dialog for nobody.
    souhaitee.setWidth(qMax(souhaitee.width(), LargeurTitre(fenetre)));
    QSize taille = souhaitee.boundedTo(PlaceDisponible(fenetre)).expandedTo(minimum);
    if (const QLayout* disposition = fenetre->layout(); disposition && disposition->hasHeightForWidth())
        taille.setHeight(qMax(taille.height(), disposition->totalHeightForWidth(taille.width())));
    return taille;
}

void GarderTailleDuContenu(QWidget* formulaire) {
    auto* taille = new TailleDuContenu(formulaire);
    formulaire->installEventFilter(taille);
    taille->ajuster();
}
