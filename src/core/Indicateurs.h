#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Edition and feature switches, one "1"/"0" entry per code, set once at start-up.
class IndicateursEdition {
public:
    bool actif(const QString& code) const { return valeurs_.value(code) == QLatin1String("1"); }
    QString valeur(const QString& code) const { return valeurs_.value(code, QStringLiteral("0")); }
    void fixer(const QString& code, bool actif) {
        valeurs_[code] = actif ? QStringLiteral("1") : QStringLiteral("0");
    }
    QStringList codesActifs() const;

private:
    QMap<QString, QString> valeurs_;
};

// The distributor's contact data chosen by the branding chain.
struct CoordonneesDistributeur {
    QString AideFR;
    QString AideAN;
    QString SupportFR;
    QString SupportAN;
    QString InstallateurServeur;
    QString CourrielSupport;
    QString NomDistributeur;
    QString PaysDistributeur;

    bool operator==(const CoordonneesDistributeur&) const = default;
};
