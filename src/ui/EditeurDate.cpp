#include "EditeurDate.h"

#include <algorithm>

namespace {

// A date's fields in the order the format gives them ('d', 'M', 'y'); quoted
// text and the day's name ("ddd", "dddd") are no fields.
QList<QChar> ordreChamps(const QString& format) {
    QList<QChar> ordre;
    bool cite = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n) == c)
            ++n;
        i += n;
        if (c == QLatin1Char('\'')) {
            cite = cite != (n % 2 == 1);
            continue;
        }
        const bool champ =
            !cite && ((c == QLatin1Char('d') && n <= 2) || c == QLatin1Char('M') || c == QLatin1Char('y'));
        if (champ && !ordre.contains(c)) ordre << c;
    }
    return ordre;
}

int moisDe(const QString& champ, const QLocale& locale) {
    bool nombre = false;
    const int mois = champ.toInt(&nombre);
    if (nombre) return mois;
    if (champ.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m)
        for (const QString& nom :
             {locale.monthName(m, QLocale::LongFormat), locale.monthName(m, QLocale::ShortFormat),
              locale.standaloneMonthName(m, QLocale::LongFormat)})
            if (nom.startsWith(champ, Qt::CaseInsensitive)) return m;
    return 0;
}

int anneeDe(const QString& champ, const QDate& reference) {
    bool nombre = false;
    const int annee = champ.toInt(&nombre);
    if (!nombre || champ.size() == 3 || champ.size() > 4) return 0;
    if (champ.size() == 4) return annee;
    const int proche = reference.year() / 100 * 100 + annee;
    if (proche > reference.year() + 50) return proche - 100;
    if (proche <= reference.year() - 50) return proche + 100;
    return proche;
}

QDate lireSelon(const QString& saisie, const QString& format, const QLocale& locale, const QDate& reference) {
    const QList<QChar> ordre = ordreChamps(format);
    if (ordre.size() != 3) return {};
    QStringList champs;
    QString champ;
    for (const QChar c : saisie.trimmed() + QLatin1Char(' ')) {
        if (c.isLetterOrNumber()) {
            champ += c;
        } else if (!champ.isEmpty()) {
            champs << champ;
            champ.clear();
        }
    }
    // Digits alone: two for the day, two for the month, the rest the year.
    if (champs.size() == 1 && !format.contains(QLatin1String("MMM"))) {
        const QString chiffres = champs.first();
        bool nombre = false;
        chiffres.toLongLong(&nombre);
        if (!nombre || (chiffres.size() != 4 && chiffres.size() != 6 && chiffres.size() != 8)) return {};
        champs.clear();
        int position = 0;
        for (const QChar c : ordre) {
            const int longueur = c == QLatin1Char('y') ? int(chiffres.size()) - 4 : 2;
            if (longueur > 0) champs << chiffres.mid(position, longueur);
            position += qMax(longueur, 0);
        }
    }
    QList<QChar> lus = ordre;
    if (champs.size() == 2) lus.removeAll(QLatin1Char('y'));
    if (champs.size() != lus.size()) return {};
    int jour = 0, mois = 0, annee = reference.year();
    for (qsizetype i = 0; i < lus.size(); ++i) {
        if (lus.at(i) == QLatin1Char('d')) jour = champs.at(i).toInt();
        if (lus.at(i) == QLatin1Char('M')) mois = moisDe(champs.at(i), locale);
        if (lus.at(i) == QLatin1Char('y')) annee = anneeDe(champs.at(i), reference);
    }
    if (annee <= 0) return {};
    return QDate(annee, mois, jour);
}

SaisieEntiere::Lecteur lecteurDate(QDateEdit* boite) {
    return {[boite](const QString& texte) {
                const QDate date =
                    LireDateSaisie(texte, boite->displayFormat(), boite->locale(), boite->date());
                if (!date.isValid() || date < boite->minimumDate() || date > boite->maximumDate())
                    return false;
                boite->setDate(date);
                return true;
            },
            // The short form starts with a digit, the medium one may start
            // with the month's name.
            [](QChar c) { return c.isLetterOrNumber(); }, QStringLiteral("msg.SaisieDate")};
}

SaisieEntiere::Lecteur lecteurHeure(QTimeEdit* boite) {
    return {[boite](const QString& texte) {
                const QTime heure = LireHeureSaisie(texte);
                if (!heure.isValid() || heure < boite->minimumTime() || heure > boite->maximumTime())
                    return false;
                boite->setTime(heure);
                return true;
            },
            [](QChar c) { return c.isDigit(); }, QStringLiteral("msg.SaisieHeure")};
}

} // namespace

EditeurDate::EditeurDate(QWidget* parent) : AvecSaisieEntiere(lecteurDate(this), parent) {}

EditeurHeure::EditeurHeure(QWidget* parent) : AvecSaisieEntiere(lecteurHeure(this), parent) {}

QDateEdit* ChampDate(const QString& nom, QWidget* parent) {
    auto* date = new EditeurDate(parent);
    date->setObjectName(nom);
    date->setCalendarPopup(true);
    date->setDisplayFormat(FormatDateCourt());
    return date;
}

QTimeEdit* ChampHeure(const QString& nom, QWidget* parent) {
    auto* heure = new EditeurHeure(parent);
    heure->setObjectName(nom);
    heure->setDisplayFormat(QStringLiteral("HH:mm"));
    return heure;
}

QString FormatDateCourt(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QDate LireDateSaisie(const QString& saisie, const QString& format, const QLocale& locale,
                     const QDate& reference) {
    const QDate date = lireSelon(saisie, format, locale, reference);
    if (date.isValid()) return date;
    const bool nomDuMois = std::any_of(saisie.begin(), saisie.end(), [](QChar c) { return c.isLetter(); });
    if (!nomDuMois) return {};
    return lireSelon(saisie, locale.dateFormat(QLocale::LongFormat), locale, reference);
}

QTime LireHeureSaisie(const QString& saisie) {
    QStringList champs;
    QString champ;
    for (const QChar c : saisie.trimmed() + QLatin1Char(' ')) {
        if (c.isDigit()) {
            champ += c;
            continue;
        }
        // "h" separates hours and minutes; no other letter belongs to a time.
        if (c.isLetter() && c.toLower() != QLatin1Char('h')) return {};
        if (!champ.isEmpty()) champs << champ;
        champ.clear();
    }
    if (champs.size() == 1 && champs.first().size() > 2) {
        const QString chiffres = champs.first();
        if (chiffres.size() > 4) return {};
        champs = {chiffres.chopped(2), chiffres.right(2)};
    }
    if (champs.isEmpty() || champs.size() > 3) return {};
    for (const QString& c : std::as_const(champs))
        if (c.size() > 2) return {};
    return QTime(champs.value(0).toInt(), champs.value(1).toInt(), champs.value(2).toInt());
}
