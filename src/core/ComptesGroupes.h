#pragma once

#include "MarqueEcriture.h"
#include "RequeteSql.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <memory>
#include <optional>

// The counts of a list's own rows by the keys its joins follow, kept while
// nothing is written to the database. Read once (a sort of the list's own
// table), they count any search on the joined tables (a make, a model, a
// supplier, the user's vehicle groups) by reading the few joined rows it
// keeps: what no plan of the engine does without looking a joined row up for
// every row of the list.
class ComptesGroupes {
public:
    // The count of the list `plan` describes. From the counts kept, when
    // they are the counts of its own rows and the database's mark has not
    // moved since they were read; else, when `lire`, they are read first
    // (the mark before them). Without `lire` and without counts to use:
    // nothing. Throws ErreurSql.
    std::optional<qint64> compter(const QSqlDatabase& db, const ComptageParGroupes& plan, bool lire);
    // The rows that the joined table filtered by `plan.cles[filtre]` keeps,
    // the other joined tables' conditions left out, from the counts just
    // used by compter() for `plan`; -1 when they are another list's.
    // Throws ErreurSql.
    qint64 compterSeul(const QSqlDatabase& db, const ComptageParGroupes& plan, int filtre);
    // Every row the counts kept count, the joined tables' conditions left out.
    std::optional<qint64> total() const;
    // Reads the counts of `plan`'s own rows unless those kept still are.
    // Throws ErreurSql.
    void preparer(const QSqlDatabase& db, const ComptageParGroupes& plan);

private:
    void oublier();
    bool pour(const ComptageParGroupes& plan) const;
    bool valables(const QSqlDatabase& db, const ComptageParGroupes& plan) const;
    void lireGroupes(const QSqlDatabase& db, const ComptageParGroupes& plan);
    // The keys that `plan.cles[filtre]` keeps, read once while the counts are.
    // Shared, not referenced: reading another filter's keys may drop the
    // sets kept, and a sum in progress still holds this one.
    std::shared_ptr<const QSet<qint64>> cles(const QSqlDatabase& db, const ComptageParGroupes& plan,
                                             int filtre);
    // The rows of the groups whose keys every filter of `filtres` keeps.
    qint64 sommer(const QSqlDatabase& db, const ComptageParGroupes& plan, const QList<int>& filtres);

    ConditionSql groupes_;
    MarqueEcriture marque_;
    int largeur_ = 0;        // keys in a group
    QList<qint64> cellules_; // each group's keys, then its count
    // A search is counted when its reading is chosen and again when its
    // count is shown, and each key typed keeps the other boxes' rows.
    QHash<QString, std::shared_ptr<const QSet<qint64>>> cles_;
};
