/*
 * Turns a catalogue key into a message in the context's language, has the context's message
 * service show it and hands back the answer. The two question helpers go through afficher and
 * reduce its answer to a bool, so the tests for a silent language or a missing service sit in one
 * place.
 */
#include "Messager.h"
#include "Langue.h"

QString TitreProduitMessage(const Contexte& contexte, const QString& codeLangue) {
    switch (BrancheLangue(codeLangue)) {
    case Langue::SER:
        return QStringLiteral("Kelvaro");
    case Langue::VIE:
        return QStringLiteral("Rovantis");
    default:
        return contexte.TitreApplication;
    }
}

QString Messager::titre(const QString& cle, IconeMessage icone) const {
    const QString code = contexte_.CodeLangue;
    QString genre;
    if (catalogue_.contient(cle + QStringLiteral(".title")))
        genre = catalogue_.texte(cle + QStringLiteral(".title"), code);
    else
        genre = icone == IconeMessage::Erreur          ? QStringLiteral("@erreur")
                : icone == IconeMessage::Avertissement ? QStringLiteral("@attention")
                                                       : QStringLiteral("@produit");
    if (genre == QLatin1String("@produit")) return TitreProduitMessage(contexte_, code);
    // The "@" is dropped to form the key: "@erreur" reads the row "titre.erreur" of the Commun
    // catalogue. Any other cell falls through and is itself the title.
    if (genre == QLatin1String("@attention") || genre == QLatin1String("@erreur"))
        return Catalogue::de(QStringLiteral("Commun")).texte(QStringLiteral("titre.") + genre.mid(1), code);
    return genre;
}

ReponseMessage Messager::afficher(const QString& cle, IconeMessage icone, const QStringList& arguments,
                                  BoutonsMessage boutons, ReponseMessage siMuet,
                                  std::optional<ReponseMessage> parDefaut) const {
    // A context without a message service is as silent as LA2, so the caller must choose a siMuet
    // it can act on.
    if (!LangueAvecTextes(contexte_.CodeLangue) || !contexte_.Messages) return siMuet;
    Message m;
    m.texte = catalogue_.texte(cle, contexte_.CodeLangue, arguments);
    m.titre = titre(cle, icone);
    m.icone = icone;
    m.boutons = boutons;
    m.parDefaut = parDefaut;
    return contexte_.Messages->montrer(m);
}

bool Messager::question(const QString& cle, const QStringList& arguments, ReponseMessage siMuet) const {
    return afficher(cle, IconeMessage::Question, arguments, BoutonsMessage::OuiNon, siMuet) ==
           ReponseMessage::Oui;
}

bool Messager::confirmerSuppression(const QString& cle, const QStringList& arguments) const {
    // The first Non is the answer when nothing can be shown, the second the default button.
    return afficher(cle, IconeMessage::Avertissement, arguments, BoutonsMessage::OuiNon, ReponseMessage::Non,
                    ReponseMessage::Non) == ReponseMessage::Oui;
}
