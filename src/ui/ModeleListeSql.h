#pragma once

#include "SourceListe.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <functional>

// The model of a bound list: the grid reads the rows of the list query as it
// scrolls, so a list of any length opens with its first rows only. Dates show
// in the locale's short form, and every cell's tip is its text. A read that the
// database stops while the grid scrolls is told by lectureEchouee(), once.
class ModeleListeSql : public QSqlQueryModel, public SourceListe {
    Q_OBJECT
public:
    explicit ModeleListeSql(QObject* parent = nullptr);

    QAbstractItemModel* modele() override { return this; }
    bool charger(const RequeteSql& requete, const QSqlDatabase& db) override;
    QString erreur() const override { return erreur_; }
    QVariant valeur(int ligne, int colonne) override;
    int ligneDeValeur(int colonne, const QVariant& valeur) override;

    void setAlignement(int colonne, Qt::Alignment alignement) override {
        alignements_.insert(colonne, alignement);
    }
    // The text column `colonne` shows for a value, in place of TexteCellule.
    void setFormat(int colonne, std::function<QString(const QVariant&)> format) {
        formats_.insert(colonne, std::move(format));
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

signals:
    // The rows that follow could not be read; the rows read so far stay.
    void lectureEchouee(const QString& erreur);

private:
    QVariant valeurColonne(const QModelIndex& index) const;

    // The error of the last fetch, which Qt's model does not keep.
    QString erreurLecture() const;

    QHash<int, Qt::Alignment> alignements_;
    QHash<int, std::function<QString(const QVariant&)>> formats_;
    QString erreur_;
    bool chargement_ = false;
};

// The text a grid cell shows for a value read from the database.
QString TexteCellule(const QVariant& valeur);
