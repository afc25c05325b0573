#include "BalayageAutomatique.h"
#include "TypesClientIsc.h"

#include "core/ExecutionSql.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

extern "C" StatutIsc isc_attach_database(StatutIsc*, short, const char*, PoigneeIsc*, short, const char*);

namespace {

using Detacher = StatutIsc (*)(StatutIsc*, PoigneeIsc*);
using Interpreter = int (*)(char*, unsigned int, const StatutIsc**);

// Database parameter block items (ibase.h).
constexpr char dpbVersion1 = 1;
constexpr char dpbIntervalleBalayage = 22;
constexpr char dpbUsager = 28;
constexpr char dpbMotPasse = 29;

void ajouterTexte(QByteArray& bloc, char element, const QByteArray& texte) {
    bloc.append(element);
    bloc.append(char(qMin(texte.size(), 255)));
    bloc.append(texte.left(255));
}

QString texteStatut(const StatutIsc* statut) {
    const auto interpreter = reinterpret_cast<Interpreter>(FonctionClientIsc("fb_interpret"));
    if (!interpreter) return QStringLiteral("error %1").arg(statut[1]);
    QStringList lignes;
    char tampon[1024];
    const StatutIsc* suite = statut;
    while (interpreter(tampon, sizeof tampon, &suite) > 0)
        lignes << QString::fromLocal8Bit(tampon);
    return lignes.join(QLatin1Char('\n'));
}

} // namespace

std::optional<qint64> IntervalleBalayage(QSqlDatabase db) {
    // Through the statement runner, as the upgrade before it: a connection the
    // server dropped is opened again and the read run once more on it, rather
    // than left broken for the statement after it.
    QSqlError erreur;
    QSqlQuery requete =
        ExecuterRequete(db, QStringLiteral("SELECT MON$SWEEP_INTERVAL FROM MON$DATABASE"), {}, erreur);
    if (erreur.isValid() || !requete.next()) return std::nullopt;
    return requete.value(0).toLongLong();
}

bool ArreterBalayageAutomatique(QSqlDatabase db, QString* erreur) {
    const auto detacher = reinterpret_cast<Detacher>(FonctionClientIsc("isc_detach_database"));
    if (!detacher) {
        *erreur = QStringLiteral("The Firebird client library is missing.");
        return false;
    }
    // The name as the driver gives it for db: "host:path", "host/port:path" or
    // the path alone for the embedded engine.
    QString nom;
    if (!db.hostName().isEmpty())
        nom = db.hostName() + (db.port() != -1 ? QStringLiteral("/%1").arg(db.port()) : QString()) +
              QLatin1Char(':');
    nom += db.databaseName();
    const QByteArray nomLocal = nom.toLocal8Bit();

    QByteArray bloc(1, dpbVersion1);
    ajouterTexte(bloc, dpbUsager, db.userName().toUtf8());
    ajouterTexte(bloc, dpbMotPasse, db.password().toUtf8());
    bloc.append(dpbIntervalleBalayage);
    bloc.append(char(4));
    bloc.append(QByteArray(4, '\0')); // 0, little-endian

    StatutIsc statut[20] = {};
    PoigneeIsc base{};
    isc_attach_database(statut, short(nomLocal.size()), nomLocal.constData(), &base, short(bloc.size()),
                        bloc.constData());
    const bool reussi = !(statut[0] == 1 && statut[1] != 0);
    if (!reussi) *erreur = texteStatut(statut);
    bloc.fill('\0'); // the password
    if (base) {
        StatutIsc statutFin[20] = {};
        detacher(statutFin, &base);
    }
    return reussi;
}
