#pragma once

#include "core/Contexte.h"
#include "core/StockPieces.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The cost lines of one oil change or one repair: the two twins differ only
// in their tables and columns, named here once.
struct GenreLignes {
    QString code;        // "CH" or "RE"
    QString table;       // DetailChHuile, DetailReparation
    QString p;           // the lines' column prefix: dc, dr
    QString parent;      // the lines' parent column: dcNoChHuile, drNoReparation
    QString tableParent; // ChangementsHuile, Reparations
    QString cleParent;   // chNoSeq, reNoSeq
    QString coutParent;  // chCout, reCout
    QString colonne(const char* nom) const { return p + QLatin1String(nom); }
};

GenreLignes LignesChangementHuile();
GenreLignes LignesReparation();

// Line kinds, as stored in <p>TypeFrais.
enum TypeFrais { FraisPiece = 1, FraisMainOeuvre = 2, FraisAutres = 3 };

// One line as the dialog saves it. A line that is not a part line holds no
// part, whatever part was chosen before the kind was switched.
struct LigneFrais {
    int type = FraisPiece;
    int piece = 0;
    double quantite = 1;
    QVariant coutUnitaire; // the exact amount typed
    QString description;   // an "other" line's text
    StockLigne stock() const { return type == FraisPiece ? StockLigne{piece, quantite} : StockLigne{}; }
};

// Saves line `cle` (0: a new line) of parent `parent`, moves the parts stock
// by what the line held before and holds now, and writes the sum of the
// parent's lines into the parent's cost, all in the caller's transaction.
// Gives the line's key; 0, writing nothing, when line `cle` is no longer
// there. Throws ErreurSql.
int EcrireLigneFrais(const QSqlDatabase& db, const GenreLignes& genre, int parent, int cle,
                     const LigneFrais& ligne);

// Deletes these lines of parent `parent`, each giving back what it held of
// the stock, and writes the new sum into the parent, in the caller's
// transaction. Throws ErreurSql.
void SupprimerLignesFrais(const QSqlDatabase& db, const GenreLignes& genre, int parent,
                          const QList<int>& cles);

// The sum of the parent's lines; an invalid value when it has none. Throws ErreurSql.
QVariant SommeLignesFrais(const QSqlDatabase& db, const GenreLignes& genre, int parent);
