/*
 * Climbs from a widget through its parents to the first that implements AvecContexte, beginning
 * with the widget itself; a null widget goes straight to the fallback.
 */
#include "AvecContexte.h"

#include <QWidget>

const Contexte* ContexteAutourDe(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* fenetre = dynamic_cast<const AvecContexte*>(w)) return &fenetre->contexteFenetre();
    return nullptr;
}

QDate AujourdhuiAutourDe(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* fenetre = dynamic_cast<const AvecContexte*>(w)) return fenetre->aujourdhuiFenetre();
    return QDate::currentDate();
}
