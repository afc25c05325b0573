// Draws the service items window and the service item dialog into PNG files,
// to look at them (not a test):
//
//     capture_services folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-services.png, the list at the size it opens with, and
// <language>-service-dialogue.png, the dialog on an engine-hours item with
// its longest description. Sizes are printed, to compare with the work area
// of a 1366x768 screen. Run it after the test fixture "base" has built the
// test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "masterdata/Frm_Services.h"
#include "masterdata/Frm_ServicesAjoutModif.h"

#include <QApplication>

namespace {

int remplir(const Contexte& c) {
    Inserer(c, "ListeServices",
            {{"lsDescr", "Graissage des articulations"},
             {"lsFreqNB", 3},
             {"lsFreqType", 2},
             {"lsFreqODO", 250},
             {"lsLectureOdometreEn", 2}},
            "lsNoSeq");
    return Inserer(c, "ListeServices",
                   {{"lsDescr", "Remplacement de la courroie de distribution et de la pompe à eau"},
                    {"lsFreqNB", 12},
                    {"lsFreqType", 3},
                    {"lsFreqODO", 99999999},
                    {"lsLectureOdometreEn", 2}},
                   "lsNoSeq");
}

bool montrer(QWidget& fenetre, const QString& chemin) {
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QApplication::processEvents();
    fenetre.resize(fenetre.sizeHint());
    return EnregistrerCapture(fenetre, chemin);
}

bool capturer(Contexte& c, int cle, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = true;
    Frm_Services fenetre(c);
    ok = montrer(fenetre, prefixe + QStringLiteral("services.png")) && ok;
    Frm_ServicesAjoutModif dialogue(c, {1, QString::number(cle), QString(), {}}, &fenetre);
    ok = montrer(dialogue, prefixe + QStringLiteral("service-dialogue.png")) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(
        argc, argv, "capture_services", [](const Contexte& c, const QString&) { return remplir(c); },
        capturer);
}
