#pragma once

#include "core/Contexte.h"

class QWidget;

// A window that lends the context of its run to the shared boxes inside it:
// a box that must speak to the user (a date box refusing what was typed)
// finds there the language and the message service of the window it sits in.
class AvecContexte {
public:
    virtual ~AvecContexte() = default;
    virtual const Contexte& contexteFenetre() const = 0;
};

// The context of the nearest window around `widget` that lends one; none
// outside such a window.
const Contexte* ContexteAutourDe(const QWidget* widget);
