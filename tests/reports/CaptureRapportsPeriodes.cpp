// Draws the drivers, movements, depreciation and vehicles-without-fuel
// reports into PNG files, to look at them (not a test):
//
//     capture_rapports_periodes folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-<report>.pdf and its pages <language>-<report>-<N>.png as
// pdftoppm draws them. Run it after the test fixture "base" has built the
// test database.
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "reports/Rapport.h"
#include "reports/RapportDepreciation.h"
#include "reports/RapportMouvements.h"
#include "reports/RapportVeSansPleins.h"
#include "reports/RapportVehiculesConduits.h"
#include "reports/SortieRapport.h"

#include <QDateTime>
#include <QDir>
#include <utility>
#include <vector>

namespace {

// Stands in for today's date in the report of vehicles without fuel, so the images do not change
// with the day the tool is run. The one fill-up added below, on 2 October 2026, lies 73 days
// before it.
const QDate Aujourdhui(2026, 12, 14);

// Long names and values, to see that every column holds them.
QList<int> remplir(Contexte& ctx, const QString&) {
    // The report of vehicles without fuel is given no list of keys, so vehicles left from the test
    // database could turn up beside these three.
    ExecuterSql(ctx.ConnexionDBase(), "DELETE FROM Vehicules");
    const int groupe = Inserer(ctx, "GroupeVehicules", {{"gvCode", "Direction régionale Nord"}}, "gvNoSeq");
    const int chef = Inserer(ctx, "ChefsMission", {{"cmNom", "Jean-Baptiste Lemoine"}}, "cmNoSeq");
    QList<int> cles;
    for (int n = 1; n <= 3; ++n) {
        // The price grows with n and the yearly amount is worked out from it: for n = 1, (48250.75
        // - 8000.5) / 7 is about 5750.04, and for n = 3 about 19535.96.
        const int v = AjouterVehicule(ctx, {{"veNumero", 1000 + n},
                                            {"veFabricant", "Mercedes-Benz"},
                                            {"veModele", "Sprinter 316 CDI"},
                                            {"veAnneeFabrication", "2021"},
                                            {"veType", "Fourgon utilitaire"},
                                            {"veCoutAchat", 48250.75 * n},
                                            {"veDep_R", 8000.5},
                                            {"veDep_N", 7},
                                            {"veDep_DPN", (48250.75 * n - 8000.5) / 7}});
        // Vehicle 1003 stays out of the group, so the reports also meet a vehicle without one.
        if (n < 3)
            Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", v}}, "dgvNoSeq");
        // Only vehicle 1002 gets a fill-up; 1001 and 1003 have none at all.
        if (n == 2)
            Inserer(ctx, "PleinsEssence",
                    {{"peNoVehicule", v}, {"peDate", QDate(2026, 10, 2)}, {"peCout", 80}}, "peNoSeq");
        cles << v;
    }
    // The four drivers start at 7:30 on 3 February, 3 May, 3 August and 3 November 2026, all
    // inside the year that capturer selects. They all use the first vehicle, so its rows pile up
    // under one heading.
    for (int i = 0; i < 4; ++i) {
        const int conducteur = Inserer(
            ctx, "Conducteurs",
            {{"coPrenom", QStringLiteral("Marie-Christine%1").arg(i)}, {"coNom", "Vandenberghe"}}, "coNoSeq");
        const QDateTime debut(QDate(2026, 2 + 3 * i, 3), QTime(7, 30));
        // The last period gets an invalid end, which AjouterPeriodeConduite stores as NULL: a
        // period still open. The others end 40 days after they start, the first on 15 March.
        AjouterPeriodeConduite(ctx, conducteur, cles.first(), debut, i == 3 ? QDateTime() : debut.addDays(40),
                               "Remplacement pendant les congés, véhicule de réserve");
        // Each movement lasts 30 hours and so ends on the next day. It covers 412 on the meter
        // while departures are 500 apart, so the readings rise without overlapping: 123456 to
        // 123868, then 123956 to 124368.
        Inserer(ctx, "Mouvements",
                {{"moNoVehicule", cles.first()},
                 {"moNoChefMission", chef},
                 {"moNoConducteur", conducteur},
                 {"moEquipe", "Équipe d'intervention"},
                 {"moDateHeureDepart", debut},
                 {"moDateHeureArrive", debut.addSecs(3600 * 30)},
                 {"moOdoDepart", 123456 + i * 500},
                 {"moOdoArrive", 123456 + i * 500 + 412},
                 {"moServiceDemandeur", "Service technique municipal"},
                 {"moDestination", "Saint-Jean-de-Maurienne"},
                 {"moObservations", "Retour tardif: route fermée au col, détour par la vallée voisine"}},
                "moNoSeq");
    }
    return cles;
}

bool capturer(Contexte& ctx, const QList<int>& cles, const QString& dossier, const QString& langue) {
    // Set before the reports are built below, because they are handed this context.
    ctx.CodeLangue = langue;
    SelectionRapports s;
    s.ListeNoVehicule = cles;
    s.periode = PeriodeRapport::Annee;
    s.annee = 2026;
    const std::vector<std::pair<QString, Rapport>> rapports{
        {"conducteurs", RapportVehiculesConduits(s, ctx)},
        {"mouvements", RapportMouvements(s, ctx)},
        {"depreciation", RapportDepreciation(s, ctx)},
        {"sanspleins", RapportVeSansPleinsEssence(ctx, Aujourdhui)}};
    bool ok = true;
    for (const auto& [nom, rapport] : rapports) {
        const QString prefixe = QDir(dossier).filePath(langue + QLatin1Char('-') + nom);
        // The call stands before "&& ok" so that a report that fails does not keep the next ones
        // from being written; one failure still makes the result false.
        ok = EcrirePdfEtImages(rapport, prefixe) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(argc, argv, "capture_rapports_periodes", remplir, capturer);
}
