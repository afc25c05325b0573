#include "ReglesCompil.h"

#include "core/Systeme.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

bool LireReglesCompil(Contexte& c) {
    QSqlQuery q(c.ConnexionDBase());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM ReglesCompil")) || !q.next()) return false;
    const QSqlRecord r = q.record();
    auto texte = [&](const char* colonne) { return q.value(r.indexOf(QLatin1String(colonne))).toString(); };

    c.UniteDistance =
        texte("rcUniteDist") == QLatin1String("km") ? QStringLiteral("km") : QStringLiteral("mi");
    const QString volume = texte("rcUniteVol");
    c.UniteVolume = volume == QLatin1String("l")     ? QStringLiteral("l")
                    : volume == QLatin1String("gal") ? QStringLiteral("gal")
                    : volume == QLatin1String("gim") ? QStringLiteral("Im.g")
                                                     : QString();
    // Columns added by later upgrade steps may be missing on a database that
    // has not been brought up to date yet: they then keep their defaults.
    const int decimales = r.indexOf(QStringLiteral("rcNePasAfficherDecimales"));
    c.NePasAfficherDecimales = decimales >= 0 ? q.value(decimales).toString() : QStringLiteral("0");
    c.UniteDevise = texte("rcUniteDevise");
    const int securite = r.indexOf(QStringLiteral("rcSecuriteActive"));
    c.SecuriteActive = securite >= 0 && q.value(securite).toInt() == 1;
    q.finish();
    LireSeparateursLocale(c);
    return true;
}

void LireSeparateursLocale(Contexte& c) {
    c.SeparateurDecimal = LireInfoLocale(LOCALE_SDECIMAL, QStringLiteral("USER"));
    c.SeparateurMilliers = LireInfoLocale(LOCALE_STHOUSAND, QStringLiteral("USER"));
    c.SeparateurMilliersMonetaire = LireInfoLocale(LOCALE_SMONTHOUSANDSEP, QStringLiteral("USER"));
}
