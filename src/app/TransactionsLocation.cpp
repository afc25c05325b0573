#include "TransactionsLocation.h"

#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/EnTransaction.h"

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
    QList<BailAutomatique> baux;
    try {
        QSqlQuery q = ExecuterSql(
            base,
            QStringLiteral("SELECT veNoSeq, veNbreJoursEntreTransactLoc, veTransactLocAPartirDe,"
                           " veTransactLocJusqua FROM Vehicules"
                           " WHERE veTransactLocAPartirDe <= ? AND veTransactLocJusqua IS NOT NULL"
                           " AND veAjoutAutoTransactLoc = 1 AND veAchatLocation = 2 ORDER BY veNoSeq"),
            {aujourdhui});
        while (q.next())
            baux.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate()});
        VerifierFinLecture(q);
    } catch (const ErreurSql& e) {
        erreurs << e.erreur.text();
    }
    return baux;
}

// The dates of one vehicle already present in `table`.
QSet<QDate> datesPresentes(QSqlDatabase base, const QString& requete, int vehicule, QString* erreur) {
    QSet<QDate> dates;
    try {
        QSqlQuery q = ExecuterSql(base, requete, {vehicule});
        while (q.next())
            dates.insert(q.value(0).toDate());
        VerifierFinLecture(q); // a date missed here would be paid twice
    } catch (const ErreurSql& e) {
        *erreur = e.erreur.text();
    }
    return dates;
}

// The amount, reference and note are copied by the database from the vehicle
// as it is now, so the amount keeps its exact decimal value.
enum class Paiement { Ajoute, VehiculeAbsent, Refuse };

Paiement ajouterPaiement(QSqlDatabase base, int vehicule, const QDate& echeance, QString* erreur) {
    static const QString colonnes =
        QStringLiteral(" SELECT veNoSeq, veTransactLocRefDefaut,"
                       " veTransactLocMontantDefaut, CAST(? AS DATE),"
                       " veTransactLocNoteDefaut FROM Vehicules WHERE veNoSeq = ?");
    const QStringList insertions{
        QStringLiteral("INSERT INTO LogAjoutLocations (lgNoVehicule, lgNoRef, lgMontant, lgDate, lgNote)") +
            colonnes,
        QStringLiteral("INSERT INTO Locations (loNoVehicule, loNoRef, loMontant, loDate, loNote)") +
            colonnes};
    bool present = true;
    try {
        EnTransaction(base, [&] {
            // Held until the commit: a vehicle deleted by another workstation
            // meanwhile would keep payments of nothing, and a delete that
            // comes after waits and then sees them. A vehicle gone owes none.
            present =
                TenirEnregistrement(base, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule);
            if (!present) return;
            for (const QString& texte : insertions) {
                const QSqlQuery q = ExecuterSql(base, texte, {echeance, vehicule});
                if (q.numRowsAffected() != 1) throw ErreurSql(q.lastError());
            }
        });
    } catch (const ErreurSql& e) {
        *erreur = e.erreur.text();
        return Paiement::Refuse;
    }
    return present ? Paiement::Ajoute : Paiement::VehiculeAbsent;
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
            const Paiement paiement = ajouterPaiement(base, bail.vehicule, echeance, &erreur);
            if (paiement == Paiement::VehiculeAbsent) break;
            if (paiement == Paiement::Ajoute)
                ++bilan.paiementsAjoutes;
            else
                bilan.erreurs << erreur;
        }
    }
    return bilan;
}
