#pragma once

#include "Catalogue.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"

// Shows the messages of one window in the workstation's language through the
// context's message service. Each message is a catalogue key: its text in the
// row `cle`, its title in the row `cle.title`. A title cell may name a kind of
// title: "@attention", "@erreur" (a word of the language) or "@produit" (the
// product title: TitreApplication, "Kelvaro" in Serbian, "Rovantis" in
// Vietnamese). Without a title row, warnings and errors get their word and
// notices the product title.
//
// With "LA2" or an unknown code nothing is shown and the call returns
// `siMuet`: the command goes on or stops as it would after the message.
class Messager {
public:
    Messager(const Contexte& contexte, const Catalogue& catalogue)
        : contexte_(contexte), catalogue_(catalogue) {}

    ReponseMessage afficher(const QString& cle, IconeMessage icone, const QStringList& arguments = {},
                            BoutonsMessage boutons = BoutonsMessage::Ok,
                            ReponseMessage siMuet = ReponseMessage::Ok,
                            std::optional<ReponseMessage> parDefaut = std::nullopt) const;

    // A Yes/No question; silent codes give `siMuet` (No unless told otherwise).
    bool question(const QString& cle, const QStringList& arguments = {},
                  ReponseMessage siMuet = ReponseMessage::Non) const;

    // A delete question (warning icon, Yes/No): No is the default answer, so
    // that Enter or a hurried click deletes nothing; silent codes answer No.
    bool confirmerSuppression(const QString& cle, const QStringList& arguments = {}) const;

    QString titre(const QString& cle, IconeMessage icone) const;

private:
    const Contexte& contexte_;
    const Catalogue& catalogue_;
};

// The product title as messages carry it in `codeLangue`.
QString TitreProduitMessage(const Contexte& contexte, const QString& codeLangue);
