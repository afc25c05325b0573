#pragma once

#include "core/ServiceMessages.h"

#include <QString>

class QWidget;

// The text with a break allowed (a zero-width space) inside every word too
// long for a line: after each path separator, underscore, hyphen or dot, and
// every `longueurMax` characters where there is none. A message box wraps only
// between words and cuts what does not fit, so a long path or an engine's
// message joined to one would otherwise lose its end at the box's edge.
QString TexteCoupable(const QString& texte, int longueurMax = 40);

// The message service on screen: a modal message box over the active window.
class BoiteMessagesQt : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override;
};
