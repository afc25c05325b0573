/*
 * Turns the workstation record into driver parameters, opens and closes named Qt connections with
 * them, and words SQL errors for the user. Parameters flow from ParametresDepuisConfig into
 * OuvrirConnexion, whose QSqlError tells success from failure. The secondary connection reuses the
 * folder and password kept in Contexte, so ConnexionDBase has to be opened first.
 */
#include "Connexion.h"
#include "AttenteVerrous.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "settings/Catalogue.h"

#include <QSqlDatabase>

QString CheminFichierBase(const QString& dossier) {
    return dossier + QLatin1Char('/') + NomFichierBase;
}

ParametresConnexion ParametresDepuisConfig(const ConfigPoste& config, const QString& motPasse) {
    ParametresConnexion p;
    const QString serveur = TexteChamp(config.NomServeur);
    // The local marker becomes an empty host; the comparison is exact and case-sensitive, made
    // after TexteChamp.
    p.serveur = serveur == ServeurLocal ? QString() : serveur;
    p.fichier = CheminFichierBase(TexteChamp(config.CheminDBase));
    p.motPasse = motPasse;
    return p;
}

QString ConstruireChaineConnexion(const QString& nomServeur, const QString& dossier) {
    const QString debut =
        QStringLiteral("DRIVER=Firebird/InterBase(r) driver; UID=SYSDBA; PWD=********; DBNAME=");
    // With folder C:/Base, "(local)" ends in "DBNAME=C:/Base/ROVANTIS.FDB; " while server srv
    // gives "DBNAME=srv:C:/Base/ROVANTIS.FDB;".
    if (nomServeur == ServeurLocal) return debut + CheminFichierBase(dossier) + QStringLiteral("; ");
    return debut + nomServeur + QLatin1Char(':') + CheminFichierBase(dossier) + QLatin1Char(';');
}

QSqlError OuvrirConnexion(const QString& nomConnexion, const ParametresConnexion& p) {
    // Reopening starts from a fresh registration, so nothing of a previous attempt under this name
    // remains.
    if (QSqlDatabase::contains(nomConnexion)) FermerConnexion(nomConnexion);
    QSqlDatabase db = QSqlDatabase::addDatabase(p.pilote, nomConnexion);
    if (!db.isValid())
        return QSqlError(QStringLiteral("The database driver %1 is not available").arg(p.pilote), QString(),
                         QSqlError::ConnectionError);
    // The driver joins host and path as "host:path" itself and talks UTF8;
    // no host means the embedded engine.
    db.setHostName(p.serveur);
    db.setDatabaseName(p.fichier);
    db.setUserName(p.usager);
    db.setPassword(p.motPasse);
    if (db.open()) return {};
    // Copied before the handle is touched again. The refused connection stays registered, without
    // its password, until the name is reopened or closed.
    const QSqlError erreur = db.lastError();
    db.setPassword(QString());
    return erreur;
}

bool EstRefusIdentifiants(const QSqlError& erreur) {
    return erreur.databaseText().contains(
        QLatin1String("Your user name and password are not defined. Ask your database administrator to set "
                      "up a Firebird login."));
}

bool OuvrirConnexionSecondaire(const Contexte& c, const QString& nomConnexion) {
    ConfigPoste config = c.ConfigPosteCourant;
    // The folder actually in use replaces the record's, which may differ by now; the server name
    // still comes from the record.
    config.CheminDBase = c.CheminDBaseActif;
    // A valid QSqlError means an error occurred, so isValid() here is the failure case.
    if (OuvrirConnexion(nomConnexion, ParametresDepuisConfig(config, c.MotPasseSYSDBA)).isValid())
        return false;
    LierConnexion(c.ConnexionDBase(), nomConnexion);
    return true;
}

void FermerConnexion(const QString& nomConnexion) {
    {
        // The false argument avoids opening the connection just to close it. The inner block
        // destroys this handle before removeDatabase, which needs no copy still alive.
        QSqlDatabase db = QSqlDatabase::database(nomConnexion, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(nomConnexion);
}

QString TexteErreurSql(const QSqlError& erreur, const QString& codeLangue) {
    // Both recognised cases end in the text overload, which classifies again from the words alone.
    if (EstAttenteVerrouDepassee(erreur)) return TexteErreurSql(erreur.text(), codeLangue);
    if (!EstConnexionPerdue(erreur)) return erreur.text();
    return TexteErreurSql(TexteRefus(erreur), codeLangue);
}

QString TexteErreurSql(const QString& texteErreur, const QString& codeLangue) {
    const Catalogue& catalogue = Catalogue::de(QStringLiteral("ConnexionPerdue"));
    // An empty sentence would be a prefix of every text, hence the isEmpty tests below.
    const QString tenu = catalogue.texte(QStringLiteral("erreur.EnregistrementTenu"), codeLangue);
    const QString injoignable = catalogue.texte(QStringLiteral("erreur.ServeurInjoignable"), codeLangue);
    // A text already worded (a shared transaction words the refusal it
    // rethrows) is shown as it is: its sentence once.
    if ((!tenu.isEmpty() && texteErreur.startsWith(tenu)) ||
        (!injoignable.isEmpty() && texteErreur.startsWith(injoignable)))
        return texteErreur;
    // The engine's words (a transaction number) tell the user nothing more.
    if (EstAttenteVerrouDepassee(texteErreur)) return tenu;
    if (!EstConnexionPerdue(texteErreur)) return texteErreur;
    return injoignable + QLatin1Char('\n') + texteErreur.trimmed();
}
