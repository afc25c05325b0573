// How long a list of 100,000 rows takes to open and to answer a keystroke in
// a search box, against reading every row with a plain forward-only query.
// The list must show its first rows in under a twentieth of the full read and
// answer a keystroke in under a tenth, since it reads only the rows the grid
// shows and counts the rest once they are on screen.
//
//     bench_liste [rows]
//
// rows defaults to 100000. The database is made as an installation makes it,
// so it has the indexes the upgrade creates for lists; the rows are added
// after them, as they are in use. Prints the figures; it is not a test.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "ui/DonneesEssai.h"
#include "ui/GrilleListe.h"
#include "vehicles/Frm_ReleveOdometre.h"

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
    std::printf("preparing a database of %d readings...\n", lignes);
    std::fflush(stdout);
    if (!CreerBaseListes(contexte, dossier, 0, lignes))
        return echec(QStringLiteral("cannot prepare the database"));

    QList<double> ouvertures, frappes, lectures, compteurs;
    int lues = 0;
    for (int essai = 0; essai < 5; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        auto fenetre = std::make_unique<Frm_ReleveOdometre>(contexte);
        fenetre->resize(900, 600);
        fenetre->show();    // loads and reads the first rows
        fenetre->repaint(); // the first rows on screen
        ouvertures << chrono.nsecsElapsed() / 1e6;
        QApplication::processEvents(); // then the counter
        compteurs << chrono.nsecsElapsed() / 1e6;
        if (fenetre->lTotalRecords() != lignes)
            return echec(QStringLiteral("the counter says %1").arg(fenetre->lTotalRecords()));

        // Typing "Ford" in the make box, one key at a time, then erasing it.
        QLineEdit* boite = fenetre->liste()->boite(1);
        for (const char* texte : {"F", "Fo", "For", "Ford", "For", "Fo", "F", ""}) {
            chrono.restart();
            boite->setText(QString::fromLatin1(texte));
            fenetre->repaint();
            frappes << chrono.nsecsElapsed() / 1e6;
            QApplication::processEvents();
        }
        lectures << LectureComplete(contexte, fenetre->liste()->requeteEnCours(), lues);
    }
    FermerConnexion(contexte.NomConnexion);

    const double ouverture = mediane(ouvertures), frappe = mediane(frappes), lecture = mediane(lectures);
    std::printf("rows in the list                          %d\n", lues);
    std::printf("open the list (first rows on screen)      %8.1f ms   ratio %.3f\n", ouverture,
                ouverture / lecture);
    std::printf("  and its counter written                 %8.1f ms\n", mediane(compteurs));
    std::printf("one search keystroke (grid refreshed)     %8.1f ms   ratio %.3f\n", frappe,
                frappe / lecture);
    std::printf("read every row, forward-only              %8.1f ms\n", lecture);
    std::printf("goal: opening under 0.050 and a keystroke under 0.100 -> %s\n",
                ouverture / lecture < 0.05 && frappe / lecture < 0.1 ? "met" : "NOT met");
    return 0;
}
