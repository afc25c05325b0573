// A message box never cuts a long word (a path, an engine's message joined to
// it): a break is allowed inside every word too long for a line, and the text
// reads the same once those invisible breaks are taken out; what is copied
// from the box is the message's own text, without them.
#include "ui/BoiteMessagesQt.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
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

    // The message shown by the service, its label all selected, then copied:
    // with Ctrl+C in the label, its menu's Copy, or Ctrl+C on the box (its
    // focus on the button). "box, nothing selected" copies the whole message.
    // The clipboard holds the message as it is, while the box still breaks
    // the path to wrap it.
    void copieSansCoupures_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("copie");
        const QString chemin =
            QStringLiteral("/home/marie/.local/share/rovantis Data/Sauvegardes/ROVANTIS_2026-12-14_0830.FBK");
        const QString phrases =
            QStringLiteral("La sauvegarde %1 est faite.\n\nFichier\u00a0: %1").arg(chemin);
        for (const char* copie : {"label", "menu", "box"}) {
            QTest::addRow("path alone, %s", copie) << chemin << QString(copie);
            QTest::addRow("path in sentences, %s", copie) << phrases << QString(copie);
        }
        QTest::newRow("box, nothing selected") << phrases << "box, nothing selected";
    }
    void copieSansCoupures() {
        QFETCH(QString, texte);
        QFETCH(QString, copie);
        QClipboard* pressePapiers = QGuiApplication::clipboard();
        pressePapiers->setText(QStringLiteral("before"));
        bool coupe = false;
        bool tient = false;
        bool menuOffert = false;
        QString copiee;
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite) return;
            auto* label = boite->findChild<QLabel*>("qt_msgbox_label");
            coupe = label->text().contains(coupure);
            tient = label->minimumSizeHint().width() <= label->width();
            // As a desktop style lets the user select it.
            label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
            if (copie != "box, nothing selected") label->setSelection(0, int(label->text().size()));
            if (copie == "label") {
                QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            } else if (copie == "menu") {
                QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                                       label->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(label, &menu);
                if (auto* m = label->findChild<QMenu*>()) {
                    menuOffert = true;
                    if (auto* copier = m->findChild<QAction*>("edit-copy")) copier->trigger();
                    m->close();
                }
            } else {
                QTest::keyClick(boite->button(QMessageBox::Ok), Qt::Key_C, Qt::ControlModifier);
            }
            copiee = pressePapiers->text();
            boite->button(QMessageBox::Ok)->click();
        });
        BoiteMessagesQt().montrer(Message{texte, QStringLiteral("Rovantis")});
        if (copie == "menu" && !menuOffert) QSKIP("this Qt gives a message box's text no context menu");
        QVERIFY(coupe);
        QVERIFY(tient);
        QCOMPARE(copiee, texte);
        QVERIFY(!copiee.contains(coupure));
    }
};

QTEST_MAIN(TestBoiteMessages)
#include "TestBoiteMessages.moc"
