/*
 * Lists the vehicles whose last fuel fill-up is more than thirty days old, or that have none, with
 * the date of that fill-up. It needs no selection from the window: the user's group filter and the
 * day passed in decide the rows. The definition binds the columns the statement returns, and the
 * report is output only if its state after reading is Lu.
 */
#include "RapportVeSansPleins.h"

#include "ActionsRapports.h"
#include "Rapport.h"
#include "core/Contexte.h"
#include "core/FiltreGroupes.h"

namespace {

// Headings share the top 800, between the title frame, which ends at 700, and the line at 1080;
// lefts and widths repeat those of the detail.
ControleRapport titreColonne(const char* nom, const char* legende, int gauche, int largeur) {
    return EnGras(Etiquette(nom, legende, gauche, 800, largeur), 8);
}

} // namespace

DefinitionRapport DefinitionVeSansPleinsEssence() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_VeSansPleinsEssence");

    d.entetePage.hauteur = 1160;
    d.entetePage.controles = {Etiquette("Label35", "%d", 0, 0, 2000),
                              Etiquette("Label37", "%T", 8400, 0, 2000),
                              Cadre("Shape3", 0, 260, 10400, 440),
                              Etiquette("LblAFF_Titre", "Véhicules", 100, 300, 10200, 360),
                              titreColonne("LblAFF_Vehicule", "Véhicule :", 0, 4600),
                              titreColonne("LblAFF_Classe", "Classe :", 4700, 2300),
                              titreColonne("LblAFF_Date", "Date du dernier plein d'essence :", 7100, 3300),
                              Ligne("Line2", 0, 1080, 10400)};
    d.entetePage.controles[1].alignement = Qt::AlignRight;
    d.entetePage.controles[3].taillePolice = 12;
    d.entetePage.controles[3].gras = true;
    d.entetePage.controles[3].alignement = Qt::AlignHCenter;

    d.detail.hauteur = 300;
    d.detail.controles = {TexteLie("Text10", "VEHICULE", 0, 20, 4600),
                          TexteLie("Text19", "VETYPE", 4700, 20, 2300),
                          TexteLie("Text1", "PEDATE", 7100, 20, 3300), Ligne("Line1", 0, 290, 10400)};

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8800, 0, 800),
                            Etiquette("Label34", "%p", 9650, 0, 750)};
    d.piedPage.controles[0].alignement = Qt::AlignRight;
    return d;
}

InstructionRapport RequeteVeSansPleinsEssence(const Contexte& contexte, const QDate& aujourdhui) {
    InstructionRapport r;
    // Every vehicle the user may see, whatever the grid's selection.
    const QString vehicules = Conjonction({FiltreGroupesUsager(contexte)}, r.valeurs);
    // Added after the group filter's values because its marker comes last in the text. On 31 March
    // the limit is 1 March: a last fill-up on 28 February is listed, one on 1 March is not, as the
    // comparison is strict.
    r.valeurs << aujourdhui.addDays(-30);
    // The latest date is computed in the inner query so that the outer WHERE can test it by name.
    // MAX over no rows gives NULL, which a comparison alone would reject, hence the separate IS
    // NULL test.
    r.texte = QStringLiteral("SELECT veNumero, veNoSeq, Vehicule, veType, peDate FROM"
                             " (SELECT veNumero, veNoSeq, %1 AS Vehicule, veType,"
                             " (SELECT MAX(peDate) FROM PleinsEssence WHERE peNoVehicule = veNoSeq) AS peDate"
                             " FROM Vehicules WHERE %2) v"
                             " WHERE (peDate IS NULL OR peDate < ?) ORDER BY veNumero, veNoSeq")
                  .arg(ExpressionTitreVehicule(), vehicules);
    return r;
}

Rapport RapportVeSansPleinsEssence(const Contexte& contexte, const QDate& aujourdhui) {
    Rapport rapport(DefinitionVeSansPleinsEssence(), contexte);
    const InstructionRapport requete = RequeteVeSansPleinsEssence(contexte, aujourdhui);
    if (rapport.lire(requete.texte, requete.valeurs)) rapport.appliquerLangue({contexte.LibelleClasseRech});
    return rapport;
}

void ImprimerVeSansPleinsEssence(const DemandeRapport& demande) {
    // The current date is read here and passed down, so the statement itself can be built for
    // another day.
    const Rapport rapport = RapportVeSansPleinsEssence(demande.contexte, QDate::currentDate());
    if (rapport.etat() == Rapport::Etat::Lu) SortirRapport(rapport, demande);
}
