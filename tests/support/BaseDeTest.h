#pragma once

#include "core/Contexte.h"

// Test databases, for every test that needs one.
//
// The CTest fixture "base" builds, once per test run, the installation's base
// database with scripts/new-database and brings a copy of it to the full
// schema with the upgrade. A test takes its own copy of it into a temporary
// folder and opens it as the context's ConnexionDBase:
//
//     rovantis_add_test(test_x SOURCES TestX.cpp LIBS rovantis_testsupport FIXTURES base)
//
//     PreparerVerrouFirebird();           // once, before any Firebird call (initTestCase)
//     QTemporaryDir dossier;
//     Contexte contexte;
//     QVERIFY(OuvrirBaseDeTest(contexte, CopierBaseDeTest(dossier)));
//     QSqlQuery q(contexte.ConnexionDBase());
//     ...
//     FermerBaseDeTest(contexte);          // before the folder goes away
//
// The embedded engine holds an open file for its process alone; two contexts
// of one test may still open the same copy (same process).

#include <QString>
#include <QVariantList>

class QTemporaryDir;

// Copies the upgraded test database into `dossier` and gives the copy's path
// (dossier/ROVANTIS.FDB); empty, with a warning, when the fixture has not run.
QString CopierBaseDeTest(const QTemporaryDir& dossier);

// The same with the base database as scripts/new-database makes it, before
// any upgrade step.
QString CopierBaseInitiale(const QTemporaryDir& dossier);

// The base database as an earlier version made it with pages of `taillePage`
// bytes (or as a restore with gbak -p left it), in `dossier`.
QString CopierBaseInitiale(const QTemporaryDir& dossier, int taillePage);

// Database `source` backed up and restored with gbak into `dossier` with
// pages of `taillePage` bytes (another folder than the source's); empty, with
// a warning, when gbak fails. The source must not be open in this process
// (the embedded engine holds it).
QString RestaurerAvecPages(const QString& source, const QTemporaryDir& dossier, int taillePage);

// Sets the workstation record of `contexte` to the embedded engine and the
// copy's folder (NomServeur "(local)", CheminDBase, CheminDBaseActif,
// ChaineConnexion) and opens its ConnexionDBase on `cheminFichier`.
bool OuvrirBaseDeTest(Contexte& contexte, const QString& cheminFichier);

void FermerBaseDeTest(Contexte& contexte);

// Lets the event loop run for `ms`, as a user who waits: posted events,
// timers and the boxes they raise all run meanwhile.
void Attendre(int ms);

// Closes every connection of this process to the database file `fichier`
// (embedded, or through a server of this machine; they stay declared and
// open again at will) and waits, at most `delai` ms, until no engine holds
// the file. The engine takes the whole file for its process alone (its Super
// mode): another process (a program the test starts, a server, gbak, gfix,
// nbackup) cannot open it meanwhile, whatever lock folder it uses, and is
// refused at once ("Database already opened with engine instance,
// incompatible with current"). Empty once the file is free; else what still
// holds it. Not while another process may be opening the file: the check
// takes the file's lock for an instant, as an engine does.
QString LibererFichierBase(const QString& fichier, int delai = 30000);

// Another workstation in this thread: a connection of its own on the same
// file, named `nom`, closed with the object.
struct PosteVoisin {
    explicit PosteVoisin(const QString& fichier, const QString& nom = QStringLiteral("PosteVoisin"));
    ~PosteVoisin();
    PosteVoisin(const PosteVoisin&) = delete;
    PosteVoisin& operator=(const PosteVoisin&) = delete;

    Contexte contexte;
    bool ouvert = false;
};

// Another workstation whose transaction holds the rows it changed until it
// ends: a save not finished, or isql on the server.
struct PosteQuiTient : PosteVoisin {
    using PosteVoisin::PosteVoisin;
    // Runs `modification` once for each key, in one transaction left open;
    // false when a statement fails or changes no row.
    bool tenir(const QString& modification, const QVariantList& cles);
    bool terminer(bool valider);
};

// The records of the system tables that connection `attachement` has read so
// far, seen from connection `observateur` in a transaction of its own (each
// transaction keeps one picture of them); throws ErreurSql when that
// transaction cannot begin or end, or the reading fails.
qint64 CataloguesLus(const QString& observateur, qint64 attachement);

// The private Firebird server of the fixture "serveur_firebird" (tests of the
// server form). `disponible` is false, with the reason, when it could not be
// started: such tests QSKIP.
struct ServeurDeTest {
    bool disponible = false;
    QString raison;
    QString hote;     // "127.0.0.1/<port>", the server name as a workstation record holds it
    QString motPasse; // SYSDBA's password on that server
};
ServeurDeTest ServeurFirebirdDeTest();
