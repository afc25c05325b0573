/*
 * Checks how marker files and the installation file decide the edition, branding, title and
 * passwords the program starts with. Tests write one-byte .cfg markers, or set flags straight in
 * an IndicateursEdition, then compare what the settings functions return. installationDeTest gives
 * every edition its own host, names and title, so an expected value such as "Firm EDN02" shows
 * which section was picked. Each test works in its own temporary folders, so no state passes from
 * one to the next. Files have to be closed before the code under test reads them.
 */
#include "settings/DonneesInstallation.h"
#include "settings/Edition.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// QVERIFY in a helper returns from the helper only: a failed open is recorded as a failure, but
// the calling test runs on to its next line. The file is closed, and so flushed, when f goes out
// of scope, which lets the caller read the folder straight away.
void marqueur(const QTemporaryDir& dossier, const QString& code, const QByteArray& contenu) {
    QFile f(dossier.filePath(code + ".cfg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Installation data with a host per edition, to see which one the chain picks.
DonneesInstallation installationDeTest(const QTemporaryDir& dossier) {
    QFile f(dossier.filePath(DonneesInstallation::nomFichier()));
    f.open(QIODevice::WriteOnly);
    QByteArray ini = "[Fabricant]\nHote=https://maker.test\nCourriel=help@maker.test\nNom=Quellon Soft\n"
                     "[Firebird]\nMotPasseDefaut=defaut\nMotPasseAlternatif=autre\n";
    for (int n = 1; n <= 15; ++n) {
        // The number is padded to two digits, so 1 gives "EDN01" and 15 gives "EDN15". That code
        // becomes the section name and part of every value in the section.
        const QByteArray code = QString("EDN%1").arg(n, 2, 10, QChar('0')).toLatin1();
        ini += "[" + code + "]\nHote=https://" + code + ".test\nSite=https://www." + code +
               ".test/\nCourriel=" + code + "@mail.test\nNom=Firm " + code + "\nPays=Land " + code +
               "\nTitre=Title " + code + "\n";
    }
    f.write(ini);
    // f is still in scope when charger opens the same path, so without this close the text could
    // still sit in the write buffer.
    f.close();
    return DonneesInstallation::charger(dossier.path());
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestEdition : public QObject {
    Q_OBJECT
private slots:
    void codesInReadingOrder() {
        const QStringList& codes = CodesIndicateurs();
        // The size and the three positions pin the list: a code added, removed or moved has to be
        // matched here. Index 12 is the thirteenth code.
        QCOMPARE(codes.size(), 28);
        QCOMPARE(codes.first(), QString("RentMod"));
        QCOMPARE(codes.at(12), QString("EDN16"));
        QCOMPARE(codes.last(), QString("UPDCHK"));
    }

    void markers_data() {
        QTest::addColumn<QByteArray>("contenu"); // "absent" = no file
        QTest::addColumn<bool>("actif");
        QTest::addColumn<bool>("fichierReste");
        QTest::newRow("absent") << QByteArray("absent") << false << false;
        // An empty array differs from "absent", so the file is created with zero bytes. It counts
        // as off and is gone after the read.
        QTest::newRow("empty") << QByteArray() << false << false;
        QTest::newRow("1") << QByteArray("1") << true << true;
        // The byte is compared as a mark, not read as a number: both '0' and '1' switch the option
        // on.
        QTest::newRow("0 turns it on too") << QByteArray("0") << true << true;
        QTest::newRow("10: first byte counts") << QByteArray("10") << true << true;
        QTest::newRow("1 then anything") << QByteArray("1\r\nsomething") << true << true;
        QTest::newRow("other byte") << QByteArray("x") << false << false;
        QTest::newRow("space then 1") << QByteArray(" 1") << false << false;
    }
    void markers() {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, actif);
        QFETCH(bool, fichierReste);
        QTemporaryDir dossier;
        if (contenu != "absent") marqueur(dossier, "OPT04", contenu);
        const IndicateursEdition ind = LireIndicateursEdition(dossier.path());
        QCOMPARE(ind.actif("OPT04"), actif);
        QCOMPARE(ind.valeur("OPT04"), QString(actif ? "1" : "0"));
        // Reading has a side effect: a marker that does not switch its option on is deleted from
        // the folder, while a valid one stays for the next start.
        QCOMPARE(QFile::exists(dossier.filePath("OPT04.cfg")), fichierReste);
        // One active code at most shows that OPT04 brings no other code on with it, unlike EDN14
        // in propagations.
        QCOMPARE(ind.codesActifs().size(), actif ? 1 : 0);
    }

    void noFolderNoFilesLeft() {
        QTemporaryDir dossier;
        // Reading a folder that does not exist gives no active code and must not create the
        // folder. The second read, in an existing empty folder, must not leave marker files behind
        // either.
        const IndicateursEdition ind = LireIndicateursEdition(dossier.filePath("intl"));
        QVERIFY(ind.codesActifs().isEmpty());
        QVERIFY(!QFileInfo::exists(dossier.filePath("intl")));
        const IndicateursEdition vide = LireIndicateursEdition(dossier.path());
        QVERIFY(vide.codesActifs().isEmpty());
        QVERIFY(QDir(dossier.path()).entryList(QDir::Files).isEmpty());
    }

    void propagations() {
        QTemporaryDir dossier;
        marqueur(dossier, "EDN14", "1");
        // Only the EDN14 marker exists, so RentMod can be active only because reading EDN14 sets
        // it.
        QVERIFY(LireIndicateursEdition(dossier.path()).actif("RentMod"));

        // EDN16 sets EDN09 after the branding chain: title and formatting, not the branding.
        QTemporaryDir app;
        QDir(app.path()).mkdir("intl");
        QFile(app.filePath("intl/EDN16.cfg")).open(QIODevice::WriteOnly);
        QFile f(app.filePath("intl/EDN16.cfg"));
        f.open(QIODevice::WriteOnly);
        f.write("1");
        // The marker has to reach the disk before AppliquerEdition reads it, because an empty
        // marker counts as off.
        f.close();
        Contexte c;
        // Markers are looked for in the intl folder under this path, while the installation file
        // sits directly in it.
        c.CheminApplication = app.path();
        const DonneesInstallation installation = installationDeTest(app);
        AppliquerEdition(c, installation);
        QVERIFY(c.indicateur("EDN09"));
        QCOMPARE(c.Coordonnees.NomDistributeur, QString("Quellon Soft"));
        // With no edition the title for SER is "Kelvaro" (see title_data), so "Rovantis" here
        // proves that EDN09 was on when the title was worked out.
        QCOMPARE(CalculerTitreApplication("SER", c.Indicateurs, installation), QString("Rovantis"));
        QVERIFY(c.reglagesNombres().SansDecimales);
    }

    void brandingChain_data() {
        QTest::addColumn<QStringList>("editions");
        QTest::addColumn<QStringList>(
            "attendu"); // AideFR, AideAN, SupportFR, SupportAN, Installateur, Courriel, Nom, Pays
        // With no edition every link is built on the Hote of [Fabricant]. The country is empty
        // because that section has no Pays key.
        QTest::newRow("default") << QStringList{}
                                 << QStringList{"https://maker.test/RVX/Help/HTML_FR/application.htm",
                                                "https://maker.test/RVX/Help/HTML_AN/application.htm",
                                                "https://maker.test/fr/support.html",
                                                "https://maker.test/support.html",
                                                "https://maker.test/DebugFirebird.exe",
                                                "help@maker.test",
                                                "Quellon Soft",
                                                ""};
        // A mixed case: both support links come from the edition's Site, while help and the
        // installer stay on the maker's host.
        QTest::newRow("EDN01") << QStringList{"EDN01"}
                               << QStringList{"https://maker.test/RVX/Help/HTML_FR/application.htm",
                                              "https://maker.test/RVX/Help/HTML_AN/application.htm",
                                              "https://www.EDN01.test/",
                                              "https://www.EDN01.test/",
                                              "https://maker.test/DebugFirebird.exe",
                                              "EDN01@mail.test",
                                              "Firm EDN01",
                                              "Land EDN01"};
        // EDN05 is set first and EDN02 still wins, so the rank in the chain decides and not the
        // order in which flags are set. All links use Hote here, none uses Site.
        QTest::newRow("EDN02 before EDN05")
            << QStringList{"EDN05", "EDN02"}
            << QStringList{"https://EDN02.test/RVX/Help/HTML_FR/application.htm",
                           "https://EDN02.test/RVX/Help/HTML_AN/application.htm",
                           "https://EDN02.test/rvx_contact.html",
                           "https://EDN02.test/rvx_contact.html",
                           "https://EDN02.test/DebugFirebird.exe",
                           "EDN02@mail.test",
                           "Firm EDN02",
                           "Land EDN02"};
        // Help uses the edition's Hote, but support and the installer both lead to its Site.
        QTest::newRow("EDN06") << QStringList{"EDN06"}
                               << QStringList{"https://EDN06.test/RVX/Help/HTML_FR/application.htm",
                                              "https://EDN06.test/RVX/Help/HTML_AN/application.htm",
                                              "https://www.EDN06.test/",
                                              "https://www.EDN06.test/",
                                              "https://www.EDN06.test/",
                                              "EDN06@mail.test",
                                              "Firm EDN06",
                                              "Land EDN06"};
        // Help and support links are blank on purpose, yet the installer link keeps the maker's
        // host.
        QTest::newRow("EDN07") << QStringList{"EDN07"} << QStringList{"",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "https://maker.test/DebugFirebird.exe",
                                                                      "EDN07@mail.test",
                                                                      "Firm EDN07",
                                                                      "Land EDN07"};
        // EDN12 comes before EDN15 in the chain, and it blanks all five links while keeping its
        // own mail, name and country.
        QTest::newRow("EDN12") << QStringList{"EDN12", "EDN15"}
                               << QStringList{"",           "",          "", "", "", "EDN12@mail.test",
                                              "Firm EDN12", "Land EDN12"};
    }
    void brandingChain() {
        QFETCH(QStringList, editions);
        QFETCH(QStringList, attendu);
        QTemporaryDir dossier;
        IndicateursEdition ind;
        for (const QString& e : editions)
            ind.fixer(e, true);
        const CoordonneesDistributeur c = ChoisirCoordonnees(ind, installationDeTest(dossier));
        // The fields must stay in the order listed beside the "attendu" column. The extra
        // parentheses are needed because the preprocessor would otherwise split the braced list at
        // its commas and see too many macro arguments.
        QCOMPARE((QStringList{c.AideFR, c.AideAN, c.SupportFR, c.SupportAN, c.InstallateurServeur,
                              c.CourrielSupport, c.NomDistributeur, c.PaysDistributeur}),
                 attendu);
    }

    void startupWords() {
        QTemporaryDir app;
        QDir(app.path()).mkdir("intl");
        // Three markers are set together, so the test checks their joint effect on the words and
        // the password. Each file is closed at the end of its turn of the loop, before
        // AppliquerEdition runs.
        for (const char* code : {"OPT03", "OPT05", "EDN13"}) {
            QFile f(app.filePath(QString("intl/%1.cfg").arg(code)));
            f.open(QIODevice::WriteOnly);
            f.write("1");
        }
        Contexte c;
        c.CheminApplication = app.path();
        AppliquerEdition(c, installationDeTest(app));
        QCOMPARE(c.MotConducteur, QString("Client"));
        QCOMPARE(c.LibelleClasse, QString("Driver's alert #"));
        QCOMPARE(c.LibelleClasseRech, QString("Driver's alert # :"));
        QCOMPARE(c.MotPasseSYSDBA, QString("autre"));

        // The same call on a folder without markers gives the defaults, which proves that the
        // values above come from the markers. The password moves from MotPasseAlternatif back to
        // MotPasseDefaut.
        Contexte sans;
        QTemporaryDir vide;
        sans.CheminApplication = vide.path();
        AppliquerEdition(sans, installationDeTest(vide));
        QCOMPARE(sans.MotConducteur, QString("Conducteur"));
        QCOMPARE(sans.LibelleClasse, QString("Class"));
        QCOMPARE(sans.LibelleClasseRech, QString("Class :"));
        QCOMPARE(sans.MotPasseSYSDBA, QString("defaut"));
    }

    void title_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("editions");
        QTest::addColumn<QString>("titre");
        for (const char* code : {"FRA", "ANG", "ESP", "ALB", "VIE"})
            QTest::newRow(code) << QString(code) << QStringList{} << "Rovantis";
        QTest::newRow("SER") << "SER" << QStringList{} << "Kelvaro";
        // LA2 and unrecognised codes get an empty title, not a fallback one.
        QTest::newRow("LA2") << "LA2" << QStringList{} << "";
        QTest::newRow("damaged code") << "XYZ" << QStringList{} << "";
        // Spaces around the code are ignored, so "FRA " is treated as "FRA".
        QTest::newRow("padded code") << "FRA " << QStringList{} << "Rovantis";
        // EDN09 sets the title whatever the language, even for LA2, which has none of its own.
        QTest::newRow("EDN09 on LA2") << "LA2" << QStringList{"EDN09"} << "Rovantis";
        QTest::newRow("EDN13") << "ANG" << QStringList{"EDN13"} << "Title EDN13";
        // Three editions compete and EDN11 wins although it is set last. Its title is taken from
        // Nom, where EDN13 takes its own from Titre.
        QTest::newRow("EDN11 wins over EDN13")
            << "ANG" << QStringList{"EDN09", "EDN13", "EDN11"} << "Firm EDN11";
    }
    void title() {
        QFETCH(QString, code);
        QFETCH(QStringList, editions);
        QFETCH(QString, titre);
        QTemporaryDir dossier;
        IndicateursEdition ind;
        for (const QString& e : editions)
            ind.fixer(e, true);
        QCOMPARE(CalculerTitreApplication(code, ind, installationDeTest(dossier)), titre);
    }

    void installationFile() {
        QTemporaryDir dossier;
        // The folder is empty, so this call has to supply the built-in values and also create the
        // file checked below.
        const DonneesInstallation d = DonneesInstallation::charger(dossier.path());
        // Built-in values are used and written beside the program, for its owner only.
        QCOMPARE(d.motPasseDefaut(), QString("quorvanb"));
        QCOMPARE(d.motPasseAlternatif(), QString("lomvadriquen"));
        const QString chemin = dossier.filePath(DonneesInstallation::nomFichier());
        QVERIFY(QFile::exists(chemin));
        // The mask keeps just the read bits of the group and of others, and comparing with an
        // empty set requires both to be off.
        QCOMPARE(QFile::permissions(chemin) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(d.valeur("Fabricant", "Nom"), QString("Quellon Soft"));
    }

    // A copy that others may read or write, put there by hand or left by an
    // older version, is narrowed to its owner before it is read.
    void existingInstallationFileNarrowed_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("readable by everyone") << 0644;
        QTest::newRow("writable by the group") << 0660;
        QTest::newRow("open to all") << 0777;
        QTest::newRow("already its owner's") << 0600;
    }
    void existingInstallationFileNarrowed() {
        QFETCH(int, mode);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(DonneesInstallation::nomFichier());
        {
            // The inner block closes the file before its mode is changed and before charger reads
            // it.
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Firebird]\nMotPasseDefaut=local\n");
        }
        // The mode is set explicitly because the one a new file gets depends on the umask of the
        // process running the test.
        QVERIFY(::chmod(QFile::encodeName(chemin).constData(), static_cast<mode_t>(mode)) == 0);
        QString refus;
        const DonneesInstallation d = DonneesInstallation::charger(dossier.path(), &refus);
        // Narrowing the file is not a refusal: the message stays empty and the local password is
        // used.
        QVERIFY(refus.isEmpty());
        QCOMPARE(d.motPasseDefaut(), QString("local"));
        QCOMPARE(d.motPasseAlternatif(), QString("lomvadriquen")); // the built-in value fills the gap
        struct stat etat {};
        QVERIFY(::stat(QFile::encodeName(chemin).constData(), &etat) == 0);
        // The owner's bits are kept and all others cleared: 0644 and 0660 become 0600, 0777
        // becomes 0700, and 0600 does not change.
        QCOMPARE(static_cast<int>(etat.st_mode & 0777), mode & 0700);
    }
};

// No window is needed, so the test runs without a display. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestEdition)
#include "TestEdition.moc"
