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
// are painted now instead, and the display is told before the work begins
// (the box's window taken away, the pointer, the new drawing: a display
// server hears of them only when the program next waits). Only events that
// are not the user's are handled meanwhile, so nothing the user does reaches
// the windows during the work.
struct SablierApresQuestion : Sablier {
    SablierApresQuestion() {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (fenetre->isVisible()) fenetre->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};
