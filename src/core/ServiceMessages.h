#pragma once

#include <QList>
#include <QString>
#include <optional>

enum class IconeMessage { Information, Avertissement, Erreur, Question };
enum class BoutonsMessage { Ok, OuiNon, OuiNonAnnuler, OkAnnuler };
enum class ReponseMessage { Ok, Oui, Non, Annuler };

struct Message {
    QString texte;
    QString titre;
    IconeMessage icone = IconeMessage::Information;
    BoutonsMessage boutons = BoutonsMessage::Ok;
    // The answer that Enter gives; none leaves the platform's choice.
    std::optional<ReponseMessage> parDefaut;
};

// Every message box of the application goes through this service, so that the
// language rules live in one place and tests can answer questions themselves.
class ServiceMessages {
public:
    virtual ~ServiceMessages() = default;
    virtual ReponseMessage montrer(const Message& message) = 0;
};

// For tests: records what was shown and gives the scripted answers in order
// (Ok / Oui when the script is empty).
class MessagesScriptes : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override;
    void repondre(ReponseMessage reponse) { reponses_.append(reponse); }

    QList<Message> montres;

private:
    QList<ReponseMessage> reponses_;
};
