/*
 * Declares the users list as data and opens the add or change dialog for it. DefinitionUsagers()
 * gives the base class the query, columns, searches and rights; the window adds the length limits
 * of the search boxes.
 */
#include "Frm_Usagers.h"
#include "Frm_UsagersAjoutModif.h"

#include "ui/ListeDeclaree.h"

#include <QLineEdit>

DefinitionListe DefinitionUsagers() {
    const QString droit = QStringLiteral("naCanEditSecurityFeatures");
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_Usagers");
    d.depuis = QStringLiteral("Usagers JOIN NiveauxAcces ON usNiveauAcces = naNoSeq");
    // The fourth column shows the level's description but names usNiveauAcces as its field, the
    // name the dialog declares for its level box. The last column carries the key named in d.cle.
    d.colonnes = {
        {.expression = "usPrenom", .largeur = 14, .tri = "usPrenom", .champ = "usPrenom"},
        {.expression = "usNom", .largeur = 14, .tri = "usNom", .champ = "usNom"},
        {.expression = "usUsername", .largeur = 14, .tri = "usUsername", .champ = "usUsername"},
        {.expression = "naDescription", .largeur = 22, .tri = "naDescription", .champ = "usNiveauAcces"},
        {.expression = "usNoSeq"},
    };
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_Rech(1)", .expression = "usPrenom"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_Rech(0)", .expression = "usNom"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_Rech(2)", .expression = "usUsername"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_Rech(3)", .expression = "naDescription"},
    };
    d.table = QStringLiteral("Usagers");
    d.cle = QStringLiteral("usNoSeq");
    d.droits = {droit, droit, droit};
    return d;
}

Frm_Usagers::Frm_Usagers(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionUsagers(), Variante::Liee, parent) {
    // The boxes follow the order of d.recherches: index 1 is the last name.
    for (int i = 0; i < 4; ++i)
        liste()->boite(i)->setMaxLength(i == 1 ? 150 : 50);
}

std::unique_ptr<FenetreAjoutModif> Frm_Usagers::creerDialogue(const EtatOuverture& etat) {
    return std::make_unique<Frm_UsagersAjoutModif>(contexte_, etat, this);
}
