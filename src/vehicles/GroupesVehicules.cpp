#include "GroupesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/TitreVehicule.h"
#include "ui/EnTransaction.h"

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

std::optional<AppartenanceGroupe> AjouterVehiculeAuGroupe(const QSqlDatabase& db, int vehicule, int groupe) {
    // An update that changes nothing still takes the row's lock: a second
    // workstation doing the same waits for this transaction, and then is
    // refused or sees the row inserted below. The lock is the settings row's,
    // the one row every workstation shares: memberships change rarely and
    // briefly, so one lock for all of them costs nothing.
    ExecuterSql(db, QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = rcUniteDist"));
    // The group and the vehicle are held until the commit: deleted by
    // another workstation meanwhile, they would leave a membership naming
    // nothing, and a delete that comes after waits and then sees this row.
    ExigerEnregistrement(db, QStringLiteral("GroupeVehicules"), QStringLiteral("gvNoSeq"), groupe);
    ExigerEnregistrement(db, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), vehicule);
    if (auto deja = GroupeDuVehicule(db, vehicule)) return deja;
    ExecuterSql(db, QStringLiteral("INSERT INTO DetailGroupeVE (dgvNoVehicule, dgvNoGroupeVE) VALUES (?, ?)"),
                {vehicule, groupe});
    return std::nullopt;
}

void RetirerVehiculesDuGroupe(const QSqlDatabase& db, const QVariantList& cles) {
    for (const QVariant& cle : cles)
        ExecuterSql(db, QStringLiteral("DELETE FROM DetailGroupeVE WHERE dgvNoSeq = ?"), {cle});
}
