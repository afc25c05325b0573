#pragma once

#include "core/Contexte.h"
#include "core/StockPieces.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// One line as the dialog saves it. A line that is not a part line holds no
// part, whatever part was chosen before the kind was switched.
struct LigneFrais {
    int type = FraisPiece;
    int piece = 0;
    double quantite = 1;
    QVariant coutUnitaire; // the exact amount typed
    QString description;   // an "other" line's text
    StockLigne stock() const { return StockDeLigne(type, piece, quantite); }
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

// A parent with lines costs their sum: writes it into the parent, in the
// caller's transaction, whatever cost was typed and saved before. Gives the
// sum; an invalid value, writing nothing, when the parent has no line.
// Throws ErreurSql.
QVariant AlignerCoutSurLignes(const QSqlDatabase& db, const GenreLignes& genre, int parent);

// The sum of the parent's lines; an invalid value when it has none. Throws ErreurSql.
QVariant SommeLignesFrais(const QSqlDatabase& db, const GenreLignes& genre, int parent);
