#include "FiltreGroupes.h"

#include "ExecutionSql.h"

#include <QSqlQuery>

bool VoitTousLesGroupes(const Contexte& contexte) {
    if (!contexte.SecuriteActive || contexte.NoUsagerCourant == Contexte::AdministrateurIntegre) return true;
    QSqlError erreur;
    QSqlQuery acces = ExecuterRequete(contexte.ConnexionDBase(),
                                      QStringLiteral("SELECT usAccesGroupes FROM Usagers WHERE usNoSeq = ?"),
                                      {contexte.NoUsagerCourant}, erreur);
    // Unread, the user sees only his own groups.
    return !erreur.isValid() && acces.next() && acces.value(0).toInt() == 1;
}

ConditionSql FiltreGroupesUsager(const Contexte& contexte) {
    if (VoitTousLesGroupes(contexte)) return {};
    // Vehicle numbers repeat among inactive vehicles, so membership is by key.
    // A row without its vehicle is in no group: a list joined to its vehicle
    // reads it as an inner join, which lets the engine walk the list's order
    // or start from the vehicles.
    return {QStringLiteral("veNoSeq IN (SELECT dgvNoVehicule FROM UsagersGroupes"
                           " JOIN GroupeVehicules ON ugNoGroupe = gvNoSeq"
                           " JOIN DetailGroupeVE ON dgvNoGroupeVE = gvNoSeq"
                           " WHERE ugNoUsager = ?)"),
            {contexte.NoUsagerCourant},
            true};
}

ConditionSql FiltreGroupesVisibles(const Contexte& contexte) {
    if (VoitTousLesGroupes(contexte)) return {};
    return {QStringLiteral("gvNoSeq IN (SELECT ugNoGroupe FROM UsagersGroupes WHERE ugNoUsager = ?)"),
            {contexte.NoUsagerCourant}};
}
