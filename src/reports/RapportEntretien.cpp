/*
 * Produces the landscape maintenance report. ImprimerEntretien takes the window's selection,
 * VehiculesAvecReleves drops vehicles without a dated reading, RequeteEntretien asks for one row
 * per planned service, and RemplirEntretien reads those rows into the layout of
 * DefinitionEntretien. The layout binds its boxes to the statement's column aliases, so an alias
 * and its box must change together. Rows have to arrive grouped by vehicle, because the vehicle
 * block opens on a change of veNoSeq. A missing selection, a refused statement or a list with no
 * vehicle left ends the run before output.
 */
#include "RapportEntretien.h"
#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "LecturesRapports.h"
#include "Rapport.h"
#include "VehiculesRapports.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/FenetreListe.h"
#include "vehicles/OngletServices.h"

#include <QHash>
#include <QSqlQuery>

namespace {

const QString nomRapport = QStringLiteral("DatRpt_Entretiens");

const Catalogue& textes() {
    return Catalogue::de(nomRapport);
}

// The hour word the statement writes beside an hour-meter value, in the
// interface language ("hrs" in Spanish); the design word without texts.
QString litteralHeures(const Contexte& contexte) {
    // The word becomes part of the SQL text, so it is quoted here and its apostrophes are doubled:
    // h' is written 'h''' and cannot end the literal early. Callers insert the result as it
    // stands, without adding quotes.
    return QLatin1Char('\'') +
           DoublerApostrophes(textes().texte(QStringLiteral("unite.heures"), contexte.CodeLangue.trimmed())) +
           QLatin1Char('\'');
}

// The vehicle's latest reading: the one of its latest date, the one added
// last among several that day, so that its date and value belong together.
const QString jointureDernierReleve =
    QStringLiteral("LEFT JOIN ReleveOdometre r ON r.roNoSeq = (SELECT FIRST 1 d.roNoSeq FROM ReleveOdometre d"
                   " WHERE d.roNoVehicule = veNoSeq AND d.roDate IS NOT NULL"
                   " ORDER BY d.roNoVehicule DESC, d.roDate DESC, d.roNoSeq DESC)");

// A service falls due on its date the day after it, and by meter once the
// vehicle's highest reading has passed its value.
ConditionSql conditionServiceDu(const QDate& aujourdhui) {
    // Both comparisons are strict, and a NULL makes its own side unknown: a service without a due
    // date can still be kept by its meter value, and one with neither is left out. With a highest
    // reading of 100000, a service due at 100000 is not kept and one due at 99999 is. That highest
    // reading may differ from the latest one, which the vehicle's block prints.
    return {QStringLiteral("svNextDueDate < ? OR svNextDueODO < (SELECT MAX(roOdometre) FROM ReleveOdometre"
                           " WHERE roNoVehicule = svNoVehicule)"),
            {aujourdhui}};
}

// Where the columns of the services start, headings and lines alike, in
// twips across the 14 400 of a landscape page.
constexpr int colonneDescription = 0;
// Box widths in DefinitionEntretien stop 100 twips short of the next start, as 3600 + 3900 = 7500
// before 7600, and the last heading ends at 12300 + 2100 = 14400, the page's edge. A start moved
// here needs its widths changed in both headings and detail.
constexpr int colonneFrequence = 3600;
constexpr int colonneDernier = 7600;
constexpr int colonneProchain = 9900;
constexpr int colonneOdometre = 12300;

} // namespace

DefinitionRapport DefinitionEntretien() {
    DefinitionRapport d;
    d.nom = nomRapport;
    d.paysage = true;
    d.colonneDetail = QStringLiteral("svNoSeq");

    d.entetePage.hauteur = 760;
    d.entetePage.controles = {
        Cadre("Shape2", 0, 0, 14400, 620), Etiquette("Label10", "%d", 120, 190, 2200),
        Etiquette("LblAFF_Titre", "Liste d'entretien à effectuer", 2600, 130, 9200, 380),
        Etiquette("Label21", "%T", 12080, 190, 2200)};
    d.entetePage.controles[2].alignement = Qt::AlignHCenter;
    d.entetePage.controles[2].taillePolice = 14;
    d.entetePage.controles[2].gras = true;
    d.entetePage.controles[3].alignement = Qt::AlignRight;

    // The vehicle's block takes the section numbers it has always had, so
    // that its page break is set on Section8.
    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.nom = QStringLiteral("Section8");
    vehicule.pied.nom = QStringLiteral("Section9");
    vehicule.entete.hauteur = 1240;
    vehicule.entete.controles = {
        Ligne("Line2", 0, 60, 14400),
        Etiquette("LblAFF_Vehicule", "Véhicule :", 0, 140, 1500),
        TexteLie("Text2", "VEHICULE", 1560, 140, 7400),
        Etiquette("LblAFF_Notes", "Notes et commentaires :", 9200, 140, 2600),
        Etiquette("LblAFF_Classe", "Classe :", 0, 460, 1500),
        TexteLie("Text7", "VETYPE", 1560, 460, 2300),
        Etiquette("LblAFF_Groupe", "Groupe :", 3960, 460, 1100),
        TexteLie("Text8", "GVCODE", 5100, 460, 2400),
        Etiquette("LblAff_Odo", "Odomètre :", 7600, 460, 1500),
        Etiquette("LblAff_Date", "Date :", 11400, 460, 900),
        TexteLie("Text10", "RODATE", 12340, 460, 1500),
        Etiquette("LblAFF_Description", "Description", colonneDescription, 860, 3500),
        Etiquette("LblAFF_Frequence", "Fréquence", colonneFrequence, 860, 3900),
        Etiquette("LblAFF_DateDernierEntretien", "Date dernier entretien:", colonneDernier, 860, 2200),
        Etiquette("LblAFF_DateProchainEntretien", "Date prochain entretien:", colonneProchain, 860, 2300),
        Etiquette("LblAFF_OdoProchainEntretien", "Odo. proch. entretien:", colonneOdometre, 860, 2100),
        Ligne("Line1", 0, 1160, 14400),
    };
    vehicule.entete.controles[2].gras = true;
    // Entries 11 to 15 are the five column headings, and entry 16 is the rule below them. Styling
    // goes by place in the list, so a control inserted earlier shifts this range and the index 2
    // above.
    for (int i = 11; i <= 15; ++i) {
        vehicule.entete.controles[i].gras = true;
        vehicule.entete.controles[i].taillePolice = 8;
    }
    vehicule.entete.controles << ControlesLecture(QStringLiteral("Text9"), 9140, 460, 1500);
    vehicule.pied.hauteur = 300;
    vehicule.pied.controles = {Ligne("Line3", 0, 120, 14400)};

    d.detail.hauteur = 270;
    d.detail.controles = {TexteLie("Text3", "SVDESCRSERVICE", colonneDescription, 15, 3500),
                          TexteLie("Text6", "TIMEFREQUENCY", colonneFrequence, 15, 3900),
                          TexteLie("Text5", "SVLASTPERFORMED", colonneDernier, 15, 2200),
                          TexteLie("Text1", "SVNEXTDUEDATE", colonneProchain, 15, 2300),
                          TexteLie("Text4", "SVNEXTDUEODO", colonneOdometre, 15, 1400, "### ### ##0"),
                          TexteLie("Text4Unite", "UNITESERVICE", colonneOdometre + 1460, 15, 640)};
    // The value ends at 12300 + 1400 = 13700 and its unit starts at 13760, so right alignment
    // keeps the two side by side whatever the number's length.
    d.detail.controles[4].alignement = Qt::AlignRight;

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 12800, 0, 800),
                            Etiquette("Label31", "%p", 13600, 0, 800)};
    return d;
}

RequeteSql RequeteEntretien(const Contexte& contexte, const QList<int>& cles, bool dusSeulement,
                            const QDate& aujourdhui) {
    const QString heures = litteralHeures(contexte);
    RequeteSql r;
    // The inserted units are SQL literals that already carry their quotes. Kind 1 in
    // svLectureOdometreEn gives the distance unit and kind 2 the hour word; another kind leaves
    // UniteService NULL.
    r.selection =
        QStringList{QStringLiteral("veNumero"),
                    QStringLiteral("veNoSeq"),
                    QStringLiteral("veType"),
                    ExpressionGroupeRapport() + QStringLiteral(" AS gvCode"),
                    ExpressionTitreVehicule({.immatriculation = true}) + QStringLiteral(" AS Vehicule"),
                    QStringLiteral("r.roDate AS roDate")}
        << SelectionLecture(contexte, QStringLiteral("r.roOdometre"), heures)
        << QStringList{
               QStringLiteral("svNoSeq"), QStringLiteral("svDescrService"), QStringLiteral("svLastPerformed"),
               QStringLiteral("svNextDueDate"), QStringLiteral("svNextDueODO"),
               QStringLiteral(
                   "CAST(CASE WHEN svLectureOdometreEn = 1 THEN %1 WHEN svLectureOdometreEn = 2 THEN %2"
                   " END AS VARCHAR(20)) AS UniteService")
                   .arg(LitteralUniteDistance(contexte), heures),
               // The meter unit of a frequency is "hr" in every language; a NULL
               // count, meter interval or unknown kind leaves the whole text NULL,
               // printed empty on a line that still prints.
               ExpressionFrequenceService(contexte) +
                   QStringLiteral(
                       " || (CASE WHEN svLectureOdometreEn = 1 THEN %1 WHEN svLectureOdometreEn = 2"
                       " THEN 'hr' END) AS TimeFrequency")
                       .arg(LitteralUniteDistance(contexte))};
    // The inner join drops a vehicle without planned services, so no empty block prints. The
    // reading is an outer join on a single key, so it neither removes a service nor repeats one
    // when the vehicle has several readings.
    r.depuis =
        QStringLiteral("Vehicules JOIN ServicesVehicules ON svNoVehicule = veNoSeq ") + jointureDernierReleve;
    r.conditions << ConditionListeCles(QStringLiteral("veNoSeq"), cles) << FiltreGroupesUsager(contexte);
    if (dusSeulement) r.conditions << conditionServiceDu(aujourdhui);
    // veNoSeq after veNumero keeps two vehicles bearing the same number in separate runs, which
    // the level on veNoSeq needs to print one block for each. svNoSeq settles ties between
    // services due at the same date and meter value.
    r.ordre = {QStringLiteral("veNumero, veNoSeq, svNextDueDate, svNextDueODO, svNoSeq"), false};
    return r;
}

// COUNT(roDate) skips NULL dates, so a vehicle whose readings are all undated counts as having
// none, in line with jointureDernierReleve, which ignores undated readings too.
QList<int> VehiculesAvecReleves(const Contexte& contexte, const QList<int>& cles) {
    if (cles.isEmpty()) return {};
    const ConditionSql choisis = ConditionListeCles(QStringLiteral("veNoSeq"), cles);
    QHash<int, QString> sansReleve;
    QList<int> connus;
    try {
        QSqlQuery q =
            ExecuterSql(contexte.ConnexionDBase(),
                        QStringLiteral("SELECT veNoSeq, veNumero, (SELECT COUNT(roDate) FROM ReleveOdometre"
                                       " WHERE roNoVehicule = veNoSeq) FROM Vehicules WHERE ") +
                            choisis.texte,
                        choisis.valeurs);
        while (q.next()) {
            connus << q.value(0).toInt();
            if (q.value(2).toInt() == 0) sansReleve.insert(q.value(0).toInt(), q.value(1).toString());
        }
    } catch (const ErreurSql& e) {
        SignalerRapportNonLu(contexte, e.erreur);
        return {};
    }
    QList<int> gardes;
    const Messager messager(contexte, textes());
    // Walking cles instead of the query's rows keeps the caller's order. With cles 7, 3, 9 and no
    // dated reading for 3, the user gets one message and 7, 9 are returned. A key not found in
    // Vehicules is skipped without a message.
    for (int cle : cles) {
        if (!connus.contains(cle)) continue;
        if (sansReleve.contains(cle))
            messager.afficher(QStringLiteral("msg.AucunReleve"), IconeMessage::Avertissement,
                              {sansReleve.value(cle)});
        else
            gardes << cle;
    }
    return gardes;
}

bool RemplirEntretien(Rapport& rapport, const QList<int>& cles, const OptionsEntretien& options,
                      const QDate& aujourdhui) {
    const Contexte& contexte = rapport.contexte();
    if (!rapport.lire(RequeteEntretien(contexte, cles, options.dusSeulement, aujourdhui))) return false;
    rapport.appliquerLangue({contexte.LibelleClasseRech});
    rapport.appliquerJumeaux();
    rapport.definirPaysage(true);
    // The section is found by the name given in DefinitionEntretien; under another name the lookup
    // would fail and the page option would be ignored without an error.
    if (SectionRapport* vehicule = rapport.section(QStringLiteral("Section8")))
        vehicule->sautPage =
            options.unVehiculeParPage ? SectionRapport::SautAvant : SectionRapport::AucunSaut;
    return true;
}

void ImprimerEntretien(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> selection = demande.fenetre.selectionRapport();
    if (!selection) return;
    const QList<int> cles = VehiculesAvecReleves(demande.contexte, selection->ListeNoVehicule);
    if (cles.isEmpty()) return;
    const OptionsEntretien options{CaseCochee(demande.fenetre, "Chk_EntretienDu"),
                                   CaseCochee(demande.fenetre, "Chk_UnVehiculeParPage")};
    Rapport rapport(DefinitionEntretien(), demande.contexte);
    // The day is read once here and passed down, so the statement itself does not depend on the
    // clock.
    if (!RemplirEntretien(rapport, cles, options, QDate::currentDate())) return;
    SortirRapport(rapport, demande);
}
