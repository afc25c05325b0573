/*
 * Counts how long the workstation has been idle and calls the lock function once the allowed delay
 * is used up, with a separate slow count for the lease payments. The event filter only raises a
 * flag; the activity tick turns that flag, or a moved pointer, into a reset of the idle count that
 * the lock tick advances. The timers stay stopped until demarrer() is called, and both callbacks
 * may be left unset.
 */
#include "Minuteries.h"
#include "core/FormatNombre.h"

#include "core/Contexte.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>

namespace {

constexpr int minutesParDefaut = 10;

bool estActivite(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<int> TicksAvantVerrouillage(const QString& delaiVerrouillage, bool securiteActive) {
    if (!securiteActive || delaiVerrouillage.trimmed() == QLatin1String("non")) return std::nullopt;
    const std::optional<double> minutes = NombreEnTete(delaiVerrouillage);
    // Text without a number, zero and negative numbers all give the ten default minutes, so 600
    // ticks.
    const double retenu = minutes && *minutes > 0 ? *minutes : minutesParDefaut;
    // Rounds to whole seconds: 1.5 minutes gives 90 ticks. The floor of 1 keeps a tiny delay such
    // as 0.001 from giving 0, which would lock at every tick.
    return qMax(1, static_cast<int>(retenu * 60.0 + 0.5));
}

Minuteries::Minuteries(const Contexte& contexte, QObject* parent) : QObject(parent), contexte_(contexte) {
    TimerVerifActivite.setObjectName(QStringLiteral("TimerVerifActivite"));
    TimerVerouillage.setObjectName(QStringLiteral("TimerVerouillage"));
    Tim_AjoutLocations.setObjectName(QStringLiteral("Tim_AjoutLocations"));
    TimerVerifActivite.setInterval(500);
    TimerVerouillage.setInterval(1000);
    Tim_AjoutLocations.setInterval(60000);
    connect(&TimerVerifActivite, &QTimer::timeout, this, &Minuteries::verifierActivite);
    connect(&TimerVerouillage, &QTimer::timeout, this, &Minuteries::verifierVerrouillage);
    connect(&Tim_AjoutLocations, &QTimer::timeout, this, &Minuteries::compterAjoutLocations);
    // Filtering on the application object shows this class the events of every window, not just
    // its own.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void Minuteries::demarrer() {
    TimerVerouillage.start();
    TimerVerifActivite.start();
    Tim_AjoutLocations.start();
}

bool Minuteries::eventFilter(QObject* objet, QEvent* evenement) {
    if (estActivite(evenement->type())) activiteVue_ = true;
    return QObject::eventFilter(objet, evenement);
}

void Minuteries::verifierActivite() {
    const QPoint position = QCursor::pos();
    // Comparing positions also catches pointer movement that sends the application no event.
    if (activiteVue_ || position != dernierePosition_) SecondesInactivite = 0;
    activiteVue_ = false;
    dernierePosition_ = position;
}

void Minuteries::verifierVerrouillage() {
    const std::optional<int> cible =
        TicksAvantVerrouillage(contexte_.ConfigPosteCourant.DelaiVerrouillage, contexte_.SecuriteActive);
    if (!cible) return;
    // "At least" rather than "equal": a delay shortened below the count already
    // reached locks at the next tick instead of waiting for new activity.
    if (SecondesInactivite < *cible) {
        ++SecondesInactivite;
        return;
    }
    // Restarts the count before locking, so the next call needs a full idle delay again. With a
    // target of 30, thirty ticks raise the count to 30 and the thirty-first arrives here.
    SecondesInactivite = 0;
    if (verrouiller) verrouiller();
}

void Minuteries::compterAjoutLocations() {
    // One tick a minute and 500 ticks make a call every 30,000 seconds, or 8 hours 20 minutes.
    if (++CompteurAjoutLocations < TicksEntreLocations) return;
    CompteurAjoutLocations = 0;
    if (ajouterLocations) ajouterLocations();
}
