/*
 * Prints a full description of each chosen vehicle: its characteristics, purchase, insurance and
 * driver, in four blocks of one detail band. The statement turns the fuel and meter codes into
 * words in the report's language, so the layout only binds texts. PreparerVehiculesRapport does
 * the reading and general captions for any report built on this statement, and PreparerDetailVE
 * adds what belongs to this layout. The driver's columns exist only when they are asked for, which
 * this layout needs.
 */
#include "RapportDetailVE.h"

#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "Rapport.h"
#include "core/FiltreGroupes.h"
#include "core/RequeteSql.h"
#include "settings/Catalogue.h"

namespace {

const QString NomRapport = QStringLiteral("DatRpt_DetailVE");

// Two columns of labels and values; the purchase odometer's unit follows its
// right-aligned value.
constexpr int Largeur = 10400;
// The left column's labels end at 2600 and its values run from 2650 to 5100, short of the dividing
// line at 5200.
constexpr int XEtiquetteG = 100, LEtiquetteG = 2500, XValeurG = 2650, LValeurG = 2450;
// The right column runs from 5300 to 10350, inside the width of 10400.
constexpr int XEtiquetteD = 5300, LEtiquetteD = 2900, XValeurD = 8250, LValeurD = 2100;
// The reading and its unit share the right value column: 8250 to 9300 for the number, 9350 to
// 10350 for the unit.
constexpr int XOdo = 8250, LOdo = 1050, XUniteOdo = 9350, LUniteOdo = 1000;
constexpr int Pas = 260;

// A label and its bound value on the row `rang` of a block starting at `haut`.
void paire(SectionRapport& s, bool droite, int haut, int rang, const char* etiquette, const char* legende,
           const char* valeur, const char* champ, const QString& format = QString()) {
    // Rank 8 of the block starting at 400 falls at 400 + 8 * 260 = 2480 and ends by 2740. A tenth
    // row would end at 3000, past the rule at 2900 that opens the lower blocks.
    const int y = haut + rang * Pas;
    s.controles << Etiquette(etiquette, legende, droite ? XEtiquetteD : XEtiquetteG, y,
                             droite ? LEtiquetteD : LEtiquetteG)
                << TexteLie(valeur, champ, droite ? XValeurD : XValeurG, y, droite ? LValeurD : LValeurG,
                            format);
}

} // namespace

DefinitionRapport DefinitionDetailVE() {
    DefinitionRapport d;
    d.nom = NomRapport;

    d.entetePage.hauteur = 800;
    ControleRapport titre = EnGras(Etiquette("LblAFF_Titre", "Véhicules", 2000, 120, 6400, 400), 14);
    titre.alignement = Qt::AlignHCenter;
    d.entetePage.controles = {Cadre("Shape3", 0, 0, Largeur, 640), Etiquette("Label35", "%d", 100, 60, 1800),
                              Etiquette("Label37", "%T", 100, 330, 1800), titre};

    SectionRapport& s = d.detail;
    s.hauteur = 4900;
    // This assignment replaces the band's whole list, so it has to come before the calls to paire,
    // which append to it.
    s.controles = {Cadre("Shape1", 0, 0, Largeur, 4700),
                   Ligne("Line1", 5200, 0, 0, 4700),
                   Ligne("Line2", 0, 2900, Largeur),
                   EnGras(Etiquette("Lbl_CaracVE", "Caractéristiques du véhicule", XEtiquetteG, 80, 5000)),
                   EnGras(Etiquette("Lbl_CaracAchat", "Caractéristiques d'achat", XEtiquetteD, 80, 5000)),
                   EnGras(Etiquette("Lbl_Assurances", "Assurances", XEtiquetteG, 2980, 5000)),
                   EnGras(Etiquette("lblAffConducteur", "Conducteur", XEtiquetteD, 2980, 5000))};

    constexpr int vehicule = 400;
    paire(s, false, vehicule, 0, "LblAFF_Numero", "Numéro :", "Text1", "VENUMERO");
    paire(s, false, vehicule, 1, "LblAFF_NumeroDeSerie", "Numéro de série :", "Text2", "VENOSERIE");
    paire(s, false, vehicule, 2, "LblAFF_Fabricant", "Fabricant :", "Text3", "VEFABRICANT");
    paire(s, false, vehicule, 3, "LblAFF_Modele", "Modèle :", "Text4", "VEMODELE");
    paire(s, false, vehicule, 4, "LblAFF_TypeDeVehicule", "Type de véhicule :", "Text5", "VETYPE");
    paire(s, false, vehicule, 5, "LblAFF_Carburant", "Carburant :", "Text6", "CARBURANT");
    paire(s, false, vehicule, 6, "LblAFF_AnneeDeFabrication", "Année de fabrication :", "Text7",
          "VEANNEEFABRICATION");
    paire(s, false, vehicule, 7, "LblAFF_Immatriculation", "Immatriculation :", "Text8", "VEIMMATRICULATION");
    paire(s, false, vehicule, 8, "LblAFF_NotesGenerale", "Notes générale :", "Text26", "VENOTE");

    paire(s, true, vehicule, 0, "LblAFF_DateDAchat", "Date d'achat :", "Text9", "VEDATEACHAT");
    paire(s, true, vehicule, 1, "LblAFF_CoutALAchat", "Coût à l'achat :", "Txt_CoutAchat", "VECOUTACHAT",
          QStringLiteral("### ### ##0.00"));
    // The whole-number twin of the purchase cost, on the same row 1. It is added directly because
    // paire would print the label a second time.
    s.controles << TexteLie("Txt_CoutAchatEDN09", "VECOUTACHAT", XValeurD, vehicule + Pas, LValeurD,
                            QStringLiteral("### ### ##0"));
    // This row does not go through paire, since its value is narrower, aligned right and followed
    // by a unit.
    s.controles << Etiquette("LblAFF_OdometreALAchat", "Odomètre à l'achat :", XEtiquetteD,
                             vehicule + 2 * Pas, LEtiquetteD);
    ControleRapport odometre =
        TexteLie("Text11", "ODOACHAT", XOdo, vehicule + 2 * Pas, LOdo, QStringLiteral("### ### ##0"));
    odometre.alignement = Qt::AlignRight;
    s.controles << odometre
                << TexteLie("Txt_UniteOdoAchat", "UNITEODOACHAT", XUniteOdo, vehicule + 2 * Pas, LUniteOdo);
    paire(s, true, vehicule, 3, "LblAFF_Fournisseur", "Fournisseur :", "Text12", "FONOM");
    paire(s, true, vehicule, 4, "LblAFF_NotesSurLAchat", "Notes sur l'achat :", "Text13", "VENOTEACHAT");

    // Shared by the insurance and driver blocks. The last insurance row starts at 3300 + 4 * 260 =
    // 4340, which leaves room before the frame's end at 4700.
    constexpr int assurance = 3300;
    paire(s, false, assurance, 0, "LblAFF_Assureur", "Assureur :", "Text14", "VEASSUREUR");
    paire(s, false, assurance, 1, "LblAFF_CIE", "Cie :", "Text15", "VECIEASSURANCE");
    paire(s, false, assurance, 2, "LblAFF_NoteSurLaCouverture", "Note sur la couverture :", "Text16",
          "VENOTEASSURANCE");
    paire(s, false, assurance, 3, "LblAFF_DateAssurance", "Date :", "Text17", "VEDATEASSURANCE");
    paire(s, false, assurance, 4, "LblAFF_DateExpireAssurance", "Date d'expiration :", "Text18",
          "VEDATEEXPIREASSURANCE");

    // These fields are in the rows only if the statement was built with avecConducteur true, as
    // PreparerDetailVE does.
    paire(s, true, assurance, 0, "lblAffPrenom", "Prénom :", "Text10", "COPRENOM");
    paire(s, true, assurance, 1, "lblAffNom", "Nom :", "Text19", "CONOM");
    paire(s, true, assurance, 2, "lblAffNote", "Note :", "Text20", "CONOTE");

    d.piedPage.hauteur = 300;
    ControleRapport page = Etiquette("Label36", "Page", 8700, 0, 1000);
    page.alignement = Qt::AlignRight;
    d.piedPage.controles = {page, Etiquette("Label34", "%p", 9800, 0, 600)};
    return d;
}

// The parts of the text are gathered in r, while the values for the translated words go straight
// into the instruction. The two CasMots calls are made in the order in which their results appear
// in the SELECT: fuel first, then the meter's unit.
InstructionRapport RequeteVehiculesRapport(const QList<int>& cles, const Contexte& contexte,
                                           bool avecConducteur) {
    const Catalogue& mots = Catalogue::de(NomRapport);
    const QString langue = LangueTextesRapport(contexte.CodeLangue);
    InstructionRapport instruction;
    RequeteSql r;
    r.selection = {QStringLiteral("veNoSeq"),
                   QStringLiteral("veNumero"),
                   QStringLiteral("veNoSerie"),
                   QStringLiteral("veFabricant"),
                   QStringLiteral("veModele"),
                   QStringLiteral("veType"),
                   CasMots(QStringLiteral("veCarburant"),
                           MotsLangue(mots, QStringLiteral("carburant"), 7, langue), instruction.valeurs) +
                       QStringLiteral(" AS Carburant"),
                   QStringLiteral("veAnneeFabrication"),
                   QStringLiteral("veImmatriculation"),
                   QStringLiteral("veNote"),
                   QStringLiteral("veDateAchat"),
                   QStringLiteral("veCoutAchat")};
    // The purchase odometer shows only with the unit of a known meter kind.
    const QString unite = CasMots(
        QStringLiteral("veLectureOdometreEn"),
        {contexte.UniteDistance, mots.texte(QStringLiteral("unite.heures"), langue)}, instruction.valeurs);
    // The reading and its unit print together or not at all. Kind 2 with 1500 gives 1500 and the
    // word for hours; a kind outside 1 and 2 gives a null reading; a vehicle with no purchase
    // reading gives a null unit, so no unit stands alone.
    r.selection << QStringLiteral("CASE WHEN veLectureOdometreEn IN (1, 2) THEN veOdoAchat END AS OdoAchat")
                << QStringLiteral("CASE WHEN veOdoAchat IS NOT NULL THEN %1 END AS UniteOdoAchat").arg(unite)
                << QStringLiteral("foNom") << QStringLiteral("veNoteAchat") << QStringLiteral("veAssureur")
                << QStringLiteral("veCIEAssurance") << QStringLiteral("veNoteAssurance")
                << QStringLiteral("veDateAssurance") << QStringLiteral("veDateExpireAssurance");
    // Outer joins: a vehicle whose supplier was removed is still described.
    r.depuis = QStringLiteral("Vehicules LEFT JOIN Fournisseurs ON foNoSeq = veNoFournisseur");
    // Columns and join are added together, as the columns would be unknown without the table. The
    // outer join keeps a vehicle that has no driver.
    if (avecConducteur) {
        r.selection << QStringLiteral("coPrenom") << QStringLiteral("coNom") << QStringLiteral("coNote");
        r.depuis += QStringLiteral(" LEFT JOIN Conducteurs ON coNoSeq = veNoConducteurs");
    }
    // The chosen keys are narrowed by the user's vehicle groups, so there may be fewer rows than
    // keys.
    r.conditions = {ConditionListeCles(QStringLiteral("veNoSeq"), cles), FiltreGroupesUsager(contexte)};
    r.ordre = {QStringLiteral("veNumero, veNoSeq")};
    instruction.texte = r.texte();
    // Appended last because the conditions come after the SELECT list in the text; the words'
    // values are already in place ahead of them.
    instruction.valeurs << r.valeurs();
    return instruction;
}

// Asks nothing of the layout beyond the columns read, so a report without a driver block can pass
// false for avecConducteur.
bool PreparerVehiculesRapport(Rapport& rapport, const QList<int>& cles, bool avecConducteur) {
    const Contexte& c = rapport.contexte();
    const InstructionRapport instruction = RequeteVehiculesRapport(cles, c, avecConducteur);
    if (!rapport.lire(instruction.texte, instruction.valeurs)) return false;
    rapport.appliquerLangue({c.UniteDevise, c.LibelleClasseRech});
    return true;
}

// Section1 is the detail band, where one row is one vehicle, so both the caption and the page
// break set here apply to each vehicle.
bool PreparerDetailVE(Rapport& rapport, const QList<int>& cles, bool unParPage) {
    if (!PreparerVehiculesRapport(rapport, cles, true)) return false;
    const Contexte& c = rapport.contexte();
    // Runs after the general captions, which would otherwise overwrite it. The caption changes
    // only if OPT06 is on and the catalogue has a text for the user's language; failing either,
    // the usual one stays.
    if (c.indicateur(QStringLiteral("OPT06")))
        if (const auto obra =
                Catalogue::de(NomRapport).texteLangue(QStringLiteral("annee.OPT06"), c.CodeLangue.trimmed()))
            rapport.legende(QStringLiteral("Section1"), QStringLiteral("LblAFF_AnneeDeFabrication"), *obra);
    rapport.appliquerJumeaux();
    // The break is placed before a vehicle, so none follows the last one.
    rapport.section(QStringLiteral("Section1"))->sautPage =
        unParPage ? SectionRapport::SautAvant : SectionRapport::AucunSaut;
    return true;
}

void ImprimerDetailVE(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    // A reference into selection, which lives until the end of the function and so outlasts its
    // use below.
    const QList<int>& cles = selection->ListeNoVehicule;
    Rapport rapport(DefinitionDetailVE(), demande.contexte);
    if (PreparerDetailVE(rapport, cles, CaseCochee(demande.fenetre, "Chk_RptDetailVE_UnVEPage")))
        SortirRapport(rapport, demande);
}
