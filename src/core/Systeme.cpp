#include "Systeme.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <clocale>
#include <cmath>
#include <unistd.h>

#ifndef ROVANTIS_VERSION
#define ROVANTIS_VERSION "0.0.0.0"
#endif

namespace {

// The monetary thousands separator is not in QLocale; the C library knows it
// for the locale that the process runs in.
QString separateurMonetaireC(const QLocale& locale) {
    if (locale != QLocale::system()) return locale.groupSeparator();
    std::setlocale(LC_MONETARY, "");
    const lconv* lc = std::localeconv();
    const QString sep =
        (lc && lc->mon_thousands_sep) ? QString::fromLocal8Bit(lc->mon_thousands_sep) : QString();
    return sep.isEmpty() ? locale.groupSeparator() : sep;
}

} // namespace

quint32 LireLCID(const QString& lequel) {
    const QString mot = lequel.toUpper();
    if (mot == QLatin1String("SYSTEM") || mot == QLatin1String("USER"))
        return static_cast<quint32>(QLocale::system().language()) << 16 | QLocale::system().territory();
    return 0;
}

QString LireInfoLocale(int element, const QString& lequel, const QLocale& locale) {
    const QLocale loc = lequel == QLatin1String("USER") ? locale : QLocale::system();
    switch (element) {
    case LOCALE_SDECIMAL:
        return loc.decimalPoint();
    case LOCALE_STHOUSAND:
        return loc.groupSeparator();
    case LOCALE_SMONTHOUSANDSEP:
        return separateurMonetaireC(loc);
    case LOCALE_SENGCOUNTRY:
        return loc.territory() == QLocale::AnyTerritory ? QString()
                                                        : QLocale::territoryToString(loc.territory());
    case LOCALE_SENGLANGUAGE:
        return loc.language() == QLocale::C ? QStringLiteral("English")
                                            : QLocale::languageToString(loc.language());
    default:
        return {};
    }
}

QString LireInfoVersion() {
    return QStringLiteral(ROVANTIS_VERSION);
}

bool FichierExiste(const QString& chemin) {
    return !chemin.isEmpty() && QFileInfo::exists(chemin);
}

void Pause(float secondes) {
    QDeadlineTimer fin(static_cast<qint64>(secondes * 1000.0f));
    while (!fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

double PlafondMoinsUn(double x) {
    return std::ceil(x) - 1.0;
}

bool ExcelInstalle() {
    // The desktop opens workbooks with whatever its MIME database names for them;
    // on a machine without one, look for the usual spreadsheet programs.
    for (const char* programme : {"libreoffice", "localc", "soffice", "gnumeric", "calligrasheets"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(programme)).isEmpty()) return true;
    QProcess xdg;
    xdg.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    if (!xdg.waitForFinished(3000)) return false;
    return xdg.exitCode() == 0 && !xdg.readAllStandardOutput().trimmed().isEmpty();
}

void PreparerVerrouFirebird() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString dossier = !runtime.isEmpty() && QFileInfo(runtime).isWritable()
                                ? runtime + QStringLiteral("/rovantis-fb")
                                : QStringLiteral("/tmp/rovantis-fb-%1").arg(QString::number(getuid()));
    QDir().mkpath(dossier);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dossier));
}
