// A long fuel list kept up with its user, against the time it takes to open in
// its default order (by date): coming back to its window when nothing was
// written (by date, and sorted by supplier, a column of a joined table),
// coming back with every row picked (nothing written, then after a write),
// 40 Page Downs in both orders, and Delete in the middle and at the end.
// Goals: coming back with nothing written within the opening time, with every
// row picked within five times, and paging sorted by supplier within 1.5 times
// paging by date.
//
//     bench_liste_longue [rows]
//
// rows defaults to 100000. The database is made as an installation makes it,
// with the indexes and triggers the upgrade creates; the rows are added after.
// Prints the figures (median of three); it is not a test, and ends in error
// only when a step fails or a list is left wrong.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_PleinsEssence.h"
#include "db/Connexion.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdio>

namespace {

struct Mesures {
    QList<double> ouverture, retourDate, retourFournisseur, retourTout, retourToutEcrit, pagesDate,
        pagesFournisseur, triFournisseur, suppressionMilieu, suppressionFin;
};

// The list answers: repainted, and its counter written.
void attendreReponse(FenetreListe& fenetre) {
    fenetre.repaint();
    QApplication::processEvents();
    fenetre.liste()->compteur();
}

QString cleActive(FenetreListe& fenetre) {
    const int ligne = fenetre.grille()->ligneActive();
    return ligne >= 0 ? fenetre.liste()->cleLigne(ligne) : QString();
}

class Essai {
public:
    Essai(Contexte& contexte, int lignes, Mesures& m) : contexte_(contexte), lignes_(lignes), m_(m) {}

    bool mesurer() {
        QMdiArea zone;
        zone.resize(1300, 700);
        autre_ = zone.addSubWindow(new QLabel(QStringLiteral("other")));
        zone.show();
        QApplication::setActiveWindow(&zone);
        if (!QTest::qWaitForWindowActive(&zone)) return rate(QStringLiteral("no active window"));
        zone_ = &zone;
        zone.setActiveSubWindow(autre_);

        QElapsedTimer chrono;
        chrono.start();
        fenetre_ = new Frm_PleinsEssence(contexte_);
        cadre_ = zone.addSubWindow(fenetre_);
        cadre_->resize(1000, 600);
        cadre_->show(); // loads and reads the first rows
        attendreReponse(*fenetre_);
        m_.ouverture << chrono.nsecsElapsed() / 1e6;
        if (fenetre_->lTotalRecords() != lignes_)
            return rate(QStringLiteral("the counter says %1").arg(fenetre_->lTotalRecords()));
        GrilleListe* grille = fenetre_->grille();

        // By date, at three quarters of the list.
        if (!retour(lignes_ * 3 / 4, m_.retourDate)) return false;
        if (!pages(m_.pagesDate)) return false;

        // Every row picked: nothing written, then a fill-up changed here.
        grille->activerLigne(lignes_ * 3 / 4);
        grille->selectAll();
        if (!retourTout(m_.retourTout, false) || !retourTout(m_.retourToutEcrit, true)) return false;

        // Sorted by supplier: a header click, then the same steps.
        chrono.restart();
        fenetre_->liste()->trier(1);
        attendreReponse(*fenetre_);
        m_.triFournisseur << chrono.nsecsElapsed() / 1e6;
        if (!retour(lignes_ * 3 / 4, m_.retourFournisseur)) return false;
        if (!pages(m_.pagesFournisseur)) return false;

        // Delete by date: a row in the middle, then the last row.
        fenetre_->liste()->trier(2);
        attendreReponse(*fenetre_);
        if (!supprimer(lignes_ / 2, m_.suppressionMilieu)) return false;
        if (!supprimer(fenetre_->lTotalRecords() - 1, m_.suppressionFin)) return false;
        zone_ = nullptr;
        return true;
    }

private:
    bool rate(const QString& pourquoi) {
        echec(pourquoi);
        return false;
    }

    // Another window, then this one again.
    double revenir() {
        zone_->setActiveSubWindow(autre_);
        QApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        zone_->setActiveSubWindow(cadre_);
        attendreReponse(*fenetre_);
        return chrono.nsecsElapsed() / 1e6;
    }

    bool retour(int ligne, QList<double>& mesures) {
        fenetre_->grille()->activerLigne(ligne);
        attendreReponse(*fenetre_);
        const QString cle = cleActive(*fenetre_);
        mesures << revenir();
        if (cleActive(*fenetre_) != cle)
            return rate(QStringLiteral("the list left its record on coming back"));
        return true;
    }

    bool retourTout(QList<double>& mesures, bool ecrire) {
        const QString cle = cleActive(*fenetre_);
        if (ecrire)
            ExecuterSql(contexte_.ConnexionDBase(),
                        "UPDATE PleinsEssence SET peNote = 'bench' WHERE peNoSeq = ?", {cle});
        mesures << revenir();
        const int total = fenetre_->lTotalRecords();
        if (cleActive(*fenetre_) != cle ||
            fenetre_->grille()->blocsSelectionnes() != QList<GrilleListe::Bloc>{{0, total - 1}})
            return rate(QStringLiteral("every row is no longer picked on coming back"));
        return true;
    }

    bool pages(QList<double>& mesures) {
        GrilleListe* grille = fenetre_->grille();
        grille->setFocus();
        grille->activerLigne(0);
        attendreReponse(*fenetre_);
        QElapsedTimer chrono;
        chrono.start();
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(grille, Qt::Key_PageDown);
            attendreReponse(*fenetre_);
        }
        mesures << chrono.nsecsElapsed() / 1e6;
        if (grille->ligneActive() <= 0) return rate(QStringLiteral("Page Down did not move"));
        return true;
    }

    bool supprimer(int ligne, QList<double>& mesures) {
        GrilleListe* grille = fenetre_->grille();
        grille->activerLigne(ligne);
        attendreReponse(*fenetre_);
        const int total = fenetre_->lTotalRecords();
        // The row that is current after the delete: the one above it.
        const QString attendue = fenetre_->liste()->cleLigne(qMax(ligne - 1, 0));
        static_cast<MessagesScriptes*>(contexte_.Messages)->repondre(ReponseMessage::Oui);
        QElapsedTimer chrono;
        chrono.start();
        fenetre_->Cmd_Supprimer_Click();
        attendreReponse(*fenetre_);
        mesures << chrono.nsecsElapsed() / 1e6;
        if (fenetre_->lTotalRecords() != total - 1 || cleActive(*fenetre_) != attendue)
            return rate(QStringLiteral("after Delete: %1 rows, row %2 current")
                            .arg(fenetre_->lTotalRecords())
                            .arg(grille->ligneActive()));
        return true;
    }

    Contexte& contexte_;
    int lignes_;
    Mesures& m_;
    QMdiArea* zone_ = nullptr;
    QMdiSubWindow* autre_ = nullptr;
    QMdiSubWindow* cadre_ = nullptr;
    FenetreListe* fenetre_ = nullptr;
};

void ligne(const char* texte, const QList<double>& mesures, double reference, double plafond) {
    const double t = mediane(mesures);
    std::printf("  %-52s%9.1f ms   x%.2f %s\n", texte, t, t / reference,
                plafond <= 0 || t <= plafond * reference ? "" : "(over the goal)");
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int lignes = banc.nombre(100000);
    Contexte& contexte = banc.contexte;
    std::printf("preparing a database of %d fill-ups...\n", lignes);
    std::fflush(stdout);
    if (!CreerBaseListes(contexte, banc.dossier, lignes, 0))
        return echec(QStringLiteral("cannot prepare the database"));
    EnregistrerDialoguesFrais();

    Mesures m;
    for (int essai = 0; essai < 3; ++essai) {
        // Each run deletes two rows.
        Essai e(contexte, lignes - 2 * essai, m);
        if (!e.mesurer()) return 1;
    }
    FermerConnexion(contexte.NomConnexion);

    const double ouverture = mediane(m.ouverture);
    const double pagesDate = mediane(m.pagesDate);
    std::printf("fill-ups, %d rows\n", lignes);
    std::printf("  %-52s%9.1f ms\n", "open the list by date (rows and counter)", ouverture);
    ligne("come back, nothing written, by date", m.retourDate, ouverture, 1);
    ligne("come back, nothing written, by supplier", m.retourFournisseur, ouverture, 1);
    ligne("come back, every row picked, nothing written", m.retourTout, ouverture, 5);
    ligne("come back, every row picked, a fill-up changed", m.retourToutEcrit, ouverture, 5);
    ligne("sort by supplier (header click)", m.triFournisseur, ouverture, 0);
    ligne("Delete a row in the middle", m.suppressionMilieu, ouverture, 0);
    ligne("Delete the last row", m.suppressionFin, ouverture, 0);
    std::printf("  %-52s%9.1f ms\n", "40 Page Downs by date", pagesDate);
    ligne("40 Page Downs by supplier (against by date)", m.pagesFournisseur, pagesDate, 1.5);
    return 0;
}
