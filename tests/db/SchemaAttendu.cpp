/*
 * Holds the expected schema as data: for each table, its name, key column, trigger name and a
 * block of column lines. The same block serves two states of the database, because each line
 * starts with the step that brings the column in. ColonnesAttendues either keeps the base lines
 * alone or takes them all, drops the step and picks the type for that state. DifferenceSchema then
 * compares the result with the live database. A column added to or altered in the real schema
 * therefore needs the matching line changed here, in the right position.
 */
#include "SchemaAttendu.h"

// The list is built on the first call and kept until the program ends, so later calls cost nothing
// and share the same constant data. Initialisation of a local static is thread-safe in C++. The
// order of the tables does not affect whether the schemas match, since their names are sorted
// before being compared, but it decides which table's column difference is reported first. Within
// a table the order of the lines does matter: they are compared one by one with the columns in
// position order, so a new column goes where the database places it, which for an added one is
// normally the end.
const QList<TableAttendue>& SchemaAttendu() {
    // Types must be spelt as nomType writes them, so DECIMAL(18,4) would not match a column read
    // back as NUMERIC(18,4). Defaults keep their SQL quotes, and a line without one ends at N or
    // NN. The raw strings allow quotes and parentheses unescaped, and the line break after the
    // opening is dropped by the split. In ReleveOdometre, the base state has 7 columns with
    // roOdometre as INTEGER, and the upgraded one has 8, with roOdometre as NUMERIC(10,2) and
    // roIncoherent added. The MQ step counts like any other that is not base: present in the whole
    // schema, absent from the base one.
    static const QList<TableAttendue> tables{
        {"ReglesCompil", "", "", R"(
base rcUniteDist VARCHAR(5) NN
base rcUniteVol VARCHAR(5) NN
base rcUniteDevise VARCHAR(5) NN
U2 rcActiverSecurityFeatures SMALLINT NN 0
U2 rcMotPasseAdmin VARCHAR(128) NN ''
U2 rcSecuriteActive SMALLINT NN 0
U27 rcNePasAfficherDecimales SMALLINT NN 0)"},
        {"Vehicules", "veNoSeq", "VEHICULES_BI0", R"(
base veNoSeq INTEGER NN
base veNoSerie VARCHAR(100) NN ''
base veModele VARCHAR(100) NN ''
base veFabricant VARCHAR(100) NN ''
base veType VARCHAR(100) NN ''
base veImmatriculation VARCHAR(15) NN ''
base vePrenomConducteur1 VARCHAR(50) NN ''
base veNomConducteur1 VARCHAR(50) NN ''
base vePhotoConducteur1 VARCHAR(500) NN ''
base veNoteConducteur1 VARCHAR(500) NN ''
base vePrenomConducteur2 VARCHAR(50) NN ''
base veNomConducteur2 VARCHAR(50) NN ''
base vePhotoConducteur2 VARCHAR(500) NN ''
base veNoteConducteur2 VARCHAR(500) NN ''
base vePrenomConducteur3 VARCHAR(50) NN ''
base veNomConducteur3 VARCHAR(50) NN ''
base vePhotoConducteur3 VARCHAR(500) NN ''
base veNoteConducteur3 VARCHAR(500) NN ''
base veAnneeFabrication VARCHAR(4) NN ''
base veDateAchat DATE N
base veCoutAchat NUMERIC(18,4) N
base veOdoAchat NUMERIC(10,2)/INTEGER N
base veNoteAchat VARCHAR(500) NN ''
base veAssureur VARCHAR(100) NN ''
base veCIEAssurance VARCHAR(100) NN ''
base veNoteAssurance VARCHAR(500) NN ''
base veNoFournisseur INTEGER NN 0
base veCarburant SMALLINT NN 1
base vePhoto10 VARCHAR(500) NN ''
base vePhoto9 VARCHAR(500) NN ''
base vePhoto8 VARCHAR(500) NN ''
base vePhoto7 VARCHAR(500) NN ''
base vePhoto6 VARCHAR(500) NN ''
base vePhoto5 VARCHAR(500) NN ''
base vePhoto4 VARCHAR(500) NN ''
base vePhoto3 VARCHAR(500) NN ''
base vePhoto2 VARCHAR(500) NN ''
base vePhoto1 VARCHAR(500) NN ''
base veNote VARCHAR(500) NN ''
base veInactif SMALLINT NN 0
base veNumero INTEGER NN 0
U8 veTauxHoraireFacturation NUMERIC(18,4) NN 0
U8 veLectureOdometreEn SMALLINT NN 1
U9 veNumero2 VARCHAR(25) NN ''
U11 veDep_DPN NUMERIC(18,4) NN 0
U11 veDep_R NUMERIC(18,4) NN 0
U11 veDep_N NUMERIC(18,4) NN 1
U13 veAchatLocation SMALLINT NN 1
U13 veNbreJoursEntreTransactLoc SMALLINT NN 30
U13 veAjoutAutoTransactLoc SMALLINT NN 0
U13 veTransactLocAPartirDe DATE N
U13 veTransactLocJusqua DATE N
U13 veTransactLocIndefiniement SMALLINT NN 0
U13 veTransactLocMontantDefaut NUMERIC(18,4) NN 0
U13 veTransactLocRefDefaut VARCHAR(25) NN ''
U13 veTransactLocNoteDefaut VARCHAR(250) NN ''
U17 veDateAssurance DATE N
U17 veDateExpireAssurance DATE N
U21 veDateVisiteTechnique DATE N
U21 veDateExpireVisiteTechnique DATE N
U21 veVisiteTechnique VARCHAR(100) NN ''
U25 veNoConducteurs INTEGER NN 0
U26 veOPT04Mois INTEGER NN 0
U26 veOPT04Km INTEGER NN 0)"},
        {"GroupeVehicules", "gvNoSeq", "GROUPEVEHICULES_BI0", R"(
base gvNoSeq INTEGER NN
base gvCode VARCHAR(25) NN ''
base gvDescription VARCHAR(250) NN ''
base gvNote VARCHAR(500) NN '')"},
        {"DetailGroupeVE", "dgvNoSeq", "DETAILGROUPEVE_BI0", R"(
base dgvNoSeq INTEGER NN
base dgvNoGroupeVE INTEGER NN 0
base dgvNoVehicule INTEGER NN 0)"},
        {"ReleveOdometre", "roNoSeq", "RELEVEODOMETRE_BI0", R"(
base roNoSeq INTEGER NN
base roNoVehicule INTEGER NN 0
base roDate DATE N
base roKM INTEGER NN 0
base roOdometre NUMERIC(10,2)/INTEGER N
base roProv VARCHAR(5) N
base roProvNoSeq INTEGER N
U24 roIncoherent SMALLINT NN 0)"},
        {"Avertissements", "avNoSeq", "AVERTISSEMENTS_BI0", R"(
base avNoSeq INTEGER NN
base avNoVehicule INTEGER NN 0
base avDate DATE N
base avType SMALLINT NN 1
base avImportance SMALLINT NN 1
base avDescrAv VARCHAR(250) N ''
base avNote VARCHAR(250) N '')"},
        {"MaintenancePreventive", "mpNoSeq", "MAINTENANCEPREVENTIVE_BI0", R"(
base mpNoSeq INTEGER NN
base mpNoVehicule INTEGER NN 0
base mpDateCreation DATE NN
base mpDateMaintenance DATE N
base mpAFaire VARCHAR(250) N
base mpKmMaintenance INTEGER N)"},
        {"Mouvements", "moNoSeq", "MOUVEMENTS_BI", R"(
U19 moNoSeq INTEGER NN
U19 moNoChefMission INTEGER NN 0
U19 moNoConducteur INTEGER NN 0
U19 moNoVehicule INTEGER NN 0
U19 moEquipe VARCHAR(50) NN ''
U19 moDateHeureDepart TIMESTAMP N
U19 moDateHeureArrive TIMESTAMP N
U19 moOdoDepart NUMERIC(10,2) NN 0
U19 moOdoArrive NUMERIC(10,2) NN 0
U19 moServiceDemandeur VARCHAR(100) NN ''
U19 moDestination VARCHAR(100) NN ''
U19 moObservations VARCHAR(500) NN '')"},
        {"Locations", "loNoSeq", "LOCATIONS_BI", R"(
U13 loNoSeq INTEGER NN
U13 loNoVehicule INTEGER NN
U13 loDate DATE NN
U13 loNoRef VARCHAR(20) NN ''
U13 loMontant NUMERIC(18,4) NN 0
U13 loNote VARCHAR(250) NN '')"},
        {"LogAjoutLocations", "lgNoSeq", "LOGAJOUTLOCATIONS_BI", R"(
U13 lgNoSeq INTEGER NN
U13 lgNoVehicule INTEGER NN
U13 lgDate DATE NN
U13 lgNoRef VARCHAR(20) NN ''
U13 lgMontant NUMERIC(18,4) NN 0
U13 lgNote VARCHAR(250) NN '')"},
        {"Accidents", "acNoSeq", "ACCIDENTS_BI", R"(
U15 acNoSeq INTEGER NN
U15 acNoConducteur INTEGER NN
U15 acDate DATE N
U15 acNote VARCHAR(500) NN ''
U15 acREF1 VARCHAR(50) NN ''
U18 acNoVehicule INTEGER NN 0)"},
        {"VehiculesConduits", "vcNoSeq", "VEHICULESCONDUITS_BI", R"(
U20 vcNoSeq INTEGER NN
U20 vcNoConducteur INTEGER NN 0
U20 vcNoVehicule INTEGER NN 0
U20 vcNote VARCHAR(500) NN ''
U20 vcDateDebut TIMESTAMP N
U20 vcDateFin TIMESTAMP N
U20 vcOdoDebut NUMERIC(10,2) NN 0
U20 vcOdoFin NUMERIC(10,2) NN 0
U28 vcHeuresConduites NUMERIC(18,2) NN 0
U28 vcOdometre INTEGER NN 0)"},
        {"ServiceHistory", "shNoSeq", "SERVICEHISTORY_BI", R"(
U29 shNoSeq INTEGER NN
U29 shNoVehicule INTEGER NN 0
U29 shDescrService VARCHAR(250) NN ''
U29 shDate DATE N
U29 shOdometre NUMERIC(10,2) NN 0
U29 shNote VARCHAR(250) NN ''
U29 shNoTechnicien INTEGER NN 0)"},
        {"Conducteurs", "coNoSeq", "CONDUCTEURS_BI", R"(
U15 coNoSeq INTEGER NN
U15 coPrenom VARCHAR(25) NN ''
U15 coNom VARCHAR(25) NN ''
U15 coDateEmbauche DATE N
U15 coDateNaissance DATE N
U15 coNoPermis VARCHAR(50) NN ''
U15 coDateExpirePermis DATE N
U15 coAdresse VARCHAR(250) NN ''
U15 coVille VARCHAR(50) NN ''
U15 coEtatProvince VARCHAR(50) NN ''
U15 coPays VARCHAR(50) NN ''
U15 coCodePostal VARCHAR(15) NN ''
U15 coEmail VARCHAR(250) NN ''
U15 coTel1 VARCHAR(25) NN ''
U15 coTel2 VARCHAR(25) NN ''
U15 coDescrTel1 VARCHAR(150) NN ''
U15 coDescrTel2 VARCHAR(150) NN ''
U15 coPhoto VARCHAR(500) NN ''
U15 coNote VARCHAR(500) NN ''
U15 coREF1 VARCHAR(50) NN ''
U30 coRefExamenSante VARCHAR(50) NN ''
U30 coDateExpireExamenSante DATE N)"},
        {"ChefsMission", "cmNoSeq", "CHEFSMISSION_BI", R"(
U19 cmNoSeq INTEGER NN
U19 cmNom VARCHAR(100) NN '')"},
        {"Fournisseurs", "foNoSeq", "FOURNISSEURS_BI0", R"(
base foNoSeq INTEGER NN
base foNom VARCHAR(100) NN ''
base foAdresse1 VARCHAR(250) NN ''
base foAdresse2 VARCHAR(250) NN ''
base foTel1 VARCHAR(25) NN ''
base foTel2 VARCHAR(25) NN ''
base foFax VARCHAR(25) NN ''
base foCourriel VARCHAR(50) NN ''
base foVille VARCHAR(50) NN ''
base foCodePostal VARCHAR(15) NN ''
base foNoCompte VARCHAR(50) NN ''
base foNote VARCHAR(500) NN ''
base foContacter VARCHAR(100) NN ''
base foType SMALLINT NN 1
base foDescrTel1 VARCHAR(50) NN ''
base foDescrTel2 VARCHAR(50) NN ''
base foPays VARCHAR(50) NN ''
U3 foProvEtat VARCHAR(50) NN '')"},
        {"Pieces", "piNoSeq", "PIECES_BI", R"(
U1 piNoSeq BIGINT NN
U1 piNumero VARCHAR(250) NN ''
U1 piDescription VARCHAR(250) NN ''
U1 piCout NUMERIC(15,2) NN 0
U1 piNoFourn BIGINT NN 0
U1 piManufacturier VARCHAR(100) NN ''
U1 piNote VARCHAR(500) NN ''
U12 piQteEnMain NUMERIC(18,4) NN 0)"},
        {"DetailPiecesVE", "dpvNoSeq", "DETAILPIECESVE_BI", R"(
U16 dpvNoSeq INTEGER NN
U16 dpvNoVE INTEGER NN 0
U16 dpvNoPieces INTEGER NN 0)"},
        {"ListeServices", "lsNoSeq", "LISTESERVICES_BI", R"(
base lsNoSeq INTEGER NN
base lsDescr VARCHAR(100) NN ''
base lsFreqNB INTEGER N
base lsFreqType SMALLINT NN 1
base lsFreqODO BIGINT N
U8 lsLectureOdometreEn SMALLINT NN 1)"},
        {"ServicesVehicules", "svNoSeq", "SERVICESVEHICULES_BI", R"(
base svNoSeq BIGINT NN
base svLastPerformed DATE N
base svNextDueDate DATE NN
base svNextDueODO BIGINT NN
base svFreqNB INTEGER N
base svFreqType SMALLINT NN 1
base svFreqODO BIGINT N
base svNoVehicule INTEGER NN
base svDescrService VARCHAR(100) NN ''
U5 svChangementHuile SMALLINT NN 0
U8 svLectureOdometreEn SMALLINT NN 1)"},
        {"PleinsEssence", "peNoSeq", "PLEINSESSENCE_BI0", R"(
base peNoSeq INTEGER NN
base peNoVehicule INTEGER NN 0
base peNoFournisseur INTEGER NN 0
base peCout NUMERIC(18,4) NN 0
base peQte NUMERIC(18,2) N
base peOdometre NUMERIC(10,2)/INTEGER N
base peNoFacture VARCHAR(50) NN ''
base peDate DATE NN
base peNote VARCHAR(500) NN ''
U3 peProvEtat VARCHAR(50) NN ''
U3 peVille VARCHAR(50) NN ''
U4 peDate2 DATE N
U23 peKLPumped NUMERIC(18,2) NN 0
U23 peFuelUsed NUMERIC(10,2) NN 0)"},
        {"ChangementsHuile", "chNoSeq", "CHANGEMENTSHUILE_BI0", R"(
base chNoSeq INTEGER NN
base chNoVehicule INTEGER NN 0
base chNoFournisseur INTEGER NN 0
base chDate DATE NN
base chOdometre NUMERIC(10,2)/INTEGER N
base chTypeHuile SMALLINT NN 1
base chKmProchainCH INTEGER N
base chNoFacture VARCHAR(50) NN ''
base chCout NUMERIC(18,4) NN 0
base chNote VARCHAR(500) NN ''
U4 chDate2 DATE N)"},
        {"DetailChHuile", "dcNoSeq", "DETAILCHHUILE_BI", R"(
U7 dcNoSeq BIGINT NN
U7 dcTypeFrais INTEGER NN 1
U7 dcNoPiece INTEGER NN 0
U7 dcNoEmpl INTEGER NN 0
U7 dcQte FLOAT NN 1
U7 dcCoutUn NUMERIC(15,2) NN 0
U7 dcDescrAutres VARCHAR(250) NN ''
U7 dcNoChHuile BIGINT NN 0
U7 dcPieceGarantie SMALLINT NN 0
U7 dcRefGarantie VARCHAR(50) NN ''
U7 dcDateExpirationGarantie DATE N)"},
        {"Reparations", "reNoSeq", "REPARATIONS_BI0", R"(
base reNoSeq INTEGER NN
base reNoFournisseur INTEGER NN 0
base reNoVehicule INTEGER NN 0
base reNoFacture VARCHAR(50) NN ''
base reCout NUMERIC(18,4) NN 0
base reGarantie SMALLINT NN 0
base reGarantieRef VARCHAR(50) NN ''
base reGarantieDescr VARCHAR(250) NN ''
base reDate DATE NN
base reDescription VARCHAR(250) NN ''
base reNote VARCHAR(500) NN ''
base reOdometre NUMERIC(10,2)/INTEGER N
U4 reDate2 DATE N)"},
        {"DetailReparation", "drNoSeq", "DETAILREPARATION_BI", R"(
U1 drNoSeq BIGINT NN
U1 drTypeFrais INTEGER NN 1
U1 drNoPiece INTEGER NN 0
U1 drNoEmpl INTEGER NN 0
U1 drQte FLOAT NN 1
U1 drCoutUn NUMERIC(15,2) NN 0
U1 drDescrAutres VARCHAR(250) NN ''
U1 drNoReparation BIGINT NN 0
U1 drPieceGarantie SMALLINT NN 0
U1 drRefGarantie VARCHAR(50) NN ''
U1 drDateExpirationGarantie DATE N)"},
        {"PneusAchat", "paNoSeq", "PNEUSACHAT_BI0", R"(
base paNoSeq INTEGER NN
base paDate DATE NN
base paType SMALLINT NN 2
base paModele VARCHAR(100) NN ''
base paMarque VARCHAR(100) NN ''
base paEntreposage VARCHAR(100) NN ''
base paNoFournisseur INTEGER NN 0
base paDateFinVieApprox DATE N
base paNoVehicule INTEGER NN 0
base paNote VARCHAR(500) N
base paNoFacture VARCHAR(50) N
base paQte INTEGER NN 0
base paCout NUMERIC(18,4) NN 0
U4 paDate2 DATE N
U7 paOdometre NUMERIC(10,2) N
U22 paTireID VARCHAR(100) NN ''
U22 paPosition VARCHAR(100) NN '')"},
        {"AutresFrais", "afNoSeq", "AUTRESFRAIS_BI0", R"(
base afNoSeq INTEGER NN
base afDescription VARCHAR(250) NN ''
base afCout NUMERIC(18,4) NN
base afDate DATE NN
base afNoVehicule INTEGER NN 0
base afNote VARCHAR(500) NN ''
base afNoFournisseur INTEGER NN 0
base afNoFacture VARCHAR(50) NN ''
base afOdometre NUMERIC(10,2)/INTEGER N
U4 afDate2 DATE N)"},
        {"Clients", "clNoSeq", "CLIENTS_BI", R"(
U8 clNoSeq INTEGER NN
U8 clNom VARCHAR(100) NN ''
U8 clAdresse1 VARCHAR(250) NN ''
U8 clAdresse2 VARCHAR(250) NN ''
U8 clTel1 VARCHAR(25) NN ''
U8 clTel2 VARCHAR(25) NN ''
U8 clFax VARCHAR(25) NN ''
U8 clCourriel VARCHAR(50) NN ''
U8 clVille VARCHAR(50) NN ''
U8 clCodePostal VARCHAR(15) NN ''
U8 clNoCompte VARCHAR(50) NN ''
U8 clNote VARCHAR(500) NN ''
U8 clContacter VARCHAR(100) NN ''
U8 clDescrTel1 VARCHAR(50) NN ''
U8 clDescrTel2 VARCHAR(50) NN ''
U8 clPays VARCHAR(50) NN ''
U8 clProvEtat VARCHAR(50) NN '')"},
        {"Revenus", "rvNoSeq", "REVENUS_BI", R"(
U8 rvNoSeq INTEGER NN
U8 rvNoVehicule INTEGER NN
U8 rvNoClient INTEGER NN
U8 rvDebutLocation TIMESTAMP N
U8 rvRetourLocation TIMESTAMP N
U8 rvDescription VARCHAR(250) NN ''
U8 rvNoFacture VARCHAR(50) NN ''
U8 rvMontant NUMERIC(18,2) NN 0
U8 rvCalculMontant SMALLINT NN 2
U8 rvTotalHeures NUMERIC(18,2) NN 0
U8 rvCalculTotalHeures SMALLINT NN 2
U8 rvTypeRevenu SMALLINT NN 1
U8 rvNote VARCHAR(500) NN ''
U8 rvOdometre NUMERIC(10,2) N
U8 rvDateAutreType DATE NN '01.01.1901')"},
        {"RevenusSimple", "rsNoSeq", "REVENUSSIMPLE_BI", R"(
U10 rsNoSeq INTEGER NN
U10 rsDate DATE NN
U10 rsMontant NUMERIC(15,2) NN 0
U10 rsDescription VARCHAR(250) NN ''
U10 rsRef VARCHAR(50) NN ''
U10 rsNoVehicule INTEGER NN 0)"},
        {"Usagers", "usNoSeq", "USAGERS_BI", R"(
U2 usNoSeq INTEGER NN
U2 usPrenom VARCHAR(25) NN ''
U2 usNom VARCHAR(25) NN ''
U2 usUsername VARCHAR(25) NN ''
U2 usPassword VARCHAR(128) NN ''
U2 usNiveauAcces INTEGER NN 0
U2 usNoUsager VARCHAR(10) NN ''
U5 usAccesGroupes SMALLINT NN 1)"},
        {"UsagersGroupes", "ugNoSeq", "USAGERSGROUPES_BI", R"(
U5 ugNoSeq INTEGER NN
U5 ugNoGroupe INTEGER NN 0
U5 ugNoUsager INTEGER NN 0)"},
        {"NiveauxAcces", "naNoSeq", "NIVEAUXACCES_BI", R"(
U2 naNoSeq INTEGER NN
U2 naCanSeeExpenses SMALLINT NN 1
U2 naCanCreateExpenses SMALLINT NN 1
U2 naCanSeeVehiclesData SMALLINT NN 1
U2 naCanSeeServicesData SMALLINT NN 1
U2 naCanSeeParts SMALLINT NN 1
U2 naCanSeeSecurityFeatures SMALLINT NN 1
U2 naCanCreateVehiclesData SMALLINT NN 1
U2 naCanCreateServicesData SMALLINT NN 1
U2 naCanCreateParts SMALLINT NN 1
U2 naCanCreateSecurityFeatures SMALLINT NN 1
U2 naCanEditExpenses SMALLINT NN 1
U2 naCanEditVehiclesData SMALLINT NN 1
U2 naCanEditServicesData SMALLINT NN 1
U2 naCanEditParts SMALLINT NN 1
U2 naCanEditSecurityFeatures SMALLINT NN 1
U2 naCanDeleteExpenses SMALLINT NN 1
U2 naCanDeleteVehiclesData SMALLINT NN 1
U2 naCanDeleteServicesData SMALLINT NN 1
U2 naCanDeleteParts SMALLINT NN 1
U2 naCanDeleteSecurityFeatures SMALLINT NN 1
U2 naDescription VARCHAR(50) NN ''
U2 naCanEditParameters SMALLINT NN 1
U2 naCanSeeParameters SMALLINT NN 1
U2 naCanCreateSuppliers SMALLINT NN 1
U2 naCanEditSuppliers SMALLINT NN 1
U2 naCanSeeSuppliers SMALLINT NN 1
U2 naCanDeleteSuppliers SMALLINT NN 1
U2 naCanSeeOdometers SMALLINT NN 1
U2 naCanCreateOdometers SMALLINT NN 1
U2 naCanEditOdometers SMALLINT NN 1
U2 naCanDeleteOdometers SMALLINT NN 1
U2 naCanSeeReports SMALLINT NN 1
U2 naCanCreateReports SMALLINT NN 1
U6 naCanCreateGroupesVehicules SMALLINT NN 1
U6 naCanEditGroupesVehicules SMALLINT NN 1
U6 naCanDeleteGroupesVehicules SMALLINT NN 1
U18 naCanSeeRapports SMALLINT NN 1
U18 naCanCreateConducteurs SMALLINT NN 1
U18 naCanEditConducteurs SMALLINT NN 1
U18 naCanDeleteConducteurs SMALLINT NN 1)"},
        // The marks that writing transactions leave as they commit.
        {"MarquesEcriture", "", "", R"(
MQ meNo BIGINT NN)"},
    };
    // The reference stays valid for the rest of the program, so callers may loop over it or keep
    // references to its entries without copying. ReglesCompil and MarquesEcriture have an empty
    // key and trigger, so code that uses those two fields must allow for it. In the other entries
    // the key is also the first column listed, and the trigger is the upper-case table name
    // followed by _BI or _BI0. That ending varies from table to table, which is why the name is
    // written out instead of being derived.
    return tables;
}
