/*
 * Sets up a benchmark run, fills a scratch database with predictable rows and times how long
 * reading them takes. A BancBench comes first, since its constructor prepares the environment and
 * holds the context and folder that the database functions work on. CreerBaseListes chains the
 * rest: create and upgrade the database, add vehicles, then the fill-ups and readings that point
 * at them by number. Values are computed from a row counter, with dates counted back from the
 * current day.
 */
#include "OutilsBench.h"

#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/RequeteSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/MiseAJour.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

bool BancBench::preparer() {
    PreparerVerrouFirebird();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

// Members are built in the order the class declares them, so pret_ runs preparer() before
// application_ reads the platform variable. Moving either declaration would undo this, whatever
// the initialiser list says.
BancBench::BancBench(int& argc, char** argv) : pret_(preparer()), application_(argc, argv) {
    contexte.CodeLangue = QStringLiteral("FRA");
    contexte.Messages = &messages_;
}

int BancBench::nombre(int parDefaut) const {
    // Skips the program name. A first argument that is not a number gives 0, not parDefaut.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    return arguments.isEmpty() ? parDefaut : arguments.first().toInt();
}

int echec(const QString& texte) {
    std::fprintf(stderr, "%s\n", qPrintable(texte));
    return 1;
}

double mediane(QList<double> mesures) {
    // Sorts a copy, so the caller's list keeps its order. The list must not be empty; with four
    // measures, index 2 picks the third smallest rather than an average of the middle two.
    std::sort(mesures.begin(), mesures.end());
    return mesures.at(mesures.size() / 2);
}

int LireToutesLesLignes(QSqlQuery& requete) {
    const int colonnes = requete.record().count(); // asked once: the driver reads it from the database
    int lues = 0;
    while (requete.next()) {
        for (int c = 0; c < colonnes; ++c)
            requete.value(c);
        ++lues;
    }
    return lues;
}

double LectureComplete(const Contexte& contexte, const RequeteSql& requete, int& lues) {
    QElapsedTimer chrono;
    // The clock covers running the statement as well as reading its rows; 2,500,000 ns is returned
    // as 2.5.
    chrono.start();
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), requete.texte(), requete.valeurs());
    lues = LireToutesLesLignes(q);
    return chrono.nsecsElapsed() / 1e6;
}

bool CreerBaseComplete(Contexte& contexte, const QTemporaryDir& dossier, const QString& serveur,
                       const QString& motPasse) {
    QProcess creation;
    creation.start(QStringLiteral(ROVANTIS_SOURCE_DIR "/scripts/new-database"), {dossier.path()});
    if (!creation.waitForFinished(120000) || creation.exitCode() != 0) return false;
    ParametresConnexion p;
    p.serveur = serveur;
    p.motPasse = motPasse;
    p.fichier = CheminFichierBase(dossier.path());
    // A valid result here is an error, so it stops the setup.
    if (OuvrirConnexion(contexte.NomConnexion, p).isValid()) return false;
    return MettreAJourBase(contexte.ConnexionDBase(), dossier.path()).reussie;
}

void AjouterVehiculesBench(const QSqlDatabase& db) {
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 500) DO BEGIN"
                    " INSERT INTO Vehicules (veNumero, veFabricant, veModele, veAnneeFabrication)"
                    " VALUES (:i, CASE MOD(:i, 4) WHEN 0 THEN 'Ford' WHEN 1 THEN 'Fiat' WHEN 2 THEN 'Iveco'"
                    " ELSE 'Renault' END, 'Modele ' || :i, 2000 + MOD(:i, 20)); i = i + 1; END END");
}

void AjouterPleinsBench(const QSqlDatabase& db, int lignes) {
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 10) DO BEGIN"
                    " INSERT INTO Fournisseurs (foNom, foType) VALUES ('Station ' || :i, 1 + MOD(:i, 4));"
                    " i = i + 1; END END");
    // Row i = 507 gets vehicle 8, supplier 8, a date 507 days back, cost 67, quantity 7 and
    // odometer 760.5. As 500 is a multiple of 10, a given vehicle always has the same supplier.
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN"
                " INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peCout, peQte,"
                " peOdometre, peNoFacture) VALUES (1 + MOD(:i, 500), 1 + MOD(:i, 10),"
                " DATEADD(DAY, -MOD(:i, 3650), CURRENT_DATE), 40 + MOD(:i, 60), MOD(:i, 50),"
                " :i * 1.5, 'F-' || :i); i = i + 1; END END",
                {lignes});
}

void AjouterRelevesBench(const QSqlDatabase& db, int lignes) {
    ExecuterSql(db,
                "EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                " VALUES (1 + MOD(:i, 500), DATEADD(DAY, -MOD(:i, 3650), CURRENT_DATE), :i * 1.5);"
                " i = i + 1; END END",
                {lignes});
}

bool CreerBaseListes(Contexte& contexte, const QTemporaryDir& dossier, int pleins, int releves) {
    if (!CreerBaseComplete(contexte, dossier)) return false;
    try {
        const QSqlDatabase db = contexte.ConnexionDBase();
        AjouterVehiculesBench(db);
        if (pleins > 0) AjouterPleinsBench(db, pleins);
        if (releves > 0) AjouterRelevesBench(db, releves);
    } catch (const ErreurSql& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.erreur.text()));
        return false;
    }
    return true;
}
