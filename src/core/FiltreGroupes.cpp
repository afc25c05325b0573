#include "FiltreGroupes.h"

#include <QSqlQuery>

bool VoitTousLesGroupes(const Contexte& contexte) {
    if (!contexte.SecuriteActive || contexte.NoUsagerCourant == Contexte::AdministrateurIntegre) return true;
    QSqlQuery acces(contexte.ConnexionDBase());
    acces.prepare(QStringLiteral("SELECT usAccesGroupes FROM Usagers WHERE usNoSeq = ?"));
    acces.addBindValue(contexte.NoUsagerCourant);
    return acces.exec() && acces.next() && acces.value(0).toInt() == 1;
}

ConditionSql FiltreGroupesUsager(const Contexte& contexte) {
    if (VoitTousLesGroupes(contexte)) return {};
    // Vehicle numbers repeat among inactive vehicles, so membership is by key.
    return {QStringLiteral("veNoSeq IN (SELECT dgvNoVehicule FROM UsagersGroupes"
                           " JOIN GroupeVehicules ON ugNoGroupe = gvNoSeq"
                           " JOIN DetailGroupeVE ON dgvNoGroupeVE = gvNoSeq"
                           " WHERE ugNoUsager = ?)"),
            {contexte.NoUsagerCourant}};
}

ConditionSql FiltreGroupesVisibles(const Contexte& contexte) {
    if (VoitTousLesGroupes(contexte)) return {};
    return {QStringLiteral("gvNoSeq IN (SELECT ugNoGroupe FROM UsagersGroupes WHERE ugNoUsager = ?)"),
            {contexte.NoUsagerCourant}};
}
