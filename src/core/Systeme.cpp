#include "Systeme.h"
#include "OuvrirBureau.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ROVANTIS_VERSION
#define ROVANTIS_VERSION "0.0.0.0"
#endif

namespace {

// The monetary thousands separator is not in QLocale; the C library knows it
// for the locale that the process runs in. A mark that is the numbers'
// decimal one (LC_MONETARY of another country than LC_NUMERIC) would make
// every amount ambiguous: the numbers' own grouping then stands.
QString separateurMonetaireC(const QLocale& nombres) {
    std::setlocale(LC_MONETARY, "");
    const lconv* lc = std::localeconv();
    const QString sep =
        (lc && lc->mon_thousands_sep) ? QString::fromLocal8Bit(lc->mon_thousands_sep) : QString();
    return sep.isEmpty() || sep == nombres.decimalPoint() ? nombres.groupSeparator() : sep;
}

// language[_territory][.codeset][@modifier] without its codeset and modifier.
QString sansCodeNiModificateur(QString nom) {
    if (const qsizetype arobase = nom.indexOf(QLatin1Char('@')); arobase >= 0) nom.truncate(arobase);
    if (const qsizetype point = nom.indexOf(QLatin1Char('.')); point >= 0) nom.truncate(point);
    return nom;
}

} // namespace

VariablesLocale VariablesLocale::processus() {
    return {.lcAll = qEnvironmentVariable("LC_ALL"),
            .lcNumeric = qEnvironmentVariable("LC_NUMERIC"),
            .lcTime = qEnvironmentVariable("LC_TIME"),
            .lang = qEnvironmentVariable("LANG")};
}

QString VariablesLocale::nomDates() const {
    return !lcAll.isEmpty() ? lcAll : !lcTime.isEmpty() ? lcTime : lang;
}

QString VariablesLocale::nomNombres() const {
    return !lcAll.isEmpty() ? lcAll : !lcNumeric.isEmpty() ? lcNumeric : lang;
}

QLocale LocaleBureau() {
    return LocaleBureau(VariablesLocale::processus(), QLocale::system());
}

QLocale LocaleBureau(const VariablesLocale& variables, const QLocale& systeme) {
    return LocaleBureau(variables.nomDates(), systeme);
}

QLocale LocaleNombresBureau() {
    return LocaleNombresBureau(VariablesLocale::processus());
}

QLocale LocaleNombresBureau(const VariablesLocale& variables) {
    // As Qt reads the name for its system locale's marks: the script, which
    // the modifier would name, changes no mark.
    const QString nom = sansCodeNiModificateur(variables.nomNombres());
    if (nom.isEmpty() || nom == QLatin1String("C") || nom == QLatin1String("POSIX")) return QLocale::c();
    return QLocale(nom);
}

QLocale LocaleBureau(const QString& nom, const QLocale& systeme) {
    // language[_territory][.codeset][@modifier]
    const qsizetype arobase = nom.indexOf(QLatin1Char('@'));
    if (arobase < 0) return systeme;
    const QString modificateur = nom.mid(arobase + 1).toLower();
    QLocale::Script ecriture = QLocale::AnyScript;
    if (modificateur == QLatin1String("latin"))
        ecriture = QLocale::LatinScript;
    else if (modificateur == QLatin1String("cyrillic"))
        ecriture = QLocale::CyrillicScript;
    else
        return systeme;
    QString base = nom.left(arobase);
    if (const qsizetype point = base.indexOf(QLatin1Char('.')); point >= 0) base.truncate(point);
    const QLocale locale(base);
    // Another language than the one Qt follows (a name of some other
    // category): Qt's own choice stands.
    if (locale.language() == QLocale::C || locale.language() != systeme.language()) return systeme;
    const QLocale resultat(locale.language(), ecriture, locale.territory());
    // A script the language is not written in gives another language's data.
    return resultat.language() == locale.language() && resultat.script() == ecriture ? resultat : systeme;
}

void AdopterLocaleBureau() {
    const QLocale bureau = LocaleBureau();
    if (bureau != QLocale::system()) QLocale::setDefault(bureau);
}

quint32 LireLCID(const QString& lequel) {
    const QString mot = lequel.toUpper();
    const QLocale bureau = LocaleBureau();
    if (mot == QLatin1String("SYSTEM") || mot == QLatin1String("USER"))
        return static_cast<quint32>(bureau.language()) << 16 | bureau.territory();
    return 0;
}

QString LireInfoLocale(int element, const QString& lequel, const std::optional<QLocale>& locale) {
    const bool injectee = locale && lequel == QLatin1String("USER");
    const QLocale loc = injectee ? *locale : LocaleBureau();
    const QLocale nombres = injectee ? *locale : LocaleNombresBureau();
    switch (element) {
    case LOCALE_SDECIMAL:
        return nombres.decimalPoint();
    case LOCALE_STHOUSAND:
        return nombres.groupSeparator();
    case LOCALE_SMONTHOUSANDSEP:
        return injectee ? nombres.groupSeparator() : separateurMonetaireC(nombres);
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
    xdg.setChildProcessModifier(PreparerProgrammeLance);
    xdg.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    if (!xdg.waitForFinished(3000)) return false;
    return xdg.exitCode() == 0 && !xdg.readAllStandardOutput().trimmed().isEmpty();
}

QString PreparerDossierVerrou(const QString& dossier) {
    const QByteArray nom = QFile::encodeName(dossier);
    // 0700 from the start: the lock files tell which databases are open, and
    // a folder others could write lets them block or mislead the engine.
    if (::mkdir(nom.constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat etat {};
    // lstat: a link planted in /tmp under the expected name must not be followed.
    if (::lstat(nom.constData(), &etat) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(etat.st_mode)) return QStringLiteral("not a folder");
    if (etat.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user (uid %1)").arg(etat.st_uid);
    if ((etat.st_mode & 0777) != 0700 && ::chmod(nom.constData(), 0700) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QString PreparerVerrouFirebird() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return {};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString dossier = !runtime.isEmpty() && QFileInfo(runtime).isWritable()
                                ? runtime + QStringLiteral("/rovantis-fb")
                                : QStringLiteral("/tmp/rovantis-fb-%1").arg(QString::number(getuid()));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dossier));
    return PreparerDossierVerrou(dossier);
}
