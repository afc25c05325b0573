/*
 * Prints the parts used on repairs, grouped by supplier, with a total for each and a grand total.
 * RequeteListePieces builds the statement and its bound values, PreparerListePieces reads the
 * rows, has the line costs worked out and fills the captions, and ImprimerListePieces outputs the
 * result unless the read failed. The layout relies on the statement in two ways: its boxes are
 * bound to the column aliases, and the supplier blocks need rows sorted on the same two keys as
 * the levels.
 */
#include "RapportListePieces.h"

#include "ActionsRapports.h"
#include "CoutsLignesRapport.h"
#include "Frm_Rapports.h"
#include "Rapport.h"
#include "VehiculesRapports.h"
#include "core/RequeteSql.h"
#include "settings/Catalogue.h"

namespace {

const QString NomRapport = QStringLiteral("DatRpt_ListePieces");
// Each amount is laid out twice at the same place, once per format, the whole-number copy having a
// name that ends in EDN09. The appliquerJumeaux call in PreparerListePieces settles which of the
// two prints.
const QString FormatMontant = QStringLiteral("### ### ##0.00");
const QString FormatEntier = QStringLiteral("### ### ##0");

// Columns of the detail and of its headings, in twips.
constexpr int XDate = 0, LDate = 1150;
// The quantity ends a blank short of the part number, so that the two never run together.
constexpr int XQte = 1150, LQte = 900;
// From here on each column stops 50 twips before the next, as 2300 + 1650 = 3950 before 4000, and
// the last ends at 9950 + 450 = 10400, which is Largeur. Headings, lines and totals share these
// constants, so they stay aligned.
constexpr int XNumero = 2300, LNumero = 1650;
constexpr int XDescription = 4000, LDescription = 2450;
constexpr int XCoutUn = 6500, LCoutUn = 1750;
constexpr int XCoutTot = 8300, LCoutTot = 1600;
constexpr int XMonnaie = 9950, LMonnaie = 450;
constexpr int Largeur = 10400;

} // namespace

DefinitionRapport DefinitionListePieces() {
    DefinitionRapport d;
    d.nom = NomRapport;

    d.entetePage.hauteur = 1200;
    ControleRapport titre =
        EnGras(Etiquette("LblAFF_Titre", "Liste de pièces utilisées", 0, 240, Largeur, 400), 14);
    titre.alignement = Qt::AlignHCenter;
    d.entetePage.controles = {Etiquette("Label10", "%d", 0, 0, 1800),
                              Etiquette("Label21", "%T", 1900, 0, 2000),
                              titre,
                              Cadre("Shape2", 0, 760, Largeur, 320),
                              EnGras(Etiquette("LblAFF_Periode", "Période :", 100, 800, 1700)),
                              Etiquette("Lbl_Periode", "", 1900, 800, 8400)};

    // The supplier's heading and total, then an inner level on the same keys
    // that closes the supplier's lines with a rule.
    NiveauRapport& fournisseur = d.ajouterNiveau({QStringLiteral("NomFourn"), QStringLiteral("FoNoSeq")});
    fournisseur.entete.nom = QStringLiteral("Section8");
    fournisseur.pied.nom = QStringLiteral("Section9");
    fournisseur.entete.hauteur = 760;
    fournisseur.entete.controles = {
        EnGras(Etiquette("LblAFF_Fournisseur", "Fournisseur :", 0, 80, 1700)),
        EnGras(TexteLie("Text2", "NOMFOURN", 1800, 80, Largeur - 1800)),
        Ligne("Line1", 0, 420, Largeur),
        Etiquette("LblAFF_Date", "Date", XDate, 460, LDate),
        ADroite(Etiquette("LblAFF_Qte", "Qté", XQte, 460, LQte)),
        Etiquette("LblAFF_Numero", "Numéro", XNumero, 460, LNumero),
        Etiquette("LblAFF_Description", "Description", XDescription, 460, LDescription),
        ADroite(Etiquette("LblAFF_CoutUn", "Coût un.", XCoutUn, 460, LCoutUn)),
        ADroite(Etiquette("LblAFF_CoutTot", "Coût total", XCoutTot, 460, LCoutTot)),
        Ligne("Line2", 0, 730, Largeur)};
    fournisseur.pied.hauteur = 420;
    fournisseur.pied.controles = {
        EnGras(
            ADroite(Etiquette("LblAFF_Total", "Total :", XDescription, 80, XCoutTot - XDescription - 100))),
        EnGras(ADroite(Somme("Fun_SumCout", "COUTTOT", XCoutTot, 80, LCoutTot, FormatMontant))),
        EnGras(ADroite(Somme("Fun_SumCoutEDN09", "COUTTOT", XCoutTot, 80, LCoutTot, FormatEntier))),
        Etiquette("Lbl_sMonetaire1", "", XMonnaie, 80, LMonnaie)};

    // The keys have to stay those of the supplier's level: a further key would draw the rule
    // between lines of one supplier instead of once before the total.
    NiveauRapport& lignes = d.ajouterNiveau({QStringLiteral("NomFourn"), QStringLiteral("FoNoSeq")});
    lignes.entete.nom = QStringLiteral("Section10");
    lignes.pied.nom = QStringLiteral("Section11");
    lignes.pied.hauteur = 60;
    lignes.pied.controles = {Ligne("Line3", 0, 30, Largeur)};

    d.detail.hauteur = 260;
    // The quantity has a single box and no twin, so it keeps its decimals when amounts print
    // whole: 2.50 stays 2.50.
    d.detail.controles = {
        TexteLie("Text3", "REDATE", XDate, 0, LDate),
        ADroite(TexteLie("Text6", "DRQTE", XQte, 0, LQte, FormatMontant)),
        TexteLie("Text5", "PINUMERO", XNumero, 0, LNumero),
        TexteLie("Text1", "PIDESCRIPTION", XDescription, 0, LDescription),
        ADroite(TexteLie("Txt_CoutUn", "COUTUN", XCoutUn, 0, LCoutUn, FormatMontant)),
        ADroite(TexteLie("Txt_CoutUnEDN09", "COUTUN", XCoutUn, 0, LCoutUn, FormatEntier)),
        ADroite(TexteLie("Txt_CoutTot", "COUTTOT", XCoutTot, 0, LCoutTot, FormatMontant)),
        ADroite(TexteLie("Txt_CoutTotEDN09", "COUTTOT", XCoutTot, 0, LCoutTot, FormatEntier))};

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {ADroite(Etiquette("Label36", "Page", 8700, 0, 1000)),
                            Etiquette("Label31", "%p", 9800, 0, 600)};

    d.piedRapport.hauteur = 500;
    d.piedRapport.controles = {
        EnGras(ADroite(Etiquette("LblAFF_GrandTotal", "Grand total :", XDescription, 140,
                                 XCoutTot - XDescription - 100))),
        EnGras(ADroite(Somme("Fun_SumCoutTot", "COUTTOT", XCoutTot, 140, LCoutTot, FormatMontant))),
        EnGras(ADroite(Somme("Fun_SumCoutTotEDN09", "COUTTOT", XCoutTot, 140, LCoutTot, FormatEntier))),
        Etiquette("Lbl_sMonetaire3", "", XMonnaie, 140, LMonnaie), Ligne("Line4", XCoutTot, 80, LCoutTot)};
    return d;
}

InstructionRapport RequeteListePieces(const SelectionRapports& selection, const Contexte& contexte) {
    InstructionRapport instruction;
    const QStringList types = MotsLangue(Catalogue::de(NomRapport), QStringLiteral("fournisseur"), 4,
                                         LangueTextesRapport(contexte.CodeLangue));
    // A type outside 1 to 4 leaves the heading empty, as the supplier list does.
    const QString nom = QStringLiteral("TRIM(%1) || ' - ' || foNom")
                            .arg(CasMots(QStringLiteral("foType"), types, instruction.valeurs));

    // COALESCE gives key 0 to a line whose part is gone or has no supplier, so such lines gather
    // under one empty heading. When only the supplier's record is gone its key remains on the
    // part, and each removed supplier keeps its own total.
    RequeteSql r;
    // The unit cost is the one recorded on the line: what the part cost on
    // the day of the repair, whatever its price in the parts list since.
    r.selection = {nom + QStringLiteral(" AS NomFourn"), QStringLiteral("COALESCE(piNoFourn, 0) AS FoNoSeq"),
                   QStringLiteral("drNoSeq"), QStringLiteral("reDate"),
                   // Both as typed once read (CalculerCoutsLignes).
                   QStringLiteral("drQte"), QStringLiteral("piNumero"), QStringLiteral("piDescription"),
                   QStringLiteral("drCoutUn AS CoutUn"), QStringLiteral("drCoutUn * drQte AS CoutTot")};
    // Outer joins: a line whose part, or whose part's supplier, was removed
    // since still counts in the totals.
    r.depuis = QStringLiteral("DetailReparation JOIN Reparations ON reNoSeq = drNoReparation"
                              " JOIN Vehicules ON veNoSeq = reNoVehicule"
                              " LEFT JOIN Pieces ON piNoSeq = drNoPiece"
                              " LEFT JOIN Fournisseurs ON foNoSeq = piNoFourn");
    // The period and the expense type are tested on inner-joined tables. A plain comparison on a
    // column of Pieces or Fournisseurs would drop the very lines the outer joins keep.
    r.conditions = QList<ConditionSql>{{QStringLiteral("drTypeFrais = 1"), {}},
                                       ConditionPeriode(selection, QStringLiteral("reDate"))} +
                   ConditionsVehiculesChoisis(selection, contexte);
    // NomFourn and FoNoSeq lead so that each supplier's rows follow one another, even where two
    // suppliers share a type and a name; otherwise headings and totals would repeat. drNoSeq fixes
    // the order within a day.
    r.ordre = {QStringLiteral("NomFourn, FoNoSeq, reDate, drNoSeq")};
    instruction.texte = r.texte();
    // Placeholders are filled in the order they stand in the text. The supplier-type CASE is in
    // the select list, ahead of the conditions, and CasMots was given valeurs first; appending the
    // conditions' values here keeps that order, and reversing it would bind values to the wrong
    // placeholders.
    instruction.valeurs << r.valeurs();
    return instruction;
}

bool PreparerListePieces(Rapport& rapport, const SelectionRapports& selection) {
    const Contexte& c = rapport.contexte();
    const InstructionRapport instruction = RequeteListePieces(selection, c);
    if (!rapport.lire(instruction.texte, instruction.valeurs)) return false;
    // Needs the rows already read, and is given its columns by the aliases set in
    // RequeteListePieces, so a renamed alias must be changed here too.
    CalculerCoutsLignes(rapport, QStringLiteral("CoutUn"), QStringLiteral("drQte"),
                        QStringLiteral("CoutTot"));
    rapport.appliquerLangue({c.UniteDevise});
    rapport.appliquerJumeaux();
    rapport.legende(QStringLiteral("Section9"), QStringLiteral("Lbl_sMonetaire1"), c.UniteDevise);
    // Section5 has to be the report footer and Section2 the page header, since that is where the
    // definition places these two labels.
    rapport.legende(QStringLiteral("Section5"), QStringLiteral("Lbl_sMonetaire3"), c.UniteDevise);
    rapport.legende(QStringLiteral("Section2"), QStringLiteral("Lbl_Periode"),
                    sTexteCritPeriode(selection, LangueTextesRapport(c.CodeLangue)));
    return true;
}

void ImprimerListePieces(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    Rapport rapport(DefinitionListePieces(), demande.contexte);
    if (PreparerListePieces(rapport, *selection)) SortirRapport(rapport, demande);
}
