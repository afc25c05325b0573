#include "FenetresApplication.h"
#include "CommandesUtilitaires.h"
#include "Frm_ParametresGlobaux.h"
#include "Frm_Personnaliser.h"
#include "MDIForm1.h"
#include "costs/EnregistrementFrais.h"
#include "export/Frm_ExportExcel.h"
#include "masterdata/EnregistrementServices.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ReleveOdometre.h"

#include <QCoreApplication>
#include <QMdiArea>

void EnregistrerFenetresApplication(MDIForm1& fenetre) {
    EnregistrerDialoguesServices();
    EnregistrerDialoguesFrais();
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ListeVehicules"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ListeVehicules(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_GroupeVehicules"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_GroupeVehicules(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ReleveOdometre"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ReleveOdometre(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ExportExcel"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_ExportExcel(f.contexte()); });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_ParametresGlobaux"), [](MDIForm1& f) -> QWidget* {
        return new Frm_ParametresGlobaux(f.contexte());
    });
    fenetre.enregistrerFenetre(QStringLiteral("Frm_Personnaliser"),
                               [](MDIForm1& f) -> QWidget* { return new Frm_Personnaliser(f.contexte()); });
}

void BrancherCommandesUtilitaires(MDIForm1& fenetre) {
    auto* commandes = new CommandesUtilitaires(fenetre.contexte(), &fenetre);
    const QList<QPair<QString, void (CommandesUtilitaires::*)()>> entrees{
        {QStringLiteral("Mnu_Backup"), &CommandesUtilitaires::Mnu_Backup_Click},
        {QStringLiteral("Mnu_Restore"), &CommandesUtilitaires::Mnu_Restore_Click},
        {QStringLiteral("Mnu_MiseAJour"), &CommandesUtilitaires::Mnu_MiseAJour_Click},
        {QStringLiteral("Mnu_Aide"), &CommandesUtilitaires::Mnu_Aide_Click},
        {QStringLiteral("Mnu_SignalerUnProbleme"), &CommandesUtilitaires::Mnu_SignalerUnProbleme_Click},
        {QStringLiteral("Mnu_APropos"), &CommandesUtilitaires::Mnu_APropos_Click}};
    for (const auto& [nom, commande] : entrees)
        fenetre.brancherCommande(nom, [commandes, commande] { (commandes->*commande)(); });
    QObject::connect(commandes, &CommandesUtilitaires::fermetureFenetresDemandee, fenetre.zoneTravail(),
                     &QMdiArea::closeAllSubWindows);
    QObject::connect(commandes, &CommandesUtilitaires::finApplicationDemandee, &fenetre,
                     [] { QCoreApplication::exit(0); });
}
