// The export window: what it lists and offers when it opens, the selection
// its buttons export (each vehicle once, however the blocks overlap), the
// warning without a selection, the year set back when it is no number, the
// remembered folder, the workbook opened afterwards, and a user limited to
// his vehicle groups.
#include "DonneesVehicules.h"
#include "LectureClasseur.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Systeme.h"
#include "export/Frm_ExportExcel.h"
#include "settings/ConfigPosteFichier.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

struct Poste {
    BaseVehicules base;
    QTemporaryDir sortie;
    QStringList proposes;
    QStringList ouverts;
    QString reponse;
    int station = 0;
    QList<int> vehicules; // numbers 1 to 5, in grid order

    Poste() {
        Contexte& c = base.contexte;
        c.CheminApplication = base.dossier.path();
        station = Inserer(c, "Fournisseurs", {{"foNom", "Zeta"}, {"foType", 2}}, "foNoSeq");
        Inserer(c, "Fournisseurs", {{"foNom", "Alpha"}, {"foType", 1}}, "foNoSeq");
        for (int n = 1; n <= 5; ++n) {
            const int v = AjouterVehicule(c, {{"veNumero", n}, {"veFabricant", "Fab"}, {"veModele", "M"}});
            vehicules << v;
            Inserer(c, "PleinsEssence",
                    {{"peNoVehicule", v},
                     {"peNoFournisseur", station},
                     {"peDate", QDate(2026, 3, n)},
                     {"peCout", 10 * n},
                     {"peQte", n}},
                    "peNoSeq");
        }
    }
    void brancher(Frm_ExportExcel& f) {
        f.aujourdhui = [] { return QDate(2026, 12, 13); };
        f.bureau.choisirFichier = [this](const QString& propose, const QString&) {
            proposes << propose;
            return reponse;
        };
        f.bureau.ouvrirFichier = [this](const QString& chemin) {
            ouverts << chemin;
            return IssueOuverture::Ouvert;
        };
    }
};

// The grid rows of the listed vehicles' keys.
int ligneDe(Frm_ExportExcel& f, int cle) {
    for (int l = 0; l < f.liste()->source()->modele()->rowCount(); ++l)
        if (f.liste()->cleLigne(l).toInt() == cle) return l;
    return -1;
}

// Why the text of a label, a box or a frame title is not whole where it
// stands: narrower or lower than its text asks, or cut by a window around
// it; empty when it is whole.
QString texteCoupe(QWidget* w) {
    const QSize minimum = w->minimumSizeHint();
    if (w->width() < minimum.width())
        return QStringLiteral("%1 px wide for %2").arg(w->width()).arg(minimum.width());
    const int hauteur = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : minimum.height();
    if (w->height() < hauteur) return QStringLiteral("%1 px high for %2").arg(w->height()).arg(hauteur);
    if (w->visibleRegion().boundingRect() != w->rect())
        return QStringLiteral("only %1 of %2 in sight")
            .arg(QString::number(w->visibleRegion().boundingRect().width()), QString::number(w->width()));
    return {};
}

} // namespace

class TestFrmExportExcel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void ouverture();
    void selectionExportee();
    void sansSelection();
    void anneeInvalide();
    void groupesDeLUsager();
    void vehiculeDeDeuxGroupes();
    void textesEntiers_data();
    void textesEntiers();
    void datesCommeLesDialogues_data();
    void datesCommeLesDialogues();
};

void TestFrmExportExcel::ouverture() {
    Poste p;
    QVERIFY(p.base.ouverte());
    Frm_ExportExcel f(p.base.contexte);
    QCOMPARE(f.windowTitle(), QString("Exportation des tables de la base de données vers excel"));
    // Suppliers by type then name, "type - name"; "Tous" last and chosen.
    QComboBox* fo = f.Cmb_Fournisseur();
    QCOMPARE(fo->itemText(fo->count() - 1), QString("Tous"));
    QCOMPARE(fo->currentIndex(), fo->count() - 1);
    QCOMPARE(fo->currentData().toInt(), 0);
    QVERIFY(fo->findText("Garage - Alpha") >= 0);
    QVERIFY(fo->findText("Garage - Alpha") < fo->findText("Station service - Zeta"));
    // Period "all", this year among 26, every box of every table ticked.
    QVERIFY(f.OptPer(3)->isChecked());
    QCOMPARE(f.CmbAnnee()->count(), 26);
    QCOMPARE(f.Cmb_Groupe()->currentText(), QString("Tous les groupes"));
    for (int i = 0; i < NombreTablesExport; ++i) {
        QVERIFY(f.Chk_InclCle(i)->isChecked());
        QCOMPARE(f.Chk_InclIDVe(i) != nullptr, i != ExportVehicules);
        QCOMPARE(f.Chk_InclIDFo(i) != nullptr, i != ExportReleves);
    }
    QCOMPARE(f.SSTab1()->currentIndex(), 0);
    for (int v : p.vehicules)
        QVERIFY(ligneDe(f, v) >= 0);
}

void TestFrmExportExcel::selectionExportee() {
    Poste p;
    QVERIFY(p.base.ouverte());
    Frm_ExportExcel f(p.base.contexte);
    p.brancher(f);
    const QDir dossier(p.sortie.path());
    p.reponse = dossier.filePath("pleins.xlsx");
    // Two blocks: rows of vehicles 1-3 and 2-4 (overlapping), and 5 alone not chosen.
    GrilleListe* g = f.fpSpread1();
    g->activerLigne(ligneDe(f, p.vehicules.at(0)));
    g->ajouterBloc(ligneDe(f, p.vehicules.at(0)), ligneDe(f, p.vehicules.at(2)));
    g->ajouterBloc(ligneDe(f, p.vehicules.at(1)), ligneDe(f, p.vehicules.at(3)));
    f.Chk_InclCle(ExportPleins)->setChecked(false);
    f.Cmd_ExportDep_Click(ExportPleins);

    QCOMPARE(p.proposes.size(), 1);
    QVERIFY(p.proposes.first().endsWith("/Rapport Pleins Essence 2026_12_13.xlsx"));
    QCOMPARE(p.ouverts, QStringList{p.reponse});
    QVERIFY(p.base.textesMontres().isEmpty());
    const ClasseurLu lu = LireClasseurXlsx(p.reponse);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.cellules.value("A1").valeur.toString(), QString("No. du véhicule"));
    QStringList numeros;
    for (int l = 2; lu.cellules.contains(QStringLiteral("A%1").arg(l)); ++l)
        numeros << QString::number(lu.cellules.value(QStringLiteral("A%1").arg(l)).valeur.toInt());
    QCOMPARE(numeros, QStringList({"1", "2", "3", "4"}));
    // The folder chosen is remembered in the workstation record.
    QCOMPARE(QDir::cleanPath(TexteChamp(p.base.contexte.ConfigPosteCourant.CheminExportation)),
             QDir::cleanPath(p.sortie.path()));

    // A cancelled dialog writes nothing and says nothing.
    p.reponse.clear();
    QVERIFY(QFile::remove(dossier.filePath("pleins.xlsx")));
    f.Cmd_ExportDep_Click(ExportPleins);
    QCOMPARE(p.proposes.size(), 2);
    QVERIFY(!QFile::exists(dossier.filePath("pleins.xlsx")));
    QVERIFY(p.base.textesMontres().isEmpty());
}

void TestFrmExportExcel::sansSelection() {
    Poste p;
    QVERIFY(p.base.ouverte());
    Frm_ExportExcel f(p.base.contexte);
    p.brancher(f);
    f.fpSpread1()->clearSelection();
    f.Cmd_ExportDep_Click(ExportVehicules);
    QCOMPARE(p.base.textesMontres(), QStringList{"Vous devez sélectionner au moins un véhicule!"});
    QVERIFY(p.proposes.isEmpty());
}

void TestFrmExportExcel::anneeInvalide() {
    Poste p;
    QVERIFY(p.base.ouverte());
    Frm_ExportExcel f(p.base.contexte);
    p.brancher(f);
    f.OptPer(0)->setChecked(true);
    f.CmbAnnee()->setCurrentText("20x6");
    const CriteresExport c = f.criteres(ExportPleins);
    QCOMPARE(f.CmbAnnee()->currentText(), QString("2026"));
    QCOMPARE(c.annee, 2026);
    QCOMPARE(c.periode, CriteresExport::Periode::Annee);
}

void TestFrmExportExcel::groupesDeLUsager() {
    Poste p;
    QVERIFY(p.base.ouverte());
    Contexte& c = p.base.contexte;
    const int nord = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    const int sud = Inserer(c, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
    Inserer(c, "GroupeVehicules", {{"gvCode", "Est"}}, "gvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoVehicule", p.vehicules.at(0)}, {"dgvNoGroupeVE", nord}}, "dgvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoVehicule", p.vehicules.at(1)}, {"dgvNoGroupeVE", sud}}, "dgvNoSeq");
    const int usager = Inserer(c, "Usagers", {{"usNom", "limite"}, {"usAccesGroupes", 0}}, "usNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoUsager", usager}, {"ugNoGroupe", nord}}, "ugNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoUsager", usager}, {"ugNoGroupe", sud}}, "ugNoSeq");
    c.SecuriteActive = true;
    c.NoUsagerCourant = usager;

    Frm_ExportExcel f(c);
    QCOMPARE(f.Cmb_Groupe()->count(), 2);
    QCOMPARE(f.Cmb_Groupe()->currentText(), QString("Nord"));
    QCOMPARE(f.liste()->source()->modele()->rowCount(), 1);
    QCOMPARE(f.liste()->cleLigne(0).toInt(), p.vehicules.at(0));
    f.Cmb_Groupe()->setCurrentIndex(1);
    QCOMPARE(f.liste()->source()->modele()->rowCount(), 1);
    QCOMPARE(f.liste()->cleLigne(0).toInt(), p.vehicules.at(1));
}

// Vehicle 1 belongs to Nord and to Sud, vehicle 2 was put in Nord twice:
// every group lists each vehicle once, and so does each group chosen.
void TestFrmExportExcel::vehiculeDeDeuxGroupes() {
    Poste p;
    QVERIFY(p.base.ouverte());
    Contexte& c = p.base.contexte;
    const int nord = Inserer(c, "GroupeVehicules", {{"gvCode", "Nord"}}, "gvNoSeq");
    const int sud = Inserer(c, "GroupeVehicules", {{"gvCode", "Sud"}}, "gvNoSeq");
    for (const auto& [vehicule, groupe] : {std::pair{0, nord}, {0, sud}, {1, nord}, {1, nord}})
        Inserer(c, "DetailGroupeVE", {{"dgvNoVehicule", p.vehicules.at(vehicule)}, {"dgvNoGroupeVE", groupe}},
                "dgvNoSeq");
    Frm_ExportExcel f(c);
    const auto listes = [&] {
        QList<int> cles;
        for (int l = 0; l < f.liste()->source()->modele()->rowCount(); ++l)
            cles << f.liste()->cleLigne(l).toInt();
        return cles;
    };
    QCOMPARE(f.Cmb_Groupe()->currentText(), QString("Tous les groupes"));
    QCOMPARE(listes(), p.vehicules);
    f.Cmb_Groupe()->setCurrentIndex(f.Cmb_Groupe()->findText("Nord"));
    QCOMPARE(listes(), p.vehicules.mid(0, 2));
    f.Cmb_Groupe()->setCurrentIndex(f.Cmb_Groupe()->findText("Sud"));
    QCOMPARE(listes(), p.vehicules.mid(0, 1));
}

// Opened from a main window that covers a whole screen of a laptop, beside
// the vehicles window, in each language: every text of the window, on each
// tab, is whole and in sight.
void TestFrmExportExcel::textesEntiers_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QSize>("ecran");
    for (const QSize ecran : {QSize(1024, 768), QSize(1366, 768)})
        for (const char* langue : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
            QTest::addRow("%s %dx%d", langue, ecran.width(), ecran.height())
                << QString::fromLatin1(langue) << ecran;
}

void TestFrmExportExcel::textesEntiers() {
    QFETCH(QString, langue);
    QFETCH(QSize, ecran);
    Poste p;
    QVERIFY(p.base.ouverte());
    p.base.contexte.CodeLangue = langue;
    MDIForm1 principale(p.base.contexte);
    EnregistrerFenetresApplication(principale);
    principale.setGeometry(QRect(QPoint(0, 0), ecran));
    principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    // As after the start-up: the vehicles window open in the top-left corner.
    QVERIFY(principale.ouvrirFenetre("Frm_ListeVehicules"));
    auto* f = qobject_cast<Frm_ExportExcel*>(principale.ouvrirFenetre("Frm_ExportExcel"));
    QVERIFY(f);
    for (int onglet = 0; onglet < f->SSTab1()->count(); ++onglet) {
        f->SSTab1()->setCurrentIndex(onglet);
        QApplication::processEvents();
        int vus = 0;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const auto* bouton = qobject_cast<QAbstractButton*>(w);
            const auto* etiquette = qobject_cast<QLabel*>(w);
            const auto* cadre = qobject_cast<QGroupBox*>(w);
            const QString texte = bouton      ? bouton->text()
                                  : etiquette ? etiquette->text()
                                  : cadre     ? cadre->title()
                                              : QString();
            if (texte.isEmpty()) continue;
            ++vus;
            const QString coupe = texteCoupe(w);
            QVERIFY2(
                coupe.isEmpty(),
                qPrintable(
                    QStringLiteral("tab %1, %2 \"%3\": %4").arg(onglet).arg(w->objectName(), texte, coupe)));
        }
        QVERIFY(vus > 0);
    }
}

void TestFrmExportExcel::datesCommeLesDialogues_data() {
    QTest::addColumn<QString>("langue");
    for (const char* langue : {"FRA", "ANG", "ESP", "SER", "ALB", "VIE"})
        QTest::newRow(langue) << QString::fromLatin1(langue);
}

// The period's date boxes show a date as every other date box does, the
// vehicle dialog's for one, whatever the interface language: the desktop's
// short form, not another country's.
void TestFrmExportExcel::datesCommeLesDialogues() {
    QFETCH(QString, langue);
    Poste p;
    QVERIFY(p.base.ouverte());
    p.base.contexte.CodeLangue = langue;
    MDIForm1 principale(p.base.contexte);
    EnregistrerFenetresApplication(principale);
    principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    QVERIFY(principale.ouvrirFenetre("Frm_ListeVehicules"));
    auto* f = qobject_cast<Frm_ExportExcel*>(principale.ouvrirFenetre("Frm_ExportExcel"));
    QVERIFY(f);
    Frm_ListeVehiculesAjoutModif dialogue(p.base.contexte, EtatOuverture{2, {}, {}, {}}, 0);
    dialogue.show();
    QDateEdit* vehicule = dialogue.findChild<DateNullable*>("DTPick_DateAchat")->editeur();
    const QDate jour(2026, 12, 16);
    vehicule->setDate(jour);
    QCOMPARE(vehicule->displayFormat(), FormatDateCourt(QLocale()));
    for (int i = 0; i < 2; ++i) {
        QDateEdit* periode = f->DTPicker1(i);
        periode->setDate(jour);
        QCOMPARE(periode->displayFormat(), vehicule->displayFormat());
        QCOMPARE(periode->text(), vehicule->text());
    }
}

QTEST_MAIN(TestFrmExportExcel)
#include "TestFrmExportExcel.moc"
