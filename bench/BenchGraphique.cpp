// How long the consumption graph of 50 vehicles with a year of daily readings
// (and a fill-up every third day) takes to gather and to draw, against one
// plain read of the same readings. The graph reads the readings, the reading
// before the year and the fuel by day in one statement, so it should take
// about that read (its rows and the fuel days), not one statement per reading.
//
//     bench_graphique [vehicles]
//
// vehicles defaults to 50. Prints the figures; it is not a test.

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
#include <cstdio>

namespace {

const QDate Debut(2025, 1, 1);
const QDate Fin(2025, 12, 31);

// Readings from the day before the year to its last day, and a fill-up every
// third day, for the first `vehicules` vehicles.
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
                " IF (MOD(:i, 3) = 2) THEN INSERT INTO PleinsEssence (peNoVehicule, peDate, peQte, peCout,"
                " peOdometre) VALUES (:v, DATEADD(DAY, :i, :debut), 30 + MOD(:i, 7), 60, 0);"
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
    std::printf("preparing %d vehicles with a year of daily readings...\n", vehicules);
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
    for (int essai = 0; essai < 5; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        const CollecteGraphique collecte = CollecterConsommation(contexte, criteres);
        collectes << chrono.nsecsElapsed() / 1e6;
        if (collecte.issue != IssueCollecte::Ok) return echec(QStringLiteral("the graph was not gathered"));
        points = collecte.donnees.nombrePoints;
        chrono.restart();
        Frm_GraphProj fenetre(contexte, collecte.donnees);
        fenetre.resize(1366, 660);
        fenetre.show();
        fenetre.repaint();
        dessins << chrono.nsecsElapsed() / 1e6;

        RequeteSql lecture;
        lecture.selection = {QStringLiteral("roNoVehicule"), QStringLiteral("roOdometre"),
                             QStringLiteral("roDate")};
        lecture.depuis = QStringLiteral("ReleveOdometre");
        lecture.conditions = {ConditionListeCles(QStringLiteral("roNoVehicule"), cles),
                              ConditionPeriode(QStringLiteral("roDate"), Debut, Fin)};
        lectures << LectureComplete(contexte, lecture, lues);
    }
    FermerConnexion(contexte.NomConnexion);

    const double collecte = mediane(collectes), dessin = mediane(dessins), lecture = mediane(lectures);
    std::printf("readings of the year                       %d, %d days on the X axis\n", lues, points);
    std::printf("gather the consumption graph              %8.1f ms\n", collecte);
    std::printf("draw it in the chart window               %8.1f ms\n", dessin);
    std::printf("one read of those readings                %8.1f ms\n", lecture);
    std::printf("ratio (gather + draw) / read              %8.2f\n", (collecte + dessin) / lecture);
    return 0;
}
