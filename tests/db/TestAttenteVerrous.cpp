// Every transaction that Qt's Firebird driver starts for this program, the
// explicit ones of a save and the one around a single statement, waits a
// bounded time for a record that another workstation holds; the refusal is
// then told apart from a change committed elsewhere, and said in a sentence
// of its own. Embedded and through a server.
#include "BaseDeTest.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "db/AttenteVerrous.h"
#include "db/Connexion.h"
#include "db/Insertion.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString tenuAnglais = QStringLiteral(
    "Another workstation is saving the same record and has not finished. Try again once it has finished.");

// The engine's update conflict, SQLCODE -913.
bool EstConflit(const QSqlError& erreur) {
    return erreur.nativeErrorCode().trimmed() == QLatin1String("-913");
}

int DelaiTransactionCourante(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(
            "SELECT MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION") ||
        !q.next())
        return -100;
    return q.value(0).toInt();
}

} // namespace

class TestAttenteVerrous : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        fichier_ = CopierBaseDeTest(donnees_);
        QVERIFY(!fichier_.isEmpty());
        // Not the default, so that the default block cannot pass for it.
        DefinirAttenteVerrous(2);
    }
    void cleanupTestCase() { DefinirAttenteVerrous(AttenteVerrousParDefaut); }
    void cleanup() {
        // What a failed case left under way ends with it.
        QSqlDatabase::database("PosteA", false).rollback();
        FermerConnexion("PosteA");
        FermerConnexion("PosteB");
    }

    void delaiDesTransactions_data();
    void delaiDesTransactions();
    void ecritureRefusee_data();
    void ecritureRefusee();
    void conflitSansAttente();

private:
    // Opens the two workstations' connections, embedded or through the
    // fixture's server; empty when both are open, `sansServeur` when there is
    // no server (the test skips), else why they did not open.
    QString ouvrir(bool serveur);
    static inline const QString sansServeur = QStringLiteral("no private Firebird server here");

    QTemporaryDir donnees_;
    QString fichier_;
};

QString TestAttenteVerrous::ouvrir(bool serveur) {
    ParametresConnexion p;
    p.fichier = fichier_;
    if (serveur) {
        const ServeurDeTest s = ServeurFirebirdDeTest();
        if (!s.disponible) return sansServeur;
        p.serveur = s.hote;
        p.motPasse = s.motPasse;
    }
    // The cases take the one copy in turns, embedded and through the server:
    // two engines, each taking the file for its process alone. The one of the
    // case before must have let it go.
    const QString tenu = LibererFichierBase(fichier_);
    if (!tenu.isEmpty()) return tenu;
    for (const char* nom : {"PosteA", "PosteB"}) {
        const QSqlError erreur = OuvrirConnexion(nom, p);
        if (erreur.isValid()) return erreur.text();
    }
    return {};
}

void TestAttenteVerrous::delaiDesTransactions_data() {
    QTest::addColumn<bool>("serveur");
    QTest::addColumn<bool>("explicite");
    QTest::addColumn<bool>("sansAttente"); // inside SansAttenteVerrous: the engine's 0, no wait
    QTest::newRow("embedded, a save's transaction") << false << true << false;
    QTest::newRow("embedded, a single statement") << false << false << false;
    QTest::newRow("server, a save's transaction") << true << true << false;
    QTest::newRow("server, a single statement") << true << false << false;
    QTest::newRow("embedded, a save's transaction, no more wait") << false << true << true;
    QTest::newRow("server, a single statement, no more wait") << true << false << true;
}

void TestAttenteVerrous::delaiDesTransactions() {
    QFETCH(bool, serveur);
    QFETCH(bool, explicite);
    QFETCH(bool, sansAttente);
    const QString refus = ouvrir(serveur);
    if (refus == sansServeur) QSKIP(qPrintable(refus));
    QVERIFY2(refus.isEmpty(), qPrintable(refus));
    const QSqlDatabase db = QSqlDatabase::database("PosteA");
    {
        std::optional<SansAttenteVerrous> aucuneAttente;
        if (sansAttente) aucuneAttente.emplace();
        std::optional<TransactionSql> transaction;
        if (explicite) {
            transaction.emplace(db);
            QVERIFY(transaction->ouverte());
        }
        QCOMPARE(DelaiTransactionCourante(db), sansAttente ? 0 : 2);
    }
    // Out of it, transactions wait again.
    QCOMPARE(DelaiTransactionCourante(db), 2);
}

void TestAttenteVerrous::ecritureRefusee_data() {
    QTest::addColumn<bool>("serveur");
    QTest::addColumn<bool>("explicite");
    QTest::newRow("embedded, in a save's transaction") << false << true;
    QTest::newRow("embedded, a statement on its own") << false << false;
    QTest::newRow("server, in a save's transaction") << true << true;
    QTest::newRow("server, a statement on its own") << true << false;
}

void TestAttenteVerrous::ecritureRefusee() {
    QFETCH(bool, serveur);
    QFETCH(bool, explicite);
    const QString refus = ouvrir(serveur);
    if (refus == sansServeur) QSKIP(qPrintable(refus));
    QVERIFY2(refus.isEmpty(), qPrintable(refus));
    QSqlDatabase a = QSqlDatabase::database("PosteA");
    const QSqlDatabase b = QSqlDatabase::database("PosteB");
    const QString changer = QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = rcUniteDist");
    const auto ecrire = [&] {
        std::optional<TransactionSql> transaction;
        if (explicite) transaction.emplace(b);
        ExecuterSql(b, changer);
        if (transaction && !transaction->valider()) throw ErreurSql(transaction->erreur());
    };

    // The other workstation holds the row, its change not committed.
    QVERIFY(a.transaction());
    QVERIFY(QSqlQuery(a).exec(changer));
    std::optional<QSqlError> tenu;
    try {
        ecrire();
    } catch (const ErreurSql& e) {
        // The engine words it as a conflict; the other transaction, still
        // under way, tells it apart.
        QVERIFY2(EstConflit(e.erreur), qPrintable(e.erreur.text()));
        tenu = AttenteDepassee(b, e.erreur);
    }
    QVERIFY(tenu);
    QVERIFY(EstAttenteVerrouDepassee(*tenu));
    QVERIFY(!EstConnexionPerdue(*tenu));
    QCOMPARE(TexteErreurSql(*tenu, "ANG"), tenuAnglais);
    // Once the other has finished, the same write goes through.
    QVERIFY(a.rollback());
    ecrire();
}

void TestAttenteVerrous::conflitSansAttente() {
    const QString refus = ouvrir(false);
    QVERIFY2(refus.isEmpty(), qPrintable(refus));
    QSqlDatabase a = QSqlDatabase::database("PosteA");
    const QSqlDatabase b = QSqlDatabase::database("PosteB");
    const QString changer = QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = rcUniteDist");
    // This workstation's transaction began before the other committed its
    // change: a real conflict, which a new transaction gets past.
    TransactionSql transaction(b);
    QVERIFY(transaction.ouverte());
    ValeurSql(b, "SELECT COUNT(*) FROM ReglesCompil");
    QVERIFY(QSqlQuery(a).exec(changer));
    QSqlError conflit;
    try {
        ExecuterSql(b, changer);
    } catch (const ErreurSql& e) {
        conflit = e.erreur;
    }
    transaction.annuler();
    QVERIFY2(EstConflit(conflit), qPrintable(conflit.text()));
    QVERIFY(!AttenteDepassee(b, conflit));
}

QTEST_MAIN(TestAttenteVerrous)
#include "TestAttenteVerrous.moc"
