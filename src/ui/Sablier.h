#pragma once

#include <QApplication>
#include <QWidget>

// The hourglass while a command works; the pointer comes back however it ends.
struct Sablier {
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

// The hourglass for the work a question just allowed (a delete). The box is
// closed, but the windows it stood over would be drawn again only once the
// work is over: the box would stay on screen, its answer seemingly lost. They
// are painted now instead; no event is handled, so nothing the user does
// meanwhile reaches the windows during the work.
struct SablierApresQuestion : Sablier {
    SablierApresQuestion() {
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (fenetre->isVisible()) fenetre->repaint();
    }
};
