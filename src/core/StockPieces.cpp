/*
 * Keeps the stock of parts in step with the cost lines of oil changes and repairs. A line is first
 * reduced to the part and quantity it holds; its states before and after are then compared, and
 * the difference is added to the part's row by an UPDATE. Deletion follows the same path with an
 * empty state after, once for each line picked.
 */
#include "StockPieces.h"
#include "ExecutionSql.h"
#include "LecteurSql.h"

#include <QList>

GenreLignes LignesChangementHuile() {
    return {QStringLiteral("CH"),          QStringLiteral("DetailChHuile"),    QStringLiteral("dc"),
            QStringLiteral("dcNoChHuile"), QStringLiteral("ChangementsHuile"), QStringLiteral("chNoSeq"),
            QStringLiteral("chCout"),      QStringLiteral("chNoVehicule")};
}

GenreLignes LignesReparation() {
    return {QStringLiteral("RE"),          QStringLiteral("DetailReparation"),
            QStringLiteral("dr"),          QStringLiteral("drNoReparation"),
            QStringLiteral("Reparations"), QStringLiteral("reNoSeq"),
            QStringLiteral("reCout"),      QStringLiteral("reNoVehicule")};
}

StockLigne StockDeLigne(int type, int piece, double quantite) {
    return type == FraisPiece ? StockLigne{piece, DixMilliemes::quantite(quantite)} : StockLigne{};
}

void DeplacerStock(const QSqlDatabase& db, int piece, const DixMilliemes& quantite) {
    if (piece <= 0 || quantite.estNul()) return;
    ExecuterSql(db,
                QStringLiteral("UPDATE Pieces SET piQteEnMain = piQteEnMain + %1 WHERE piNoSeq = ?")
                    .arg(ValeurDixMilliemesSql),
                {quantite.texte(), piece});
}

void SuivreStockLigne(const QSqlDatabase& db, const StockLigne& avant, const StockLigne& apres) {
    if (avant.piece == apres.piece) {
        // From 5 to 3 of the same part, 5 - 3 = 2 goes back to the stock; from 3 to 5, -2 takes
        // two more. Two states without a part also meet here, both with part 0, and DeplacerStock
        // then returns at once.
        DeplacerStock(db, avant.piece, avant.quantite - apres.quantite);
        return;
    }
    DeplacerStock(db, avant.piece, avant.quantite);
    DeplacerStock(db, apres.piece, DixMilliemes() - apres.quantite);
}

void SupprimerLignesEtRendreStock(const QSqlDatabase& db, const GenreLignes& g, const ConditionSql& lignes) {
    // Read whole first: the stock statements run on the same connection.
    QList<StockLigne> stocks;
    LecteurSql ligne = LireSql(
        db,
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5")
            .arg(g.colonne("TypeFrais"), g.colonne("NoPiece"), g.colonne("Qte"), g.table, lignes.texte),
        lignes.valeurs);
    while (ligne.suivante())
        stocks << StockDeLigne(ligne.valeur(0).toInt(), ligne.valeur(1).toInt(), ligne.valeur(2).toDouble());
    for (const StockLigne& stock : stocks)
        SuivreStockLigne(db, stock, {});
    // The lines go last: their parts and quantities could not be read once deleted.
    ExecuterSql(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(g.table, lignes.texte), lignes.valeurs);
}
