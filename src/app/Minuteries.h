#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

struct Contexte;

// Ticks of the lock check after which an idle workstation locks; nothing when
// it never locks (user management off, or the delay "non"). A delay that is not
// a positive number of minutes counts as the default ten minutes, so that a
// mistyped value neither locks at every tick nor turns the lock off.
std::optional<int> TicksAvantVerrouillage(const QString& delaiVerrouillage, bool securiteActive);

// The main window's timed work: the activity watcher, the inactivity lock and
// the slow timer of the automatic lease payments. Activity is every key and
// mouse event the application receives, plus any movement of the pointer.
class Minuteries : public QObject {
    Q_OBJECT
public:
    explicit Minuteries(const Contexte& contexte, QObject* parent = nullptr);

    static constexpr int TicksEntreLocations = 500;

    // Starts the three timers in the order of the start-up.
    void demarrer();

    // One tick of each timer; the timers call them, tests may too.
    void verifierActivite();
    void verifierVerrouillage();
    void compterAjoutLocations();

    QTimer TimerVerifActivite;
    QTimer TimerVerouillage;
    QTimer Tim_AjoutLocations;

    int SecondesInactivite = 0;
    qint16 CompteurAjoutLocations = 0;

    // What the lock and the lease timer do; set by the main window.
    std::function<void()> verrouiller;
    std::function<void()> ajouterLocations;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    const Contexte& contexte_;
    bool activiteVue_ = false;
    QPoint dernierePosition_;
};
