/*
 * Prints or previews one sheet per vehicle. The button's handler gets the vehicle keys from the
 * grid, has the costs computed for all of them in one call, lets the caller's function fill each
 * sheet, and sends the sheets out once the whole list is ready. An empty list means stop at each
 * stage, whether nothing was chosen, the user declined or a sheet was refused.
 */
#include "FeuillesVehicule.h"

#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "Rapport.h"
#include "SortieRapport.h"
#include "core/ExecutionSql.h"
#include "settings/Messager.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

QList<int> VehiculesFeuilles(Frm_Rapports& fenetre, const Contexte& contexte) {
    const QList<GrilleListe::Bloc> blocs = fenetre.fpSpread1()->blocsSelectionnes();
    // Without a selected row the window says so itself.
    if (blocs.isEmpty()) return fenetre.ListeNoVehicule();
    if (blocs.size() == 1) {
        // The active row wins over the start of the block: with rows 3 to 7 selected and row 5
        // active, row 5 gives the vehicle; with no active row (below 0), row 3 does.
        const int active = fenetre.fpSpread1()->ligneActive();
        return {fenetre.liste()->cleLigne(active >= 0 ? active : blocs.first().premiere).toInt()};
    }
    // A language without texts asks nothing and prints them all.
    const ReponseMessage reponse =
        Messager(contexte, fenetre.liste()->catalogue())
            .afficher(QStringLiteral("msg.FeuilleParVehicule"), IconeMessage::Question, {},
                      BoutonsMessage::OuiNonAnnuler, ReponseMessage::Oui);
    if (reponse != ReponseMessage::Oui) return {};
    QList<int> cles;
    for (const GrilleListe::Bloc& bloc : blocs)
        for (int ligne = bloc.premiere; ligne <= bloc.derniere; ++ligne)
            cles << fenetre.liste()->cleLigne(ligne).toInt();
    return cles;
}

RequeteSql RequeteVehiculeFeuille(int cle) {
    RequeteSql r;
    r.selection = {QStringLiteral("veNoSeq")};
    r.depuis = QStringLiteral("Vehicules");
    r.conditions = {ConditionSql{QStringLiteral("veNoSeq = ?"), {cle}}};
    return r;
}

void SortirFeuilles(const QList<Rapport>& feuilles, const DemandeRapport& demande) {
    const bool avecDialogue = demande.contexte.ConfigPosteCourant.ImpressionAvecBoiteDialogue != 0;
    for (const Rapport& feuille : feuilles) {
        if (!demande.imprimer) {
            Apercu(feuille, true, &demande.fenetre);
            continue;
        }
        // Without the dialog a failure is a missing printer, told once.
        if (!Imprimer(feuille, avecDialogue, &demande.fenetre) && !avecDialogue) return;
    }
}

QList<Rapport> FeuillesVehicules(const Contexte& contexte, const QList<int>& cles,
                                 const SelectionRapports& selection, const QDate& aujourdhui,
                                 const FeuilleVehicule& feuille) {
    const QList<CalculCout> calculs = CalculerCoutsKM(contexte, cles, selection, aujourdhui);
    QList<Rapport> feuilles;
    for (qsizetype i = 0; i < cles.size(); ++i) {
        feuilles << feuille(contexte, cles.at(i), calculs.at(i), selection, aujourdhui);
        // All or nothing: a refusal at the third of five sheets drops the two already filled and
        // leaves the last two unbuilt.
        if (feuilles.last().etat() == Rapport::Etat::Refuse) return {};
    }
    return feuilles;
}

void ImprimerFeuilles(const DemandeRapport& demande, const FeuilleVehicule& feuille) {
    const QList<int> cles = VehiculesFeuilles(demande.fenetre, demande.contexte);
    if (cles.isEmpty()) return;
    QList<Rapport> feuilles;
    try {
        feuilles = FeuillesVehicules(demande.contexte, cles, demande.fenetre.selection(),
                                     demande.fenetre.aujourdhui(), feuille);
    } catch (const ErreurSql& e) {
        SignalerRapportNonLu(demande.contexte, e.erreur);
        return;
    }
    // Outside the try block, so nothing is printed or shown unless every vehicle was read.
    SortirFeuilles(feuilles, demande);
}
