/*
 * Shows the vehicle groups in one grid and the members of the current group in a second one.
 * UpdateData turns the active row into groupe_ and NoRef, and the members grid filters on NoRef,
 * so NoRef has to be set before that grid is refreshed. Adding and removing members both check the
 * edit right and the access to the group again before acting. Both come back through UpdateData,
 * the picker by a callback and the removal by a direct call.
 */
#include "Frm_GroupeVehicules.h"
#include "Frm_GroupeVehiculesAjoutModif.h"
#include "Frm_SelVehicule.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "core/TitreVehicule.h"
#include "db/Connexion.h"
#include "settings/Messager.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/Sablier.h"
#include "ui/SourceListe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DefinitionListe DefinitionGroupeVehicules() {
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_GroupeVehicules");
    d.depuis = QStringLiteral("GroupeVehicules");
    // The last column has neither width nor sort: it carries the key that cleLigne returns for a
    // row.
    d.colonnes = {
        {.expression = "gvCode", .largeur = 11.1, .tri = "gvCode", .champ = "gvCode"},
        {.expression = "gvDescription", .largeur = 21, .tri = "gvDescription", .champ = "gvDescription"},
        {.expression = "gvNoSeq"},
    };
    // Box and label numbers cross: Txt_Rech(0), the code, goes with Lbl_Rech(1), and Txt_Rech(1)
    // with Lbl_Rech(0).
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_Rech(1)", .expression = "gvCode"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_Rech(0)", .expression = "gvDescription"},
    };
    d.table = QStringLiteral("GroupeVehicules");
    d.cle = QStringLiteral("gvNoSeq");
    // A deleted group frees its vehicles and takes its users' access with it,
    // in the delete's transaction: nothing is left pointing at a group that is gone.
    d.suppressionsLiees = {{"DetailGroupeVE", "dgvNoGroupeVE", {}}, {"UsagersGroupes", "ugNoGroupe", {}}};
    d.droits = {"naCanCreateGroupesVehicules", "naCanEditGroupesVehicules", "naCanDeleteGroupesVehicules"};
    return d;
}

DefinitionListe DefinitionVehiculesDuGroupe() {
    DefinitionListe d;
    d.nom = QStringLiteral("VehiculesDuGroupe");
    // One row per membership, and the inner join leaves out a membership whose vehicle does not
    // exist.
    d.depuis = QStringLiteral("DetailGroupeVE JOIN Vehicules ON veNoSeq = dgvNoVehicule");
    // The description is a computed expression, so it gets an alias that its sort can name.
    d.colonnes = {
        {.expression = "veNumero", .largeur = 7, .alignement = Qt::AlignCenter, .tri = "veNumero"},
        {.expression = "veType", .largeur = 16, .tri = "veType"},
        {.expression = ExpressionDescriptionVehicule() + " AS DescrVehicule",
         .largeur = 23.5,
         .tri = "DescrVehicule"},
        {.expression = "veImmatriculation", .largeur = 10.9, .tri = "veImmatriculation"},
        {.expression = "dgvNoSeq"},
    };
    d.filtreGroupes = true;
    return d;
}

Frm_GroupeVehicules::Frm_GroupeVehicules(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionGroupeVehicules(), Variante::Code, parent),
      montrerSelection([](Frm_SelVehicule& s) { s.exec(); }),
      vehicules_(
          new ListeDeclaree(contexte, DefinitionVehiculesDuGroupe(), ListeDeclaree::Variante::Code, this)),
      gauche_(new QLabel(this)), droite_(new QLabel(this)),
      ajouterRappel_(BoutonNomme("Cmd_AjouterRappel", this)),
      supprimerRappel_(BoutonNomme("Cmd_SupprimerRappel", this)) {
    liste()->boite(0)->setMaxLength(50);
    liste()->boite(1)->setMaxLength(150);
    // Neither grid shows a record counter here.
    liste()->compteur()->hide();
    vehicules_->grille()->setObjectName(QStringLiteral("fpSpread2"));
    for (QWidget* w : {static_cast<QWidget*>(vehicules_->compteur()),
                       static_cast<QWidget*>(vehicules_->cadreRecherche())}) {
        w->setObjectName(QString()); // the texts of this window's own counter and frame are not theirs
        w->hide();
    }
    // NoRef is read when the condition is asked for, not now, so the grid follows the current
    // group. An empty NoRef converts to 0 and asks for the members of group 0.
    vehicules_->conditionsFenetre = [this] {
        return QList<ConditionSql>{{QStringLiteral("dgvNoGroupeVE = ?"), {NoRef.trimmed().toInt()}}};
    };
    // Index 1 is veType in DefinitionVehiculesDuGroupe; moving that column means changing this
    // number too.
    SuivreEnteteClasse(vehicules_, contexte, 1);

    gauche_->setObjectName(QStringLiteral("Lbl_Gauche"));
    droite_->setObjectName(QStringLiteral("Lbl_Droite"));
    auto* droiteZone = new QWidget(this);
    auto* colonne = new QVBoxLayout(droiteZone);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(vehicules_->grille(), 1);
    auto* rappels = new QHBoxLayout;
    rappels->addWidget(ajouterRappel_);
    rappels->addWidget(supprimerRappel_);
    rappels->addStretch();
    colonne->addLayout(rappels);
    ajouterDetail(droiteZone);
    auto* titres = new QHBoxLayout;
    titres->addWidget(gauche_, 1);
    titres->addWidget(droite_, 2);
    // Position 0 puts the two titles above what the base class has already laid out.
    if (auto* disposition = qobject_cast<QVBoxLayout*>(layout())) disposition->insertLayout(0, titres);

    connect(ajouterRappel_, &QPushButton::clicked, this, &Frm_GroupeVehicules::Cmd_AjouterRappel_Click);
    connect(supprimerRappel_, &QPushButton::clicked, this, &Frm_GroupeVehicules::Cmd_SupprimerRappel_Click);
}

// For texts of this window's own catalogue, such as msg.SelectionnerGroupe; refusals and the
// delete question go through MessagerListe.
Messager Frm_GroupeVehicules::messager() const {
    return Messager(contexte_, liste()->catalogue());
}

GrilleListe* Frm_GroupeVehicules::fpSpread2() const {
    return vehicules_->grille();
}

QList<ConditionSql> Frm_GroupeVehicules::conditionsFenetre() const {
    // A user limited to his groups sees and changes only those.
    return {FiltreGroupesVisibles(contexte_)};
}

bool Frm_GroupeVehicules::groupeAccessible(int groupe) {
    // Asked again when the command runs: the user's links may have changed.
    RequeteSql r;
    // The count is 1 when the group exists and passes the user's filter, 0 when it was deleted or
    // is hidden from him; both cases get the same refusal.
    r.selection = {QStringLiteral("COUNT(*)")};
    r.depuis = QStringLiteral("GroupeVehicules");
    r.conditions = {{QStringLiteral("gvNoSeq = ?"), {groupe}}, FiltreGroupesVisibles(contexte_)};
    if (ValeurSql(contexte_.ConnexionDBase(), r.texte(), r.valeurs()).toInt() > 0) return true;
    MessagerListe(contexte_).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
    return false;
}

void Frm_GroupeVehicules::preparer() {
    vehicules_->SpreadVisual(true);
}

void Frm_GroupeVehicules::showEvent(QShowEvent* evenement) {
    FenetreListe::showEvent(evenement);
    liste()->boite(0)->setFocus(); // typing starts a search by code
}

void Frm_GroupeVehicules::UpdateData(int NoSeq) {
    if (NoSeq == 0) {
        // Without an active row NoSeq stays 0, nothing is read, and the members of groupe_ are
        // simply listed again.
        const int ligne = grille()->ligneActive();
        if (ligne >= 0) NoSeq = liste()->cleLigne(ligne).toInt();
    }
    if (NoSeq != 0) {
        try {
            if (const auto groupe = LireGroupeVehicules(contexte_.ConnexionDBase(), NoSeq)) groupe_ = *groupe;
        } catch (const ErreurSql&) {
            // Unread, the group of the row is the one shown, by the row's key:
            // its texts are shown nowhere here, and its members, read just
            // below, tell a server that is away. The group shown before must
            // not lend its members to this row (Remove would take them out).
            groupe_ = GroupeVehicules{NoSeq, {}, {}, {}};
        }
    }
    // Taken from groupe_ rather than NoSeq: if the group asked for is gone, the members listed
    // still belong to the group that groupeMontre() returns.
    NoRef = groupe_.cle != 0 ? QString::number(groupe_.cle) : QString();
    vehicules_->RefreshRequete(0, 0);
    if (contexte_.SecuriteActive) CheckUserAccess();
}

void Frm_GroupeVehicules::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    vehicules_->SpreadVisual(false);
}

void Frm_GroupeVehicules::CheckUserAccess() {
    if (!contexte_.SecuriteActive) return;
    FenetreListe::CheckUserAccess();
    // A right of 0 is a refusal. The buttons are only ever disabled here, not enabled.
    if (DroitUsager(contexte_, QStringLiteral("naCanEditGroupesVehicules")) == 0) {
        ajouterRappel_->setEnabled(false);
        supprimerRappel_->setEnabled(false);
    }
}

std::unique_ptr<FenetreAjoutModif> Frm_GroupeVehicules::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_GroupeVehiculesAjoutModif>(contexte_, etat, this);
}

bool Frm_GroupeVehicules::droitMembres() {
    // Asked again when the link runs: the rights may have changed since the load.
    if (DroitAccorde(contexte_, QStringLiteral("naCanEditGroupesVehicules"))) return true;
    // Brings the buttons in line with the right just read; the isEnabled() test in both handlers
    // then stops further calls.
    ajouterRappel_->setEnabled(false);
    supprimerRappel_->setEnabled(false);
    MessagerListe(contexte_).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
    return false;
}

void Frm_GroupeVehicules::Cmd_AjouterRappel_Click() {
    // The handler is public and can be called without a click, so the button's state is tested
    // here as well.
    if (!ajouterRappel_->isEnabled()) return;
    try {
        if (!droitMembres()) return;
    } catch (const ErreurSql& e) {
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return;
    }
    const QList<int> lignes = grille()->lignesSelectionnees();
    if (lignes.isEmpty()) {
        // An empty selection may come from a list that could not be read; asking the user to
        // select a group would then mislead him.
        if (listeIllisible()) return;
        messager().afficher(QStringLiteral("msg.SelectionnerGroupe"), IconeMessage::Avertissement);
        return;
    }
    const int active = grille()->ligneActive();
    // The active row wins if it is part of the selection. With rows 2, 3 and 5 selected, active
    // row 5 gives 5, while active row 7 gives the first of the list, 2.
    const int ligne = lignes.contains(active) ? active : lignes.first();
    const int groupe = liste()->cleLigne(ligne).toInt();
    if (groupe == 0) return;
    try {
        if (!groupeAccessible(groupe)) return;
    } catch (const ErreurSql& e) {
        SignalerOuvertureImpossible(contexte_, e.erreur);
        return;
    }
    // From here the members grid's condition names the group being filled.
    NoRef = QString::number(groupe);
    // The picker lives on the stack, so montrerSelection must not return before the picker is
    // finished with. Its callback reads the active group and its members again.
    Frm_SelVehicule selection(
        contexte_, groupe, [this] { UpdateData(0); }, this);
    // Column 0 of the groups grid is gvCode: the picker names the group by its code.
    selection.nommerGroupe(liste()->source()->valeur(ligne, 0).toString());
    montrerSelection(selection);
}

void Frm_GroupeVehicules::Cmd_SupprimerRappel_Click() {
    if (!supprimerRappel_->isEnabled()) return;
    const QVariantList cles = vehicules_->clesSelectionnees();
    if (cles.isEmpty()) {
        // The groups, or this group's members, that the server did not let be read.
        if (listeIllisible() || vehicules_->signalerSiIllisible()) return;
        messager().afficher(QStringLiteral("msg.SelectionnerLignes"), IconeMessage::Avertissement);
        return;
    }
    const Messager cadre = MessagerListe(contexte_);
    if (!cadre.confirmerSuppression(QStringLiteral("msg.Supprimer"))) return;
    // Created after the confirmation and kept to the end of the method, so it also covers the
    // final reread.
    SablierApresQuestion sablier;
    try {
        // Checked after the answer, as close to the delete as possible. The group tested is the
        // one whose members are shown, and a refused right skips the second check, so only one
        // warning appears. A check that cannot be read ends in the catch below, before anything is
        // removed.
        if (!droitMembres() || !groupeAccessible(groupe_.cle)) return;
        const QSqlDatabase db = contexte_.ConnexionDBase();
        // One transaction covers all the selected memberships: a failure on one leaves the others
        // in place too.
        EnTransaction(db, [&] { RetirerVehiculesDuGroupe(db, cles); });
    } catch (const ErreurSql& e) {
        // Nothing was removed, and the members shown are still the group's:
        // reading them again would only say the same a second time.
        cadre.afficher(QStringLiteral("msg.EchecSuppression"), IconeMessage::Erreur,
                       {TexteErreurSql(e.erreur, contexte_.CodeLangue)});
        return;
    }
    UpdateData(0);
}
