// A message box never cuts a long word (a path, an engine's message joined to
// it): a break is allowed inside every word too long for a line, and the text
// reads the same once those invisible breaks are taken out.
#include "ui/BoiteMessagesQt.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

namespace {

const QChar coupure(0x200B);

QString LongChemin() {
    return "/home/flotte/" + QString("Flotte_Regionale_Nord_").repeated(12) + "Data/ROVANTIS.FDB";
}

} // namespace

class TestBoiteMessages : public QObject {
    Q_OBJECT
private slots:
    void coupable_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("change");
        QTest::newRow("short words keep no break") << "Fuel in km/l: 12.5 e-mail a_b" << false;
        QTest::newRow("long path") << "The database " + LongChemin() + " could not be opened." << true;
        QTest::newRow("long word without separators") << QString(100, QLatin1Char('x')) << true;
        QTest::newRow("characters outside the basic plane") << QString::fromUtf8("🚚").repeated(45) << true;
        QTest::newRow("engine text after a sentence")
            << "Reason given by Firebird:\n\nMissing crypt plugin, but page appears encrypted" << false;
    }
    void coupable() {
        QFETCH(QString, texte);
        QFETCH(bool, change);
        const QString coupe = TexteCoupable(texte, 40);
        QCOMPARE(QString(coupe).remove(coupure), texte);
        QCOMPARE(coupe != texte, change);
        // No piece between two break opportunities is longer than a line.
        const QStringList morceaux = QString(coupe)
                                         .replace(coupure, QLatin1Char(' '))
                                         .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString& m : morceaux)
            QVERIFY2(m.size() <= 40, qPrintable(m));
        // A surrogate pair is never split by a break.
        for (int i = 1; i < coupe.size(); ++i)
            if (coupe.at(i) == coupure) QVERIFY(!coupe.at(i - 1).isHighSurrogate());
    }

    // On screen: the box's text fits its label, however long the path.
    void boiteNeCoupePas() {
        QMessageBox boite;
        boite.setTextFormat(Qt::PlainText);
        boite.setText(TexteCoupable("The database " + LongChemin() + " could not be opened.\n\nfile " +
                                    LongChemin() + " is not a valid database"));
        boite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boite));
        auto* label = boite.findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        QVERIFY(label->minimumSizeHint().width() <= label->width());
        QVERIFY(boite.width() <= boite.screen()->availableGeometry().width());
    }
};

QTEST_MAIN(TestBoiteMessages)
#include "TestBoiteMessages.moc"
