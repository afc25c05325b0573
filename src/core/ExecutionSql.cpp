#include "ExecutionSql.h"

#include <QSqlRecord>
#include <charconv>
#include <cmath>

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
    if (requete.next()) return ValeurColonne(requete, 0);
    VerifierFinLecture(requete);
    return {};
}

void VerifierFinLecture(const QSqlQuery& requete) {
    if (requete.lastError().isValid()) throw ErreurSql(requete.lastError());
}

QVariant ValeurColonne(const QSqlField& champ, const QVariant& valeur) {
    if (valeur.isNull() || valeur.typeId() != QMetaType::Double) return valeur;
    const double nombre = valeur.toDouble();
    if (!std::isfinite(nombre)) return valeur;
    // The driver gives a scaled NUMERIC its scale as precision; a FLOAT is
    // the only double column 4 bytes long.
    if (champ.precision() > 0) return QString::number(nombre, 'f', champ.precision()).toDouble();
    if (champ.length() == 4) {
        char texte[32];
        const std::to_chars_result fin =
            std::to_chars(texte, texte + sizeof texte, static_cast<float>(nombre));
        return QByteArray(texte, int(fin.ptr - texte)).toDouble();
    }
    return valeur;
}

QVariant ValeurColonne(const QSqlQuery& requete, int colonne) {
    return ValeurColonne(requete.record().field(colonne), requete.value(colonne));
}
