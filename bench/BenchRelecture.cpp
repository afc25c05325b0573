// How long a long list takes to answer again at its last row, against the time
// it takes to open: after Modify then Cancel, after Modify then Save, and when
// its window is made active again in the work area. The readings and the fuel
// lists, each of `rows` rows. Each answer must come within three times the
// opening time of the same list, measured in the same run, since a list read
// again reads the rows around the record it stands on, not every row above it.
//
//     bench_relecture [rows]
//
// rows defaults to 100000. The database is made as an installation makes it,
// with the indexes the upgrade creates; the rows are added after them. Prints
// the figures; it is not a test, and ends in error only when a step fails.

#include "OutilsBench.h"

#include "core/ExecutionSql.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_PleinsEssence.h"
#include "db/Connexion.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ReleveOdometre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

struct Mesures {
    QList<double> ouverture, annuler, enregistrer, retour;
};

// The list window on its last row; false when the grid has no row.
bool allerALaFin(FenetreListe& fenetre) {
    const QAbstractItemModel* modele = fenetre.liste()->source()->modele();
    if (modele->rowCount() == 0) return false;
    fenetre.grille()->activerLigne(modele->rowCount() - 1);
    QApplication::processEvents();
    return true;
}

// The list answers: repainted, and its counter written.
void attendreReponse(FenetreListe& fenetre) {
    fenetre.repaint();
    QApplication::processEvents();
    fenetre.liste()->compteur();
}

// Opens the window of `creer` five times in a work area beside another
// window, and measures each step at the last row. False when a step fails.
bool mesurer(const std::function<FenetreListe*()>& creer, int lignes, Mesures& m) {
    for (int essai = 0; essai < 5; ++essai) {
        QMdiArea zone;
        zone.resize(1300, 700);
        auto* autre = zone.addSubWindow(new QLabel(QStringLiteral("other")));
        zone.show();
        QApplication::setActiveWindow(&zone);
        if (!QTest::qWaitForWindowActive(&zone)) return false;
        zone.setActiveSubWindow(autre);

        QElapsedTimer chrono;
        chrono.start();
        FenetreListe* fenetre = creer();
        QMdiSubWindow* cadre = zone.addSubWindow(fenetre);
        cadre->resize(1000, 600);
        cadre->show(); // loads and reads the first rows
        attendreReponse(*fenetre);
        m.ouverture << chrono.nsecsElapsed() / 1e6;
        if (fenetre->lTotalRecords() != lignes) {
            echec(QStringLiteral("the counter says %1").arg(fenetre->lTotalRecords()));
            return false;
        }
        if (!allerALaFin(*fenetre)) return false;
        const QString derniere = fenetre->liste()->cleLigne(fenetre->grille()->ligneActive());

        for (bool enregistrer : {false, true}) {
            bool montre = false;
            fenetre->montrerDialogue = [&](FenetreAjoutModif& d) {
                montre = true;
                d.show();
                chrono.restart();
                if (enregistrer)
                    d.Cmd_Enreg_Click();
                else
                    d.reject();
            };
            fenetre->Cmd_Modifier_Click();
            if (!montre) {
                const auto* messages = static_cast<MessagesScriptes*>(fenetre->contexteFenetre().Messages);
                echec(QStringLiteral("the dialog of the last record did not open: ") +
                      (messages->montres.isEmpty() ? QString() : messages->montres.last().texte));
                return false;
            }
            attendreReponse(*fenetre);
            (enregistrer ? m.enregistrer : m.annuler) << chrono.nsecsElapsed() / 1e6;
            if (fenetre->liste()->cleLigne(fenetre->grille()->ligneActive()) != derniere) {
                echec(QStringLiteral("the list left its last record"));
                return false;
            }
        }

        zone.setActiveSubWindow(autre);
        QApplication::processEvents();
        chrono.restart();
        zone.setActiveSubWindow(cadre);
        attendreReponse(*fenetre);
        m.retour << chrono.nsecsElapsed() / 1e6;
        if (fenetre->liste()->cleLigne(fenetre->grille()->ligneActive()) != derniere) {
            echec(QStringLiteral("the list left its last record on coming back"));
            return false;
        }
    }
    return true;
}

void imprimer(const char* nom, const Mesures& m) {
    const double ouverture = mediane(m.ouverture);
    std::printf("%s\n", nom);
    std::printf("  open the list (rows and counter)        %8.1f ms\n", ouverture);
    const auto ligne = [ouverture](const char* texte, const QList<double>& mesures) {
        const double t = mediane(mesures);
        std::printf("  %-40s%8.1f ms   x%.2f %s\n", texte, t, t / ouverture,
                    t <= 3 * ouverture ? "" : "(over 3x)");
    };
    ligne("last row: Modify then Cancel", m.annuler);
    ligne("last row: Modify then Save", m.enregistrer);
    ligne("last row: window active again", m.retour);
}

} // namespace

int main(int argc, char** argv) {
    BancBench banc(argc, argv);
    const int lignes = banc.nombre(100000);
    Contexte& contexte = banc.contexte;
    std::printf("preparing a database of %d readings and %d fill-ups...\n", lignes, lignes);
    std::fflush(stdout);
    if (!CreerBaseListes(contexte, banc.dossier, lignes, lignes))
        return echec(QStringLiteral("cannot prepare the database"));

    EnregistrerDialoguesFrais(); // as the program does: the fill-up list's Modify opens its dialog
    Mesures releves, pleins;
    if (!mesurer([&] { return new Frm_ReleveOdometre(contexte); }, lignes, releves)) return 1;
    if (!mesurer([&] { return new Frm_PleinsEssence(contexte); }, lignes, pleins)) return 1;
    FermerConnexion(contexte.NomConnexion);
    imprimer("readings", releves);
    imprimer("fill-ups", pleins);
    return 0;
}
