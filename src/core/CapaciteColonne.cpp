#include "CapaciteColonne.h"
#include "ExecutionSql.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Types of RDB$FIELDS.RDB$FIELD_TYPE.
constexpr int typeSmallint = 7;
constexpr int typeInteger = 8;
constexpr int typeFloat = 10;
constexpr int typeDouble = 27;
constexpr int typeBigint = 16;

CapaciteNombre exacte(int chiffres, int decimales) {
    CapaciteNombre c;
    c.limite = std::pow(10.0, chiffres - decimales);
    c.decimales = decimales;
    c.plusGrand = QString(chiffres - decimales, QLatin1Char('9'));
    if (decimales > 0) c.plusGrand += QLatin1Char('.') + QString(decimales, QLatin1Char('9'));
    return c;
}

CapaciteNombre entiere(qint64 plusGrand) {
    CapaciteNombre c;
    c.limite = static_cast<double>(plusGrand) + 1;
    c.plusGrand = QString::number(plusGrand);
    return c;
}

} // namespace

std::optional<CapaciteNombre> LireCapaciteColonne(const QSqlDatabase& db, const QString& colonne) {
    const QStringList parties = colonne.split(QLatin1Char('.'));
    if (parties.size() != 2) return std::nullopt;
    QSqlQuery q;
    try {
        q = ExecuterSql(
            db,
            QStringLiteral("SELECT f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_PRECISION, "
                           "f.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON "
                           "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = ? "
                           "AND r.RDB$FIELD_NAME = ?"),
            {parties[0].toUpper(), parties[1].toUpper()});
    } catch (const ErreurSql&) {
        // Counted in RefusSql: the input check lets the box through and asks
        // again next time; the save that follows says what the server did.
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    const int type = q.value(0).toInt();
    const int sousType = q.value(1).toInt();
    const int precision = q.value(2).toInt();
    const int decimales = -q.value(3).toInt();
    if (type == typeFloat) {
        CapaciteNombre c;
        c.flottante = true;
        return c;
    }
    // NUMERIC and DECIMAL are integers scaled by their decimals; a database of
    // the oldest dialect keeps them as DOUBLE PRECISION, still with a scale.
    const bool numerique = sousType == 1 || sousType == 2 || decimales > 0;
    if (type == typeDouble)
        return numerique ? exacte(precision > 0 ? precision : 15, decimales)
                         : std::optional<CapaciteNombre>();
    const int chiffresType = type == typeSmallint ? 4 : type == typeInteger ? 9 : type == typeBigint ? 18 : 0;
    if (chiffresType == 0) return std::nullopt;
    if (numerique) return exacte(precision > 0 ? precision : chiffresType, decimales);
    return entiere(type == typeSmallint  ? std::numeric_limits<qint16>::max()
                   : type == typeInteger ? std::numeric_limits<qint32>::max()
                                         : std::numeric_limits<qint64>::max());
}
