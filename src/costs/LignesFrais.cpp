#include "LignesFrais.h"
#include "core/ExecutionSql.h"
#include "core/LecteurSql.h"
#include "core/RequeteSql.h"
#include "ui/EnTransaction.h"

#include <QSqlQuery>
#include <optional>

namespace {

// What the stored line holds of the stock, read in the save's transaction so
// that a change made meanwhile by another workstation is the one undone.
// Nothing when the line is no longer there.
std::optional<StockLigne> stockStocke(const QSqlDatabase& db, const GenreLignes& g, int cle) {
    LecteurSql ligne = LireSql(
        db,
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
            .arg(g.colonne("TypeFrais"), g.colonne("NoPiece"), g.colonne("Qte"), g.table, g.colonne("NoSeq")),
        {cle});
    if (!ligne.suivante()) return std::nullopt;
    return StockDeLigne(ligne.valeur(0).toInt(), ligne.valeur(1).toInt(), ligne.valeur(2).toDouble());
}

// The parent's cost follows its lines; a parent whose last line was deleted costs 0.
void ecrireSomme(const QSqlDatabase& db, const GenreLignes& g, int parent) {
    ExecuterSql(db,
                QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT SUM(%3) FROM %4 WHERE %5 = ?), 0) "
                               "WHERE %6 = ?")
                    .arg(g.tableParent, g.coutParent, g.coutLigne(), g.table, g.parent, g.cleParent),
                {parent, parent});
}

} // namespace

int EcrireLigneFrais(const QSqlDatabase& db, const GenreLignes& g, int parent, int cle,
                     const LigneFrais& ligne) {
    StockLigne avant;
    if (cle > 0) {
        const std::optional<StockLigne> stocke = stockStocke(db, g, cle);
        if (!stocke) return 0;
        avant = *stocke;
    }
    const int piece = ligne.type == FraisPiece ? ligne.piece : 0;
    const QString description = ligne.type == FraisAutres ? ligne.description : QString(QLatin1String(""));
    const QVariant cout = ligne.coutUnitaire.isValid() ? ligne.coutUnitaire : QVariant(0);
    const QVariantList valeurs{ligne.quantite, ligne.type, cout, piece, description, parent};
    if (cle > 0) {
        ExecuterSql(
            db,
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = ? WHERE %8 = ?")
                .arg(g.table, g.colonne("Qte"), g.colonne("TypeFrais"), g.colonne("CoutUn"),
                     g.colonne("NoPiece"), g.colonne("DescrAutres"), g.parent, g.colonne("NoSeq")),
            valeurs + QVariantList{cle});
    } else {
        cle = InsererEtLireCle(
            db,
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) VALUES (?, ?, ?, ?, ?, ?)")
                .arg(g.table, g.colonne("Qte"), g.colonne("TypeFrais"), g.colonne("CoutUn"),
                     g.colonne("NoPiece"), g.colonne("DescrAutres"), g.parent),
            valeurs, g.colonne("NoSeq"));
    }
    SuivreStockLigne(db, avant, ligne.stock());
    ecrireSomme(db, g, parent);
    return cle;
}

void SupprimerLignesFrais(const QSqlDatabase& db, const GenreLignes& g, int parent, const QList<int>& cles) {
    // Only lines of this parent: a key of another record's line deletes nothing.
    ConditionSql lignes = ConditionListeCles(g.colonne("NoSeq"), cles);
    lignes.texte = QStringLiteral("%1 = ? AND (%2)").arg(g.parent, lignes.texte);
    lignes.valeurs.prepend(parent);
    SupprimerLignesEtRendreStock(db, g, lignes);
    ecrireSomme(db, g, parent);
}

QVariant SommeLignesFrais(const QSqlDatabase& db, const GenreLignes& g, int parent) {
    const QVariant somme = ValeurSql(
        db, QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ?").arg(g.coutLigne(), g.table, g.parent),
        {parent});
    return somme.isNull() ? QVariant() : somme;
}

QVariant AlignerCoutSurLignes(const QSqlDatabase& db, const GenreLignes& g, int parent) {
    const QVariant somme = SommeLignesFrais(db, g, parent);
    if (somme.isValid()) ecrireSomme(db, g, parent);
    return somme;
}
