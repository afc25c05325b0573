#include "SuppressionOnglets.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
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
// then deletes the lines. `p` is the lines' prefix, `parent` their parent column.
void supprimerLignesFrais(const QSqlDatabase& db, const QString& table, const QString& p,
                          const QString& parent, int cle) {
    const QString lignes = QStringLiteral("FROM %1 WHERE %2%3 = ? AND %2TypeFrais = 1").arg(table, p, parent);
    ExecuterSql(
        db,
        QStringLiteral("UPDATE Pieces SET piQteEnMain = piQteEnMain + (SELECT SUM(%1Qte) %2 AND %1NoPiece = "
                       "piNoSeq) WHERE piNoSeq IN (SELECT %1NoPiece %2)")
            .arg(p, lignes),
        {cle, cle});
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
