#include "SqlLitteraux.h"

#include <cmath>

namespace {

QString sansEspaces(const QString& texte) {
    QString resultat;
    resultat.reserve(texte.size());
    for (QChar c : texte)
        if (!c.isSpace()) resultat.append(c);
    return resultat;
}

} // namespace

QString DoublerApostrophes(const QString& texte) {
    QString resultat = texte;
    return resultat.replace(QLatin1Char('\''), QLatin1String("''"));
}

std::optional<double> LireNombre(const QString& texte, const ReglagesNombres& reglages) {
    QString t = sansEspaces(texte);
    if (t.isEmpty()) return 0.0;
    const QString decimal =
        reglages.SeparateurDecimal.isEmpty() ? QStringLiteral(".") : reglages.SeparateurDecimal;
    const QString milliers = reglages.SeparateurMilliers;
    // Grouping marks are dropped before the decimal separator is turned into a
    // point; a mark equal to the decimal separator would be ambiguous, so keep it.
    if (!milliers.isEmpty() && milliers != decimal && !milliers.at(0).isSpace()) t.remove(milliers);
    if (decimal != QLatin1String(".")) {
        if (t.contains(QLatin1Char('.'))) return std::nullopt;
        t.replace(decimal, QLatin1String("."));
    }
    for (QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return std::nullopt;
    bool ok = false;
    const double valeur = t.toDouble(&ok);
    if (!ok || !std::isfinite(valeur)) return std::nullopt;
    return valeur;
}

QString TexteNombreSQL(double valeur) {
    if (valeur == 0.0) return QStringLiteral("0");
    QString texte = QString::number(valeur, 'g', 15);
    // "1e-05" -> "1E-05", as the database and the rest of the application write it
    texte.replace(QLatin1Char('e'), QLatin1Char('E'));
    return texte;
}

std::optional<QString> NombreSQL(QString& valeur, const ReglagesNombres& reglages) {
    valeur = sansEspaces(valeur);
    if (valeur.isEmpty()) valeur = QStringLiteral("0");
    const auto nombre = LireNombre(valeur, reglages);
    if (!nombre) return std::nullopt;
    return TexteNombreSQL(*nombre);
}

std::optional<QString> ConvertirSeparateur(QString& valeur, const ReglagesNombres& reglages) {
    valeur = sansEspaces(valeur);
    if (valeur.isEmpty()) valeur = QStringLiteral("0");
    const auto nombre = LireNombre(valeur, reglages);
    if (!nombre) return std::nullopt;
    QString texte = TexteNombreSQL(*nombre);
    if (reglages.SeparateurMilliersMonetaire == QLatin1String("."))
        texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

QString DateSQL(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString LitteralDateSQL(const QDate& date) {
    return date.isValid() ? QLatin1Char('\'') + DateSQL(date) + QLatin1Char('\'') : QStringLiteral("NULL");
}

QString LitteralDateHeureSQL(const QDateTime& moment) {
    if (!moment.isValid()) return QStringLiteral("NULL");
    return QLatin1Char('\'') + moment.toString(QStringLiteral("dd.MM.yyyy HH.mm")) + QLatin1Char('\'');
}

QString LitteralFinDeJourSQL(const QDate& date) {
    if (!date.isValid()) return QStringLiteral("NULL");
    return QLatin1Char('\'') + DateSQL(date) + QStringLiteral(" 23.59.59'");
}
