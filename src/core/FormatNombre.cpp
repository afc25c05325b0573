#include "FormatNombre.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Rounds on the decimal digits of the value (15 significant, as it was typed)
// rather than on its binary form, so that 2.675 shows as 2.68.
QString chiffresArrondis(double valeur, int decimales, QString& fraction) {
    // A whole number a double holds exactly (a BIGINT distance) keeps every
    // digit, beyond the fifteen of a typed number.
    constexpr double entierExact = 9007199254740992.0; // 2^53
    if (valeur == std::trunc(valeur) && std::fabs(valeur) <= entierExact) {
        fraction = QString(decimales, QLatin1Char('0'));
        return QString::number(static_cast<qint64>(std::fabs(valeur)));
    }
    const QString scientifique = QString::number(std::fabs(valeur), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = scientifique.indexOf(QLatin1Char('e'));
    QString chiffres = scientifique.left(e);
    chiffres.remove(QLatin1Char('.'));
    const int exposant = scientifique.mid(e + 1).toInt();
    // Place the decimal point: the integer part holds exposant + 1 digits.
    int pointApres = exposant + 1;
    if (pointApres <= 0) {
        chiffres = QString(-pointApres, QLatin1Char('0')) + chiffres;
        pointApres = 0;
    }
    if (chiffres.size() < pointApres + decimales + 1)
        chiffres += QString(pointApres + decimales + 1 - chiffres.size(), QLatin1Char('0'));
    QString garde = chiffres.left(pointApres + decimales);
    const bool monter = chiffres.at(pointApres + decimales) >= QLatin1Char('5');
    if (monter) {
        int i = garde.size() - 1;
        while (i >= 0 && garde.at(i) == QLatin1Char('9'))
            garde[i--] = QLatin1Char('0');
        if (i >= 0)
            garde[i] = QChar(garde.at(i).unicode() + 1);
        else {
            garde.prepend(QLatin1Char('1'));
            ++pointApres;
        }
    }
    fraction = garde.mid(pointApres);
    QString entier = garde.left(pointApres);
    while (entier.size() > 1 && entier.startsWith(QLatin1Char('0')))
        entier.remove(0, 1);
    return entier.isEmpty() ? QStringLiteral("0") : entier;
}

// The digits of a whole part, grouped by threes from the right.
QString grouper(QString entier, const QString& groupe) {
    for (qsizetype i = entier.size() - 3; i > 0; i -= 3)
        entier.insert(i, groupe);
    return entier;
}

QString separateurDecimal(const ReglagesNombres& reglages) {
    return reglages.SeparateurDecimal == QLatin1String(",") ? QStringLiteral(",") : QStringLiteral(".");
}

QString separateurGroupes(const ReglagesNombres& reglages) {
    return reglages.SeparateurDecimal == QLatin1String(",") ? reglages.SeparateurMilliers
                                                            : QStringLiteral(" ");
}

QString sansEspaces(const QString& texte) {
    QString resultat;
    for (QChar c : texte)
        if (!c.isSpace()) resultat.append(c);
    return resultat;
}

} // namespace

QString MotifNombre(double valeur, int decimales, const QString& decimal, const QString& groupe) {
    QString fraction;
    QString entier = chiffresArrondis(valeur, decimales, fraction);
    const bool nul = QString(entier + fraction).count(QLatin1Char('0')) == entier.size() + fraction.size();
    entier = grouper(entier, groupe);
    const QString signe = (valeur < 0 && !nul) ? QStringLiteral("-") : QString();
    return decimales > 0 ? signe + entier + decimal + fraction : signe + entier;
}

QString FormaterNombre(QString& valeur, QString& decimales, bool forcer, const ReglagesNombres& reglages) {
    const int n = DecimalesAffichees(decimales, forcer, reglages);
    if (reglages.SansDecimales && !forcer) decimales = QStringLiteral("0");
    if (decimales.isEmpty()) decimales = QStringLiteral("2");

    const bool virgule = reglages.SeparateurDecimal == QLatin1String(",");
    const QString decimal = virgule ? QStringLiteral(",") : QStringLiteral(".");
    const QString groupe = virgule ? reglages.SeparateurMilliers : QStringLiteral(" ");

    // Spaces of any kind go, and so does a grouping mark that the scan below
    // would not accept, so that every text this routine shows reads back.
    valeur = sansEspaces(valeur);
    if (virgule && !groupe.isEmpty() && groupe != QLatin1String(".") && groupe != QLatin1String(","))
        valeur.remove(groupe);

    if (virgule && reglages.SeparateurMilliersMonetaire == QLatin1String(".")) {
        // Read as a currency amount: "." groups thousands, "," is the decimal mark.
        QString t = valeur;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = !t.isEmpty();
        for (QChar c : t)
            if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-')) ok = false;
        const double v = ok ? t.toDouble(&ok) : 0.0;
        if (!ok) return QStringLiteral("0,00");
        return MotifNombre(v, n, decimal, groupe);
    }

    // Rules for a "." locale (A) and for a "," locale grouping with another mark (C).
    int tirets = 0;
    int marques = 0;
    bool invalide = false;
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const QChar c = valeur.at(i);
        if (c == QLatin1Char('-')) {
            ++tirets;
            if (i != 0) invalide = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            ++marques;
        else if (!c.isDigit()) {
            invalide = true;
            break;
        }
    }
    if (tirets > 1 || marques > 1) invalide = true;
    if (invalide) valeur = QStringLiteral("0");

    // A "," is a decimal mark in both rules; rule A also writes the point back.
    QString lu = valeur;
    lu.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!virgule) valeur = lu;
    const double v = NombreEnTete(lu).value_or(0.0);

    QString texte = MotifNombre(v, n, decimal, groupe);
    if (!virgule && tirets == 1) {
        // One minus sign typed: exactly one in front of the digits ("-0.00" for "-").
        texte.remove(QLatin1Char('-'));
        texte = QLatin1Char('-') + texte.trimmed();
    }
    return texte.trimmed();
}

int DecimalesAffichees(const QString& decimales, bool forcer, const ReglagesNombres& reglages) {
    if (reglages.SansDecimales && !forcer) return 0;
    return decimales.isEmpty() ? 2 : qMax(0, decimales.toInt());
}

QString FormaterNombre(double valeur, int decimales, const ReglagesNombres& reglages) {
    return MotifNombre(valeur, decimales, separateurDecimal(reglages), separateurGroupes(reglages));
}

QString FormaterTexteNombre(const QString& texte, const ReglagesNombres& reglages) {
    const bool negatif = texte.startsWith(QLatin1Char('-'));
    const QStringList parties = texte.mid(negatif ? 1 : 0).split(QLatin1Char('.'));
    QString resultat = grouper(parties.at(0), separateurGroupes(reglages));
    if (parties.size() > 1) resultat += separateurDecimal(reglages) + parties.at(1);
    return negatif ? QLatin1Char('-') + resultat : resultat;
}

std::optional<double> NombreStocke(const QVariant& valeur) {
    if (valeur.isNull() || !valeur.isValid()) return std::nullopt;
    switch (valeur.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return valeur.toDouble();
    default:
        break;
    }
    // The C form, never the workstation's: "2.25" is two and a quarter under
    // a desktop that groups with a point too.
    bool ok = false;
    const double nombre = valeur.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(nombre) ? std::optional<double>(nombre) : std::nullopt;
}

QString TexteNombreStocke(const QVariant& valeur, int decimales, const ReglagesNombres& reglages) {
    if (valeur.isNull() || !valeur.isValid()) return QString();
    const std::optional<double> nombre = NombreStocke(valeur);
    return nombre ? FormaterNombre(*nombre, decimales, reglages) : valeur.toString();
}

QString FormaterNombreEtUnite(const QString& texte, const ReglagesNombres& reglages) {
    static const QRegularExpression motif(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)(\\s+\\S.*)?$"));
    const QRegularExpressionMatch m = motif.match(texte);
    if (!m.hasMatch()) return texte;
    const QString unite = m.captured(2).trimmed();
    const QString nombre = FormaterTexteNombre(m.captured(1), reglages);
    return unite.isEmpty() ? nombre : nombre + QLatin1Char(' ') + unite;
}

bool TexteNumerique(const QString& texte) {
    // Digits with their separators (blanks of every width included), then at
    // most a short unit or a currency sign.
    // Unicode blanks count as blanks: the French desktop groups an amount's
    // digits with a narrow no-break space.
    static const QRegularExpression nombre(
        QStringLiteral("^[-+]?\\d[\\d\\s.,:/'\\x{2019}]*(?:\\s*(?:\\p{L}{1,4}\\.?|\\p{Sc}))?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return nombre.match(texte.trimmed()).hasMatch();
}

QString NombreSimple(double valeur, const ReglagesNombres& reglages) {
    if (valeur == 0 || !std::isfinite(valeur)) return QStringLiteral("0");
    // A whole number a double holds exactly (a BIGINT distance) keeps every digit.
    constexpr double entierExact = 9007199254740992.0; // 2^53
    if (valeur == std::trunc(valeur) && std::fabs(valeur) <= entierExact)
        return QString::number(static_cast<qint64>(valeur));
    // Fifteen significant digits, what a double keeps of a typed number: a
    // value read back as 81.10000000000001 shows as 81.1, and a large one
    // keeps its digits rather than turning into an exponent.
    const int exposant = static_cast<int>(std::floor(std::log10(std::fabs(valeur))));
    const int decimales = std::clamp(14 - exposant, 0, 20);
    const QString decimal =
        reglages.SeparateurDecimal.isEmpty() ? QStringLiteral(".") : reglages.SeparateurDecimal.left(1);
    QString texte = MotifNombre(valeur, decimales, decimal, QString());
    if (decimales > 0) {
        while (texte.endsWith(QLatin1Char('0')))
            texte.chop(1);
        if (texte.endsWith(decimal)) texte.chop(decimal.size());
    }
    return texte;
}

std::optional<double> NombreEnTete(const QString& texte) {
    const QString t = texte.trimmed();
    qsizetype fin = 0;
    if (fin < t.size() && (t.at(fin) == QLatin1Char('-') || t.at(fin) == QLatin1Char('+'))) ++fin;
    bool point = false;
    while (fin < t.size() && (t.at(fin).isDigit() || (t.at(fin) == QLatin1Char('.') && !point))) {
        if (t.at(fin) == QLatin1Char('.')) point = true;
        ++fin;
    }
    bool ok = false;
    const double valeur = t.left(fin).toDouble(&ok);
    return ok ? std::optional<double>(valeur) : std::nullopt;
}
