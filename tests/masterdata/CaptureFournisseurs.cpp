// Draws the suppliers window, the supplier dialog, the supplier picker and the
// mission-chief windows into PNG files, to look at them (not a test):
//
//     capture_fournisseurs folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-fournisseurs.png, -fournisseur-dialogue.png,
// -fournisseur-selection.png, -chefs-mission.png and -chef-dialogue.png, each
// at the size it opens with. Sizes are printed, to compare with the work area
// of a 1366x768 screen. Run it after the test fixture "base" has built the
// test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "masterdata/Frm_ChefsMission.h"
#include "masterdata/Frm_ChefsMissionAjoutModif.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "masterdata/Frm_FournisseursAjoutModif.h"
#include "masterdata/Frm_SelFournisseur.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

int remplir(const Contexte& c) {
    const int premier = Inserer(c, "Fournisseurs",
                                {{"foNom", "Garage Central Automobiles"},
                                 {"foAdresse1", "14 avenue de la République"},
                                 {"foAdresse2", "Zone artisanale nord"},
                                 {"foVille", "Villeneuve-sur-Lot"},
                                 {"foProvEtat", "Nouvelle-Aquitaine"},
                                 {"foPays", "France"},
                                 {"foCodePostal", "47300"},
                                 {"foCourriel", "atelier@garage-central.example"},
                                 {"foContacter", "Jean Moreau"},
                                 {"foType", 2},
                                 {"foDescrTel1", "Atelier"},
                                 {"foTel1", "05 53 40 12 34"},
                                 {"foDescrTel2", "Mobile"},
                                 {"foTel2", "06 11 22 33 44"},
                                 {"foFax", "05 53 40 12 35"},
                                 {"foNoCompte", "CPT-004512"},
                                 {"foNote", "Remise de 5 % sur les pièces au-delà de 500 €."}},
                                "foNoSeq");
    Inserer(c, "ChefsMission", {{"cmNom", "Arnaud Lefèvre"}}, "cmNoSeq");
    Inserer(c, "ChefsMission", {{"cmNom", "Bernadette Royer"}}, "cmNoSeq");
    return premier;
}

bool montrer(QWidget& fenetre, const QString& chemin) {
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QApplication::processEvents();
    fenetre.resize(fenetre.sizeHint());
    return EnregistrerCapture(fenetre, chemin);
}

bool capturer(Contexte& c, int premier, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = true;
    Frm_Fournisseurs fenetre(c);
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QApplication::processEvents();
    fenetre.RefreshRequete(premier, 0);
    ok = montrer(fenetre, prefixe + QStringLiteral("fournisseurs.png")) && ok;
    Frm_FournisseursAjoutModif dialogue(c, {1, QString::number(premier), QString(), {}}, &fenetre);
    ok = montrer(dialogue, prefixe + QStringLiteral("fournisseur-dialogue.png")) && ok;
    Frm_SelFournisseur selection(c);
    ok = montrer(selection, prefixe + QStringLiteral("fournisseur-selection.png")) && ok;
    Frm_ChefsMission chefs(c);
    ok = montrer(chefs, prefixe + QStringLiteral("chefs-mission.png")) && ok;
    Frm_ChefsMissionAjoutModif chef(c, {2, QString(), QString(), {}}, &chefs);
    ok = montrer(chef, prefixe + QStringLiteral("chef-dialogue.png")) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(
        argc, argv, "capture_fournisseurs", [](const Contexte& c, const QString&) { return remplir(c); },
        capturer);
}
