// Draws the report of the vehicles each driver drove into PNG files, to look
// at it (not a test):
//
//     capture_rapport_vehicules_conduits folder [language ...]
//
// For each language (French when none is named) it writes into `folder`
// <language>-opt07.pdf and <language>-sans-opt07.pdf, with and without the
// hours and odometer columns, and each of their pages as pdftoppm draws it
// (<language>-opt07-<N>.png, ...). Run it after the test fixture "base" has
// built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "reports/Rapport.h"
#include "reports/RapportVehiculesConduitsParCond.h"
#include "reports/SortieRapport.h"

#include <QDateTime>
#include <QDir>

namespace {

// Three drivers, the last without any period, and periods with long texts.
QList<int> remplir(const Contexte& c, const QString&) {
    ExecuterSql(c.ConnexionDBase(), QStringLiteral("DELETE FROM Conducteurs"));
    QList<int> conducteurs;
    for (const auto& [prenom, nom] : {std::pair{"Marie", "Lambert-Fontaine"}, std::pair{"Bruno", "Ferreira"},
                                      std::pair{"Chloé", "Vidal"}})
        conducteurs << Inserer(c, "Conducteurs", {{"coPrenom", prenom}, {"coNom", nom}}, "coNoSeq");
    const int master = AjouterVehicule(c, {{"veNumero", 101},
                                           {"veFabricant", "Renault"},
                                           {"veModele", "Master L3H2"},
                                           {"veAnneeFabrication", "2021"}});
    const int berline = AjouterVehicule(c, {{"veNumero", 1024},
                                            {"veFabricant", "Peugeot"},
                                            {"veModele", "508"},
                                            {"veAnneeFabrication", "2019"}});
    const QDate jour = QDate::currentDate();
    const QDate premier(jour.year(), jour.month(), 1);
    const QDateTime ouverte; // a period not ended yet
    AjouterPeriodeConduite(c, conducteurs.at(0), master, QDateTime(premier.addDays(-20), QTime(7, 30)),
                           QDateTime(premier.addDays(3), QTime(18, 0)), "Tournée sud, remorque", 1234.5,
                           123456);
    AjouterPeriodeConduite(c, conducteurs.at(0), berline, QDateTime(premier.addDays(5), QTime(0, 0)), ouverte,
                           "Remplacement pendant les congés d'été", 8, 950);
    AjouterPeriodeConduite(c, conducteurs.at(1), master, QDateTime(premier.addDays(1), QTime(6, 0)),
                           QDateTime(premier.addDays(2), QTime(0, 0)), "", 0, 0);
    return conducteurs;
}

bool capturer(Contexte& c, const QList<int>& conducteurs, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QDate jour = QDate::currentDate();
    SelectionRapports periode;
    periode.periode = PeriodeRapport::Dates;
    periode.debut = QDate(jour.year(), jour.month(), 1);
    periode.fin = jour;
    bool ok = true;
    for (const bool opt07 : {true, false}) {
        c.Indicateurs.fixer("OPT07", opt07);
        Rapport rapport(DefinitionVehiculesConduitsParCond(), c);
        if (!PreparerVehiculesConduitsParCond(rapport, conducteurs, periode)) return false;
        const QString prefixe = QDir(dossier).filePath(
            langue + (opt07 ? QStringLiteral("-opt07") : QStringLiteral("-sans-opt07")));
        ok = EcrirePdfEtImages(rapport, prefixe) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return ExecuterCapture(argc, argv, "capture_rapport_vehicules_conduits", remplir, capturer);
}
