#include "InventaireSchema.h"

#include "core/ExecutionSql.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Each query yields the object names in its first column; the query is
// finished before the next DDL so that no open cursor holds a table.
bool ajouterObjets(QSqlDatabase db, const QString& sql, QSet<QString>& objets, QSqlError* erreur) {
    QSqlError refus;
    QSqlQuery q = ExecuterRequete(db, sql, {}, refus);
    if (refus.isValid()) {
        if (erreur) *erreur = refus;
        return false;
    }
    while (q.next())
        objets.insert(q.value(0).toString());
    return true;
}

const char* const requetes[] = {
    "SELECT 'T:' || TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'C:' || TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"
    " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    // NUMERIC(10,2) is stored as a 64-bit integer (type 16) of scale -2.
    "SELECT 'N:' || TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf"
    " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
    " WHERE COALESCE(rf.RDB$SYSTEM_FLAG, 0) = 0 AND f.RDB$FIELD_TYPE = 16 AND f.RDB$FIELD_SCALE = -2"
    " AND f.RDB$FIELD_PRECISION = 10",
    "SELECT 'P:' || TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = "
    "'PRIMARY KEY'",
    "SELECT 'G:' || TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'D:' || TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'I:' || TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    // The tables (type 0) a trigger (type 2) uses; a row per column used.
    "SELECT DISTINCT 'U:' || TRIM(RDB$DEPENDENT_NAME) || '>' || TRIM(RDB$DEPENDED_ON_NAME)"
    " FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_TYPE = 2 AND RDB$DEPENDED_ON_TYPE = 0",
};

} // namespace

std::optional<InventaireSchema> InventaireSchema::lire(QSqlDatabase db, QSqlError* erreur) {
    InventaireSchema inventaire;
    for (const char* sql : requetes)
        if (!ajouterObjets(db, QString::fromLatin1(sql), inventaire.objets_, erreur)) return std::nullopt;
    return inventaire;
}
