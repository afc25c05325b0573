#pragma once

#include <QLocale>
#include <QString>

// The desktop's locale: Qt's system locale, in the script that the modifier of
// the locale name names ("sr_RS.UTF-8@latin"). Qt drops the modifier and would
// take that Serbian desktop for a Cyrillic one, reading and writing its month
// names in the other alphabet. The name is the one the desktop's dates follow:
// LC_ALL, else LC_TIME, else LANG.
QLocale LocaleBureau();
// The same for the locale name `nom` and the system locale Qt made of it.
QLocale LocaleBureau(const QString& nom, const QLocale& systeme);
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
// when the locale has none. `locale` lets tests stand in for the user's locale.
QString LireInfoLocale(int element, const QString& lequel, const QLocale& locale = QLocale());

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
