/*
 * Prints repairs with their cost lines, grouped by repair and then by kind of cost. One statement
 * builder serves two entries: a list of repair keys, or the chosen vehicles and a period; each
 * entry supplies only its own condition. PreparerDetailReparations then reads the rows, recomputes
 * line costs, sets captions and shows or hides bands for the page mode asked for. The layout's
 * group breaks depend on the statement's row order, and the bands are reached by section names, so
 * layout, statement and preparation have to change together.
 */
#include "RapportDetailReparations.h"
#include "core/ExecutionSql.h"

#include "ActionsRapports.h"
#include "CoutsLignesRapport.h"
#include "Frm_Rapports.h"
#include "LecturesRapports.h"
#include "Rapport.h"
#include "SortieRapport.h"
#include "VehiculesRapports.h"
#include "core/FiltreGroupes.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"

namespace {

// Serves both as the definition's name and as the key to the catalogue that holds the words for
// the kinds of cost.
const QString nomRapport = QStringLiteral("DatRpt_DetailReparations");

// The width of a portrait A4 page less its margins, the narrowest paper the
// report is printed on.
constexpr int Largeur = 10400;

// The label of a cost-line kind, as an SQL literal: the words are the
// program's own (the report's catalogue), the design's French where the
// language has none.
QString libelleGenre(const Contexte& contexte, int genre) {
    const QString texte = Catalogue::de(nomRapport)
                              .texte(QStringLiteral("TypeFrais%1").arg(genre), contexte.CodeLangue.trimmed());
    // The label goes into the statement's text and not among its values, so its apostrophes are
    // doubled: L'autre becomes 'L''autre'. A bare apostrophe would end the literal early.
    return QStringLiteral("'") + DoublerApostrophes(texte) + QStringLiteral("'");
}

} // namespace

// The nesting is a hidden outer level, the repair, the kind of cost, then the detail line. Each
// level's reference is last used before the next call to ajouterNiveau; keep that order unless
// that call is known to leave earlier references valid.
DefinitionRapport DefinitionDetailReparations() {
    DefinitionRapport d;
    d.nom = nomRapport;

    d.enteteRapport.hauteur = 1000;
    d.enteteRapport.controles = {
        EnGras(Etiquette("LblAFF_Titre", "Details de réparation(s)", 120, 80, 7400, 400), 14),
        ADroite(Etiquette("Label10", "%d", 7700, 80, 2580)),
        ADroite(Etiquette("Label21", "%T", 7700, 340, 2580)),
        Etiquette("LblAFF_Periode", "Période :", 120, 560, 2000),
        Etiquette("Lbl_Periode", "", 2200, 560, 8080),
        Cadre("Shape2", 0, 0, Largeur, 900)};

    d.entetePage.hauteur = 760;
    d.entetePage.controles = {
        EnGras(Etiquette("LblAFF_Titre2", "Details de réparation", 120, 120, 7400, 400), 14),
        ADroite(Etiquette("Label1", "%d", 7700, 80, 2580)),
        ADroite(Etiquette("Label2", "%T", 7700, 340, 2580)), Cadre("Shape4", 0, 0, Largeur, 660)};

    // The outermost level stands for the grouping of the repairs; it prints nothing.
    NiveauRapport& groupement = d.ajouterNiveau({QStringLiteral("RENOSEQ")});
    // Hidden, as an empty band after a repair's page break would open a blank page.
    groupement.entete.visible = groupement.pied.visible = false;

    // Breaks on the same field as the hidden level outside it, so both change together at each new
    // repair.
    NiveauRapport& reparation = d.ajouterNiveau({QStringLiteral("RENOSEQ")});
    reparation.entete.hauteur = 1960;
    const int etiquette = 1900;
    const int valeur = 2000;
    // Rows are 290 apart: rang(0) is 100 and rang(5) is 1550, which leaves the note 350 before the
    // rule at 1900.
    auto rang = [](int i) { return 100 + i * 290; };
    reparation.entete.controles = {Etiquette("LblAFF_Vehicule", "Véhicule :", 0, rang(0), etiquette),
                                   TexteLie("Text2", "VEHICULE", valeur, rang(0), Largeur - valeur),
                                   Etiquette("LblAFF_Classe", "Classe :", 0, rang(1), etiquette),
                                   TexteLie("Text14", "VETYPE", valeur, rang(1), 3100),
                                   Etiquette("LblAFF_Groupe", "Groupe :", 5300, rang(1), etiquette),
                                   TexteLie("Text15", "GVCODE", 7300, rang(1), Largeur - 7300),
                                   Etiquette("LblAFF_DateReparation", "Date :", 0, rang(2), etiquette),
                                   TexteLie("Text10", "REDATE", valeur, rang(2), 3100),
                                   Etiquette("LblAFF_Odometre", "Odomètre :", 5300, rang(2), etiquette),
                                   Etiquette("LblAFF_NoRef", "Ref. # :", 0, rang(3), etiquette),
                                   TexteLie("Text12", "RENOFACTURE", valeur, rang(3), Largeur - valeur),
                                   Etiquette("LblAFF_Description", "Description :", 0, rang(4), etiquette),
                                   TexteLie("Text1", "REDESCRIPTION", valeur, rang(4), Largeur - valeur),
                                   Etiquette("LblAFF_Note", "Note :", 0, rang(5), etiquette),
                                   TexteLie("Text13", "RENOTE", valeur, rang(5), Largeur - valeur),
                                   Ligne("Line1", 0, 1900, Largeur)};
    // The reading as the other reports print it: whole on a distance meter,
    // with its decimals on an hour meter.
    reparation.entete.controles << ControlesLecture(QStringLiteral("Text11"), 7300, rang(2), 1500).mid(0, 3);
    reparation.pied.hauteur = 520;
    reparation.pied.controles = {ADroite(EnGras(Etiquette("LblAFF_TotalReparation",
                                                          "Coût total de la réparation :", 2000, 160, 5600))),
                                 Etiquette("Lbl_sMonetaire2", "$", 9950, 160, 450)};
    // Bound to the total recorded on the repair, which each of its rows carries, and not to a sum
    // of the lines. It can therefore differ from the kind subtotals added together.
    reparation.pied.controles << MontantAvecJumeau("Txt_CoutRE", "RECOUT", 7700, 160, 2200, false);
    reparation.pied.controles << Ligne("Line2", 0, 100, Largeur);

    // Breaks on the numeric kind but prints its label. A repair without cost lines has a null
    // kind, and so a null label.
    NiveauRapport& genre = d.ajouterNiveau({QStringLiteral("DRTYPEFRAIS")});
    genre.entete.hauteur = 720;
    genre.entete.controles = {EnGras(TexteLie("Text7", "TYPEFRAIS", 0, 100, 5000)),
                              ADroite(Etiquette("LblAFF_Qte", "Qté.", 60, 420, 1000)),
                              Etiquette("LblAFF_DescriptionDetail", "Description", 1260, 420, 4240),
                              ADroite(Etiquette("LblAFF_CoutUn", "Coût un.", 5600, 420, 2000)),
                              ADroite(Etiquette("LblAFF_CoutTot", "Coût tot.", 7700, 420, 2200)),
                              Cadre("Shape1", 0, 380, Largeur, 320)};

    d.detail.hauteur = 260;
    d.detail.controles = {ADroite(TexteLie("Text3", "DRQTE", 60, 0, 1000, "### ### ##0.00")),
                          TexteLie("Text6", "DESCRFRAIS", 1260, 0, 4240)};
    // The line cost sits at 7700 with a width of 2200, the same as the subtotal, the repair total
    // and the grand total, so the figures line up down the page.
    d.detail.controles << MontantAvecJumeau("Txt_CoutUn", "DRCOUTUN", 5600, 0, 2000, false)
                       << MontantAvecJumeau("Txt_CoutTot", "COUTTOT", 7700, 0, 2200, false);

    genre.pied.hauteur = 360;
    genre.pied.controles = {ADroite(Etiquette("LblAFF_Total", "Total :", 5400, 60, 2200)),
                            Etiquette("Lbl_sMonetaire1", "$", 9950, 60, 450), Ligne("Line3", 7700, 30, 2200)};
    // The last argument is true for the amounts that are summed over rows and false for those that
    // print the value of a row.
    genre.pied.controles << MontantAvecJumeau("Fun_SumCout", "COUTTOT", 7700, 60, 2200, true);

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {ADroite(Etiquette("Label36", "Page", 8800, 0, 800)),
                            Etiquette("Label31", "%p", 9700, 0, 700)};

    d.piedRapport.hauteur = 520;
    // Summed once per repair: the recorded total travels on the repair's first row only.
    d.piedRapport.controles = {
        ADroite(EnGras(Etiquette("LblAFF_GrandTotal", "Grand total :", 2000, 160, 5600))),
        Etiquette("Lbl_sMonetaire3", "$", 9950, 160, 450), Ligne("Line4", 0, 100, Largeur)};
    d.piedRapport.controles << MontantAvecJumeau("Fun_SumCoutTot", "COUTREPARATION", 7700, 160, 2200, true);
    return d;
}

// Builds the statement for whatever condition the caller gives; the columns, joins, group filter
// and order are the same for both windows.
RequeteSql RequeteDetailReparations(const Contexte& contexte, const ConditionSql& condition,
                                    bool avecImmatriculation) {
    RequeteSql r;
    // A repair recorded at 500 with three lines gives three rows: reCout is 500 on each, while
    // CoutReparation is 500, null, null, so a sum gives 500 and not 1500. A repair without lines
    // has a single row, numbered 1, and still counts. The numbering follows the kind and line
    // order used by the statement itself, so the first row printed holds the amount. The reading
    // goes to OdoHeures for meter kind 2 and to OdoDistance otherwise, including when the vehicle
    // is gone and the kind is null.
    r.selection = {
        QStringLiteral("veNumero"), QStringLiteral("veType"),
        ExpressionGroupeRapport() + QStringLiteral(" AS gvCode"),
        ExpressionTitreVehicule({.immatriculation = avecImmatriculation}) + QStringLiteral(" AS Vehicule"),
        QStringLiteral("reDate"), QStringLiteral("reOdometre"),
        QStringLiteral("(CASE WHEN veLectureOdometreEn = 2 THEN NULL ELSE reOdometre END) AS OdoDistance"),
        QStringLiteral("(CASE WHEN veLectureOdometreEn = 2 THEN reOdometre END) AS OdoHeures"),
        QStringLiteral("reNoFacture"), QStringLiteral("reDescription"), QStringLiteral("reNote"),
        QStringLiteral("reNoSeq"), QStringLiteral("reCout"),
        // The repair's recorded total on its first row only, so that the grand
        // total counts each repair once whatever its number of lines.
        QStringLiteral("(CASE WHEN ROW_NUMBER() OVER (PARTITION BY reNoSeq ORDER BY drTypeFrais, drNoSeq) = 1"
                       " THEN reCout END) AS CoutReparation"),
        QStringLiteral("(CASE drTypeFrais WHEN 1 THEN %1 WHEN 2 THEN %2 WHEN 3 THEN %3 END) AS TypeFrais")
            .arg(libelleGenre(contexte, 1), libelleGenre(contexte, 2), libelleGenre(contexte, 3)),
        QStringLiteral("drTypeFrais"), QStringLiteral("drNoSeq"), QStringLiteral("drQte"),
        QStringLiteral("(CASE drTypeFrais WHEN 1 THEN piNumero || ' - ' || piDescription WHEN 2 THEN 'N/A'"
                       " WHEN 3 THEN drDescrAutres END) AS DescrFrais"),
        // The quantity and the line's cost as typed once read (CalculerCoutsLignes).
        QStringLiteral("drCoutUn"), QStringLiteral("(drCoutUn * drQte) AS CoutTot")};
    // Outer joins throughout: a repair prints even when its vehicle or its
    // vehicle's group is gone.
    r.depuis = QStringLiteral(
        "Reparations LEFT JOIN Vehicules ON veNoSeq = reNoVehicule"
        " LEFT JOIN DetailReparation ON drNoReparation = reNoSeq LEFT JOIN Pieces ON piNoSeq = drNoPiece");
    // The user's group filter is added here, so neither caller has to remember it.
    r.conditions = {condition, FiltreGroupesUsager(contexte)};
    // The report's levels break when reNoSeq or drTypeFrais changes, so the rows of one repair and
    // one kind must be adjacent. With reNoSeq ahead of the kind, two repairs of the same vehicle
    // on the same date do not mix.
    r.ordre = {QStringLiteral("veNumero, reDate, reNoSeq, drTypeFrais, drNoSeq")};
    return r;
}

// These keys come from a list of repairs, and the vehicle title is asked for without the
// registration, unlike the period version.
RequeteSql RequeteReparationsChoisies(const Contexte& contexte, const QList<int>& cles) {
    return RequeteDetailReparations(contexte, ConditionListeCles(QStringLiteral("reNoSeq"), cles), false);
}

RequeteSql RequeteReparationsPeriode(const Contexte& contexte, const SelectionRapports& selection) {
    ConditionSql vehicules = ConditionVehiculesRapports(selection, QStringLiteral("veNoSeq"));
    const ConditionSql periode = ConditionPeriode(selection, QStringLiteral("reDate"));
    // An empty period leaves the vehicle condition alone. Otherwise the parentheses keep an OR
    // inside either text from reaching the other, and the period's values are appended after the
    // vehicles' values, in the order of the two texts.
    if (!periode.estVide()) {
        vehicules.texte = QStringLiteral("(%1) AND (%2)").arg(vehicules.texte, periode.texte);
        vehicules.valeurs << periode.valeurs;
    }
    return RequeteDetailReparations(contexte, vehicules, true);
}

// The reading comes first because the line costs are computed on the rows it loads. The captions
// follow, then the choice between whole and decimal amounts, then the bands.
bool PreparerDetailReparations(Rapport& rapport, const RequeteSql& requete, PagesReparations pages,
                               const QString& periode) {
    if (!rapport.lire(requete)) return false;
    // Replaces the product worked out by the database with one computed from the unit cost and
    // quantity of each row read, so the printed lines and their subtotals use the same figures.
    CalculerCoutsLignes(rapport, QStringLiteral("drCoutUn"), QStringLiteral("drQte"),
                        QStringLiteral("CoutTot"));
    const Contexte& c = rapport.contexte();
    // Must run before the captions set below, which would otherwise be open to being replaced by
    // the language's own texts.
    rapport.appliquerLangue({c.UniteDevise, c.LibelleClasseRech});
    // The currency follows the settings in every language, LA2 included.
    for (const auto& [section, nom] :
         {std::pair{"Section11", "Lbl_sMonetaire1"}, std::pair{"Section9", "Lbl_sMonetaire2"},
          std::pair{"Section5", "Lbl_sMonetaire3"}})
        rapport.legende(QLatin1String(section), QLatin1String(nom), c.UniteDevise);
    // The label is empty in the layout. It lies in the report header, which is shown only for
    // ALaSuite, so the text does not appear in the other two modes.
    rapport.legende(QStringLiteral("Section4"), QStringLiteral("Lbl_Periode"), periode);
    rapport.appliquerJumeaux();

    // True for both FenetreReparations and UneParPage. Section9 is the repair's footer, so the
    // break falls after its total; the page title (Section2) and the report header (Section4)
    // replace each other.
    const bool uneParPage = pages != PagesReparations::ALaSuite;
    rapport.section(QStringLiteral("Section9"))->sautPage =
        uneParPage ? SectionRapport::SautApres : SectionRapport::AucunSaut;
    rapport.section(QStringLiteral("Section2"))->visible = uneParPage;
    rapport.section(QStringLiteral("Section4"))->visible = !uneParPage;
    // Both modes with one repair per page share the settings above; only the repairs window also
    // drops the grand total (Section5) and the page footer (Section3).
    if (pages == PagesReparations::FenetreReparations) {
        rapport.section(QStringLiteral("Section5"))->visible = false;
        rapport.section(QStringLiteral("Section3"))->visible = false;
    }
    return true;
}

void ImprimerReparationsChoisies(Contexte& contexte, const QList<int>& cles, bool imprimer, QWidget* parent) {
    // Run from a list window's button: no database error leaves it.
    try {
        // The try covers building the statement, reading and output. A false return ends quietly
        // because the user has already been told; an ErreurSql is reported in the handler instead.
        Rapport rapport(DefinitionDetailReparations(), contexte);
        if (!PreparerDetailReparations(rapport, RequeteReparationsChoisies(contexte, cles),
                                       PagesReparations::FenetreReparations))
            return;
        SortirSelonBouton(rapport, imprimer, contexte, parent);
    } catch (const ErreurSql& e) {
        SignalerRapportNonLu(contexte, e.erreur);
    }
}

void ImprimerDetailReparations(const DemandeRapport& demande) {
    Frm_Rapports& fenetre = demande.fenetre;
    const std::optional<SelectionRapports> selection = fenetre.selectionRapport();
    if (!selection) return;
    Rapport rapport(DefinitionDetailReparations(), demande.contexte);
    // The check box chooses between one repair per page and a continuous list. The period's
    // wording is passed in both cases, in the language that LangueTextesRapport gives for the
    // user's code.
    if (!PreparerDetailReparations(
            rapport, RequeteReparationsPeriode(demande.contexte, *selection),
            CaseCochee(fenetre, "Chk_UnSeulReleve") ? PagesReparations::UneParPage
                                                    : PagesReparations::ALaSuite,
            sTexteCritPeriode(*selection, LangueTextesRapport(demande.contexte.CodeLangue))))
        return;
    SortirRapport(rapport, demande);
}
