/*
 * Words the shared messages from the "FenetreListe" catalogue, which the reporting functions reach
 * through MessagerListe. A database error first goes through TexteErreurSql with the user's
 * language code, and the result is passed as the message's one argument. Nothing is kept between
 * calls.
 */
#include "MessagesListe.h"
#include "EnTransaction.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"

// The choice holds for `cle` alone, so ask again for each key: the window may word one message and
// not the next.
Messager MessagerDeCle(const Contexte& contexte, const Catalogue& fenetre, const QString& cle) {
    return fenetre.contient(cle) ? Messager(contexte, fenetre) : MessagerListe(contexte);
}

Messager MessagerListe(const Contexte& contexte) {
    return Messager(contexte, Catalogue::de(QStringLiteral("FenetreListe")));
}

void SignalerErreurLecture(const Contexte& contexte, const QString& erreur) {
    MessagerListe(contexte).afficher(QStringLiteral("msg.ErreurListe"), IconeMessage::Erreur,
                                     {TexteErreurSql(erreur, contexte.CodeLangue)});
}

void SignalerErreurLecture(const Contexte& contexte, const QSqlError& erreur) {
    MessagerListe(contexte).afficher(QStringLiteral("msg.ErreurListe"), IconeMessage::Erreur,
                                     {TexteErreurSql(erreur, contexte.CodeLangue)});
}

void SignalerOuvertureImpossible(const Contexte& contexte, const QSqlError& erreur) {
    MessagerListe(contexte).afficher(QStringLiteral("msg.DialogueIllisible"), IconeMessage::Erreur,
                                     {TexteErreurSql(erreur, contexte.CodeLangue)});
}

Droit VerifierDroit(Contexte& contexte, const QString& droit, const QString& echec) {
    try {
        // A right not granted falls past the catch to the refusal below; exceptions other than
        // ErreurSql reach the caller.
        if (DroitAccorde(contexte, droit)) return Droit::Accorde;
    } catch (const ErreurSql& e) {
        if (echec.isEmpty())
            SignalerOuvertureImpossible(contexte, e.erreur);
        else
            MessagerListe(contexte).afficher(echec, IconeMessage::Erreur,
                                             {TexteErreurSql(e.erreur, contexte.CodeLangue)});
        // Leaving here keeps a failed read from also being announced as a refusal.
        return Droit::Illisible;
    }
    MessagerListe(contexte).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
    return Droit::Refuse;
}

void SignalerEnregistrementAbsent(const Contexte& contexte, const EnregistrementAbsent& absent) {
    // The table name completes the key: "Client" would give "msg.Absent.Client", so a new table
    // needs its own catalogue entry.
    MessagerListe(contexte).afficher(QStringLiteral("msg.Absent.") + absent.table,
                                     IconeMessage::Avertissement);
}
