#pragma once

#include "ServicesBureau.h"

#include <QObject>
#include <memory>

class QWidget;
class ServiceMessages;
struct Contexte;

// The commands of the main window that lead out of the data: backup, restore,
// update check, help, technical support and the About box. The main window
// connects its menu entries to these slots, and its own closing to the two
// signals of the restore, which also end the application when another
// workstation restored the database under this one.
class CommandesUtilitaires : public QObject {
    Q_OBJECT
public:
    CommandesUtilitaires(Contexte& contexte, QWidget* fenetrePrincipale);
    ~CommandesUtilitaires() override;

public slots:
    void Mnu_Backup_Click();
    void Mnu_Restore_Click();
    void Mnu_MiseAJour_Click();
    void Mnu_Aide_Click();
    void Mnu_SignalerUnProbleme_Click();
    void Mnu_APropos_Click();
    // A connection opened again found the database restored or replaced by
    // another workstation (core/IdentiteBase.h): says so, then ends the
    // application as a restore does. Once, whatever the connections that
    // found it; from the moment it was found, no window shows a message of
    // its own, so that this one is the only one.
    void AvisBaseRemplacee();

signals:
    // The restore is about to replace the database file: close every window.
    void fermetureFenetresDemandee();
    // The restore is over (done or failed): end the application.
    void finApplicationDemandee();

private:
    // Called from inside the statement runner (core/IdentiteBase.h).
    void baseRemplacee();

    Contexte& contexte_;
    QWidget* fenetre_;
    DialogueFichiersQt dialogue_;
    LanceurProcessusQt processus_;
    OuvreurUrlBureau ouvreur_;
    TelechargeurReseau telechargeur_;
    bool finAnnoncee_ = false;
    // The context's message service before the end was announced, and the
    // one that stands in for it from then on.
    ServiceMessages* messagesAvant_ = nullptr;
    std::unique_ptr<ServiceMessages> messagesFin_;
};
