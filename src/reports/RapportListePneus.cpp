#include "RapportListePneus.h"
#include "core/ExecutionSql.h"

#include "Rapport.h"
#include "SortieRapport.h"

#include <cstring>

namespace {

struct ColonnePneus {
    const char* titre;   // label of the page header
    const char* legende; // its design text
    const char* texte;   // text box of the detail
    const char* champ;
    int gauche;
    const char* format;
    bool aDroite;
};

// Left edges in twips; each column ends where the next one starts. The
// widths leave room for the longest tyre type of every language and for a
// supplier's type and name; the cost column holds 9 999 999.99.
const ColonnePneus colonnes[] = {
    {"Label1", "Véhicule", "Text3", "Vehicule", 142, "", false},
    {"Label3", "Fournisseur", "Text6", "Fournisseur", 2450, "", false},
    {"Label8", "Date", "Text1", "paDate", 4350, "", false},
    {"Label4", "Marque", "Text5", "paMarque", 5450, "", false},
    {"Label9", "Modèle", "Text2", "paModele", 6650, "", false},
    {"Label13", "Type", "Text7", "TypePneus", 7900, "", false},
    {"Label2", "Qté.", "Text4", "paQte", 9300, "", true},
    {"Label14", "Coût", "Text10", "paCout", 9850, "### ### ##0.00", true},
    {"Label5", "Facture", "Text8", "paNoFacture", 11050, "", false},
    {"Label6", "Entreposage", "Text9", "paEntreposage", 12000, "", false},
    {"Label15", "Note", "Text11", "paNote", 13250, "", false},
};
constexpr int droitePage = 14400;
constexpr int marge = 60;

} // namespace

DefinitionRapport DefinitionListePneus() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_ListePneus");
    d.paysage = true;

    d.enteteRapport.hauteur = 700;
    d.enteteRapport.controles = {Etiquette("Label12", "Liste de pneus", 0, 0, 8000, 480),
                                 Etiquette("Label10", "%d", 10842, 0, droitePage - 10842),
                                 Etiquette("Label21", "%T", 10842, 260, droitePage - 10842)};
    d.enteteRapport.controles[0].taillePolice = 18;
    d.enteteRapport.controles[0].gras = true;

    d.entetePage.hauteur = 360;
    // Three lines to a row: a vehicle's whole title, a supplier or a type
    // longer than its column wraps onto the next rather than being cut.
    constexpr int hauteurLigne = 680;
    d.detail.hauteur = hauteurLigne;
    const int n = int(std::size(colonnes));
    int ligne = 1;
    for (int i = 0; i < n; ++i) {
        const ColonnePneus& c = colonnes[i];
        const int fin = i + 1 < n ? colonnes[i + 1].gauche : droitePage;
        ControleRapport titre = Etiquette(c.titre, QString::fromUtf8(c.legende), c.gauche + marge, 40,
                                          fin - c.gauche - 2 * marge);
        // Plain and a point smaller than the body's default: "Entreposage" then fits its narrow column.
        titre.taillePolice = 8;
        ControleRapport texte =
            TexteLie(c.texte, QLatin1String(c.champ), c.gauche + marge, 20, fin - c.gauche - 2 * marge,
                     QLatin1String(c.format), hauteurLigne - 40);
        texte.taillePolice = 8;
        if (c.aDroite) titre.alignement = texte.alignement = Qt::AlignRight;
        d.entetePage.controles << titre;
        d.detail.controles << texte;
        // The cost's whole-number twin, shown when the settings hide decimals.
        if (std::strlen(c.format) > 0) {
            texte.nom += QStringLiteral("EDN09");
            texte.format = QStringLiteral("### ### ##0");
            d.detail.controles << texte;
        }
        // The separator before each column but the first.
        if (i > 0)
            d.detail.controles << Ligne(QStringLiteral("Line%1").arg(ligne++), c.gauche, 0, 0, hauteurLigne);
    }
    d.entetePage.controles << Ligne("Line15", 0, 320, droitePage);
    // The row's frame: its left and right edges and its bottom.
    d.detail.controles << Ligne(QStringLiteral("Line%1").arg(ligne), 0, 0, 0, hauteurLigne);
    d.detail.controles << Ligne(QStringLiteral("Line%1").arg(ligne + 1), droitePage, 0, 0, hauteurLigne);
    d.detail.controles << Ligne(QStringLiteral("Line%1").arg(ligne + 2), 0, hauteurLigne, droitePage);

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 12600, 0, 1000),
                            Etiquette("Label31", "%p", 13700, 0, 700)};
    d.piedPage.controles[0].alignement = Qt::AlignRight;
    return d;
}

bool PreparerListePneus(Rapport& rapport, const RequeteSql& requeteListe) {
    // No caption is set: the design texts print in every language.
    rapport.definirPaysage(true);
    rapport.appliquerJumeaux();
    return rapport.lire(requeteListe);
}

void ImprimerListePneus(Contexte& contexte, const RequeteSql& requeteListe, bool imprimer, QWidget* parent) {
    // Run from a list window's button: no database error leaves it.
    try {
        Rapport rapport(DefinitionListePneus(), contexte);
        if (!PreparerListePneus(rapport, requeteListe)) return;
        if (imprimer)
            Imprimer(rapport, false, parent);
        else
            Apercu(rapport, false, parent);
    } catch (const ErreurSql& e) {
        SignalerRapportNonLu(contexte, e.erreur);
    }
}
