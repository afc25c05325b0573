// How long a report of 100,000 fill-ups of 500 vehicles, grouped by vehicle
// and year with a sum per group, takes to read and write to PDF, against
// reading every row of its statement with a plain forward-only query; and the
// memory it takes: the resident memory that the report's rows hold, and the
// peak while the pages are drawn (pages go to the file as they are drawn, so
// the peak does not grow with the number of pages).
//
//     bench_rapport [rows]
//
// rows defaults to 100000. Prints the figures; it is not a test.

#include "OutilsBench.h"

#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "reports/DessinRapport.h"
#include "reports/Rapport.h"
#include "reports/SortieRapport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A figure of /proc/self/status, in MiB ("VmRSS", "VmHWM").
double memoire(const char* champ) {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith(champ))
            return ligne.mid(ligne.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Lets the next VmHWM measure the peak from now on.
void remettrePic() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

bool preparerBase(Contexte& contexte, const QTemporaryDir& dossier, int lignes) {
    if (!CreerBaseComplete(contexte, dossier)) return false;
    try {
        const QSqlDatabase db = contexte.ConnexionDBase();
        AjouterVehiculesBench(db);
        ExecuterSql(
            db,
            "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN"
            " INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peQte, peOdometre, peNoFacture)"
            " VALUES (1 + MOD(:i, 500), DATEADD(DAY, -MOD(:i, 3650), CURRENT_DATE), 40 + MOD(:i, 60) / 7.0,"
            " MOD(:i, 50), :i * 1.5, 'F-' || :i); i = i + 1; END END",
            {lignes});
    } catch (const ErreurSql& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.erreur.text()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int lignes = banc.nombre(100000);
    Contexte& contexte = banc.contexte;
    const QTemporaryDir& dossier = banc.dossier;
    std::printf("preparing a database of %d fill-ups...\n", lignes);
    std::fflush(stdout);
    if (!preparerBase(contexte, dossier, lignes)) return echec(QStringLiteral("cannot prepare the database"));
    const QVariantList valeurs{0, 499};
    const QString pdf = dossier.filePath(QStringLiteral("rapport.pdf"));

    QList<double> lectures, lecturesRapport, dessins;
    double memoireLignes = 0, picDessin = 0, picProcessus = 0;
    int lues = 0, pages = 0;
    for (int essai = 0; essai < 3; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        QSqlQuery requete = ExecuterSql(contexte.ConnexionDBase(), RequeteRapportEssai(), valeurs);
        lues = LireToutesLesLignes(requete);
        lectures << chrono.nsecsElapsed() / 1e6;
        requete = QSqlQuery();

        const double avant = memoire("VmRSS");
        chrono.restart();
        Rapport rapport(DefinitionRapportEssai(), contexte);
        if (!rapport.lire(RequeteRapportEssai(), valeurs))
            return echec(QStringLiteral("the statement was refused"));
        rapport.appliquerLangue();
        rapport.appliquerJumeaux();
        lecturesRapport << chrono.nsecsElapsed() / 1e6;
        // The first run tells: later ones reuse the memory the earlier freed.
        memoireLignes = qMax(memoireLignes, memoire("VmRSS") - avant);

        remettrePic();
        const double avantDessin = memoire("VmRSS");
        chrono.restart();
        pages = EcrirePdf(rapport, pdf);
        dessins << chrono.nsecsElapsed() / 1e6;
        picDessin = qMax(picDessin, memoire("VmHWM") - avantDessin);
        picProcessus = qMax(picProcessus, memoire("VmHWM"));
        if (pages == 0) return echec(QStringLiteral("no PDF written"));
    }
    FermerConnexion(contexte.NomConnexion);

    const double lecture = mediane(lectures), lectureRapport = mediane(lecturesRapport),
                 dessin = mediane(dessins);
    std::printf("rows read                                  %d\n", lues);
    std::printf("plain forward-only read of the statement  %8.1f ms\n", lecture);
    std::printf("report: rows read and grouped             %8.1f ms\n", lectureRapport);
    std::printf("report: %6d pages drawn into the PDF    %8.1f ms (%.1f MiB file)\n", pages, dessin,
                QFileInfo(pdf).size() / 1048576.0);
    std::printf("report against the plain read: ratio      %8.2f\n", (lectureRapport + dessin) / lecture);
    std::printf("memory: rows held by the report           %8.1f MiB\n", memoireLignes);
    std::printf("memory: peak above that while drawing     %8.1f MiB\n", picDessin);
    std::printf("memory: resident peak of the process      %8.1f MiB (while drawing)\n", picProcessus);
    return 0;
}
