#include "RequeteSql.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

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

namespace {

bool nommeColonne(const QString& sql, const QString& prefixe);

// A LEFT JOIN that a NULL-rejecting condition refers to keeps only the rows
// that have their joined row: written as an inner join, Firebird can start
// from the joined table (a search on a vehicle column reads the matching
// vehicles first instead of looking one up per row).
QString texteJointure(const RequeteSql& r, const JointureFacultative& j) {
    static const QRegularExpression gauche(QStringLiteral("^\\s*LEFT\\s+(OUTER\\s+)?JOIN\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const bool filtree = std::any_of(r.conditions.begin(), r.conditions.end(), [&](const ConditionSql& c) {
        return c.rejetteNull && nommeColonne(c.texte, j.prefixe);
    });
    if (!filtree) return j.texte;
    QString texte = j.texte;
    return texte.replace(gauche, QStringLiteral("JOIN"));
}

QString depuisAvec(const RequeteSql& r, const QList<JointureFacultative>& jointures) {
    QString depuis = r.depuis;
    for (const JointureFacultative& j : jointures)
        depuis += QLatin1Char(' ') + texteJointure(r, j);
    return depuis;
}

QString texteSansOrdre(const RequeteSql& r, const QString& selection, const QString& depuis) {
    QString sql = QStringLiteral("SELECT ") + selection + QStringLiteral(" FROM ") + depuis;
    QStringList termes;
    for (const ConditionSql& c : r.conditions)
        if (!c.estVide()) termes << QStringLiteral("(") + c.texte + QStringLiteral(")");
    if (!termes.isEmpty()) sql += QStringLiteral(" WHERE ") + termes.join(QStringLiteral(" AND "));
    if (!r.groupement.isEmpty()) sql += QStringLiteral(" GROUP BY ") + r.groupement;
    return sql;
}

// Whether `sql` names a column of the table whose columns start with
// `prefixe`. A word that merely starts like one (a keyword, a literal) only
// keeps a join that could have gone, never drops one that is needed.
bool nommeColonne(const QString& sql, const QString& prefixe) {
    static const QRegularExpression mot(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*"));
    for (auto it = mot.globalMatch(sql); it.hasNext();) {
        const QStringView nom = it.next().capturedView();
        if (nom.size() > prefixe.size() && nom.startsWith(prefixe, Qt::CaseInsensitive)) return true;
    }
    return false;
}

// Whether condition `c` names a column of any of `jointures`.
bool nommeJointure(const ConditionSql& c, const QList<JointureFacultative>& jointures) {
    return std::any_of(jointures.begin(), jointures.end(),
                       [&](const JointureFacultative& j) { return nommeColonne(c.texte, j.prefixe); });
}

// A FROM that is one table, without joins.
bool uneTable(const QString& depuis) {
    static const QRegularExpression table(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_$]*\\s*$"));
    return table.match(depuis).hasMatch();
}

// "LEFT JOIN Vehicules ON veNoSeq = peNoVehicule", either side first: the
// joined table and its key; empty for any other form of join.
struct TableJointe {
    QString table;
    QString cle;    // veNoSeq
    QString suivie; // peNoVehicule
};
TableJointe tableJointe(const JointureFacultative& j) {
    static const QRegularExpression jointure(
        QStringLiteral("^\\s*LEFT\\s+(?:OUTER\\s+)?JOIN\\s+([A-Za-z_][A-Za-z0-9_$]*)\\s+ON\\s+"
                       "([A-Za-z_][A-Za-z0-9_$]*)\\s*=\\s*([A-Za-z_][A-Za-z0-9_$]*)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = jointure.match(j.texte);
    if (!m.hasMatch()) return {};
    const bool gauche = m.captured(2).startsWith(j.prefixe, Qt::CaseInsensitive);
    const QString cle = gauche ? m.captured(2) : m.captured(3);
    if (!cle.startsWith(j.prefixe, Qt::CaseInsensitive)) return {};
    return {m.captured(1), cle, gauche ? m.captured(3) : m.captured(2)};
}

// The optional joins the count needs: those a condition, the grouping or
// `autre` (an order) refers to, and those that a needed join's own ON clause
// refers to.
QList<JointureFacultative> jointuresUtiles(const RequeteSql& r, const QString& autre = {}) {
    QStringList textes{r.groupement, autre};
    for (const ConditionSql& c : r.conditions)
        textes << c.texte;
    QList<bool> gardee(r.jointures.size(), false);
    for (bool change = true; change;) {
        change = false;
        for (qsizetype i = 0; i < r.jointures.size(); ++i) {
            if (gardee.at(i)) continue;
            const QString& prefixe = r.jointures.at(i).prefixe;
            bool utile = std::any_of(textes.begin(), textes.end(),
                                     [&](const QString& t) { return nommeColonne(t, prefixe); });
            for (qsizetype k = 0; !utile && k < r.jointures.size(); ++k)
                utile = k != i && gardee.at(k) && nommeColonne(r.jointures.at(k).texte, prefixe);
            if (utile) gardee[i] = change = true;
        }
    }
    QList<JointureFacultative> utiles;
    for (qsizetype i = 0; i < r.jointures.size(); ++i)
        if (gardee.at(i)) utiles << r.jointures.at(i);
    return utiles;
}

// The same rows, the conditions kept from the indexes (those on joined
// tables only, with `jointesSeules`). A statement that walks one range of
// the order's index would otherwise also gather from an index every row a
// wide condition (the readings' whole date span) lets through, before it
// reads the few it needs; and a list that is not selective is walked along
// its order (or sorted whole), which an index of a joined table would turn
// into reading every row that table's rows lead to, then sorting them, for
// one page.
RequeteSql sansIndex(const RequeteSql& r, bool jointesSeules = false) {
    RequeteSql sans = r;
    for (ConditionSql& c : sans.conditions)
        if (!c.estVide() && (!jointesSeules || nommeJointure(c, r.jointures)))
            c.texte = QStringLiteral("(") + c.texte + QStringLiteral(") IS TRUE");
    return sans;
}

// The FROM clause of a statement of keys: only the optional joins its
// conditions, grouping and order need.
QString depuisCles(const RequeteSql& r) {
    return depuisAvec(r, jointuresUtiles(r, r.expressionOrdre()));
}

// The one optional join of `gardees` when a condition filters it (an inner
// join) and it has a count plan; nullptr otherwise.
const JointureFacultative* jointureFiltree(const RequeteSql& r, const QList<JointureFacultative>& gardees) {
    if (gardees.size() != 1 || gardees.first().planComptage.isEmpty()) return nullptr;
    const JointureFacultative& j = gardees.first();
    return texteJointure(r, j) != j.texte ? &j : nullptr;
}

// A count plan of join `j` ("JOIN (VEHICULES NATURAL, ...)") that reads the
// joined table through the indexes the conditions on it name, where they
// name any, instead of reading all of it.
QString planAvecIndex(const RequeteSql& r, const JointureFacultative& j, const QString& plan) {
    QStringList index;
    for (const ConditionSql& c : r.conditions)
        if (!c.index.isEmpty() && nommeColonne(c.texte, j.prefixe) && !index.contains(c.index))
            index << c.index;
    static const QRegularExpression naturel(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_$]*)\\s+NATURAL\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = naturel.match(plan);
    if (index.isEmpty() || !m.hasMatch()) return plan;
    QString avec = plan;
    return avec.replace(m.capturedStart(), m.capturedLength(),
                        m.captured(1) + QStringLiteral(" INDEX (") + index.join(QStringLiteral(", ")) +
                            QStringLiteral(")"));
}

// The plan that reads the few rows of a selective search from a joined
// table: the count plan of the one join filtered, or of `depart` with every
// other joined table looked up by its primary key (named PK_<table>, as
// every table of the schema names it). Empty where no such plan holds: an
// optional join left outer (the engine's plan cannot start from another
// table then), or a join without a count plan.
QString planSelectif(const RequeteSql& r, const QList<JointureFacultative>& gardees) {
    if (r.depart.isEmpty()) {
        const JointureFacultative* j = jointureFiltree(r, gardees);
        return j ? planAvecIndex(r, *j, j->planComptage) : QString();
    }
    const JointureFacultative* debut = nullptr;
    QStringList autres;
    for (const JointureFacultative& j : gardees) {
        if (texteJointure(r, j) == j.texte) return {};
        if (j.prefixe.compare(r.depart, Qt::CaseInsensitive) == 0) {
            debut = &j;
            continue;
        }
        const QString nom = tableJointe(j).table.toUpper();
        if (nom.isEmpty()) return {};
        autres << nom + QStringLiteral(" INDEX (PK_") + nom + QStringLiteral(")");
    }
    if (!debut || !debut->planComptage.endsWith(QLatin1Char(')'))) return {};
    QString plan = planAvecIndex(r, *debut, debut->planComptage);
    plan.chop(1);
    for (const QString& autre : autres)
        plan += QStringLiteral(", ") + autre;
    return plan + QStringLiteral(")");
}

// The count of a list whose conditions filter joined tables, without looking
// a joined row up for every row: the list's own rows that its own conditions
// keep are counted for each value of the columns the joins follow (one
// reading of the table and a sort), and those counts are joined to the
// joined tables, filtered by the other conditions, and summed. Every row of
// a group has the same joined rows, so a condition on them holds for the
// whole group, and a join on a primary key neither adds nor removes rows but
// where the list's own join does (an inner join drops the groups without a
// joined row, NULL keys included; an outer one keeps them). Empty where that
// does not hold: a grouped list, a FROM that is not one table, a join
// following another joined table.
ConditionSql comptageGroupe(const RequeteSql& r, const QList<JointureFacultative>& gardees) {
    if (!r.groupement.isEmpty() || !uneTable(r.depuis)) return {};
    QStringList suivies;
    for (const JointureFacultative& j : gardees) {
        const QString& c = j.colonne;
        if (c.isEmpty()) return {};
        for (const JointureFacultative& autre : gardees)
            if (c.startsWith(autre.prefixe, Qt::CaseInsensitive)) return {};
        if (!suivies.contains(c, Qt::CaseInsensitive)) suivies << c;
    }
    QStringList propres, jointes;
    QVariantList valeursPropres, valeursJointes;
    for (const ConditionSql& c : r.conditions) {
        if (c.estVide()) continue;
        const bool jointe = nommeJointure(c, gardees);
        (jointe ? jointes : propres) << QStringLiteral("(") + c.texte + QStringLiteral(")");
        (jointe ? valeursJointes : valeursPropres) << c.valeurs;
    }
    // "+ 0": grouped by a sort of the rows read in their storage order, not
    // by walking the column's index, which reads them one page each.
    QStringList cles, rangs;
    for (qsizetype i = 0; i < suivies.size(); ++i) {
        cles << suivies.at(i) + QStringLiteral(" + 0");
        rangs << QString::number(i + 1);
    }
    QString groupes = QStringLiteral("SELECT ") + cles.join(QStringLiteral(", ")) +
                      QStringLiteral(", COUNT(*) FROM ") + r.depuis.trimmed();
    if (!propres.isEmpty()) groupes += QStringLiteral(" WHERE ") + propres.join(QStringLiteral(" AND "));
    groupes += QStringLiteral(" GROUP BY ") + rangs.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT COALESCE(SUM(groupes.lignes_), 0) FROM (") + groupes +
                  QStringLiteral(") AS groupes (") + suivies.join(QStringLiteral(", ")) +
                  QStringLiteral(", lignes_)");
    for (const JointureFacultative& j : gardees)
        sql += QLatin1Char(' ') + texteJointure(r, j);
    if (!jointes.isEmpty()) sql += QStringLiteral(" WHERE ") + jointes.join(QStringLiteral(" AND "));
    return {sql, valeursPropres + valeursJointes};
}

} // namespace

QString RequeteSql::texte() const {
    QString sql = texteSansOrdre(*this, selection.join(QStringLiteral(", ")), depuisAvec(*this, jointures));
    if (!ordre.estVide()) sql += QStringLiteral(" ORDER BY ") + ordre.texte();
    return sql;
}

QString RequeteSql::texteComptage(bool avecPlan) const {
    if (!jointures.isEmpty()) {
        const QList<JointureFacultative> gardees = jointuresUtiles(*this);
        QString sql = texteSansOrdre(*this, QStringLiteral("1"), depuisAvec(*this, gardees));
        // Only an inner join may start from the joined table.
        if (const JointureFacultative* j = jointureFiltree(*this, gardees); avecPlan && planParJointure && j)
            sql += QStringLiteral(" PLAN ") + planAvecIndex(*this, *j, j->planComptage);
        return QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") AS liste (c1)");
    }
    // Firebird wants every column of a derived table named, and named once:
    // the column list names them whatever the select list holds.
    QStringList noms;
    for (qsizetype i = 1; i <= selection.size(); ++i)
        noms << QStringLiteral("c%1").arg(i);
    return QStringLiteral("SELECT COUNT(*) FROM (") +
           texteSansOrdre(*this, selection.join(QStringLiteral(", ")), depuis) +
           QStringLiteral(") AS liste (") + noms.join(QStringLiteral(", ")) + QStringLiteral(")");
}

ConditionSql RequeteSql::comptage(bool avecPlan) const {
    if (avecPlan && !jointures.isEmpty()) {
        // A search that one joined table's count plan starts from is counted
        // as fast by that plan; the groups pay where no plan applies.
        const QList<JointureFacultative> gardees = jointuresUtiles(*this);
        if (!gardees.isEmpty() && !jointureFiltree(*this, gardees)) {
            const ConditionSql groupe = comptageGroupe(*this, gardees);
            if (!groupe.estVide()) return groupe;
        }
    }
    return {texteComptage(avecPlan), valeurs()};
}

ComptageParGroupes RequeteSql::parGroupes() const {
    if (jointures.isEmpty() || !groupement.isEmpty() || !uneTable(depuis)) return {};
    // Each join a LEFT JOIN on its table's key, following the list's own
    // column: it keeps every row of the list, whatever a group's key.
    QStringList tables, cles, colonnes;
    for (const JointureFacultative& j : jointures) {
        const TableJointe t = tableJointe(j);
        if (j.colonne.isEmpty() || t.table.isEmpty() || t.suivie.compare(j.colonne, Qt::CaseInsensitive) != 0)
            return {};
        for (const JointureFacultative& autre : jointures)
            if (j.colonne.startsWith(autre.prefixe, Qt::CaseInsensitive)) return {};
        tables << t.table;
        cles << t.cle;
        colonnes << j.colonne + QStringLiteral(" + 0"); // sorted, not walked along its index
    }
    QStringList propres;
    QVariantList valeursPropres;
    QList<QStringList> filtres(jointures.size());
    QList<QVariantList> valeursFiltres(jointures.size());
    for (const ConditionSql& c : conditions) {
        if (c.estVide()) continue;
        QList<qsizetype> nommees;
        for (qsizetype i = 0; i < jointures.size(); ++i)
            if (nommeColonne(c.texte, jointures.at(i).prefixe)) nommees << i;
        const QString terme = QStringLiteral("(") + c.texte + QStringLiteral(")");
        if (nommees.isEmpty()) {
            propres << terme;
            valeursPropres << c.valeurs;
        } else if (nommees.size() == 1 && c.rejetteNull) {
            filtres[nommees.first()] << terme;
            valeursFiltres[nommees.first()] << c.valeurs;
        } else {
            return {};
        }
    }
    ComptageParGroupes plan;
    QStringList rangs;
    for (qsizetype i = 1; i <= colonnes.size(); ++i)
        rangs << QString::number(i);
    plan.groupes.texte = QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) +
                         QStringLiteral(", COUNT(*) FROM ") + depuis.trimmed();
    if (!propres.isEmpty())
        plan.groupes.texte += QStringLiteral(" WHERE ") + propres.join(QStringLiteral(" AND "));
    plan.groupes.texte += QStringLiteral(" GROUP BY ") + rangs.join(QStringLiteral(", "));
    plan.groupes.valeurs = valeursPropres;
    for (qsizetype i = 0; i < jointures.size(); ++i) {
        if (filtres.at(i).isEmpty()) continue;
        plan.cles << ConditionSql{QStringLiteral("SELECT ") + cles.at(i) + QStringLiteral(" FROM ") +
                                      tables.at(i) + QStringLiteral(" WHERE ") +
                                      filtres.at(i).join(QStringLiteral(" AND ")),
                                  valeursFiltres.at(i)};
        plan.colonnes << int(i);
    }
    return plan;
}

QString RequeteSql::ordreTotal(const QString& cle) const {
    const QString sens = ordre.descendant ? QStringLiteral(" DESC") : QString();
    if (!ordreSurValeur(cle)) return cle + sens;
    return expressionOrdre() + sens + QStringLiteral(", ") + cle + sens;
}

RequeteSql RequeteSql::sansRecherchesPropres() const {
    RequeteSql r = *this;
    r.conditions.clear();
    for (const ConditionSql& c : conditions)
        if (!c.recherche || nommeJointure(c, jointures)) r.conditions << c;
    return r;
}

ConditionSql RequeteSql::comptagePropreBorne(int plafond) const {
    RequeteSql r = *this;
    r.conditions.clear();
    for (const ConditionSql& c : conditions)
        if (!nommeJointure(c, jointures)) r.conditions << c;
    const QString sql = texteSansOrdre(r, QStringLiteral("1"), depuis) + QStringLiteral(" ROWS ?");
    return {QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") AS liste (c1)"),
            r.valeurs() << plafond};
}

ConditionSql RequeteSql::comptageBorne(int plafond) const {
    const QList<JointureFacultative> gardees = jointuresUtiles(*this);
    const JointureFacultative* j = jointureFiltree(*this, gardees);
    if (!j) return {};
    const QString sql = texteSansOrdre(*this, QStringLiteral("1"), depuisAvec(*this, gardees)) +
                        QStringLiteral(" PLAN ") + planAvecIndex(*this, *j, j->planComptage) +
                        QStringLiteral(" ROWS ?");
    return {QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") AS liste (c1)"),
            valeurs() << plafond};
}

QString RequeteSql::texteCles(const QString& cle) const {
    QString sql = texteSansOrdre(filtreSelectif ? *this : sansIndex(*this, true), cle, depuisCles(*this));
    // The few rows the conditions leave, from the joined table they filter,
    // then sorted: the order's index would have the database look at every
    // row of the list.
    if (filtreSelectif) {
        const QList<JointureFacultative> gardees = jointuresUtiles(*this, expressionOrdre());
        if (const QString plan = planSelectif(*this, gardees); !plan.isEmpty())
            sql += QStringLiteral(" PLAN SORT (") + plan + QStringLiteral(")");
    }
    return sql + QStringLiteral(" ORDER BY ") + ordreTotal(cle);
}

QString RequeteSql::texteAvant(const QString& cle) const {
    const QString e = expressionOrdre();
    const QString depuis = depuisCles(*this);
    QString avant;
    if (!ordreSurValeur(cle))
        avant = cle + (ordre.descendant ? QStringLiteral(" > ancre.c") : QStringLiteral(" < ancre.c"));
    else if (!ordre.descendant)
        avant = QStringLiteral("%1 IS NULL AND (ancre.v IS NOT NULL OR %2 < ancre.c) OR %1 < ancre.v"
                               " OR %1 = ancre.v AND %2 < ancre.c")
                    .arg(e, cle);
    else
        avant = QStringLiteral("ancre.v IS NULL AND (%1 IS NOT NULL OR %2 > ancre.c) OR %1 > ancre.v"
                               " OR %1 = ancre.v AND %2 > ancre.c")
                    .arg(e, cle);
    RequeteSql r = sansIndex(*this, true);
    r.conditions << ConditionSql{avant, {}};
    const QString valeurOrdre = ordre.estVide() ? cle : e;
    return QStringLiteral("WITH ancre (v, c) AS (SELECT ") + valeurOrdre + QStringLiteral(", ") + cle +
           QStringLiteral(" FROM ") + depuis + QStringLiteral(" WHERE ") + cle + QStringLiteral(" = ?) ") +
           texteSansOrdre(r, QStringLiteral("COUNT(*)"), QStringLiteral("ancre, ") + depuis);
}

ConditionSql RequeteSql::comptageAvant(const QString& cle, const QVariantList& ancre) const {
    const QString depuis = depuisCles(*this);
    const auto compte = [&](const QString& condition, const QVariantList& valeurs) {
        RequeteSql r = sansIndex(*this);
        r.conditions << ConditionSql{condition, valeurs};
        return ConditionSql{texteSansOrdre(r, QStringLiteral("COUNT(*)"), depuis), r.valeurs()};
    };
    if (!ordreSurValeur(cle))
        return compte(cle + (ordre.descendant ? QStringLiteral(" > ?") : QStringLiteral(" < ?")), ancre);
    // One range of the order's index, the key a mere filter within it:
    // left to itself the database would also gather every key above (or
    // below) this one from the key's index.
    const QString e = expressionOrdre();
    const QString k = cle + QStringLiteral(" + 0");
    if (ordre.descendant)
        return compte(e + QStringLiteral(" >= ? AND (") + e + QStringLiteral(" > ? OR ") + k +
                          QStringLiteral(" > ?)"),
                      ancre);
    // NULLs come before every value in an ascending order.
    const ConditionSql nuls = compte(e + QStringLiteral(" IS NULL"), {});
    const ConditionSql valeurs = compte(e + QStringLiteral(" <= ? AND (") + e + QStringLiteral(" < ? OR ") +
                                            k + QStringLiteral(" < ?)"),
                                        ancre);
    return {QStringLiteral("SELECT (") + nuls.texte + QStringLiteral(") + (") + valeurs.texte +
                QStringLiteral(") FROM RDB$DATABASE"),
            nuls.valeurs + valeurs.valeurs};
}

QString RequeteSql::expressionOrdre() const {
    if (ordre.estVide()) return {};
    // "expression AS name" in the select list: the name means nothing to a
    // statement without that list.
    static const QRegularExpression alias(QStringLiteral("^(.*\\S)\\s+AS\\s+([A-Za-z_][A-Za-z0-9_$]*)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QString expression = ordre.expression;
    for (const QString& colonne : selection) {
        const QRegularExpressionMatch m = alias.match(colonne);
        if (m.hasMatch() && m.captured(2).compare(ordre.expression, Qt::CaseInsensitive) == 0) {
            expression = m.captured(1);
            break;
        }
    }
    return QStringLiteral("(") + expression + QStringLiteral(")");
}

bool RequeteSql::ordreSurValeur(const QString& cle) const {
    return !ordre.estVide() && ordre.expression.compare(cle, Qt::CaseInsensitive) != 0;
}

QString RequeteSql::texteClesDepuis(const QString& cle, bool apres) const {
    // Walking forward in a descending order is walking backward in the
    // ascending one.
    const bool montant = apres != ordre.descendant;
    RequeteSql r = sansIndex(*this);
    r.ordre.descendant = !apres != ordre.descendant;
    if (!ordreSurValeur(cle)) {
        r.conditions << ConditionSql{
            cle + (montant ? (apres ? " >= ?" : " > ?") : (apres ? " <= ?" : " < ?")), {}};
    } else {
        const QString e = expressionOrdre();
        const QString large = montant ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?");
        const QString strict = montant ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
        const QString surCle = montant ? (apres ? " >= ?" : " > ?") : (apres ? " <= ?" : " < ?");
        // The key a filter within the order's range (see comptageAvant).
        r.conditions << ConditionSql{e + large + QStringLiteral(" AND (") + e + strict +
                                         QStringLiteral(" OR ") + cle + QStringLiteral(" + 0") + surCle +
                                         QStringLiteral(")"),
                                     {}};
    }
    return r.texteCles(cle);
}

QVariantList RequeteSql::valeurs() const {
    QVariantList v;
    for (const ConditionSql& c : conditions)
        v += c.valeurs;
    return v;
}

namespace {

// The widest VARCHAR the engine takes in UTF8, in characters (32765 bytes,
// four a character).
constexpr qsizetype LargeurMaxTexteUtf8 = 8191;

// The bound search text, typed by the statement itself and upper-cased by the
// engine. Left alone, the engine types a "?" after the column it meets: a
// pattern as long as the column with its "%" is "string right truncation", a
// two-byte letter in a short column "Malformed string", any non-ASCII letter
// against a number "Cannot transliterate". A text longer than any VARCHAR
// travels as a text BLOB, which LIKE and = compare as well.
QString texteUtf8() {
    return QStringLiteral("VARCHAR(%1) CHARACTER SET UTF8").arg(LargeurMaxTexteUtf8);
}

QString texteLie(const QString& valeur) {
    const QString type = valeur.size() > LargeurMaxTexteUtf8
                             ? QStringLiteral("BLOB SUB_TYPE TEXT CHARACTER SET UTF8")
                             : texteUtf8();
    return QStringLiteral("UPPER(CAST(? AS ") + type + QStringLiteral("))");
}

} // namespace

const QList<ColonneIndexee>& ColonnesRechercheIndexees() {
    static const QList<ColonneIndexee> colonnes{
        {"Vehicules", "veNumero"}, {"Vehicules", "veNumero2"},          {"Vehicules", "veFabricant"},
        {"Vehicules", "veModele"}, {"Vehicules", "veAnneeFabrication"}, {"Fournisseurs", "foNom"},
        {"Clients", "clNom"},
    };
    return colonnes;
}

QString NomIndexMajuscules(const QString& colonne) {
    return QStringLiteral("IX_%1_Maj").arg(colonne);
}

QString IndexRecherche(const QString& expression) {
    for (const ColonneIndexee& c : ColonnesRechercheIndexees())
        if (expression.compare(QLatin1String(c.colonne), Qt::CaseInsensitive) == 0)
            return NomIndexMajuscules(QLatin1String(c.colonne)).toUpper();
    return {};
}

QString MotifRecherche(const QString& saisi) {
    QString motif = saisi;
    motif.replace(QLatin1Char('*'), QLatin1Char('%'));
    return motif + QLatin1Char('%');
}

namespace {

// A text with a LIKE mark in it: "*" or "%" for any run, "_" for any one
// character.
bool AJoker(const QString& saisi) {
    return std::any_of(saisi.begin(), saisi.end(), [](QChar c) {
        return c == QLatin1Char('*') || c == QLatin1Char('%') || c == QLatin1Char('_');
    });
}

} // namespace

ConditionSql ConditionRecherche(const ColonneRecherche& colonne, const QString& saisi) {
    if (saisi.isEmpty()) return {};
    // The engine folds the case of both sides: Qt and the engine disagree on
    // some letters (Qt turns "ß" into "SS", the engine keeps it).
    // A number or a date is ASCII text to the engine, and LIKE reads the
    // pattern in the character set of the value: against a text beyond ASCII
    // the column is read as UTF8 text too. Only then, since the cast costs a
    // copy of every row's value.
    const bool horsAscii =
        std::any_of(saisi.begin(), saisi.end(), [](QChar c) { return c.unicode() > 0x7F; });
    const QString valeur = horsAscii ? QStringLiteral("CAST(") + colonne.expression + QStringLiteral(" AS ") +
                                           texteUtf8() + QStringLiteral(")")
                                     : colonne.expression;
    const QString upper = QStringLiteral("UPPER(") + valeur + QStringLiteral(")");
    // A column wrapped in a function that turns NULL into a value could match
    // a row without its joined row ("*" matches ''): only a plain column
    // expression is known to reject NULL.
    static const QRegularExpression absorbeNull(QStringLiteral("\\b(COALESCE|IIF|CASE|NULLIF)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    const bool rejetteNull = colonne.nulleSansJointure || !absorbeNull.match(colonne.expression).hasMatch();
    // The index holds UPPER(col) itself, not of a cast of it.
    const QString index = horsAscii ? QString() : IndexRecherche(colonne.expression);
    if (colonne.exacte)
        return {upper + QStringLiteral(" = ") + texteLie(saisi), {saisi}, rejetteNull, index, true};
    // A text without a wildcard is a plain prefix: STARTING WITH says so, and
    // the engine can answer it from an index on the upper-cased column, which
    // a LIKE with its pattern bound cannot use. A text too long for a bound
    // string keeps LIKE. The pattern has no escape character: a backslash
    // typed is itself.
    if (!AJoker(saisi) && saisi.size() <= LargeurMaxTexteUtf8)
        return {
            upper + QStringLiteral(" STARTING WITH ") + texteLie(saisi), {saisi}, rejetteNull, index, true};
    const QString motif = MotifRecherche(saisi);
    return {upper + QStringLiteral(" LIKE ") + texteLie(motif), {motif}, rejetteNull, {}, true};
}

QList<int> ClesUniques(const QList<int>& cles) {
    QList<int> uniques;
    QSet<int> vues;
    for (int cle : cles)
        if (!vues.contains(cle)) {
            vues.insert(cle);
            uniques.append(cle);
        }
    return uniques;
}

ConditionSql ConditionListeCles(const QString& colonne, const QList<int>& cles) {
    const QList<int> uniques = ClesUniques(cles);
    if (uniques.isEmpty()) return {QStringLiteral("1 = 0"), {}};
    ConditionSql condition;
    QStringList listes;
    for (qsizetype debut = 0; debut < uniques.size(); debut += 1000) {
        const qsizetype n = std::min<qsizetype>(1000, uniques.size() - debut);
        const QStringList marques(n, QStringLiteral("?"));
        listes << QStringLiteral("%1 IN (%2)").arg(colonne, marques.join(QStringLiteral(", ")));
        for (qsizetype i = 0; i < n; ++i)
            condition.valeurs << uniques.at(debut + i);
    }
    condition.texte = QStringLiteral("(%1)").arg(listes.join(QStringLiteral(" OR ")));
    return condition;
}
