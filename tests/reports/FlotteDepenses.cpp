/*
 * Fills the test database with three vehicles whose expenses sit on the edges a report can get
 * wrong: equal rows, the first and last day of a year, another year, and rows without a supplier.
 * The constructor first creates the groups, then the vehicles and the supplier, since the expense
 * rows refer to their keys. It keeps only the keys that callers need in its fields. Revenues are
 * not part of the fleet; each caller adds its own with AjouterRevenu.
 */
#include "FlotteDepenses.h"
#include "DonneesVehicules.h"

FlotteDepenses::FlotteDepenses(const Contexte& c) {
    nord = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    const int sud = Inserer(c, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
    // A group of 0 means none: no DetailGroupeVE row is written, as for vehicle 12.
    const auto vehicule = [&](int numero, int groupe) {
        const int cle = AjouterVehicule(c, {{"veNumero", numero},
                                            {"veFabricant", "Volvo"},
                                            {"veModele", QStringLiteral("FH%1").arg(numero)},
                                            {"veAnneeFabrication", "2020"},
                                            {"veType", "Camion"}});
        if (groupe)
            Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", cle}}, "dgvNoSeq");
        return cle;
    };
    v11 = vehicule(11, nord);
    v12 = vehicule(12, 0);
    v13 = vehicule(13, sud);
    const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Garage Est"}}, "foNoSeq");
    // The two rows are equal down to the invoice number, so a query that merges duplicates would
    // give 50.30 instead of 100.60. With the repair, the other cost and the lease payment, vehicle
    // 11 comes to 1313.00 for 2025.
    for (int i = 0; i < 2; ++i)
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", v11},
                 {"peNoFournisseur", garage},
                 {"peDate", QDate(2025, 3, 10)},
                 {"peOdometre", 1500},
                 {"peQte", 40.5},
                 {"peCout", 50.3},
                 {"peNoFacture", "P-1"},
                 {"peVille", "Lyon"},
                 {"peProvEtat", "Rhône"}},
                "peNoSeq");
    // Dated on the last day of 2025, as the other cost below is on the first: a year's bounds must
    // include both.
    Inserer(c, "Reparations",
            {{"reNoVehicule", v11},
             {"reNoFournisseur", garage},
             {"reDate", QDate(2025, 12, 31)},
             {"reOdometre", 9000},
             {"reCout", 200},
             {"reNoFacture", "R-31"},
             {"reDescription", "Freins"}},
            "reNoSeq");
    // Has neither supplier nor odometer value; counted in 2025 by mistake, its 999 would stand out
    // in the total.
    Inserer(c, "Reparations",
            {{"reNoVehicule", v11}, {"reDate", QDate(2024, 6, 1)}, {"reCout", 999}, {"reNoFacture", "R-24"}},
            "reNoSeq");
    Inserer(c, "PneusAchat",
            {{"paNoVehicule", v11}, {"paDate", QDate(2024, 2, 1)}, {"paCout", 400}, {"paQte", 4}}, "paNoSeq");
    // Its supplier's row is gone.
    Inserer(c, "AutresFrais",
            {{"afNoVehicule", v11},
             {"afNoFournisseur", 987654},
             {"afDate", QDate(2025, 1, 1)},
             {"afCout", 12.4},
             {"afDescription", "Péage"},
             {"afNoFacture", "A-1"}},
            "afNoSeq");
    Inserer(c, "Locations",
            {{"loNoVehicule", v11},
             {"loDate", QDate(2025, 7, 1)},
             {"loMontant", 1000},
             {"loNoRef", "L-7"},
             {"loNote", "Juillet"}},
            "loNoSeq");
    // Leaves out supplier, quantity and odometer value, so reports also meet a fill-up with little
    // more than a date and a cost.
    Inserer(c, "PleinsEssence",
            {{"peNoVehicule", v13}, {"peDate", QDate(2025, 5, 5)}, {"peCout", 30}, {"peNoFacture", "P-13"}},
            "peNoSeq");
}

// Writes both dates whatever the type, so the caller decides what each one holds.
void AjouterRevenu(const Contexte& c, int vehicule, int client, int type, const QDateTime& debut,
                   const QDate& autre, double montant, const QString& facture) {
    Inserer(c, "Revenus",
            {{"rvNoVehicule", vehicule},
             {"rvNoClient", client},
             {"rvTypeRevenu", type},
             {"rvDebutLocation", debut},
             {"rvDateAutreType", autre},
             {"rvMontant", montant},
             {"rvNoFacture", facture},
             {"rvDescription", "Loc. " + facture},
             {"rvTotalHeures", 7.5}},
            "rvNoSeq");
}
