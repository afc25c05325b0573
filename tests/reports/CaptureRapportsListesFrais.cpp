// Draws the repairs and tyre-purchase windows with their print frames into
// PNG files and writes the repair detail report and the tyre list as PDF
// files, to look at them (not a test):
//
//     capture_rapports_listes_frais folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-reparations.png, <language>-pneus.png, <language>-detail.pdf
// (the reports window's form, all repairs under the report header),
// <language>-detail-fenetre.pdf (the repairs window's, one per page) and
// <language>-pneus.pdf. Run it after the test fixture "base" has built the
// test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "costs/Frm_PneusAchat.h"
#include "costs/Frm_Reparations.h"
#include "reports/ImpressionsListesFrais.h"
#include "reports/Rapport.h"
#include "reports/RapportDetailReparations.h"
#include "reports/RapportListePneus.h"
#include "reports/SortieRapport.h"
#include "ui/ListeDeclaree.h"

#include <QApplication>

namespace {

// Builds the rows shared by both windows and all three PDF files, and returns the vehicle keys
// that main puts in the report selection. The group, supplier and part come first because later
// rows store their keys.
QList<int> remplir(const Contexte& c) {
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Atelier Nord-Est"}}, "gvNoSeq");
    const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Garage Central"}, {"foType", 1}}, "foNoSeq");
    const int piece = Inserer(
        c, "Pieces", {{"piNumero", "FR-2231"}, {"piDescription", "Plaquettes avant céramique"}}, "piNoSeq");
    QList<int> vehicules;
    // The second vehicle has its number alone: its title is that number.
    for (int i = 0; i < 2; ++i) {
        // True for vehicle 2040 only. Vehicle 2041 gets empty make, model and year, but keeps its
        // type and plate.
        const bool complet = i == 0;
        vehicules << AjouterVehicule(c, {{"veNumero", 2040 + i},
                                         {"veFabricant", complet ? "Mercedes-Benz" : ""},
                                         {"veModele", complet ? "Sprinter 316 CDI" : ""},
                                         {"veAnneeFabrication", complet ? "2021" : ""},
                                         {"veType", "Fourgon frigorifique"},
                                         {"veImmatriculation", "GH-512-KL"}});
        // Both vehicles join the same group; last() is the key appended just above, so this must
        // follow the insertion.
        Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", vehicules.last()}},
                "dgvNoSeq");
    }
    // Each pass adds one repair with its three lines and one tyre purchase, dated 10 March, 10
    // April and 10 May 2025. Passes 0 and 2 use the first vehicle, pass 1 the second. The dates
    // must stay in the year selected in main.
    for (int i = 0; i < 3; ++i) {
        const int r = Inserer(c, "Reparations",
                              {{"reNoVehicule", vehicules.at(i % 2)},
                               {"reNoFournisseur", garage},
                               {"reDate", QDate(2025, 3 + i, 10)},
                               {"reDescription", "Plaquettes de frein avant et disques"},
                               {"reNote", "Bruit au freinage signalé par le conducteur"},
                               {"reCout", 12245.5},
                               {"reNoFacture", "R-118"},
                               {"reOdometre", 48210}},
                              "reNoSeq");
        // Each entry holds line type, quantity, unit cost and free text. The products are 3041.50,
        // 297.50 and 11999.99. Only type 1 refers to the part; the others store 0 as its key, and
        // only type 3 carries a text.
        const QList<std::tuple<int, double, double, QString>> lignes{
            {1, 2, 1520.75, {}},
            {2, 3.5, 85, {}},
            {3, 1, 11999.99, QStringLiteral("Remorquage depuis l'autoroute")}};
        for (const auto& [genre, qte, cout, autre] : lignes)
            Inserer(c, "DetailReparation",
                    {{"drNoReparation", r},
                     {"drTypeFrais", genre},
                     {"drNoPiece", genre == 1 ? piece : 0},
                     {"drQte", qte},
                     {"drCoutUn", cout},
                     {"drDescrAutres", autre}},
                    "drNoSeq");
        // As i stays below 3, i % 3 gives the three purchases the types 0, 1 and 2, one each.
        Inserer(c, "PneusAchat",
                {{"paNoVehicule", vehicules.at(i % 2)},
                 {"paNoFournisseur", garage},
                 {"paDate", QDate(2025, 3 + i, 10)},
                 {"paMarque", "Michelin"},
                 {"paModele", "Agilis CrossClimate"},
                 {"paType", i % 3},
                 {"paQte", 4},
                 {"paCout", 1520.0},
                 {"paNoFacture", "P-77"},
                 {"paEntreposage", "Dépôt Nord, rangée 4"},
                 {"paNote", "Pression à vérifier"}},
                "paNoSeq");
    }
    return vehicules;
}

// Takes the base window type so that the repairs and tyre windows share it. Pending events are
// processed after show() and before sizeHint() is read, so the size comes from a window already
// shown.
bool capturer(FenetreFrais& fenetre, const QString& chemin) {
    fenetre.show();
    QApplication::processEvents();
    fenetre.resize(fenetre.sizeHint());
    return EnregistrerCapture(fenetre, chemin);
}

// EcrirePdf returns a number of pages, so a report that gives no page counts as a failure.
bool pdf(Rapport& rapport, const QString& chemin) {
    return EcrirePdf(rapport, chemin) > 0;
}

} // namespace

// Returns 2 when the arguments are not usable, and 1 when the database does not open or any
// capture fails. A failed capture does not stop the run: the remaining files are still attempted.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    const auto arguments = LireArgumentsCapture(argc, argv, "capture_rapports_listes_frais");
    if (!arguments) return 2;
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    const QString& dossier = arguments->dossier;
    Contexte& c = base.contexte;
    // Filled once, before the language loop, so each language draws the same rows without
    // inserting them again.
    const QList<int> vehicules = remplir(c);
    EnregistrerImpressionsListesFrais();
    // Both names get the same value, so a comparison of the two finds them equal; change them
    // together.
    c.NomServeurListePneus = QStringLiteral("SRV");
    c.ConfigPosteCourant.NomServeur = QStringLiteral("SRV");
    c.UniteDevise = QStringLiteral("€");
    bool ok = true;
    for (const QString& langue : arguments->langues) {
        // The language and separators are set before the windows and reports of this pass are
        // built from the context.
        c.CodeLangue = langue;
        SeparateursDeLaLangue(c, langue);
        const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
        Frm_Reparations reparations(c);
        // The call stands left of && ok so that it still runs after an earlier failure; with ok
        // first, one failure would skip the captures that follow.
        ok = capturer(reparations, prefixe + QStringLiteral("reparations.png")) && ok;
        // This window must outlive its capture, because the tyre PDF below reads the query of its
        // list.
        Frm_PneusAchat pneus(c);
        ok = capturer(pneus, prefixe + QStringLiteral("pneus.png")) && ok;

        SelectionRapports selection;
        selection.ListeNoVehicule = vehicules;
        selection.periode = PeriodeRapport::Annee;
        selection.annee = 2025;
        Rapport detail(DefinitionDetailReparations(), c);
        // If the preparation fails, && skips the PDF and ok becomes false. The criterion text
        // comes from the same selection as the query, so the period printed matches the rows.
        ok = PreparerDetailReparations(detail, RequeteReparationsPeriode(c, selection),
                                       PagesReparations::ALaSuite, sTexteCritPeriode(selection, langue)) &&
             pdf(detail, prefixe + QStringLiteral("detail.pdf")) && ok;
        Rapport fenetre(DefinitionDetailReparations(), c);
        // The repairs are named by literal keys here, not by keys returned from remplir, so this
        // relies on its three repairs being numbered 1 to 3.
        ok = PreparerDetailReparations(fenetre, RequeteReparationsChoisies(c, {1, 2, 3}),
                                       PagesReparations::FenetreReparations) &&
             pdf(fenetre, prefixe + QStringLiteral("detail-fenetre.pdf")) && ok;
        Rapport liste(DefinitionListePneus(), c);
        // Reuses the query the window's list is running, so the PDF follows that list and not the
        // selection above.
        ok = PreparerListePneus(liste, pneus.liste()->requeteEnCours()) &&
             pdf(liste, prefixe + QStringLiteral("pneus.pdf")) && ok;
    }
    return ok ? 0 : 1;
}
