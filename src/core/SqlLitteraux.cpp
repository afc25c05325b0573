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
    const QString t = texte.trimmed();
    if (t.isEmpty()) return 0.0;
    QChar decimal =
        reglages.SeparateurDecimal.isEmpty() ? QLatin1Char('.') : reglages.SeparateurDecimal.at(0);
    const auto marqueLocale = [&](const QString& marque) {
        return !marque.isEmpty() && marque.at(0) != decimal ? marque.at(0) : QChar();
    };
    const QChar milliers = marqueLocale(reglages.SeparateurMilliers);
    const QChar milliersMonetaire = marqueLocale(reglages.SeparateurMilliersMonetaire);
    const auto marque = [&](QChar c) { return c == milliers || c == milliersMonetaire; };
    // A decimal comma whose locale does not group with a point: a text
    // without a comma is typed with the point of the numeric keypad, which
    // is its decimal point ("45.5", "1 234.5"). Where the point groups
    // ("1.234" under a German desktop) it stays a grouping mark.
    if (decimal == QLatin1Char(',') && !marque(QLatin1Char('.')) && !t.contains(QLatin1Char(',')))
        decimal = QLatin1Char('.');
    // A locale that groups with the typographic apostrophe is typed with the
    // keyboard's straight one.
    const bool apostrophes = marque(QChar(0x2019)) || marque(QLatin1Char('\''));
    // Blanks of every kind group digits too: the program itself shows them.
    const auto groupe = [&](QChar c) {
        if (c == decimal) return false;
        if (apostrophes && (c == QLatin1Char('\'') || c == QChar(0x2019))) return true;
        return c.isSpace() || (!milliers.isNull() && c == milliers) ||
               (!milliersMonetaire.isNull() && c == milliersMonetaire);
    };
    const auto chiffre = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };

    qsizetype i = 0;
    QString lu;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) lu.append(t.at(i++));

    // The whole part: a grouping mark stands only between groups of three
    // digits, so that "1,5" under a "," grouping is refused rather than read as 15.
    QList<int> groupes{0};
    QChar premier;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (chiffre(c)) {
            if (premier.isNull()) premier = c;
            ++groupes.last();
            lu.append(c);
        } else if (groupe(c) && groupes.last() > 0) {
            groupes.append(0);
        } else
            break;
    }
    if (groupes.size() > 1) {
        // A leading zero begins no grouped number: "0.001" under a German
        // desktop is a decimal typed with the keypad's point, not 1, and
        // reading it as 1 would save a thousand times the value.
        if (groupes.first() > 3 || premier == QLatin1Char('0')) return std::nullopt;
        for (qsizetype g = 1; g < groupes.size(); ++g)
            if (groupes.at(g) != 3) return std::nullopt;
    }
    bool chiffres = groupes.first() > 0;

    // The fraction: digits only, never a mark.
    if (i < t.size() && t.at(i) == decimal) {
        lu.append(QLatin1Char('.'));
        for (++i; i < t.size() && chiffre(t.at(i)); ++i) {
            lu.append(t.at(i));
            chiffres = true;
        }
    }
    if (i != t.size() || !chiffres) return std::nullopt;

    bool ok = false;
    const double valeur = lu.toDouble(&ok);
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
