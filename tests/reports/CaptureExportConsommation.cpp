// Writes the consumption export of a small fleet in each language and draws
// each workbook, read back from its file, as a grid at its column widths into
// a PNG, to look at its headings and numbers (not a test):
//
//     capture_export_consommation folder [language ...]
//
// It writes <language>-consommation.xlsx and <language>-consommation.png;
// the French, English and Spanish ones count in litres and km, the others in
// gallons and miles. Run it after the test fixture "base" has built the test
// database.
#include "LectureClasseur.h"
#include "OutilsCapture.h"
#include "reports/ExportConsommation.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace {

QList<int> remplir(const Contexte& c, const QString&) {
    const auto vehicule = [&](int numero, const char* immatriculation, int lecture) {
        return AjouterVehicule(c, {{"veNumero", numero},
                                   {"veFabricant", "Renault"},
                                   {"veModele", "Master"},
                                   {"veImmatriculation", immatriculation},
                                   {"veLectureOdometreEn", lecture}});
    };
    const auto releve = [&](int cle, const QDate& date, double valeur) {
        Inserer(c, "ReleveOdometre", {{"roNoVehicule", cle}, {"roDate", date}, {"roOdometre", valeur}},
                "roNoSeq");
    };
    const auto plein = [&](int cle, const QDate& date, double quantite) {
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", cle}, {"peDate", date}, {"peCout", quantite * 1.8}, {"peQte", quantite}},
                "peNoSeq");
    };
    const int camion = vehicule(101, "AB-123-CD", 1);
    releve(camion, {2026, 1, 1}, 48210);
    releve(camion, {2026, 12, 1}, 1261450.5);
    plein(camion, {2026, 3, 1}, 99123.5);
    const int pelle = vehicule(102, "PELLE-7", 2);
    releve(pelle, {2026, 1, 1}, 120);
    releve(pelle, {2026, 11, 1}, 1480);
    plein(pelle, {2026, 4, 1}, 9876.25);
    const int neuf = vehicule(103, "NEUF-01", 1);
    plein(neuf, {2026, 5, 1}, 40);
    return {camion, pelle, neuf};
}

bool capturer(Contexte& c, const QList<int>& cles, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const bool metrique = QStringList{"FRA", "ANG", "ESP"}.contains(langue);
    c.UniteDistance = metrique ? QStringLiteral("km") : QStringLiteral("mi");
    c.UniteVolume = metrique ? QStringLiteral("l") : QStringLiteral("gal");
    const QString chemin = QDir(dossier).filePath(langue + QStringLiteral("-consommation.xlsx"));
    BureauExport bureau;
    bureau.choisirFichier = [&](const QString&, const QString&) { return chemin; };
    bureau.ouvrirFichier = [](const QString&) { return IssueOuverture::Ouvert; };
    SelectionRapports s;
    s.periode = PeriodeRapport::Annee;
    s.annee = 2026;
    s.ListeNoVehicule = cles;
    if (!ExporterConsommation(c, bureau, s, QDate(2026, 12, 14))) return false;

    const ClasseurLu lu = LireClasseurXlsx(chemin);
    if (!lu.ok) {
        qWarning("%s", qPrintable(lu.erreur));
        return false;
    }
    // The grid shows each cell as its text, at the sheet's column widths
    // counted in widths of a digit, as the spreadsheet program counts them.
    QTableWidget grille(4, 4);
    grille.verticalHeader()->setDefaultSectionSize(22);
    const int chiffre = QFontMetrics(grille.font()).horizontalAdvance(QLatin1Char('0'));
    const QStringList lettres{"A", "B", "C", "D"};
    grille.setHorizontalHeaderLabels(lettres);
    for (int colonne = 0; colonne < 4; ++colonne) {
        grille.setColumnWidth(colonne, qRound(lu.largeurs.value(lettres.at(colonne)) * chiffre) + 5);
        for (int ligne = 0; ligne < 4; ++ligne) {
            const CelluleLue cellule = lu.cellules.value(lettres.at(colonne) + QString::number(ligne + 1));
            // A unit the number format adds ("1 360 hr") is shown after the value.
            const qsizetype guillemet = cellule.format.indexOf(QLatin1Char('"'));
            const QString unite =
                guillemet < 0 ? QString() : QString(cellule.format.mid(guillemet)).remove(QLatin1Char('"'));
            auto* element = new QTableWidgetItem(cellule.valeur.toString() + QLatin1Char(' ') + unite);
            QFont police = grille.font();
            police.setBold(cellule.gras);
            element->setFont(police);
            grille.setItem(ligne, colonne, element);
        }
    }
    grille.resize(grille.horizontalHeader()->length() + 40, 150);
    grille.show();
    QApplication::processEvents();
    return EnregistrerCapture(grille, QDir(dossier).filePath(langue + QStringLiteral("-consommation.png")));
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(argc, argv, "capture_export_consommation", remplir, capturer);
}
