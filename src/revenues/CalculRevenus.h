#pragma once

#include "core/Contexte.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The computations of a rental revenue, without widgets.

// The rental time in hours between two moments, counted in whole minutes: the
// seconds of either moment do not count. Negative when the end comes first.
double TempsLocationHeures(const QDateTime& debut, const QDateTime& fin);

// The rental time as the time box shows it and the row keeps it
// (NUMERIC(18,2)): to the hundredth of an hour, half away from zero.
double TempsLocationArrondi(double heures);

// The amount of a rental: the vehicle's hourly rate times the rental time as
// shown and kept (TempsLocationArrondi), to the cent, a half cent away from
// zero; so a stored rental always holds amount = rate x time.
double MontantLocation(double tauxHoraire, double heures);

// The vehicle's hourly billing rate; nothing when the vehicle is unknown, so
// that no amount is made up from it. Throws ErreurSql when the database does
// not answer: an unread rate is not a vehicle without one.
std::optional<double> TauxHoraireVehicule(const Contexte& contexte, int vehicule);

// The number of revenues that name the client; throws ErreurSql.
int RevenusDuClient(const QSqlDatabase& db, int client);
