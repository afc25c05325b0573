#include "TransactionsLocation.h"

#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "core/TitreVehicule.h"
#include "db/AttenteVerrous.h"
#include "settings/Catalogue.h"
#include "settings/Messager.h"
#include "ui/EnTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace {

struct BailAutomatique {
    int vehicule = 0;
    int intervalle = 0;
    QDate premiere;
    QDate derniere;
    QString titre;
};

QList<BailAutomatique> bauxEchus(QSqlDatabase base, const QDate& aujourdhui, QStringList& erreurs) {
    // A lease whose last date has passed is still read: the payments that fell
    // due before that date may not have been added yet.
    QList<BailAutomatique> baux;
    try {
        QSqlQuery q = ExecuterSql(
            base,
            QStringLiteral("SELECT veNoSeq, veNbreJoursEntreTransactLoc, veTransactLocAPartirDe,"
                           " veTransactLocJusqua, %1 FROM Vehicules"
                           " WHERE veTransactLocAPartirDe <= ? AND veTransactLocJusqua IS NOT NULL"
                           " AND veAjoutAutoTransactLoc = 1 AND veAchatLocation = 2 ORDER BY veNoSeq")
                .arg(ExpressionTitreVehicule({.annee = false})),
            {aujourdhui});
        while (q.next())
            baux.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate(),
                         q.value(4).toString()});
        VerifierFinLecture(q);
    } catch (const ErreurSql& e) {
        // No lease read, none named: the payments due are added by the next
        // run (a timer's or the next start's), and a run that is told
        // nothing has nothing to tell the user, who did not ask for it.
        erreurs << e.erreur.text();
    }
    return baux;
}

// The due dates of `echeances` that neither the log nor a payment typed by
// hand holds for the vehicle yet. Throws ErreurSql: a date missed in the
// reading would be paid twice.
QList<QDate> echeancesManquantes(QSqlDatabase base, int vehicule, const QList<QDate>& echeances) {
    QSqlQuery q = ExecuterSql(base,
                              QStringLiteral("SELECT lgDate FROM LogAjoutLocations WHERE lgNoVehicule = ?"
                                             " UNION SELECT loDate FROM Locations WHERE loNoVehicule = ?"),
                              {vehicule, vehicule});
    QSet<QDate> presentes;
    while (q.next())
        presentes.insert(q.value(0).toDate());
    VerifierFinLecture(q);
    QList<QDate> manquantes;
    for (const QDate& echeance : echeances)
        if (!presentes.contains(echeance)) manquantes << echeance;
    return manquantes;
}

// The amount, reference and note are copied by the database from the vehicle
// as it is now, so the amount keeps its exact decimal value.
void ajouterPaiement(QSqlDatabase base, int vehicule, const QDate& echeance) {
    static const QString colonnes =
        QStringLiteral(" SELECT veNoSeq, veTransactLocRefDefaut,"
                       " veTransactLocMontantDefaut, CAST(? AS DATE),"
                       " veTransactLocNoteDefaut FROM Vehicules WHERE veNoSeq = ?");
    static const QStringList insertions{
        QStringLiteral("INSERT INTO LogAjoutLocations (lgNoVehicule, lgNoRef, lgMontant, lgDate, lgNote)") +
            colonnes,
        QStringLiteral("INSERT INTO Locations (loNoVehicule, loNoRef, loMontant, loDate, loNote)") +
            colonnes};
    for (const QString& texte : insertions) {
        const QSqlQuery q = ExecuterSql(base, texte, {echeance, vehicule});
        if (q.numRowsAffected() != 1) throw ErreurSql(q.lastError());
    }
}

// Adds the payments of one vehicle in one transaction; gives how many.
int ajouterPaiements(QSqlDatabase base, int vehicule, const QList<QDate>& echeances) {
    int ajoutes = 0;
    EnTransaction(base, [&] {
        ajoutes = 0;
        // Held until the commit: a vehicle deleted by another workstation
        // meanwhile would keep payments of nothing, and a delete that comes
        // after waits and then sees them. A vehicle gone owes none.
        if (!TenirEnregistrement(base, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule))
            return;
        // Read again under the lock: another workstation's run that added
        // some of these dates held the vehicle too, so its rows are seen here
        // (committed before this transaction, or refused as a conflict and
        // this run made again).
        for (const QDate& echeance : echeancesManquantes(base, vehicule, echeances)) {
            ajouterPaiement(base, vehicule, echeance);
            ++ajoutes;
        }
    });
    return ajoutes;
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
    // Set once a vehicle held elsewhere has cost the run its one wait.
    std::optional<SansAttenteVerrous> sansAttente;
    for (const BailAutomatique& bail : bauxEchus(base, aujourdhui, bilan.erreurs)) {
        const QList<QDate> echeances =
            EcheancesLocation(bail.premiere, bail.derniere, bail.intervalle, aujourdhui);
        if (echeances.isEmpty()) continue;
        if (bilan.serveurPerdu) {
            bilan.nonTraites << VehiculeEnAttente{bail.vehicule, bail.titre};
            continue;
        }
        try {
            // Read first without holding anything: a vehicle that owes
            // nothing is neither locked nor waited for.
            const QList<QDate> manquantes = echeancesManquantes(base, bail.vehicule, echeances);
            if (manquantes.isEmpty()) continue;
            const int ajoutes = ajouterPaiements(base, bail.vehicule, manquantes);
            bilan.paiementsAjoutes += ajoutes;
            if (ajoutes > 0) bilan.payes << VehiculeEnAttente{bail.vehicule, bail.titre};
        } catch (const ErreurSql& e) {
            // Every further statement would try the server again, and wait
            // for it, before failing the same way; the leases left are only
            // named.
            if (EstConnexionPerdue(e.erreur)) {
                bilan.serveurPerdu = e.erreur;
                bilan.nonTraites << VehiculeEnAttente{bail.vehicule, bail.titre};
                continue;
            }
            if (!EstAttenteVerrouDepassee(e.erreur)) {
                bilan.erreurs << e.erreur.text();
                continue;
            }
            bilan.enAttente << VehiculeEnAttente{bail.vehicule, bail.titre};
            if (!sansAttente) sansAttente.emplace();
        }
    }
    return bilan;
}

namespace {

QString titres(const QList<VehiculeEnAttente>& vehicules) {
    QStringList lignes;
    for (const VehiculeEnAttente& v : vehicules)
        lignes << v.titre;
    return lignes.join(QLatin1Char('\n'));
}

} // namespace

void AvisLocationsEnAttente::signaler(const Contexte& contexte, const BilanLocations& bilan) {
    if (bilan.serveurPerdu) {
        // The vehicles held elsewhere are named among those that wait; told
        // again only if a later run finds them held once more.
        signales_.clear();
        for (const VehiculeEnAttente& v : bilan.enAttente)
            signales_.insert(v.cle);
        const QString moteur = bilan.serveurPerdu->databaseText().trimmed().isEmpty()
                                   ? bilan.serveurPerdu->text()
                                   : bilan.serveurPerdu->databaseText().trimmed();
        const QString attente = titres(bilan.enAttente + bilan.nonTraites);
        const Messager messager(contexte, Catalogue::de(QStringLiteral("TransactionsLocation")));
        if (bilan.payes.isEmpty())
            messager.afficher(QStringLiteral("msg.PaiementsServeurPerduRien"), IconeMessage::Erreur,
                              {attente, moteur});
        else
            messager.afficher(QStringLiteral("msg.PaiementsServeurPerdu"), IconeMessage::Erreur,
                              {titres(bilan.payes), attente, moteur});
        return;
    }
    QSet<int> enAttente;
    QStringList titres;
    bool nouveau = false;
    for (const VehiculeEnAttente& v : bilan.enAttente) {
        enAttente.insert(v.cle);
        titres << v.titre;
        nouveau = nouveau || !signales_.contains(v.cle);
    }
    // A vehicle that got its payments since is told about again when it is
    // held again.
    signales_ = enAttente;
    if (!nouveau) return;
    Messager(contexte, Catalogue::de(QStringLiteral("TransactionsLocation")))
        .afficher(QStringLiteral("msg.PaiementsEnAttente"), IconeMessage::Avertissement,
                  {titres.join(QLatin1Char('\n')), QString::number(bilan.paiementsAjoutes)});
}
