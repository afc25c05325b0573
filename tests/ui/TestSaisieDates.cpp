// Dates and times typed whole into the date and hour boxes, with real key
// events: the desktop's short and medium forms, capitals typed with Shift,
// text that is no date refused with a message and kept for correcting, and
// the click that would act on the old value swallowed.
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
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

// A window that lends its context, in English, with the messages scripted.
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
    void heureLue_data();
    void heureLue();
    void dateTapee_data();
    void dateTapee();
    void heureTapee_data();
    void heureTapee();
    void saisieRefuseeCorrigee();
    void clicAilleursSansEffet();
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
    QCOMPARE(LireDateSaisie(saisie, FormatDateCourt(l), l, QDate(2026, 12, 14)), attendue);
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

QTEST_MAIN(TestSaisieDates)
#include "TestSaisieDates.moc"
