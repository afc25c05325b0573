#pragma once

#include <QMap>
#include <QString>

// The installation's own data: the maker's and distributors' addresses and
// names, and the database administrator passwords. Kept in Installation.ini
// beside the program; the copy built into the program supplies what is missing.
class DonneesInstallation {
public:
    // Built-in defaults only.
    DonneesInstallation();
    // Defaults, overridden by `cheminApplication`/Installation.ini. When that file
    // does not exist it is created from the defaults, readable by its owner only;
    // an existing one that others may read is narrowed to its owner. When that
    // fails it is not read, and `refus` (when given) says why.
    static DonneesInstallation charger(const QString& cheminApplication, QString* refus = nullptr);

    // One value of a section ("Fabricant", "Firebird", "EDN01" ...); empty when unset.
    QString valeur(const QString& section, const QString& cle) const;

    QString motPasseDefaut() const {
        return valeur(QStringLiteral("Firebird"), QStringLiteral("MotPasseDefaut"));
    }
    QString motPasseAlternatif() const {
        return valeur(QStringLiteral("Firebird"), QStringLiteral("MotPasseAlternatif"));
    }

    static QString nomFichier() { return QStringLiteral("Installation.ini"); }

private:
    void lire(const QString& chemin);
    QMap<QString, QString> valeurs_;
};
