/*
 * Lists the RevenusSimple rows with the vehicle each belongs to. DefinitionRevenusSimple describes
 * the query, columns and search boxes as data, and the constructor hands it to FenetreListe, then
 * formats the columns and groups the search boxes. The boxes are reached by number, so the order
 * of the searches in the definition and the numbers in the constructor must agree. Adding goes
 * through verifierAjout, and creerDialogue supplies the entry dialog.
 */
#include "Frm_RevenusSimple.h"
#include "Frm_Revenus.h"
#include "Frm_RevenusSimpleAjoutModif.h"
#include "core/TitreVehicule.h"
#include "ui/CadreRecherche.h"
#include "vehicles/TextesVehicules.h"

#include <QLineEdit>

DefinitionListe DefinitionRevenusSimple() {
    const auto cachee = [](const char* expression) { return ColonneListe{.expression = expression}; };
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_RevenusSimple");
    // The left join keeps a revenue whose vehicle row is not found; its vehicle columns are then
    // null.
    d.depuis = QStringLiteral("RevenusSimple LEFT JOIN Vehicules ON veNoSeq = rsNoVehicule");
    d.colonnes = {
        {.expression = ExpressionTitreVehicule(), .largeur = 23, .tri = "veNumero", .champ = "rsNoVehicule"},
        {.expression = "rsDate", .largeur = 10, .tri = "rsDate", .champ = "rsDate"},
        {.expression = "rsDescription", .largeur = 22.5, .tri = "rsDescription", .champ = "rsDescription"},
        {.expression = "rsMontant",
         .largeur = 10,
         .alignement = Qt::AlignRight | Qt::AlignVCenter,
         .tri = "rsMontant",
         .champ = "rsMontant"},
        {.expression = "rsRef", .largeur = 10, .tri = "rsRef", .champ = "rsRef"},
        cachee("veNumero"),
        cachee("veFabricant"),
        cachee("veModele"),
        cachee("veAnneeFabrication"),
        cachee("rsNoSeq"),
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "veNumero", .exacte = true},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechModele", .expression = "veModele"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechAnnee", .expression = "veAnneeFabrication"},
        {.objet = "Txt_Rech(4)", .libelle = "Lbl_RechDate", .expression = "rsDate"},
        {.objet = "Txt_Rech(5)", .libelle = "Lbl_RechDescription", .expression = "rsDescription"},
        {.objet = "Txt_Rech(6)", .libelle = "Lbl_RechReference", .expression = "rsRef"},
    };
    d.ordreDefaut = {QStringLiteral("rsDate"), true};
    d.filtreGroupes = true;
    d.table = QStringLiteral("RevenusSimple");
    d.cle = QStringLiteral("rsNoSeq");
    return d;
}

Frm_RevenusSimple::Frm_RevenusSimple(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionRevenusSimple(), Variante::Liee, parent) {
    FormaterColonnesRevenus(liste(), contexte, 3);
    // Boxes 0 to 3 search vehicle columns and 4 to 6 revenue columns, in the order of
    // `recherches`; a search inserted there shifts these numbers.
    const QList<QWidget*> vehicule{liste()->boite(0), liste()->boite(1), liste()->boite(2),
                                   liste()->boite(3)};
    const QList<QWidget*> revenu{liste()->boite(4), liste()->boite(5), liste()->boite(6)};
    DisposerCadreRecherche(liste()->cadreRecherche(), {vehicule, revenu});
}

void Frm_RevenusSimple::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    // The width is adjusted last, once the texts of the new language are in place.
    AjusterLargeurGrille(grille());
}

// The dialog refuses a revenue without a vehicle, so the vehicles are checked before an add.
bool Frm_RevenusSimple::verifierAjout() {
    return VerifierVehiculeExiste(contexte_, liste()->catalogue());
}

// The caller owns the dialog through the unique_ptr although this window is its Qt parent; a child
// destroyed first leaves its parent's list, so it is not deleted twice.
std::unique_ptr<FenetreAjoutModif> Frm_RevenusSimple::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_RevenusSimpleAjoutModif>(contexte_, etat, this);
}
