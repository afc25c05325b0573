// Draws the client and revenue windows with a few records into PNG files, to
// look at them (not a test):
//
//     capture_revenus folder [language ...]
//
// For each language (French when none is named) it writes into `folder`:
// <language>-clients.png, -client-dialogue.png, -revenus.png,
// -revenu-dialogue.png (a rental), -revenu-autre.png (another kind),
// -revenus-simples.png and -revenu-simple-dialogue.png, at the size each
// opens with; sizes are printed, to compare with the work area of a 1366x768
// screen. Run it after the test fixture "base" has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "revenues/Frm_Clients.h"
#include "revenues/Frm_ClientsAjoutModif.h"
#include "revenues/Frm_Revenus.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "revenues/Frm_RevenusSimple.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <cstdio>

namespace {

// Fills a database with one client, three vehicles and their revenues, then draws three list
// windows and four dialogs for a given language. The keys gathered while filling travel in this
// struct to the drawing step, which opens each dialog on the record it names. A key still at 0 has
// not been given a record. Filling must therefore come before drawing, and both steps are handed
// to ExecuterCapture, along with the command line, from main.
struct Cles {
    int client = 0;
    int location = 0;
    int autre = 0;
    int simple = 0;
};

// Inserts the records and returns the keys the dialogs need. Dates count back from today, so the
// pictures show recent records whenever the program runs, and the dates in them differ from one
// day to the next.
Cles remplir(const Contexte& c) {
    const QDate jour = QDate::currentDate();
    Cles cles;
    cles.client = Inserer(c, "Clients",
                          {{"clNom", "Transports Lambert"},
                           {"clAdresse1", "12 rue des Tanneurs"},
                           {"clVille", "Villeneuve"},
                           {"clProvEtat", "Nord"},
                           {"clPays", "France"},
                           {"clCodePostal", "59650"},
                           {"clCourriel", "contact@lambert.example"},
                           {"clContacter", "Marie Lambert"},
                           {"clDescrTel1", "Bureau"},
                           {"clTel1", "03 20 00 00 01"},
                           {"clDescrTel2", "Mobile"},
                           {"clTel2", "06 00 00 00 02"},
                           {"clFax", "03 20 00 00 03"},
                           {"clNoCompte", "C-2231"},
                           {"clNote", "Paie à 30 jours."}},
                          "clNoSeq");
    // The loop reads one model per pass with at(i), so this list must keep at least as many
    // entries as the loop has passes.
    const QStringList modeles{"Master", "508", "Daily"};
    for (int i = 0; i < 3; ++i) {
        // The numbers run 101, 102, 103 and the plates AB-120-CD to AB-122-CD, so the rows can be
        // told apart in the lists.
        const int v = AjouterVehicule(c, {{"veNumero", 101 + i},
                                          {"veFabricant", "Renault"},
                                          {"veModele", modeles.at(i)},
                                          {"veAnneeFabrication", "2021"},
                                          {"veImmatriculation", QString("AB-12%1-CD").arg(i)},
                                          {"veTauxHoraireFacturation", 45.0}});
        // The first two passes make rentals (type 1), the last another kind (type 2). The rental
        // figures agree with each other: from 8:00 to 17:30 two days later is 48 + 9.5 = 57.5
        // hours, and 57.5 x 45.0, the vehicle's hourly rate, is 2587.5. Change the dates, the rate
        // or the amount together.
        const int r =
            Inserer(c, "Revenus",
                    {{"rvNoVehicule", v},
                     {"rvNoClient", cles.client},
                     {"rvTypeRevenu", i == 2 ? 2 : 1},
                     {"rvDescription", i == 2 ? "Publicité sur la carrosserie" : "Revenu de location"},
                     {"rvDebutLocation", QDateTime(jour.addDays(-3 - i), QTime(8, 0))},
                     {"rvRetourLocation", QDateTime(jour.addDays(-1 - i), QTime(17, 30))},
                     {"rvDateAutreType", jour},
                     {"rvTotalHeures", 57.5},
                     {"rvMontant", i == 2 ? 1200.0 : 2587.5},
                     {"rvCalculTotalHeures", 1},
                     {"rvCalculMontant", 1},
                     {"rvNoFacture", QString("F-%1").arg(2231 + i)},
                     {"rvNote", "Rendu avec le plein."}},
                    "rvNoSeq");
        (i == 2 ? cles.autre : cles.location) = r;
        // Each pass overwrites this key, so the dialog shows the last record: R-2, 352.0, dated 14
        // days back. In the same way the rental key ends on the second pass, invoice F-2232.
        cles.simple = Inserer(c, "RevenusSimple",
                              {{"rsNoVehicule", v},
                               {"rsDate", jour.addDays(-7 * i)},
                               {"rsDescription", "Location ponctuelle"},
                               {"rsMontant", 350.0 + i},
                               {"rsRef", QString("R-%1").arg(i)}},
                              "rsNoSeq");
    }
    return cles;
}

// Works for a window type that is built from the context alone and has charger and RefreshRequete.
// The window is a local, so it is gone before the next one is built.
template <typename Fenetre> bool liste(Contexte& c, const QString& chemin) {
    Fenetre fenetre(c);
    fenetre.charger();
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    fenetre.RefreshRequete(0, 1);
    return EnregistrerCapture(fenetre, chemin);
}

// The language is set in the shared context before a window is built, so every window of this call
// is created under it. Returns true only if all seven pictures were saved.
bool capturer(Contexte& c, const Cles& cles, const QString& dossier, const QString& langue) {
    c.CodeLangue = langue;
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = liste<Frm_Clients>(c, prefixe + QStringLiteral("clients.png"));
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, one failed picture would skip all those after it.
    ok = liste<Frm_Revenus>(c, prefixe + QStringLiteral("revenus.png")) && ok;
    ok = liste<Frm_RevenusSimple>(c, prefixe + QStringLiteral("revenus-simples.png")) && ok;
    {
        // State 1 opens an existing record, named by its key passed as text; the last member, a
        // callback for the saved key, stays empty because nothing is saved here. Each dialog has
        // its own block, so it is destroyed before the next opens.
        Frm_ClientsAjoutModif d(c, {1, QString::number(cles.client), QString(), {}});
        d.show();
        ok = EnregistrerCapture(d, prefixe + QStringLiteral("client-dialogue.png")) && ok;
    }
    {
        Frm_RevenusAjoutModif d(c, {1, QString::number(cles.location), QString(), {}});
        d.show();
        ok = EnregistrerCapture(d, prefixe + QStringLiteral("revenu-dialogue.png")) && ok;
    }
    {
        Frm_RevenusAjoutModif d(c, {1, QString::number(cles.autre), QString(), {}});
        d.show();
        ok = EnregistrerCapture(d, prefixe + QStringLiteral("revenu-autre.png")) && ok;
    }
    {
        Frm_RevenusSimpleAjoutModif d(c, {1, QString::number(cles.simple), QString(), {}});
        d.show();
        ok = EnregistrerCapture(d, prefixe + QStringLiteral("revenu-simple-dialogue.png")) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // The lambda drops the second argument, which remplir has no use for.
    return ExecuterCapture(
        argc, argv, "capture_revenus", [](const Contexte& c, const QString&) { return remplir(c); },
        capturer);
}
