// Dates and times typed into the date and hour boxes, with real key and mouse
// events: typed whole over the text selected, in the desktop's short and
// medium forms, the ISO form, month names of each language, capitals typed
// with Shift, two-digit years around today's pivot; typed into one part
// reached by a click or the keys, as a plain box takes it; text that is no
// date refused with a message and kept for correcting with the editing keys;
// and the click that would act on the old value swallowed. A Serbian desktop
// named in Latin letters reads and writes its months in them.
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "support/PartiesDate.h"
#include "ui/AvecContexte.h"
#include "ui/DateNullable.h"
#include "ui/EditeurDate.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QDate datePosee(2024, 2, 1);
const QTime heurePosee(23, 0);
// The day the window lends its boxes.
const QDate aujourdhui(2026, 12, 14);

// A window that lends its context, in English, with the messages scripted.
// Its boxes read dates as under a British desktop, whatever desktop runs the
// tests: the month names typed here are English, which a box reads only when
// its locale is an English one.
struct Fenetre : QWidget, AvecContexte {
    Contexte contexte;
    MessagesScriptes messages;
    DateNullable* date = new DateNullable(this);
    QTimeEdit* heure = ChampHeure("DTPick_Heure", this);
    QPushButton* bouton = new QPushButton("OK", this);
    int clics = 0;
    QList<QDate> dates; // each date the box signalled

    Fenetre() {
        contexte.CodeLangue = "ANG";
        contexte.Messages = &messages;
        setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        auto* disposition = new QVBoxLayout(this);
        disposition->addWidget(date);
        disposition->addWidget(heure);
        disposition->addWidget(bouton);
        QObject::connect(bouton, &QPushButton::clicked, [this] { ++clics; });
        date->editeur()->setDisplayFormat("dd/MM/yyyy");
        date->setDate(datePosee);
        heure->setTime(heurePosee);
        QObject::connect(date, &DateNullable::dateModifiee, [this](const QDate& d) { dates << d; });
    }
    const Contexte& contexteFenetre() const override { return contexte; }
    QDate aujourdhuiFenetre() const override { return aujourdhui; }
    QStringList montres() const {
        QStringList textes;
        for (const Message& m : messages.montres)
            textes << m.texte;
        return textes;
    }
    bool ouvrir() {
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }
};

// Types as a keyboard does: a capital comes after a press of Shift, which
// writes nothing itself.
void Taper(QWidget* boite, const QString& texte) {
    for (const QChar c : texte)
        QTest::keyClick(boite, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

class TestSaisieDates : public QObject {
    Q_OBJECT
private slots:
    void formesDuBureau_data();
    void formesDuBureau();
    void anneeSurDeuxChiffres_data();
    void anneeSurDeuxChiffres();
    void heureLue_data();
    void heureLue();
    void dateTapee_data();
    void dateTapee();
    void heureTapee_data();
    void heureTapee();
    void partieTapee_data();
    void partieTapee();
    void saisieRefuseeCorrigee();
    void tabQuitteLaBoite();
    void touchesApresRefus_data();
    void touchesApresRefus();
    void clicAilleursSansEffet();
    void bureauSerbeLatin_data();
    void bureauSerbeLatin();
    void moisLatinTape();
};

void TestSaisieDates::formesDuBureau_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QDate>("attendue");
    const QDate octobre(2026, 10, 1);
    QTest::newRow("C, as the box writes it") << "C"
                                             << "01 Oct 2026" << octobre;
    QTest::newRow("C, in capitals") << "C"
                                    << "1 OCT 2026" << octobre;
    QTest::newRow("C, by number") << "C"
                                  << "1/10/2026" << octobre;
    QTest::newRow("en_GB short") << "en_GB"
                                 << "01/10/2026" << octobre;
    QTest::newRow("en_GB medium") << "en_GB"
                                  << "1 Oct 2026" << octobre;
    QTest::newRow("en_US short") << "en_US"
                                 << "10/1/26" << octobre;
    QTest::newRow("en_US medium") << "en_US"
                                  << "Oct 1, 2026" << octobre;
    QTest::newRow("fr_FR medium") << "fr_FR"
                                  << "1 oct. 2026" << octobre;
    QTest::newRow("de_DE short") << "de_DE"
                                 << "01.10.26" << octobre;
    // The medium form does not follow the short one's order.
    QTest::newRow("sv_SE short") << "sv_SE"
                                 << "2026-10-01" << octobre;
    QTest::newRow("sv_SE medium") << "sv_SE"
                                  << "1 okt. 2026" << octobre;
    QTest::newRow("fr_CA medium") << "fr_CA"
                                  << "1 octobre 2026" << octobre;
    // A month by name in each language of the interface.
    const QDate mars(2025, 3, 7), juillet(2025, 7, 7);
    QTest::newRow("fr_FR long name") << "fr_FR"
                                     << "7 mars 2025" << mars;
    QTest::newRow("fr_FR abbreviation, capitals") << "fr_FR"
                                                  << "7 JUIL 2025" << juillet;
    QTest::newRow("fr_FR accented name") << "fr_FR"
                                         << "1 décembre 2026" << QDate(2026, 12, 1);
    QTest::newRow("es_ES with its words") << "es_ES"
                                          << "7 de marzo de 2025" << mars;
    QTest::newRow("es_ES abbreviation") << "es_ES"
                                        << "7 jul 2025" << juillet;
    QTest::newRow("sr_Latn_RS") << "sr_Latn_RS"
                                << "7. mart 2025." << mars;
    QTest::newRow("sr_RS Cyrillic") << "sr_RS"
                                    << "7. март 2025." << mars;
    QTest::newRow("sq_AL") << "sq_AL"
                           << "7 korrik 2025" << juillet;
    QTest::newRow("vi_VN short name") << "vi_VN"
                                      << "7 thg 3 2025" << mars;
    QTest::newRow("vi_VN long name") << "vi_VN"
                                     << "7 tháng 3 2025" << mars;
    QTest::newRow("vi_VN long form") << "vi_VN"
                                     << "7 tháng 3, 2025" << mars;
    QTest::newRow("vi_VN capitals") << "vi_VN"
                                    << "7 THÁNG 7 2025" << juillet;
    // "tháng 1" is no name inside "tháng 12".
    QTest::newRow("vi_VN two-digit month") << "vi_VN"
                                           << "7 thg 12 2025" << QDate(2025, 12, 7);
    QTest::newRow("vi_VN by number") << "vi_VN"
                                     << "07/03/2025" << mars;
    // The full form names each field: day, month, year.
    QTest::newRow("vi_VN full form") << "vi_VN"
                                     << "ngày 20 tháng 4 năm 2026" << QDate(2026, 4, 20);
    QTest::newRow("vi_VN full form, month by number") << "vi_VN"
                                                      << "Ngày 20 tháng 04 năm 2026" << QDate(2026, 4, 20);
    QTest::newRow("vi_VN full form, accents typed apart")
        << "vi_VN"
        << QString("nga\u0300y 7 tha\u0301ng 3 na\u0306m 2025").normalized(QString::NormalizationForm_D)
        << mars;
    // The ISO form whatever the order of the desktop's.
    QTest::newRow("ISO, fr_FR") << "fr_FR"
                                << "2026-10-05" << QDate(2026, 10, 5);
    QTest::newRow("ISO, en_US") << "en_US"
                                << "2026-10-05" << QDate(2026, 10, 5);
    QTest::newRow("ISO, C") << "C"
                            << "2026-10-05" << QDate(2026, 10, 5);
    QTest::newRow("ISO, no such day") << "fr_FR"
                                      << "2026-10-0" << QDate();
    // A start of a name that fits two months is no month.
    QTest::newRow("juin or juillet") << "fr_FR"
                                     << "5 jui 2025" << QDate();
    QTest::newRow("June or July") << "en_GB"
                                  << "5 Ju 2025" << QDate();
    QTest::newRow("junio or julio") << "es_ES"
                                    << "5 ju 2025" << QDate();
    QTest::newRow("no such month") << "en_GB"
                                   << "1 Okt 2026" << QDate();
    QTest::newRow("no such day by name") << "en_GB"
                                         << "31 Feb 2026" << QDate();
}

void TestSaisieDates::formesDuBureau() {
    QFETCH(QString, locale);
    QFETCH(QString, saisie);
    QFETCH(QDate, attendue);
    const QLocale l(locale);
    QCOMPARE(LireDateSaisie(saisie, FormatDateCourt(l), l, QDate(2026, 12, 14), aujourdhui), attendue);
}

void TestSaisieDates::anneeSurDeuxChiffres_data() {
    QTest::addColumn<QDate>("jour"); // today, as the window gives it
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QDate>("attendue");
    QTest::newRow("1975, not 2075") << aujourdhui << "1/2/75" << QDate(1975, 2, 1);
    // The hundred years end twenty years after today, whichever today is.
    for (const QDate& jour : {aujourdhui, QDate(2081, 6, 30)}) {
        const int limite = jour.year() + 20;
        const auto saisie = [](int annee) { return QString("1/2/%1").arg(annee % 100, 2, 10, QChar('0')); };
        const QByteArray nom = QByteArray::number(jour.year());
        QTest::newRow(nom + ", the last year of the hundred")
            << jour << saisie(limite) << QDate(limite, 2, 1);
        QTest::newRow(nom + ", the first year of the hundred")
            << jour << saisie(limite + 1) << QDate(limite + 1 - 100, 2, 1);
        QTest::newRow(nom + ", this year") << jour << saisie(jour.year()) << QDate(jour.year(), 2, 1);
        QTest::newRow(nom + ", four digits are kept")
            << jour << QString("1/2/%1").arg(limite + 1) << QDate(limite + 1, 2, 1);
    }
}

void TestSaisieDates::anneeSurDeuxChiffres() {
    QFETCH(QDate, jour);
    QFETCH(QString, saisie);
    QFETCH(QDate, attendue);
    const QLocale l(QLocale::French, QLocale::France);
    QCOMPARE(LireDateSaisie(saisie, FormatDateCourt(l), l, QDate(2000, 1, 1), jour), attendue);
}

void TestSaisieDates::heureLue_data() {
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QTime>("attendue");
    QTest::newRow("hours alone") << "8" << QTime(8, 0);
    QTest::newRow("two-digit hours") << "08" << QTime(8, 0);
    QTest::newRow("digits only") << "0830" << QTime(8, 30);
    QTest::newRow("three digits") << "830" << QTime(8, 30);
    QTest::newRow("colon") << "8:30" << QTime(8, 30);
    QTest::newRow("h") << "8h30" << QTime(8, 30);
    QTest::newRow("H and blanks") << " 20 H 05 " << QTime(20, 5);
    QTest::newRow("seconds") << "08:30:15" << QTime(8, 30, 15);
    QTest::newRow("no such hour") << "25" << QTime();
    QTest::newRow("no such minute") << "8:60" << QTime();
    QTest::newRow("other letters") << "8pm" << QTime();
    QTest::newRow("too many digits") << "12345" << QTime();
    QTest::newRow("three-digit minutes") << "8:300" << QTime();
    QTest::newRow("nothing") << "" << QTime();
}

void TestSaisieDates::heureLue() {
    QFETCH(QString, saisie);
    QFETCH(QTime, attendue);
    QCOMPARE(LireHeureSaisie(saisie), attendue);
}

void TestSaisieDates::dateTapee_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<int>("fin"); // the key that ends the typing
    QTest::addColumn<QDate>("attendue");
    QTest::addColumn<bool>("refusee");
    const QDate mars(2025, 3, 7);
    QTest::newRow("short form, Enter") << "07/03/2025" << int(Qt::Key_Return) << mars << false;
    QTest::newRow("two-digit year, Tab") << "7/3/25" << int(Qt::Key_Tab) << mars << false;
    QTest::newRow("two-digit year past the pivot")
        << "7/3/75" << int(Qt::Key_Tab) << QDate(1975, 3, 7) << false;
    QTest::newRow("ISO form") << "2025-03-07" << int(Qt::Key_Return) << mars << false;
    QTest::newRow("medium form, a capital") << "07 Mar 2025" << int(Qt::Key_Tab) << mars << false;
    QTest::newRow("medium form, capitals") << "7 MARCH 2025" << int(Qt::Key_Return) << mars << false;
    QTest::newRow("no such day") << "31/02/2025" << int(Qt::Key_Return) << datePosee << true;
    QTest::newRow("Escape") << "07/03/2025" << int(Qt::Key_Escape) << datePosee << false;
}

void TestSaisieDates::dateTapee() {
    QFETCH(QString, frappe);
    QFETCH(int, fin);
    QFETCH(QDate, attendue);
    QFETCH(bool, refusee);
    Fenetre f;
    QVERIFY(f.ouvrir());
    QDateEdit* boite = f.date->editeur();
    boite->setFocus();
    Taper(boite, frappe);
    QCOMPARE(boite->text(), frappe); // shown as typed, nothing read yet
    QVERIFY(f.dates.isEmpty());
    QTest::keyClick(boite, Qt::Key(fin));
    if (refusee) {
        // Kept as typed, selected for correcting, the box still has the focus.
        QCOMPARE(f.date->date(), datePosee);
        QCOMPARE(boite->text(), frappe);
        QCOMPARE(QApplication::focusWidget(), boite);
        QCOMPARE(f.montres(),
                 QStringList{QString("\"%1\" is not a date: type it like 01/02/2024.").arg(frappe)});
        return;
    }
    QCOMPARE(f.date->date(), attendue);
    QCOMPARE(boite->text(), attendue.toString("dd/MM/yyyy"));
    QCOMPARE(f.montres(), QStringList());
    for (const QDate& d : std::as_const(f.dates))
        QCOMPARE(d, attendue);
}

void TestSaisieDates::heureTapee_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QTime>("attendue");
    QTest::newRow("hours, Tab") << "08" << int(Qt::Key_Tab) << QTime(8, 0);
    QTest::newRow("hours and minutes, Enter") << "0830" << int(Qt::Key_Return) << QTime(8, 30);
    QTest::newRow("with h") << "8h30" << int(Qt::Key_Tab) << QTime(8, 30);
    QTest::newRow("no such hour") << "25" << int(Qt::Key_Tab) << QTime();
}

void TestSaisieDates::heureTapee() {
    QFETCH(QString, frappe);
    QFETCH(int, fin);
    QFETCH(QTime, attendue);
    Fenetre f;
    QVERIFY(f.ouvrir());
    f.heure->setFocus();
    Taper(f.heure, frappe);
    QTest::keyClick(f.heure, Qt::Key(fin));
    if (attendue.isValid()) {
        QCOMPARE(f.heure->time(), attendue);
        QCOMPARE(f.heure->text(), attendue.toString("HH:mm"));
        QCOMPARE(f.montres(), QStringList());
    } else {
        QCOMPARE(f.heure->time(), heurePosee);
        QCOMPARE(f.heure->text(), frappe);
        QCOMPARE(f.montres(),
                 QStringList{QString("\"%1\" is not a time of day: type it like 23:00.").arg(frappe)});
    }
}

void TestSaisieDates::partieTapee_data() {
    QTest::addColumn<QString>("chemin"); // how the part is reached
    QTest::addColumn<int>("partie");     // 0 day, 1 month, 2 year
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QDate>("attendue");
    const int tab = Qt::Key_Tab, entree = Qt::Key_Return;
    // Only the part typed into changes (the box holds 01/02/2024).
    QTest::newRow("day, double-click") << "double-clic" << 0 << "15" << tab << QDate(2024, 2, 15);
    QTest::newRow("day, one digit") << "clic" << 0 << "9" << tab << QDate(2024, 2, 9);
    QTest::newRow("month, arrows") << "fleches" << 1 << "11" << tab << QDate(2024, 11, 1);
    QTest::newRow("month, click") << "clic" << 1 << "7" << entree << QDate(2024, 7, 1);
    QTest::newRow("year, double-click") << "double-clic" << 2 << "2012" << tab << QDate(2012, 2, 1);
    QTest::newRow("year, arrows") << "fleches" << 2 << "2012" << entree << QDate(2012, 2, 1);
    QTest::newRow("year, click") << "clic" << 2 << "1999" << tab << QDate(1999, 2, 1);
    QTest::newRow("day, then on to the month") << "double-clic" << 0 << "153" << tab << QDate(2024, 3, 15);
    // A letter the part cannot take is not taken, and nothing is said.
    QTest::newRow("a letter in the month") << "double-clic" << 1 << "x" << tab << datePosee;
    // Typed from the start, a letter or a separator shows a date typed whole.
    QTest::newRow("from the start, a month by name")
        << "clic" << 0 << "7 Mar 2025" << tab << QDate(2025, 3, 7);
    QTest::newRow("from the start, ISO") << "clic" << 0 << "2026-10-05" << entree << QDate(2026, 10, 5);
    QTest::newRow("from the start, Escape")
        << "fleches" << 0 << "7 Mar 2025" << int(Qt::Key_Escape) << datePosee;
}

void TestSaisieDates::partieTapee() {
    QFETCH(QString, chemin);
    QFETCH(int, partie);
    QFETCH(QString, frappe);
    QFETCH(int, fin);
    QFETCH(QDate, attendue);
    Fenetre f;
    QVERIFY(f.ouvrir());
    QDateEdit* boite = f.date->editeur();
    AllerALaPartie(boite, partie, chemin);
    Taper(boite, frappe);
    QTest::keyClick(boite, Qt::Key(fin));
    QCOMPARE(f.date->date(), attendue);
    QCOMPARE(boite->text(), attendue.toString("dd/MM/yyyy"));
    QCOMPARE(f.montres(), QStringList());
    if (!f.dates.isEmpty()) QCOMPARE(f.dates.constLast(), attendue);
}

void TestSaisieDates::saisieRefuseeCorrigee() {
    Fenetre f;
    QVERIFY(f.ouvrir());
    QDateEdit* boite = f.date->editeur();
    boite->setFocus();
    Taper(boite, "31/02/2025");
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(f.montres().size(), 1);
    // The refused text is selected: what is typed next replaces it.
    Taper(boite, "28/02/2025");
    QCOMPARE(boite->text(), QString("28/02/2025"));
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(f.date->date(), QDate(2025, 2, 28));
    QCOMPARE(f.montres().size(), 1);
    QVERIFY(QApplication::focusWidget() != boite); // Tab went on once the date was taken
}

void TestSaisieDates::tabQuitteLaBoite() {
    // Typed whole over the text selected from a part, the value is done with:
    // Tab goes on to the next box, not to the part after; so does Shift+Tab
    // over the whole text.
    Fenetre f;
    QVERIFY(f.ouvrir());
    QDateEdit* boite = f.date->editeur();
    AllerALaPartie(boite, 0, "clic");
    QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
    Taper(boite, "7 Mar 2025");
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(f.date->date(), QDate(2025, 3, 7));
    QCOMPARE(QApplication::focusWidget(), f.heure);
    // Entered with Tab, its whole text selected, the box is left with Shift+Tab.
    QTest::keyClick(f.heure, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), boite);

    AllerALaPartie(f.heure, 0, "clic");
    QTest::keyClick(f.heure, Qt::Key_A, Qt::ControlModifier);
    Taper(f.heure, "0830");
    QTest::keyClick(f.heure, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.heure->time(), QTime(8, 30));
    QCOMPARE(QApplication::focusWidget(), boite);
    QCOMPARE(f.montres(), QStringList());
}

void TestSaisieDates::touchesApresRefus_data() {
    QTest::addColumn<QKeySequence>("touches"); // pressed one after the other
    QTest::addColumn<QString>("frappe");       // typed after them
    QTest::addColumn<QString>("texte");        // the text then
    QTest::addColumn<QDate>("attendue");       // taken with Tab
    const QDate octobre(2026, 10, 5);
    QTest::newRow("End") << QKeySequence(Qt::Key_End) << "5"
                         << "2026-10-05" << octobre;
    QTest::newRow("Home, End") << QKeySequence(Qt::Key_Home, Qt::Key_End) << "5"
                               << "2026-10-05" << octobre;
    QTest::newRow("End, Left") << QKeySequence(Qt::Key_End, Qt::Key_Left) << "1"
                               << "2026-10-10" << QDate(2026, 10, 10);
    QTest::newRow("Ctrl+A") << QKeySequence(QKeySequence::SelectAll) << "5/10/2026"
                            << "5/10/2026" << octobre;
    // Over the text selected, Backspace takes off the last character only.
    QTest::newRow("Backspace") << QKeySequence(Qt::Key_Backspace) << "05"
                               << "2026-10-05" << octobre;
    // Up and down step from a date; from no date they leave the text alone.
    QTest::newRow("Up, Down, End") << QKeySequence(Qt::Key_Up, Qt::Key_Down, Qt::Key_End) << "5"
                                   << "2026-10-05" << octobre;
}

void TestSaisieDates::touchesApresRefus() {
    QFETCH(QKeySequence, touches);
    QFETCH(QString, frappe);
    QFETCH(QString, texte);
    QFETCH(QDate, attendue);
    Fenetre f;
    QVERIFY(f.ouvrir());
    QDateEdit* boite = f.date->editeur();
    boite->setFocus();
    Taper(boite, "2026-10-0");
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(f.montres().size(), 1);
    for (int i = 0; i < touches.count(); ++i)
        QTest::keyClick(boite, touches[i].key(), touches[i].keyboardModifiers());
    QCOMPARE(f.montres().size(), 1);
    QCOMPARE(f.date->date(), datePosee);
    Taper(boite, frappe);
    QCOMPARE(boite->text(), texte);
    QTest::keyClick(boite, Qt::Key_Tab);
    QCOMPARE(f.date->date(), attendue);
    QCOMPARE(f.montres().size(), 1);
}

void TestSaisieDates::clicAilleursSansEffet() {
    Fenetre f;
    QVERIFY(f.ouvrir());
    QDateEdit* boite = f.date->editeur();
    boite->setFocus();
    Taper(boite, "31 Feb 2025");
    QTest::mouseClick(f.bouton, Qt::LeftButton);
    QCOMPARE(f.clics, 0);
    QTRY_COMPARE(f.montres().size(), 1);
    QCOMPARE(QApplication::focusWidget(), boite);
    QCOMPARE(boite->text(), QString("31 Feb 2025"));
    QCOMPARE(f.date->date(), datePosee);

    // A date typed whole is taken as the focus leaves, before the click acts.
    Taper(boite, "1 Mar 2025");
    QTest::mouseClick(f.bouton, Qt::LeftButton);
    QCOMPARE(f.clics, 1);
    QCOMPARE(f.date->date(), QDate(2025, 3, 1));
    QCOMPARE(f.montres().size(), 1);
}

// The desktop's locale name with its script: Qt alone takes every Serbian
// desktop for a Cyrillic one.
void TestSaisieDates::bureauSerbeLatin_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("systeme"); // the locale Qt made of it
    QTest::addColumn<bool>("latin");
    QTest::newRow("sr_RS.UTF-8@latin") << "sr_RS.UTF-8@latin"
                                       << "sr_RS" << true;
    QTest::newRow("sr_RS@latin") << "sr_RS@latin"
                                 << "sr_RS" << true;
    QTest::newRow("sr@latin") << "sr@latin"
                              << "sr_RS" << true;
    QTest::newRow("sr_RS.UTF-8, Cyrillic") << "sr_RS.UTF-8"
                                           << "sr_RS" << false;
    QTest::newRow("another category's language") << "sr_RS.UTF-8@latin"
                                                 << "en_GB" << false;
    QTest::newRow("another modifier") << "de_DE.UTF-8@euro"
                                      << "de_DE" << false;
}

void TestSaisieDates::bureauSerbeLatin() {
    QFETCH(QString, nom);
    QFETCH(QString, systeme);
    QFETCH(bool, latin);
    const QLocale l = LocaleBureau(nom, QLocale(systeme));
    if (!latin) {
        QCOMPARE(l, QLocale(systeme));
        return;
    }
    QCOMPARE(l, QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    QCOMPARE(l.monthName(3), QString("mart"));
    QCOMPARE(LireDateSaisie("15. mart 2026.", FormatDateCourt(l), l, datePosee, aujourdhui),
             QDate(2026, 3, 15));
}

// Typed into a box of a Serbian (Latin) desktop in Serbian, and refused with
// a sentence that ends with the date's own period.
void TestSaisieDates::moisLatinTape() {
    const QLocale l = LocaleBureau("sr_RS.UTF-8@latin", QLocale("sr_RS"));
    for (const QString frappe : {"15. mart 2026.", "31.2.2026."}) {
        Fenetre f;
        f.contexte.CodeLangue = "SER";
        f.setLocale(l);
        QDateEdit* boite = f.date->editeur();
        boite->setDisplayFormat(FormatDateCourt(l));
        QVERIFY(f.ouvrir());
        boite->setFocus();
        Taper(boite, frappe);
        QTest::keyClick(boite, Qt::Key_Return);
        if (frappe.startsWith("15")) {
            QCOMPARE(f.date->date(), QDate(2026, 3, 15));
            QCOMPARE(boite->text(), QString("15.3.2026."));
            QCOMPARE(f.montres(), QStringList());
        } else {
            QCOMPARE(f.date->date(), datePosee);
            QCOMPARE(f.montres(), QStringList{"\"31.2.2026.\" nije datum: upisite ga kao 1.2.2024."});
        }
    }
}

QTEST_MAIN(TestSaisieDates)
#include "TestSaisieDates.moc"
