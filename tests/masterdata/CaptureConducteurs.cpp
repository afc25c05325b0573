// Draws the drivers window and the driver dialog into PNG files, to look at
// them (not a test):
//
//     capture_conducteurs folder [language ...]
//
// For each language (French when none is named) it writes into `folder`:
// <language>-conducteurs-onglet<N>.png, the drivers window with each of its
// tabs chosen (the assigned vehicles' tab drawn with OPT03), at the size it
// opens with, and <language>-conducteur-dialogue.png. Sizes are printed, to
// compare with the work area of a 1366x768 screen. Run it after the test
// fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/Frm_Conducteurs.h"
#include "masterdata/Frm_ConducteursAjoutModif.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTabWidget>
#include <cstdio>

namespace {

// Drivers with dates around today, one with a photo and records. Gives its key.
int remplir(const Contexte& c, const QString& dossier) {
    const QDate jour = QDate::currentDate();
    const QString photo = dossier + QStringLiteral("/photo-exemple.png");
    QImage image(600, 800, QImage::Format_RGB32);
    image.fill(QColor(70, 110, 150));
    image.save(photo);
    ExecuterSql(c.ConnexionDBase(), QStringLiteral("DELETE FROM Conducteurs"));
    const int premier = Inserer(c, "Conducteurs",
                                {{"coPrenom", "Marie"},
                                 {"coNom", "Lambert"},
                                 {"coNoPermis", "LAM-884512-B"},
                                 {"coREF1", "C-017"},
                                 {"coDateNaissance", QDate(1984, 6, 2)},
                                 {"coDateEmbauche", QDate(2015, 9, 1)},
                                 {"coDateExpirePermis", jour.addYears(-1)},
                                 {"coRefExamenSante", "EX-2291"},
                                 {"coDateExpireExamenSante", jour.addDays(1)},
                                 {"coNote", "Permis poids lourd, formation ADR."},
                                 {"coAdresse", "14 rue des Tilleuls"},
                                 {"coVille", "Villeneuve-sur-Lot"},
                                 {"coEtatProvince", "Nouvelle-Aquitaine"},
                                 {"coPays", "France"},
                                 {"coCodePostal", "47300"},
                                 {"coEmail", "marie.lambert@example.org"},
                                 {"coDescrTel1", "Mobile"},
                                 {"coTel1", "06 12 34 56 78"},
                                 {"coDescrTel2", "Domicile"},
                                 {"coTel2", "05 53 00 11 22"},
                                 {"coPhoto", photo}},
                                "coNoSeq");
    Inserer(c, "Conducteurs",
            {{"coPrenom", "Bruno"},
             {"coNom", "Ferreira"},
             {"coNoPermis", "FER-11"},
             {"coDateExpirePermis", jour.addDays(2)}},
            "coNoSeq");
    Inserer(c, "Conducteurs", {{"coPrenom", "Chloé"}, {"coNom", "Vidal"}, {"coREF1", "C-020"}}, "coNoSeq");
    const int vehicule = AjouterVehicule(c, {{"veNumero", 101},
                                             {"veType", "Camionnette"},
                                             {"veFabricant", "Renault"},
                                             {"veModele", "Master"},
                                             {"veAnneeFabrication", "2021"},
                                             {"veNoConducteurs", premier}});
    AjouterVehicule(c, {{"veNumero", 102},
                        {"veType", "Berline"},
                        {"veFabricant", "Peugeot"},
                        {"veModele", "508"},
                        {"veNoConducteurs", premier}});
    Inserer(c, "Accidents",
            {{"acNoConducteur", premier},
             {"acNoVehicule", vehicule},
             {"acDate", jour.addMonths(-3)},
             {"acREF1", "SIN-4471"},
             {"acNote", "Rétroviseur arraché"}},
            "acNoSeq");
    Inserer(c, "Accidents", {{"acNoConducteur", premier}, {"acDate", jour.addYears(-1)}}, "acNoSeq");
    Inserer(c, "VehiculesConduits",
            {{"vcNoConducteur", premier},
             {"vcNoVehicule", vehicule},
             {"vcDateDebut", QDateTime(jour.addMonths(-2), QTime(7, 30))},
             {"vcHeuresConduites", 12.5},
             {"vcOdometre", 420},
             {"vcNote", "Tournée sud"}},
            "vcNoSeq");
    return premier;
}

bool capturer(Contexte& c, int premier, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    SeparateursDeLaLangue(c, langue);
    c.Indicateurs.fixer("OPT03", true);
    c.Indicateurs.fixer("OPT07", true);
    // The report buttons as the application shows them, with a report behind them.
    EnregistrerImpressionVehiculesConduits([](Contexte&, const DemandeVehiculesConduits&, QWidget*) {});
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = true;
    Frm_Conducteurs fenetre(c);
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QApplication::processEvents();
    fenetre.RefreshRequete(premier, 0);
    fenetre.resize(fenetre.sizeHint()); // with the room its general page asks for
    for (int onglet = 0; onglet < fenetre.SSTab1()->count(); ++onglet) {
        fenetre.SSTab1()->setCurrentIndex(onglet);
        ok = EnregistrerCapture(fenetre, prefixe + QStringLiteral("conducteurs-onglet%1.png").arg(onglet)) &&
             ok;
    }
    Frm_ConducteursAjoutModif dialogue(c, {1, QString::number(premier), QString(), {}}, &fenetre);
    dialogue.resize(dialogue.sizeHint());
    dialogue.show();
    ok = EnregistrerCapture(dialogue, prefixe + QStringLiteral("conducteur-dialogue.png")) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(argc, argv, "capture_conducteurs", remplir, capturer);
}
