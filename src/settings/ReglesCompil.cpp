/*
 * Copies units, currency and options from the ReglesCompil table into the shared context, and the
 * separators from the user's locale. The full read and the later re-read of the units both go
 * through appliquerUnites, so a stored code is translated the same way in each. Both write to the
 * context only once a row has been fetched.
 */
#include "ReglesCompil.h"

#include "core/ExecutionSql.h"
#include "core/Systeme.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Any distance other than "km" becomes miles, but an unknown volume code leaves the unit empty.
// The currency is taken as stored.
void appliquerUnites(Contexte& c, const QString& distance, const QString& volume, const QString& devise) {
    c.UniteDistance = distance == QLatin1String("km") ? QStringLiteral("km") : QStringLiteral("mi");
    c.UniteVolume = volume == QLatin1String("l")     ? QStringLiteral("l")
                    : volume == QLatin1String("gal") ? QStringLiteral("gal")
                    : volume == QLatin1String("gim") ? QStringLiteral("Im.g")
                                                     : QString();
    c.UniteDevise = devise;
}

} // namespace

bool LireReglesCompil(Contexte& c) {
    QSqlError erreur;
    // Selecting every column keeps the query valid when a newer one is missing: indexOf then gives
    // -1 and the default applies, where naming the column would make the whole read fail.
    QSqlQuery q =
        ExecuterRequete(c.ConnexionDBase(), QStringLiteral("SELECT * FROM ReglesCompil"), {}, erreur);
    // Leaves before the locale is read, so on failure the separators keep their values too.
    if (erreur.isValid() || !q.next()) return false;
    const QSqlRecord r = q.record();
    auto texte = [&](const char* colonne) { return q.value(r.indexOf(QLatin1String(colonne))).toString(); };

    appliquerUnites(c, texte("rcUniteDist"), texte("rcUniteVol"), texte("rcUniteDevise"));
    // Columns added by later upgrade steps may be missing on a database that
    // has not been brought up to date yet: they then keep their defaults.
    const int decimales = r.indexOf(QStringLiteral("rcNePasAfficherDecimales"));
    c.NePasAfficherDecimales = decimales >= 0 ? q.value(decimales).toString() : QStringLiteral("0");
    const int securite = r.indexOf(QStringLiteral("rcSecuriteActive"));
    // Only a value that reads as 1 turns this on; NULL counts as 0.
    c.SecuriteActive = securite >= 0 && q.value(securite).toInt() == 1;
    q.finish();
    LireSeparateursLocale(c);
    return true;
}

bool RelireUnites(Contexte& c) {
    if (!c.ConnexionDBase().isValid()) return false;
    try {
        QSqlQuery q =
            ExecuterSql(c.ConnexionDBase(),
                        QStringLiteral("SELECT rcUniteDist, rcUniteVol, rcUniteDevise FROM ReglesCompil"));
        if (!q.next()) return false;
        appliquerUnites(c, q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return true;
    } catch (const ErreurSql&) {
        return false; // the window's own reads say why
    }
}

void LireSeparateursLocale(Contexte& c) {
    c.SeparateurDecimal = LireInfoLocale(LOCALE_SDECIMAL, QStringLiteral("USER"));
    c.SeparateurMilliers = LireInfoLocale(LOCALE_STHOUSAND, QStringLiteral("USER"));
    c.SeparateurMilliersMonetaire = LireInfoLocale(LOCALE_SMONTHOUSANDSEP, QStringLiteral("USER"));
}
