/*
 * Checks how numbers, dates and text typed by a user are read, turned into SQL literals and shown
 * again under the number marks of several languages. The rows name a locale, reglages turns it
 * into a set of marks, and the function under test receives those marks as a parameter. Reading is
 * strict and refuses a doubtful text, while formatting is lenient and shows zero for what it
 * cannot read, so one text can give different results in the two. The last tests go from the
 * desktop's variables to the locales for numbers and dates, and check the C numeric locale of the
 * process itself.
 */
#include "core/FormatNombre.h"
#include "core/LocaleNumerique.h"
#include "core/RegleSaisie.h"
#include "core/SqlLitteraux.h"
#include "core/Systeme.h"

#include <QtTest>
#include <clocale>

namespace {

// Four names have their marks written out ("en", "fr", "fr blank", "de"), which keeps their rows
// independent of Qt's locale data. Any other name, such as "fr_FR", goes through QLocale and
// LireInfoLocale, so its rows also test that path.
ReglagesNombres reglages(const QString& locale) {
    ReglagesNombres r;
    if (locale == QLatin1String("en")) {
        r.SeparateurDecimal = ".";
        r.SeparateurMilliers = ",";
        r.SeparateurMilliersMonetaire = ",";
    } else if (locale == QLatin1String("fr")) {
        r.SeparateurDecimal = ",";
        // U+202F is the narrow no-break space; "fr blank" has the same marks with an ordinary
        // space instead.
        r.SeparateurMilliers = QString(QChar(0x202F));
        r.SeparateurMilliersMonetaire = QString(QChar(0x202F));
    } else if (locale == QLatin1String("fr blank")) {
        r.SeparateurDecimal = ",";
        r.SeparateurMilliers = " ";
        r.SeparateurMilliersMonetaire = " ";
    } else if (locale == QLatin1String("de")) {
        r.SeparateurDecimal = ",";
        r.SeparateurMilliers = ".";
        r.SeparateurMilliersMonetaire = ".";
    } else {
        // A desktop's marks as the program takes them from its locale.
        QLocale l(locale);
        // Built from language, script and country, because "@latin" is a modifier of the C
        // library's locale names and not the way a QLocale name states its script.
        if (locale == QLatin1String("sr@latin"))
            l = QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
        r.SeparateurDecimal = LireInfoLocale(LOCALE_SDECIMAL, "USER", l);
        r.SeparateurMilliers = LireInfoLocale(LOCALE_STHOUSAND, "USER", l);
        r.SeparateurMilliersMonetaire = LireInfoLocale(LOCALE_SMONTHOUSANDSEP, "USER", l);
        // The C library of a Swiss French desktop groups amounts with the
        // typographic apostrophe, where Qt groups numbers with a blank.
        if (locale == QLatin1String("fr_CH")) r.SeparateurMilliersMonetaire = QString(QChar(0x2019));
    }
    return r;
}

} // namespace

class TestLitteraux : public QObject {
    Q_OBJECT
private slots:
    // Each apostrophe is doubled and no quotes are put around the text: two apostrophes become
    // four.
    void doublerApostrophes() {
        QCOMPARE(DoublerApostrophes("l'huile"), QString("l''huile"));
        QCOMPARE(DoublerApostrophes(""), QString(""));
        QCOMPARE(DoublerApostrophes("''"), QString("''''"));
    }

    // What a grid and a report take for a number, to widen its column or
    // right-align it: blanks of every width between the groups.
    void texteNumerique_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("nombre");
        QTest::newRow("plain") << "1234567.89" << true;
        // A short unit after the digits is accepted, but "12 kilometres" is not, and neither are
        // letters ahead of the digits as in "Fiat 500".
        QTest::newRow("blank groups and a unit") << "74 963 km" << true;
        QTest::newRow("non-breaking blanks") << QString("1\u00A0234\u00A0567,89") << true;
        QTest::newRow("narrow no-break blanks, a currency")
            << QString("1\u202F234\u202F567,89 \u20AC") << true;
        QTest::newRow("a name") << "Fiat 500" << false;
        QTest::newRow("a long word after") << "12 kilometres" << false;
    }
    void texteNumerique() {
        QFETCH(QString, texte);
        QFETCH(bool, nombre);
        QCOMPARE(TexteNumerique(texte), nombre);
    }

    // Every typed number goes through LireNombre: grouped as the program shows
    // numbers, strict where a loose reading would save another number.
    void lireNombre_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<double>("valeur");
        const QString nbsp(QChar(0x00A0));
        const QString etroit(QChar(0x202F));
        // Adds a row whose text must be read, with the number expected.
        const auto lu = [](const char* nom, const char* locale, const QString& saisie, double valeur) {
            QTest::newRow(nom) << locale << saisie << true << valeur;
        };
        // Adds a row whose text must be refused; the 0.0 only fills the column, since lireNombre
        // compares values for accepted texts alone.
        const auto refuse = [](const char* nom, const char* locale, const QString& saisie) {
            QTest::newRow(nom) << locale << saisie << false << 0.0;
        };
        // "." decimal, "," grouping
        lu("en 12 345", "en", "12 345", 12345);
        lu("en non-breaking blank", "en", "12" + nbsp + "345", 12345);
        lu("en narrow blank", "en", "1" + etroit + "234" + etroit + "567.5", 1234567.5);
        lu("en 12,345", "en", "12,345", 12345);
        lu("en 1,234,567", "en", "1,234,567", 1234567);
        // Here "," can only group, and a group has three digits. "1,5" is refused rather than read
        // as 15 or 1.5.
        refuse("en 1,5", "en", "1,5");
        refuse("en 12,34", "en", "12,34");
        // The first group may hold one to three digits, so four digits before a mark are refused.
        refuse("en 1234,567", "en", "1234,567");
        // No grouping mark may stand after the decimal mark.
        refuse("en mark in the fraction", "en", "1.234,5");
        // Blanks group even where the locale's own mark is a comma, because FormaterNombre shows
        // numbers that way under "en".
        lu("en shown by the program", "en", "-1 234.50", -1234.5);
        lu("en grouped negative", "en", "-1,234.5", -1234.5);
        lu("en plus", "en", "+7", 7);
        lu("en blanks around", "en", "  42 ", 42);
        lu("en no whole part", "en", ".5", 0.5);
        // Empty reads as 0 and is no refusal; a field that must be filled is the business of
        // VerifierNombreSaisi and its requis rule.
        lu("en empty", "en", "", 0);
        refuse("en 12k500", "en", "12k500");
        refuse("en 5x2000", "en", "5x2000");
        refuse("en lots", "en", "lots");
        refuse("en two points", "en", "1.2.3");
        refuse("en blank inside a group", "en", "1 2");
        refuse("en minus alone", "en", "-");
        refuse("en minus after", "en", "5-");
        refuse("en two signs", "en", "--5");
        // Refused although the usual text-to-number conversions would take it as 100000.
        refuse("en exponent", "en", "1e5");
        refuse("en leading mark", "en", ",123");
        // "," decimal, "." grouping
        lu("de 12,345", "de", "12,345", 12.345);
        // The comma is the decimal mark here and may occur only once.
        refuse("de 1,234,567", "de", "1,234,567");
        lu("de 1,5", "de", "1,5", 1.5);
        lu("de grouped", "de", "1.234.567,89", 1234567.89);
        lu("de blank grouping too", "de", "1 234,5", 1234.5);
        // Where the point groups, "12.5" is a malformed group and not twelve and a half. Under "fr
        // blank", where it does not group, "1.5" reads as 1.5.
        refuse("de 12.5", "de", "12.5");
        // "," decimal, blank grouping
        lu("fr 12,345", "fr blank", "12,345", 12.345);
        refuse("fr 1,234,567", "fr blank", "1,234,567");
        lu("fr 1,5", "fr blank", "1,5", 1.5);
        lu("fr grouped", "fr blank", "12 345,5", 12345.5);
        lu("fr narrow blank", "fr", "12" + etroit + "345,5", 12345.5);
        lu("fr point", "fr blank", "1.5", 1.5);
        // Typed on desktops of each kind. Under a decimal comma whose locale
        // does not group with a point, a text without a comma takes its point
        // as the decimal point; where the point groups it is no decimal point.
        const QString apostrophe(QChar(0x2019));
        lu("fr_FR 45.5", "fr_FR", "45.5", 45.5);
        lu("fr_FR 1234.5", "fr_FR", "1234.5", 1234.5);
        lu("fr_FR grouped by blanks, point", "fr_FR", "1 234.5", 1234.5);
        lu("fr_FR grouped by its own mark, point", "fr_FR", "1" + etroit + "234" + etroit + "567.25",
           1234567.25);
        lu("fr_FR negative", "fr_FR", "-0.5", -0.5);
        lu("fr_FR no whole part", "fr_FR", ".5", 0.5);
        lu("fr_FR comma", "fr_FR", "1 234,5", 1234.5);
        // The point may stand for the decimal mark once; two points cannot be taken as grouping
        // either, as this locale does not group with them.
        refuse("fr_FR two points", "fr_FR", "1.234.567");
        refuse("fr_FR point then comma", "fr_FR", "1.234,5");
        refuse("fr_FR comma then point", "fr_FR", "1,234.5");
        refuse("fr_FR apostrophe", "fr_FR", "1'000");
        lu("fr_CH 45.5", "fr_CH", "45.5", 45.5);
        // The apostrophe groups because it is this locale's mark for amounts. The typewriter form
        // and the typographic one are both taken, and the decimal mark may be a comma or a point.
        lu("fr_CH apostrophe and comma", "fr_CH", "1'000,50", 1000.5);
        lu("fr_CH apostrophe and point", "fr_CH", "1'000.50", 1000.5);
        lu("fr_CH its own apostrophe", "fr_CH", "1" + apostrophe + "000,50", 1000.5);
        lu("fr_CH millions", "fr_CH", "1'000'000", 1000000);
        // A group closed by an apostrophe also needs its three digits.
        refuse("fr_CH apostrophe inside a group", "fr_CH", "1'00,5");
        refuse("fr_CH apostrophe after the point", "fr_CH", "1.000'5");
        refuse("fr_CH point grouping", "fr_CH", "1.000,50");
        refuse("de_DE 45.5", "de_DE", "45.5");
        // The same kind of text changes meaning with the locale: a point before three digits makes
        // 1234 here, while it would be a decimal point under fr_FR.
        lu("de_DE 1.234", "de_DE", "1.234", 1234);
        lu("de_DE grouped", "de_DE", "1.234.567,5", 1234567.5);
        lu("de_DE 45,5", "de_DE", "45,5", 45.5);
        // An apostrophe groups only under a locale that has it among its marks.
        refuse("de_DE apostrophe", "de_DE", "1'000");
        lu("de_CH apostrophe", "de_CH", "1'000.50", 1000.5);
        lu("de_CH its own apostrophe", "de_CH", "1" + apostrophe + "000.50", 1000.5);
        // A Swiss German locale has the point as its decimal mark, so the comma is neither decimal
        // nor grouping there.
        refuse("de_CH comma", "de_CH", "1'000,50");
        lu("en_GB 45.5", "en_GB", "45.5", 45.5);
        lu("en_GB grouped", "en_GB", "1,234.5", 1234.5);
        refuse("en_GB 1,5", "en_GB", "1,5");
        refuse("en_GB apostrophe", "en_GB", "1'000");
        refuse("sr@latin 45.5", "sr@latin", "45.5");
        lu("sr@latin grouped", "sr@latin", "1.234,56", 1234.56);
        lu("sr@latin 2,25", "sr@latin", "2,25", 2.25);
        // A leading zero begins no grouped number, whichever mark groups:
        // "0.001" read as 1 would save a thousand times what was meant.
        for (const char* locale : {"de", "de_DE", "fr blank", "fr", "en"}) {
            const QString l = QString::fromLatin1(locale);
            // The grouping mark of each locale in the loop; the last branch, a blank, serves "fr
            // blank".
            const QString g = l == "de" || l == "de_DE" ? "." : l == "fr" ? etroit : l == "en" ? "," : " ";
            // Returns the bytes by value. They live until the end of the statement that calls
            // constData() on them, which is long enough for newRow to copy the name.
            const auto nom = [&](const QString& saisie) { return (l + " " + saisie).toUtf8(); };
            // The first five forms begin with a zero and then group; the last one, such as "1.23"
            // under "de", ends with a group of two digits.
            for (const QString& saisie : {"0" + g + "001", "0" + g + "500", "00" + g + "123",
                                          "-0" + g + "001", "0" + g + "000" + g + "001", "1" + g + "23"})
                refuse(nom(saisie).constData(), locale, saisie);
            // The same marks are accepted once the first group begins with another digit. Zeros
            // further on do no harm: "10.001" under "de" is 10001.
            lu(nom("1" + g + "234").constData(), locale, "1" + g + "234", 1234);
            lu(nom("12" + g + "345" + g + "678").constData(), locale, "12" + g + "345" + g + "678", 12345678);
            lu(nom("10" + g + "001").constData(), locale, "10" + g + "001", 10001);
        }
        // Blanks group under every setting: a zero heads no blank group either.
        refuse("de 0 001", "de", "0 001");
        refuse("en 0 500", "en", "0 500");
        // Not grouped, a zero is an ordinary whole part.
        lu("de 0,001", "de", "0,001", 0.001);
        lu("de 0", "de", "0", 0);
        lu("fr_FR 0.001", "fr_FR", "0.001", 0.001);
        lu("en 0.001", "en", "0.001", 0.001);
        lu("en_GB 0.500", "en_GB", "0.500", 0.5);
        // Another locale where the point groups and the comma is decimal, so "2.25" is refused and
        // "1.000" is one thousand.
        refuse("vi 2.25", "vi_VN", "2.25");
        lu("vi 1.000", "vi_VN", "1.000", 1000);
        lu("vi 40,5", "vi_VN", "40,5", 40.5);
    }
    void lireNombre() {
        QFETCH(QString, locale);
        QFETCH(QString, saisie);
        QFETCH(bool, lu);
        QFETCH(double, valeur);
        const std::optional<double> resultat = LireNombre(saisie, reglages(locale));
        QCOMPARE(resultat.has_value(), lu);
        // A refused text has no value to compare, and reading the empty optional would be
        // undefined.
        if (lu) QCOMPARE(*resultat, valeur);
    }

    // What a number box must hold, checked on the text as typed.
    void verifierNombreSaisi_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("genre");
        QTest::addColumn<bool>("positif");
        QTest::addColumn<bool>("requis");
        QTest::addColumn<int>("refus");
        using G = RegleNombre::Genre;
        using R = RefusSaisie;
        // The enumerators travel through the table as int; the test turns the kind back into its
        // enumerator and compares the refusal as a number.
        const auto ligne = [](const char* nom, const char* saisie, G genre, bool positif, bool requis,
                              R refus) {
            QTest::newRow(nom) << saisie << int(genre) << positif << requis << int(refus);
        };
        ligne("year", "2021", G::Annee, false, false, R::Aucun);
        ligne("year twen", "twen", G::Annee, false, false, R::PasUneAnnee);
        // A year needs its century: "95" is a valid number but not a year.
        ligne("year of two digits", "95", G::Annee, false, false, R::PasUneAnnee);
        // LireNombre would take this as 2021, but a year may not be grouped.
        ligne("year grouped", "2 021", G::Annee, false, false, R::PasUneAnnee);
        ligne("no year", "", G::Annee, false, false, R::Aucun);
        // Read with the "en" marks this is 12000, a whole number; "12.5" is a number too but has a
        // fraction, which gives PasEntier rather than PasUnNombre.
        ligne("whole", "12,000", G::Entier, false, false, R::Aucun);
        ligne("whole with a fraction", "12.5", G::Entier, false, false, R::PasEntier);
        ligne("whole abc", "abc", G::Entier, false, false, R::PasUnNombre);
        ligne("negative refused", "-3", G::Decimal, true, false, R::Negatif);
        ligne("negative allowed", "-3", G::Decimal, false, false, R::Aucun);
        // A single blank counts as empty. Vide is returned only when requis is set; the same kind
        // of field without it accepts an empty text.
        ligne("empty required", " ", G::Decimal, false, true, R::Vide);
        ligne("empty allowed", "", G::Decimal, false, false, R::Aucun);
    }
    void verifierNombreSaisi() {
        QFETCH(QString, saisie);
        QFETCH(int, genre);
        QFETCH(bool, positif);
        QFETCH(bool, requis);
        QFETCH(int, refus);
        // The rule mirrors the row's columns, and the marks are those of "en" for every row.
        const RegleNombre regle{.genre = RegleNombre::Genre(genre), .positif = positif, .requis = requis};
        QCOMPARE(int(VerifierNombreSaisi(saisie, regle, reglages("en"))), refus);
    }

    // A UTF8 column counts characters: an emoji is one, though two UTF-16 units.
    void longueurEnCaracteres() {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x97"); // a car
        QCOMPARE(emoji.size(), 2);
        // 499 letters and one emoji make 500 characters but 501 UTF-16 units, so a check on size()
        // would wrongly refuse a text that fits the column.
        QCOMPARE(LongueurEnCaracteres(QString(499, QLatin1Char('a')) + emoji), 500);
        QCOMPARE(VerifierLongueur(QString(499, QLatin1Char('a')) + emoji, 500), RefusSaisie::Aucun);
        QCOMPARE(VerifierLongueur(QString(501, QLatin1Char('a')), 500), RefusSaisie::TropLong);
    }

    void nombreSQL_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("saisie");
        // The SQL text, with a decimal point and no grouping, whatever marks were typed.
        QTest::addColumn<QString>("litteral"); // empty = refused
        // NombreSQL also rewrites the text it is given: the blanks go, the rest stays as typed. "1
        // 234,50" gives the literal 1234.5 but comes back as "1234,50".
        QTest::addColumn<QString>("ecritEnRetour");
        QTest::newRow("spaces inside") << "en"
                                       << " 1 000 "
                                       << "1000"
                                       << "1000";
        // An empty field gives the literal 0, and the text itself is rewritten to "0".
        QTest::newRow("empty is zero") << "en"
                                       << ""
                                       << "0"
                                       << "0";
        QTest::newRow("french decimal") << "fr"
                                        << "1 234,50"
                                        << "1234.5"
                                        << "1234,50";
        QTest::newRow("french narrow space") << "fr" << QString("1") + QChar(0x202F) + "234,5"
                                             << "1234.5"
                                             << "1234,5";
        QTest::newRow("english grouping") << "en"
                                          << "1,234.50"
                                          << "1234.5"
                                          << "1,234.50";
        QTest::newRow("german grouping") << "de"
                                         << "1.234,5"
                                         << "1234.5"
                                         << "1.234,5";
        QTest::newRow("integer") << "en"
                                 << "12"
                                 << "12"
                                 << "12";
        QTest::newRow("negative") << "en"
                                  << "-3.25"
                                  << "-3.25"
                                  << "-3.25";
        // A very small number takes the exponent form, which is valid in SQL, while the text
        // written back keeps its digits.
        QTest::newRow("tiny") << "en"
                              << "0.00001"
                              << "1E-05"
                              << "0.00001";
        // The literal keeps fifteen significant digits, so the sixteenth, a 6, rounds the one
        // before it up: ...3456 becomes ...346.
        QTest::newRow("fifteen digits") << "en"
                                        << "0.1234567890123456"
                                        << "0.123456789012346"
                                        << "0.1234567890123456";
        QTest::newRow("text refused") << "en"
                                      << "12a"
                                      << ""
                                      << "12a";
        // A text that is not a number never becomes a literal, so quotes typed into a number field
        // cannot reach the statement. Its blanks are removed all the same.
        QTest::newRow("quote refused") << "en"
                                       << "1' OR '1'='1"
                                       << ""
                                       << "1'OR'1'='1";
        QTest::newRow("point in a comma locale") << "fr"
                                                 << "1.5"
                                                 << "1.5"
                                                 << "1.5";
        QTest::newRow("point where the point groups refused") << "de"
                                                              << "1.5"
                                                              << ""
                                                              << "1.5";
    }
    void nombreSQL() {
        QFETCH(QString, locale);
        QFETCH(QString, saisie);
        QFETCH(QString, litteral);
        QFETCH(QString, ecritEnRetour);
        // A copy, because NombreSQL changes its argument and the row compares the text after the
        // call.
        QString valeur = saisie;
        const auto resultat = NombreSQL(valeur, reglages(locale));
        // A refusal has no value and is compared as an empty text.
        QCOMPARE(resultat.value_or(QString()), litteral);
        QCOMPARE(valeur, ecritEnRetour);
    }

    void convertirSeparateur() {
        QString v = "1 234,5";
        // The decimal mark of the result depends on the settings: the comma stays under "de",
        // where a point would be taken as grouping, and becomes a point under "fr". The blanks go
        // in both cases.
        QCOMPARE(ConvertirSeparateur(v, reglages("de")).value(), QString("1234,5"));
        v = "1 234,5";
        QCOMPARE(ConvertirSeparateur(v, reglages("fr")).value(), QString("1234.5"));
        v = "7.25";
        QCOMPARE(ConvertirSeparateur(v, reglages("en")).value(), QString("7.25"));
        // What it gives, FormaterNombre reads back as the same number.
        QString d;
        v = "1 234,5";
        QString lu = ConvertirSeparateur(v, reglages("de")).value();
        QCOMPARE(FormaterNombre(lu, d, false, reglages("de")), QString("1.234,50"));
        // FormaterNombre writes the number of decimals it used into d, so d is emptied to ask for
        // the default again.
        d.clear();
        v = "1 234,5";
        lu = ConvertirSeparateur(v, reglages("fr")).value();
        QCOMPARE(FormaterNombre(lu, d, false, reglages("fr")), QString("1") + QChar(0x202F) + "234,50");
    }

    void dateSQL() {
        // Day, month and year on two, two and four digits, separated by points and without quotes;
        // the Litteral functions add the quotes.
        QCOMPARE(DateSQL(QDate(2024, 2, 1)), QString("01.02.2024"));
        QCOMPARE(LitteralDateSQL(QDate(2024, 3, 7)), QString("'07.03.2024'"));
        // An invalid date becomes the bare word NULL, without quotes, so that the column is left
        // empty.
        QCOMPARE(LitteralDateSQL(QDate()), QString("NULL"));
        // The time is cut to the minute, with a point between its parts: 9:05:33 gives 09.05.
        QCOMPARE(LitteralDateHeureSQL(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 33))),
                 QString("'07.03.2024 09.05'"));
        // The last second of the day, so that a bound on a date with a time includes that whole
        // day.
        QCOMPARE(LitteralFinDeJourSQL(QDate(2024, 12, 31)), QString("'31.12.2024 23.59.59'"));
    }

    void formaterNombre_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("valeur");
        // The number of decimals asked for, as text; empty leaves the choice to the settings,
        // which gives 2 unless decimals are hidden.
        QTest::addColumn<QString>("decimales");
        QTest::addColumn<bool>("sansDecimales");
        QTest::addColumn<bool>("forcer");
        QTest::addColumn<QString>("attendu");
        // The same text after the call, since FormaterNombre writes back the number of decimals it
        // settled on.
        QTest::addColumn<QString>("decimalesApres");
        const QString nnbsp(QChar(0x202F));
        // The groups are shown with a blank under "en", although the thousands mark of those
        // settings is a comma.
        QTest::newRow("en grouping") << "en"
                                     << "1234.5"
                                     << "" << false << false << "1 234.50"
                                     << "2";
        QTest::newRow("en comma is a decimal point") << "en"
                                                     << "1,5"
                                                     << "" << false << false << "1.50"
                                                     << "2";
        // The formatter takes the comma for a decimal point and shows 1.234 as 1.23. LireNombre
        // reads "1,234" as 1234 under the same marks, so a typed text must go through LireNombre
        // and not through here.
        QTest::newRow("en 1,234 reads as 1.234") << "en"
                                                 << "1,234"
                                                 << "" << false << false << "1.23"
                                                 << "2";
        // A text that cannot be read is shown as zero and not reported, so this result does not
        // tell whether the input was a number.
        QTest::newRow("en letters") << "en"
                                    << "12a"
                                    << "" << false << false << "0.00"
                                    << "2";
        QTest::newRow("en two points") << "en"
                                       << "1.2.3"
                                       << "" << false << false << "0.00"
                                       << "2";
        QTest::newRow("en negative") << "en"
                                     << "-5"
                                     << "" << false << false << "-5.00"
                                     << "2";
        QTest::newRow("en negative grouped") << "en"
                                             << "-1234.5"
                                             << "" << false << false << "-1 234.50"
                                             << "2";
        QTest::newRow("en minus alone") << "en"
                                        << "-"
                                        << "" << false << false << "-0.00"
                                        << "2";
        // Unreadable, but the one minus sign typed is kept, as for "-" alone.
        QTest::newRow("en minus inside") << "en"
                                         << "1-2"
                                         << "" << false << false << "-0.00"
                                         << "2";
        QTest::newRow("en empty") << "en"
                                  << ""
                                  << "" << false << false << "0.00"
                                  << "2";
        // The nearest double to 2.675 lies just below it and would round to 2.67; the expected
        // 2.68 needs the rounding to follow the decimal digits as written.
        QTest::newRow("en half away from zero") << "en"
                                                << "2.675"
                                                << "" << false << false << "2.68"
                                                << "2";
        // 0.125 is held without error in binary, so this row tells the rule itself: away from zero
        // gives -0.13, where rounding to the even digit would give -0.12.
        QTest::newRow("en half away negative") << "en"
                                               << "-0.125"
                                               << "" << false << false << "-0.13"
                                               << "2";
        // Rounding up runs through all the digits and adds one, so the grouping must be done after
        // the rounding: 999999.995 becomes 1 000 000.00.
        QTest::newRow("en carry") << "en"
                                  << "999999.995"
                                  << "" << false << false << "1 000 000.00"
                                  << "2";
        QTest::newRow("en fraction below one") << "en"
                                               << ".5"
                                               << "" << false << false << "0.50"
                                               << "2";
        QTest::newRow("en zero decimals") << "en"
                                          << "1234.5"
                                          << "0" << false << false << "1 235"
                                          << "0";
        QTest::newRow("en odometer") << "en"
                                     << "123456"
                                     << "0" << false << false << "123 456"
                                     << "0";
        // With decimals hidden and none asked for, the count written back is 0 and 1234.5 rounds
        // to 1 235.
        QTest::newRow("hidden decimals") << "en"
                                         << "1234.5"
                                         << "" << true << false << "1 235"
                                         << "0";
        // Forcing overrides the hidden decimals, and the usual two come back.
        QTest::newRow("hidden decimals forced") << "en"
                                                << "1234.5"
                                                << "" << true << true << "1 234.50"
                                                << "2";
        QTest::newRow("fr comma") << "fr"
                                  << "1234,5"
                                  << "" << false << false << "1" + nnbsp + "234,50"
                                  << "2";
        QTest::newRow("fr point") << "fr"
                                  << "1234.5"
                                  << "" << false << false << "1" + nnbsp + "234,50"
                                  << "2";
        // Text already formatted can be formatted again without changing; the same is checked for
        // "de", where the point of the first pass has to be read as grouping.
        QTest::newRow("fr reads its own output") << "fr"
                                                 << "1" + nnbsp + "234,50"
                                                 << "" << false << false << "1" + nnbsp + "234,50"
                                                 << "2";
        QTest::newRow("fr negative") << "fr"
                                     << "-5"
                                     << "" << false << false << "-5,00"
                                     << "2";
        QTest::newRow("de comma") << "de"
                                  << "1234,5"
                                  << "" << false << false << "1.234,50"
                                  << "2";
        QTest::newRow("de reads its own output") << "de"
                                                 << "1.234,50"
                                                 << "" << false << false << "1.234,50"
                                                 << "2";
        QTest::newRow("de letters") << "de"
                                    << "abc"
                                    << "" << false << false << "0,00"
                                    << "2";
        // An unreadable text gives "0,00" even when no decimals were asked for, and the count is
        // left at 0.
        QTest::newRow("de letters no decimals") << "de"
                                                << "abc"
                                                << "0" << false << false << "0,00"
                                                << "0";
    }
    void formaterNombre() {
        QFETCH(QString, locale);
        QFETCH(QString, valeur);
        QFETCH(QString, decimales);
        QFETCH(bool, sansDecimales);
        QFETCH(bool, forcer);
        QFETCH(QString, attendu);
        QFETCH(QString, decimalesApres);
        // reglages returns a new set of marks, so hiding the decimals here does not reach the
        // other rows.
        ReglagesNombres r = reglages(locale);
        r.SansDecimales = sansDecimales;
        QCOMPARE(FormaterNombre(valeur, decimales, forcer, r), attendu);
        QCOMPARE(decimales, decimalesApres);
    }

    void formaterNombreDisplayOnly() {
        // Rounding for display leaves the number a dialog saves untouched.
        ReglagesNombres r = reglages("en");
        r.SansDecimales = true;
        QString valeur = "1234.56";
        QString d;
        // The display rounds 1234.56 to 1 235 while valeur keeps its decimals, and the literal
        // made from it just after still holds them.
        QCOMPARE(FormaterNombre(valeur, d, false, r), QString("1 235"));
        QCOMPARE(valeur, QString("1234.56"));
        QCOMPARE(NombreSQL(valeur, r).value(), QString("1234.56"));
        // The overload for a double takes the number of decimals as an int and writes nothing
        // back.
        QCOMPARE(FormaterNombre(1234.5, 2, reglages("de")), QString("1.234,50"));
    }

    // The expected value is the ceiling less one, which is the largest whole number strictly below
    // x: 2.1 gives 3 - 1 = 2, and 3 gives 2 rather than 3. Truncation would give 0 for -0.5, where
    // -1 is wanted.
    void plafondMoinsUn_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("attendu");
        QTest::newRow("2.1") << 2.1 << 2.0;
        QTest::newRow("3") << 3.0 << 2.0;
        QTest::newRow("5") << 5.0 << 4.0;
        QTest::newRow("-0.5") << -0.5 << -1.0;
        QTest::newRow("0") << 0.0 << -1.0;
    }
    void plafondMoinsUn() {
        QFETCH(double, x);
        QFETCH(double, attendu);
        QCOMPARE(PlafondMoinsUn(x), attendu);
    }

    void localeItems() {
        const QLocale fr(QLocale::French, QLocale::France);
        QCOMPARE(LireInfoLocale(LOCALE_SDECIMAL, "USER", fr), QString(","));
        QCOMPARE(LireInfoLocale(LOCALE_SENGLANGUAGE, "USER", fr), QString("French"));
        QCOMPARE(LireInfoLocale(LOCALE_SENGCOUNTRY, "USER", QLocale(QLocale::English, QLocale::UnitedStates)),
                 QString("United States"));
        // An unknown item gives an empty text, not an error.
        QCOMPARE(LireInfoLocale(9999, "USER", fr), QString());
        QCOMPARE(LireLCID("nothing"), 0u);
        // The version depends on the machine, so only its presence is checked.
        QVERIFY(!LireInfoVersion().isEmpty());
    }

    // The desktop's variables: its number marks follow LC_NUMERIC (LC_ALL
    // before it, LANG after it) whatever script or language its dates take,
    // and a script modifier on the name its dates follow writes their names
    // in that script.
    void localesDuBureau_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lcTime");
        QTest::addColumn<QString>("lang");
        // The decimal and grouping marks that the number locale must have.
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("groupe");
        QTest::addColumn<bool>("latin"); // else Qt's own system locale stands for the dates
        const QString etroit(QChar(0x202F));
        const auto ligne = [](const char* nom, const char* lcAll, const char* lcNumeric, const char* lcTime,
                              const char* lang, const QString& decimal, const QString& groupe, bool latin) {
            QTest::newRow(nom) << lcAll << lcNumeric << lcTime << lang << decimal << groupe << latin;
        };
        const char* srLatin = "sr_RS.UTF-8@latin";
        // LC_NUMERIC decides the marks, while the dates, with no LC_TIME, take the Latin script
        // from LANG.
        ligne("Serbian Latin, American numbers", "", "en_US.UTF-8", "", srLatin, ".", ",", true);
        ligne("Serbian Latin alone", "", "", "", srLatin, ",", ".", true);
        ligne("Serbian Latin, C numbers", "", "C", "", srLatin, ".", ",", true);
        ligne("Serbian Latin, French numbers", "", "fr_FR.UTF-8", "", "sr_RS@latin", ",", etroit, true);
        // LC_TIME names another language, so the modifier on LANG no longer concerns the dates;
        // the numbers still follow LANG.
        ligne("Serbian Latin, American dates", "", "", "en_US.UTF-8", srLatin, ",", ".", false);
        ligne("Serbian Latin, German dates, American numbers", "", "en_US.UTF-8", "de_DE.UTF-8", srLatin, ".",
              ",", false);
        ligne("LC_ALL beats LC_NUMERIC", srLatin, "en_US.UTF-8", "", "en_US.UTF-8", ",", ".", true);
        // LC_ALL set to C hides both the French numbers and the Latin modifier on LANG.
        ligne("LC_ALL C", "C", "fr_FR.UTF-8", "", srLatin, ".", ",", false);
        ligne("Serbian Cyrillic, American numbers", "", "en_US.UTF-8", "", "sr_RS.UTF-8", ".", ",", false);
        ligne("American, German numbers", "", "de_DE.UTF-8", "", "en_US.UTF-8", ",", ".", false);
        // A modifier on the numeric variable alone gives the marks of Serbian but does not change
        // the dates.
        ligne("American, Serbian Latin numbers", "", srLatin, "", "en_US.UTF-8", ",", ".", false);
        // "@euro" names no script, so it must leave the date locale as Qt has it.
        ligne("German with another modifier, French numbers", "", "fr_FR.UTF-8", "", "de_DE.UTF-8@euro", ",",
              etroit, false);
        ligne("C, French numbers", "", "fr_FR.UTF-8", "", "C.UTF-8", ",", etroit, false);
        ligne("nothing set", "", "", "", "", ".", ",", false);
    }
    void localesDuBureau() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lcTime);
        QFETCH(QString, lang);
        QFETCH(QString, decimal);
        QFETCH(QString, groupe);
        QFETCH(bool, latin);
        // The variables are passed as values, so a row needs no change to the environment of the
        // process.
        const VariablesLocale variables{
            .lcAll = lcAll, .lcNumeric = lcNumeric, .lcTime = lcTime, .lang = lang};
        const QLocale nombres = LocaleNombresBureau(variables);
        QCOMPARE(nombres.decimalPoint(), decimal);
        QCOMPARE(nombres.groupSeparator(), groupe);

        // The marks as the program takes them: a number it shows reads back
        // the same, and "12.345" is 12345 only where the point groups.
        ReglagesNombres r;
        r.SeparateurDecimal = LireInfoLocale(LOCALE_SDECIMAL, "USER", nombres);
        r.SeparateurMilliers = LireInfoLocale(LOCALE_STHOUSAND, "USER", nombres);
        r.SeparateurMilliersMonetaire = LireInfoLocale(LOCALE_SMONTHOUSANDSEP, "USER", nombres);
        // Three cases meet here. With "." as the decimal mark the text is 12.345; with a decimal
        // comma and groups not made by a point, as in French, the point stands for the decimal
        // mark and it is 12.345 again; with a point that groups, as in German, it is 12345.
        QCOMPARE(*LireNombre("12.345", r), decimal == "." || groupe != "." ? 12.345 : 12345.0);
        const QString montre = FormaterNombre(12345.5, 1, r);
        // Only the end is compared, since the mark between 12 and 345 varies with the row.
        QVERIFY2(montre.endsWith(decimal + "5"), qPrintable(montre));
        QCOMPARE(*LireNombre(montre, r), 12345.5);

        // Qt's system locale takes its language from LC_ALL or LANG (no
        // LC_MESSAGES here), its dates from the dates' variable.
        const QString nomSysteme =
            QString(lcAll.isEmpty() ? lang : lcAll).section('.', 0, 0).section('@', 0, 0);
        // The name has lost its encoding and modifier by now, so "sr_RS.UTF-8@latin" arrives as
        // "sr_RS", and an empty one stands for C. This locale takes the place of the system's own,
        // which the test cannot vary by row.
        const QLocale systeme(nomSysteme.isEmpty() ? "C" : nomSysteme);
        const QLocale dates = LocaleBureau(variables, systeme);
        if (latin) {
            QCOMPARE(dates, QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
            // The names of March and Monday in Latin letters show that the script reached the text
            // itself and not only the locale's identity.
            QCOMPARE(dates.monthName(3), QString("mart"));
            QCOMPARE(dates.dayName(1), QString("ponedeljak"));
        } else
            QCOMPARE(dates, systeme);
    }

    // The start-up, which this test program shares with the program, has put
    // the numbers back to C whatever desktop runs it; the function keeps
    // every other category of a French desktop.
    void localeNumeriqueDuProcessus() {
        QCOMPARE(std::setlocale(LC_NUMERIC, nullptr), "C");
        // Copied into a QByteArray because the C library may overwrite the returned text at the
        // next setlocale call, and the guard needs it at the end.
        const QByteArray avant = std::setlocale(LC_ALL, nullptr);
        const auto retablir = qScopeGuard([&] { std::setlocale(LC_ALL, avant.constData()); });
        // setlocale returns null and changes nothing when the locale is not installed, so the test
        // is skipped rather than failed.
        if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
            QSKIP("the locale fr_FR.UTF-8 is not on this machine (scripts/install-deps --tests makes it)");
        FixerLocaleNumeriqueC();
        // localeconv shows what the C library's own conversions use; a comma here would make them
        // stop at the point of "1.5".
        QCOMPARE(std::localeconv()->decimal_point, ".");
        for (const int categorie : {LC_CTYPE, LC_TIME, LC_MONETARY, LC_MESSAGES, LC_COLLATE})
            QCOMPARE(std::setlocale(categorie, nullptr), "fr_FR.UTF-8");
    }
};

// Runs without a graphical application, so the test needs no display.
QTEST_GUILESS_MAIN(TestLitteraux)
#include "TestLitteraux.moc"
