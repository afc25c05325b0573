#include "RequeteSql.h"

QString OrdreTri::texte() const {
    if (expression.isEmpty()) return {};
    return descendant ? expression + QStringLiteral(" DESC") : expression;
}

bool OrdreTri::operator==(const OrdreTri& autre) const {
    return descendant == autre.descendant && expression.compare(autre.expression, Qt::CaseInsensitive) == 0;
}

OrdreTri BasculerTri(const OrdreTri& actuel, const QString& expression) {
    const OrdreTri ascendant{expression, false};
    if (actuel == ascendant) return {expression, true};
    return ascendant;
}

QString ExpressionTri(const QString& colonne) {
    const qsizetype as = colonne.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    if (as >= 0) return colonne.mid(as + 4).trimmed();
    if (colonne.startsWith(QLatin1String("(veNumero ||"), Qt::CaseInsensitive))
        return QStringLiteral("veNumero");
    return colonne;
}

namespace {

QString texteSansOrdre(const RequeteSql& r) {
    QString sql = QStringLiteral("SELECT ") + r.selection.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + r.depuis;
    QStringList termes;
    for (const ConditionSql& c : r.conditions)
        if (!c.estVide()) termes << QStringLiteral("(") + c.texte + QStringLiteral(")");
    if (!termes.isEmpty()) sql += QStringLiteral(" WHERE ") + termes.join(QStringLiteral(" AND "));
    if (!r.groupement.isEmpty()) sql += QStringLiteral(" GROUP BY ") + r.groupement;
    return sql;
}

} // namespace

QString RequeteSql::texte() const {
    QString sql = texteSansOrdre(*this);
    if (!ordre.estVide()) sql += QStringLiteral(" ORDER BY ") + ordre.texte();
    return sql;
}

QString RequeteSql::texteComptage() const {
    // Firebird wants every column of a derived table named, and named once:
    // the column list names them whatever the select list holds.
    QStringList noms;
    for (qsizetype i = 1; i <= selection.size(); ++i)
        noms << QStringLiteral("c%1").arg(i);
    return QStringLiteral("SELECT COUNT(*) FROM (") + texteSansOrdre(*this) + QStringLiteral(") AS liste (") +
           noms.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QVariantList RequeteSql::valeurs() const {
    QVariantList v;
    for (const ConditionSql& c : conditions)
        v += c.valeurs;
    return v;
}

QString MotifRecherche(const QString& saisi) {
    QString motif;
    motif.reserve(saisi.size() + 1);
    for (const QChar c : saisi.toUpper()) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            motif += QLatin1Char('\\');
        motif += c == QLatin1Char('*') ? QLatin1Char('%') : c;
    }
    return motif + QLatin1Char('%');
}

ConditionSql ConditionRecherche(const ColonneRecherche& colonne, const QString& saisi) {
    if (saisi.isEmpty()) return {};
    const QString upper = QStringLiteral("UPPER(") + colonne.expression + QStringLiteral(")");
    if (colonne.exacte) return {upper + QStringLiteral(" = ?"), {saisi.toUpper()}};
    return {upper + QStringLiteral(" LIKE ? ESCAPE '\\'"), {MotifRecherche(saisi)}};
}
