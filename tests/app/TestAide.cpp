/*
 * Tests how help, problem reporting and the About dialog choose their addresses, texts and titles
 * from two inputs: the coordinates of the edition (the maker's own or a distributor's) and the
 * three-letter language code. Most tests build a Banc, which joins a context, a temporary program
 * folder, a message recorder and a URL opener that launches nothing. They then call OuvrirAide,
 * SignalerProbleme or Frm_About and compare what was opened, said or displayed. Since the opener
 * and the messages only record, a test can also make opening fail and read the box that follows.
 */
#include "FauxServices.h"
#include "app/Aide.h"
#include "app/Frm_About.h"
#include "core/Contexte.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The maker's coordinates. The four addresses all differ, so a row that picks the wrong language
// or mixes help with support fails. PaysDistributeur stays unset, which shows in the Serbian
// notice of the About dialog.
CoordonneesDistributeur Fabricant() {
    CoordonneesDistributeur c;
    c.AideFR = QStringLiteral("https://maker.test/RVX/Help/HTML_FR/application.htm");
    c.AideAN = QStringLiteral("https://maker.test/RVX/Help/HTML_AN/application.htm");
    c.SupportFR = QStringLiteral("https://maker.test/fr/support.html");
    c.SupportAN = QStringLiteral("https://maker.test/support.html");
    c.CourrielSupport = QStringLiteral("help@maker.test");
    c.NomDistributeur = QStringLiteral("Quellon Soft");
    return c;
}

// An edition with its own help pages (as EDN02) or with none (as EDN04).
CoordonneesDistributeur Distributeur(bool avecPages) {
    // SupportFR and SupportAN stay empty in both variants: a distributor is reached through
    // CourrielSupport.
    CoordonneesDistributeur c;
    if (avecPages) {
        c.AideFR = QStringLiteral("https://firm.test/RVX/Help/HTML_FR/application.htm");
        c.AideAN = QStringLiteral("https://firm.test/RVX/Help/HTML_AN/application.htm");
    }
    c.CourrielSupport = QStringLiteral("support@firm.test");
    // The spaces around the name and the country are deliberate input: the About notices expect
    // them trimmed, as in "Distributed in Serbia by Firm Ltd".
    c.NomDistributeur = QStringLiteral(" Firm Ltd ");
    c.PaysDistributeur = QStringLiteral(" Serbia ");
    return c;
}

// Everything one case needs, rebuilt for each row so that nothing recorded carries over. The
// context holds a pointer to the bench's own `messages`, so it must not be used once the bench is
// gone. The opener is not part of the context: each call receives it separately.
struct Banc {
    QTemporaryDir dossier;
    Contexte contexte;
    MessagesScriptes messages;
    OuvreurEnregistreur ouvreur;

    Banc(const QString& code, const CoordonneesDistributeur& coordonnees) {
        // The program folder is an empty temporary one, so a help file exists only if the test
        // installs it; the folder is deleted with the bench.
        contexte.CheminApplication = dossier.path();
        contexte.CodeLangue = code;
        contexte.TitreApplication = QStringLiteral("Rovantis");
        contexte.Coordonnees = coordonnees;
        contexte.Messages = &messages;
    }
    // Creates an empty file: the tests need it to exist under the right name, not to hold help. A
    // QVERIFY that fails here records the failure but leaves only this helper, so the calling test
    // carries on.
    void installerAide(const QString& nom) {
        QFile f(dossier.filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
};

// Finds the label by its object name at any depth of the dialog. The name must match exactly:
// findChild gives null otherwise, and the result is dereferenced unchecked.
QString Texte(const Frm_About& about, const char* nom) {
    return about.findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// _data. A QFETCH must repeat the column's name and type exactly, or the row fails when it runs.
class TestAide : public QObject {
    Q_OBJECT
private slots:
    void addressesByBrandingAndLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("aide");
        QTest::addColumn<QString>("support");
        QTest::addColumn<QString>("fichier");
        const CoordonneesDistributeur c = Fabricant();
        QTest::newRow("FRA") << "FRA" << c.AideFR << c.SupportFR << "Aide Rovantis.chm";
        QTest::newRow("ANG") << "ANG" << c.AideAN << c.SupportAN << "Rovantis Help.chm";
        // Serbian shares the non-French pages but has a help file of its own, so page and file are
        // chosen separately.
        QTest::newRow("SER uses the other pages") << "SER" << c.AideAN << c.SupportAN << "Kelvaro Pomoc.chm";
        QTest::newRow("ESP") << "ESP" << c.AideAN << c.SupportAN << "Rovantis Help.chm";
        QTest::newRow("ALB") << "ALB" << c.AideAN << c.SupportAN << "Rovantis Help.chm";
        QTest::newRow("VIE") << "VIE" << c.AideAN << c.SupportAN << "Rovantis Help.chm";
        // LA2 gives empty strings just as an unknown code does: there is no fallback to English
        // here.
        QTest::newRow("LA2") << "LA2" << QString() << QString() << QString();
        QTest::newRow("unknown") << "XYZ" << QString() << QString() << QString();
    }
    void addressesByBrandingAndLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, aide);
        QFETCH(QString, support);
        QFETCH(QString, fichier);
        QCOMPARE(AdresseAide(Fabricant(), code), aide);
        QCOMPARE(AdresseSupport(Fabricant(), code), support);
        QCOMPARE(FichierAide(code), fichier);
        // These two checks do not depend on the row. An edition without help pages must still
        // count as a distributor's, so missing pages alone do not make it the maker's.
        QVERIFY(!EditionDistributeur(Fabricant()));
        QVERIFY(EditionDistributeur(Distributeur(false)));
    }

    void helpOpens_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("distributeur");
        QTest::addColumn<QString>("fichierInstalle");
        QTest::addColumn<QString>("ouvert"); // "file:NAME" for a file of the program folder
        // The French file is installed here and the page is still expected: the maker's edition
        // goes to its page even when a local file is present.
        QTest::newRow("maker, FRA: French page")
            << "FRA" << false << "Aide Rovantis.chm" << Fabricant().AideFR;
        QTest::newRow("maker, SER: other page") << "SER" << false << "" << Fabricant().AideAN;
        QTest::newRow("edition, FRA: French file") << "FRA" << true << "Aide Rovantis.chm"
                                                   << "file:Aide Rovantis.chm";
        QTest::newRow("edition, SER: Serbian file") << "SER" << true << "Kelvaro Pomoc.chm"
                                                    << "file:Kelvaro Pomoc.chm";
        QTest::newRow("edition, VIE: English file") << "VIE" << true << "Rovantis Help.chm"
                                                    << "file:Rovantis Help.chm";
        // With no file installed, the distributor's edition falls back to its own English page,
        // not to the maker's.
        QTest::newRow("edition without its file: its page")
            << "ANG" << true << "" << Distributeur(true).AideAN;
        QTest::newRow("maker, LA2: nothing") << "LA2" << false << ""
                                             << "";
        // The English file is present, yet nothing opens: the language code decides before the
        // files on disk do.
        QTest::newRow("edition, LA2: nothing") << "LA2" << true << "Rovantis Help.chm"
                                               << "";
    }
    void helpOpens() {
        QFETCH(QString, code);
        QFETCH(bool, distributeur);
        QFETCH(QString, fichierInstalle);
        QFETCH(QString, ouvert);
        Banc banc(code, distributeur ? Distributeur(true) : Fabricant());
        if (!fichierInstalle.isEmpty()) banc.installerAide(fichierInstalle);
        OuvrirAide(banc.contexte, banc.ouvreur);
        // The temporary folder's path is known only at run time, so the rows write "file:" and a
        // name. mid(5) drops that prefix: "file:Aide Rovantis.chm" becomes "Aide Rovantis.chm"
        // inside the bench's folder. Other values are taken as full addresses, and an empty one
        // means nothing opens.
        const QList<QUrl> attendu =
            ouvert.isEmpty() ? QList<QUrl>()
            : ouvert.startsWith("file:")
                ? QList<QUrl>{QUrl::fromLocalFile(banc.dossier.filePath(ouvert.mid(5)))}
                : QList<QUrl>{QUrl(ouvert)};
        // Comparing whole lists also rejects a second opening, such as the page after the file.
        QCOMPARE(banc.ouvreur.ouvertes, attendu);
        // Holds for the LA2 rows too: opening nothing there is silent.
        QVERIFY(banc.messages.montres.isEmpty());
    }

    void helpFailureMessages_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("distributeur");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("titre");
        // The trailing spaces belong to the expected texts: the test looks for the text followed
        // directly by a line break, so trimming either side breaks the match.
        QTest::newRow("FRA page") << "FRA" << false << "Impossible d'ouvrir le fichier d'aide.  "
                                  << "Erreur!";
        QTest::newRow("ANG file") << "ANG" << true << "Cannot open the help file!  "
                                  << "Error!";
        QTest::newRow("ESP page") << "ESP" << false << "No se puede abrir archivo "
                                  << "Error";
        QTest::newRow("SER page") << "SER" << false << "Fajl za pomoc ne moze biti otvoren "
                                  << "Greska";
        QTest::newRow("ALB file") << "ALB" << true << "Nuk mu të hapet dosja Help! "
                                  << "Gabim!";
        // In Vietnamese the title depends on what failed, "Loi" for the file and "Erreur!" for the
        // page, while the text stays the same.
        QTest::newRow("VIE file") << "VIE" << true << "Khong the mo file tro giup  "
                                  << "Loi";
        QTest::newRow("VIE page") << "VIE" << false << "Khong the mo file tro giup  "
                                  << "Erreur!";
    }
    void helpFailureMessages() {
        QFETCH(QString, code);
        QFETCH(bool, distributeur);
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        // This edition has no pages, so the installed file is the only thing it can try. Without
        // the file there would be no attempt at all, which is the case of editionWithoutAnyHelp.
        Banc banc(code, distributeur ? Distributeur(false) : Fabricant());
        if (distributeur) banc.installerAide(FichierAide(code));
        // The opener still records the address but reports failure, so the test can see both the
        // attempt and the message.
        banc.ouvreur.reussit = false;
        OuvrirAide(banc.contexte, banc.ouvreur);
        // One attempt and one box: a failed opening is not followed by a try at another address.
        QCOMPARE(banc.ouvreur.ouvertes.size(), 1);
        QCOMPARE(banc.messages.montres.size(), 1);
        // Its own words first, then what the desktop could not open.
        const QUrl ouvert = banc.ouvreur.ouvertes.first();
        const QString texteMontre = banc.messages.montres.first().texte;
        QVERIFY2(texteMontre.startsWith(texte + "\n"), qPrintable(texteMontre));
        // A file is named by its plain path, a page by its address, so the expected form follows
        // the kind of URL recorded.
        QVERIFY2(texteMontre.contains(ouvert.isLocalFile() ? ouvert.toLocalFile() : ouvert.toString()),
                 qPrintable(texteMontre));
        QCOMPARE(banc.messages.montres.first().titre, titre);
        QCOMPARE(banc.messages.montres.first().icone, IconeMessage::Avertissement);
    }

    // An edition with neither help file nor help pages says so instead of doing nothing.
    void editionWithoutAnyHelp() {
        Banc banc(QStringLiteral("FRA"), Distributeur(false));
        OuvrirAide(banc.contexte, banc.ouvreur);
        QVERIFY(banc.ouvreur.ouvertes.isEmpty());
        QCOMPARE(banc.messages.montres.size(), 1);
        // Compared exactly, unlike the failures above: nothing was tried, so no second line names
        // a file or address.
        QCOMPARE(banc.messages.montres.first().texte, QString("Impossible d'ouvrir le fichier d'aide.  "));
    }

    void supportByBranding_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("distributeur");
        QTest::addColumn<QUrl>("ouvert");
        QTest::newRow("maker, FRA") << "FRA" << false << QUrl(Fabricant().SupportFR);
        QTest::newRow("maker, VIE") << "VIE" << false << QUrl(Fabricant().SupportAN);
        QTest::newRow("maker, SER") << "SER" << false << QUrl(Fabricant().SupportAN);
        // The edition's support opens a mail message even in French, where the maker has a page.
        QTest::newRow("edition, FRA: e-mail") << "FRA" << true << QUrl("mailto:support@firm.test");
        // LA2 has no help and no support page, but the e-mail route does not depend on the
        // language.
        QTest::newRow("edition, LA2: e-mail too") << "LA2" << true << QUrl("mailto:support@firm.test");
    }
    void supportByBranding() {
        QFETCH(QString, code);
        QFETCH(bool, distributeur);
        QFETCH(QUrl, ouvert);
        Banc banc(code, distributeur ? Distributeur(false) : Fabricant());
        SignalerProbleme(banc.contexte, banc.ouvreur);
        QCOMPARE(banc.ouvreur.ouvertes, QList<QUrl>{ouvert});
        QVERIFY(banc.messages.montres.isEmpty());
    }

    void supportFailureMessages_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("titre");
        QTest::newRow("FRA") << "FRA"
                             << "Impossible d'ouvrir la page!  "
                             << "Erreur!";
        QTest::newRow("ANG") << "ANG"
                             << "Cannot open the page!  "
                             << "Error!";
        QTest::newRow("SER") << "SER"
                             << "Stranu nije moguce otvoriti  "
                             << "Greska";
        QTest::newRow("VIE") << "VIE"
                             << "Khong the mo trang  "
                             << "Loi";
    }
    void supportFailureMessages() {
        QFETCH(QString, code);
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        // Only the maker's coordinates are used, so the failing address is a support page and the
        // words speak of a page.
        Banc banc(code, Fabricant());
        banc.ouvreur.reussit = false;
        SignalerProbleme(banc.contexte, banc.ouvreur);
        QCOMPARE(banc.messages.montres.size(), 1);
        const QString texteMontre = banc.messages.montres.first().texte;
        QVERIFY2(texteMontre.startsWith(texte + "\n"), qPrintable(texteMontre));
        QVERIFY2(texteMontre.contains(banc.ouvreur.ouvertes.value(0).toString()), qPrintable(texteMontre));
        QCOMPARE(banc.messages.montres.first().titre, titre);
    }

    // The address stays one address: nothing in it can add a subject, a copy
    // recipient or a body to the message.
    void mailtoKeepsTheAddressWhole() {
        // The input carries outer spaces plus "?", "&" and "#", characters that would normally
        // start a query, separate its items or start a fragment.
        const QUrl url = UrlCourrielSupport(QStringLiteral(" help@firm.test?cc=x@evil.test&body=hi #1 "));
        QCOMPARE(url.scheme(), QString("mailto"));
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
        // Decoded, the path gives back the whole input without its outer spaces; the inner space
        // before "#1" is kept.
        QCOMPARE(url.path(QUrl::FullyDecoded), QString("help@firm.test?cc=x@evil.test&body=hi #1"));
        // An ordinary address passes through unchanged, its "@" not escaped.
        QCOMPARE(UrlCourrielSupport("support@firm.test").toString(), QString("mailto:support@firm.test"));
    }

    void aboutTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("distributeur");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("etiquetteVersion");
        QTest::addColumn<QString>("avis");
        // The year is that of the date given to the dialog in aboutTexts, 2026; changing one means
        // changing the other.
        const QString droits = "Copyright © 2026 Quellon Soft. ";
        QTest::newRow("FRA maker") << "FRA" << false << "À propos"
                                   << "Rovantis"
                                   << "Version :" << droits + "Tous droits réservés.";
        QTest::newRow("FRA edition") << "FRA" << true << "À propos"
                                     << "Rovantis"
                                     << "Version :"
                                     << "Distribution en/au Serbia par Firm Ltd";
        QTest::newRow("ANG edition") << "ANG" << true << "About"
                                     << "Rovantis"
                                     << "Version :"
                                     << "Distributed in Serbia by Firm Ltd";
        // Spanish translates the caption and the version label but keeps the English distribution
        // notice.
        QTest::newRow("ESP edition") << "ESP" << true << "Acerca de"
                                     << "Rovantis"
                                     << "Versión :"
                                     << "Distributed in Serbia by Firm Ltd";
        QTest::newRow("ALB edition") << "ALB" << true << "informata"
                                     << "Rovantis"
                                     << "Versioni :"
                                     << "Ekskluzivisht e shpërndarë në Serbia nga Firm Ltd";
        QTest::newRow("VIE edition") << "VIE" << true << "Gioi thieu ve"
                                     << "Rovantis"
                                     << "Phien ban :"
                                     << "Hop tac, phat trien va cung cap boi Firm Ltd, Serbia";
        // The Serbian title is "Kelvaro" although the context's product title is "Rovantis" in
        // this row.
        QTest::newRow("SER edition") << "SER" << true << "Osnove"
                                     << "Kelvaro"
                                     << "Verzija :"
                                     << "Ekskluzivni distributer za Serbia Firm Ltd";
        // The maker has no country, so the sentence keeps the spaces on both sides of the gap:
        // "za", two spaces, then the name.
        QTest::newRow("SER maker: still the distributor line") << "SER" << false << "Osnove"
                                                               << "Kelvaro"
                                                               << "Verzija :"
                                                               << "Ekskluzivni distributer za  Quellon Soft";
        QTest::newRow("LA2 edition: design texts") << "LA2" << true << "About"
                                                   << "Rovantis"
                                                   << "Version :" << droits + "All rights reserved.";
    }
    void aboutTexts() {
        QFETCH(QString, code);
        QFETCH(bool, distributeur);
        QFETCH(QString, legende);
        QFETCH(QString, titre);
        QFETCH(QString, etiquetteVersion);
        QFETCH(QString, avis);
        Banc banc(code, distributeur ? Distributeur(true) : Fabricant());
        banc.contexte.TitreApplication = code == "LA2" ? QString() : QStringLiteral("Rovantis");
        // Emptied first, so that the version found in the context afterwards can only have been
        // stored there by building the dialog.
        banc.contexte.VersionProgramme.clear();
        Frm_About about(banc.contexte, nullptr, QDate(2026, 12, 13));
        QCOMPARE(about.windowTitle(), legende);
        QCOMPARE(Texte(about, "Lbl_Titre"), titre);
        QCOMPARE(Texte(about, "LblAFF_Version"), etiquetteVersion);
        QCOMPARE(Texte(about, "Lbl_Avis"), avis);
        // The program file's version, four numbers joined by points, whatever the language.
        QCOMPARE(Texte(about, "Lbl_Version"), LireInfoVersion());
        QCOMPARE(banc.contexte.VersionProgramme, LireInfoVersion());
        QVERIFY(
            QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(Texte(about, "Lbl_Version")).hasMatch());
        QVERIFY(!Texte(about, "Lbl_Avertissement").isEmpty());
        QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        // A button closes it, for desktops that draw no close box.
        about.show();
        auto* fermer = about.findChild<QPushButton*>("Cmd_Fermer");
        // The pointer is tested first, so a missing button fails the test instead of crashing it,
        // and the click below is not reached.
        QVERIFY(fermer && !fermer->text().isEmpty());
        fermer->click();
        QVERIFY(!about.isVisible());
    }

    // The title of an edition that renames the product.
    void aboutTitleFollowsProductTitle() {
        Banc banc(QStringLiteral("ANG"), Distributeur(true));
        banc.contexte.TitreApplication = QStringLiteral("FleetPro");
        Frm_About about(banc.contexte);
        QCOMPARE(Texte(about, "Lbl_Titre"), QString("FleetPro"));
        // The context still says "FleetPro", yet switching to Vietnamese brings back "Rovantis":
        // in that language the title does not follow the product title. AffLanguage must also
        // replace the texts of a dialog already built.
        about.AffLanguage(QStringLiteral("VIE"));
        QCOMPARE(Texte(about, "Lbl_Titre"), QString("Rovantis"));
    }
};

// Supplies a main with the application object that the dialog's widgets need. The .moc include has
// to follow the class, because a Q_OBJECT class declared in a .cpp file gets its generated code
// from there.
QTEST_MAIN(TestAide)
#include "TestAide.moc"
