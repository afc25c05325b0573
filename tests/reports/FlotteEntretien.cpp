/*
 * Builds the vehicles, odometer readings and planned services that put maintenance reports before
 * their borderline cases. RemplirFlotteEntretien creates each vehicle, then its readings and
 * services, which need the vehicle's key, and returns all the keys. Due dates are counted from
 * FlotteEntretien::jour and never from the real date, so the cases stay the same whenever the
 * tests run.
 */
#include "FlotteEntretien.h"
#include "DonneesVehicules.h"

namespace {

// A group of 0 leaves the vehicle without a DetailGroupeVE row. The registration follows from the
// number: 11 gives "AB-11".
int vehicule(const Contexte& c, int numero, const QString& modele, const QString& classe, int lecture,
             int groupe) {
    const int cle = AjouterVehicule(c, {{"veNumero", numero},
                                        {"veFabricant", "Fiat"},
                                        {"veModele", modele},
                                        {"veAnneeFabrication", "2020"},
                                        {"veImmatriculation", QStringLiteral("AB-%1").arg(numero)},
                                        {"veType", classe},
                                        {"veLectureOdometreEn", lecture}});
    if (groupe) Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", cle}}, "dgvNoSeq");
    return cle;
}

void releve(const Contexte& c, int vehicule, const QDate& date, double valeur) {
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", vehicule}, {"roDate", date}, {"roOdometre", valeur}},
            "roNoSeq");
}

} // namespace

int AjouterServicePlanifie(const Contexte& contexte, int vehicule, const QString& description,
                           const QDate& prochaineDate, qint64 prochainOdometre, const QVariant& nombre,
                           int type, const QVariant& frequenceOdometre, int lecture, const QDate& dernier) {
    QVariantMap colonnes{{"svNoVehicule", vehicule},
                         {"svDescrService", description},
                         {"svNextDueDate", prochaineDate},
                         {"svNextDueODO", prochainOdometre},
                         {"svFreqType", type},
                         {"svLectureOdometreEn", lecture}};
    // The optional columns are left out of the insert instead of being given a value, so a service
    // can lack a count, a meter interval or a last date.
    if (!nombre.isNull()) colonnes.insert("svFreqNB", nombre);
    if (!frequenceOdometre.isNull()) colonnes.insert("svFreqODO", frequenceOdometre);
    if (dernier.isValid()) colonnes.insert("svLastPerformed", dernier);
    return Inserer(contexte, "ServicesVehicules", colonnes, "svNoSeq");
}

FlotteEntretien RemplirFlotteEntretien(const Contexte& c) {
    FlotteEntretien f;
    const QDate jour = FlotteEntretien::jour;
    f.nord = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    f.sud = Inserer(c, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");

    f.v11 = vehicule(c, 11, "Ducato", "Fourgon", 1, f.nord);
    releve(c, f.v11, QDate(2026, 1, 10), 50000);
    releve(c, f.v11, QDate(2026, 6, 1), 48000);
    // Due by meter only: the highest reading, 50 000, has passed 49 000 while the latest, 48 000,
    // has not, and the date is still 30 days off. A report that takes the latest reading would
    // miss it.
    AjouterServicePlanifie(c, f.v11, "Vidange moteur", jour.addDays(30), 49000, 3, 3, 5000);
    AjouterServicePlanifie(c, f.v11, "Pneus", jour, 50000, QVariant(), 3, 10000);
    // Due since 13 December by date alone, as 90 000 is far above any reading.
    AjouterServicePlanifie(c, f.v11, "Courroie", jour.addDays(-1), 90000, 1, 4, 20000, 1, QDate(2025, 6, 1));

    f.v12 = vehicule(c, 12, "Chargeuse", "Engin", 2, 0);
    releve(c, f.v12, QDate(2026, 3, 1), 1200.5);
    releve(c, f.v12, QDate(2026, 5, 1), 1300.25);
    // Same date as the row before, so the date alone cannot tell which reading is the latest; keep
    // the order of these two inserts.
    releve(c, f.v12, QDate(2026, 5, 1), 1310.75);
    // Not due on either count: 1 500 is above 1 310.75 and the date falls on 24 March 2027.
    AjouterServicePlanifie(c, f.v12, "Graissage", jour.addDays(100), 1500, 2, 2, 250, 2);

    f.v13 = vehicule(c, 13, "Panda", "Voiture", 1, f.nord);
    releve(c, f.v13, QDate(2026, 2, 2), 7000);

    f.v14 = vehicule(c, 14, "Tipo", "Voiture", 1, f.nord);
    // With no reading to compare with 1 000, only the date, 4 December, can make it due.
    AjouterServicePlanifie(c, f.v14, "Vidange moteur", jour.addDays(-10), 1000, 6, 3, 10000);

    f.v15 = vehicule(c, 15, "Scudo", "Fourgon", 1, f.sud);
    releve(c, f.v15, QDate(2026, 4, 4), 3000);
    // Overdue by five days, with the meter at 3 000 well short of 9 000.
    AjouterServicePlanifie(c, f.v15, "Vidange moteur", jour.addDays(-5), 9000, 6, 3, 10000);
    return f;
}
