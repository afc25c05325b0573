#pragma once

#include <QMdiSubWindow>
#include <QWidget>

// Closes a window of the work area: the frame that holds it when it has one.
inline void FermerFenetreEnfant(QWidget* fenetre) {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()))
        cadre->close();
    else
        fenetre->close();
}
