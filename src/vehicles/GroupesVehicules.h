#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>

// The statements of vehicle groups and their members. A vehicle belongs to at
// most one group (one DetailGroupeVE row); the schema does not enforce it, so
// every insert of a member goes through AjouterVehiculeAuGroupe.

struct GroupeVehicules {
    int cle = 0;
    QString code;
    QString description;
    QString note;
};

// The group of key `cle`; nothing when there is none. Throws ErreurSql.
std::optional<GroupeVehicules> LireGroupeVehicules(const QSqlDatabase& db, int cle);

// A new group, its texts trimmed; gives its key. Inside the save's
// transaction. Throws ErreurSql.
int InsererGroupeVehicules(const QSqlDatabase& db, const GroupeVehicules& groupe);
// Links user `usager` to group `groupe`, so that a user limited to his
// groups sees it. Inside the save's transaction. Throws ErreurSql.
void LierUsagerAuGroupe(const QSqlDatabase& db, int groupe, int usager);
// Rewrites the texts of group `groupe.cle` as they stand. Throws ErreurSql.
void ModifierGroupeVehicules(const QSqlDatabase& db, const GroupeVehicules& groupe);

// Where a vehicle already belongs: its description (number, make and model)
// and the code of its group.
struct AppartenanceGroupe {
    QString vehicule;
    QString code;
};

// The group vehicle `vehicule` belongs to; nothing when it is free. Throws ErreurSql.
std::optional<AppartenanceGroupe> GroupeDuVehicule(const QSqlDatabase& db, int vehicule);

// Adds vehicle `vehicule` to group `groupe`, inside a transaction the caller
// holds open, unless it already belongs to a group: then nothing is written and
// that group is given. The group and the vehicle are held until the commit, so
// that two workstations adding the same free vehicle at once cannot both pass
// the check: the later one waits for the vehicle, then is refused by the
// database (ErreurSql) and, run again, finds the other's row. Throws
// EnregistrementAbsent when the group or the vehicle is gone (EnTransaction.h).
std::optional<AppartenanceGroupe> AjouterVehiculeAuGroupe(const QSqlDatabase& db, int vehicule, int groupe);

// What adding several vehicles to a group did, each vehicle in a transaction
// of its own.
struct AjoutAuGroupe {
    int ajoutes = 0;
    QList<AppartenanceGroupe> dejaDansGroupe; // meanwhile put into a group, here or elsewhere
    QList<int> tenus;                         // held by another workstation: not added
    int absents = 0;                          // deleted by another workstation meanwhile
    bool groupeAbsent = false;                // the group was deleted: nothing more added
    bool groupeTenu = false;                  // another workstation holds the group: nothing more added
    std::optional<QSqlError> erreur;          // any other refusal: nothing more added
    QList<int> vehiculesAjoutes;              // the vehicles added, in their order
    // The connection to the server broke: the vehicle then under way and
    // those after it were not added (restants), nor tried again.
    std::optional<QSqlError> serveurPerdu;
    QList<int> restants;
};

// Adds `vehicules` to group `groupe`, in their order. The whole add waits at
// most once for a record another workstation holds: after that wait, the
// vehicles held are left out without waiting again; a group held or deleted,
// a connection to the server that broke, or any other refusal, ends the add.
// What was added before is committed, one vehicle at a time.
AjoutAuGroupe AjouterVehiculesAuGroupe(const QSqlDatabase& db, const QList<int>& vehicules, int groupe);

// Removes the membership rows of these keys (dgvNoSeq). Throws ErreurSql.
void RetirerVehiculesDuGroupe(const QSqlDatabase& db, const QVariantList& cles);
