/*
 * Lays out and prints one framed block per vehicle, its identity on the left and its insurance on
 * the right. The data comes from the statement shared with the vehicle sheet, so each bound box
 * must name a column that statement returns. ImprimerInfoAssurance fetches the selection, builds
 * the report from the definition, fills it and sends it out only if the read succeeded.
 */
#include "RapportInfoAssurance.h"

#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "Rapport.h"
#include "RapportDetailVE.h"

namespace {

constexpr int Largeur = 10400;
constexpr int Pas = 260;
constexpr int Haut = 400;

// A label and its bound value on the row `rang`, in the left half (the
// vehicle) or the right one (its insurance).
void paire(SectionRapport& s, bool droite, int rang, const char* etiquette, const char* legende,
           const char* valeur, const char* champ) {
    // The left half runs from 100 to 5100, short of the divider at 5200: its label ends at 2400
    // and its value starts at 2500. The right half runs from 5300 to 10300, inside the 10400
    // frame. Row 3 sits at 400 + 3 * 260 = 1180.
    const int x = droite ? 5300 : 100;
    const int y = Haut + rang * Pas;
    s.controles << Etiquette(etiquette, legende, x, y, 2300) << TexteLie(valeur, champ, x + 2400, y, 2600);
}

} // namespace

DefinitionRapport DefinitionInfoAssurance() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_DateExpireAssurance");

    d.entetePage.hauteur = 800;
    ControleRapport titre = EnGras(Etiquette("LblAFF_Titre", "Véhicules", 2000, 120, 6400, 400), 14);
    titre.alignement = Qt::AlignHCenter;
    d.entetePage.controles = {Cadre("Shape3", 0, 0, Largeur, 640), Etiquette("Label35", "%d", 100, 60, 1800),
                              Etiquette("Label37", "%T", 100, 330, 1800), titre};

    SectionRapport& s = d.detail;
    s.hauteur = 1700;
    // This assignment replaces the whole list, so it must come before the paire calls, which
    // append to it. The frame stops at 1550 in a section of 1700, leaving 150 twips between two
    // vehicles.
    s.controles = {Cadre("Shape1", 0, 0, Largeur, 1550), Ligne("Line1", 5200, 0, 0, 1550),
                   EnGras(Etiquette("Lbl_CaracVE", "Caractéristiques du véhicule", 100, 80, 5000)),
                   EnGras(Etiquette("Lbl_Assurances", "Assurances", 5300, 80, 5000))};
    paire(s, false, 0, "LblAFF_Numero", "Numéro :", "Text1", "VENUMERO");
    paire(s, false, 1, "LblAFF_Fabricant", "Fabricant :", "Text3", "VEFABRICANT");
    paire(s, false, 2, "LblAFF_Modele", "Modèle :", "Text4", "VEMODELE");
    paire(s, false, 3, "LblAFF_Immatriculation", "Immatriculation :", "Text8", "VEIMMATRICULATION");
    paire(s, true, 0, "LblAFF_Assureur", "Assureur :", "Text14", "VEASSUREUR");
    paire(s, true, 1, "LblAFF_CIE", "Cie :", "Text15", "VECIEASSURANCE");
    paire(s, true, 2, "LblAFF_DateAssurance", "Date :", "Text17", "VEDATEASSURANCE");
    paire(s, true, 3, "LblAFF_DateExpireAssurance", "Date d'expiration :", "Text18", "VEDATEEXPIREASSURANCE");

    d.piedPage.hauteur = 300;
    ControleRapport page = Etiquette("Label36", "Page", 8700, 0, 1000);
    page.alignement = Qt::AlignRight;
    d.piedPage.controles = {page, Etiquette("Label34", "%p", 9800, 0, 600)};
    return d;
}

bool PreparerInfoAssurance(Rapport& rapport, const QList<int>& cles) {
    return PreparerVehiculesRapport(rapport, cles, false);
}

void ImprimerInfoAssurance(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    const QList<int>& cles = selection->ListeNoVehicule;
    Rapport rapport(DefinitionInfoAssurance(), demande.contexte);
    if (PreparerInfoAssurance(rapport, cles)) SortirRapport(rapport, demande);
}
