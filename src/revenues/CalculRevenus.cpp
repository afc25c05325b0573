/*
 * Turns two moments into rental hours, and hours and a rate into an amount, and reads from the
 * database a vehicle's rate and the count of revenues that name a client.
 */
#include "CalculRevenus.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"

double TempsLocationHeures(const QDateTime& debut, const QDateTime& fin) {
    const auto minute = [](const QDateTime& moment) {
        return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
    };
    // Both moments lose their seconds before the subtraction: 08:00:59 to 09:30:00 counts 90
    // minutes, so 1.5 hours, and not 89.
    const qint64 minutes = minute(debut).secsTo(minute(fin)) / 60;
    return static_cast<double>(minutes) / 60.0;
}

namespace {

// Rounded on the decimal digits, as the boxes show numbers: 0.125 gives 0.13.
double auCentieme(double valeur) {
    return MotifNombre(valeur, 2, QStringLiteral("."), QString()).toDouble();
}

} // namespace

double TempsLocationArrondi(double heures) {
    return auCentieme(heures);
}

double MontantLocation(double tauxHoraire, double heures) {
    // The time is rounded before the product: 20 minutes count as 0.33 hour, so a rate of 30 gives
    // 9.90 and not 10.
    return auCentieme(tauxHoraire * TempsLocationArrondi(heures));
}

std::optional<double> TauxHoraireVehicule(const Contexte& contexte, int vehicule) {
    if (vehicule <= 0) return std::nullopt;
    const QVariant taux = ValeurSql(
        contexte.ConnexionDBase(),
        QStringLiteral("SELECT veTauxHoraireFacturation FROM Vehicules WHERE veNoSeq = ?"), {vehicule});
    if (!taux.isValid() || taux.isNull()) return std::nullopt;
    return taux.toDouble();
}

int RevenusDuClient(const QSqlDatabase& db, int client) {
    return ValeurSql(db, QStringLiteral("SELECT COUNT(rvNoSeq) FROM Revenus WHERE rvNoClient = ?"), {client})
        .toInt();
}
