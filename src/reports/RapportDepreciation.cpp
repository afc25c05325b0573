/*
 * Lays out, fills and sends to output a table with one row per chosen vehicle and a total of the
 * annual depreciation. The layout binds its fields, in capitals, to the columns that the SELECT
 * returns, so a column renamed in one must be renamed in the other. Control runs from the window's
 * selection to the statement, then the reading, then the captions and number format, and last the
 * output. A failed reading stops that chain, and the report's state carries the failure to the
 * caller.
 */
#include "RapportDepreciation.h"

#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "Rapport.h"

namespace {

// An amount is laid out twice at the same place, once in each of these formats, under a plain name
// and the same name ending in EDN09.
const QString Montant = QStringLiteral("### ### ##0.00");
const QString Entier = QStringLiteral("### ### ##0");

// The caption's top of 640 puts it under the title frame, which ends at 440, and above the rule
// drawn at 920.
ControleRapport titreColonne(const char* nom, const char* legende, int gauche, int largeur) {
    return EnGras(Etiquette(nom, legende, gauche, 640, largeur), 8);
}

} // namespace

DefinitionRapport DefinitionDepreciation() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_Depreciation");

    d.entetePage.hauteur = 1000;
    d.entetePage.controles = {Etiquette("Label1", "%d", 100, 100, 2000),
                              Etiquette("LblAFF_Titre", "Dépréciation annuelle", 2200, 0, 6000, 400),
                              ADroite(Etiquette("Label2", "%T", 8300, 100, 2000)),
                              Cadre("Shape3", 0, 0, 10400, 440),
                              titreColonne("LblAFF_Vehicule", "Véhicule", 0, 3150),
                              ADroite(titreColonne("LblAFF_Cout", "Coût", 3250, 1450)),
                              ADroite(titreColonne("LblAFF_R", "Valeur résiduelle", 4750, 2050)),
                              ADroite(titreColonne("LblAFF_N", "Durée de vie utile", 6900, 1600)),
                              ADroite(titreColonne("LblAFF_DPN", "Dépréciation annuelle", 8600, 1800)),
                              Ligne("Line2", 0, 920, 10400)};
    // Index 1 is the title, second in the list above. A control inserted before it would take this
    // styling in its place.
    d.entetePage.controles[1].taillePolice = 14;
    d.entetePage.controles[1].gras = true;
    d.entetePage.controles[1].alignement = Qt::AlignHCenter;

    // The vehicle's text wraps onto a second line rather than being cut.
    d.detail.hauteur = 520;
    // The vehicle text starts at 20 and is 480 high, so it ends at 500, just above the rule at 510
    // in a band of 520.
    d.detail.controles = {TexteLie("Text3", "VEHICULE", 0, 20, 3150, QString(), 480),
                          ADroite(TexteLie("Txt_CoutAchat", "VECOUTACHAT", 3250, 20, 1450, Montant)),
                          ADroite(TexteLie("Txt_CoutAchatEDN09", "VECOUTACHAT", 3250, 20, 1450, Entier)),
                          ADroite(TexteLie("Txt_DEPR", "VEDEP_R", 4750, 20, 2050, Montant)),
                          ADroite(TexteLie("Txt_DEPREDN09", "VEDEP_R", 4750, 20, 2050, Entier)),
                          ADroite(TexteLie("Txt_DEPN", "VEDEP_N", 6900, 20, 1600, Entier)),
                          ADroite(TexteLie("Txt_DEP_DPN", "VEDEP_DPN", 8600, 20, 1800, Montant)),
                          ADroite(TexteLie("Txt_DEP_DPNEDN09", "VEDEP_DPN", 8600, 20, 1800, Entier)),
                          Ligne("Line1", 0, 510, 10400)};
    // Level with the numbers of its line when it takes one line only.
    d.detail.controles[0].alignement = Qt::AlignLeft | Qt::AlignTop;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {ADroite(Etiquette("Label36", "Page", 8800, 0, 800)),
                            Etiquette("Label31", "%p", 9650, 0, 750)};

    d.piedRapport.hauteur = 400;
    // The total adds up the stored VEDEP_DPN of the rows read; nothing is worked out again from
    // cost, residual value and life.
    d.piedRapport.controles = {
        ADroite(Etiquette("LblAFF_DPN_TOT", "Dépréciation annuelle totale :", 2000, 100, 6500)),
        ADroite(Somme("Function1", "VEDEP_DPN", 8600, 100, 1800, Montant)),
        ADroite(Somme("Function1EDN09", "VEDEP_DPN", 8600, 100, 1800, Entier))};
    d.piedRapport.controles[0].gras = true;
    d.piedRapport.controles[1].gras = true;
    d.piedRapport.controles[2].gras = true;
    return d;
}

// Conjonction receives r.valeurs along with the conditions, so text and values leave here
// together. Ordering by veNoSeq after veNumero keeps a fixed order between vehicles that share a
// number.
InstructionRapport RequeteDepreciation(const SelectionRapports& selection, const Contexte& contexte) {
    InstructionRapport r;
    const QString vehicules = Conjonction(ConditionsVehiculesChoisis(selection, contexte), r.valeurs);
    r.texte =
        QStringLiteral("SELECT veNumero, veNoSeq, %1 AS Vehicule, veDep_R, veDep_N, veCoutAchat, veDep_DPN"
                       " FROM Vehicules WHERE %2 ORDER BY veNumero, veNoSeq")
            .arg(ExpressionTitreVehicule(), vehicules);
    return r;
}

Rapport RapportDepreciation(const SelectionRapports& selection, const Contexte& contexte) {
    Rapport rapport(DefinitionDepreciation(), contexte);
    const InstructionRapport requete = RequeteDepreciation(selection, contexte);
    // On failure the report goes back without captions or number format, so a caller must look at
    // etat() before using it.
    if (!rapport.lire(requete.texte, requete.valeurs)) return rapport;
    rapport.appliquerLangue({contexte.UniteDevise});
    rapport.appliquerJumeaux();
    return rapport;
}

// Without a selection it returns before the database is read, and only a report in state Lu
// reaches the output.
void ImprimerDepreciation(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    const Rapport rapport = RapportDepreciation(*selection, demande.contexte);
    if (rapport.etat() == Rapport::Etat::Lu) SortirRapport(rapport, demande);
}
