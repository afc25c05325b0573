/*
 * Shows the clients in a searchable list beside a detail pane, and opens the dialog that adds or
 * changes one. The definition gives the base window its columns and searches, and the key of the
 * active row then drives the pane through UpdateData. A card that cannot be read leaves its key
 * with the re-reading helper, whose call-back runs UpdateData again. Deletion takes the selected
 * keys one by one and reports the refused clients after the loop.
 */
#include "Frm_Clients.h"
#include "CalculRevenus.h"
#include "Frm_ClientsAjoutModif.h"
#include "Frm_Revenus.h"
#include "core/ExecutionSql.h"
#include "masterdata/PanneauFicheContact.h"
#include "settings/Messager.h"
#include "ui/GrilleListe.h"
#include "ui/RelectureDetail.h"
#include "ui/SourceListe.h"
#include "vehicles/TextesVehicules.h"

#include <QEvent>
#include <QLabel>
#include <QSqlQuery>

DefinitionListe DefinitionClients() {
    const auto cachee = [](const char* expression) { return ColonneListe{.expression = expression}; };
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_Clients");
    d.depuis = QStringLiteral("Clients");
    d.colonnes = {
        {.expression = "clNom", .largeur = 25, .tri = "clNom", .champ = "Nom"},
        {.expression = "clVille", .largeur = 15, .tri = "clVille", .champ = "Ville"},
        {.expression = "clTel1", .largeur = 15, .tri = "clTel1", .champ = "Tel1"},
        cachee("clProvEtat"),
        cachee("clAdresse1"),
        cachee("clAdresse2"),
        cachee("clTel2"),
        cachee("clFax"),
        cachee("clDescrTel1"),
        cachee("clDescrTel2"),
        cachee("clCourriel"),
        cachee("clCodePostal"),
        cachee("clNoCompte"),
        cachee("clNote"),
        cachee("clContacter"),
        cachee("clPays"),
        cachee("clNoSeq"),
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechNom", .expression = "clNom"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechVille", .expression = "clVille"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechTel", .expression = "clTel1"},
    };
    d.table = QStringLiteral("Clients");
    d.cle = QStringLiteral("clNoSeq");
    return d;
}

Frm_Clients::Frm_Clients(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionClients(), Variante::Liee, parent),
      panneau_(new PanneauFicheContact(contexte, {QStringLiteral("Clients"), QStringLiteral("cl")}, true, {},
                                       12)) {
    panneau_->setObjectName(QStringLiteral("Frame_Client"));
    // A double-click on a field opens the dialog on it.
    for (QLabel* l : panneau_->etiquettes())
        l->installEventFilter(this);
    ajouterDetail(panneau_);
    // The call-back passes 0, which makes UpdateData take the active row again.
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
}

QLabel* Frm_Clients::etiquette(const QString& code) const {
    return panneau_->etiquette(code);
}

void Frm_Clients::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    AjusterLargeurGrille(grille());
}

void Frm_Clients::UpdateData(int NoSeq) {
    const int ligne = grille()->ligneActive();
    // A given key comes first; 0 falls back to the active row, and without an active row the key
    // stays 0.
    const int cle = NoSeq != 0 ? NoSeq : ligne >= 0 ? liste()->cleLigne(ligne).toInt() : 0;
    // A list that has just found the server away said so: once is enough.
    // A card left blank by a failure is read again by a click on its row.
    relecture_->setFicheIllisible(panneau_->afficher(cle, !liste()->source()->enPanne()) ? 0 : cle);
}

bool Frm_Clients::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        const QHash<QString, QLabel*>& etiquettes = panneau_->etiquettes();
        for (auto it = etiquettes.constBegin(); it != etiquettes.constEnd(); ++it)
            if (it.value() == objet) {
                // Set before the click handler, which takes no argument that could carry the field
                // code.
                ChampsAModifier = it.key();
                Cmd_Modifier_Click();
                // The double-click ends here: returning true keeps it from the label.
                return true;
            }
    }
    return FenetreListe::eventFilter(objet, evenement);
}

void Frm_Clients::supprimerLignes(const QVariantList& cles) {
    const QSqlDatabase db = contexte_.ConnexionDBase();
    QStringList refuses;
    // A client that revenues name stays, with its revenues; the other clients
    // of the selection are deleted all the same.
    for (const QVariant& cle : cles) {
        // Each key is checked just before its own delete. With keys 3, 5 and 8 and revenues on 5
        // alone, 3 and 8 are deleted and 5 adds its name to the refused ones. A count that cannot
        // be read throws, so its client is not deleted.
        if (RevenusDuClient(db, cle.toInt()) > 0) {
            refuses << ValeurSql(db, QStringLiteral("SELECT clNom FROM Clients WHERE clNoSeq = ?"), {cle})
                           .toString();
            continue;
        }
        ExecuterSql(db, QStringLiteral("DELETE FROM Clients WHERE clNoSeq = ?"), {cle});
    }
    // The messages come after the loop, one for each refused client, with its name.
    const Messager messager(contexte_, liste()->catalogue());
    for (const QString& nom : std::as_const(refuses))
        messager.afficher(QStringLiteral("msg.ClientUtilise"), IconeMessage::Avertissement, {nom});
}

std::unique_ptr<FenetreAjoutModif> Frm_Clients::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_ClientsAjoutModif>(contexte_, etat, this);
}
