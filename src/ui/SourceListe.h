#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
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
    // The key column: its expression in the list query and its grid column.
    virtual void setCle(const QString& expression, int colonne) {
        (void)expression;
        colonneCle_ = colonne;
    }
    // The grid's columns before its first reading, which any reading has:
    // a list that could not be read still shows its headers.
    virtual void declarerColonnes(int colonnes) = 0;
    // Runs the list query; false (and erreur()) when the database refuses it.
    virtual bool charger(const RequeteSql& requete, const QSqlDatabase& db) = 0;
    // A long bound list shows its first rows before its rows are counted:
    // whether they are still to be counted, and counting them (false, and
    // erreur(), when the database refuses).
    virtual bool comptageEnAttente() const { return false; }
    virtual bool compterLignes() { return true; }
    // Reads now the rows around row `ligne` (0-based), which the grid is to
    // show first; false (the grid emptied, and erreur()) when the database
    // refuses them.
    virtual bool lireAutour(int ligne) {
        (void)ligne;
        return true;
    }
    virtual QString erreur() const = 0;
    // The last reading failed and left the rows read before it shown: it
    // found the server away, or the list read again (the same query) was
    // refused. erreur() says why; the list is read again as a whole.
    virtual bool enPanne() const { return false; }
    virtual void setAlignement(int colonne, Qt::Alignment alignement) = 0;
    // The value of a cell (0-based row and column).
    virtual QVariant valeur(int ligne, int colonne) = 0;
    // The first row whose `colonne` holds `valeur`, reading further rows of a
    // bound list as needed; -1 when none.
    virtual int ligneDeValeur(int colonne, const QVariant& valeur) = 0;
    // The rows (0-based) whose `colonne` holds these values now; values no
    // row holds are left out. `versLaFin`: the first of them stood in the
    // second half of the list, where it is found sooner from the end.
    virtual QHash<QString, int> lignesDesCles(int colonne, const QStringList& cles, bool versLaFin = false);
    // The keys of these rows (0-based), as text trimmed of spaces, in their
    // order: for any number of rows, without a statement per row.
    virtual QStringList clesDesLignes(const QList<int>& lignes);

    // Whether the rows loaded for `requete` may differ from the database's
    // now: a list read again when nothing was written since would cost a
    // reading for nothing. `ServeurAbsent`: the server could not be asked; the
    // rows read stay shown, erreur() says why, and the caller tells it.
    enum class Changement { Aucun, Possible, ServeurAbsent };
    virtual Changement changementDepuisLecture(const RequeteSql& requete) {
        (void)requete;
        return Changement::Possible;
    }

protected:
    int colonneCle_ = -1;
};
