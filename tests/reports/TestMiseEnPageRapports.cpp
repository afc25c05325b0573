// Every printed report over a fleet with long names, seven-digit readings
// and amounts of 9 999 999.99, in the number formats of the six languages:
// no number is wider than its box (a cut number reads as another number), no
// caption is cut, and every row reads back from the PDF.
#include "DonneesVehicules.h"
#include "FlotteLongue.h"
#include "RapportEssai.h"
#include "core/FormatNombre.h"
#include "core/Systeme.h"
#include "costs/Frm_PneusAchat.h"
#include "costs/ImpressionsFrais.h"
#include "reports/DessinRapport.h"
#include "reports/ImpressionsListesFrais.h"
#include "reports/Rapport.h"
#include "reports/RapportDepenses.h"
#include "reports/RapportDepreciation.h"
#include "reports/RapportDetailReparations.h"
#include "reports/RapportDetailVE.h"
#include "reports/RapportEntretien.h"
#include "reports/RapportInfoAssurance.h"
#include "reports/RapportListePieces.h"
#include "reports/RapportListePneus.h"
#include "reports/RapportMouvements.h"
#include "reports/RapportReleves.h"
#include "reports/RapportRevenus.h"
#include "reports/RapportVeSansPleins.h"
#include "reports/RapportVehiculesConduits.h"
#include "reports/RapportVehiculesConduitsParCond.h"
#include "reports/SortieRapport.h"

#include <QPushButton>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// Builds one report over the fleet; false when it could not be read.
using Fabrique = std::function<std::optional<Rapport>(Contexte&, const FlotteLongue&)>;

// One pass of the loop in rienNEstCoupe. The separators go into the Contexte and the locale
// becomes Qt's default; nothing derives one from the other, so a new language needs both to agree.
struct Langue {
    const char* code;
    QLocale locale;
    const char* decimal;
    const char* milliers;
};

const QList<Langue> Langues{
    {"FRA", QLocale(QLocale::French, QLocale::France), ",", " "},
    {"ANG", QLocale(QLocale::English, QLocale::UnitedStates), ".", ","},
    {"ESP", QLocale(QLocale::Spanish, QLocale::Spain), ",", "."},
    {"SER", QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia), ",", "."},
    {"ALB", QLocale(QLocale::Albanian, QLocale::Albania), ",", " "},
    {"VIE", QLocale(QLocale::Vietnamese, QLocale::Vietnam), ",", "."},
};

// Selects all the fleet's vehicles over the fleet's own year, so that the reports by period are
// filled from the same selection.
SelectionRapports annee(const FlotteLongue& f) {
    SelectionRapports s;
    s.ListeNoVehicule = f.vehicules();
    s.periode = PeriodeRapport::Annee;
    s.annee = FlotteLongue::annee;
    return s;
}

// Adapts a report whose definition takes no argument and whose filling function answers true or
// false. The function that gives the definition is kept, not its result, and the preparer is
// copied into the lambda, so the Fabrique can be called again for each language after avec has
// returned.
template <typename Preparer> Fabrique avec(DefinitionRapport (*definition)(), Preparer preparer) {
    return [definition, preparer](Contexte& c, const FlotteLongue& f) -> std::optional<Rapport> {
        // A new definition and a new Rapport at each call: captions and widths set for one
        // language cannot reach the next.
        Rapport r(definition(), c);
        if (!preparer(r, f)) return std::nullopt;
        return r;
    };
}

// Cannot go through avec, since this definition depends on the options. The same options go to the
// definition and to the filling, which have to match.
Fabrique releves(bool plusRecent) {
    return [plusRecent](Contexte& c, const FlotteLongue& f) -> std::optional<Rapport> {
        const OptionsReleves options{plusRecent, false};
        Rapport r(DefinitionReleves(options), c);
        if (!RemplirReleves(r, f.vehicules(), options)) return std::nullopt;
        return r;
    };
}

// The tyre list from the statement of the tyre-purchase window.
std::optional<Rapport> listePneus(Contexte& c, const FlotteLongue&) {
    c.NomServeurListePneus = "SRV";
    c.ConfigPosteCourant.NomServeur = "SRV";
    RequeteSql requete;
    // Takes the place of the printing: the handler only copies the statement it is given. It holds
    // a reference to the local variable requete, so it must not be called once this function has
    // returned.
    EnregistrerImpressionListePneus([&](Contexte&, const RequeteSql& r, bool, QWidget*) { requete = r; });
    {
        // The block destroys the window before the report is built. click() runs the directly
        // connected slots before it returns, so the statement is already copied by then. The
        // button is found by its object name, parentheses included: renaming it in the window
        // means renaming it here.
        Frm_PneusAchat f(c);
        f.charger();
        f.findChild<QPushButton*>("Cmd_Print(0)")->click();
    }
    // Comes after the click, because the copying handler has to be the one in place when the
    // button is pressed.
    EnregistrerImpressionsListesFrais();
    Rapport r(DefinitionListePneus(), c);
    if (!PreparerListePneus(r, requete)) return std::nullopt;
    return r;
}

} // namespace

// Lets a QtTest data column hold a Fabrique. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Fabrique)

class TestMiseEnPageRapports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // QtTest calls this after each data row, even one stopped by a failed check. The default
    // locale belongs to the whole process, and the loop would otherwise leave its last language to
    // the next row.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // One data row per report; rienNEstCoupe then runs it in each entry of Langues. A flag left
    // false only means that the value is not looked for in the text.
    void rienNEstCoupe_data() {
        QTest::addColumn<Fabrique>("fabrique");
        // Texts each row starts with; whether the report prints the fleet's
        // reading and its amount.
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<bool>("releve");
        QTest::addColumn<bool>("montant");
        // The values must be streamed in the order of the addColumn calls above.
        const auto ligne = [](const char* nom, Fabrique f, const QStringList& l, bool releve, bool montant) {
            QTest::newRow(nom) << f << l << releve << montant;
        };
        ligne("expenses",
              avec(DefinitionVehicules,
                   [](Rapport& r, const FlotteLongue& f) {
                       return PreparerRapportDepenses(r, annee(f), false);
                   }),
              {"P1-", "H1-", "R1-", "Q1-", "B1-", "K1-", "P2-", "H2-", "R2-", "Q2-", "B2-", "K2-"}, true,
              true);
        ligne("revenues",
              avec(DefinitionRapportRevenus,
                   [](Rapport& r, const FlotteLongue& f) {
                       return PreparerRapportRevenus(r, annee(f), false);
                   }),
              {"G11-", "G12-", "G21-", "G22-"}, false, true);
        // Shares its definition and its statement with the next row; what changes is the page mode
        // and the last argument, so both layouts are measured.
        ligne("repair detail",
              avec(DefinitionDetailReparations,
                   [](Rapport& r, const FlotteLongue& f) {
                       return PreparerDetailReparations(r, RequeteReparationsPeriode(r.contexte(), annee(f)),
                                                        PagesReparations::ALaSuite, QStringLiteral("2026"));
                   }),
              {"R1-", "R2-"}, false, true);
        ligne("repair detail of the repairs window",
              avec(DefinitionDetailReparations,
                   [](Rapport& r, const FlotteLongue& f) {
                       return PreparerDetailReparations(r, RequeteReparationsPeriode(r.contexte(), annee(f)),
                                                        PagesReparations::FenetreReparations);
                   }),
              {"R1-", "R2-"}, false, true);
        // The same prefix twice is deliberate: the check counts it and wants at least two
        // occurrences in the PDF.
        ligne("parts used",
              avec(DefinitionListePieces,
                   [](Rapport& r, const FlotteLongue& f) { return PreparerListePieces(r, annee(f)); }),
              {"Pi-", "Pi-"}, false, false);
        ligne(
            "vehicle sheet",
            avec(DefinitionDetailVE,
                 [](Rapport& r, const FlotteLongue& f) { return PreparerDetailVE(r, f.vehicules(), false); }),
            {"123456", "7654321"}, true, true);
        ligne("insurance",
              avec(DefinitionInfoAssurance,
                   [](Rapport& r, const FlotteLongue& f) { return PreparerInfoAssurance(r, f.vehicules()); }),
              {"As-", "7654321"}, false, false);
        ligne("maintenance",
              avec(DefinitionEntretien,
                   [](Rapport& r, const FlotteLongue& f) {
                       return RemplirEntretien(r, f.vehicules(), {}, FlotteLongue::jour);
                   }),
              {"Y1-", "Y2-"}, true, false);
        ligne("latest readings", releves(true), {"123456", "7654321"}, true, false);
        ligne("every reading", releves(false), {"123456", "7654321"}, true, false);
        // RapportVehiculesConduits builds the whole report itself, so the lambda only puts the
        // arguments in the order a Fabrique expects.
        ligne(
            "driving periods",
            [](Contexte& c, const FlotteLongue& f) -> std::optional<Rapport> {
                return RapportVehiculesConduits(annee(f), c);
            },
            {"C1-", "C2-"}, false, false);
        ligne(
            "movements",
            [](Contexte& c, const FlotteLongue& f) -> std::optional<Rapport> {
                return RapportMouvements(annee(f), c);
            },
            {"X1-", "X2-"}, true, false);
        ligne(
            "depreciation",
            [](Contexte& c, const FlotteLongue& f) -> std::optional<Rapport> {
                return RapportDepreciation(annee(f), c);
            },
            {"123456", "7654321"}, false, true);
        ligne(
            "vehicles without fuel",
            [](Contexte& c, const FlotteLongue&) -> std::optional<Rapport> {
                return RapportVeSansPleinsEssence(c, FlotteLongue::jour.addDays(60));
            },
            {"123456", "7654321"}, false, false);
        ligne(
            "vehicles driven per driver",
            [](Contexte& c, const FlotteLongue& f) -> std::optional<Rapport> {
                // Set before the report is built, and kept for the languages that follow. It does
                // not reach the other reports, as each data row opens its own BaseVehicules.
                c.Indicateurs.fixer("OPT07", true);
                Rapport r(DefinitionVehiculesConduitsParCond(), c);
                if (!PreparerVehiculesConduitsParCond(r, {f.conducteur}, annee(f))) return std::nullopt;
                return r;
            },
            {"C1-", "C2-"}, true, false);
        ligne("tyre list", listePneus, {"Q1-", "Q2-"}, false, true);
    }

    // One database and one fleet per report, then the report is built, written and read back once
    // per language. The first failed check ends the row, so the languages after it are not tried.
    void rienNEstCoupe() {
        QFETCH(Fabrique, fabrique);
        QFETCH(QStringList, lignes);
        QFETCH(bool, releve);
        QFETCH(bool, montant);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const FlotteLongue flotte(base.contexte);
        // The language, separators and default locale all have to be set before fabrique runs,
        // since the report is built from this context.
        for (const Langue& langue : Langues) {
            Contexte& c = base.contexte;
            c.CodeLangue = QLatin1String(langue.code);
            c.SeparateurDecimal = QLatin1String(langue.decimal);
            c.SeparateurMilliers = c.SeparateurMilliersMonetaire = QLatin1String(langue.milliers);
            QLocale::setDefault(langue.locale);
            const std::optional<Rapport> rapport = fabrique(c, flotte);
            QVERIFY2(rapport && !rapport->donnees().lignes.isEmpty(), langue.code);

            // Within the margins of the narrower of letter and A4 paper.
            const int largeurPage = rapport->definition().paysage ? 14400 : 10466;
            // Positions are in twips, 1440 to the inch. Upright, A4 is the narrower: 11906 less an
            // inch for both margins gives 10466. In landscape it is letter: 15840 - 1440 = 14400.
            // A control at 9000 that is 1500 wide ends at 10500 and fails upright.
            for (const SectionRapport* section : rapport->definition().sections())
                for (const ControleRapport& controle : section->controles)
                    QVERIFY2(!section->visible || !controle.visible ||
                                 controle.gauche + controle.largeur <= largeurPage,
                             qPrintable(section->nom + "." + controle.nom + " runs past the right margin"));

            QList<TexteDebordant> debordants;
            const QString pdf = base.dossier.filePath(QStringLiteral("rapport-%1.pdf").arg(langue.code));
            QVERIFY(EcrirePdf(*rapport, pdf, &debordants) > 0);
            // To look at the pages: ROVANTIS_PDF_RAPPORTS names a folder that keeps a copy of each.
            if (const QString garder = qEnvironmentVariable("ROVANTIS_PDF_RAPPORTS"); !garder.isEmpty())
                QFile::copy(pdf,
                            QStringLiteral("%1/%2-%3.pdf")
                                .arg(garder, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'),
                                     langue.code));
            // Only numbers and captions count as faults; a long name that overflows its box is
            // accepted, which is why the rows are recognised by their first characters. All the
            // faults are gathered first, so one failure shows the whole list.
            QStringList coupes;
            for (const TexteDebordant& d : debordants)
                if (d.nombre || d.genre == GenreControle::Etiquette)
                    coupes << QStringLiteral("%1 %2.%3 \"%4\" %5 > %6 twips")
                                  .arg(langue.code, d.section, d.controle, d.texte)
                                  .arg(d.largeurTexte)
                                  .arg(d.largeurBoite);
            QVERIFY2(coupes.isEmpty(), qPrintable(coupes.join('\n')));

            const QString texte = PagesPdf(pdf).join('\f');
            QVERIFY2(!texte.isEmpty(), langue.code);
            // Looks for the prefix anywhere in the text, at least as many times as the list holds
            // it: twice for "Pi-", once for "Y1-".
            for (const QString& debut : lignes)
                QVERIFY2(texte.count(debut) >= lignes.count(debut),
                         qPrintable(QStringLiteral("%1: no row %2\n%3").arg(langue.code, debut, texte)));
            // Read again for each language, so the expected numbers carry the separators just set.
            const ReglagesNombres reglages = c.reglagesNombres();
            if (releve)
                QVERIFY2(texte.contains(FormaterNombre(FlotteLongue::releve, 0, reglages)),
                         qPrintable(QStringLiteral("%1\n%2").arg(langue.code, texte)));
            if (montant)
                QVERIFY2(texte.contains(
                             FormaterNombre(FlotteLongue::montant, reglages.SansDecimales ? 0 : 2, reglages)),
                         qPrintable(QStringLiteral("%1\n%2").arg(langue.code, texte)));
        }
    }
};

// Creates the QApplication that the tyre-purchase window needs. The .moc is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMiseEnPageRapports)
#include "TestMiseEnPageRapports.moc"
