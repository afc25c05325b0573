#include "ModeleListeSql.h"
#include "DateNullable.h"
#include "core/ExecutionSql.h"
#include "core/RequeteSql.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>

QString TexteCellule(const QVariant& valeur) {
    if (valeur.isNull()) return {};
    if (valeur.typeId() == QMetaType::QDate) return QLocale().toString(valeur.toDate(), FormatDateCourt());
    if (valeur.typeId() == QMetaType::QDateTime)
        return QLocale().toString(valeur.toDateTime(), FormatDateCourt() + QStringLiteral(" HH:mm"));
    return valeur.toString();
}

ModeleListeSql::ModeleListeSql(QObject* parent) : QSqlQueryModel(parent) {}

bool ModeleListeSql::charger(const RequeteSql& requete, const QSqlDatabase& db) {
    erreur_.clear();
    QSqlError refus;
    QSqlQuery q = ExecuterRequete(db, requete.texte(), requete.valeurs(), refus);
    if (refus.isValid() && !q.isActive()) {
        erreur_ = refus.text();
        clear();
        return false;
    }
    chargement_ = true;
    setQuery(std::move(q));
    chargement_ = false;
    // A refused query, or one whose first rows the database stops, leaves an
    // empty grid (as the counter counts none) and its error for the caller.
    erreur_ = lastError().isValid() ? lastError().text() : erreurLecture();
    if (erreur_.isEmpty()) return true;
    clear();
    return false;
}

QString ModeleListeSql::erreurLecture() const {
    const QSqlError e = query().lastError();
    return e.isValid() ? e.text() : QString();
}

void ModeleListeSql::fetchMore(const QModelIndex& parent) {
    QSqlQueryModel::fetchMore(parent);
    // The first rows are checked by charger(); after an error the model
    // fetches no more, so the error is told once.
    if (chargement_ || !erreur_.isEmpty()) return;
    erreur_ = erreurLecture();
    if (!erreur_.isEmpty()) emit lectureEchouee(erreur_);
}

QVariant ModeleListeSql::valeur(int ligne, int colonne) {
    return valeurColonne(index(ligne, colonne));
}

QVariant ModeleListeSql::valeurColonne(const QModelIndex& index) const {
    // A number as its column keeps it: every grid shows, sorts its text and
    // hands on the digits the database holds, not the driver's noise.
    return ValeurColonne(record().field(index.column()), QSqlQueryModel::data(index, Qt::DisplayRole));
}

int ModeleListeSql::ligneDeValeur(int colonne, const QVariant& cherchee) {
    const QString cherche = cherchee.toString().trimmed();
    for (int ligne = 0;; ++ligne) {
        while (ligne >= rowCount() && canFetchMore())
            fetchMore();
        if (ligne >= rowCount()) return -1;
        if (valeur(ligne, colonne).toString().trimmed() == cherche) return ligne;
    }
}

QVariant ModeleListeSql::data(const QModelIndex& index, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QVariant valeur = valeurColonne(index);
        const auto format = formats_.constFind(index.column());
        return format != formats_.cend() ? (*format)(valeur) : TexteCellule(valeur);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignements_.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QSqlQueryModel::data(index, role);
    }
}
