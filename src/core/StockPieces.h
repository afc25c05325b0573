#pragma once

#include <QSqlDatabase>

// What one cost line of an oil change or a repair holds of the parts stock:
// the quantity of its part when it is a part line, nothing otherwise (part 0).
struct StockLigne {
    int piece = 0;
    double quantite = 0;
};

// Adds `quantite` to the stock of part `piece` (a negative quantity takes it);
// part 0 moves nothing. The statement adds to the stored count rather than
// writing a count read before, so that moves made at the same time by several
// workstations add up. Runs inside the caller's transaction; throws ErreurSql.
void DeplacerStock(const QSqlDatabase& db, int piece, double quantite);

// The stock moves of one line change, in the line's own transaction: what the
// line held before goes back to its part and what it holds after is taken;
// on the same part only the difference moves. A new line has nothing before,
// a deleted one nothing after.
void SuivreStockLigne(const QSqlDatabase& db, const StockLigne& avant, const StockLigne& apres);
