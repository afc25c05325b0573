#include "PlaceZone.h"

#include <algorithm>
#include <utility>

#include <QLayout>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

void RamenerDansZone(QMdiSubWindow* sous, QSize taille) {
    const QMdiArea* zone = sous->mdiArea();
    if (!zone) return;
    const QSize visible = zone->viewport()->size();
    if (!zone->isVisible() || visible.isEmpty()) return;    // the area has no size of its own yet
    if (sous->isMaximized() || sous->isMinimized()) return; // the area places those itself
    taille = taille.boundedTo(visible);
    if (taille != sous->size()) sous->resize(taille);
    sous->move(qBound(0, sous->x(), qMax(0, visible.width() - sous->width())),
               qBound(0, sous->y(), qMax(0, visible.height() - sous->height())));
}

void GarderDansZone(QMdiSubWindow* sous) {
    // The window's texts are set as it loads, when it is first shown: the
    // room it asks for then, not before, is the room it gets.
    QSize taille = sous->size();
    if (QWidget* contenu = sous->widget()) {
        // A nested frame tells its parent's layout that it needs more room
        // only once its own layout is done, which the event loop does later:
        // done here from the innermost out, the room asked is the one the
        // texts and rows set now, not the one of a layout done before them.
        QList<std::pair<int, QLayout*>> dispositions;
        for (QWidget* cadre : contenu->findChildren<QWidget*>()) {
            if (!cadre->layout() || cadre->isWindow()) continue;
            int profondeur = 0;
            for (const QWidget* w = cadre; w != contenu; w = w->parentWidget()) ++profondeur;
            dispositions.append({profondeur, cadre->layout()});
        }
        std::stable_sort(dispositions.begin(), dispositions.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [profondeur, disposition] : dispositions) disposition->activate();
        if (QLayout* disposition = contenu->layout()) disposition->activate();
        taille = taille.expandedTo(contenu->sizeHint() + (sous->size() - contenu->size()));
    }
    RamenerDansZone(sous, taille);
}
