// Draws the three graphs of a small fleet into PNG files, to look at them
// (not a test):
//
//     capture_graphiques folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-<graph>.png: the chart window maximised in a work area of a
// 1366x768 screen. Run it after the test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "FlotteGraphiques.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "reports/Frm_GraphProj.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QString texteAnnee(const QString& langue) {
    static const QHash<QString, QString> mots{{"FRA", "Année "},  {"ANG", "Year "}, {"ESP", "Año "},
                                              {"SER", "Godina "}, {"ALB", "Viti "}, {"VIE", "Nam "}};
    return mots.value(langue) + QStringLiteral("2025");
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    const auto arguments = LireArgumentsCapture(argc, argv, "capture_graphiques");
    if (!arguments) return 2;
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    Contexte& c = base.contexte;
    const FlotteGraphiques f = RemplirFlotteGraphiques(c);
    c.UniteDevise = QStringLiteral("€");

    CriteresGraphique criteres;
    criteres.blocs = {{f.a}, {f.b, f.c}, {f.h}, {f.e}};
    criteres.debut = QDate(2025, 1, 1);
    criteres.fin = QDate(2025, 12, 31);
    const QList<std::tuple<const char*, GenreGraphique, int>> graphes{
        {"consommation", GenreGraphique::Consommation, AxeVehicule},
        {"depenses-vehicule", GenreGraphique::Depenses, AxeVehicule},
        {"depenses-mois", GenreGraphique::Depenses, AxeMois},
        {"depenses-genre", GenreGraphique::Depenses, AxeGenreFrais},
        {"distance", GenreGraphique::Distance, AxeVehicule}};
    bool ok = true;
    QMdiArea zone;
    zone.resize(1366, 660); // a 1366x768 screen less the main window's menus, toolbar and status bar
    zone.show();
    for (const QString& langue : arguments->langues) {
        c.CodeLangue = langue;
        criteres.textePeriode = texteAnnee(langue);
        for (const auto& [nom, genre, axe] : graphes) {
            criteres.axeXDepenses = axe;
            Frm_GraphProj* fenetre = OuvrirGraphique(c, genre, criteres, &zone);
            if (!fenetre) {
                ok = false;
                continue;
            }
            QApplication::processEvents();
            ok = EnregistrerCapture(zone,
                                    arguments->dossier + QStringLiteral("/%1-%2.png").arg(langue, nom)) &&
                 ok;
            zone.closeAllSubWindows();
            QApplication::processEvents();
        }
    }
    return ok ? 0 : 1;
}
