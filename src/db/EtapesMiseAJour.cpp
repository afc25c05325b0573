#include "EtapesMiseAJour.h"
#include "ExemplesMiseAJour.h"
#include "InventaireSchema.h"
#include "core/RequeteSql.h"

#include "core/IdentiteBase.h"

namespace {

using Instructions = QList<InstructionMiseAJour>;

enum class Motif { A, B };

QString colonnes(const QStringList& definitions) {
    return definitions.join(QStringLiteral(", "));
}

// A table with its primary key, generator and before-insert trigger. The two
// patterns differ only in the order and words of their statements. A new
// generator starts at 0, so its first key is 1 without a RESTART (which on
// this engine would make the first key 2); the upgrade moves every generator
// past its table's keys at the end anyway.
Instructions creerTable(const QString& table, const QString& cle, const QStringList& definitions,
                        Motif motif) {
    const QString t = table.toLower();
    const QString k = cle.toLower();
    const QString generateur = QStringLiteral("GEN_%1_ID").arg(table);
    const InstructionMiseAJour creation{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table, colonnes(definitions)),
        InventaireSchema::table(table),
        {}};
    const InstructionMiseAJour sequence{
        (motif == Motif::A ? QStringLiteral("CREATE SEQUENCE ") : QStringLiteral("CREATE GENERATOR ")) +
            generateur,
        InventaireSchema::generateur(generateur),
        {}};
    const InstructionMiseAJour clePrimaire{
        QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY (%2)").arg(table, cle),
        InventaireSchema::clePrimaire(table),
        {}};
    const InstructionMiseAJour declencheur{
        (motif == Motif::A ? QStringLiteral("create trigger ") : QStringLiteral("CREATE OR ALTER TRIGGER ")) +
            QStringLiteral("%1_bi for %1 active before insert position 0 as begin if (new.%2 is null) then "
                           "new.%2 = gen_id(gen_%1_id,1); end")
                .arg(t, k),
        InventaireSchema::declencheur(table + QStringLiteral("_BI")),
        {}};
    if (motif == Motif::A) return {creation, clePrimaire, sequence, declencheur};
    return {sequence, creation, clePrimaire, declencheur};
}

InstructionMiseAJour ajout(const QString& table, const QString& colonne, const QString& definition) {
    return {QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, colonne, definition),
            InventaireSchema::colonne(table, colonne),
            {}};
}

InstructionMiseAJour versNumeric10_2(const QString& table, const QString& colonne) {
    return {QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE NUMERIC(10,2)").arg(table, colonne),
            InventaireSchema::numeric10_2(table, colonne),
            {}};
}

const QString texte = QStringLiteral("DEFAULT '' NOT NULL");
QString v(int longueur) {
    return QStringLiteral("VARCHAR(%1) ").arg(longueur) + texte;
}

// Drivers' columns of U15; U30 adds two more.
const QStringList colonnesConducteurs{
    "coNoSeq INTEGER NOT NULL", "coPrenom " + v(25),       "coNom " + v(25),          "coDateEmbauche DATE",
    "coDateNaissance DATE",     "coNoPermis " + v(50),     "coDateExpirePermis DATE", "coAdresse " + v(250),
    "coVille " + v(50),         "coEtatProvince " + v(50), "coPays " + v(50),         "coCodePostal " + v(15),
    "coEmail " + v(250),        "coTel1 " + v(25),         "coTel2 " + v(25),         "coDescrTel1 " + v(150),
    "coDescrTel2 " + v(150),    "coPhoto " + v(500),       "coNote " + v(500),        "coREF1 " + v(50)};

// Cost lines of an oil change or a repair: same columns, own prefix and parent.
QStringList colonnesLignesFrais(const QString& p, const QString& parent) {
    return {p + "NoSeq BIGINT NOT NULL",
            p + "TypeFrais INTEGER DEFAULT 1 NOT NULL",
            p + "NoPiece INTEGER DEFAULT 0 NOT NULL",
            p + "NoEmpl INTEGER DEFAULT 0 NOT NULL",
            p + "Qte FLOAT DEFAULT 1 NOT NULL",
            p + "CoutUn NUMERIC(15,2) DEFAULT 0 NOT NULL",
            p + "DescrAutres " + v(250),
            p + parent + " BIGINT DEFAULT 0 NOT NULL",
            p + "PieceGarantie SMALLINT DEFAULT 0 NOT NULL",
            p + "RefGarantie " + v(50),
            p + "DateExpirationGarantie DATE"};
}

QStringList colonnesLocations(const QString& p) {
    return {p + "NoSeq INTEGER NOT NULL",
            p + "NoVehicule INTEGER NOT NULL",
            p + "Date DATE NOT NULL",
            p + "NoRef " + v(20),
            p + "Montant NUMERIC(18,4) DEFAULT 0 NOT NULL",
            p + "Note " + v(250)};
}

QStringList colonnesNiveauxAcces() {
    QStringList c{"naNoSeq INTEGER NOT NULL"};
    for (const QString& droit : DroitsNiveauxAccesU2()) {
        if (droit == QLatin1String("naCanEditParameters")) c << "naDescription " + v(50);
        c << droit + " SMALLINT DEFAULT 1 NOT NULL";
    }
    return c;
}

QStringList colonnesClients() {
    return {"clNoSeq INTEGER NOT NULL", "clNom " + v(100),      "clAdresse1 " + v(250),
            "clAdresse2 " + v(250),     "clTel1 " + v(25),      "clTel2 " + v(25),
            "clFax " + v(25),           "clCourriel " + v(50),  "clVille " + v(50),
            "clCodePostal " + v(15),    "clNoCompte " + v(50),  "clNote " + v(500),
            "clContacter " + v(100),    "clDescrTel1 " + v(50), "clDescrTel2 " + v(50),
            "clPays " + v(50),          "clProvEtat " + v(50)};
}

QStringList colonnesRevenus() {
    return {"rvNoSeq INTEGER NOT NULL",
            "rvNoVehicule INTEGER NOT NULL",
            "rvNoClient INTEGER NOT NULL",
            "rvDebutLocation TIMESTAMP",
            "rvRetourLocation TIMESTAMP",
            "rvDescription " + v(250),
            "rvNoFacture " + v(50),
            "rvMontant NUMERIC(18,2) DEFAULT 0 NOT NULL",
            "rvCalculMontant SMALLINT DEFAULT 2 NOT NULL",
            "rvTotalHeures NUMERIC(18,2) DEFAULT 0 NOT NULL",
            "rvCalculTotalHeures SMALLINT DEFAULT 2 NOT NULL",
            "rvTypeRevenu SMALLINT DEFAULT 1 NOT NULL",
            "rvNote " + v(500)};
}

Instructions etapeLocations() {
    Instructions i = creerTable("Locations", "loNoSeq", colonnesLocations("lo"), Motif::B);
    i << creerTable("LogAjoutLocations", "lgNoSeq", colonnesLocations("lg"), Motif::B);
    i << ajout("Vehicules", "veAchatLocation", "SMALLINT DEFAULT 1 NOT NULL")
      << ajout("Vehicules", "veNbreJoursEntreTransactLoc", "SMALLINT DEFAULT 30 NOT NULL")
      << ajout("Vehicules", "veAjoutAutoTransactLoc", "SMALLINT DEFAULT 0 NOT NULL")
      << ajout("Vehicules", "veTransactLocAPartirDe", "DATE")
      << ajout("Vehicules", "veTransactLocJusqua", "DATE")
      << ajout("Vehicules", "veTransactLocIndefiniement", "SMALLINT DEFAULT 0 NOT NULL")
      << ajout("Vehicules", "veTransactLocMontantDefaut", "NUMERIC(18,4) DEFAULT 0 NOT NULL")
      << ajout("Vehicules", "veTransactLocRefDefaut", v(25))
      << ajout("Vehicules", "veTransactLocNoteDefaut", v(250));
    return i;
}

} // namespace

QList<EtapeMiseAJour> EtapesMiseAJour(const QString& cheminApplication) {
    QList<EtapeMiseAJour> e;
    const QString flag = QStringLiteral("SMALLINT DEFAULT 1 NOT NULL");

    EtapeMiseAJour u1{"U1", "SELECT * FROM Pieces", {}, InventaireSchema::table("Pieces"), {}};
    u1.instructions << creerTable("Pieces", "piNoSeq",
                                  {"piNoSeq BIGINT NOT NULL", "piNumero " + v(250), "piDescription " + v(250),
                                   "piCout NUMERIC(15,2) DEFAULT 0 NOT NULL",
                                   "piNoFourn BIGINT DEFAULT 0 NOT NULL", "piManufacturier " + v(100),
                                   "piNote " + v(500)},
                                  Motif::A)
                    << creerTable("DetailReparation", "drNoSeq", colonnesLignesFrais("dr", "NoReparation"),
                                  Motif::A);
    u1.exemples << ExemplesPieces() << ExemplesDetailReparation();
    e << u1;

    EtapeMiseAJour u2{"U2", "SELECT * FROM Usagers", {}, InventaireSchema::table("Usagers"), {}};
    u2.instructions << creerTable("Usagers", "usNoSeq",
                                  {"usNoSeq INTEGER NOT NULL", "usPrenom " + v(25), "usNom " + v(25),
                                   "usUsername " + v(25), "usPassword " + v(25),
                                   "usNiveauAcces INTEGER DEFAULT 0 NOT NULL", "usNoUsager " + v(10)},
                                  Motif::A)
                    << creerTable("NiveauxAcces", "naNoSeq", colonnesNiveauxAcces(), Motif::A)
                    << ajout("ReglesCompil", "RCACTIVERSECURITYFEATURES", "SMALLINT DEFAULT 0 NOT NULL")
                    << ajout("ReglesCompil", "RCMOTPASSEADMIN", "VARCHAR(25) DEFAULT '' NOT NULL")
                    << ajout("ReglesCompil", "RCSECURITEACTIVE", "SMALLINT DEFAULT 0 NOT NULL");
    // The levels first: the users point at them.
    u2.exemples << ExemplesNiveauxAcces() << ExemplesUsagers();
    e << u2;

    e << EtapeMiseAJour{"U3",
                        "SELECT peVille FROM PleinsEssence",
                        {ajout("PleinsEssence", "peProvEtat", "VARCHAR(50) Default '' NOT NULL"),
                         ajout("PleinsEssence", "peVille", "VARCHAR(50) Default '' NOT NULL"),
                         ajout("Fournisseurs", "foProvEtat", "VARCHAR(50) Default '' NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U4",
                        "SELECT peDate2 FROM PleinsEssence",
                        {ajout("PleinsEssence", "PEDATE2", "DATE"), ajout("PneusAchat", "PADATE2", "DATE"),
                         ajout("AutresFrais", "AFDATE2", "DATE"), ajout("Reparations", "REDATE2", "DATE"),
                         ajout("ChangementsHuile", "CHDATE2", "DATE")},
                        {},
                        {}};

    EtapeMiseAJour u5{
        "U5", "SELECT ugNoSeq FROM UsagersGroupes", {}, InventaireSchema::table("UsagersGroupes"), {}};
    u5.instructions
        << creerTable("UsagersGroupes", "ugNoSeq",
                      {"ugNoSeq INTEGER NOT NULL", "ugNoGroupe INTEGER DEFAULT 0 NOT NULL",
                       "ugNoUsager INTEGER DEFAULT 0 NOT NULL"},
                      Motif::A)
        << ajout("Usagers", "usAccesGroupes", flag)
        << ajout("ServicesVehicules", "SVCHANGEMENTHUILE", "SMALLINT DEFAULT 0 NOT NULL")
        << InstructionMiseAJour{
               "UPDATE ServicesVehicules SET svChangementHuile = 1 WHERE svDescrService = 'Change oil'",
               {},
               InventaireSchema::colonne("ServicesVehicules", "svChangementHuile")};
    u5.exemples << ExemplesGroupesVehicules();
    e << u5;

    EtapeMiseAJour u6{"U6", "SELECT naCanCreateGroupesVehicules FROM NiveauxAcces", {}, {}, {}};
    for (const char* droit :
         {"naCanCreateGroupesVehicules", "naCanEditGroupesVehicules", "naCanDeleteGroupesVehicules",
          "naCanCreateSuppliers", "naCanEditSuppliers", "naCanDeleteSuppliers"})
        u6.instructions << ajout("NiveauxAcces", droit, flag);
    e << u6;

    EtapeMiseAJour u7{
        "U7", "SELECT paOdometre FROM PneusAchat", {ajout("PneusAchat", "paOdometre", "INT")}, {}, {}};
    u7.instructions << creerTable("DetailChHuile", "dcNoSeq", colonnesLignesFrais("dc", "NoChHuile"),
                                  Motif::A);
    e << u7;

    EtapeMiseAJour u8{"U8", "SELECT clNoSeq FROM Clients", {}, InventaireSchema::table("Clients"), {}};
    u8.instructions << creerTable("Clients", "clNoSeq", colonnesClients(), Motif::A)
                    << ajout("Vehicules", "veTauxHoraireFacturation", "NUMERIC(18,4) DEFAULT 0 NOT NULL")
                    << creerTable("Revenus", "rvNoSeq", colonnesRevenus(), Motif::A)
                    << ajout("REVENUS", "rvOdometre", "INTEGER")
                    << ajout("REVENUS", "rvDateAutreType", "DATE DEFAULT '01.01.1901' NOT NULL")
                    << ajout("Vehicules", "veLectureOdometreEn", flag)
                    << ajout("ListeServices", "lsLectureOdometreEn", flag)
                    << ajout("ServicesVehicules", "svLectureOdometreEn", flag);
    for (const auto& [table, colonne] : QList<QPair<QString, QString>>{{"Vehicules", "veOdoAchat"},
                                                                       {"Reparations", "reOdometre"},
                                                                       {"ChangementsHuile", "chOdometre"},
                                                                       {"AutresFrais", "afOdometre"},
                                                                       {"Revenus", "rvOdometre"},
                                                                       {"PneusAchat", "paOdometre"},
                                                                       {"PleinsEssence", "peOdometre"},
                                                                       {"ReleveOdometre", "roOdometre"}})
        u8.instructions << versNumeric10_2(table, colonne);
    u8.exemples << ExempleClient();
    e << u8;

    e << EtapeMiseAJour{"U9",
                        "SELECT veNumero2 FROM Vehicules",
                        {ajout("Vehicules", "veNumero2", "VARCHAR(25) DEFAULT '' NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U10",
                        "SELECT rsDate FROM RevenusSimple",
                        creerTable("RevenusSimple", "rsNoSeq",
                                   {"rsNoSeq INTEGER NOT NULL", "rsDate DATE NOT NULL",
                                    "rsMontant NUMERIC(15,2) DEFAULT 0 NOT NULL", "rsDescription " + v(250),
                                    "rsRef " + v(50), "rsNoVehicule INTEGER DEFAULT 0 NOT NULL"},
                                   Motif::B),
                        {},
                        {}};
    e << EtapeMiseAJour{"U11",
                        "SELECT veDep_DPN FROM Vehicules",
                        {ajout("Vehicules", "veDep_DPN", "NUMERIC(18,4) DEFAULT 0 NOT NULL"),
                         ajout("Vehicules", "VEDEP_R", "NUMERIC(18,4) DEFAULT 0 NOT NULL"),
                         ajout("Vehicules", "VEDEP_N", "NUMERIC(18,4) DEFAULT 1 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U12",
                        "SELECT piQteEnMain FROM Pieces",
                        {ajout("Pieces", "piQteEnMain", "NUMERIC(18,4) DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    // U14 repeats U13 for the databases that have the lease tables but not
    // the vehicle columns.
    e << EtapeMiseAJour{"U13", "SELECT loNoSeq FROM Locations", etapeLocations(), {}, {}};
    e << EtapeMiseAJour{"U14", "SELECT veAchatLocation FROM Vehicules", etapeLocations(), {}, {}};

    EtapeMiseAJour u15{"U15", "SELECT coNoSeq FROM Conducteurs", {}, {}, {}};
    u15.instructions << creerTable("Conducteurs", "coNoSeq", colonnesConducteurs, Motif::B)
                     << creerTable("Accidents", "acNoSeq",
                                   {"acNoSeq INTEGER NOT NULL", "acNoConducteur INTEGER NOT NULL",
                                    "acDate DATE", "acNote " + v(500), "acREF1 " + v(50)},
                                   Motif::B);
    e << u15;
    e << EtapeMiseAJour{"U16",
                        "SELECT dpvNoSeq FROM DetailPiecesVE",
                        creerTable("DetailPiecesVE", "dpvNoSeq",
                                   {"dpvNoSeq INTEGER NOT NULL", "dpvNoVE INTEGER DEFAULT 0 NOT NULL",
                                    "dpvNoPieces INTEGER DEFAULT 0 NOT NULL"},
                                   Motif::B),
                        {},
                        {}};
    e << EtapeMiseAJour{
        "U17",
        "SELECT veDateAssurance FROM Vehicules",
        {ajout("Vehicules", "veDateAssurance", "DATE"), ajout("Vehicules", "veDateExpireAssurance", "DATE")},
        {},
        {}};

    EtapeMiseAJour u18{"U18",
                       "SELECT acNoVehicule FROM Accidents",
                       {ajout("Accidents", "acNoVehicule", "INTEGER DEFAULT 0 NOT NULL")},
                       InventaireSchema::colonne("Accidents", "acNoVehicule"),
                       ExemplesConducteurs(cheminApplication)};
    for (const char* droit :
         {"naCanSeeRapports", "naCanCreateConducteurs", "naCanEditConducteurs", "naCanDeleteConducteurs"})
        u18.instructions << ajout("NiveauxAcces", droit, flag);
    e << u18;

    EtapeMiseAJour u19{"U19", "SELECT moNoSeq FROM Mouvements", {}, {}, {}};
    u19.instructions
        << creerTable("Mouvements", "moNoSeq",
                      {"moNoSeq INTEGER NOT NULL", "moNoChefMission INTEGER DEFAULT 0 NOT NULL",
                       "moNoConducteur INTEGER DEFAULT 0 NOT NULL", "moNoVehicule INTEGER DEFAULT 0 NOT NULL",
                       "moEquipe " + v(50), "moDateHeureDepart TIMESTAMP", "moDateHeureArrive TIMESTAMP",
                       "moOdoDepart NUMERIC(10,2) DEFAULT 0 NOT NULL",
                       "moOdoArrive NUMERIC(10,2) DEFAULT 0 NOT NULL", "moServiceDemandeur " + v(100),
                       "moDestination " + v(100), "moObservations " + v(500)},
                      Motif::B)
        << creerTable("ChefsMission", "cmNoSeq", {"cmNoSeq INTEGER NOT NULL", "cmNom " + v(100)}, Motif::B);
    e << u19;
    e << EtapeMiseAJour{
        "U20",
        "SELECT vcNoSeq FROM VEHICULESCONDUITS",
        creerTable("VehiculesConduits", "vcNoSeq",
                   {"vcNoSeq INTEGER NOT NULL", "vcNoConducteur INTEGER DEFAULT 0 NOT NULL",
                    "vcNoVehicule INTEGER DEFAULT 0 NOT NULL", "vcNote " + v(500), "vcDateDebut TIMESTAMP",
                    "vcDateFin TIMESTAMP", "vcOdoDebut NUMERIC(10,2) DEFAULT 0 NOT NULL",
                    "vcOdoFin NUMERIC(10,2) DEFAULT 0 NOT NULL"},
                   Motif::B),
        {},
        {}};
    e << EtapeMiseAJour{"U21",
                        "SELECT veDateVisiteTechnique FROM Vehicules",
                        {ajout("Vehicules", "veDateVisiteTechnique", "DATE"),
                         ajout("Vehicules", "veDateExpireVisiteTechnique", "DATE"),
                         ajout("Vehicules", "veVisiteTechnique", "VARCHAR(100) DEFAULT '' NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U22",
                        "SELECT paTireID FROM PneusAchat",
                        {ajout("PneusAchat", "paTireID", "VARCHAR(100) DEFAULT '' NOT NULL"),
                         ajout("PneusAchat", "paPosition", "VARCHAR(100) DEFAULT '' NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U23",
                        "SELECT peKLPumped FROM PleinsEssence",
                        {ajout("PleinsEssence", "peKLPumped", "NUMERIC(18,2) DEFAULT 0 NOT NULL"),
                         ajout("PleinsEssence", "peFuelUsed", "NUMERIC(10,2) DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U24",
                        "SELECT roIncoherent FROM ReleveOdometre",
                        {ajout("ReleveOdometre", "roIncoherent", "SMALLINT DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U25",
                        "SELECT veNoConducteurs FROM Vehicules",
                        {ajout("Vehicules", "veNoConducteurs", "INT DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U26",
                        "SELECT veOPT04Mois FROM Vehicules",
                        {ajout("Vehicules", "veOPT04Mois", "INT DEFAULT 0 NOT NULL"),
                         ajout("Vehicules", "veOPT04Km", "INT DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U27",
                        "SELECT rcNePasAfficherDecimales FROM ReglesCompil",
                        {ajout("ReglesCompil", "rcNePasAfficherDecimales", "SMALLINT DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{"U28",
                        "SELECT vcHeuresConduites FROM VehiculesConduits",
                        {ajout("VehiculesConduits", "vcHeuresConduites", "NUMERIC(18,2) DEFAULT 0 NOT NULL"),
                         ajout("VehiculesConduits", "vcOdometre", "INT DEFAULT 0 NOT NULL")},
                        {},
                        {}};
    e << EtapeMiseAJour{
        "U29",
        "SELECT shNoSeq FROM ServiceHistory",
        creerTable("ServiceHistory", "shNoSeq",
                   {"shNoSeq INTEGER NOT NULL", "shNoVehicule INTEGER DEFAULT 0 NOT NULL",
                    "shDescrService " + v(250), "shDate DATE", "shOdometre NUMERIC(10,2) DEFAULT 0 NOT NULL",
                    "shNote " + v(250), "shNoTechnicien INTEGER DEFAULT 0 NOT NULL"},
                   Motif::B),
        {},
        {}};
    e << EtapeMiseAJour{"U30",
                        "SELECT coRefExamenSante FROM Conducteurs",
                        {ajout("Conducteurs", "CORefExamenSante", "VARCHAR(50) DEFAULT '' NOT NULL"),
                         ajout("Conducteurs", "CODATEEXPIREExamenSante", "DATE")},
                        {},
                        {}};
    return e;
}

EtapeMiseAJour EtapeIndexListes() {
    const QList<QPair<QString, QString>> colonnes{
        {"DetailGroupeVE", "dgvNoVehicule"},
        {"ReleveOdometre", "roNoVehicule"},
        {"Avertissements", "avNoVehicule"},
        {"MaintenancePreventive", "mpNoVehicule"},
        {"ServicesVehicules", "svNoVehicule"},
        {"PleinsEssence", "peNoVehicule"},
        {"ChangementsHuile", "chNoVehicule"},
        {"Reparations", "reNoVehicule"},
        {"PneusAchat", "paNoVehicule"},
        {"AutresFrais", "afNoVehicule"},
        {"Locations", "loNoVehicule"},
        {"LogAjoutLocations", "lgNoVehicule"},
        {"Revenus", "rvNoVehicule"},
        {"RevenusSimple", "rsNoVehicule"},
        {"Accidents", "acNoVehicule"},
        {"Mouvements", "moNoVehicule"},
        {"VehiculesConduits", "vcNoVehicule"},
        {"ServiceHistory", "shNoVehicule"},
        {"DetailPiecesVE", "dpvNoVE"},
        {"ReleveOdometre", "roDate"},
        {"PleinsEssence", "peDate"},
        {"ChangementsHuile", "chDate"},
        {"Reparations", "reDate"},
        {"PneusAchat", "paDate"},
        {"AutresFrais", "afDate"},
        {"Revenus", "rvDebutLocation"},
        {"RevenusSimple", "rsDate"},
        // The vehicle window colours the vehicles with a faulty reading: few
        // readings are, and the index finds them without reading the others.
        {"ReleveOdometre", "roIncoherent"},
    };
    // The probe always succeeds: the step runs for whichever index is missing.
    EtapeMiseAJour e{"IX", "SELECT 1 FROM RDB$DATABASE", {}, {}, {}};
    for (const auto& [table, colonne] : colonnes) {
        QString nom = QStringLiteral("IX_%1_%2").arg(table, colonne);
        if (nom.size() > 31) nom = QStringLiteral("IX_") + colonne;
        e.instructions << InstructionMiseAJour{
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(nom, table, colonne),
            InventaireSchema::index(nom),
            {}};
    }
    // A list read a page at a time orders its rows by its column and then
    // by key, so that rows of one date keep their order from one page to the
    // next. These indexes give the long lists' date orders, both ways, their
    // first page and the rows on either side of any record without sorting
    // every row.
    const QList<QPair<QString, QString>> ordresListes{
        {"ReleveOdometre", "ro"}, {"PleinsEssence", "pe"}, {"ChangementsHuile", "ch"},
        {"Reparations", "re"},    {"PneusAchat", "pa"},    {"AutresFrais", "af"},
        {"Revenus", "rv"},        {"RevenusSimple", "rs"},
    };
    for (const auto& [table, p] : ordresListes) {
        const QString date =
            p == QLatin1String("rv") ? QStringLiteral("rvDebutLocation") : p + QStringLiteral("Date");
        for (const bool descendant : {false, true}) {
            const QString nom = QStringLiteral("IX_%1_Liste%2").arg(table, descendant ? "D" : "");
            e.instructions << InstructionMiseAJour{
                QStringLiteral("CREATE %1INDEX %2 ON %3 (%4, %5NoSeq)")
                    .arg(descendant ? QStringLiteral("DESCENDING ") : QString(), nom, table, date, p),
                InventaireSchema::index(nom),
                {}};
        }
    }
    // Each vehicle's latest reading (latest date, then the one added last),
    // found by walking this index backwards instead of sorting its readings.
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE DESCENDING INDEX IX_ReleveOdometre_Dernier ON ReleveOdometre"
                       " (roNoVehicule, roDate, roNoSeq)"),
        InventaireSchema::index(QStringLiteral("IX_ReleveOdometre_Dernier")),
        {}};
    // The reading a fill-up, repair or other record owns, found by its owner
    // when the record is saved or deleted, without reading every reading.
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE INDEX IX_ReleveOdometre_Proprietaire ON ReleveOdometre (roProvNoSeq, roProv)"),
        InventaireSchema::index(QStringLiteral("IX_ReleveOdometre_Proprietaire")),
        {}};
    // The rows that hang from one record, found by that record's key as it is
    // saved or deleted (a block delete runs these once per record): the cost
    // lines of an oil change or repair, the lines and vehicles that name a
    // part, the movements, driving periods and accidents of a driver, the
    // movements of a mission chief, the members of a vehicle group.
    const QList<QPair<QString, QString>> proprietaires{
        {"DetailChHuile", "dcNoChHuile"},        {"DetailReparation", "drNoReparation"},
        {"DetailChHuile", "dcNoPiece"},          {"DetailReparation", "drNoPiece"},
        {"DetailPiecesVE", "dpvNoPieces"},       {"Mouvements", "moNoConducteur"},
        {"VehiculesConduits", "vcNoConducteur"}, {"Accidents", "acNoConducteur"},
        {"Mouvements", "moNoChefMission"},       {"DetailGroupeVE", "dgvNoGroupeVE"},
    };
    for (const auto& [table, colonne] : proprietaires) {
        const QString nom = QStringLiteral("IX_") + colonne;
        e.instructions << InstructionMiseAJour{
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(nom, table, colonne),
            InventaireSchema::index(nom),
            {}};
    }
    return e;
}

EtapeMiseAJour EtapeIdentiteBase() {
    const QString sequence = InventaireSchema::generateur(SequenceIdentiteBase);
    EtapeMiseAJour e{"ID", "SELECT 1 FROM RDB$DATABASE", {}, {}, {}};
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE SEQUENCE %1").arg(SequenceIdentiteBase), sequence, {}};
    // A step from 1 to 2^40, only where this run created the sequence; an
    // executed block moves it at once (a SELECT would only when its row is read).
    e.instructions << InstructionMiseAJour{
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE n BIGINT; BEGIN n = GEN_ID(%1, CAST(RAND() * 1099511627775 AS "
            "BIGINT) + 1); END")
            .arg(SequenceIdentiteBase),
        {},
        sequence};
    return e;
}

EtapeMiseAJour EtapeMarquesEcriture() {
    EtapeMiseAJour e{"MQ", "SELECT 1 FROM RDB$DATABASE", {}, {}, {}};
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE TABLE MarquesEcriture (meNo BIGINT NOT NULL PRIMARY KEY)"),
        InventaireSchema::table(QStringLiteral("MarquesEcriture")),
        {}};
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE SEQUENCE GEN_MarquesEcriture"),
        InventaireSchema::generateur(QStringLiteral("GEN_MarquesEcriture")),
        {}};
    // The mark is left as the transaction commits, so that it carries the
    // number of the commit rather than of the first write, and a transaction
    // undone leaves none: every row written notes it in the transaction, and
    // the database's commit trigger leaves the mark. But the engine reads the
    // database's triggers as a connection opens: one opened before them (a
    // workstation of an earlier version, the one upgrading, a tool left open)
    // would never leave a mark. The connect trigger tells a connection that
    // has them from one that has not; one that has not leaves its mark with
    // its first write, numbered then, so that it may show later than younger
    // ones, which readers allow for (core/MarqueEcriture.h). A statement
    // undone takes its mark with it but not the context variable: the mark is
    // looked up again at each write. The note is set as well, for a connection
    // opened under the earlier triggers, which has the commit trigger alone.
    // The triggers keep their earlier names: a workstation of the earlier
    // version finds them there and makes none of its own.
    QStringList tables{QStringLiteral("ReglesCompil")};
    for (const TableAvecCle& t : TablesAvecCle())
        tables << t.table;
    for (const QString& table : std::as_const(tables)) {
        const QString nom = QStringLiteral("MQ_") + table;
        e.instructions << InstructionMiseAJour{
            QStringLiteral(
                "CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 32000 AS"
                " DECLARE n BIGINT; DECLARE r INTEGER; BEGIN"
                " IF (RDB$GET_CONTEXT('USER_SESSION', '%4') IS NOT NULL) THEN BEGIN"
                "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', '%3') IS NULL) THEN"
                "   r = RDB$SET_CONTEXT('USER_TRANSACTION', '%3', '1');"
                " END ELSE BEGIN"
                "  IF (NOT EXISTS (SELECT 1 FROM MarquesEcriture WHERE meNo ="
                "   CAST(RDB$GET_CONTEXT('USER_TRANSACTION', '%5') AS BIGINT))) THEN BEGIN"
                "   INSERT INTO MarquesEcriture (meNo) VALUES (NEXT VALUE FOR GEN_MarquesEcriture)"
                "    RETURNING meNo INTO n;"
                "   r = RDB$SET_CONTEXT('USER_TRANSACTION', '%5', n);"
                "   r = RDB$SET_CONTEXT('USER_TRANSACTION', '%3', '1');"
                "  END"
                " END END")
                .arg(nom, table, QLatin1String(VariableEcriture), QLatin1String(VariableValidation),
                     QLatin1String(VariableMarque)),
            InventaireSchema::declencheurUtilise(nom, QStringLiteral("MarquesEcriture")),
            {}};
    }
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE TRIGGER MQ_Validation ACTIVE ON TRANSACTION COMMIT POSITION 32000 AS BEGIN"
                       " IF (RDB$GET_CONTEXT('USER_TRANSACTION', '%1') IS NOT NULL) THEN"
                       " INSERT INTO MarquesEcriture (meNo) VALUES (NEXT VALUE FOR GEN_MarquesEcriture); END")
            .arg(QLatin1String(VariableEcriture)),
        InventaireSchema::declencheur(QStringLiteral("MQ_Validation")),
        {}};
    // Made after the commit trigger: a connection that ran it has that one too.
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE TRIGGER MQ_Connexion ACTIVE ON CONNECT POSITION 32000 AS DECLARE r INTEGER;"
                       " BEGIN r = RDB$SET_CONTEXT('USER_SESSION', '%1', '1'); END")
            .arg(QLatin1String(VariableValidation)),
        InventaireSchema::declencheur(QStringLiteral("MQ_Connexion")),
        {}};
    return e;
}

const QList<TableAvecCle>& TablesAvecCle() {
    static const QList<TableAvecCle> tables = [] {
        QList<TableAvecCle> t;
        const QList<QPair<QString, QString>> cles{
            {"Vehicules", "veNoSeq"},         {"GroupeVehicules", "gvNoSeq"},
            {"DetailGroupeVE", "dgvNoSeq"},   {"ReleveOdometre", "roNoSeq"},
            {"Avertissements", "avNoSeq"},    {"MaintenancePreventive", "mpNoSeq"},
            {"Mouvements", "moNoSeq"},        {"Locations", "loNoSeq"},
            {"LogAjoutLocations", "lgNoSeq"}, {"Accidents", "acNoSeq"},
            {"VehiculesConduits", "vcNoSeq"}, {"ServiceHistory", "shNoSeq"},
            {"Conducteurs", "coNoSeq"},       {"ChefsMission", "cmNoSeq"},
            {"Fournisseurs", "foNoSeq"},      {"Pieces", "piNoSeq"},
            {"DetailPiecesVE", "dpvNoSeq"},   {"ListeServices", "lsNoSeq"},
            {"ServicesVehicules", "svNoSeq"}, {"PleinsEssence", "peNoSeq"},
            {"ChangementsHuile", "chNoSeq"},  {"DetailChHuile", "dcNoSeq"},
            {"Reparations", "reNoSeq"},       {"DetailReparation", "drNoSeq"},
            {"PneusAchat", "paNoSeq"},        {"AutresFrais", "afNoSeq"},
            {"Clients", "clNoSeq"},           {"Revenus", "rvNoSeq"},
            {"RevenusSimple", "rsNoSeq"},     {"Usagers", "usNoSeq"},
            {"NiveauxAcces", "naNoSeq"},      {"UsagersGroupes", "ugNoSeq"}};
        for (const auto& [table, cle] : cles)
            t << TableAvecCle{table, cle, "GEN_" + table.toUpper() + "_ID"};
        return t;
    }();
    return tables;
}

EtapeMiseAJour EtapeOdometresAchatVides() {
    EtapeMiseAJour e{"OA", "SELECT 1 FROM RDB$DATABASE", {}, {}, {}};
    // The vehicles at 0 and the purchase readings are each read once and
    // sorted together, then the vehicles found are reached by their key: a
    // lookup of the readings per vehicle would read every reading again
    // for each one.
    e.instructions << InstructionMiseAJour{
        QStringLiteral("MERGE INTO Vehicules USING (SELECT cle FROM"
                       " (SELECT veNoSeq AS cle, 0 AS releve FROM Vehicules WHERE veOdoAchat = 0"
                       " UNION ALL SELECT roProvNoSeq, 1 FROM ReleveOdometre WHERE roProv = 'VE') d"
                       " GROUP BY cle HAVING MAX(releve) = 0) s ON veNoSeq = s.cle"
                       " WHEN MATCHED THEN UPDATE SET veOdoAchat = NULL"),
        {},
        {}};
    e.instructions << InstructionMiseAJour{
        QStringLiteral("CREATE SEQUENCE %1").arg(QLatin1String(SequenceOdometresAchatVides)),
        InventaireSchema::generateur(QLatin1String(SequenceOdometresAchatVides)),
        {}};
    return e;
}

EtapeMiseAJour EtapeIndexRecherches() {
    const QList<QPair<QString, QString>> colonnes{
        {"PleinsEssence", "peNoFournisseur"},
        {"ChangementsHuile", "chNoFournisseur"},
        {"Reparations", "reNoFournisseur"},
        {"PneusAchat", "paNoFournisseur"},
        {"AutresFrais", "afNoFournisseur"},
        {"Revenus", "rvNoClient"},
        {"Pieces", "piNoFourn"},
    };
    // The probe always succeeds: the step runs for whichever index is missing.
    EtapeMiseAJour e{"IR", "SELECT 1 FROM RDB$DATABASE", {}, {}, {}};
    for (const auto& [table, colonne] : colonnes) {
        const QString nom = QStringLiteral("IX_") + colonne;
        e.instructions << InstructionMiseAJour{
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(nom, table, colonne),
            InventaireSchema::index(nom),
            {}};
    }
    return e;
}

EtapeMiseAJour EtapeIndexTextesRecherches() {
    // A box on a column of the list's own table that leaves few rows finds
    // them by the upper-cased column, as the box compares it; the rows it
    // keeps are then taken in the list's order without reading the others.
    QList<QPair<QString, QString>> colonnes{
        {"PleinsEssence", "peNoFacture"}, {"ChangementsHuile", "chNoFacture"}, {"Reparations", "reNoFacture"},
        {"PneusAchat", "paNoFacture"},    {"AutresFrais", "afNoFacture"},      {"Revenus", "rvNoFacture"},
        {"Pieces", "piNumero"},
    };
    // A box on a column of a joined table (a vehicle's make, model, year or
    // number, a supplier's or client's name) finds the rows of that table it
    // keeps the same way, for the searches that start from them.
    for (const ColonneIndexee& c : ColonnesRechercheIndexees())
        colonnes << QPair<QString, QString>{QLatin1String(c.table), QLatin1String(c.colonne)};
    EtapeMiseAJour e{"IT", "SELECT 1 FROM RDB$DATABASE", {}, {}, {}};
    for (const auto& [table, colonne] : colonnes) {
        const QString nom = NomIndexMajuscules(colonne);
        e.instructions << InstructionMiseAJour{
            QStringLiteral("CREATE INDEX %1 ON %2 COMPUTED BY (UPPER(%3))").arg(nom, table, colonne),
            InventaireSchema::index(nom),
            {}};
    }
    // The parts list is ordered by part number, both ways, then by key: its
    // pages are read along these indexes instead of sorting every part. The
    // engine holds a key of at most about a quarter page: a number of 250
    // characters of up to four bytes followed by the key needs more than the
    // 1,015 bytes of a 4096-byte page, so such a database sorts its parts.
    // No shorter form would do: an index on part of the number cannot give
    // the list its order.
    for (const bool descendant : {false, true}) {
        const QString nom = QStringLiteral("IX_Pieces_Liste%1").arg(descendant ? "D" : "");
        e.instructions << InstructionMiseAJour{
            QStringLiteral("CREATE %1INDEX %2 ON Pieces (piNumero, piNoSeq)")
                .arg(descendant ? QStringLiteral("DESCENDING ") : QString(), nom),
            InventaireSchema::index(nom),
            {},
            8192};
    }
    return e;
}
