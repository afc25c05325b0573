// The workbook writer: what it writes is what an independent reader finds
// (values, bold, size, number formats, widths, sheet names); a save that fails,
// wherever it fails, leaves an existing file of the target name as it was and
// no scratch file behind; a replaced file keeps its permissions; a workbook
// written under a comma locale holds the same bytes as under the C locale.
#include "LectureClasseur.h"
#include "classeur/ClasseurXlsx.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

namespace {

// A file that cannot be opened reads as empty, so a comparison with known non-empty bytes fails if
// the file has vanished.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper only, and the calling test goes on with the failure
// recorded. The bytes are flushed when f is destroyed at the end, so callers can save over the
// file straight away.
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Hidden entries are included so that a scratch file with a leading dot would show up, and sorting
// by name lets two listings be compared directly.
QStringList entrees(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The same few numbers, a width and a font size, gathered and saved at once
// or written row after row (each row is formatted as the next one starts).
ResultatEnregistrement ecrireChiffres(const QString& chemin, bool continu) {
    // The size 10.5 and the fractional cell values matter: a whole number would look the same with
    // a comma or a point as decimal separator.
    const StyleCellule titre{.gras = true, .taillePolice = 10.5, .formatNombre = {}};
    const StyleCellule milliemes{.gras = false, .taillePolice = 0, .formatNombre = "#,##0.000"};
    if (continu) {
        // Takes its target path at construction, and the cells are given in row order, 0, 1, 1, 2.
        // Both branches must write the same content, because the caller checks the same cells
        // whichever one ran.
        ClasseurXlsxContinu classeur(chemin);
        classeur.largeurColonne(0, 15);
        classeur.ecrireTexte(0, 0, "Litres", titre);
        classeur.ecrireNombre(1, 0, 58.36);
        classeur.ecrireNombre(1, 1, 1.459, milliemes);
        classeur.ecrireNombre(2, 0, 12345.5);
        return classeur.enregistrer();
    }
    ClasseurXlsx classeur;
    FeuilleXlsx& f = classeur.ajouterFeuille();
    f.largeurColonne(0, 15);
    f.ecrireTexte(0, 0, "Litres", titre);
    f.ecrireNombre(1, 0, 58.36);
    f.ecrireNombre(1, 1, 1.459, milliemes);
    f.ecrireNombre(2, 0, 12345.5);
    return classeur.enregistrer(chemin);
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data runs before its namesake
// and supplies rows, and the test then runs once per row, with QFETCH picking the columns by name.
class TestClasseurXlsx : public QObject {
    Q_OBJECT
private slots:
    void relu();
    void formatDeDate_data();
    void formatDeDate();
    void echecLaisseAncienFichier_data();
    void echecLaisseAncienFichier();
    void remplaceEnGardantSesDroits();
    void fichierProtegeRefuse();
    void memesOctetsSousVirgule_data();
    void memesOctetsSousVirgule();
};

// Rows and columns are counted from 0 when writing, while the reader answers with spreadsheet
// references, so (1, 2) comes back as C2 and (2, 0) as A3.
void TestClasseurXlsx::relu() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("relu.xlsx");
    ClasseurXlsx classeur;
    FeuilleXlsx& f = classeur.ajouterFeuille("Relevés");
    f.ecrireTexte(0, 0, "Véhicule 12 – été", {.gras = true, .taillePolice = 14, .formatNombre = {}});
    f.ecrireTexte(1, 0, "Date", {.gras = true, .taillePolice = 0, .formatNombre = {}});
    f.ecrireNombre(1, 1, 12345.5);
    f.ecrireNombre(1, 2, -3.25, {.formatNombre = "#,##0.00"});
    f.ecrireDate(2, 0, QDate(2024, 2, 29));
    f.ecrireDate(2, 1, QDate(2026, 12, 13), {.formatNombre = "dd/mm/yyyy"});
    f.ecrireDate(2, 2, QDate()); // no date: an empty cell
    f.largeurColonne(0, 15);
    f.largeurColonne(3, 48);
    // Left unnamed on purpose: the second sheet must come back as "Sheet2", while the reader takes
    // cells from the first sheet only.
    classeur.ajouterFeuille();
    const ResultatEnregistrement r = classeur.enregistrer(chemin);
    QVERIFY2(r.reussi(), qPrintable(r.detail));

    const ClasseurLu lu = LireClasseurXlsx(chemin);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.feuilles, QStringList({"Relevés", "Sheet2"}));
    // QVariant built from a literal holds a QString decoded from UTF-8, so the accents and the
    // dash are checked as characters.
    QCOMPARE(lu.cellules.value("A1").valeur, QVariant("Véhicule 12 – été"));
    QVERIFY(lu.cellules.value("A1").gras);
    QCOMPARE(lu.cellules.value("A1").taille, 14.0);
    QVERIFY(lu.cellules.value("A2").gras);
    QCOMPARE(lu.cellules.value("B2").valeur, QVariant(12345.5));
    QVERIFY(!lu.cellules.value("B2").gras);
    QCOMPARE(lu.cellules.value("C2").valeur, QVariant(-3.25));
    QCOMPARE(lu.cellules.value("C2").format, "#,##0.00");
    QCOMPARE(lu.cellules.value("A3").valeur, QVariant(QDate(2024, 2, 29)));
    // This date was written without a style, so the format found here is the writer's default.
    QCOMPARE(lu.cellules.value("A3").format, "yyyy-mm-dd");
    QCOMPARE(lu.cellules.value("B3").valeur, QVariant(QDate(2026, 12, 13)));
    QCOMPARE(lu.cellules.value("B3").format, "dd/mm/yyyy");
    QVERIFY(!lu.cellules.contains("C3"));
    // The six are A1, A2, B2, C2, A3 and B3. The count catches a stray cell that the lookups above
    // would miss.
    QCOMPARE(lu.cellules.size(), 6);
    // The program stores a width with the padding of its font.
    QVERIFY(lu.largeurs.value("A") >= 15 && lu.largeurs.value("A") < 16);
    // Column index 3 is D. The range leaves room for the padding, which adds less than one unit to
    // the requested 48.
    QVERIFY(lu.largeurs.value("D") >= 48 && lu.largeurs.value("D") < 49);
    QCOMPARE(entrees(dossier.path()), QStringList{"relu.xlsx"});
}

void TestClasseurXlsx::formatDeDate_data() {
    // A Qt "M" left as it is would be minutes in the spreadsheet.
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("classeur");
    QTest::newRow("day first") << "dd/MM/yyyy"
                               << "dd/mm/yyyy";
    QTest::newRow("month first, short") << "M/d/yyyy"
                                        << "m/d/yyyy";
    QTest::newRow("dots") << "d.M.yyyy"
                          << "d.m.yyyy";
    QTest::newRow("month names") << "dd MMM yyyy"
                                 << "dd mmm yyyy";
    // Qt quotes literal words with single quotes, the spreadsheet with double quotes. Letters
    // inside them must stay as they are, so the d of "de" is not taken for a day.
    QTest::newRow("quoted words") << "d 'de' MMMM 'de' yyyy"
                                  << "d \"de\" mmmm \"de\" yyyy";
    // Inside a Qt quoted run, two single quotes stand for one apostrophe: 'l''an' means l'an,
    // which needs no doubling once it sits between double quotes.
    QTest::newRow("a quote inside words") << "yyyy 'l''an'"
                                          << "yyyy \"l'an\"";
}

void TestClasseurXlsx::formatDeDate() {
    QFETCH(QString, qt);
    QFETCH(QString, classeur);
    QCOMPARE(FormatClasseurDeDate(qt), classeur);
}

void TestClasseurXlsx::echecLaisseAncienFichier_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("sheet name the program refuses") << "feuille";
    QTest::newRow("cell past the last row") << "ligne";
    QTest::newRow("target is a folder") << "dossier";
}

// Each row breaks the save in a different way, then the same checks apply: a failure with a
// reason, an unchanged folder listing and the old bytes intact.
void TestClasseurXlsx::echecLaisseAncienFichier() {
    QFETCH(QString, cas);
    QTemporaryDir dossier;
    QString chemin = dossier.filePath("historique.xlsx");
    ClasseurXlsx classeur;
    // A slash is not allowed in a sheet name. The other cases get the default name, so that only
    // their own fault can stop the save.
    FeuilleXlsx& f = classeur.ajouterFeuille(cas == "feuille" ? "a/b" : QString());
    f.ecrireTexte(0, 0, "nouveau");
    // A sheet has 1048576 rows, so the last valid index is 1048575 and this one is the first
    // beyond it.
    if (cas == "ligne") f.ecrireNombre(1048576, 0, 1);
    // The old file is placed inside a folder that bears the target name. The path points at that
    // inner file while it is written, then goes back to the folder for the save.
    if (cas == "dossier") {
        QVERIFY(QDir(dossier.path()).mkdir("historique.xlsx"));
        chemin = dossier.filePath("historique.xlsx/ancien");
    }
    ecrire(chemin, "ancien classeur");
    // Taken after the old file is in place and before the save, so any extra entry later on comes
    // from the save itself.
    const QStringList avant = entrees(dossier.path());
    if (cas == "dossier") chemin = dossier.filePath("historique.xlsx");

    const ResultatEnregistrement r = classeur.enregistrer(chemin);
    QCOMPARE(r.issue, ResultatEnregistrement::Issue::Echec);
    QVERIFY(!r.detail.isEmpty());
    QCOMPARE(entrees(dossier.path()), avant);
    const QString ancien = cas == "dossier" ? dossier.filePath("historique.xlsx/ancien") : chemin;
    QCOMPARE(contenu(ancien), QByteArray("ancien classeur"));
}

void TestClasseurXlsx::remplaceEnGardantSesDroits() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("partage.xlsx");
    ecrire(chemin, "ancien classeur");
    // Amounts to 0640, which differs from the usual 0644 of a new file and the 0600 of a temporary
    // one, so the match below cannot come about by default. The User flags are there because
    // QFile::permissions also reports the current user's rights, and the exact comparison would
    // fail without them.
    const auto droits =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(QFile::setPermissions(chemin, droits));
    ClasseurXlsx classeur;
    classeur.ajouterFeuille().ecrireNombre(0, 0, 42);
    QVERIFY(classeur.enregistrer(chemin).reussi());
    const ClasseurLu lu = LireClasseurXlsx(chemin);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.cellules.value("A1").valeur, QVariant(42.0));
    QCOMPARE(QFile::permissions(chemin), droits);
    QCOMPARE(entrees(dossier.path()), QStringList{"partage.xlsx"});
}

// On Unix, replacing a file by renaming needs write access to the folder only, which is granted
// here. The refusal must therefore come from the file's own read-only mode, and it is expected as
// AccesRefuse, not as the general Echec.
void TestClasseurXlsx::fichierProtegeRefuse() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("protege.xlsx");
    ecrire(chemin, "ancien classeur");
    QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadUser));
    ClasseurXlsx classeur;
    classeur.ajouterFeuille().ecrireNombre(0, 0, 42);
    QCOMPARE(classeur.enregistrer(chemin).issue, ResultatEnregistrement::Issue::AccesRefuse);
    QCOMPARE(contenu(chemin), QByteArray("ancien classeur"));
    QCOMPARE(entrees(dossier.path()), QStringList{"protege.xlsx"});
}

void TestClasseurXlsx::memesOctetsSousVirgule_data() {
    QTest::addColumn<bool>("continu");
    QTest::newRow("gathered, saved at once") << false;
    QTest::newRow("row after row") << true;
}

// The process's locale is set here as a caller that skips the program's
// start-up may leave it: every category under fr_FR, then under C.
void TestClasseurXlsx::memesOctetsSousVirgule() {
    QFETCH(bool, continu);
    // The string returned by setlocale may be overwritten by the next call, so it is copied into a
    // QByteArray first.
    const QByteArray avant = std::setlocale(LC_ALL, nullptr);
    // Restores the locale on every way out, including QSKIP and a failed check, so later tests are
    // not affected. Being declared after avant, it runs before that copy is destroyed.
    const auto retablir = qScopeGuard([&] { std::setlocale(LC_ALL, avant.constData()); });
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        QSKIP("the locale fr_FR.UTF-8 is not on this machine (scripts/install-deps --tests makes it)");
    // Without a comma in force, the two files would match whatever the writer did, and the test
    // would prove nothing.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    QTemporaryDir dossier;
    const QString sousFr = dossier.filePath("fr.xlsx");
    const QString sousC = dossier.filePath("c.xlsx");
    ResultatEnregistrement r = ecrireChiffres(sousFr, continu);
    QVERIFY2(r.reussi(), qPrintable(r.detail));
    // The caller's locale is as it was.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    QVERIFY(std::setlocale(LC_ALL, "C"));
    r = ecrireChiffres(sousC, continu);
    QVERIFY2(r.reussi(), qPrintable(r.detail));

    // Cells, widths and margins in the sheet, font sizes in the styles.
    for (const QString partie : {"xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
        QString erreur;
        const QByteArray attendu = LirePartieClasseur(sousC, partie, &erreur);
        // A failed read gives an empty array, and two failed reads would compare equal, so the
        // reference must be shown to hold something first.
        QVERIFY2(!attendu.isEmpty(), qPrintable(erreur));
        // Element by element, so that a failure shows where they part.
        QCOMPARE(LirePartieClasseur(sousFr, partie).split('<'), attendu.split('<'));
    }
    // Equal bytes would also result if both files were wrong in the same way, so the one written
    // under the comma locale is read back for its values too.
    const ClasseurLu lu = LireClasseurXlsx(sousFr);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.cellules.value("A2").valeur, QVariant(58.36));
    QCOMPARE(lu.cellules.value("B2").valeur, QVariant(1.459));
    QCOMPARE(lu.cellules.value("A3").valeur, QVariant(12345.5));
    QCOMPARE(lu.cellules.value("A1").taille, 10.5);
    QVERIFY(lu.largeurs.value("A") >= 15 && lu.largeurs.value("A") < 16);
}

// The generated main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestClasseurXlsx)
#include "TestClasseurXlsx.moc"
