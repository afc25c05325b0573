#pragma once

#include "ConditionSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The order of a list: one expression, ascending or descending.
struct OrdreTri {
    QString expression;
    bool descendant = false;

    bool estVide() const { return expression.isEmpty(); }
    // "roDate" or "roDate DESC"; empty when there is no order.
    QString texte() const;
    bool operator==(const OrdreTri& autre) const;
};

// A header click on a column that sorts by `expression`: ascending, unless the
// list is already ascending on it, then descending.
OrdreTri BasculerTri(const OrdreTri& actuel, const QString& expression);

// A join that cannot change the number of rows of a list: a LEFT JOIN on the
// joined table's primary key, written by the developer, never typed input.
// Every column of the joined table starts with `prefixe` (e.g. "ve" for
// veNumero), which is how the counter tells whether anything needs the join.
struct JointureFacultative {
    QString texte;   // "LEFT JOIN Vehicules ON veNoSeq = roNoVehicule"
    QString prefixe; // "ve"
    // The Firebird plan of a count that keeps this join alone, or empty. Left
    // to itself the database counts by reading every row of the large table
    // and looking its small joined row up; when a search filters the joined
    // table, starting from the few joined rows it leaves is far cheaper.
    QString planComptage;
    // The list's own column the join follows ("roNoVehicule"): the rows of
    // the list that share its value share their joined row.
    QString colonne;
};

// The count of a list whose conditions filter joined tables, from the counts
// of its own rows by the keys its joins follow (see RequeteSql::parGroupes):
// what ComptesGroupes keeps and sums.
struct ComptageParGroupes {
    // "SELECT fk1 + 0, fk2 + 0, COUNT(*) FROM own WHERE own conditions
    // GROUP BY 1, 2": one column for each join, in the order of `jointures`.
    ConditionSql groupes;
    // For each joined table a condition filters: the keys of its rows that
    // the conditions keep ("SELECT veNoSeq FROM Vehicules WHERE ...").
    QList<ConditionSql> cles;
    QList<int> colonnes; // the column of `groupes` that each of `cles` filters

    bool estVide() const { return groupes.estVide(); }
};

// A SELECT built from its parts. Values typed by a person only ever travel as
// bound values of the conditions, so no text typed in a box can change the
// statement, and the counter can wrap the statement whole.
struct RequeteSql {
    QStringList selection;
    QString depuis;                 // FROM text, joins included
    QList<ConditionSql> conditions; // joined with AND
    QString groupement;             // GROUP BY list; empty for none
    OrdreTri ordre;
    QList<JointureFacultative> jointures; // follow `depuis`, in order
    // The conditions leave few rows (see comptageBorne): the keys of the
    // list are read by sorting those rows, found from the joined table the
    // conditions filter, rather than by walking the order's index and
    // testing every row on the way.
    bool filtreSelectif = false;
    // Where the conditions filter several joined tables: the prefix of the
    // one the selective reading starts from (whose rows lead to the fewest
    // rows of the list); the others are looked up by their key.
    QString depart;
    // The count may start from a joined table its conditions filter (its
    // count plan). False where a search on the list's own columns may keep
    // far fewer rows than the joined table leads to: the engine then finds
    // them by that search's index.
    bool planParJointure = true;

    QString texte() const;
    // SELECT COUNT(*) over the statement without its order: right for grouped
    // statements and for sub-queries anywhere in the statement. It leaves out
    // each optional join that no condition, grouping or other kept join
    // refers to, since looking up a row per counted row is what makes a count
    // slow. With optional joins the select list is not counted over (it names
    // the joined columns): such a statement holds no aggregate outside a
    // GROUP BY, as a list never does.
    // `avecPlan` false leaves out the joins' count plans, for a database that
    // lacks an index a plan names.
    QString texteComptage(bool avecPlan = true) const;
    // The count the list shows, with the values it binds: texteComptage(),
    // or, where the conditions filter joined tables that no count plan
    // starts from (two of them, or the user's vehicle groups), the rows of
    // the list's own table counted by the keys its joins follow, the counts
    // then joined and summed. `avecPlan` false: texteComptage(false).
    ConditionSql comptage(bool avecPlan = true) const;
    // How many rows the list has, counted no further than `plafond`, from
    // the few rows of a joined table the conditions filter (its count plan):
    // what tells a search that leaves few rows from one that leaves many,
    // for the cost of the few. Empty when no condition filters a joined
    // table with a count plan.
    ConditionSql comptageBorne(int plafond) const;
    // How many rows of the list's own table its own conditions keep, the
    // joined tables left out, counted no further than `plafond`: whether
    // a search on its own columns leaves few rows (found by its index).
    ConditionSql comptagePropreBorne(int plafond) const;
    // The count as the sum of the counts of the list's own rows, grouped by
    // the keys its joins follow, over the groups whose joined rows the other
    // conditions keep: the groups depend on the list's own conditions alone,
    // so they are read once and serve every search on the joined tables.
    // Every row of a group shares its joined rows, and each join is on the
    // joined table's key, so the sum is the count. Empty where that does not
    // hold: a grouped list, a FROM that is not one table, a join without its
    // column or following another joined table, a condition on two joined
    // tables, or one that a row without its joined row could satisfy.
    ComptageParGroupes parGroupes() const;
    // The statement without the search boxes' conditions on the list's own
    // columns: what the joined tables' conditions alone keep, which bounds
    // the rows of the list.
    RequeteSql sansRecherchesPropres() const;
    QVariantList valeurs() const;

    // Reading a long list a page at a time. `cle` is the column that tells
    // one row from another (a record key).
    // The order made total by the key: rows of equal value come in one order
    // from one reading to the next, so pages neither repeat nor miss a row.
    QString ordreTotal(const QString& cle) const;
    // "SELECT cle FROM ... WHERE ... ORDER BY" the total order, with only the
    // optional joins that a condition, the grouping or the order needs: the
    // keys of the rows in list order, without the work of their columns.
    QString texteCles(const QString& cle) const;
    // How many rows of the list come before the record whose key is bound
    // first (before the conditions' values), in the total order: where that
    // record stands, worked out by the database without reading the rows.
    // NULLs come first in an ascending order and last in a descending one,
    // as the database sorts them.
    QString texteAvant(const QString& cle) const;
    // The same for a record whose order's value is not NULL, given what
    // texteClesDepuis() binds for it: the statement and all its values. The
    // database counts along one range of an index of the order.
    ConditionSql comptageAvant(const QString& cle, const QVariantList& ancre) const;
    // The keys from a record on (`apres`), or those before it nearest first,
    // in the total order: texteCles() with a condition on the order's value
    // and the key, bound after the conditions' values (the value twice then
    // the key, or the key alone in a list ordered by its key). Right for
    // a record whose value is not NULL; the database reads them from that
    // record along an index of the order, where there is one.
    QString texteClesDepuis(const QString& cle, bool apres) const;
    // Whether texteClesDepuis() binds the order's value: false for a list
    // ordered by its key alone.
    bool ordreSurValeur(const QString& cle) const;
    // The order's expression in parentheses, a name the select list gives
    // standing for what it names; empty without an order.
    QString expressionOrdre() const;
};

// One search box of a list: the column it searches (upper-cased by the query)
// and whether the box must match the whole value.
struct ColonneRecherche {
    QString expression;
    bool exacte = false;
    // The expression is NULL for a row without its joined row, whatever
    // functions it holds (a CASE without ELSE joined to a plain column).
    bool nulleSansJointure = false;
};

// A column of a joined table that search boxes compare upper-cased, and
// the index of its upper-cased values (IX_<column>_Maj), which the upgrade
// creates.
struct ColonneIndexee {
    const char* table;
    const char* colonne;
};
const QList<ColonneIndexee>& ColonnesRechercheIndexees();
// The name of the index of a column's upper-cased values, as the upgrade
// creates it: "IX_<colonne>_Maj".
QString NomIndexMajuscules(const QString& colonne);
// The name of that index for a search box's expression; empty for any other.
QString IndexRecherche(const QString& expression);

// The condition a search box adds to a list query, its typed text bound:
// an empty box adds nothing (it matches every row, NULL included); an exact box
// matches the whole upper-cased value; any other box matches a prefix, where a
// "*" or a "%" stands for any run of characters and a "_" for any one.
ConditionSql ConditionRecherche(const ColonneRecherche& colonne, const QString& saisi);

// The keys each once, in the order they are first given.
QList<int> ClesUniques(const QList<int>& cles);

// "col IN (?, ...)" for a list of keys, each key bound once whatever times it
// is given. The engine takes at most 1,500 values in one IN list, so a long
// list is cut into lists of a thousand joined by OR. No key matches no row.
ConditionSql ConditionListeCles(const QString& colonne, const QList<int>& cles);

// The LIKE pattern of a prefix search, as bound: each "*" turned into "%" and
// a "%" appended; the engine upper-cases it.
QString MotifRecherche(const QString& saisi);
