#include "FiltreGroupes.h"

#include <QSqlQuery>

ConditionSql FiltreGroupesUsager(const Contexte& contexte) {
    if (!contexte.SecuriteActive || contexte.NoUsagerCourant == Contexte::AdministrateurIntegre) return {};

    QSqlQuery acces(contexte.ConnexionDBase());
    acces.prepare(QStringLiteral("SELECT usAccesGroupes FROM Usagers WHERE usNoSeq = ?"));
    acces.addBindValue(contexte.NoUsagerCourant);
    if (acces.exec() && acces.next() && acces.value(0).toInt() == 1) return {};

    // Vehicle numbers repeat among inactive vehicles, so membership is by key.
    return {QStringLiteral("veNoSeq IN (SELECT dgvNoVehicule FROM UsagersGroupes"
                           " JOIN GroupeVehicules ON ugNoGroupe = gvNoSeq"
                           " JOIN DetailGroupeVE ON dgvNoGroupeVE = gvNoSeq"
                           " WHERE ugNoUsager = ?)"),
            {contexte.NoUsagerCourant}};
}
