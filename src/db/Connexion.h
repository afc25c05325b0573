#pragma once

#include "core/ConfigPoste.h"

#include <QSqlError>
#include <QString>

struct Contexte;

// The database file of every installation; Linux names are case-sensitive.
inline const QString NomFichierBase = QStringLiteral("ROVANTIS.FDB");
// The server name that means "the embedded engine on this workstation".
inline const QString ServeurLocal = QStringLiteral("(local)");
inline const QString UsagerAdministrateur = QStringLiteral("SYSDBA");

// What the driver is given, each value on its own: a ";" or "=" in a folder or
// server name stays part of that name and cannot change what is opened.
struct ParametresConnexion {
    QString serveur; // empty: the embedded engine opens the file itself
    QString fichier; // path of the database file (as the server sees it)
    QString usager = UsagerAdministrateur;
    QString motPasse;
    QString pilote = QStringLiteral("QIBASE");
};

QString CheminFichierBase(const QString& dossier);

// Server and file from the workstation record: NomServeur and CheminDBase trimmed.
ParametresConnexion ParametresDepuisConfig(const ConfigPoste& config, const QString& motPasse);

// The connection string as the record and the messages show it. The password
// is always masked: the text is for display only and is never used to connect.
QString ConstruireChaineConnexion(const QString& nomServeur, const QString& dossier);

// Opens (or reopens) the named connection; no error when it opened.
QSqlError OuvrirConnexion(const QString& nomConnexion, const ParametresConnexion& parametres);

// True when the engine refused the user name and password (as opposed to a
// missing file or an unreachable server, which share its error number).
bool EstRefusIdentifiants(const QSqlError& erreur);

// Opens another connection with the settings that opened ConnexionDBase (the
// report data environment's own connection), tied to it so that both are
// opened again after the server went away (RetablirConnexion). False when it
// failed.
bool OuvrirConnexionSecondaire(const Contexte& contexte, const QString& nomConnexion);

// Closes and forgets the named connection.
void FermerConnexion(const QString& nomConnexion);

// The text a failed statement shows. When the database server cannot be
// reached, a sentence that says so in the interface language, with the
// engine's own text on its own line after it. When a statement waited its
// whole time for a record another workstation holds (AttenteVerrous.h), a
// sentence that says so. Otherwise the error's text.
QString TexteErreurSql(const QSqlError& erreur, const QString& codeLangue);
QString TexteErreurSql(const QString& texteErreur, const QString& codeLangue);
