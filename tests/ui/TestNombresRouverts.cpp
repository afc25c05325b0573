// The number boxes of every dialog that edits a stored record, on a copy of
// the test database with a decimal comma: a record reopened and saved without
// a change is taken as it is and stored unchanged, whatever binary value the
// driver reads back for it (81.1 comes as 81.10000000000001); each box shows
// its value by its format in the workstation's separators. A reading below 0
// is refused wherever a reading is typed, and nothing is stored. Reopened and
// saved, a record costs the catalogue a few descriptions, not one per value.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_DetailChHuileAjoutModif.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "db/Connexion.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_ServicesAjoutModif.h"
#include "masterdata/Frm_ServicesVehiculesAjoutModif.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_LocationsAjoutModif.h"
#include "vehicles/Frm_MouvementsAjoutModif.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"
#include "vehicles/Frm_VehiculesConduitsAjoutModif.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The date written into the dated records here; being fixed, it stores the same rows whatever day
// the test runs.
const QDate jour(2026, 3, 2);
// U+202F, the narrow no-break space. It cannot be told from a plain space in source, so the
// expected texts write "_" and the test replaces it before comparing.
const QChar fine(0x202F); // the French grouping mark

// Opening state for an existing record: mode 1, with the key passed as text.
EtatOuverture Modif(int cle) {
    return {1, QString::number(cle), "", {}};
}

// Opening state for a new record: mode 2, with an empty key because no row exists yet.
EtatOuverture Ajout() {
    return {2, "", "", {}};
}

// A dialog's record: the table, its key and the columns a save needs.
struct Fiche {
    // Table and key names are put straight into SQL text, since identifiers cannot be bound as
    // parameters.
    QString table;
    QString cle;
    // Default values by column name. QVariantMap::insert() replaces an existing entry, which is
    // how a test overrides one default and keeps the others.
    QVariantMap colonnes;
};

} // namespace

// Fixture for three data-driven tests. Qt runs init() before and cleanup() after each data row, so
// a row starts from a fresh database and may change records without disturbing the next one.
// Dialogs are named by a two-letter code that fiche() and ouvrir() must both know: the first says
// which record to store, the second which window edits it.
class TestNombresRouverts : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first init(), so both calls are done before a test database is opened.
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesFrais();
    }
    void init();
    // Runs after each row, also when a check failed. The dialogs are locals of the test functions,
    // so they are already destroyed when the database and its Contexte go.
    void cleanup() { base_.reset(); }

    void rouvertEtEnregistreTelQuel_data();
    void rouvertEtEnregistreTelQuel();
    void lectureNegativeRefusee_data();
    void lectureNegativeRefusee();
    void catalogueLuParRequete_data();
    void catalogueLuParRequete();

private:
    // Stores the record of `dialogue` with `colonne` set to `valeur` and gives its key.
    int creer(const QString& dialogue, const QString& colonne, const QVariant& valeur);
    // The caller owns the dialog returned. An unknown code gives nullptr.
    std::unique_ptr<FenetreAjoutModif> ouvrir(const QString& dialogue, const EtatOuverture& etat);
    QString stocke(const QString& dialogue, const QString& colonne, int cle);
    // Reads the keys below, so it gives usable parent keys only once init() has stored those rows.
    Fiche fiche(const QString& dialogue) const;

    // Owns the database, the Contexte handed to the dialogs and the list of messages shown; it
    // must outlive any dialog opened on it.
    std::unique_ptr<BaseVehicules> base_;
    // Keys of the parent rows, set afresh by init(). 0 means the row was not stored.
    int vehicule_ = 0;
    int fournisseur_ = 0;
    int conducteur_ = 0;
    int client_ = 0;
    int reparation_ = 0;
    int vidange_ = 0;
};

// Builds the surroundings the edited records need: separators and options first, then the parent
// rows, in the order of their references. The repair and the oil change come last because they
// carry the keys of the vehicle and the supplier. If a check fails here, Qt skips the test
// function for that row.
void TestNombresRouverts::init() {
    base_ = std::make_unique<BaseVehicules>();
    QVERIFY(base_->ouverte());
    Contexte& c = base_->contexte;
    c.SeparateurDecimal = ",";
    // Both grouping marks are set together because some boxes hold plain numbers and others
    // amounts; the tests expect the same mark in both.
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = fine;
    c.Indicateurs.fixer("OPT07", true); // the driving period shows its hours and odometer
    // An hour meter: its readings keep two decimals.
    vehicule_ =
        AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", 2}, {"veTauxHoraireFacturation", 40}});
    fournisseur_ = Inserer(c, "Fournisseurs", {{"foNom", "Garage"}, {"foType", 2}}, "foNoSeq");
    conducteur_ = Inserer(c, "Conducteurs", {{"coPrenom", "Léa"}, {"coNom", "Roy"}}, "coNoSeq");
    client_ = Inserer(c, "Clients", {{"clNom", "Client"}}, "clNoSeq");
    // Builds column names from a two-letter prefix: "re" gives reNoVehicule, reNoFournisseur and
    // reDate. The keys are read when the lambda is called, so it must come after the vehicle and
    // the supplier are stored.
    const auto frais = [&](const QString& p) {
        return QVariantMap{
            {p + "NoVehicule", vehicule_}, {p + "NoFournisseur", fournisseur_}, {p + "Date", jour}};
    };
    // Parents for the detail lines: "DR" records point to this repair and "DC" records to the oil
    // change below.
    reparation_ = Inserer(c, "Reparations", frais("re"), "reNoSeq");
    vidange_ = Inserer(c, "ChangementsHuile", frais("ch"), "chNoSeq");
    // Stops at once if a parent row is missing; otherwise the failure would show up later as a
    // confusing one in some dialog.
    for (const int cle : {vehicule_, fournisseur_, conducteur_, client_, reparation_, vidange_})
        QVERIFY(cle != 0);
}

// Gives the default record for a dialog code, with a new map at each call, so a caller can change
// its copy freely. The values must be complete enough for the dialog to save them without a
// message, since the first and third tests expect silence.
Fiche TestNombresRouverts::fiche(const QString& dialogue) const {
    // Common part of the five cost records. With "PleinsEssence" and "pe" it gives the key peNoSeq
    // and the columns peNoVehicule, peNoFournisseur, peDate, peCout = 50 and peOdometre = 100.
    const auto frais = [&](const QString& table, const QString& p) {
        return Fiche{table,
                     p + "NoSeq",
                     {{p + "NoVehicule", vehicule_},
                      {p + "NoFournisseur", fournisseur_},
                      {p + "Date", jour},
                      {p + "Cout", 50},
                      {p + "Odometre", 100}}};
    };
    if (dialogue == "RO")
        return {"ReleveOdometre",
                "roNoSeq",
                {{"roNoVehicule", vehicule_}, {"roDate", jour}, {"roOdometre", 100}}};
    if (dialogue == "VC")
        return {"VehiculesConduits",
                "vcNoSeq",
                {{"vcNoVehicule", vehicule_},
                 {"vcNoConducteur", conducteur_},
                 {"vcDateDebut", QDateTime(jour, QTime(8, 0))},
                 {"vcHeuresConduites", 1},
                 {"vcOdometre", 100}}};
    // A test replaces one reading and leaves the other. The departure row therefore stores 1234.55
    // beside an arrival of 200, and the save is still expected to pass without a message.
    if (dialogue == "MO")
        return {"Mouvements",
                "moNoSeq",
                {{"moNoVehicule", vehicule_},
                 {"moDateHeureDepart", QDateTime(jour, QTime(8, 0))},
                 {"moDateHeureArrive", QDateTime(jour, QTime(17, 0))},
                 {"moOdoDepart", 100},
                 {"moOdoArrive", 200}}};
    // Fuel needs a quantity on top of the common cost columns, as do the tyres below. The quantity
    // rows of the first test replace it, 40 becoming 81.1.
    if (dialogue == "PE") {
        Fiche f = frais("PleinsEssence", "pe");
        f.colonnes.insert("peQte", 40);
        return f;
    }
    if (dialogue == "PA") {
        Fiche f = frais("PneusAchat", "pa");
        f.colonnes.insert("paQte", 4);
        return f;
    }
    if (dialogue == "AF") return frais("AutresFrais", "af");
    if (dialogue == "CH") return frais("ChangementsHuile", "ch");
    if (dialogue == "RE") return frais("Reparations", "re");
    // A line of the repair stored by init(). ouvrir() passes the same repair to the dialog, so the
    // record and its window agree on the parent.
    if (dialogue == "DR")
        return {"DetailReparation",
                "drNoSeq",
                {{"drNoReparation", reparation_}, {"drTypeFrais", 3}, {"drQte", 1}, {"drCoutUn", 10}}};
    if (dialogue == "DC")
        return {"DetailChHuile",
                "dcNoSeq",
                {{"dcNoChHuile", vidange_}, {"dcTypeFrais", 3}, {"dcQte", 1}, {"dcCoutUn", 10}}};
    if (dialogue == "PI")
        return {"Pieces", "piNoSeq", {{"piNumero", "F-12"}, {"piCout", 10}, {"piQteEnMain", 1}}};
    if (dialogue == "LO")
        return {"Locations", "loNoSeq", {{"loNoVehicule", vehicule_}, {"loDate", jour}, {"loMontant", 10}}};
    // A second vehicle, numbered 2 because init() already stored number 1. It takes the same meter
    // setting as that one, so its purchase reading shows two decimals too.
    if (dialogue == "VE") return {"Vehicules", "veNoSeq", {{"veNumero", 2}, {"veLectureOdometreEn", 2}}};
    // The defaults agree with each other: 8:00 to 10:00 is 2 hours, and 2 hours at the vehicle's
    // rate of 40 make 80. Rows that store 81.1 hours or a huge amount break that agreement on
    // purpose of the two settings below, which keep the stored figures from being worked out
    // again.
    if (dialogue == "RV")
        return {"Revenus",
                "rvNoSeq",
                {{"rvNoVehicule", vehicule_},
                 {"rvNoClient", client_},
                 {"rvDebutLocation", QDateTime(jour, QTime(8, 0))},
                 {"rvRetourLocation", QDateTime(jour, QTime(10, 0))},
                 {"rvCalculTotalHeures", 2}, // typed, as the amount: both kept as stored
                 {"rvCalculMontant", 2},
                 {"rvTotalHeures", 2},
                 {"rvMontant", 80}}};
    if (dialogue == "RS")
        return {
            "RevenusSimple", "rsNoSeq", {{"rsNoVehicule", vehicule_}, {"rsDate", jour}, {"rsMontant", 10}}};
    if (dialogue == "LS")
        return {"ListeServices",
                "lsNoSeq",
                {{"lsDescr", "Vidange"}, {"lsFreqNB", 6}, {"lsFreqType", 3}, {"lsFreqODO", 5000}}};
    if (dialogue == "SV")
        return {"ServicesVehicules",
                "svNoSeq",
                {{"svNoVehicule", vehicule_},
                 {"svDescrService", "Vidange"},
                 {"svNextDueDate", jour},
                 {"svNextDueODO", 5000},
                 {"svFreqNB", 6},
                 {"svFreqType", 3},
                 {"svFreqODO", 5000},
                 {"svLectureOdometreEn", 2}}};
    // An unknown code gives an empty record, with no table name to insert into or read from.
    return {};
}

// Starts from the default record so that a row has to name just the column it is about. For "RO",
// "roOdometre" and "0.3", the reading stored is 0.3 in place of 100, with vehicle and date
// unchanged.
int TestNombresRouverts::creer(const QString& dialogue, const QString& colonne, const QVariant& valeur) {
    Fiche f = fiche(dialogue);
    // Replaces the default or adds the column if the record has none, as with veOdoAchat. The
    // first test passes the value as text, so no double is made of it here.
    f.colonnes.insert(colonne, valeur);
    return Inserer(base_->contexte, f.table, f.colonnes, f.cle);
}

// Gives the stored value as the database writes it.
QString TestNombresRouverts::stocke(const QString& dialogue, const QString& colonne, int cle) {
    const Fiche f = fiche(dialogue);
    // The engine itself turns the number into text, so the comparison does not go through the
    // double the driver would return. Two equal texts mean that the same decimal value is stored.
    // The key is bound; the names are inserted by arg().
    return Valeur(base_->contexte,
                  QString("SELECT CAST(%1 AS VARCHAR(40)) FROM %2 WHERE %3 = ?").arg(colonne, f.table, f.cle),
                  {cle})
        .toString();
}

// Opens the window for a code without showing it. The constructors differ in what they take beside
// the state: the vehicle, the driver for "VC", or the repair or oil change for the detail lines,
// where the parent comes before the state.
std::unique_ptr<FenetreAjoutModif> TestNombresRouverts::ouvrir(const QString& dialogue,
                                                               const EtatOuverture& etat) {
    Contexte& c = base_->contexte;
    // Takes ownership of a plain QDialog pointer under the type the tests use. The static_cast is
    // not checked at run time, so it holds only for dialogs derived from FenetreAjoutModif.
    const auto garder = [](QDialog* d) {
        return std::unique_ptr<FenetreAjoutModif>(static_cast<FenetreAjoutModif*>(d));
    };
    // These five come from the lookup by tab code rather than from a named class. release() gives
    // up the first owner so that the pointer returned by garder() is the sole one.
    if (QStringList{"PE", "PA", "AF", "CH", "RE"}.contains(dialogue))
        return garder(DialogueOnglet(dialogue)(c, etat, vehicule_, nullptr).release());
    if (dialogue == "RO") return std::make_unique<Frm_ReleveOdometreAjoutModif>(c, etat);
    if (dialogue == "VC") return std::make_unique<Frm_VehiculesConduitsAjoutModif>(c, etat, conducteur_);
    if (dialogue == "MO") return std::make_unique<Frm_MouvementsAjoutModif>(c, etat, vehicule_);
    if (dialogue == "DR") return std::make_unique<Frm_DetailReparationAjoutModif>(c, reparation_, etat);
    if (dialogue == "DC") return std::make_unique<Frm_DetailChHuileAjoutModif>(c, vidange_, etat);
    if (dialogue == "PI") return std::make_unique<Frm_PiecesAjoutModif>(c, etat);
    if (dialogue == "LO") return std::make_unique<Frm_LocationsAjoutModif>(c, etat, vehicule_);
    if (dialogue == "VE") return std::make_unique<Frm_ListeVehiculesAjoutModif>(c, etat, 0);
    if (dialogue == "RV") return std::make_unique<Frm_RevenusAjoutModif>(c, etat);
    if (dialogue == "RS") return std::make_unique<Frm_RevenusSimpleAjoutModif>(c, etat);
    if (dialogue == "LS") return std::make_unique<Frm_ServicesAjoutModif>(c, etat);
    if (dialogue == "SV") return std::make_unique<Frm_ServicesVehiculesAjoutModif>(c, etat, vehicule_);
    // The first test checks for this before using the dialog, so a code missing from the list
    // above fails there with a clear line.
    return nullptr;
}

// One row per number box. Column names and types must match the QFETCH calls of the test, and
// "boite" must be the objectName of the box, since the test finds it with findChild().
void TestNombresRouverts::rouvertEtEnregistreTelQuel_data() {
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<QString>("valeur"); // as stored, "." as decimal point
    QTest::addColumn<QString>("montre"); // the box's text, "_" for the grouping mark

    // The dialogs that showed the driver's text of the value.
    QTest::newRow("reading: an hour-meter reading") << "RO"
                                                    << "Txt_Odometre"
                                                    << "roOdometre"
                                                    << "1234.55"
                                                    << "1_234,55";
    // As a double, 0.1 + 0.2 gives 0.30000000000000004. The box must still show two decimals,
    // "0,30", and the save must put back 0.3.
    QTest::newRow("reading: 0.30000000000000004 read back") << "RO"
                                                            << "Txt_Odometre"
                                                            << "roOdometre"
                                                            << "0.3"
                                                            << "0,30";
    QTest::newRow("reading: the largest") << "RO"
                                          << "Txt_Odometre"
                                          << "roOdometre"
                                          << "99999999.99"
                                          << "99_999_999,99";
    QTest::newRow("driving period: hours") << "VC"
                                           << "Txt_HeuresConduites"
                                           << "vcHeuresConduites"
                                           << "81.1"
                                           << "81,10";
    QTest::newRow("driving period: hours of 0.1 + 0.2") << "VC"
                                                        << "Txt_HeuresConduites"
                                                        << "vcHeuresConduites"
                                                        << "0.3"
                                                        << "0,30";
    // Fifteen significant digits, which a double can still carry: near this size neighbouring
    // doubles are about 0.0002 apart, so the cents survive if the text is made with enough digits.
    QTest::newRow("driving period: a large number of hours") << "VC"
                                                             << "Txt_HeuresConduites"
                                                             << "vcHeuresConduites"
                                                             << "1234567890123.45"
                                                             << "1_234_567_890_123,45";
    // This box shows whole numbers even though the vehicle has an hour meter, unlike the reading
    // and movement boxes. The refusal test relies on the same format for its "-5".
    QTest::newRow("driving period: odometer") << "VC"
                                              << "Txt_Odometre"
                                              << "vcOdometre"
                                              << "48210"
                                              << "48_210";
    QTest::newRow("movement: departure") << "MO"
                                         << "Txt_OdoDepart"
                                         << "moOdoDepart"
                                         << "1234.55"
                                         << "1_234,55";
    QTest::newRow("movement: arrival") << "MO"
                                       << "Txt_OdoArrive"
                                       << "moOdoArrive"
                                       << "1300.1"
                                       << "1_300,10";
    QTest::newRow("service: frequency") << "LS"
                                        << "Txt_FreqNB"
                                        << "lsFreqNB"
                                        << "12"
                                        << "12";
    QTest::newRow("service: distance") << "LS"
                                       << "Txt_FreqODO"
                                       << "lsFreqODO"
                                       << "150000"
                                       << "150_000";
    // Below 2^53 (9007199254740992), so a double holds it exactly. Formatting to 15 significant
    // digits would still lose the final 6, and saving would then store another distance.
    QTest::newRow("service: a distance of 16 digits, every one shown") << "LS"
                                                                       << "Txt_FreqODO"
                                                                       << "lsFreqODO"
                                                                       << "1234567890123456"
                                                                       << "1_234_567_890_123_456";
    QTest::newRow("vehicle's service: distance") << "SV"
                                                 << "Txt_FreqODO"
                                                 << "svFreqODO"
                                                 << "150000"
                                                 << "150_000";
    QTest::newRow("vehicle's service: next reading") << "SV"
                                                     << "Txt_ProchainODO"
                                                     << "svNextDueODO"
                                                     << "48210"
                                                     << "48_210";

    // The dialogs that already showed their values by format, kept so.
    QTest::newRow("fuel: a large total") << "PE"
                                         << "Txt_Cout"
                                         << "peCout"
                                         << "1234567890123.45"
                                         << "1_234_567_890_123,45";
    QTest::newRow("fuel: quantity") << "PE"
                                    << "Txt_Qte"
                                    << "peQte"
                                    << "81.1"
                                    << "81,10";
    QTest::newRow("fuel: reading") << "PE"
                                   << "Txt_Odometre"
                                   << "peOdometre"
                                   << "1234.55"
                                   << "1_234,55";
    QTest::newRow("tyres: total") << "PA"
                                  << "Txt_Cout"
                                  << "paCout"
                                  << "0.3"
                                  << "0,30";
    QTest::newRow("tyres: count") << "PA"
                                  << "Txt_Qte"
                                  << "paQte"
                                  << "4"
                                  << "4";
    QTest::newRow("tyres: reading") << "PA"
                                    << "Txt_Odometre"
                                    << "paOdometre"
                                    << "1234.55"
                                    << "1_234,55";
    QTest::newRow("other cost: total") << "AF"
                                       << "Txt_Cout"
                                       << "afCout"
                                       << "81.1"
                                       << "81,10";
    QTest::newRow("other cost: reading") << "AF"
                                         << "Txt_Odometre"
                                         << "afOdometre"
                                         << "1234.55"
                                         << "1_234,55";
    QTest::newRow("oil change: total") << "CH"
                                       << "Txt_Cout"
                                       << "chCout"
                                       << "0.3"
                                       << "0,30";
    QTest::newRow("oil change: reading") << "CH"
                                         << "Txt_Odometre"
                                         << "chOdometre"
                                         << "1234.55"
                                         << "1_234,55";
    QTest::newRow("repair: total") << "RE"
                                   << "Txt_Cout"
                                   << "reCout"
                                   << "1234567890123.45"
                                   << "1_234_567_890_123,45";
    QTest::newRow("repair: reading") << "RE"
                                     << "Txt_Odometre"
                                     << "reOdometre"
                                     << "1234.55"
                                     << "1_234,55";
    // A FLOAT holds about seven digits, so 0.3 is really 0.300000012. This quantity is shown
    // without padding, "0,3", where the two-decimal boxes show "0,30".
    QTest::newRow("repair line: quantity (FLOAT)") << "DR"
                                                   << "Txt_Qte"
                                                   << "drQte"
                                                   << "0.3"
                                                   << "0,3";
    // Fifteen nines: rounding up by one cent or formatting with fewer digits would carry into a
    // fourteenth whole digit.
    QTest::newRow("repair line: the largest unit cost") << "DR"
                                                        << "Txt_CoutAutres"
                                                        << "drCoutUn"
                                                        << "9999999999999.99"
                                                        << "9_999_999_999_999,99";
    QTest::newRow("oil-change line: quantity") << "DC"
                                               << "Txt_Qte"
                                               << "dcQte"
                                               << "2.5"
                                               << "2,5";
    QTest::newRow("oil-change line: unit cost") << "DC"
                                                << "Txt_CoutAutres"
                                                << "dcCoutUn"
                                                << "81.1"
                                                << "81,10";
    QTest::newRow("part: stock") << "PI"
                                 << "Txt_QteEnMain"
                                 << "piQteEnMain"
                                 << "0.3"
                                 << "0,30";
    QTest::newRow("part: cost") << "PI"
                                << "Txt_Cout"
                                << "piCout"
                                << "81.1"
                                << "81,10";
    QTest::newRow("lease payment") << "LO"
                                   << "Txt_Cout"
                                   << "loMontant"
                                   << "1234567890123.45"
                                   << "1_234_567_890_123,45";
    QTest::newRow("vehicle: purchase cost") << "VE"
                                            << "Txt_CoutAchat"
                                            << "veCoutAchat"
                                            << "1234567890123.45"
                                            << "1_234_567_890_123,45";
    QTest::newRow("vehicle: purchase reading") << "VE"
                                               << "Txt_OdoAchat"
                                               << "veOdoAchat"
                                               << "1234.55"
                                               << "1_234,55";
    QTest::newRow("vehicle: hourly rate") << "VE"
                                          << "Txt_TauxHoraireFacturation"
                                          << "veTauxHoraireFacturation"
                                          << "81.1"
                                          << "81,10";
    // The rental runs two hours, from 8:00 to 10:00, so 81.1 can only remain if the total counts
    // as typed. A recalculation on opening or saving would turn it into 2 and fail the row.
    QTest::newRow("rental: hours") << "RV"
                                   << "Txt_TempsTotal"
                                   << "rvTotalHeures"
                                   << "81.1"
                                   << "81,10";
    QTest::newRow("rental: a large amount") << "RV"
                                            << "Txt_MontantTotal"
                                            << "rvMontant"
                                            << "1234567890123.45"
                                            << "1_234_567_890_123,45";
    QTest::newRow("rental: reading") << "RV"
                                     << "Txt_Odometre"
                                     << "rvOdometre"
                                     << "1234.55"
                                     << "1_234,55";
    QTest::newRow("simple revenue") << "RS"
                                    << "Txt_Montant"
                                    << "rsMontant"
                                    << "0.3"
                                    << "0,30";
}

// Stores a value, opens its record, checks the box, saves untouched and compares what is stored
// with what was there before. This is done twice on the same record, so the second pass also
// proves that the first save left something that can be reopened.
void TestNombresRouverts::rouvertEtEnregistreTelQuel() {
    QFETCH(QString, dialogue);
    QFETCH(QString, boite);
    QFETCH(QString, colonne);
    QFETCH(QString, valeur);
    QFETCH(QString, montre);
    Contexte& c = base_->contexte;
    const int cle = creer(dialogue, colonne, valeur);
    QVERIFY(cle > 0);
    // The reference is the engine's own text after storing, not the text of the data row, because
    // the two may be written differently: "0.3" can come back as "0.30".
    const QString avant = stocke(dialogue, colonne, cle);
    QCOMPARE(float(avant.toDouble()), float(valeur.toDouble())); // a FLOAT keeps 0.3 as 0.30000001

    // Under the French marks, then under a "." grouping, which a stray
    // decimal point would be read as.
    for (const QString& milliers : {QString(fine), QString(".")}) {
        // Must be set before the dialog is built, so that it opens under these marks. With "." as
        // grouping, 1234.55 is expected as "1.234,55"; a box left with the raw "81.1" would be
        // read as 811.
        c.SeparateurMilliers = c.SeparateurMilliersMonetaire = milliers;
        std::unique_ptr<FenetreAjoutModif> d = ouvrir(dialogue, Modif(cle));
        QVERIFY(d);
        // The window has to be shown for the check after saving to mean anything: isVisible() is
        // also false for a dialog that was never opened.
        d->show();
        auto* b = d->findChild<QLineEdit*>(boite);
        // The pointer is tested first, so a wrong box name fails with that name instead of
        // crashing. A disabled box would not be one the user can edit, and its row would prove
        // little.
        QVERIFY2(b && b->isEnabled(), qPrintable(boite));
        QCOMPARE(b->text(), QString(montre).replace("_", milliers));
        // Called directly and synchronously, so the outcome can be checked on the next line.
        d->Cmd_Enreg_Click();
        // Checked before the window's state: if the save was refused, the failure report shows the
        // message itself and not just that the dialog stayed open.
        QCOMPARE(base_->textesMontres(), QStringList());
        QVERIFY2(!d->isVisible(), "the dialog stays open");
        // Compared as text, so a difference in the last decimal fails, unlike the float comparison
        // above, which is coarse for large amounts.
        QCOMPARE(stocke(dialogue, colonne, cle), avant);
    }
}

// One row per box that takes a meter reading. The whole message is compared, so a change to its
// wording, its quotation marks or the format of the number must be repeated here.
void TestNombresRouverts::lectureNegativeRefusee_data() {
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<QString>("message");
    // The box is formatted before it is checked: the test vehicle's hour meter
    // shows two decimals.
    const QString negatif = "Ce nombre ne peut pas être négatif : « -5 ».";
    // The number quoted is the box's text after formatting: "-5" typed in a two-decimal box is
    // reported as "-5,00", with the decimal comma set by init().
    const QString heures = "Ce nombre ne peut pas être négatif : « -5,00 ».";
    QTest::newRow("reading") << "RO"
                             << "Txt_Odometre"
                             << "roOdometre" << heures;
    QTest::newRow("movement: departure") << "MO"
                                         << "Txt_OdoDepart"
                                         << "moOdoDepart" << heures;
    QTest::newRow("movement: arrival") << "MO"
                                       << "Txt_OdoArrive"
                                       << "moOdoArrive" << heures;
    // The driving period's reading has no decimals whatever the vehicle's meter, hence the plain
    // "-5".
    QTest::newRow("driving period") << "VC"
                                    << "Txt_Odometre"
                                    << "vcOdometre" << negatif;
    QTest::newRow("vehicle: purchase reading") << "VE"
                                               << "Txt_OdoAchat"
                                               << "veOdoAchat" << heures;
    QTest::newRow("fuel") << "PE"
                          << "Txt_Odometre"
                          << "peOdometre" << heures;
    QTest::newRow("tyres") << "PA"
                           << "Txt_Odometre"
                           << "paOdometre" << heures;
    QTest::newRow("other cost") << "AF"
                                << "Txt_Odometre"
                                << "afOdometre" << heures;
    QTest::newRow("oil change") << "CH"
                                << "Txt_Odometre"
                                << "chOdometre" << heures;
    QTest::newRow("repair") << "RE"
                            << "Txt_Odometre"
                            << "reOdometre" << heures;
    // The rental dialog's own message already speaks of a positive reading.
    QTest::newRow("rental") << "RV"
                            << "Txt_Odometre"
                            << "rvOdometre"
                            << "L'odomètre doit être un nombre positif, ou rester vide.";
}

// Tries a reading of -5 twice, first over a stored record and then in a new one. Each time it
// expects one message and no change in the tables.
void TestNombresRouverts::lectureNegativeRefusee() {
    QFETCH(QString, dialogue);
    QFETCH(QString, boite);
    QFETCH(QString, colonne);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    // 100 is stored in the box's own column, so any write by the refused save can be seen
    // afterwards.
    const int cle = creer(dialogue, colonne, 100);
    const Fiche f = fiche(dialogue);
    const QString compte = QString("SELECT COUNT(*) FROM %1").arg(f.table);
    const int lignes = Compter(c, compte);
    // Readings are counted apart from the dialog's own table, so that a reading written beside a
    // refused record is caught too. For "RO" both counts are of the same table.
    const int releves = Compter(c, "SELECT COUNT(*) FROM ReleveOdometre");

    std::unique_ptr<FenetreAjoutModif> d = ouvrir(dialogue, Modif(cle));
    d->show();
    auto* b = d->findChild<QLineEdit*>(boite);
    QVERIFY2(b && b->isEnabled(), qPrintable(boite));
    // focusWidget() remembers the last child given the focus even if the window is not active, so
    // the check after the refusal does not depend on the desktop.
    b->setFocus();
    // setText() sends neither textEdited nor editingFinished, so the save meets the text without
    // the box having been left first.
    b->setText("-5");
    d->Cmd_Enreg_Click();
    // A refusal may be led by the label of the box it refuses: "<label> : ".
    QStringList montres = base_->textesMontres();
    // Cuts a message such as "<label> : Ce nombre..." down to the expected part. Any other prefix
    // or ending is left as it is and fails the comparison.
    for (QString& t : montres)
        if (t.endsWith(" : " + message)) t = message;
    // Comparing whole lists also requires that there is just one message: a second refusal or a
    // confirmation would fail here.
    QCOMPARE(montres, QStringList{message});
    QVERIFY(d->isVisible());
    // The refused box must have the focus, so that the user can correct it at once.
    QCOMPARE(d->focusWidget(), b);
    // Compared as a number, because the text of 100 depends on the column's decimals and may be
    // "100.00".
    QCOMPARE(stocke(dialogue, colonne, cle).toDouble(), 100.0);
    QCOMPARE(Compter(c, compte), lignes);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), releves);

    // A new record is refused alike. A new vehicle's meter counts distance
    // until its option says hours: its reading shows no decimals.
    if (dialogue == "VE") message = "Ce nombre ne peut pas être négatif : « -5 ».";
    // Empties the list so that the first refusal is not counted again; without this the second
    // comparison would find two messages.
    base_->messages.montres.clear();
    std::unique_ptr<FenetreAjoutModif> nouveau = ouvrir(dialogue, Ajout());
    nouveau->show();
    auto* n = nouveau->findChild<QLineEdit*>(boite);
    n->setFocus();
    // Nothing else is filled in by the test, so the negative reading must also be refused before
    // any complaint about a box left empty.
    n->setText("-5");
    nouveau->Cmd_Enreg_Click();
    montres = base_->textesMontres();
    for (QString& t : montres)
        if (t.endsWith(" : " + message)) t = message;
    QCOMPARE(montres, QStringList{message});
    // The counts are still those taken before the first attempt: neither save may have added a
    // row.
    QCOMPARE(Compter(c, compte), lignes);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), releves);
}

// The code serves as row name and as value, so a failure names the dialog directly.
void TestNombresRouverts::catalogueLuParRequete_data() {
    QTest::addColumn<QString>("dialogue");
    for (const char* dialogue : {"VE", "PE", "RE", "DR", "PI", "RO", "RV"})
        QTest::newRow(dialogue) << QString(dialogue);
}

// The driver finds the scale of a NUMERIC in the catalogue each time it
// describes a result. Opened for Modify and saved unchanged, a dialog reads
// its record three or four times, and a few other rows, each statement
// described once: its catalogue reads stay under ten descriptions of its
// record (four to eight here), where one description per value read cost 15
// to 400 of them.
void TestNombresRouverts::catalogueLuParRequete() {
    QFETCH(QString, dialogue);
    Contexte& c = base_->contexte;
    const Fiche f = fiche(dialogue);
    // The default record is enough here, because the test counts reads and does not look at a
    // particular value.
    const int cle = Inserer(c, f.table, f.colonnes, f.cle);
    ParametresConnexion p;
    // The second connection opens the same database file as the Contexte under test.
    p.fichier = CheminFichierBase(base_->dossier.path());
    const QString observateur = QStringLiteral("Observateur");
    // A valid QSqlError means that opening failed, hence the negation. The counting goes through
    // this separate connection so that its own queries do not add to the reads being measured.
    QVERIFY(!OuvrirConnexion(observateur, p).isValid());
    // Set up right after opening, so the connection is closed on each way out, including the early
    // return of a failed QVERIFY.
    auto fermer = qScopeGuard([&] { FermerConnexion(observateur); });
    // The number Firebird gives to the tested connection; it must be asked on that connection, as
    // the observer would get its own. RDB$DATABASE is a system table with a single row.
    const qint64 attachement = Valeur(c, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    // The catalogue records this connection read so far.
    const auto lues = [&] { return CataloguesLus(observateur, attachement); };
    // Returns a bool because QVERIFY leaves its function with a bare return, which a lambda giving
    // a value cannot do. The dialog is destroyed on leaving, so reads made while it closes fall
    // within the count.
    const auto modifierEtEnregistrer = [&] {
        std::unique_ptr<FenetreAjoutModif> d = ouvrir(dialogue, Modif(cle));
        d->show();
        // A dialog that closed itself while opening would otherwise be counted as a cheap save.
        if (!d->isVisible()) return false;
        d->Cmd_Enreg_Click();
        // Messages are not cleared between the two runs, so one shown in the first would fail this
        // as well.
        return d->result() == QDialog::Accepted && base_->textesMontres().isEmpty();
    };
    // Once first: the engine reads the catalogue itself the first time a
    // statement names a table.
    QVERIFY(modifierEtEnregistrer());
    // The count starts after the first run, so that the engine's own first reading of the tables
    // is left out.
    qint64 avant = lues();
    {
        // Measures the unit of cost: one statement over all the record's columns, in a block of
        // its own so that it is finished before the count is read again.
        QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                                  QString("SELECT * FROM %1 WHERE %2 = ?").arg(f.table, f.cle), {cle});
        // The result is dropped; the call is there to have the columns described.
        q.record();
    }
    const qint64 description = lues() - avant;
    QVERIFY(description > 0); // the record has scaled NUMERIC columns
    avant = lues();
    QVERIFY(modifierEtEnregistrer());
    const qint64 lu = lues() - avant;
    // The limit is relative, so it follows the number of columns: if one description reads 12
    // catalogue records, the second run may read up to 120. One description per value would grow
    // with the columns and rows read and go past it.
    QVERIFY2(lu <= 10 * description,
             qPrintable(QString("%1 catalogue records read, %2 for one description of the record")
                            .arg(lu)
                            .arg(description)));
}

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestNombresRouverts)
#include "TestNombresRouverts.moc"
