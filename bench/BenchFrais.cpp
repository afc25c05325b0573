// How long the fuel list over 100,000 fill-ups of 500 vehicles takes to open
// and to answer a keystroke in the make box, each against reading every row of
// the same statement with a plain forward-only query. Each must take under a
// tenth of the full read, since the list reads only the rows the grid shows
// and counts the rest once they are on screen.
//
//     bench_frais [rows]
//
// rows defaults to 100000. The database is made as an installation makes it,
// with the indexes the upgrade creates; the fill-ups are added after them.
// Prints the figures; it is not a test.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/Frm_PleinsEssence.h"
#include "db/Connexion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int lignes = banc.nombre(100000);
    Contexte& contexte = banc.contexte;
    const QTemporaryDir& dossier = banc.dossier;
    std::printf("preparing a database of %d fill-ups...\n", lignes);
    std::fflush(stdout);
    if (!CreerBaseListes(contexte, dossier, lignes, 0))
        return echec(QStringLiteral("cannot prepare the database"));

    QList<double> ouvertures, frappes, lecturesOuverture, lecturesFrappe, comptages;
    int lues = 0, luesFrappe = 0;
    for (int essai = 0; essai < 5; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        auto fenetre = std::make_unique<Frm_PleinsEssence>(contexte);
        fenetre->resize(1100, 600);
        fenetre->show();    // loads and reads the first rows
        fenetre->repaint(); // the first rows on screen
        ouvertures << chrono.nsecsElapsed() / 1e6;
        QApplication::processEvents(); // then the counter
        if (fenetre->lTotalRecords() != lignes)
            return echec(QStringLiteral("the counter says %1").arg(fenetre->lTotalRecords()));
        lecturesOuverture << LectureComplete(contexte, fenetre->liste()->requeteEnCours(), lues);

        // One keystroke in the make box: "F" keeps Ford and Fiat, half the rows.
        QLineEdit* boite = fenetre->liste()->boite(1);
        chrono.restart();
        boite->setText(QStringLiteral("F"));
        fenetre->repaint();
        frappes << chrono.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        lecturesFrappe << LectureComplete(contexte, fenetre->liste()->requeteEnCours(), luesFrappe);
        // The part of the keystroke the counter takes.
        chrono.restart();
        const RequeteSql& requete = fenetre->liste()->requeteEnCours();
        ValeurSql(contexte.ConnexionDBase(), requete.texteComptage(), requete.valeurs());
        comptages << chrono.nsecsElapsed() / 1e6;
    }
    FermerConnexion(contexte.NomConnexion);

    const double ouverture = mediane(ouvertures), frappe = mediane(frappes);
    const double lecture = mediane(lecturesOuverture), lectureFrappe = mediane(lecturesFrappe);
    std::printf("fill-ups in the list                       %d (after the keystroke %d)\n", lues, luesFrappe);
    std::printf("open the list (first rows on screen)      %8.1f ms   full read %8.1f ms   ratio %.3f\n",
                ouverture, lecture, ouverture / lecture);
    std::printf("one keystroke in the make box             %8.1f ms   full read %8.1f ms   ratio %.3f\n",
                frappe, lectureFrappe, frappe / lectureFrappe);
    std::printf("  the counter, written once the rows show %8.1f ms\n", mediane(comptages));
    std::printf("goal: each ratio under 0.100 -> %s\n",
                ouverture / lecture < 0.1 && frappe / lectureFrappe < 0.1 ? "met" : "NOT met");
    return 0;
}
