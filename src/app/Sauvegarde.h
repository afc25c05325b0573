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

enum class EchecSauvegarde { Aucun, CibleInterdite, Verrou, BaseInaccessible, Copie };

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
// replaced only by a complete copy.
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
    MiseHorsLigne,    // the server did not shut the database down (a connection was still open)
    BaseInaccessible, // the file at the database's path is not the one the server serves
};

struct ResultatRestauration {
    EchecRestauration echec = EchecRestauration::Aucun;
    QString detail;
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
// and opened with `parametres`. When it does not open, the kept database goes
// back in its place; once it has opened, the kept one is removed.
// Through a server (`parametres.serveur`), the server is first made to shut
// the database down, refused while any connection is open, and so to close
// its file: otherwise it would go on serving the replaced file to whoever is
// still attached. The file at `cheminBase` must then show the shutdown (else
// it is not the file the server serves and nothing is replaced). The database
// is brought back online whenever the restored one is not in place.
ResultatRestauration InstallerRestauration(CopieRestauree& copie, const QString& cheminBase,
                                           const ParametresConnexion& parametres,
                                           LanceurProcessus& processus);

// Connections to the database through a server other than this application's
// own two (the shared one and the reports'), engine's own ones left out:
// other workstations. -1, with the reason, when they could not be counted.
int AutresConnexions(const Contexte& contexte, QString* erreur);

// Both halves, the restored file opened by the embedded engine.
ResultatRestauration RemplacerBase(const QString& source, const QString& cheminBase,
                                   LanceurProcessus& processus, const Progression& progression = {});

enum class IssueRestauration {
    Annulee,   // nothing chosen
    Interdite, // user management is on and the user may not replace the database: nothing asked
    Refusee,   // other workstations are connected, or the file is not a sound database: nothing
               // touched, the application goes on
    Echouee,   // the database was left as it was; the application must end
    Reussie    // the application must end; the next start opens the restored file
};

// The restore command: the right to replace the database, through a server no
// other workstation connected, dialog, copy and check of the file beside the
// database, restart notice, `fermerFenetres` called, connections closed, the
// copy put in place, then the outcome.
IssueRestauration CommandeRestauration(Contexte& contexte, DialogueFichiers& dialogue,
                                       LanceurProcessus& processus,
                                       const std::function<void()>& fermerFenetres,
                                       const Progression& progression = {});
