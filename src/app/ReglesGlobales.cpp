#include "ReglesGlobales.h"

#include "core/Contexte.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

const QStringList& DevisesProposees() {
    static const QStringList devises{QStringLiteral("$"),    QString(QChar(0x20AC)), QString(QChar(0x00A3)),
                                     QString(QChar(0x00A5)), QStringLiteral("SFr."), QStringLiteral("Rs."),
                                     QStringLiteral("R"),    QStringLiteral("FCFA"), QStringLiteral("Shs")};
    return devises;
}

QString UniteVolumeAffichee(const QString& code) {
    if (code == QLatin1String("l") || code == QLatin1String("gal")) return code;
    if (code == QLatin1String("gim")) return QStringLiteral("Im.g");
    return {};
}

std::optional<ValeursReglesGlobales> LireValeursReglesGlobales(QSqlDatabase base, QString* erreur) {
    QSqlQuery q(base);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM ReglesCompil")) || !q.next()) {
        *erreur = q.lastError().text();
        return std::nullopt;
    }
    const QSqlRecord r = q.record();
    auto texte = [&](const char* colonne) {
        return q.value(r.indexOf(QLatin1String(colonne))).toString().trimmed();
    };
    ValeursReglesGlobales v;
    v.distance = texte("rcUniteDist") == QLatin1String("km") ? QStringLiteral("km") : QStringLiteral("mi");
    const QString volume = texte("rcUniteVol");
    v.volume = UniteVolumeAffichee(volume).isEmpty() ? QString() : volume;
    v.devise = texte("rcUniteDevise");
    const int decimales = r.indexOf(QStringLiteral("rcNePasAfficherDecimales"));
    v.sansDecimales = decimales >= 0 && q.value(decimales).toInt() == 1;
    return v;
}

bool EnregistrerValeursReglesGlobales(QSqlDatabase base, const ValeursReglesGlobales& valeurs,
                                      bool avecDecimales, QString* erreur) {
    QSqlQuery q(base);
    q.prepare(avecDecimales ? QStringLiteral("UPDATE ReglesCompil SET rcNePasAfficherDecimales = ?,"
                                             " rcUniteDist = ?, rcUniteVol = ?, rcUniteDevise = ?")
                            : QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = ?, rcUniteVol = ?,"
                                             " rcUniteDevise = ?"));
    if (avecDecimales) q.addBindValue(valeurs.sansDecimales ? 1 : 0);
    q.addBindValue(valeurs.distance);
    q.addBindValue(valeurs.volume);
    q.addBindValue(valeurs.devise);
    // The row is the database's own: an update that reaches no row saved nothing.
    if (!q.exec() || q.numRowsAffected() < 1) {
        *erreur = q.lastError().isValid() ? q.lastError().text() : QStringLiteral("ReglesCompil");
        return false;
    }
    return true;
}

void AppliquerUnites(Contexte& contexte, const ValeursReglesGlobales& valeurs) {
    contexte.UniteDistance = valeurs.distance;
    contexte.UniteVolume = UniteVolumeAffichee(valeurs.volume);
    contexte.UniteDevise = valeurs.devise;
}
