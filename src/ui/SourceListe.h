#pragma once

#include <QString>
#include <QVariant>
#include <qnamespace.h>

class QAbstractItemModel;
class QSqlDatabase;
struct RequeteSql;

// What a list window asks of its grid's model, whichever way it is filled:
// bound (rows fetched as the grid scrolls) or code-filled (every row read and
// coloured at once).
class SourceListe {
public:
    virtual ~SourceListe() = default;

    virtual QAbstractItemModel* modele() = 0;
    // Runs the list query; false (and erreur()) when the database refuses it.
    virtual bool charger(const RequeteSql& requete, const QSqlDatabase& db) = 0;
    virtual QString erreur() const = 0;
    virtual void setAlignement(int colonne, Qt::Alignment alignement) = 0;
    // The value of a cell (0-based row and column).
    virtual QVariant valeur(int ligne, int colonne) = 0;
    // The first row whose `colonne` holds `valeur`, reading further rows of a
    // bound list as needed; -1 when none.
    virtual int ligneDeValeur(int colonne, const QVariant& valeur) = 0;
};
