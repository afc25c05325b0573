#pragma once

#include "SourceListe.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>

// The model of a bound list: the grid reads the rows of the list query as it
// scrolls, so a list of any length opens with its first rows only. Dates show
// in the locale's short form, and every cell's tip is its text.
class ModeleListeSql : public QSqlQueryModel, public SourceListe {
    Q_OBJECT
public:
    explicit ModeleListeSql(QObject* parent = nullptr);

    QAbstractItemModel* modele() override { return this; }
    bool charger(const RequeteSql& requete, const QSqlDatabase& db) override;
    QString erreur() const override { return lastError().text(); }
    QVariant valeur(int ligne, int colonne) override;
    int ligneDeValeur(int colonne, const QVariant& valeur) override;

    void setAlignement(int colonne, Qt::Alignment alignement) override {
        alignements_.insert(colonne, alignement);
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QHash<int, Qt::Alignment> alignements_;
};

// The text a grid cell shows for a value read from the database.
QString TexteCellule(const QVariant& valeur);
