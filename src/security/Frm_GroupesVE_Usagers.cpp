/*
 * Shows the users linked to one vehicle group and lets links be added or removed. The list is
 * loaded once, before the first show, so that the window can be sized to its content. Adding goes
 * through the user picker, which calls back to reload this list; removing takes the selected link
 * keys through a question, a rights check and one transaction, then reloads. The group number is
 * fixed at construction and filters the list's query.
 */
#include "Frm_GroupesVE_Usagers.h"
#include "AccesGroupes.h"
#include "Frm_SelUsager.h"

#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/Sablier.h"
#include "ui/TailleDialogue.h"
#include "ui/TextesFenetre.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Frm_GroupesVE_Usagers::Frm_GroupesVE_Usagers(Contexte& contexte, int groupe, QWidget* parent)
    : QDialog(parent), montrerSelection([](Frm_SelUsager& s) { s.exec(); }), contexte_(contexte),
      groupe_(groupe),
      liste_(new ListeDeclaree(contexte, DefinitionUsagersDuGroupe(), ListeDeclaree::Variante::Liee, this)),
      ajouter_(BoutonNomme(QStringLiteral("Cmd_Ajouter"), this)),
      supprimer_(BoutonNomme(QStringLiteral("Cmd_Supprimer"), this)) {
    setObjectName(QStringLiteral("Frm_GroupesVE_Usagers"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // The group is bound as a parameter of the list's condition, which keeps links of other groups
    // out of the list.
    liste_->conditionsFenetre = [this] {
        return QList<ConditionSql>{{QStringLiteral("ugNoGroupe = ?"), {groupe_}}};
    };
    for (int i = 0; i < 4; ++i)
        liste_->boite(i)->setMaxLength(i == 1 ? 150 : 50);
    auto* quitter = BoutonNomme(QStringLiteral("Cmd_Quitter"), this);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(liste_->compteur());
    disposition->addWidget(liste_->grille(), 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(liste_->cadreRecherche(), 1);
    for (QPushButton* b : {ajouter_, supprimer_, quitter})
        bas->addWidget(b, 0, Qt::AlignBottom);
    disposition->addLayout(bas);
    connect(ajouter_, &QPushButton::clicked, this, &Frm_GroupesVE_Usagers::Cmd_Ajouter_Click);
    connect(supprimer_, &QPushButton::clicked, this, &Frm_GroupesVE_Usagers::Cmd_Supprimer_Click);
    connect(quitter, &QPushButton::clicked, this, &QDialog::accept);
    // The Delete key does not pass through the button, so the button's enabled state is checked
    // here too, along with there being an active row.
    connect(liste_->grille(), &GrilleListe::toucheSupprimer, this, [this] {
        if (supprimer_->isEnabled() && liste_->grille()->ligneActive() >= 0) Cmd_Supprimer_Click();
    });
}

void Frm_GroupesVE_Usagers::setVisible(bool visible) {
    // Loaded first, it opens at the size its columns and texts need, within the screen.
    if (visible && !isVisible()) {
        // Loading has to come before the size is worked out. A window already given an explicit
        // size (WA_Resized) keeps it; otherwise it gets at least 720 by 420, more if its content
        // asks for it, and never more than the room available.
        charger();
        if (!testAttribute(Qt::WA_Resized))
            resize(QSize(720, 420).expandedTo(TailleSouhaitee(this)).boundedTo(PlaceDisponible(this)));
    }
    QDialog::setVisible(visible);
}

// Reached from setVisible and showEvent, and possibly from a caller before either; the flag lets
// only the first call do the work. It is raised before the work starts, so a call arriving during
// the load returns at once.
void Frm_GroupesVE_Usagers::charger() {
    if (charge_) return;
    charge_ = true;
    AppliquerTextes(this, liste_->catalogue(), QString());
    RefreshRequete(0, 1);
    liste_->SpreadVisual(true);
    AffLanguage(contexte_.CodeLangue.trimmed());
}

void Frm_GroupesVE_Usagers::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    charger();
}

void Frm_GroupesVE_Usagers::AffLanguage(const QString& langue) {
    AppliquerTextes(this, liste_->catalogue(), langue);
    liste_->SpreadVisual(false);
}

void Frm_GroupesVE_Usagers::RefreshRequete(int NoSeqAPointer, int NoRowAPointer) {
    liste_->RefreshRequete(NoSeqAPointer, NoRowAPointer);
}

// The picker lives on the stack, so montrerSelection must be done with it when it returns. One
// that could not read its data is reported and not shown.
void Frm_GroupesVE_Usagers::Cmd_Ajouter_Click() {
    Frm_SelUsager selection(
        contexte_, groupe_, [this] { RefreshRequete(0, 0); }, this);
    if (selection.erreurLecture()) {
        SignalerOuvertureImpossible(contexte_, *selection.erreurLecture());
        return;
    }
    montrerSelection(selection);
}

void Frm_GroupesVE_Usagers::Cmd_Supprimer_Click() {
    // These are link keys (ugNoSeq), not user keys, copied before the question so that what is
    // deleted is what was selected when the command began.
    const QVariantList liens = liste_->clesSelectionnees();
    // An empty selection may only mean that the list could not be read; that is reported first,
    // and the request to select rows appears only otherwise.
    if (liens.isEmpty()) {
        if (liste_->signalerSiIllisible()) return;
        MessagerDeCle(contexte_, liste_->catalogue(), QStringLiteral("msg.SelectionnerLignes"))
            .afficher(QStringLiteral("msg.SelectionnerLignes"), IconeMessage::Avertissement);
        return;
    }
    if (!MessagerListe(contexte_).confirmerSuppression(QStringLiteral("msg.Supprimer"))) return;
    // Checked after the question, just before the delete, so that the answer is as recent as
    // possible.
    if (VerifierDroit(contexte_, QStringLiteral("naCanEditSecurityFeatures"),
                      QStringLiteral("msg.EchecSuppression")) != Droit::Accorde)
        return;
    SablierApresQuestion sablier;
    // The active row is noted before the reload so that the list can come back near it. The
    // minimum is row 1: active 5 gives 5, active 0 or -1 gives 1.
    const int active = liste_->grille()->ligneActive();
    try {
        const QSqlDatabase db = contexte_.ConnexionDBase();
        // All the links go in one transaction, so an error on one of them leaves none removed; the
        // list is then not reloaded.
        EnTransaction(contexte_, [&] { RetirerLiensGroupe(db, liens); });
    } catch (const ErreurSql& e) {
        MessagerListe(contexte_).afficher(QStringLiteral("msg.EchecSuppression"), IconeMessage::Erreur,
                                          {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return;
    }
    RefreshRequete(0, qMax(active, 1));
}
