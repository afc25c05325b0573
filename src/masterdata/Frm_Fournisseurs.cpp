/*
 * Shows the suppliers list with a detail card beneath the same window's control, and opens the
 * supplier dialog for changes. DefinitionFournisseurs describes the columns, searches and rights
 * that the base list window works from. Selecting a row leads to UpdateData, which fills the card
 * and tells relecture_ whether the reading failed. A double-click on a card label opens the dialog
 * on the matching field. Deletion takes two steps that share refuses_: supprimerLignes fills it
 * and apresSuppression reports it and empties it.
 */
#include "Frm_Fournisseurs.h"
#include "DonneesFournisseurs.h"
#include "Frm_FournisseursAjoutModif.h"
#include "PanneauFournisseur.h"
#include "settings/Messager.h"
#include "ui/GrilleListe.h"
#include "ui/RelectureDetail.h"
#include "ui/SourceListe.h"
#include "vehicles/TextesVehicules.h"

#include <QEvent>
#include <QLabel>

// Gives 18 columns with the province and 17 without, the key foNoSeq last in both. The province
// sits at index 3, so each column after it moves by one: foAdresse1 is at 4 with it and at 3
// without. Code that reads by index must allow for this.
DefinitionListe DefinitionFournisseurs(const Contexte& contexte, bool avecProvince) {
    // Sets the expression alone: no width, sort key or field name.
    const auto cachee = [](const QString& expression) { return ColonneListe{.expression = expression}; };
    const QString nom =
        avecProvince ? QStringLiteral("Frm_Fournisseurs") : QStringLiteral("Frm_SelFournisseur");
    DefinitionListe d;
    d.nom = nom;
    d.depuis = QStringLiteral("Fournisseurs");
    d.colonnes = {
        {.expression = "foNom", .largeur = 25, .tri = "foNom", .champ = "Nom"},
        {.expression = "foVille", .largeur = 15, .tri = "foVille", .champ = "Ville"},
        {.expression = "foTel1", .largeur = 13, .tri = "foTel1", .champ = "Tel1"},
    };
    if (avecProvince) d.colonnes << cachee(QStringLiteral("foProvEtat"));
    for (const char* colonne : {"foAdresse1", "foAdresse2", "foTel2", "foFax", "foDescrTel1", "foDescrTel2",
                                "foCourriel", "foCodePostal", "foNoCompte", "foNote", "foContacter"})
        d.colonnes << cachee(QLatin1String(colonne));
    // The type is a computed expression in the language current when the definition is built, so
    // it needs an alias to have a name.
    d.colonnes << cachee(ExpressionTypeFournisseur(contexte.CodeLangue, true) +
                         QStringLiteral(" AS TypeFourn"))
               << cachee(QStringLiteral("foPays")) << cachee(QStringLiteral("foNoSeq"));
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechNom", .expression = "foNom"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechVille", .expression = "foVille"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechTel", .expression = "foTel1"},
    };
    if (avecProvince) d.ordreDefaut = {QStringLiteral("foNom"), false};
    d.table = QStringLiteral("Fournisseurs");
    d.cle = QStringLiteral("foNoSeq");
    // The order is create, edit, delete.
    d.droits = {QStringLiteral("naCanCreateSuppliers"), QStringLiteral("naCanEditSuppliers"),
                QStringLiteral("naCanDeleteSuppliers")};
    return d;
}

Frm_Fournisseurs::Frm_Fournisseurs(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionFournisseurs(contexte), Variante::Liee, parent),
      panneau_(new PanneauFournisseur(contexte, true)) {
    // Labels have no double-click signal; the filter lets this window see the event in
    // eventFilter.
    for (QLabel* l : panneau_->etiquettes())
        l->installEventFilter(this);
    ajouterDetail(panneau_);
    // UpdateData uses relecture_ unchecked, so it must not run before this line. The callback
    // passes 0, which means the active row.
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
}

void Frm_Fournisseurs::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    // Comes last so that the width is worked out with the new texts in place.
    grille()->ajusterLargeurMinimale();
}

void Frm_Fournisseurs::UpdateData(int NoSeq) {
    const int ligne = grille()->ligneActive();
    // A key passed in wins; with 0 the active row's key is used, and with no active row the key
    // stays 0.
    const int cle = NoSeq != 0 ? NoSeq : ligne >= 0 ? liste()->cleLigne(ligne).toInt() : 0;
    // A list that has just found the server away said so: once is enough.
    // A card left blank by a failure is read again by a click on its row.
    relecture_->setFicheIllisible(panneau_->afficher(cle, !liste()->source()->enPanne()) ? 0 : cle);
}

bool Frm_Fournisseurs::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        // The map goes from field name to label, so it is searched by value to learn which field
        // was clicked.
        const auto& etiquettes = panneau_->etiquettes();
        for (auto it = etiquettes.constBegin(); it != etiquettes.constEnd(); ++it)
            if (it.value() == objet) {
                // The type has no box of its own: its dialog opens on the name.
                ChampsAModifier = it.key() == QLatin1String("Type") ? QStringLiteral("Nom") : it.key();
                // ChampsAModifier must be set before this call, which opens the dialog. Returning
                // true then ends the handling of the double-click.
                Cmd_Modifier_Click();
                return true;
            }
    }
    return FenetreListe::eventFilter(objet, evenement);
}

void Frm_Fournisseurs::supprimerLignes(const QVariantList& cles) {
    // Keeps the names of the suppliers that were not deleted, for apresSuppression to report.
    refuses_ = SupprimerFournisseurs(contexte_.ConnexionDBase(), cles);
}

void Frm_Fournisseurs::apresSuppression() {
    // One message for every record kept, once the others are deleted.
    if (!refuses_.isEmpty())
        Messager(contexte_, liste()->catalogue())
            .afficher(QStringLiteral("msg.FournisseurUtilise"), IconeMessage::Avertissement,
                      {refuses_.join(QStringLiteral("', '"))});
    // Emptied so that the same names are not reported a second time.
    refuses_.clear();
}

std::unique_ptr<FenetreAjoutModif> Frm_Fournisseurs::creerDialogue(const EtatOuverture& etat) {
    // The unique_ptr owns the dialog although it also has a Qt parent; destroying it first removes
    // it from the parent's children, so it is not deleted twice.
    return std::make_unique<Frm_FournisseursAjoutModif>(contexte_, etat, this);
}
