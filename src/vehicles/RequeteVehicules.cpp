/*
 * Builds the SQL pieces of the vehicle window: column expressions, FROM clause, list definition,
 * one-vehicle statement and group condition. ColonnesVehicules() is the source of the columns;
 * ColonnesListeVehicules() takes its first four by position, and DefinitionListeVehicules() then
 * sets widths and sort keys on those same positions. Reordering the start of that list therefore
 * changes the grid. The detail pane reads the columns by name, so aliases must keep the names it
 * asks for.
 */
#include "RequeteVehicules.h"
#include "core/TitreVehicule.h"
#include "settings/Langue.h"

#include <algorithm>

// The position is the stored code less one: "Diesel", at index 1, is code 2. Each branch must keep
// seven words in the same order, or existing vehicles would show another fuel.
QStringList MotsCarburant(const QString& codeLangue) {
    switch (BrancheLangue(codeLangue)) {
    case Langue::ANG:
        return {"Gas", "Diesel", "Hybrid", "Petrol", "Biodiesel", "Ethanol", "Others"};
    case Langue::SER:
        return {"Benzin", "Dizel", "Hibrid", "Petrol", "Biodiesel", "Ethanol", "Others"};
    case Langue::ESP:
        return {"Gas", "Diesel", "Hibrido", "Gasolina", "Biodiesel", "Etanol", "Otros"};
    case Langue::ALB:
        return {"Benzin", "Dizell", "Hibrid", "Petrol", "Biodiesel", "Ethanol", "Others"};
    case Langue::VIE:
        return {"Xang", "Diesel", "Dong co kep", "Petrol", "Biodiesel", "Ethanol", "Others"};
    default:
        return {"Essence", "Diesel", "Hybride", "Pétrole", "Biodiesel", "Ethanol", "Autres"};
    }
}

QString ExpressionCarburant(const QString& codeLangue) {
    // Fixed words of the program, never typed input: they may stand as literals.
    const QStringList mots = MotsCarburant(codeLangue);
    QString cas = QStringLiteral("(CASE");
    // For English the first pass adds " WHEN veCarburant = 1 THEN 'Gas'". The words go between
    // quotes unescaped, so a word with an apostrophe would break the statement. There is no ELSE:
    // a code outside 1 to 7 gives NULL, which the pane shows as blank.
    for (qsizetype i = 0; i < mots.size(); ++i)
        cas += QStringLiteral(" WHEN veCarburant = %1 THEN '%2'").arg(i + 1).arg(mots.at(i));
    return cas + QStringLiteral(" end) AS Carburant");
}

QStringList ColonnesVehicules(const Contexte& contexte) {
    // The cast keeps the alias veCoutAchat, so readers find the cost under the same name in both
    // cases.
    const QString cout = contexte.SeparateurMilliersMonetaire == QLatin1String(".")
                             ? QStringLiteral("(CAST(veCoutAchat AS NUMERIC(18,4))) AS veCoutAchat")
                             : QStringLiteral("veCoutAchat");
    // The first four entries are the grid's visible columns, taken by index elsewhere; new columns
    // belong after them.
    QStringList c{"veNumero",
                  "veType",
                  ExpressionDescriptionVehicule() + " AS Vehicule",
                  "veImmatriculation",
                  "veNoSerie",
                  "vePrenomConducteur1",
                  "vePrenomConducteur2",
                  "vePrenomConducteur3",
                  "veNomConducteur1",
                  "veNomConducteur2",
                  "veNomConducteur3",
                  "veNoteConducteur1",
                  "veNoteConducteur2",
                  "veNoteConducteur3",
                  "vePhotoConducteur1",
                  "vePhotoConducteur2",
                  "vePhotoConducteur3",
                  "veAnneeFabrication",
                  "veDateAchat",
                  cout,
                  "veOdoAchat",
                  "veAssureur",
                  "veCIEAssurance",
                  "foNom",
                  ExpressionCarburant(contexte.CodeLangue.trimmed())};
    // vePhoto1 to vePhoto10, the names the detail pane builds again to fill its ten slots.
    for (int i = 1; i <= 10; ++i)
        c << QStringLiteral("vePhoto%1").arg(i);
    c << QStringList{"veNoteAchat",
                     "veNote",
                     "veInactif",
                     "veNoteAssurance",
                     "veFabricant",
                     "veModele",
                     "veTauxHoraireFacturation",
                     "veLectureOdometreEn",
                     "veNumero2",
                     "veDep_R",
                     "veDep_N",
                     "veDep_DPN",
                     "veAchatLocation",
                     "veNbreJoursEntreTransactLoc",
                     "veAjoutAutoTransactLoc",
                     "veTransactLocAPartirDe",
                     "veTransactLocJusqua",
                     "veTransactLocIndefiniement",
                     "veTransactLocMontantDefaut",
                     "veTransactLocRefDefaut",
                     "veTransactLocNoteDefaut",
                     "veDateAssurance",
                     "veDateExpireAssurance",
                     "veVisiteTechnique",
                     "veDateVisiteTechnique",
                     "veDateExpireVisiteTechnique",
                     "veNoConducteurs",
                     "veOPT04Mois",
                     "veOPT04Km",
                     "veNoSeq"};
    return c;
}

// Eight columns: the four visible ones at 0 to 3, then two dates, the inactive mark and the key at
// index 7.
QStringList ColonnesListeVehicules(const Contexte& contexte) {
    return ColonnesVehicules(contexte).mid(0, 4) +
           QStringList{"veDateExpireAssurance", "veDateExpireVisiteTechnique", "veInactif", "veNoSeq"};
}

// One list serves both SecondNumeroActif() and the search box of the second number, so the box and
// the labels appear under the same switches.
QStringList IndicateursSecondNumero() {
    return {QStringLiteral("OPT01"), QStringLiteral("OPT05"), QStringLiteral("OPT06")};
}

bool SecondNumeroActif(const Contexte& contexte) {
    const QStringList indicateurs = IndicateursSecondNumero();
    return std::any_of(indicateurs.cbegin(), indicateurs.cend(),
                       [&](const QString& code) { return contexte.indicateur(code); });
}

// The LEFT JOIN keeps a vehicle without a supplier in the list; its foNom is then NULL.
QString DepuisVehicules() {
    // Group membership is tested by ConditionGroupe, not joined: a vehicle
    // that belongs to two groups is still one row.
    return QStringLiteral("Vehicules LEFT JOIN Fournisseurs ON veNoFournisseur = foNoSeq");
}

DefinitionListe DefinitionListeVehicules(const Contexte& contexte) {
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_ListeVehicules");
    d.depuis = DepuisVehicules();
    // The grid reads only what it shows, what its colours need and the key:
    // the whole vehicle, with its wide notes and picture paths, is read by its
    // key for the detail pane alone.
    const QStringList expressions = ColonnesListeVehicules(contexte);
    // Every expression first gets a plain entry. The assignments below replace the first four
    // whole, which is why they repeat the expression; the other four keep only theirs.
    for (const QString& e : expressions)
        d.colonnes << ColonneListe{.expression = e};
    d.colonnes[0] = {.expression = expressions.at(0), .largeur = 4, .tri = "veNumero", .champ = "Numero"};
    d.colonnes[1] = {.expression = expressions.at(1), .largeur = 11, .tri = "veType", .champ = "Type"};
    // Sorts on the alias Vehicule, since the description is computed and has no column of its own.
    d.colonnes[2] = {.expression = expressions.at(2), .largeur = 16.9, .tri = "Vehicule", .champ = "Modele"};
    // Registrations hold up to 15 letters and digits, wider than the 8 digits
    // a width of 8 gives in this grid's units.
    d.colonnes[3] = {.expression = expressions.at(3), .largeur = 10, .tri = "veImmatriculation"};

    // With OPT06 on, the third box searches the year of manufacture instead of the model, under
    // the same object and label names.
    const bool annee = contexte.indicateur(QStringLiteral("OPT06"));
    // A box may search a column the grid does not select, such as veFabricant or veNoSerie: it
    // only has to exist in the tables of the FROM clause.
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "veNumero"},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(2)",
         .libelle = "Lbl_RechModele",
         .expression = annee ? "VEANNEEFABRICATION" : "veModele"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechImmatriculation", .expression = "veImmatriculation"},
        {.objet = "Txt_Rech(4)", .libelle = "Lbl_RechClasse", .expression = "veType"},
        {.objet = "Txt_Rech(5)",
         .libelle = "Lbl_Rech2ndNoVehicule",
         .expression = "veNumero2",
         .indicateurs = IndicateursSecondNumero()},
        {.objet = "Txt_Rech(6)", .libelle = "Lbl_RechVIN", .expression = "veNoSerie"},
    };
    d.ordreDefaut = {QStringLiteral("veNumero")};
    d.delaiRecherche = 800;
    d.table = QStringLiteral("Vehicules");
    d.cle = QStringLiteral("veNoSeq");
    d.droits = {"naCanCreateVehiclesData", "naCanEditVehiclesData", "naCanDeleteVehiclesData"};
    return d;
}

// Uses the same FROM clause as the grid, but all the columns, and binds the key as a parameter.
RequeteSql RequeteVehicule(const Contexte& contexte, int cleVehicule) {
    RequeteSql r;
    r.selection = ColonnesVehicules(contexte);
    r.depuis = DepuisVehicules();
    r.conditions << ConditionSql{QStringLiteral("veNoSeq = ?"), {cleVehicule}};
    return r;
}

// For key 5 the condition keeps the vehicles having a DetailGroupeVE row with dgvNoGroupeVE = 5.
// IN tests membership without multiplying rows, even if a vehicle is listed twice in the group.
// Only 0 is treated apart; a negative key runs through the same subquery.
ConditionSql ConditionGroupe(int cleGroupe) {
    if (cleGroupe == 0) return {};
    // A key no group has, for a user granted none: the list stays empty.
    return {QStringLiteral("veNoSeq IN (SELECT dgvNoVehicule FROM DetailGroupeVE WHERE dgvNoGroupeVE = ?)"),
            {cleGroupe}};
}
