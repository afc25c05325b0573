#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// The due dates of one lease: the first date, then every `intervalle` days,
// up to `aujourdhui` and never past the lease's last date. Empty when the
// interval is not a positive number of days or nothing has fallen due yet.
QList<QDate> EcheancesLocation(const QDate& premiere, const QDate& derniere, int intervalle,
                               const QDate& aujourdhui);

struct BilanLocations {
    int paiementsAjoutes = 0;
    QStringList erreurs; // one line per vehicle or payment that could not be handled
};

// Adds to `Locations` the automatic lease payments that have fallen due on
// `aujourdhui`, each with its row in `LogAjoutLocations`, both in one
// transaction. A due date already in the log (added before, perhaps deleted by
// the user since) or already paid by hand in `Locations` gets nothing, and so
// does a vehicle another workstation deleted meanwhile.
BilanLocations AjouterTransactionsLocation(QSqlDatabase base, const QDate& aujourdhui);
