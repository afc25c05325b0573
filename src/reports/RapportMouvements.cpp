/*
 * Lays out, reads and prints the vehicle movements in landscape. The definition's bound controls
 * name their columns in upper case, and the statement must supply a column or alias of the same
 * name for each. The same selection feeds both the period and the vehicle conditions, whose values
 * are collected in one list in the order the text uses them. The report is captioned once its rows
 * have been read, and printing stops quietly without a selection or when the read did not end in
 * the state Lu.
 */
#include "RapportMouvements.h"

#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "Rapport.h"

namespace {

constexpr int Largeur = 14300; // a landscape page less its margins

// A heading takes the left and width of the detail controls beneath it, so a column is moved in
// both places. "Date départ" is 1730 wide because it covers the date (0 to 1100) and the time
// (1130 to 1730). The last column starts at 13050 and is 1250 wide, which ends exactly at Largeur.
ControleRapport titreColonne(const char* nom, const char* legende, int gauche, int largeur) {
    return EnGras(Etiquette(nom, legende, gauche, 620, largeur), 8);
}

} // namespace

DefinitionRapport DefinitionMouvements() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_Mouvements");
    d.paysage = true;
    // The left join leaves this column NULL on the row of a vehicle without a movement in the
    // period, which tells that row from a real movement.
    d.colonneDetail = QStringLiteral("moNoSeq");

    d.entetePage.hauteur = 560;
    d.entetePage.controles = {Etiquette("Label1", "%d", 120, 100, 2000),
                              Etiquette("LblAFF_Titre", "Mouvements", 3000, 0, Largeur - 6000, 400),
                              ADroite(Etiquette("Label2", "%T", Largeur - 2120, 100, 2000)),
                              Cadre("Shape3", 0, 0, Largeur, 440)};
    // The title is addressed by its place in the list above: a control inserted before it would
    // take over its size, weight and alignment.
    d.entetePage.controles[1].taillePolice = 14;
    d.entetePage.controles[1].gras = true;
    d.entetePage.controles[1].alignement = Qt::AlignHCenter;

    // The level breaks when veNoSeq changes, so the rows of one vehicle must arrive together; the
    // statement's ORDER BY sees to that.
    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 960;
    vehicule.entete.controles = {Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 60, 1900),
                                 TexteLie("Text1", "VEHICULE", 2000, 60, Largeur - 2000),
                                 Etiquette("LblAFF_Classe", "Classe :", 0, 320, 1900),
                                 TexteLie("Text7", "VETYPE", 2000, 320, 4000),
                                 Etiquette("LblAFF_Groupe", "Groupe :", 6300, 320, 1500),
                                 TexteLie("Text8", "GVCODE", 7900, 320, 4000),
                                 titreColonne("LblAFF_Date", "Date départ", 0, 1730),
                                 titreColonne("Label3", "Date arrivée", 1830, 1730),
                                 titreColonne("Label4", "Équipe", 3650, 1200),
                                 titreColonne("Label5", "Chef de mission", 4900, 1800),
                                 titreColonne("Label6", "Conducteur", 6750, 1800),
                                 titreColonne("Label7", "Service dem.", 8600, 1550),
                                 titreColonne("Label8", "Destination", 10200, 1500),
                                 ADroite(titreColonne("Label9", "odo. départ", 11750, 1250)),
                                 ADroite(titreColonne("Label10", "odo. arrivée", 13050, 1250)),
                                 Ligne("Line1", 0, 880, Largeur)};
    vehicule.entete.controles[1].gras = true;
    vehicule.pied.hauteur = 240;
    vehicule.pied.controles = {Ligne("Line3", 0, 80, Largeur)};

    d.detail.hauteur = 580;
    // Departure and arrival are each bound twice, once formatted as a date and once as a time, so
    // the statement needs to select the timestamp just once.
    d.detail.controles = {TexteLie("Text3", "MODATEHEUREDEPART", 0, 0, 1100, "Short Date"),
                          TexteLie("Text13", "MODATEHEUREDEPART", 1130, 0, 600, "HH:mm"),
                          TexteLie("Text2", "MODATEHEUREARRIVE", 1830, 0, 1100, "Short Date"),
                          TexteLie("Text14", "MODATEHEUREARRIVE", 2960, 0, 600, "HH:mm"),
                          TexteLie("Text4", "MOEQUIPE", 3650, 0, 1200),
                          TexteLie("Text5", "CMNOM", 4900, 0, 1800),
                          TexteLie("Text6", "NOMCOND", 6750, 0, 1800),
                          TexteLie("Text9", "MOSERVICEDEMANDEUR", 8600, 0, 1550),
                          TexteLie("Text10", "MODESTINATION", 10200, 0, 1500),
                          ADroite(TexteLie("Text11", "MOODODEPART", 11750, 0, 1250, "### ### ##0")),
                          ADroite(TexteLie("Text12", "MOODOARRIVE", 13050, 0, 1250, "### ### ##0")),
                          Etiquette("Label11", "Observations :", 0, 270, 1700),
                          TexteLie("Text15", "MOOBSERVATIONS", 1750, 270, Largeur - 1750),
                          Ligne("Line2", 0, 560, Largeur)};

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {ADroite(Etiquette("Label36", "Page", Largeur - 1600, 0, 800)),
                            Etiquette("Label31", "%p", Largeur - 750, 0, 750)};
    return d;
}

InstructionRapport RequeteMouvements(const SelectionRapports& selection, const Contexte& contexte) {
    InstructionRapport r;
    // The period goes into the join, not the WHERE: a vehicle whose movements
    // all fall outside it keeps its header.
    const QString periode =
        Conjonction({ConditionChevauchement(selection, QStringLiteral("moDateHeureDepart"),
                                            QStringLiteral("moDateHeureArrive"))},
                    r.valeurs);
    // Built after the period because both calls add to r.valeurs and the placeholders are matched
    // by position: the period stands in the inner query (%3), the vehicles in the outer WHERE
    // (%4). Swapping the two calls would bind dates to vehicle conditions.
    const QString vehicules = Conjonction(ConditionsVehiculesChoisis(selection, contexte), r.valeurs);
    // The mission chief and the driver are left joined, so a movement lacking either keeps its row
    // with an empty name. veNoSeq follows veNumero in the order so that two vehicles sharing a
    // number do not mix their rows, and moNoSeq settles equal departure times.
    r.texte =
        QStringLiteral(
            "SELECT veNumero, veNoSeq, veType, %1 AS gvCode, %2 AS Vehicule, m.moNoSeq, m.moEquipe,"
            " m.moDateHeureDepart, m.moDateHeureArrive, m.moOdoDepart, m.moOdoArrive, m.moServiceDemandeur,"
            " m.moDestination, m.moObservations, m.cmNom, m.NomCond"
            " FROM Vehicules LEFT JOIN (SELECT Mouvements.*, cmNom, (coPrenom || ' ' || coNom) AS NomCond"
            " FROM Mouvements LEFT JOIN ChefsMission ON moNoChefMission = cmNoSeq"
            " LEFT JOIN Conducteurs ON moNoConducteur = coNoSeq WHERE %3) m ON m.moNoVehicule = veNoSeq"
            " WHERE %4 ORDER BY veNumero, veNoSeq, m.moDateHeureDepart, m.moNoSeq")
            .arg(ExpressionGroupeRapport(), ExpressionTitreVehicule(), periode, vehicules);
    return r;
}

Rapport RapportMouvements(const SelectionRapports& selection, const Contexte& contexte) {
    Rapport rapport(DefinitionMouvements(), contexte);
    const InstructionRapport requete = RequeteMouvements(selection, contexte);
    // On a refused statement the captions are skipped and the report is still returned; the caller
    // has to look at its state before using it.
    if (rapport.lire(requete.texte, requete.valeurs)) rapport.appliquerLangue({contexte.LibelleClasseRech});
    return rapport;
}

void ImprimerMouvements(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    const Rapport rapport = RapportMouvements(*selection, demande.contexte);
    if (rapport.etat() == Rapport::Etat::Lu) SortirRapport(rapport, demande);
}
