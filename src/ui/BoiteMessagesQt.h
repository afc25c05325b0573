#pragma once

#include "core/ServiceMessages.h"

class QWidget;

// The message service on screen: a modal message box over the active window.
class BoiteMessagesQt : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override;
};
