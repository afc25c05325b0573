/*
 * LireSql runs the statement, suivante must reach a row, then valeur and valeurs convert its
 * columns through the cached field description.
 */
#include "LecteurSql.h"

bool LecteurSql::suivante() {
    if (requete_.next()) return true;
    // next() gives false both at the end and on an error; this check separates them.
    VerifierFinLecture(requete_);
    return false;
}

const QSqlRecord& LecteurSql::champs() {
    if (!champs_) champs_ = requete_.record();
    return *champs_;
}

QVariant LecteurSql::valeur(int colonne) {
    return ValeurColonne(champs().field(colonne), requete_.value(colonne));
}

QVariantList LecteurSql::valeurs() {
    QVariantList liste;
    const int colonnes = int(champs().count());
    liste.reserve(colonnes);
    for (int c = 0; c < colonnes; ++c)
        liste << valeur(c);
    return liste;
}

LecteurSql LireSql(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs) {
    return LecteurSql(ExecuterSql(db, texte, valeurs));
}
