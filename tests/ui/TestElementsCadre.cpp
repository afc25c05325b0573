// The framework's building blocks that need no database: texts applied by object name,
// row colours, multi-block selection with the mouse, the nullable date, the check box
// whose text wraps, a window asked for again that goes while it reads.
#include "settings/Catalogue.h"
#include "ui/CaseRetourLigne.h"
#include "ui/CouleursGrille.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/RetourFenetre.h"
#include "ui/TextesFenetre.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each row sets up one rule that textesParNomObjet_data checks. A "-" leaves the text already on
// the widget, an empty cell gives an empty text, and a language without a column here (LA2, XYZ)
// changes nothing. Cmd_Enreg has a text in every language, yet its button is expected to stay
// empty, because it belongs to a dialog and not to the window being translated.
const char* const tsv = "key\tdesign\tFRA\tANG\tESP\tSER\tALB\tVIE\n"
                        "Frm_Essai.caption\tEssai\tEssai FR\tTrial\t-\t-\t-\t-\n"
                        "Cmd_Ajouter.caption\tAjouter\tAjouter\tAdd\tAñadir\tDodaj\tShto\tCong them\n"
                        "Cmd_Ajouter.tooltip\tNouveau\tNouveau relevé\tNew reading\t\t\t\t\n"
                        "FrameRech.caption\tRecherche\tRecherche\tSearch\tBuscar\tTrazi\tKërkoni\tTim kiem\n"
                        "Lbl_Rech.caption\tNuméro :\tNuméro :\t-\tNo. :\tBroj :\tNumri :\tSo :\n"
                        "Cmd_Enreg.caption\tEnregistrer\tEnregistrer\tSave\tGuardar\tSacuvaj\tRuaj\tLuu\n";

// The window comes first because the initialisers of the other members take its address as their
// parent. The children are deleted with it, so the struct needs no destructor.
struct FenetreEssai {
    QWidget fenetre;
    QPushButton* ajouter = new QPushButton(&fenetre);
    QGroupBox* cadre = new QGroupBox(&fenetre);
    QLabel* libelle = new QLabel(cadre);
    QDialog* dialogue = new QDialog(&fenetre); // a window opened from this one
    QPushButton* enreg = new QPushButton(dialogue);

    FenetreEssai() {
        fenetre.setObjectName("Frm_Essai");
        ajouter->setObjectName("Cmd_Ajouter");
        cadre->setObjectName("FrameRech");
        libelle->setObjectName("Lbl_Rech");
        enreg->setObjectName("Cmd_Enreg");
        // A text no language contains, so a label that was left alone can be told from one that
        // was set.
        libelle->setText("avant");
    }
    // Same order as the expected lists in textesParNomObjet_data; change both together.
    QStringList textes() const {
        return {fenetre.windowTitle(), ajouter->text(), ajouter->toolTip(),
                cadre->title(),        libelle->text(), enreg->text()};
    }
};

} // namespace

class TestElementsCadre : public QObject {
    Q_OBJECT
private slots:
    void textesParNomObjet_data();
    void textesParNomObjet();
    void couleursBGR_data();
    void couleursBGR();
    void couleurLigneEtCellule();
    void selectionEnPlusieursBlocs();
    void dateNullable();
    void dateSaisie_data();
    void dateSaisie();
    void caseRetourLigne();
    void redemandeeFermeeEnCours();
};

void TestElementsCadre::textesParNomObjet_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("attendus");
    // Columns: window title, button, button tip, frame, label, the dialog's button.
    QTest::newRow("design") << "" << QStringList{"Essai", "Ajouter", "Nouveau", "Recherche", "Numéro :", ""};
    QTest::newRow("English, '-' leaves the label")
        << "ANG" << QStringList{"Trial", "Add", "New reading", "Search", "avant", ""};
    // The title is "-" in Spanish, so it stays as the new window had it, empty.
    QTest::newRow("empty cell empties the tip")
        << "ESP" << QStringList{"", "Añadir", "", "Buscar", "No. :", ""};
    QTest::newRow("code trimmed") << " FRA " << QStringList{"Essai FR",  "Ajouter",  "Nouveau relevé",
                                                            "Recherche", "Numéro :", ""};
    QTest::newRow("LA2 sets nothing") << "LA2" << QStringList{"", "", "", "", "avant", ""};
    QTest::newRow("unknown code sets nothing") << "XYZ" << QStringList{"", "", "", "", "avant", ""};
}

void TestElementsCadre::textesParNomObjet() {
    QFETCH(QString, code);
    QFETCH(QStringList, attendus);
    const Catalogue catalogue = Catalogue::depuisTexte(QString::fromUtf8(tsv), "Frm_Essai");
    // A new window for each row, so that no text from an earlier language remains.
    FenetreEssai essai;
    AppliquerTextes(&essai.fenetre, catalogue, code);
    QCOMPARE(essai.textes(), attendus);
}

// Except for white, each colour has a different amount of red and blue, so swapping the two
// channels would fail: yellow (255, 255, 0) would come out as (0, 255, 255).
void TestElementsCadre::couleursBGR_data() {
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<QColor>("couleur");
    QTest::newRow("white") << quint32(CouleurGrille::Blanc) << QColor(255, 255, 255);
    QTest::newRow("yellow") << quint32(CouleurGrille::Jaune) << QColor(255, 255, 0);
    QTest::newRow("red") << quint32(CouleurGrille::Rouge) << QColor(255, 0, 0);
    QTest::newRow("light red") << quint32(CouleurGrille::RougeClair) << QColor(255, 128, 128);
    QTest::newRow("orange") << quint32(CouleurGrille::Orange) << QColor(255, 128, 0);
}

void TestElementsCadre::couleursBGR() {
    QFETCH(quint32, bgr);
    QFETCH(QColor, couleur);
    QCOMPARE(CouleurBGR(bgr), couleur);
}

void TestElementsCadre::couleurLigneEtCellule() {
    ModeleGrilleCode modele;
    modele.vider(3);
    modele.ajouterLigne({"12", "Camion", 5});
    modele.ajouterLigne({"13", "Auto", 6});
    const auto fond = [&](int l, int c) { return modele.data(modele.index(l, c), Qt::BackgroundRole); };

    modele.setCouleurLigne(0, CouleurGrille::Jaune);
    // The cell colour is set after the row's and wins in its own cell only: column 0 turns orange
    // while column 2 stays yellow.
    modele.setCouleurCellule(0, 0, CouleurGrille::Orange);
    QCOMPARE(fond(0, 0).value<QColor>(), QColor(255, 128, 0));
    QCOMPARE(fond(0, 2).value<QColor>(), QColor(255, 255, 0));
    // A row without a colour gives an invalid value, not white, which leaves the background to the
    // view.
    QVERIFY(!fond(1, 0).isValid());

    // A later row rule paints the whole row again.
    modele.setCouleurLigne(0, CouleurGrille::Rouge);
    QCOMPARE(fond(0, 0).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(modele.data(modele.index(1, 1), Qt::ToolTipRole).toString(), QString("Auto"));
    // The arguments are the column, then the value sought; the result is the row holding it, or -1
    // when no row does. Column 2 holds 5 and 6, so 6 is in row 1 and 7 is nowhere.
    QCOMPARE(modele.ligneDeValeur(2, 6), 1);
    QCOMPARE(modele.ligneDeValeur(2, 7), -1);
}

void TestElementsCadre::selectionEnPlusieursBlocs() {
    ModeleGrilleCode modele;
    modele.vider(2);
    for (int i = 0; i < 12; ++i)
        modele.ajouterLigne({QString::number(i), i});
    GrilleListe grille;
    grille.setModel(&modele);
    // Tall enough for row 10 to be on screen: the clicks below go to the centre of a row's visible
    // rectangle and would miss a row scrolled out of view.
    grille.resize(400, 600);
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));

    const auto cliquer = [&](int ligne, Qt::KeyboardModifiers touches) {
        const QRect r = grille.visualRect(modele.index(ligne, 0));
        QTest::mouseClick(grille.viewport(), Qt::LeftButton, touches, r.center());
    };
    cliquer(1, Qt::NoModifier);
    cliquer(3, Qt::ControlModifier);
    cliquer(6, Qt::ControlModifier);
    // Ctrl+Shift extends from the last row clicked, 6, up to 10 and keeps the blocks picked
    // before; Shift alone would drop rows 1 and 3.
    cliquer(10, Qt::ControlModifier | Qt::ShiftModifier);

    using Bloc = GrilleListe::Bloc;
    // Both ends of a block are included, so {6, 10} is five rows and a single row is {n, n}.
    QCOMPARE(grille.blocsSelectionnes(), (QList<Bloc>{{1, 1}, {3, 3}, {6, 10}}));
    QCOMPARE(grille.lignesSelectionnees(), (QList<int>{1, 3, 6, 7, 8, 9, 10}));
    QCOMPARE(grille.ligneActive(), 10);

    // Activating a row replaces the whole selection, and -1 clears it.
    grille.activerLigne(4);
    QCOMPARE(grille.blocsSelectionnes(), (QList<Bloc>{{4, 4}}));
    grille.activerLigne(-1);
    QVERIFY(grille.blocsSelectionnes().isEmpty());
}

void TestElementsCadre::dateNullable() {
    DateNullable date;
    QList<QDate> signales;
    // Records every change, whether it comes from setDate or from the box, for the check on order
    // and number below.
    connect(&date, &DateNullable::dateModifiee, this, [&](const QDate& d) { signales << d; });
    const QDate jour(2024, 2, 1);

    date.setDate(jour);
    QCOMPARE(date.date(), jour);
    QVERIFY(date.caseACocher()->isChecked());

    date.setDate(QDate());
    QVERIFY(date.date().isNull());
    QVERIFY(!date.editeur()->isEnabled());

    // Ticking the box again brings the last date back.
    date.caseACocher()->setChecked(true);
    QCOMPARE(date.date(), jour);
    // One signal for each of the three steps: the date set, the date emptied, the box ticked
    // again.
    QCOMPARE(signales, (QList<QDate>{jour, QDate(), jour}));

    // A picker without the box always holds a date.
    date.setAvecCase(false);
    date.setDate(QDate());
    // The null date is ignored and 1 February, held before, stays.
    QCOMPARE(date.date(), jour);
}

void TestElementsCadre::dateSaisie_data() {
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("attendue");
    const QDate nulle;
    QTest::newRow("day first, four-digit year") << "07/03/2025"
                                                << "dd/MM/yyyy" << QDate(2025, 3, 7);
    QTest::newRow("one-digit day and month") << "7/3/2025"
                                             << "dd/MM/yyyy" << QDate(2025, 3, 7);
    QTest::newRow("two-digit year, this century") << "7/3/25"
                                                  << "dd/MM/yyyy" << QDate(2025, 3, 7);
    QTest::newRow("two-digit year, last century") << "7/3/85"
                                                  << "dd/MM/yyyy" << QDate(1985, 3, 7);
    // The format decides the order of the fields: the same text read day first would be 3 July.
    QTest::newRow("month first") << "3/7/25"
                                 << "M/d/yyyy" << QDate(2025, 3, 7);
    QTest::newRow("year first") << "2025-03-07"
                                << "yyyy-MM-dd" << QDate(2025, 3, 7);
    // The separators typed need not be those of the format.
    QTest::newRow("other separators") << "07.03.2025"
                                      << "dd/MM/yyyy" << QDate(2025, 3, 7);
    // Without separators the digits are split by the format's field widths: 07, 03, 2025.
    QTest::newRow("digits only") << "07032025"
                                 << "dd/MM/yyyy" << QDate(2025, 3, 7);
    QTest::newRow("no year: this year") << "7/3"
                                        << "dd/MM/yyyy" << QDate(2026, 3, 7);
    QTest::newRow("month by name") << "7 mar 2025"
                                   << "d MMM yyyy" << QDate(2025, 3, 7);
    // A day the month lacks is refused, not carried over into March.
    QTest::newRow("no such day") << "31/02/2025"
                                 << "dd/MM/yyyy" << nulle;
    QTest::newRow("three-digit year") << "7/3/202"
                                      << "dd/MM/yyyy" << nulle;
    QTest::newRow("letters") << "abc"
                             << "dd/MM/yyyy" << nulle;
    QTest::newRow("too many fields") << "1/2/3/4"
                                     << "dd/MM/yyyy" << nulle;
}

void TestElementsCadre::dateSaisie() {
    QFETCH(QString, saisie);
    QFETCH(QString, format);
    QFETCH(QDate, attendue);
    // The dates passed in are fixed so that the results don't depend on the day the test runs:
    // "7/3" gives 2026, "25" gives 2025 and "85" gives 1985. The C locale fixes the month names in
    // the same way.
    QCOMPARE(LireDateSaisie(saisie, format, QLocale::c(), QDate(2026, 12, 14), QDate(2026, 12, 14)),
             attendue);
}

// Given less than its text's width, the box asks for the height of the
// lines its text then takes, and a click on the last line ticks it as one
// on the box does.
void TestElementsCadre::caseRetourLigne() {
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* c = new CaseRetourLigne;
    c->setText(QStringLiteral("Incl. id. explicite des fournisseurs"));
    disposition->addWidget(c);
    const int ligne = c->fontMetrics().height();
    // At its preferred width the text fits on one line, so the height stays under two lines.
    QVERIFY(c->heightForWidth(c->sizeHint().width()) < 2 * ligne);
    QVERIFY(c->minimumSizeHint().width() < c->sizeHint().width() / 2);
    // A little above the minimum width, narrow enough that the text must wrap.
    const int etroite = c->minimumSizeHint().width() + 4;
    QVERIFY(c->heightForWidth(etroite) >= 2 * ligne);

    // The left margin is counted twice, for the left and right sides, so that the layout gives the
    // box exactly the narrow width; the check on c->width() confirms it.
    fenetre.resize(etroite + 2 * disposition->contentsMargins().left(), 200);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(c->width(), etroite);
    QVERIFY(c->height() >= c->heightForWidth(c->width()));
    // The text is taken as centred in the box's height, so its bottom is at half the sum of the
    // two heights, and 4 pixels up lands in the last line. With a box 180 high and a text 60 high,
    // the bottom is at 120 and the click at 116.
    const QPoint derniereLigne(c->width() / 2, (c->height() + c->heightForWidth(c->width())) / 2 - 4);
    QTest::mouseClick(c, Qt::LeftButton, {}, derniereLigne);
    QVERIFY(c->isChecked());
    QTest::mouseClick(c, Qt::LeftButton, {}, derniereLigne);
    QVERIFY(!c->isChecked());
}

// A window asked for again (its menu entry while it is the active one) runs
// what it does on coming back; that may show a box, in whose event loop the
// window is closed and goes, its children with it. Nothing of it is touched
// afterwards: what a second registration left on it is not run, from freed
// memory or otherwise.
void TestElementsCadre::redemandeeFermeeEnCours() {
    QMdiArea aire;
    auto* contenu = new QWidget;
    // Becomes null by itself when the frame is destroyed, which is how the end of the test knows
    // the window has gone.
    QPointer<QMdiSubWindow> cadre = aire.addSubWindow(contenu);
    // Without this, close() would only hide the frame and the case would not arise.
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    aire.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aire));
    int premiere = 0;
    int seconde = 0;
    SurRetourFenetre(contenu, [&] {
        ++premiere;
        // The box: while the user reads it, the window is closed.
        QDialog boite;
        // Fires inside boite.exec(), whose event loop also carries out the deletion, while this
        // callback is still running.
        QTimer::singleShot(0, cadre.data(), [&cadre] { cadre->close(); });
        // Ends the box after the window has gone; without it exec() would never return.
        QTimer::singleShot(50, &boite, &QDialog::accept);
        boite.exec();
    });
    SurRetourFenetre(contenu, [&] { ++seconde; });
    // After this call contenu points to a deleted widget, as it was a child of the frame; only
    // cadre and the counters may be used.
    FenetreRedemandee(contenu);
    QCOMPARE(premiere, 1);
    // Proves the window really went during the box; otherwise the zero below would not show that
    // the second callback was skipped for that reason.
    QVERIFY(cadre.isNull());
    QCOMPARE(seconde, 0);
}

QTEST_MAIN(TestElementsCadre)
#include "TestElementsCadre.moc"
