#pragma once

#include "core/Contexte.h"

#include <QDate>

class QWidget;

// A window that lends the context of its run to the shared boxes inside it:
// a box that must speak to the user (a date box refusing what was typed)
// finds there the language and the message service of the window it sits in.
class AvecContexte {
public:
    virtual ~AvecContexte() = default;
    virtual const Contexte& contexteFenetre() const = 0;
    // The day the window counts from, which its date boxes take as today.
    virtual QDate aujourdhuiFenetre() const { return QDate::currentDate(); }
};

// The context of the nearest window around `widget` that lends one; none
// outside such a window.
const Contexte* ContexteAutourDe(const QWidget* widget);
// The day of the nearest window around `widget` that lends a context; the
// clock's day outside such a window.
QDate AujourdhuiAutourDe(const QWidget* widget);
