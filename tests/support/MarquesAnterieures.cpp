/*
 * Finds the triggers whose names start with MQ_ in the system tables, then drops or rewrites them
 * to reach the asked state. The first refused statement ends the work, and the changes made before
 * it stay.
 */
#include "MarquesAnterieures.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QtDebug>

namespace {

bool executer(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

} // namespace

bool RamenerMarquesEcriture(QSqlDatabase db, MarquesAnterieures etat) {
    QSqlQuery q(db);
    if (!q.exec("SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$TRIGGERS"
                " WHERE RDB$TRIGGER_NAME STARTING WITH 'MQ_'")) {
        qWarning() << q.lastError().text();
        return false;
    }
    // A trigger on the database itself has no relation, so a null second column sorts it apart.
    // Entries read "name table"; for a database trigger the second part is empty, as in
    // "MQ_VALIDATION ".
    QStringList tables, declencheursBase;
    while (q.next())
        (q.value(1).isNull() ? declencheursBase : tables)
            << q.value(0).toString() + ' ' + q.value(1).toString();
    q.finish();
    for (const QString& d : std::as_const(declencheursBase)) {
        const QString nom = d.section(' ', 0, 0);
        if (etat == MarquesAnterieures::ALaValidation && nom == "MQ_VALIDATION") continue;
        if (!executer(db, "DROP TRIGGER " + nom)) return false;
    }
    for (const QString& t : std::as_const(tables)) {
        const QString nom = t.section(' ', 0, 0);
        // The context variable lasts as long as the transaction: the first row written sets it,
        // and later rows find it non-null and skip the call.
        const QString sql =
            etat == MarquesAnterieures::Aucune
                ? "DROP TRIGGER " + nom
                : QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE"
                                 " POSITION 32000 AS DECLARE n INTEGER; BEGIN"
                                 " IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ROVANTIS_ECRITURE') IS NULL) THEN"
                                 " n = RDB$SET_CONTEXT('USER_TRANSACTION', 'ROVANTIS_ECRITURE', '1'); END")
                      .arg(nom, t.section(' ', 1));
        if (!executer(db, sql)) return false;
    }
    if (etat == MarquesAnterieures::ALaValidation) return true;
    // These come last, since Firebird refuses to drop a table or sequence that a trigger still
    // uses.
    return executer(db, "DROP TABLE MarquesEcriture") && executer(db, "DROP SEQUENCE GEN_MarquesEcriture");
}
