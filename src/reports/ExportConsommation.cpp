/*
 * Writes the fuel, distance and consumption of the selected vehicles into a workbook. The button's
 * handler takes the window's selection, puts its keys in grid order and hands over to the export,
 * which asks for the file, computes the lines, then builds and saves the workbook. Computed costs
 * and registrations are read separately and meet again by vehicle key. One choice of consumption
 * unit serves both the figures and their heading, so the two must keep going through it.
 */
#include "ExportConsommation.h"
#include "ActionsRapports.h"
#include "CoutParDistance.h"
#include "Frm_Rapports.h"
#include "classeur/ExportClasseur.h"
#include "core/ExecutionSql.h"
#include "core/RequeteSql.h"
#include "settings/Catalogue.h"
#include "ui/FenetreListe.h"
#include "ui/Sablier.h"

#include <QHash>
#include <algorithm>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("ExportConsommation"));
}

QString texte(const Contexte& contexte, const QString& cle, const QStringList& arguments = {}) {
    return textes().texte(cle, contexte.CodeLangue, arguments);
}

// Which of the cost tab's four distance consumptions the export writes:
// 1 l/100km, 2 mi/gal, 3 km/gal.
int IndiceConsommation(const Contexte& contexte) {
    // The volume unit is tested first: l with mi gives 1, not 2. Any volume unit but l is taken as
    // gallons, and any distance unit but mi as km.
    if (contexte.UniteVolume == QLatin1String("l")) return 1;
    return contexte.UniteDistance == QLatin1String("mi") ? 2 : 3;
}

// Used both to round the values and to pick their cell format, so a cell shows as many decimals as
// its value was rounded to.
int Decimales(const Contexte& contexte) {
    return contexte.reglagesNombres().SansDecimales ? 0 : 2;
}

double Consommation(const CalculCout& c, const Contexte& contexte) {
    // Keeps both divisions below from a zero divisor; a distance under 1, such as 0.4, also counts
    // as none.
    if (c.vide || c.quantite == 0 || c.distance < 1) return 0;
    if (c.typeLecture == 1)
        return ConsommationDistance(c.distance, c.quantite, contexte.UniteDistance, contexte.UniteVolume)
            .at(IndiceConsommation(contexte));
    // An hour meter: the volume bought per hour run, in the workstation's unit.
    if (c.typeLecture == 2) return c.quantite / c.distance;
    // Another reading type has no consumption, though its quantity and distance are still
    // exported.
    return 0;
}

// One statement reads all the registrations. Rows may come back in any order, hence a hash by key;
// a key without a row later yields an empty text.
QHash<int, QString> Immatriculations(const Contexte& contexte, const QList<int>& cles) {
    const ConditionSql condition = ConditionListeCles(QStringLiteral("veNoSeq"), cles);
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(),
                              QStringLiteral("SELECT veNoSeq, veImmatriculation FROM Vehicules WHERE ") +
                                  condition.texte,
                              condition.valeurs);
    QHash<int, QString> immatriculations;
    while (q.next())
        immatriculations.insert(q.value(0).toInt(), q.value(1).toString());
    // next() returns false on a failed fetch as well as at the end, so the read is checked before
    // the hash is trusted to be complete.
    VerifierFinLecture(q);
    return immatriculations;
}

// A number format that writes `unite` after the value: the cells of an hour
// meter under a heading that names a distance say what they hold.
QString FormatAvecUnite(const QString& format, const QString& unite) {
    // The unit is wrapped in quotes to be literal text in the number format: #,##0 with the unit h
    // becomes #,##0 "h". Quotes within the unit itself are doubled first.
    QString echappe = unite;
    echappe.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return format + QStringLiteral(" \"") + echappe + QLatin1Char('"');
}

} // namespace

QString UniteConsommationExport(const Contexte& contexte) {
    // Litres per 100 km whatever the distance unit: the cost tab's l/100km.
    if (IndiceConsommation(contexte) == 1) return QStringLiteral("l/100km");
    return contexte.UniteDistance + QLatin1Char('/') + contexte.UniteVolume;
}

QList<LigneConsommation> LignesConsommation(const Contexte& contexte, const SelectionRapports& selection,
                                            const QDate& aujourdhui) {
    const QList<int>& cles = selection.ListeNoVehicule;
    if (cles.isEmpty()) return {};
    // Results are matched to vehicles by position below, so there must be one per key, in the
    // order of the keys.
    const QList<CalculCout> calculs = CalculerCoutsKM(contexte, cles, selection, aujourdhui);
    const QHash<int, QString> immatriculations = Immatriculations(contexte, cles);
    const int decimales = Decimales(contexte);
    QList<LigneConsommation> lignes;
    for (qsizetype i = 0; i < cles.size(); ++i) {
        const CalculCout& c = calculs.at(i);
        LigneConsommation l;
        l.immatriculation = immatriculations.value(cles.at(i));
        // What the tab shows as "N/A" goes into a number cell as 0.
        if (!c.vide) {
            l.quantite = ArrondiDecimalesPair(c.quantite, decimales);
            l.distance = c.distance;
        }
        // Works from the unrounded quantity in c, not from l.quantite, so that the figure is
        // rounded once, at the end.
        l.consommation = ArrondiDecimalesPair(Consommation(c, contexte), decimales);
        l.heures = c.typeLecture == 2;
        lignes << l;
    }
    return lignes;
}

ClasseurXlsx ClasseurConsommation(const Contexte& contexte, const QList<LigneConsommation>& lignes) {
    ClasseurXlsx classeur;
    FeuilleXlsx& feuille = classeur.ajouterFeuille();
    const QStringList entetes{
        texte(contexte, QStringLiteral("entete.immatriculation")),
        texte(contexte, QStringLiteral("entete.quantite"), {contexte.UniteVolume}),
        texte(contexte, QStringLiteral("entete.distance"), {contexte.UniteDistance}),
        texte(contexte, QStringLiteral("entete.consommation"), {UniteConsommationExport(contexte)}),
    };
    StyleCellule gras;
    gras.gras = true;
    for (int colonne = 0; colonne < entetes.size(); ++colonne) {
        feuille.ecrireTexte(0, colonne, entetes.at(colonne), gras);
        // At least 15 wide, wider where a language's heading needs it.
        feuille.largeurColonne(colonne, std::max<double>(15, entetes.at(colonne).size() + 2));
    }
    const QString decimal = Decimales(contexte) == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
    const QString heure = texte(contexte, QStringLiteral("heure"));
    StyleCellule quantite;
    quantite.formatNombre = decimal;
    StyleCellule distance;
    // Distances and hours show whole even when the other figures have two decimals.
    distance.formatNombre = QStringLiteral("#,##0");
    StyleCellule consommation = quantite;
    StyleCellule heures = distance;
    heures.formatNombre = FormatAvecUnite(distance.formatNombre, heure);
    StyleCellule volumeParHeure = quantite;
    // An hour meter's row carries its own unit, since the column heading names the distance one:
    // 120 l over 40 hours shows as 3.00 l/h when the word for hour is h.
    volumeParHeure.formatNombre = FormatAvecUnite(decimal, contexte.UniteVolume + QLatin1Char('/') + heure);
    // Row 0 holds the headings; without lines the workbook has only that row.
    int ligne = 1;
    for (const LigneConsommation& l : lignes) {
        feuille.ecrireTexte(ligne, 0, l.immatriculation);
        feuille.ecrireNombre(ligne, 1, l.quantite, quantite);
        feuille.ecrireNombre(ligne, 2, l.distance, l.heures ? heures : distance);
        feuille.ecrireNombre(ligne, 3, l.consommation, l.heures ? volumeParHeure : consommation);
        ++ligne;
    }
    return classeur;
}

bool ExporterConsommation(Contexte& contexte, const BureauExport& bureau, const SelectionRapports& selection,
                          const QDate& aujourdhui) {
    // The file is chosen before anything is read, so a cancelled dialog costs no computation.
    const QString chemin =
        ChoisirFichierExport(contexte, bureau, texte(contexte, QStringLiteral("titre")), aujourdhui);
    if (chemin.isEmpty()) return false;
    QList<LigneConsommation> lignes;
    try {
        // Lives only inside the try block: it is destroyed before the handler below shows its
        // message, and before the workbook is saved.
        const Sablier sablier;
        lignes = LignesConsommation(contexte, selection, aujourdhui);
    } catch (const ErreurSql& e) {
        SignalerErreurLecture(contexte, e.erreur);
        return false;
    }
    return EnregistrerClasseurExport(contexte, bureau, ClasseurConsommation(contexte, lignes), chemin);
}

void ExporterConsommationExcel(const DemandeRapport& demande) {
    Frm_Rapports& fenetre = demande.fenetre;
    // A local copy of the selection, so the list can be reversed in place for the export alone.
    std::optional<SelectionRapports> selection = fenetre.selectionRapport();
    if (!selection) return;
    // The list comes last-read first, for the reports that sort their rows
    // themselves; the workbook keeps the grid's order.
    QList<int>& cles = selection->ListeNoVehicule;
    std::reverse(cles.begin(), cles.end());
    ExporterConsommation(demande.contexte, fenetre.bureau, *selection, fenetre.aujourdhui());
}
