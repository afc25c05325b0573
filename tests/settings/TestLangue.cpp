/*
 * Checks how a language code selects a branch, a text and a message title. Most tests parse the
 * small table tsv into a Catalogue and look texts up by key and code, and the message tests add a
 * Contexte and a Messager on top. MessagesScriptes takes the place of the screen: it gives
 * prepared answers and records what would have been shown in montres, which the tests then
 * inspect.
 */
#include "settings/Catalogue.h"
#include "settings/Langue.h"
#include "settings/Messager.h"

#include <QtTest>

namespace {

// Columns are separated by tabs: key, design text, then six languages, with none for LA2. A "-"
// cell leaves the design text in place, while an empty cell, like VIE in the first row, sets an
// empty text. A title of "@attention" is a reference and not the text shown: messages expects
// "Warning" for ANG. The header row is not a key, as lookupDetails checks with cles().
const char* const tsv =
    "# comment\n"
    "key\tdesign\tFRA\tANG\tESP\tSER\tALB\tVIE\n"
    "Cmd_Enreg.caption\tEnregistrer\t&Enregistrer\t&Save\t&Guardar\t-\tRuaj\t\n"
    "msg.Supprimer\tSupprimer %1 ?\tSupprimer %1 ?\tDelete %1?\t¿Borrar %1?\tObrisati %1?\tFshij "
    "%1?\tXoa %1?\n"
    "msg.Supprimer.title\t@attention\t@attention\t@attention\t@attention\t@attention\t@"
    "attention\t@attention\n"
    "msg.Fini\tFini\\nBravo\tFini\\nBravo\tDone\\nWell done\tHecho\tGotovo\tMbaroi\tXong\n";

} // namespace

class TestLangue : public QObject {
    Q_OBJECT
private slots:
    void testOrder() {
        QCOMPARE(OrdreTestLangues(), (QStringList{"FRA", "SER", "LA2", "ESP", "ALB", "VIE", "ANG"}));
        QCOMPARE(BrancheLangue("FRA"), Langue::FRA);
        // Spaces around a code are dropped, but case counts: "fra" falls to Autre, as does a code
        // of three null characters.
        QCOMPARE(BrancheLangue(" ANG "), Langue::ANG);
        QCOMPARE(BrancheLangue("LA2"), Langue::LA2);
        QCOMPARE(BrancheLangue("fra"), Langue::Autre);
        QCOMPARE(BrancheLangue(QString(3, QChar(0))), Langue::Autre);
        QVERIFY(LangueAvecTextes("VIE"));
        // LA2 has its own branch yet no texts, so having a branch does not imply having texts.
        QVERIFY(!LangueAvecTextes("LA2"));
        QVERIFY(!LangueAvecTextes("XYZ"));
    }

    void lookup_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("texte");
        QTest::newRow("FRA") << "FRA"
                             << "&Enregistrer";
        QTest::newRow("ANG") << "ANG"
                             << "&Save";
        QTest::newRow("SER leaves it: design text") << "SER"
                                                    << "Enregistrer";
        QTest::newRow("VIE empty cell sets empty") << "VIE"
                                                   << "";
        QTest::newRow("LA2 keeps design") << "LA2"
                                          << "Enregistrer";
        QTest::newRow("unknown keeps design") << "QQQ"
                                              << "Enregistrer";
    }
    void lookup() {
        QFETCH(QString, code);
        QFETCH(QString, texte);
        const Catalogue c = Catalogue::depuisTexte(tsv);
        QCOMPARE(c.texte("Cmd_Enreg.caption", code), texte);
    }

    void lookupDetails() {
        const Catalogue c = Catalogue::depuisTexte(tsv);
        // texteLangue returns an optional, which separates "no text for this language" (SER has
        // "-", LA2 has no column) from the deliberately empty text of VIE. texte hides that
        // difference by falling back to the design text.
        QVERIFY(!c.texteLangue("Cmd_Enreg.caption", "SER"));
        QVERIFY(!c.texteLangue("Cmd_Enreg.caption", "LA2"));
        QCOMPARE(c.texteLangue("Cmd_Enreg.caption", "VIE").value(), QString(""));
        QCOMPARE(c.texte("msg.Supprimer", "ANG", {"12"}), QString("Delete 12?"));
        // The table holds a backslash followed by n, since a real line break would end the row.
        // The lookup turns it into a newline.
        QCOMPARE(c.texte("msg.Fini", "ANG"), QString("Done\nWell done"));
        QCOMPARE(c.texte("nothing", "ANG"), QString());
        QCOMPARE(c.cles().first(), QString("Cmd_Enreg.caption"));
        // "%10" has to be read as the tenth argument, giving "j". Replacing "%1" first would give
        // "a0".
        QCOMPARE(Catalogue::remplir("%1 and %10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}),
                 QString("a and j"));
    }

    void embeddedCataloguesComplete() {
        // Every row of every embedded catalogue has its seven text columns.
        for (const QString& nom : {QString("Commun")}) {
            QFile f(":/intl/" + nom + ".tsv");
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Eight columns make seven tabs, so a missing trailing tab after an empty last cell
            // fails here. Blank lines, such as the piece after the final line break, and comment
            // lines are skipped.
            for (const QByteArray& ligne : f.readAll().split('\n'))
                if (!ligne.isEmpty() && !ligne.startsWith('#')) QCOMPARE(ligne.count('\t'), 7);
        }
    }

    void messages_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("montre");
        QTest::addColumn<QString>("titre");
        QTest::newRow("FRA") << "FRA" << true << "Attention";
        QTest::newRow("ANG") << "ANG" << true << "Warning";
        QTest::newRow("SER") << "SER" << true << "Upozorenje";
        QTest::newRow("VIE") << "VIE" << true << "Canh bao";
        QTest::newRow("LA2 shows nothing") << "LA2" << false << "";
        QTest::newRow("unknown shows nothing") << "ZZZ" << false << "";
    }
    void messages() {
        QFETCH(QString, code);
        QFETCH(bool, montre);
        QFETCH(QString, titre);
        const Catalogue c = Catalogue::depuisTexte(tsv);
        MessagesScriptes ecran;
        ecran.repondre(ReponseMessage::Oui);
        Contexte ctx;
        ctx.CodeLangue = code;
        ctx.Messages = &ecran;
        const Messager m(ctx, c);
        // A silent question takes the answer given for that case.
        QCOMPARE(m.question("msg.Supprimer", {"3"}), montre);
        // Here the silent answer is Oui, so the result is true whether or not a box appears.
        QCOMPARE(m.question("msg.Supprimer", {"3"}, ReponseMessage::Oui), true);
        // Both questions are recorded in a language with texts, and neither in the others.
        QCOMPARE(ecran.montres.size(), montre ? 2 : 0);
        if (montre) {
            QCOMPARE(ecran.montres.first().titre, titre);
            QCOMPARE(ecran.montres.first().icone, IconeMessage::Question);
        }
    }

    void productTitles() {
        const Catalogue c = Catalogue::depuisTexte(tsv);
        Contexte ctx;
        ctx.TitreApplication = "Rovantis Pro";
        MessagesScriptes ecran;
        ctx.Messages = &ecran;
        const Messager m(ctx, c);
        // msg.Fini has no .title row, so the title is the product's. FRA and ANG take
        // TitreApplication from the context, while SER and VIE use fixed names and ignore it.
        for (const auto& [code, attendu] :
             {std::pair{"FRA", "Rovantis Pro"}, std::pair{"ANG", "Rovantis Pro"}, std::pair{"SER", "Kelvaro"},
              std::pair{"VIE", "Rovantis"}}) {
            // m was built before this change, so the expected titles hold only if it reads the
            // language from ctx at each call.
            ctx.CodeLangue = code;
            m.afficher("msg.Fini", IconeMessage::Information);
            QCOMPARE(ecran.montres.last().titre, QString(attendu));
        }
        ctx.CodeLangue = "ESP";
        // The error icon replaces the product title with "Error!", even in ESP, while the text is
        // still translated.
        m.afficher("msg.Fini", IconeMessage::Erreur);
        QCOMPARE(ecran.montres.last().titre, QString("Error!"));
        QCOMPARE(ecran.montres.last().texte, QString("Hecho"));
    }
};

QTEST_GUILESS_MAIN(TestLangue)
#include "TestLangue.moc"
