#include "DonneesConducteurs.h"
#include "core/ExecutionSql.h"
#include "ui/CouleursGrille.h"
#include "vehicles/ImageVehicule.h"

#include <QDateTime>
#include <filesystem>
#include <system_error>

namespace {

bool echue(const QDate& date, const QDate& limite) {
    return date.isValid() && date <= limite;
}

} // namespace

quint32 CouleurLigneConducteur(const QDate& expirePermis, const QDate& expireExamen, const QDate& aujourdhui,
                               int joursAvertissement, bool opt02) {
    if (echue(expirePermis, aujourdhui) || echue(expireExamen, aujourdhui))
        return opt02 ? CouleurGrille::RougeClair : CouleurGrille::Rouge;
    const QDate avertissement = aujourdhui.addDays(joursAvertissement);
    if (echue(expirePermis, avertissement) || echue(expireExamen, avertissement)) return CouleurGrille::Jaune;
    return CouleurGrille::Blanc;
}

PhotoConducteur LirePhotoConducteur(const QString& chemin) {
    if (chemin.trimmed().isEmpty()) return {};
    std::error_code erreur;
    // A broken link, a folder or a device exists without being a picture.
    const std::filesystem::file_status etat = std::filesystem::symlink_status(chemin.toStdString(), erreur);
    if (etat.type() == std::filesystem::file_type::not_found) return {PhotoConducteur::Etat::Absente, {}};
    const QImage image = ChargerImageVehicule(chemin);
    if (image.isNull()) return {PhotoConducteur::Etat::Illisible, {}};
    return {PhotoConducteur::Etat::Lue, image};
}

void SupprimerConducteurs(const Contexte& contexte, const QVariantList& cles, const QDate& jour) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    const QDateTime fin(jour, QTime(0, 0));
    for (const QVariant& cle : cles) {
        // The accidents and driving periods are the vehicles' history too: they
        // keep the key, and what prints them shows the driver as removed. A
        // driver who is gone drives no more: an open period would show him
        // beside the vehicle's next driver for ever. A vehicle or a movement
        // outlives its driver: it is only left without one.
        ExecuterSql(db,
                    QStringLiteral("UPDATE VehiculesConduits SET vcDateFin = CASE WHEN vcDateDebut > ?"
                                   " THEN vcDateDebut ELSE CAST(? AS TIMESTAMP) END WHERE vcNoConducteur = ? "
                                   "AND vcDateFin IS NULL"),
                    {fin, fin, cle});
        ExecuterSql(db, QStringLiteral("UPDATE Vehicules SET veNoConducteurs = 0 WHERE veNoConducteurs = ?"),
                    {cle});
        ExecuterSql(db, QStringLiteral("UPDATE Mouvements SET moNoConducteur = 0 WHERE moNoConducteur = ?"),
                    {cle});
        ExecuterSql(db, QStringLiteral("DELETE FROM Conducteurs WHERE coNoSeq = ?"), {cle});
    }
}
