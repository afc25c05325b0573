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

DonneesInstallation DonneesInstallation::charger(const QString& cheminApplication) {
    DonneesInstallation donnees;
    const QString chemin = cheminApplication + QLatin1Char('/') + nomFichier();
    if (!QFile::exists(chemin)) {
        // It holds passwords: only its owner may read it.
        if (QFile::copy(ressource, chemin))
            QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else
        donnees.lire(chemin);
    return donnees;
}

QString DonneesInstallation::valeur(const QString& section, const QString& cle) const {
    return valeurs_.value(section + QLatin1Char('/') + cle);
}
