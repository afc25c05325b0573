// Draws the parts-used report, the vehicle sheet and the insurance report
// into PNG files, to look at them (not a test):
//
//     capture_pieces_vehicules folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-<report>.pdf and <language>-<report>-<N>.png, each page as
// pdftoppm draws it. Run it after the test fixture "base" has built the test
// database.
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "reports/Rapport.h"
#include "reports/RapportDetailVE.h"
#include "reports/RapportInfoAssurance.h"
#include "reports/RapportListePieces.h"
#include "reports/SortieRapport.h"

#include <QDir>

namespace {

// Inserts the sample rows and returns the two vehicle keys in insertion order, the form capturer
// expects as its second argument. Rows that others point to go in first, because each Inserer call
// hands back the key that later rows store.
QList<int> remplir(const Contexte& c, const QString&) {
    const int garage =
        Inserer(c, "Fournisseurs", {{"foNom", "Garage Martin et Fils"}, {"foType", 2}}, "foNoSeq");
    const int conducteur = Inserer(
        c, "Conducteurs",
        {{"coPrenom", "Jean-Sébastien"}, {"coNom", "Tremblay-Lefebvre"}, {"coNote", "Permis poids lourd"}},
        "coNoSeq");
    QList<int> cles;
    // This vehicle has its supplier, insurance and driver columns set. The next one leaves them
    // out, so the sheet and the insurance report are drawn both with and without those values.
    cles << Inserer(c, "Vehicules",
                    {{"veNumero", 1204},
                     {"veFabricant", "Mercedes-Benz"},
                     {"veModele", "Sprinter 316 CDI"},
                     {"veType", "Camionnette"},
                     {"veNoSerie", "WDB9066331S123456"},
                     {"veCarburant", 3},
                     {"veAnneeFabrication", "2021"},
                     {"veImmatriculation", "AB-123-CD"},
                     {"veNote", "Hayon élévateur"},
                     {"veDateAchat", QDate(2021, 3, 15)},
                     {"veCoutAchat", 1234567.89},
                     {"veOdoAchat", 1261450},
                     {"veNoFournisseur", garage},
                     {"veNoteAchat", "Crédit-bail 48 mois"},
                     {"veAssureur", "Assurances Générales"},
                     {"veCIEAssurance", "Compagnie Mutuelle du Nord"},
                     {"veNoteAssurance", "Tous risques"},
                     {"veDateAssurance", QDate(2025, 1, 1)},
                     {"veDateExpireAssurance", QDate(2025, 12, 31)},
                     {"veNoConducteurs", conducteur}},
                    "veNoSeq");
    cles << Inserer(c, "Vehicules",
                    {{"veNumero", 77},
                     {"veFabricant", "Kubota"},
                     {"veModele", "KX080-4"},
                     {"veCarburant", 2},
                     {"veOdoAchat", 1500},
                     {"veLectureOdometreEn", 2}},
                    "veNoSeq");
    const int piece = Inserer(c, "Pieces",
                              {{"piNumero", "FLT-0042-XL"},
                               {"piDescription", "Filtre à huile moteur"},
                               {"piCout", 12.5},
                               {"piNoFourn", garage}},
                              "piNoSeq");
    // With i % 2, repairs 0 and 2 go to the first vehicle and repair 1 to the second. The months
    // run 2, 3, 4, giving 10 February, 10 March and 10 April 2024, which must stay inside the
    // period set in capturer.
    for (int i = 0; i < 3; ++i) {
        const int r = Inserer(
            c, "Reparations",
            {{"reNoVehicule", cles.at(i % 2)}, {"reDate", QDate(2024, 2 + i, 10)}, {"reCout", 0}}, "reNoSeq");
        // The repair's own cost is 0, so the amounts sit in this line: 1250.5 x 98765.43 =
        // 123506170.215. It needs the key r, hence the repair is inserted first.
        Inserer(c, "DetailReparation",
                {{"drNoReparation", r},
                 {"drTypeFrais", 1},
                 {"drNoPiece", piece},
                 {"drQte", 1250.5},
                 {"drCoutUn", 98765.43}},
                "drNoSeq");
    }
    return cles;
}

// Sets the language, separators and currency on the shared context before building the three
// reports from it, then prepares and writes them one after the other. Returns true only if each
// step succeeds.
bool capturer(Contexte& c, const QList<int>& cles, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    SeparateursDeLaLangue(c, langue);
    c.UniteDevise = QStringLiteral("€");
    // Only the parts report takes this selection. The other two receive the keys directly, so the
    // period does not reach them.
    SelectionRapports s;
    s.ListeNoVehicule = cles;
    s.periode = PeriodeRapport::Dates;
    s.debut = QDate(2024, 1, 1);
    s.fin = QDate(2024, 12, 31);
    Rapport pieces(DefinitionListePieces(), c);
    Rapport fiche(DefinitionDetailVE(), c);
    Rapport assurances(DefinitionInfoAssurance(), c);
    // Each report is prepared before it is written, and && stops at the first failure: if the
    // sheet cannot be prepared, neither it nor the insurance report is written. The suffixes keep
    // the three sets of files apart.
    return PreparerListePieces(pieces, s) &&
           EcrirePdfEtImages(pieces, QDir(dossier).filePath(langue + QStringLiteral("-pieces"))) &&
           PreparerDetailVE(fiche, cles, false) &&
           EcrirePdfEtImages(fiche, QDir(dossier).filePath(langue + QStringLiteral("-fiche"))) &&
           PreparerInfoAssurance(assurances, cles) &&
           EcrirePdfEtImages(assurances, QDir(dossier).filePath(langue + QStringLiteral("-assurances")));
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(argc, argv, "capture_pieces_vehicules", remplir, capturer);
}
