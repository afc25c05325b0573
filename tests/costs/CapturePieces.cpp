// Draws the parts windows and the cost-line windows into PNG files, to look
// at them (not a test):
//
//     capture_pieces folder [language ...]
//
// For each language (French when none is named) it writes into `folder` the
// parts window, the part dialog modifying a part, the part picker, the
// repair's cost-line window and the cost-line dialog on a labour line. Sizes
// are printed, to compare with the work area of a 1366x768 screen. Run it
// after the test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/Frm_DetailReparation.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "masterdata/Frm_Pieces.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_SelPiece.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

struct Exemple {
    int piece = 0;
    int reparation = 0;
    int ligne = 0;
};

Exemple remplir(const Contexte& c) {
    Exemple e;
    const int v = AjouterVehicule(c, {{"veNumero", 101},
                                      {"veFabricant", "Mercedes-Benz"},
                                      {"veModele", "Sprinter 319 CDI Fourgon"},
                                      {"veAnneeFabrication", "2021"}});
    const int garage =
        Inserer(c, "Fournisseurs", {{"foNom", "Relais des Quatre Chemins"}, {"foType", 2}}, "foNoSeq");
    e.piece = Inserer(c, "Pieces",
                      {{"piNumero", "FH-2024-000123"},
                       {"piDescription", "Filtre à huile moteur haute capacité"},
                       {"piCout", 1234.56},
                       {"piQteEnMain", 12.5},
                       {"piNoFourn", garage},
                       {"piManufacturier", "Mann-Filter"},
                       {"piNote", "Commander par lots de 10"}},
                      "piNoSeq");
    e.reparation = Inserer(
        c, "Reparations",
        {{"reNoVehicule", v}, {"reDate", QDate(2024, 3, 1)}, {"reDescription", "Freins avant et disques"}},
        "reNoSeq");
    Inserer(c, "DetailReparation",
            {{"drNoReparation", e.reparation},
             {"drTypeFrais", 1},
             {"drNoPiece", e.piece},
             {"drQte", 2},
             {"drCoutUn", 1234.56}},
            "drNoSeq");
    e.ligne = Inserer(
        c, "DetailReparation",
        {{"drNoReparation", e.reparation}, {"drTypeFrais", 2}, {"drQte", 1.5}, {"drCoutUn", 45}}, "drNoSeq");
    return e;
}

bool enregistrer(QWidget& fenetre, const QString& chemin) {
    fenetre.resize(fenetre.sizeHint().boundedTo(QSize(1366, 700)));
    QApplication::processEvents();
    std::printf("%s %dx%d \"%s\"\n", qPrintable(QFileInfo(chemin).fileName()), fenetre.width(),
                fenetre.height(), qPrintable(fenetre.windowTitle()));
    return fenetre.grab().save(chemin);
}

bool capturer(Contexte& c, const Exemple& e, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    SeparateursDeLaLangue(c, langue);
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = true;
    {
        Frm_Pieces f(c);
        f.charger();
        f.show();
        ok = enregistrer(f, prefixe + "pieces.png") && ok;
    }
    {
        Frm_PiecesAjoutModif d(c, {1, QString::number(e.piece), QString(), {}});
        d.show();
        ok = enregistrer(d, prefixe + "piece-fiche.png") && ok;
    }
    {
        Frm_SelPiece s(c, 0);
        s.charger();
        s.show();
        ok = enregistrer(s, prefixe + "piece-selection.png") && ok;
    }
    {
        Frm_DetailReparation f(c, e.reparation);
        f.charger();
        f.show();
        ok = enregistrer(f, prefixe + "lignes-reparation.png") && ok;
    }
    {
        Frm_DetailReparationAjoutModif d(c, e.reparation, {1, QString::number(e.ligne), QString(), {}});
        d.show();
        ok = enregistrer(d, prefixe + "ligne-fiche.png") && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(
        argc, argv, "capture_pieces", [](const Contexte& c, const QString&) { return remplir(c); }, capturer);
}
