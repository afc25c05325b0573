// Draws the maintenance report and the two odometer reading reports into PNG
// files, to look at them (not a test):
//
//     capture_rapports_entretien folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-<report>.pdf and its pages <language>-<report>-<N>.png as
// pdftoppm draws them, and <language>-entretien-apercu.png, the preview
// window at the size it opens with. The fleet is the tests' one with a
// vehicle of long texts and large readings added. Run it after the test
// fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "FlotteEntretien.h"
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "reports/Rapport.h"
#include "reports/RapportEntretien.h"
#include "reports/RapportReleves.h"
#include "reports/SortieRapport.h"

#include <QDir>
#include <QPrintPreviewDialog>

namespace {

struct Exemple {
    QList<int> cles;
};

Exemple remplir(const Contexte& c, const QString&) {
    const FlotteEntretien f = RemplirFlotteEntretien(c);
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Chantiers Nord-Est 2026"}}, "gvNoSeq");
    const int v = AjouterVehicule(c, {{"veNumero", 2040},
                                      {"veType", "Camionnette frigorifique"},
                                      {"veFabricant", "Mercedes-Benz"},
                                      {"veModele", "Sprinter 316 CDI Long"},
                                      {"veAnneeFabrication", "2021"},
                                      {"veImmatriculation", "AB-123-CDE"}});
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", v}}, "dgvNoSeq");
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", v}, {"roDate", FlotteEntretien::jour.addDays(-2)}, {"roOdometre", 1261450}},
            "roNoSeq");
    AjouterServicePlanifie(c, v, "Remplacement des plaquettes et disques de frein avant",
                           FlotteEntretien::jour.addDays(-3), 1299999, 12, 4, 999999, 1, QDate(2025, 12, 31));
    AjouterServicePlanifie(c, v, "Contrôle du groupe frigorifique", FlotteEntretien::jour.addDays(60),
                           1270000, 1, 4, 20000);
    return {{f.v11, f.v12, v, f.v14}};
}

bool capturer(Contexte& c, const Exemple& e, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QString prefixe = QDir(dossier).filePath(langue);
    bool ok = true;

    Rapport entretien(DefinitionEntretien(), c);
    ok = RemplirEntretien(entretien, e.cles, {}, FlotteEntretien::jour) &&
         EcrirePdfEtImages(entretien, prefixe + QStringLiteral("-entretien")) && ok;
    if (QPrintPreviewDialog* apercu = Apercu(entretien, false)) {
        EnregistrerCapture(*apercu, prefixe + QStringLiteral("-entretien-apercu.png"));
        apercu->close();
    }
    for (const bool plusRecent : {false, true}) {
        const OptionsReleves options{plusRecent, false};
        Rapport releves(DefinitionReleves(options), c);
        ok = RemplirReleves(releves, e.cles, options) &&
             EcrirePdfEtImages(releves, prefixe + (plusRecent ? QStringLiteral("-plusrecents")
                                                              : QStringLiteral("-releves"))) &&
             ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(argc, argv, "capture_rapports_entretien", remplir,
                           [](Contexte& c, const Exemple& e, const QString& dossier, const QString& langue) {
                               return capturer(c, e, dossier, langue);
                           });
}
