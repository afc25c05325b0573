#include "ServicesPlanifies.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/SqlLitteraux.h"
#include "settings/Catalogue.h"
#include "ui/EnTransaction.h"
#include "vehicles/OngletServices.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString catalogueUnites = QStringLiteral("Frm_ServicesVehiculesAjoutModif");
const QStringList langues{"FRA", "ANG", "ESP", "SER", "ALB", "VIE"};

std::optional<int> entierOuRien(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

} // namespace

std::optional<QDate> ProchaineEcheanceCalendrier(const QDate& fait, std::optional<int> nombre, int type) {
    if (!fait.isValid() || !nombre) return std::nullopt;
    switch (type) {
    case 1:
        return fait.addDays(*nombre);
    case 2:
        return fait.addDays(qint64(*nombre) * 7);
    case 3:
        return fait.addMonths(*nombre); // QDate keeps to the month's last day
    case 4:
        return fait.addYears(*nombre);
    default:
        return std::nullopt;
    }
}

std::optional<QDate> PremiereEcheance(const QDate& aujourdhui, std::optional<int> nombre, int type) {
    static const int jours[] = {1, 7, 30, 365};
    if (!aujourdhui.isValid() || !nombre || type < 1 || type > 4) return std::nullopt;
    return aujourdhui.addDays(qint64(*nombre) * jours[type - 1]);
}

qint64 ProchainOdometreService(std::optional<qint64> frequenceOdometre, double lecture) {
    return frequenceOdometre.value_or(0) + qint64(std::llround(lecture));
}

double DerniereLectureService(const Contexte& contexte, int cleVehicule) {
    if (cleVehicule == 0) return 0;
    // Read here rather than through the odometer routines, which answer 0
    // when the database does not: the next due value would count from 0.
    const QSqlDatabase db = contexte.ConnexionDBase();
    const bool heures =
        ValeurSql(db, QStringLiteral("SELECT veLectureOdometreEn FROM Vehicules WHERE veNoSeq = ?"),
                  {cleVehicule})
            .toInt() == 2;
    // Among the readings of the latest date, the one added last; as text, so
    // that the exact stored decimals decide a half-way rounding.
    const QVariant v = ValeurSql(db,
                                 QStringLiteral("SELECT CAST(roOdometre AS VARCHAR(20)) FROM ReleveOdometre"
                                                " WHERE roDate = (SELECT MAX(roDate) FROM ReleveOdometre"
                                                " WHERE roNoVehicule = ?) AND roNoVehicule = ?"
                                                " ORDER BY roNoSeq DESC"),
                                 {cleVehicule, cleVehicule});
    bool lu = false;
    const double valeur = v.toString().toDouble(&lu);
    if (!lu) return 0;
    return heures ? valeur : double(ArrondiPair(valeur));
}

void AvancerServicePlanifie(const QSqlDatabase& db, int cleService, const QVariant& nombre, int type,
                            const QVariant& frequenceOdometre, const QDate& fait, double lecture) {
    const std::optional<QDate> echeance = ProchaineEcheanceCalendrier(fait, entierOuRien(nombre), type);
    const qint64 odometre = ProchainOdometreService(
        frequenceOdometre.isNull() ? std::nullopt : std::optional<qint64>(frequenceOdometre.toLongLong()),
        lecture);
    // A service without a known unit keeps its due date: there is no period
    // to move it by.
    if (echeance)
        ExecuterSql(db,
                    QStringLiteral("UPDATE ServicesVehicules SET svLastPerformed = ?, svNextDueDate = ?, "
                                   "svNextDueODO = ? WHERE svNoSeq = ?"),
                    {fait, *echeance, odometre, cleService});
    else
        ExecuterSql(db,
                    QStringLiteral("UPDATE ServicesVehicules SET svLastPerformed = ?, svNextDueODO = ? "
                                   "WHERE svNoSeq = ?"),
                    {fait, odometre, cleService});
}

bool ServiceChangementHuilePlanifie(const Contexte& contexte, int cleVehicule) {
    return ValeurSql(contexte.ConnexionDBase(),
                     QStringLiteral("SELECT COUNT(*) FROM ServicesVehicules WHERE svNoVehicule = ? "
                                    "AND svChangementHuile = 1"),
                     {cleVehicule})
               .toInt() > 0;
}

void AvancerServicesChangementHuile(const QSqlDatabase& db, int cleVehicule, const QDate& fait,
                                    double lecture) {
    QSqlQuery q =
        ExecuterSql(db,
                    QStringLiteral("SELECT svNoSeq, svFreqNB, svFreqType, svFreqODO FROM "
                                   "ServicesVehicules WHERE svNoVehicule = ? AND svChangementHuile = 1"),
                    {cleVehicule});
    // Read whole first: the updates run on the same connection.
    struct Ligne {
        int cle;
        QVariant nombre;
        int type;
        QVariant frequenceOdometre;
    };
    QList<Ligne> lignes;
    while (q.next())
        lignes << Ligne{q.value(0).toInt(), q.value(1), q.value(2).toInt(), q.value(3)};
    VerifierFinLecture(q);
    for (const Ligne& l : lignes)
        AvancerServicePlanifie(db, l.cle, l.nombre, l.type, l.frequenceOdometre, fait, lecture);
}

void PlanifierServices(const Contexte& contexte, int cleVehicule, const QList<int>& clesMaitres,
                       const QDate& aujourdhui) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    const int dernier = DernierOdometre(contexte, cleVehicule);
    EnTransaction(db, [&] {
        // Held until the commit: a vehicle deleted by another workstation
        // meanwhile would keep services planned for nothing, and a delete
        // that comes after waits and then sees them.
        ExigerEnregistrement(db, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), cleVehicule);
        for (int cle : clesMaitres) {
            // Read and held until the commit. An item chosen and gone meanwhile
            // would be planned short of what the user asked for: the whole
            // choice is refused instead.
            QSqlQuery q =
                ExecuterSql(db,
                            QStringLiteral("SELECT lsFreqNB, lsFreqType, lsFreqODO, lsDescr, "
                                           "lsLectureOdometreEn FROM ListeServices WHERE lsNoSeq = ? "
                                           "WITH LOCK"),
                            {cle});
            if (!q.next()) {
                VerifierFinLecture(q);
                throw EnregistrementAbsent{QStringLiteral("ListeServices"), cle};
            }
            const QVariant nombre = q.value(0);
            const int type = q.value(1).toInt();
            const QVariant frequenceOdo = q.value(2);
            // An item without a known unit or count is due from today.
            const QDate echeance =
                PremiereEcheance(aujourdhui, entierOuRien(nombre), type).value_or(aujourdhui);
            const qint64 odometre = ProchainOdometreService(
                frequenceOdo.isNull() ? std::nullopt : std::optional<qint64>(frequenceOdo.toLongLong()),
                dernier);
            ExecuterSql(
                db,
                QStringLiteral("INSERT INTO ServicesVehicules (svLectureOdometreEn, svChangementHuile, "
                               "svLastPerformed, svNextDueDate, svNextDueOdo, svFreqNB, svFreqType, "
                               "svFreqODO, svNoVehicule, svDescrService) "
                               "VALUES (?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)"),
                {q.value(4).toInt(), cle == 8 ? 1 : 0, echeance, odometre, nombre, type, frequenceOdo,
                 cleVehicule, q.value(3).toString()});
        }
    });
}

void EnregistrerEntretiensEffectues(const Contexte& contexte, int cleVehicule, const QList<int>& clesServices,
                                    const EntretienEffectue& entretien) {
    const QSqlDatabase db = contexte.ConnexionDBase();
    EnTransaction(contexte, [&] {
        // Held until the commit: a vehicle deleted by another workstation
        // meanwhile would keep a history and readings of nothing, and a
        // delete that comes after waits and then sees them.
        ExigerEnregistrement(db, QStringLiteral("Vehicules"), QStringLiteral("veNoSeq"), cleVehicule);
        // Without a reading, the next due meter value counts from the meter as
        // it stands, not from 0 (which would show the service overdue at once).
        const double depart =
            entretien.lecture > 0 ? entretien.lecture : DerniereLectureService(contexte, cleVehicule);
        // A key handed twice is one service done once.
        QList<int> faits;
        for (int cle : clesServices) {
            if (faits.contains(cle)) continue;
            faits << cle;
            QSqlQuery q =
                ExecuterSql(db,
                            QStringLiteral("SELECT svFreqNB, svFreqType, svFreqODO, svDescrService "
                                           "FROM ServicesVehicules WHERE svNoSeq = ? AND svNoVehicule = ?"),
                            {cle, cleVehicule});
            if (!q.next()) {
                // Gone since the tab was read: marking the others alone would
                // leave the user believing all of them were done.
                if (!TenirEnregistrement(db, QStringLiteral("ServicesVehicules"), QStringLiteral("svNoSeq"),
                                         cle))
                    throw EnregistrementAbsent{QStringLiteral("ServicesVehicules"), cle};
                continue; // a service of another vehicle
            }
            const QString description = q.value(3).toString();
            AvancerServicePlanifie(db, cle, q.value(0), q.value(1).toInt(), q.value(2), entretien.date,
                                   depart);
            // Each time a service is done is a reading of the meter of its
            // own: it is added beside the earlier ones of the service, which
            // stay where they were. A reading of 0 says nothing about the meter.
            EcrireReleveProprietaire(
                contexte, {QStringLiteral("SV"), cle, cleVehicule, entretien.date, entretien.lecture}, true);
            ExecuterSql(db,
                        QStringLiteral("INSERT INTO ServiceHistory (shNoVehicule, shDescrService, shDate, "
                                       "shOdometre, shNote, shNoTechnicien) VALUES (?, ?, ?, ?, ?, 0)"),
                        {cleVehicule, description, entretien.date, entretien.lecture, entretien.note});
        }
    });
}

QString ExpressionFrequenceTempsMaitre(const Contexte& contexte, const QString& fenetre) {
    const Catalogue& textes = Catalogue::de(fenetre);
    const QString langue = contexte.CodeLangue.trimmed();
    const QStringList nombre{QStringLiteral("lsFreqNB")};
    const auto cas = [&](const QString& prefixe) {
        QString s;
        for (int type = 1; type <= 4; ++type)
            s += QStringLiteral(" WHEN lsFreqType = %1 THEN %2")
                     .arg(type)
                     .arg(ConcatenationSql(textes.texte(prefixe + QString::number(type), langue), nombre));
        return QStringLiteral("(CASE%1 END)").arg(s);
    };
    return QStringLiteral(
               "TRIM(CASE WHEN lsFreqNB > 1 THEN %1 WHEN lsFreqNB < 2 THEN %2 END) AS TimeFrequency")
        .arg(cas(QStringLiteral("freq.plusieurs.")), cas(QStringLiteral("freq.un.")));
}

QString ExpressionFrequenceOdometreMaitre(const Contexte& contexte, const QString& fenetre) {
    const QString heures =
        Catalogue::de(fenetre).texte(QStringLiteral("unite.heures"), contexte.CodeLangue.trimmed());
    return QStringLiteral(
               "lsFreqODO || (CASE WHEN lsLectureOdometreEn = 1 THEN ' %1' WHEN lsLectureOdometreEn "
               "= 2 THEN ' %2' END) AS FreqODO")
        .arg(DoublerApostrophes(contexte.UniteDistance), DoublerApostrophes(heures));
}

QStringList MotsUnitesTemps(const QString& codeLangue) {
    const Catalogue& textes = Catalogue::de(catalogueUnites);
    QStringList mots;
    for (int type = 1; type <= 4; ++type)
        mots << textes.texte(QStringLiteral("unite.%1").arg(type), codeLangue);
    return mots;
}

int TypeUniteTemps(const QString& mot) {
    const Catalogue& textes = Catalogue::de(catalogueUnites);
    for (int type = 4; type >= 1; --type)
        for (const QString& langue : langues)
            if (textes.texte(QStringLiteral("unite.%1").arg(type), langue) == mot) return type;
    return 0;
}
