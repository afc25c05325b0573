// The report of the vehicles each driver drove, on a small fleet: which
// driving periods a period takes (begun before and ended within, spanning it,
// still open, the last day with a time, 31 December at 08:00), the drivers
// without a period printing their header alone, the hours and odometer
// columns by OPT07, the user's vehicle groups, the period text and captions
// of a language, a statement the database refuses, and the drivers window's
// buttons.
#include "DonneesVehicules.h"
#include "RapportEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/Frm_Conducteurs.h"
#include "reports/Rapport.h"
#include "reports/RapportVehiculesConduitsParCond.h"
#include "ui/GrilleListe.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMap>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Periode = DemandeVehiculesConduits::Periode;

struct Flotte {
    int anne = 0;  // five periods
    int bruno = 0; // two periods
    int chloe = 0; // none
    int master = 0;
    int berline = 0;
};

int conducteur(const Contexte& c, const QString& prenom, const QString& nom) {
    return Inserer(c, "Conducteurs", {{"coPrenom", prenom}, {"coNom", nom}}, "coNoSeq");
}

QDateTime moment(int annee, int mois, int jour, int heure = 0) {
    return QDateTime(QDate(annee, mois, jour), QTime(heure, 0));
}

const QDateTime ouverte; // a period not ended yet

Flotte remplir(const Contexte& c) {
    ExecuterSql(c.ConnexionDBase(), QStringLiteral("DELETE FROM Conducteurs"));
    Flotte f;
    f.anne = conducteur(c, "Anne", "Martin");
    f.bruno = conducteur(c, "Bruno", "Roy");
    f.chloe = conducteur(c, "Chloé", "Vidal");
    const int master = f.master = AjouterVehicule(c, {{"veNumero", 101},
                                                      {"veFabricant", "Renault"},
                                                      {"veModele", "Master"},
                                                      {"veAnneeFabrication", "2021"}});
    const int berline = f.berline =
        AjouterVehicule(c, {{"veNumero", 102}, {"veFabricant", "Peugeot"}, {"veModele", "508"}});
    AjouterPeriodeConduite(c, f.anne, master, moment(2026, 2, 15), moment(2026, 3, 10, 12), "AvantFin", 12.5,
                           420);
    AjouterPeriodeConduite(c, f.anne, berline, moment(2026, 2, 15), moment(2026, 4, 10), "Chevauche");
    AjouterPeriodeConduite(c, f.anne, master, moment(2026, 3, 31, 18), ouverte, "Ouverte31");
    AjouterPeriodeConduite(c, f.anne, master, moment(2026, 1, 1), moment(2026, 1, 31), "Janvier");
    AjouterPeriodeConduite(c, f.anne, berline, moment(2026, 2, 1), ouverte, "OuverteFevrier");
    AjouterPeriodeConduite(c, f.bruno, master, moment(2026, 4, 1), ouverte, "Avril");
    AjouterPeriodeConduite(c, f.bruno, berline, moment(2025, 12, 31, 8), moment(2026, 1, 2), "Reveillon");
    return f;
}

SelectionRapports choix(Periode p, int annee = 0, QDate debut = {}, QDate fin = {}) {
    DemandeVehiculesConduits d;
    d.periode = p;
    d.annee = annee;
    d.debut = debut;
    d.fin = fin;
    return PeriodeVehiculesConduits(d);
}

// The notes of the periods the report lists, in its order.
QStringList notes(const Rapport& r) {
    QStringList n;
    const int colonne = r.donnees().colonne("vcNote");
    for (qsizetype i = 0; i < r.donnees().lignes.size(); ++i)
        if (!r.donnees().valeur(i, colonne).isNull()) n << r.donnees().valeur(i, colonne).toString();
    return n;
}

} // namespace

class TestRapportVehiculesConduits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        flotte_ = remplir(c());
        // Its inserts warn of a refusal and go on: none may have been refused.
        const QSqlDatabase db = c().ConnexionDBase();
        QVERIFY2(RefusSql(db) == 0, qPrintable(DernierRefusSql(db).text()));
    }
    void cleanup() {
        for (QPrintPreviewDialog* a : apercusOuverts())
            a->close();
        EnregistrerImpressionVehiculesConduits({});
        base_.reset();
    }

    // Every period that overlaps the chosen one, open ones included; the
    // last day counts whole, so does 31 December.
    void periodesChevauchantes_data() {
        QTest::addColumn<int>("periode");
        QTest::addColumn<int>("annee");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QStringList>("attendues");
        QTest::newRow("mars: avant et pendant, à cheval, ouverte le 31 à 18 h, ouverte avant")
            << int(Periode::Dates) << 0 << QDate(2026, 3, 1) << QDate(2026, 3, 31)
            << QStringList{"OuverteFevrier", "AvantFin", "Chevauche", "Ouverte31"};
        QTest::newRow("le 10 mars seul: une fin à midi compte")
            << int(Periode::Dates) << 0 << QDate(2026, 3, 10) << QDate(2026, 3, 10)
            << QStringList{"OuverteFevrier", "AvantFin", "Chevauche"};
        QTest::newRow("le 11 mars seul: fini la veille")
            << int(Periode::Dates) << 0 << QDate(2026, 3, 11) << QDate(2026, 3, 11)
            << QStringList{"OuverteFevrier", "Chevauche"};
        QTest::newRow("année 2025: le 31 décembre à 8 h")
            << int(Periode::Annee) << 2025 << QDate() << QDate() << QStringList{"Reveillon"};
        QTest::newRow("année 2027: les périodes encore ouvertes")
            << int(Periode::Annee) << 2027 << QDate() << QDate()
            << QStringList{"OuverteFevrier", "Ouverte31", "Avril"};
        QTest::newRow("tout") << int(Periode::Tout) << 0 << QDate() << QDate()
                              << QStringList{"Janvier",   "OuverteFevrier", "AvantFin", "Chevauche",
                                             "Ouverte31", "Reveillon",      "Avril"};
    }
    void periodesChevauchantes() {
        QFETCH(int, periode);
        QFETCH(int, annee);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QStringList, attendues);
        Rapport rapport(DefinitionVehiculesConduitsParCond(), c());
        QVERIFY(PreparerVehiculesConduitsParCond(rapport, {flotte_.anne, flotte_.bruno, flotte_.chloe},
                                                 choix(Periode(periode), annee, debut, fin)));
        // Anne's periods come before Bruno's, each by start.
        QCOMPARE(notes(rapport), attendues);
    }

    // A user limited to his vehicle groups sees the periods of his vehicles
    // only; every selected driver still prints its header.
    void groupesUsager() {
        const int nord = Inserer(c(), "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
        const int sud = Inserer(c(), "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
        Inserer(c(), "DetailGroupeVE", {{"dgvNoGroupeVE", nord}, {"dgvNoVehicule", flotte_.master}},
                "dgvNoSeq");
        Inserer(c(), "DetailGroupeVE", {{"dgvNoGroupeVE", sud}, {"dgvNoVehicule", flotte_.berline}},
                "dgvNoSeq");
        const int usager = Inserer(
            c(), "Usagers", {{"usNoSeq", 9301}, {"usUsername", "nord"}, {"usAccesGroupes", 0}}, "usNoSeq");
        Inserer(c(), "UsagersGroupes", {{"ugNoSeq", 9501}, {"ugNoGroupe", nord}, {"ugNoUsager", usager}},
                "ugNoSeq");
        c().SecuriteActive = true;
        c().NoUsagerCourant = usager;
        Rapport rapport(DefinitionVehiculesConduitsParCond(), c());
        QVERIFY(PreparerVehiculesConduitsParCond(rapport, {flotte_.anne, flotte_.bruno, flotte_.chloe},
                                                 choix(Periode::Tout)));
        QCOMPARE(notes(rapport), (QStringList{"Janvier", "AvantFin", "Ouverte31", "Avril"}));
        QTemporaryDir dossier;
        const QString page = RendrePdf(rapport, dossier).value(0);
        for (const char* conducteur : {"Anne Martin", "Bruno Roy", "Chloé Vidal"})
            QVERIFY2(page.contains(conducteur), conducteur);
        QVERIFY(!page.contains("Peugeot"));
    }

    // Values are bound: the statement holds marks, not the dates or keys.
    void requeteLiee() {
        const InstructionRapport r = RequeteVehiculesConduitsParCond(
            {flotte_.anne, 77}, choix(Periode::Dates, 0, QDate(2026, 3, 1), QDate(2026, 3, 31)),
            {QStringLiteral("veNoSeq IN (SELECT 1 FROM RDB$DATABASE WHERE 1 = ?)"), {1}});
        QVERIFY(!r.texte.contains("2026"));
        QVERIFY(!r.texte.contains("77"));
        QCOMPARE(r.valeurs, (QVariantList{QDate(2026, 4, 1), QDate(2026, 3, 1), 1, flotte_.anne, 77}));
    }

    // Selected drivers only, each with a header, the one without periods too;
    // the vehicle text, the period text, and the hours and odometer columns
    // by OPT07, the note taking their place without them.
    void pdfParConducteur() {
        QMap<bool, int> colonneNote;
        for (const bool opt07 : {true, false}) {
            c().Indicateurs.fixer("OPT07", opt07);
            Rapport rapport(DefinitionVehiculesConduitsParCond(), c());
            QVERIFY(PreparerVehiculesConduitsParCond(
                rapport, {flotte_.anne, flotte_.chloe},
                choix(Periode::Dates, 0, QDate(2026, 3, 1), QDate(2026, 3, 31))));
            QTemporaryDir dossier;
            int nombrePages = 0;
            const QStringList pages = RendrePdf(rapport, dossier, &nombrePages);
            QCOMPARE(nombrePages, 1);
            QCOMPARE(pages.size(), 1);
            const QString page = pages.first();
            QVERIFY(page.contains("Véhicules conduits"));
            QVERIFY(page.contains(QRegularExpression("Période :\\s+Entre le 01.03.2026 et le 31.03.2026")));
            QVERIFY(page.contains("Anne Martin"));
            QVERIFY2(page.contains("Chloé Vidal"), "a driver without periods prints its header");
            QVERIFY(!page.contains("Bruno Roy"));
            QVERIFY(page.contains("#101 - Renault - Master - 2021"));
            QVERIFY(page.contains("Ouverte31"));
            QVERIFY(!page.contains("Janvier"));
            // Chloé's header follows Anne's periods: nothing is listed under her.
            QVERIFY(page.indexOf("Chloé Vidal") > page.indexOf("Ouverte31"));
            QCOMPARE(page.count("Date début"), 2);

            QCOMPARE(page.contains("Hres cond."), opt07);
            QCOMPARE(page.contains("Odomètre"), opt07);
            QCOMPARE(page.contains("420"), opt07);
            colonneNote[opt07] = colonneDe(page, "Notes");
            QVERIFY(colonneNote[opt07] > colonneDe(page, "Date début"));
            if (opt07) QVERIFY(colonneNote[opt07] > colonneDe(page, "Odomètre"));
        }
        QVERIFY(colonneNote[false] < colonneNote[true]);
    }

    void langue_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("attendus");
        QTest::addColumn<QString>("periode"); // the period word and text
        QTest::newRow("ANG") << "ANG"
                             << QStringList{"Vehicles driven", "Vehicle", "Start date", "End date", "Notes"}
                             << "Period :\\s+Year 2025";
        QTest::newRow("SER") << "SER"
                             << QStringList{"Vozila koja", "Vozilo", "Datum vrh", "Datum kraj", "Napomena"}
                             << "Period :\\s+Godina 2025";
        QTest::newRow("VIE: the design captions")
            << "VIE" << QStringList{"Véhicules conduits", "Véhicule", "Date début", "Date fin", "Notes"}
            << "Période :\\s+Nam 2025";
    }

    // The captions and the period text follow the language; the dates of the
    // drivers window's report frame keep their labels in every language.
    void langue() {
        QFETCH(QString, langue);
        QFETCH(QStringList, attendus);
        QFETCH(QString, periode);
        c().CodeLangue = langue;
        Rapport rapport(DefinitionVehiculesConduitsParCond(), c());
        QVERIFY(PreparerVehiculesConduitsParCond(rapport, {flotte_.bruno}, choix(Periode::Annee, 2025)));
        QTemporaryDir dossier;
        const QString page = RendrePdf(rapport, dossier).value(0);
        for (const QString& texte : attendus + QStringList{"Bruno Roy", "Reveillon"})
            QVERIFY2(page.contains(texte), qPrintable(texte + "\n" + page));
        QVERIFY2(page.contains(QRegularExpression(periode)), qPrintable(page));

        Frm_Conducteurs fenetre(c());
        fenetre.charger();
        QCOMPARE(fenetre.findChild<QLabel*>("Lbl_Du")->text(), QString("from :"));
        QCOMPARE(fenetre.findChild<QLabel*>("Lbl_Au")->text(), QString("au :"));
    }

    // A statement the database refuses is told, and nothing is printed.
    void requeteRefusee() {
        c().CodeLangue = "ANG";
        ExecuterSql(c().ConnexionDBase(), "ALTER TABLE VehiculesConduits DROP vcNote");
        Rapport rapport(DefinitionVehiculesConduitsParCond(), c());
        QVERIFY(!PreparerVehiculesConduitsParCond(rapport, {flotte_.anne}, choix(Periode::Tout)));
        QCOMPARE(base_->textesMontres().size(), 1);
        QVERIFY(base_->textesMontres().first().startsWith("The database refused the report's query"));
        ImprimerVehiculesConduitsParCond(c(), {{flotte_.anne}}, nullptr);
        QVERIFY(apercusOuverts().isEmpty());
    }

    // The window hands the report its selected blocks and its period; a year
    // that is not one becomes the current year; without the report registered
    // the buttons stay disabled.
    void fenetreDemande() {
        {
            Frm_Conducteurs sansRapport(c());
            sansRapport.charger();
            QVERIFY(!sansRapport.Cmd_Print(0)->isEnabled());
        }
        QList<DemandeVehiculesConduits> demandes;
        EnregistrerImpressionVehiculesConduits(
            [&](Contexte&, const DemandeVehiculesConduits& d, QWidget*) { demandes << d; });
        Frm_Conducteurs fenetre(c());
        fenetre.aujourdhui = [] { return QDate(2026, 3, 10); };
        fenetre.charger();
        QCOMPARE(fenetre.SSTab1()->count(), 5);
        QCOMPARE(fenetre.Frame_VC().dates.at(0)->date(), QDate(2026, 3, 1));
        QCOMPARE(fenetre.Frame_VC().dates.at(1)->date(), QDate(2026, 3, 10));
        QVERIFY(fenetre.Frame_VC().option(3)->isChecked());

        fenetre.grille()->activerLigne(0);
        fenetre.grille()->ajouterBloc(2, 2);
        fenetre.Frame_VC().option(0)->setChecked(true);
        fenetre.Frame_VC().annee->setCurrentText("deux mille");
        QTest::mouseClick(fenetre.Cmd_Print(1), Qt::LeftButton);
        QCOMPARE(demandes.size(), 1);
        QCOMPARE(demandes.first().conducteurs, (QList<int>{flotte_.anne, flotte_.chloe}));
        QCOMPARE(demandes.first().periode, Periode::Annee);
        QCOMPARE(demandes.first().annee, 2026);
        QCOMPARE(fenetre.Frame_VC().annee->currentText(), QStringLiteral("2026"));
        QVERIFY(demandes.first().imprimer);

        // Dates the wrong way round are refused with a message.
        fenetre.Frame_VC().option(1)->setChecked(true);
        fenetre.Frame_VC().dates.at(0)->setDate(QDate(2026, 3, 20));
        QTest::mouseClick(fenetre.Cmd_Print(0), Qt::LeftButton);
        QCOMPARE(demandes.size(), 1);
        QVERIFY(base_->textesMontres().last().startsWith("La date de début est après la date de fin"));
    }

    // Preview through the window's button; with no driver selected, the
    // warning and nothing else.
    void fenetreApercu() {
        EnregistrerImpressionVehiculesConduits(&ImprimerVehiculesConduitsParCond);
        Frm_Conducteurs fenetre(c());
        fenetre.charger();
        fenetre.show();
        fenetre.grille()->activerLigne(-1);
        QTest::mouseClick(fenetre.Cmd_Print(0), Qt::LeftButton);
        QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner au moins un conducteur!"});
        QVERIFY(apercusOuverts().isEmpty());

        fenetre.grille()->activerLigne(1);
        QTest::mouseClick(fenetre.Cmd_Print(0), Qt::LeftButton);
        QCOMPARE(base_->textesMontres().size(), 1);
        const QList<QPrintPreviewDialog*> apercus = apercusOuverts();
        QCOMPARE(apercus.size(), 1);
        QCOMPARE(apercus.first()->windowTitle().contains("Véhicules conduits"), true);
    }

private:
    Contexte& c() { return base_->contexte; }
    std::unique_ptr<BaseVehicules> base_;
    Flotte flotte_;
};

QTEST_MAIN(TestRapportVehiculesConduits)
#include "TestRapportVehiculesConduits.moc"
