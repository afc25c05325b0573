// The banded report engine, on a real database: a report of fill-ups grouped
// by vehicle and year rendered to PDF and read back as text (pages, headers
// and footers, group and report sums, page numbers, date, whole-number twins),
// a group header never left alone at the bottom of a page, a second run that
// starts from the design, the captions of each language, a refused statement,
// printing and preview on a machine without a printer, a text told wider
// than its box to the twip, in every script, and texts drawn where
// QPainter::drawText puts them, however often they come back.
#include "DonneesVehicules.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "reports/DessinRapport.h"
#include "reports/Rapport.h"
#include "reports/SortieRapport.h"
#include "ui/DateNullable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// The non-empty lines of a page.
QStringList lignes(const QString& page) {
    QStringList resultat;
    for (const QString& l : page.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) resultat << l.trimmed();
    return resultat;
}

// The pages of a PDF as pdftoppm draws them.
QList<QImage> imagesPdf(const QString& pdf, const QTemporaryDir& dossier, const QString& prefixe) {
    const QString racine = dossier.filePath(prefixe);
    if (QProcess::execute("pdftoppm", {"-png", "-r", "150", pdf, racine}) != 0) return {};
    QList<QImage> images;
    for (const QString& nom : QDir(dossier.path()).entryList({prefixe + "-*.png"}, QDir::Files, QDir::Name))
        images << QImage(dossier.filePath(nom));
    return images;
}

QList<double> repeter(double montant, int fois) {
    return QList<double>(fois, montant);
}

} // namespace

class TestMoteurRapports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PreparerVerrouFirebird(); }

    // Three vehicles over three pages: 101 with two years, 102 with one,
    // 103 without any fill-up.
    void rapportDeDeuxNiveauxSurPlusieursPages() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        QList<double> montants101 = repeter(10.25, 30);
        AjouterPleinsEssai(base.contexte, 101, 2023, montants101);
        const int v101 =
            ValeurSql(base.contexte.ConnexionDBase(), "SELECT veNoSeq FROM Vehicules WHERE veNumero = 101")
                .toInt();
        for (int i = 0; i < 40; ++i)
            ExecuterSql(base.contexte.ConnexionDBase(),
                        "INSERT INTO PleinsEssence (peNoVehicule, peDate, peCout, peNoFacture) VALUES (?, ?, "
                        "20.5, ?)",
                        {v101, QDate(2024, 2, 1).addDays(i), QStringLiteral("G%1").arg(i)});
        AjouterPleinsEssai(base.contexte, 102, 2024, repeter(1000.1, 50));
        AjouterPleinsEssai(base.contexte, 103, 2024, {});

        // The report reads through the program's one connection: it opens none
        // of its own (no second login, no password needed for it).
        const QStringList connexions = QSqlDatabase::connectionNames();
        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        QVERIFY(rapport.lire(RequeteRapportEssai(), {101, 103}));
        rapport.appliquerLangue({base.contexte.UniteDevise});
        rapport.appliquerJumeaux();
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(QSqlDatabase::connectionNames(), connexions);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));

        const QString aujourdhui = QLocale().toString(QDate::currentDate(), FormatDateCourt());
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages.at(i);
            QVERIFY2(page.contains("Liste des pleins") && page.contains("Coût($)"), qPrintable(page));
            // The page footer closes every page with its number.
            QVERIFY2(QRegularExpression(QStringLiteral("^Page\\s+%1$").arg(i + 1))
                         .match(lignes(page).last())
                         .hasMatch(),
                     qPrintable(lignes(page).last()));
            QCOMPARE(page.contains("Pleins par véhicule"), i == 0);
            QCOMPARE(page.contains(aujourdhui), i == 0);
            QCOMPARE(page.contains("Grand total :"), i == pages.size() - 1);
        }
        QCOMPARE(montantsApres(pages, "Total de l'année :"), QStringList({"307.50", "820.00", "50 005.00"}));
        QCOMPARE(montantsApres(pages, "Total du véhicule :"), QStringList({"1 127.50", "50 005.00", "0.00"}));
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList({"51 132.50"}));
        // 103 has no fill-up: its vehicle header and total, and no year.
        QCOMPARE(montantsApres(pages, "Véhicule :"), QStringList({"101", "102", "103"}));
        QCOMPARE(pages.join("").count("Année :"), 3);
        QCOMPARE(montantsApres(pages, "F102-50").size(), 1);
    }

    // However many lines come before it, a vehicle's header is never the
    // last thing on a page: it moves to the next page with its first line.
    void enteteDeGroupeJamaisSeulEnBasDePage() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        AjouterPleinsEssai(base.contexte, 201, 2024, repeter(5, 80));
        AjouterPleinsEssai(base.contexte, 202, 2024, repeter(7, 3));
        const QString requete = RequeteRapportEssai().replace(
            "WHERE veNumero BETWEEN ? AND ?",
            "WHERE veNumero BETWEEN ? AND ? AND (veNumero <> 201 OR peOdometre <= ?)");
        int deplace = 0;
        for (int lignes201 = 25; lignes201 <= 80; ++lignes201) {
            Rapport rapport(DefinitionRapportEssai(), base.contexte);
            QVERIFY(rapport.lire(requete, {201, 202, lignes201}));
            const QStringList pages = RendrePdf(rapport, base.dossier);
            QVERIFY(!pages.isEmpty());
            for (int i = 0; i + 1 < pages.size(); ++i) {
                const QStringList l = lignes(pages.at(i));
                const QString dernier = l.at(l.size() - 2); // above the page footer
                QVERIFY2(!dernier.startsWith("Véhicule :") && !dernier.startsWith("Année :"),
                         qPrintable(QStringLiteral("%1 lines: %2").arg(lignes201).arg(pages.at(i))));
                const QStringList suivante = lignes(pages.at(i + 1));
                if (suivante.at(1).startsWith("Véhicule :")) {
                    QVERIFY2(suivante.at(2).startsWith("Année :"), qPrintable(pages.at(i + 1)));
                    QVERIFY2(suivante.at(3).contains("F202-1"), qPrintable(pages.at(i + 1)));
                    ++deplace;
                }
            }
        }
        QVERIFY2(deplace > 0, "no count of lines brought the header to a page's bottom");
    }

    void jumeauxEntiers_data() {
        QTest::addColumn<QString>("nePasAfficherDecimales");
        QTest::addColumn<bool>("edn09");
        QTest::addColumn<bool>("entiers");
        QTest::newRow("decimales") << "0" << false << false;
        QTest::newRow("reglage sans decimales") << "1" << false << true;
        QTest::newRow("EDN09") << "0" << true << true;
    }

    // 1234.5 and the sums over it, as decimal controls or as their twins.
    void jumeauxEntiers() {
        QFETCH(QString, nePasAfficherDecimales);
        QFETCH(bool, edn09);
        QFETCH(bool, entiers);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        base.contexte.NePasAfficherDecimales = nePasAfficherDecimales;
        base.contexte.Indicateurs.fixer("EDN09", edn09);
        AjouterPleinsEssai(base.contexte, 301, 2024, {1234.5});

        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        QVERIFY(rapport.lire(RequeteRapportEssai(), {301, 301}));
        rapport.appliquerJumeaux();
        const QStringList pages = RendrePdf(rapport, base.dossier);
        QCOMPARE(pages.size(), 1);
        const QString attendu = entiers ? "1 235" : "1 234.50";
        QCOMPARE(montantsApres(pages, "F301-1"), QStringList{attendu});
        QCOMPARE(montantsApres(pages, "Total de l'année :"), QStringList{attendu});
        QCOMPARE(montantsApres(pages, "Total du véhicule :"), QStringList{attendu});
        QCOMPARE(montantsApres(pages, "Grand total :"), QStringList{attendu});
    }

    // A date whose month is a word is drawn whole like a number, never ended
    // with "…", even in a box too narrow for it; the box is reported too narrow.
    void dateJamaisCoupee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        AjouterPleinsEssai(base.contexte, 302, 2025, {10.0});
        DefinitionRapport definition = DefinitionRapportEssai();
        ControleRapport* date = definition.detail.controle(QStringLiteral("Txt_Date"));
        QVERIFY(date);
        date->largeur = 300;
        Rapport rapport(definition, base.contexte);
        QVERIFY(rapport.lire(RequeteRapportEssai(), {302, 302}));
        const QString attendu = TexteValeur(QDate(2025, 1, 1), date->format, rapport.reglages());
        QList<TexteDebordant> debordants;
        const QString pdf = base.dossier.filePath(QStringLiteral("date.pdf"));
        QCOMPARE(EcrirePdf(rapport, pdf, &debordants), 1);
        const QString texte = PagesPdf(pdf).join('\n');
        QVERIFY2(texte.contains(attendu), qPrintable(attendu + " in\n" + texte));
        QVERIFY2(!texte.contains(QChar(0x2026)), qPrintable(texte));
        bool signale = false;
        for (const TexteDebordant& d : debordants)
            signale = signale || (d.controle == QLatin1String("Txt_Date") && d.nombre);
        QVERIFY(signale);
    }

    // A handler reaches sections and controls whatever the case of their
    // names; the next run of the same report starts from the design again.
    void deuxiemeExecutionDepuisLeDesign() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        AjouterPleinsEssai(base.contexte, 401, 2024, {11, 12});
        AjouterPleinsEssai(base.contexte, 402, 2024, {21});
        const DefinitionRapport definition = DefinitionRapportEssai();

        Rapport premier(definition, base.contexte);
        QVERIFY(premier.lire(RequeteRapportEssai(), {401, 402}));
        QVERIFY(premier.legende("SECTION4", "lbl_critere", "Critere de la premiere execution"));
        premier.section("section1")->visible = false;
        premier.section("SECTION7")->sautPage = SectionRapport::SautApres;
        premier.section("section5")->visible = false;
        premier.controle("Section2", "LBLAFF_ENTETEPAGE")->gauche = 1500;
        premier.controle("Section2", "lblaff_entetepage")->largeur = 1600;
        QVERIFY(!premier.legende("Section4", "Lbl_Inexistant", "x"));
        int nombrePages = 0;
        QStringList pages = RendrePdf(premier, base.dossier, &nombrePages);
        QCOMPARE(nombrePages, 2); // a page break after each vehicle, the report footer hidden
        QVERIFY(pages.first().contains("Critere de la premiere execution"));
        QVERIFY(!pages.join("").contains("F401-1"));
        QVERIFY(!pages.join("").contains("Grand total"));
        const int decale = colonneDe(pages.first(), "Liste des pleins");

        Rapport second(definition, base.contexte);
        QVERIFY(second.lire(RequeteRapportEssai(), {402, 402}));
        pages = RendrePdf(second, base.dossier);
        QCOMPARE(pages.size(), 1);
        QVERIFY(!pages.first().contains("premiere execution"));
        QVERIFY(pages.first().contains("F402-1"));
        QVERIFY(!pages.first().contains("F401-1"));
        QVERIFY(pages.first().contains("Grand total"));
        QVERIFY2(colonneDe(pages.first(), "Liste des pleins") + 4 < decale, qPrintable(pages.first()));
    }

    void langues_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("cout");
        QTest::addColumn<QString>("total");
        QTest::newRow("FRA") << "FRA"
                             << "Pleins par véhicule"
                             << "Coût(€)"
                             << "Total du véhicule :";
        QTest::newRow("ANG") << "ANG"
                             << "Fill-ups by vehicle"
                             << "Cost(€)"
                             << "Total cost for this vehicle :";
        QTest::newRow("VIE") << "VIE"
                             << "Do xang theo xe"
                             << "Chi phi(€)"
                             << "Tong cua xe :";
        // A code without texts prints the French design, never another run's.
        QTest::newRow("LA2") << "LA2"
                             << "Pleins par véhicule"
                             << "Coût"
                             << "Total du véhicule :";
        QTest::newRow("inconnue") << "XYZ"
                                  << "Pleins par véhicule"
                                  << "Coût"
                                  << "Total du véhicule :";
    }

    void langues() {
        QFETCH(QString, langue);
        QFETCH(QString, titre);
        QFETCH(QString, cout);
        QFETCH(QString, total);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        base.contexte.UniteDevise = "€";
        AjouterPleinsEssai(base.contexte, 501, 2024, {3});

        // An English run first: the next run must not keep its captions.
        base.contexte.CodeLangue = "ANG";
        Rapport anglais(DefinitionRapportEssai(), base.contexte);
        anglais.appliquerLangue({base.contexte.UniteDevise});

        base.contexte.CodeLangue = langue;
        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        QVERIFY(rapport.lire(RequeteRapportEssai(), {501, 501}));
        rapport.appliquerLangue({base.contexte.UniteDevise});
        const QString texte = RendrePdf(rapport, base.dossier).join("");
        QVERIFY2(texte.contains(titre), qPrintable(texte));
        QVERIFY2(texte.contains(QRegularExpression(QRegularExpression::escape(cout) + "\\s")),
                 qPrintable(texte));
        QVERIFY2(texte.contains(total), qPrintable(texte));
    }

    // A statement the database refuses is told, in the interface language,
    // and nothing is printed, previewed or written.
    void requeteRefusee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        base.contexte.CodeLangue = "ANG";
        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        QVERIFY(!rapport.lire("SELECT veNoSeq, colonneInconnue FROM Vehicules WHERE veNumero = ?", {1}));
        QCOMPARE(rapport.etat(), Rapport::Etat::Refuse);
        QCOMPARE(base.messages.montres.size(), 1);
        QVERIFY2(base.messages.montres.first().texte.startsWith("The database refused the report's query"),
                 qPrintable(base.messages.montres.first().texte));
        QVERIFY(base.messages.montres.first().texte.contains("COLONNEINCONNUE", Qt::CaseInsensitive));

        const QString chemin = base.dossier.filePath("refuse.pdf");
        QCOMPARE(EcrirePdf(rapport, chemin), 0);
        QVERIFY(!QFile::exists(chemin));
        QVERIFY(!Imprimer(rapport, false));
        QVERIFY(!Apercu(rapport, false));
        QCOMPARE(base.messages.montres.size(), 1);
    }

    // Where no printer is installed, printing tells so instead of failing
    // silently, a cancelled print dialog prints nothing, and the preview
    // opens; a second preview of the same report replaces the first.
    void impressionEtApercuSansImprimante() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        AjouterPleinsEssai(base.contexte, 601, 2024, {4, 5});
        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        QVERIFY(rapport.lire(RequeteRapportEssai(), {601, 601}));

        if (QPrinterInfo::defaultPrinter().isNull()) {
            QVERIFY(!Imprimer(rapport, false));
            QCOMPARE(base.messages.montres.size(), 1);
            QVERIFY(base.messages.montres.first().texte.startsWith("Aucune imprimante"));
        }
        QTimer::singleShot(200, [] {
            if (QWidget* dialogue = QApplication::activeModalWidget()) dialogue->close();
        });
        QVERIFY(!Imprimer(rapport, true));

        QPointer<QPrintPreviewDialog> premier = Apercu(rapport, false);
        QVERIFY(premier);
        QVERIFY(premier->isVisible());
        QPointer<QPrintPreviewDialog> second = Apercu(rapport, false);
        QVERIFY(second && second->isVisible());
        QTRY_VERIFY(!premier);
        second->close();
        QTRY_VERIFY(!second);

        QTimer::singleShot(200, [] {
            if (QWidget* dialogue = QApplication::activeModalWidget()) dialogue->close();
        });
        QCOMPARE(Apercu(rapport, true), nullptr);
    }

    void paysage() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Rapport rapport(DefinitionRapportEssai(), base.contexte);
        QVERIFY(rapport.lire(RequeteRapportEssai(), {0, 0}));
        rapport.definirPaysage(true);
        const QString chemin = base.dossier.filePath("paysage.pdf");
        QCOMPARE(EcrirePdf(rapport, chemin), 1);
        QProcess info;
        info.start("pdfinfo", {chemin});
        QVERIFY(info.waitForFinished(30000));
        const QRegularExpressionMatch taille = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)")
                                                   .match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(taille.hasMatch());
        QVERIFY(taille.captured(1).toDouble() > taille.captured(2).toDouble());
    }

    // The engine tells most texts fit without shaping them; whatever the
    // script, kerning or font, a text one twip wider than its box must still
    // be told too wide (a number would otherwise be cut at the box's edge),
    // and one that fits must not.
    void debordementAuTwipPres_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("montant") << QString("1\u202F234\u202F567,89");
        QTest::newRow("date") << QString("12/03/2026");
        QTest::newRow("relevé et unité") << QString("9 999 999 km");
        QTest::newRow("crénage serré") << QString("AVAVAVAV Tyjo WAVE");
        QTest::newRow("crénage large") << QString("«Æ«Æ«Æ«Æ«Æ");
        QTest::newRow("cyrillique") << QString("Возило Љубљана");
        QTest::newRow("grec") << QString("Όχημα φορτηγό");
        QTest::newRow("vietnamien") << QString("Phương tiện đổ xăng");
        QTest::newRow("marques combinantes") << QString("Cafe\u0301 de\u0301ja\u0300 re\u0301gle\u0301");
        QTest::newRow("arabe") << QString("سيارة الشركة");
        QTest::newRow("hors du plan de base") << QString("Auto \U0001F697 \U0001F697");
        QTest::newRow("tabulation") << QString("Note\tSuite");
    }

    void debordementAuTwipPres() {
        QFETCH(QString, texte);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        // The widths in the engine's own font on a PDF page, per size and weight.
        QPrinter mesure(QPrinter::HighResolution);
        mesure.setOutputFormat(QPrinter::PdfFormat);
        mesure.setOutputFileName(dossier.filePath("mesure.pdf"));
        QPainter peintre(&mesure);
        const double twip = mesure.logicalDpiX() / 1440.0;
        auto largeurJuste = [&](int taille, bool gras) {
            QFont police = peintre.font();
            police.setPointSize(taille);
            police.setBold(gras);
            const double largeur = QFontMetricsF(police, &mesure).horizontalAdvance(texte);
            // The narrowest box, in twips, that the text fits.
            return static_cast<int>(std::ceil((largeur - 0.5) / twip));
        };
        const int normal = largeurJuste(9, false), gras = largeurJuste(14, true);
        peintre.end();

        // Both fonts in one report, each text twice in a row, so that what one
        // font or one box learnt serves the next rightly.
        DefinitionRapport definition;
        definition.nom = QStringLiteral("Debordement");
        definition.enteteRapport.hauteur = 2000;
        definition.enteteRapport.controles = {
            Etiquette("Juste", texte, 0, 0, normal), Etiquette("Etroit", texte, 0, 300, normal - 1),
            EnGras(Etiquette("JusteGras", texte, 0, 600, gras, 400), 14),
            EnGras(Etiquette("EtroitGras", texte, 0, 1100, gras - 1, 400), 14),
            Etiquette("JusteEncore", texte, 0, 1600, normal)};
        Contexte contexte;
        Rapport rapport(definition, contexte);
        QList<TexteDebordant> debordants;
        QCOMPARE(EcrirePdf(rapport, dossier.filePath("debordement.pdf"), &debordants), 1);
        QStringList trop;
        for (const TexteDebordant& d : debordants)
            trop << d.controle;
        QCOMPARE(trop, QStringList({"Etroit", "EtroitGras"}));
    }

    // The engine keeps the layout of a text it draws and draws it again from
    // there: the page must be the one QPainter::drawText gives, for every
    // alignment, a text drawn again, one clipped by a low box, a number past
    // its box, a text with a tab or a blank at its end, in every script.
    void commeDrawText_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("montant") << QString("1\u202F234\u202F567,89");
        QTest::newRow("crénage") << QString("AVAVAV Tyjo «Æ»");
        QTest::newRow("vietnamien") << QString("Phương tiện đổ xăng");
        QTest::newRow("marques combinantes") << QString("Cafe\u0301 de\u0301ja\u0300");
        QTest::newRow("arabe") << QString("سيارة الشركة");
        QTest::newRow("tabulation et blanc final") << QString("Note\tSuite ");
    }

    void commeDrawText() {
        QFETCH(QString, texte);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QList<Qt::Alignment> alignements{Qt::AlignLeft,
                                               Qt::AlignRight,
                                               Qt::AlignHCenter,
                                               Qt::AlignLeft | Qt::AlignTop,
                                               Qt::AlignRight | Qt::AlignBottom,
                                               Qt::AlignHCenter | Qt::AlignVCenter};
        DefinitionRapport definition;
        definition.nom = QStringLiteral("CommeDrawText");
        definition.enteteRapport.hauteur = 12000;
        int haut = 0;
        for (int fois = 0; fois < 2; ++fois)
            for (const Qt::Alignment a : alignements) {
                ControleRapport c = Etiquette(QString("A%1").arg(haut), texte, 500, haut, 5000, 400);
                c.alignement = a;
                definition.enteteRapport.controles << c;
                haut += 500;
            }
        // A box lower than its font, and a number wider than its box.
        ControleRapport nombre = Etiquette("Nombre", texte, 500, haut + 500, 200);
        nombre.format = QStringLiteral("### ##0.00");
        definition.enteteRapport.controles << EnGras(Etiquette("Bas", texte, 500, haut, 5000, 120), 14)
                                           << nombre;
        Contexte contexte;
        Rapport rapport(definition, contexte);
        const QString moteur = dossier.filePath("moteur.pdf"), reference = dossier.filePath("reference.pdf");
        QCOMPARE(EcrirePdf(rapport, moteur), 1);

        // The same boxes drawn with QPainter::drawText alone.
        {
            QPrinter imprimante(QPrinter::HighResolution);
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(reference);
            imprimante.setDocName(definition.nom);
            PreparerPage(rapport, imprimante);
            QPainter peintre(&imprimante);
            const double ex = imprimante.logicalDpiX() / 1440.0, ey = imprimante.logicalDpiY() / 1440.0;
            for (const ControleRapport& c : definition.enteteRapport.controles) {
                QFont police = peintre.font();
                police.setPointSize(c.taillePolice);
                police.setBold(c.gras);
                peintre.setFont(police);
                const QRectF boite(c.gauche * ex, c.haut * ey, c.largeur * ex, c.hauteur * ey);
                const Qt::Alignment vertical = (c.alignement & Qt::AlignVertical_Mask)
                                                   ? Qt::Alignment()
                                                   : Qt::Alignment(Qt::AlignVCenter);
                int drapeaux = static_cast<int>(c.alignement | vertical | Qt::TextSingleLine);
                if (c.nom == "Nombre") drapeaux |= Qt::TextDontClip;
                peintre.drawText(boite, drapeaux, c.legende);
            }
        }
        QCOMPARE(imagesPdf(moteur, dossier, "moteur"), imagesPdf(reference, dossier, "reference"));
    }

    void texteValeur_data() {
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("groupe") << QVariant(1234567.891) << "### ### ##0.00"
                                << "."
                                << "1 234 567.89";
        QTest::newRow("groupe virgule") << QVariant(1234.5) << "### ### ##0.00"
                                        << ","
                                        << "1 234,50";
        QTest::newRow("jumeau arrondi") << QVariant(1234.5) << "### ### ##0"
                                        << "."
                                        << "1 235";
        QTest::newRow("sans groupe") << QVariant(1234.56) << "0.0"
                                     << "."
                                     << "1234.6";
        QTest::newRow("negatif") << QVariant(-1500.0) << "### ### ##0.00"
                                 << "."
                                 << "-1 500.00";
        QTest::newRow("texte N/A") << QVariant("N/A") << "### ### ##0.00"
                                   << "."
                                   << "N/A";
        QTest::newRow("nombre en texte") << QVariant("12.5") << "### ### ##0.00"
                                         << "."
                                         << "12.50";
        QTest::newRow("nul") << QVariant() << "### ### ##0.00"
                             << "."
                             << "";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 9)) << "yyyy-MM-dd"
                              << "."
                              << "2024-03-09";
        QTest::newRow("texte sans format") << QVariant("Garage - Dupont") << ""
                                           << "."
                                           << "Garage - Dupont";
    }

    void texteValeur() {
        QFETCH(QVariant, valeur);
        QFETCH(QString, format);
        QFETCH(QString, decimal);
        QFETCH(QString, attendu);
        ReglagesNombres reglages;
        reglages.SeparateurDecimal = decimal;
        reglages.SeparateurMilliers = " ";
        QCOMPARE(TexteValeur(valeur, format, reglages), attendu);
    }
};

QTEST_MAIN(TestMoteurRapports)
#include "TestMoteurRapports.moc"
