// The new key of an INSERT comes back from the statement itself: two
// connections adding at once each get their own row, and a failed save
// leaves nothing behind.
#include "support/BaseDeTest.h"

#include "core/Contexte.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "db/Insertion.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestInsertion : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    Contexte contexte_;

    QSqlDatabase db() const { return contexte_.ConnexionDBase(); }

    QString nomFournisseur(QSqlDatabase base, qint64 cle) {
        QSqlQuery q(base);
        q.prepare(QStringLiteral("SELECT foNom FROM Fournisseurs WHERE foNoSeq = ?"));
        q.addBindValue(cle);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("(none)");
    }

    int nombreFournisseurs() {
        QSqlQuery q(db());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM Fournisseurs")) && q.next() ? q.value(0).toInt()
                                                                                       : -1;
    }

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(contexte_, CopierBaseDeTest(dossier_)));
    }

    void cleanupTestCase() { FermerBaseDeTest(contexte_); }

    // Both transactions are open when both rows go in; the second commits
    // first. Reading back the largest key would give both the same row.
    void deuxConnexionsEnMemeTemps() {
        QVERIFY(OuvrirConnexionSecondaire(contexte_, QStringLiteral("poste2")));
        QSqlDatabase autre = QSqlDatabase::database(QStringLiteral("poste2"), false);
        {
            TransactionSql t1(db());
            TransactionSql t2(autre);
            QVERIFY(t1.ouverte() && t2.ouverte());
            const QString sql = QStringLiteral("INSERT INTO Fournisseurs (foNom) VALUES (?)");
            const std::optional<qint64> cle1 = InsererEtCleDansTransaction(db(), sql, {"Poste 1"}, "foNoSeq");
            const std::optional<qint64> cle2 =
                InsererEtCleDansTransaction(autre, sql, {"Poste 2"}, "foNoSeq");
            QVERIFY(cle1 && cle2);
            QVERIFY(*cle1 != *cle2);
            QVERIFY(t2.valider());
            QVERIFY(t1.valider());
            QCOMPARE(nomFournisseur(db(), *cle1), QStringLiteral("Poste 1"));
            QCOMPARE(nomFournisseur(db(), *cle2), QStringLiteral("Poste 2"));
        }
        autre = QSqlDatabase();
        FermerConnexion(QStringLiteral("poste2"));
    }

    // A text longer than its column is refused (not cut), and a save of
    // several statements that fails half-way keeps none of them.
    void echecSansTrace() {
        const int avant = nombreFournisseurs();
        QSqlError erreur;
        QVERIFY(!InsererEtCle(db(), "INSERT INTO Fournisseurs (foNom) VALUES (?)", {QString(101, 'x')},
                              "foNoSeq", &erreur));
        QVERIFY(erreur.isValid());
        {
            TransactionSql transaction(db());
            QVERIFY(InsererEtCleDansTransaction(db(), "INSERT INTO Fournisseurs (foNom) VALUES (?)",
                                                {"Premier"}, "foNoSeq"));
            QVERIFY(!InsererEtCleDansTransaction(db(), "INSERT INTO Fournisseurs (foTel1) VALUES (?)",
                                                 {QString(26, '5')}, "foNoSeq"));
        } // not validated: rolled back
        QCOMPARE(nombreFournisseurs(), avant);
        QCOMPARE(
            InsererEtCle(db(), "INSERT INTO Fournisseurs (foNom) VALUES (?)", {"Élan Réparations"}, "foNoSeq")
                .has_value(),
            true);
        QCOMPARE(nombreFournisseurs(), avant + 1);
    }
};

QTEST_GUILESS_MAIN(TestInsertion)
#include "TestInsertion.moc"
