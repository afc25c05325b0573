/*
 * Lets the user pick people from a list and links them to one vehicle group. The constructor reads
 * the group's code, which AffLanguage() puts in the title and the heading. On a choice, choisir()
 * collects the users' keys, links them in one transaction and then calls the opener's apresAjout_.
 */
#include "Frm_SelUsager.h"
#include "AccesGroupes.h"

#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/MessagesListe.h"
#include "ui/Sablier.h"
#include "ui/SourceListe.h"
#include "ui/TextesFenetre.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Frm_SelUsager::Frm_SelUsager(Contexte& contexte, int groupe, std::function<void()> apresAjout,
                             QWidget* parent)
    : FenetreSelection(contexte, DefinitionSelUsager(), parent), groupe_(groupe),
      apresAjout_(std::move(apresAjout)), definition_(new QLabel(this)) {
    definition_->setObjectName(QStringLiteral("Lbl_DefListe"));
    definition_->setWordWrap(true);
    if (auto* disposition = qobject_cast<QVBoxLayout*>(layout())) disposition->insertWidget(0, definition_);
    liste()->compteur()->hide();
    for (int i = 0; i < 4; ++i)
        liste()->boite(i)->setMaxLength(i == 1 ? 150 : 50);
    try {
        // If this read is refused, code_ stays empty and the constructor still completes; the
        // error is kept for the opener to test before showing the window.
        code_ = CodeGroupe(contexte.ConnexionDBase(), groupe);
    } catch (const ErreurSql& e) {
        // The opener says it and does not open the picker (erreurLecture).
        erreurLecture_ = e.erreur;
    }
}

void Frm_SelUsager::AffLanguage(const QString& langue) {
    FenetreSelection::AffLanguage(langue);
    const Catalogue& textes = liste()->catalogue();
    // The Vietnamese title names no group.
    if (auto titre = TexteCatalogue(textes, QStringLiteral("Frm_SelUsager.caption"), langue))
        setWindowTitle(Catalogue::remplir(*titre, {code_}));
    if (auto texte = TexteCatalogue(textes, QStringLiteral("Lbl_DefListe.caption"), langue))
        definition_->setText(texte->arg(code_));
}

void Frm_SelUsager::showEvent(QShowEvent* evenement) {
    FenetreSelection::showEvent(evenement);
    liste()->boite(0)->setFocus();
}

// Returns true once the links are written; a missing right, a vanished record or an SQL error is
// reported and gives false.
bool Frm_SelUsager::choisir(const QList<int>& lignes) {
    if (VerifierDroit(contexte_, QStringLiteral("naCanEditSecurityFeatures"),
                      QStringLiteral("msg.EchecEnregistrement")) != Droit::Accorde)
        return false;
    QVariantList usagers;
    // Column 4 is taken as the user's key, so DefinitionSelUsager() must keep it at that index.
    for (int ligne : lignes)
        usagers << liste()->source()->valeur(ligne, 4);
    Sablier sablier;
    try {
        const QSqlDatabase db = contexte_.ConnexionDBase();
        EnTransaction(contexte_, [&] { LierUsagersAuGroupe(db, groupe_, usagers); });
    } catch (const EnregistrementAbsent& absent) {
        SignalerEnregistrementAbsent(contexte_, absent);
        return false;
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecEnregistrement"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return false;
    }
    // Called after the transaction, so that the opener reads the new links. An empty function may
    // be given, and calling it would throw.
    if (apresAjout_) apresAjout_();
    return true;
}
