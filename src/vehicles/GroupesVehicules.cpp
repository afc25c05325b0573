#include "GroupesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/TitreVehicule.h"
#include "db/AttenteVerrous.h"
#include "ui/EnTransaction.h"

#include <optional>

std::optional<GroupeVehicules> LireGroupeVehicules(const QSqlDatabase& db, int cle) {
    QSqlQuery q = ExecuterSql(
        db,
        QStringLiteral(
            "SELECT gvCode, gvDescription, gvNote, gvNoSeq FROM GroupeVehicules WHERE gvNoSeq = ?"),
        {cle});
    if (!q.next()) return std::nullopt;
    return GroupeVehicules{q.value(3).toInt(), q.value(0).toString(), q.value(1).toString(),
                           q.value(2).toString()};
}

int InsererGroupeVehicules(const QSqlDatabase& db, const GroupeVehicules& groupe) {
    return InsererEtLireCle(
        db, QStringLiteral("INSERT INTO GroupeVehicules (gvDescription, gvCode, gvNote) VALUES (?, ?, ?)"),
        {groupe.description.trimmed(), groupe.code.trimmed(), groupe.note.trimmed()},
        QStringLiteral("gvNoSeq"));
}

void LierUsagerAuGroupe(const QSqlDatabase& db, int groupe, int usager) {
    ExecuterSql(db, QStringLiteral("INSERT INTO UsagersGroupes (ugNoGroupe, ugNoUsager) VALUES (?, ?)"),
                {groupe, usager});
}

void ModifierGroupeVehicules(const QSqlDatabase& db, const GroupeVehicules& groupe) {
    ExecuterSql(db,
                QStringLiteral(
                    "UPDATE GroupeVehicules SET gvDescription = ?, gvCode = ?, gvNote = ? WHERE gvNoSeq = ?"),
                {groupe.description, groupe.code, groupe.note, groupe.cle});
}

std::optional<AppartenanceGroupe> GroupeDuVehicule(const QSqlDatabase& db, int vehicule) {
    // Any membership row counts, as it does for the picker's list.
    QSqlQuery q =
        ExecuterSql(db,
                    QStringLiteral("SELECT gvCode, %1 AS DescrVehicule "
                                   "FROM DetailGroupeVE LEFT JOIN GroupeVehicules ON gvNoSeq = dgvNoGroupeVE "
                                   "JOIN Vehicules ON veNoSeq = dgvNoVehicule WHERE dgvNoVehicule = ?")
                        .arg(ExpressionTitreVehicule({.annee = false})),
                    {vehicule});
    if (!q.next()) return std::nullopt;
    return AppartenanceGroupe{q.value(1).toString(), q.value(0).toString()};
}

namespace {

// AjouterVehiculeAuGroupe; `groupeEnCours` tells, after a refusal, whether
// the group's lock was being taken: the engine's words do not say which
// record another workstation held.
std::optional<AppartenanceGroupe> ajouterMembre(const QSqlDatabase& db, int vehicule, int groupe,
                                                bool& groupeEnCours) {
    // Every membership written for an existing vehicle holds that vehicle
    // first, so the vehicle's own lock keeps two workstations from putting
    // it into two groups; nothing shared by every vehicle is locked, and a
    // record held elsewhere that has nothing to do with this vehicle never
    // makes the add wait. Deleted by another workstation meanwhile, the
    // group or the vehicle would leave a membership naming nothing, and a
    // delete that comes after waits and then sees this row.
    groupeEnCours = true;
    ExigerEnregistrement(db, QStringLiteral("GroupeVehicules"), QStringLiteral("gvNoSeq"), groupe);
    groupeEnCours = false;
    ExigerEnregistrement(db, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule);
    if (auto deja = GroupeDuVehicule(db, vehicule)) return deja;
    ExecuterSql(db, QStringLiteral("INSERT INTO DetailGroupeVE (dgvNoVehicule, dgvNoGroupeVE) VALUES (?, ?)"),
                {vehicule, groupe});
    return std::nullopt;
}

} // namespace

std::optional<AppartenanceGroupe> AjouterVehiculeAuGroupe(const QSqlDatabase& db, int vehicule, int groupe) {
    bool groupeEnCours = false;
    return ajouterMembre(db, vehicule, groupe, groupeEnCours);
}

AjoutAuGroupe AjouterVehiculesAuGroupe(const QSqlDatabase& db, const QList<int>& vehicules, int groupe) {
    AjoutAuGroupe bilan;
    // Set once a record held elsewhere has cost the add its one wait.
    std::optional<SansAttenteVerrous> sansAttente;
    for (qsizetype i = 0; i < vehicules.size(); ++i) {
        const int vehicule = vehicules.at(i);
        std::optional<AppartenanceGroupe> deja;
        bool groupeEnCours = false;
        try {
            EnTransaction(db, [&] { deja = ajouterMembre(db, vehicule, groupe, groupeEnCours); });
        } catch (const EnregistrementAbsent& absent) {
            if (absent.table == QLatin1String("GroupeVehicules")) {
                bilan.groupeAbsent = true;
                break;
            }
            ++bilan.absents;
            continue;
        } catch (const ErreurSql& e) {
            // Each statement would only try the server again, and wait for
            // it, before failing the same way: the rest is left for the user
            // to add once the server is back.
            if (EstConnexionPerdue(e.erreur)) {
                bilan.serveurPerdu = e.erreur;
                bilan.restants = vehicules.mid(i);
                break;
            }
            if (EstAttenteVerrouDepassee(e.erreur)) {
                if (groupeEnCours) {
                    bilan.groupeTenu = true;
                    break;
                }
                bilan.tenus << vehicule;
                if (!sansAttente) sansAttente.emplace();
                continue;
            }
            // Refused twice because another workstation was adding it at the
            // same moment: its group is known now.
            try {
                deja = GroupeDuVehicule(db, vehicule);
            } catch (const ErreurSql&) {
                // Unread, the vehicle's group stays unknown: the add's own
                // refusal is told just below.
            }
            if (!deja) {
                bilan.erreur = e.erreur;
                break;
            }
        }
        if (deja)
            bilan.dejaDansGroupe << *deja;
        else {
            ++bilan.ajoutes;
            bilan.vehiculesAjoutes << vehicule;
        }
    }
    return bilan;
}

void RetirerVehiculesDuGroupe(const QSqlDatabase& db, const QVariantList& cles) {
    for (const QVariant& cle : cles)
        ExecuterSql(db, QStringLiteral("DELETE FROM DetailGroupeVE WHERE dgvNoSeq = ?"), {cle});
}
