#pragma once

#include "ConfigPoste.h"
#include "Indicateurs.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

class ServiceMessages;

// Separators and switches that number formatting reads; taken from the context
// at the moment of the call so that tests can set them directly.
struct ReglagesNombres {
    QString SeparateurDecimal = QStringLiteral(".");
    QString SeparateurMilliers = QStringLiteral(",");
    QString SeparateurMilliersMonetaire = QStringLiteral(",");
    bool SansDecimales = false; // EDN09 on, or the settings hide the decimals of amounts
};

// The process-wide state of one run: set at start-up, read by every window.
// Tests build their own instance; nothing here is a global.
struct Contexte {
    // Folders and fixed values (start-up step 1)
    QString CheminApplication;
    QString CheminProgrammes;
    QString CheminExecutable;
    int ModeConnexion = 1;
    QString OperateurConcatSQL = QStringLiteral("||");

    // Switches and branding (step 2)
    IndicateursEdition Indicateurs;
    CoordonneesDistributeur Coordonnees;
    QString MotConducteur = QStringLiteral("Conducteur");
    QString LibelleClasse = QStringLiteral("Class");
    QString LibelleClasseRech = QStringLiteral("Class :");
    // The one database server whose workstations print the tyre list, from the
    // installation's data; empty: no server does.
    QString NomServeurListePneus;

    // Workstation record and title (step 3)
    ConfigPoste ConfigPosteCourant;
    QString CodeLangue;
    QString TitreApplication;

    // Connection (step 5). The password is never shown or logged.
    QString MotPasseSYSDBA;
    QString ChaineConnexion;
    QString CheminDBaseActif;
    QString NomConnexion = QStringLiteral("ConnexionDBase");

    // Global settings and locale (steps 9 to 11)
    QString UniteDistance = QStringLiteral("km");
    QString UniteVolume = QStringLiteral("l");
    QString UniteDevise = QStringLiteral("$");
    QString NePasAfficherDecimales = QStringLiteral("0");
    bool SecuriteActive = false;
    QString SeparateurDecimal = QStringLiteral(".");
    QString SeparateurMilliers = QStringLiteral(",");
    QString SeparateurMilliersMonetaire = QStringLiteral(",");
    QString VersionProgramme;

    // Current user: 0 none, 99999999 the built-in administrator
    int NoUsagerCourant = 0;
    QMap<QString, int> DroitsUsager;

    // Windows opened by the vehicle window read these to take its state
    bool bDepuisListeVehicules = false;
    bool bVehiculeAjoutModifOuvert = false;

    ServiceMessages* Messages = nullptr;

    static constexpr int AdministrateurIntegre = 99999999;

    bool indicateur(const QString& code) const { return Indicateurs.actif(code); }
    // The workstation works with the tyre list's server (its trimmed name).
    bool ServeurListePneus() const;
    ReglagesNombres reglagesNombres() const;
    QSqlDatabase ConnexionDBase() const { return QSqlDatabase::database(NomConnexion, false); }
};
