#include "ConsommationReleves.h"
#include "CoutParDistance.h"
#include "CriteresGraphique.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/RequeteSql.h"

#include <QSqlQuery>
#include <algorithm>

// The graphs compute with the cost tab's own formulas, so that a graph and the
// tab agree to the last decimal.
std::optional<double> ConsommationEntreReleves(int typeCompteur, const QString& uniteDistance,
                                               const QString& uniteVolume, int unite, double distance,
                                               double quantite) {
    if (quantite <= 0 || distance <= 0) return std::nullopt;
    if (typeCompteur == 2) {
        // An hour meter has no km/gal.
        if (unite < KmParLitre || unite > MilesParGallon) return std::nullopt;
        return ConsommationHeures(distance, quantite, uniteVolume).at(unite);
    }
    if (typeCompteur != 1 || unite < KmParLitre || unite > KmParGallon) return std::nullopt;
    return ConsommationDistance(distance, quantite, uniteDistance, uniteVolume).at(unite);
}

namespace {

struct PleinLu {
    int vehicule = 0;
    QDate date;
    double odometre = 0; // 0: no reading with this fill-up
    double quantite = 0;
    int cle = 0;
};

// The fill-ups the points need, in one statement: up to the period's end,
// and from each vehicle's last fill-up with a reading before the period
// (or from the period's start when it has none), so that a long history is
// not read.
QList<PleinLu> lirePleins(const QSqlDatabase& db, const QList<int>& vehicules, const CriteresGraphique& c) {
    const QString colonnes =
        QStringLiteral("p.peNoVehicule, p.peDate, CAST(COALESCE(p.peOdometre, 0) AS DOUBLE PRECISION),"
                       " CAST(COALESCE(p.peQte, 0) AS DOUBLE PRECISION), p.peNoSeq");
    QString texte;
    QVariantList valeurs;
    if (c.debut) {
        const ConditionSql choisis = ConditionListeCles(QStringLiteral("veNoSeq"), vehicules);
        texte = QStringLiteral("SELECT %1 FROM (SELECT veNoSeq AS v, COALESCE((SELECT FIRST 1 a.peDate"
                               " FROM PleinsEssence a WHERE a.peNoVehicule = veNoSeq AND a.peDate < ?"
                               " AND a.peOdometre > 0 ORDER BY a.peDate DESC), ?) AS depuis"
                               " FROM Vehicules WHERE %2) b"
                               " JOIN PleinsEssence p ON p.peNoVehicule = b.v AND p.peDate >= b.depuis")
                    .arg(colonnes, choisis.texte);
        valeurs << *c.debut << *c.debut << choisis.valeurs;
    } else {
        const ConditionSql choisis = ConditionListeCles(QStringLiteral("p.peNoVehicule"), vehicules);
        texte = QStringLiteral("SELECT %1 FROM PleinsEssence p WHERE %2").arg(colonnes, choisis.texte);
        valeurs << choisis.valeurs;
    }
    if (c.fin) {
        texte += c.debut ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        texte += QStringLiteral("p.peDate < ?");
        valeurs << c.fin->addDays(1);
    }
    QSqlQuery q = ExecuterSql(db, texte, valeurs);
    QList<PleinLu> pleins;
    while (q.next())
        pleins.append({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDouble(), q.value(3).toDouble(),
                       q.value(4).toInt()});
    VerifierFinLecture(q);
    // The order of the fuel journal: by day, by reading, then as recorded.
    std::sort(pleins.begin(), pleins.end(), [](const PleinLu& a, const PleinLu& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.odometre != b.odometre) return a.odometre < b.odometre;
        return a.cle < b.cle;
    });
    return pleins;
}

} // namespace

QList<PointConsommation> PointsConsommation(const Contexte& contexte, const QHash<int, int>& typesCompteur,
                                            const CriteresGraphique& criteres) {
    const QList<PleinLu> pleins = lirePleins(contexte.ConnexionDBase(), typesCompteur.keys(), criteres);
    QHash<int, double> releveAvant; // per vehicle: the reading of its last fill-up that had one
    QHash<int, double> carburant;   // per vehicle: the fuel bought since
    QList<PointConsommation> points;
    for (const PleinLu& p : pleins) {
        carburant[p.vehicule] += p.quantite;
        if (p.odometre <= 0) continue;
        const bool dansPeriode = !criteres.debut || p.date >= *criteres.debut;
        if (dansPeriode) {
            PointConsommation point{p.vehicule, p.date, std::nullopt};
            if (const auto avant = releveAvant.constFind(p.vehicule); avant != releveAvant.cend())
                point.consommation = ConsommationEntreReleves(
                    typesCompteur.value(p.vehicule), contexte.UniteDistance, contexte.UniteVolume,
                    criteres.uniteConsommation, ArrondiPair(p.odometre) - ArrondiPair(*avant),
                    carburant.value(p.vehicule));
            points.append(point);
        }
        releveAvant.insert(p.vehicule, p.odometre);
        carburant.insert(p.vehicule, 0);
    }
    return points;
}
