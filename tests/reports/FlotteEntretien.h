#pragma once

// A small fleet for the maintenance and odometer reading reports, with the
// cases they must get right:
// - 11 (group "Nord", distance meter): read 50 000 on 10 January, then
//   48 000 on 1 June 2026, so its latest reading is not its highest; three
//   planned services: due by meter only against the highest reading, due
//   on the report's day with the meter at its value exactly (not due) and
//   without a time count, and due by date the day before, done once;
// - 12 (no group, hour meter): two readings on its latest date, 1 300.25 and
//   then 1 310.75, and one service not due;
// - 13: a reading and no planned service;
// - 14: a planned service and no reading;
// - 15 (group "Sud"): a reading and a service due by date.
// The report's day is 14 December 2026.

#include "core/Contexte.h"

#include <QDate>

struct FlotteEntretien {
    static inline const QDate jour{2026, 12, 14};
    int nord = 0;
    int sud = 0;
    int v11 = 0;
    int v12 = 0;
    int v13 = 0;
    int v14 = 0;
    int v15 = 0;
};

FlotteEntretien RemplirFlotteEntretien(const Contexte& contexte);

// Adds a planned service; a null QVariant leaves a column NULL.
int AjouterServicePlanifie(const Contexte& contexte, int vehicule, const QString& description,
                           const QDate& prochaineDate, qint64 prochainOdometre, const QVariant& nombre,
                           int type, const QVariant& frequenceOdometre, int lecture = 1,
                           const QDate& dernier = QDate());
