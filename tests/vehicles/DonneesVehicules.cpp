/*
 * Opens a private copy of the test database for one fixture and gives the tests short helpers to
 * insert, count and read through its connection. The constructor fills in the context before
 * opening it, and `ouverte()` keeps the outcome for the test to check first. The destructor closes
 * the connection while the temporary folder still exists, since members are destroyed after its
 * body.
 */
#include "DonneesVehicules.h"
#include "BaseDeTest.h"
#include "core/ExecutionSql.h"
#include "db/Insertion.h"

#include <QtDebug>

BaseVehicules::BaseVehicules() {
    contexte.CodeLangue = QStringLiteral("FRA");
    contexte.TitreApplication = QStringLiteral("Rovantis");
    contexte.ConfigPosteCourant.NbJoursAvertissement = QStringLiteral("3");
    contexte.Messages = &messages;
    ouverte_ = OuvrirBaseDeTest(contexte, CopierBaseDeTest(dossier));
}

BaseVehicules::~BaseVehicules() {
    FermerBaseDeTest(contexte);
}

QStringList BaseVehicules::textesMontres() const {
    QStringList textes;
    for (const Message& m : messages.montres)
        textes << m.texte;
    return textes;
}

int Inserer(const Contexte& contexte, const QString& table, const QVariantMap& colonnes, const QString& cle) {
    QStringList marques;
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        marques << QStringLiteral("?");
    QSqlError erreur;
    // `keys()` and `values()` of a QVariantMap both follow key order, so the nth marker gets the
    // nth column's value.
    const auto nouvelle = InsererEtCle(
        contexte.ConnexionDBase(),
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, colonnes.keys().join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))),
        colonnes.values(), cle, &erreur);
    if (!nouvelle) qWarning() << "insert into" << table << "refused:" << erreur.text();
    // A refused insert gives 0, so callers can test for a key above 0.
    return int(nouvelle.value_or(0));
}

int AjouterVehicule(const Contexte& contexte, const QVariantMap& colonnes) {
    return Inserer(contexte, QStringLiteral("Vehicules"), colonnes, QStringLiteral("veNoSeq"));
}

int Compter(const Contexte& contexte, const QString& sql, const QVariantList& valeurs) {
    return ValeurSql(contexte.ConnexionDBase(), sql, valeurs).toInt();
}

QVariant Valeur(const Contexte& contexte, const QString& sql, const QVariantList& valeurs) {
    return ValeurSql(contexte.ConnexionDBase(), sql, valeurs);
}
