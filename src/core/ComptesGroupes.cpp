/*
 * Counts a list's rows from grouped counts kept in memory. One query fills a flat array of groups,
 * each its keys then its row count; each joined-table condition becomes a set of keys, and a count
 * adds up the groups whose keys are in the sets. The counts are read again when their statement,
 * its values or the database's write mark has changed.
 */
#include "ComptesGroupes.h"
#include "ExecutionSql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

// A NULL key: in no set of joined keys, so its rows count only where no
// condition filters that join.
constexpr qint64 CleNulle = std::numeric_limits<qint64>::min();

// What tells one statement with its values from another.
QString Signature(const ConditionSql& c) {
    // The separators keep the values "ab", "c" apart from "a", "bc", and the type name keeps the
    // number 1 apart from the text "1".
    QString s = c.texte;
    for (const QVariant& v : c.valeurs)
        s += QChar(0x1F) + QString::fromLatin1(v.typeName()) + QChar(0x1E) + v.toString();
    return s;
}

} // namespace

bool ComptesGroupes::pour(const ComptageParGroupes& plan) const {
    // The joined tables' conditions are not compared, so a new search on them reuses the same
    // counts.
    return marque_.lue() && groupes_.texte == plan.groupes.texte && groupes_.valeurs == plan.groupes.valeurs;
}

bool ComptesGroupes::valables(const QSqlDatabase& db, const ComptageParGroupes& plan) const {
    return pour(plan) && LireMarqueEcriture(db, marque_.plancher) == marque_;
}

std::optional<qint64> ComptesGroupes::total() const {
    if (!marque_.lue()) return std::nullopt;
    qint64 total = 0;
    // With two keys to a group, the counts sit at 2, 5, 8 and so on.
    for (qsizetype i = largeur_; i < cellules_.size(); i += largeur_ + 1)
        total += cellules_.at(i);
    return total;
}

void ComptesGroupes::oublier() {
    groupes_ = {};
    marque_ = {};
    cellules_.clear();
    cles_.clear();
}

std::optional<qint64> ComptesGroupes::compter(const QSqlDatabase& db, const ComptageParGroupes& plan,
                                              bool lire) {
    if (plan.estVide()) return std::nullopt;
    if (!valables(db, plan)) {
        if (!lire) return std::nullopt;
        lireGroupes(db, plan);
    }
    QList<int> filtres;
    for (int f = 0; f < plan.cles.size(); ++f)
        filtres << f;
    return sommer(db, plan, filtres);
}

qint64 ComptesGroupes::compterSeul(const QSqlDatabase& db, const ComptageParGroupes& plan, int filtre) {
    // The write mark is not read again here, so the figure rests on the same groups as the count
    // just made.
    if (!pour(plan)) return -1;
    return sommer(db, plan, {filtre});
}

void ComptesGroupes::preparer(const QSqlDatabase& db, const ComptageParGroupes& plan) {
    if (!plan.estVide() && !valables(db, plan)) lireGroupes(db, plan);
}

void ComptesGroupes::lireGroupes(const QSqlDatabase& db, const ComptageParGroupes& plan) {
    // The mark before the rows: a write committed while they are read
    // moves it, and the counts are read again next time.
    const MarqueEcriture marque = MarqueEcritureApres(db, marque_);
    // Dropped before the query, so that a read that throws leaves no old counts or key sets
    // behind.
    oublier();
    QSqlQuery q = ExecuterSql(db, plan.groupes.texte, plan.groupes.valeurs);
    const int colonnes = q.record().count();
    QList<qint64> cellules;
    while (q.next())
        for (int c = 0; c < colonnes; ++c)
            cellules << (c + 1 < colonnes && q.isNull(c) ? CleNulle : q.value(c).toLongLong());
    VerifierFinLecture(q);
    // Kept only once the read is known to have ended well: a partial one never becomes the counts.
    groupes_ = plan.groupes;
    largeur_ = colonnes - 1;
    cellules_ = std::move(cellules);
    marque_ = marque;
}

std::shared_ptr<const QSet<qint64>> ComptesGroupes::cles(const QSqlDatabase& db,
                                                         const ComptageParGroupes& plan, int filtre) {
    const ConditionSql& c = plan.cles.at(filtre);
    const QString signature = Signature(c);
    if (const auto it = cles_.constFind(signature); it != cles_.constEnd()) return it.value();
    // The sets of the last searches, not of every search of the day.
    if (cles_.size() >= 32) cles_.clear();
    QSet<qint64> ensemble;
    QSqlQuery q = ExecuterSql(db, c.texte, c.valeurs);
    while (q.next())
        ensemble.insert(q.value(0).toLongLong());
    VerifierFinLecture(q);
    auto partage = std::make_shared<const QSet<qint64>>(std::move(ensemble));
    cles_.insert(signature, partage);
    return partage;
}

qint64 ComptesGroupes::sommer(const QSqlDatabase& db, const ComptageParGroupes& plan,
                              const QList<int>& filtres) {
    QList<std::shared_ptr<const QSet<qint64>>> ensembles;
    QList<qsizetype> positions;
    for (int f : filtres) {
        ensembles << cles(db, plan, f);
        // Where this filter's key stands within a group.
        positions << plan.colonnes.at(f);
    }
    qint64 total = 0;
    const qsizetype pas = largeur_ + 1;
    for (qsizetype debut = 0; debut + pas <= cellules_.size(); debut += pas) {
        bool garde = true;
        // Groups (5, 8) with 3 rows and (5, 9) with 2, under the sets {5} and {8}, give 3; without
        // filters every group counts, giving 5.
        for (qsizetype f = 0; f < ensembles.size() && garde; ++f)
            garde = ensembles.at(f)->contains(cellules_.at(debut + positions.at(f)));
        if (garde) total += cellules_.at(debut + largeur_);
    }
    return total;
}
