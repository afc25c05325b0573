#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>

// The fuel journal: each fill-up of a vehicle paired with the one before it,
// to give the distance run on that fuel and the consumption.

struct PleinCarburant {
    QDate date;
    double odometre = 0; // 0: recorded without a reading
    double quantite = 0;
    double cout = 0;
    double klPompes = 0;
    double carburantUtilise = 0;
};

// The fill-ups of the vehicle, oldest first (of one day, by reading, then as
// recorded). Throws ErreurSql.
QList<PleinCarburant> LirePleins(const QSqlDatabase& db, int vehicule);

struct LigneJournal {
    QDate dateOuverture; // the fill-up before; none for the first
    QDate dateFermeture;
    std::optional<double> odoOuverture; // the reading of the fill-up before, when it had one
    std::optional<double> odoFermeture; // this fill-up's reading, when it has one
    // Only where both readings are known and the later is not below the
    // earlier: a missing or lower reading gives no distance rather than a
    // made-up or negative one.
    std::optional<double> distance;
    double quantite = 0;
    double coutVolume = 0;              // the unit price; 0 without a quantity
    std::optional<double> consommation; // distance per volume unit; none without a quantity
    double klPompes = 0;
    double carburantUtilise = 0;
    double montant = 0; // unit price x (quantity + fuel used)
    // Something the row needs is missing or wrong: no reading, no quantity,
    // or (past the first fill-up) no distance.
    bool incomplete = false;
};

// One row per fill-up, in the same order.
QList<LigneJournal> CalculerJournal(const QList<PleinCarburant>& pleins);
