#include "ModeleListeSql.h"
#include "DateNullable.h"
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
    QSqlQuery q(db);
    if (q.prepare(requete.texte())) {
        for (const QVariant& v : requete.valeurs())
            q.addBindValue(v);
        q.exec();
    }
    // A refused query leaves an empty grid; its error stays readable in lastError().
    setQuery(std::move(q));
    return !lastError().isValid();
}

QVariant ModeleListeSql::valeur(int ligne, int colonne) {
    return QSqlQueryModel::data(index(ligne, colonne), Qt::DisplayRole);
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
    case Qt::ToolTipRole:
        return TexteCellule(QSqlQueryModel::data(index, Qt::DisplayRole));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignements_.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QSqlQueryModel::data(index, role);
    }
}
