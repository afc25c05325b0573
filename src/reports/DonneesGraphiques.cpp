/*
 * Turns a user's graph criteria into chart-ready data: series, labels, colours and axis limits for
 * fuel consumption, distance travelled or expenses. CollecterGraphique picks one of three
 * collectors. Each first flattens the selected blocks into a vehicle list, queries the database
 * with bound values, then fills a DonneesGraphique whose labels and series values share the same
 * point index. An early exit carries an IssueCollecte saying why nothing was gathered, with empty
 * data. EtiquettesAxeValeurs stands apart: it takes only numeric limits and makes the marks of a
 * value axis.
 */
#include "DonneesGraphiques.h"
#include "ConsommationReleves.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/RequeteSql.h"
#include "core/TitreVehicule.h"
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
    // These names are pasted straight into the SQL text, where a bound value cannot stand, so they
    // have to remain literals from the table below.
    const char* table;
    const char* colonneDate;
    const char* colonneMontant;
    const char* colonneVehicule;
};
// The position is the kind's number everywhere: it indexes criteres.genresFrais and ends the text
// keys "legende.N" and "genre.N". Moving a row without moving those would put one kind's costs
// under another's name.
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
    // 2 is an hour meter. Consumption takes any other value as a distance meter, while the
    // distance graph writes a unit only for 1 or 2.
    int typeCompteur = 0;
};

// Keeps the order of the list, and holds no key twice as long as the list comes from
// VehiculesSelectionnes.
QList<int> cles(const QList<VehiculeSelectionne>& vehicules) {
    QList<int> liste;
    for (const VehiculeSelectionne& v : vehicules)
        liste << v.cle;
    return liste;
}

// Reads all the vehicles in one query. A key without a row is simply absent from the result, and
// callers using value() then get number 0, empty names and meter kind 0. The columns are read by
// position, so the selection and the reads must change together.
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
    // next() returns false on a failed fetch as well as after the last row, hence this check once
    // the loop has ended.
    VerifierFinLecture(q);
    return infos;
}

// Rounds up to a whole ten, so that the axis ends on a tick.
double dizaineSuperieure(double valeur) {
    // 70.18 gives 80, while an exact 70 stays 70.
    return std::ceil(valeur / 10.0) * 10.0;
}

// ---- Consumption ----------------------------------------------------------

QString cleUniteConsommation(int unite, bool heures) {
    switch (unite) {
    case KmParLitre:
        return heures ? QStringLiteral("y.h_l") : QStringLiteral("y.km_l");
    case LitresAux100:
        return heures ? QStringLiteral("y.l_h") : QStringLiteral("y.l_100km");
    case MilesParGallon:
        return heures ? QStringLiteral("y.h_gal") : QStringLiteral("y.mi_gal");
    // Takes km per gallon and any unknown code, and ignores `heures`.
    default:
        return QStringLiteral("y.km_gal");
    }
}

// The usual top of the value axis for one meter kind. Only litres per 100 km has a different top
// for hours; the caller combines the kinds when both are drawn.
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
    // Gives the ticked kinds in rising order, which fixes the order of the series or bars.
    // genresFrais must hold at least six entries, or at(k) goes out of range.
    QList<int> genres;
    for (int k = 0; k < 6; ++k)
        if (criteres.genresFrais.at(k)) genres << k;
    return genres;
}

// One sum per vehicle over the period. A vehicle without a cost has no row here, so the caller
// supplies the 0.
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
    // The upper bound is the first day of the month after the last one, excluded. Days in the
    // criteria play no part here: a period from 10 March to 5 May sums all of March, April and
    // May.
    r.conditions = {ConditionListeCles(QString::fromLatin1(g.colonneVehicule), liste),
                    {date + QStringLiteral(" >= ? AND ") + date + QStringLiteral(" < ?"),
                     {plage.premier, plage.premier.addMonths(plage.nombre)}}};
    r.groupement = annee + QStringLiteral(", ") + mois;
    QSqlQuery q = ExecuterSql(db, r.texte(), r.valeurs());
    // A month without a row stays at 0.0 rather than empty, so it is a real value on the chart.
    // The count must not be negative; CollecterDepenses rules out ranges under one month before
    // calling.
    QList<std::optional<double>> valeurs(plage.nombre, 0.0);
    while (q.next()) {
        // Months since the first one, across years: with a range starting in November 2023, a row
        // for February 2024 gives (2024 - 2023) * 12 + 2 - 11 = 3, the fourth value.
        const int rang =
            (q.value(0).toInt() - plage.premier.year()) * 12 + q.value(1).toInt() - plage.premier.month();
        if (rang >= 0 && rang < plage.nombre) valeurs[rang] = q.value(2).toDouble();
    }
    VerifierFinLecture(q);
    return valeurs;
}

// Without grouping the query gives a single row even when no cost matches, its sum then being
// NULL.
double sommeTotale(const QSqlDatabase& db, const GenreFrais& g, const QList<int>& liste,
                   const CriteresGraphique& criteres) {
    RequeteSql r;
    r.selection = {QStringLiteral("SUM(%1)").arg(QLatin1String(g.colonneMontant))};
    r.depuis = QString::fromLatin1(g.table);
    r.conditions = {ConditionListeCles(QString::fromLatin1(g.colonneVehicule), liste),
                    ConditionPeriode(QString::fromLatin1(g.colonneDate), criteres.debut, criteres.fin)};
    return ValeurSql(db, r.texte(), r.valeurs()).toDouble(); // NULL: no cost, 0
}

// The part of the expense graph that does not depend on the chosen axis. It builds a whole new
// object, so it has to be assigned before anything else is filled in.
DonneesGraphique enteteDepenses(const Contexte& c, const CriteresGraphique& criteres) {
    DonneesGraphique d;
    d.genre = GenreGraphique::Depenses;
    d.titre = texte(c, QStringLiteral("titre.depenses"));
    // The period goes under a title only: where the language has no title text, the subtitle is
    // left off too.
    if (!d.titre.isEmpty()) d.sousTitre = criteres.textePeriode;
    d.libelleY = texte(c, QStringLiteral("y.cout"), {c.UniteDevise});
    d.tableauValeurs = true;
    return d;
}

} // namespace

// The colours repeat after nine, so series 9 looks like series 0. The index must be zero or more.
QColor CouleurSerie(int serie) {
    // The first four as the graphs have always drawn them; then further
    // colours that stay apart from them.
    static const QList<QColor> couleurs{QColor(198, 0, 0),    QColor(0, 198, 198), QColor(198, 198, 0),
                                        QColor(0, 198, 0),    QColor(32, 96, 223), QColor(246, 166, 37),
                                        QColor(109, 95, 213), QColor(191, 89, 62), QColor(128, 128, 128)};
    return couleurs.at(serie % couleurs.size());
}

// Flattens the blocks in their order and keeps a vehicle only where it first appears, along with
// that block's flag. Blocks {5} and {5, 7} give 5 marked as alone and 7 marked as part of a block
// of several rows.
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

// Both days are included in the period. With neither bound, the condition has an empty text and no
// values. Each value is added with its own "?", since they are bound by position.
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
        // Comparing with the next day, excluded, keeps costs that carry a time on the last day: an
        // end of 31 March becomes "< 1 April", so 31 March at 18:00 still counts.
        condition.valeurs << fin->addDays(1);
    }
    condition.texte = termes.join(QStringLiteral(" AND "));
    return condition;
}

// Gives the whole months the month axis covers, as a first day and a count. The database is read
// only when a side is open, and that search spans every vehicle, not just the selected ones. The
// count can be zero or negative, which the caller must check.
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
                // MIN and MAX over no rows are NULL, which read as invalid dates; the tests below
                // then leave that kind out of the comparison.
                const QDate min = q.value(0).toDate(), max = q.value(1).toDate();
                if (min.isValid() && (!plusTot.isValid() || min < plusTot)) plusTot = min;
                if (max.isValid() && (!plusTard.isValid() || max > plusTard)) plusTard = max;
            }
            VerifierFinLecture(q);
        }
        if (!premier.isValid()) premier = plusTot.isValid() ? std::min(plusTot, aujourdhui) : aujourdhui;
        if (!dernier.isValid()) dernier = plusTard.isValid() ? std::max(plusTard, aujourdhui) : aujourdhui;
    }
    // Both end months count, hence the + 1: 20 November 2023 to 3 February 2024 gives 1 November
    // 2023 and 12 + 2 - 11 + 1 = 4 months.
    return {QDate(premier.year(), premier.month(), 1),
            (dernier.year() - premier.year()) * 12 + dernier.month() - premier.month() + 1};
}

// Draws one point per day from the first reading to the last. PointsConsommation has to return its
// points in date order, because the first and last of them set the ends of the axis.
CollecteGraphique CollecterConsommation(const Contexte& contexte, const CriteresGraphique& criteres) {
    CollecteGraphique collecte;
    const QList<VehiculeSelectionne> vehicules = VehiculesSelectionnes(criteres);
    if (vehicules.isEmpty()) return {IssueCollecte::AucuneSelection, {}};
    const QHash<int, InfoVehicule> infos = lireVehicules(contexte.ConnexionDBase(), cles(vehicules));
    QHash<int, int> typesCompteur;
    for (const VehiculeSelectionne& v : vehicules)
        typesCompteur.insert(v.cle, infos.value(v.cle).typeCompteur);
    const QList<PointConsommation> points = PointsConsommation(contexte, typesCompteur, criteres);
    if (points.isEmpty()) return {IssueCollecte::AucunReleve, {}};
    const QDate premierJour = points.first().date;

    DonneesGraphique& d = collecte.donnees;
    d.genre = GenreGraphique::Consommation;
    d.premierJour = premierJour;
    // Both end days are points: readings from 1 March to 10 March make 10.
    d.nombrePoints = static_cast<int>(premierJour.daysTo(points.last().date)) + 1;
    // One line per vehicle with a fill-up reading in the period, the vehicle
    // selected last first; a day without one stays empty, and of two fill-ups
    // of one day the first is drawn.
    QHash<int, int> rangSerie;
    QSet<int> compteurs; // the meter kinds of the vehicles drawn
    for (auto it = vehicules.crbegin(); it != vehicules.crend(); ++it) {
        const bool avecPoint = std::any_of(points.cbegin(), points.cend(),
                                           [&](const PointConsommation& p) { return p.vehicule == it->cle; });
        if (!avecPoint) continue;
        const InfoVehicule info = infos.value(it->cle);
        // Reduced to 1 or 2, so that an unset meter kind counts as distance when the unit label
        // and axis top are chosen below.
        compteurs.insert(info.typeCompteur == 2 ? 2 : 1);
        // The size before the append is the index the new series is about to take, and
        // CouleurSerie below uses that same number.
        rangSerie.insert(it->cle, d.series.size());
        d.series.append(
            {QLatin1Char('#') + TitreVehicule({QString::number(info.numero), info.fabricant, info.modele},
                                              QStringLiteral("-")),
             CouleurSerie(d.series.size()),
             QList<std::optional<double>>(d.nombrePoints),
             {}});
    }
    QSet<QPair<int, int>> jourPris; // (series, point) already drawn
    double plusGrande = 0;
    for (const PointConsommation& p : points) {
        const int serie = rangSerie.value(p.vehicule);
        const int point = static_cast<int>(premierJour.daysTo(p.date));
        if (jourPris.contains({serie, point})) continue;
        // The day is marked as taken even when the fill-up has no consumption. Testing the stored
        // value instead would let a second fill-up of that day fill the gap.
        jourPris.insert({serie, point});
        d.series[serie].valeurs[point] = p.consommation;
        // Only drawn points count here; a skipped second fill-up must not stretch the axis.
        if (p.consommation) plusGrande = std::max(plusGrande, *p.consommation);
    }

    d.titre = texte(contexte, QStringLiteral("titre.consommation"));
    // With a single line the subtitle names its vehicle as well as the period; with several, the
    // series labels do that.
    if (!d.titre.isEmpty())
        d.sousTitre = d.series.size() == 1 && !d.series.first().libelle.isEmpty()
                          ? texte(contexte, QStringLiteral("soustitre.vehicule"),
                                  {d.series.first().libelle, criteres.textePeriode})
                          : criteres.textePeriode;
    d.libelleX = texte(contexte, QStringLiteral("x.date"));
    // The unit of the chosen option for the meters drawn: with distance and
    // hour meters together the label names both, each for its own lines (an
    // hour meter has no km/gal, so that option keeps its one unit).
    const int unite = criteres.uniteConsommation;
    const bool heures = compteurs.contains(2);
    const bool distances = compteurs.contains(1);
    if (heures && distances && unite != KmParGallon)
        d.libelleY = texte(contexte, QStringLiteral("y.compteursMixtes"),
                           {texte(contexte, cleUniteConsommation(unite, false)),
                            texte(contexte, cleUniteConsommation(unite, true))});
    else
        d.libelleY = texte(contexte, cleUniteConsommation(unite, heures && !distances));
    std::optional<double> maximum;
    // With both meter kinds drawn, the higher top wins: for litres, 60 for distance and 30 for
    // hours give 60. With km per gallon none is found, and both axis limits are left unset.
    for (int compteur : compteurs)
        if (const auto m = maximumManuel(unite, compteur == 2)) maximum = std::max(maximum.value_or(0), *m);
    if (maximum) {
        d.minY = 0.0;
        // A consumption above the usual range widens it, with room above the
        // point, rather than leaving it out of sight or on the frame.
        d.maxY = plusGrande < *maximum ? *maximum : dizaineSuperieure(plusGrande * 1.1);
    }
    return collecte;
}

// The distance is the highest odometer reading of the period minus the lowest. A vehicle with one
// reading therefore shows 0, and distance covered since a reading before the period is not
// counted.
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
    // All the bars belong to one series with a colour for each bar, so the vehicle names stand on
    // the axis instead of in a legend.
    d.legende = false;
    d.tableauValeurs = true;
    SerieGraphique serie;
    serie.couleur = couleurs.first();
    const QString mot = texte(contexte, QStringLiteral("mot.vehicule"));
    // Label, value and colour are added in the same pass, which keeps one index for one vehicle
    // across the three lists.
    for (const VehiculeSelectionne& v : vehicules) {
        const InfoVehicule info = infos.value(v.cle);
        QString libelle = mot + QStringLiteral(" #") + QString::number(info.numero);
        if (info.typeCompteur == 1)
            libelle += QStringLiteral(" (") + contexte.UniteDistance + QLatin1Char(')');
        if (info.typeCompteur == 2) libelle += QStringLiteral(" (hr)");
        // Without the word for "vehicle" in the language, the label would begin with a space;
        // trimming leaves "#12".
        d.etiquettesX << libelle.trimmed();
        serie.valeurs << distances.value(v.cle, 0.0); // no reading in the period: 0
        // The size before the append is this bar's index, so the sixth bar is red again.
        serie.couleursPoints << couleurs.at(serie.couleursPoints.size() % couleurs.size());
    }
    d.series << serie;
    d.titre = texte(contexte, QStringLiteral("titre.distance"));
    if (!d.titre.isEmpty()) d.sousTitre = criteres.textePeriode;
    d.libelleY = texte(contexte, QStringLiteral("y.distance"));
    return collecte;
}

// Builds one series per ticked kind for the vehicle and month axes, but a single series with one
// bar per kind for the kind axis. `confirmerMois` and `aujourdhui` serve the month axis alone; an
// empty `confirmerMois` means long ranges go ahead unasked.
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
    // The text follows the kind, the colour its rank among the ticked ones: with only kinds 1 and
    // 4 ticked, they take colours 0 and 1. A kind's colour can thus change with the selection.
    const auto serieDuGenre = [&](int k, int rang) {
        return SerieGraphique{
            texte(contexte, QStringLiteral("legende.%1").arg(k)), CouleurSerie(rang), {}, {}};
    };

    switch (criteres.axeXDepenses) {
    case AxeVehicule: {
        const QHash<int, InfoVehicule> infos = lireVehicules(db, liste);
        const QString mot = texte(contexte, QStringLiteral("mot.vehicule"));
        for (const VehiculeSelectionne& v : vehicules) {
            // A vehicle of a block of several rows is named by its number alone,
            // so that a long block still labels every bar.
            const QString prefixe = v.dansBlocDeLignes ? QString() : mot + QLatin1Char(' ');
            d.etiquettesX
                << (prefixe + QLatin1Char('#') + QString::number(infos.value(v.cle).numero)).trimmed();
        }
        d.nombrePoints = vehicules.size();
        for (int k : genres) {
            const QHash<int, double> sommes = sommesParVehicule(db, GenresFrais.at(k), liste, criteres);
            SerieGraphique serie = serieDuGenre(k, d.series.size());
            // Walks the same list as the labels above, because the hash has no order of its own
            // and lacks vehicles without costs.
            for (const VehiculeSelectionne& v : vehicules)
                serie.valeurs << sommes.value(v.cle, 0.0);
            d.series << serie;
        }
        d.libelleX = texte(contexte, QStringLiteral("x.vehicule"));
        break;
    }
    case AxeMois: {
        // Compared by day first, since the month count alone would miss it: 20 March to 5 March of
        // one year still counts as one month.
        if (criteres.debut && criteres.fin && *criteres.debut > *criteres.fin)
            return {IssueCollecte::PeriodeInversee, {}};
        const PlageMois plage = PlageMoisDepenses(contexte, criteres, aujourdhui);
        // Still possible with an open start: if no cost is found, the start falls on today, and an
        // end in an earlier month then gives a count below 1.
        if (plage.nombre < 1) return {IssueCollecte::PeriodeInversee, {}};
        // Asked before the monthly sums are queried, so a refusal spares that work. A range of
        // exactly MoisAvantQuestion months raises no question.
        if (plage.nombre > MoisAvantQuestion && confirmerMois && !confirmerMois(plage.nombre))
            return {IssueCollecte::AbandonParUsager, {}};
        d.nombrePoints = plage.nombre;
        for (int n = 0; n < plage.nombre; ++n) {
            // Counted from the first of a month, so addMonths has no short month to adjust for.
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
        // The kind axis with nothing ticked arrives here with one series and no values. Label and
        // values are replaced together so that they match the single point.
        d.nombrePoints = 1;
        d.etiquettesX = {QString()};
        for (SerieGraphique& s : d.series)
            s.valeurs = {0.0};
    }
    return collecte;
}

// The single entry for all graph kinds. A value outside the enumeration gives a default result.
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

// Returns at most `traits` marks from bottom to top, each with its value and its formatted text.
QList<EtiquetteAxe> EtiquettesAxeValeurs(double minimum, double maximum, int traits,
                                         const ReglagesNombres& reglages) {
    QList<EtiquetteAxe> etiquettes;
    // Written as a negation so that a NaN limit, which fails every comparison, is turned away too.
    // Equal limits pass and end up as one mark.
    if (!(maximum >= minimum) || !std::isfinite(minimum) || !std::isfinite(maximum)) return etiquettes;
    // At least two marks, or the division below would be by zero.
    traits = std::max(traits, 2);
    // The marks enclose one interval fewer than their number: 0 to 60 with 7 marks steps by 10.
    const double pas = (maximum - minimum) / (traits - 1);
    // A zoomed-in axis steps by less than a hundredth: as many decimals as
    // tell its marks apart, up to what a double holds.
    int decimales = 2;
    // A step of 0.005 gives 2.3, rounded up to 3 decimals; a step of 0.25 needs 1 but keeps the
    // minimum of 2. The 1e-9 absorbs rounding in the logarithm, so that a step of 0.001 stays at 3
    // decimals instead of slipping to 4.
    if (pas > 0) decimales = std::clamp(static_cast<int>(std::ceil(-std::log10(pas) - 1e-9)), 2, 10);
    QString precedent;
    for (int i = 0; i < traits; ++i) {
        // The last mark exactly at the top, whatever rounding the steps carry.
        const double valeur = i == traits - 1 ? maximum : minimum + pas * i;
        QString texte = FormaterNombre(valeur, decimales, reglages);
        // Marks whose texts are the same would read as one value at two heights, so only the first
        // is kept, and the list can be shorter than `traits`.
        if (i > 0 && texte == precedent) continue;
        precedent = texte;
        etiquettes.append({valeur, texte});
    }
    return etiquettes;
}
