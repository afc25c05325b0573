// Draws the reports window, each of its four tabs, into PNG files, to look at
// it (not a test):
//
//     capture_rapports folder [language ...]
//
// For each language (French when none is named) it writes
// <language>-rapports-<tab>.png at the size the window opens with, the cost
// tab showing a vehicle's figures. Every optional frame is shown but the
// movements one (EDN09 would hide the decimals). Run it after the test fixture "base" has
// built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "reports/Frm_Rapports.h"
#include "ui/GrilleListe.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

namespace {

void remplir(const Contexte& c) {
    const QDate jour = QDate::currentDate();
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Chantiers Nord"}}, "gvNoSeq");
    const int v = AjouterVehicule(c, {{"veNumero", 101},
                                      {"veType", "Camionnette"},
                                      {"veFabricant", "Mercedes-Benz"},
                                      {"veModele", "Sprinter 316 CDI"},
                                      {"veAnneeFabrication", "2021"},
                                      {"veImmatriculation", "AB-123-CD"}});
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", v}}, "dgvNoSeq");
    AjouterVehicule(c, {{"veNumero", 2040}, {"veFabricant", "Iveco"}, {"veModele", "Daily"}});
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour.addYears(-1)}, {"roOdometre", 48210}},
            "roNoSeq");
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour}, {"roOdometre", 1261450.5}},
            "roNoSeq");
    Inserer(c, "PleinsEssence",
            {{"peNoVehicule", v}, {"peDate", jour.addDays(-3)}, {"peCout", 1234567.89}, {"peQte", 99123.5}},
            "peNoSeq");
    Inserer(c, "Reparations", {{"reNoVehicule", v}, {"reDate", jour.addDays(-30)}, {"reCout", 12245.5}},
            "reNoSeq");
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerVerrouFirebird();
    const auto arguments = LireArgumentsCapture(argc, argv, "capture_rapports");
    if (!arguments) return 2;
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    remplir(base.contexte);
    Contexte& c = base.contexte;
    c.UniteDevise = QStringLiteral("€");
    c.Indicateurs.fixer(QStringLiteral("RentMod"), true);
    c.Indicateurs.fixer(QStringLiteral("EDN07"), true);
    c.Indicateurs.fixer(QStringLiteral("EDN11"), true);
    c.Indicateurs.fixer(QStringLiteral("OPT09"), true);
    bool ok = true;
    for (const QString& langue : arguments->langues) {
        c.CodeLangue = langue;
        Frm_Rapports fenetre(c);
        fenetre.show();
        QApplication::processEvents();
        fenetre.resize(fenetre.sizeHint());
        fenetre.fpSpread1()->activerLigne(0);
        fenetre.CalculAuto();
        for (int onglet = 0; onglet < fenetre.SSTab1()->count(); ++onglet) {
            fenetre.SSTab1()->setCurrentIndex(onglet);
            QApplication::processEvents();
            ok = EnregistrerCapture(
                     fenetre,
                     QStringLiteral("%1/%2-rapports-%3.png").arg(arguments->dossier, langue).arg(onglet)) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}
