#pragma once

#include "ServicesBureau.h"

#include <QObject>

class QWidget;
struct Contexte;

// The commands of the main window that lead out of the data: backup, restore,
// update check, help, technical support and the About box. The main window
// connects its menu entries to these slots, and its own closing to the two
// signals of the restore.
class CommandesUtilitaires : public QObject {
    Q_OBJECT
public:
    CommandesUtilitaires(Contexte& contexte, QWidget* fenetrePrincipale);

public slots:
    void Mnu_Backup_Click();
    void Mnu_Restore_Click();
    void Mnu_MiseAJour_Click();
    void Mnu_Aide_Click();
    void Mnu_SignalerUnProbleme_Click();
    void Mnu_APropos_Click();

signals:
    // The restore is about to replace the database file: close every window.
    void fermetureFenetresDemandee();
    // The restore is over (done or failed): end the application.
    void finApplicationDemandee();

private:
    Contexte& contexte_;
    QWidget* fenetre_;
    DialogueFichiersQt dialogue_;
    LanceurProcessusQt processus_;
    OuvreurUrlBureau ouvreur_;
    TelechargeurReseau telechargeur_;
};
