#pragma once

#include "core/Contexte.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// Planned services of a vehicle (ServicesVehicules): copies of master service
// items (ListeServices) with the date and meter value at which each next
// falls due. Time units of svFreqType / lsFreqType: 1 days, 2 weeks, 3 months,
// 4 years; meter kinds: 1 distance, 2 engine hours.

// When a service done on `fait` is next due: `nombre` days or weeks later, or
// `nombre` calendar months or years later (the same day of the month, or the
// month's last day when that month is shorter: 31 January + 1 month gives the
// last day of February, 29 February + 1 year gives 28 February). Nothing for
// an unknown unit or a missing count.
std::optional<QDate> ProchaineEcheanceCalendrier(const QDate& fait, std::optional<int> nombre, int type);

// When a service planned on `aujourdhui` first falls due: months count as 30
// days and years as 365, as the planning always has. Nothing for an unknown
// unit or a missing count.
std::optional<QDate> PremiereEcheance(const QDate& aujourdhui, std::optional<int> nombre, int type);

// The meter value a service is next due at: its meter interval plus the
// reading, rounded to a whole number (the column holds whole numbers).
qint64 ProchainOdometreService(std::optional<qint64> frequenceOdometre, double lecture);

// The reading the service-done window proposes: the latest reading of the
// vehicle, whole for a distance meter, with its two decimals for an hour meter.
// 0 when the vehicle has no reading. Throws ErreurSql when the vehicle or its
// reading cannot be read: a reading of 0 would plan the next service from the
// start of the meter.
double DerniereLectureService(const Contexte& contexte, int cleVehicule);

// Plans one service per master item `clesMaitres` (in that order) for vehicle
// `cleVehicule`, due from `aujourdhui` and from the vehicle's latest reading;
// the oil-change item (key 8) gives the vehicle's oil-change service. An item
// already planned is planned again. One transaction: all or none. Throws
// ErreurSql, or EnregistrementAbsent (EnTransaction.h) when the vehicle or
// one of the items is gone.
void PlanifierServices(const Contexte& contexte, int cleVehicule, const QList<int>& clesMaitres,
                       const QDate& aujourdhui);

// Moves planned service `cleService` forward for a service done on `fait` at
// meter value `lecture`, by its own frequency (`nombre` units of `type`, and
// `frequenceOdometre`): its last date, next due date and next meter value. A
// service without a known time unit or count keeps its due date. In the
// caller's transaction; throws ErreurSql.
void AvancerServicePlanifie(const QSqlDatabase& db, int cleService, const QVariant& nombre, int type,
                            const QVariant& frequenceOdometre, const QDate& fait, double lecture);

// Whether vehicle `cleVehicule` has an oil-change service planned. Throws ErreurSql.
bool ServiceChangementHuilePlanifie(const Contexte& contexte, int cleVehicule);

// An oil change done on `fait` at `lecture`: every oil-change service of the
// vehicle moves forward by its own frequency (AvancerServicePlanifie). In
// the caller's transaction; throws ErreurSql.
void AvancerServicesChangementHuile(const QSqlDatabase& db, int cleVehicule, const QDate& fait,
                                    double lecture);

// What the service-done window hands back.
struct EntretienEffectue {
    QDate date;
    double lecture = 0; // 0: no reading
    QString note;
};

// Marks the planned services `clesServices` of vehicle `cleVehicule` as done:
// each one's last date, next due date (calendar months and years; left as it
// is for an unknown unit) and next meter value move forward (from the reading
// typed, or from the vehicle's latest reading when none was), a meter reading
// of origin "SV" owned by the service is added (none for a reading of 0;
// earlier ones stay), and a row of the service history is written. Keys of
// another vehicle's services, and a key handed twice, are passed over. The
// coherence marks of the vehicle's readings are computed again. One
// transaction: all or none. Throws ErreurSql, or EnregistrementAbsent
// (EnTransaction.h) when the vehicle or one of the services is gone.
void EnregistrerEntretiensEffectues(const Contexte& contexte, int cleVehicule, const QList<int>& clesServices,
                                    const EntretienEffectue& entretien);

// The time frequency of a master item (lsFreqNB, lsFreqType) as a grid shows
// it, aliased TimeFrequency: the words "freq.plusieurs.N" (a count above 1,
// %1 the count) or "freq.un.N" of catalogue `fenetre` for unit N, in the
// interface language. Empty for no count or an unknown unit.
QString ExpressionFrequenceTempsMaitre(const Contexte& contexte, const QString& fenetre);
// The meter frequency of a master item with its unit, the distance unit or the
// hour word "unite.heures" of catalogue `fenetre`; aliased FreqODO, apart from
// the column, so that a sort on lsFreqODO orders by the number.
QString ExpressionFrequenceOdometreMaitre(const Contexte& contexte, const QString& fenetre);

// The words of a time unit in every language, for the unit combos: the
// language's four words (days, weeks, months, years), French for a code
// without texts.
QStringList MotsUnitesTemps(const QString& codeLangue);
// The unit a typed word names, looked up exactly in all six languages at once:
// 4 years, else 3 months, else 2 weeks, else 1 days, else 0.
int TypeUniteTemps(const QString& mot);
