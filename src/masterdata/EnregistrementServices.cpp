/*
 * Connects the planned-services tab, code "SV", to its dialogs and to its "Cmd_OK" command. The
 * command checks the rights, turns the selected rows into service keys, asks for the details of
 * the work in a modal window, checks the rights again and only then writes. Database errors are
 * reported differently before the window opens and after it is accepted.
 */
#include "EnregistrementServices.h"
#include "Frm_EntretienEffectue.h"
#include "Frm_SelService.h"
#include "Frm_ServicesVehiculesAjoutModif.h"
#include "ServicesPlanifies.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/MessagesListe.h"
#include "ui/Sablier.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/OngletVehicule.h"

#include <functional>
#include <optional>

void EnregistrerDialoguesServices() {
    EnregistrerDialogueOnglet(QStringLiteral("SV"),
                              [](Contexte& c, const EtatOuverture& etat, int vehicule,
                                 QWidget* parent) -> std::unique_ptr<QDialog> {
                                  // State 2 is the add, which picks services; any other state
                                  // opens the planned-service dialog, which needs `etat` as well.
                                  if (etat.EtatEnreg == 2)
                                      return std::make_unique<Frm_SelService>(c, vehicule, parent);
                                  return std::make_unique<Frm_ServicesVehiculesAjoutModif>(c, etat, vehicule,
                                                                                           parent);
                              });
    EnregistrerCommandeOnglet(QStringLiteral("Cmd_OK"), &MarquerEntretiensEffectues);
}

namespace {

// Marking services done changes the vehicle's planned services: both the
// vehicle and the service editing rights, asked when the command runs. An
// unread right refuses nothing: the database did not answer, said as
// `signalerEchec` words it.
bool droitEntretienEffectue(Contexte& contexte, const std::function<void(const QSqlError&)>& signalerEchec) {
    bool accorde = false;
    try {
        // The service right is read only when the vehicle right is granted. An error on either
        // read leaves through the catch, so the refusal message below is shown only for a right
        // that was really read.
        accorde = DroitAccorde(contexte, QStringLiteral("naCanEditVehiclesData")) &&
                  DroitAccorde(contexte, QStringLiteral("naCanEditServicesData"));
    } catch (const ErreurSql& e) {
        signalerEchec(e.erreur);
        return false;
    }
    if (accorde) return true;
    MessagerListe(contexte).afficher(QStringLiteral("msg.DroitRefuse"), IconeMessage::Avertissement);
    return false;
}

} // namespace

void MarquerEntretiensEffectues(Contexte& contexte, OngletVehicule& onglet, QWidget* parent) {
    const Messager messager(contexte, Catalogue::de(QStringLiteral("Frm_EntretienEffectue")));
    const auto sansOuvrir = [&](const QSqlError& erreur) { SignalerOuvertureImpossible(contexte, erreur); };
    // Serves both the second rights check and the write, since by then the user has accepted the
    // window and expects a save.
    const auto sansEnregistrer = [&](const QSqlError& erreur) {
        messager.afficher(QStringLiteral("msg.EchecEntretien"), IconeMessage::Erreur,
                          {TexteErreurSql(erreur, contexte.CodeLangue)});
    };
    if (!droitEntretienEffectue(contexte, sansOuvrir)) return;
    if (onglet.listeIllisible()) return;
    const QList<int> lignes = onglet.grille()->lignesSelectionnees();
    if (lignes.isEmpty()) {
        messager.afficher(QStringLiteral("msg.SelectionLignes"), IconeMessage::Avertissement);
        return;
    }
    // The services listed are those of the vehicle the tab shows.
    const int vehicule = onglet.vehicule();
    if (vehicule <= 0) return;
    // Selected rows whose key is 0 or less are dropped: keys 12, 0 and 15 leave 12 and 15.
    QList<int> cles;
    for (int ligne : lignes)
        if (const int cle = onglet.cleLigne(ligne); cle > 0) cles << cle;

    Frm_EntretienEffectue fenetre(contexte, vehicule, parent);
    // The order matters: the result is looked at only after an accepted window, and the rights are
    // read again last, because they may have changed while the window was open. Past this test the
    // result can be dereferenced.
    if (fenetre.exec() != QDialog::Accepted || !fenetre.resultat() ||
        !droitEntretienEffectue(contexte, sansEnregistrer))
        return;
    std::optional<QSqlError> erreur;
    try {
        const Sablier sablier;
        EnregistrerEntretiensEffectues(contexte, vehicule, cles, *fenetre.resultat());
    } catch (const EnregistrementAbsent& absent) {
        // A record that is gone has its own message and ends here, apart from the database errors
        // kept for the end.
        SignalerEnregistrementAbsent(contexte, absent);
        return;
    } catch (const ErreurSql& e) {
        erreur = e.erreur;
    }
    // Told once the hourglass is gone.
    if (erreur) sansEnregistrer(*erreur);
}
