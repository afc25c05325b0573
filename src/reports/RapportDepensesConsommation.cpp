/*
 * Lays out and fills a one-vehicle sheet with a table of expenses by kind, cost per distance or
 * hour, and a consumption block. DefinitionDepensesConsommation places named, empty labels down
 * the report header; FeuilleDepensesConsommation reads the vehicle's row, applies the language and
 * then fills those labels by name. The figures arrive as finished texts from AfficherCoutKM, so no
 * sum is made here. The unit captions come last, because they depend on whether the vehicle's
 * meter counts distance or hours. Both functions share the label numbering of labelDistance and
 * IndicesConsommation.
 */
#include "RapportDepensesConsommation.h"

#include "ActionsRapports.h"
#include "FeuillesVehicule.h"
#include "UnitesCoutKM.h"
#include "settings/Catalogue.h"

namespace {

const QString Entete = QStringLiteral("Section4");
const QString NomRapport = QStringLiteral("DatRpt_DetailCoutsVehicule");

// Columns of the expense table, in twips from the left margin.
constexpr int ColLibelle = 0;
constexpr int LargLibelle = 2900;
// Each column ends before the next begins: costs at 5300 before 5500, distances (1900 wide) at
// 7400 before 7500, and costs per distance at 9800, inside the table's 9900.
constexpr int ColCout = 3000;
constexpr int ColDistance = 5500;
constexpr int ColParDistance = 7500;
constexpr int LargValeur = 2300;
constexpr int Rangee = 280;

// The distance label of each kind's row: the lease payments have the eighth.
int labelDistance(int genre) {
    // Numbers 5 and 6 are taken by the total distance and the consumption distance, so the leases,
    // kind 5, go to Lbl_KM7. The other kinds keep their own number.
    return genre == DepenseLocations ? 7 : genre;
}

// Indexed by kind number, as is DesignGenres; both must follow the order of the expense kinds.
const char* const LibellesGenres[NombreGenresDepense] = {"LblAFF_PleinsEssence", "LblAFF_ChHuile",
                                                         "LblAFF_Reparations",   "LblAFF_AchatPneus",
                                                         "LblAFF_AutresFrais",   "LblAFF_Locations"};
const char* const DesignGenres[NombreGenresDepense] = {
    "Pleins d'Essence :", "Ch. d'huile :",  "Réparations :",
    "Achat de pneus :",   "Autres frais :", "Frais de locations :"};

// The place of the consumption values: km/l, l/100km, mi/gal, then km/gal.
constexpr int IndicesConsommation[4] = {0, 1, 2, 4};

} // namespace

DefinitionRapport DefinitionDepensesConsommation() {
    DefinitionRapport d;
    d.nom = NomRapport;

    QList<ControleRapport>& c = d.enteteRapport.controles;
    c << DateHeureImpression(0)
      << EnGras(Etiquette("LblAFF_Titre", "Dépenses et consommation", 2100, 0, 8600, 480), 14);
    c.last().alignement = Qt::AlignHCenter;
    int y = 800;
    // The value starts 100 after its caption and ends at 10800 whatever the caption's width: 2100
    // + 8700, or 5500 + 5300 for the long odometer captions.
    const auto rangeeEntete = [&](const char* libelle, const char* design, const char* valeur,
                                  int largeurLibelle = 2000) {
        c << Etiquette(libelle, design, 0, y, largeurLibelle)
          << Etiquette(valeur, "", largeurLibelle + 100, y, 10700 - largeurLibelle);
        y += Rangee;
    };
    rangeeEntete("LblAFF_Vehicule", "Véhicule :", "Lbl_Vehicule");
    rangeeEntete("LblAFF_Classe", "Classe :", "Lbl_Classe");
    rangeeEntete("LblAFF_Groupe", "Groupe :", "Lbl_Groupe");
    rangeeEntete("LblAFF_Periode", "Période :", "Lbl_Periode");
    y += 80;
    rangeeEntete("LblAFF_DatePremierReleveOdoTrouve",
                 "Date du premier relevé d'odomètre trouvé :", "Lbl_DatePremierReleve", 5400);
    rangeeEntete("LblAFF_DateDernierReleveOdoTrouve",
                 "Date du dernier relevé d'odomètre trouvé :", "Lbl_DateDernierReleve", 5400);

    // The expense table: a row per kind, then the totals.
    y += 200;
    // Kept for the frame, which can only be sized once the rows are placed. The table starts at
    // 2760 and y ends at 5120, so the frame runs from 2720 to 5120.
    const int hautTableau = y;
    c << EnGras(Etiquette("LblAFF_Depenses", "Dépenses", ColLibelle + 60, y, LargLibelle))
      << ADroite(EnGras(Etiquette("LblAFF_CoutTotal", "Coût total", ColCout, y, LargValeur)))
      << ADroite(EnGras(Etiquette("LblAFF_KM", "Km", ColDistance, y, 1900)))
      << ADroite(EnGras(Etiquette("LblAFF_CoutAuKM", "Coût au Km", ColParDistance, y, LargValeur)));
    y += Rangee;
    c << Ligne("Line1", 0, y, 9900);
    y += 40;
    for (int g = 0; g < NombreGenresDepense; ++g, y += Rangee)
        c << Etiquette(LibellesGenres[g], DesignGenres[g], ColLibelle + 60, y, LargLibelle)
          << ADroite(Etiquette(QStringLiteral("Lbl_Cout%1").arg(g), "", ColCout, y, LargValeur))
          << ADroite(Etiquette(QStringLiteral("Lbl_KM%1").arg(labelDistance(g)), "", ColDistance, y, 1900))
          << ADroite(Etiquette(QStringLiteral("Lbl_CoutAuKM%1").arg(g), "", ColParDistance, y, LargValeur));
    c << Ligne("Line2", 0, y, 9900);
    y += 40;
    c << EnGras(Etiquette("LblAFF_Totaux", "Totaux", ColLibelle + 60, y, LargLibelle))
      << ADroite(EnGras(Etiquette("Lbl_CoutTot", "", ColCout, y, LargValeur)))
      << ADroite(EnGras(Etiquette("Lbl_KM5", "", ColDistance, y, 1900)))
      << ADroite(EnGras(Etiquette("Lbl_CoutAuKMMoy", "", ColParDistance, y, LargValeur)));
    y += Rangee + 40;
    c << Cadre("Shape2", 0, hautTableau - 40, 9900, y - hautTableau + 40);

    // The consumption block: the fuel, the distance it covered, four units.
    y += 300;
    c << EnGras(Etiquette("LblAFF_Consommation", "Consommation", ColLibelle + 60, y, 5000));
    y += Rangee + 40;
    c << Etiquette("LblAFF_Qte", "Qté (%1)", ColLibelle + 60, y, LargLibelle)
      << ADroite(Etiquette("Lbl_Qte", "", ColCout, y, LargValeur));
    y += Rangee;
    c << Etiquette("LblAFF_KM2", "Km", ColLibelle + 60, y, LargLibelle)
      << ADroite(Etiquette("Lbl_KM6", "", ColCout, y, LargValeur));
    y += Rangee + 80;
    c << ADroite(EnGras(Etiquette("LblAFF_Consommation2", "Consommation", ColCout, y, LargValeur)));
    y += Rangee;
    c << Etiquette("LblAFF_Consommation3", "Consommation :", ColLibelle + 60, y, LargLibelle);
    // The first value shares its line with the caption just added, as y has not moved since; the
    // other three go below it.
    for (int i : IndicesConsommation) {
        c << ADroite(Etiquette(QStringLiteral("Lbl_Consommation%1").arg(i), "", ColCout, y, LargValeur))
          << Etiquette(QStringLiteral("Lbl_UnCons%1").arg(i), "", ColDistance + 100, y, 1800);
        y += Rangee;
    }
    d.enteteRapport.hauteur = y + 200;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8400, 0, 700),
                            Etiquette("Label31", "%p", 9100, 0, 700)};
    return d;
}

Rapport FeuilleDepensesConsommation(const Contexte& contexte, int cle, const CalculCout& calcul,
                                    const SelectionRapports& selection) {
    Rapport r(DefinitionDepensesConsommation(), contexte);
    if (!r.lire(RequeteVehiculeFeuille(cle))) return r;
    const QString code = contexte.CodeLangue.trimmed();
    r.appliquerLangue({contexte.UniteVolume});
    const Catalogue& textes = Catalogue::de(NomRapport);
    // The caption holds a %1 that takes the volume unit.
    r.legende(Entete, "LblAFF_Qte",
              textes.texte(QStringLiteral("Section4.LblAFF_Qte.caption"), code, {contexte.UniteVolume}));
    // Set after appliquerLangue so that the context's own wording for the class is the one left on
    // the sheet.
    if (code == QLatin1String("ANG")) r.legende(Entete, "LblAFF_Classe", contexte.LibelleClasseRech);

    const AffichageCout a = AfficherCoutKM(calcul, contexte);
    const auto valeur = [&](const QString& nom, const QString& texte) { r.legende(Entete, nom, texte); };
    valeur("Lbl_Vehicule", a.vehicule);
    valeur("Lbl_Classe", calcul.resultats.ClasseVehicule);
    valeur("Lbl_Groupe", calcul.resultats.GroupeVehicule);
    valeur("Lbl_Periode", sTexteCritPeriode(selection, code));
    valeur("Lbl_DatePremierReleve", a.datePremierReleve);
    valeur("Lbl_DateDernierReleve", a.dateDernierReleve);
    for (int g = 0; g < NombreGenresDepense; ++g) {
        valeur(QStringLiteral("Lbl_Cout%1").arg(g), a.couts.at(g));
        // Goes through labelDistance as the layout does; using g directly would write the leases'
        // distance into Lbl_KM5, the total.
        valeur(QStringLiteral("Lbl_KM%1").arg(labelDistance(g)), a.distances.at(g));
        valeur(QStringLiteral("Lbl_CoutAuKM%1").arg(g), a.coutsParDistance.at(g));
    }
    valeur("Lbl_CoutTot", a.coutTotal);
    valeur("Lbl_KM5", a.distanceTotale);
    valeur("Lbl_CoutAuKMMoy", a.coutMoyen);
    valeur("Lbl_KM6", a.distanceConsommation);
    valeur("Lbl_Qte", a.quantite);
    // The values are numbered 0 to 3 without a gap while the labels skip 3, so the last value goes
    // to Lbl_Consommation4.
    for (int i = 0; i < 4; ++i)
        valeur(QStringLiteral("Lbl_Consommation%1").arg(IndicesConsommation[i]), a.consommations.at(i));

    // The units of this vehicle's meter. Where the language has no texts for
    // them, an hour meter still gets the design's hour units rather than a
    // distance unit.
    const UnitesCoutKM u = TextesUnitesCoutKM(contexte, cle);
    const Catalogue& fenetre = Catalogue::de(QStringLiteral("Frm_Rapports"));
    const bool heures = u.typeLecture == 2;
    valeur("LblAFF_KM", u.uniteLecture);
    valeur("LblAFF_KM2", u.uniteLecture);
    QString coutAu = u.coutAuUnDist;
    // Three cases: the unit's own text if there is one, the design's hour text for an hour meter,
    // and otherwise the caption already on the sheet is left alone.
    if (coutAu.isEmpty() && heures) coutAu = fenetre.design(QStringLiteral("onglet.heure"));
    if (!coutAu.isEmpty()) valeur("LblAFF_CoutAuKM", coutAu);
    // In the order of labels 0 to 2. A distance meter without texts gets "l/100km" in Lbl_UnCons1,
    // where an hour meter gets the design text uniteHeure.1.
    const QStringList unitesDistance{"km/l", "l/100km", "mi/gal"};
    for (int i = 0; i < 3; ++i) {
        QString unite = u.unitesConsommation.at(i);
        if (unite.isEmpty())
            unite = heures ? fenetre.design(QStringLiteral("uniteHeure.%1").arg(i)) : unitesDistance.at(i);
        valeur(QStringLiteral("Lbl_UnCons%1").arg(i), unite);
    }
    valeur("Lbl_UnCons4", QStringLiteral("km/gal"));
    // An hour meter has no distance per gallon: neither a value nor its unit.
    for (const char* nom : {"Lbl_Consommation4", "Lbl_UnCons4"})
        if (ControleRapport* c4 = r.controle(Entete, nom)) c4->visible = !heures;
    return r;
}

void ImprimerDepensesConsommation(const DemandeRapport& demande) {
    // The lambda takes the five arguments ImprimerFeuilles passes and drops the date, which this
    // sheet has no use for.
    ImprimerFeuilles(demande, [](const Contexte& contexte, int cle, const CalculCout& calcul,
                                 const SelectionRapports& selection, const QDate&) {
        return FeuilleDepensesConsommation(contexte, cle, calcul, selection);
    });
}
