#pragma once

// The small fleet of the expense and revenue report tests and capture tool.

#include <QDate>
#include <QDateTime>
#include <QString>

struct Contexte;

// Vehicle 11 (group Nord) has in 2025 two identical fill-ups, a repair on
// 31 December, another cost whose supplier is gone and a lease payment; a
// repair in 2024 and tyres bought only in 2024. Vehicle 12 has no group and
// no expense. Vehicle 13 (group Sud) has one fill-up in 2025.
struct FlotteDepenses {
    int v11 = 0;
    int v12 = 0;
    int v13 = 0;
    int nord = 0;

    explicit FlotteDepenses(const Contexte& contexte);
};

// Adds a revenue whose description is "Loc. " and its invoice, 7.5 hours.
void AjouterRevenu(const Contexte& contexte, int vehicule, int client, int type, const QDateTime& debut,
                   const QDate& autre, double montant, const QString& facture);
