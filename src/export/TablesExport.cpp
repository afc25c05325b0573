/*
 * Turns one of the export tables into a query, a row of titles and an xlsx workbook. A description
 * gives each table its own columns, and the blocks asked for by the criteria are put in front of
 * them. The query, the titles and the writer each rebuild that same list from the same context and
 * criteria, so that position c is one column in the SELECT, in the title row and in the cells.
 * Rows are written as they are read, and the workbook is saved only once the reading has ended
 * without a failure or a cancellation.
 */
#include "TablesExport.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "settings/Catalogue.h"
#include "ui/DateNullable.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("TablesExport"));
}

// How a column's value goes into its cell.
enum class Genre {
    Texte,
    // Written with no number format, unlike the two kinds below.
    Nombre,
    // Shown with the currency and two decimals, but the cell keeps the whole value: 1.714286 shows
    // as 1.71.
    Monnaie,
    Quantite,
    // A date cell, shown in the short form: every date, so that the
    // spreadsheet sorts, filters and counts them as dates.
    Date,
    Code, // a code shown as the text of `codes`.<value>
};

// The order of the fields matters, as the tables below fill them by position. Two strings are
// enough for a text column whose title is looked up in the catalogue.
struct ColonneExport {
    QString titre = {}; // catalogue key, or the title itself when `titreFixe`
    QString expression = {};
    Genre genre = Genre::Texte;
    // Set for Genre::Code only: with "huile", the value 3 is looked up as huile.3.
    QString codes = {};
    bool titreFixe = false;
};

// What sets one table apart from the others.
struct DescriptionTable {
    QString table;
    // Starts the names of the key, date and link columns: "pe" gives peNoSeq, peDate, peNoVehicule
    // and peNoFournisseur. A new table must follow this naming, as the query builds on it.
    QString prefixe;
    QList<ColonneExport> propres;
};

// The group of a vehicle as one value: a LEFT JOIN would list a vehicle
// twice if it were ever linked to two groups. The first code by MIN, not by
// an ORDER BY: a sort for every exported row costs more than the row.
const QString groupeVehicule =
    QStringLiteral("(SELECT MIN(gvCode) FROM DetailGroupeVE JOIN GroupeVehicules ON gvNoSeq = dgvNoGroupeVE"
                   " WHERE dgvNoVehicule = veNoSeq)");

// The latest reading of a vehicle, one whatever the number read that day.
QString dernierReleve(const QString& colonne) {
    // The odometer and its date are fetched by two separate subqueries; the same full ordering,
    // ended by the key, makes both come from the same reading. A reading without a date is taken
    // only when the vehicle has no dated one, and a vehicle with no reading gives NULL.
    return QStringLiteral("(SELECT FIRST 1 %1 FROM ReleveOdometre WHERE roNoVehicule = veNoSeq"
                          " ORDER BY roDate DESC NULLS LAST, roNoSeq DESC)")
        .arg(colonne);
}

QString titre(const Contexte& contexte, const QString& cle, const QStringList& arguments = {}) {
    return textes().texte(cle, contexte.CodeLangue.trimmed(), arguments);
}

// The class title: English shows the edition's own word for a class.
QString titreClasse(const Contexte& contexte) {
    // Either way the result is a finished title and not a catalogue key, so the columns using it
    // set `titreFixe`.
    if (contexte.CodeLangue.trimmed() == QLatin1String("ANG")) return contexte.LibelleClasse;
    return titre(contexte, QStringLiteral("col.Classe"));
}

// The year of manufacture; in Spanish the editions with OPT06 call it a work.
QString titreAnnee(const Contexte& contexte, const QString& cle) {
    // Without the option, or without such a text in the current language, the title of `cle` is
    // used.
    if (contexte.indicateur(QStringLiteral("OPT06")))
        if (const auto obra =
                textes().texteLangue(QStringLiteral("col.AnneeOPT06"), contexte.CodeLangue.trimmed()))
            return *obra;
    return titre(contexte, cle);
}

// Gives the table's own columns only; colonnes() adds the blocks. An index without a case of its
// own falls to the default and describes the vehicles.
DescriptionTable description(const Contexte& contexte, int table) {
    // The unit is an argument of two titles. The later lookup passes no arguments, so these titles
    // are made here and marked as fixed.
    const QString U = contexte.UniteVolume;
    const QString etat = contexte.indicateur(QStringLiteral("EDN09")) ? QStringLiteral("col.ProvEtatEDN09")
                                                                      : QStringLiteral("col.ProvEtat");
    switch (table) {
    case ExportReleves:
        return {"ReleveOdometre",
                "ro",
                {{"col.Date", "roDate", Genre::Date}, {"col.LectureOdo", "roOdometre", Genre::Nombre}}};
    case ExportPleins:
        // The unit cost has no ELSE: a quantity of zero, below zero or NULL gives NULL instead of
        // a division by zero, and its cell stays blank.
        return {"PleinsEssence",
                "pe",
                {{"col.Date", "peDate", Genre::Date},
                 {"col.Date2", "peDate2", Genre::Date},
                 {"col.CoutTotal", "peCout", Genre::Monnaie},
                 {titre(contexte, "col.QteVolume", {U}), "peQte", Genre::Quantite, {}, true},
                 // The engine cuts a quotient of decimals after its sixth
                 // decimal; 60 / 35 gives 1.714286, rounded.
                 {titre(contexte, "col.CoutUnite", {U}),
                  "CASE WHEN peQte > 0 THEN ROUND(peCout / CAST(peQte AS DOUBLE PRECISION), 6) END",
                  Genre::Monnaie,
                  {},
                  true},
                 {"col.Ref", "peNoFacture"},
                 {"col.Ville", "peVille"},
                 {etat, "peProvEtat"},
                 {"col.Odometre", "peOdometre", Genre::Nombre},
                 {"col.Note", "peNote"}}};
    case ExportChangementsHuile:
        return {"ChangementsHuile",
                "ch",
                {{"col.Date", "chDate", Genre::Date},
                 {"col.Date2", "chDate2", Genre::Date},
                 {"col.CoutTotal", "chCout", Genre::Monnaie},
                 {"col.RefHuile", "chNoFacture"},
                 {"col.TypeHuile", "chTypeHuile", Genre::Code, "huile"},
                 {"col.ProchainCH", "chKmProchainCH", Genre::Nombre},
                 {"col.OdometreCH", "chOdometre", Genre::Nombre},
                 {"col.Note", "chNote"}}};
    case ExportReparations:
        return {"Reparations",
                "re",
                {{"col.Date", "reDate", Genre::Date},
                 {"col.Date2", "reDate2", Genre::Date},
                 {"col.CoutTotal", "reCout", Genre::Monnaie},
                 {"col.Ref", "reNoFacture"},
                 {"col.Description", "reDescription"},
                 {"col.GarantieRef", "reGarantieRef"},
                 {"col.GarantieDescr", "reGarantieDescr"},
                 {"col.Odometre", "reOdometre", Genre::Nombre},
                 {"col.Note", "reNote"}}};
    // The option changes only the texts: the stored value 1 is looked up as pneusOPT02.1 instead
    // of pneus.1.
    case ExportPneus:
        return {"PneusAchat",
                "pa",
                {{"col.Date", "paDate", Genre::Date},
                 {"col.Date2", "paDate2", Genre::Date},
                 {"col.CoutTotal", "paCout", Genre::Monnaie},
                 {"col.Ref", "paNoFacture"},
                 {"col.Marque", "paMarque"},
                 {"col.Modele", "paModele"},
                 {"col.TypePneus", "paType", Genre::Code,
                  contexte.indicateur(QStringLiteral("OPT02")) ? "pneusOPT02" : "pneus"},
                 {"col.Qte", "paQte", Genre::Nombre},
                 {"col.FinVie", "paDateFinVieApprox", Genre::Date},
                 {"col.Entreposage", "paEntreposage"},
                 {"col.Note", "paNote"}}};
    case ExportAutresFrais:
        return {"AutresFrais",
                "af",
                {{"col.Date", "afDate", Genre::Date},
                 {"col.Date2", "afDate2", Genre::Date},
                 {"col.CoutTotal", "afCout", Genre::Monnaie},
                 {"col.Ref", "afNoFacture"},
                 {"col.Description", "afDescription"},
                 {"col.Odometre", "afOdometre", Genre::Nombre},
                 {"col.Note", "afNote"}}};
    default:
        // The driver's name is joined with ||, which gives NULL as soon as one part is NULL, so a
        // vehicle without a driver has a blank cell there.
        return {
            "Vehicules",
            "ve",
            {{"col.NoVehicule", "veNumero", Genre::Nombre},
             {titreClasse(contexte), "veType", Genre::Texte, {}, true},
             {"col.Groupe", groupeVehicule},
             {"col.Fabricant", "veFabricant"},
             {"col.Modele", "veModele"},
             {titreAnnee(contexte, "col.AnneeConstruction"), "veAnneeFabrication", Genre::Texte, {}, true},
             {"col.NoSerie", "veNoSerie"},
             {"col.Carburant", "veCarburant", Genre::Code, "carburant"},
             {"col.Immatriculation", "veImmatriculation"},
             {"col.DateAchat", "veDateAchat", Genre::Date},
             {"col.CoutAchat", "veCoutAchat", Genre::Nombre},
             {"col.OdoAchat", "veOdoAchat", Genre::Nombre},
             {"col.NotesAchat", "veNoteAchat"},
             {"col.Assureur", "veAssureur"},
             {"col.CieAssurance", "veCIEAssurance"},
             {"col.NoteAssurance", "veNoteAssurance"},
             {"col.Actif", "veInactif", Genre::Code, "etat"},
             {"col.NotesGenerales", "veNote"},
             {"col.Conducteur", "(coPrenom || ' ' || coNom)"},
             {"col.Odometre", dernierReleve(QStringLiteral("roOdometre")), Genre::Nombre},
             {"col.DateOdometre", dernierReleve(QStringLiteral("roDate")), Genre::Date}}};
    }
}

// Every column of the sheet: the key, vehicle and supplier blocks the
// check boxes ask for, then the table's own.
QList<ColonneExport> colonnes(const Contexte& contexte, const CriteresExport& c) {
    // The order here is the order of the sheet. For fuel purchases with all three boxes ticked it
    // gives 1 key, 6 vehicle, 2 supplier and 10 own columns, 19 in all; with none ticked, the 2
    // link keys and the 10 own ones.
    const DescriptionTable d = description(contexte, c.table);
    const QString p = d.prefixe;
    QList<ColonneExport> liste;
    if (c.inclCle) liste.append({"col.Cle", p + "NoSeq", Genre::Nombre});
    // An unticked box does not drop the link: the record's vehicle key takes the place of the
    // block. The supplier block below works the same way.
    if (TableAvecBlocVehicule(c.table)) {
        if (c.inclIdVehicules)
            liste << ColonneExport{"col.NoVehicule", "veNumero", Genre::Nombre}
                  << ColonneExport{titreClasse(contexte), "veType", Genre::Texte, {}, true}
                  << ColonneExport{"col.Groupe", groupeVehicule}
                  << ColonneExport{"col.Fabricant", "veFabricant"} << ColonneExport{"col.Modele", "veModele"}
                  << ColonneExport{
                         titreAnnee(contexte, "col.Annee"), "veAnneeFabrication", Genre::Texte, {}, true};
        else
            liste.append({"col.CleVehicule", p + "NoVehicule", Genre::Nombre});
    }
    if (TableAvecBlocFournisseur(c.table)) {
        if (c.inclIdFournisseurs)
            liste << ColonneExport{"col.TypeFourn", "foType", Genre::Code, "fournisseur"}
                  << ColonneExport{"col.NomFourn", "foNom"};
        else
            liste.append({"col.CleFourn", p + "NoFournisseur", Genre::Nombre});
    }
    liste += d.propres;
    return liste;
}

} // namespace

// The vehicles' own columns already hold what the block would add. The window creates the check
// box only where this is true, so the two agree.
bool TableAvecBlocVehicule(int table) {
    return table != ExportVehicules;
}

// Odometer readings carry no supplier: where this is false, the query neither joins nor filters on
// one.
bool TableAvecBlocFournisseur(int table) {
    return table != ExportReleves;
}

// The key ends with the table's number, so renumbering the tables means renumbering these texts.
QString TitreFichierExport(const Contexte& contexte, int table) {
    return titre(contexte, QStringLiteral("fichier.%1").arg(table));
}

QString FormatMonnaieExport(const QString& devise) {
    // The currency stands quoted, so that any sign or word is shown as typed.
    QString d = devise.trimmed();
    // A quote inside the currency would close the quoted part of the format too early.
    d.remove(QLatin1Char('"'));
    const QString signe = d.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(d);
    // With $ this gives "$"#,##0.00_);[Red]("$"#,##0.00): negatives stand red in parentheses, and
    // _) leaves a parenthesis' width after positives so that the digits line up.
    return QStringLiteral("%1#,##0.00_);[Red](%1#,##0.00)").arg(signe);
}

// The same layout without a currency: -1234.5 shows as (1,234.50) in red.
QString FormatQuantiteExport() {
    return QStringLiteral("#,###,##0.00_);[Red](#,###,##0.00)");
}

// The expressions are selected in the order of colonnes(), because the writer reads the values
// back by position.
RequeteSql RequeteTableExport(const Contexte& contexte, const CriteresExport& c) {
    const DescriptionTable d = description(contexte, c.table);
    const QString p = d.prefixe;
    RequeteSql requete;
    for (const ColonneExport& col : colonnes(contexte, c))
        requete.selection << col.expression;
    if (c.table == ExportVehicules) {
        // Left joins, so that a vehicle without a supplier or a driver keeps its row.
        requete.depuis = QStringLiteral("Vehicules LEFT JOIN Fournisseurs ON veNoFournisseur = foNoSeq"
                                        " LEFT JOIN Conducteurs ON coNoSeq = veNoConducteurs");
    } else {
        // An inner join: a record whose vehicle no longer exists is not exported.
        requete.depuis = QStringLiteral("%1 JOIN Vehicules ON %2NoVehicule = veNoSeq").arg(d.table, p);
        // A record whose supplier is gone, or that never had one, is still exported.
        if (TableAvecBlocFournisseur(c.table))
            requete.depuis += QStringLiteral(" LEFT JOIN Fournisseurs ON %1NoFournisseur = foNoSeq").arg(p);
    }
    requete.conditions << ConditionListeCles(QStringLiteral("veNoSeq"), c.vehicules);
    // The user's group restriction applies on top of the vehicles picked, so a key outside those
    // groups gives no row.
    const ConditionSql groupes = FiltreGroupesUsager(contexte);
    if (!groupes.estVide()) requete.conditions << groupes;
    // Period and supplier narrow the records only; the vehicles' sheet ignores both.
    if (c.table != ExportVehicules) {
        const QString date = p + QStringLiteral("Date");
        // Both bounds are included: 2023 runs from January 1 to December 31. A record without a
        // date drops out as soon as a period is set; any other kind of period adds no condition.
        if (c.periode == CriteresExport::Periode::Annee)
            requete.conditions << ConditionSql{date + QStringLiteral(" BETWEEN ? AND ?"),
                                               {QDate(c.annee, 1, 1), QDate(c.annee, 12, 31)}};
        else if (c.periode == CriteresExport::Periode::Dates)
            requete.conditions << ConditionSql{date + QStringLiteral(" BETWEEN ? AND ?"), {c.debut, c.fin}};
        // 0 is the key of the window's entry for all suppliers.
        if (TableAvecBlocFournisseur(c.table) && c.fournisseur > 0)
            requete.conditions << ConditionSql{p + QStringLiteral("NoFournisseur = ?"), {c.fournisseur}};
        // The key comes last so that records of one vehicle on the same day keep the same order
        // from one export to the next.
        requete.ordre.expression = QStringLiteral("veNumero, %1, %2NoSeq").arg(date, p);
    } else {
        requete.ordre.expression = QStringLiteral("veNumero, veNoSeq");
    }
    return requete;
}

QStringList TitresTableExport(const Contexte& contexte, const CriteresExport& criteres) {
    QStringList titres;
    // A fixed title is already in the user's language and must not be looked up again.
    for (const ColonneExport& col : colonnes(contexte, criteres))
        titres << (col.titreFixe ? col.titre : titre(contexte, col.titre));
    return titres;
}

// `suivi` receives the number of records written so far and stops the export by returning false.
// Only enregistrer() on the last line completes the workbook; the returns before it leave without
// calling it.
ResultatEnregistrement ExporterTable(const Contexte& contexte, const CriteresExport& criteres,
                                     const QString& chemin, const SuiviExport& suivi, const QLocale& locale) {
    ClasseurXlsxContinu classeur(chemin);
    // A file that cannot be opened is reported before the database is asked for anything.
    if (!classeur.ouvert()) return classeur.echec();

    const QList<ColonneExport> cols = colonnes(contexte, criteres);
    const QStringList titres = TitresTableExport(contexte, criteres);
    const StyleCellule gras{.gras = true, .taillePolice = 0, .formatNombre = {}};
    for (int c = 0; c < cols.size(); ++c) {
        classeur.largeurColonne(c, 15);
        classeur.ecrireTexte(0, c, titres.at(c), gras);
    }
    const StyleCellule simple;
    const StyleCellule monnaie{
        .gras = false, .taillePolice = 0, .formatNombre = FormatMonnaieExport(contexte.UniteDevise)};
    const StyleCellule quantite{.gras = false, .taillePolice = 0, .formatNombre = FormatQuantiteExport()};
    const StyleCellule date{
        .gras = false, .taillePolice = 0, .formatNombre = FormatClasseurDeDate(FormatDateCourt(locale))};
    // The coded texts, looked up once rather than at every row.
    QList<QHash<int, QString>> codes(cols.size());
    for (int c = 0; c < cols.size(); ++c) {
        if (cols.at(c).genre != Genre::Code) continue;
        // Only the values 0 to 7 are looked up, and one without a text is left out of the table.
        for (int v = 0; v <= 7; ++v) {
            const QString cle = QStringLiteral("%1.%2").arg(cols.at(c).codes).arg(v);
            if (textes().contient(cle)) codes[c].insert(v, titre(contexte, cle));
        }
    }

    const RequeteSql requete = RequeteTableExport(contexte, criteres);
    // The next row to write. Row 0 holds the titles, so `ligne` - 1 is the number of records
    // written.
    int ligne = 1;
    try {
        QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), requete.texte(), requete.valeurs());
        // The numbers as their columns keep them, not as the driver widens them.
        const QSqlRecord champs = q.record();
        while (q.next()) {
            for (int c = 0; c < cols.size(); ++c) {
                const QVariant v = ValeurColonne(champs.field(c), q.value(c));
                // A NULL leaves its cell out; converted, it would show as 0 in a number column.
                if (v.isNull()) continue;
                switch (cols.at(c).genre) {
                case Genre::Texte:
                    if (const QString t = v.toString(); !t.isEmpty())
                        classeur.ecrireTexte(ligne, c, t, simple);
                    break;
                case Genre::Nombre:
                    classeur.ecrireNombre(ligne, c, v.toDouble(), simple);
                    break;
                case Genre::Monnaie:
                    classeur.ecrireNombre(ligne, c, v.toDouble(), monnaie);
                    break;
                case Genre::Quantite:
                    classeur.ecrireNombre(ligne, c, v.toDouble(), quantite);
                    break;
                case Genre::Date:
                    classeur.ecrireDate(ligne, c, v.toDate(), date);
                    break;
                case Genre::Code:
                    // A value without a text shows as itself: a stored 9 is written as "9".
                    classeur.ecrireTexte(ligne, c, codes.at(c).value(v.toInt(), v.toString()), simple);
                    break;
                }
            }
            // Counted even when every value was NULL, so that each record keeps its row.
            ++ligne;
            // Once the workbook can no longer be written, reading on is pointless.
            if (!classeur.ouvert()) break;
            // The first call comes after 255 records, when `ligne` reaches 256, and then one every
            // 256 records, so that following the progress costs little per row.
            if (suivi && ligne % 256 == 0 && !suivi(ligne - 1))
                return {ResultatEnregistrement::Issue::Annule, {}};
        }
        // next() also returns false when a fetch fails; without this check a list cut short would
        // pass for a complete one. It is skipped when the loop was left early because the workbook
        // closed.
        if (classeur.ouvert()) VerifierFinLecture(q);
    } catch (const ErreurSql& e) {
        return {ResultatEnregistrement::Issue::Illisible, TexteRefus(e.erreur)};
    }
    // Gives the final count, and a last chance to cancel before saving; for an export of fewer
    // than 255 records it is the only call.
    if (suivi && !suivi(ligne - 1)) return {ResultatEnregistrement::Issue::Annule, {}};
    return classeur.enregistrer();
}
