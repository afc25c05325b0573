// How long the consumption graph of 50 vehicles with a year of fill-ups takes
// to gather and to draw, against one plain read of the same fill-ups. Each
// vehicle has a fill-up with its reading every third day from the day before
// the year, and a reading typed every day. The graph reads the fill-ups of the
// year and each vehicle's last fill-up with a reading before it in one
// statement, so it should take about that read, not one statement per point.
//
//     bench_graphique [vehicles]
//
// vehicles defaults to 50. Prints the figures; it is not a test. It fails
// when the graph has not a line for every vehicle.

#include "OutilsBench.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/RequeteSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "reports/Frm_GraphProj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QDate Debut(2025, 1, 1);
const QDate Fin(2025, 12, 31);

// Readings from the day before the year to its last day, and a fill-up with
// that day's reading every third day from the first of them, for the first
// `vehicules` vehicles.
bool preparerBase(Contexte& contexte, const QTemporaryDir& dossier, int vehicules, QList<int>& cles) {
    if (!CreerBaseComplete(contexte, dossier)) return false;
    try {
        const QSqlDatabase db = contexte.ConnexionDBase();
        AjouterVehiculesBench(db);
        QSqlQuery q = ExecuterSql(
            db, QStringLiteral("SELECT FIRST %1 veNoSeq FROM Vehicules ORDER BY veNoSeq").arg(vehicules));
        while (q.next())
            cles << q.value(0).toInt();
        for (int cle : std::as_const(cles))
            ExecuterSql(
                db,
                "EXECUTE BLOCK (v INTEGER = ?, debut DATE = ?, jours INTEGER = ?) AS"
                " DECLARE i INTEGER = -1; BEGIN WHILE (i < jours) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                " VALUES (:v, DATEADD(DAY, :i, :debut), 10000 + 120 * (:i + 1));"
                " IF (MOD(:i + 1, 3) = 0) THEN INSERT INTO PleinsEssence (peNoVehicule, peDate, peQte,"
                " peCout, peOdometre) VALUES (:v, DATEADD(DAY, :i, :debut), 30 + MOD(:i, 7), 60,"
                " 10000 + 120 * (:i + 1));"
                " i = i + 1; END END",
                {cle, Debut, static_cast<int>(Debut.daysTo(Fin)) + 1});
    } catch (const ErreurSql& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.erreur.text()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int vehicules = banc.nombre(50);
    Contexte& contexte = banc.contexte;
    const QTemporaryDir& dossier = banc.dossier;
    std::printf("preparing %d vehicles with a year of fill-ups and daily readings...\n", vehicules);
    std::fflush(stdout);
    QList<int> cles;
    if (!preparerBase(contexte, dossier, vehicules, cles))
        return echec(QStringLiteral("cannot prepare the database"));

    CriteresGraphique criteres;
    criteres.blocs = {cles};
    criteres.debut = Debut;
    criteres.fin = Fin;
    criteres.textePeriode = QStringLiteral("Année 2025");
    QList<double> collectes, dessins, lectures;
    int lues = 0, points = 0;
    long long valeurs = 0;
    for (int essai = 0; essai < 5; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        const CollecteGraphique collecte = CollecterConsommation(contexte, criteres);
        collectes << chrono.nsecsElapsed() / 1e6;
        if (collecte.issue != IssueCollecte::Ok) return echec(QStringLiteral("the graph was not gathered"));
        points = collecte.donnees.nombrePoints;
        valeurs = 0;
        for (const SerieGraphique& serie : collecte.donnees.series)
            valeurs += std::count_if(serie.valeurs.cbegin(), serie.valeurs.cend(),
                                     [](const std::optional<double>& v) { return v.has_value(); });
        if (collecte.donnees.series.size() != cles.size() || valeurs == 0)
            return echec(QStringLiteral("the graph has %1 lines and %2 values for %3 vehicles")
                             .arg(collecte.donnees.series.size())
                             .arg(valeurs)
                             .arg(cles.size()));
        chrono.restart();
        Frm_GraphProj fenetre(contexte, collecte.donnees);
        fenetre.resize(1366, 660);
        fenetre.show();
        fenetre.repaint();
        dessins << chrono.nsecsElapsed() / 1e6;

        RequeteSql lecture;
        lecture.selection = {QStringLiteral("peNoVehicule"), QStringLiteral("peDate"),
                             QStringLiteral("peOdometre"), QStringLiteral("peQte"),
                             QStringLiteral("peNoSeq")};
        lecture.depuis = QStringLiteral("PleinsEssence");
        lecture.conditions = {ConditionListeCles(QStringLiteral("peNoVehicule"), cles),
                              ConditionPeriode(QStringLiteral("peDate"), Debut, Fin)};
        lectures << LectureComplete(contexte, lecture, lues);
    }
    FermerConnexion(contexte.NomConnexion);

    const double collecte = mediane(collectes), dessin = mediane(dessins), lecture = mediane(lectures);
    std::printf("fill-ups of the year                       %d, %d days on the X axis, %lld values\n", lues,
                points, valeurs);
    std::printf("gather the consumption graph              %8.1f ms\n", collecte);
    std::printf("draw it in the chart window               %8.1f ms\n", dessin);
    std::printf("one read of those fill-ups                %8.1f ms\n", lecture);
    std::printf("ratio (gather + draw) / read              %8.2f\n", (collecte + dessin) / lecture);
    return 0;
}
