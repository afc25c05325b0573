#include "CoutParDistance.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/Odometre.h"
#include "ui/DateNullable.h"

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

bool sansDecimales(const Contexte& contexte) {
    return contexte.indicateur(QStringLiteral("EDN09")) || contexte.NePasAfficherDecimales.trimmed() == "1";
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

CalculateurCoutKM::CalculateurCoutKM(const Contexte& contexte)
    : vehicule_(contexte.ConnexionDBase()), avant_(contexte.ConnexionDBase()),
      dans_(contexte.ConnexionDBase()), sommes_(contexte.ConnexionDBase()) {
    const auto preparer = [](QSqlQuery& q, const QString& texte) {
        q.setForwardOnly(true);
        if (!q.prepare(texte)) throw ErreurSql(q.lastError());
    };
    // A rental counts by the day it starts, whatever its hour: before the
    // day after the end.
    preparer(vehicule_,
             QStringLiteral(
                 "SELECT veType, gvCode, (veNumero || ' - ' || veFabricant || ' - ' || veModele || ' - ' ||"
                 " veAnneeFabrication), veAchatLocation, veCoutAchat, veLectureOdometreEn,"
                 " (SELECT SUM(rvMontant) FROM Revenus WHERE rvNoVehicule = veNoSeq AND rvTypeRevenu = 1"
                 "  AND rvDebutLocation >= ? AND rvDebutLocation < ?),"
                 " (SELECT SUM(rvMontant) FROM Revenus WHERE rvNoVehicule = veNoSeq AND rvTypeRevenu = 2"
                 "  AND rvDateAutreType >= ? AND rvDateAutreType <= ?),"
                 " (SELECT SUM(loMontant) FROM Locations WHERE loNoVehicule = veNoSeq)"
                 " FROM Vehicules LEFT JOIN DetailGroupeVE ON dgvNoVehicule = veNoSeq"
                 " LEFT JOIN GroupeVehicules ON gvNoSeq = dgvNoGroupeVE WHERE veNoSeq = ?"));
    preparer(avant_,
             QStringLiteral("SELECT FIRST 1 roOdometre, roDate FROM ReleveOdometre"
                            " WHERE roNoVehicule = ? AND roDate <= ? ORDER BY roDate DESC, roNoSeq DESC"));
    preparer(dans_, QStringLiteral("SELECT FIRST 1 roOdometre, roDate FROM ReleveOdometre"
                                   " WHERE roNoVehicule = ? AND roDate > ? AND roDate <= ?"
                                   " ORDER BY roDate, roNoSeq"));
    QStringList sommes;
    for (int g = 0; g < NombreGenresDepense; ++g) {
        const TableDepense& t = TableDuGenre(g);
        sommes << QStringLiteral("(SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 BETWEEN ? AND ?)")
                      .arg(QLatin1String(t.montant), QLatin1String(t.table), QLatin1String(t.vehicule),
                           QLatin1String(t.date));
    }
    sommes << QStringLiteral("(SELECT SUM(peQte) FROM PleinsEssence WHERE peNoVehicule = ?"
                             " AND peDate BETWEEN ? AND ?)");
    preparer(sommes_, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(sommes.join(QStringLiteral(", "))));
}

std::optional<CalculateurCoutKM::Releve> CalculateurCoutKM::releve(QSqlQuery& q,
                                                                   const QVariantList& valeurs) {
    for (int i = 0; i < valeurs.size(); ++i)
        q.bindValue(i, valeurs.at(i));
    if (!q.exec()) throw ErreurSql(q.lastError());
    std::optional<Releve> r;
    if (q.next())
        r = Releve{q.value(0).toDouble(), dateLue(q.value(1))};
    else
        VerifierFinLecture(q);
    q.finish();
    return r;
}

CalculCout CalculateurCoutKM::calculer(int cle, const SelectionRapports& selection, const QDate& aujourdhui) {
    const auto [e, f] = BornesCoutKM(selection, aujourdhui);
    CalculCout c;

    const QVariantList valeursVehicule{e, f.addDays(1), e, f, cle};
    for (int i = 0; i < valeursVehicule.size(); ++i)
        vehicule_.bindValue(i, valeursVehicule.at(i));
    if (!vehicule_.exec()) throw ErreurSql(vehicule_.lastError());
    const bool trouve = vehicule_.next();
    if (trouve) {
        c.vehicule = vehicule_.value(2).toString();
        c.resultats.ClasseVehicule = vehicule_.value(0).toString();
        c.resultats.GroupeVehicule = vehicule_.value(1).toString();
        c.typeLecture = vehicule_.value(5).toInt();
        c.resultats.RevenusLocation = vehicule_.value(6).toDouble();
        c.resultats.RevenusAutres = vehicule_.value(7).toDouble();
        c.resultats.RevenusTotal = c.resultats.RevenusLocation + c.resultats.RevenusAutres;
        const int achatLocation = vehicule_.value(3).toInt();
        if (cle >= 1)
            c.resultats.PrixVehicule = achatLocation == 2   ? vehicule_.value(8).toDouble()
                                       : achatLocation == 1 ? vehicule_.value(4).toDouble()
                                                            : 0;
    }
    vehicule_.finish();
    if (c.typeLecture != 1 && c.typeLecture != 2) c.typeLecture = 0;

    std::optional<Releve> debut = releve(avant_, {cle, e});
    if (!debut) debut = releve(dans_, {cle, e, f});
    c.debutFenetre = e;
    c.finFenetre = f;
    if (debut) {
        const std::optional<Releve> fin = releve(avant_, {cle, f});
        if (!fin) {
            c.vide = true;
            c.vehicule.clear();
            c.resultats.ClasseVehicule = c.resultats.GroupeVehicule = NonDisponible;
            return c;
        }
        c.distance = ArrondiPair(fin->valeur) - ArrondiPair(debut->valeur);
        if (c.distance != 0) {
            c.avecReleves = true;
            c.debutFenetre = debut->date;
            c.finFenetre = fin->date;
        }
    }

    QVariantList valeurs;
    for (int i = 0; i <= NombreGenresDepense; ++i)
        valeurs << cle << c.debutFenetre << c.finFenetre;
    for (int i = 0; i < valeurs.size(); ++i)
        sommes_.bindValue(i, valeurs.at(i));
    if (!sommes_.exec()) throw ErreurSql(sommes_.lastError());
    if (sommes_.next()) {
        for (int g = 0; g < NombreGenresDepense; ++g)
            if (selection.elements.at(g)) c.sommes.at(g) = sommes_.value(g).toDouble();
        // The fuel bought counts whether the fuel costs are included or not.
        c.quantite = ArrondiDecimalesPair(sommes_.value(NombreGenresDepense).toDouble(), 2);
    }
    sommes_.finish();
    return c;
}

CalculCout CalculCoutKM(const Contexte& contexte, int cleVehicule, const SelectionRapports& selection,
                        const QDate& aujourdhui) {
    CalculateurCoutKM calculateur(contexte);
    return calculateur.calculer(cleVehicule, selection, aujourdhui);
}

QString TexteMontant(double montant, const Contexte& contexte, const QLocale& locale) {
    if (sansDecimales(contexte)) return texteSimple(montant, 0, contexte);
    if (contexte.indicateur(QStringLiteral("EDN07")))
        return texteSimple(montant, 2, contexte) + QLatin1Char(' ') + contexte.UniteDevise;
    return locale.toCurrencyString(ArrondiDecimalesPair(montant, 2), locale.currencySymbol(), 2);
}

QString TexteCoutParDistance(double ratio, const Contexte& contexte) {
    if (sansDecimales(contexte)) return texteSimple(ratio, 0, contexte);
    const QString texte = texteSimple(ratio, 3, contexte);
    if (contexte.indicateur(QStringLiteral("EDN07"))) return texte + QLatin1Char(' ') + contexte.UniteDevise;
    return texte;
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
