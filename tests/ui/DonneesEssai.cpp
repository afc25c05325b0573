/*
 * Gives window tests their data and their checks. BaseEssai opens a copy of the test database as
 * its context's connection; the insert helpers add rows through a context's connection and hand
 * back keys that later calls take, as a vehicle's key goes into its readings. The other functions
 * read results back: grid keys, single SQL values, texts shown, and the message about an
 * unreachable server.
 */
#include "DonneesEssai.h"
#include "BaseDeTest.h"
#include "core/ExecutionSql.h"
#include "db/Insertion.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"

#include <QAbstractItemModel>
#include <QSqlError>
#include <QTest>
#include <QtDebug>

BaseEssai::BaseEssai() {
    contexte.CodeLangue = QStringLiteral("FRA");
    contexte.TitreApplication = QStringLiteral("Rovantis");
    // The context holds the address of a member of this same object, so the two must stay
    // together.
    contexte.Messages = &messages;
    ouverte_ = OuvrirBaseDeTest(contexte, CopierBaseDeTest(dossier));
}

BaseEssai::~BaseEssai() {
    // Runs before the members are destroyed: the connection is closed while the folder of its
    // database copy still exists.
    FermerBaseDeTest(contexte);
}

QStringList BaseEssai::textesMontres() const {
    QStringList textes;
    for (const Message& m : messages.montres)
        textes << m.texte;
    return textes;
}

namespace {

// The new row's key; 0 once the refusal is told, for the caller to check.
int inserer(const Contexte& contexte, const QString& insertion, const QVariantList& valeurs,
            const QString& cle) {
    QSqlError erreur;
    const std::optional<qint64> nouvelle =
        InsererEtCle(contexte.ConnexionDBase(), insertion, valeurs, cle, &erreur);
    if (!nouvelle) qWarning() << insertion << "refused:" << erreur.text();
    return int(nouvelle.value_or(0));
}

} // namespace

int AjouterVehicule(const Contexte& contexte, const VehiculeEssai& v) {
    return inserer(contexte,
                   QStringLiteral("INSERT INTO Vehicules (veNumero, veFabricant, veModele,"
                                  " veAnneeFabrication, veLectureOdometreEn) VALUES (?, ?, ?, ?, ?)"),
                   {v.numero, v.fabricant, v.modele, v.annee, v.genre}, QStringLiteral("veNoSeq"));
}

int AjouterReleve(const Contexte& contexte, int vehicule, const QDate& date, double valeur) {
    return inserer(contexte,
                   QStringLiteral("INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                                  " VALUES (?, ?, ?)"),
                   {vehicule, date, valeur}, QStringLiteral("roNoSeq"));
}

QVariantList ClesDeLaGrille(ListeDeclaree* liste) {
    QAbstractItemModel* modele = liste->source()->modele();
    // rowCount() counts only the rows fetched so far, so a model that loads in batches must be
    // read to its end before the loop below.
    while (modele->canFetchMore({}))
        modele->fetchMore({});
    QVariantList cles;
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne)
        cles << liste->cleLigne(ligne).toInt();
    return cles;
}

int Compter(const Contexte& contexte, const QString& sql, const QVariantList& valeurs) {
    return ValeurSql(contexte.ConnexionDBase(), sql, valeurs).toInt();
}

const QMap<QString, QString>& PhrasesServeurInjoignable() {
    static const QMap<QString, QString> phrases = {
        {"FRA", "Le serveur de base de données ne peut pas être joint."},
        {"ANG", "The database server cannot be reached."},
        {"ESP", "No se puede conectar con el servidor de la base de datos."},
        {"SER", "Server baze podataka nije dostupan."},
        {"ALB", "Serveri i bazës së të dhënave nuk mund të arrihet."},
        {"VIE", "Khong the ket noi toi may chu co so du lieu."},
    };
    return phrases;
}

void VerifierMessageServeur(const Message& m, const QString& langue) {
    const QString phrase = PhrasesServeurInjoignable().value(langue);
    QCOMPARE(m.icone, IconeMessage::Erreur);
    const QStringList lignes = m.texte.split('\n');
    int i = 0;
    while (i < lignes.size() && !lignes[i].startsWith(phrase))
        ++i;
    QVERIFY2(i + 1 < lignes.size(), qPrintable(m.texte));
    QVERIFY2(EstConnexionPerdue(lignes[i + 1]), qPrintable(m.texte));
    QVERIFY2(!lignes[i + 1].contains(phrase), qPrintable(m.texte));
}
