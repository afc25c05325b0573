// Draws the five expense list windows with a few records into PNG files, to
// look at them (not a test):
//
//     capture_frais folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-<window>.png at the size the window opens with, and prints the
// sizes, to compare with the work area of a 1366x768 screen. Run it after the
// test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "costs/Frm_AutresFrais.h"
#include "costs/Frm_ChangementsHuile.h"
#include "costs/Frm_PleinsEssence.h"
#include "costs/Frm_PneusAchat.h"
#include "costs/Frm_Reparations.h"
#include "ui/GrilleListe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// Fills the test database once, before a window is built, so that each language shows the same
// records. The keys of two suppliers and four vehicles feed six rounds, and each round adds one
// record to each of the five expense tables. Dates are counted from today, so the records change
// with the day of the run.
void remplir(const Contexte& c) {
    const QDate jour = QDate::currentDate();
    const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Garage Central"}, {"foType", 1}}, "foNoSeq");
    const int station =
        Inserer(c, "Fournisseurs", {{"foNom", "Station des Quatre Routes"}, {"foType", 2}}, "foNoSeq");
    const int v1 = AjouterVehicule(c, {{"veNumero", 101},
                                       {"veFabricant", "Renault"},
                                       {"veModele", "Master"},
                                       {"veAnneeFabrication", 2019}});
    const int v2 = AjouterVehicule(c, {{"veNumero", 2040},
                                       {"veFabricant", "Mercedes-Benz"},
                                       {"veModele", "Sprinter 316 CDI"},
                                       {"veAnneeFabrication", 2021},
                                       {"veLectureOdometreEn", 2}});
    // One vehicle with its number alone and one without a model: their
    // titles show only the parts they have.
    const int v3 = AjouterVehicule(c, {{"veNumero", 7654321}});
    const int v4 =
        AjouterVehicule(c, {{"veNumero", 55}, {"veFabricant", "Iveco"}, {"veAnneeFabrication", 2018}});
    // One vehicle per round: v1 and v2 come twice, so the lists also hold several records of one
    // vehicle. The loop bound below must match the length of this array.
    const int vehicules[] = {v1, v2, v3, v1, v2, v4};
    for (int i = 0; i < 6; ++i) {
        const int v = vehicules[i];
        // Rounds 0 and 3 take the garage, the others the station.
        const int f = i % 3 ? station : garage;
        const QDate d = jour.addDays(-20 * i);
        // Even rounds give large readings that fall as the dates go back (48210, 47310, 46410);
        // odd rounds give small ones with a decimal (1235.5, 1237.5, 1239.5).
        const double odo = i % 2 ? 1234.5 + i : 48210.0 - 450 * i;
        // Round 3 has a zero quantity and round 4 a zero odometer, so the fill-up list is drawn
        // with such values too. The other tables that store a reading keep 46410 in round 4.
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", v},
                 {"peNoFournisseur", f},
                 {"peDate", d},
                 {"peCout", 1261.2 + i},
                 {"peQte", i == 3 ? 0.0 : 38.5},
                 {"peNoFacture", "E-1200" + QString::number(i)},
                 {"peOdometre", i == 4 ? 0.0 : odo},
                 {"peNote", "Plein complet avant la tournée du lundi"}},
                "peNoSeq");
        Inserer(c, "ChangementsHuile",
                {{"chNoVehicule", v},
                 {"chNoFournisseur", f},
                 {"chDate", d},
                 {"chTypeHuile", 1 + i % 2},
                 {"chCout", 89.9},
                 {"chNoFacture", "H-31"},
                 {"chOdometre", odo}},
                "chNoSeq");
        Inserer(c, "Reparations",
                {{"reNoVehicule", v},
                 {"reNoFournisseur", f},
                 {"reDate", d},
                 {"reDescription", "Plaquettes de frein avant et disques"},
                 {"reCout", 12245.5},
                 {"reNoFacture", "R-118"},
                 {"reOdometre", odo}},
                "reNoSeq");
        Inserer(c, "PneusAchat",
                {{"paNoVehicule", v},
                 {"paNoFournisseur", f},
                 {"paDate", d},
                 {"paMarque", "Michelin"},
                 {"paModele", "Agilis CrossClimate"},
                 {"paType", i % 3},
                 {"paQte", 4},
                 {"paCout", 1520.0},
                 {"paNoFacture", "P-77"},
                 {"paDateFinVieApprox", jour.addYears(3)},
                 {"paEntreposage", "Dépôt Nord, rangée 4"}},
                "paNoSeq");
        // In round 2 the supplier key is 0 instead of one of the two inserted above.
        Inserer(c, "AutresFrais",
                {{"afNoVehicule", v},
                 {"afNoFournisseur", i == 2 ? 0 : f},
                 {"afDate", d},
                 {"afCout", 35.0},
                 {"afNoFacture", "A-9"},
                 {"afDescription", "Lavage intérieur et extérieur"},
                 {"afOdometre", odo}},
                "afNoSeq");
    }
}

// The size hint is read only once the window is shown and its pending events are handled. Events
// run again after the resize, so that the layout has settled before the picture is taken. Returns
// false when the PNG could not be written.
bool capturer(FenetreFrais& fenetre, const QString& chemin) {
    fenetre.show(); // loads: the texts and widths it asks room for
    QApplication::processEvents();
    fenetre.resize(fenetre.sizeHint());
    QApplication::processEvents();
    std::printf("%s %dx%d\n", qPrintable(QFileInfo(chemin).fileName()), fenetre.width(), fenetre.height());
    return fenetre.grab().save(chemin);
}

// Builds one window, hands it to the overload above and destroys it on return, so these windows
// never overlap. Fenetre must derive from FenetreFrais. The prefix "out/FRA-" and the name
// "pleins" give out/FRA-pleins.png.
template <typename Fenetre> bool capturer(Contexte& c, const QString& prefixe, const char* nom) {
    Fenetre fenetre(c);
    return capturer(fenetre, prefixe + QString::fromLatin1(nom) + QStringLiteral(".png"));
}

} // namespace

// Exits with 0 when every picture was written, 1 when the database did not open or a picture
// failed, and 2 when no folder was given.
int main(int argc, char** argv) {
    // Qt takes its own options, such as -platform, out of argc and argv here, so the arguments are
    // counted and read only afterwards.
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    if (argc < 2) {
        std::fprintf(stderr, "usage: capture_frais folder [language ...]\n");
        return 2;
    }
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dossier);
    remplir(base.contexte);
    QStringList langues;
    for (int i = 2; i < argc; ++i)
        langues << QString::fromLocal8Bit(argv[i]);
    if (langues.isEmpty()) langues << QStringLiteral("FRA");
    bool ok = true;
    Contexte& c = base.contexte;
    c.UniteDevise = QStringLiteral("€");
    for (const QString& langue : langues) {
        c.CodeLangue = langue;
        const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
        // The capture stands to the left of && so that it runs even after an earlier failure; the
        // other way round, one failed picture would skip all the following ones.
        ok = capturer<Frm_PleinsEssence>(c, prefixe, "pleins") && ok;
        ok = capturer<Frm_ChangementsHuile>(c, prefixe, "huile") && ok;
        ok = capturer<Frm_Reparations>(c, prefixe, "reparations") && ok;
        ok = capturer<Frm_PneusAchat>(c, prefixe, "pneus") && ok;
        ok = capturer<Frm_AutresFrais>(c, prefixe, "autres") && ok;
    }
    return ok ? 0 : 1;
}
