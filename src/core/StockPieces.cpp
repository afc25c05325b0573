#include "StockPieces.h"
#include "ExecutionSql.h"

void DeplacerStock(const QSqlDatabase& db, int piece, double quantite) {
    if (piece <= 0 || quantite == 0) return;
    ExecuterSql(db, QStringLiteral("UPDATE Pieces SET piQteEnMain = piQteEnMain + ? WHERE piNoSeq = ?"),
                {quantite, piece});
}

void SuivreStockLigne(const QSqlDatabase& db, const StockLigne& avant, const StockLigne& apres) {
    if (avant.piece == apres.piece) {
        DeplacerStock(db, avant.piece, avant.quantite - apres.quantite);
        return;
    }
    DeplacerStock(db, avant.piece, avant.quantite);
    DeplacerStock(db, apres.piece, -apres.quantite);
}
