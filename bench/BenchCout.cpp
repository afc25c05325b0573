// How long the reports window's cost tab takes for 500 vehicles, each with
// ten years of costs and readings, computed all at once (what "Calculer!" runs
// over a selection of the whole fleet) and vehicle by vehicle (what a row
// click runs), against one SQL aggregate of the same rows: the six
// kinds and the fuel quantity summed per vehicle over the year, and the
// year's readings per vehicle. Goal: under 2 times the aggregate.
//
//     bench_cout [vehicles]
//
// Each vehicle has a reading on the first of every month, a fill-up every
// week, and every month an oil change, a repair, an other cost and a lease
// payment, plus tyres twice a year: about 470,000 rows for the 500 vehicles
// of the default. Prints the figures; it is not a test.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "reports/CoutParDistance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QDate Fin(2026, 12, 31);

// The fleet's 500 vehicles; the first `vehicules` of them with their records.
bool preparerBase(Contexte& contexte, const QTemporaryDir& dossier, int vehicules) {
    if (!CreerBaseComplete(contexte, dossier)) return false;
    const QSqlDatabase db = contexte.ConnexionDBase();
    try {
        AjouterVehiculesBench(db);
        // Ten years back from the end date, vehicle by vehicle.
        ExecuterSql(db,
                    "EXECUTE BLOCK (fin DATE = ?, n INTEGER = ?) AS DECLARE v INTEGER; DECLARE j INTEGER;"
                    " DECLARE d DATE;"
                    " BEGIN FOR SELECT veNoSeq FROM Vehicules WHERE veNumero < :n INTO :v DO BEGIN"
                    " j = 0; WHILE (j < 120) DO BEGIN"
                    "  d = DATEADD(MONTH, -:j, :fin);"
                    "  INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                    "   VALUES (:v, :d, 200000 - :j * 1500.5);"
                    "  INSERT INTO ChangementsHuile (chNoVehicule, chDate, chCout) VALUES (:v, :d, 80);"
                    "  INSERT INTO Reparations (reNoVehicule, reDate, reCout) VALUES (:v, :d - 3, 250.5);"
                    "  INSERT INTO AutresFrais (afNoVehicule, afDate, afCout) VALUES (:v, :d - 5, 12);"
                    "  INSERT INTO Locations (loNoVehicule, loDate, loMontant) VALUES (:v, :d - 1, 600);"
                    "  IF (MOD(:j, 6) = 0) THEN"
                    "   INSERT INTO PneusAchat (paNoVehicule, paDate, paCout) VALUES (:v, :d - 7, 480);"
                    "  j = j + 1; END"
                    " j = 0; WHILE (j < 520) DO BEGIN"
                    "  INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peQte)"
                    "   VALUES (:v, DATEADD(DAY, -7 * :j, :fin), 95.4, 61.5);"
                    "  j = j + 1; END"
                    " END END",
                    {Fin, vehicules});
    } catch (const ErreurSql& e) {
        return echec(e.erreur.text()) == 0;
    }
    return true;
}

// The same rows in one statement: per vehicle, each kind's sum and the fuel
// over the year, and the first and last reading of the year.
QString agregat() {
    QStringList parties;
    const auto partie = [&](const QString& genre, const char* table, const char* vehicule, const char* date,
                            const QString& valeur) {
        parties << QStringLiteral("SELECT %1, %2, SUM(%3) FROM %4 WHERE %5 BETWEEN ? AND ? GROUP BY %1")
                       .arg(QLatin1String(vehicule), genre, valeur, QLatin1String(table),
                            QLatin1String(date));
    };
    for (int g = 0; g < NombreGenresDepense; ++g) {
        const TableDepense& t = TableDuGenre(g);
        partie(QString::number(g), t.table, t.vehicule, t.date, QLatin1String(t.montant));
    }
    partie("6", "PleinsEssence", "peNoVehicule", "peDate", "peQte");
    partie("7", "ReleveOdometre", "roNoVehicule", "roDate", "roOdometre");
    return parties.join(QStringLiteral(" UNION ALL "));
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int vehicules = banc.nombre(500);
    Contexte& contexte = banc.contexte;
    const QTemporaryDir& dossier = banc.dossier;
    std::printf("preparing %d vehicles with ten years of costs and readings...\n", vehicules);
    std::fflush(stdout);
    if (!preparerBase(contexte, dossier, vehicules))
        return echec(QStringLiteral("cannot prepare the database"));

    QList<int> cles;
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), "SELECT veNoSeq FROM Vehicules WHERE veNumero < ?",
                              {vehicules});
    while (q.next())
        cles << q.value(0).toInt();
    q.finish();
    SelectionRapports selection;
    selection.periode = PeriodeRapport::Annee;
    selection.annee = 2025;

    QList<double> parVehicule, onglet, sql;
    double total = 0, totalLot = 0;
    try {
        for (int essai = 0; essai < 3; ++essai) {
            QElapsedTimer chrono;
            chrono.start();
            CalculateurCoutKM calculateur(contexte);
            for (int cle : cles)
                total += calculateur.calculer(cle, selection, Fin).total();
            parVehicule << chrono.nsecsElapsed() / 1e6;

            chrono.restart();
            for (const CalculCout& c : CalculerCoutsKM(contexte, cles, selection, Fin))
                totalLot += c.total();
            onglet << chrono.nsecsElapsed() / 1e6;

            chrono.restart();
            QVariantList bornes;
            for (int i = 0; i < 8; ++i)
                bornes << QDate(2024, 12, 1) << QDate(2025, 12, 1);
            QSqlQuery a = ExecuterSql(contexte.ConnexionDBase(), agregat(), bornes);
            LireToutesLesLignes(a);
            sql << chrono.nsecsElapsed() / 1e6;
        }
    } catch (const ErreurSql& e) {
        return echec(e.erreur.text());
    }
    // Every vehicle has costs in the year: a zero means nothing was computed.
    if (cles.isEmpty() || total <= 0 || totalLot <= 0)
        return echec(QStringLiteral("no cost computed for %1 vehicles").arg(cles.size()));
    const double o = mediane(onglet), s = mediane(sql);
    std::printf("vehicles: %lld, total of the year's costs %.2f (all at once %.2f)\n",
                static_cast<long long>(cles.size()), total / 3, totalLot / 3);
    std::printf("cost tab, vehicle by vehicle: %8.0f ms (median of 3)\n", mediane(parVehicule));
    std::printf("cost tab, all at once:        %8.0f ms (median of 3)\n", o);
    std::printf("one SQL aggregate, same rows: %8.0f ms -> cost tab %.2fx (goal under 2x) %s\n", s, o / s,
                o / s < 2 ? "met" : "NOT met");
    return 0;
}
