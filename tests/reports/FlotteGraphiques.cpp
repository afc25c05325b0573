#include "FlotteGraphiques.h"
#include "DonneesVehicules.h"

namespace {

void releve(const Contexte& c, int vehicule, const QDate& jour, double odometre) {
    Inserer(c, QStringLiteral("ReleveOdometre"),
            {{"roNoVehicule", vehicule}, {"roDate", jour}, {"roOdometre", odometre}},
            QStringLiteral("roNoSeq"));
}

void plein(const Contexte& c, int vehicule, const QDate& jour, double litres, double cout) {
    Inserer(c, QStringLiteral("PleinsEssence"),
            {{"peNoVehicule", vehicule},
             {"peDate", jour},
             {"peQte", litres},
             {"peCout", cout},
             {"peOdometre", 0}},
            QStringLiteral("peNoSeq"));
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
    releve(c, f.a, QDate(2025, 3, 2), 10400);
    releve(c, f.a, QDate(2025, 3, 5), 10800);
    releve(c, f.a, QDate(2025, 3, 5), 10900);
    releve(c, f.a, QDate(2025, 3, 10), 11200);
    releve(c, f.b, QDate(2025, 3, 3), 5000);
    releve(c, f.b, QDate(2025, 3, 7), 5300);
    releve(c, f.h, QDate(2025, 3, 2), 100.5);
    releve(c, f.h, QDate(2025, 3, 20), 120);
    plein(c, f.a, QDate(2025, 1, 15), 50, 100);
    plein(c, f.a, QDate(2025, 3, 2), 40, 80);
    plein(c, f.a, QDate(2025, 3, 4), 20, 40);
    plein(c, f.a, QDate(2025, 3, 5), 20, 40);
    plein(c, f.a, QDate(2025, 3, 8), 5, 10);
    plein(c, f.b, QDate(2025, 3, 5), 30, 60);
    f.d = AjouterVehicule(c, {{"veNumero", 505}, {"veFabricant", "Renault"}, {"veModele", "Trafic"}});
    releve(c, f.d, QDate(2025, 2, 27), 9000);
    releve(c, f.d, QDate(2025, 2, 28), 9100);
    releve(c, f.d, QDate(2025, 2, 28), 9200);
    releve(c, f.d, QDate(2025, 3, 2), 9700);
    plein(c, f.d, QDate(2025, 2, 26), 10, 20);
    plein(c, f.d, QDate(2025, 2, 28), 30, 60);
    plein(c, f.d, QDate(2025, 3, 1), 25, 50);
    plein(c, f.d, QDate(2025, 3, 2), 25, 50);
    Inserer(
        c, QStringLiteral("Reparations"),
        {{"reNoVehicule", f.a}, {"reDate", QDate(2025, 3, 20)}, {"reCout", 500}, {"reDescription", "Freins"}},
        QStringLiteral("reNoSeq"));
    Inserer(
        c, QStringLiteral("AutresFrais"),
        {{"afNoVehicule", f.a}, {"afDate", QDate(1990, 3, 15)}, {"afCout", 25}, {"afDescription", "Lavage"}},
        QStringLiteral("afNoSeq"));
    Inserer(c, QStringLiteral("Locations"),
            {{"loNoVehicule", f.b}, {"loDate", QDate(2025, 2, 10)}, {"loMontant", 300}},
            QStringLiteral("loNoSeq"));
    return f;
}
