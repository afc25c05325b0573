/*
 * Describes the detail tabs of a vehicle as data: for each two-letter code, the tables joined, the
 * fields read, the key, the initial order and the columns with their headers in the user's
 * language. DecrireOnglet picks the describing function, RequeteOnglet turns the description into
 * a query for one vehicle, and TexteCelluleOnglet formats the values read. A column finds its
 * value by name, so its `champ` must match a field or an alias of the selection. Several SQL
 * expressions are also offered without their alias for use in other statements.
 */
#include "DescriptionOnglet.h"
#include "TypesFournisseur.h"
#include "core/FormatNombre.h"
#include "core/SqlLitteraux.h"
#include "ui/ModeleListeSql.h"

#include <QDate>
#include <QDateTime>

namespace {

// Languages in the order the texts below give them.
int rangLangue(const QString& code) {
    // The order is that of every "|"-separated text below, so a language is added at the end here
    // and in those texts together. An unknown code counts as French, rank 0.
    static const QStringList langues{"FRA", "ANG", "ESP", "SER", "ALB", "VIE"};
    const int rang = langues.indexOf(code);
    return rang < 0 ? 0 : rang;
}

// One text per language, "|"-separated in the order of rangLangue.
QString choisir(const char* textes, int langue) {
    // A text with fewer parts than there are languages falls back to its first one: "Équipe|Team"
    // gives "Team" for rank 1 and "Équipe" for rank 2 and beyond.
    const QStringList t = QString::fromUtf8(textes).split(QLatin1Char('|'));
    return t.value(langue, t.value(0));
}

// The statement must join Fournisseurs. In SQL a concatenation with a null is null, so a row whose
// left join found no supplier gives null here, not a lone " - ".
QString texteFournisseur(const Contexte& contexte) {
    return QStringLiteral("(%1 || ' - ' || foNom)").arg(ExpressionTypeFournisseur(contexte.CodeLangue));
}

QString fournisseur(const Contexte& contexte) {
    return texteFournisseur(contexte) + QStringLiteral(" AS Fournisseur");
}

// Any stored value other than 1 or 2 gives null, as the CASE has no ELSE. The words end up inside
// SQL literals, hence the doubled apostrophes.
QString texteTypeHuile(int l) {
    const QString standard = choisir("Standard|Standard|Estándar|Standard|Standards|Tieu chuan", l);
    const QString synthetique = choisir("Synthétique|Synthetic|Sintético|Sinteticko|Sintetik|Tong hop", l);
    return QStringLiteral("(CASE WHEN chTypeHuile = 1 THEN '%1' WHEN chTypeHuile = 2 THEN '%2' end)")
        .arg(DoublerApostrophes(standard), DoublerApostrophes(synthetique));
}

// The same paType reads differently by workstation: 0 is winter and 1 summer, but new and recapped
// under OPT02, where 2 has no word and gives null. The OPT02 words are the same in every language.
QString texteTypePneu(int l, const Contexte& c) {
    if (c.indicateur(QStringLiteral("OPT02")))
        return QStringLiteral("(CASE  WHEN paType = 0 THEN 'New' WHEN paType = 1 THEN 'Recap' end)");
    const QString hiver = choisir("Hiver|Winter|Invierno|Zimske|Dimri|Mua dong", l);
    const QString ete = choisir("Été|Summer|Verano|Letnje|Vera|Mua he", l);
    const QString saisons = choisir("4 sais.|4 seas.|Cuatro estaciones|Sve sez.|Të gjitha sezonet|4 mua", l);
    return QStringLiteral("(CASE  WHEN paType = 0 THEN '%1' WHEN paType = 1 THEN '%2' WHEN paType = 2 THEN "
                          "'%3' end)")
        .arg(DoublerApostrophes(hiver), DoublerApostrophes(ete), DoublerApostrophes(saisons));
}

// The distance unit is read by the statement from the settings, so that a
// list read again shows the unit set meanwhile, here or on another workstation,
// as its headers and detail do.
QString texteOdometre(const QString& colonne, int langue, bool reparations) {
    // A reading of 0 or less shows as not available, a null one stays null. Otherwise
    // veLectureOdometreEn decides: 1 is a distance in whole units, so 125000 gives "125000 km"; 2
    // is hours with two decimals, so 350.5 gives "350.50 hr". Any other value gives null. The
    // statement must therefore join Vehicules.
    const QString nd = langue == 2 ? QStringLiteral("S/D") : QStringLiteral("N/D");
    QString heures = choisir("hr|hr|hrs|sat|orë|hr", langue);
    // The repairs use another Vietnamese word for hours than the other tabs; this is all that
    // `reparations` changes.
    if (reparations && langue == 5) heures = QStringLiteral("gio");
    return QStringLiteral(
               "(TRIM(CASE  WHEN %1 <= 0 THEN '%2' WHEN %1 > 0 THEN (CASE WHEN "
               "veLectureOdometreEn = 1 THEN CAST(%1 AS INTEGER) || ' ' || (SELECT FIRST 1 "
               "IIF(rcUniteDist = 'km', 'km', 'mi') FROM ReglesCompil) WHEN veLectureOdometreEn = 2 "
               "THEN CAST(%1 AS NUMERIC(15,2)) || ' %3' end) end))")
        .arg(colonne, nd, heures);
}

// The alias is fixed, so a selection can hold this only once; the movements, with two readings,
// name their own.
QString odometre(const QString& colonne, int langue, bool reparations) {
    return texteOdometre(colonne, langue, reparations) + QStringLiteral(" AS Odometre");
}

// An amount or quantity column, cast where the locale groups thousands with
// "." so that the driver hands over the exact value.
QString numerique(const QString& colonne, const Contexte& contexte) {
    // The cast keeps the column's own name as alias, so that the columns find the field the same
    // way in both cases.
    if (contexte.SeparateurMilliersMonetaire != QLatin1String(".")) return colonne;
    return QStringLiteral("(CAST(%1 AS NUMERIC(18,4))) AS %1").arg(colonne);
}

// One column as literals, in the field order of the tables below; colonnes() turns it into a
// ColonneOnglet. An empty `champ` makes a column with no field behind it.
struct Ligne {
    const char* champ;
    const char* entetes; // FRA|ANG|ESP|SER|ALB|VIE
    FormatColonne format;
    double largeur;
    const char* tri;
    const char* focus;
};

// Builds the columns in the order given. Callers change some of them afterwards by position, so a
// column inserted in a table moves those positions.
QList<ColonneOnglet> colonnes(std::initializer_list<Ligne> lignes, int langue,
                              const QString& unite = QString(), const QString& uniteVolume = QString()) {
    QList<ColonneOnglet> resultat;
    for (const Ligne& l : lignes) {
        ColonneOnglet c{QString::fromUtf8(l.champ), choisir(l.entetes, langue), l.format, l.largeur,
                        QString::fromUtf8(l.tri),   QString::fromUtf8(l.focus)};
        // An open bracket at the end of a header asks for a unit: "Coût(" with the unit "$"
        // becomes "Coût($)". The quantity of a fill-up takes the volume unit, every other such
        // header the currency. A header without the bracket is left as it is.
        if (c.entete.endsWith(QLatin1Char('(')))
            c.entete += (c.champ == QLatin1String("peQte") ? uniteVolume : unite) + QLatin1Char(')');
        resultat << c;
    }
    return resultat;
}

// Short names that keep the column tables below readable.
constexpr auto T = FormatColonne::Texte;
constexpr auto D = FormatColonne::TexteDroite;
constexpr auto N = FormatColonne::Nombre;
constexpr auto M = FormatColonne::Monnaie;
constexpr auto R = FormatColonne::Releve;

const char* const dateH = "Date|Date|Fecha|Datum|Data|Ngay";
const char* const fournH = "Fournisseur|Vendor|Proveedor|Snabdevac|Furnizuesi|Nha cung cap";
const char* const refH = "# Ref.|Ref. #|No. Referencia|Broj fakture #|# i Referencës|Tham khao #";
const char* const odoH = "Odomètre|Odometer|Odómetro|Kilometraza|Kilometrazhi|Cong to met";
// Each language keeps its final "(", without which colonnes() would add no currency.
const char* const coutH = "Coût(|Cost(|Costo(|Troskovi(|Kosto(|Gia tien(";

void decrirePE(DescriptionOnglet& d, int l, const Contexte& c) {
    d.depuis = QStringLiteral(
        "PleinsEssence LEFT JOIN Vehicules ON veNoSeq = peNoVehicule LEFT JOIN Fournisseurs ON "
        "foNoSeq = peNoFournisseur");
    d.colonneVehicule = QStringLiteral("peNoVehicule");
    d.ordreInitial = {QStringLiteral("peDate"), true};
    // The price per volume divides only when peQte is above 0, so a zero quantity gives 0 instead
    // of a division error: a cost of 60 for 40 units gives 1.5. The raw peOdometre is read beside
    // its text, and the note, the supplier's bare name and the key have no column of their own.
    d.selection = {
        QStringLiteral("peDate"),
        fournisseur(c),
        numerique(QStringLiteral("peCout"), c),
        numerique(QStringLiteral("peQte"), c),
        QStringLiteral("(CAST((TRIM(CASE  WHEN peQte <= 0 THEN 0 WHEN peQte > 0 THEN (peCout/peQte) end)) "
                       "AS NUMERIC(18,8))) AS QteVol"),
        QStringLiteral("peNoFacture"),
        odometre(QStringLiteral("peOdometre"), l, false),
        QStringLiteral("peNote"),
        QStringLiteral("foNom"),
        QStringLiteral("peOdometre"),
        QStringLiteral("peNoSeq")};
    d.cle = QStringLiteral("peNoSeq");
    // The reading sorts on the stored peOdometre, since its text would put "10 km" before "9 km";
    // the other tabs with an Odometre column do the same. QteVol has no sort expression.
    d.colonnes =
        colonnes({{"peDate", dateH, T, 9, "peDate", "peDate"},
                  {"Fournisseur", fournH, T, 22.5, "Fournisseur", "peNoFournisseur"},
                  {"peCout", coutH, M, 8, "peCout", "peCout"},
                  {"peQte", "Qté.(|Qty.(|Cantidad(|Kol.(|Sasia(|So luong(", N, 8, "peQte", "peQte"},
                  {"QteVol",
                   "Coût/vol.(|Cost by vol.(|Costo por Vol.(|Cena po jedinici kol.(|Kosto sipas vol.(|Don "
                   "gia (",
                   M, 8, "", "peQte"},
                  {"peNoFacture", refH, T, 11, "peNoFacture", "peNoFacture"},
                  {"Odometre", odoH, R, 8, "peOdometre", "peOdometre"}},
                 l, c.UniteDevise, c.UniteVolume);
}

void decrireCH(DescriptionOnglet& d, int l, const Contexte& c) {
    d.depuis = QStringLiteral(
        "ChangementsHuile LEFT JOIN Vehicules ON veNoSeq = chNoVehicule LEFT JOIN Fournisseurs "
        "ON foNoSeq = chNoFournisseur");
    d.colonneVehicule = QStringLiteral("chNoVehicule");
    d.ordreInitial = {QStringLiteral("chDate"), true};
    d.selection = {QStringLiteral("chDate"),
                   fournisseur(c),
                   texteTypeHuile(l) + QStringLiteral(" AS TypeHuile"),
                   QStringLiteral("chKMProchainCH"),
                   numerique(QStringLiteral("chCout"), c),
                   QStringLiteral("chNoFacture"),
                   odometre(QStringLiteral("chOdometre"), l, false),
                   QStringLiteral("chNote"),
                   QStringLiteral("chNoSeq")};
    d.cle = QStringLiteral("chNoSeq");
    // The next oil change has a header but no field and a width of 0. It still counts as position
    // 3, which the header change below relies on.
    d.colonnes =
        colonnes({{"chDate", dateH, T, 9, "chDate", "chDate"},
                  {"Fournisseur", fournH, T, 23, "Fournisseur", "chNoFournisseur"},
                  {"TypeHuile", "Type d'huile|Oil type|Tipo de aceite|Tip ulja|Tipi i karburantit|Loai dau",
                   T, 10, "TypeHuile", "chTypeHuile"},
                  {"",
                   "Prochain ch. d'huile|Next oil change|Siguiente cambio de aceite|Sledeca zamena "
                   "ulja|Ndërrimi vajit me "
                   "radhë|Lan thay dau tiep theo",
                   T, 0, "chKMProchainCH", "chKmProchainCH"},
                  {"chCout", coutH, M, 10, "chCout", "chCout"},
                  {"chNoFacture", refH, D, 12.6, "chNoFacture", "chNoFacture"},
                  {"Odometre", odoH, R, 10, "chOdometre", "chOdometre"}},
                 l, c.UniteDevise);
    // Position 5 is chNoFacture, counting the empty column. Under OPT02 its header is this English
    // word in every language, while the field read stays the same.
    if (c.indicateur(QStringLiteral("OPT02"))) d.colonnes[5].entete = QStringLiteral("Quantity");
}

void decrireRE(DescriptionOnglet& d, int l, const Contexte& c) {
    d.depuis =
        QStringLiteral("Reparations LEFT JOIN Vehicules ON veNoSeq = reNoVehicule LEFT JOIN Fournisseurs ON "
                       "foNoSeq = reNoFournisseur");
    d.colonneVehicule = QStringLiteral("reNoVehicule");
    d.ordreInitial = {QStringLiteral("reDate"), true};
    // The note, the warranty fields, the bare supplier name and the key are read with no column
    // showing them. The `true` given to odometre() selects the repairs' wording of hours.
    d.selection = {QStringLiteral("reDate"),        fournisseur(c),
                   QStringLiteral("reDescription"), numerique(QStringLiteral("reCout"), c),
                   QStringLiteral("reNoFacture"),   odometre(QStringLiteral("reOdometre"), l, true),
                   QStringLiteral("reNote"),        QStringLiteral("reGarantie"),
                   QStringLiteral("reGarantieRef"), QStringLiteral("reGarantieDescr"),
                   QStringLiteral("foNom"),         QStringLiteral("reNoSeq")};
    d.cle = QStringLiteral("reNoSeq");
    d.colonnes = colonnes({{"reDate", dateH, T, 8, "reDate", "reDate"},
                           {"Fournisseur", fournH, T, 16.5, "Fournisseur", "reNoFournisseur"},
                           {"reDescription",
                            "Description réparation|Repair description|Descripción de reparación|Opis "
                            "opravke|Përshkrimi i riparimeve|Mo ta viec sua chua",
                            T, 25, "reDescription", "reDescription"},
                           {"reCout", "Coût(|Cost(|Costo(|Troskovi(|Kosto(|Gia(", M, 8, "reCout", "reCout"},
                           {"reNoFacture", refH, D, 9.1, "reNoFacture", "reNoFacture"},
                           {"Odometre", odoH, R, 8, "reOdometre", "reOdometre"}},
                          l, c.UniteDevise);
}

void decrirePA(DescriptionOnglet& d, int l, const Contexte& c) {
    d.depuis =
        QStringLiteral("PneusAchat LEFT JOIN Vehicules ON veNoSeq = paNoVehicule LEFT JOIN Fournisseurs ON "
                       "foNoSeq = paNoFournisseur");
    d.colonneVehicule = QStringLiteral("paNoVehicule");
    d.ordreInitial = {QStringLiteral("paDate"), true};
    const bool opt02 = c.indicateur(QStringLiteral("OPT02"));
    const QString type = texteTypePneu(l, c) + QStringLiteral(" AS TypePneu");
    // One selection serves both arrangements below, so it reads the tire ID and position as well
    // as the model, the end of life and the storage, though neither arrangement shows them all.
    d.selection = {QStringLiteral("paDate"),
                   fournisseur(c),
                   QStringLiteral("paMarque"),
                   QStringLiteral("paModele"),
                   type,
                   numerique(QStringLiteral("paQte"), c),
                   numerique(QStringLiteral("paCout"), c),
                   QStringLiteral("paNoFacture"),
                   QStringLiteral("paDateFinVieApprox"),
                   QStringLiteral("paEntreposage"),
                   QStringLiteral("paNote"),
                   QStringLiteral("paTireID"),
                   QStringLiteral("paPosition"),
                   QStringLiteral("paNoSeq")};
    d.cle = QStringLiteral("paNoSeq");
    // Works on the columns already in `d`, so it must run after they are assigned; called earlier
    // it would find none to mark. Both arrangements need it, hence the lambda.
    const auto elargirType = [&d] {
        for (ColonneOnglet& colonne : d.colonnes)
            colonne.elargir = colonne.champ == QLatin1String("TypePneu"); // a word the query writes
    };
    // Both arrangements have ten columns: the last one here has no field, no header and no width
    // and only fills the place. Rank 0 is passed because these headers have a single text, and the
    // cost still gets its currency from the open bracket.
    if (opt02) {
        // This arrangement is headed in English whatever the language.
        d.colonnes = colonnes({{"paDate", "Date", T, 8, "paDate", "paDate"},
                               {"Fournisseur", "Vendor", T, 18, "Fournisseur", "paNoFournisseur"},
                               {"paMarque", "Brand", T, 14, "paMarque", "paMarque"},
                               {"TypePneu", "Type", T, 6, "paType", "paType"},
                               {"paTireID", "Tire ID", T, 8, "paTireID", "paTireID"},
                               {"paPosition", "Position", T, 8, "paPosition", "paPosition"},
                               {"paNoFacture", "Ref. #", T, 6, "paNoFacture", "paNoFacture"},
                               {"paQte", "Qty.", D, 6, "paQte", "paQte"},
                               {"paCout", "Cost(", M, 8, "paCout", "paCout"},
                               {"", "", T, 0, "", ""}},
                              0, c.UniteDevise);
        elargirType();
        // Leaves before the general arrangement, which would replace these columns.
        return;
    }
    // The type sorts on the stored paType, so the rows group by code and not by the translated
    // word.
    d.colonnes =
        colonnes({{"paDate", dateH, T, 8, "paDate", "paDate"},
                  {"Fournisseur", fournH, T, 18, "Fournisseur", "paNoFournisseur"},
                  {"paMarque", "Marque|Brand|Marca|Marka|Marka|Nhan hieu", T, 14, "paMarque", "paMarque"},
                  {"paModele", "Modèle|Model|Modelo|Model|Modeli|The he", T, 12, "paModele", "paModele"},
                  {"TypePneu", "Type|Type|Tipo|Tip|Tipi|Kieu", T, 4.6, "paType", "paType"},
                  {"paQte", "Qté.|Qty.|Cantidad|Kol.|Sasia|So luong", D, 3.5, "paQte", "paQte"},
                  {"paCout", coutH, M, 6, "paCout", "paCout"},
                  {"paNoFacture", refH, D, 8, "paNoFacture", "paNoFacture"},
                  {"paDateFinVieApprox",
                   "Date fin de vie approx.|approx. end of life|Vida útil aprox.|Procenjen zivotni "
                   "vek|përafërsisht deri në "
                   "fund të jetës|Thoi gian su dung",
                   T, 8, "paDateFinVieApprox", "paDateFinVieApprox"},
                  {"paEntreposage", "Entrepos.|Stocking|Stocking|Zalihe|Magazinë/depo|Vat tu ton kho", T, 20,
                   "paEntreposage", "paEntreposage"}},
                 l, c.UniteDevise);
    elargirType();
}

// The context is not needed: the cost header has no bracket to complete, the cost is read without
// a cast, and nothing depends on a switch. The supplier is the one of the part, reached through
// Pieces, and shows by name alone.
void decrirePI(DescriptionOnglet& d, int l, const Contexte&) {
    d.depuis = QStringLiteral(
        "DetailPiecesVE LEFT JOIN Vehicules ON veNoSeq = dpvNoVE LEFT JOIN Pieces ON piNoSeq = "
        "dpvNoPieces LEFT JOIN Fournisseurs ON foNoSeq = piNoFourn");
    d.colonneVehicule = QStringLiteral("dpvNoVE");
    d.ordreInitial = {QStringLiteral("piNumero"), false};
    d.selection = {QStringLiteral("piNumero"), QStringLiteral("piDescription"),   QStringLiteral("piCout"),
                   QStringLiteral("foNom"),    QStringLiteral("piManufacturier"), QStringLiteral("dpvNoSeq")};
    // The key is that of the row linking part and vehicle, not of the part itself, which other
    // vehicles may share.
    d.cle = QStringLiteral("dpvNoSeq");
    d.colonnes = colonnes(
        {{"piNumero", "Numéro|Part number|Número de parte|Broj rezervnog dela|Numri i Pjesës|So p.tung", T,
          17.5, "piNumero", ""},
         {"piDescription", "Description|Description|Descripción|Opis|Përshkrimi|Mo ta", T, 25,
          "piDescription", ""},
         {"piCout", "Coût|Cost|Costo|Troskovi|Kosto|Gia tien", M, 8, "piCout", ""},
         {"foNom", fournH, T, 12.2, "foNom", ""},
         {"piManufacturier", "Fabricant|Manufacturer|Fabricante|Proizvodjac|Prodhuesi|Nha SX", T, 12,
          "piManufacturier", ""}},
        l);
}

void decrireAF(DescriptionOnglet& d, int l, const Contexte& c) {
    d.depuis =
        QStringLiteral("AutresFrais LEFT JOIN Vehicules ON veNoSeq = afNoVehicule LEFT JOIN Fournisseurs ON "
                       "foNoSeq = afNoFournisseur");
    d.colonneVehicule = QStringLiteral("afNoVehicule");
    d.ordreInitial = {QStringLiteral("afDate"), true};
    d.selection = {QStringLiteral("afDate"),
                   fournisseur(c),
                   numerique(QStringLiteral("afCout"), c),
                   QStringLiteral("afNoFacture"),
                   QStringLiteral("afDescription"),
                   odometre(QStringLiteral("afOdometre"), l, false),
                   QStringLiteral("afNote"),
                   QStringLiteral("foNom"),
                   QStringLiteral("afNoSeq")};
    d.cle = QStringLiteral("afNoSeq");
    d.colonnes =
        colonnes({{"afDate", dateH, T, 9, "afDate", "afDate"},
                  {"Fournisseur", fournH, T, 19, "Fournisseur", "afNoFournisseur"},
                  {"afCout", "Coût(|Cost(|Costo(|Troskovi (|Kosto(|Gia tien (", M, 8, "afCout", "afCout"},
                  {"afNoFacture", refH, D, 9, "afNoFacture", "afNoFacture"},
                  {"afDescription", "Description|Description|Descripción|Opis|Përshkrimi|Mo ta", T, 21.6,
                   "afDescription", "afDescription"},
                  {"Odometre", odoH, R, 8, "afOdometre", "afOdometre"}},
                 l, c.UniteDevise);
    // Position 1 is Fournisseur, which is null when the join finds no supplier. The text is the
    // same in all languages.
    d.colonnes[1].siNul = QStringLiteral("N/D"); // a cost without a supplier
}

// Rentals have no supplier, so only Vehicules is joined. The note is a column here, whereas the
// other tabs that read one leave it out of their columns.
void decrireLO(DescriptionOnglet& d, int l, const Contexte& c) {
    d.depuis = QStringLiteral("Locations LEFT JOIN Vehicules ON veNoSeq = loNoVehicule");
    d.colonneVehicule = QStringLiteral("loNoVehicule");
    d.ordreInitial = {QStringLiteral("loDate"), true};
    d.selection = {QStringLiteral("loDate"), QStringLiteral("loNoRef"), QStringLiteral("loNote"),
                   numerique(QStringLiteral("loMontant"), c), QStringLiteral("loNoSeq")};
    d.cle = QStringLiteral("loNoSeq");
    d.colonnes = colonnes(
        {{"loDate", dateH, T, 10, "loDate", "loDate"},
         {"loMontant", "Montant(|Ammount(|Costo(|Troskovi(|Kosto(|Gia(", M, 10, "loMontant", "loMontant"},
         {"loNoRef", refH, D, 15, "loNoRef", "loNoRef"},
         {"loNote", "Note|Note|Nota|Napomena|Shteti|Chu y", T, 39.9, "loNote", "loNote"}},
        l, c.UniteDevise);
}

// Takes no context, as the tab has no amount and no supplier; the distance unit comes from the
// statement itself.
void decrireRO(DescriptionOnglet& d, int l) {
    d.depuis = QStringLiteral("ReleveOdometre LEFT JOIN Vehicules ON veNoSeq = roNoVehicule");
    d.colonneVehicule = QStringLiteral("roNoVehicule");
    d.ordreInitial = {QStringLiteral("roDate"), true};
    d.selection = {QStringLiteral("roDate"), odometre(QStringLiteral("roOdometre"), l, false),
                   QStringLiteral("roOdometre"), QStringLiteral("roIncoherent"), QStringLiteral("roNoSeq")};
    d.cle = QStringLiteral("roNoSeq");
    // Goes with roIncoherent, which the selection reads without giving it a column; dropping that
    // field as unused would leave this setting nothing to go by.
    d.rougirIncoherent = true;
    d.colonnes = colonnes(
        {{"roDate", dateH, T, 10, "roDate", "roDate"}, {"Odometre", odoH, R, 10, "roOdometre", "roOdometre"}},
        l);
}

// Vehicules is joined strictly, since the registration and both readings depend on it. The mission
// chief and the driver are left joins, so that a movement without one of them still appears.
void decrireMO(DescriptionOnglet& d, int l) {
    d.depuis = QStringLiteral(
        "Mouvements JOIN Vehicules ON moNoVehicule = veNoSeq LEFT JOIN ChefsMission ON moNoChefMission = "
        "cmNoSeq LEFT JOIN Conducteurs ON moNoConducteur = coNoSeq");
    d.colonneVehicule = QStringLiteral("moNoVehicule");
    d.ordreInitial = {QStringLiteral("moDateHeureDepart"), false};
    // The two readings use texteOdometre with their own aliases, because odometre() would name
    // both of them Odometre. The driver's name is null as soon as either of its halves is.
    d.selection = {QStringLiteral("moDateHeureDepart"),
                   QStringLiteral("moDateHeureArrive"),
                   QStringLiteral("moEquipe"),
                   QStringLiteral("cmNom"),
                   QStringLiteral("(coPrenom || ' ' || coNom) AS Conducteur"),
                   QStringLiteral("veImmatriculation"),
                   QStringLiteral("moServiceDemandeur"),
                   QStringLiteral("moDestination"),
                   texteOdometre(QStringLiteral("moOdoDepart"), l, false) + QStringLiteral(" AS OdoDepart"),
                   texteOdometre(QStringLiteral("moOdoArrive"), l, false) + QStringLiteral(" AS OdoArrive"),
                   QStringLiteral("moObservations"),
                   QStringLiteral("moNoSeq")};
    d.cle = QStringLiteral("moNoSeq");
    // Beyond French and English, only the two dates have their own headers.
    // The dates are a little wider than their characters: they carry the time.
    d.colonnes =
        colonnes({{"moDateHeureDepart", "Départ|Departure|Date départ|Date départ|Date départ|Date départ", T,
                   15, "moDateHeureDepart", "moDateHeureDepart"},
                  {"moDateHeureArrive", "Arrivée|Arrival|Date arrivée|Date arrivée|Date arrivée|Date arrivée",
                   T, 15, "moDateHeureArrive", "moDateHeureArrive"},
                  {"moEquipe", "Équipe|Team", T, 10, "moEquipe", "moEquipe"},
                  {"cmNom", "Chef de mission|Mission's chief", T, 10, "cmNom", "moNoChefMission"},
                  {"Conducteur", "Conducteur|Driver", T, 10, "Conducteur", "moNoConducteur"},
                  {"veImmatriculation", "Immatriculation|Registration", T, 10, "veImmatriculation",
                   "veImmatriculation"},
                  {"moServiceDemandeur", "Service demandeur|For service", T, 10, "moServiceDemandeur",
                   "moServiceDemandeur"},
                  {"moDestination", "Destination|Destination", T, 10, "moDestination", "moDestination"},
                  {"OdoDepart", "Odo. depart|Starting odo.", D, 9, "moOdoDepart", "moOdoDepart"},
                  {"OdoArrive", "Odo. arrivée|End odo.", D, 9, "moOdoArrive", "moOdoArrive"},
                  {"moObservations", "Observations|Observations", T, 25, "moObservations", "moObservations"}},
                 l);
    // These are the arrival, the mission chief and the driver: a vehicle still out has no arrival
    // yet, and either person may be missing. The positions follow the table above and must move
    // with it.
    for (int i : {1, 3, 4})
        d.colonnes[i].siNul = QStringLiteral("N/D");
}

} // namespace

// Given without an alias, so that the calling statement can name it or use it in a condition. That
// statement must join Vehicules, which says whether the reading is a distance or hours.
QString ExpressionOdometre(const QString& colonne, const Contexte& contexte, bool reparations) {
    return texteOdometre(colonne, rangLangue(contexte.CodeLangue), reparations);
}

// The calling statement must join Fournisseurs and name the result itself.
QString ExpressionFournisseur(const Contexte& contexte) {
    return texteFournisseur(contexte);
}

QString ExpressionTypeHuile(const Contexte& contexte) {
    return texteTypeHuile(rangLangue(contexte.CodeLangue));
}

// Follows OPT02 as the tire tab does, so that the same purchase reads the same wherever this
// expression is used.
QString ExpressionTypePneu(const Contexte& contexte) {
    return texteTypePneu(rangLangue(contexte.CodeLangue), contexte);
}

// The same nine codes as DecrireOnglet handles; a new tab goes into both, or it is either never
// listed or listed with an empty description.
QStringList CodesOngletsDecrits() {
    return {"PE", "RE", "RO", "AF", "LO", "PA", "CH", "MO", "PI"};
}

// The language, units and switches are taken from the context at this moment, so a description
// kept after they change shows the old headers. An unknown code returns a description with only
// `code` filled in, which makes no usable query.
DescriptionOnglet DecrireOnglet(const QString& code, const Contexte& contexte) {
    DescriptionOnglet d;
    d.code = code;
    const int l = rangLangue(contexte.CodeLangue);
    if (code == QLatin1String("PE"))
        decrirePE(d, l, contexte);
    else if (code == QLatin1String("CH"))
        decrireCH(d, l, contexte);
    else if (code == QLatin1String("RE"))
        decrireRE(d, l, contexte);
    else if (code == QLatin1String("PA"))
        decrirePA(d, l, contexte);
    else if (code == QLatin1String("PI"))
        decrirePI(d, l, contexte);
    else if (code == QLatin1String("AF"))
        decrireAF(d, l, contexte);
    else if (code == QLatin1String("LO"))
        decrireLO(d, l, contexte);
    else if (code == QLatin1String("RO"))
        decrireRO(d, l);
    else if (code == QLatin1String("MO"))
        decrireMO(d, l);
    return d;
}

// The vehicle key is bound as a parameter and not written into the text. The order is the caller's
// alone: `ordreInitial` is not applied here, so a first display has to pass it.
RequeteSql RequeteOnglet(const DescriptionOnglet& description, int vehicule, const OrdreTri& ordre) {
    RequeteSql requete;
    requete.selection = description.selection;
    requete.depuis = description.depuis;
    requete.conditions << ConditionSql{description.colonneVehicule + QStringLiteral(" = ?"), {vehicule}};
    requete.ordre = ordre;
    return requete;
}

// A null gives an empty text; the replacement in `siNul` is not applied here. The two text formats
// differ only by their alignment, so both return the trimmed value without number formatting,
// which is why the movement readings keep the text the statement wrote.
QString TexteCelluleOnglet(const QVariant& valeur, FormatColonne format, const Contexte& contexte) {
    if (valeur.isNull()) return QString();
    if (format == FormatColonne::Texte || format == FormatColonne::TexteDroite)
        return TexteCellule(valeur).trimmed();
    const ReglagesNombres reglages = contexte.reglagesNombres();
    // A reading arrives as a text such as "125000 km", already joined to its unit by the
    // statement, so it cannot go through the plain number formatting below.
    if (format == FormatColonne::Releve)
        return FormaterNombreEtUnite(TexteCellule(valeur).trimmed(), reglages);
    // Quantities keep their two decimals when the settings hide those of amounts.
    const int decimales = format == FormatColonne::Monnaie && reglages.SansDecimales ? 0 : 2;
    // Only Nombre and Monnaie get this far. With SansDecimales set, an amount is written with no
    // decimals and a quantity still with two.
    return TexteNombreStocke(valeur, decimales, reglages);
}
