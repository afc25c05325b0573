#include "SuppressionVehicules.h"
#include "core/ExecutionSql.h"
#include "core/StockPieces.h"

namespace {

// Every record that dies with its vehicle, the vehicle last; the cost lines
// go before these.
constexpr const char* suppressions[] = {
    "DELETE FROM AutresFrais WHERE afNoVehicule = ?",
    "DELETE FROM ChangementsHuile WHERE chNoVehicule = ?",
    "DELETE FROM Avertissements WHERE avNoVehicule = ?",
    "DELETE FROM DetailGroupeVE WHERE dgvNoVehicule = ?",
    "DELETE FROM PleinsEssence WHERE peNoVehicule = ?",
    "DELETE FROM Reparations WHERE reNoVehicule = ?",
    "DELETE FROM MaintenancePreventive WHERE mpNoVehicule = ?",
    "DELETE FROM PneusAchat WHERE paNoVehicule = ?",
    "DELETE FROM ReleveOdometre WHERE roNoVehicule = ?",
    "DELETE FROM ServicesVehicules WHERE svNoVehicule = ?",
    "DELETE FROM Revenus WHERE rvNoVehicule = ?",
    "DELETE FROM Locations WHERE loNoVehicule = ?",
    "DELETE FROM LogAjoutLocations WHERE lgNoVehicule = ?",
    "DELETE FROM Mouvements WHERE moNoVehicule = ?",
    "DELETE FROM DetailPiecesVE WHERE dpvNoVE = ?",
    "DELETE FROM ServiceHistory WHERE shNoVehicule = ?",
    "DELETE FROM Accidents WHERE acNoVehicule = ?",
    "DELETE FROM VehiculesConduits WHERE vcNoVehicule = ?",
    "DELETE FROM RevenusSimple WHERE rsNoVehicule = ?",
    "DELETE FROM Vehicules WHERE veNoSeq = ?",
};

} // namespace

void SupprimerVehicules(const Contexte& contexte, const QVariantList& cles) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    for (const QVariant& cle : cles) {
        const int vehicule = cle.toString().trimmed().toInt();
        if (vehicule == 0) continue;
        // The cost lines first, while their oil change or repair still names
        // the vehicle; their parts go back to stock as a deleted line's do.
        for (const GenreLignes& lignes : {LignesChangementHuile(), LignesReparation()})
            SupprimerLignesEtRendreStock(
                db, lignes,
                {QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4 = ?)")
                     .arg(lignes.parent, lignes.cleParent, lignes.tableParent, lignes.vehiculeParent),
                 {vehicule}});
        for (const char* sql : suppressions)
            ExecuterSql(db, QString::fromLatin1(sql), {vehicule});
    }
}
