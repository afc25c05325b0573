/*
 * Builds a fleet whose fuel, distance and cost figures can be worked out by hand, to check the
 * graphs against. Expenses and readings live in separate tables, and a reading that belongs to an
 * expense carries that expense's kind and key. So the expense is always inserted first and its key
 * handed to the reading. RemplirFlotteGraphiques returns the vehicle keys; tests rely on the exact
 * figures, so changing one value shifts the results noted in the header.
 */
#include "FlotteGraphiques.h"
#include "DonneesVehicules.h"

namespace {

// The defaults, an empty origin and owner 0, make a reading typed by hand. A reading owned by an
// expense passes a code, "PE", "AF" or "PA" here, with the key of its row.
void releve(const Contexte& c, int vehicule, const QDate& jour, double odometre, const QString& origine = {},
            int proprietaire = 0) {
    Inserer(c, QStringLiteral("ReleveOdometre"),
            {{"roNoVehicule", vehicule},
             {"roDate", jour},
             {"roOdometre", odometre},
             {"roProv", origine},
             {"roProvNoSeq", proprietaire}},
            QStringLiteral("roNoSeq"));
}

// A fill-up, with the reading it owns when `odometre` is above 0.
void plein(const Contexte& c, int vehicule, const QDate& jour, double litres, double cout,
           double odometre = 0) {
    const int cle = Inserer(c, QStringLiteral("PleinsEssence"),
                            {{"peNoVehicule", vehicule},
                             {"peDate", jour},
                             {"peQte", litres},
                             {"peCout", cout},
                             {"peOdometre", odometre}},
                            QStringLiteral("peNoSeq"));
    // Without an odometer value the fill-up keeps peOdometre at 0 and owns no reading: its litres
    // count, but it marks no point on the meter.
    if (odometre > 0) releve(c, vehicule, jour, odometre, QStringLiteral("PE"), cle);
}

} // namespace

FlotteGraphiques RemplirFlotteGraphiques(const Contexte& c) {
    FlotteGraphiques f;
    f.a = AjouterVehicule(c, {{"veNumero", 101}, {"veFabricant", "Renault"}, {"veModele", "Master"}});
    f.b = AjouterVehicule(c, {{"veNumero", 202}, {"veFabricant", "Iveco"}, {"veModele", "Daily"}});
    f.c = AjouterVehicule(c, {{"veNumero", 303}, {"veFabricant", "Fiat"}, {"veModele", "Ducato"}});
    f.h = AjouterVehicule(
        c, {{"veNumero", 404}, {"veFabricant", "Case"}, {"veModele", "580"}, {"veLectureOdometreEn", 2}});
    releve(c, f.a, QDate(2025, 2, 20), 10000);
    plein(c, f.a, QDate(2025, 1, 15), 50, 100);
    plein(c, f.a, QDate(2025, 3, 2), 40, 80, 10400);
    plein(c, f.a, QDate(2025, 3, 4), 20, 40);
    releve(c, f.a, QDate(2025, 3, 5), 10800);
    // Comes after the hand-typed 10800 of the same day. From the fill-up at 10400 to this one is
    // 500 km, on the 20 l of 4 March plus these 20 l.
    plein(c, f.a, QDate(2025, 3, 5), 20, 40, 10900);
    // No later fill-up of this vehicle has a reading, so no distance between fill-ups covers these
    // 5 l.
    plein(c, f.a, QDate(2025, 3, 8), 5, 10);
    releve(c, f.a, QDate(2025, 3, 10), 11200);
    releve(c, f.b, QDate(2025, 3, 3), 5000);
    plein(c, f.b, QDate(2025, 3, 5), 30, 60, 5150);
    releve(c, f.b, QDate(2025, 3, 7), 5300);
    plein(c, f.h, QDate(2025, 3, 2), 10, 0, 100.5);
    plein(c, f.h, QDate(2025, 3, 20), 40, 0, 120);
    f.d = AjouterVehicule(c, {{"veNumero", 505}, {"veFabricant", "Renault"}, {"veModele", "Trafic"}});
    releve(c, f.d, QDate(2025, 2, 27), 9000);
    releve(c, f.d, QDate(2025, 2, 28), 9100);
    plein(c, f.d, QDate(2025, 2, 26), 10, 20);
    // The hand-typed 9100 has the same date. Counting from 9200 to 9700 gives 500 km on 50 l, or
    // 10 km/l; counting from 9100 would give 12.
    plein(c, f.d, QDate(2025, 2, 28), 30, 60, 9200);
    plein(c, f.d, QDate(2025, 3, 1), 25, 50);
    plein(c, f.d, QDate(2025, 3, 2), 25, 50, 9700);
    f.e = AjouterVehicule(c, {{"veNumero", 606}, {"veFabricant", "Ford"}, {"veModele", "Transit"}});
    plein(c, f.e, QDate(2025, 4, 1), 50, 90, 20000);
    const int parking =
        Inserer(c, QStringLiteral("AutresFrais"),
                {{"afNoVehicule", f.e}, {"afDate", QDate(2025, 4, 5)}, {"afCout", 8}, {"afOdometre", 20150}},
                QStringLiteral("afNoSeq"));
    // This reading and the one for the tyres fall between fill-ups and must not cut the distance:
    // 20700 - 20000 is 700 km on 50 l, or 14 km/l, while starting from 20150 would give 11.
    releve(c, f.e, QDate(2025, 4, 5), 20150, QStringLiteral("AF"), parking);
    plein(c, f.e, QDate(2025, 4, 10), 50, 90, 20700);
    const int pneus = Inserer(
        c, QStringLiteral("PneusAchat"),
        {{"paNoVehicule", f.e}, {"paDate", QDate(2025, 4, 12)}, {"paCout", 400}, {"paOdometre", 20850}},
        QStringLiteral("paNoSeq"));
    releve(c, f.e, QDate(2025, 4, 12), 20850, QStringLiteral("PA"), pneus);
    plein(c, f.e, QDate(2025, 4, 20), 50, 90, 21400);
    Inserer(
        c, QStringLiteral("Reparations"),
        {{"reNoVehicule", f.a}, {"reDate", QDate(2025, 3, 20)}, {"reCout", 500}, {"reDescription", "Freins"}},
        QStringLiteral("reNoSeq"));
    // Thirty-five years before the rest, so a graph over all dates gets a very long span.
    Inserer(
        c, QStringLiteral("AutresFrais"),
        {{"afNoVehicule", f.a}, {"afDate", QDate(1990, 3, 15)}, {"afCout", 25}, {"afDescription", "Lavage"}},
        QStringLiteral("afNoSeq"));
    Inserer(c, QStringLiteral("Locations"),
            {{"loNoVehicule", f.b}, {"loDate", QDate(2025, 2, 10)}, {"loMontant", 300}},
            QStringLiteral("loNoSeq"));
    return f;
}
