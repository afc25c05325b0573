#pragma once

#include "core/Contexte.h"
#include "core/ServiceMessages.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>

class QSqlDatabase;
class QSqlQuery;
class RequeteSql;

// Shared by the benchmark programs.

// What every benchmark starts with, in this order: the Firebird lock folder
// and the offscreen platform (unless one is chosen), before the application;
// then a scratch folder for the database and a French context whose messages
// go nowhere.
class BancBench {
public:
    BancBench(int& argc, char** argv);
    // The first argument as a number, `parDefaut` without one.
    int nombre(int parDefaut) const;

private:
    static bool preparer();
    bool pret_;
    QApplication application_;
    MessagesScriptes messages_;

public:
    QTemporaryDir dossier;
    Contexte contexte;
};

// Prints the reason on the error output; the program's exit code.
int echec(const QString& texte);

double mediane(QList<double> mesures);

// Reads every row and every column of an executed query, as a list that loads
// everything would; the number of rows.
int LireToutesLesLignes(QSqlQuery& requete);

// The reference a list is measured against: runs the list's statement and
// reads all it gives, forward-only; the time in ms, the rows in `lues`.
double LectureComplete(const Contexte& contexte, const RequeteSql& requete, int& lues);

// A fresh installation database in `dossier` (scripts/new-database), opened as
// the context's connection and brought to the full schema by the upgrade.
// Through the Firebird server `serveur` ("host/port") with SYSDBA's
// `motPasse` when one is given, by the embedded engine otherwise.
bool CreerBaseComplete(Contexte& contexte, const QTemporaryDir& dossier, const QString& serveur = {},
                       const QString& motPasse = {});

// 500 vehicles numbered from 0, of four makes (Ford, Fiat, Iveco, Renault in
// turn), that the list benchmarks search by make. Throws ErreurSql.
void AjouterVehiculesBench(const QSqlDatabase& db);

// Ten suppliers, and `lignes` fill-ups spread over the 500 vehicles of
// AjouterVehiculesBench and ten years. Throws ErreurSql.
void AjouterPleinsBench(const QSqlDatabase& db, int lignes);

// `lignes` readings spread over the 500 vehicles of AjouterVehiculesBench and
// ten years. Throws ErreurSql.
void AjouterRelevesBench(const QSqlDatabase& db, int lignes);

// CreerBaseComplete with the vehicles of AjouterVehiculesBench, `pleins`
// fill-ups and `releves` readings (none for 0); false, the reason printed,
// when a step fails.
bool CreerBaseListes(Contexte& contexte, const QTemporaryDir& dossier, int pleins, int releves);
