#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

// The objects a database holds, read from its system tables, under names the
// upgrade steps compare: "T:TABLE", "C:TABLE.COLUMN", "N:TABLE.COLUMN" (a
// NUMERIC(10,2) column), "P:TABLE" (the table has a primary key),
// "G:GENERATOR", "D:TRIGGER", "I:INDEX", "U:TRIGGER>TABLE" (the trigger's body uses
// the table). Identifiers are unquoted, hence upper case.
class InventaireSchema {
public:
    static std::optional<InventaireSchema> lire(QSqlDatabase db, QSqlError* erreur = nullptr);

    bool contient(const QString& objet) const { return objets_.contains(objet); }

    static QString table(const QString& table) { return QStringLiteral("T:") + table.toUpper(); }
    static QString colonne(const QString& table, const QString& colonne) {
        return QStringLiteral("C:%1.%2").arg(table.toUpper(), colonne.toUpper());
    }
    static QString numeric10_2(const QString& table, const QString& colonne) {
        return QStringLiteral("N:%1.%2").arg(table.toUpper(), colonne.toUpper());
    }
    static QString clePrimaire(const QString& table) { return QStringLiteral("P:") + table.toUpper(); }
    static QString generateur(const QString& nom) { return QStringLiteral("G:") + nom.toUpper(); }
    static QString declencheur(const QString& nom) { return QStringLiteral("D:") + nom.toUpper(); }
    static QString index(const QString& nom) { return QStringLiteral("I:") + nom.toUpper(); }
    // A trigger whose body uses `table`: tells a trigger's later body from an
    // earlier one of the same name that did not.
    static QString declencheurUtilise(const QString& declencheur, const QString& table) {
        return QStringLiteral("U:%1>%2").arg(declencheur.toUpper(), table.toUpper());
    }

private:
    QSet<QString> objets_;
};
