#pragma once

#include "ConditionSql.h"
#include "DixMilliemes.h"

#include <QSqlDatabase>
#include <QString>

// Line kinds of the cost lines of oil changes and repairs, as stored in
// <p>TypeFrais.
enum TypeFrais { FraisPiece = 1, FraisMainOeuvre = 2, FraisAutres = 3 };

// The cost lines of one oil change or one repair: the two twins differ only
// in their tables and columns, named here once.
struct GenreLignes {
    QString code;           // "CH" or "RE"
    QString table;          // DetailChHuile, DetailReparation
    QString p;              // the lines' column prefix: dc, dr
    QString parent;         // the lines' parent column: dcNoChHuile, drNoReparation
    QString tableParent;    // ChangementsHuile, Reparations
    QString cleParent;      // chNoSeq, reNoSeq
    QString coutParent;     // chCout, reCout
    QString vehiculeParent; // chNoVehicule, reNoVehicule
    QString colonne(const char* nom) const { return p + QLatin1String(nom); }
};

GenreLignes LignesChangementHuile();
GenreLignes LignesReparation();

// What one cost line holds of the parts stock: the quantity of its part when
// it is a part line, nothing otherwise (part 0). The quantity is the one
// typed, not the single-precision number its column keeps.
struct StockLigne {
    int piece = 0;
    DixMilliemes quantite;
};

// What a line of this kind, part and quantity holds: only a part line holds
// its part. Every path that saves or deletes lines asks this, so that the
// stock of a part is always its starting stock less the quantities of the
// part lines that use it.
StockLigne StockDeLigne(int type, int piece, double quantite);

// Adds `quantite` to the stock of part `piece` (a negative quantity takes it);
// part 0 moves nothing. The statement adds to the stored count rather than
// writing a count read before, so that moves made at the same time by several
// workstations add up. Runs inside the caller's transaction; throws ErreurSql.
void DeplacerStock(const QSqlDatabase& db, int piece, const DixMilliemes& quantite);

// The stock moves of one line change, in the line's own transaction: what the
// line held before goes back to its part and what it holds after is taken;
// on the same part only the difference moves. A new line has nothing before,
// a deleted one nothing after.
void SuivreStockLigne(const QSqlDatabase& db, const StockLigne& avant, const StockLigne& apres);

// Deletes the lines of `genre` that `lignes` picks (a condition on the line
// table), each giving back what it held of the stock, in the caller's
// transaction. Whatever deletes cost lines (a line of the lines window, its
// oil change or repair, their vehicle) deletes them here. Throws ErreurSql.
void SupprimerLignesEtRendreStock(const QSqlDatabase& db, const GenreLignes& genre,
                                  const ConditionSql& lignes);
