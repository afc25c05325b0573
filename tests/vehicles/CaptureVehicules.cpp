// Draws the vehicle windows with a few vehicles into PNG files, to look at
// them (not a test):
//
//     capture_vehicules folder [language ...]
//
// For each language (French when none is named) it writes into `folder`:
// <language>-vehicules-onglet<N>.png, the vehicle window with each of its
// tabs chosen, at the size it opens with; <language>-dialogue-page<N>.png, the
// vehicle dialog with each of its pages; and the readings, groups, group
// dialog, service history and fuel journal windows. The tabs and pages that
// need the switch EDN09 are drawn with it. Sizes are printed, to compare with
// the work area of a 1366x768 screen. Run it after the test fixture "base"
// has built the test database.
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "core/Systeme.h"
#include "ui/GrilleListe.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_GroupeVehiculesAjoutModif.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_LogPE.h"
#include "vehicles/Frm_ReleveOdometre.h"
#include "vehicles/Frm_ServiceHistory.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTabWidget>
#include <cstdio>

namespace {

// Vehicles, and records of every kind for the first of them. Gives its key.
int remplir(const Contexte& c) {
    // Every date below is counted from today, so what is overdue, close or far off keeps the same
    // distance whatever day the captures are drawn.
    const QDate jour = QDate::currentDate();
    // The supplier and the driver go in first because the vehicles and most of the records below
    // store their keys.
    const int fournisseur =
        Inserer(c, "Fournisseurs", {{"foNom", "Garage Central"}, {"foType", 1}}, "foNoSeq");
    const int conducteur =
        Inserer(c, "Conducteurs", {{"coPrenom", "Marie"}, {"coNom", "Lambert"}}, "coNoSeq");
    struct Exemple {
        int numero;
        const char* classe;
        const char* fabricant;
        const char* modele;
        const char* immatriculation;
        // Held as a QVariant so that a vehicle can have no expiry date at all: 104 passes an empty
        // one, the others a QDate.
        QVariant expire;
    };
    // The insurance dates are spread on purpose: 60 days ahead, 2 days ahead, 5 days past, none,
    // and 200 days ahead, so the list has a row for each situation.
    const QList<Exemple> exemples{
        {101, "Camionnette", "Renault", "Master", "AB-123-CD", jour.addDays(60)},
        {102, "Berline", "Peugeot", "508", "EF-456-GH", jour.addDays(2)},
        {103, "Utilitaire", "Iveco", "Daily", "IJ-789-KL", jour.addDays(-5)},
        {104, "Citadine", "Fiat", "Panda", "MN-012-OP", QVariant()},
        {105, "Camion", "Volvo", "FH16", "QR-345-ST", jour.addDays(200)},
        // Without a model or a registration: its titles show only what it has.
        {106, "Remorque", "Benalu", "", "", jour.addDays(200)},
    };
    // Zero stands for "no key yet"; the loop replaces it once and then leaves it alone.
    int premier = 0;
    for (const Exemple& e : exemples) {
        // Only 101 gets 2 in veAchatLocation, the other vehicles get 1. The serial number is built
        // from the vehicle number, so 101 gives VF1101XYZ and no two vehicles share one.
        const int cle = AjouterVehicule(c, {{"veNumero", e.numero},
                                            {"veType", e.classe},
                                            {"veFabricant", e.fabricant},
                                            {"veModele", e.modele},
                                            {"veImmatriculation", e.immatriculation},
                                            {"veAnneeFabrication", "2021"},
                                            {"veNoSerie", QString("VF1%1XYZ").arg(e.numero)},
                                            {"veDateAchat", jour.addYears(-2)},
                                            {"veCoutAchat", 32500.0},
                                            {"veOdoAchat", 12.0},
                                            {"veNoFournisseur", fournisseur},
                                            {"veNoConducteurs", conducteur},
                                            {"veAssureur", "Mutuelle du Nord"},
                                            {"veDateExpireAssurance", e.expire},
                                            {"veDep_R", 5000.0},
                                            {"veDep_N", 5.0},
                                            {"veDep_DPN", 5500.0},
                                            {"veAchatLocation", e.numero == 101 ? 2 : 1},
                                            {"veAjoutAutoTransactLoc", 1},
                                            {"veNbreJoursEntreTransactLoc", 30},
                                            {"veTransactLocAPartirDe", jour.addYears(-1)},
                                            {"veTransactLocJusqua", jour.addYears(2)},
                                            {"veTransactLocMontantDefaut", 450.0},
                                            {"veLectureOdometreEn", 1}});
        // Keeps the first non-zero key. The detailed records below hang on this vehicle alone, and
        // the windows that need a vehicle are opened on it.
        if (!premier) premier = cle;
        // Each vehicle gets one reading, three days old, so none of them is without an odometer
        // value.
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", cle}, {"roDate", jour.addDays(-3)}, {"roOdometre", 48210.0}}, "roNoSeq");
    }
    // Three rounds going back in time, with date and odometer falling together: 48000 today, 47100
    // thirty days ago, 46200 sixty days ago. A change to one step should keep the other in line,
    // or an older record would show a higher odometer.
    for (int i = 0; i < 3; ++i) {
        const QDate d = jour.addDays(-30 * i);
        const double odo = 48000.0 - 900 * i;
        Inserer(c, "ChangementsHuile",
                {{"chNoVehicule", premier},
                 {"chNoFournisseur", fournisseur},
                 {"chDate", d},
                 {"chTypeHuile", 2},
                 {"chCout", 89.9},
                 {"chNoFacture", "F-2231"},
                 {"chOdometre", odo}},
                "chNoSeq");
        Inserer(c, "Reparations",
                {{"reNoVehicule", premier},
                 {"reNoFournisseur", fournisseur},
                 {"reDate", d},
                 {"reDescription", "Plaquettes de frein avant"},
                 {"reCout", 245.5},
                 {"reNoFacture", "R-118"},
                 {"reOdometre", odo}},
                "reNoSeq");
        // The remainder gives paType the values 0, 1 and 2 in turn, so each round shows a
        // different one. This record takes the round's date but no odometer.
        Inserer(c, "PneusAchat",
                {{"paNoVehicule", premier},
                 {"paNoFournisseur", fournisseur},
                 {"paDate", d},
                 {"paMarque", "Michelin"},
                 {"paModele", "Agilis"},
                 {"paType", i % 3},
                 {"paQte", 4},
                 {"paCout", 520.0},
                 {"paNoFacture", "P-77"},
                 {"paDateFinVieApprox", "2028"},
                 {"paEntreposage", "Dépôt Nord"}},
                "paNoSeq");
        Inserer(c, "AutresFrais",
                {{"afNoVehicule", premier},
                 {"afNoFournisseur", fournisseur},
                 {"afDate", d},
                 {"afCout", 35.0},
                 {"afNoFacture", "A-9"},
                 {"afDescription", "Lavage"},
                 {"afOdometre", odo}},
                "afNoSeq");
        // The amount and the 30-day step match the 450.0 and the 30 days stored on the vehicle
        // itself.
        Inserer(c, "Locations",
                {{"loNoVehicule", premier},
                 {"loDate", d},
                 {"loMontant", 450.0},
                 {"loNoRef", "L-2026"},
                 {"loNote", "Loyer mensuel"}},
                "loNoSeq");
        // Fill-ups use their own, shorter step instead of the round's date and odometer: 48210
        // today, 47760 seven days ago, 47310 fourteen days ago. The newest one equals the
        // vehicle's reading above.
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", premier},
                 {"peDate", jour.addDays(-7 * i)},
                 {"peOdometre", 48210.0 - 450 * i},
                 {"peQte", 38.5},
                 {"peCout", 61.2},
                 {"peNoFournisseur", fournisseur},
                 {"peNoFacture", "E-12"}},
                "peNoSeq");
        // Dates here go back by six months a round while the odometer is still the round's, giving
        // 48000, 47100 and 46200 over one year.
        Inserer(c, "ServiceHistory",
                {{"shNoVehicule", premier},
                 {"shDate", jour.addMonths(-6 * i)},
                 {"shOdometre", odo},
                 {"shDescrService", "Vidange"}},
                "shNoSeq");
    }
    // Due yesterday by date but not by distance: 90000 is far above the 48210 last read, so only
    // the date makes this service late.
    Inserer(c, "ServicesVehicules",
            {{"svNoVehicule", premier},
             {"svLastPerformed", jour.addMonths(-2)},
             {"svNextDueDate", jour.addDays(-1)},
             {"svNextDueODO", 90000},
             {"svFreqNB", 2},
             {"svFreqType", 2},
             {"svFreqODO", 10000},
             {"svDescrService", "Vidange"}},
            "svNoSeq");
    const int chef = Inserer(c, "ChefsMission", {{"cmNom", "Dupont"}}, "cmNoSeq");
    // Three departures, ten, nine and eight days ago, made to differ: the second has 0 instead of
    // a mission chief's key, and the third has no arrival time and an arrival odometer of 0, as a
    // vehicle still out. The odometers run on from one to the next: 48000 to 48050, 48060 to
    // 48110, then 48120.
    for (int i = 0; i < 3; ++i)
        Inserer(c, "Mouvements",
                {{"moNoVehicule", premier},
                 {"moDateHeureDepart", QDateTime(jour.addDays(-10 + i), QTime(8, 5))},
                 {"moDateHeureArrive",
                  i < 2 ? QVariant(QDateTime(jour.addDays(-10 + i), QTime(17, 30))) : QVariant()},
                 {"moNoChefMission", i == 1 ? 0 : chef},
                 {"moNoConducteur", conducteur},
                 {"moEquipe", "Équipe B"},
                 {"moDestination", "Villeneuve"},
                 {"moOdoDepart", 48000.0 + 60 * i},
                 {"moOdoArrive", i < 2 ? 48050.0 + 60 * i : 0.0}},
                "moNoSeq");
    const int groupe =
        Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}, {"gvDescription", "Agence Nord"}}, "gvNoSeq");
    // Puts the first two vehicles in the group. The second is reached as premier + 1, which relies
    // on their keys following each other, so nothing should insert a vehicle between them.
    for (int i = 0; i < 2; ++i)
        Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", premier + i}}, "dgvNoSeq");
    return premier;
}

// Draws every window for one language and returns false if any picture could not be written, while
// still attempting the rest. It changes the shared context (language, separators, switch), so the
// calls must follow one another and not overlap.
bool capturer(Contexte& c, int premier, const QString& dossier, const QString& langue) {
    // The language and its separators are set before any window is built, since each window
    // receives this context in its constructor.
    c.CodeLangue = langue;
    SeparateursDeLaLangue(c, langue);
    // With folder "out" and language "FRA" the names begin with "out/FRA-", so the languages do
    // not overwrite each other's pictures.
    const QString prefixe = dossier + QLatin1Char('/') + langue + QLatin1Char('-');
    bool ok = true;
    // Two passes, each with a new window built after the switch is set. The first draws tabs 0 to
    // 9 and dialog pages 0 and 1, the second only tabs 10 and 11 and page 2, so no picture is
    // drawn twice.
    for (bool inspection : {false, true}) {
        c.Indicateurs.fixer("EDN09", inspection); // the movements and inspection tabs need it
        Frm_ListeVehicules fenetre(c);
        fenetre.resize(fenetre.sizeHint());
        fenetre.show();
        // Lets the events queued by showing the window run before the list is read and the tabs
        // are drawn.
        QApplication::processEvents();
        fenetre.RefreshRequete(0, 1);
        for (int onglet = inspection ? 10 : 0; onglet <= (inspection ? 11 : 9); ++onglet) {
            fenetre.SSTab1()->setCurrentIndex(onglet);
            // The capture stands to the left of &&, so it still runs after an earlier failure;
            // with ok first, one failure would skip all the later pictures.
            ok =
                EnregistrerCapture(fenetre, prefixe + QStringLiteral("vehicules-onglet%1.png").arg(onglet)) &&
                ok;
        }
        // Opened on the first vehicle, whose key is passed as text. Being declared after the
        // window it is given, the dialog is destroyed before it at the end of the pass.
        Frm_ListeVehiculesAjoutModif dialogue(c, {1, QString::number(premier), QString(), {}}, 0, &fenetre);
        dialogue.show();
        for (int page = inspection ? 2 : 0; page <= (inspection ? 2 : 1); ++page) {
            dialogue.SSTab1()->setCurrentIndex(page);
            ok =
                EnregistrerCapture(dialogue, prefixe + QStringLiteral("dialogue-page%1.png").arg(page)) && ok;
        }
    }
    // The second pass left the switch on; the windows below are drawn with it off.
    c.Indicateurs.fixer("EDN09", false);

    Frm_ReleveOdometre releves(c);
    releves.resize(releves.sizeHint());
    releves.show();
    ok = EnregistrerCapture(releves, prefixe + QStringLiteral("releves.png")) && ok;
    Frm_GroupeVehicules groupes(c);
    groupes.charger();
    groupes.resize(groupes.sizeHint());
    groupes.show();
    ok = EnregistrerCapture(groupes, prefixe + QStringLiteral("groupes.png")) && ok;
    // Opened without a key, unlike the vehicle dialog above, so it does not show the group added
    // by remplir.
    Frm_GroupeVehiculesAjoutModif groupe(c, {2, QString(), QString(), {}});
    groupe.show();
    ok = EnregistrerCapture(groupe, prefixe + QStringLiteral("groupe-dialogue.png")) && ok;
    // This window and the fuel journal take a vehicle's key; the first vehicle is the only one
    // given service history and fill-ups.
    Frm_ServiceHistory historique(c, premier);
    historique.show();
    ok = EnregistrerCapture(historique, prefixe + QStringLiteral("historique.png")) && ok;
    Frm_LogPE journal(c, premier);
    journal.show();
    ok = EnregistrerCapture(journal, prefixe + QStringLiteral("journal.png")) && ok;
    return ok;
}

} // namespace

// Reads the arguments, opens the test database, fills it once and draws each language from the
// same rows. The exit code is 2 for arguments that cannot be used, 1 when the database does not
// open or a picture fails, and 0 otherwise.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Must come before the database is opened just below.
    PreparerVerrouFirebird();
    const std::optional<ArgumentsCapture> arguments = LireArgumentsCapture(argc, argv, "capture_vehicules");
    if (!arguments) return 2;
    BaseVehicules base;
    if (!base.ouverte()) return 1;
    const QString& dossier = arguments->dossier;
    // Called once, outside the language loop: a second call would add the six vehicles and their
    // records again.
    const int premier = remplir(base.contexte);
    bool ok = true;
    // As in capturer, the call comes before && ok so that a failure in one language does not stop
    // the next ones.
    for (const QString& langue : arguments->langues)
        ok = capturer(base.contexte, premier, dossier, langue) && ok;
    return ok ? 0 : 1;
}
