/*
 * Deletes the chosen records of one tab, given by its code, along with the odometer readings and
 * part lines that depend on them. The first function wraps the second in a transaction. Readings
 * and movements have branches of their own, the other codes go through `tables`, and the vehicles
 * touched are gathered on the way and checked once at the end.
 */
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

// A code missing here deletes nothing and raises no error, apart from "RO" and "MO", handled
// before the loop.
constexpr TableOnglet tables[] = {
    {"PE", "PleinsEssence", "peNoSeq", true},      {"CH", "ChangementsHuile", "chNoSeq", true},
    {"RE", "Reparations", "reNoSeq", true},        {"PA", "PneusAchat", "paNoSeq", true},
    {"AF", "AutresFrais", "afNoSeq", true},        {"LO", "Locations", "loNoSeq", false},
    {"PI", "DetailPiecesVE", "dpvNoSeq", false},   {"AC", "Accidents", "acNoSeq", false},
    {"VC", "VehiculesConduits", "vcNoSeq", false},
};

} // namespace

void SupprimerEnregistrementsOnglet(const Contexte& contexte, const QString& code, const QList<int>& cles) {
    EnTransaction(contexte.ConnexionDBase(),
                  [&] { SupprimerEnregistrementsDansTransaction(contexte, code, cles); });
}

// Opens no transaction itself: the caller must hold one for the deletions to stand or fall
// together.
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
    // The marks of the vehicles whose readings went are computed once, after
    // the last record: per record, each would read all the vehicle's readings.
    VehiculesAVerifier aVerifier;
    // A movement owns two readings, departure and arrival, both filed under its key.
    if (code == QLatin1String("MO")) {
        for (int cle : cles) {
            ExecuterSql(db, QStringLiteral("DELETE FROM Mouvements WHERE moNoSeq = ?"), {cle});
            SupprimerRelevesProprietaire(contexte, QStringLiteral("MOD"), cle, aVerifier);
            SupprimerRelevesProprietaire(contexte, QStringLiteral("MOA"), cle, aVerifier);
        }
    }
    for (const TableOnglet& t : tables) {
        if (code != QLatin1String(t.code)) continue;
        for (int cle : cles) {
            // Lines without their record would keep their parts out of stock.
            for (const GenreLignes& lignes : {LignesChangementHuile(), LignesReparation()})
                if (code == lignes.code)
                    SupprimerLignesEtRendreStock(db, lignes, {lignes.parent + QStringLiteral(" = ?"), {cle}});
            // Table and key names cannot be bound as parameters; they come only from the constant
            // table above.
            ExecuterSql(db,
                        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(QLatin1String(t.table), QLatin1String(t.cle)),
                        {cle});
            if (t.releve) SupprimerRelevesProprietaire(contexte, code, cle, aVerifier);
        }
    }
    aVerifier.verifier(contexte);
}
