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

// The exact sum of the parent's lines, each line its unit cost times its
// quantity as typed; nothing when the parent has no line. Summed here rather
// than by the engine, which would multiply by the single-precision quantity.
std::optional<DixMilliemes> sommeLignes(const QSqlDatabase& db, const GenreLignes& g, int parent) {
    LecteurSql ligne = LireSql(db,
                               QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                   .arg(g.colonne("CoutUn"), g.colonne("Qte"), g.table, g.parent),
                               {parent});
    std::optional<DixMilliemes> somme;
    while (ligne.suivante())
        somme = somme.value_or(DixMilliemes()) +
                DixMilliemes::coutLigne(ligne.valeur(0).toDouble(), ligne.valeur(1).toDouble());
    return somme;
}

// The parent's cost follows its lines; a parent whose last line was deleted costs 0.
void ecrireSomme(const QSqlDatabase& db, const GenreLignes& g, int parent, const DixMilliemes& somme) {
    ExecuterSql(db,
                QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = ?")
                    .arg(g.tableParent, g.coutParent, ValeurDixMilliemesSql, g.cleParent),
                {somme.texte(), parent});
}

void ecrireSomme(const QSqlDatabase& db, const GenreLignes& g, int parent) {
    ecrireSomme(db, g, parent, sommeLignes(db, g, parent).value_or(DixMilliemes()));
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
    const std::optional<DixMilliemes> somme = sommeLignes(db, g, parent);
    return somme ? QVariant(somme->nombre()) : QVariant();
}

QVariant AlignerCoutSurLignes(const QSqlDatabase& db, const GenreLignes& g, int parent) {
    const std::optional<DixMilliemes> somme = sommeLignes(db, g, parent);
    if (!somme) return {};
    ecrireSomme(db, g, parent, *somme);
    return somme->nombre();
}
