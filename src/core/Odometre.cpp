#include "Odometre.h"
#include "ExecutionSql.h"

#include <QSqlQuery>
#include <cmath>
#include <utility>

namespace {

// Reads never throw: a window that shows a unit or a proposed value goes on
// with 0 or an empty text when the database cannot answer. The refusal is
// counted in RefusSql: a dialog's load then says it could not read and does
// not open; another caller compares RefusSql before and after to tell a
// failure from a vehicle without readings.
QVariant lire(const Contexte& contexte, const QString& sql, const QVariantList& valeurs) {
    try {
        return ValeurSql(contexte.ConnexionDBase(), sql, valeurs);
    } catch (const ErreurSql&) {
        return {};
    }
}

// Readings of one owner, or of a list of reading keys, name their vehicles
// before they go, so that the marks of those vehicles can be computed again.
QList<int> vehiculesDe(const Contexte& contexte, const QString& condition, const QVariantList& valeurs) {
    QSqlQuery q = ExecuterSql(
        contexte.ConnexionDBase(),
        QStringLiteral("SELECT DISTINCT roNoVehicule FROM ReleveOdometre WHERE ") + condition, valeurs);
    QList<int> vehicules;
    while (q.next())
        vehicules << q.value(0).toInt();
    return vehicules;
}

const QString conditionProprietaire = QStringLiteral("roProv = ? AND roProvNoSeq = ?");

} // namespace

int ArrondiPair(double valeur) {
    const double bas = std::floor(valeur);
    const double reste = valeur - bas;
    if (reste > 0.5) return static_cast<int>(bas) + 1;
    if (reste < 0.5) return static_cast<int>(bas);
    return std::fmod(bas, 2.0) == 0 ? static_cast<int>(bas) : static_cast<int>(bas) + 1;
}

int TypeLectureOdometre(const Contexte& contexte, int cleVehicule) {
    if (cleVehicule == 0) return 0;
    const int genre =
        lire(contexte, QStringLiteral("SELECT veLectureOdometreEn FROM Vehicules WHERE veNoSeq = ?"),
             {cleVehicule})
            .toInt();
    return genre == 1 || genre == 2 ? genre : 0;
}

QString UniteLectureOdometre(const Contexte& contexte, int cleVehicule) {
    switch (TypeLectureOdometre(contexte, cleVehicule)) {
    case 1:
        return contexte.UniteDistance;
    case 2: {
        const QString code = contexte.CodeLangue.trimmed();
        if (code == QLatin1String("FRA") || code == QLatin1String("ANG")) return QStringLiteral("hr");
        if (code == QLatin1String("SER")) return QStringLiteral("sat");
        if (code == QLatin1String("ESP")) return QStringLiteral("hrs");
        if (code == QLatin1String("ALB")) return QStringLiteral("orë");
        return {};
    }
    default:
        return {};
    }
}

int DernierOdometre(const Contexte& contexte, int cleVehicule) {
    // Read as text: the exact stored decimals decide a half-way rounding.
    const QVariant v =
        lire(contexte,
             QStringLiteral("SELECT CAST(roOdometre AS VARCHAR(20)) FROM ReleveOdometre"
                            " WHERE roDate = (SELECT MAX(roDate) FROM ReleveOdometre"
                            " WHERE roNoVehicule = ?) AND roNoVehicule = ? ORDER BY roNoSeq DESC"),
             {cleVehicule, cleVehicule});
    bool lu = false;
    const double valeur = v.toString().toDouble(&lu);
    return lu ? ArrondiPair(valeur) : 0;
}

QDate DateDernierReleve(const Contexte& contexte, int cleVehicule) {
    return lire(contexte, QStringLiteral("SELECT MAX(roDate) FROM ReleveOdometre WHERE roNoVehicule = ?"),
                {cleVehicule})
        .toDate();
}

QList<bool> MarquesIncoherence(const QList<double>& valeurs) {
    QList<bool> marques(valeurs.size(), false);
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        const bool avantPlusGrand = i > 0 && valeurs.at(i - 1) > valeurs.at(i);
        const bool apresPlusPetit = i + 1 < valeurs.size() && valeurs.at(i + 1) < valeurs.at(i);
        marques[i] = avantPlusGrand || apresPlusPetit;
    }
    return marques;
}

void VerifierCoherenceOdometre(const Contexte& contexte, int cleVehicule) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    QSqlQuery q = ExecuterSql(db,
                              QStringLiteral("SELECT roOdometre, roNoSeq, roIncoherent FROM ReleveOdometre"
                                             " WHERE roNoVehicule = ? ORDER BY roDate, roOdometre"),
                              {cleVehicule});
    QList<double> valeurs;
    QList<int> cles, enregistrees;
    while (q.next()) {
        valeurs << q.value(0).toDouble(); // an empty value counts as 0
        cles << q.value(1).toInt();
        enregistrees << q.value(2).toInt();
    }
    VerifierFinLecture(q); // marks computed from part of the readings would be wrong
    // Only the marks that change are written: every save of a fill-up or a
    // reading comes here, and a vehicle may hold years of readings.
    const QList<bool> marques = MarquesIncoherence(valeurs);
    for (qsizetype i = 0; i < cles.size(); ++i) {
        const int marque = marques.at(i) ? 1 : 0;
        if (enregistrees.at(i) != marque)
            ExecuterSql(db, QStringLiteral("UPDATE ReleveOdometre SET roIncoherent = ? WHERE roNoSeq = ?"),
                        {marque, cles.at(i)});
    }
}

void EcrireReleveProprietaire(const Contexte& contexte, const ReleveProprietaire& r, bool ajout) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    const QVariant date = r.date.isValid() ? QVariant(r.date) : QVariant(QMetaType(QMetaType::QDate));
    const auto inserer = [&] {
        ExecuterSql(db,
                    QStringLiteral(
                        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre, roProv, roProvNoSeq)"
                        " VALUES (?, ?, ?, ?, ?)"),
                    {r.vehicule, date, r.valeur, r.code, r.cleProprietaire});
    };

    QList<int> anciens;
    if (ajout) {
        if (r.valeur > 0) inserer();
    } else {
        anciens = vehiculesDe(contexte, conditionProprietaire, {r.code, r.cleProprietaire});
        if (!anciens.isEmpty() && r.valeur > 0)
            ExecuterSql(
                db,
                QStringLiteral("UPDATE ReleveOdometre SET roNoVehicule = ?, roDate = ?, roOdometre = ?"
                               " WHERE ") +
                    conditionProprietaire,
                {r.vehicule, date, r.valeur, r.code, r.cleProprietaire});
        else if (!anciens.isEmpty() && r.valeur == 0)
            ExecuterSql(db, QStringLiteral("DELETE FROM ReleveOdometre WHERE ") + conditionProprietaire,
                        {r.code, r.cleProprietaire});
        else if (anciens.isEmpty() && r.valeur > 0)
            inserer();
    }

    VerifierCoherenceOdometre(contexte, r.vehicule);
    for (int ancien : anciens)
        if (ancien != r.vehicule) VerifierCoherenceOdometre(contexte, ancien);
}

void VehiculesAVerifier::verifier(const Contexte& contexte) {
    const QSet<int> vehicules = std::exchange(vehicules_, {});
    for (int v : vehicules)
        VerifierCoherenceOdometre(contexte, v);
}

void SupprimerRelevesProprietaire(const Contexte& contexte, const QString& code, int cleProprietaire,
                                  VehiculesAVerifier& aVerifier) {
    for (int v : vehiculesDe(contexte, conditionProprietaire, {code, cleProprietaire}))
        aVerifier.ajouter(v);
    ExecuterSql(contexte.ConnexionDBase(),
                QStringLiteral("DELETE FROM ReleveOdometre WHERE ") + conditionProprietaire,
                {code, cleProprietaire});
}

void SupprimerReleves(const Contexte& contexte, const QVariantList& cles) {
    VehiculesAVerifier aVerifier;
    for (const QVariant& cle : cles) {
        for (int v : vehiculesDe(contexte, QStringLiteral("roNoSeq = ?"), {cle}))
            aVerifier.ajouter(v);
        ExecuterSql(contexte.ConnexionDBase(), QStringLiteral("DELETE FROM ReleveOdometre WHERE roNoSeq = ?"),
                    {cle});
    }
    aVerifier.verifier(contexte);
}
