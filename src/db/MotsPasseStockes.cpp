/*
 * Replaces clear passwords in two columns with their hashes as one step of the database upgrade.
 * Both columns are first widened by DDL that commits at once, then each column is read and
 * rewritten in a transaction of its own. The report passed along is shared by all the helpers: the
 * first refusal fills it, and the false it returns stops the chain. A later run takes up where
 * this one stopped, because wide columns and values already hashed are passed over.
 */
#include "MotsPasseStockes.h"
#include "Insertion.h"
#include "MiseAJour.h"

#include "core/ExecutionSql.h"
#include "core/MotPasse.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace {

// Returns false so that a caller can fill the report and fail in one return. The list of
// statements already executed is left as it was.
bool echec(RapportMiseAJour& rapport, const QString& sql, const QString& erreur) {
    rapport.reussie = false;
    rapport.etape = QStringLiteral("MotsPasse");
    rapport.instruction = sql;
    rapport.erreur = erreur;
    return false;
}

// The database's own message comes first; the general text stands in when the driver gives none.
bool echecSql(RapportMiseAJour& rapport, const QString& sql, const QSqlError& erreur) {
    return echec(rapport, sql, erreur.databaseText().isEmpty() ? erreur.text() : erreur.databaseText());
}

// The declared length of a text column; nullopt when the column is not there.
std::optional<int> longueurColonne(const QSqlDatabase& db, const QString& table, const QString& colonne) {
    // The system tables keep unquoted names in upper case, so usPassword has to be asked for as
    // USPASSWORD.
    const QVariant longueur = ValeurSql(
        db,
        QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON "
                       "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = ? AND "
                       "r.RDB$FIELD_NAME = ?"),
        {table.toUpper(), colonne.toUpper()});
    if (!longueur.isValid()) return std::nullopt;
    return longueur.toInt();
}

bool elargir(const QSqlDatabase& db, const QString& table, const QString& colonne,
             RapportMiseAJour& rapport) {
    const QString sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                            .arg(table, colonne)
                            .arg(LongueurEmpreinte);
    try {
        const std::optional<int> longueur = longueurColonne(db, table, colonne);
        // A missing column counts as done, like one of 128 characters or more; a column of 50 goes
        // on to the ALTER.
        if (!longueur || *longueur >= LongueurEmpreinte) return true;
        ExecuterSql(db, sql); // DDL outside a transaction: committed at once
    } catch (const ErreurSql& refus) {
        // Another workstation may have widened it meanwhile.
        try {
            const std::optional<int> apres = longueurColonne(db, table, colonne);
            if (apres && *apres >= LongueurEmpreinte) return true;
        } catch (const ErreurSql&) {
            // Not known to be widened: the refusal of the widening is reported below.
        }
        return echecSql(rapport, sql, refus.erreur);
    }
    // Reached only when the ALTER ran here: a column another workstation widened is not listed.
    rapport.executees << sql;
    return true;
}

// Hashes the clear values of one column. `cle` names the row; the update also
// matches the clear value read, so a row changed meanwhile is left alone.
bool hacherColonne(const QSqlDatabase& db, const QString& table, const QString& colonne, const QString& cle,
                   RapportMiseAJour& rapport) {
    const QString lecture = cle.isEmpty() ? QStringLiteral("SELECT %1 FROM %2").arg(colonne, table)
                                          : QStringLiteral("SELECT %1, %3 FROM %2").arg(colonne, table, cle);
    // Without a key the clear value alone finds the rows: two rows sharing one both take the first
    // hash, and the second update matches nothing. A NULL password equals nothing, so it stays
    // NULL.
    const QString ecriture = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, colonne) +
                             (cle.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(cle));
    TransactionSql transaction(db);
    if (!transaction.ouverte()) return echecSql(rapport, QStringLiteral("transaction"), db.lastError());
    try {
        // The clear values are gathered first and the query finished, so that no update runs while
        // a cursor is still open on the same table.
        QList<QPair<QString, QVariant>> clairs;
        QSqlQuery q = ExecuterSql(db, lecture);
        while (q.next()) {
            const QString valeur = q.value(0).toString();
            if (!EstEmpreinte(valeur)) clairs.append({valeur, cle.isEmpty() ? QVariant() : q.value(1)});
        }
        VerifierFinLecture(q);
        q.finish();
        for (const auto& [clair, ligne] : clairs) {
            QVariantList valeurs{HacherMotPasse(clair), clair};
            if (!cle.isEmpty()) valeurs << ligne;
            ExecuterSql(db, ecriture, valeurs);
        }
    } catch (const ErreurSql& refus) {
        return echecSql(rapport, ecriture, refus.erreur);
    } catch (const std::runtime_error& e) {
        // An error from outside the database has no QSqlError, only its own text.
        return echec(rapport, ecriture, QString::fromUtf8(e.what()));
    }
    if (!transaction.valider()) return echecSql(rapport, QStringLiteral("COMMIT"), transaction.erreur());
    return true;
}

} // namespace

// Both widenings come before any hashing, since a hash may not fit the old width.
bool ProtegerMotsPasse(QSqlDatabase db, RapportMiseAJour& rapport) {
    return elargir(db, QStringLiteral("Usagers"), QStringLiteral("usPassword"), rapport) &&
           elargir(db, QStringLiteral("ReglesCompil"), QStringLiteral("rcMotPasseAdmin"), rapport) &&
           hacherColonne(db, QStringLiteral("Usagers"), QStringLiteral("usPassword"),
                         QStringLiteral("usNoSeq"), rapport) &&
           hacherColonne(db, QStringLiteral("ReglesCompil"), QStringLiteral("rcMotPasseAdmin"), QString(),
                         rapport);
}
