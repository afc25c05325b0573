/*
 * Compares a live Firebird database with the expected schema and words the first mismatch for a
 * test message. Both sides are reduced to text lines of the same shape: the system tables are
 * queried and their numeric type codes turned into SQL names, while the expected descriptions are
 * filtered and trimmed to one state, base or upgraded. DifferenceSchema drives the rest, checking
 * columns table by table and then the list of tables. Since the comparison is plain string
 * equality, a change of spelling, spacing or order on one side must be made on the other.
 */
#include "DescriptionSchema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Scales are stored as zero or negative powers of ten, so type 8 with precision 10 and scale -2
// gives NUMERIC(10,2). An unlisted code becomes TYPE followed by its number, which keeps it
// readable in the mismatch message.
QString nomType(int type, int sousType, int precision, int echelle, int longueur) {
    const auto numeric = [&] { return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-echelle); };
    switch (type) {
    case 7:
        return echelle < 0 ? numeric() : QStringLiteral("SMALLINT");
    case 8:
        return echelle < 0 ? numeric() : QStringLiteral("INTEGER");
    case 16:
        // A 64-bit column with no decimals can still be declared NUMERIC: a non-zero subtype with
        // precision 18 and scale 0 gives NUMERIC(18,0), and subtype 0 gives BIGINT.
        return echelle < 0 || sousType != 0 ? numeric() : QStringLiteral("BIGINT");
    case 10:
        return QStringLiteral("FLOAT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(longueur);
    default:
        return QStringLiteral("TYPE%1").arg(type);
    }
}

// "DEFAULT ''" or "Default 0" as written in the DDL: the value only.
QString valeurDefaut(const QVariant& source) {
    // A null source becomes an empty string here, which the caller takes as no default. An
    // empty-string default stays as its two quotes, so it is not mistaken for none.
    QString texte = source.toString().trimmed();
    texte.remove(
        QRegularExpression(QStringLiteral("^default\\s+"), QRegularExpression::CaseInsensitiveOption));
    return texte.trimmed();
}

} // namespace

QStringList ColonnesReelles(QSqlDatabase db, const QString& table) {
    QSqlQuery q(db);
    // Each column points to a domain in RDB$FIELDS that holds its type. For the null flag and the
    // default, the column's own setting comes first and the domain's is the fallback.
    q.prepare(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SUB_TYPE, 0),"
        " COALESCE(f.RDB$FIELD_PRECISION, 0), COALESCE(f.RDB$FIELD_SCALE, 0), "
        "COALESCE(f.RDB$CHARACTER_LENGTH, 0),"
        " COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), COALESCE(rf.RDB$DEFAULT_SOURCE, "
        "f.RDB$DEFAULT_SOURCE)"
        " FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
        " WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION"));
    // Firebird stores unquoted identifiers in upper case, so a mixed-case name such as "Vehicules"
    // would match no row without this.
    q.addBindValue(table.toUpper());
    QStringList lignes;
    if (!q.exec()) return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) {
        QString ligne = q.value(0).toString() + QLatin1Char(' ') +
                        nomType(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                q.value(4).toInt(), q.value(5).toInt()) +
                        (q.value(6).toInt() == 1 ? QStringLiteral(" NN") : QStringLiteral(" N"));
        const QString defaut = valeurDefaut(q.value(7));
        if (!defaut.isEmpty()) ligne += QLatin1Char(' ') + defaut;
        lignes << ligne;
    }
    return lignes;
}

// Each description line must hold at least a step, a column name and a type, separated by single
// spaces. An extra space would survive the split and join and cause a mismatch.
QStringList ColonnesAttendues(const TableAttendue& table, bool baseSeulement) {
    QStringList lignes;
    for (const QString& ligne : table.colonnes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList parties = ligne.split(QLatin1Char(' '));
        const QString etape = parties.takeFirst();
        if (baseSeulement && etape != QLatin1String("base")) continue;
        parties[0] = parties[0].toUpper();
        const QStringList types = parties[1].split(QLatin1Char('/'));
        // The upgraded type stands before the slash and the base type after it:
        // "NUMERIC(10,2)/INTEGER" gives INTEGER for the base and NUMERIC(10,2) otherwise. Without
        // a slash, first and last are the same element.
        parties[1] = baseSeulement ? types.last() : types.first();
        lignes << parties.join(QLatin1Char(' '));
    }
    return lignes;
}

QStringList TablesReelles(QSqlDatabase db) {
    QSqlQuery q(db);
    q.exec(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
        " ORDER BY 1"));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

QString DifferenceListes(const QStringList& reelles, const QStringList& attendues) {
    for (qsizetype i = 0; i < qMax(reelles.size(), attendues.size()); ++i) {
        const QString r = i < reelles.size() ? reelles.at(i) : QStringLiteral("(nothing)");
        const QString a = i < attendues.size() ? attendues.at(i) : QStringLiteral("(nothing)");
        // Passing both texts in one call keeps a percent sign in the first from being taken as a
        // place marker for the second.
        if (r != a) return QStringLiteral("line %1: found \"%2\", expected \"%3\"").arg(i + 1).arg(r, a);
    }
    return {};
}

QString DifferenceSchema(QSqlDatabase db, bool baseSeulement) {
    QStringList attendues;
    for (const TableAttendue& t : SchemaAttendu()) {
        const QStringList colonnes = ColonnesAttendues(t, baseSeulement);
        // A table made up only of later steps does not belong in the base database. It is left out
        // of the expected names too, so finding it there is reported by the final comparison.
        if (colonnes.isEmpty()) continue;
        attendues << t.nom.toUpper();
        // A table absent from the database yields no column lines, so it is reported here under
        // its own name, before the lists of tables are compared.
        const QString difference = DifferenceListes(ColonnesReelles(db, t.nom), colonnes);
        if (!difference.isEmpty()) return t.nom + QStringLiteral(", ") + difference;
    }
    // The expected names were gathered in declaration order, whereas the database returns its
    // names sorted. Comparing by position needs the same order on both sides.
    attendues.sort();
    const QString difference = DifferenceListes(TablesReelles(db), attendues);
    return difference.isEmpty() ? QString() : QStringLiteral("tables, ") + difference;
}
