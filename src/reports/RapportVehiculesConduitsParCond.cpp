/*
 * Builds a landscape report with one group per chosen driver, listing the vehicles driven in the
 * chosen period, then previews or prints it. ImprimerVehiculesConduitsParCond creates the report
 * from its layout, PreparerVehiculesConduitsParCond reads the rows and adapts captions and
 * columns, and SortirSelonBouton sends it out. The preparation finds controls by section and name,
 * and the layout finds its values by column name, so names have to agree between the layout, the
 * statement and the preparation.
 */
#include "RapportVehiculesConduitsParCond.h"
#include "core/ExecutionSql.h"

#include "Rapport.h"
#include "SortieRapport.h"
#include "VehiculesRapports.h"
#include "core/Contexte.h"
#include "core/FiltreGroupes.h"
#include "core/RequeteSql.h"

namespace {

// Where the columns stand, in twips. The vehicle's text (number, make, model
// and year) gets the room it needs before the dates. Without the hours and the
// odometer the note takes their place and the width they leave.
constexpr int largeurPage = 14100;
// The columns follow each other without overlap: the vehicle starts at 354 and ends at 3954,
// before the start date at 4050; that one ends at 5950, before the end date at 6020, which ends at
// 7920, before the hours at 8008.
constexpr int largeurVehicule = 3600;
constexpr int gaucheDebut = 4050;
constexpr int gaucheFin = 6020;
constexpr int largeurDate = 1900;
constexpr int gaucheNote = 10701;
constexpr int largeurNote = 3394;
// The left edge of the hours column, free once that column is hidden. The wider note ends at 8008
// + 6000 = 14008, still within the page width of 14100.
constexpr int gaucheNoteSansHeures = 8008;
constexpr int largeurNoteSansHeures = 6000;

} // namespace

DefinitionRapport DefinitionVehiculesConduitsParCond() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_VehiculesConduitsParCond");
    d.paysage = true;
    // A driver without a period in the chosen dates prints its header alone.
    d.colonneDetail = QStringLiteral("vcNoSeq");

    d.enteteRapport.hauteur = 1000;
    d.enteteRapport.controles = {EnGras(Etiquette("LblAFF_Titre", "Véhicules conduits", 0, 0, 8000, 400), 14),
                                 Etiquette("LblAFF_Periode", "Période :", 0, 520, 1400),
                                 Etiquette("Lbl_Periode", "", 1450, 520, 9000),
                                 ADroite(Etiquette("Label1", "%d", largeurPage - 2500, 0, 2500)),
                                 ADroite(Etiquette("Label2", "%T", largeurPage - 2500, 260, 2500)),
                                 Ligne("Shape3", 0, 880, largeurPage)};

    // Both levels are the driver: its name and column titles above its
    // periods, a thin rule below them.
    NiveauRapport& conducteur = d.ajouterNiveau({QStringLiteral("Conducteur"), QStringLiteral("coNoSeq")});
    conducteur.entete.hauteur = 760;
    conducteur.entete.controles = {
        EnGras(TexteLie("Text1", "Conducteur", 0, 40, largeurPage, QString(), 300), 11),
        Ligne("Line1", 0, 380, largeurPage),
        Etiquette("LblAFF_Conducteur", "Véhicule", 354, 440, largeurVehicule),
        Etiquette("LblAFF_DateDebut", "Date début", gaucheDebut, 440, largeurDate),
        Etiquette("LblAFF_DateFin", "Date fin", gaucheFin, 440, largeurDate),
        ADroite(Etiquette("Lbl_AffHresConduites", "Hres cond.", 8008, 440, 1000)),
        ADroite(Etiquette("Lbl_AffOdometre", "Odomètre", 9142, 440, 1300)),
        Etiquette("LblAFF_Note", "Notes", gaucheNote, 440, largeurNote),
        Ligne("Line2", 354, 700, largeurPage - 354)};
    conducteur.pied.hauteur = 120;
    NiveauRapport& periodes = d.ajouterNiveau({QStringLiteral("coNoSeq")});
    periodes.pied.hauteur = 200;
    periodes.pied.controles = {Ligne("Shape1", 354, 100, largeurPage - 354)};

    d.detail.hauteur = 260;
    // Txt_HresConduites, Txt_Odometre and Txt_Note are looked up by name in
    // PreparerVehiculesConduitsParCond, which skips a name it does not find: after a renaming here
    // the column would keep its place and visibility without any error.
    d.detail.controles = {
        TexteLie("Text3", "Vehicule", 354, 0, largeurVehicule),
        TexteLie("Text2", "vcDateDebut", gaucheDebut, 0, largeurDate),
        TexteLie("Text4", "vcDateFin", gaucheFin, 0, largeurDate),
        ADroite(TexteLie("Txt_HresConduites", "vcHeuresConduites", 8008, 0, 1000,
                         QStringLiteral("### ### ##0.00"))),
        ADroite(TexteLie("Txt_Odometre", "vcOdometre", 9142, 0, 1300, QStringLiteral("### ### ##0"))),
        TexteLie("Txt_Note", "vcNote", gaucheNote, 0, largeurNote)};

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {ADroite(Etiquette("Label36", "Page", largeurPage - 1500, 0, 700)),
                            Etiquette("Label31", "%p", largeurPage - 750, 0, 750)};
    return d;
}

// COALESCE is needed because a comparison with a null start is never true and would drop the
// period. One without a start that ended on 10 March counts as begun that day, so it is kept for
// March. With both dates null it matches no bounded period.
ConditionSql ConditionPeriodeConduite(const SelectionRapports& periode) {
    return ConditionChevauchement(periode, QStringLiteral("COALESCE(vcDateDebut, vcDateFin)"),
                                  QStringLiteral("vcDateFin"));
}

InstructionRapport RequeteVehiculesConduitsParCond(const QList<int>& conducteurs,
                                                   const SelectionRapports& periode,
                                                   const ConditionSql& groupes) {
    RequeteSql periodes;
    periodes.selection = {QStringLiteral("vcNoSeq"),
                          QStringLiteral("vcNoConducteur"),
                          QStringLiteral("vcHeuresConduites"),
                          QStringLiteral("vcOdometre"),
                          QStringLiteral("vcDateDebut"),
                          QStringLiteral("vcDateFin"),
                          QStringLiteral("vcNote"),
                          QStringLiteral("vcNoVehicule"),
                          QStringLiteral("('#' || %1) AS Vehicule").arg(ExpressionTitreVehicule())};
    // A period whose vehicle is gone has nothing to print.
    periodes.depuis = QStringLiteral("VehiculesConduits JOIN Vehicules ON vcNoVehicule = veNoSeq");
    // The group filter stands beside the period inside the subquery, so a driver whose periods all
    // concern vehicles of other groups also keeps a row, with null period columns.
    periodes.conditions = {ConditionPeriodeConduite(periode), groupes};

    // The periods are joined with their conditions, not filtered after the
    // join, so that a driver without any keeps its row.
    RequeteSql conducteursChoisis;
    conducteursChoisis.selection = {QStringLiteral("(coPrenom || ' ' || coNom) AS Conducteur"),
                                    QStringLiteral("coNoSeq"),
                                    QStringLiteral("p.vcNoSeq"),
                                    QStringLiteral("p.Vehicule"),
                                    QStringLiteral("p.vcDateDebut"),
                                    QStringLiteral("p.vcDateFin"),
                                    QStringLiteral("p.vcHeuresConduites"),
                                    QStringLiteral("p.vcOdometre"),
                                    QStringLiteral("p.vcNote"),
                                    QStringLiteral("p.vcNoVehicule")};
    conducteursChoisis.depuis = QStringLiteral("Conducteurs LEFT JOIN (") + periodes.texte() +
                                QStringLiteral(") p ON p.vcNoConducteur = coNoSeq");
    conducteursChoisis.conditions = {ConditionListeCles(QStringLiteral("coNoSeq"), conducteurs)};
    // coNoSeq separates drivers of the same name: without it, the periods of two namesakes would
    // mix by date and their groups would open again and again. vcNoSeq fixes the order of periods
    // that start together.
    conducteursChoisis.ordre = {QStringLiteral("coPrenom, coNom, coNoSeq, p.vcDateDebut, p.vcNoSeq")};
    // Values are bound by position, and the subquery stands before the WHERE: the period's and
    // groups' values come first, then the driver keys. Swapped, driver keys would be bound as
    // dates.
    return {conducteursChoisis.texte(), periodes.valeurs() + conducteursChoisis.valeurs()};
}

// Fills in the period alone. The vehicle list stays empty because this report is chosen by driver,
// and the driver keys travel as their own list.
SelectionRapports PeriodeVehiculesConduits(const DemandeVehiculesConduits& demande) {
    SelectionRapports s;
    s.periode = demande.periode;
    s.annee = demande.annee;
    s.debut = demande.debut;
    s.fin = demande.fin;
    return s;
}

bool PreparerVehiculesConduitsParCond(Rapport& rapport, const QList<int>& conducteurs,
                                      const SelectionRapports& periode) {
    const Contexte& contexte = rapport.contexte();
    const InstructionRapport requete =
        RequeteVehiculesConduitsParCond(conducteurs, periode, FiltreGroupesUsager(contexte));
    if (!rapport.lire(requete.texte, requete.valeurs)) return false;
    rapport.appliquerLangue();
    rapport.legende("Section4", "Lbl_Periode", sTexteCritPeriode(periode, contexte.CodeLangue));

    const bool heures = contexte.indicateur(QStringLiteral("OPT07"));
    for (const auto& [section, nom] :
         {std::pair{"Section6", "Lbl_AffHresConduites"}, std::pair{"Section6", "Lbl_AffOdometre"},
          std::pair{"Section1", "Txt_HresConduites"}, std::pair{"Section1", "Txt_Odometre"}})
        if (ControleRapport* c = rapport.controle(section, nom)) c->visible = heures;
    // Both branches set place and width, so the title and its values stay aligned in either case:
    // at 10701 with the hours and odometer shown, at 8008 without them.
    for (const auto& [section, nom] :
         {std::pair{"Section6", "LblAFF_Note"}, std::pair{"Section1", "Txt_Note"}}) {
        if (ControleRapport* c = rapport.controle(section, nom)) {
            c->gauche = heures ? gaucheNote : gaucheNoteSansHeures;
            c->largeur = heures ? largeurNote : largeurNoteSansHeures;
        }
    }
    return true;
}

void ImprimerVehiculesConduitsParCond(Contexte& contexte, const DemandeVehiculesConduits& demande,
                                      QWidget* parent) {
    // Run from the drivers window's buttons: no database error leaves it.
    try {
        Rapport rapport(DefinitionVehiculesConduitsParCond(), contexte);
        if (!PreparerVehiculesConduitsParCond(rapport, demande.conducteurs,
                                              PeriodeVehiculesConduits(demande)))
            return;
        // The modeless preview draws from its own copy, so the local report may end with this
        // function while the window stays open.
        SortirSelonBouton(rapport, demande.imprimer, contexte, parent);
    } catch (const ErreurSql& e) {
        // Takes the errors that arrive as exceptions; a refused statement has already left through
        // the return above.
        SignalerRapportNonLu(contexte, e.erreur);
    }
}
