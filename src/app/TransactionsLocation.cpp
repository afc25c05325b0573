#include "TransactionsLocation.h"

#include "core/Systeme.h"
#include "db/Insertion.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

struct BailAutomatique {
    int vehicule = 0;
    int intervalle = 0;
    QDate premiere;
    QDate derniere;
};

QList<BailAutomatique> bauxEchus(QSqlDatabase base, const QDate& aujourdhui, QStringList& erreurs) {
    // A lease whose last date has passed is still read: the payments that fell
    // due before that date may not have been added yet.
    QSqlQuery q(base);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT veNoSeq, veNbreJoursEntreTransactLoc, veTransactLocAPartirDe,"
                             " veTransactLocJusqua FROM Vehicules"
                             " WHERE veTransactLocAPartirDe <= ? AND veTransactLocJusqua IS NOT NULL"
                             " AND veAjoutAutoTransactLoc = 1 AND veAchatLocation = 2 ORDER BY veNoSeq"));
    q.addBindValue(aujourdhui);
    QList<BailAutomatique> baux;
    if (!q.exec()) {
        erreurs << q.lastError().text();
        return baux;
    }
    while (q.next())
        baux.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate()});
    return baux;
}

// The dates of one vehicle already present in `table`.
QSet<QDate> datesPresentes(QSqlDatabase base, const QString& requete, int vehicule, QString* erreur) {
    QSqlQuery q(base);
    q.setForwardOnly(true);
    q.prepare(requete);
    q.addBindValue(vehicule);
    QSet<QDate> dates;
    if (!q.exec()) {
        *erreur = q.lastError().text();
        return dates;
    }
    while (q.next())
        dates.insert(q.value(0).toDate());
    return dates;
}

// The amount, reference and note are copied by the database from the vehicle
// as it is now, so the amount keeps its exact decimal value.
bool ajouterPaiement(QSqlDatabase base, int vehicule, const QDate& echeance, QString* erreur) {
    static const QString colonnes =
        QStringLiteral(" SELECT veNoSeq, veTransactLocRefDefaut,"
                       " veTransactLocMontantDefaut, CAST(? AS DATE),"
                       " veTransactLocNoteDefaut FROM Vehicules WHERE veNoSeq = ?");
    const QStringList insertions{
        QStringLiteral("INSERT INTO LogAjoutLocations (lgNoVehicule, lgNoRef, lgMontant, lgDate, lgNote)") +
            colonnes,
        QStringLiteral("INSERT INTO Locations (loNoVehicule, loNoRef, loMontant, loDate, loNote)") +
            colonnes};
    TransactionSql transaction(base);
    if (!transaction.ouverte()) {
        *erreur = base.lastError().text();
        return false;
    }
    for (const QString& texte : insertions) {
        QSqlQuery q(base);
        q.prepare(texte);
        q.addBindValue(echeance);
        q.addBindValue(vehicule);
        if (!q.exec() || q.numRowsAffected() != 1) {
            *erreur = q.lastError().text();
            return false;
        }
    }
    if (!transaction.valider()) {
        *erreur = base.lastError().text();
        return false;
    }
    return true;
}

} // namespace

QList<QDate> EcheancesLocation(const QDate& premiere, const QDate& derniere, int intervalle,
                               const QDate& aujourdhui) {
    QList<QDate> dates;
    if (intervalle <= 0 || !premiere.isValid() || !derniere.isValid()) return dates;
    const QDate fin = qMin(aujourdhui, derniere);
    if (fin < premiere) return dates;
    // Number of dates of the series up to and including `fin`: the ceiling of
    // the days covered divided by the interval.
    const double jours = static_cast<double>(premiere.daysTo(fin) + 1);
    const int nombre = static_cast<int>(PlafondMoinsUn(jours / intervalle)) + 1;
    for (int j = 0; j < nombre; ++j)
        dates.append(premiere.addDays(static_cast<qint64>(j) * intervalle));
    return dates;
}

BilanLocations AjouterTransactionsLocation(QSqlDatabase base, const QDate& aujourdhui) {
    BilanLocations bilan;
    if (!base.isOpen()) return bilan;
    for (const BailAutomatique& bail : bauxEchus(base, aujourdhui, bilan.erreurs)) {
        const QList<QDate> echeances =
            EcheancesLocation(bail.premiere, bail.derniere, bail.intervalle, aujourdhui);
        if (echeances.isEmpty()) continue;
        QString erreur;
        const QSet<QDate> journal = datesPresentes(
            base, QStringLiteral("SELECT lgDate FROM LogAjoutLocations WHERE lgNoVehicule = ?"),
            bail.vehicule, &erreur);
        const QSet<QDate> payees =
            datesPresentes(base, QStringLiteral("SELECT loDate FROM Locations WHERE loNoVehicule = ?"),
                           bail.vehicule, &erreur);
        if (!erreur.isEmpty()) {
            bilan.erreurs << erreur;
            continue;
        }
        for (const QDate& echeance : echeances) {
            if (journal.contains(echeance) || payees.contains(echeance)) continue;
            if (ajouterPaiement(base, bail.vehicule, echeance, &erreur))
                ++bilan.paiementsAjoutes;
            else
                bilan.erreurs << erreur;
        }
    }
    return bilan;
}
