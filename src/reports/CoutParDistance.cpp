#include "CoutParDistance.h"
#include "VehiculesRapports.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/Odometre.h"
#include "core/RequeteSql.h"
#include "ui/DateNullable.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <cmath>

namespace {

const QString NonDisponible = QStringLiteral("N/A");

constexpr double LitresParGallon = 3.785;
constexpr double LitresParGallonImperial = 4.546;
constexpr double GallonsParLitre = 0.264172;
constexpr double MillesParKm = 0.6214;
constexpr double KmParMille = 1.6093;

// W: litres in the workstation's gallon; 0 when it counts in litres.
double LitresParUnite(const QString& uniteVolume) {
    if (uniteVolume == QLatin1String("gal")) return LitresParGallon;
    if (uniteVolume == QLatin1String("Im.g")) return LitresParGallonImperial;
    return 0;
}

QString motif(double valeur, int decimales, const QString& decimal) {
    const double arrondi = ArrondiDecimalesPair(valeur, decimales);
    const QString chiffres = MotifNombre(std::abs(arrondi), decimales, decimal, QStringLiteral(" "));
    return arrondi < 0 ? QLatin1Char('-') + chiffres : chiffres;
}

QString texteSimple(double valeur, int decimales, const Contexte& contexte) {
    return motif(valeur, decimales, contexte.SeparateurDecimal).remove(QLatin1Char(' '));
}

QDate dateLue(const QVariant& v) {
    return v.toDateTime().isValid() ? v.toDateTime().date() : v.toDate();
}

} // namespace

double ArrondiDecimalesPair(double valeur, int decimales) {
    const double echelle = std::pow(10.0, decimales);
    // Six further digits settle what a binary fraction cannot hold exactly
    // (1.005 stored as 1.00499...), so that a written half stays a half.
    const double v = std::round(valeur * echelle * 1e6) / 1e6;
    const double bas = std::floor(v);
    const double reste = v - bas;
    double entier;
    if (reste > 0.5)
        entier = bas + 1;
    else if (reste < 0.5)
        entier = bas;
    else
        entier = std::fmod(bas, 2.0) == 0 ? bas : bas + 1;
    return entier / echelle;
}

BornesPeriode BornesCoutKM(const SelectionRapports& s, const QDate& aujourdhui) {
    switch (s.periode) {
    case PeriodeRapport::Annee:
        return {QDate(s.annee, 1, 1), QDate(s.annee, 12, 31)};
    case PeriodeRapport::Dates:
        return {s.debut, s.fin};
    case PeriodeRapport::Tout:
        break;
    }
    return {QDate(1901, 1, 1), aujourdhui};
}

double CalculCout::total() const {
    double t = 0;
    for (const auto& s : sommes)
        t += s.value_or(0);
    return t;
}

bool CalculCout::attention() const {
    return !vide && debutFenetre.daysTo(finFenetre) < 60;
}

std::array<double, 4> ConsommationDistance(double d, double q, const QString& uniteDistance,
                                           const QString& uniteVolume) {
    const double w = LitresParUnite(uniteVolume);
    const bool milles = uniteDistance == QLatin1String("mi");
    if (!milles && w == 0)
        return {d / q, q / d * 100, d * MillesParKm / (q * GallonsParLitre), d / (q * GallonsParLitre)};
    if (!milles) return {d / (q * w), q * w / d * 100, d * MillesParKm / q, d / q};
    if (w != 0) return {d * KmParMille / (q * w), q * w / (d * KmParMille) * 100, d / q, d * KmParMille / q};
    return {d * KmParMille / q, q / (d * KmParMille) * 100, d / (q * GallonsParLitre),
            d * KmParMille / (q * GallonsParLitre)};
}

std::array<double, 3> ConsommationHeures(double heures, double q, const QString& uniteVolume) {
    const double w = LitresParUnite(uniteVolume);
    if (w == 0) return {heures / q, q / heures, heures / (q * GallonsParLitre)};
    return {heures / (q * w), q * w / heures, heures / q};
}

namespace {

struct ReleveLu {
    double valeur = 0;
    QDate date;
};

// The vehicle's description, revenues of the period and lease payments, as
// both paths read them (the lease payments only where they make the price):
// nine columns, then four "?" for e, the day after f,
// e and f. A rental counts by the day it starts, whatever its hour: before
// the day after the end.
const QString ColonnesVehicule =
    QStringLiteral("veType, gvCode, ") + ExpressionTitreVehicule() +
    QStringLiteral(" AS nomVehicule, veAchatLocation, veCoutAchat, veLectureOdometreEn,"
                   " (SELECT SUM(rvMontant) FROM Revenus WHERE rvNoVehicule = veNoSeq AND rvTypeRevenu = 1"
                   "  AND rvDebutLocation >= ? AND rvDebutLocation < ?) AS revenusLocation,"
                   " (SELECT SUM(rvMontant) FROM Revenus WHERE rvNoVehicule = veNoSeq AND rvTypeRevenu = 2"
                   "  AND rvDateAutreType >= ? AND rvDateAutreType <= ?) AS revenusAutres,"
                   " CASE WHEN veAchatLocation = 2 THEN (SELECT SUM(loMontant) FROM Locations WHERE "
                   "loNoVehicule = veNoSeq)"
                   " END AS paiementsLocation");
// A vehicle in several groups shows the one it joined first, whichever path
// computes it.
const QString JointureGroupes =
    QStringLiteral(" FROM Vehicules LEFT JOIN DetailGroupeVE ON dgvNoVehicule = veNoSeq"
                   " LEFT JOIN GroupeVehicules ON gvNoSeq = dgvNoGroupeVE");

QVariantList ValeursVehicule(const BornesPeriode& b) {
    return {b.debut, b.fin.addDays(1), b.debut, b.fin};
}

void lireVehicule(const QSqlQuery& q, int p, int cle, CalculCout& c) {
    c.vehicule = q.value(p + 2).toString();
    c.resultats.ClasseVehicule = q.value(p).toString();
    c.resultats.GroupeVehicule = q.value(p + 1).toString();
    c.typeLecture = q.value(p + 5).toInt();
    c.resultats.RevenusLocation = q.value(p + 6).toDouble();
    c.resultats.RevenusAutres = q.value(p + 7).toDouble();
    c.resultats.RevenusTotal = c.resultats.RevenusLocation + c.resultats.RevenusAutres;
    c.achatLocation = q.value(p + 3).toInt();
    if (cle >= 1)
        c.resultats.PrixVehicule = c.achatLocation == 2   ? q.value(p + 8).toDouble()
                                   : c.achatLocation == 1 ? q.value(p + 4).toDouble()
                                                          : 0;
}

// The distance and the stretch the sums cover, from the start reading (the
// last on or before e, else the first inside the period) and the end one;
// false for the empty result, which needs no sums.
bool fixerFenetre(CalculCout& c, const std::optional<ReleveLu>& debut, const std::optional<ReleveLu>& fin,
                  const BornesPeriode& b) {
    if (c.typeLecture != 1 && c.typeLecture != 2) c.typeLecture = 0;
    c.debutFenetre = b.debut;
    c.finFenetre = b.fin;
    if (!debut) return true;
    if (!fin) {
        c.vide = true;
        c.vehicule.clear();
        c.resultats.ClasseVehicule = c.resultats.GroupeVehicule = NonDisponible;
        return false;
    }
    c.distance = ArrondiPair(fin->valeur) - ArrondiPair(debut->valeur);
    if (c.distance != 0) {
        c.avecReleves = true;
        c.debutFenetre = debut->date;
        c.finFenetre = fin->date;
    }
    return true;
}

// `sommes` holds the six kinds then the fuel quantity; NULL is nothing spent.
void fixerSommes(CalculCout& c, const std::array<QVariant, NombreGenresDepense + 1>& sommes,
                 const SelectionRapports& selection) {
    for (int g = 0; g < NombreGenresDepense; ++g)
        if (selection.elements.at(g)) c.sommes.at(g) = sommes.at(g).toDouble();
    // The fuel bought counts whether the fuel costs are included or not.
    c.quantite = ArrondiDecimalesPair(sommes.at(NombreGenresDepense).toDouble(), 2);
}

std::optional<ReleveLu> releve(QSqlQuery& q, const QVariantList& valeurs) {
    for (int i = 0; i < valeurs.size(); ++i)
        q.bindValue(i, valeurs.at(i));
    if (!q.exec()) throw ErreurSql(q.lastError());
    std::optional<ReleveLu> r;
    if (q.next())
        r = ReleveLu{q.value(0).toDouble(), dateLue(q.value(1))};
    else
        VerifierFinLecture(q);
    q.finish();
    return r;
}

std::optional<ReleveLu> releveLu(const QSqlQuery& q, int p) {
    if (q.value(p + 1).isNull()) return std::nullopt;
    return ReleveLu{q.value(p).toDouble(), dateLue(q.value(p + 1))};
}

// The amount column of kind `genre`, the fuel quantity for NombreGenresDepense.
QString ColonneSomme(int genre) {
    return genre == NombreGenresDepense ? QStringLiteral("peQte")
                                        : QLatin1String(TableDuGenre(genre).montant);
}
const TableDepense& TableSomme(int genre) {
    return TableDuGenre(genre == NombreGenresDepense ? DepensePleins : genre);
}

// The key of the start reading (before, or else inside the period) and of
// the end one; the tie between readings of one day goes to the one added last
// before and to the one added first inside, as the single path takes them.
const QString ReleveAvant =
    QStringLiteral("(SELECT FIRST 1 roNoSeq FROM ReleveOdometre WHERE roNoVehicule = veNoSeq AND roDate <= ?"
                   " ORDER BY roDate DESC, roNoSeq DESC)");
const QString ReleveDans =
    QStringLiteral("(SELECT FIRST 1 roNoSeq FROM ReleveOdometre WHERE roNoVehicule = x.veNoSeq AND roDate > ?"
                   " AND roDate <= ? ORDER BY roDate, roNoSeq)");

} // namespace

CalculateurCoutKM::CalculateurCoutKM(const Contexte& contexte)
    : vehicule_(contexte.ConnexionDBase()), avant_(contexte.ConnexionDBase()),
      dans_(contexte.ConnexionDBase()), sommes_(contexte.ConnexionDBase()) {
    // Prepared here rather than through the statement runner, so a connection
    // the server dropped is opened again here as the runner does: nothing has
    // run yet.
    const QSqlDatabase db = contexte.ConnexionDBase();
    if (!OuvrirSiInterrompue(db)) throw ErreurSql(db.lastError());
    const auto preparer = [&db](QSqlQuery& q, const QString& texte) {
        // Made on the connection as it is now: a query keeps the handle of
        // the connection it was made on.
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (q.prepare(texte)) return;
        if (!EstConnexionPerdue(q.lastError())) throw ErreurSql(q.lastError());
        // Why it could not be opened again: the server still away, or another database.
        if (!RetablirConnexion(db))
            throw ErreurSql(db.lastError().isValid() ? db.lastError() : q.lastError());
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (!q.prepare(texte)) throw ErreurSql(q.lastError());
    };
    preparer(vehicule_, QStringLiteral("SELECT %1%2 WHERE veNoSeq = ? ORDER BY dgvNoSeq")
                            .arg(ColonnesVehicule, JointureGroupes));
    preparer(avant_,
             QStringLiteral("SELECT FIRST 1 roOdometre, roDate FROM ReleveOdometre"
                            " WHERE roNoVehicule = ? AND roDate <= ? ORDER BY roDate DESC, roNoSeq DESC"));
    preparer(dans_, QStringLiteral("SELECT FIRST 1 roOdometre, roDate FROM ReleveOdometre"
                                   " WHERE roNoVehicule = ? AND roDate > ? AND roDate <= ?"
                                   " ORDER BY roDate, roNoSeq"));
    QStringList sommes;
    for (int g = 0; g <= NombreGenresDepense; ++g) {
        const TableDepense& t = TableSomme(g);
        sommes << QStringLiteral("(SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 BETWEEN ? AND ?)")
                      .arg(ColonneSomme(g), QLatin1String(t.table), QLatin1String(t.vehicule),
                           QLatin1String(t.date));
    }
    preparer(sommes_, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(sommes.join(QStringLiteral(", "))));
}

CalculCout CalculateurCoutKM::calculer(int cle, const SelectionRapports& selection, const QDate& aujourdhui) {
    const BornesPeriode b = BornesCoutKM(selection, aujourdhui);
    const auto [e, f] = b;
    CalculCout c;

    const QVariantList valeursVehicule = ValeursVehicule(b) << cle;
    for (int i = 0; i < valeursVehicule.size(); ++i)
        vehicule_.bindValue(i, valeursVehicule.at(i));
    if (!vehicule_.exec()) throw ErreurSql(vehicule_.lastError());
    if (vehicule_.next()) lireVehicule(vehicule_, 0, cle, c);
    vehicule_.finish();

    std::optional<ReleveLu> debut = releve(avant_, {cle, e});
    if (!debut) debut = releve(dans_, {cle, e, f});
    std::optional<ReleveLu> fin;
    if (debut) fin = releve(avant_, {cle, f});
    if (!fixerFenetre(c, debut, fin, b)) return c;

    QVariantList valeurs;
    for (int i = 0; i <= NombreGenresDepense; ++i)
        valeurs << cle << c.debutFenetre << c.finFenetre;
    for (int i = 0; i < valeurs.size(); ++i)
        sommes_.bindValue(i, valeurs.at(i));
    if (!sommes_.exec()) throw ErreurSql(sommes_.lastError());
    if (sommes_.next()) {
        std::array<QVariant, NombreGenresDepense + 1> lues;
        for (int g = 0; g <= NombreGenresDepense; ++g)
            lues.at(g) = sommes_.value(g);
        fixerSommes(c, lues, selection);
    }
    sommes_.finish();
    return c;
}

CalculCout CalculCoutKM(const Contexte& contexte, int cleVehicule, const SelectionRapports& selection,
                        const QDate& aujourdhui) {
    CalculateurCoutKM calculateur(contexte);
    return calculateur.calculer(cleVehicule, selection, aujourdhui);
}

namespace {

// Up to a thousand vehicles, each once, in two statements: their rows and
// bounding readings, then the sums of every kind grouped by vehicle. A key
// with no vehicle row is left out of `calculs`.
void calculerLot(const Contexte& contexte, const QList<int>& cles, const SelectionRapports& selection,
                 const BornesPeriode& b, QHash<int, CalculCout>& calculs) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    const ConditionSql condition = ConditionListeCles(QStringLiteral("veNoSeq"), cles);
    // The reading inside the period is looked for only where none lies before.
    QVariantList valeurs{b.debut, b.fin};
    valeurs << ValeursVehicule(b) << b.debut << b.fin << condition.valeurs;
    QSqlQuery q = ExecuterSql(
        db,
        QStringLiteral(
            "SELECT y.*, a.roOdometre, a.roDate, d.roOdometre, d.roDate, f.roOdometre, f.roDate FROM"
            " (SELECT x.veNoSeq, x.dgvNoSeq, x.veType, x.gvCode, x.nomVehicule, x.veAchatLocation,"
            " x.veCoutAchat, x.veLectureOdometreEn, x.revenusLocation, x.revenusAutres, x.paiementsLocation,"
            " x.avant, CASE WHEN x.avant IS NULL THEN %3 END AS dans, x.fin FROM"
            " (SELECT veNoSeq, dgvNoSeq, %1, %2 AS avant, %2 AS fin%4 WHERE %5) x) y"
            " LEFT JOIN ReleveOdometre a ON a.roNoSeq = y.avant"
            " LEFT JOIN ReleveOdometre d ON d.roNoSeq = y.dans"
            " LEFT JOIN ReleveOdometre f ON f.roNoSeq = y.fin ORDER BY y.veNoSeq, y.dgvNoSeq")
            .arg(ColonnesVehicule, ReleveAvant, ReleveDans, JointureGroupes, condition.texte),
        valeurs);
    // Columns: key, group link, nine of the vehicle, three reading keys, then
    // value and date of the three readings.
    constexpr int Releves = 14;
    // The vehicles by the stretch their sums cover: many share one (a fleet
    // read on the same days, or every vehicle without readings).
    QMap<std::pair<QDate, QDate>, QList<int>> parFenetre;
    while (q.next()) {
        const int cle = q.value(0).toInt();
        if (calculs.contains(cle)) continue; // a further group of the same vehicle
        CalculCout& c = calculs[cle];
        lireVehicule(q, 2, cle, c);
        std::optional<ReleveLu> debut = releveLu(q, Releves);
        if (!debut) debut = releveLu(q, Releves + 2);
        const std::optional<ReleveLu> dernier = debut ? releveLu(q, Releves + 4) : std::nullopt;
        if (fixerFenetre(c, debut, dernier, b)) parFenetre[{c.debutFenetre, c.finFenetre}] << cle;
    }
    VerifierFinLecture(q);
    q.finish();
    if (parFenetre.isEmpty()) return;

    // Per kind and stretch, the rows of that stretch found by the date index
    // and summed by vehicle; the rows of a vehicle of another stretch are left
    // aside here. A vehicle list is tested on each row, so only a short one is
    // put in the statement: without an index on vehicle and date together,
    // each vehicle's own stretch would read all its rows through its key.
    constexpr qsizetype ListeCourte = 20;
    const QList<std::pair<QDate, QDate>> bornes = parFenetre.keys();
    QHash<int, std::array<QVariant, NombreGenresDepense + 1>> sommes;
    for (const QList<int>& cles : parFenetre)
        for (int cle : cles)
            sommes[cle];
    // The engine takes at most 256 contexts in one statement, and each grouped
    // part takes several: seven parts per stretch, so a fleet read on many
    // different days takes one read per ten stretches.
    constexpr qsizetype FenetresParLecture = 10;
    for (qsizetype premier = 0; premier < bornes.size(); premier += FenetresParLecture) {
        QStringList parties;
        QVariantList valeursSommes;
        const qsizetype dernier = std::min(bornes.size(), premier + FenetresParLecture);
        for (int g = 0; g <= NombreGenresDepense; ++g) {
            const TableDepense& t = TableSomme(g);
            const QString vehicule = QLatin1String(t.vehicule);
            for (qsizetype i = premier; i < dernier; ++i) {
                QString texte = QStringLiteral("SELECT %1, %2, %3, SUM(%4) FROM %5 WHERE %6 BETWEEN ? AND ?")
                                    .arg(vehicule, QString::number(g), QString::number(i), ColonneSomme(g),
                                         QLatin1String(t.table), QLatin1String(t.date));
                valeursSommes << bornes.at(i).first << bornes.at(i).second;
                const QList<int>& cles = parFenetre.value(bornes.at(i));
                if (cles.size() <= ListeCourte) {
                    const ConditionSql cond = ConditionListeCles(vehicule, cles);
                    texte += QStringLiteral(" AND ") + cond.texte;
                    valeursSommes << cond.valeurs;
                }
                parties << texte + QStringLiteral(" GROUP BY ") + vehicule;
            }
        }
        QSqlQuery s = ExecuterSql(db, parties.join(QStringLiteral(" UNION ALL ")), valeursSommes);
        while (s.next()) {
            // A row of a vehicle not in this lot, or whose stretch is another one.
            const auto it = sommes.find(s.value(0).toInt());
            if (it == sommes.end()) continue;
            const std::pair<QDate, QDate>& fenetre = bornes.at(s.value(2).toInt());
            const CalculCout& c = calculs[it.key()];
            if (c.debutFenetre != fenetre.first || c.finFenetre != fenetre.second) continue;
            it->at(s.value(1).toInt()) = s.value(3);
        }
        VerifierFinLecture(s);
        s.finish();
    }
    for (auto it = sommes.cbegin(); it != sommes.cend(); ++it)
        fixerSommes(calculs[it.key()], it.value(), selection);
}

} // namespace

QList<CalculCout> CalculerCoutsKM(const Contexte& contexte, const QList<int>& cles,
                                  const SelectionRapports& selection, const QDate& aujourdhui) {
    const BornesPeriode b = BornesCoutKM(selection, aujourdhui);
    const QList<int> uniques = ClesUniques(cles);
    QHash<int, CalculCout> calculs;
    constexpr qsizetype Lot = 1000;
    for (qsizetype i = 0; i < uniques.size(); i += Lot)
        calculerLot(contexte, uniques.mid(i, Lot), selection, b, calculs);
    // A key without its vehicle row (removed meanwhile) still has whatever
    // readings and costs bear its key: the single path reads them.
    std::optional<CalculateurCoutKM> seul;
    QList<CalculCout> resultats;
    for (int cle : cles) {
        if (!calculs.contains(cle)) {
            if (!seul) seul.emplace(contexte);
            calculs.insert(cle, seul->calculer(cle, selection, aujourdhui));
        }
        resultats << calculs.value(cle);
    }
    return resultats;
}

QString TexteMontant(double montant, const Contexte& contexte, const QLocale& locale) {
    if (contexte.reglagesNombres().SansDecimales) return texteSimple(montant, 0, contexte);
    if (contexte.indicateur(QStringLiteral("EDN07")))
        return texteSimple(montant, 2, contexte) + QLatin1Char(' ') + contexte.UniteDevise;
    // The locale places the sign and the currency around the number; the
    // currency is the one chosen in the settings, and the digits follow the
    // workstation's separators as every other number does.
    const double arrondi = ArrondiDecimalesPair(montant, 2);
    const QString marque(QChar(0xE000));
    const QString gabarit = locale.toCurrencyString(arrondi < 0 ? -1.0 : 1.0, marque, 2);
    const QString nombre = FormaterNombre(std::abs(arrondi), 2, contexte.reglagesNombres());
    const qsizetype debut = gabarit.indexOf(QLatin1Char('1'));
    const qsizetype fin = gabarit.lastIndexOf(QLatin1Char('0'));
    if (debut < 0 || fin < debut) // digits of another script: the amount, then the currency
        return (arrondi < 0 ? QStringLiteral("-") : QString()) + nombre + QLatin1Char(' ') +
               contexte.UniteDevise;
    QString texte = gabarit;
    texte.replace(debut, fin + 1 - debut, nombre);
    return texte.replace(marque, contexte.UniteDevise);
}

QString TexteCoutParDistance(double ratio, const Contexte& contexte) {
    if (contexte.reglagesNombres().SansDecimales) return texteSimple(ratio, 0, contexte);
    const QString texte = texteSimple(ratio, 3, contexte);
    if (contexte.indicateur(QStringLiteral("EDN07"))) return texte + QLatin1Char(' ') + contexte.UniteDevise;
    return texte;
}

QString TexteMontantMotif(double montant, const Contexte& contexte) {
    return motif(montant, 2, contexte.SeparateurDecimal);
}

QString TexteDistance(int distance) {
    return motif(distance, 0, QStringLiteral("."));
}

QString TexteQuantite(double quantite, const Contexte& contexte) {
    return motif(quantite, 2, contexte.SeparateurDecimal);
}

QString TexteConsommation(double valeur, const Contexte& contexte) {
    return motif(valeur, 1, contexte.SeparateurDecimal);
}

AffichageCout AfficherCoutKM(const CalculCout& c, const Contexte& contexte, const QLocale& locale) {
    AffichageCout a;
    if (c.vide) {
        a.vehicule = a.datePremierReleve = a.dateDernierReleve = NonDisponible;
        a.couts.fill(NonDisponible);
        a.distances.fill(NonDisponible);
        a.coutsParDistance.fill(NonDisponible);
        a.coutTotal = a.distanceTotale = a.coutMoyen = a.distanceConsommation = a.quantite = NonDisponible;
        a.consommations.fill(NonDisponible);
        return a;
    }
    const QString format = FormatDateCourt(locale);
    a.vehicule = c.vehicule;
    a.datePremierReleve = c.avecReleves ? locale.toString(c.debutFenetre, format) : NonDisponible;
    a.dateDernierReleve = c.avecReleves ? locale.toString(c.finFenetre, format) : NonDisponible;
    a.attention = c.attention();
    const QString distance = TexteDistance(c.distance);
    const auto parDistance = [&](double montant) {
        return c.distance < 1 ? NonDisponible : TexteCoutParDistance(montant / c.distance, contexte);
    };
    for (int g = 0; g < NombreGenresDepense; ++g) {
        if (const auto& s = c.sommes.at(g)) {
            a.couts.at(g) = TexteMontant(*s, contexte, locale);
            a.distances.at(g) = distance;
            a.coutsParDistance.at(g) = parDistance(*s);
        } else {
            a.couts.at(g) = a.distances.at(g) = a.coutsParDistance.at(g) = NonDisponible;
        }
    }
    a.coutTotal = TexteMontant(c.total(), contexte, locale);
    a.distanceTotale = a.distanceConsommation = distance;
    a.coutMoyen = parDistance(c.total());
    a.quantite = TexteQuantite(c.quantite, contexte);
    a.consommations.fill(NonDisponible);
    if (c.quantite == 0 || c.distance < 1) return a;
    if (c.typeLecture == 1) {
        const auto v =
            ConsommationDistance(c.distance, c.quantite, contexte.UniteDistance, contexte.UniteVolume);
        for (int i = 0; i < 4; ++i)
            a.consommations.at(i) = TexteConsommation(v.at(i), contexte);
        a.consommation4Visible = true;
    } else if (c.typeLecture == 2) {
        const auto v = ConsommationHeures(c.distance, c.quantite, contexte.UniteVolume);
        for (int i = 0; i < 3; ++i)
            a.consommations.at(i) = TexteConsommation(v.at(i), contexte);
        a.consommation4Visible = false;
    }
    return a;
}
