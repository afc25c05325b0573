// The reports window and its criteria: opened from the main window, the
// vehicles picked in several blocks, the group filter, the period as a bound
// condition and as a title in each language, the period boxes taking typed
// dates (and the window closing over one typed wrong), the cost tab following
// the active row, and the picked vehicles kept by their records and the cost
// tab computed again when the window is shown or made active again.

#include "AireDeTravail.h"
#include "BaseDeTest.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/ExecutionSql.h"
#include "reports/Frm_GraphProj.h"
#include "reports/Frm_Rapports.h"
#include "reports/SelectionRapports.h"
#include "support/PartiesDate.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"
#include "vehicles/DonneesVehicules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

const QDate Aujourdhui(2026, 12, 14);

// Eight vehicles numbered 1 to 8, the 5th inactive, 1 to 3 in group "Nord".
QList<int> flotte(const Contexte& ctx) {
    ExecuterSql(ctx.ConnexionDBase(), "DELETE FROM Vehicules");
    const int nord = Inserer(ctx, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    Inserer(ctx, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
    QList<int> cles;
    for (int n = 1; n <= 8; ++n) {
        const int cle = AjouterVehicule(ctx, {{"veNumero", n},
                                              {"veFabricant", "Fiat"},
                                              {"veModele", QStringLiteral("M%1").arg(n)},
                                              {"veAnneeFabrication", "2019"},
                                              {"veInactif", n == 5 ? 1 : 0}});
        if (n <= 3)
            Inserer(ctx, "DetailGroupeVE", {{"dgvNoGroupeVE", nord}, {"dgvNoVehicule", cle}}, "dgvNoSeq");
        cles << cle;
    }
    return cles;
}

// The reports window alone in a work area of the screen's size, shown; it is
// deleted as it closes, `cadre` then empty.
struct RapportsDansAire {
    QMdiArea aire;
    Frm_Rapports* f;
    QPointer<QMdiSubWindow> cadre;
    explicit RapportsDansAire(Contexte& c) : f(new Frm_Rapports(c, nullptr, [] { return Aujourdhui; })) {
        aire.resize(1366, 768);
        cadre = aire.addSubWindow(f);
        cadre->setAttribute(Qt::WA_DeleteOnClose);
        aire.show();
        QApplication::setActiveWindow(&aire);
    }
    bool actif() { return QTest::qWaitForWindowActive(&aire); }
    // The period between two dates chosen, the box `boite` (0 from, 1 to)
    // entered from the keyboard.
    QDateEdit* periodeEntree(int boite) {
        f->OptPer(1)->click();
        QDateEdit* date = f->DTPicker1(boite);
        date->setFocus(Qt::TabFocusReason);
        return date;
    }
};

QList<int> clesGrille(const Frm_Rapports& f) {
    QList<int> cles;
    const int n = f.fpSpread1()->model()->rowCount();
    for (int i = 0; i < n; ++i)
        cles << f.liste()->cleLigne(i).toInt();
    return cles;
}

} // namespace

class TestRapports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void ouvertDepuisLaFenetrePrincipale() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        MDIForm1 principale(base.contexte);
        EnregistrerFenetresApplication(principale);
        principale.show();
        principale.action("Mnu_Rapports")->trigger();
        QWidget* fenetre = principale.fenetreOuverte("Frm_Rapports");
        QVERIFY(fenetre);
        QVERIFY(fenetre->inherits("Frm_Rapports"));
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("Rapports"));
    }

    // Active vehicles at load; a search, then clearing it, lists the inactive
    // one too; a group narrows the grid to its vehicles.
    void grilleEtGroupes() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const QList<int> cles = flotte(base.contexte);
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        QList<int> actifs = cles;
        actifs.removeAt(4);
        QCOMPARE(clesGrille(f), actifs);

        QLineEdit* modele = f.liste()->boite(2);
        QTest::keyClicks(modele, "*M7");
        QTRY_COMPARE(clesGrille(f), QList<int>{cles.at(6)});
        modele->clear();
        QTest::keyClick(modele, Qt::Key_Backspace);
        QTRY_COMPARE(clesGrille(f), cles);

        QComboBox* groupe = f.Cmb_Groupe();
        QCOMPARE(groupe->itemText(groupe->count() - 1), QStringLiteral("Tous les groupes"));
        groupe->setCurrentIndex(groupe->findText("Nord"));
        QCOMPARE(clesGrille(f), cles.mid(0, 3));
        groupe->setCurrentIndex(groupe->findText("Sud"));
        QCOMPARE(clesGrille(f), QList<int>{});
    }

    // A vehicle in Nord and in Sud, another put in Nord twice: every group
    // lists each vehicle once, and so does each group chosen; a report of
    // the whole grid counts each once.
    void vehiculeDeDeuxGroupes() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const QList<int> cles = flotte(base.contexte);
        const int sud =
            Valeur(base.contexte, "SELECT gvNoSeq FROM GroupeVehicules WHERE gvCode = 'Sud'").toInt();
        const int nord =
            Valeur(base.contexte, "SELECT gvNoSeq FROM GroupeVehicules WHERE gvCode = 'Nord'").toInt();
        Inserer(base.contexte, "DetailGroupeVE", {{"dgvNoGroupeVE", sud}, {"dgvNoVehicule", cles.at(0)}},
                "dgvNoSeq");
        Inserer(base.contexte, "DetailGroupeVE", {{"dgvNoGroupeVE", nord}, {"dgvNoVehicule", cles.at(1)}},
                "dgvNoSeq");
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        QList<int> actifs = cles;
        actifs.removeAt(4);
        QCOMPARE(clesGrille(f), actifs);
        f.fpSpread1()->selectAll();
        QCOMPARE(f.ListeNoVehicule().size(), actifs.size());

        QComboBox* groupe = f.Cmb_Groupe();
        groupe->setCurrentIndex(groupe->findText("Nord"));
        QCOMPARE(clesGrille(f), cles.mid(0, 3));
        groupe->setCurrentIndex(groupe->findText("Sud"));
        QCOMPARE(clesGrille(f), QList<int>{cles.at(0)});
        groupe->setCurrentIndex(groupe->findText("Tous les groupes"));
        QCOMPARE(clesGrille(f), cles);
    }

    // Rows 2 to 4 with the mouse and row 7 with the control key: four keys,
    // row 7's first; a row in two blocks counts once; nothing selected warns.
    void blocsSelectionnes() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        GrilleListe* grille = f.fpSpread1();
        const auto cle = [&](int ligne) { return f.liste()->cleLigne(ligne).toInt(); };

        grille->clearSelection();
        QCOMPARE(f.ListeNoVehicule(), QList<int>{});
        QCOMPARE(base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});

        grille->ajouterBloc(1, 3);
        grille->ajouterBloc(6, 6);
        QCOMPARE(f.ListeNoVehicule(), (QList<int>{cle(6), cle(3), cle(2), cle(1)}));
        grille->ajouterBloc(2, 2);
        QCOMPARE(f.ListeNoVehicule().size(), 4);
        QCOMPARE(base.textesMontres().size(), 1);

        // The vehicle condition built from them finds those vehicles only.
        SelectionRapports s;
        s.ListeNoVehicule = f.ListeNoVehicule();
        const ConditionSql c = ConditionVehiculesRapports(s, "veNoSeq");
        QCOMPARE(Compter(base.contexte, "SELECT COUNT(*) FROM Vehicules WHERE " + c.texte, c.valeurs), 4);
    }

    // The graph buttons hand over the blocks as selected, the period with its
    // text and the graph options; a button opens the chart window.
    void criteresDesGraphiques() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        const auto cle = [&](int ligne) { return f.liste()->cleLigne(ligne).toInt(); };
        f.fpSpread1()->clearSelection();
        f.fpSpread1()->ajouterBloc(1, 3);
        f.fpSpread1()->ajouterBloc(6, 6);
        f.OptPer(0)->setChecked(true);
        f.CmbAnnee()->setEditText("2025");
        f.findChild<QRadioButton*>("Opt_AffConsomm(2)")->setChecked(true);
        f.Chk_Elements(3)->setChecked(false);

        const CriteresGraphique c = f.criteresGraphique();
        QCOMPARE(c.blocs, (QList<QList<int>>{{cle(1), cle(2), cle(3)}, {cle(6)}}));
        QCOMPARE(c.debut, std::optional<QDate>(QDate(2025, 1, 1)));
        QCOMPARE(c.fin, std::optional<QDate>(QDate(2025, 12, 31)));
        QCOMPARE(c.textePeriode, QStringLiteral("Année 2025"));
        QCOMPARE(c.uniteConsommation, int(MilesParGallon));
        QVERIFY(!c.genresFrais.at(3) && c.genresFrais.at(0));

        f.OptPer(3)->setChecked(true);
        const CriteresGraphique tout = f.criteresGraphique();
        QVERIFY(!tout.debut && !tout.fin);
        QCOMPARE(tout.textePeriode, QStringLiteral("Tout"));

        f.findChild<QPushButton*>("Cmd_GraphOdometre")->click();
        QCOMPARE(f.findChildren<Frm_GraphProj*>().size(), 1);
    }

    // A graph drawn and closed over the main window leaves it as it was: each
    // child window in its state and place, the same one active, the vehicles
    // picked in the grid still picked, and a window opened after it maximised
    // only when the user had maximised one. Once with the windows side by side, once
    // with the reports window maximised by the user.
    void grapheFermeLaisseLesFenetres_data() {
        QTest::addColumn<bool>("rapportsAgrandis");
        QTest::newRow("cote a cote") << false;
        QTest::newRow("rapports agrandis") << true;
    }
    void grapheFermeLaisseLesFenetres() {
        QFETCH(bool, rapportsAgrandis);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        MDIForm1 principale(base.contexte);
        EnregistrerFenetresApplication(principale);
        principale.resize(1366, 740);
        principale.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principale));
        QMdiArea* zone = principale.zoneTravail();
        const auto cadreDe = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };

        QMdiSubWindow* vehicules = cadreDe(principale.ouvrirFenetre("Frm_ListeVehicules"));
        QVERIFY(vehicules);
        vehicules->move(40, 30);
        principale.action("Mnu_Rapports")->trigger();
        auto* rapports = qobject_cast<Frm_Rapports*>(principale.fenetreOuverte("Frm_Rapports"));
        QVERIFY(rapports);
        QMdiSubWindow* cadreRapports = cadreDe(rapports);
        if (rapportsAgrandis) cadreRapports->showMaximized();
        QApplication::processEvents();
        GrilleListe* grille = rapports->fpSpread1();
        grille->activerLigne(0);
        grille->ajouterBloc(2, 3);
        grille->ajouterBloc(6, 6);
        const QList<GrilleListe::Bloc> blocs = grille->blocsSelectionnes();
        QCOMPARE(blocs.size(), 3);
        const int active = grille->ligneActive();

        struct Etat {
            QMdiSubWindow* cadre;
            Qt::WindowStates etat;
            QRect place;
        };
        const auto etats = [&] {
            QList<Etat> liste;
            for (QMdiSubWindow* s : zone->subWindowList())
                liste << Etat{s, s->windowState() & ~Qt::WindowActive, s->geometry()};
            return liste;
        };
        const QList<Etat> avant = etats();
        QCOMPARE(avant.size(), 2);

        rapports->findChild<QPushButton*>("Cmd_GraphOdometre")->click();
        auto* graphe = zone->findChild<Frm_GraphProj*>();
        QVERIFY(graphe);
        QVERIFY(cadreDe(graphe)->isMaximized()); // the graph takes the whole area
        QCOMPARE(zone->activeSubWindow(), cadreDe(graphe));
        // A window opened over the graph takes its maximised state from it.
        QMdiSubWindow* conducteurs = cadreDe(principale.ouvrirFenetre("Frm_Conducteurs"));
        QVERIFY(conducteurs);
        zone->setActiveSubWindow(cadreDe(graphe));
        QVERIFY(cadreDe(graphe)->isMaximized());
        cadreDe(graphe)->close();
        QTRY_VERIFY(!zone->findChild<Frm_GraphProj*>());

        const QList<Etat> apres = etats();
        QCOMPARE(apres.size(), avant.size() + 1);
        QVERIFY(!conducteurs->isMaximized());
        for (qsizetype i = 0; i < avant.size(); ++i) {
            const QString nom = avant.at(i).cadre->widget()->objectName();
            QCOMPARE(apres.at(i).cadre, avant.at(i).cadre);
            QVERIFY2(apres.at(i).etat == avant.at(i).etat, qPrintable(nom));
            QVERIFY2(apres.at(i).place == avant.at(i).place, qPrintable(nom));
        }
        QCOMPARE(zone->activeSubWindow(), cadreRapports);
        QCOMPARE(grille->blocsSelectionnes(), blocs);
        QCOMPARE(grille->ligneActive(), active);

        QMdiSubWindow* exportation = cadreDe(principale.ouvrirFenetre("Frm_ExportExcel"));
        QVERIFY(exportation);
        QCOMPARE(exportation->isMaximized(), rapportsAgrandis);
    }

    // Vehicles M3 and M4 picked, M4 active; another workstation deletes the
    // vehicles named with "-" or adds one that sorts first ("+M0"); the window
    // shown again keeps the vehicles picked and active by their records, so a
    // report takes `choisis`. A picked vehicle gone is simply no longer
    // picked, and none stands in for the active one when no picked one is left.
    void selectionGardeeParVehicule_data() {
        QTest::addColumn<QStringList>("changements");
        QTest::addColumn<QStringList>("choisis");
        QTest::addColumn<QString>("actif");
        QTest::newRow("nothing changed") << QStringList{} << QStringList{"M3", "M4"} << "M4";
        QTest::newRow("M1 deleted") << QStringList{"-M1"} << QStringList{"M3", "M4"} << "M4";
        QTest::newRow("a vehicle added first") << QStringList{"+M0"} << QStringList{"M3", "M4"} << "M4";
        QTest::newRow("M3 deleted") << QStringList{"-M3"} << QStringList{"M4"} << "M4";
        QTest::newRow("M4, the active one, deleted") << QStringList{"-M4"} << QStringList{"M3"} << "M3";
        QTest::newRow("both deleted") << QStringList{"-M3", "-M4"} << QStringList{} << "";
    }
    void selectionGardeeParVehicule() {
        QFETCH(QStringList, changements);
        QFETCH(QStringList, choisis);
        QFETCH(QString, actif);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const QList<int> cles = flotte(base.contexte);
        const auto cleDe = [&](const QString& modele) {
            return QString::number(cles.at(modele.mid(1).toInt() - 1));
        };
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        GrilleListe* grille = f.fpSpread1();
        SourceListe* source = f.liste()->source();
        const int colonneCle = f.liste()->definition().colonneCle();
        grille->activerLigne(source->ligneDeValeur(colonneCle, cleDe("M3")));
        const int m4 = source->ligneDeValeur(colonneCle, cleDe("M4"));
        grille->ajouterBloc(m4, m4);

        Contexte voisin;
        voisin.NomConnexion = QStringLiteral("PosteVoisin");
        QVERIFY(OuvrirBaseDeTest(voisin, QDir(base.dossier.path()).filePath("ROVANTIS.FDB")));
        for (const QString& c : changements) {
            if (c.startsWith('-'))
                ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM Vehicules WHERE veNoSeq = ?",
                            {cleDe(c.mid(1))});
            else
                AjouterVehicule(voisin, {{"veNumero", 0},
                                         {"veFabricant", "Fiat"},
                                         {"veModele", c.mid(1)},
                                         {"veAnneeFabrication", "2019"}});
        }
        FermerBaseDeTest(voisin);
        // Minimised and shown again, the window reads its vehicles anew.
        f.hide();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        QStringList attendus;
        for (const QString& modele : choisis)
            attendus << cleDe(modele);
        QCOMPARE(f.liste()->clesSelectionnees(), QVariantList(attendus.cbegin(), attendus.cend()));
        const int active = grille->ligneActive();
        QCOMPARE(active >= 0 ? f.liste()->cleLigne(active) : QString(),
                 actif.isEmpty() ? QString() : cleDe(actif));
        if (changements.contains("+M0")) QCOMPARE(clesGrille(f).size(), 8);
    }

    // More keys than one IN list takes still make one working condition.
    void longueListeDeVehicules() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const QList<int> cles = flotte(base.contexte);
        SelectionRapports s;
        for (int k = -2500; k < 0; ++k)
            s.ListeNoVehicule << k;
        s.ListeNoVehicule << cles.at(0) << cles.at(7);
        const ConditionSql c = ConditionVehiculesRapports(s, "veNoSeq");
        QCOMPARE(Compter(base.contexte, "SELECT COUNT(*) FROM Vehicules WHERE " + c.texte, c.valeurs), 2);
    }

    // The period on a date-and-time column: a year takes the whole of 31
    // December and nothing of the next 1 January; dates take their last day whole.
    void conditionPeriode_data() {
        QTest::addColumn<int>("periode");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QStringList>("comptes");
        QTest::newRow("annee") << int(PeriodeRapport::Annee) << QDate() << QDate()
                               << QStringList{"2026-01-01T00:00:00", "2026-03-31T23:59:59",
                                              "2026-04-01T00:00:00", "2026-12-31T23:59:59"};
        QTest::newRow("dates") << int(PeriodeRapport::Dates) << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                               << QStringList{"2026-03-31T23:59:59"};
        QTest::newRow("debut apres la fin")
            << int(PeriodeRapport::Dates) << QDate(2026, 4, 1) << QDate(2026, 3, 1) << QStringList{};
        QTest::newRow("tout") << int(PeriodeRapport::Tout) << QDate() << QDate()
                              << QStringList{"2025-12-31T23:59:59", "2026-01-01T00:00:00",
                                             "2026-03-31T23:59:59", "2026-04-01T00:00:00",
                                             "2026-12-31T23:59:59", "2027-01-01T00:00:00"};
    }

    void conditionPeriode() {
        QFETCH(int, periode);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QStringList, comptes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        const int vehicule = AjouterVehicule(base.contexte, {{"veNumero", 1}});
        for (const char* moment : {"2025-12-31T23:59:59", "2026-01-01T00:00:00", "2026-03-31T23:59:59",
                                   "2026-04-01T00:00:00", "2026-12-31T23:59:59", "2027-01-01T00:00:00"})
            Inserer(base.contexte, "Mouvements",
                    {{"moNoVehicule", vehicule},
                     {"moDateHeureDepart", QDateTime::fromString(moment, Qt::ISODate)},
                     {"moEquipe", moment}},
                    "moNoSeq");
        SelectionRapports s;
        s.periode = PeriodeRapport(periode);
        s.annee = 2026;
        s.debut = debut;
        s.fin = fin;
        const ConditionSql c = ConditionPeriode(s, "moDateHeureDepart");
        QCOMPARE(c.estVide(), s.periode == PeriodeRapport::Tout);
        QStringList trouves;
        QSqlQuery q =
            ExecuterSql(base.contexte.ConnexionDBase(),
                        "SELECT moEquipe FROM Mouvements WHERE moNoVehicule = ?" +
                            (c.estVide() ? QString() : " AND " + c.texte) + " ORDER BY moDateHeureDepart",
                        QVariantList{vehicule} + c.valeurs);
        while (q.next())
            trouves << q.value(0).toString();
        QCOMPARE(trouves, comptes);
    }

    // A year that is not a number becomes the current year, in the box too.
    void anneeIllisible() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        // Without any cost the years reach 25 years back from this one.
        for (const char* table :
             {"PleinsEssence", "ChangementsHuile", "Reparations", "PneusAchat", "AutresFrais"})
            ExecuterSql(base.contexte.ConnexionDBase(), QStringLiteral("DELETE FROM %1").arg(table));
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        QCOMPARE(f.CmbAnnee()->itemText(0), QString::number(Aujourdhui.year() - 25));
        f.OptPer(0)->setChecked(true);
        f.CmbAnnee()->setCurrentText("abc");
        const SelectionRapports s = f.selection();
        QCOMPARE(s.periode, PeriodeRapport::Annee);
        QCOMPARE(s.annee, 2026);
        QCOMPARE(f.CmbAnnee()->currentText(), QStringLiteral("2026"));
    }

    void textePeriode_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<int>("periode");
        QTest::addColumn<QString>("texte");
        const int annee = int(PeriodeRapport::Annee);
        const int dates = int(PeriodeRapport::Dates);
        const int tout = int(PeriodeRapport::Tout);
        QTest::newRow("FRA annee") << "FRA" << annee << "Année 2026";
        QTest::newRow("ESP annee") << "ESP" << annee << "Año 2026";
        QTest::newRow("FRA dates") << "FRA" << dates << "Entre le 01.03.2026 et le 31.03.2026";
        QTest::newRow("ANG dates") << "ANG" << dates << "Between 3/1/2026 and 3/31/2026";
        QTest::newRow("ALB dates") << "ALB" << dates << "Në mesë të 3/1/2026 dhe 3/31/2026";
        QTest::newRow("SER tout") << "SER" << tout << "Sve";
        QTest::newRow("VIE tout") << "VIE" << tout << "All";
        QTest::newRow("LA2") << "LA2" << annee << "";
    }

    void textePeriode() {
        QFETCH(QString, langue);
        QFETCH(int, periode);
        QFETCH(QString, texte);
        SelectionRapports s;
        s.periode = PeriodeRapport(periode);
        s.annee = 2026;
        s.debut = QDate(2026, 3, 1);
        s.fin = QDate(2026, 3, 31);
        QCOMPARE(sTexteCritPeriode(s, langue, QLocale(QLocale::English, QLocale::UnitedStates)), texte);
    }

    // Captions the languages set differently: Vietnamese keeps the French quit
    // button and names tab 0 "Gia/km"; the group list ends with the language's
    // all-groups entry.
    void legendes_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("quitter");
        QTest::addColumn<QString>("onglet0");
        QTest::addColumn<QString>("tousGroupes");
        QTest::newRow("FRA") << "FRA"
                             << "Rapports"
                             << "Quitter"
                             << "Coût/km"
                             << "Tous les groupes";
        QTest::newRow("ANG") << "ANG"
                             << "Reports"
                             << "Exit"
                             << "Cost/km"
                             << "All groups";
        QTest::newRow("VIE") << "VIE"
                             << "Bao cao"
                             << "Quitter"
                             << "Gia/km"
                             << "Tat ca cac nhom";
    }

    void legendes() {
        QFETCH(QString, langue);
        QFETCH(QString, titre);
        QFETCH(QString, quitter);
        QFETCH(QString, onglet0);
        QFETCH(QString, tousGroupes);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        base.contexte.CodeLangue = langue;
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        QCOMPARE(f.windowTitle(), titre);
        QCOMPARE(f.findChild<QPushButton*>("Cmd_Quitter")->text(), quitter);
        QCOMPARE(f.SSTab1()->tabText(0), onglet0);
        QCOMPARE(f.Cmb_Groupe()->itemText(f.Cmb_Groupe()->count() - 1), tousGroupes);
        // Every report and graph button has its handler.
        for (const char* nom :
             {"Cmd_Graph", "Cmd_GraphConsommation", "Cmd_GraphOdometre", "Cmd_PrintCoutKm(1)", "Cmd_Print(0)",
              "Cmd_PrintDetailReparation(0)", "Cmd_PrintListePieces(1)", "Cmd_PrintDetailVE(0)",
              "Cmd_PrintEntretien(0)", "Cmd_PrintRO(1)", "Cmd_PrintInfoAssurance(0)",
              "Cmd_PrintConducteurs(0)", "Cmd_PrintDepreciation(0)"})
            QVERIFY2(f.findChild<QPushButton*>(nom) && f.findChild<QPushButton*>(nom)->isEnabled(), nom);
    }

    // A click on a row or an arrow key shows that vehicle's costs; the
    // period controls recompute them; an hour meter renames the units.
    void ongletCoutSuitLaLigne() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& ctx = base.contexte;
        const QList<int> cles = flotte(ctx);
        ExecuterSql(ctx.ConnexionDBase(), "UPDATE Vehicules SET veLectureOdometreEn = 2 WHERE veNoSeq = ?",
                    {cles.at(1)});
        for (int i : {0, 1}) {
            Inserer(ctx, "ReleveOdometre",
                    {{"roNoVehicule", cles.at(i)}, {"roDate", QDate(2025, 1, 1)}, {"roOdometre", 0}},
                    "roNoSeq");
            Inserer(
                ctx, "ReleveOdometre",
                {{"roNoVehicule", cles.at(i)}, {"roDate", QDate(2026, 1, 1)}, {"roOdometre", 100 * (i + 1)}},
                "roNoSeq");
        }
        Inserer(ctx, "AutresFrais",
                {{"afNoVehicule", cles.at(0)},
                 {"afDate", QDate(2025, 6, 1)},
                 {"afCout", 50},
                 {"afNoFournisseur", 0}},
                "afNoSeq");
        ctx.Indicateurs.fixer("EDN07", true);
        Frm_Rapports f(ctx, nullptr, [] { return Aujourdhui; });
        f.resize(1200, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        GrilleListe* grille = f.fpSpread1();

        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                          grille->visualRect(grille->model()->index(0, 1)).center());
        QCOMPARE(f.etiquette("Lbl_Vehicule")->text(), QStringLiteral("1 - Fiat - M1 - 2019"));
        QCOMPARE(f.etiquette("Lbl_Cout(4)")->text(), QStringLiteral("50.00 $"));
        QCOMPARE(f.etiquette("Lbl_KM(5)")->text(), QStringLiteral("100"));
        QCOMPARE(f.etiquette("Lbl_CoutAuKM(4)")->text(), QStringLiteral("0.500 $"));

        // In 2026 the readings agree: the whole year counts, and the 2025 cost is out of it.
        f.OptPer(0)->click();
        QCOMPARE(f.etiquette("Lbl_Cout(4)")->text(), QStringLiteral("0.00 $"));
        QCOMPARE(f.etiquette("Lbl_DatePremierReleve")->text(), QStringLiteral("N/A"));
        f.CmbAnnee()->setCurrentText("2025");
        f.Chk_Elements(4)->click();
        QCOMPARE(f.etiquette("Lbl_Cout(4)")->text(), QStringLiteral("N/A"));
        f.Chk_Elements(4)->click();
        QCOMPARE(f.etiquette("Lbl_Cout(4)")->text(), QStringLiteral("50.00 $"));

        grille->setFocus();
        QTest::keyClick(grille, Qt::Key_Down);
        QCOMPARE(f.etiquette("Lbl_Vehicule")->text(), QStringLiteral("2 - Fiat - M2 - 2019"));
        QCOMPARE(f.SSTab1()->tabText(0), QStringLiteral("Coût/heure"));
        QCOMPARE(f.etiquette("Lbl_UnCons(1)")->text(), QStringLiteral("l/hre"));
        QCOMPARE(f.etiquette("Lbl_UnDist(0)")->text(), QStringLiteral("hr"));
    }

    // The cost tab shows vehicle 1; another workstation deletes it or adds
    // to its costs; the window shown again (hidden and shown) or made active
    // again in the work area computes the tab again: the new figures, or no
    // vehicle once it is gone.
    void ongletCoutAuRetour_data() {
        QTest::addColumn<bool>("zone");
        QTest::addColumn<bool>("supprime");
        QTest::addColumn<QString>("vehicule");
        QTest::addColumn<QString>("cout");
        for (const bool zone : {false, true}) {
            const char* retour = zone ? "made active again" : "shown again";
            QTest::addRow("%s, vehicle deleted", retour) << zone << true << ""
                                                         << "N/A";
            QTest::addRow("%s, a cost added", retour) << zone << false << "1 - Fiat - M1 - 2019"
                                                      << "80.00 $";
        }
    }
    void ongletCoutAuRetour() {
        QFETCH(bool, zone);
        QFETCH(bool, supprime);
        QFETCH(QString, vehicule);
        QFETCH(QString, cout);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& ctx = base.contexte;
        const QList<int> cles = flotte(ctx);
        for (const auto& [jour, lecture] : {std::pair{QDate(2025, 1, 1), 0}, {QDate(2026, 1, 1), 100}})
            Inserer(ctx, "ReleveOdometre",
                    {{"roNoVehicule", cles.at(0)}, {"roDate", jour}, {"roOdometre", lecture}}, "roNoSeq");
        const auto frais = [&](const Contexte& c, const QDate& jour, int montant) {
            Inserer(
                c, "AutresFrais",
                {{"afNoVehicule", cles.at(0)}, {"afDate", jour}, {"afCout", montant}, {"afNoFournisseur", 0}},
                "afNoSeq");
        };
        frais(ctx, QDate(2025, 6, 1), 50);
        ctx.Indicateurs.fixer("EDN07", true);
        QMdiArea aire;
        auto* f = new Frm_Rapports(ctx, nullptr, [] { return Aujourdhui; });
        QMdiSubWindow* cadre = nullptr;
        QMdiSubWindow* autre = nullptr;
        if (zone) {
            aire.resize(1366, 768);
            cadre = aire.addSubWindow(f);
            autre = aire.addSubWindow(new QWidget);
            aire.show();
            QApplication::setActiveWindow(&aire);
            QVERIFY(QTest::qWaitForWindowActive(&aire));
            aire.setActiveSubWindow(cadre);
        } else {
            f->setParent(&aire, Qt::Window); // deleted with the area
            f->resize(1200, 700);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        GrilleListe* grille = f->fpSpread1();
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                          grille->visualRect(grille->model()->index(0, 1)).center());
        QCOMPARE(f->etiquette("Lbl_Vehicule")->text(), QStringLiteral("1 - Fiat - M1 - 2019"));
        QCOMPARE(f->etiquette("Lbl_Cout(4)")->text(), QStringLiteral("50.00 $"));

        Contexte voisin;
        voisin.NomConnexion = QStringLiteral("PosteVoisin");
        QVERIFY(OuvrirBaseDeTest(voisin, QDir(base.dossier.path()).filePath("ROVANTIS.FDB")));
        if (supprime)
            ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM Vehicules WHERE veNoSeq = ?", {cles.at(0)});
        else
            frais(voisin, QDate(2025, 7, 1), 30);
        FermerBaseDeTest(voisin);
        // Not before the window is come back to.
        QCOMPARE(f->etiquette("Lbl_Cout(4)")->text(), QStringLiteral("50.00 $"));
        if (zone) {
            aire.setActiveSubWindow(autre);
            aire.setActiveSubWindow(cadre);
        } else {
            f->hide();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        QCOMPARE(clesGrille(*f).contains(cles.at(0)), !supprime);
        // Made active again, the grid takes the focus back and makes its
        // first row current when none is: the tab then shows that vehicle,
        // which has no cost.
        const int active = grille->ligneActive();
        QCOMPARE(grille->lignesSelectionnees(), active >= 0 ? QList<int>{active} : QList<int>{});
        const int numero = active >= 0 ? cles.indexOf(f->liste()->cleLigne(active).toInt()) + 1 : 0;
        if (supprime && numero > 1) {
            vehicule = QString("%1 - Fiat - M%1 - 2019").arg(numero);
            cout = "0.00 $";
        }
        QCOMPARE(f->etiquette("Lbl_Vehicule")->text(), vehicule);
        QCOMPARE(f->etiquette("Lbl_Cout(4)")->text(), cout);
        QCOMPARE(f->etiquette("Lbl_CoutTot")->text(), cout);
        QCOMPARE(base.textesMontres(), QStringList());
    }

    // The period boxes take dates typed whole, in the short or the medium
    // form, and the cost tab follows them.
    void periodeTapee() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& ctx = base.contexte;
        const QList<int> cles = flotte(ctx);
        for (const auto& [jour, lecture] : {std::pair{QDate(2026, 11, 2), 0}, {QDate(2026, 11, 28), 400}})
            Inserer(ctx, "ReleveOdometre",
                    {{"roNoVehicule", cles.at(0)}, {"roDate", jour}, {"roOdometre", lecture}}, "roNoSeq");
        Inserer(ctx, "AutresFrais",
                {{"afNoVehicule", cles.at(0)},
                 {"afDate", QDate(2026, 11, 15)},
                 {"afCout", 80},
                 {"afNoFournisseur", 0}},
                "afNoSeq");
        ctx.Indicateurs.fixer("EDN07", true);
        Frm_Rapports f(ctx, nullptr, [] { return Aujourdhui; });
        f.resize(1200, 700);
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        GrilleListe* grille = f.fpSpread1();
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                          grille->visualRect(grille->model()->index(0, 1)).center());
        f.OptPer(1)->click();
        QCOMPARE(f.etiquette("Lbl_Cout(4)")->text(), QStringLiteral("0.00 $"));

        f.DTPicker1(0)->setFocus();
        QTest::keyClicks(f.DTPicker1(0), "01/11/2026");
        QTest::keyClick(f.DTPicker1(0), Qt::Key_Tab);
        f.DTPicker1(1)->setFocus();
        QTest::keyClicks(f.DTPicker1(1), "30 nov. 2026");
        QTest::keyClick(f.DTPicker1(1), Qt::Key_Tab);
        QCOMPARE(f.DTPicker1(0)->date(), QDate(2026, 11, 1));
        QCOMPARE(f.DTPicker1(1)->date(), QDate(2026, 11, 30));
        QCOMPARE(base.textesMontres(), QStringList());
        QCOMPARE(f.etiquette("Lbl_Cout(4)")->text(), QStringLiteral("80.00 $"));
        QCOMPARE(f.etiquette("Lbl_KM(5)")->text(), QStringLiteral("400"));
    }

    // A part of the period's first date typed into changes that part alone,
    // and the reports take the date shown; typed whole over the text, a
    // two-digit year falls in the hundred years ending twenty years after the
    // window's day.
    void partieDePeriodeTapee_data() {
        QTest::addColumn<QString>("chemin"); // how the part is reached ("tab": the box entered)
        QTest::addColumn<int>("partie");     // 0 day, 1 month, 2 year
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<QDate>("attendue");
        QTest::newRow("year, double-click") << "double-clic" << 2 << "2012" << QDate(2012, 1, 1);
        QTest::newRow("year, arrows") << "fleches" << 2 << "2012" << QDate(2012, 1, 1);
        QTest::newRow("day, arrows") << "fleches" << 0 << "15" << QDate(2026, 1, 15);
        QTest::newRow("month, click") << "clic" << 1 << "3" << QDate(2026, 3, 1);
        QTest::newRow("whole, French month") << "tab" << 0 << "5 mars 2012" << QDate(2012, 3, 5);
        QTest::newRow("whole, ISO") << "tab" << 0 << "2012-03-05" << QDate(2012, 3, 5);
        const int limite = Aujourdhui.year() + 20;
        QTest::newRow("whole, last year of the hundred")
            << "tab" << 0 << QString("1/2/%1").arg(limite % 100) << QDate(limite, 2, 1);
        QTest::newRow("whole, first year of the hundred")
            << "tab" << 0 << QString("1/2/%1").arg((limite + 1) % 100) << QDate(limite - 99, 2, 1);
    }

    void partieDePeriodeTapee() {
        QFETCH(QString, chemin);
        QFETCH(int, partie);
        QFETCH(QString, frappe);
        QFETCH(QDate, attendue);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.OptPer(1)->click();
        QDateEdit* boite = f.DTPicker1(0);
        boite->setDate(QDate(2026, 1, 1));
        if (chemin == "tab")
            boite->setFocus(Qt::TabFocusReason);
        else
            AllerALaPartie(boite, partie, chemin);
        QTest::keyClicks(boite, frappe);
        QTest::keyClick(boite, Qt::Key_Tab);
        QCOMPARE(boite->date(), attendue);
        QCOMPARE(boite->text(), attendue.toString("dd/MM/yyyy"));
        QCOMPARE(base.textesMontres(), QStringList());
        QCOMPARE(f.selection().debut, attendue);
    }

    // The window saves nothing: a period date typed wrong and refused does
    // not keep it open. Quit, the close button of its title bar and a close
    // from elsewhere (the main window closing its windows) close it at once
    // and say nothing more. A press on its title bar leaves the typing as it
    // was, and another of its buttons still finds the date refused first,
    // and does nothing.
    void fermeeSurDateRefusee_data() {
        QTest::addColumn<int>("boite"); // 0 from, 1 to
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<QString>("geste"); // "Cmd_Quitter", "croix", "titre", "close" or another button
        QTest::addColumn<QString>("suite"); // "fermee", "gardee" (the typing) or "refusee"
        const auto ligne = [](const char* nom, int boite, const char* frappe, const char* geste,
                              const char* suite) {
            QTest::newRow(nom) << boite << QString(frappe) << QString(geste) << QString(suite);
        };
        ligne("nothing typed, title-bar X", 1, "", "croix", "fermee");
        ligne("to, day and month out of range, Quit", 1, "32/13/2026", "Cmd_Quitter", "fermee");
        ligne("to, day and month out of range, title-bar X", 1, "32/13/2026", "croix", "fermee");
        ligne("from, 31 February, Quit", 0, "31/02/2026", "Cmd_Quitter", "fermee");
        ligne("from, 31 February, title-bar X", 0, "31/02/2026", "croix", "fermee");
        ligne("from, letters, closed from elsewhere", 0, "abc", "close", "fermee");
        ligne("to, unfinished ISO date, closed from elsewhere", 1, "2026-13-", "close", "fermee");
        ligne("to, day and month out of range, title bar pressed", 1, "32/13/2026", "titre", "gardee");
        ligne("from, 31 February, compute button", 0, "31/02/2026", "Cmd_CalculCoutKM", "refusee");
    }
    void fermeeSurDateRefusee() {
        QFETCH(int, boite);
        QFETCH(QString, frappe);
        QFETCH(QString, geste);
        QFETCH(QString, suite);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        RapportsDansAire rapports(base.contexte);
        QVERIFY(rapports.actif());
        QDateEdit* date = rapports.periodeEntree(boite);
        const QDate avant = date->date();
        Frm_Rapports* f = rapports.f;
        const QPointer<QMdiSubWindow>& cadre = rapports.cadre;
        const int refus = frappe.isEmpty() ? 0 : 1;
        if (!frappe.isEmpty()) {
            QTest::keyClicks(date, frappe);
            QTest::keyClick(date, Qt::Key_Tab);
            QCOMPARE(base.textesMontres().size(), 1);
            QCOMPARE(QApplication::focusWidget(), date);
        }

        if (geste == "croix")
            CliquerCadre(cadre, QStyle::SC_TitleBarCloseButton);
        else if (geste == "titre")
            CliquerCadre(cadre, QStyle::SC_TitleBarLabel);
        else if (geste == "close")
            cadre->close();
        else
            QTest::mouseClick(f->findChild<QPushButton*>(geste), Qt::LeftButton);
        if (suite == "fermee") {
            QTRY_VERIFY(!cadre);
            QCoreApplication::processEvents();
            QCOMPARE(base.textesMontres().size(), refus);
            return;
        }
        if (suite == "refusee") QTRY_COMPARE(base.textesMontres().size(), 2);
        QVERIFY(cadre);
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(date->date(), avant);
        if (suite == "gardee") {
            // Still the text typed, refused again as the box is left.
            QCOMPARE(date->text(), frappe);
            QTest::keyClick(date, Qt::Key_Tab);
        }
        QCOMPARE(base.textesMontres().size(), 2);
        QCOMPARE(base.textesMontres().last(), base.textesMontres().first());
    }

    // A press on Quit let go off it clicks nothing: the window stays open and
    // the date being typed is still there, in the box that has the focus
    // again, and is read as any typing is.
    void clicAnnuleSurQuitter_data() {
        QTest::addColumn<int>("boite"); // 0 from, 1 to
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<QString>("suite");  // "tab" or a button clicked after
        QTest::addColumn<QDate>("attendue"); // invalid: the date as it was, the typing refused
        QTest::newRow("from, a date, then Tab") << 0 << "15/11/2026"
                                                << "tab" << QDate(2026, 11, 15);
        QTest::newRow("to, a date, then the compute button") << 1 << "15/11/2026"
                                                             << "Cmd_CalculCoutKM" << QDate(2026, 11, 15);
        QTest::newRow("from, 31 February, then Tab") << 0 << "31/02/2026"
                                                     << "tab" << QDate();
        QTest::newRow("to, 31 February, then the compute button") << 1 << "31/02/2026"
                                                                  << "Cmd_CalculCoutKM" << QDate();
    }
    void clicAnnuleSurQuitter() {
        QFETCH(int, boite);
        QFETCH(QString, frappe);
        QFETCH(QString, suite);
        QFETCH(QDate, attendue);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        RapportsDansAire rapports(base.contexte);
        QVERIFY(rapports.actif());
        QDateEdit* date = rapports.periodeEntree(boite);
        const QDate avant = date->date();
        Frm_Rapports* f = rapports.f;
        const QPointer<QMdiSubWindow>& cadre = rapports.cadre;
        QTest::keyClicks(date, frappe);

        auto* quitter = f->findChild<QPushButton*>("Cmd_Quitter");
        QTest::mousePress(quitter, Qt::LeftButton, {}, quitter->rect().center());
        QTest::mouseRelease(quitter, Qt::LeftButton, {}, quitter->rect().bottomRight() + QPoint(40, 40));
        QCoreApplication::processEvents();
        QVERIFY(cadre);
        QCOMPARE(base.textesMontres(), QStringList());
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(date->text(), frappe);
        QCOMPARE(date->date(), avant);

        if (suite == "tab")
            QTest::keyClick(date, Qt::Key_Tab);
        else
            QTest::mouseClick(f->findChild<QPushButton*>(suite), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(cadre);
        if (attendue.isValid()) {
            QCOMPARE(base.textesMontres(), QStringList());
            QCOMPARE(date->date(), attendue);
            QCOMPARE(boite == 0 ? f->selection().debut : f->selection().fin, attendue);
        } else {
            QTRY_COMPARE(base.textesMontres().size(), 1);
            QCOMPARE(date->date(), avant);
            QCOMPARE(QApplication::focusWidget(), date);
        }
    }

    void calculerPourLaSelection() {
        BaseVehicules base;
        QVERIFY(base.ouverte());
        flotte(base.contexte);
        Frm_Rapports f(base.contexte, nullptr, [] { return Aujourdhui; });
        f.fpSpread1()->clearSelection();
        f.findChild<QPushButton*>("Cmd_CalculCoutKM")->click();
        QCOMPARE(base.textesMontres().size(), 1);
        f.fpSpread1()->ajouterBloc(0, 0);
        f.fpSpread1()->ajouterBloc(3, 3);
        f.findChild<QPushButton*>("Cmd_CalculCoutKM")->click();
        // It ends on the last row computed.
        QCOMPARE(f.etiquette("Lbl_Vehicule")->text(), QStringLiteral("4 - Fiat - M4 - 2019"));
    }

    // The window opened from a main window covering a whole screen: the tab
    // bar stays where it is whichever tab is shown, with the cost tab's
    // warning line shown or not, so that a second click on a tab lands on
    // the tabs; and the vehicle grid shows whole rows, its last one not cut.
    void barreOngletsFixe_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<bool>("attention");
        for (const QSize ecran : {QSize(1366, 768), QSize(1024, 768)})
            for (const char* langue : {"FRA", "ANG", "SER"})
                for (const bool attention : {false, true})
                    QTest::addRow("%s %dx%d%s", langue, ecran.width(), ecran.height(),
                                  attention ? " avertissement" : "")
                        << QString::fromLatin1(langue) << ecran << attention;
    }
    void barreOngletsFixe() {
        QFETCH(QString, langue);
        QFETCH(QSize, ecran);
        QFETCH(bool, attention);
        BaseVehicules base;
        QVERIFY(base.ouverte());
        Contexte& ctx = base.contexte;
        const QList<int> cles = flotte(ctx);
        // Two readings a month apart: the cost tab warns that its figures
        // may not be accurate.
        for (const auto& [jour, lecture] : {std::pair{QDate(2026, 10, 1), 100}, {QDate(2026, 11, 1), 900}})
            Inserer(ctx, "ReleveOdometre",
                    {{"roNoVehicule", cles.at(0)}, {"roDate", jour}, {"roOdometre", lecture}}, "roNoSeq");
        ctx.CodeLangue = langue;
        for (const char* indicateur : {"RentMod", "EDN09", "EDN11", "OPT09"})
            ctx.Indicateurs.fixer(indicateur, true);
        MDIForm1 principale(ctx);
        EnregistrerFenetresApplication(principale);
        principale.setGeometry(QRect(QPoint(0, 0), ecran));
        principale.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principale));
        principale.action("Mnu_Rapports")->trigger();
        auto* f = qobject_cast<Frm_Rapports*>(principale.fenetreOuverte("Frm_Rapports"));
        QVERIFY(f);
        QApplication::processEvents();
        GrilleListe* grille = f->fpSpread1();
        grille->activerLigne(attention ? 0 : 1);
        f->CalculAuto();
        QCOMPARE(f->etiquette("Lbl_Attention")->isVisible(), attention);

        QTabWidget* onglets = f->SSTab1();
        const auto hauteurBarre = [&] { return onglets->tabBar()->mapTo(f, QPoint(0, 0)).y(); };
        onglets->setCurrentIndex(0);
        QApplication::processEvents();
        const int surCout = hauteurBarre();
        for (int i = onglets->count() - 1; i >= 0; --i) {
            onglets->setCurrentIndex(i);
            QApplication::processEvents();
            QVERIFY2(hauteurBarre() == surCout,
                     qPrintable(
                         QStringLiteral("tab %1: %2, cost tab: %3").arg(i).arg(hauteurBarre()).arg(surCout)));
            // Whole rows: the last row in sight ends inside the grid's viewport.
            const int rangee = grille->verticalHeader()->defaultSectionSize();
            QVERIFY2(grille->viewport()->height() % rangee == 0,
                     qPrintable(QStringLiteral("tab %1: a viewport of %2 px for rows of %3 px")
                                    .arg(i)
                                    .arg(grille->viewport()->height())
                                    .arg(rangee)));
            QVERIFY(grille->viewport()->height() >= 3 * rangee);
        }
    }
};

QTEST_MAIN(TestRapports)
#include "TestRapports.moc"
