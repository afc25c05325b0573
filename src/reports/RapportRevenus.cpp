/*
 * Prints revenues grouped by vehicle and then by revenue type, with sums at both levels and for
 * the whole report. The statement first pairs each chosen vehicle with the types it has, then
 * attaches the revenues of the period, so a type can appear with a heading and no revenue. Its
 * order must follow the nesting of the levels. After a successful read, the preparation fills the
 * labels the definition leaves empty, namely the currency and the period, and applies the
 * no-detail option; a refused read leaves the report unprinted.
 */
#include "RapportRevenus.h"
#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "Rapport.h"

namespace {

// Also the catalogue in which RequeteRevenus looks up the names of the revenue types, under the
// keys type.1 and type.2.
const QString Catalogue_ = QStringLiteral("DatRpt_Revenus");
const QString FormatMontant = QStringLiteral("### ### ##0.00");

// The date a revenue counts by: a rental by the day it starts, another
// revenue by its own date.
const QString DateRevenu = QStringLiteral("CASE WHEN rvTypeRevenu = 1 THEN rvDebutLocation WHEN rvTypeRevenu "
                                          "= 2 THEN CAST(rvDateAutreType AS TIMESTAMP) END");

// Gives either a sum or a plain amount. Their lefts and widths differ, but both end at 9950 (7000
// + 2950 and 8700 + 1250), so right-aligned totals fall under the amounts, just before the
// currency label at 10000. Sums get the greater width because they can grow longer.
ControleRapport Montant(const char* nom, int haut, bool somme) {
    ControleRapport c =
        somme ? Somme(QLatin1String(nom), QStringLiteral("RVMONTANT"), 7000, haut, 2950, FormatMontant)
              : TexteLie(QLatin1String(nom), QStringLiteral("RVMONTANT"), 8700, haut, 1250, FormatMontant);
    c.alignement = Qt::AlignRight;
    return c;
}

} // namespace

DefinitionRapport DefinitionRapportRevenus() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_Revenus");
    d.colonneDetail = QStringLiteral("rvNoSeq");

    d.enteteRapport.hauteur = 1100;
    d.enteteRapport.controles =
        QList<ControleRapport>{Etiquette("LblAFF_Titre", "Revenus par véhicule", 0, 0, 7000, 420)} +
        DateHeureImpression(8400) +
        QList<ControleRapport>{Etiquette("LblAFF_Periode", "Période :", 120, 640, 2500),
                               Etiquette("Lbl_Periode", "", 2700, 640, 7600),
                               Cadre("Shape2", 0, 580, 10400, 360)};
    d.enteteRapport.controles[0].taillePolice = 14;
    d.enteteRapport.controles[0].gras = true;
    // These are the first two controls DateHeureImpression contributed after the title, so its
    // list must hold at least two and stay in second place.
    d.enteteRapport.controles[1].alignement = d.enteteRapport.controles[2].alignement = Qt::AlignRight;

    // Two levels break on the same key: this one is left without controls, and the next carries
    // the vehicle's header and total. Levels are added from the outermost inwards.
    d.ajouterNiveau({QStringLiteral("veNoSeq")});
    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 680;
    vehicule.entete.controles = ControlesEnteteVehicule();
    vehicule.pied.hauteur = 440;
    vehicule.pied.controles = {Etiquette("LblAFF_TotalDuVehicule", "Total du véhicule :", 3000, 100, 3950),
                               Montant("Function2", 100, true),
                               Etiquette("Lbl_sMonetaire2", "", 10000, 100, 400),
                               Cadre("Shape3", 2900, 60, 7500, 320)};
    vehicule.pied.controles[0].alignement = Qt::AlignRight;

    // Nested inside the vehicle, so the type total starts afresh for the next vehicle even when
    // its first type is the same.
    NiveauRapport& type = d.ajouterNiveau({QStringLiteral("TypeRevenu")});
    type.entete.hauteur = 640;
    type.entete.controles = {TexteLie("Text7", "TYPEREVENUS", 120, 20, 5000),
                             Cadre("Shape1", 0, 0, 5300, 280),
                             Ligne("Line1", 0, 330, 10400),
                             Etiquette("LblAFF_Date", "Date", 0, 350, 1200),
                             Etiquette("LblAFF_Client", "Client", 1250, 350, 2050),
                             Etiquette("LblAFF_Description", "Description", 3400, 350, 2700),
                             Etiquette("LblAFF_Facture", "Facture", 6200, 350, 1000),
                             Etiquette("LblAFF_TempsTotal", "Temps total", 7250, 350, 1400),
                             Etiquette("LblAFF_Montant", "Montant", 8700, 350, 1250),
                             Ligne("Line2", 0, 620, 10400)};
    type.entete.controles[0].gras = true;
    // Indexes 7 and 8 are the headings of the hours and the amount, aligned right like the figures
    // below them.
    type.entete.controles[7].alignement = type.entete.controles[8].alignement = Qt::AlignRight;
    type.pied.hauteur = 360;
    type.pied.controles = {Etiquette("LblAFF_Total", "Total :", 5000, 40, 1950),
                           Montant("Function1", 40, true), Etiquette("Lbl_sMonetaire1", "", 10000, 40, 400),
                           TexteLie("Txt_TypeFrais", "TYPEREVENUS", 120, 40, 4800),
                           Cadre("ShapeTypeFrais", 0, 0, 10400, 340)};
    type.pied.controles[0].alignement = Qt::AlignRight;
    // The type's name and its frame start hidden in the footer, since the header of the same group
    // already prints the name.
    type.pied.controles[3].visible = type.pied.controles[4].visible = false;

    d.detail.hauteur = 260;
    // The hours use the amounts' format and so print with two decimals too.
    d.detail.controles = {TexteLie("Text3", "DATEREVENU", 0, 0, 1200),
                          TexteLie("Text6", "CLNOM", 1250, 0, 2050),
                          TexteLie("Text5", "RVDESCRIPTION", 3400, 0, 2700),
                          TexteLie("Text8", "RVNOFACTURE", 6200, 0, 1000),
                          TexteLie("Text2", "RVTOTALHEURES", 7250, 0, 1400, FormatMontant),
                          Montant("Text9", 0, false)};
    d.detail.controles[4].alignement = Qt::AlignRight;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8700, 0, 1000),
                            Etiquette("Label31", "%p", 9750, 0, 650)};
    d.piedPage.controles[0].alignement = Qt::AlignRight;

    d.piedRapport.hauteur = 460;
    d.piedRapport.controles = {Etiquette("LblAFF_GrandTotal", "Grand total :", 3000, 120, 3950),
                               Montant("Function3", 120, true),
                               Etiquette("Lbl_sMonetaire3", "", 10000, 120, 400)};
    d.piedRapport.controles[0].alignement = Qt::AlignRight;
    d.piedRapport.controles[0].gras = true;
    return d;
}

InstructionVehiculesRapport RequeteRevenus(const Contexte& contexte, const SelectionRapports& s) {
    // Take a vehicle with three rentals, one of them in the period, and one revenue of type 2
    // outside it. The EXISTS join yields both types; the left join then gives the rental's row
    // and, for type 2, a row whose revenue columns are NULL. A revenue of a type other than 1 or 2
    // matches neither line of t and does not come out.
    InstructionVehiculesRapport r;
    r.requete.selection = ColonnesVehiculeRapport();
    r.requete.selection << QStringLiteral("t.TypeRevenu") << QStringLiteral("t.TypeRevenus")
                        << QStringLiteral("rvNoSeq")
                        << QStringLiteral("CAST(%1 AS DATE) AS DateRevenu").arg(DateRevenu)
                        << QStringLiteral("clNom") << QStringLiteral("rvDescription")
                        << QStringLiteral("rvNoFacture") << QStringLiteral("rvMontant")
                        << QStringLiteral("rvTotalHeures");
    // The types a vehicle has, whatever their dates; a vehicle without any
    // revenue has none and is left out.
    QString depuis =
        QStringLiteral("Vehicules JOIN (SELECT 1 AS TypeRevenu, CAST(? AS VARCHAR(100)) AS TypeRevenus"
                       " FROM RDB$DATABASE UNION ALL SELECT 2, CAST(? AS VARCHAR(100))"
                       " FROM RDB$DATABASE) t ON EXISTS (SELECT 1 FROM Revenus AS r"
                       " WHERE r.rvNoVehicule = veNoSeq AND r.rvTypeRevenu = t.TypeRevenu)"
                       " LEFT JOIN Revenus ON rvNoVehicule = veNoSeq AND rvTypeRevenu = t.TypeRevenu");
    r.valeursDebut << TexteRapport(Catalogue_, QStringLiteral("type.1"), contexte.CodeLangue)
                   << TexteRapport(Catalogue_, QStringLiteral("type.2"), contexte.CodeLangue);
    // The CASE expression is put in parentheses so that it can stand as one operand wherever the
    // condition uses it.
    const ConditionSql periode = ConditionPeriode(s, QStringLiteral("(%1)").arg(DateRevenu));
    // Added while the text still ends with the ON clause of Revenus, hence before Clients is
    // joined. In the WHERE it would remove the types without a revenue in the period. An empty
    // period adds nothing, and revenues of any date come out.
    if (!periode.estVide()) depuis += QStringLiteral(" AND ") + periode.texte;
    r.valeursDebut += periode.valeurs;
    // A revenue whose client is gone still counts: it prints without a name.
    depuis += QStringLiteral(" LEFT JOIN Clients ON clNoSeq = rvNoClient");
    r.requete.depuis = depuis;
    r.requete.conditions = ConditionsVehiculesChoisis(s, contexte);
    // Vehicle, then type, as the levels are nested; otherwise a group would be split and its total
    // printed in pieces. Within a type, rvNoSeq settles equal dates.
    r.requete.ordre = {QStringLiteral("veNumero, veNoSeq, t.TypeRevenu, DateRevenu, rvNoSeq")};
    return r;
}

bool PreparerRapportRevenus(Rapport& rapport, const SelectionRapports& s, bool sansDetail) {
    const Contexte& contexte = rapport.contexte();
    const InstructionVehiculesRapport requete = RequeteRevenus(contexte, s);
    if (!rapport.lire(requete.texte(), requete.valeurs())) return false;
    rapport.appliquerLangue({contexte.UniteDevise, contexte.LibelleClasseRech});
    // The labels are found by section and name: the type footer, the vehicle footer and the report
    // footer in turn. The definition leaves them empty because the currency is known from the
    // context alone.
    rapport.legende(QStringLiteral("Section11"), QStringLiteral("Lbl_sMonetaire1"), contexte.UniteDevise);
    rapport.legende(QStringLiteral("Section9"), QStringLiteral("Lbl_sMonetaire2"), contexte.UniteDevise);
    rapport.legende(QStringLiteral("Section5"), QStringLiteral("Lbl_sMonetaire3"), contexte.UniteDevise);
    AppliquerSansDetail(rapport, sansDetail);
    // Also empty in the definition; the wording depends on the chosen period and on the language
    // of the report's texts.
    rapport.legende(QStringLiteral("Section4"), QStringLiteral("Lbl_Periode"),
                    sTexteCritPeriode(s, LangueTextesRapport(contexte.CodeLangue)));
    return true;
}

void ImprimerRevenus(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> s = demande.fenetre.selectionRapport();
    if (!s) return;
    Rapport rapport(DefinitionRapportRevenus(), demande.contexte);
    // A refused statement returns false and skips the output, so a half-prepared report is not
    // shown.
    if (PreparerRapportRevenus(rapport, *s, CaseCochee(demande.fenetre, "Chk_PasDetail")))
        SortirRapport(rapport, demande);
}
