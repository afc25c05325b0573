#include "ExecutionSql.h"

ErreurSql::ErreurSql(const QSqlError& e) : std::runtime_error(e.text().toStdString()), erreur(e) {}

QSqlQuery ExecuterSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs) {
    QSqlQuery requete(db);
    requete.setForwardOnly(true);
    if (!requete.prepare(texte)) throw ErreurSql(requete.lastError());
    for (const QVariant& v : valeurs)
        requete.addBindValue(v);
    if (!requete.exec()) throw ErreurSql(requete.lastError());
    return requete;
}

QVariant ValeurSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs) {
    QSqlQuery requete = ExecuterSql(db, texte, valeurs);
    if (requete.next()) return requete.value(0);
    VerifierFinLecture(requete);
    return {};
}

void VerifierFinLecture(const QSqlQuery& requete) {
    if (requete.lastError().isValid()) throw ErreurSql(requete.lastError());
}
