/*
 * Builds a report grouped by vehicle, each group listing the periods in which its drivers had that
 * vehicle. ImprimerVehiculesConduits takes the window's selection, RapportVehiculesConduits fills
 * the layout with the rows of the statement, and the result goes out only when its state is Lu.
 * Layout and statement are tied by column names: every bound text, the group key and the detail
 * column must be among the columns that the SELECT returns.
 */
#include "RapportVehiculesConduits.h"

#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "InstructionRapport.h"
#include "Rapport.h"
#include "settings/Catalogue.h"

namespace {
// Serves both as the definition's name and as the catalogue holding the text for a removed driver,
// so a change here moves both.
const QString NomRapport = QStringLiteral("DatRpt_VehiculesConduits");
}

DefinitionRapport DefinitionVehiculesConduits() {
    DefinitionRapport d;
    d.nom = NomRapport;
    // Null in the row of a vehicle without periods, which therefore prints its header and no
    // detail line.
    d.colonneDetail = QStringLiteral("vcNoSeq");

    d.enteteRapport.hauteur = 1000;
    d.enteteRapport.controles = {Etiquette("Label1", "%d", 0, 0, 2000),
                                 Etiquette("LblAFF_Titre", "Conducteurs", 2200, 0, 6000, 400),
                                 Etiquette("Label2", "%T", 8400, 0, 2000),
                                 Cadre("Shape3", 0, 520, 10400, 380),
                                 Etiquette("LblAFF_Periode", "Période :", 100, 590, 1500),
                                 Etiquette("Lbl_Periode", "", 1700, 590, 8600)};
    // The styles go by position in the list above: 1 is LblAFF_Titre, 2 is Label2. A control
    // inserted before them would shift the styles onto others.
    d.enteteRapport.controles[1].taillePolice = 14;
    d.enteteRapport.controles[1].gras = true;
    d.enteteRapport.controles[1].alignement = Qt::AlignHCenter;
    d.enteteRapport.controles[2].alignement = Qt::AlignRight;

    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 960;
    // The column titles start at 0, 2000, 4000 and 6900, the left edges of the detail texts, so
    // both must move together. The last column ends at 6900 + 3500 = 10400, the length of the
    // rules.
    vehicule.entete.controles = {Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 60, 1900),
                                 TexteLie("Text1", "VEHICULE", 2000, 60, 8400),
                                 Etiquette("LblAFF_Classe", "Classe :", 0, 320, 1900),
                                 TexteLie("Text7", "VETYPE", 2000, 320, 3000),
                                 Etiquette("LblAFF_Groupe", "Groupe :", 5200, 320, 1500),
                                 TexteLie("Text8", "GVCODE", 6800, 320, 3600),
                                 Etiquette("LblAFF_DateDebut", "Date début", 0, 620, 1900),
                                 Etiquette("LblAff_DateFin", "Date fin", 2000, 620, 1900),
                                 Etiquette("LblAff_Conducteur", "Conducteur", 4000, 620, 2800),
                                 Etiquette("LblAff_Note", "Notes", 6900, 620, 3500),
                                 Ligne("Line1", 0, 880, 10400)};
    vehicule.entete.controles[1].gras = true;
    vehicule.pied.hauteur = 240;
    vehicule.pied.controles = {Ligne("Line2", 0, 80, 10400)};

    d.detail.hauteur = 260;
    // Text4ND shares Text4's place: an open period has no end date, and it
    // shows "N/D" there instead.
    d.detail.controles = {
        TexteLie("Text2", "VCDATEDEBUT", 0, 0, 1900), TexteLie("Text4", "VCDATEFIN", 2000, 0, 1900),
        TexteLie("Text4ND", "FINOUVERTE", 2000, 0, 1900), TexteLie("Text3", "NOMCOND", 4000, 0, 2800),
        TexteLie("Text5", "VCNOTE", 6900, 0, 3500)};

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8800, 0, 800),
                            Etiquette("Label31", "%p", 9650, 0, 750)};
    d.piedPage.controles[0].alignement = Qt::AlignRight;
    return d;
}

InstructionRapport RequeteVehiculesConduits(const SelectionRapports& selection, const Contexte& contexte) {
    InstructionRapport r;
    // A period whose driver was deleted is still a period of the vehicle: it
    // prints with the driver shown as removed. A period that names no driver
    // (0) stays without a name.
    r.valeurs << Catalogue::de(NomRapport)
                     .texte(QStringLiteral("conducteur.supprime"), LangueTextesRapport(contexte.CodeLangue));
    // The period goes into the join, not the WHERE: a vehicle whose periods
    // all fall outside it keeps its header.
    const QString periodes = Conjonction(
        {ConditionChevauchement(selection, QStringLiteral("vcDateDebut"), QStringLiteral("vcDateFin"))},
        r.valeurs);
    // Has to follow the period's condition: values are bound by position, and the text holds the
    // removed word first, then the period (%3), then the vehicles (%4).
    const QString vehicules = Conjonction(ConditionsVehiculesChoisis(selection, contexte), r.valeurs);
    // An open period and the empty row of a vehicle without periods both have a null vcDateFin;
    // the test on vcNoSeq gives 'N/D' to the first alone. A driver key of 12 that Conducteurs no
    // longer holds yields the removed word, while key 0 yields null, since || with a null name is
    // null. Ordering by veNoSeq after veNumero keeps two vehicles with the same number in separate
    // groups.
    r.texte = QStringLiteral(
                  "SELECT veNumero, veNoSeq, veType, %1 AS gvCode, %2 AS Vehicule, p.vcNoSeq, p.vcDateDebut,"
                  " p.vcDateFin, CASE WHEN p.vcNoSeq IS NOT NULL AND p.vcDateFin IS NULL THEN 'N/D' END"
                  " AS FinOuverte, p.vcNote, p.NomCond"
                  " FROM Vehicules LEFT JOIN (SELECT vcNoSeq, vcNoVehicule, vcDateDebut, vcDateFin, vcNote,"
                  " CASE WHEN coNoSeq IS NULL AND vcNoConducteur <> 0 THEN CAST(? AS VARCHAR(100))"
                  " ELSE coPrenom || ' ' || coNom END AS NomCond FROM VehiculesConduits"
                  " LEFT JOIN Conducteurs ON vcNoConducteur = coNoSeq WHERE %3) p ON p.vcNoVehicule = veNoSeq"
                  " WHERE %4 ORDER BY veNumero, veNoSeq, p.vcDateDebut, p.vcNoSeq")
                  .arg(ExpressionGroupeRapport(), ExpressionTitreVehicule(), periodes, vehicules);
    return r;
}

Rapport RapportVehiculesConduits(const SelectionRapports& selection, const Contexte& contexte) {
    Rapport rapport(DefinitionVehiculesConduits(), contexte);
    const InstructionRapport requete = RequeteVehiculesConduits(selection, contexte);
    // A refused report goes back without captions; its state is what stops
    // ImprimerVehiculesConduits from sending it out.
    if (!rapport.lire(requete.texte, requete.valeurs)) return rapport;
    rapport.appliquerLangue({contexte.LibelleClasseRech});
    // A language without texts prints the design texts, the period's too.
    rapport.legende(QStringLiteral("Section4"), QStringLiteral("Lbl_Periode"),
                    sTexteCritPeriode(selection, LangueTextesRapport(contexte.CodeLangue)));
    return rapport;
}

void ImprimerVehiculesConduits(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    const Rapport rapport = RapportVehiculesConduits(*selection, demande.contexte);
    if (rapport.etat() == Rapport::Etat::Lu) SortirRapport(rapport, demande);
}
