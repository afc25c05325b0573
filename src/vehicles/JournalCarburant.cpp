/*
 * Reads a vehicle's fill-ups in date order, then derives one journal row from each and the fill-up
 * just before it. CalculerJournal needs that order, since it does not sort.
 */
#include "JournalCarburant.h"
#include "core/ExecutionSql.h"

#include <QSqlQuery>

QList<PleinCarburant> LirePleins(const QSqlDatabase& db, int vehicule) {
    QSqlQuery q =
        ExecuterSql(db,
                    QStringLiteral("SELECT peDate, peOdometre, peQte, peCout, peKLPumped, peFuelUsed "
                                   "FROM PleinsEssence WHERE peNoVehicule = ? "
                                   "ORDER BY peDate, peOdometre, peNoSeq"),
                    {vehicule});
    QList<PleinCarburant> pleins;
    while (q.next())
        pleins.append({q.value(0).toDate(), q.value(1).toDouble(), q.value(2).toDouble(),
                       q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()});
    VerifierFinLecture(q);
    return pleins;
}

QList<LigneJournal> CalculerJournal(const QList<PleinCarburant>& pleins) {
    QList<LigneJournal> lignes;
    // Points into `pleins`, which stays unchanged throughout the loop.
    const PleinCarburant* precedent = nullptr;
    for (const PleinCarburant& p : pleins) {
        LigneJournal l;
        l.dateFermeture = p.date;
        if (p.odometre > 0) l.odoFermeture = p.odometre;
        if (precedent) {
            l.dateOuverture = precedent->date;
            if (precedent->odometre > 0) l.odoOuverture = precedent->odometre;
        }
        // Equal readings give a distance of 0, which counts as known.
        if (l.odoOuverture && l.odoFermeture && *l.odoFermeture >= *l.odoOuverture)
            l.distance = *l.odoFermeture - *l.odoOuverture;
        l.quantite = p.quantite;
        l.coutVolume = p.quantite > 0 ? p.cout / p.quantite : 0;
        if (l.distance && p.quantite > 0) l.consommation = *l.distance / p.quantite;
        l.klPompes = p.klPompes;
        l.carburantUtilise = p.carburantUtilise;
        // A quantity of 50 costing 75 gives a unit price of 1.5; with 10 of fuel used, the amount
        // is 90.
        l.montant = l.coutVolume * (p.quantite + p.carburantUtilise);
        l.incomplete = !l.odoFermeture || p.quantite <= 0 || (precedent && !l.distance);
        lignes.append(l);
        // Moves on even past a fill-up without a reading: with 1000, 0 and 1500, neither the
        // second nor the third row gets a distance.
        precedent = &p;
    }
    return lignes;
}
