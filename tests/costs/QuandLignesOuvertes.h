#pragma once

#include "costs/FenetreLignesFrais.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `action` on the cost-line window as soon as the dialog shows it: the
// window waits for the user in its own loop. The watch ends with the value
// returned, so that a window that never opened leaves no watch to a later case.
inline std::unique_ptr<QTimer> QuandLignesOuvertes(std::function<void(FenetreLignesFrais&)> action,
                                                   bool* vue) {
    auto minuterie = std::make_unique<QTimer>();
    minuterie->setInterval(10);
    QTimer* m = minuterie.get();
    QObject::connect(m, &QTimer::timeout, [m, action, vue] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FenetreLignesFrais*>(w); f && f->isVisible()) {
                m->stop();
                *vue = true;
                action(*f);
                return;
            }
    });
    minuterie->start();
    return minuterie;
}
