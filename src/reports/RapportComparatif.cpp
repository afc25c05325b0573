/*
 * Lays out and fills a sheet that sets a vehicle's costs and price against its revenues.
 * DefinitionComparatif places titles, frames and empty value labels down the report header with a
 * running y. FeuilleComparatif builds a report on that layout, reads the vehicle's row and writes
 * each value into its label by name, so a label renamed in one function must be renamed in the
 * other. The totals come from ChiffresDuComparatif, which works only on the cost computation it is
 * given. ImprimerComparatif hands FeuilleComparatif to the shared sheet printing.
 */
#include "RapportComparatif.h"

#include "ActionsRapports.h"
#include "FeuillesVehicule.h"

#include <QColor>
#include <tuple>

namespace {

const QString Entete = QStringLiteral("Section4");

constexpr int LargLibelle = 4300;
constexpr int ColMontant = 4400;
constexpr int LargMontant = 2600;
constexpr int Largeur = ColMontant + LargMontant + 100;
constexpr int Rangee = 280;

// Indexed by kind number, as is DesignGenres, so both must follow the order of the expense kinds.
// If GenresComparatif grew without a new entry here, the last pointer would be null.
const char* const LibellesGenres[GenresComparatif] = {"LblAFF_PleinsEssence", "LblAFF_ChHuile",
                                                      "LblAFF_Reparations", "LblAFF_AchatPneus",
                                                      "LblAFF_AutresFrais"};
const char* const DesignGenres[GenresComparatif] = {
    "Pleins d'essence :", "Ch. d'huile :", "Réparations :", "Achat de pneus :", "Autres frais :"};

} // namespace

DefinitionRapport DefinitionComparatif() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_Comparatif");

    QList<ControleRapport>& c = d.enteteRapport.controles;
    c << DateHeureImpression(0)
      << EnGras(Etiquette("LblAFF_Titre", "Comparatif dépenses/revenus", 2100, 0, 8600, 480), 14);
    c.last().alignement = Qt::AlignHCenter;
    int y = 800;
    for (const auto& [libelle, design, valeur] : {std::tuple{"LblAFF_Vehicule", "Véhicule :", "Lbl_Vehicule"},
                                                  std::tuple{"LblAFF_Classe", "Classe :", "Lbl_Classe"},
                                                  std::tuple{"LblAFF_Groupe", "Groupe :", "Lbl_Groupe"},
                                                  std::tuple{"LblAFF_Periode", "Période :", "Lbl_Periode"}}) {
        c << Etiquette(libelle, design, 0, y, 2000) << Etiquette(valeur, "", 2100, y, 8600);
        y += Rangee;
    }

    // Costs: the kinds, the price, their total.
    y += 300;
    const auto titre = [&](const char* libelle, const char* design, const char* colonne,
                           const char* designColonne) {
        c << EnGras(Etiquette(libelle, design, 60, y, LargLibelle))
          << ADroite(EnGras(Etiquette(colonne, designColonne, ColMontant, y, LargMontant)));
        y += Rangee;
    };
    const auto rangee = [&](const char* libelle, const QString& design, const QString& valeur,
                            bool gras = false) {
        ControleRapport l = Etiquette(libelle, design, 60, y, LargLibelle);
        ControleRapport v = ADroite(Etiquette(valeur, "", ColMontant, y, LargMontant));
        c << (gras ? EnGras(l) : l) << (gras ? EnGras(v) : v);
        y += Rangee;
    };
    const int hautCouts = y;
    titre("LblAFF_Depenses", "Dépenses", "LblAFF_CoutTotal", "Coût total");
    c << Ligne("Line1", 0, y, Largeur);
    y += 40;
    for (int g = 0; g < GenresComparatif; ++g)
        rangee(LibellesGenres[g], DesignGenres[g], QStringLiteral("Lbl_Cout%1").arg(g));
    // The price takes number 5, the first one free after the kinds' labels 0 to 4; a sixth kind in
    // the loop above would produce the same name.
    rangee("LblAFF_PrixDuVehicule", "Prix du véhicule :", "Lbl_Cout5");
    c << Ligne("Line2", 0, y, Largeur);
    y += 40;
    rangee("LblAFF_Total1", "Total :", "Lbl_CoutTot", true);
    // Added last because its height depends on the rows: the block starts at 2220 and y is now
    // 4540, so the frame runs from 2180 to 4580, 40 beyond the block at each end.
    c << Cadre("Shape1", 0, hautCouts - 40, Largeur, y - hautCouts + 80);

    // Revenues of the same period.
    y += 400;
    const int hautRevenus = y;
    titre("LblAff_Revenus", "Revenus", "LblAFF_MontantTotal", "Montant total");
    c << Ligne("Line3", 0, y, Largeur);
    y += 40;
    rangee("LblAFF_RevenusLocation", "Revenus de location :", "Lbl_Montant0");
    rangee("LblAFF_AutresTypeRevenus", "Autres types de revenus :", "Lbl_Montant1");
    c << Ligne("Line4", 0, y, Largeur);
    y += 40;
    rangee("LblAFF_Total2", "Total :", "Lbl_MontantTot", true);
    c << Cadre("Shape3", 0, hautRevenus - 40, Largeur, y - hautRevenus + 80);

    y += 400;
    // Placed before the row because rangee moves y: with y at 6540 the frame runs from 6480 to
    // 6880, which leaves 60 above and below the row.
    c << Cadre("Shape2", 0, y - 60, Largeur, Rangee + 120);
    rangee("LblAFF_Difference", "Différence :", "Lbl_Difference", true);
    d.enteteRapport.hauteur = y + 200;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8400, 0, 700),
                            Etiquette("Label31", "%p", 9100, 0, 700)};
    return d;
}

double ChiffresComparatif::difference() const {
    // Rounding also clears binary residue before the sign is tested: revenues of 0.3 against costs
    // of 0.1 + 0.2 leave about -5.6e-17, which would otherwise turn a zero difference red.
    return ArrondiDecimalesPair(totalRevenus() - totalCouts(), 2);
}

ChiffresComparatif ChiffresDuComparatif(const CalculCout& calcul, const Contexte& contexte) {
    ChiffresComparatif c;
    // An empty result leaves only the expenses at 0; the price and the revenues are copied below
    // in either case.
    if (!calcul.vide) {
        double total = 0;
        // Fuel of 100 and lease payments of 300 give 400, or 100 when achatLocation is 2. A kind
        // without a sum counts as 0.
        for (int g = 0; g < NombreGenresDepense; ++g)
            if (g != DepenseLocations || calcul.achatLocation != 2) total += calcul.sommes.at(g).value_or(0);
        // Rounded once, after the sum: without decimals, 10.40 and 10.40 give 21, not 20.
        c.depenses = ArrondiDecimalesPair(total, contexte.reglagesNombres().SansDecimales ? 0 : 2);
    }
    c.prix = calcul.resultats.PrixVehicule;
    c.revenusLocation = calcul.resultats.RevenusLocation;
    c.revenusAutres = calcul.resultats.RevenusAutres;
    return c;
}

Rapport FeuilleComparatif(const Contexte& contexte, int cle, const CalculCout& calcul,
                          const SelectionRapports& selection, const QDate&) {
    Rapport r(DefinitionComparatif(), contexte);
    if (!r.lire(RequeteVehiculeFeuille(cle))) return r;
    const QString code = contexte.CodeLangue.trimmed();
    r.appliquerLangue();
    if (code == QLatin1String("ANG")) r.legende(Entete, "LblAFF_Classe", contexte.LibelleClasseRech);

    // The kinds as the cost tab shows them; what the sheet adds up itself in
    // its own pattern, whatever the money rule.
    const AffichageCout onglet = AfficherCoutKM(calcul, contexte);
    const ChiffresComparatif chiffres = ChiffresDuComparatif(calcul, contexte);
    const auto montant = [&](const QString& nom, double valeur) {
        r.legende(Entete, nom, TexteMontantMotif(valeur, contexte));
    };
    r.legende(Entete, "Lbl_Vehicule", onglet.vehicule);
    r.legende(Entete, "Lbl_Classe", calcul.resultats.ClasseVehicule);
    r.legende(Entete, "Lbl_Groupe", calcul.resultats.GroupeVehicule);
    r.legende(Entete, "Lbl_Periode", sTexteCritPeriode(selection, code));
    // The lease payments get no row, so when they count as an expense the rows and the price add
    // up to less than Lbl_CoutTot.
    for (int g = 0; g < GenresComparatif; ++g)
        r.legende(Entete, QStringLiteral("Lbl_Cout%1").arg(g), onglet.couts.at(g));
    montant("Lbl_Cout5", chiffres.prix);
    montant("Lbl_CoutTot", chiffres.totalCouts());
    montant("Lbl_Montant0", chiffres.revenusLocation);
    montant("Lbl_Montant1", chiffres.revenusAutres);
    montant("Lbl_MontantTot", chiffres.totalRevenus());
    montant("Lbl_Difference", chiffres.difference());
    // Tests the rounded figure, so a shortfall of less than half a cent keeps the normal colour.
    if (chiffres.difference() < 0)
        if (ControleRapport* difference = r.controle(Entete, "Lbl_Difference")) difference->couleur = Qt::red;
    return r;
}

void ImprimerComparatif(const DemandeRapport& demande) {
    ImprimerFeuilles(demande, &FeuilleComparatif);
}
