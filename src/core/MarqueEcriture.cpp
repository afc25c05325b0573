#include "MarqueEcriture.h"
#include "ExecutionSql.h"

#include <QSqlQuery>

MarqueEcriture LireMarqueEcriture(const QSqlDatabase& db, qint64 plancher) {
    // The primary key's index gives the range: a few hundred entries at most
    // between two readings of a list.
    QSqlQuery q = ExecuterSql(db,
                              QStringLiteral("SELECT COUNT(*), COALESCE(MAX(meNo), 0) FROM MarquesEcriture"
                                             " WHERE meNo > ?"),
                              {plancher});
    MarqueEcriture m;
    m.plancher = plancher;
    if (q.next()) {
        m.nombre = q.value(0).toLongLong();
        m.derniere = q.value(1).toLongLong();
    }
    VerifierFinLecture(q);
    return m;
}

MarqueEcriture MarqueEcritureApres(const QSqlDatabase& db, const MarqueEcriture& precedente) {
    const qint64 plancher =
        precedente.lue() ? qMax<qint64>(0, precedente.derniere - MargeMarquesEcriture) : 0;
    MarqueEcriture m = LireMarqueEcriture(db, plancher);
    // The first reading counts from the start; the next ones from near the top.
    if (!precedente.lue() && m.derniere > MargeMarquesEcriture)
        m = LireMarqueEcriture(db, m.derniere - MargeMarquesEcriture);
    return m;
}
