#include "DonneesInstallation.h"

#include <QFile>
#include <QSettings>

namespace {
const QString ressource = QStringLiteral(":/settings/Installation.ini");
}

DonneesInstallation::DonneesInstallation() {
    lire(ressource);
}

void DonneesInstallation::lire(const QString& chemin) {
    QSettings fichier(chemin, QSettings::IniFormat);
    for (const QString& cle : fichier.allKeys())
        valeurs_[cle] = fichier.value(cle).toString();
}

DonneesInstallation DonneesInstallation::charger(const QString& cheminApplication, QString* refus) {
    DonneesInstallation donnees;
    const QString chemin = cheminApplication + QLatin1Char('/') + nomFichier();
    constexpr QFileDevice::Permissions proprietaire = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::exists(chemin)) {
        // It holds passwords: only its owner may read it.
        if (QFile::copy(ressource, chemin)) QFile::setPermissions(chemin, proprietaire);
        return donnees;
    }
    // A copy put there by hand, or by an older version, may be open to
    // everyone: it is narrowed now, or not read at all while others can.
    constexpr QFileDevice::Permissions autres = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile fichier(chemin);
    if (fichier.permissions() & autres) {
        fichier.setPermissions(fichier.permissions() & ~autres);
        // Read again: some file systems accept the change and ignore it.
        if (QFile(chemin).permissions() & autres) {
            if (refus)
                *refus = fichier.error() != QFileDevice::NoError ? fichier.errorString()
                                                                 : QStringLiteral("permissions unchanged");
            return donnees;
        }
    }
    donnees.lire(chemin);
    return donnees;
}

QString DonneesInstallation::valeur(const QString& section, const QString& cle) const {
    return valeurs_.value(section + QLatin1Char('/') + cle);
}
