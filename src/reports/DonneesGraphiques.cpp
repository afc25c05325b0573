#include "DonneesGraphiques.h"
#include "ConsommationReleves.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/RequeteSql.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const Catalogue& textes() {
    return Catalogue::de(QStringLiteral("Frm_GraphProj"));
}

// The graph's own words in the language; none for a code without texts, which
// leaves titles and labels off the chart.
QString texte(const Contexte& c, const QString& cle, const QStringList& arguments = {}) {
    return textes().texteLangue(cle, c.CodeLangue, arguments).value_or(QString());
}

// One expense kind as the graphs query it.
struct GenreFrais {
    const char* table;
    const char* colonneDate;
    const char* colonneMontant;
    const char* colonneVehicule;
};
constexpr std::array<GenreFrais, 6> GenresFrais{{
    {"PleinsEssence", "peDate", "peCout", "peNoVehicule"},
    {"ChangementsHuile", "chDate", "chCout", "chNoVehicule"},
    {"Reparations", "reDate", "reCout", "reNoVehicule"},
    {"PneusAchat", "paDate", "paCout", "paNoVehicule"},
    {"AutresFrais", "afDate", "afCout", "afNoVehicule"},
    {"Locations", "loDate", "loMontant", "loNoVehicule"},
}};

struct InfoVehicule {
    int numero = 0;
    QString fabricant, modele;
    int typeCompteur = 0;
};

QList<int> cles(const QList<VehiculeSelectionne>& vehicules) {
    QList<int> liste;
    for (const VehiculeSelectionne& v : vehicules)
        liste << v.cle;
    return liste;
}

QHash<int, InfoVehicule> lireVehicules(const QSqlDatabase& db, const QList<int>& liste) {
    RequeteSql r;
    r.selection = {QStringLiteral("veNoSeq"), QStringLiteral("veNumero"), QStringLiteral("veFabricant"),
                   QStringLiteral("veModele"), QStringLiteral("veLectureOdometreEn")};
    r.depuis = QStringLiteral("Vehicules");
    r.conditions = {ConditionListeCles(QStringLiteral("veNoSeq"), liste)};
    QSqlQuery q = ExecuterSql(db, r.texte(), r.valeurs());
    QHash<int, InfoVehicule> infos;
    while (q.next())
        infos.insert(q.value(0).toInt(),
                     {q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toInt()});
    VerifierFinLecture(q);
    return infos;
}

// Rounds up to a whole ten, so that the axis ends on a tick.
double dizaineSuperieure(double valeur) {
    return std::ceil(valeur / 10.0) * 10.0;
}

// ---- Consumption ----------------------------------------------------------

struct Releve {
    int vehicule = 0;
    double odometre = 0;
    QDate date;
    int sequence = 0; // orders the readings of one day as they were recorded
    bool dansPeriode = false;
    std::optional<double> consommation;
};

// The fuel each vehicle bought, by day.
class CarburantParJour {
public:
    void ajouter(int vehicule, const QDate& jour, double quantite) {
        jours_[vehicule].append({jour, quantite});
    }
    // Put each vehicle's days in order once all are read: they come unsorted.
    void trier() {
        for (auto& liste : jours_)
            std::sort(liste.begin(), liste.end(),
                      [](const QPair<QDate, double>& a, const QPair<QDate, double>& b) {
                          return a.first < b.first;
                      });
    }
    // Bought after `apres` through `jusqua`, both days of readings. Summed over
    // those days alone, so that a long history before them rounds nothing off.
    double entre(int vehicule, const QDate& apres, const QDate& jusqua) const {
        const auto it = jours_.constFind(vehicule);
        if (it == jours_.constEnd()) return 0.0;
        const auto plusTard = [](const QDate& d, const QPair<QDate, double>& p) { return d < p.first; };
        double somme = 0.0;
        for (auto j = std::upper_bound(it->begin(), it->end(), apres, plusTard);
             j != it->end() && j->first <= jusqua; ++j)
            somme += j->second;
        return somme;
    }

private:
    QHash<int, QList<QPair<QDate, double>>> jours_;
};

struct RelevesEtCarburant {
    QList<Releve> releves;
    CarburantParJour carburant;
};

// Each vehicle's latest reading before `?` (of its latest day, the one added
// last): the first entry of the descending index on vehicle, date and key, so
// one index step per vehicle whatever its history.
QString dernierAvant(const QString& colonneRendue, const QString& vehicule) {
    return QStringLiteral("(SELECT FIRST 1 p.%1 FROM ReleveOdometre p WHERE p.roNoVehicule = %2"
                          " AND p.roDate < ? ORDER BY p.roNoVehicule DESC, p.roDate DESC, p.roNoSeq DESC)")
        .arg(colonneRendue, vehicule);
}

// The readings of the period, the latest reading before the period of each
// vehicle (which the first reading of the period is measured from) and the
// fuel bought by day, in one statement: the rows are as many as the graph
// needs and are read once. The fuel starts after each vehicle's reading
// before the period (or with the period) and ends with it, since fuel outside
// the readings is never counted.
RelevesEtCarburant lireRelevesEtCarburant(const QSqlDatabase& db, const QList<int>& liste,
                                          const CriteresGraphique& criteres) {
    const QString odometre = QStringLiteral("CAST(%1 AS DOUBLE PRECISION)");
    RequeteSql periode;
    periode.selection = {QStringLiteral("roNoVehicule"), QStringLiteral("roDate"),
                         odometre.arg(QStringLiteral("roOdometre")), QStringLiteral("roNoSeq")};
    periode.depuis = QStringLiteral("ReleveOdometre");
    periode.conditions = {ConditionListeCles(QStringLiteral("roNoVehicule"), liste),
                          {QStringLiteral("roDate IS NOT NULL"), {}},
                          ConditionPeriode(QStringLiteral("roDate"), criteres.debut, criteres.fin)};

    RequeteSql carburant;
    carburant.selection = {QStringLiteral("peNoVehicule"), QStringLiteral("peDate"),
                           odometre.arg(QStringLiteral("SUM(peQte)")),
                           QStringLiteral("CAST(NULL AS INTEGER)")};
    carburant.conditions = {ConditionPeriode(QStringLiteral("peDate"), std::nullopt, criteres.fin)};
    carburant.groupement = QStringLiteral("peNoVehicule, peDate");

    QString texte = periode.texte();
    QVariantList valeurs = periode.valeurs();
    if (criteres.debut) {
        const ConditionSql vehicules = ConditionListeCles(QStringLiteral("veNoSeq"), liste);
        RequeteSql avant;
        avant.selection = {QStringLiteral("r.roNoVehicule"), QStringLiteral("r.roDate"),
                           odometre.arg(QStringLiteral("r.roOdometre")), QStringLiteral("r.roNoSeq")};
        avant.depuis = QStringLiteral("(SELECT ") +
                       dernierAvant(QStringLiteral("roNoSeq"), QStringLiteral("veNoSeq")) +
                       QStringLiteral(" AS s FROM Vehicules WHERE ") + vehicules.texte +
                       QStringLiteral(") b JOIN ReleveOdometre r ON r.roNoSeq = b.s");
        texte += QStringLiteral(" UNION ALL ") + avant.texte();
        valeurs << *criteres.debut << vehicules.valeurs;

        carburant.depuis =
            QStringLiteral("(SELECT veNoSeq AS v, COALESCE(") +
            dernierAvant(QStringLiteral("roDate"), QStringLiteral("veNoSeq")) +
            QStringLiteral(", ?) AS depuis FROM Vehicules WHERE ") + vehicules.texte +
            QStringLiteral(") b JOIN PleinsEssence ON peNoVehicule = b.v AND peDate > b.depuis");
        valeurs << *criteres.debut << criteres.debut->addDays(-1) << vehicules.valeurs;
    } else {
        carburant.depuis = QStringLiteral("PleinsEssence");
        carburant.conditions << ConditionListeCles(QStringLiteral("peNoVehicule"), liste);
    }
    texte += QStringLiteral(" UNION ALL ") + carburant.texte();
    valeurs << carburant.valeurs();

    // Four values a row, as few as the graph needs: a fuel row has no
    // reading key, and a reading before the period is one of its dates.
    RelevesEtCarburant lus;
    QSqlQuery q = ExecuterSql(db, texte, valeurs);
    while (q.next()) {
        const int vehicule = q.value(0).toInt();
        const QDate date = q.value(1).toDate();
        const double valeur = q.value(2).toDouble();
        const QVariant sequence = q.value(3);
        if (sequence.isNull())
            lus.carburant.ajouter(vehicule, date, valeur);
        else
            lus.releves.append({vehicule, valeur, date, sequence.toInt(),
                                !criteres.debut || date >= *criteres.debut, std::nullopt});
    }
    VerifierFinLecture(q);
    // In date order and then as recorded; the readings before the period are
    // all earlier than it. Sorted here rather than by the database, which
    // would sort the fuel rows as well.
    std::sort(lus.releves.begin(), lus.releves.end(), [](const Releve& a, const Releve& b) {
        return a.date != b.date ? a.date < b.date : a.sequence < b.sequence;
    });
    lus.carburant.trier();
    return lus;
}

// Each reading of the period gets the consumption since the vehicle's reading
// of an earlier day (the last recorded on that day): the odometers rounded to
// whole numbers, the fuel bought after that day through this one.
void calculerConsommations(const Contexte& c, QList<Releve>& releves, const CarburantParJour& carburant,
                           const QHash<int, InfoVehicule>& infos, int unite) {
    QHash<int, const Releve*> dernier,
        precedent; // per vehicle: the last one seen, the last of an earlier day
    for (Releve& releve : releves) {
        const Releve* vu = dernier.value(releve.vehicule);
        if (vu && vu->date < releve.date) precedent.insert(releve.vehicule, vu);
        if (const Releve* avant = precedent.value(releve.vehicule); avant && releve.dansPeriode) {
            const double distance = ArrondiPair(releve.odometre) - ArrondiPair(avant->odometre);
            const double quantite = carburant.entre(releve.vehicule, avant->date, releve.date);
            releve.consommation =
                ConsommationEntreReleves(infos.value(releve.vehicule).typeCompteur, c.UniteDistance,
                                         c.UniteVolume, unite, distance, quantite);
        }
        dernier.insert(releve.vehicule, &releve);
    }
}

QString cleUniteConsommation(int unite, bool heures) {
    switch (unite) {
    case KmParLitre:
        return heures ? QStringLiteral("y.h_l") : QStringLiteral("y.km_l");
    case LitresAux100:
        return heures ? QStringLiteral("y.l_h") : QStringLiteral("y.l_100km");
    case MilesParGallon:
        return heures ? QStringLiteral("y.h_gal") : QStringLiteral("y.mi_gal");
    default:
        return QStringLiteral("y.km_gal");
    }
}

std::optional<double> maximumManuel(int unite, bool heures) {
    switch (unite) {
    case KmParLitre:
        return 30.0;
    case LitresAux100:
        return heures ? 30.0 : 60.0;
    case MilesParGallon:
        return 50.0;
    default:
        return std::nullopt; // km/gal: the chart scales itself
    }
}

// ---- Expenses -------------------------------------------------------------

QList<int> genresCoches(const CriteresGraphique& criteres) {
    QList<int> genres;
    for (int k = 0; k < 6; ++k)
        if (criteres.genresFrais.at(k)) genres << k;
    return genres;
}

QHash<int, double> sommesParVehicule(const QSqlDatabase& db, const GenreFrais& g, const QList<int>& liste,
                                     const CriteresGraphique& criteres) {
    const QString vehicule = QString::fromLatin1(g.colonneVehicule);
    RequeteSql r;
    r.selection = {vehicule, QStringLiteral("SUM(%1)").arg(QLatin1String(g.colonneMontant))};
    r.depuis = QString::fromLatin1(g.table);
    r.conditions = {ConditionListeCles(vehicule, liste),
                    ConditionPeriode(QString::fromLatin1(g.colonneDate), criteres.debut, criteres.fin)};
    r.groupement = vehicule;
    QSqlQuery q = ExecuterSql(db, r.texte(), r.valeurs());
    QHash<int, double> sommes;
    while (q.next())
        sommes.insert(q.value(0).toInt(), q.value(1).toDouble());
    VerifierFinLecture(q);
    return sommes;
}

// The kind's costs by month over whole months, from `premier` for `nombre`
// months: index 0 is the first month.
QList<std::optional<double>> sommesParMois(const QSqlDatabase& db, const GenreFrais& g,
                                           const QList<int>& liste, const PlageMois& plage) {
    const QString date = QString::fromLatin1(g.colonneDate);
    const QString annee = QStringLiteral("EXTRACT(YEAR FROM %1)").arg(date);
    const QString mois = QStringLiteral("EXTRACT(MONTH FROM %1)").arg(date);
    RequeteSql r;
    r.selection = {annee, mois, QStringLiteral("SUM(%1)").arg(QLatin1String(g.colonneMontant))};
    r.depuis = QString::fromLatin1(g.table);
    r.conditions = {ConditionListeCles(QString::fromLatin1(g.colonneVehicule), liste),
                    {date + QStringLiteral(" >= ? AND ") + date + QStringLiteral(" < ?"),
                     {plage.premier, plage.premier.addMonths(plage.nombre)}}};
    r.groupement = annee + QStringLiteral(", ") + mois;
    QSqlQuery q = ExecuterSql(db, r.texte(), r.valeurs());
    QList<std::optional<double>> valeurs(plage.nombre, 0.0);
    while (q.next()) {
        const int rang =
            (q.value(0).toInt() - plage.premier.year()) * 12 + q.value(1).toInt() - plage.premier.month();
        if (rang >= 0 && rang < plage.nombre) valeurs[rang] = q.value(2).toDouble();
    }
    VerifierFinLecture(q);
    return valeurs;
}

double sommeTotale(const QSqlDatabase& db, const GenreFrais& g, const QList<int>& liste,
                   const CriteresGraphique& criteres) {
    RequeteSql r;
    r.selection = {QStringLiteral("SUM(%1)").arg(QLatin1String(g.colonneMontant))};
    r.depuis = QString::fromLatin1(g.table);
    r.conditions = {ConditionListeCles(QString::fromLatin1(g.colonneVehicule), liste),
                    ConditionPeriode(QString::fromLatin1(g.colonneDate), criteres.debut, criteres.fin)};
    return ValeurSql(db, r.texte(), r.valeurs()).toDouble(); // NULL: no cost, 0
}

DonneesGraphique enteteDepenses(const Contexte& c, const CriteresGraphique& criteres) {
    DonneesGraphique d;
    d.genre = GenreGraphique::Depenses;
    d.titre = texte(c, QStringLiteral("titre.depenses"));
    if (!d.titre.isEmpty()) d.sousTitre = criteres.textePeriode;
    d.libelleY = texte(c, QStringLiteral("y.cout"), {c.UniteDevise});
    d.tableauValeurs = true;
    return d;
}

} // namespace

QColor CouleurSerie(int serie) {
    // The first four as the graphs have always drawn them; then further
    // colours that stay apart from them.
    static const QList<QColor> couleurs{QColor(198, 0, 0),    QColor(0, 198, 198), QColor(198, 198, 0),
                                        QColor(0, 198, 0),    QColor(32, 96, 223), QColor(246, 166, 37),
                                        QColor(109, 95, 213), QColor(191, 89, 62), QColor(128, 128, 128)};
    return couleurs.at(serie % couleurs.size());
}

QList<VehiculeSelectionne> VehiculesSelectionnes(const CriteresGraphique& criteres) {
    QList<VehiculeSelectionne> vehicules;
    QSet<int> vus;
    for (const QList<int>& bloc : criteres.blocs)
        for (int cle : bloc)
            if (!vus.contains(cle)) {
                vus.insert(cle);
                vehicules.append({cle, bloc.size() > 1});
            }
    return vehicules;
}

ConditionSql ConditionPeriode(const QString& colonne, const std::optional<QDate>& debut,
                              const std::optional<QDate>& fin) {
    ConditionSql condition;
    QStringList termes;
    if (debut) {
        termes << colonne + QStringLiteral(" >= ?");
        condition.valeurs << *debut;
    }
    if (fin) {
        termes << colonne + QStringLiteral(" < ?");
        condition.valeurs << fin->addDays(1);
    }
    condition.texte = termes.join(QStringLiteral(" AND "));
    return condition;
}

PlageMois PlageMoisDepenses(const Contexte& contexte, const CriteresGraphique& criteres,
                            const QDate& aujourdhui) {
    QDate premier = criteres.debut.value_or(QDate());
    QDate dernier = criteres.fin.value_or(QDate());
    if (!premier.isValid() || !dernier.isValid()) {
        // An open side runs to the ticked kinds' earliest or latest cost,
        // and at least to today: a cost dated ahead is not left out.
        QDate plusTot, plusTard;
        for (int k : genresCoches(criteres)) {
            const GenreFrais& g = GenresFrais.at(k);
            const QString date = QString::fromLatin1(g.colonneDate);
            RequeteSql r;
            r.selection = {QStringLiteral("MIN(%1)").arg(date), QStringLiteral("MAX(%1)").arg(date)};
            r.depuis = QString::fromLatin1(g.table);
            r.conditions = {ConditionPeriode(date, criteres.debut, criteres.fin)};
            QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), r.texte(), r.valeurs());
            if (q.next()) {
                const QDate min = q.value(0).toDate(), max = q.value(1).toDate();
                if (min.isValid() && (!plusTot.isValid() || min < plusTot)) plusTot = min;
                if (max.isValid() && (!plusTard.isValid() || max > plusTard)) plusTard = max;
            }
            VerifierFinLecture(q);
        }
        if (!premier.isValid()) premier = plusTot.isValid() ? std::min(plusTot, aujourdhui) : aujourdhui;
        if (!dernier.isValid()) dernier = plusTard.isValid() ? std::max(plusTard, aujourdhui) : aujourdhui;
    }
    return {QDate(premier.year(), premier.month(), 1),
            (dernier.year() - premier.year()) * 12 + dernier.month() - premier.month() + 1};
}

CollecteGraphique CollecterConsommation(const Contexte& contexte, const CriteresGraphique& criteres) {
    CollecteGraphique collecte;
    const QList<VehiculeSelectionne> vehicules = VehiculesSelectionnes(criteres);
    if (vehicules.isEmpty()) return {IssueCollecte::AucuneSelection, {}};
    const QSqlDatabase db = contexte.ConnexionDBase();
    const QList<int> liste = cles(vehicules);
    RelevesEtCarburant lus = lireRelevesEtCarburant(db, liste, criteres);
    QList<Releve>& releves = lus.releves;
    const auto premierDansPeriode =
        std::find_if(releves.cbegin(), releves.cend(), [](const Releve& r) { return r.dansPeriode; });
    if (premierDansPeriode == releves.cend()) return {IssueCollecte::AucunReleve, {}};
    const QDate premierJour = premierDansPeriode->date;
    const QDate dernierJour = releves.last().date;
    const int vehiculePremier = premierDansPeriode->vehicule;

    const QHash<int, InfoVehicule> infos = lireVehicules(db, liste);
    calculerConsommations(contexte, releves, lus.carburant, infos, criteres.uniteConsommation);

    DonneesGraphique& d = collecte.donnees;
    d.genre = GenreGraphique::Consommation;
    d.premierJour = premierJour;
    d.nombrePoints = static_cast<int>(premierJour.daysTo(dernierJour)) + 1;
    // One line per vehicle with readings, the vehicle selected last first; a
    // day without a reading of the vehicle stays empty, and of two readings of
    // one day the first recorded is drawn.
    QHash<int, int> rangSerie;
    for (auto it = vehicules.crbegin(); it != vehicules.crend(); ++it) {
        const bool avecReleve = std::any_of(releves.cbegin(), releves.cend(), [&](const Releve& r) {
            return r.dansPeriode && r.vehicule == it->cle;
        });
        if (!avecReleve) continue;
        const InfoVehicule info = infos.value(it->cle);
        rangSerie.insert(it->cle, d.series.size());
        d.series.append({QStringLiteral("#%1-%2-%3").arg(info.numero).arg(info.fabricant, info.modele),
                         CouleurSerie(d.series.size()),
                         QList<std::optional<double>>(d.nombrePoints),
                         {}});
    }
    QSet<QPair<int, int>> jourPris; // (series, point) already drawn
    double plusGrande = 0;
    for (const Releve& r : std::as_const(releves)) {
        if (!r.dansPeriode) continue;
        const int serie = rangSerie.value(r.vehicule);
        const int point = static_cast<int>(premierJour.daysTo(r.date));
        if (jourPris.contains({serie, point})) continue;
        jourPris.insert({serie, point});
        d.series[serie].valeurs[point] = r.consommation;
        if (r.consommation) plusGrande = std::max(plusGrande, *r.consommation);
    }

    // The unit and its range follow the meter of the vehicle read first.
    const bool heures = infos.value(vehiculePremier).typeCompteur == 2;
    d.titre = texte(contexte, QStringLiteral("titre.consommation"));
    if (!d.titre.isEmpty())
        d.sousTitre = d.series.size() == 1 && !d.series.first().libelle.isEmpty()
                          ? texte(contexte, QStringLiteral("soustitre.vehicule"),
                                  {d.series.first().libelle, criteres.textePeriode})
                          : criteres.textePeriode;
    d.libelleX = texte(contexte, QStringLiteral("x.date"));
    d.libelleY = texte(contexte, cleUniteConsommation(criteres.uniteConsommation, heures));
    if (const auto maximum = maximumManuel(criteres.uniteConsommation, heures)) {
        d.minY = 0.0;
        // A consumption above the usual range widens it, with room above the
        // point, rather than leaving it out of sight or on the frame.
        d.maxY = plusGrande < *maximum ? *maximum : dizaineSuperieure(plusGrande * 1.1);
    }
    return collecte;
}

CollecteGraphique CollecterDistance(const Contexte& contexte, const CriteresGraphique& criteres) {
    const QList<VehiculeSelectionne> vehicules = VehiculesSelectionnes(criteres);
    if (vehicules.isEmpty()) return {IssueCollecte::AucuneSelection, {}};
    const QSqlDatabase db = contexte.ConnexionDBase();
    const QList<int> liste = cles(vehicules);
    const QHash<int, InfoVehicule> infos = lireVehicules(db, liste);

    RequeteSql r;
    r.selection = {QStringLiteral("roNoVehicule"), QStringLiteral("MAX(roOdometre) - MIN(roOdometre)")};
    r.depuis = QStringLiteral("ReleveOdometre");
    r.conditions = {ConditionListeCles(QStringLiteral("roNoVehicule"), liste),
                    ConditionPeriode(QStringLiteral("roDate"), criteres.debut, criteres.fin)};
    r.groupement = QStringLiteral("roNoVehicule");
    QSqlQuery q = ExecuterSql(db, r.texte(), r.valeurs());
    QHash<int, double> distances;
    while (q.next())
        distances.insert(q.value(0).toInt(), q.value(1).toDouble());
    VerifierFinLecture(q);

    // The bars take red, blue, green, yellow and magenta in turn.
    static const QList<QColor> couleurs{Qt::red, Qt::blue, Qt::green, Qt::yellow, Qt::magenta};
    CollecteGraphique collecte;
    DonneesGraphique& d = collecte.donnees;
    d.genre = GenreGraphique::Distance;
    d.nombrePoints = vehicules.size();
    d.legende = false;
    d.tableauValeurs = true;
    SerieGraphique serie;
    serie.couleur = couleurs.first();
    const QString mot = texte(contexte, QStringLiteral("mot.vehicule"));
    for (const VehiculeSelectionne& v : vehicules) {
        const InfoVehicule info = infos.value(v.cle);
        QString libelle = mot + QStringLiteral(" #") + QString::number(info.numero);
        if (info.typeCompteur == 1)
            libelle += QStringLiteral(" (") + contexte.UniteDistance + QLatin1Char(')');
        if (info.typeCompteur == 2) libelle += QStringLiteral(" (hr)");
        d.etiquettesX << libelle.trimmed();
        serie.valeurs << distances.value(v.cle, 0.0); // no reading in the period: 0
        serie.couleursPoints << couleurs.at(serie.couleursPoints.size() % couleurs.size());
    }
    d.series << serie;
    d.titre = texte(contexte, QStringLiteral("titre.distance"));
    if (!d.titre.isEmpty()) d.sousTitre = criteres.textePeriode;
    d.libelleY = texte(contexte, QStringLiteral("y.distance"));
    return collecte;
}

CollecteGraphique CollecterDepenses(const Contexte& contexte, const CriteresGraphique& criteres,
                                    const std::function<bool(int)>& confirmerMois, const QDate& aujourdhui) {
    const QList<VehiculeSelectionne> vehicules = VehiculesSelectionnes(criteres);
    if (vehicules.isEmpty()) return {IssueCollecte::AucuneSelection, {}};
    const QSqlDatabase db = contexte.ConnexionDBase();
    const QList<int> liste = cles(vehicules);
    const QList<int> genres = genresCoches(criteres);

    CollecteGraphique collecte;
    DonneesGraphique& d = collecte.donnees;
    d = enteteDepenses(contexte, criteres);
    const auto serieDuGenre = [&](int k, int rang) {
        return SerieGraphique{
            texte(contexte, QStringLiteral("legende.%1").arg(k)), CouleurSerie(rang), {}, {}};
    };

    switch (criteres.axeXDepenses) {
    case AxeVehicule: {
        const QHash<int, InfoVehicule> infos = lireVehicules(db, liste);
        const QString mot = texte(contexte, QStringLiteral("mot.vehicule"));
        for (const VehiculeSelectionne& v : vehicules) {
            // A vehicle of a block of several rows is named by its number alone.
            const QString prefixe = v.dansBlocDeLignes ? QString() : mot + QLatin1Char(' ');
            d.etiquettesX
                << (prefixe + QLatin1Char('#') + QString::number(infos.value(v.cle).numero)).trimmed();
        }
        d.nombrePoints = vehicules.size();
        for (int k : genres) {
            const QHash<int, double> sommes = sommesParVehicule(db, GenresFrais.at(k), liste, criteres);
            SerieGraphique serie = serieDuGenre(k, d.series.size());
            for (const VehiculeSelectionne& v : vehicules)
                serie.valeurs << sommes.value(v.cle, 0.0);
            d.series << serie;
        }
        d.libelleX = texte(contexte, QStringLiteral("x.vehicule"));
        break;
    }
    case AxeMois: {
        if (criteres.debut && criteres.fin && *criteres.debut > *criteres.fin)
            return {IssueCollecte::PeriodeInversee, {}};
        const PlageMois plage = PlageMoisDepenses(contexte, criteres, aujourdhui);
        if (plage.nombre < 1) return {IssueCollecte::PeriodeInversee, {}};
        if (plage.nombre > MoisAvantQuestion && confirmerMois && !confirmerMois(plage.nombre))
            return {IssueCollecte::AbandonParUsager, {}};
        d.nombrePoints = plage.nombre;
        for (int n = 0; n < plage.nombre; ++n) {
            const QDate mois = plage.premier.addMonths(n);
            d.etiquettesX << (texte(contexte, QStringLiteral("mois.%1").arg(mois.month())) +
                              QLatin1Char(' ') + QString::number(mois.year()))
                                 .trimmed();
        }
        for (int k : genres) {
            SerieGraphique serie = serieDuGenre(k, d.series.size());
            serie.valeurs = sommesParMois(db, GenresFrais.at(k), liste, plage);
            d.series << serie;
        }
        d.libelleX = texte(contexte, QStringLiteral("x.mois"));
        break;
    }
    case AxeGenreFrais: {
        // One bar per ticked kind, named on the axis: a legend naming one
        // kind would misname the others.
        SerieGraphique serie{texte(contexte, QStringLiteral("x.genres")), CouleurSerie(0), {}, {}};
        for (int k : genres) {
            d.etiquettesX << texte(contexte, QStringLiteral("genre.%1").arg(k));
            serie.valeurs << sommeTotale(db, GenresFrais.at(k), liste, criteres);
        }
        d.nombrePoints = genres.size();
        d.series << serie;
        d.legende = false;
        d.libelleX = texte(contexte, QStringLiteral("x.genres"));
        break;
    }
    default: // no axis chosen: nothing gathered, one point of 0 in each series
        for (int k : genres)
            d.series << serieDuGenre(k, d.series.size());
        break;
    }
    // A graph always has one point, even without a ticked kind or an axis.
    if (d.nombrePoints == 0) {
        d.nombrePoints = 1;
        d.etiquettesX = {QString()};
        for (SerieGraphique& s : d.series)
            s.valeurs = {0.0};
    }
    return collecte;
}

CollecteGraphique CollecterGraphique(const Contexte& contexte, GenreGraphique genre,
                                     const CriteresGraphique& criteres,
                                     const std::function<bool(int)>& confirmerMois, const QDate& aujourdhui) {
    switch (genre) {
    case GenreGraphique::Consommation:
        return CollecterConsommation(contexte, criteres);
    case GenreGraphique::Distance:
        return CollecterDistance(contexte, criteres);
    case GenreGraphique::Depenses:
        return CollecterDepenses(contexte, criteres, confirmerMois, aujourdhui);
    }
    return {};
}
