/*
 * Records each message shown and answers it from a queue, without any dialog.
 */
#include "ServiceMessages.h"

// Each call uses up one scripted answer, whatever buttons the message offers; parDefaut plays no
// part.
ReponseMessage MessagesScriptes::montrer(const Message& message) {
    montres.append(message);
    if (!reponses_.isEmpty()) return reponses_.takeFirst();
    return message.boutons == BoutonsMessage::Ok || message.boutons == BoutonsMessage::OkAnnuler
               ? ReponseMessage::Ok
               : ReponseMessage::Oui;
}
