// The drivers, movements, depreciation and vehicles-without-fuel reports of
// the reports window, on a small fleet rendered to PDF and read back as text:
// records that overlap the period (one spanning it, an open one, one on the
// evening of 31 December), a vehicle without records or group, the vehicles
// a restricted user may see, captions per language, whole-number twins, the
// 30-day bound; and the four buttons of the window.
#include "DonneesVehicules.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/DonneesConducteurs.h"
#include "reports/DessinRapport.h"
#include "reports/Frm_Rapports.h"
#include "reports/Rapport.h"
#include "reports/RapportDepreciation.h"
#include "reports/RapportMouvements.h"
#include "reports/RapportVeSansPleins.h"
#include "reports/RapportVehiculesConduits.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

#include <QDateTime>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// With the defaults this gives midnight at the start of the day, so a record that ends or starts
// on a bare date touches only the first instant of that day.
QDateTime moment(int a, int m, int j, int h = 0, int mi = 0) {
    return QDateTime(QDate(a, m, j), QTime(h, mi));
}

// Joining the pages gives one text in which indexOf positions follow print order across page
// breaks; the order checks below compare such positions.
QString texte(const QStringList& pages) {
    return pages.join(QLatin1Char('\f'));
}

// The line of the text that holds `libelle`, or nothing.
QString ligneDe(const QStringList& pages, const QString& libelle) {
    // The first match in page order wins, so `libelle` has to be specific: a name that also occurs
    // in a header or a note can return the wrong line. With no match the result is an empty
    // string, on which every contains() of a non-empty text is false. A negated check therefore
    // also passes on a missing line and says something only once the line is known to be there.
    for (const QString& page : pages)
        for (const QString& ligne : page.split(QLatin1Char('\n')))
            if (ligne.contains(libelle)) return ligne;
    return {};
}

// The numbers of a line, in order.
QStringList nombres(const QString& ligne) {
    // Groups of thousands are joined by one plain space, and a number must end at white space or
    // at the end of the line. In "11 - Fiat - Ducato - 2019 20 000.60 5" the matches are 11, 20
    // 000.60 and 5: 2019 is four digits without a space, and the lookbehind stops a match from
    // starting inside it. Two columns one space apart would merge if the second began with three
    // digits.
    static const QRegularExpression nombre(
        QStringLiteral("(?<![0-9.])-?[0-9]{1,3}(?: [0-9]{3})*(?:\\.[0-9]+)?(?=\\s|$)"));
    QStringList trouves;
    for (auto it = nombre.globalMatch(ligne); it.hasNext();)
        trouves << it.next().captured();
    return trouves;
}

// Vehicles 11 (group Nord), 12 (no group) and 13 (group Sud), and user
// "marc", who may see group Nord only.
struct Flotte {
    // Keys the database gives on insert, not vehicle numbers: v11 is the key of the vehicle
    // numbered 11. Selections and link rows take the keys, printed text shows the numbers.
    int nord = 0;
    int sud = 0;
    int v11 = 0;
    int v12 = 0;
    int v13 = 0;
    int marc = 0;

    explicit Flotte(const Contexte& ctx) {
        // Starts from an empty table, so that the fleet is exactly the three vehicles below and
        // the reports that list every vehicle stay predictable.
        ExecuterSql(ctx.ConnexionDBase(), "DELETE FROM Vehicules");
        nord = Inserer(ctx, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
        sud = Inserer(ctx, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
        const auto vehicule = [&](int numero, const QString& modele) {
            return AjouterVehicule(ctx, {{"veNumero", numero},
                                         {"veFabricant", "Fiat"},
                                         {"veModele", modele},
                                         {"veAnneeFabrication", "2019"},
                                         {"veType", "Camion"}});
        };
        v11 = vehicule(11, "Ducato");
        v12 = vehicule(12, "Panda");
        v13 = vehicule(13, "Tipo");
        // The link rows come after the groups and vehicles because they carry their keys. Vehicle
        // 12 gets none, which is what makes it the vehicle without a group.
        Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", nord}, {"dgvNoVehicule", v11}}, "dgvNoSeq");
        Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", sud}, {"dgvNoVehicule", v13}}, "dgvNoSeq");
        marc = Inserer(ctx, "Usagers", {{"usUsername", "marc"}, {"usAccesGroupes", 0}}, "usNoSeq");
        Inserer(ctx, "UsagersGroupes", {{"ugNoUsager", marc}, {"ugNoGroupe", nord}}, "ugNoSeq");
    }

    QList<int> tous() const { return {v11, v12, v13}; }
};

// Both settings go together: the flag turns the access rules on and the key says whose rights
// count. Call it before a report is built, since the reports take the context as it stands.
void restreindre(Contexte& ctx, int usager) {
    ctx.SecuriteActive = true;
    ctx.NoUsagerCourant = usager;
}

// The year is 2026 in every selection, whatever the kind of period; the test records are dated
// around that year. The two dates stay null unless the caller gives them, as the Dates rows do.
SelectionRapports periode(PeriodeRapport p, const QList<int>& vehicules, QDate debut = {}, QDate fin = {}) {
    SelectionRapports s;
    s.ListeNoVehicule = vehicules;
    s.periode = p;
    s.annee = 2026;
    s.debut = debut;
    s.fin = fin;
    return s;
}

// Each call adds a driver of its own, so two calls with one first name would make two drivers. An
// invalid `fin` stands for a driver still at the wheel. The note carries the first name, which
// lets a test find the line even when the driver's name is no longer printed.
void conduite(const Contexte& ctx, int vehicule, const QString& prenom, const QDateTime& debut,
              const QDateTime& fin) {
    const int conducteur = Inserer(ctx, "Conducteurs", {{"coPrenom", prenom}, {"coNom", "Essai"}}, "coNoSeq");
    AjouterPeriodeConduite(ctx, conducteur, vehicule, debut, fin, "note " + prenom);
}

// An invalid arrival is stored as a null of date-time type, which means not back yet. Zero for
// chief or driver means that none is named. The odometer values, team and service are the same for
// every movement, so the destination, repeated in the observations, is what tells the lines apart.
void mouvement(const Contexte& ctx, int vehicule, const QString& destination, const QDateTime& depart,
               const QDateTime& arrivee, int chef = 0, int conducteur = 0) {
    Inserer(ctx, "Mouvements",
            {{"moNoVehicule", vehicule},
             {"moNoChefMission", chef},
             {"moNoConducteur", conducteur},
             {"moEquipe", "Equipe A"},
             {"moDateHeureDepart", depart},
             {"moDateHeureArrive",
              arrivee.isValid() ? QVariant(arrivee) : QVariant(QMetaType::fromType<QDateTime>())},
             {"moOdoDepart", 12500},
             {"moOdoArrive", 12740},
             {"moServiceDemandeur", "Achats"},
             {"moDestination", destination},
             {"moObservations", "obs " + destination}},
            "moNoSeq");
}

// The driving periods of the fleet: Alain before 2026, Bruno across the whole
// of 2026, Claire from June 2026 and still driving, Denis from the evening of
// 31 December 2026, Emma from 1 January 2027; Fanny on vehicle 13.
void ajouterPeriodesDeConduite(const Contexte& ctx, const Flotte& f) {
    // The periods sit on the edges of 2026. Denis starts at 18:30 on 31 December and would be lost
    // if the last day were compared as midnight; Emma starts at 00:00 on 1 January 2027 and would
    // slip in if the upper bound included that instant.
    conduite(ctx, f.v11, "Alain", moment(2025, 11, 1, 8), moment(2025, 12, 15, 17));
    conduite(ctx, f.v11, "Bruno", moment(2025, 12, 20), moment(2027, 1, 10));
    conduite(ctx, f.v11, "Claire", moment(2026, 6, 1), {});
    conduite(ctx, f.v11, "Denis", moment(2026, 12, 31, 18, 30), moment(2027, 1, 2));
    conduite(ctx, f.v11, "Emma", moment(2027, 1, 1), moment(2027, 1, 5));
    conduite(ctx, f.v13, "Fanny", moment(2026, 3, 1), moment(2026, 3, 2));
}

// The order matters: for vehicle 11 it is the order of the start dates, and periodesDeConduite
// walks this list to check that printed names only move forward.
const QStringList Conducteurs{"Alain", "Bruno", "Claire", "Denis", "Emma", "Fanny"};

} // namespace

// Lets a SelectionRapports travel through the test data table as a QVariant. The macro has to
// stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(SelectionRapports)

class TestRapportsPeriodes : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the tests. Fixing the default locale keeps text formatted through it
    // the same on every machine.
    void initTestCase() {
        PreparerVerrouFirebird();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void periodesDeConduite_data() {
        // The selections in these rows have no vehicles: the keys exist only once the test has
        // filled its own database, so the test sets them itself.
        QTest::addColumn<SelectionRapports>("selection");
        QTest::addColumn<QStringList>("listes");
        QTest::newRow("year: spanning, open and 31 December in, the years around out")
            << periode(PeriodeRapport::Annee, {}) << QStringList{"Bruno", "Claire", "Denis"};
        // Claire starts on 1 June, the day after the last chosen day, so only Bruno, from 20
        // December 2025 to 10 January 2027, overlaps.
        QTest::newRow("dates inside a period that spans them")
            << periode(PeriodeRapport::Dates, {}, QDate(2026, 3, 1), QDate(2026, 5, 31))
            << QStringList{"Bruno"};
        QTest::newRow("dates after an open period began")
            << periode(PeriodeRapport::Dates, {}, QDate(2026, 7, 1), QDate(2026, 7, 31))
            << QStringList{"Bruno", "Claire"};
        // Alain's end, 15 December at 17:00, is after the start of that same day, so a one-day
        // selection still finds him. Bruno starts five days later.
        QTest::newRow("a period that ends at 17:00 on the last day")
            << periode(PeriodeRapport::Dates, {}, QDate(2025, 12, 15), QDate(2025, 12, 15))
            << QStringList{"Alain"};
        // Without bounds every period of vehicle 11 is listed; Fanny is still missing because her
        // vehicle is not selected.
        QTest::newRow("all") << periode(PeriodeRapport::Tout, {})
                             << QStringList{"Alain", "Bruno", "Claire", "Denis", "Emma"};
    }

    // Periods that overlap the chosen dates are listed, in order of start;
    // vehicle 12 has none and still gets its header, vehicle 13 is not
    // selected.
    void periodesDeConduite() {
        QFETCH(SelectionRapports, selection);
        QFETCH(QStringList, listes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte flotte(base.contexte);
        ajouterPeriodesDeConduite(base.contexte, flotte);
        // Vehicle 12 is handed over first on purpose: the check further down that 11 prints before
        // 12 then proves the report sorts by itself and does not follow the selection.
        selection.ListeNoVehicule = {flotte.v12, flotte.v11};

        const Rapport rapport = RapportVehiculesConduits(selection, base.contexte);
        QCOMPARE(rapport.etat(), Rapport::Etat::Lu);
        const QString t = texte(RendrePdf(rapport, base.dossier));
        QVERIFY2(t.contains("Conducteurs"), qPrintable(t));
        qsizetype precedent = -1;
        for (const QString& nom : Conducteurs) {
            // Searches for the full name, because the first name alone also occurs in the note of
            // the period.
            const qsizetype ou = t.indexOf(nom + " Essai");
            // Comparing the two truth values checks both ways at once: a listed driver must be
            // printed and an unlisted one must not.
            QVERIFY2((ou >= 0) == listes.contains(nom), qPrintable(nom + "\n" + t));
            if (ou < 0) continue;
            QVERIFY2(ou > precedent, qPrintable(nom));
            precedent = ou;
        }
        QVERIFY(t.indexOf("11 - Fiat - Ducato - 2019") < t.indexOf("12 - Fiat - Panda - 2019"));
        QVERIFY(!t.contains("13 - Fiat"));
        QVERIFY(t.contains("Nord"));
        // A period without an end prints N/D. The check applies only to the rows in which Claire
        // is expected, since otherwise there is no line to look at.
        if (listes.contains("Claire")) QVERIFY2(ligneDe({t}, "Claire Essai").contains("N/D"), qPrintable(t));
        if (listes.contains("Bruno")) QVERIFY(ligneDe({t}, "Bruno Essai").contains("note Bruno"));
    }

    void conducteurSupprime_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("supprime");
        QTest::newRow("FRA") << "FRA"
                             << "(supprimé)";
        QTest::newRow("ANG") << "ANG"
                             << "(removed)";
        QTest::newRow("VIE") << "VIE"
                             << "(da xoa)";
        // A language code for which the program holds no texts falls back to the French word.
        QTest::newRow("a code without texts: French") << "LA2"
                                                      << "(supprimé)";
    }

    // A driver deleted from the drivers window leaves his periods to the
    // vehicle: they still print, the driver shown as removed in the report's
    // language. A period that names no driver stays without a name.
    void conducteurSupprime() {
        QFETCH(QString, langue);
        QFETCH(QString, supprime);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& c = base.contexte;
        const Flotte flotte(c);
        ajouterPeriodesDeConduite(c, flotte);
        // Driver key 0 is a period that never named a driver. It must stay distinct from Bruno's
        // period, whose key points to a driver who has been deleted.
        AjouterPeriodeConduite(c, 0, flotte.v11, moment(2026, 2, 1), moment(2026, 2, 2), "sans conducteur");
        // conduite does not return the key of the driver it adds, so it is read back by first
        // name; this works because Bruno occurs once.
        const int bruno = Valeur(c, "SELECT coNoSeq FROM Conducteurs WHERE coPrenom = 'Bruno'").toInt();
        EnTransaction(c, [&] { SupprimerConducteurs(c, {bruno}, QDate(2026, 6, 1)); });
        // The language is set before the report is built, not just before it is rendered: the word
        // for a removed driver is a value bound to the statement, as instructionConducteursLiee
        // shows.
        c.CodeLangue = langue;

        const Rapport r = RapportVehiculesConduits(periode(PeriodeRapport::Annee, {flotte.v11}), c);
        QCOMPARE(r.etat(), Rapport::Etat::Lu);
        const QString t = texte(RendrePdf(r, base.dossier));
        QVERIFY2(!t.contains("Bruno Essai"), qPrintable(t));
        // The line is found by its note, since the name that would identify it is gone.
        QVERIFY2(ligneDe({t}, "note Bruno").contains(supprime), qPrintable(t));
        QVERIFY2(!ligneDe({t}, "sans conducteur").contains(supprime), qPrintable(t));
        QVERIFY2(ligneDe({t}, "note Claire").contains("Claire Essai"), qPrintable(t));
    }

    // The statement binds the period and the keys and parenthesises the open
    // end, so that the vehicle condition holds for every branch.
    void instructionConducteursLiee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        // Only the text and values of the statement are compared, so keys 7 and 9 need no vehicles
        // behind them.
        const InstructionRapport i = RequeteVehiculesConduits(
            periode(PeriodeRapport::Dates, {7, 9}, QDate(2026, 2, 1), QDate(2026, 2, 28)), base.contexte);
        QVERIFY(i.texte.contains("(vcDateDebut < ? AND (vcDateFin IS NULL OR vcDateFin >= ?))"));
        // Placeholders are positional, so this order must match the text: the word for a removed
        // driver, the end, the start, then the keys. The last day, 28 February, is bound as 1
        // March for a strict "less than", which keeps the whole last day in, evening included.
        QCOMPARE(i.valeurs, (QVariantList{"(supprimé)", QDate(2026, 3, 1), QDate(2026, 2, 1), 7, 9}));
        // No year in the text means that the dates went in as bound values and not as literals.
        QVERIFY(!i.texte.contains("2026"));
    }

    // A restricted user gets the vehicles of their groups only, whatever keys
    // the report is handed; a vehicle without a group is not among them.
    void utilisateurRestreint_data() {
        // The number picks the report in the test body, where anything above 2 falls to the
        // vehicles-without-fuel report.
        QTest::addColumn<int>("rapport");
        QTest::newRow("drivers") << 0;
        QTest::newRow("movements") << 1;
        QTest::newRow("depreciation") << 2;
        QTest::newRow("without fuel") << 3;
    }

    void utilisateurRestreint() {
        QFETCH(int, rapport);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte flotte(base.contexte);
        restreindre(base.contexte, flotte.marc);
        // All three keys are handed over, including the two marc may not see, so the restriction
        // has to come from the reports and not from the caller.
        const SelectionRapports s = periode(PeriodeRapport::Tout, flotte.tous());
        // The vehicles-without-fuel report takes no selection; its restriction can come only from
        // the context. The fleet has no fill-ups, so without that restriction it would list all
        // three vehicles.
        const Rapport r = rapport == 0   ? RapportVehiculesConduits(s, base.contexte)
                          : rapport == 1 ? RapportMouvements(s, base.contexte)
                          : rapport == 2 ? RapportDepreciation(s, base.contexte)
                                         : RapportVeSansPleinsEssence(base.contexte, QDate(2026, 12, 14));
        QCOMPARE(r.etat(), Rapport::Etat::Lu);
        const QString t = texte(RendrePdf(r, base.dossier));
        QVERIFY2(t.contains("11 - Fiat - Ducato"), qPrintable(t));
        QVERIFY2(!t.contains("12 - Fiat") && !t.contains("13 - Fiat"), qPrintable(t));

        // Control run on the same data with the access rules still on: vehicles 12 and 13 now
        // appear, which proves that it was marc's rights that kept them out and not missing
        // records.
        base.contexte.NoUsagerCourant = Contexte::AdministrateurIntegre;
        const Rapport tous = rapport == 0   ? RapportVehiculesConduits(s, base.contexte)
                             : rapport == 1 ? RapportMouvements(s, base.contexte)
                             : rapport == 2 ? RapportDepreciation(s, base.contexte)
                                            : RapportVeSansPleinsEssence(base.contexte, QDate(2026, 12, 14));
        const QString t2 = texte(RendrePdf(tous, base.dossier));
        QVERIFY2(t2.contains("12 - Fiat - Panda") && t2.contains("13 - Fiat - Tipo"), qPrintable(t2));
    }

    void languesConducteurs_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("attendus");
        // The class caption expected here is the text the test puts in LibelleClasseRech; the
        // other languages print their own word for class and ignore it.
        QTest::newRow("ANG") << "ANG" << QStringList{"Drivers",   "Period :",           "Year 2026",
                                                     "Vehicle :", "Driver's alert # :", "Start date",
                                                     "End date"};
        QTest::newRow("ESP") << "ESP" << QStringList{"Conductores", "Año 2026", "Clase :", "Fecha inicio"};
        // A mixed case: the captions stay those of the French design while the period text is
        // translated.
        QTest::newRow("VIE: the design captions, its own period")
            << "VIE" << QStringList{"Conducteurs", "Période :", "Nam 2026", "Classe :", "Date début"};
        QTest::newRow("a code without texts: the design")
            << "LA2" << QStringList{"Conducteurs", "Période :", "Année 2026", "Classe :", "Date début"};
    }

    // Captions and the period text follow the language; the English class
    // label is the program's own. A code without texts prints the design
    // texts over the rows of this run.
    void languesConducteurs() {
        QFETCH(QString, langue);
        QFETCH(QStringList, attendus);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte flotte(base.contexte);
        ajouterPeriodesDeConduite(base.contexte, flotte);
        base.contexte.LibelleClasseRech = "Driver's alert # :";
        // The result is dropped on purpose. This first run is over vehicle 13, whose only driver
        // is Fanny, and in the language the context starts with; rows carried over into the second
        // report would show up as her name, which the last check excludes.
        RapportVehiculesConduits(periode(PeriodeRapport::Tout, {flotte.v13}), base.contexte);
        base.contexte.CodeLangue = langue;
        const Rapport r =
            RapportVehiculesConduits(periode(PeriodeRapport::Annee, {flotte.v11}), base.contexte);
        const QString t = texte(RendrePdf(r, base.dossier));
        for (const QString& a : attendus)
            QVERIFY2(t.contains(a), qPrintable(a + "\n" + t));
        QVERIFY(t.contains("Bruno Essai") && !t.contains("Fanny"));
    }

    void languesMouvements_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("traduit"); // what a translated title would read
        // "Movements" is not contained in "Mouvements", which has an extra u, so looking for the
        // translated title cannot hit the French one by accident.
        QTest::newRow("ANG") << "ANG"
                             << "Movements";
        QTest::newRow("SER") << "SER"
                             << "Kretanja";
        QTest::newRow("VIE") << "VIE"
                             << "Di chuyen";
    }

    // The movements report keeps its French captions in every language, the
    // class label too, whatever the English edition calls it.
    void languesMouvements() {
        QFETCH(QString, langue);
        QFETCH(QString, traduit);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte flotte(base.contexte);
        mouvement(base.contexte, flotte.v11, "Lyon", moment(2026, 3, 1, 8), moment(2026, 3, 2, 8));
        base.contexte.LibelleClasseRech = "Driver's alert # :";
        base.contexte.CodeLangue = langue;
        const QString t = texte(RendrePdf(
            RapportMouvements(periode(PeriodeRapport::Annee, {flotte.v11}), base.contexte), base.dossier));
        for (const QString attendu :
             {"Mouvements", "Véhicule :", "Classe :", "Groupe :", "Date départ", "Date arrivée", "Équipe",
              "Chef de mission", "Conducteur", "Service dem.", "Destination", "odo. départ", "odo. arrivée",
              "Observations :", "Page"})
            QVERIFY2(t.contains(attendu), qPrintable(attendu + QStringLiteral("\n") + t));
        // The class label is set to an English text above, so its absence shows that this report
        // does not read it, unlike the drivers report.
        QVERIFY2(!t.contains(traduit) && !t.contains("Driver's alert"), qPrintable(t));
        QVERIFY(t.contains("Lyon"));
    }

    // Movements that overlap the year, the one that leaves on the evening of
    // 31 December and the one not back yet included, with their times; a
    // movement without chief or driver is listed; landscape.
    void mouvements() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte flotte(base.contexte);
        const Contexte& ctx = base.contexte;
        const int chef = Inserer(ctx, "ChefsMission", {{"cmNom", "Chef Paul"}}, "cmNoSeq");
        const int conducteur =
            Inserer(ctx, "Conducteurs", {{"coPrenom", "Rita"}, {"coNom", "Roule"}}, "coNoSeq");
        // Lyon leaves last but is inserted first, so the order Brest, Nice, Lyon can come only
        // from sorting by departure.
        mouvement(ctx, flotte.v11, "Lyon", moment(2026, 12, 31, 22, 15), moment(2027, 1, 1, 6, 5), chef,
                  conducteur);
        // Brest leaves in 2025 and returns on 2 January 2026, so it overlaps the start of the
        // year. Caen was back in June 2025, and Metz is on a vehicle that is not selected.
        mouvement(ctx, flotte.v11, "Brest", moment(2025, 12, 30, 9), moment(2026, 1, 2, 18));
        mouvement(ctx, flotte.v11, "Nice", moment(2026, 5, 5, 10), {});
        mouvement(ctx, flotte.v11, "Caen", moment(2025, 6, 1, 8), moment(2025, 6, 2, 8));
        mouvement(ctx, flotte.v13, "Metz", moment(2026, 5, 5, 10), moment(2026, 5, 6, 10));

        const Rapport r =
            RapportMouvements(periode(PeriodeRapport::Annee, {flotte.v11, flotte.v12}), base.contexte);
        QVERIFY(r.definition().paysage);
        const QStringList pages = RendrePdf(r, base.dossier);
        const QString t = texte(pages);
        // If Nice or Lyon were missing, its position would be -1 and the comparison would fail, so
        // this also proves that both are printed.
        QVERIFY2(t.indexOf("Brest") < t.indexOf("Nice") && t.indexOf("Nice") < t.indexOf("Lyon"),
                 qPrintable(t));
        QVERIFY(!t.contains("Caen") && !t.contains("Metz"));
        // Vehicle 12 has no movement and still gets its header.
        QVERIFY(t.contains("12 - Fiat - Panda - 2019"));
        const QString lyon = ligneDe(pages, "Lyon");
        for (const QString attendu : {"31/12/2026", "22:15", "01/01/2027", "06:05", "Chef Paul", "Rita Roule",
                                      "Equipe A", "Achats", "12 500", "12 740"})
            QVERIFY2(lyon.contains(attendu), qPrintable(attendu + QStringLiteral("\n") + lyon));
        // Looked for in the whole text and not in the Lyon line, so the test does not depend on
        // where the observations are printed.
        QVERIFY(t.contains("obs Lyon"));
        // A departure before the chosen year keeps its own time; it is not cut to the start of the
        // period.
        QVERIFY(ligneDe(pages, "Brest").contains("09:00"));
        QVERIFY(!ligneDe(pages, "Nice").contains("Chef Paul"));
    }

    void depreciation_data() {
        QTest::addColumn<bool>("edn09");
        QTest::addColumn<QString>("masquer");
        QTest::addColumn<QStringList>("ligne11");
        QTest::addColumn<QString>("total");
        // The total is that of the two selected vehicles: 3600.05 + 1000 = 4600.05. Without
        // decimals 20000.60 rounds to 20 001 and the total reads 4 600.
        QTest::newRow("decimals") << false << "0" << QStringList{"20 000.60", "2 000.25", "5", "3 600.05"}
                                  << "4 600.05";
        QTest::newRow("EDN09") << true << "0" << QStringList{"20 001", "2 000", "5", "3 600"} << "4 600";
        QTest::newRow("decimals hidden")
            << false << "1" << QStringList{"20 001", "2 000", "5", "3 600"} << "4 600";
    }

    // Each vehicle's stored values and the total of the annual depreciations,
    // in decimals or whole numbers; the useful life always whole.
    void depreciation() {
        QFETCH(bool, edn09);
        QFETCH(QString, masquer);
        QFETCH(QStringList, ligne11);
        QFETCH(QString, total);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        // Both separators are a plain space because that is the grouping `nombres` recognises;
        // another one would split or lose the amounts.
        base.contexte.SeparateurMilliers = base.contexte.SeparateurMilliersMonetaire = " ";
        base.contexte.Indicateurs.fixer("EDN09", edn09);
        base.contexte.NePasAfficherDecimales = masquer;
        const Flotte flotte(base.contexte);
        // The values are bound by position, so the list follows the order of the placeholders,
        // with the key last for the WHERE.
        const auto valeurs = [&](int cle, double cout, double r, double n, double dpn) {
            ExecuterSql(base.contexte.ConnexionDBase(),
                        "UPDATE Vehicules SET veCoutAchat = ?, veDep_R = ?, veDep_N = ?, veDep_DPN = ?"
                        " WHERE veNoSeq = ?",
                        {cout, r, n, dpn, cle});
        };
        valeurs(flotte.v11, 20000.60, 2000.25, 5, 3600.05);
        valeurs(flotte.v12, 9000, 4000, 5, 1000);
        // Not selected, but given an amount all the same: if it were counted, the total would be
        // 9600.05 instead of 4600.05.
        valeurs(flotte.v13, 50000, 0, 10, 5000);

        const Rapport r =
            RapportDepreciation(periode(PeriodeRapport::Tout, {flotte.v12, flotte.v11}), base.contexte);
        const QStringList pages = RendrePdf(r, base.dossier);
        const QString t = texte(pages);
        QVERIFY2(t.indexOf("11 - Fiat") < t.indexOf("12 - Fiat") && !t.contains("13 - Fiat"), qPrintable(t));
        // mid(1) drops the vehicle number 11, the first number of the line; the year 2019 is not
        // matched at all, so what remains is the four value columns.
        QCOMPARE(nombres(ligneDe(pages, "11 - Fiat - Ducato - 2019")).mid(1), ligne11);
        QCOMPARE(nombres(ligneDe(pages, "Dépréciation annuelle totale($) :")), QStringList{total});
        QVERIFY(t.contains("Coût($)") && t.contains("Vie utile"));
    }

    // The last fill-up 31 days ago lists the vehicle with its date, exactly
    // 30 days ago does not; a vehicle without any, inactive too, is listed
    // with an empty date. English captions in English.
    void sansPleinsEssence() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const Flotte flotte(base.contexte);
        const Contexte& ctx = base.contexte;
        // The reference day is passed to the report, so the result does not depend on the clock.
        // Thirty days before it is 14 November, thirty-one is 13 November.
        const QDate aujourdhui(2026, 12, 14);
        const auto plein = [&](int vehicule, const QDate& d) {
            Inserer(ctx, "PleinsEssence", {{"peNoVehicule", vehicule}, {"peDate", d}, {"peCout", 50}},
                    "peNoSeq");
        };
        // Each of the two vehicles also has an older fill-up, so only the latest one may decide.
        // Were any old entry enough, vehicle 11 would be listed for January 2025; were the wrong
        // one printed, vehicle 12 would not show 13/11/2026.
        plein(flotte.v11, QDate(2025, 1, 5));
        plein(flotte.v11, aujourdhui.addDays(-30));
        plein(flotte.v12, QDate(2026, 1, 5));
        plein(flotte.v12, aujourdhui.addDays(-31));
        // An inactive vehicle without type, group or fill-up, which must still be listed.
        const int inactif = AjouterVehicule(ctx, {{"veNumero", 14},
                                                  {"veFabricant", "Fiat"},
                                                  {"veModele", "Uno"},
                                                  {"veAnneeFabrication", "2001"},
                                                  {"veInactif", 1}});
        QVERIFY(inactif > 0);

        base.contexte.CodeLangue = "ANG";
        const QStringList pages =
            RendrePdf(RapportVeSansPleinsEssence(base.contexte, aujourdhui), base.dossier);
        const QString t = texte(pages);
        QVERIFY2(!t.contains("11 - Fiat"), qPrintable(t));
        QVERIFY(ligneDe(pages, "12 - Fiat - Panda - 2019").contains("13/11/2026"));
        QVERIFY(ligneDe(pages, "13 - Fiat - Tipo - 2019").contains("Camion"));
        // "/20" is the part of a printed date just before the year's last digits; the 2019 in the
        // vehicle's name has no slash before it. The check above has already shown that the line
        // exists.
        QVERIFY(!ligneDe(pages, "13 - Fiat - Tipo - 2019").contains("/20"));
        QVERIFY(t.contains("14 - Fiat - Uno - 2001"));
        QVERIFY(t.indexOf("12 - Fiat") < t.indexOf("13 - Fiat") &&
                t.indexOf("13 - Fiat") < t.indexOf("14 - Fiat"));
        QVERIFY(t.contains("Vehicles without fuel entry since 30 days") &&
                t.contains("Date of the last fuel entry :"));
    }

    // Each button previews its report over what the window has selected;
    // without a selected row the vehicle reports warn and open nothing, the
    // vehicles-without-fuel report needs none.
    void boutons_data() {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<bool>("sansSelection");
        // The base name of the button; the test adds the index, (0) for the preview and (1) for
        // its twin.
        QTest::newRow("drivers") << "Cmd_PrintConducteurs" << false;
        QTest::newRow("movements") << "Cmd_PrintMouvements" << false;
        QTest::newRow("depreciation") << "Cmd_PrintDepreciation" << false;
        QTest::newRow("without fuel") << "Cmd_PrintVeSansPleinsEssence" << true;
    }

    void boutons() {
        QFETCH(QString, bouton);
        QFETCH(bool, sansSelection);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        base.contexte.Indicateurs.fixer("EDN09", true);
        base.contexte.Indicateurs.fixer("EDN11", true);
        // Only the rows its constructor inserts matter here, not the keys, hence maybe_unused. It
        // comes before the window so that the window is built over a filled fleet.
        [[maybe_unused]] const Flotte flotte(base.contexte);
        Frm_Rapports f(base.contexte);
        QPushButton* apercu = f.findChild<QPushButton*>(bouton + "(0)");
        QVERIFY(apercu && apercu->isEnabled());
        // The second button is checked only for being enabled and is never clicked.
        QVERIFY(f.findChild<QPushButton*>(bouton + "(1)")->isEnabled());

        // Clears whatever row the window may have selected when it opened, so the first click
        // really runs without a selection.
        f.fpSpread1()->clearSelection();
        apercu->click();
        // The preview is a child of the window and is still there when click() returns, so
        // counting children shows whether it opened. A refusal leaves no dialog and exactly one
        // message.
        QCOMPARE(f.findChildren<QPrintPreviewDialog*>().size(), sansSelection ? 1 : 0);
        QCOMPARE(base.messages.montres.size(), sansSelection ? 0 : 1);
        // Removes the preview of the first click, so that the count of one below can come only
        // from the second. findChildren returns a list of its own, so deleting children while
        // walking it does not disturb the loop.
        for (auto* d : f.findChildren<QPrintPreviewDialog*>())
            delete d;

        // With a block selected all four reports, the one that needs no selection too, open
        // exactly one preview.
        f.fpSpread1()->ajouterBloc(0, 1);
        apercu->click();
        QCOMPARE(f.findChildren<QPrintPreviewDialog*>().size(), 1);
    }
};

// Supplies main() with the application object the window and its buttons need. The moc file is
// included after the class because Q_OBJECT is used in a source file and the generated code needs
// the full definition.
QTEST_MAIN(TestRapportsPeriodes)
#include "TestRapportsPeriodes.moc"
