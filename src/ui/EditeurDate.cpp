#include "EditeurDate.h"
#include "AvecContexte.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The words the format quotes ("de" in "d 'de' MMMM 'de' yyyy"), which may be
// typed between the fields.
QStringList motsCites(const QString& format) {
    QStringList mots;
    const QStringList morceaux = format.split(QLatin1Char('\''));
    for (qsizetype i = 1; i < morceaux.size(); i += 2)
        for (const QString& mot : morceaux.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            mots << mot;
    return mots;
}

// Words that name a date's fields where the locale writes them out, which
// may be typed between the fields: the Vietnamese full form "ngày 20 tháng 4
// năm 2026" (day 20, month 4, year 2026), which Qt's formats do not hold.
QStringList motsDesChamps(const QLocale& locale) {
    if (locale.language() == QLocale::Vietnamese)
        return {QStringLiteral("ngày"), QStringLiteral("tháng"), QStringLiteral("năm")};
    return {};
}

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

// A field of the text typed: letters or digits, or a month written by name
// (some names hold a blank and a digit: "thg 3", "tháng 10").
struct Champ {
    QString texte;
    int mois = 0;
};

// The locale's names of `mois`, in every form a box or a calendar writes.
QStringList nomsDuMois(int mois, const QLocale& locale) {
    QStringList noms;
    for (const QLocale::FormatType forme : {QLocale::LongFormat, QLocale::ShortFormat})
        for (const QString& nom : {locale.monthName(mois, forme), locale.standaloneMonthName(mois, forme)})
            if (!nom.isEmpty() && !noms.contains(nom, Qt::CaseInsensitive)) noms << nom;
    return noms;
}

// The length of the month's name written at `position`, 0 when none is:
// blanks may be doubled, the case is free, and the name ends there.
qsizetype nomA(const QString& texte, qsizetype position, const QString& nom) {
    qsizetype i = position;
    for (qsizetype j = 0; j < nom.size(); ++j) {
        if (nom.at(j).isSpace()) {
            if (i >= texte.size() || !texte.at(i).isSpace()) return 0;
            while (i < texte.size() && texte.at(i).isSpace())
                ++i;
            continue;
        }
        if (i >= texte.size() || texte.at(i).toCaseFolded() != nom.at(j).toCaseFolded()) return 0;
        ++i;
    }
    // "thg 1" is no name inside "thg 12", nor "mar" inside "mars".
    if (i < texte.size() && texte.at(i).isLetterOrNumber() && nom.back().isLetterOrNumber()) return 0;
    return i - position;
}

QList<Champ> champsDe(const QString& saisie, const QLocale& locale) {
    // Names holding anything but letters are looked for whole, longest first.
    QList<std::pair<QString, int>> composes;
    for (int m = 1; m <= 12; ++m)
        for (const QString& nom : nomsDuMois(m, locale))
            if (std::any_of(nom.begin(), nom.end(), [](QChar c) { return !c.isLetter(); }))
                composes.append({nom, m});
    std::sort(composes.begin(), composes.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });

    QList<Champ> champs;
    const QString texte = saisie.trimmed();
    for (qsizetype i = 0; i < texte.size();) {
        const bool debutDeMot = i == 0 || !texte.at(i - 1).isLetterOrNumber();
        bool nomme = false;
        if (debutDeMot)
            for (const auto& [nom, m] : std::as_const(composes))
                if (const qsizetype n = nomA(texte, i, nom)) {
                    champs.append({texte.mid(i, n), m});
                    i += n;
                    nomme = true;
                    break;
                }
        if (nomme) continue;
        if (!texte.at(i).isLetterOrNumber()) {
            ++i;
            continue;
        }
        qsizetype fin = i;
        while (fin < texte.size() && texte.at(fin).isLetterOrNumber())
            ++fin;
        champs.append({texte.mid(i, fin - i)});
        i = fin;
    }
    return champs;
}

// A month by number, by name or by the start of a name (three letters at
// least); a start that fits two months ("jui": juin, juillet) is none.
int moisDe(const Champ& champ, const QLocale& locale) {
    if (champ.mois) return champ.mois;
    bool nombre = false;
    const int mois = champ.texte.toInt(&nombre);
    if (nombre) return mois;
    if (champ.texte.size() < 3) return 0;
    QList<int> trouves;
    for (int m = 1; m <= 12; ++m)
        for (const QString& nom : nomsDuMois(m, locale)) {
            if (nom.compare(champ.texte, Qt::CaseInsensitive) == 0) return m;
            if (nom.startsWith(champ.texte, Qt::CaseInsensitive) && !trouves.contains(m)) trouves << m;
        }
    return trouves.size() == 1 ? trouves.first() : 0;
}

// A year of two digits falls in the hundred years that end twenty years
// after today: late enough for an expiry date, early enough for a birth date.
int anneeDe(const QString& champ, const QDate& aujourdhui) {
    bool nombre = false;
    const int annee = champ.toInt(&nombre);
    if (!nombre || champ.size() == 3 || champ.size() > 4) return 0;
    if (champ.size() == 4) return annee;
    const int limite = aujourdhui.year() + 20;
    const int lue = limite / 100 * 100 + annee;
    return lue > limite ? lue - 100 : lue;
}

QDate lireSelon(const QString& saisie, const QString& format, const QLocale& locale, const QDate& reference,
                const QDate& aujourdhui) {
    const QList<QChar> ordre = ordreChamps(format);
    if (ordre.size() != 3) return {};
    QList<Champ> champs = champsDe(saisie, locale);
    const QStringList mots = motsCites(format) + motsDesChamps(locale);
    champs.removeIf([&](const Champ& c) { return !c.mois && mots.contains(c.texte, Qt::CaseInsensitive); });
    // Digits alone: two for the day, two for the month, the rest the year.
    if (champs.size() == 1 && !champs.first().mois && !format.contains(QLatin1String("MMM"))) {
        const QString chiffres = champs.first().texte;
        bool nombre = false;
        chiffres.toLongLong(&nombre);
        if (!nombre || (chiffres.size() != 4 && chiffres.size() != 6 && chiffres.size() != 8)) return {};
        champs.clear();
        int position = 0;
        for (const QChar c : ordre) {
            const int longueur = c == QLatin1Char('y') ? int(chiffres.size()) - 4 : 2;
            if (longueur > 0) champs.append({chiffres.mid(position, longueur)});
            position += qMax(longueur, 0);
        }
    }
    QList<QChar> lus = ordre;
    if (champs.size() == 2) lus.removeAll(QLatin1Char('y'));
    if (champs.size() != lus.size()) return {};
    int jour = 0, mois = 0, annee = reference.year();
    for (qsizetype i = 0; i < lus.size(); ++i) {
        const Champ& champ = champs.at(i);
        // A month's name stands only where the month goes.
        if (champ.mois && lus.at(i) != QLatin1Char('M')) return {};
        if (lus.at(i) == QLatin1Char('d')) jour = champ.texte.toInt();
        if (lus.at(i) == QLatin1Char('M')) mois = moisDe(champ, locale);
        if (lus.at(i) == QLatin1Char('y')) annee = anneeDe(champ.texte, aujourdhui);
    }
    if (annee <= 0) return {};
    return QDate(annee, mois, jour);
}

SaisieEntiere::Lecteur lecteurDate(QDateEdit* boite) {
    return {[boite](const QString& texte) {
                const QDate date = LireDateSaisie(texte, boite->displayFormat(), boite->locale(),
                                                  boite->date(), AujourdhuiAutourDe(boite));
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

QDate LireDateSaisie(const QString& texte, const QString& format, const QLocale& locale,
                     const QDate& reference, const QDate& aujourdhui) {
    // Accents typed apart from their letter compare as the names write them.
    const QString saisie = texte.normalized(QString::NormalizationForm_C);
    // The ISO form reads the same whatever the desktop's order.
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    if (const QRegularExpressionMatch lu = iso.match(saisie); lu.hasMatch())
        return QDate(lu.captured(1).toInt(), lu.captured(2).toInt(), lu.captured(3).toInt());
    const QDate date = lireSelon(saisie, format, locale, reference, aujourdhui);
    if (date.isValid()) return date;
    const bool nomDuMois = std::any_of(saisie.begin(), saisie.end(), [](QChar c) { return c.isLetter(); });
    if (!nomDuMois) return {};
    return lireSelon(saisie, locale.dateFormat(QLocale::LongFormat), locale, reference, aujourdhui);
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
