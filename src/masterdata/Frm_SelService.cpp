/*
 * Builds a searchable list over ListeServices and turns the rows chosen in it into planned
 * services for one vehicle. The constructor reads the vehicle's meter kind once, and
 * conditionsFenetre turns it into the filter on the rows. On a choice, the row numbers become item
 * keys, which PlanifierServices receives with the vehicle and the day.
 */
#include "Frm_SelService.h"
#include "ServicesPlanifies.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/MessagesListe.h"
#include "ui/Sablier.h"
#include "ui/SourceListe.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString nomFenetre = QStringLiteral("Frm_SelService");

} // namespace

DefinitionListe DefinitionSelService(const Contexte& contexte) {
    DefinitionListe d;
    d.nom = nomFenetre;
    d.depuis = QStringLiteral("ListeServices");
    // choisir reads the key by position, as column 3: a column inserted before lsNoSeq shifts it,
    // and that index must follow.
    d.colonnes = {
        {.expression = QStringLiteral("lsDescr"), .largeur = 25.4, .tri = QStringLiteral("lsDescr")},
        {.expression = ExpressionFrequenceTempsMaitre(contexte, nomFenetre),
         .largeur = 14,
         .tri = QStringLiteral("TimeFrequency")},
        {.expression = ExpressionFrequenceOdometreMaitre(contexte, nomFenetre),
         .largeur = 8,
         .tri = QStringLiteral("lsFreqODO")},
        {.expression = QStringLiteral("lsNoSeq")}};
    d.recherches = {{.objet = QStringLiteral("Txt_Rech(0)"),
                     .libelle = QStringLiteral("Lbl_RechDescr"),
                     .expression = QStringLiteral("lsDescr")}};
    d.table = QStringLiteral("ListeServices");
    d.cle = QStringLiteral("lsNoSeq");
    return d;
}

Frm_SelService::Frm_SelService(Contexte& contexte, int cleVehicule, QWidget* parent)
    : FenetreSelection(contexte, DefinitionSelService(contexte), parent), vehicule_(cleVehicule),
      genreCompteur_(TypeLectureOdometre(contexte, cleVehicule)) {}

void Frm_SelService::showEvent(QShowEvent* evenement) {
    FenetreSelection::showEvent(evenement);
    // The user looks for an item by its description first.
    if (QLineEdit* recherche = liste()->boite(0)) recherche->setFocus();
}

// Items are stored with kind 1 or 2, so a vehicle of kind 2 matches only the items in hours, and
// kind 0 equals neither.
QList<ConditionSql> Frm_SelService::conditionsFenetre() const {
    // A vehicle of no known meter kind is offered no item.
    return {ConditionSql{QStringLiteral("lsLectureOdometreEn = ?"), {genreCompteur_}}};
}

// Returns true only when the planning threw nothing; both failures are told to the user first,
// then give false.
bool Frm_SelService::choisir(const QList<int>& lignes) {
    QList<int> cles;
    for (int ligne : lignes)
        if (const int cle = liste()->source()->valeur(ligne, 3).toInt(); cle > 0) cles << cle;
    QString erreur;
    try {
        // Scoped to the try block, so it is destroyed before either handler runs and before a
        // message shows.
        const Sablier sablier;
        // The day is asked for here, not at opening: a picker left open past midnight plans from
        // the new day.
        PlanifierServices(contexte_, vehicule_, cles, aujourdhui());
    } catch (const EnregistrementAbsent& absent) {
        SignalerEnregistrementAbsent(contexte_, absent);
        return false;
    } catch (const ErreurSql& e) {
        erreur = TexteErreurSql(e.erreur, contexte_.CodeLangue);
    }
    if (erreur.isNull()) return true;
    Messager(contexte_, Catalogue::de(nomFenetre))
        .afficher(QStringLiteral("msg.EchecPlanification"), IconeMessage::Erreur, {erreur});
    return false;
}
