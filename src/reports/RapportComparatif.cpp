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

const char* const LibellesGenres[GenresComparatif] = {"LblAFF_PleinsEssence", "LblAFF_ChHuile",
                                                      "LblAFF_Reparations", "LblAFF_AchatPneus",
                                                      "LblAFF_AutresFrais"};
const char* const DesignGenres[GenresComparatif] = {
    "Pleins d'essence :", "Ch. d'huile :", "Réparations :", "Achat de pneus :", "Autres frais :"};

QString colonneDepense(int genre) {
    return QStringLiteral("depense%1").arg(genre);
}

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
    rangee("LblAFF_PrixDuVehicule", "Prix du véhicule :", "Lbl_Cout5");
    c << Ligne("Line2", 0, y, Largeur);
    y += 40;
    rangee("LblAFF_Total1", "Total :", "Lbl_CoutTot", true);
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
    c << Cadre("Shape2", 0, y - 60, Largeur, Rangee + 120);
    rangee("LblAFF_Difference", "Différence :", "Lbl_Difference", true);
    d.enteteRapport.hauteur = y + 200;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8400, 0, 700),
                            Etiquette("Label31", "%p", 9100, 0, 700)};
    return d;
}

InstructionRapport RequeteComparatif(int cle, const SelectionRapports& selection, const QDate& aujourdhui) {
    // The bounds the computation takes the revenues over, as a dates period.
    const BornesPeriode bornes = BornesCoutKM(selection, aujourdhui);
    SelectionRapports periode;
    periode.periode = PeriodeRapport::Dates;
    periode.debut = bornes.debut;
    periode.fin = bornes.fin;
    QStringList colonnes{QStringLiteral("veNoSeq")};
    QVariantList valeurs;
    for (int g = 0; g < GenresComparatif; ++g) {
        if (!selection.elements.at(g)) continue;
        const TableDepense& t = TableDuGenre(g);
        const ConditionSql dates = ConditionPeriode(periode, QLatin1String(t.date));
        colonnes << QStringLiteral("(SELECT SUM(%1) FROM %2 WHERE %3 = veNoSeq AND %4) AS %5")
                        .arg(QLatin1String(t.montant), QLatin1String(t.table), QLatin1String(t.vehicule),
                             dates.texte, colonneDepense(g));
        valeurs << dates.valeurs;
    }
    valeurs << cle;
    return {
        QStringLiteral("SELECT %1 FROM Vehicules WHERE veNoSeq = ?").arg(colonnes.join(QStringLiteral(", "))),
        valeurs};
}

double ChiffresComparatif::totalCouts() const {
    double total = prix;
    for (const auto& d : depenses)
        total += d.value_or(0);
    return total;
}

double ChiffresComparatif::difference() const {
    return ArrondiDecimalesPair(totalRevenus() - totalCouts(), 2);
}

ChiffresComparatif ChiffresDuComparatif(const DonneesRapport& donnees, const ResultatsCoutKM& resultats) {
    ChiffresComparatif c;
    for (int g = 0; g < GenresComparatif; ++g) {
        const int colonne = donnees.colonne(colonneDepense(g));
        // A kind left out of the statement is unticked; NULL is nothing spent.
        if (colonne >= 0)
            c.depenses.at(g) = donnees.lignes.isEmpty() ? 0 : donnees.valeur(0, colonne).toDouble();
    }
    c.prix = resultats.PrixVehicule;
    c.revenusLocation = resultats.RevenusLocation;
    c.revenusAutres = resultats.RevenusAutres;
    return c;
}

Rapport FeuilleComparatif(const Contexte& contexte, int cle, const CalculCout& calcul,
                          const SelectionRapports& selection, const QDate& aujourdhui) {
    Rapport r(DefinitionComparatif(), contexte);
    const InstructionRapport requete = RequeteComparatif(cle, selection, aujourdhui);
    if (!r.lire(requete.texte, requete.valeurs)) return r;
    const QString code = contexte.CodeLangue.trimmed();
    r.appliquerLangue();
    if (code == QLatin1String("ANG")) r.legende(Entete, "LblAFF_Classe", contexte.LibelleClasseRech);

    const ChiffresComparatif chiffres = ChiffresDuComparatif(r.donnees(), calcul.resultats);
    const auto montant = [&](const QString& nom, double valeur) {
        r.legende(Entete, nom, TexteMontant(valeur, contexte));
    };
    r.legende(Entete, "Lbl_Vehicule", AfficherCoutKM(calcul, contexte).vehicule);
    r.legende(Entete, "Lbl_Classe", calcul.resultats.ClasseVehicule);
    r.legende(Entete, "Lbl_Groupe", calcul.resultats.GroupeVehicule);
    r.legende(Entete, "Lbl_Periode", sTexteCritPeriode(selection, code));
    for (int g = 0; g < GenresComparatif; ++g) {
        const QString nom = QStringLiteral("Lbl_Cout%1").arg(g);
        if (const auto& d = chiffres.depenses.at(g))
            montant(nom, *d);
        else
            r.legende(Entete, nom, QStringLiteral("N/A"));
    }
    montant("Lbl_Cout5", chiffres.prix);
    montant("Lbl_CoutTot", chiffres.totalCouts());
    montant("Lbl_Montant0", chiffres.revenusLocation);
    montant("Lbl_Montant1", chiffres.revenusAutres);
    montant("Lbl_MontantTot", chiffres.totalRevenus());
    montant("Lbl_Difference", chiffres.difference());
    if (chiffres.difference() < 0)
        if (ControleRapport* difference = r.controle(Entete, "Lbl_Difference")) difference->couleur = Qt::red;
    return r;
}

void ImprimerComparatif(const DemandeRapport& demande) {
    ImprimerFeuilles(demande, &FeuilleComparatif);
}
