#pragma once

#include "db/BoucleConnexion.h"

#include <QDialog>
#include <QUrl>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct Contexte;

// The connection settings window: the server name and the database folder of
// the workstation record, shown when the database cannot be reached, with the
// reason when it is one the user can act on here. Fixed size, no close box; Enregistrer keeps the values (the
// connection loop saves the record and tries again), Annuler ends the application.
class Frm_InfoConnexion : public QDialog {
    Q_OBJECT
public:
    // Opens a web page or a new mail with the desktop's programs.
    using OuvrirUrl = std::function<bool(const QUrl&)>;

    explicit Frm_InfoConnexion(Contexte& contexte, OuvrirUrl ouvrirUrl = {}, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);

    // Says above the boxes why the last attempt failed: a refused login, no
    // server answering at that name, or no database file in that folder, in
    // the window's language with the engine's own words. Other refusals were
    // already told in a message of their own and show nothing here.
    void AffRaison(const RefusConnexion& refus);

    // Tells how to install the database server (which package provides it)
    // and opens the installer's page in the browser. Nothing is downloaded or
    // run: code fetched from the network is never executed.
    void DownlInstallFirebird();

public slots:
    void Cmd_Enreg_Click();
    void Cmd_Annuler_Click();
    void Cmd_ContactezNous_Click();

private:
    void fixerTaille();

    Contexte& contexte_;
    OuvrirUrl ouvrirUrl_;
    std::optional<RefusConnexion> refus_;
    QLabel* lblRaison_;
    QFrame* cadre_;
    QLineEdit* txtNomServeur_;
    QLineEdit* txtCheminDBase_;
    QPushButton* cmdContactezNous_;
    QPushButton* cmdEnreg_;
    QPushButton* cmdAnnuler_;
    QPushButton* cmdQuitter_;
    QList<QLabel*> textesInstallation_;
};

// The connection loop's settings window: Frm_InfoConnexion, modal and centred
// on the screen, with the default pointer while it is open.
class DemandeInfoConnexionQt : public DemandeInfoConnexion {
public:
    explicit DemandeInfoConnexionQt(Frm_InfoConnexion::OuvrirUrl ouvrirUrl = {})
        : ouvrirUrl_(std::move(ouvrirUrl)) {}
    bool demander(Contexte& contexte, const RefusConnexion& refus) override;

private:
    Frm_InfoConnexion::OuvrirUrl ouvrirUrl_;
};
