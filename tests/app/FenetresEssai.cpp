/*
 * Lists the windows and dialogs to be drawn and opens them one at a time on sample data. The
 * caller fills the database once with RemplirExemple, then for each window prepares a context,
 * builds a main window on it and registers the windows there before asking for one to be opened.
 * The sample keys travel in ExempleFenetres to the creation functions of the list, which choose
 * the record each dialog hangs from. An entry without a creation function is opened by the main
 * window under its name, the others are built directly with the main window as parent.
 */
#include "FenetresEssai.h"
#include "DonneesVehicules.h"
#include "OutilsCapture.h"
#include "app/FenetresApplication.h"
#include "app/Frm_About.h"
#include "app/Frm_GrandesLignes.h"
#include "app/Frm_InfoConnexion.h"
#include "app/Frm_ParametresGlobaux.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "costs/FenetreLignesFrais.h"
#include "costs/Frm_DetailChHuileAjoutModif.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "costs/LignesFrais.h"
#include "masterdata/Frm_ChefsMissionAjoutModif.h"
#include "masterdata/Frm_ConducteursAjoutModif.h"
#include "masterdata/Frm_EntretienEffectue.h"
#include "masterdata/Frm_FournisseursAjoutModif.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_SelFournisseur.h"
#include "masterdata/Frm_SelPiece.h"
#include "masterdata/Frm_SelService.h"
#include "masterdata/Frm_ServicesAjoutModif.h"
#include "revenues/Frm_ClientsAjoutModif.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"
#include "security/Frm_GroupesVE_Usagers.h"
#include "security/Frm_Login.h"
#include "security/Frm_ModiferMotPasseAdmin.h"
#include "security/Frm_NiveauxAccesAjoutModif.h"
#include "security/Frm_SelUsager.h"
#include "security/Frm_UsagersAjoutModif.h"
#include "security/VerifierUsager.h"
#include "ui/GrilleListe.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_GroupeVehiculesAjoutModif.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_LogPE.h"
#include "vehicles/Frm_SelVehicule.h"
#include "vehicles/Frm_ServiceHistory.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

// A fixed day, so that the sample records carry the same dates on every run.
const QDate jour(2026, 3, 2);

// State for a dialog on a new record: mode 2 and no key. Its counterpart modif() uses mode 1 with
// the record's key as text, so modif(7) carries "7".
EtatOuverture ajout() {
    return {2, QString(), QString(), {}};
}

EtatOuverture modif(int cle) {
    return {1, QString::number(cle), QString(), {}};
}

using Creer = std::function<QWidget*(Contexte&, const ExempleFenetres&, QWidget*)>;

// A dialog of a vehicle tab, as the tab makes it.
Creer onglet(const QString& code, bool surVehicule = true) {
    // The code and the flag are captured by value because the function is kept in the static list
    // long after onglet() has returned. DialogueOnglet picks the maker by code, and release()
    // hands the dialog over as a plain pointer, which leaves its deletion to the Qt parent or to
    // the close attribute set in OuvrirFenetreEssai.
    return [code, surVehicule](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
        return DialogueOnglet(code)(c, ajout(), surVehicule ? e.vehicule : e.conducteur, parent).release();
    };
}

// Serves the dialogs whose constructor takes exactly the context, an opening state and the parent.
// One that also needs a record key, such as the cost line dialogs, has its own lambda in the list.
template <typename Dialogue> Creer ajoutSimple() {
    return [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
        return new Dialogue(c, ajout(), parent);
    };
}

} // namespace

// Fills a fresh context for one window. The context keeps the pointer to the message service
// without owning it here, so the service has to outlive the context. The connection is named, not
// opened: the database must already be open under that name.
void PreparerContexteEssai(Contexte& contexte, const QString& nomConnexion, ServiceMessages* messages,
                           const QString& langue) {
    contexte.NomConnexion = nomConnexion;
    contexte.Messages = messages;
    contexte.CodeLangue = langue;
    contexte.TitreApplication = QStringLiteral("Rovantis");
    contexte.ConfigPosteCourant.NbJoursAvertissement = QStringLiteral("3");
    SeparateursDeLaLangue(contexte, langue);
    // The switches are listed by hand: one missing here keeps whatever state a new context gives
    // it.
    for (const char* code : {"RentMod", "REVS", "OPT01", "OPT02", "OPT03", "OPT04", "OPT05", "OPT06", "OPT07",
                             "OPT08", "OPT09", "UPDCHK"})
        contexte.Indicateurs.fixer(QLatin1String(code), true);
    // OPT03 names the drivers clients, as the start-up does.
    contexte.MotConducteur = QStringLiteral("Client");
}

// Inserts one connected set of records and returns the keys that the dialogs need. The order
// matters: a supplier and a driver come before the vehicle that names them, the vehicle before its
// costs and revenue, because each insertion hands back the key that the next rows store. It adds
// rows without looking for earlier ones, so a second call on the same database would add a second
// set.
ExempleFenetres RemplirExemple(const Contexte& c) {
    ExempleFenetres e;
    const int fournisseur =
        Inserer(c, "Fournisseurs", {{"foNom", "Garage Lambert et fils"}, {"foType", 2}}, "foNoSeq");
    e.conducteur = Inserer(c, "Conducteurs", {{"coPrenom", "Léa"}, {"coNom", "Roy"}}, "coNoSeq");
    e.vehicule = AjouterVehicule(c, {{"veNumero", "101"},
                                     {"veNumero2", "C-2231"},
                                     {"veFabricant", "Renault"},
                                     {"veModele", "Master"},
                                     {"veType", "Fourgon"},
                                     {"veAnneeFabrication", "2021"},
                                     {"veImmatriculation", "AB-123-CD"},
                                     {"veLectureOdometreEn", 1},
                                     {"veNoConducteurs", e.conducteur},
                                     {"veNoFournisseur", fournisseur},
                                     {"veDateAchat", jour},
                                     {"veCoutAchat", 12345.67},
                                     {"veOdoAchat", 1000},
                                     {"veDep_R", 1000.5},
                                     {"veDep_N", 5},
                                     {"veTauxHoraireFacturation", 40},
                                     {"veAchatLocation", 2},
                                     {"veAjoutAutoTransactLoc", 1},
                                     {"veNbreJoursEntreTransactLoc", 30},
                                     {"veTransactLocAPartirDe", jour},
                                     {"veTransactLocJusqua", jour.addYears(3)},
                                     {"veTransactLocMontantDefaut", 650},
                                     {"veTransactLocRefDefaut", "BAIL-17"}});
    // The repair and oil change tables name these columns alike but for the prefix: "re" gives
    // reNoVehicule, reNoFournisseur, reDate, reCout and reOdometre, "ch" the same with its own
    // prefix. A column that only one table has cannot go in here.
    const auto frais = [&](const QString& p) {
        return QVariantMap{{p + "NoVehicule", e.vehicule},
                           {p + "NoFournisseur", fournisseur},
                           {p + "Date", jour},
                           {p + "Cout", 125},
                           {p + "Odometre", 12000}};
    };
    e.reparation = Inserer(c, "Reparations", frais("re"), "reNoSeq");
    e.vidange = Inserer(c, "ChangementsHuile", frais("ch"), "chNoSeq");
    // One line of 1 x 125 equals the repair's cost of 125, so the record and its lines agree. Keep
    // the two in step when changing either amount.
    Inserer(c, "DetailReparation",
            {{"drNoReparation", e.reparation}, {"drTypeFrais", 3}, {"drQte", 1}, {"drCoutUn", 125}},
            "drNoSeq");
    // The group gets no vehicle here; its key is what the group's pickers and the users-of-group
    // dialog are opened with.
    e.groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}}, "gvNoSeq");
    // The access level comes first because the user row stores its key.
    const int niveau = Inserer(c, "NiveauxAcces", {{"naDescription", "Atelier"}}, "naNoSeq");
    Inserer(c, "Usagers",
            {{"usPrenom", "Marie"}, {"usNom", "Lambert"}, {"usUsername", "marie"}, {"usNiveauAcces", niveau}},
            "usNoSeq");
    const int client = Inserer(c, "Clients", {{"clNom", "Transports Lambert"}}, "clNoSeq");
    // The figures agree with each other: 8:00 to 10:15 is 2.25 hours, and at the vehicle's hourly
    // rate of 40 that makes 90. A change to the times or to the rate means changing the total and
    // the amount too.
    e.revenu = Inserer(c, "Revenus",
                       {{"rvNoVehicule", e.vehicule},
                        {"rvNoClient", client},
                        {"rvTypeRevenu", 1},
                        {"rvDebutLocation", QDateTime(jour, QTime(8, 0))},
                        {"rvRetourLocation", QDateTime(jour, QTime(10, 15))},
                        {"rvTotalHeures", 2.25},
                        {"rvMontant", 90},
                        {"rvCalculTotalHeures", 1},
                        {"rvCalculMontant", 1}},
                       "rvNoSeq");
    // The keys of this row and of the part and service below are dropped, since no dialog in the
    // list is opened on one of them by key.
    Inserer(c, "RevenusSimple", {{"rsNoVehicule", e.vehicule}, {"rsDate", jour}, {"rsMontant", 10}},
            "rsNoSeq");
    Inserer(c, "Pieces", {{"piNumero", "F-12"}, {"piCout", 10}, {"piQteEnMain", 1}}, "piNoSeq");
    Inserer(c, "ListeServices",
            {{"lsDescr", "Vidange"},
             {"lsFreqNB", 6},
             {"lsFreqType", 3},
             {"lsFreqODO", 5000},
             {"lsLectureOdometreEn", 1}},
            "lsNoSeq");
    return e;
}

// The list is built once, on the first call, by a lambda run on the spot, which lets it be const.
// Callers get a reference that stays valid until the program ends. The names go into the names of
// the image files, so two entries sharing one would overwrite each other's picture.
const QList<FenetreEssai>& FenetresEssai() {
    static const QList<FenetreEssai> fenetres = [] {
        QList<FenetreEssai> f;
        // The empty second member is what tells OuvrirFenetreEssai to ask the main window for
        // these by name, so each must match a name registered there.
        for (const char* genre :
             {"Frm_ListeVehicules", "Frm_GroupeVehicules", "Frm_ReleveOdometre",    "Frm_Services",
              "Frm_Pieces",         "Frm_Fournisseurs",    "Frm_Conducteurs",       "Frm_ChefsMission",
              "Frm_Rapports",       "Frm_ExportExcel",     "Frm_PleinsEssence",     "Frm_ChangementsHuile",
              "Frm_Reparations",    "Frm_PneusAchat",      "Frm_AutresFrais",       "Frm_Clients",
              "Frm_Revenus",        "Frm_RevenusSimple",   "Frm_Personnaliser",     "Frm_ParametresGlobaux",
              "Frm_Usagers",        "Frm_NiveauxAcces",    "Frm_ParametresSecurite"})
            f << FenetreEssai{QLatin1String(genre), {}};

        // Opened on the sample vehicle instead of as a new record, so that the dialog has a stored
        // record to show.
        f << FenetreEssai{"Frm_ListeVehiculesAjoutModif",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_ListeVehiculesAjoutModif(c, modif(e.vehicule), 0, parent);
                          }};
        // The code alone chooses the dialog; the name beside it only labels the entry. A wrong
        // pair would therefore still open, but save one dialog's picture under another's name.
        const QList<QPair<const char*, const char*>> onglets{
            {"Frm_PleinsEssenceAjoutModif", "PE"},  {"Frm_ChangementsHuileAjoutModif", "CH"},
            {"Frm_ReparationsAjoutModif", "RE"},    {"Frm_PneusAchatAjoutModif", "PA"},
            {"Frm_AutresFraisAjoutModif", "AF"},    {"Frm_LocationsAjoutModif", "LO"},
            {"Frm_ReleveOdometreAjoutModif", "RO"}, {"Frm_ServicesVehiculesAjoutModif", "SV"},
            {"Frm_MouvementsAjoutModif", "MO"},     {"Frm_SelPiece", "PI"}};
        for (const auto& [nom, code] : onglets)
            f << FenetreEssai{QLatin1String(nom), onglet(QLatin1String(code))};
        // Accidents and driven vehicles hang from a driver, so false passes the driver's key
        // instead of the vehicle's, here and in the next entry.
        f << FenetreEssai{"Frm_AccidentsAjoutModif", onglet(QStringLiteral("AC"), false)};
        f << FenetreEssai{"Frm_VehiculesConduitsAjoutModif", onglet(QStringLiteral("VC"), false)};
        f << FenetreEssai{
            "Frm_DetailReparation", [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                // As the repair dialog's Details button opens it.
                auto* fenetre = new FenetreLignesFrais(c, LignesReparation(), e.reparation, parent);
                // A widget with a parent is otherwise drawn inside it. This makes it a window of
                // its own, and is done before show() because changing the flag hides a visible
                // widget.
                fenetre->setWindowFlag(Qt::Window);
                // Shown and given its events first, so that the grid is laid out before its
                // minimum width is worked out; adjustSize() then fits the window to that width.
                // OuvrirFenetreEssai finds it visible and does not show it again.
                fenetre->show();
                QApplication::processEvents();
                fenetre->grille()->ajusterLargeurMinimale();
                fenetre->adjustSize();
                return fenetre;
            }};
        // A line dialog takes the key of the record that owns the line, then the state of the line
        // itself: here a new line of the sample repair, and in the next entry one of the sample
        // oil change.
        f << FenetreEssai{"Frm_DetailReparationAjoutModif",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_DetailReparationAjoutModif(c, e.reparation, ajout(), parent);
                          }};
        f << FenetreEssai{"Frm_DetailChHuileAjoutModif",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_DetailChHuileAjoutModif(c, e.vidange, ajout(), parent);
                          }};
        f << FenetreEssai{"Frm_ServicesAjoutModif", ajoutSimple<Frm_ServicesAjoutModif>()};
        f << FenetreEssai{"Frm_PiecesAjoutModif", ajoutSimple<Frm_PiecesAjoutModif>()};
        f << FenetreEssai{"Frm_FournisseursAjoutModif", ajoutSimple<Frm_FournisseursAjoutModif>()};
        f << FenetreEssai{"Frm_ConducteursAjoutModif", ajoutSimple<Frm_ConducteursAjoutModif>()};
        f << FenetreEssai{"Frm_ChefsMissionAjoutModif", ajoutSimple<Frm_ChefsMissionAjoutModif>()};
        f << FenetreEssai{"Frm_ClientsAjoutModif", ajoutSimple<Frm_ClientsAjoutModif>()};
        // Opened on the stored revenue, whose times, hours and amount were chosen to agree, where
        // a new one would have no record behind it.
        f << FenetreEssai{"Frm_RevenusAjoutModif",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_RevenusAjoutModif(c, modif(e.revenu), parent);
                          }};
        f << FenetreEssai{"Frm_RevenusSimpleAjoutModif", ajoutSimple<Frm_RevenusSimpleAjoutModif>()};
        f << FenetreEssai{"Frm_GroupeVehiculesAjoutModif", ajoutSimple<Frm_GroupeVehiculesAjoutModif>()};
        f << FenetreEssai{"Frm_UsagersAjoutModif", ajoutSimple<Frm_UsagersAjoutModif>()};
        f << FenetreEssai{"Frm_NiveauxAccesAjoutModif", ajoutSimple<Frm_NiveauxAccesAjoutModif>()};
        f << FenetreEssai{"Frm_SelService",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_SelService(c, e.vehicule, parent);
                          }};
        f << FenetreEssai{"Frm_SelFournisseur",
                          [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                              return new Frm_SelFournisseur(c, parent);
                          }};
        // The picker works on the sample group. Its callback does nothing because no list stands
        // behind it to bring up to date; the user picker below gets the same.
        f << FenetreEssai{"Frm_SelVehicule",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_SelVehicule(
                                  c, e.groupe, [] {}, parent);
                          }};
        f << FenetreEssai{"Frm_SelUsager",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_SelUsager(
                                  c, e.groupe, [] {}, parent);
                          }};
        f << FenetreEssai{"Frm_GroupesVE_Usagers",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_GroupesVE_Usagers(c, e.groupe, parent);
                          }};
        f << FenetreEssai{"Frm_EntretienEffectue",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_EntretienEffectue(c, e.vehicule, parent);
                          }};
        f << FenetreEssai{"Frm_LogPE",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              return new Frm_LogPE(c, e.vehicule, parent);
                          }};
        f << FenetreEssai{"Frm_ServiceHistory",
                          [](Contexte& c, const ExempleFenetres& e, QWidget* parent) -> QWidget* {
                              // In the frame the tab's button puts it in.
                              auto* cadre = new QDialog(parent);
                              // The history is a child of the frame, and the frame is what goes
                              // back to the caller, so closing and deleting the frame takes the
                              // history with it.
                              auto* fenetre = new Frm_ServiceHistory(c, e.vehicule, cadre);
                              auto* disposition = new QVBoxLayout(cadre);
                              disposition->setContentsMargins(0, 0, 0, 0);
                              disposition->addWidget(fenetre);
                              // Loaded before the title and the header length are read below, so
                              // that both are taken from the filled window.
                              fenetre->charger();
                              cadre->setWindowTitle(fenetre->windowTitle());
                              // The width follows the columns, with 60 pixels to spare: columns of
                              // 700 in all give a frame 760 wide.
                              cadre->resize(fenetre->grille()->horizontalHeader()->length() + 60, 420);
                              return cadre;
                          }};
        f << FenetreEssai{"Frm_Login", [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                              // Static because the dialog is still open when this lambda returns,
                              // when a local object would already be destroyed. The same object
                              // therefore serves every login dialog of the run, whatever the
                              // language.
                              static FreinLogin frein;
                              return new Frm_Login(c, Frm_Login::Mode::Verrouillage, frein, parent);
                          }};
        f << FenetreEssai{"Frm_ModiferMotPasseAdmin",
                          [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                              return new Frm_ModiferMotPasseAdmin(c, parent);
                          }};
        f << FenetreEssai{"Frm_ParametresGlobauxPremiereUtilisation",
                          [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                              return new Frm_ParametresGlobauxPremiereUtilisation(c, parent);
                          }};
        // The function that would open an address only answers true, so drawing this dialog cannot
        // start a browser. The Frm_GrandesLignes entry does likewise.
        f << FenetreEssai{"Frm_InfoConnexion",
                          [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                              return new Frm_InfoConnexion(
                                  c, [](const QUrl&) { return true; }, parent);
                          }};
        f << FenetreEssai{
            "Frm_GrandesLignes", [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                return new Frm_GrandesLignes(
                    c, QStringLiteral("https://maker.test"), [](const QUrl&) { return true; }, parent);
            }};
        f << FenetreEssai{"Frm_About", [](Contexte& c, const ExempleFenetres&, QWidget* parent) -> QWidget* {
                              return new Frm_About(c, parent);
                          }};
        return f;
    }();
    return fenetres;
}

// Belongs before OuvrirFenetreEssai on the same main window, since the entries without a creation
// function are looked up there by name. Each new main window needs its own call.
void PreparerFenetresEssai(MDIForm1& principale) {
    EnregistrerFenetresApplication(principale);
}

// Returns the widget to draw, or null when the window could not be made. Events are processed
// before returning so that the pending layout and paint work is done when the caller reads sizes
// or takes the picture.
QWidget* OuvrirFenetreEssai(const FenetreEssai& fenetre, MDIForm1& principale,
                            const ExempleFenetres& exemple) {
    if (!fenetre.creer) {
        QWidget* contenu = principale.ouvrirFenetre(fenetre.nom);
        QApplication::processEvents();
        // The parent of a window's content in the work area is its QMdiSubWindow. Returning that
        // gives the size with the frame, and lets the caller tell such a window from a dialog by
        // its type.
        return contenu ? contenu->parentWidget() : nullptr;
    }
    QWidget* w = fenetre.creer(principale.contexte(), exemple, &principale);
    if (!w) return nullptr;
    // The caller's close() thus also deletes the dialog, after which the returned pointer must not
    // be used. A dialog left open goes with the main window, its parent.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Some creation functions have already shown their window in order to measure it.
    if (!w->isVisible()) w->show();
    QApplication::processEvents();
    return w;
}
