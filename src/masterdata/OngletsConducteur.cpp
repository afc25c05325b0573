/*
 * Describes and drives the three sub-grids attached to a driver. DecrireOngletConducteur turns a
 * code into the query parts and columns that the shared vehicle tab works from, putting the
 * driver's column where that tab expects the vehicle's. OngletConducteur sets the dialog and the
 * rights for a code, and OngletVehiculesConducteur, fixed to "VE", adds the group filter and opens
 * the vehicle instead of a dialog. For that last step, activerModifier sets the button that
 * Modifier checks before it acts.
 */
#include "OngletsConducteur.h"
#include "core/FiltreGroupes.h"
#include "core/TitreVehicule.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/GrilleListe.h"
#include "vehicles/DialoguesOnglets.h"

#include <QPushButton>

namespace {

// The alias must stay "Vehicule": the first column of the "AC" and "VC" grids finds its value
// under that name.
const QString vehicule = ExpressionTitreVehicule() + QStringLiteral(" AS Vehicule");

struct Colonne {
    const char* champ;
    FormatColonne format;
    double largeur;
    const char* tri;
    const char* focus;
    bool nd; // "N/D" for a NULL value
};

// Headings are looked up by position, counted from 1: the second column of "AC" takes the text
// fpSpreadAC.col2. Inserting or moving a column in a list therefore shifts the headings of those
// after it.
QList<ColonneOnglet> colonnes(const QString& code, std::initializer_list<Colonne> liste, const Contexte& c) {
    const Catalogue& textes = Catalogue::de(QStringLiteral("Frm_Conducteurs"));
    QList<ColonneOnglet> resultat;
    int n = 1;
    for (const Colonne& l : liste) {
        ColonneOnglet colonne{
            QString::fromUtf8(l.champ),
            textes.texte(QStringLiteral("fpSpread%1.col%2").arg(code).arg(n++), c.CodeLangue),
            l.format,
            l.largeur,
            QString::fromUtf8(l.tri),
            QString::fromUtf8(l.focus)};
        if (l.nd) colonne.siNul = QStringLiteral("N/D");
        resultat << colonne;
    }
    return resultat;
}

constexpr auto T = FormatColonne::Texte;
constexpr auto D = FormatColonne::TexteDroite;
constexpr auto N = FormatColonne::Nombre;

} // namespace

// A code other than the three known ones gives a description holding nothing but that code.
DescriptionOnglet DecrireOngletConducteur(const QString& code, const Contexte& c) {
    DescriptionOnglet d;
    d.code = code;
    if (code == QLatin1String("AC")) {
        d.selection = {vehicule, QStringLiteral("acDate"), QStringLiteral("acREF1"), QStringLiteral("acNote"),
                       QStringLiteral("acNoSeq")};
        d.depuis = QStringLiteral("Accidents LEFT JOIN Vehicules ON veNoSeq = acNoVehicule");
        // Despite its name, the field receives the driver's column here, since these tabs are
        // keyed by driver; the two other codes do the same.
        d.colonneVehicule = QStringLiteral("acNoConducteur");
        d.ordreInitial = {QStringLiteral("acDate"), true};
        d.cle = QStringLiteral("acNoSeq");
        d.colonnes = colonnes(code,
                              {{"Vehicule", T, 23, "veNumero", "Vehicule", true},
                               {"acDate", T, 9, "acDate", "Date", true},
                               {"acREF1", D, 10, "acRef1", "REF1", false},
                               {"acNote", T, 19.8, "acNote", "Note", false}},
                              c);
    } else if (code == QLatin1String("VC")) {
        d.selection = {vehicule,
                       QStringLiteral("vcDateDebut"),
                       QStringLiteral("vcDateFin"),
                       QStringLiteral("vcHeuresConduites"),
                       QStringLiteral("vcOdometre"),
                       QStringLiteral("vcNote"),
                       QStringLiteral("vcNoSeq")};
        d.depuis = QStringLiteral("VehiculesConduits LEFT JOIN Vehicules ON veNoSeq = vcNoVehicule");
        d.colonneVehicule = QStringLiteral("vcNoConducteur");
        d.ordreInitial = {QStringLiteral("vcDateDebut"), true};
        d.cle = QStringLiteral("vcNoSeq");
        const bool opt07 = c.indicateur(QStringLiteral("OPT07"));
        const bool opt08 = c.indicateur(QStringLiteral("OPT08"));
        // Either option widens both dates from 9 to 13. With OPT08 alone the note pays for it,
        // dropping from 18.1 to 10.1, so the total stays at 61.8: 25.7 + 13 + 13 + 10.1, against
        // 25.7 + 9 + 9 + 18.1 with neither option.
        const double date = opt07 || opt08 ? 13 : 9;
        d.colonnes = colonnes(code,
                              {{"Vehicule", T, opt07 ? 24.7 : 25.7, "veNumero", "Vehicule", true},
                               {"vcDateDebut", T, date, "vcDateDebut", "DateDebut", true},
                               {"vcDateFin", T, date, "vcDateFin", "DateFin", true},
                               {"vcHeuresConduites", N, 5, "vcHeuresConduites", "HeuresConduites", false},
                               {"vcOdometre", FormatColonne::Releve, 6, "vcOdometre", "Odometre", false},
                               {"vcNote", T, !opt07 && opt08 ? 10.1 : 18.1, "vcNote", "Note", false}},
                              c);
        // The hours and the odometer are kept only with OPT07.
        if (!opt07) d.colonnes.remove(3, 2);
    } else if (code == QLatin1String("VE")) {
        d.selection = {QStringLiteral("veNumero"), QStringLiteral("veType"),
                       ExpressionDescriptionVehicule() + QStringLiteral(" AS Vehicule"),
                       QStringLiteral("veNoSeq")};
        d.depuis = QStringLiteral("Vehicules");
        d.colonneVehicule = QStringLiteral("veNoConducteurs");
        d.ordreInitial = {QStringLiteral("veNumero"), true};
        // The rows are the vehicles themselves, so the row key is the vehicle key that Modifier
        // passes on.
        d.cle = QStringLiteral("veNoSeq");
        d.colonnes = colonnes(code,
                              {{"veNumero", T, 6, "veNumero", "", false},
                               {"veType", T, 22, "veType", "", false},
                               {"Vehicule", T, 33.9, "Vehicule", "", false}},
                              c);
        // In English the class column is headed by the edition's own word for it.
        if (c.CodeLangue.trimmed() == QLatin1String("ANG")) d.colonnes[1].entete = c.LibelleClasse;
    }
    return d;
}

OngletConducteur::OngletConducteur(const QString& code, QWidget* parent) : OngletVehicule(code, parent) {
    signalerOuvertureVehicules(false);
    setDialogue(DialogueOnglet(code));
}

// The vehicles tab gets an empty set of rights: its rows are vehicles, not records of the driver.
DroitsListe OngletConducteur::droits() const {
    if (code() == QLatin1String("AC") || code() == QLatin1String("VC"))
        return {QStringLiteral("naCanCreateConducteurs"), QStringLiteral("naCanEditConducteurs"),
                QStringLiteral("naCanDeleteConducteurs")};
    return {};
}

OngletVehiculesConducteur::OngletVehiculesConducteur(QWidget* parent)
    : OngletConducteur(QStringLiteral("VE"), parent) {
    Cmd_Modifier()->setVisible(true);
}

// Adds the user's group restriction to the conditions of the base query. Without a context, or
// when the filter is empty, the base query is returned unchanged.
RequeteSql OngletVehiculesConducteur::sReqEnCours() const {
    RequeteSql requete = OngletVehicule::sReqEnCours();
    if (contexte())
        if (const ConditionSql groupes = FiltreGroupesUsager(*contexte()); !groupes.estVide())
            requete.conditions << groupes;
    return requete;
}

void OngletVehiculesConducteur::activerModifier(bool conducteurMontre) {
    Cmd_Modifier()->setEnabled(conducteurMontre && static_cast<bool>(OuvertureVehicule()));
}

void OngletVehiculesConducteur::Modifier() {
    // A double-click also leads here without going through the button, so the button's state is
    // checked again.
    if (!contexte() || !Cmd_Modifier()->isEnabled()) return;
    if (listeIllisible()) return;
    if (grille()->blocsSelectionnes().isEmpty()) {
        Messager(*contexte(), Catalogue::de(QStringLiteral("OngletVehicule")))
            .afficher(QStringLiteral("msg.SelectionUne"), IconeMessage::Avertissement);
        return;
    }
    const int cle = cleLigne(grille()->ligneActive());
    // A row without a usable key opens nothing.
    if (cle <= 0) return;
    EtatEnreg = 1;
    NoRef = QString::number(cle);
    // The opening function is fetched and tested again at the moment of use, because calling an
    // empty one would fail.
    if (const auto ouvrir = OuvertureVehicule()) ouvrir(cle);
}
