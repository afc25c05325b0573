/*
 * Connects the main window to the windows, dialogs, print functions and commands of the
 * subsystems. Windows are registered as factories under a name, and ouvrirFenetre is later called
 * with that name; other services are handed over as functions kept in registries. The openings
 * between record windows go back through the main window, so they rely on the names registered
 * here. The utility commands are attached to menu entries, and their two signals close the work
 * area and end the event loop.
 */
#include "FenetresApplication.h"
#include "CommandesUtilitaires.h"
#include "Frm_ParametresGlobaux.h"
#include "Frm_Personnaliser.h"
#include "LoginSecurite.h"
#include "MDIForm1.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_AutresFrais.h"
#include "costs/Frm_ChangementsHuile.h"
#include "costs/Frm_PleinsEssence.h"
#include "costs/Frm_PneusAchat.h"
#include "costs/Frm_Reparations.h"
#include "export/Frm_ExportExcel.h"
#include "masterdata/DonneesFournisseurs.h"
#include "masterdata/EnregistrementPieces.h"
#include "masterdata/EnregistrementServices.h"
#include "masterdata/Frm_ChefsMission.h"
#include "masterdata/Frm_Conducteurs.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "masterdata/Frm_Pieces.h"
#include "masterdata/Frm_SelFournisseur.h"
#include "masterdata/Frm_Services.h"
#include "reports/Frm_Rapports.h"
#include "reports/ImpressionsListesFrais.h"
#include "reports/RapportVehiculesConduitsParCond.h"
#include "revenues/Frm_Clients.h"
#include "revenues/Frm_Revenus.h"
#include "revenues/Frm_RevenusSimple.h"
#include "security/Frm_GroupesVE_Usagers.h"
#include "security/Frm_NiveauxAcces.h"
#include "security/Frm_ParametresSecurite.h"
#include "security/Frm_Usagers.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ReleveOdometre.h"
#include "vehicles/UsagersDuGroupe.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <memory>

// Called once the main window exists and before start-up runs. The strings are the keys that
// ouvrirFenetre is given elsewhere, so a changed name must change in both places. A factory
// returns a window made with new and no parent: whoever calls the factory takes charge of it.
void EnregistrerFenetresApplication(MDIForm1& fenetre) {
    EnregistrerDialoguesServices();
    EnregistrerDialoguesPieces();
    EnregistrerDialoguesFrais();
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ListeVehicules"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ListeVehicules(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Conducteurs"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Conducteurs(f.contexte()); });
    EnregistrerImpressionVehiculesConduits(&ImprimerVehiculesConduitsParCond);
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Services"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Services(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Pieces"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Pieces(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Fournisseurs"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Fournisseurs(f.contexte()); });
    // Hands over a function instead of a window factory, so this call adds no name that
    // ouvrirFenetre could open.
    EnregistrerSelectionFournisseur(&Frm_SelFournisseur::Choisir);
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ChefsMission"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ChefsMission(f.contexte()); });
    // Its callbacks look up Frm_Conducteurs and Frm_ListeVehicules only when they are called, so
    // what counts is that both names are registered by then.
    EnregistrerOuverturesFiches(fenetre);
    fenetre.enregistrerFenetre(QStringLiteral("Frm_GroupeVehicules"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_GroupeVehicules(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ReleveOdometre"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ReleveOdometre(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_PleinsEssence"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_PleinsEssence(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ChangementsHuile"), [](MDIForm1& f) -> QWidget* {
        return new Frm_ChangementsHuile(f.contexte());
    });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Reparations"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Reparations(f.contexte()); });
    EnregistrerImpressionsListesFrais();
    fenetre.enregistrerFenetre(QStringLiteral("Frm_PneusAchat"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_PneusAchat(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_AutresFrais"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_AutresFrais(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Clients"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Clients(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Revenus"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Revenus(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_RevenusSimple"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_RevenusSimple(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ExportExcel"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ExportExcel(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Rapports"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Rapports(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ParametresGlobaux"), [](MDIForm1& f) -> QWidget* {
        // Without its row the window would stand blank until closed by hand,
        // even once the server is back: its box said why, and it does not open.
        auto fenetre = std::make_unique<Frm_ParametresGlobaux>(f.contexte());
        // Null tells the main window that there is nothing to show, and the unique_ptr then
        // destroys the window just built. Otherwise release gives up ownership, so the window
        // survives the end of this function.
        return fenetre->illisible() ? nullptr : fenetre.release();
    });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Personnaliser"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Personnaliser(f.contexte()); });
    // The login step of start-up reads this service. If it found none while user management is on,
    // it would turn user management off for the session, so the service has to be set before that
    // step.
    fenetre.definirServiceLogin(new LoginSecurite(fenetre));
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Usagers"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Usagers(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_NiveauxAcces"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_NiveauxAcces(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ParametresSecurite"), [](MDIForm1& f) -> QWidget* {
        return new Frm_ParametresSecurite(f.contexte());
    });
    EnregistrerFenetreUsagersDuGroupe([](Contexte& c, int groupe, QWidget* parent) {
        Frm_GroupesVE_Usagers usagers(c, groupe, parent);
        // Must come before lue(), which tells whether this load succeeded. The dialog lives on the
        // stack: exec holds this function until the dialog closes, and then it is destroyed.
        usagers.charger();
        // A list the server did not let be read said so: it does not open empty.
        if (usagers.liste()->lue()) usagers.exec();
    });
}

void EnregistrerOuverturesFiches(MDIForm1& fenetre) {
    // The registries outlive a main window that tests make and destroy.
    const QPointer<MDIForm1> principale(&fenetre);
    // The callbacks hold their own copy of the QPointer, which becomes null when the main window
    // is destroyed; a call after that does nothing.
    EnregistrerOuvertureConducteur([principale](int cle) {
        if (principale) MontrerConducteur(principale->ouvrirFenetre(QStringLiteral("Frm_Conducteurs")), cle);
    });
    EnregistrerOuvertureVehicule([principale](int cle) {
        if (!principale) return;
        // The cast gives null when no window was opened or when it is of another type; the request
        // is then dropped.
        if (auto* vehicules = qobject_cast<Frm_ListeVehicules*>(
                principale->ouvrirFenetre(QStringLiteral("Frm_ListeVehicules")))) {
            // A vehicle the window's search leaves out keeps the vehicle shown.
            const int avant = vehicules->UpdData_NoSeq.toInt();
            // The key shown before is read first, because this call can change it.
            vehicules->RefreshRequete(cle, 0);
            // With vehicle 12 shown and 40 asked for, the window either ends on 40 or, if the
            // search leaves 40 out, is refreshed again on 12. A previous key of 0 means that no
            // vehicle was shown, so there is none to go back to.
            if (vehicules->UpdData_NoSeq.toInt() != cle && avant > 0) vehicules->RefreshRequete(avant, 0);
            vehicules->setFocus();
        }
    });
}

// The menu callbacks hold the commands object by plain pointer, so it must live as long as the
// entries that can call it.
void BrancherCommandesUtilitaires(MDIForm1& fenetre) {
    auto* commandes = new CommandesUtilitaires(fenetre.contexte(), &fenetre);
    // Pairs each menu entry's name with the slot it runs, so a new command needs only one more
    // line here. The name must be the one the main window gives the entry.
    const QList<QPair<QString, void (CommandesUtilitaires::*)()>> entrees{
        {QStringLiteral("Mnu_Backup"), &CommandesUtilitaires::Mnu_Backup_Click},
        {QStringLiteral("Mnu_Restore"), &CommandesUtilitaires::Mnu_Restore_Click},
        {QStringLiteral("Mnu_MiseAJour"), &CommandesUtilitaires::Mnu_MiseAJour_Click},
        {QStringLiteral("Mnu_Aide"), &CommandesUtilitaires::Mnu_Aide_Click},
        {QStringLiteral("Mnu_SignalerUnProbleme"), &CommandesUtilitaires::Mnu_SignalerUnProbleme_Click},
        {QStringLiteral("Mnu_APropos"), &CommandesUtilitaires::Mnu_APropos_Click}};
    // Name and slot are captured by value: the list is gone when this function returns, while the
    // callbacks stay.
    for (const auto& [nom, commande] : entrees)
        fenetre.brancherCommande(nom, [commandes, commande] { (commandes->*commande)(); });
    // Both objects live in the interface thread, so the connection is direct: the windows have
    // been asked to close by the time the emitting code goes on to replace the database file.
    QObject::connect(commandes, &CommandesUtilitaires::fermetureFenetresDemandee, fenetre.zoneTravail(),
                     &QMdiArea::closeAllSubWindows);
    // The main window is the context object, so the connection ends with it. The exit makes
    // application.exec() in LancerRovantis return 0, which becomes the status of the program.
    QObject::connect(commandes, &CommandesUtilitaires::finApplicationDemandee, &fenetre,
                     [] { QCoreApplication::exit(0); });
}
