#pragma once

#include "core/Contexte.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <optional>

// The due dates of one lease: the first date, then every `intervalle` days,
// up to `aujourdhui` and never past the lease's last date. Empty when the
// interval is not a positive number of days or nothing has fallen due yet.
QList<QDate> EcheancesLocation(const QDate& premiere, const QDate& derniere, int intervalle,
                               const QDate& aujourdhui);

// A vehicle whose payments wait for a next run: another workstation held it
// longer than the engine waits.
struct VehiculeEnAttente {
    int cle = 0;
    QString titre; // number, make and model, as the messages name a vehicle
};

struct BilanLocations {
    int paiementsAjoutes = 0;
    QList<VehiculeEnAttente> enAttente;
    QStringList erreurs;            // one line per vehicle that could not be handled otherwise
    QList<VehiculeEnAttente> payes; // the vehicles whose payments this run added
    // The connection to the server broke: the run stopped there. The vehicle
    // then under way and the leases not reached, each with a due date, may
    // still miss payments (nonTraites); a next run adds what they miss.
    std::optional<QSqlError> serveurPerdu;
    QList<VehiculeEnAttente> nonTraites;
};

// Adds to `Locations` the automatic lease payments that have fallen due on
// `aujourdhui`, each with its row in `LogAjoutLocations`, a vehicle's payments
// in one transaction that holds the vehicle. A due date already in the log
// (added before, perhaps deleted by the user since) or already paid by hand in
// `Locations` gets nothing, and so does a vehicle another workstation deleted
// meanwhile.
//
// The whole run waits at most once for a vehicle another workstation holds:
// that vehicle and every other one held are left out (enAttente), without a
// further wait, and get their payments at a next run; the others get theirs.
// A connection to the server that breaks ends the run; what was committed
// before stays.
BilanLocations AjouterTransactionsLocation(QSqlDatabase base, const QDate& aujourdhui);

// Tells the user, after a run, which vehicles' payments wait and how many
// payments the run added. Said once: a run that finds waiting only vehicles
// already told about says nothing, so that a vehicle held for hours does not
// bring the same box back at every run of the lease timer. A run the server's
// going away stopped is always told, in one box: which vehicles got their
// payments and which may still miss some.
class AvisLocationsEnAttente {
public:
    void signaler(const Contexte& contexte, const BilanLocations& bilan);

private:
    QSet<int> signales_;
};
