#pragma once

// A fleet that fills every column of the printed reports to its widest: names
// of 60 characters and more, readings of seven digits, amounts of
// 9 999 999.99 and a vehicle without make, model, year or registration, so
// that a report laid out too narrow for what its columns hold shows it.
//
// Vehicle 123456 (group "Groupe régional Nord-Est", a distance meter) and
// vehicle 7654321 (no group, an hour meter) each have, on `jour`,
// one record of every expense kind, a repair with a part, labour and another
// cost line, a revenue of each type, two readings, a planned service, a
// driving period of `conducteur` and a movement. Every long text starts with
// a short marker ("F1-", "R2-", ...) that stays readable when the text is
// cut short with "…".

#include <QDate>
#include <QList>

struct Contexte;

struct FlotteLongue {
    static constexpr int annee = 2026;
    static constexpr double montant = 9999999.99;
    static constexpr int releve = 9999999;
    static inline const QDate jour{annee, 3, 15};

    int v1 = 0;
    int v2 = 0;
    int conducteur = 0;
    int groupe = 0;

    QList<int> vehicules() const { return {v1, v2}; }

    explicit FlotteLongue(const Contexte& contexte);
};
