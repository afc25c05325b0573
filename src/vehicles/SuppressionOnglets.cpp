#include "SuppressionOnglets.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/StockPieces.h"
#include "ui/EnTransaction.h"

namespace {

struct TableOnglet {
    const char* code;
    const char* table;
    const char* cle;
    bool releve; // the record owns an odometer reading of its code
};

constexpr TableOnglet tables[] = {
    {"PE", "PleinsEssence", "peNoSeq", true},    {"CH", "ChangementsHuile", "chNoSeq", true},
    {"RE", "Reparations", "reNoSeq", true},      {"PA", "PneusAchat", "paNoSeq", true},
    {"AF", "AutresFrais", "afNoSeq", true},      {"LO", "Locations", "loNoSeq", false},
    {"PI", "DetailPiecesVE", "dpvNoSeq", false},
};

// Gives back to stock the parts of the cost lines of one oil change or repair,
// line by line as a deleted line does, then deletes the lines. `p` is the
// lines' prefix, `parent` their parent column.
void supprimerLignesFrais(const QSqlDatabase& db, const QString& table, const QString& p,
                          const QString& parent, int cle) {
    QList<StockLigne> stocks;
    QSqlQuery q =
        ExecuterSql(db,
                    QStringLiteral("SELECT %1NoPiece, %1Qte FROM %2 WHERE %1%3 = ? AND %1TypeFrais = 1")
                        .arg(p, table, parent),
                    {cle});
    while (q.next())
        stocks << StockLigne{q.value(0).toInt(), q.value(1).toDouble()};
    VerifierFinLecture(q);
    for (const StockLigne& stock : stocks)
        SuivreStockLigne(db, stock, {});
    ExecuterSql(db, QStringLiteral("DELETE FROM %1 WHERE %2%3 = ?").arg(table, p, parent), {cle});
}

} // namespace

void SupprimerEnregistrementsOnglet(const Contexte& contexte, const QString& code, const QList<int>& cles) {
    EnTransaction(contexte.ConnexionDBase(),
                  [&] { SupprimerEnregistrementsDansTransaction(contexte, code, cles); });
}

void SupprimerEnregistrementsDansTransaction(const Contexte& contexte, const QString& code,
                                             const QList<int>& cles) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    if (code == QLatin1String("RO")) {
        QVariantList valeurs;
        for (int cle : cles)
            valeurs << cle;
        SupprimerReleves(contexte, valeurs);
        return;
    }
    if (code == QLatin1String("MO")) {
        for (int cle : cles) {
            ExecuterSql(db, QStringLiteral("DELETE FROM Mouvements WHERE moNoSeq = ?"), {cle});
            SupprimerRelevesProprietaire(contexte, QStringLiteral("MOD"), cle);
            SupprimerRelevesProprietaire(contexte, QStringLiteral("MOA"), cle);
        }
        return;
    }
    for (const TableOnglet& t : tables) {
        if (code != QLatin1String(t.code)) continue;
        for (int cle : cles) {
            if (code == QLatin1String("CH"))
                supprimerLignesFrais(db, QStringLiteral("DetailChHuile"), QStringLiteral("dc"),
                                     QStringLiteral("NoChHuile"), cle);
            if (code == QLatin1String("RE"))
                supprimerLignesFrais(db, QStringLiteral("DetailReparation"), QStringLiteral("dr"),
                                     QStringLiteral("NoReparation"), cle);
            ExecuterSql(db,
                        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(QLatin1String(t.table), QLatin1String(t.cle)),
                        {cle});
            if (t.releve) SupprimerRelevesProprietaire(contexte, code, cle);
        }
    }
}
