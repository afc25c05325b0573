// Every window and dialog, with every module on and in each language, on a
// 1366x768 screen: it fits the room it has (a window of the work area the
// area of a maximised main window, once the window manager has taken its
// title bar; a dialog the screen less its title bar), it opens at the size
// its content prefers where there is room for it, its buttons are whole
// within it, nothing it shows is cut or covered (each control has at least
// the room it needs, no two controls of one layout overlap, a box shows its
// whole value), its title is not cut in the title bar, and each box the user
// types in has a name a refusal gives.
#include "BaseDeTest.h"
#include "FenetresEssai.h"
#include "OutilsCapture.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "ui/RefusNomme.h"
#include "ui/TailleDialogue.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// A maximised main window on a 1366x768 screen, less its title bar.
const QSize principale(1366, 740);

QString nomDe(const QWidget* w) {
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(), w->metaObject()->className());
}

// Inside another widget that draws it (a list, a scrolled page, the parts of
// a date or a combo), a control is laid out by that widget, not by a form.
bool dansUnComposant(const QWidget* w, const QWidget* fenetre) {
    for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p)) return true;
    return false;
}

// The item of `w` in `disposition` or in a layout nested in it.
QLayoutItem* elementDe(QLayout* disposition, const QWidget* w) {
    for (int i = 0; i < disposition->count(); ++i) {
        QLayoutItem* element = disposition->itemAt(i);
        if (element->widget() == w) return element;
        if (QLayout* dedans = element->layout())
            if (QLayoutItem* trouve = elementDe(dedans, w)) return trouve;
    }
    return nullptr;
}

// The item that lays `w` out in its parent's layout; none for a widget placed by hand.
QLayoutItem* elementDe(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() ? elementDe(parent->layout(), w) : nullptr;
}

// What is cut or covered in `fenetre`, one line each.
QStringList defauts(QWidget* fenetre) {
    QStringList d;
    const QList<QWidget*> enfants = fenetre->findChildren<QWidget*>();
    for (QWidget* w : enfants) {
        if (!w->isVisible() || w->isWindow() || dansUnComposant(w, fenetre)) continue;
        // Laid out with less room than it needs.
        const QLayoutItem* element = elementDe(w);
        const QSize minimum = element ? element->minimumSize() : QSize();
        if (element && (w->width() < minimum.width() || w->height() < minimum.height()))
            d << QStringLiteral("%1 squeezed to %2x%3 (needs %4x%5)")
                     .arg(nomDe(w))
                     .arg(w->width())
                     .arg(w->height())
                     .arg(minimum.width())
                     .arg(minimum.height());
        // A button out of the window, or partly.
        if (auto* bouton = qobject_cast<QAbstractButton*>(w); bouton && !bouton->text().isEmpty()) {
            const QRect dansFenetre(bouton->mapTo(fenetre, QPoint(0, 0)), bouton->size());
            if (!fenetre->rect().contains(dansFenetre) ||
                bouton->visibleRegion().boundingRect() != bouton->rect())
                d << QStringLiteral("%1 not whole in the window").arg(nomDe(w));
        }
        // A box narrower than the value it shows.
        if (auto* boite = qobject_cast<QLineEdit*>(w);
            boite && boite->echoMode() == QLineEdit::Normal && !boite->text().isEmpty()) {
            // Where the box draws its text: inside its frame, less the two
            // pixels Qt leaves on each side.
            QStyleOptionFrame option;
            option.initFrom(boite);
            option.rect = boite->contentsRect();
            option.lineWidth = boite->hasFrame()
                                   ? boite->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, boite)
                                   : 0;
            const QMargins marges = boite->textMargins();
            const int place =
                boite->style()->subElementRect(QStyle::SE_LineEditContents, &option, boite).width() -
                marges.left() - marges.right() - 4;
            if (boite->fontMetrics().horizontalAdvance(boite->text()) > place)
                d << QStringLiteral("%1 too narrow for \"%2\"").arg(nomDe(w), boite->text());
        }
    }
    // A box the user types in that a refusal could not name (a search box
    // refuses nothing).
    for (QWidget* w : enfants) {
        if (!w->isVisible() || !w->isEnabled() || w->isWindow() || dansUnComposant(w, fenetre)) continue;
        if (const QWidget* cadre = w->parentWidget();
            cadre && cadre->objectName() == QLatin1String("FrameRech"))
            continue;
        const auto* ligne = qobject_cast<const QLineEdit*>(w);
        const auto* liste = qobject_cast<const QComboBox*>(w);
        const bool saisie = (ligne && !ligne->isReadOnly()) || (liste && liste->isEditable()) ||
                            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
                            qobject_cast<const QAbstractSpinBox*>(w);
        if (saisie && NomBoite(w).isEmpty()) d << QStringLiteral("%1 has no name").arg(nomDe(w));
    }
    // Two controls of one layout over each other.
    for (QWidget* w : enfants) {
        if (!w->isVisible() || w->isWindow() || !elementDe(w) || dansUnComposant(w, fenetre)) continue;
        for (QWidget* autre : enfants)
            if (autre != w && autre->parentWidget() == w->parentWidget() && autre->isVisible() &&
                elementDe(autre) && w < autre && w->geometry().intersects(autre->geometry()))
                d << QStringLiteral("%1 and %2 overlap").arg(nomDe(w), nomDe(autre));
    }
    return d;
}

} // namespace

class TestTaillesFenetres : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    Contexte base_;
    ExempleFenetres exemple_;
    MessagesScriptes messages_;

private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        QVERIFY(OuvrirBaseDeTest(base_, CopierBaseDeTest(dossier_)));
        exemple_ = RemplirExemple(base_);
        QVERIFY(exemple_.vehicule > 0);
        // Its inserts warn of a refusal and go on: none may have been refused.
        const QSqlDatabase db = base_.ConnexionDBase();
        QVERIFY2(RefusSql(db) == 0, qPrintable(DernierRefusSql(db).text()));
        // The test program runs on a screen of that size (its CTest environment).
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    }
    void cleanupTestCase() { FermerBaseDeTest(base_); }

    void entieres_data() {
        QTest::addColumn<int>("fenetre");
        QTest::addColumn<QString>("langue");
        for (int i = 0; i < FenetresEssai().size(); ++i)
            for (const char* langue : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
                QTest::addRow("%s %s", qPrintable(FenetresEssai().at(i).nom), langue) << i << QString(langue);
    }
    void entieres() {
        QFETCH(int, fenetre);
        QFETCH(QString, langue);
        const FenetreEssai& essai = FenetresEssai().at(fenetre);
        Contexte c;
        PreparerContexteEssai(c, base_.NomConnexion, &messages_, langue);

        // Shown over the whole screen first, as it is before the window
        // manager maximises it.
        MDIForm1 f(c);
        PreparerFenetresEssai(f);
        f.AffLanguage(langue);
        f.AppliquerIndicateurs();
        f.setGeometry(QRect(QPoint(0, 0), QSize(1366, 768)));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QWidget* w = OuvrirFenetreEssai(essai, f, exemple_);
        QVERIFY(w);
        f.resize(principale);
        QApplication::processEvents();

        // Where it has room for it, it opens at the size its content prefers:
        // not at its least, its boxes squeezed by the labels beside them.
        const auto preferee = [](const QWidget* fenetre, const QSize& place) {
            QVERIFY2(fenetre->width() >= qMin(fenetre->sizeHint().width(), place.width()) &&
                         fenetre->height() >= qMin(fenetre->sizeHint().height(), place.height()),
                     qPrintable(QStringLiteral("opens at %1x%2, prefers %3x%4")
                                    .arg(fenetre->width())
                                    .arg(fenetre->height())
                                    .arg(fenetre->sizeHint().width())
                                    .arg(fenetre->sizeHint().height())));
        };
        if (auto* sous = qobject_cast<QMdiSubWindow*>(w)) {
            const QRect zone = f.zoneTravail()->viewport()->rect();
            QVERIFY2(zone.contains(sous->geometry()),
                     qPrintable(QStringLiteral("%1x%2 at %3,%4 in an area of %5x%6")
                                    .arg(sous->width())
                                    .arg(sous->height())
                                    .arg(sous->x())
                                    .arg(sous->y())
                                    .arg(zone.width())
                                    .arg(zone.height())));
            preferee(sous, zone.size());
            const QStringList d = defauts(sous->widget());
            QVERIFY2(d.isEmpty(), qPrintable(d.join(QStringLiteral("; "))));
        } else {
            QVERIFY2(w->width() <= principale.width() && w->height() <= principale.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
            preferee(w, PlaceDisponible(w));
            // Its title reads whole in the title bar, beside the bar's
            // three buttons: the window manager cuts a longer one in the middle.
            QFont police = QApplication::font("QMdiSubWindowTitleBar");
            police.setBold(true);
            const int titre = QFontMetrics(police).horizontalAdvance(w->windowTitle()) +
                              3 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
            QVERIFY2(w->width() >= qMin(titre, PlaceDisponible(w).width()),
                     qPrintable(QStringLiteral("%1 wide for the title \"%2\", which needs %3")
                                    .arg(w->width())
                                    .arg(w->windowTitle())
                                    .arg(titre)));
            const QStringList d = defauts(w);
            w->close();
            QVERIFY2(d.isEmpty(), qPrintable(d.join(QStringLiteral("; "))));
        }
        messages_.montres.clear();
    }
};

QTEST_MAIN(TestTaillesFenetres)
#include "TestTaillesFenetres.moc"
