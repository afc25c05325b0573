/*
 * Runs the backup and restore commands on throwaway Firebird databases and checks what they leave
 * behind: files, rows, messages, connections and calls to outside tools. The usual test builds a
 * Banc, opens its copy of the test database, scripts the dialog's answer, calls the command, then
 * compares the recorded messages and process calls with what is expected. Rows are read from a
 * table the bench creates, file identity from an inode or a hash, and the lock state from the
 * header on disk. Tests that need a server skip when none is available. A completed restore leaves
 * the application's connection closed, so rows are read again only after a new opening.
 */
#include "AutrePosteDeTest.h"
#include "BaseDeTest.h"
#include "FauxServices.h"
#include "ServeurArretable.h"
#include "app/Sauvegarde.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/IdentiteBase.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "ui/DonneesEssai.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <vector>

// Both enums travel through Qt Test data tables (addColumn and QFETCH), which store values as
// QVariant and need the types declared. The macro has to stand outside the anonymous namespace
// because it specialises a Qt template.
Q_DECLARE_METATYPE(EchecSauvegarde)
Q_DECLARE_METATYPE(EchecRestauration)

namespace {

// Compared character for character with the filter the dialog was given, so the missing space
// before the parenthesis counts.
const QString filtreFrancais = QStringLiteral("Copie de bases de données(*.gbk)|*.gbk");
// Handed to the command in place of the clock, which makes the proposed names predictable. Day 13
// cannot be taken for a month, and 2:45 shows that the hour is padded: 0245.
const QDateTime moment(QDate(2026, 12, 13), QTime(2, 45));

// Returns a bool so that it fits inside QVERIFY, and logs the statement with the engine's error,
// since QVERIFY alone would only print the expression. No transaction is opened, so each statement
// is committed on its own and other connections can see it.
bool Executer(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

// The rows of the test's own table, in key order.
QStringList Noms(const QSqlDatabase& db) {
    QSqlQuery q(db);
    QStringList noms;
    // A failed query gives its error text as the only row, so the comparison in the calling test
    // fails and shows the reason.
    if (!q.exec(QStringLiteral("SELECT NOM FROM ESSAI_SAUVEGARDE ORDER BY ID")))
        return {q.lastError().text()};
    while (q.next())
        noms << q.value(0).toString();
    return noms;
}

// The stamp a restore moves (core/IdentiteBase.h).
qint64 Cachet(const QSqlDatabase& db) {
    QSqlQuery q(db);
    // An increment of 0 reads the generator without moving it, and RDB$DATABASE is used because it
    // holds exactly one row. A failure gives -1, which a test can tell from a real stamp by
    // checking for a value above 0.
    if (!q.exec("SELECT GEN_ID(GEN_IDENTITE_BASE, 0) FROM RDB$DATABASE") || !q.next()) return -1;
    return q.value(0).toLongLong();
}

// The file is hashed from the device, without being loaded whole. An unreadable or missing file
// gives an empty array, so two missing files compare as equal; databaseFileNotReachable relies on
// this when there is no other database.
QByteArray Empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// The file behind a name: a database replaced by a rename gets another one.
quint64 Inode(const QString& chemin) {
    struct stat etat {};
    // A failed stat gives 0, so a file that has vanished also differs from an inode noted earlier.
    // Writing into the same file keeps the number, which is why content is checked separately, by
    // rows or by hash.
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_ino : 0;
}

// Looks directly inside the folder, not in its subfolders, and returns bare names. A folder that
// does not exist gives an empty list as well.
QStringList FichiersTemporaires(const QString& dossier) {
    return QDir(dossier).entryList({QStringLiteral("*.tmp")}, QDir::Files);
}

// Replaces the whole content, since WriteOnly truncates, and the destructor of f flushes and
// closes the file before the caller goes on. The function returns void because QVERIFY leaves with
// a plain return; that return ends this helper and not the test, though the failure is recorded.
void Ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// A copy of the test database, open as the context's connection, with a small
// table of its own that the tests change and read back.
struct Banc {
    // Declared first so that it is destroyed last: the destructor body closes the connections
    // while the database files still exist, and the folder is deleted after that.
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;
    DialogueScripte dialogue;
    LanceurProcessusQt reel;
    // Records each program call in appels. It passes the call on to reel, which starts the real
    // tool, unless the test has queued an answer in reponses.
    LanceurEnregistreur lanceur;
    // Full path of the database copy; empty until ouvrir or ouvrirParServeur has run.
    QString base;

    // The language code decides the message texts and the proposed names, so tests that compare
    // texts choose it here.
    explicit Banc(const QString& code = QStringLiteral("FRA")) {
        contexte.CodeLangue = code;
        contexte.TitreApplication = QStringLiteral("Rovantis");
        // The context and the launcher keep pointers to members of this same object, so a Banc has
        // to stay where it was built.
        contexte.Messages = &messages;
        lanceur.reel = &reel;
    }
    ~Banc() {
        // Goes over every connection registered with Qt, not only the context's, so a test that
        // stops early on a failed check does not leave "poste2" or another name to the next one.
        // connectionNames returns its own list, which the closings do not disturb.
        for (const QString& nom : QSqlDatabase::connectionNames())
            FermerConnexion(nom);
    }

    // Has to succeed before db() or base is used. The chain stops at the first statement that
    // fails. The accent in the second row also shows whether text keeps its characters through a
    // backup and a restore.
    bool ouvrir() {
        base = CopierBaseDeTest(dossier);
        if (!OuvrirBaseDeTest(contexte, base)) return false;
        const QSqlDatabase db = contexte.ConnexionDBase();
        return Executer(db,
                        "CREATE TABLE ESSAI_SAUVEGARDE (ID INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(40))") &&
               Executer(db, "INSERT INTO ESSAI_SAUVEGARDE VALUES (1, 'premier')") &&
               Executer(db, "INSERT INTO ESSAI_SAUVEGARDE VALUES (2, 'deuxième')");
    }
    // Opens whatever file now lies at base, without creating the table again. After a restore this
    // is how a test sees the rows that came back.
    bool rouvrir() { return OuvrirBaseDeTest(contexte, base); }

    // The same through the private test server, as a workstation configured
    // for it opens the database.
    ServeurDeTest serveur;
    // Holds good only after ouvrirParServeur has set serveur and base. The driver keeps its
    // default; tests that want a failure change the driver or the file in the returned value.
    ParametresConnexion parServeur() const {
        ParametresConnexion p;
        p.serveur = serveur.hote;
        p.fichier = base;
        p.motPasse = serveur.motPasse;
        return p;
    }
    bool ouvrirParServeur(const ServeurDeTest& s) {
        serveur = s;
        base = CopierBaseDeTest(dossier);
        if (base.isEmpty()) return false;
        // The command reads the server, folder and password from the context, while the connection
        // below takes them from parServeur; both have to describe the same database.
        contexte.ConfigPosteCourant.NomServeur = serveur.hote;
        contexte.CheminDBaseActif = dossier.path();
        contexte.MotPasseSYSDBA = serveur.motPasse;
        // The opening returns an error object, so isValid() being true means that it failed, hence
        // the return of false.
        if (OuvrirConnexion(contexte.NomConnexion, parServeur()).isValid()) return false;
        const QSqlDatabase db = contexte.ConnexionDBase();
        return Executer(db,
                        "CREATE TABLE ESSAI_SAUVEGARDE (ID INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(40))") &&
               Executer(db, "INSERT INTO ESSAI_SAUVEGARDE VALUES (1, 'premier')") &&
               Executer(db, "INSERT INTO ESSAI_SAUVEGARDE VALUES (2, 'deuxième')");
    }
    // Another connection through the server, as another workstation's (or,
    // named "DataEnvironment1", this application's reports').
    bool connecter(const QString& nom) { return !OuvrirConnexion(nom, parServeur()).isValid(); }

    // Gives a handle on the context's connection, whether open or closed. Tests use isOpen() on it
    // to see whether a command closed the connection or opened it again.
    QSqlDatabase db() const { return contexte.ConnexionDBase(); }

    // A backup made by the command, as a user would make it.
    QString sauvegarder() {
        // The name already carries the extension, so the answer given to the dialog is also the
        // path of the file returned below.
        dialogue.reponse = dossier.filePath(QStringLiteral("copie.gbk"));
        const auto r = CommandeSauvegarde(contexte, dialogue, moment);
        // Forgets what the backup itself showed and started, so that a test counts only what its
        // restore does. The filters seen by the dialog are not cleared here; a test that counts
        // them clears them itself.
        messages.montres.clear();
        lanceur.appels.clear();
        // An empty string means that the backup was cancelled or failed, and callers check for it
        // before they go on.
        return r && r->reussie() ? dialogue.reponse : QString();
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data first, to supply the
// rows of the test it is named after. Tests that need a database make their own, so none depends
// on another having run before it.
class TestSauvegarde : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot once ahead of the others, so the preparation is done before the
    // first database connection opens.
    void initTestCase() { PreparerVerrouFirebird(); }

    // Most codes give the year first without separators, "VIE" gives the day first with
    // underscores, and "SER" changes the leading word. "LA2" and an unknown code give no name at
    // all, which leaves the field of the dialog blank.
    void proposedNames_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nom");
        QTest::newRow("FRA") << "FRA"
                             << "Rovantis_202612130245";
        QTest::newRow("ALB") << "ALB"
                             << "Rovantis_202612130245";
        QTest::newRow("SER") << "SER"
                             << "Kelvaro_202612130245";
        QTest::newRow("VIE") << "VIE"
                             << "Rovantis_13_12_2026_0245";
        QTest::newRow("LA2") << "LA2"
                             << "";
        QTest::newRow("unknown") << "XYZ"
                                 << "";
    }
    void proposedNames() {
        QFETCH(QString, code);
        QFETCH(QString, nom);
        QCOMPARE(NomSauvegardePropose(code, moment), nom);
        // A second moment shows that the time is really used: 23:05 has to end each name with
        // 2305, on a 24-hour clock and with the minute padded. For a code without a name, the last
        // four characters of an empty string are empty too.
        QCOMPARE(NomSauvegardePropose(code, QDateTime(QDate(2026, 1, 2), QTime(23, 5))).right(4),
                 QString(nom.isEmpty() ? "" : "2305"));
    }

    // Backup, a change, restore: the rows of the moment of the backup come back;
    // a row written while the copy ran stays in the database but not in the copy.
    void backupChangeRestore() {
        Banc banc;
        QVERIFY(banc.ouvrir());
        int nbRegles = -1;
        {
            // Kept in a block of its own so that the query is gone before the restore closes the
            // connection it runs on.
            QSqlQuery regles(banc.db());
            QVERIFY(regles.exec("SELECT COUNT(*) FROM ReglesCompil") && regles.next());
            nbRegles = regles.value(0).toInt();
        }

        QVERIFY(QDir(banc.dossier.path()).mkdir("sauvegardes"));
        // Given without an extension: the command has to add .gbk, which the path checked further
        // down takes into account.
        banc.dialogue.reponse = banc.dossier.filePath("sauvegardes/Rovantis_202612130245");
        bool ecritPendantCopie = false;
        qint64 dernier = -1, total = 0;
        // Called by the command as the copy advances. The first call inserts row 3 on the
        // application's own connection while the database is locked; the flag is set only if that
        // insert worked. The last values are kept to check that the final call reports the whole
        // size.
        const auto progression = [&](qint64 copies, qint64 taille) {
            if (!ecritPendantCopie)
                ecritPendantCopie = Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'pendant')");
            dernier = copies;
            total = taille;
        };
        const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment, progression);
        QVERIFY(r.has_value());
        QVERIFY2(r->reussie(), qPrintable(r->detail + r->detailDeverrou));
        QVERIFY(ecritPendantCopie);
        // The last progress call has to announce the end: bytes copied equal to the total.
        QCOMPARE(dernier, total);
        QCOMPARE(banc.dialogue.nomsProposes, QStringList{"Rovantis_202612130245"});
        QCOMPARE(banc.dialogue.filtresVus, QStringList{filtreFrancais});
        QVERIFY(banc.lanceur.appels.isEmpty()); // locked on the application's own connection

        const QString copie = banc.dialogue.reponse + ".gbk";
        QVERIFY(QFile::exists(copie));
        // The file was copied while the database was locked, so the lock mark is in its header
        // too, whereas the database's own mark is gone after the unlock. This mark in the copy is
        // what makes the restore run the fix-up step.
        QVERIFY(LireEnTeteFirebird(copie).copieVerrouillee);
        QVERIFY(!LireEnTeteFirebird(banc.base).copieVerrouillee);
        QVERIFY(FichiersTemporaires(banc.dossier.filePath("sauvegardes")).isEmpty());
        QCOMPARE(banc.messages.montres.size(), 1);
        QCOMPARE(banc.messages.montres.first().icone, IconeMessage::Information);
        QVERIFY(banc.messages.montres.first().texte.contains(copie));
        // Row 3 went to Firebird's change file during the lock; finding it here shows that the
        // unlock merged that file back into the database.
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième", "pendant"}));

        // A deleted row, a changed row and an emptied application table are three kinds of change
        // that the restore has to undo.
        QVERIFY(Executer(banc.db(), "DELETE FROM ESSAI_SAUVEGARDE WHERE ID = 1"));
        QVERIFY(Executer(banc.db(), "UPDATE ESSAI_SAUVEGARDE SET NOM = 'changé' WHERE ID = 2"));
        QVERIFY(Executer(banc.db(), "DELETE FROM ReglesCompil"));
        // Read just before the restore, to be compared with the stamp of the restored database.
        // The check for a value above 0 rules out the -1 of a failed read.
        const qint64 cachet = Cachet(banc.db());
        QVERIFY(cachet > 0);

        // Cleared so that the counts below cover the restore alone.
        banc.messages.montres.clear();
        banc.dialogue.filtresVus.clear();
        banc.dialogue.reponse = copie;
        bool fenetresFermees = false;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [&] { fenetresFermees = true; });
        QCOMPARE(issue, IssueRestauration::Reussie);
        QVERIFY(fenetresFermees);
        // After a successful restore the connection stays closed, because the program is about to
        // end; the test opens the database again itself.
        QVERIFY(!banc.db().isOpen());
        QCOMPARE(banc.dialogue.filtresVus, QStringList{filtreFrancais});
        QCOMPARE(banc.messages.montres.size(), 2);
        QCOMPARE(banc.messages.montres.first().texte,
                 QString("Vous devrez redémarrer le logiciel après la restauration."));
        QCOMPARE(banc.messages.montres.first().titre, QString("Rovantis"));
        QCOMPARE(banc.messages.montres.at(1).texte,
                 "La base de données a été restaurée à partir du fichier " + copie +
                     ". Le logiciel va se terminer; relancez-le pour ouvrir la base de données restaurée.");
        QCOMPARE(banc.messages.montres.at(1).icone, IconeMessage::Information);
        // Fixed up, then read through by the engine, both on the copy beside the database.
        QCOMPARE(banc.lanceur.appels.size(), 2);
        // The first call is the fix-up of nbackup, which clears the lock mark in the copy; the
        // second is the full validation by gfix. The order matters, since the engine has to read a
        // copy that is no longer marked as locked.
        QCOMPARE(banc.lanceur.appels.at(0).arguments.first(), QString("-F"));
        QCOMPARE(banc.lanceur.appels.at(1).arguments.mid(0, 2), (QStringList{"-v", "-full"}));
        // Both tools have to work on one and the same file, and that file must not be the live
        // database, which stays untouched until the check has passed.
        QCOMPARE(banc.lanceur.appels.at(0).arguments.last(), banc.lanceur.appels.at(1).arguments.last());
        QVERIFY(banc.lanceur.appels.at(1).arguments.last() != banc.base);
        QVERIFY(!LireEnTeteFirebird(banc.base).copieVerrouillee);
        // Neither the prepared copy, the replaced database nor a change file may remain. The
        // backup does not appear because it lies in the subfolder, and QDir::Files lists no
        // folders.
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name), QStringList{"ROVANTIS.FDB"});

        QVERIFY(banc.rouvrir());
        // Before the restore the table held 2 'changé' and 3 'pendant'; now row 1 is back, row 2
        // has its old text and row 3 is gone.
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
        // The copy's stamp was the database's: the restored one has another.
        QVERIFY(Cachet(banc.db()) > cachet);
        QSqlQuery reglesApres(banc.db());
        QVERIFY(reglesApres.exec("SELECT COUNT(*) FROM ReglesCompil") && reglesApres.next());
        QCOMPARE(reglesApres.value(0).toInt(), nbRegles);
        // A restored database still marked as locked or shut down could show its rows and yet not
        // work normally, so a write is tried as well.
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (4, 'après')"));
    }

    void cancelledDialogsTouchNothing() {
        Banc banc;
        QVERIFY(banc.ouvrir());
        // No answer was scripted, so the dialog comes back as cancelled. The backup then returns
        // no result at all, which differs from a result that reports a failure.
        QVERIFY(!CommandeSauvegarde(banc.contexte, banc.dialogue, moment).has_value());
        QCOMPARE(
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [] { QFAIL("windows closed"); }),
            IssueRestauration::Annulee);
        QVERIFY(banc.lanceur.appels.isEmpty());
        QVERIFY(banc.messages.montres.isEmpty());
        QVERIFY(banc.db().isOpen());
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name), QStringList{"ROVANTIS.FDB"});
    }

    // "LA2": no proposed name and no filter of its own (the last one stays),
    // no message; a confirmed name still gets its backup.
    void silentLanguageStillBacksUp() {
        Banc banc(QStringLiteral("LA2"));
        QVERIFY(banc.ouvrir());
        // Stands for the filter that an earlier dialog left in place; the command must not replace
        // it with an empty one.
        banc.dialogue.fixerFiltre(QStringLiteral("Database backup(*.gbk)|*.gbk"));
        banc.dialogue.reponse = banc.dossier.filePath("muet.gbk");
        const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment);
        QVERIFY(r && r->reussie());
        // The dialog was opened once, with an empty proposal: the list holds one empty string and
        // is not itself empty.
        QCOMPARE(banc.dialogue.nomsProposes, QStringList{QString()});
        QCOMPARE(banc.dialogue.filtresVus, QStringList{"Database backup(*.gbk)|*.gbk"});
        // For this language even the success message is left out, so the result and the file are
        // the only signs of the backup.
        QVERIFY(banc.messages.montres.isEmpty());
        QVERIFY(LireEnTeteFirebird(banc.dialogue.reponse).copieVerrouillee);
    }

    // Every failing step is reported, and the database stays as it was: unlocked,
    // its rows in place, no copy or half copy left behind.
    void backupFailures_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<EchecSauvegarde>("echec");
        // Only the beginning is compared, since the rest holds a path or the engine's reason.
        QTest::addColumn<QString>("debutMessage");
        QTest::newRow("missing folder")
            << "dossier" << EchecSauvegarde::Copie << "La copie de la base de données dans le fichier";
        QTest::newRow("lock refused")
            << "verrou" << EchecSauvegarde::Verrou << "La base de données n'a pas pu être verrouillée";
        QTest::newRow("target is the database") << "base" << EchecSauvegarde::CibleInterdite << "Le fichier ";
        QTest::newRow("target is the change file")
            << "delta" << EchecSauvegarde::CibleInterdite << "Le fichier ";
        // The copy itself worked, so the failure code is Aucun, and yet reussie() has to be false:
        // a backup counts as successful only when the database was unlocked as well.
        QTest::newRow("unlock fails")
            << "deverrou" << EchecSauvegarde::Aucun << "La base de données n'a pas pu être déverrouillée";
    }
    void backupFailures() {
        QFETCH(QString, cas);
        QFETCH(EchecSauvegarde, echec);
        QFETCH(QString, debutMessage);
        Banc banc;
        QVERIFY(banc.ouvrir());
        QString cible = banc.dossier.filePath("copie.gbk");
        Progression progression;
        if (cas == "dossier") cible = banc.dossier.filePath("absent/copie.gbk");
        if (cas == "base") cible = banc.base;
        // This is the file in which Firebird keeps the changes made while the database is locked,
        // so a copy written there would collide with it.
        if (cas == "delta") cible = banc.base + ".delta";
        // With the connection closed, the statement that takes the lock cannot run, and the
        // command fails at its first step.
        if (cas == "verrou") FermerBaseDeTest(banc.contexte);
        // Someone else ends the lock once the copy is done: the command's own unlock then fails.
        if (cas == "deverrou")
            progression = [&](qint64 copies, qint64 total) {
                // The progress call in which both numbers agree comes before the command's unlock,
                // which leaves room for this statement in between.
                if (copies == total) QVERIFY(Executer(banc.db(), "ALTER DATABASE END BACKUP"));
            };
        banc.dialogue.reponse = cible;

        const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment, progression);
        QVERIFY(r.has_value());
        QVERIFY(!r->reussie());
        QCOMPARE(r->echec, echec);
        QCOMPARE(banc.messages.montres.size(), 1);
        QVERIFY2(banc.messages.montres.first().texte.startsWith(debutMessage),
                 qPrintable(banc.messages.montres.first().texte));
        // A forbidden target is a choice the user can correct, so it gets a warning; the failures
        // of an actual step are shown as errors.
        QCOMPARE(banc.messages.montres.first().icone, echec == EchecSauvegarde::CibleInterdite
                                                          ? IconeMessage::Avertissement
                                                          : IconeMessage::Erreur);
        // A connection closed is told in the interface language, not in Qt's words or English.
        if (cas == "verrou")
            QVERIFY2(banc.messages.montres.first().texte.endsWith(
                         "\n\nLa connexion à la base de données est fermée."),
                     qPrintable(banc.messages.montres.first().texte));
        // Left out for the unlock case, where the copy was already finished when the failure came.
        if (cas != "deverrou") QVERIFY(!QFile::exists(banc.dossier.filePath("copie.gbk")));
        // No change file may remain: its presence would mean that the database is still locked or
        // that its changes were not merged.
        QVERIFY(!QFile::exists(banc.base + ".delta"));
        QVERIFY(FichiersTemporaires(banc.dossier.path()).isEmpty());

        // The lock case closed the connection itself, so it is opened again before the rows are
        // read.
        if (!banc.db().isOpen()) QVERIFY(banc.rouvrir());
        QVERIFY(!LireEnTeteFirebird(banc.base).copieVerrouillee);
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'encore')"));
    }

    // When the file at the database's path is not the database just locked (the
    // folder is on the server, or this machine has another database under that
    // name), nothing is copied, the server message is shown and the lock released.
    void databaseFileNotReachable_data() {
        QTest::addColumn<bool>("autreBase");
        QTest::newRow("folder not on this machine") << false;
        QTest::newRow("another database under the same path") << true;
    }
    void databaseFileNotReachable() {
        QFETCH(bool, autreBase);
        Banc banc;
        QVERIFY(banc.ouvrir());
        QTemporaryDir ailleurs;
        // Changed only after the opening: the connection goes on with the bench's database while
        // the command looks for the file in this other folder.
        banc.contexte.CheminDBaseActif = QStringLiteral("/nonexistent/Base");
        // Here a perfectly valid database lies at the expected path, so finding a Firebird file
        // there is not enough; the command has to notice that it is not the one it locked.
        if (autreBase) {
            QVERIFY(!CopierBaseInitiale(ailleurs).isEmpty());
            banc.contexte.CheminDBaseActif = ailleurs.path();
        }
        // Without another database the file does not exist and both hashes are empty, so the
        // comparison below only says something in the second case.
        const QByteArray autreAvant = Empreinte(CheminFichierBase(ailleurs.path()));
        banc.dialogue.reponse = banc.dossier.filePath("copie.gbk");
        const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment);
        QVERIFY(r.has_value());
        QCOMPARE(r->echec, EchecSauvegarde::BaseInaccessible);
        // The mismatch is found with the lock already taken, so the result has to say that it was
        // released.
        QVERIFY(r->deverrouillee);
        QCOMPARE(banc.messages.montres.size(), 1);
        QCOMPARE(
            banc.messages.montres.first().texte,
            QString("Le serveur de données configuré actuellement n'est pas ''(local)''.  Pour effectuer une "
                    "sauvegarde de la base de données sur le serveur, vous devez le faire à partir de "
                    "celui-ci."));
        QCOMPARE(banc.messages.montres.first().titre, QString("Rovantis"));
        QVERIFY(!QFile::exists(banc.dialogue.reponse));
        QVERIFY(!LireEnTeteFirebird(banc.base).copieVerrouillee);
        QCOMPARE(Empreinte(CheminFichierBase(ailleurs.path())), autreAvant);
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
    }

    // The server form end to end, on the private test server: the lock goes
    // through the server connection, and the copy restores into a working database.
    void serverBackup() {
        const ServeurDeTest serveur = ServeurFirebirdDeTest();
        if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
        Banc banc;
        const QString fichier = CopierBaseDeTest(banc.dossier);
        QVERIFY(!fichier.isEmpty());
        banc.contexte.ConfigPosteCourant.NomServeur = serveur.hote;
        banc.contexte.CheminDBaseActif = banc.dossier.path();
        banc.contexte.MotPasseSYSDBA = serveur.motPasse;
        ParametresConnexion p;
        p.serveur = serveur.hote;
        p.fichier = fichier;
        p.motPasse = serveur.motPasse;
        // Opened under the context's own connection name, so that the command finds this server
        // connection when it asks the context for one.
        QVERIFY(!OuvrirConnexion(banc.contexte.NomConnexion, p).isValid());
        QVERIFY(Executer(banc.db(), "CREATE TABLE ESSAI_SAUVEGARDE (ID INTEGER NOT NULL PRIMARY KEY, NOM "
                                    "VARCHAR(40))"));
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (1, 'serveur')"));

        banc.dialogue.reponse = banc.dossier.filePath("serveur.gbk");
        const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment);
        QVERIFY2(r && r->reussie(), qPrintable(r ? r->detail + r->detailDeverrou : QString()));
        QVERIFY(LireEnTeteFirebird(banc.dialogue.reponse).copieVerrouillee);
        QVERIFY(!LireEnTeteFirebird(fichier).copieVerrouillee);
        QCOMPARE(Noms(banc.db()), QStringList{"serveur"});
        FermerBaseDeTest(banc.contexte);

        // An empty folder: the restore has to work where no database stood before, and not only as
        // a replacement.
        QTemporaryDir ailleurs;
        const QString restauree = CheminFichierBase(ailleurs.path());
        const ResultatRestauration rr = RemplacerBase(banc.dialogue.reponse, restauree, banc.lanceur);
        QVERIFY2(rr.reussie(), qPrintable(rr.detail));
        // A context of its own opens the restored file directly, without the server, so the check
        // does not depend on the settings of the bench.
        Contexte lecteur;
        QVERIFY(OuvrirBaseDeTest(lecteur, restauree));
        QCOMPARE(Noms(lecteur.ConnexionDBase()), QStringList{"serveur"});
        // The second folder was declared after the bench and is therefore deleted before it. The
        // connection on its file is closed here and not left to the destructor of the bench.
        FermerBaseDeTest(lecteur);
    }

    // The server stops under a workstation whose connection was open. A
    // backup asked meanwhile says, once a press, that the server cannot be
    // reached (not that the lock failed, nor Qt's words for a closed
    // connection), writes nothing, and leaves the database out of backup
    // mode. Once the server is back, the next backup works on the same
    // connection, which the test does not open again: also when it is the
    // first statement after the server's return.
    void backupThroughServerOutage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pressions"); // backups asked while the server is away
        QTest::addColumn<bool>("coupe");    // the server killed rather than stopped
        QTest::newRow("FRA, two presses during the outage") << "FRA" << 2 << false;
        QTest::newRow("ANG, one press, the server's machine gone") << "ANG" << 1 << true;
        QTest::newRow("FRA, first statement after the return") << "FRA" << 0 << false;
        QTest::newRow("VIE, first statement after the return, machine gone") << "VIE" << 0 << true;
    }
    void backupThroughServerOutage() {
        QFETCH(QString, code);
        QFETCH(int, pressions);
        QFETCH(bool, coupe);
        // This test uses a server of its own, since it stops it or kills it, which would disturb
        // tests that work on the common one.
        ServeurArretable serveur;
        if (!serveur.demarrer()) QSKIP(qPrintable(serveur.raison()));
        // Puts the settings of this server in the form the bench expects, so that the same opening
        // method serves both kinds of server.
        ServeurDeTest parametres;
        parametres.disponible = true;
        parametres.hote = serveur.hote();
        parametres.motPasse = serveur.motPasse();
        Banc banc(code);
        QVERIFY(banc.ouvrirParServeur(parametres));
        // Shows that the connection works before the outage, so that a later failure can only come
        // from the server going away.
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));

        QVERIFY(coupe ? serveur.couper() : serveur.arreter());
        for (int n = 0; n < pressions; ++n) {
            // Each press has its own target, pendant0.gbk then pendant1.gbk, so that each attempt
            // can be checked for leaving no file.
            const QString cible = banc.dossier.filePath(QStringLiteral("pendant%1.gbk").arg(n));
            banc.dialogue.reponse = cible;
            const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment);
            QVERIFY(r.has_value());
            QVERIFY(!r->reussie());
            QCOMPARE(banc.messages.montres.size(), 1);
            // Taking the message out empties the list again. The next press then has to give
            // exactly one message of its own, and the check after the outage starts from an empty
            // list.
            const Message m = banc.messages.montres.takeFirst();
            VerifierMessageServeur(m, code);
            // The checks inside the helper return only from the helper, so the test has to stop
            // here by itself when one of them failed.
            if (QTest::currentTestFailed()) return;
            QVERIFY2(!m.texte.contains(QLatin1String("not open")), qPrintable(m.texte));
            // The words a message about a failed lock would contain in English, French or
            // Vietnamese; all three are looked for whatever the language of the row.
            QVERIFY2(!m.texte.contains(QLatin1String("lock")) &&
                         !m.texte.contains(QLatin1String("verrouill")) &&
                         !m.texte.contains(QLatin1String("khoa")),
                     qPrintable(m.texte));
            QVERIFY(!QFile::exists(cible));
            QVERIFY(FichiersTemporaires(banc.dossier.path()).isEmpty());
        }

        QVERIFY(serveur.redemarrer());
        // Nothing was half done: neither the header nor the engine says backup mode.
        QVERIFY(!LireEnTeteFirebird(banc.base).copieVerrouillee);
        QVERIFY(!QFile::exists(banc.base + ".delta"));
        // A second connection is used for this check so that the broken one stays unused: its
        // first statement has to be the one the backup sends.
        QVERIFY(banc.connecter(QStringLiteral("Controle")));
        {
            // The false keeps Qt from opening the connection by itself. The block ends the query
            // before the connection under it is closed.
            QSqlQuery etat(QSqlDatabase::database(QStringLiteral("Controle"), false));
            QVERIFY(etat.exec("SELECT MON$BACKUP_STATE FROM MON$DATABASE") && etat.next());
            // In Firebird's monitoring table 0 is the normal state, in which the database is not
            // in backup mode.
            QCOMPARE(etat.value(0).toInt(), 0);
        }
        FermerConnexion(QStringLiteral("Controle"));

        // The next backup, on the connection the outage broke.
        const QString copie = banc.dossier.filePath(QStringLiteral("apres.gbk"));
        banc.dialogue.reponse = copie;
        const auto r = CommandeSauvegarde(banc.contexte, banc.dialogue, moment);
        QVERIFY(r.has_value());
        QVERIFY2(r->reussie(), qPrintable(r->detail + r->detailDeverrou));
        // Only the success message may appear: a connection that was repaired on the way is not
        // reported to the user.
        QCOMPARE(banc.messages.montres.size(), 1);
        QCOMPARE(banc.messages.montres.first().icone, IconeMessage::Information);
        QVERIFY(banc.messages.montres.first().texte.contains(copie));
        QVERIFY(LireEnTeteFirebird(copie).copieVerrouillee);
        QVERIFY(!LireEnTeteFirebird(banc.base).copieVerrouillee);
        QVERIFY(FichiersTemporaires(banc.dossier.path()).isEmpty());
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après')"));
    }

    // Through a server, other workstations still connected stop the restore
    // before the file is even asked for, the message naming each workstation
    // (a program on a machine, however many connections it holds) by what
    // the server tells of it; this program's own connections (the reports'
    // one, another one) are not another workstation. Nothing is touched and
    // the other workstations go on saving into the database.
    void serverRestoreRefusedWhileOthersConnected_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("postes"); // connections of each other workstation
        QTest::addColumn<QString>("texte");
        // One line of the list of workstations, where %1 takes the name of the program. The
        // expected text is the fixed part followed by such a line for each workstation, so the row
        // with {2, 1} gives two lines, not three.
        QTest::addColumn<QString>("ligne");
        QTest::newRow("FRA, one workstation, two connections")
            << "FRA" << QList<int>{2}
            << "La base de données ne peut pas être restaurée pendant que d'autres postes y sont "
               "connectés. Fermez le logiciel sur ces postes, puis recommencez la restauration. Rien n'a "
               "été restauré.\n\nPostes connectés :\n"
            << "Adresse 127.0.0.1, programme %1";
        QTest::newRow("ANG, two workstations")
            << "ANG" << QList<int>{2, 1}
            << "The database cannot be restored while other workstations are connected to it. Close the "
               "software on those workstations, then restore again. Nothing has been restored.\n\n"
               "Workstations connected:\n"
            << "Address 127.0.0.1, program %1";
        QTest::newRow("ESP, one")
            << "ESP" << QList<int>{1}
            << "La base de datos no se puede restaurar mientras otras estaciones de trabajo están "
               "conectadas a ella. Cierre el software en esas estaciones y vuelva a restaurar. No se ha "
               "restaurado nada.\n\nEstaciones conectadas:\n"
            << "Dirección 127.0.0.1, programa %1";
        QTest::newRow("SER, one")
            << "SER" << QList<int>{1}
            << "Baza podataka ne moze da se obnovi dok su druge radne stanice povezane na nju. Zatvorite "
               "program na tim radnim stanicama, pa ponovo pokrenite obnovu. Nista nije obnovljeno.\n\n"
               "Povezane radne stanice:\n"
            << "Adresa 127.0.0.1, program %1";
        QTest::newRow("ALB, one")
            << "ALB" << QList<int>{1}
            << "Databaza nuk mund të rikthehet ndërkohë që stacione të tjera pune janë të lidhura me "
               "të. Mbyllni softuerin në ato stacione, pastaj provoni rikthimin përsëri. Asgjë nuk u "
               "rikthye.\n\nStacione të lidhura:\n"
            << "Adresa 127.0.0.1, programi %1";
        QTest::newRow("VIE, one")
            << "VIE" << QList<int>{1}
            << "Khong the khoi phuc co so du lieu khi con may tram khac dang ket noi. Hay dong phan mem "
               "tren cac may do, roi khoi phuc lai. Chua co gi duoc khoi phuc.\n\nMay tram dang ket "
               "noi:\n"
            << "Dia chi 127.0.0.1, chuong trinh %1";
    }
    void serverRestoreRefusedWhileOthersConnected() {
        QFETCH(QString, code);
        QFETCH(QList<int>, postes);
        QFETCH(QString, texte);
        QFETCH(QString, ligne);
        const ServeurDeTest serveur = ServeurFirebirdDeTest();
        if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
        Banc banc(code);
        QVERIFY(banc.ouvrirParServeur(serveur));
        // The copy is made while no other workstation is connected, so that what follows concerns
        // the restore alone.
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        // The backup above also showed a filter; with the list cleared, an entry in it can only
        // come from the restore.
        banc.dialogue.filtresVus.clear();
        // These two connections belong to this very process, so they must not show up in the count
        // below.
        QVERIFY(banc.connecter("DataEnvironment1"));
        QVERIFY(banc.connecter("poste2"));
        // Held through pointers because the vector may move its elements as it grows. The
        // workstations live until the end of the test, so they are still connected while the
        // command runs.
        std::vector<std::unique_ptr<AutrePosteDeTest>> autres;
        for (const int connexions : postes) {
            autres.push_back(std::make_unique<AutrePosteDeTest>());
            QVERIFY(autres.back()->demarrer(serveur.hote, banc.base, serveur.motPasse, connexions));
        }
        QString erreur;
        // An empty optional means that the question to the server failed, with the reason in
        // erreur; an empty list means that no one else is connected.
        const std::optional<QList<PosteConnecte>> vus = AutresPostes(banc.contexte, &erreur);
        QVERIFY2(vus, qPrintable(erreur));
        QCOMPARE(vus->size(), postes.size());
        QList<int> connexions;
        for (const PosteConnecte& p : *vus) {
            QCOMPARE(p.adresse, QString("127.0.0.1"));
            QCOMPARE(p.programme, AutrePosteDeTest::programme());
            // The process number tells the other programs from this one, since they all come from
            // the same address.
            QVERIFY(p.processus > 0 && p.processus != QCoreApplication::applicationPid());
            connexions << p.connexions;
        }
        // The server need not list the workstations in the order in which they were started, so
        // both sides are sorted: {2, 1} is compared as {1, 2}.
        std::sort(connexions.begin(), connexions.end());
        std::sort(postes.begin(), postes.end());
        QCOMPARE(connexions, postes);
        const quint64 avant = Inode(banc.base);

        banc.dialogue.reponse = copie;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [] { QFAIL("windows closed"); });
        QCOMPARE(issue, IssueRestauration::Refusee);
        QCOMPARE(banc.messages.montres.size(), 1);
        QStringList lignes;
        // The test workstations all run the same program on this machine, so the expected lines
        // are identical and their order does not matter.
        for (qsizetype n = 0; n < postes.size(); ++n)
            lignes << ligne.arg(AutrePosteDeTest::programme());
        QCOMPARE(banc.messages.montres.first().texte, texte + lignes.join('\n'));
        QCOMPARE(banc.messages.montres.first().icone, IconeMessage::Avertissement);
        QVERIFY(banc.dialogue.filtresVus.isEmpty()); // no file asked for
        QVERIFY(banc.lanceur.appels.isEmpty());
        QVERIFY(banc.db().isOpen());
        QCOMPARE(Inode(banc.base), avant);
        const QSqlDatabase poste2 = QSqlDatabase::database("poste2", false);
        // The connection is used after the refusal to show that the database was neither shut down
        // nor replaced under those who work in it.
        QVERIFY(Executer(poste2, "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'poste 2')"));
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième", "poste 2"}));
    }

    // Once the other workstations have left, the restore goes through the
    // server: the database is shut down (refused, not forced, should anyone
    // be connected; logged in through the environment), the file replaced,
    // and the next connection to the server finds the restored rows and keeps
    // what it saves.
    void serverRestoreOnceAlone() {
        const ServeurDeTest serveur = ServeurFirebirdDeTest();
        if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
        Banc banc;
        QVERIFY(banc.ouvrirParServeur(serveur));
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QVERIFY(banc.connecter("DataEnvironment1"));
        QVERIFY(banc.connecter("poste2"));
        // A change made after the backup, by which the restored database can be told from the old
        // one.
        QVERIFY(Executer(QSqlDatabase::database("poste2", false),
                         "UPDATE ESSAI_SAUVEGARDE SET NOM = 'changé' WHERE ID = 2"));
        // Closed before the command runs, so that only the connections the command knows how to
        // close are still open.
        FermerConnexion("poste2");
        QString erreur;
        const std::optional<QList<PosteConnecte>> autres = AutresPostes(banc.contexte, &erreur);
        QVERIFY2(autres, qPrintable(erreur));
        // The connection named "DataEnvironment1" is still open at this point and is not counted,
        // since it belongs to this program.
        QCOMPARE(autres->size(), 0);
        const qint64 cachet = Cachet(banc.db());

        banc.dialogue.reponse = copie;
        const IssueRestauration issue = CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, {});
        QCOMPARE(issue, IssueRestauration::Reussie);
        QVERIFY(!banc.db().isOpen());
        // The command has to close this connection along with the main one, because the shutdown
        // requested below is refused while anyone is connected.
        QVERIFY(!QSqlDatabase::database("DataEnvironment1", false).isOpen());
        // The form host:path makes gfix go through the server and not open the file directly.
        const QString base = banc.serveur.hote + ':' + banc.base;
        QCOMPARE(banc.lanceur.appels.size(), 3); // fix-up, reading through, then the shutdown
        const auto& arret = banc.lanceur.appels.at(2);
        QCOMPARE(arret.programme, ProgrammeGfix());
        // The wait of 0 seconds makes gfix give up at once when someone is still connected,
        // without throwing anyone out.
        QCOMPARE(arret.arguments, (QStringList{"-shut", "full", "-attach", "0", base}));
        QCOMPARE(arret.environnement.value("ISC_USER"), QString("SYSDBA"));
        // The login goes through the environment, because a command line can be read in the
        // system's process list; the loop below checks that the password is in none of the
        // arguments.
        QCOMPARE(arret.environnement.value("ISC_PASSWORD"), serveur.motPasse);
        for (const auto& appel : banc.lanceur.appels)
            QVERIFY(!appel.arguments.join(' ').contains(serveur.motPasse));
        // The file put in place must not carry the shutdown mark, otherwise the next workstation
        // could not connect.
        QVERIFY(!LireEnTeteFirebird(banc.base).horsLigne);
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ROVANTIS.FDB", "copie.gbk"}));

        QVERIFY(banc.connecter("poste2"));
        {
            // The handle is limited to this block, so that it is gone when the connection is
            // closed right after.
            const QSqlDatabase poste2 = QSqlDatabase::database("poste2", false);
            QCOMPARE(Noms(poste2), (QStringList{"premier", "deuxième"}));
            // Moved on the check connection, once the restored file opened.
            QVERIFY(Cachet(poste2) != cachet);
            QVERIFY(Executer(poste2, "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après')"));
        }
        FermerConnexion("poste2");
        // A fresh connection reads the row that another one saved, which shows that the server
        // writes into the restored file and not into a replaced one.
        QVERIFY(banc.connecter("poste3"));
        QCOMPARE(Noms(QSqlDatabase::database("poste3", false)),
                 (QStringList{"premier", "deuxième", "après"}));
    }

    // A workstation that connects after the count (here another program,
    // while the windows close) makes the server refuse the shutdown: nothing
    // is replaced, the database stays online and what that workstation saves
    // stays in it. The message says so and names it, and the session goes on:
    // its connections, the reports' one with it, are open again on the
    // database they read.
    void serverRestoreStopsWhenSomeoneConnectsMeanwhile() {
        const ServeurDeTest serveur = ServeurFirebirdDeTest();
        if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
        Banc banc(QStringLiteral("ANG"));
        QVERIFY(banc.ouvrirParServeur(serveur));
        QVERIFY(OuvrirConnexionSecondaire(banc.contexte, "DataEnvironment1"));
        QVERIFY(RetenirIdentiteConnexions(banc.contexte));
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après la copie')"));
        const quint64 avant = Inode(banc.base);
        QStringList avis;
        // The callback refers to the local list, so it is withdrawn at the end of the test, before
        // the list goes away.
        DefinirAvisBaseRemplacee([&](const QString& nom) { avis << nom; });

        // A separate program is needed here: a further connection of this process would not count
        // as another workstation.
        QProcess isql;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert("ISC_USER", "SYSDBA");
        environnement.insert("ISC_PASSWORD", serveur.motPasse);
        isql.setProcessEnvironment(environnement);
        // Errors are joined to the normal output, so that the message of the exit code check below
        // shows both.
        isql.setProcessChannelMode(QProcess::MergedChannels);
        // Given to the command as its callback for closing the windows, which runs after the
        // workstations were counted and before the shutdown.
        const auto arrivee = [&] {
            isql.start("isql-fb", {"-q", serveur.hote + ':' + banc.base});
            QVERIFY(isql.waitForStarted());
            QString erreur;
            // The start of the program does not mean that it is connected yet, so the server is
            // asked again for up to 30 seconds. A question that fails counts as 0 workstations and
            // is simply repeated.
            QTRY_COMPARE_WITH_TIMEOUT(
                AutresPostes(banc.contexte, &erreur).value_or(QList<PosteConnecte>()).size(), 1, 30000);
        };
        banc.dialogue.reponse = copie;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, arrivee);
        QCOMPARE(issue, IssueRestauration::Refusee);
        QCOMPARE(banc.messages.montres.size(), 2); // the restart notice, then why nothing was restored
        const Message& message = banc.messages.montres.at(1);
        QCOMPARE(message.texte,
                 "Another workstation connected to the database during the restore: nothing has been "
                 "restored, and the software goes on with the database as it was. Close the software on "
                 "the other workstations, then restore again.\n\nAddress 127.0.0.1, program " +
                     QStandardPaths::findExecutable("isql-fb"));
        QCOMPARE(message.icone, IconeMessage::Avertissement);
        QVERIFY(banc.db().isOpen());
        QVERIFY(QSqlDatabase::database("DataEnvironment1", false).isOpen());
        // Read through the reports' connection, to show that it works and is not merely marked as
        // open: two rows of the bench and the one added after the copy make 3.
        QCOMPARE(ValeurSql(QSqlDatabase::database("DataEnvironment1", false),
                           "SELECT COUNT(*) FROM ESSAI_SAUVEGARDE")
                     .toInt(),
                 3);
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (5, 'ensuite')"));

        // The other workstation now saves over the connection it held throughout. The COMMIT makes
        // the row visible to others, and closing the input lets the program end.
        isql.write("INSERT INTO ESSAI_SAUVEGARDE VALUES (4, 'poste 2');\nCOMMIT;\n");
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(30000));
        QVERIFY2(isql.exitCode() == 0, isql.readAll().constData());
        QCOMPARE(Inode(banc.base), avant);
        QVERIFY(!LireEnTeteFirebird(banc.base).horsLigne);
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ROVANTIS.FDB", "copie.gbk"}));
        QVERIFY(banc.connecter("poste3"));
        // Row 5 was written before row 4, but the rows are read in key order, so 'poste 2' comes
        // ahead of 'ensuite'. A restore that had gone through would have lost all three added
        // rows.
        QCOMPARE(Noms(QSqlDatabase::database("poste3", false)),
                 (QStringList{"premier", "deuxième", "après la copie", "poste 2", "ensuite"}));
        // Lets a notice that may still be queued arrive before the list is found empty.
        QCoreApplication::processEvents();
        QCOMPARE(avis, QStringList()); // the same database: no one told otherwise
        DefinirAvisBaseRemplacee({});
    }

    // A failure once the database is shut down brings it back online, in
    // place and whole, and says what failed.
    void serverRestoreFailureBringsDatabaseBack_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<EchecRestauration>("echec");
        // Says whether the restored file had already taken the place of the database when the
        // failure came, and so whether the session may go on.
        QTest::addColumn<bool>("touchee");
        QTest::newRow("restored database does not open")
            << "ouverture" << EchecRestauration::Ouverture << true;
        QTest::newRow("the server serves another file")
            << "ailleurs" << EchecRestauration::BaseInaccessible << false;
    }
    void serverRestoreFailureBringsDatabaseBack() {
        QFETCH(QString, cas);
        QFETCH(EchecRestauration, echec);
        QFETCH(bool, touchee);
        const ServeurDeTest serveur = ServeurFirebirdDeTest();
        if (!serveur.disponible) QSKIP(qPrintable(serveur.raison));
        Banc banc;
        QVERIFY(banc.ouvrirParServeur(serveur));
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après la copie')"));
        // The install step is called here without the command around it, so the test closes the
        // connection itself; left open, it would stand in the way of the shutdown.
        FermerBaseDeTest(banc.contexte);
        QTemporaryDir ailleurs;
        ParametresConnexion parametres = banc.parServeur();
        // No driver has this name, so the connection that checks the restored database fails after
        // the file has been put in place.
        if (cas == "ouverture") parametres.pilote = QStringLiteral("QPILOTEABSENT");
        // The path names, on the server, a database other than the file here.
        if (cas == "ailleurs") parametres.fichier = CopierBaseDeTest(ailleurs);
        const quint64 avant = Inode(banc.base);

        ResultatRestauration r;
        {
            // The prepared copy lives only in this block, so that by the time the folder is listed
            // below it has no file left there.
            CopieRestauree preparee;
            QVERIFY(PreparerRestauration(copie, banc.base, banc.lanceur, preparee).reussie());
            // Forgets the fix-up and the validation, which leaves the shutdown and the return
            // online as the two calls counted below.
            banc.lanceur.appels.clear();
            r = InstallerRestauration(preparee, banc.base, parametres, banc.lanceur);
        }
        QCOMPARE(r.echec, echec);
        QCOMPARE(r.baseTouchee, touchee);                                   // whether the session may go on
        QVERIFY2(!r.detail.contains("gfix -online"), qPrintable(r.detail)); // back online without a hitch
        QCOMPARE(banc.lanceur.appels.size(), 2);
        QCOMPARE(banc.lanceur.appels.at(0).arguments.first(), QString("-shut"));
        QCOMPARE(banc.lanceur.appels.at(1).arguments,
                 (QStringList{"-online", serveur.hote + ':' + parametres.fichier}));
        // The inode is the same even when the restored file was briefly in place: the old file
        // itself was moved back, not copied again.
        QCOMPARE(Inode(banc.base), avant);
        // The server shut down the file named in the settings, which in the second case is not the
        // bench's database; that is the one that has to be online again.
        QVERIFY(!LireEnTeteFirebird(parametres.fichier).horsLigne);
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ROVANTIS.FDB", "copie.gbk"}));
        QVERIFY(banc.connecter("poste2"));
        QCOMPARE(Noms(QSqlDatabase::database("poste2", false)),
                 (QStringList{"premier", "deuxième", "après la copie"}));
        // The other database was shut down for nothing, so a connection to it is tried too.
        if (cas == "ailleurs") {
            ParametresConnexion autre = parametres;
            autre.pilote = QStringLiteral("QIBASE");
            QVERIFY(!OuvrirConnexion("poste3", autre).isValid());
        }
    }

    // A file that is not a database this engine opens is refused before anything
    // is touched: the connection stays open and the windows stay.
    void restoreRefusesOtherFiles_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("text file") << "texte";
        QTest::newRow("empty file") << "vide";
        QTest::newRow("missing file") << "absent";
        QTest::newRow("truncated database") << "tronque";
        QTest::newRow("older structure version") << "ods11";
        QTest::newRow("copied while being unlocked") << "fusion";
    }
    void restoreRefusesOtherFiles() {
        QFETCH(QString, cas);
        Banc banc;
        QVERIFY(banc.ouvrir());
        QFile base(banc.base);
        QVERIFY(base.open(QIODevice::ReadOnly));
        // The beginning of a valid database, from which the broken files below are cut.
        const QByteArray debut = base.read(200000);
        QByteArray contenu;
        if (cas == "texte") contenu = "5.2.0.104\r\nnot a database\r\n";
        // 100000 bytes are 6 pages of 16384 and 1696 bytes of a seventh, so the file does not end
        // at a page boundary.
        if (cas == "tronque") contenu = debut.left(100000);
        if (cas == "ods11" || cas == "fusion") {
            // Four whole pages, 65536 bytes, with a single header byte changed below. The length
            // is a multiple of the page size, so the changed byte is the reason for the refusal.
            contenu = debut.left(16384 * 4);
            if (cas == "ods11") contenu[18] = 11;
            if (cas == "fusion") contenu[43] = static_cast<char>(contenu[43] | 0x08);
        }
        const QString source = banc.dossier.filePath("choix.gbk");
        // The empty file is written with no content, while the missing one is not created at all;
        // both paths have to lead to the same refusal.
        if (cas != "absent") Ecrire(source, contenu);
        QVERIFY(!LireEnTeteFirebird(source).base);

        banc.dialogue.reponse = source;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [] { QFAIL("windows closed"); });
        QCOMPARE(issue, IssueRestauration::Refusee);
        QCOMPARE(banc.messages.montres.size(), 1);
        QVERIFY(
            banc.messages.montres.first().texte.startsWith("Le fichier " + source + " n'est pas une copie"));
        // The header alone settles the matter, so no outside tool is started.
        QVERIFY(banc.lanceur.appels.isEmpty());
        QVERIFY(banc.db().isOpen());
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
    }

    // A backup written by gbak is no copy of the database: it is recognised and
    // the user told how it is restored, and nothing is touched.
    void restoreRecognisesGbakBackup() {
        Banc banc;
        QVERIFY(banc.ouvrir());
        QTemporaryDir autre;
        // The backup is taken from another copy, so that gbak does not meet the connection the
        // bench holds on its own database.
        const QString copie = CopierBaseDeTest(autre);
        const QString source = banc.dossier.filePath("gbak.fbk");
        QProcess gbak;
        gbak.start("gbak", {"-b", "-user", "SYSDBA", copie, source});
        QVERIFY(gbak.waitForFinished(60000));
        QVERIFY2(gbak.exitCode() == 0, gbak.readAllStandardError().constData());
        QVERIFY(LireEnTeteFirebird(source).sauvegardeGbak);
        QVERIFY(!LireEnTeteFirebird(banc.base).sauvegardeGbak);

        banc.dialogue.reponse = source;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [] { QFAIL("windows closed"); });
        QCOMPARE(issue, IssueRestauration::Refusee);
        QCOMPARE(banc.messages.montres.size(), 1);
        const QString texte = banc.messages.montres.first().texte;
        QVERIFY2(texte.startsWith("Le fichier " + source + " est une sauvegarde écrite par gbak"),
                 qPrintable(texte));
        // The message has to give the command for restoring such a file, with the path the user
        // chose.
        QVERIFY(texte.contains("gbak -c " + source));
        QVERIFY(banc.db().isOpen());
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
    }

    // A file that cannot be prepared beside the database is refused with the
    // reason before anything is closed: the session goes on with the database
    // as it was.
    void restorePreparationFails_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("fix-up fails") << "reparation";
        QTest::newRow("database folder missing") << "dossier";
        QTest::newRow("validation cannot run") << "gfix";
    }
    void restorePreparationFails() {
        QFETCH(QString, cas);
        Banc banc(QStringLiteral("ANG"));
        QVERIFY(banc.ouvrir());
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après la copie')"));
        ResultatProcessus echec;
        // A program that cannot be started has no exit code worth reading, so the case of the
        // missing tool is told by demarre, and the other by exit code 1.
        echec.demarre = cas != "gfix";
        echec.codeSortie = 1;
        echec.sortie = cas == "gfix" ? QStringLiteral("no such program") : QStringLiteral("fix-up refused");
        // Unlocked beforehand, the copy goes straight to the reading through.
        if (cas == "gfix")
            QVERIFY(banc.reel
                        .executer(ProgrammeNbackup(), {"-F", copie}, QProcessEnvironment::systemEnvironment())
                        .reussi());
        // The queued answer goes to the first tool the command starts: the fix-up for a locked
        // copy, the validation for one already unlocked. With the folder missing no tool is
        // reached, so nothing is queued.
        if (cas != "dossier") banc.lanceur.reponses << echec;
        // The copy to be prepared goes beside the database, and this folder does not exist. The
        // open connection does not depend on the changed path.
        if (cas == "dossier") banc.contexte.CheminDBaseActif = banc.dossier.filePath("absent");
        const quint64 avant = Inode(banc.base);

        banc.dialogue.reponse = copie;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [] { QFAIL("windows closed"); });
        QCOMPARE(issue, IssueRestauration::Refusee);
        QCOMPARE(banc.messages.montres.size(), 1);
        const Message& message = banc.messages.montres.first();
        QVERIFY2(
            message.texte.startsWith("The chosen file could not be prepared for the restore; the database "
                                     "has not been touched."),
            qPrintable(message.texte));
        QCOMPARE(message.icone, IconeMessage::Erreur);
        // What the tool said has to reach the user, following the fixed opening of the message.
        if (cas != "dossier") QVERIFY(message.texte.contains(echec.sortie));
        QVERIFY(banc.db().isOpen());
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième", "après la copie"}));
        QCOMPARE(Inode(banc.base), avant);
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ROVANTIS.FDB", "copie.gbk"}));
    }

    // A file whose first page is a sound header but whose later pages are
    // damaged is refused after the engine read the copy through: nothing is
    // closed, and the database and its folder are as they were.
    void restoreDamagedFileRefused_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("pages overwritten with zeros") << "zeros";
        QTest::newRow("pages overwritten with other bytes") << "octets";
        QTest::newRow("truncated at a page boundary") << "tronque";
    }
    void restoreDamagedFileRefused() {
        QFETCH(QString, cas);
        Banc banc;
        QVERIFY(banc.ouvrir());
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QFile f(copie);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray contenu = f.readAll();
        f.close();
        constexpr int page = 16384;
        const int pages = static_cast<int>(contenu.size() / page);
        // Makes sure that the damage below covers a good number of pages; with 41 pages it would
        // be pages 10 to 29.
        QVERIFY(pages > 40);
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator hasard(20261214);
        // Damages the middle half and keeps the first quarter, which holds the header: with 100
        // pages, pages 25 to 74 are overwritten. In the truncated case the loop changes nothing.
        for (int p = pages / 4; p < pages * 3 / 4; ++p) {
            if (cas == "zeros") contenu.replace(p * page, page, QByteArray(page, '\0'));
            if (cas == "octets")
                for (int i = 0; i < page; ++i)
                    contenu[p * page + i] = static_cast<char>(hasard.bounded(256));
        }
        // Cuts after half of the pages, at an exact multiple of the page size, so the length by
        // itself looks regular.
        if (cas == "tronque") contenu.truncate((pages / 2) * page);
        Ecrire(copie, contenu);
        QVERIFY(LireEnTeteFirebird(copie).base); // the first page alone gives no reason to refuse it
        const quint64 avant = Inode(banc.base);

        banc.dialogue.reponse = copie;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [] { QFAIL("windows closed"); });
        QCOMPARE(issue, IssueRestauration::Refusee);
        QCOMPARE(banc.messages.montres.size(), 1);
        const Message& message = banc.messages.montres.first();
        QVERIFY2(message.texte.startsWith("Le fichier " + copie +
                                          " est endommagé : le moteur de base de données n'a pas pu le lire "
                                          "entièrement. Rien n'a été restauré.\n\n"),
                 qPrintable(message.texte));
        // The fixed opening and the path are shorter than this, so the check fails if the engine's
        // findings are missing.
        QVERIFY(message.texte.size() > 200); // what the engine found follows
        QVERIFY(banc.db().isOpen());
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième"}));
        QCOMPARE(Inode(banc.base), avant);
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ROVANTIS.FDB", "copie.gbk"}));
    }

    // What the engine's check says decides: counted errors refuse the file
    // even when gfix ends with code 0; warnings alone do not.
    void restoreCheckOutcome_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<bool>("acceptee");
        QTest::newRow("silent") << 0 << "" << true;
        QTest::newRow("warnings only")
            << 0 << "Summary of validation errors\n\tNumber of record level warnings\t: 1" << true;
        QTest::newRow("counted errors, exit code 0")
            << 0 << "Summary of validation errors\n\tNumber of data page errors\t: 4" << false;
        QTest::newRow("engine error") << 1 << "database file appears corrupt ()\n-wrong page type" << false;
        QTest::newRow("no answer") << -1 << "gfix: no answer after 600 s" << false;
    }
    void restoreCheckOutcome() {
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(bool, acceptee);
        QTemporaryDir dossier, autre;
        // A copy not taken under the lock, so no fix-up is run and the single queued answer goes
        // to the validation.
        const QString simple = CopierBaseInitiale(autre);
        QVERIFY(!simple.isEmpty());
        // No real launcher is attached: the outcome depends only on the scripted exit code and
        // output.
        LanceurEnregistreur lanceur;
        lanceur.reponses << ResultatProcessus{true, code, sortie};
        CopieRestauree copie;
        const ResultatRestauration r =
            PreparerRestauration(simple, CheminFichierBase(dossier.path()), lanceur, copie);
        QCOMPARE(r.reussie(), acceptee);
        // An accepted copy waits on disk to be installed, while a refused one has to be removed at
        // once.
        QCOMPARE(QFile::exists(copie.chemin()), acceptee);
        if (!acceptee) {
            QCOMPARE(r.echec, EchecRestauration::Validation);
            QCOMPARE(r.detail, sortie);
            QVERIFY(QDir(dossier.path()).isEmpty());
        }
    }

    // The replaced database stays beside the restored one until that one has
    // opened: when it does not open, the old one is back in place, whole.
    void restoreKeepsOldDatabaseUntilOpened_data() {
        QTest::addColumn<bool>("ouvre");
        QTest::addColumn<bool>("resteAncienne");
        QTest::newRow("restored database opens") << true << false;
        QTest::newRow("restored database does not open") << false << false;
        QTest::newRow("a kept database of an earlier restore is left alone") << true << true;
    }
    void restoreKeepsOldDatabaseUntilOpened() {
        QFETCH(bool, ouvre);
        QFETCH(bool, resteAncienne);
        Banc banc;
        QVERIFY(banc.ouvrir());
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après la copie')"));
        // The preparation and the install are called directly below, so the test closes the
        // connection as the command would.
        FermerBaseDeTest(banc.contexte);
        const QString ancienne = banc.base + ".avant-restauration";
        // Ordinary text and not a database, so it can be recognised exactly if the restore
        // renames, overwrites or deletes it.
        if (resteAncienne) Ecrire(ancienne, "an earlier restore's");
        // Taken once the connection is closed, since an open database can still be written to and
        // would give another hash.
        const QByteArray avant = Empreinte(banc.base);

        CopieRestauree preparee;
        const ResultatRestauration preparation =
            PreparerRestauration(copie, banc.base, banc.lanceur, preparee);
        QVERIFY2(preparation.reussie(), qPrintable(preparation.detail));
        QVERIFY(QFile::exists(preparee.chemin()));
        // The preparation works on its own copy, so up to this point the database has to be the
        // same byte for byte.
        QCOMPARE(Empreinte(banc.base), avant);

        ParametresConnexion parametres;
        parametres.fichier = banc.base;
        // An unknown driver makes the opening of the restored database fail, although the file
        // itself is sound.
        if (!ouvre) parametres.pilote = QStringLiteral("QPILOTEABSENT");
        const ResultatRestauration r = InstallerRestauration(preparee, banc.base, parametres, banc.lanceur);
        QCOMPARE(r.reussie(), ouvre);
        QVERIFY(r.baseTouchee); // the restored file was in place, if only for a moment
        QStringList attendus{"ROVANTIS.FDB", "copie.gbk"};
        if (resteAncienne) attendus << "ROVANTIS.FDB.avant-restauration";
        // The name added above goes to its place in the order that the folder listing uses.
        attendus.sort();
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name), attendus);
        if (resteAncienne) {
            QFile laissee(ancienne);
            QVERIFY(laissee.open(QIODevice::ReadOnly));
            QCOMPARE(laissee.readAll(), QByteArray("an earlier restore's"));
        }
        if (!ouvre) {
            QCOMPARE(r.echec, EchecRestauration::Ouverture);
            // The reason given has to be the real one, here the name of the driver that could not
            // be loaded.
            QVERIFY(r.detail.contains("QPILOTEABSENT"));
            // The old database is back with its exact content, not merely with a file of the same
            // name.
            QCOMPARE(Empreinte(banc.base), avant);
        }
        QVERIFY(banc.rouvrir());
        const QStringList attendues =
            ouvre ? QStringList{"premier", "deuxième"} : QStringList{"premier", "deuxième", "après la copie"};
        QCOMPARE(Noms(banc.db()), attendues);
    }

    // The connection settings name a server that does not answer: the
    // restore stops at the shutdown, before the database file is touched, so
    // the session goes on with its connection open again and nothing lost.
    void restoreStoppedBeforeReplacingGoesOn() {
        Banc banc(QStringLiteral("ANG"));
        QVERIFY(banc.ouvrir());
        const QString copie = banc.sauvegarder();
        QVERIFY(!copie.isEmpty());
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (3, 'après la copie')"));
        // Set after the opening, so the present connection is not affected. Port 1 of this machine
        // stands for a server that does not answer, and gfix meets it when it asks for the
        // shutdown.
        banc.contexte.ConfigPosteCourant.NomServeur = QStringLiteral("127.0.0.1/1");
        const quint64 avant = Inode(banc.base);
        banc.dialogue.reponse = copie;
        bool fenetresFermees = false;
        const IssueRestauration issue =
            CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, [&] { fenetresFermees = true; });
        QCOMPARE(issue, IssueRestauration::Refusee);
        // This refusal comes later than those for an unsuitable file: the windows are already
        // closed when the shutdown fails.
        QVERIFY(fenetresFermees);
        QCOMPARE(banc.messages.montres.size(), 2); // the restart notice, then why nothing was restored
        const Message& message = banc.messages.montres.at(1);
        QVERIFY2(message.texte.startsWith("The restore stopped before the database was replaced: nothing has "
                                          "been restored, and the software goes on with the database as it "
                                          "was.\n\ngfix -shut full: "),
                 qPrintable(message.texte));
        // The error of gfix is carried in the message in its own words, so that it can still be
        // recognised as a lost connection.
        QVERIFY(EstConnexionPerdue(message.texte));
        QCOMPARE(message.icone, IconeMessage::Erreur);
        QCOMPARE(Inode(banc.base), avant);
        QCOMPARE(QDir(banc.dossier.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ROVANTIS.FDB", "copie.gbk"}));
        QVERIFY(banc.db().isOpen());
        // The row written after the copy is still there, which a restore would have removed.
        QCOMPARE(Noms(banc.db()), (QStringList{"premier", "deuxième", "après la copie"}));
        QVERIFY(Executer(banc.db(), "INSERT INTO ESSAI_SAUVEGARDE VALUES (4, 'ensuite')"));
    }

    // A plain copy of a database (not taken under the lock) needs no fix-up.
    void restorePlainCopy() {
        Banc banc;
        QVERIFY(banc.ouvrir());
        QTemporaryDir autre;
        // The initial database does not have the test's table, which serves below to tell the
        // restored file from the replaced one.
        const QString simple = CopierBaseInitiale(autre);
        QVERIFY(!simple.isEmpty());
        QVERIFY(!LireEnTeteFirebird(simple).copieVerrouillee);
        banc.dialogue.reponse = simple;
        // An empty callback is allowed: the command then has no windows to close.
        QCOMPARE(CommandeRestauration(banc.contexte, banc.dialogue, banc.lanceur, {}),
                 IssueRestauration::Reussie);
        QCOMPARE(banc.lanceur.appels.size(), 1); // read through only
        QCOMPARE(banc.lanceur.appels.first().programme, ProgrammeGfix());
        QVERIFY(banc.rouvrir());
        QSqlQuery q(banc.db());
        // The query has to fail, because the table exists only in the database that was replaced.
        QVERIFY(!q.exec("SELECT COUNT(*) FROM ESSAI_SAUVEGARDE")); // the restored file does not have it
    }
};

// Runs the tests with a core application, so no display is needed. The generated file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSauvegarde)
#include "TestSauvegarde.moc"
