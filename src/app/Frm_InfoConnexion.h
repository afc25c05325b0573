#pragma once

#include "db/BoucleConnexion.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct Contexte;

// The connection settings window: the server name and the database folder of
// the workstation record, shown when the database cannot be reached. Fixed
// size, no close box; Enregistrer keeps the values (the connection loop saves
// the record and tries again), Annuler ends the application.
class Frm_InfoConnexion : public QDialog {
    Q_OBJECT
public:
    // Opens a web page or a new mail with the desktop's programs.
    using OuvrirUrl = std::function<bool(const QUrl&)>;

    explicit Frm_InfoConnexion(Contexte& contexte, OuvrirUrl ouvrirUrl = {}, QWidget* parent = nullptr);

    void AffLanguage(const QString& langue);

    // Tells how to install the database server (which package provides it)
    // and opens the installer's page in the browser. Nothing is downloaded or
    // run: code fetched from the network is never executed.
    void DownlInstallFirebird();

public slots:
    void Cmd_Enreg_Click();
    void Cmd_Annuler_Click();
    void Cmd_ContactezNous_Click();

private:
    Contexte& contexte_;
    OuvrirUrl ouvrirUrl_;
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
    bool demander(Contexte& contexte) override;

private:
    Frm_InfoConnexion::OuvrirUrl ouvrirUrl_;
};
