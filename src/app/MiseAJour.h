#pragma once

#include "ServicesBureau.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

struct Contexte;

// The check for a newer version: a small version file on the maker's web server
// is compared with the program's own version. A newer version is offered as a
// page opened in the browser; nothing downloaded is ever run.

struct NumerosVersion {
    int majeur = 0;
    int mineur = 0;
    int revision = 0;
};

// "major.minor.build.revision" (the program file's version) -> major, minor, revision.
NumerosVersion NumerosDeVersion(const QString& version);

enum class EtatMiseAJour { VerificationImpossible, AJour, NouvelleVersion };

// Reads the first nine characters of the version file: the major number at
// character 1, the minor at 3, the revision from character 7 (as in 5.2.0.104).
// Anything else (an empty file, an error page) means the check failed, never
// that the program is up to date.
EtatMiseAJour ComparerVersion(const QByteArray& fichierVersion, const NumerosVersion& programme);

QUrl AdresseFichierVersion(const QString& hote);
QUrl AdresseInstallateur(const QString& hote);
QString NomFichierVersionLocal(); // kept in the program folder after the check

// The whole check with its messages. `hote` is the maker's web server.
EtatMiseAJour VerifierMisesAJour(const Contexte& contexte, Telechargeur& telechargeur, OuvreurUrl& ouvreur,
                                 const QString& hote, const NumerosVersion& programme);
