#pragma once

#include "SelectionRapports.h"
#include "core/Contexte.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <optional>

// The cost tab of the reports window without its widgets: for one vehicle,
// the chosen period and expense kinds, what each kind cost over the stretch
// between two odometer readings, the distance (or engine hours) run, the cost
// per distance unit and the fuel consumption in four unit pairs; then the
// texts the tab shows for them. Nothing is written to the database.

// Rounded to `decimales` places, a half going to the even digit (1000.5 gives
// 1000, 0.125 gives 0.12).
double ArrondiDecimalesPair(double valeur, int decimales);

// The start and end of the chosen period: a year's 1 January and 31
// December, the two dates, or 1 January 1901 to today for every date.
struct BornesPeriode {
    QDate debut;
    QDate fin;
};
BornesPeriode BornesCoutKM(const SelectionRapports& selection, const QDate& aujourdhui);

// What the other reports read of the last computation.
struct ResultatsCoutKM {
    double RevenusLocation = 0;
    double RevenusAutres = 0;
    double RevenusTotal = 0;
    double PrixVehicule = 0; // purchase cost, or every lease payment of a leased vehicle
    QString ClasseVehicule;
    QString GroupeVehicule;
};

struct CalculCout {
    // No reading on or before the period end while a start was found: only
    // a period whose start lies after its end gives it. Everything shows "N/A".
    bool vide = false;
    QString vehicule;         // number, make, model and year, those filled, joined by " - "
    int typeLecture = 0;      // 1 distance, 2 engine hours
    int achatLocation = 0;    // 1 bought, 2 leased
    bool avecReleves = false; // the distance comes from two readings
    int distance = 0;         // may be 0 or negative (a meter replaced)
    QDate debutFenetre;       // the stretch the sums cover
    QDate finFenetre;
    std::array<std::optional<double>, NombreGenresDepense> sommes; // nothing for an unticked kind
    double quantite = 0; // fuel bought over the stretch, rounded to two decimals
    ResultatsCoutKM resultats;

    double total() const;
    // Shorter than 60 days: the figures may mislead.
    bool attention() const;
};

// Consumption of a distance meter: km/l, l/100km, mi/gal, km/gal, from the
// distance `d` in `uniteDistance` ("km" or "mi") and the quantity `q` in
// `uniteVolume` ("l", "gal" US or "Im.g" imperial gallons).
std::array<double, 4> ConsommationDistance(double d, double q, const QString& uniteDistance,
                                           const QString& uniteVolume);
// Consumption of an hour meter: hours per litre, litres per hour, hours per gallon.
std::array<double, 3> ConsommationHeures(double heures, double q, const QString& uniteVolume);

// Runs the computation for one vehicle after another with the same prepared
// statements, so that a loop over a whole fleet does not prepare them again.
class CalculateurCoutKM {
public:
    explicit CalculateurCoutKM(const Contexte& contexte);
    // Throws ErreurSql when the database refuses a statement.
    CalculCout calculer(int cleVehicule, const SelectionRapports& selection, const QDate& aujourdhui);

private:
    QSqlQuery vehicule_;
    QSqlQuery avant_;
    QSqlQuery dans_;
    QSqlQuery sommes_;
};

CalculCout CalculCoutKM(const Contexte& contexte, int cleVehicule, const SelectionRapports& selection,
                        const QDate& aujourdhui);

// The same computation for many vehicles at once, one result per key in the
// order of `cles`: per thousand vehicles, their rows and bounding readings in
// one read, and the sums of every kind in one read per ten distinct stretches
// between readings (a fleet read on the same days has one). A fleet-wide
// "Calculer!" thus costs a few statements rather than several per vehicle.
// Throws ErreurSql when the database refuses a statement.
QList<CalculCout> CalculerCoutsKM(const Contexte& contexte, const QList<int>& cles,
                                  const SelectionRapports& selection, const QDate& aujourdhui);

// The texts of the cost tab.
struct AffichageCout {
    QString vehicule;
    QString datePremierReleve;
    QString dateDernierReleve;
    bool attention = false;
    std::array<QString, NombreGenresDepense> couts;
    std::array<QString, NombreGenresDepense> distances;
    std::array<QString, NombreGenresDepense> coutsParDistance;
    QString coutTotal;
    QString distanceTotale;
    QString coutMoyen;
    QString distanceConsommation;
    QString quantite;
    std::array<QString, 4> consommations; // km/l, l/100km, mi/gal, km/gal
    // The km-per-gallon pair shown (distance meter) or hidden (hour meter);
    // nothing leaves it as it was.
    std::optional<bool> consommation4Visible;
};

// The money rule: a whole number when decimals are hidden (EDN09 or the
// setting), two decimals and the currency text with EDN07, else two decimals
// placed as `locale`'s currency format places them, with the currency text
// of the settings and the workstation's separators.
QString TexteMontant(double montant, const Contexte& contexte, const QLocale& locale = QLocale());
// A cost per distance unit: a whole number when decimals are hidden, else
// three decimals, with the currency text under EDN07.
QString TexteCoutParDistance(double ratio, const Contexte& contexte);
// Pattern "### ### ##0.00" whatever the money rule: the amounts a sheet
// computes itself.
QString TexteMontantMotif(double montant, const Contexte& contexte);
// Patterns "### ### ##0", "### ##0.00" and "### ##0.0": thousands grouped by a blank.
QString TexteDistance(int distance);
QString TexteQuantite(double quantite, const Contexte& contexte);
QString TexteConsommation(double valeur, const Contexte& contexte);

AffichageCout AfficherCoutKM(const CalculCout& calcul, const Contexte& contexte,
                             const QLocale& locale = QLocale());
