/*
 * Fills the report columns with texts, amounts and readings as wide as they are meant to hold. The
 * constructor first creates the rows that others refer to (group, supplier, driver, mission head,
 * client, part), then the two vehicles, and last runs the same three helpers on each. The
 * vehicle's rank, 1 or 2, goes into the text markers, so a cut text on a page still shows its
 * vehicle and column. Nearly all dates are FlotteLongue::jour or next to it, so a report on that
 * year takes in everything.
 */
#include "FlotteLongue.h"
#include "DonneesVehicules.h"

#include <QDateTime>

namespace {

// `marqueur` followed by words up to `longueur` characters.
QString texteLong(const QString& marqueur, int longueur = 64) {
    // The marker comes first because a report cuts long texts at the end. The fixed words alone
    // make 63 characters, so with a marker such as "P1-" the text starts at 66.
    QString t = marqueur + QStringLiteral(" Établissements Mécaniques Réunis du Grand Nord-Est et Associés");
    // Runs only for lengths above that start: for 120, six turns of 10 characters bring 66 to 126.
    while (t.size() < longueur)
        t += QStringLiteral(" Compagnie");
    // Cuts to exactly `longueur`, often in the middle of a word: "K1-" with 20 gives "K1-
    // Établissements M".
    return t.left(longueur);
}

// All times fall on `jour`, so a period made of two of them stays within one day.
QDateTime moment(int heure, int minute = 0) {
    return QDateTime(FlotteLongue::jour, QTime(heure, minute));
}

// Writes one row of each of six expense kinds, each for the full amount, so one vehicle's total is
// 59 999 999.94 and both together reach 119 999 999.88: totals need more room than a single row.
// Each text column has its own marker letter, followed by n.
void ajouterDepenses(const Contexte& c, int vehicule, int n, int fournisseur, int piece) {
    const QString s = QString::number(n);
    const double m = FlotteLongue::montant;
    const int odo = FlotteLongue::releve;
    const QDate jour = FlotteLongue::jour;
    Inserer(c, "PleinsEssence",
            {{"peNoVehicule", vehicule},
             {"peNoFournisseur", fournisseur},
             {"peDate", jour},
             {"peOdometre", odo},
             {"peQte", 99999.99},
             {"peCout", m},
             {"peNoFacture", texteLong("P" + s + "-", 50)},
             {"peVille", texteLong("V" + s + "-", 50)},
             {"peProvEtat", texteLong("E" + s + "-", 50)}},
            "peNoSeq");
    Inserer(c, "ChangementsHuile",
            {{"chNoVehicule", vehicule},
             {"chNoFournisseur", fournisseur},
             {"chDate", jour},
             {"chOdometre", odo},
             {"chCout", m},
             {"chNoFacture", texteLong("H" + s + "-", 50)}},
            "chNoSeq");
    // The key is kept for the detail lines below. Quantity times unit cost there gives 9999.5 x
    // 999.99, about 9 999 400, for types 1 and 3's neighbour 2, and 9 999 999.99 for type 3; only
    // type 2 has no part. reCout is set on its own and is not their sum.
    const int reparation = Inserer(c, "Reparations",
                                   {{"reNoVehicule", vehicule},
                                    {"reNoFournisseur", fournisseur},
                                    {"reDate", jour},
                                    {"reOdometre", odo},
                                    {"reCout", m},
                                    {"reNoFacture", texteLong("R" + s + "-", 50)},
                                    {"reDescription", texteLong("D" + s + "-", 120)},
                                    {"reNote", texteLong("N" + s + "-", 120)}},
                                   "reNoSeq");
    // The widest quantity on the part and labour lines, the widest unit cost
    // on the other line: each line stays within 9 999 999.99.
    for (int type : {1, 2, 3})
        Inserer(c, "DetailReparation",
                {{"drNoReparation", reparation},
                 {"drTypeFrais", type},
                 {"drNoPiece", type == 2 ? 0 : piece},
                 {"drQte", type == 3 ? 1.0 : 9999.5},
                 {"drCoutUn", type == 3 ? m : 999.99}},
                "drNoSeq");
    // The quantity has four digits and the cost is the full amount, so both columns are at their
    // widest on the same line.
    Inserer(c, "PneusAchat",
            {{"paNoVehicule", vehicule},
             {"paNoFournisseur", fournisseur},
             {"paDate", jour},
             {"paOdometre", odo},
             {"paType", 1},
             {"paQte", 9999},
             {"paCout", m},
             {"paMarque", texteLong("M" + s + "-", 70)},
             {"paModele", texteLong("L" + s + "-", 70)},
             {"paEntreposage", texteLong("S" + s + "-", 70)},
             {"paNote", texteLong("T" + s + "-", 120)},
             {"paNoFacture", texteLong("Q" + s + "-", 50)}},
            "paNoSeq");
    Inserer(c, "AutresFrais",
            {{"afNoVehicule", vehicule},
             {"afNoFournisseur", fournisseur},
             {"afDate", jour},
             {"afOdometre", odo},
             {"afCout", m},
             {"afDescription", texteLong("A" + s + "-", 120)},
             {"afNoFacture", texteLong("B" + s + "-", 50)}},
            "afNoSeq");
    // A lease payment has no supplier and no odometer value here, unlike the other kinds, and its
    // reference is kept to 20 characters.
    Inserer(c, "Locations",
            {{"loNoVehicule", vehicule},
             {"loDate", jour},
             {"loMontant", m},
             {"loNoRef", texteLong("K" + s + "-", 20)},
             {"loNote", texteLong("W" + s + "-", 120)}},
            "loNoSeq");
}

void ajouterRevenus(const Contexte& c, int vehicule, int n, int client) {
    // Both types get the rental times and the other date, so whichever a report prints is filled.
    // The markers hold the vehicle's rank and then the type: "G21-" is the invoice of the second
    // vehicle's type 1 revenue.
    for (int type : {1, 2})
        Inserer(c, "Revenus",
                {{"rvNoVehicule", vehicule},
                 {"rvNoClient", client},
                 {"rvTypeRevenu", type},
                 {"rvDebutLocation", moment(8, 30)},
                 {"rvRetourLocation", moment(23, 45)},
                 {"rvDateAutreType", FlotteLongue::jour},
                 {"rvMontant", FlotteLongue::montant},
                 {"rvTotalHeures", 99999.99},
                 {"rvOdometre", FlotteLongue::releve},
                 {"rvNoFacture", texteLong(QStringLiteral("G%1%2-").arg(n).arg(type), 50)},
                 {"rvDescription", texteLong(QStringLiteral("J%1%2-").arg(n).arg(type), 120)}},
                "rvNoSeq");
}

void ajouterSuivi(const Contexte& c, int vehicule, int n, int conducteur, int chef, int lecture) {
    const QString s = QString::number(n);
    // The day before `jour` and 9 below the next reading, so the meter rises while both values
    // keep seven digits.
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", vehicule}, {"roDate", FlotteLongue::jour.addDays(-1)}, {"roOdometre", 9999990}},
            "roNoSeq");
    Inserer(
        c, "ReleveOdometre",
        {{"roNoVehicule", vehicule}, {"roDate", FlotteLongue::jour}, {"roOdometre", FlotteLongue::releve}},
        "roNoSeq");
    // Due by date since the day before `jour`, and with its meter value just equal to the latest
    // reading. The counts and intervals are chosen for their width, not as a believable schedule.
    // `lecture` must be the unit given to the vehicle itself.
    Inserer(c, "ServicesVehicules",
            {{"svNoVehicule", vehicule},
             {"svDescrService", texteLong("Y" + s + "-", 100)},
             {"svNextDueDate", FlotteLongue::jour.addDays(-1)},
             {"svNextDueODO", FlotteLongue::releve},
             {"svFreqNB", 999},
             {"svFreqType", 3},
             {"svFreqODO", FlotteLongue::releve},
             {"svLectureOdometreEn", lecture},
             {"svLastPerformed", FlotteLongue::jour.addDays(-100)}},
            "svNoSeq");
    // The hours are set for their width and do not follow from the times, which are only 16 h 14
    // min apart.
    Inserer(c, "VehiculesConduits",
            {{"vcNoConducteur", conducteur},
             {"vcNoVehicule", vehicule},
             {"vcDateDebut", moment(7, 45)},
             {"vcDateFin", moment(23, 59)},
             {"vcNote", texteLong("C" + s + "-", 120)},
             {"vcHeuresConduites", 99999.99},
             {"vcOdometre", FlotteLongue::releve}},
            "vcNoSeq");
    // Leaves at 9999000 and returns at 9999999, a distance of 999, so both meter columns show
    // seven digits.
    Inserer(c, "Mouvements",
            {{"moNoVehicule", vehicule},
             {"moNoChefMission", chef},
             {"moNoConducteur", conducteur},
             {"moEquipe", texteLong("Z" + s + "-", 50)},
             {"moDateHeureDepart", moment(6, 45)},
             {"moDateHeureArrive", moment(22, 55)},
             {"moOdoDepart", 9999000},
             {"moOdoArrive", FlotteLongue::releve},
             {"moServiceDemandeur", texteLong("U" + s + "-", 100)},
             {"moDestination", texteLong("X" + s + "-", 100)},
             {"moObservations", texteLong("O" + s + "-", 120)}},
            "moNoSeq");
}

} // namespace

FlotteLongue::FlotteLongue(const Contexte& c) {
    // Only the first vehicle is linked to this group further down; the second shows how reports
    // head vehicles without one.
    groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Groupe régional Nord-Est"}}, "gvNoSeq");
    const int fournisseur =
        Inserer(c, "Fournisseurs", {{"foNom", texteLong("Fo-", 80)}, {"foType", 2}}, "foNoSeq");
    // Names of 24 and 25 characters, which make a full name of 50 with the space between them.
    conducteur = Inserer(c, "Conducteurs",
                         {{"coPrenom", "Jean-Christophe-Emmanuel"}, {"coNom", "Vandenberghe-Delacroix-Mo"}},
                         "coNoSeq");
    const int chef = Inserer(c, "ChefsMission", {{"cmNom", texteLong("Chef-", 80)}}, "cmNoSeq");
    const int client = Inserer(c, "Clients", {{"clNom", texteLong("Cl-", 80)}}, "clNoSeq");
    // Shared by the repairs of both vehicles; it needs the supplier's key, so it comes after it.
    const int piece = Inserer(c, "Pieces",
                              {{"piNumero", texteLong("Pi-", 60)},
                               {"piDescription", texteLong("Pd-", 120)},
                               {"piCout", montant},
                               {"piNoFourn", fournisseur}},
                              "piNoSeq");
    v1 = AjouterVehicule(c, {{"veNumero", 123456},
                             {"veFabricant", texteLong("Fab-", 70)},
                             {"veModele", texteLong("Mod-", 70)},
                             {"veAnneeFabrication", "2022"},
                             {"veImmatriculation", "AB-123-CD-45678"},
                             {"veType", texteLong("Cls-", 70)},
                             {"veLectureOdometreEn", 1},
                             {"veCarburant", 2},
                             {"veNoFournisseur", fournisseur},
                             {"veNoConducteurs", conducteur},
                             {"veCoutAchat", montant},
                             {"veOdoAchat", releve},
                             {"veDep_R", montant},
                             {"veDep_N", 99},
                             {"veDep_DPN", montant},
                             {"veAssureur", texteLong("As-", 90)},
                             {"veCIEAssurance", texteLong("Ci-", 90)},
                             {"veDateExpireAssurance", jour}});
    // Make, model, year, registration and class are left out on purpose: reports must cope with a
    // vehicle known by its seven-digit number alone. It has no supplier, driver or insurer either.
    v2 = AjouterVehicule(c, {{"veNumero", 7654321},
                             {"veLectureOdometreEn", 2},
                             {"veCoutAchat", montant},
                             {"veOdoAchat", releve},
                             {"veDep_DPN", montant},
                             {"veDateExpireAssurance", jour}});
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", v1}}, "dgvNoSeq");
    ajouterDepenses(c, v1, 1, fournisseur, piece);
    ajouterDepenses(c, v2, 2, fournisseur, piece);
    ajouterRevenus(c, v1, 1, client);
    ajouterRevenus(c, v2, 2, client);
    // The last argument repeats the veLectureOdometreEn given to each vehicle above, 1 and then 2;
    // change them together.
    ajouterSuivi(c, v1, 1, conducteur, chef, 1);
    ajouterSuivi(c, v2, 2, conducteur, chef, 2);
}
