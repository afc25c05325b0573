// Qt's own texts (the buttons of a question, the file dialog) follow the
// interface language: Qt's translation of that language where Debian ships
// one, else the desktop's language, else Qt's English. The desktop's locale is
// given by each case, never read from the machine. Qt's files come with the
// install step (qt6-translations-l10n): a missing one is a failure.
#include "app/Frm_Personnaliser.h"
#include "app/TraductionsQt.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "ui/BoiteMessagesQt.h"
#include "ui/TailleDialogueFichiers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

QString DossierQt() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// The texts of the buttons of the question the message service shows, read
// while it waits for an answer, and then answered No.
QStringList BoutonsQuestion() {
    QStringList textes;
    QTimer::singleShot(0, [&textes] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite) return;
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
            textes << (boite->button(b) ? boite->button(b)->text() : QString());
        boite->button(QMessageBox::No)->click();
    });
    Message question;
    question.texte = QStringLiteral("?");
    question.icone = IconeMessage::Question;
    question.boutons = BoutonsMessage::OuiNon;
    BoiteMessagesQt().montrer(question);
    return textes;
}

} // namespace

class TestTraductionsQt : public QObject {
    Q_OBJECT
private slots:
    // Each case starts from Qt's English.
    void init() { InstallerTraductionsQt(QStringLiteral("LA2"), QLocale::c()); }
    void cleanupTestCase() { init(); }

    void debianLesFournit() {
        for (const char* langue : {"fr", "en", "es"}) {
            const QString fichier = QDir(DossierQt()).filePath(QStringLiteral("qtbase_%1.qm").arg(langue));
            QVERIFY2(QFileInfo::exists(fichier),
                     qPrintable(fichier + " is missing: run scripts/install-deps"));
        }
    }

    void fichierParLangue_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QLocale>("bureau");
        QTest::addColumn<QString>("fichier"); // empty: none, Qt's English
        const QLocale c = QLocale::c();
        QTest::newRow("FRA on an English desktop") << "FRA" << QLocale("en_US") << "qtbase_fr.qm";
        QTest::newRow("ANG on a French desktop") << "ANG" << QLocale("fr_FR") << "qtbase_en.qm";
        QTest::newRow("ESP") << "ESP" << c << "qtbase_es.qm";
        QTest::newRow("SER: the Swiss French desktop's") << "SER" << QLocale("fr_CH") << "qtbase_fr.qm";
        QTest::newRow("SER on a Serbian desktop: English") << "SER" << QLocale("sr_RS") << "";
        QTest::newRow("ALB: the German desktop's") << "ALB" << QLocale("de_DE") << "qtbase_de.qm";
        QTest::newRow("ALB on an Albanian desktop: English") << "ALB" << QLocale("sq_AL") << "";
        QTest::newRow("VIE on a C desktop: English") << "VIE" << c << "";
        QTest::newRow("VIE on a Vietnamese desktop: English") << "VIE" << QLocale("vi_VN") << "";
        QTest::newRow("LA2: the desktop's") << "LA2" << QLocale("es_ES") << "qtbase_es.qm";
    }
    void fichierParLangue() {
        QFETCH(QString, code);
        QFETCH(QLocale, bureau);
        QFETCH(QString, fichier);
        const QString trouve = FichierTraductionsQt(code, bureau, DossierQt());
        QCOMPARE(QFileInfo(trouve).fileName(), fichier);
    }

    // The interface's Serbian is written in Latin letters: Qt's Latin
    // Serbian when there is one, never the Cyrillic file.
    void serbeEnLatin() {
        QTemporaryDir dossier;
        const auto creer = [&dossier](const char* nom) {
            QFile f(dossier.filePath(QString::fromLatin1(nom)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        creer("qtbase_sr.qm");
        QCOMPARE(FichierTraductionsQt("SER", QLocale::c(), dossier.path()), QString());
        creer("qtbase_sr@latin.qm");
        QCOMPARE(FichierTraductionsQt("SER", QLocale::c(), dossier.path()),
                 dossier.filePath("qtbase_sr@latin.qm"));
        creer("qtbase_sr_Latn.qm");
        QCOMPARE(FichierTraductionsQt("SER", QLocale::c(), dossier.path()),
                 dossier.filePath("qtbase_sr_Latn.qm"));
    }

    // The delete question and every other Yes/No question of the program.
    void boutonsDeLaQuestion_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QLocale>("bureau");
        QTest::addColumn<QStringList>("boutons");
        QTest::newRow("FRA") << "FRA" << QLocale::c() << QStringList{"&Oui", "&Non"};
        QTest::newRow("ESP") << "ESP" << QLocale("fr_FR") << QStringList{QString::fromUtf8("&Sí"), "&No"};
        QTest::newRow("ANG on a French desktop") << "ANG" << QLocale("fr_FR") << QStringList{"&Yes", "&No"};
        QTest::newRow("SER on a German desktop") << "SER" << QLocale("de_DE") << QStringList{"&Ja", "&Nein"};
        QTest::newRow("VIE on a C desktop") << "VIE" << QLocale::c() << QStringList{"&Yes", "&No"};
    }
    void boutonsDeLaQuestion() {
        QFETCH(QString, code);
        QFETCH(QLocale, bureau);
        QFETCH(QStringList, boutons);
        InstallerTraductionsQt(code, bureau);
        QCOMPARE(BoutonsQuestion(), boutons);
    }

    // The save dialog of the exports, Qt's own: its labels and buttons speak
    // French beside the catalogue's filter, and its column titles and places
    // are read whole.
    void dialogueFichiersEnFrancais() {
        QVERIFY(!InstallerTraductionsQt("FRA", QLocale::c()).isEmpty());
        QFileDialog dialogue;
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setNameFilter(QStringLiteral("Classeur Excel (*.xlsx)"));
        // As a state kept from an earlier use may leave them: narrow columns
        // and places.
        auto* vue = dialogue.findChild<QTreeView*>("treeView");
        for (int colonne = 0; colonne < vue->header()->count(); ++colonne)
            vue->header()->resizeSection(colonne, 30);
        dialogue.findChild<QSplitter*>("splitter")->setSizes({30, 600});
        AjusterDialogueFichiers(dialogue);
        dialogue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        // Each column title within the view, and each place within its list.
        const QHeaderView* entete = vue->header();
        for (int colonne = 0; colonne < entete->count(); ++colonne) {
            const QString titre = entete->model()->headerData(colonne, Qt::Horizontal).toString();
            QVERIFY2(entete->sectionSize(colonne) > entete->fontMetrics().horizontalAdvance(titre) &&
                         entete->sectionViewportPosition(colonne) + entete->sectionSize(colonne) <=
                             entete->viewport()->width(),
                     qPrintable(titre));
        }
        QCOMPARE(entete->model()->headerData(3, Qt::Horizontal).toString(),
                 QString::fromUtf8("Dernière modification"));
        const QListView* lieux = dialogue.findChild<QListView*>("sidebar");
        for (int ligne = 0; ligne < lieux->model()->rowCount(); ++ligne) {
            const QModelIndex lieu = lieux->model()->index(ligne, 0);
            QVERIFY2(lieux->sizeHintForIndex(lieu).width() <= lieux->viewport()->width(),
                     qPrintable(lieu.data().toString()));
        }
        QCOMPARE(dialogue.windowTitle(), QStringLiteral("Enregistrer sous"));
        QCOMPARE(dialogue.findChild<QLabel*>("lookInLabel")->text(), QStringLiteral("Voir dans :"));
        QCOMPARE(dialogue.findChild<QLabel*>("fileNameLabel")->text(), QStringLiteral("&Nom de fichier :"));
        QCOMPARE(dialogue.findChild<QLabel*>("fileTypeLabel")->text(), QStringLiteral("Fichiers de type :"));
        QStringList boutons;
        for (const QPushButton* b : dialogue.findChildren<QPushButton*>())
            boutons << b->text();
        QVERIFY2(boutons.contains("&Enregistrer") && boutons.contains("Annuler"),
                 qPrintable(boutons.join('|')));
    }

    // A language chosen under Options > Personalize reaches Qt's texts at once.
    void changementDeLangue() {
        QTemporaryDir dossier;
        MessagesScriptes messages;
        Contexte c;
        c.Messages = &messages;
        c.CheminApplication = dossier.path();
        c.CodeLangue = QStringLiteral("FRA");
        c.ConfigPosteCourant.CodeLangue = c.CodeLangue;
        InstallerTraductionsQt(c.CodeLangue, QLocale::c());
        QCOMPARE(BoutonsQuestion(), (QStringList{"&Oui", "&Non"}));
        Frm_Personnaliser f(c);
        const int espagnol = static_cast<int>(Frm_Personnaliser::CodesLangues().indexOf("ESP"));
        f.findChild<QRadioButton*>(QStringLiteral("Opt_Langue(%1)").arg(espagnol))->click();
        QVERIFY(f.enregistrer());
        QCOMPARE(c.CodeLangue, QStringLiteral("ESP"));
        QCOMPARE(BoutonsQuestion(), (QStringList{QString::fromUtf8("&Sí"), "&No"}));
    }
};

QTEST_MAIN(TestTraductionsQt)
#include "TestTraductionsQt.moc"
