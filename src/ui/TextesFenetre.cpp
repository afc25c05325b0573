/*
 * Walks a window's object tree and gives each named object the texts its catalogue holds for one
 * language. TexteCatalogue looks a row up, and the walk passes what it finds to the setter that
 * suits the object's class. A row that gives nothing leaves the object's present text in place, so
 * a partly translated catalogue does no harm.
 */
#include "TextesFenetre.h"
#include "settings/Catalogue.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

std::optional<QString> TexteCatalogue(const Catalogue& catalogue, const QString& cle,
                                      const QString& codeLangue) {
    if (!catalogue.contient(cle)) return std::nullopt;
    if (codeLangue.isEmpty()) return catalogue.design(cle);
    return catalogue.texteLangue(cle, codeLangue);
}

namespace {

void appliquerLegende(QObject* objet, QWidget* fenetre, const QString& texte) {
    // The window itself is tested first, since its caption is its title; an object of a class not
    // listed here is ignored.
    if (objet == fenetre) {
        fenetre->setWindowTitle(texte);
    } else if (auto* label = qobject_cast<QLabel*>(objet)) {
        label->setText(texte);
    } else if (auto* bouton = qobject_cast<QAbstractButton*>(objet)) {
        bouton->setText(texte);
    } else if (auto* cadre = qobject_cast<QGroupBox*>(objet)) {
        cadre->setTitle(texte);
    } else if (auto* menu = qobject_cast<QMenu*>(objet)) {
        menu->setTitle(texte);
    } else if (auto* action = qobject_cast<QAction*>(objet)) {
        action->setText(texte);
    }
}

void appliquerBulle(QObject* objet, const QString& texte) {
    if (auto* widget = qobject_cast<QWidget*>(objet))
        widget->setToolTip(texte);
    else if (auto* action = qobject_cast<QAction*>(objet))
        action->setToolTip(texte);
}

void parcourir(QObject* objet, QWidget* fenetre, const Catalogue& catalogue, const QString& code) {
    const QString nom = objet->objectName();
    // An unnamed object has no rows, but its children are still visited: a plain container may
    // hold named controls.
    if (!nom.isEmpty()) {
        if (auto t = TexteCatalogue(catalogue, nom + QStringLiteral(".caption"), code))
            appliquerLegende(objet, fenetre, *t);
        if (auto t = TexteCatalogue(catalogue, nom + QStringLiteral(".tooltip"), code))
            appliquerBulle(objet, *t);
        if (auto* widget = qobject_cast<QWidget*>(objet))
            if (auto t = TexteCatalogue(catalogue, nom + QStringLiteral(".name"), code))
                widget->setAccessibleName(*t);
    }
    for (QObject* enfant : objet->children()) {
        auto* widget = qobject_cast<QWidget*>(enfant);
        // A menu is a window to Qt too, so without the QMenu exception its title and actions would
        // be skipped.
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue; // another window's texts
        parcourir(enfant, fenetre, catalogue, code);
    }
}

} // namespace

void AppliquerTextes(QWidget* fenetre, const Catalogue& catalogue, const QString& codeLangue) {
    // Trimmed so that a code of spaces only counts as empty and gives the design texts.
    parcourir(fenetre, fenetre, catalogue, codeLangue.trimmed());
}
