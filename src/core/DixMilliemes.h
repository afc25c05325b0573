#pragma once

#include <QString>

// Costs keep four decimals (NUMERIC(18,4)), and so does the parts stock. A
// cost or a stock move is counted here in whole ten-thousandths, so that a
// product or a sum is the one a person works out by hand, never a binary
// fraction rounded at the end. Far beyond what any such column holds the
// count stops at a bound that the database refuses, rather than wrapping.
class DixMilliemes {
public:
    DixMilliemes() = default;

    // The quantity of a cost line as the user typed it: the line's column is
    // single-precision (1.3 is kept as 1.29999995), and its box takes only
    // numbers it keeps, so the shortest decimal that reads back as the same
    // single-precision number is the one typed. Rounded half away from zero
    // to four decimals.
    static DixMilliemes quantite(double quantite);

    // What a cost line costs: its unit cost (to the cent its column keeps)
    // times its quantity as typed, rounded half away from zero to four
    // decimals.
    static DixMilliemes coutLigne(double coutUnitaire, double quantite);

    DixMilliemes operator+(const DixMilliemes& autre) const;
    DixMilliemes operator-(const DixMilliemes& autre) const;
    bool operator==(const DixMilliemes& autre) const = default;
    bool estNul() const { return valeur_ == 0; }

    // With a point and four decimals ("-1673.2950"): the text SQL converts
    // exactly, where a double would lose the last decimals of large amounts.
    QString texte() const;
    // The nearest double, for what shows it.
    double nombre() const;

private:
    explicit DixMilliemes(__int128 valeur) : valeur_(valeur) {}
    __int128 valeur_ = 0;
};

// SQL that turns one bound value, the text of a DixMilliemes, into an exact
// NUMERIC(18,4): bound as a number, the driver would pass it through a double.
inline const QString ValeurDixMilliemesSql = QStringLiteral("CAST(CAST(? AS VARCHAR(48)) AS NUMERIC(18,4))");
