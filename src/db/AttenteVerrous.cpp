#include "AttenteVerrous.h"
#include "TypesClientIsc.h"

#include "core/ExecutionSql.h"

#include <QRegularExpression>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <vector>

namespace {

// One database of a transaction and its parameter block (ISC_TEB).
struct BlocTransaction {
    PoigneeIsc* base;
    int longueur;
    const unsigned char* parametres;
};
using DemarrerPlusieurs = StatutIsc (*)(StatutIsc*, PoigneeIsc*, short, void*);

// Parameter block codes (isc_tpb_*).
constexpr unsigned char versionTpb = 3;
constexpr unsigned char instantane = 2; // concurrency: the engine's default
constexpr unsigned char attendre = 6;
constexpr unsigned char sansAttendre = 7;
constexpr unsigned char ecrire = 9;
constexpr unsigned char delaiVerrou = 21;

std::atomic<int> attente{AttenteVerrousParDefaut};
thread_local bool sansAttente = false;

DemarrerPlusieurs demarrerPlusieurs() {
    // The driver has loaded the client library by the time it starts a
    // transaction; this only finds it.
    static const auto fonction = reinterpret_cast<DemarrerPlusieurs>(FonctionClientIsc("isc_start_multiple"));
    return fonction;
}

} // namespace

int AttenteVerrous() {
    return attente.load();
}

void DefinirAttenteVerrous(int secondes) {
    attente.store(secondes);
}

SansAttenteVerrous::SansAttenteVerrous() : avant_(sansAttente) {
    sansAttente = true;
}

SansAttenteVerrous::~SansAttenteVerrous() {
    sansAttente = avant_;
}

bool EstAttenteVerrouDepassee(const QSqlError& erreur) {
    return EstAttenteVerrouDepassee(erreur.text());
}

bool EstAttenteVerrouDepassee(const QString& texteErreur) {
    // The engine's text for isc_lock_timeout; the driver gives only the
    // SQLCODE (-901), which many other refusals share.
    return texteErreur.contains(QLatin1String("lock time-out on wait transaction"), Qt::CaseInsensitive);
}

std::optional<QSqlError> AttenteDepassee(const QSqlDatabase& db, const QSqlError& conflit) {
    static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)"));
    const QRegularExpressionMatch trouve = numero.match(conflit.text());
    if (!trouve.hasMatch()) return std::nullopt;
    try {
        // A transaction is listed until it ends, running a statement or not;
        // this program connects as SYSDBA, who sees every attachment's ones.
        const QVariant active =
            ValeurSql(db, QStringLiteral("SELECT 1 FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = ?"),
                      {trouve.captured(1).toLongLong()});
        if (!active.isValid()) return std::nullopt;
    } catch (const ErreurSql&) {
        // Unknown whether the other transaction still runs: the caller
        // throws the conflict it met, which is told as such; nothing is lost.
        return std::nullopt;
    }
    return QSqlError(QString(),
                     QStringLiteral("lock time-out on wait transaction\n") + conflit.databaseText(),
                     QSqlError::TransactionError, QStringLiteral("-901"));
}

// What an empty block means to the engine (a snapshot that writes and waits),
// with the wait bounded, or none at all inside SansAttenteVerrous. A caller's
// own block is left as it is.
extern "C" __attribute__((visibility("default"))) StatutIsc
isc_start_transaction(StatutIsc* statut, PoigneeIsc* transaction, short nombre, ...) {
    const int secondes = attente.load();
    const unsigned char borne[] = {versionTpb,
                                   instantane,
                                   ecrire,
                                   attendre,
                                   delaiVerrou,
                                   4,
                                   static_cast<unsigned char>(secondes & 0xff),
                                   static_cast<unsigned char>((secondes >> 8) & 0xff),
                                   static_cast<unsigned char>((secondes >> 16) & 0xff),
                                   static_cast<unsigned char>((secondes >> 24) & 0xff)};
    const unsigned char immediat[] = {versionTpb, instantane, ecrire, sansAttendre};
    const unsigned char* blocParDefaut = sansAttente ? immediat : borne;
    const int longueurParDefaut = sansAttente ? int(sizeof immediat) : int(sizeof borne);
    std::vector<BlocTransaction> blocs(nombre > 0 ? nombre : 0);
    va_list arguments;
    va_start(arguments, nombre);
    for (BlocTransaction& bloc : blocs) {
        bloc.base = va_arg(arguments, PoigneeIsc*);
        bloc.longueur = va_arg(arguments, int);
        bloc.parametres = va_arg(arguments, const unsigned char*);
        if (bloc.longueur == 0) {
            bloc.longueur = longueurParDefaut;
            bloc.parametres = blocParDefaut;
        }
    }
    va_end(arguments);
    const DemarrerPlusieurs demarrer = demarrerPlusieurs();
    if (!demarrer) {
        // Without the client library no transaction can start anyway; say so
        // as the client would (isc_arg_gds, isc_unavailable, isc_arg_end).
        statut[0] = 1;
        statut[1] = 335544375;
        statut[2] = 0;
        return statut[1];
    }
    return demarrer(statut, transaction, nombre, blocs.data());
}
