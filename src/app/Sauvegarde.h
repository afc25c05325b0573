#pragma once

#include "ServicesBureau.h"

#include "db/Connexion.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

struct Contexte;

// Backup and restore of the database file. A backup is a plain copy of the whole
// file taken while the database is locked for copying; a restore copies such a
// file back over the database and ends the application.

using Progression = std::function<void(qint64 copies, qint64 total)>;

// Name the save dialog proposes (no folder), by language; empty for "LA2" and
// unknown codes.
QString NomSauvegardePropose(const QString& codeLangue, const QDateTime& moment);

// The database file in use: ROVANTIS.FDB in the active database folder.
QString FichierBaseActif(const Contexte& contexte);

// The nbackup program of the system (fixes up a copy taken under the lock).
QString ProgrammeNbackup();

// What the first page of a file says about it as a Firebird database.
struct EnTeteFirebird {
    bool base = false;             // a database that this engine (ODS 12) opens
    bool copieVerrouillee = false; // copied while locked: needs "nbackup -F" before use
    bool sauvegardeGbak = false;   // a backup written by gbak: only "gbak -c" makes a database of it
    bool horsLigne = false;        // shut down for every connection ("gfix -shut full")
    QString raison;                // why it is not one
};
EnTeteFirebird LireEnTeteFirebird(const QString& chemin);

enum class EchecSauvegarde {
    Aucun,
    CibleInterdite,
    Verrou,
    ServeurInjoignable, // the server could not be reached: nothing was locked or copied
    BaseInaccessible,
    Copie,
};

struct ResultatSauvegarde {
    EchecSauvegarde echec = EchecSauvegarde::Aucun;
    QString detail;
    bool deverrouillee = true; // false when the unlock after the copy failed
    QString detailDeverrou;
    bool reussie() const { return echec == EchecSauvegarde::Aucun && deverrouillee; }
};

// Locks the database, copies its file to `cible` and unlocks it, each step once
// the previous one has ended. The unlock runs whenever the lock was taken. The
// embedded engine is locked on the application's own connection (an outside
// tool cannot reach a file it holds), and so is a server. `cible` is
// replaced only by a complete copy. The statements go through the statement
// runner (core/ExecutionSql.h), a read first: a connection the server dropped
// is opened again before the lock, and `detail` words a failure as every
// window does (the server sentence when the server cannot be reached).
ResultatSauvegarde SauvegarderBase(const Contexte& contexte, const QString& cible,
                                   const Progression& progression = {});

// The backup command: dialog, backup, messages. Nothing when cancelled.
std::optional<ResultatSauvegarde> CommandeSauvegarde(const Contexte& contexte, DialogueFichiers& dialogue,
                                                     const QDateTime& maintenant,
                                                     const Progression& progression = {});

enum class EchecRestauration {
    Aucun,
    PasUneBase,
    SauvegardeGbak,
    Copie,
    Reparation,
    Validation,
    Ouverture,
    MiseHorsLigne,    // the server refused to shut the database down: a connection was still open
    ArretImpossible,  // the tool could not ask the server for the shutdown (not reached, login refused)
    BaseInaccessible, // the file at the database's path is not the one the server serves
};

struct ResultatRestauration {
    EchecRestauration echec = EchecRestauration::Aucun;
    QString detail;
    // The restored file was put in the database's place, even if the database
    // went back afterwards: only then may a failure cost the session.
    bool baseTouchee = false;
    bool reussie() const { return echec == EchecRestauration::Aucun; }
};

// The gfix program of the system (has the engine read a database through).
QString ProgrammeGfix();

// A restored copy waiting beside the database file. It is removed when it goes
// out of scope without having been put in place.
class CopieRestauree {
public:
    CopieRestauree() = default;
    CopieRestauree(const CopieRestauree&) = delete;
    CopieRestauree& operator=(const CopieRestauree&) = delete;
    ~CopieRestauree();
    const QString& chemin() const { return chemin_; }

private:
    friend ResultatRestauration PreparerRestauration(const QString&, const QString&, LanceurProcessus&,
                                                     CopieRestauree&, const Progression&);
    friend ResultatRestauration InstallerRestauration(CopieRestauree&, const QString&,
                                                      const ParametresConnexion&, LanceurProcessus&);
    QString chemin_;
};

// First half of a restore; the database file is not touched. Copies `source`
// to a temporary file beside `cheminBase`, fixes it up when it was copied
// under the lock, then has the engine read the copy through: a sound first
// page says nothing of the pages behind it.
ResultatRestauration PreparerRestauration(const QString& source, const QString& cheminBase,
                                          LanceurProcessus& processus, CopieRestauree& copie,
                                          const Progression& progression = {});

// Second half, once this application holds the database no more: the
// database is kept under another name beside it, the copy is renamed over it
// and opened with `parametres`, and its stamp moved by a random step
// (core/IdentiteBase.h): a workstation that worked in the replaced database
// and connects again finds another one. When it does not open, the kept
// database goes back in its place; once it has opened, the kept one is removed.
// Through a server (`parametres.serveur`), the server is first made to shut
// the database down, refused while any connection is open, and so to close
// its file: otherwise it would go on serving the replaced file to whoever is
// still attached. The file at `cheminBase` must then show the shutdown (else
// it is not the file the server serves and nothing is replaced). The database
// is brought back online whenever the restored one is not in place.
ResultatRestauration InstallerRestauration(CopieRestauree& copie, const QString& cheminBase,
                                           const ParametresConnexion& parametres,
                                           LanceurProcessus& processus);

// A workstation connected to the database through the server, as the server
// tells it: the address it connects from and the program connected.
struct PosteConnecte {
    QString adresse;      // MON$REMOTE_ADDRESS without the connection's own port
    qint64 processus = 0; // MON$REMOTE_PID
    QString programme;    // MON$REMOTE_PROCESS
    int connexions = 0;
};

// The other workstations connected to the database through a server: its
// connections grouped by address and process, this process's own (the shared
// one and the reports') and the engine's own left out. Nothing, with the
// reason, when they could not be read.
std::optional<QList<PosteConnecte>> AutresPostes(const Contexte& contexte, QString* erreur);

// One line a workstation, in the interface language, for a message.
QString DecrirePostes(const QList<PosteConnecte>& postes, const QString& codeLangue);

// Keeps on the context's connection, and on the reports' one when it is open,
// the identity of the database they are open on (core/IdentiteBase.h), with
// the refusal that every statement gives should the statement runner find
// another database when it opens one of them again. False when the identity
// could not be read.
bool RetenirIdentiteConnexions(const Contexte& contexte, QString* erreur = nullptr);

// Both halves, the restored file opened by the embedded engine.
ResultatRestauration RemplacerBase(const QString& source, const QString& cheminBase,
                                   LanceurProcessus& processus, const Progression& progression = {});

enum class IssueRestauration {
    Annulee,   // nothing chosen
    Interdite, // user management is on and the user may not replace the database: nothing asked
    Refusee,   // other workstations are connected, the file is not a sound database, or the restore
               // stopped before the database file was replaced (another workstation connected
               // meanwhile): nothing touched, the connections open again, the application goes on
    Echouee,   // the restored file was put in place, then the database went back: the application must end
    Reussie    // the application must end; the next start opens the restored file
};

// The restore command: the right to replace the database, through a server no
// other workstation connected, dialog, copy and check of the file beside the
// database, restart notice, `fermerFenetres` called, connections closed, the
// copy put in place, then the outcome. When the copy could not be put in
// place, the connections are opened again and the session goes on.
IssueRestauration CommandeRestauration(Contexte& contexte, DialogueFichiers& dialogue,
                                       LanceurProcessus& processus,
                                       const std::function<void()>& fermerFenetres,
                                       const Progression& progression = {});
