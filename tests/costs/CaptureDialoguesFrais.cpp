// Draws the expense dialogs into PNG files, to look at them (not a test):
//
//     capture_frais_dialogues folder [language ...]
//
// For each language (French when none is named) it writes into `folder` the
// other-cost, fuel and tyre dialogs as a new record from the vehicle window,
// the fuel dialog modifying a fill-up from a list window in unit-price mode,
// the fuel and tyre dialogs with the switch OPT02, the oil-change dialog as a
// new record and with OPT02, and the repair dialog modifying a repair under
// warranty from a list window. Sizes are printed, to
// compare with the work area of a 1366x768 screen. Run it after the test
// fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "costs/Frm_AutresFraisAjoutModif.h"
#include "costs/Frm_ChangementsHuileAjoutModif.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "costs/Frm_PneusAchatAjoutModif.h"
#include "costs/Frm_ReparationsAjoutModif.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>

namespace {

struct Exemple {
    int vehicule = 0;
    int plein = 0;
    int reparation = 0;
};

Exemple remplir(const Contexte& c) {
    Exemple e;
    e.vehicule = AjouterVehicule(c, {{"veNumero", 101},
                                     {"veFabricant", "Mercedes-Benz"},
                                     {"veModele", "Sprinter 319 CDI Fourgon"},
                                     {"veAnneeFabrication", "2021"},
                                     {"veImmatriculation", "AB-123-CD"},
                                     {"veLectureOdometreEn", 1}});
    AjouterVehicule(c, {{"veNumero", 102},
                        {"veFabricant", "Caterpillar"},
                        {"veModele", "320 GC"},
                        {"veLectureOdometreEn", 2}});
    const int station =
        Inserer(c, "Fournisseurs", {{"foNom", "Relais des Quatre Chemins"}, {"foType", 2}}, "foNoSeq");
    const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Garage Central"}, {"foType", 1}}, "foNoSeq");
    e.reparation = Inserer(c, "Reparations",
                           {{"reNoVehicule", e.vehicule},
                            {"reNoFournisseur", garage},
                            {"reDate", QDate::currentDate().addDays(-5)},
                            {"reCout", 2345.6},
                            {"reDescription", "Remplacement de la pompe à eau et du kit de distribution"},
                            {"reGarantie", 1},
                            {"reGarantieRef", "GAR-2021-0815"},
                            {"reGarantieDescr", "Pompe à eau garantie deux ans pièces et main-d'oeuvre"},
                            {"reNoFacture", "F-2024-0107"},
                            {"reOdometre", 48950}},
                           "reNoSeq");
    e.plein = Inserer(c, "PleinsEssence",
                      {{"peNoVehicule", e.vehicule},
                       {"peNoFournisseur", station},
                       {"peDate", QDate::currentDate().addDays(-2)},
                       {"peCout", 1234.56},
                       {"peQte", 678.9},
                       {"peVille", "Clermont-Ferrand"},
                       {"peProvEtat", "Auvergne-Rhône-Alpes"},
                       {"peNoFacture", "F-2024-0042"},
                       {"peOdometre", 48210}},
                      "peNoSeq");
    return e;
}

bool enregistrer(QWidget& fenetre, const QString& chemin) {
    // The size it opens with on a 1366x768 screen: the offscreen screen is
    // smaller and would narrow it further.
    fenetre.resize(fenetre.sizeHint().boundedTo(QSize(1366, 700)));
    return EnregistrerCapture(fenetre, chemin);
}

template <typename Dialogue>
bool capturerDialogue(Contexte& c, const EtatOuverture& etat, int vehicule, const QString& chemin) {
    Dialogue d(c, etat, vehicule);
    d.show();
    return enregistrer(d, chemin);
}

bool capturer(Contexte& c, const Exemple& e, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    const EtatOuverture ajout{2, QString(), QString(), {}};
    bool ok = true;
    for (bool opt02 : {false, true}) {
        c.Indicateurs.fixer("OPT02", opt02);
        const QString suffixe = opt02 ? QStringLiteral("-opt02.png") : QStringLiteral(".png");
        ok = capturerDialogue<Frm_PleinsEssenceAjoutModif>(c, ajout, e.vehicule,
                                                           prefixe + "plein" + suffixe) &&
             ok;
        ok = capturerDialogue<Frm_PneusAchatAjoutModif>(c, ajout, e.vehicule, prefixe + "pneus" + suffixe) &&
             ok;
        ok = capturerDialogue<Frm_ChangementsHuileAjoutModif>(c, ajout, e.vehicule,
                                                              prefixe + "vidange" + suffixe) &&
             ok;
    }
    c.Indicateurs.fixer("OPT02", false);
    ok = capturerDialogue<Frm_AutresFraisAjoutModif>(c, ajout, 0, prefixe + "autres-frais.png") && ok;
    ok = capturerDialogue<Frm_ReparationsAjoutModif>(c, {1, QString::number(e.reparation), QString(), {}}, 0,
                                                     prefixe + "reparation-modifiee.png") &&
         ok;
    Frm_PleinsEssenceAjoutModif plein(c, {1, QString::number(e.plein), QStringLiteral("peQte"), {}}, 0);
    plein.show();
    plein.choisirMode(true);
    ok = enregistrer(plein, prefixe + "plein-modifie-unitaire.png") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(
        argc, argv, "capture_frais_dialogues", [](const Contexte& c, const QString&) { return remplir(c); },
        capturer);
}
