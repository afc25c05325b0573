/*
 * Prints odometer readings in one of two layouts: those of the latest date as a plain list, or the
 * full set in vehicle blocks. One option picks both the definition and the statement, so a report
 * has to be filled with the same options it was defined with. Filling reads the rows first, then
 * applies captions, twins and the page break, and a failed read ends the printing there. Both
 * layouts share their page header and footer and the same reading controls.
 */
#include "RapportReleves.h"
#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "LecturesRapports.h"
#include "Rapport.h"
#include "VehiculesRapports.h"
#include "core/FiltreGroupes.h"

namespace {

// Both forms write "hr" beside an hour-meter value, in every language.
const QString heures = QStringLiteral("'hr'");

// The alias is what the controls bound to VEHICULE look for, so it has to change together with
// them in both definitions.
const QString nomVehicule = ExpressionTitreVehicule() + QStringLiteral(" AS Vehicule");

// The page header both forms share: frame, date, title and time.
QList<ControleRapport> entetePage() {
    QList<ControleRapport> c{Cadre("Shape3", 0, 0, 10400, 620), Etiquette("Label1", "%d", 120, 190, 2200),
                             Etiquette("LblAFF_Titre", "Relevés d'odomètre", 2500, 130, 5400, 380),
                             Etiquette("Label2", "%T", 8080, 190, 2200)};
    // Index 2 is the title and 3 the time. Callers append their own controls after these four, so
    // adding one here shifts the indexes used further down.
    c[2].alignement = Qt::AlignHCenter;
    c[2].taillePolice = 14;
    c[2].gras = true;
    c[3].alignement = Qt::AlignRight;
    return c;
}

QList<ControleRapport> piedPage() {
    return {Etiquette("Label36", "Page", 8800, 0, 800), Etiquette("Label31", "%p", 9600, 0, 800)};
}

} // namespace

DefinitionRapport DefinitionListePlusGrandRO() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_ListePlusGrandRO");
    d.entetePage.hauteur = 1160;
    d.entetePage.controles = entetePage();
    d.entetePage.controles << Etiquette("LblAFF_Vehicule", "Véhicule", 0, 780, 6000)
                           << Etiquette("LblAFF_Date", "Date", 6100, 780, 1600)
                           << Etiquette("LblAFF_Odometre", "Odomètre", 7800, 780, 2600)
                           << Ligne("Line2", 0, 1080, 10400);
    // The shared header fills indexes 0 to 3, which makes 4 to 6 the three column headings; the
    // line at 7 is left as it is.
    for (qsizetype i = 4; i <= 6; ++i)
        d.entetePage.controles[i].gras = true;

    d.detail.hauteur = 260;
    d.detail.controles = {TexteLie("Text3", "VEHICULE", 0, 10, 6000),
                          TexteLie("Text6", "RODATE", 6100, 10, 1600)};
    // The reading's controls come from ControlesLecture and its columns from SelectionLecture, in
    // both layouts, so the two helpers have to agree on the column names.
    d.detail.controles << ControlesLecture(QStringLiteral("Text1"), 7800, 10, 1700);

    d.piedPage.hauteur = 300;
    d.piedPage.controles = piedPage();
    return d;
}

DefinitionRapport DefinitionRO() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_RO");
    // NULL on the single row of a vehicle without readings, which the left join of RequeteRO
    // keeps.
    d.colonneDetail = QStringLiteral("roNoSeq");
    d.entetePage.hauteur = 760;
    d.entetePage.controles = entetePage();

    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 1120;
    vehicule.entete.controles = {
        Ligne("Line1", 0, 60, 10400),
        Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 140, 1500),
        TexteLie("Text1", "VEHICULE", 1560, 140, 8840),
        Etiquette("LblAFF_Classe", "Classe :", 0, 440, 1500),
        TexteLie("Text7", "VETYPE", 1560, 440, 2200),
        Etiquette("LblAFF_Groupe", "Groupe :", 3860, 440, 1000),
        TexteLie("Text8", "GVCODE", 4900, 440, 2300),
        Etiquette("LblAff_Immatriculation", "Immatriculation :", 7300, 440, 1600),
        TexteLie("Txt_Immatriculation", "VEIMMATRICULATION", 8950, 440, 1450),
        Etiquette("LblAFF_Date", "Date", 600, 760, 1600),
        Etiquette("LblAFF_Odometre", "Odomètre", 2400, 760, 2600),
        Ligne("Line2", 600, 1040, 4400),
    };
    // Index 2 is the vehicle's title, 9 and 10 the headings of the two reading columns.
    vehicule.entete.controles[2].gras = true;
    vehicule.entete.controles[9].gras = true;
    vehicule.entete.controles[10].gras = true;
    vehicule.pied.hauteur = 240;
    vehicule.pied.controles = {Ligne("Line3", 0, 120, 10400)};

    d.detail.hauteur = 260;
    d.detail.controles = {TexteLie("Text3", "RODATE", 600, 10, 1600)};
    d.detail.controles << ControlesLecture(QStringLiteral("Text6"), 2400, 10, 1700);

    d.piedPage.hauteur = 300;
    d.piedPage.controles = piedPage();
    return d;
}

RequeteSql RequetePlusGrandRO(const Contexte& contexte, const QList<int>& cles) {
    RequeteSql r;
    r.selection = QStringList{QStringLiteral("veNumero"), QStringLiteral("veNoSeq"), nomVehicule,
                              QStringLiteral("roNoSeq"), QStringLiteral("roDate")}
                  << SelectionLecture(contexte, QStringLiteral("roOdometre"), heures);
    // An inner join: a vehicle that has no reading does not appear in this list, unlike in
    // RequeteRO.
    r.depuis = QStringLiteral("Vehicules JOIN ReleveOdometre ON roNoVehicule = veNoSeq");
    // The subquery is tied to the outer vehicle through veNoSeq, so the latest date is found per
    // vehicle and not over the whole table. With readings dated 3 March, 10 May and 10 May, the
    // maximum is 10 May and both of that day's rows pass, in roNoSeq order.
    r.conditions << ConditionListeCles(QStringLiteral("veNoSeq"), cles) << FiltreGroupesUsager(contexte)
                 << ConditionSql{QStringLiteral("roDate = (SELECT MAX(roDate) FROM ReleveOdometre"
                                                " WHERE roNoVehicule = veNoSeq)"),
                                 {}};
    r.ordre = {QStringLiteral("veNumero, veNoSeq, roNoSeq"), false};
    return r;
}

RequeteSql RequeteRO(const Contexte& contexte, const QList<int>& cles) {
    RequeteSql r;
    r.selection = QStringList{QStringLiteral("veNumero"),
                              QStringLiteral("veNoSeq"),
                              QStringLiteral("veType"),
                              ExpressionGroupeRapport() + QStringLiteral(" AS gvCode"),
                              nomVehicule,
                              QStringLiteral("veImmatriculation"),
                              QStringLiteral("roNoSeq"),
                              QStringLiteral("roDate")}
                  << SelectionLecture(contexte, QStringLiteral("roOdometre"), heures);
    // The left join keeps vehicles without readings. A condition on a reading column would have to
    // go into this join, since in the WHERE it would reject their NULL rows.
    r.depuis = QStringLiteral("Vehicules LEFT JOIN ReleveOdometre ON roNoVehicule = veNoSeq");
    r.conditions << ConditionListeCles(QStringLiteral("veNoSeq"), cles) << FiltreGroupesUsager(contexte);
    // Vehicle keys come first so that the veNoSeq level meets each vehicle in one run; roNoSeq
    // orders readings of the same date.
    r.ordre = {QStringLiteral("veNumero, veNoSeq, roDate, roNoSeq"), false};
    return r;
}

DefinitionRapport DefinitionReleves(const OptionsReleves& options) {
    return options.plusRecentSeulement ? DefinitionListePlusGrandRO() : DefinitionRO();
}

// The options must be those given to DefinitionReleves, as nothing here checks that the layout
// fits the rows. The page break is written for both values of unVehiculeParPage, so a report
// filled again does not keep an earlier choice, and it is passed over if the section is not found.
bool RemplirReleves(Rapport& rapport, const QList<int>& cles, const OptionsReleves& options) {
    const Contexte& contexte = rapport.contexte();
    const RequeteSql requete =
        options.plusRecentSeulement ? RequetePlusGrandRO(contexte, cles) : RequeteRO(contexte, cles);
    if (!rapport.lire(requete)) return false;
    rapport.appliquerLangue({contexte.LibelleClasseRech});
    rapport.appliquerJumeaux();
    // Only the every-reading form has a vehicle block to start pages with.
    if (!options.plusRecentSeulement)
        if (SectionRapport* vehicule = rapport.section(QStringLiteral("Section6")))
            vehicule->sautPage =
                options.unVehiculeParPage ? SectionRapport::SautAvant : SectionRapport::AucunSaut;
    return true;
}

void ImprimerReleves(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    // A reference into the selection, which therefore has to outlive its use below.
    const QList<int>& cles = selection->ListeNoVehicule;
    // The values are matched to the fields by position. Both fields are bool, so reordering the
    // structure would swap the two check boxes without a compile error.
    const OptionsReleves options{CaseCochee(demande.fenetre, "Chk_RptROLePlusRecent"),
                                 CaseCochee(demande.fenetre, "Chk_RptRO_UnVEPage")};
    Rapport rapport(DefinitionReleves(options), demande.contexte);
    if (!RemplirReleves(rapport, cles, options)) return;
    SortirRapport(rapport, demande);
}
