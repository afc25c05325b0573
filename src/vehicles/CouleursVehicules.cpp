/*
 * Decides the colours that warn about a vehicle: insurance or technical inspection running out,
 * services due, inconsistent odometer readings, a movement not yet ended. The database rules are
 * read first, for one vehicle or the whole fleet, into the sets of vehicle keys of EtatsVehicules;
 * the colour functions then only test a key against those sets and compare dates, so painting a
 * full grid costs no query per row. The caller passes the same current day to both steps, and
 * looks at etats.erreur to learn that a rule could not be read.
 */
#include "CouleursVehicules.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/Odometre.h"
#include "ui/CouleursGrille.h"
#include "ui/ModeleGrilleCode.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// " AND <colonne> = ?" and its value when one vehicle is asked for.
QString filtre(int cleVehicule, const QString& colonne, QVariantList& valeurs) {
    // Key 0 stands for the whole fleet: no condition and no bound value. The condition starts with
    // AND, so each query must already have a WHERE where it is added, hence the "WHERE 1 = 1" of
    // some.
    if (cleVehicule == 0) return {};
    valeurs << cleVehicule;
    return QStringLiteral(" AND ") + colonne + QStringLiteral(" = ?");
}

// Fills servicesBientotDus and servicesEchus from one row per vehicle. The earliest due date and
// the lowest due odometer are taken separately, so they may come from two different services.
void lireServices(const QSqlDatabase& db, const QDate& aujourdhui, int jours, int cleVehicule, bool actifs,
                  EtatsVehicules& etats) {
    QVariantList valeurs;
    const QString un = filtre(cleVehicule, QStringLiteral("svNoVehicule"), valeurs);
    // The services are grouped by vehicle on their own, and each vehicle is
    // then looked up once by its key for whether it is active: joining first
    // read the vehicles' wide rows for every service and grouped the lot.
    // The latest reading of each active vehicle with a planned service (among
    // the readings of its latest date, the one added last) is the first entry
    // of the descending index on vehicle, date and key: one row per vehicle,
    // rather than grouping or sorting every reading of the fleet.
    QSqlQuery q = ExecuterSql(
        db,
        QStringLiteral("SELECT s.v, s.d, s.o, (SELECT FIRST 1 r.roOdometre FROM ReleveOdometre r"
                       " WHERE r.roNoVehicule = s.v AND r.roDate IS NOT NULL"
                       " ORDER BY r.roNoVehicule DESC, r.roDate DESC, r.roNoSeq DESC)"
                       " FROM (SELECT svNoVehicule AS v, MIN(svNextDueDate) AS d, MIN(svNextDueODO) AS o"
                       " FROM ServicesVehicules WHERE 1 = 1") +
            un + QStringLiteral(" GROUP BY svNoVehicule) s") +
            (actifs ? QStringLiteral(" JOIN Vehicules ON veNoSeq = s.v WHERE veInactif = 0") : QString()),
        valeurs);
    // The limit itself is excluded: on 10 March with 30 days it is 9 April, so a service due on 8
    // April is soon due and one due on 9 April is not. A service due today is not overdue by its
    // date; one due yesterday is.
    const QDate limite = aujourdhui.addDays(jours);
    while (q.next()) {
        const int cle = q.value(0).toInt();
        const QDate date = q.value(1).toDate();
        const qint64 odometre = q.value(2).toLongLong();
        // A vehicle without a reading counts as standing at 0, so a due odometer of 0 or more does
        // not make it overdue.
        const int dernier = q.value(3).isNull() ? 0 : ArrondiPair(q.value(3).toDouble());
        if (date.isValid() && date < limite) etats.servicesBientotDus.insert(cle);
        if ((date.isValid() && date < aujourdhui) || odometre < dernier) etats.servicesEchus.insert(cle);
    }
}

void lireIncoherences(const QSqlDatabase& db, int cleVehicule, bool actifs, EtatsVehicules& etats) {
    QVariantList valeurs;
    const QString un = filtre(cleVehicule, QStringLiteral("roNoVehicule"), valeurs);
    // Both forms end inside a WHERE clause, so that the vehicle condition can follow either.
    const QString depuis =
        actifs ? QStringLiteral(" FROM ReleveOdometre JOIN Vehicules ON roNoVehicule = veNoSeq"
                                " WHERE veInactif = 0 AND roIncoherent = 1")
               : QStringLiteral(" FROM ReleveOdometre WHERE roIncoherent = 1");
    QSqlQuery q = ExecuterSql(db, QStringLiteral("SELECT DISTINCT roNoVehicule") + depuis + un, valeurs);
    while (q.next())
        etats.relevesIncoherents.insert(q.value(0).toInt());
}

// Finds the vehicles still out: those whose latest departure has no arrival. MAX skips null
// departures and the join matches none, so a vehicle with no departure time at all gives no row.
// Inactive vehicles are read too, unlike the other rules when `actifs` is set.
void lireMouvements(const QSqlDatabase& db, int cleVehicule, EtatsVehicules& etats) {
    QVariantList valeurs;
    const QString un = filtre(cleVehicule, QStringLiteral("moNoVehicule"), valeurs);
    QSqlQuery q = ExecuterSql(
        db,
        QStringLiteral(
            "SELECT m.moNoVehicule, m.moDateHeureArrive FROM Mouvements m JOIN"
            " (SELECT moNoVehicule AS v, MAX(moDateHeureDepart) AS d FROM Mouvements WHERE 1 = 1") +
            un +
            QStringLiteral(" GROUP BY moNoVehicule) x ON m.moNoVehicule = x.v AND m.moDateHeureDepart = x.d"),
        valeurs);
    QSet<int> vus;
    while (q.next()) {
        const int cle = q.value(0).toInt();
        if (vus.contains(cle)) continue; // the first movement of the latest departure decides
        vus.insert(cle);
        if (q.value(1).isNull()) etats.enMouvement.insert(cle);
    }
}

} // namespace

int JoursAvertissement(const Contexte& contexte) {
    // The setting is text: when no number is read from it the warning period is 0 days, and a
    // fraction is cut off (7.9 gives 7).
    return int(NombreEnTete(TexteChamp(contexte.ConfigPosteCourant.NbJoursAvertissement)).value_or(0.0));
}

namespace {

EtatsVehicules chargerEtats(const Contexte& contexte, const QDate& aujourdhui, int cleVehicule, bool actifs) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    EtatsVehicules etats;
    const int jours = JoursAvertissement(contexte);
    // Each rule is read on its own: a refusal costs that rule's colour only,
    // and is kept for the caller to tell.
    const auto garder = [&etats](const ErreurSql& e) {
        // Only the first refusal is kept; later ones do not replace it.
        if (!etats.erreur) etats.erreur = e.erreur;
    };
    try {
        lireServices(db, aujourdhui, jours, cleVehicule, actifs, etats);
    } catch (const ErreurSql& e) {
        garder(e);
    }
    try {
        lireIncoherences(db, cleVehicule, actifs, etats);
    } catch (const ErreurSql& e) {
        garder(e);
    }
    // Without this indicator enMouvement stays empty and the movements are not queried.
    if (contexte.indicateur(QStringLiteral("EDN09"))) {
        try {
            lireMouvements(db, cleVehicule, etats);
        } catch (const ErreurSql& e) {
            garder(e);
        }
    }
    return etats;
}

} // namespace

EtatsVehicules ChargerEtatsVehicules(const Contexte& contexte, const QDate& aujourdhui, int cleVehicule) {
    return chargerEtats(contexte, aujourdhui, cleVehicule, true);
}

// Inactive vehicles are included here, so a caller that must not colour them has to test that
// itself, as CouleurLigneVehicule does with ligne.inactif.
EtatsVehicules ChargerEtatsVehiculesTous(const Contexte& contexte, const QDate& aujourdhui) {
    return chargerEtats(contexte, aujourdhui, 0, false);
}

CouleurLigne CouleurLigneVehicule(const Contexte& contexte, const LigneVehicule& ligne,
                                  const EtatsVehicules& etats, const QDate& aujourdhui,
                                  int joursAvertissement) {
    const bool inspection = contexte.indicateur(QStringLiteral("EDN09"));
    const quint32 rouge =
        contexte.indicateur(QStringLiteral("OPT02")) ? CouleurGrille::RougeClair : CouleurGrille::Rouge;
    const QDate avertissement = aujourdhui.addDays(joursAvertissement);

    // The tests below run in order and each writes over the one before, so the last that applies
    // gives the row's colour: insurance about to expire makes it yellow, then an overdue service
    // makes it red. Moving a test changes which warning is seen.
    CouleurLigne c{CouleurGrille::Blanc, std::nullopt};
    const QDate& assurance = ligne.expireAssurance;
    // Both bounds are included, unlike the services' limit: on 10 March with 30 days, insurance
    // expiring on 9 April is yellow, and on 10 March itself red.
    if (assurance.isValid() && assurance <= avertissement) c.ligne = CouleurGrille::Jaune;
    if (assurance.isValid() && assurance <= aujourdhui) c.ligne = rouge;
    const QDate& visite = ligne.expireVisiteTechnique;
    if (inspection && visite.isValid() && visite <= avertissement) c.ligne = CouleurGrille::Jaune;
    if (inspection && visite.isValid() && visite <= aujourdhui) c.ligne = CouleurGrille::Rouge;
    const bool actif = !ligne.inactif;
    if (actif && etats.servicesBientotDus.contains(ligne.cle)) c.ligne = CouleurGrille::Jaune;
    if (actif && etats.servicesEchus.contains(ligne.cle)) c.ligne = rouge;
    if (actif && etats.relevesIncoherents.contains(ligne.cle)) c.ligne = rouge;
    // Kept apart from the row's colour, so a vehicle that is out still shows its other warning.
    if (inspection && etats.enMouvement.contains(ligne.cle)) c.premiereCellule = CouleurGrille::Orange;
    return c;
}

std::optional<CouleurLigne> CouleurLigneVehiculeLue(const Contexte& contexte, int cle,
                                                    const QDate& aujourdhui) {
    // veInactif need not be read: ChargerEtatsVehicules leaves inactive vehicles out of the
    // service and reading sets, so those rules cannot colour one.
    LigneVehicule ligne{cle, {}, {}};
    QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(),
                              QStringLiteral("SELECT veDateExpireAssurance, veDateExpireVisiteTechnique"
                                             " FROM Vehicules WHERE veNoSeq = ?"),
                              {cle});
    if (!q.next()) {
        // next() returns false on an error as well as at the end, so the query is checked before
        // the vehicle is reported as absent.
        VerifierFinLecture(q);
        return std::nullopt;
    }
    ligne.expireAssurance = q.value(0).toDate();
    ligne.expireVisiteTechnique = q.value(1).toDate();
    const EtatsVehicules etats = ChargerEtatsVehicules(contexte, aujourdhui, cle);
    // A single row is not coloured from partly read rules: the refusal is thrown instead of being
    // left in the result.
    if (etats.erreur) throw ErreurSql(*etats.erreur);
    return CouleurLigneVehicule(contexte, ligne, etats, aujourdhui, JoursAvertissement(contexte));
}

void PeindreLigne(ModeleGrilleCode& modele, int ligne, const CouleurLigne& couleur) {
    modele.setCouleurLigne(ligne, couleur.ligne);
    if (couleur.premiereCellule) modele.setCouleurCellule(ligne, 0, *couleur.premiereCellule);
}

// Covers the service and reading rules only; expiry dates and movements play no part. Red is set
// last and so wins over yellow, and no value, rather than white, means no warning.
std::optional<quint32> CouleurVehiculeAffiche(const Contexte& contexte, const EtatsVehicules& etats,
                                              int cle) {
    const quint32 rouge =
        contexte.indicateur(QStringLiteral("OPT02")) ? CouleurGrille::RougeClair : CouleurGrille::Rouge;
    std::optional<quint32> c;
    if (etats.servicesBientotDus.contains(cle)) c = CouleurGrille::Jaune;
    if (etats.servicesEchus.contains(cle) || etats.relevesIncoherents.contains(cle)) c = rouge;
    return c;
}

std::optional<quint32> CouleurExpiration(const QDate& expiration, const QDate& aujourdhui,
                                         int joursAvertissement) {
    if (!expiration.isValid()) return std::nullopt;
    // Tested before the warning period, which also contains today and past dates when the number
    // of days is not negative; the other order would turn expired dates yellow.
    if (expiration <= aujourdhui) return CouleurGrille::Rouge;
    if (expiration <= aujourdhui.addDays(joursAvertissement)) return CouleurGrille::Jaune;
    return std::nullopt;
}
