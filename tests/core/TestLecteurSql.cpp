// The reader of a statement's rows on a real database: each value as its
// column keeps it, and the result described once per statement, however many
// rows and values are read (the driver reads the catalogue for each scaled
// NUMERIC column at every description); a statement without rows is never
// described.
#include "BaseDeTest.h"
#include "core/Contexte.h"
#include "core/LecteurSql.h"
#include "core/Systeme.h"
#include "db/Connexion.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

class TestLecteurSql : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void valeurs_data();
    void valeurs();
    void uneDescriptionParRequete_data();
    void uneDescriptionParRequete();

private:
    // The catalogue records the context's connection read so far, seen from
    // another connection in a transaction of its own.
    qint64 cataloguesLus();

    QTemporaryDir dossier_;
    Contexte contexte_;
    qint64 attachement_ = 0;
};

void TestLecteurSql::initTestCase() {
    PreparerVerrouFirebird();
    const QString fichier = CopierBaseDeTest(dossier_);
    QVERIFY(OuvrirBaseDeTest(contexte_, fichier));
    ParametresConnexion p;
    p.fichier = fichier;
    QVERIFY(!OuvrirConnexion(QStringLiteral("Observateur"), p).isValid());
    const QSqlDatabase db = contexte_.ConnexionDBase();
    attachement_ = ValeurSql(db, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 50) DO BEGIN"
                    " INSERT INTO Pieces (piNumero, piDescription, piCout, piQteEnMain)"
                    " VALUES ('P-' || :i, 'Filtre', 81.10, 0.3); i = i + 1; END END");
}

void TestLecteurSql::cleanupTestCase() {
    FermerConnexion(QStringLiteral("Observateur"));
    FermerBaseDeTest(contexte_);
}

qint64 TestLecteurSql::cataloguesLus() {
    return CataloguesLus(QStringLiteral("Observateur"), attachement_);
}

void TestLecteurSql::valeurs_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("attendue");
    QTest::newRow("stored NUMERIC(15,2)") << "(SELECT MIN(piCout) FROM Pieces)" << QVariant(81.1);
    QTest::newRow("NUMERIC(18,2) of 0.1 + 0.2") << "CAST(0.3 AS NUMERIC(18,2))" << QVariant(0.3);
    QTest::newRow("FLOAT") << "CAST(2.1 AS FLOAT)" << QVariant(2.1);
    QTest::newRow("NULL NUMERIC") << "CAST(NULL AS NUMERIC(18,2))" << QVariant();
    QTest::newRow("integer") << "CAST(7 AS INTEGER)" << QVariant(7);
    QTest::newRow("text") << "CAST('Filtre' AS VARCHAR(10))" << QVariant(QStringLiteral("Filtre"));
}

void TestLecteurSql::valeurs() {
    QFETCH(QString, expression);
    QFETCH(QVariant, attendue);
    LecteurSql lecteur =
        LireSql(contexte_.ConnexionDBase(), QStringLiteral("SELECT %1, 1 FROM RDB$DATABASE").arg(expression));
    QVERIFY(lecteur.suivante());
    const QVariant lue = lecteur.valeur(0);
    QCOMPARE(lue.isNull(), attendue.isNull());
    if (!attendue.isNull()) QCOMPARE(lue.toString(), attendue.toString());
    QCOMPARE(lecteur.valeurs().size(), 2);
    QVERIFY(!lecteur.suivante());
}

void TestLecteurSql::uneDescriptionParRequete_data() {
    QTest::addColumn<int>("lignes");
    QTest::newRow("no row") << 0;
    QTest::newRow("one row") << 1;
    QTest::newRow("fifty rows") << 50;
}

void TestLecteurSql::uneDescriptionParRequete() {
    QFETCH(int, lignes);
    const QSqlDatabase db = contexte_.ConnexionDBase();
    const QString texte = QStringLiteral("SELECT FIRST %1 * FROM Pieces ORDER BY piNoSeq").arg(lignes);
    // What the statement costs the catalogue with its rows read, without and
    // with one description, the engine having learnt the table first.
    const auto cout = [&](bool decrire) {
        const qint64 avant = cataloguesLus();
        QSqlQuery q = ExecuterSql(db, texte);
        if (decrire) q.record();
        while (q.next()) {
        }
        return cataloguesLus() - avant;
    };
    cout(true);
    const qint64 sans = cout(false), avecUne = cout(true);
    QVERIFY(avecUne > sans); // the parts have scaled NUMERIC columns

    const qint64 avant = cataloguesLus();
    LecteurSql lecteur = LireSql(db, texte);
    int lues = 0;
    while (lecteur.suivante()) {
        for (int c = 0; c < lecteur.champs().count(); ++c)
            lecteur.valeur(c);
        lecteur.valeurs();
        ++lues;
    }
    QCOMPARE(lues, lignes);
    QCOMPARE(cataloguesLus() - avant, lignes > 0 ? avecUne : sans);
}

QTEST_GUILESS_MAIN(TestLecteurSql)
#include "TestLecteurSql.moc"
