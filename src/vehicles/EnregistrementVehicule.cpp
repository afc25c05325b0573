/*
 * Checks and writes one vehicle together with the rows that follow from it: supplier, group,
 * purchase reading, service meter kind and driving periods. The dialog first calls
 * NumeroVehiculeValide and VerifierUnicite on what was typed, then EcrireVehicule inside a
 * transaction it does not open itself. EcrireVehicule locks and checks again before its first real
 * write, since the later statements need the supplier's key and then the vehicle's key. Both
 * uniqueness checks end in doublons, so they apply the same rule and differ only in how they
 * decide what has changed. Failures leave as exceptions, and undoing the statements already run is
 * up to the caller's transaction.
 */
#include "EnregistrementVehicule.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreAjoutModif.h"

#include <QPair>
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace {

// Text of blanks is stored as empty. Serial numbers saved here thus carry no outer blanks, which
// the lookup with a trimmed value in doublons counts on.
QVariant texte(const QString& t) {
    return t.trimmed();
}

// An empty number box stores 0.
QVariant nombre(const QVariant& v) {
    return v.isNull() ? QVariant(0.0) : v;
}

// The odometer at purchase stays empty when its box was: only a number the
// user typed stands for a reading, and a stored 0 would read back as one.
QVariant nombreOptionnel(const QVariant& v) {
    // The null variant still carries the type double, so a typed NULL is bound instead of an
    // untyped one.
    return v.isNull() ? QVariant(QMetaType::fromType<double>()) : v;
}

// An unset picker holds an invalid date; it is written as NULL of type date.
QVariant dateOptionnelle(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// Column and value, in the order of the UPDATE's SET list; the INSERT names
// the same columns.
QList<QPair<QString, QVariant>> colonnes(const SaisieVehicule& s, int fournisseur,
                                         const ReglagesNombres& reglages) {
    // Adding a column here is enough for both statements: EcrireVehicule builds the names, the
    // placeholders and the bound values from this one list.
    QList<QPair<QString, QVariant>> c{
        {"veNoConducteurs", s.conducteur},
        {"veVisiteTechnique", texte(s.visiteTechnique)},
        {"veDateExpireVisiteTechnique", dateOptionnelle(s.dateExpireVisiteTechnique)},
        {"veDateVisiteTechnique", dateOptionnelle(s.dateVisiteTechnique)},
        {"veDateExpireAssurance", dateOptionnelle(s.dateExpireAssurance)},
        {"veDateAssurance", dateOptionnelle(s.dateAssurance)},
        {"veNbreJoursEntreTransactLoc", nombre(s.nbreJoursEntreTransactLoc)},
        {"veAchatLocation", s.achatLocation},
        {"veAjoutAutoTransactLoc", s.ajoutAutoTransactLoc},
        {"veTransactLocJusqua", s.transactLocJusqua},
        {"veTransactLocAPartirDe", s.transactLocAPartirDe},
        {"veTransactLocMontantDefaut", nombre(s.transactLocMontantDefaut)},
        {"veTransactLocRefDefaut", texte(s.transactLocRefDefaut)},
        {"veTransactLocNoteDefaut", texte(s.transactLocNoteDefaut)},
        {"veDep_DPN", nombre(s.depDPN)},
        {"veDep_N", nombre(s.depN)},
        {"veDep_R", nombre(s.depR)},
        {"veLectureOdometreEn", s.lectureOdometreEn},
        {"veTauxHoraireFacturation", nombre(s.tauxHoraireFacturation)},
        {"veNumero", qint64(LireNombre(s.numero, reglages).value_or(0))},
        {"veNumero2", texte(s.numero2)},
        {"veNoSerie", texte(s.noSerie)},
        {"veFabricant", texte(s.fabricant)},
        {"veModele", texte(s.modele)},
        {"veType", texte(s.type)},
        {"veCarburant", s.carburant},
        {"veAnneeFabrication", texte(s.anneeFabrication)},
        {"veImmatriculation", texte(s.immatriculation)},
        {"veDateAchat", s.dateAchat},
        {"veCoutAchat", nombre(s.coutAchat)},
        {"veOdoAchat", nombreOptionnel(s.odoAchat)},
        {"veOPT04Mois", nombre(s.opt04Mois)},
        {"veOPT04Km", nombre(s.opt04Km)},
        {"veNoFournisseur", fournisseur},
        {"veNoteAchat", texte(s.noteAchat)},
        {"veAssureur", texte(s.assureur)},
        {"veCIEAssurance", texte(s.cieAssurance)},
        {"veNoteAssurance", texte(s.noteAssurance)},
        {"veNote", texte(s.note)},
    };
    // Columns vePhoto1 to vePhoto10. value(i) gives an empty text past the end of the list, so a
    // list of three paths clears the columns 4 to 10.
    for (int i = 0; i < 10; ++i)
        c.append({QStringLiteral("vePhoto%1").arg(i + 1), texte(s.photos.value(i))});
    // Stored as 0 or 1, the form that the condition veInactif = 0 in doublons compares with.
    c.append({"veInactif", s.inactif ? 1 : 0});
    return c;
}

// The reading of origin "VE" mirrors the odometer at purchase while its box
// holds a number, even 0; an emptied box removes it.
void ecrireReleveAchat(const QSqlDatabase& db, const SaisieVehicule& s, int cle, bool ajout) {
    // Null alone means an empty box; testing for a value above 0 would lose a typed 0.
    const bool utilisable = !s.odoAchat.isNull();
    // In the order of the first three placeholders of both the INSERT and the UPDATE. The key is
    // appended once more for roProvNoSeq, which ties the reading to its vehicle.
    const QVariantList valeurs{cle, s.dateAchat, s.odoAchat};
    const QString insertion =
        QStringLiteral("INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
                       " VALUES (?, ?, ?, 'VE', ?)");
    // The vehicle's key has just been created, so there is no earlier reading to look for.
    if (ajout) {
        if (utilisable) ExecuterSql(db, insertion, valeurs + QVariantList{cle});
        return;
    }
    // Row and box decide together: both present updates, a row with an empty box deletes, a box
    // without a row inserts, and neither does nothing.
    const int existants = ValeurSql(db,
                                    QStringLiteral("SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'VE'"
                                                   " AND roProvNoSeq = ?"),
                                    {cle})
                              .toInt();
    if (existants > 0 && utilisable)
        ExecuterSql(db,
                    QStringLiteral("UPDATE ReleveOdometre SET roNoVehicule = ?, roDate = ?, roOdometre = ?"
                                   " WHERE roProv = 'VE' AND roProvNoSeq = ?"),
                    valeurs + QVariantList{cle});
    else if (existants > 0)
        ExecuterSql(db, QStringLiteral("DELETE FROM ReleveOdometre WHERE roProv = 'VE' AND roProvNoSeq = ?"),
                    {cle});
    else if (utilisable)
        ExecuterSql(db, insertion, valeurs + QVariantList{cle});
}

// A change of driver ends the former driver's latest open period on this
// vehicle and starts one for the new driver.
void ecrirePeriodesConduite(const QSqlDatabase& db, int cle, int avant, int apres, bool ajout,
                            const QDateTime& moment) {
    // Captures by reference and uses the same moment as the closing UPDATE, so the new period
    // starts exactly when the former one ends.
    const auto ouvrir = [&] {
        ExecuterSql(db,
                    QStringLiteral("INSERT INTO VehiculesConduits (vcNoConducteur, vcNoVehicule, vcDateDebut)"
                                   " VALUES (?, ?, ?)"),
                    {apres, cle, moment});
    };
    if (ajout) {
        if (apres != 0) ouvrir();
        return;
    }
    // Saving with the driver unchanged must leave the open period alone, or each save would cut it
    // in two. From driver 5 to 8, the period of 5 is closed and one for 8 opened; from 5 to 0, it
    // is only closed.
    if (apres == avant || (apres == 0 && avant == 0)) return;
    const QVariant ouverte =
        ValeurSql(db,
                  QStringLiteral("SELECT vcNoSeq FROM VehiculesConduits WHERE vcDateFin IS NULL"
                                 " AND vcNoConducteur = ? AND vcNoVehicule = ?"
                                 " ORDER BY vcDateDebut DESC"),
                  {avant, cle});
    // No open period is a normal case: there is nothing to close, and the new driver's period
    // still starts below.
    if (ouverte.isValid())
        ExecuterSql(db, QStringLiteral("UPDATE VehiculesConduits SET vcDateFin = ? WHERE vcNoSeq = ?"),
                    {moment, ouverte});
    if (apres != 0) ouvrir();
}

// The vehicle number as the save stores it.
qint64 numeroSaisi(const SaisieVehicule& s, const ReglagesNombres& reglages) {
    // Must give the same value as the veNumero entry in colonnes, or the checks would look up
    // another number than the one stored. Unreadable text gives 0, which is why the dialog needs
    // NumeroVehiculeValide first.
    return qint64(LireNombre(s.numero, reglages).value_or(0));
}

// The uniqueness lookups: `numero` when one is given, `serie` when it is not
// empty (a serial number of blanks is none: many vehicles have none). Among
// active vehicles only, when a vehicle is changed; never itself.
RefusVehicule doublons(const QSqlDatabase& db, bool ajout, int cle, std::optional<qint64> numero,
                       const QString& serie) {
    // The condition and its bound value go together: for an added vehicle both are empty, for a
    // changed one the extra placeholder takes the key from autre. Changing one without the other
    // breaks the binding.
    const QString actifs = ajout ? QString() : QStringLiteral(" AND veInactif = 0 AND veNoSeq <> ?");
    const QVariantList autre = ajout ? QVariantList{} : QVariantList{cle};
    // A valid result means that a row was found. The number is tested first, so when both values
    // clash only the number is reported.
    if (numero && ValeurSql(db, QStringLiteral("SELECT 1 FROM Vehicules WHERE veNumero = ?") + actifs,
                            QVariantList{*numero} + autre)
                      .isValid())
        return RefusVehicule::NumeroExistant;
    if (!serie.isEmpty() &&
        ValeurSql(db, QStringLiteral("SELECT 1 FROM Vehicules WHERE veNoSerie = ?") + actifs,
                  QVariantList{serie} + autre)
            .isValid())
        return RefusVehicule::SerieExistante;
    return RefusVehicule::Aucun;
}

// A refusal of the write in the interface language, as the save shows it.
ErreurSql refus(const Contexte& contexte, const QString& cle) {
    // The translated text goes in as the error's database text, so a refusal travels the same way
    // as a failed statement.
    const QString texte = Catalogue::de(QStringLiteral("Frm_ListeVehiculesAjoutModif"))
                              .texte(cle, contexte.CodeLangue)
                              .trimmed();
    return ErreurSql(QSqlError(QString(), texte, QSqlError::TransactionError));
}

// Two workstations saving at once would both pass the checks the dialog made
// before its save. The save first locks the one settings row, so that a second
// save waits for the first to commit; the engine then refuses the second with
// an update conflict, and its new run (EnTransaction) repeats these checks
// against what the first one stored. A changed vehicle is checked when its
// number or serial number differs from the stored one.
void verrouillerEtVerifier(const Contexte& contexte, const SaisieVehicule& s, const EcritureVehicule& e) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    ExecuterSql(db, QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = rcUniteDist"));
    // Both values start out as to be checked, which is right for an added vehicle; for a changed
    // one, those equal to the stored ones are taken out below.
    std::optional<qint64> numero = numeroSaisi(s, contexte.reglagesNombres());
    QString serie = s.noSerie.trimmed();
    if (!e.ajout) {
        // When the row is gone, both checks stay on; if they pass, the UPDATE in EcrireVehicule
        // finds no row and refuses the save.
        QSqlQuery q = ExecuterSql(
            db, QStringLiteral("SELECT veNumero, veNoSerie FROM Vehicules WHERE veNoSeq = ?"), {e.cle});
        if (q.next()) {
            // A stored NULL reads as 0, so without the null test a typed 0 would pass for
            // unchanged and skip its lookup.
            if (q.value(0).toLongLong() == *numero && !q.value(0).isNull()) numero.reset();
            // An empty serie tells doublons to leave out the serial number lookup.
            if (q.value(1).toString().trimmed() == serie) serie.clear();
        }
    }
    switch (doublons(db, e.ajout, e.cle, numero, serie)) {
    case RefusVehicule::NumeroExistant:
        throw RefusEnregistrement{QStringLiteral("msg.NumeroExistant"), QStringLiteral("Txt_Numero")};
    case RefusVehicule::SerieExistante:
        throw RefusEnregistrement{QStringLiteral("msg.SerieExistante"), QStringLiteral("Txt_NoSerie")};
    case RefusVehicule::Aucun:
        break;
    }
}

} // namespace

bool NumeroVehiculeValide(const QString& texte, const ReglagesNombres& reglages) {
    if (texte.trimmed().isEmpty()) return false;
    const std::optional<double> v = LireNombre(texte, reglages);
    // The range is symmetric: 2147483647 passes, 2147483648 does not. A fraction such as 12.5
    // fails the floor test; it has to be refused here because the conversion to qint64 on saving
    // would cut it to 12.
    return v && *v == std::floor(*v) && std::fabs(*v) <= std::numeric_limits<qint32>::max();
}

RefusVehicule VerifierUnicite(const Contexte& contexte, const SaisieVehicule& saisie, bool ajout, int cle,
                              const QString& numeroCharge, const QString& serieCharge) {
    const ReglagesNombres reglages = contexte.reglagesNombres();
    // Compares texts, not values. Retyping the same number in another form only costs a lookup,
    // since doublons leaves out the vehicle itself.
    const std::optional<qint64> numero =
        ajout || saisie.numero != numeroCharge ? std::optional(numeroSaisi(saisie, reglages)) : std::nullopt;
    const QString serie = saisie.noSerie.trimmed();
    // An unchanged serial number is passed as empty, so a vehicle that already shares one can
    // still be saved with other changes.
    return doublons(contexte.ConnexionDBase(), ajout, cle, numero,
                    ajout || serie != serieCharge.trimmed() ? serie : QString());
}

std::optional<int> TrouverFournisseur(const Contexte& contexte, const QString& nom) {
    const QVariant cle = ValeurSql(contexte.ConnexionDBase(),
                                   QStringLiteral("SELECT foNoSeq FROM Fournisseurs WHERE foNom = ?"), {nom});
    // An invalid value means no row, which keeps "not found" apart from any key.
    if (!cle.isValid()) return std::nullopt;
    return cle.toInt();
}

int EcrireVehicule(const Contexte& contexte, const SaisieVehicule& saisie, const EcritureVehicule& e) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    const ReglagesNombres reglages = contexte.reglagesNombres();
    // Comes before every other write: a refusal is thrown before a supplier is created, and the
    // lock is held for all that follows.
    verrouillerEtVerifier(contexte, saisie, e);
    int fournisseur = e.fournisseur;
    // A name to create wins over e.fournisseur. The insert must come before colonnes, which stores
    // the new key in veNoFournisseur.
    if (!e.fournisseurACreer.isEmpty())
        fournisseur = InsererEtLireCle(db, QStringLiteral("INSERT INTO Fournisseurs (foNom) VALUES (?)"),
                                       {e.fournisseurACreer}, QStringLiteral("foNoSeq"));

    const QList<QPair<QString, QVariant>> c = colonnes(saisie, fournisseur, reglages);
    QStringList noms;
    QVariantList valeurs;
    // Both lists are filled in step, as the placeholders are matched by position only.
    for (const auto& [nom, valeur] : c) {
        noms << nom;
        valeurs << valeur;
    }

    int cle = e.cle;
    if (e.ajout) {
        // One placeholder for each column name: three names give "?, ?, ?".
        const QString marques = QStringList(noms.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        cle = InsererEtLireCle(db,
                               QStringLiteral("INSERT INTO Vehicules (") + noms.join(QStringLiteral(", ")) +
                                   QStringLiteral(") VALUES (") + marques + QLatin1Char(')'),
                               valeurs, QStringLiteral("veNoSeq"));
        // The group row needs the key that the INSERT has just returned.
        if (e.groupe > 0)
            ExecuterSql(
                db, QStringLiteral("INSERT INTO DetailGroupeVE (dgvNoVehicule, dgvNoGroupeVE) VALUES (?, ?)"),
                {cle, e.groupe});
    } else {
        // The join puts " = ?, " between names only, and the text after it completes the last one:
        // names a and b give "a = ?, b = ? WHERE veNoSeq = ?". The key is therefore bound last.
        QSqlQuery q =
            ExecuterSql(db,
                        QStringLiteral("UPDATE Vehicules SET ") + noms.join(QStringLiteral(" = ?, ")) +
                            QStringLiteral(" = ? WHERE veNoSeq = ?"),
                        valeurs + QVariantList{cle});
        // Stops before the dependent rows are written, which would otherwise refer to a vehicle
        // that no longer exists.
        if (q.numRowsAffected() == 0) throw refus(contexte, QStringLiteral("erreur.VehiculeAbsent"));
        // Planned services follow the vehicle's meter kind; the last condition leaves alone the
        // rows that already have it.
        ExecuterSql(db,
                    QStringLiteral("UPDATE ServicesVehicules SET svLectureOdometreEn = ?"
                                   " WHERE svNoVehicule = ? AND svLectureOdometreEn <> ?"),
                    {saisie.lectureOdometreEn, cle, saisie.lectureOdometreEn});
    }
    ecrireReleveAchat(db, saisie, cle, e.ajout);
    // The former driver is the one assigned when the dialog was filled, not one read again from
    // the database.
    ecrirePeriodesConduite(db, cle, e.conducteurInitial, saisie.conducteur, e.ajout, e.moment);
    // Runs after ecrireReleveAchat, so that the purchase reading just added, changed or removed is
    // taken into account.
    VerifierCoherenceOdometre(contexte, cle);
    return cle;
}

QDateTime MomentConduite(const Contexte& contexte, const QDateTime& maintenant) {
    const bool avecHeure =
        contexte.indicateur(QStringLiteral("OPT07")) || contexte.indicateur(QStringLiteral("OPT08"));
    // Seconds are dropped: 14:37:52 gives 14:37:00 when either switch is on, and 00:00 when both
    // are off.
    const QTime heure = avecHeure ? QTime(maintenant.time().hour(), maintenant.time().minute()) : QTime(0, 0);
    return QDateTime(maintenant.date(), heure);
}
