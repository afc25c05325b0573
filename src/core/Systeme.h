#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The locale variables of an environment, empty when unset. POSIX gives each
// category the first set of LC_ALL, the category's own variable and LANG.
struct VariablesLocale {
    QString lcAll;
    QString lcNumeric;
    QString lcTime;
    QString lang;
    static VariablesLocale processus();
    QString nomDates() const;
    QString nomNombres() const;
};

// The desktop's locale of dates and names: Qt's system locale, in the script
// that the modifier of the locale name names ("sr_RS.UTF-8@latin"). Qt drops
// the modifier and would take that Serbian desktop for a Cyrillic one, reading
// and writing its month names in the other alphabet. The name is the one the
// desktop's dates follow: LC_ALL, else LC_TIME, else LANG. Its number marks are
// not the desktop's when LC_NUMERIC names another locale: LocaleNombresBureau.
QLocale LocaleBureau();
// The same for the locale name `nom` and the system locale Qt made of it.
QLocale LocaleBureau(const QString& nom, const QLocale& systeme);
QLocale LocaleBureau(const VariablesLocale& variables, const QLocale& systeme);
// The locale whose decimal and grouping marks the desktop's numbers use: the
// one LC_ALL, else LC_NUMERIC, else LANG names, whatever script or language
// the dates follow. Qt's system locale takes its marks from it too, but
// LocaleBureau() may stand for that locale as the process's default.
QLocale LocaleNombresBureau();
QLocale LocaleNombresBureau(const VariablesLocale& variables);
// Makes LocaleBureau() the locale of every QLocale() and every widget of the
// process. Called once the application object exists, with
// FixerLocaleNumeriqueC: the program's start-up and every test program.
void AdopterLocaleBureau();

// Locale identifier of the system ("SYSTEM") or user ("USER") locale; 0 otherwise.
quint32 LireLCID(const QString& lequel);

// The locale items the application asks for, numbered as the platform numbers them.
enum ElementLocale : int {
    LOCALE_SENGLANGUAGE = 0x1001,
    LOCALE_SDECIMAL = 14,
    LOCALE_STHOUSAND = 15,
    LOCALE_SMONTHOUSANDSEP = 23,
    LOCALE_SENGCOUNTRY = 4098,
};

// One item of the user locale (`lequel` == "USER") or of the system's; empty
// when the locale has none. `locale` lets tests stand in for the user's locale;
// without it the desktop's number marks come from LocaleNombresBureau() and
// its language and country from LocaleBureau().
QString LireInfoLocale(int element, const QString& lequel,
                       const std::optional<QLocale>& locale = std::nullopt);

// Version of the program ("major.minor.build.private"), from the build.
QString LireInfoVersion();

bool FichierExiste(const QString& chemin);

// Returns after `secondes`, letting pending window events run meanwhile.
void Pause(float secondes);

// The smallest whole number not below x, minus one.
double PlafondMoinsUn(double x);

// Whether the desktop has a program that opens spreadsheet workbooks (.xlsx).
bool ExcelInstalle();

// Embedded Firebird keeps its lock files in FIREBIRD_LOCK; Debian's default
// folder refuses ordinary users, so every entry point picks a private one
// first (unless FIREBIRD_LOCK is set) and names it in FIREBIRD_LOCK. Empty
// when it is ready, else why it cannot be used: the engine must not start then.
QString PreparerVerrouFirebird();

// Creates `dossier` with mode 0700, or checks an existing one: a folder (not a
// link), owned by this user, narrowed to 0700. Empty when it can be used, else why not.
QString PreparerDossierVerrou(const QString& dossier);
