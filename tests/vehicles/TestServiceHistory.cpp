// The service history of one vehicle: the vehicle line and the list, newest
// first by date; Delete over two blocks of rows under the delete right; the
// export read back cell by cell from the saved workbook, and a save that fails
// leaves the earlier file as it was; the window's texts in each language.
#include "DonneesVehicules.h"
#include "LectureClasseur.h"
#include "classeur/ClasseurXlsx.h"
#include "core/Systeme.h"
#include "settings/ConfigPosteFichier.h"
#include "ui/DateNullable.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ServiceHistory.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the new row's shNoSeq, which the tests later compare with the keys the grid shows. A
// call without a note stores "-" in shNote.
int Service(const Contexte& c, int vehicule, const QDate& date, double odometre, const QString& service,
            const QString& note = QStringLiteral("-")) {
    return Inserer(c, "ServiceHistory",
                   {{"shNoVehicule", vehicule},
                    {"shDate", date},
                    {"shOdometre", odometre},
                    {"shDescrService", service},
                    {"shNote", note}},
                   "shNoSeq");
}

// The five values are the parts of the title that the list test and the export test expect, "12 -
// Ford - Transit - 2019 - AB-123", so changing one here breaks both.
int Camionnette(const Contexte& c) {
    return AjouterVehicule(c, {{"veNumero", 12},
                               {"veFabricant", "Ford"},
                               {"veModele", "Transit"},
                               {"veAnneeFabrication", "2019"},
                               {"veImmatriculation", "AB-123"}});
}

// Walks the grid's rows from top to bottom and asks the list for the key of each, so comparing the
// result checks both which rows are shown and their order.
QList<int> clesAffichees(Frm_ServiceHistory& fenetre) {
    QList<int> cles;
    for (int ligne = 0; ligne < fenetre.grille()->model()->rowCount(); ++ligne)
        cles << fenetre.liste()->cleLigne(ligne).toInt();
    return cles;
}

// A file that cannot be opened gives an empty array, so a lost file fails a comparison with
// non-empty text instead of passing unnoticed.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs a slot once for each row of its _data slot, with init before and cleanup after each
// run, so no row sees the records or the context settings of another.
class TestServiceHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // When this QVERIFY fails, Qt Test skips the test function, so the tests can use base_ without
    // checking it.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    // The windows are locals of the test functions, so they are gone before the base whose context
    // they were given.
    void cleanup() { base_.reset(); }

    void listeDuVehicule();
    void suppressionDeDeuxBlocs();
    void droitDeSupprimer_data();
    void droitDeSupprimer();
    void exportRelu_data();
    void exportRelu();
    void exportRefuseGardeLAncienFichier();
    void titreDuVehicule_data();
    void titreDuVehicule();
    void boutonsDesOnglets();
    void textes_data();
    void textes();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestServiceHistory::listeDuVehicule() {
    Contexte& c = base_->contexte;
    const int v = Camionnette(c);
    // Inserted in an order that sorting by key alone cannot turn into the expected one: newest key
    // first would give janvier10b, janvier2, janvier10a, fin2025. The comparison below passes only
    // if the date comes first and the key merely settles the tie of January 10.
    const int fin2025 = Service(c, v, QDate(2025, 12, 31), 1234567, "Vidange");
    const int janvier10a = Service(c, v, QDate(2026, 1, 10), 1240000, "Pneus");
    const int janvier2 = Service(c, v, QDate(2026, 1, 2), 1235000, "Freins");
    const int janvier10b = Service(c, v, QDate(2026, 1, 10), 1240100, "Filtre");
    // Dated between the other vehicle's services, this row would appear in the middle of the list
    // if the window did not filter by vehicle.
    Service(c, AjouterVehicule(c, {{"veNumero", 13}}), QDate(2026, 1, 5), 10, "Autre");

    Frm_ServiceHistory fenetre(c, v);
    fenetre.charger();
    QCOMPARE(fenetre.sVehicule, "12 - Ford - Transit - 2019 - AB-123");
    QCOMPARE(fenetre.Lbl_Vehicule()->text(), fenetre.sVehicule);
    QCOMPARE(fenetre.windowTitle(), "Historique des entretiens");
    // By date, not by the text of the date; of one day the last recorded first.
    QCOMPARE(clesAffichees(fenetre), QList<int>({janvier10b, janvier10a, janvier2, fin2025}));
    // Row 3 is fin2025, the oldest of the four, and its reading 1234567 is shown with the
    // thousands grouped and no decimals.
    QCOMPARE(fenetre.liste()->modeleCode()->texte(3, 1), "1 234 567");
    // isHidden is true only for a button hidden explicitly. isVisible would prove nothing here,
    // being false for every button of a window that was never shown.
    QVERIFY(fenetre.Cmd_Ajouter()->isHidden());
    QVERIFY(fenetre.Cmd_Modifier()->isHidden());
}

void TestServiceHistory::suppressionDeDeuxBlocs() {
    Contexte& c = base_->contexte;
    const int v = Camionnette(c);
    QList<int> cles;
    // Each key is put in front, so cles runs from March 5 down to March 1, the order in which the
    // grid should list them.
    for (int jour = 1; jour <= 5; ++jour)
        cles.prepend(Service(c, v, QDate(2026, 3, jour), 1000 * jour, "Service"));
    const int autre = Service(c, AjouterVehicule(c, {{"veNumero", 13}}), QDate(2026, 3, 1), 10, "Autre");

    Frm_ServiceHistory fenetre(c, v);
    fenetre.charger();
    QCOMPARE(clesAffichees(fenetre), cles);
    // Two separate blocks are selected: row 0, then rows 2 to 3. Row 1 lies between them and must
    // survive, which fails if the selection is treated as one range from 0 to 3. The keys at 1 and
    // 4, March 4 and March 1, remain.
    fenetre.grille()->activerLigne(0);
    fenetre.grille()->ajouterBloc(2, 3);
    // The answer is queued before the click, because the confirmation box is shown and answered
    // while click() runs.
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer()->click();
    QCOMPARE(clesAffichees(fenetre), QList<int>({cles.at(1), cles.at(4)}));
    // Three is the two rows left to this vehicle plus the one of the other vehicle, checked by its
    // key on the next line.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 3);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory WHERE shNoSeq = ?", {autre}), 1);
}

void TestServiceHistory::droitDeSupprimer_data() {
    QTest::addColumn<bool>("securite");
    QTest::addColumn<int>("droit");
    QTest::addColumn<bool>("actif");
    // The right is 0 here as in the next row, yet the button is expected enabled: without active
    // security the right does not count.
    QTest::newRow("no user management") << false << 0 << true;
    QTest::newRow("right refused") << true << 0 << false;
    QTest::newRow("right given") << true << 1 << true;
}

void TestServiceHistory::droitDeSupprimer() {
    QFETCH(bool, securite);
    QFETCH(int, droit);
    QFETCH(bool, actif);
    Contexte& c = base_->contexte;
    // Security and the right are set before the window is built and loaded, so the test holds
    // wherever the window reads them.
    c.SecuriteActive = securite;
    c.DroitsUsager.insert("naCanDeleteServicesData", droit);
    const int v = Camionnette(c);
    // With a service in the list, a disabled Delete cannot be put down to an empty grid.
    Service(c, v, QDate(2026, 3, 1), 100, "Service");
    Frm_ServiceHistory fenetre(c, v);
    fenetre.charger();
    QCOMPARE(fenetre.Cmd_Supprimer()->isEnabled(), actif);
    // Checked for each row of data: refusing the delete right must not take the export away.
    QVERIFY(fenetre.Cmd_ExportExcel()->isEnabled());
}

void TestServiceHistory::exportRelu_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("services");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QStringList>("entetes");
    const QStringList francais{"Date", "Odomètre", "Entretien", "Note"};
    QTest::newRow("French, two services") << "FRA" << 2 << "Historique des entretiens" << francais;
    // An empty history still exports a workbook, with the vehicle line and the headers alone.
    QTest::newRow("no service") << "FRA" << 0 << "Historique des entretiens" << francais;
    QTest::newRow("English") << "ANG" << 1 << "Services history"
                             << QStringList{"Date", "Odometer", "Service item", "Note"};
}

void TestServiceHistory::exportRelu() {
    QFETCH(QString, langue);
    QFETCH(int, services);
    QFETCH(QString, titre);
    QFETCH(QStringList, entetes);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    c.CheminApplication = base_->dossier.path();
    const QString dossier = base_->dossier.path() + "/exports/";
    QVERIFY(QDir().mkpath(dossier));
    // The folder ends with a slash because the expected path is made by plain joining of folder,
    // title and date.
    c.ConfigPosteCourant.CheminExportation = dossier;
    const int v = Camionnette(c);
    // Only two dates are provided, so a data row may ask for two services at most; dates.at(2)
    // would be out of range.
    const QList<QDate> dates{QDate(2025, 12, 31), QDate(2026, 1, 2)};
    for (int i = 0; i < services; ++i)
        Service(c, v, dates.at(i), 1234567 + i, QString("Service %1").arg(i), QString("Note %1").arg(i));

    Frm_ServiceHistory fenetre(c, v);
    // A fixed day makes the proposed file name predictable: December 13, 2026 gives "2026_12_13".
    fenetre.aujourdhui = [] { return QDate(2026, 12, 13); };
    QStringList proposes, ouverts;
    // Stands in for the file dialog: it notes the path proposed and accepts it unchanged, so the
    // workbook is saved under the default name.
    fenetre.bureau.choisirFichier = [&](const QString& propose, const QString&) {
        proposes << propose;
        return propose;
    };
    // Notes the path instead of starting another program, which shows that the saved file is
    // opened exactly once.
    fenetre.bureau.ouvrirFichier = [&](const QString& chemin) {
        ouverts << chemin;
        return IssueOuverture::Ouvert;
    };
    fenetre.charger();
    fenetre.Cmd_ExportExcel()->click();

    // The title is the window's title in the language under test, so the English row expects
    // "Services history2026_12_13.xlsx".
    const QString chemin = dossier + titre + "2026_12_13.xlsx";
    QCOMPARE(proposes, QStringList{chemin});
    QCOMPARE(ouverts, QStringList{chemin});
    QVERIFY(base_->messages.montres.isEmpty());
    const ClasseurLu lu = LireClasseurXlsx(chemin);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.cellules.value("A1").valeur, QVariant("12 - Ford - Transit - 2019 - AB-123"));
    QVERIFY(lu.cellules.value("A1").gras);
    QCOMPARE(lu.cellules.value("A1").taille, 14.0);
    const QStringList colonnes{"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(lu.cellules.value(colonnes[i] + "2").valeur, QVariant(entetes[i]));
        QVERIFY(lu.cellules.value(colonnes[i] + "2").gras);
    }
    // Newest first, the date a date cell shown as the workstation writes it,
    // the reading a number.
    for (int i = 0; i < services; ++i) {
        // Row 1 holds the vehicle and row 2 the headers, so services start at row 3. Insertion was
        // oldest first, hence the reversed index: with two services, row 3 holds service 1 of
        // January 2, 2026 and row 4 service 0 of December 31, 2025.
        const QString ligne = QString::number(3 + i);
        const int service = services - 1 - i;
        QCOMPARE(lu.cellules.value("A" + ligne).valeur, QVariant(dates.at(service)));
        QCOMPARE(lu.cellules.value("A" + ligne).format, FormatClasseurDeDate(FormatDateCourt()));
        QCOMPARE(lu.cellules.value("B" + ligne).valeur, QVariant(1234567.0 + service));
        QCOMPARE(lu.cellules.value("C" + ligne).valeur, QVariant(QString("Service %1").arg(service)));
        QCOMPARE(lu.cellules.value("D" + ligne).valeur, QVariant(QString("Note %1").arg(service)));
        QVERIFY(!lu.cellules.value("B" + ligne).gras);
    }
    // One title cell and four headers make 5, and each service adds four: 5, 9 or 13 cells for
    // none, one or two services. A stray cell anywhere in the sheet fails here.
    QCOMPARE(lu.cellules.size(), 5 + 4 * services);
    // The width read back may exceed the nominal one by less than a unit: for 15, anything from 15
    // up to but not including 16 passes.
    const QList<double> largeurs{15, 15, 30, 48};
    for (int i = 0; i < 4; ++i)
        QVERIFY(lu.largeurs.value(colonnes[i]) >= largeurs[i] &&
                lu.largeurs.value(colonnes[i]) < largeurs[i] + 1);
}

void TestServiceHistory::titreDuVehicule_data() {
    QTest::addColumn<QVariantMap>("vehicule");
    QTest::addColumn<QString>("titre");
    QTest::newRow("every part") << QVariantMap{{"veNumero", 1},
                                               {"veFabricant", "Ford"},
                                               {"veModele", "Transit"},
                                               {"veAnneeFabrication", "2020"},
                                               {"veImmatriculation", "AB-123"}}
                                << "1 - Ford - Transit - 2020 - AB-123";
    // The number is written without grouping, unlike the odometer, and with no separator after it.
    QTest::newRow("the number alone") << QVariantMap{{"veNumero", 7654321}} << "7654321";
    // Model and registration are both absent, one gap in the middle and one at the end; neither
    // may leave an empty part or a doubled " - ".
    QTest::newRow("no model") << QVariantMap{{"veNumero", 5},
                                             {"veFabricant", "Ford"},
                                             {"veAnneeFabrication", "2010"}}
                              << "5 - Ford - 2010";
    QTest::newRow("the registration alone")
        << QVariantMap{{"veNumero", 9}, {"veImmatriculation", "XY-9"}} << "9 - XY-9";
}

// The window's vehicle line and the workbook's first cell name the vehicle by
// the parts it has.
void TestServiceHistory::titreDuVehicule() {
    QFETCH(QVariantMap, vehicule);
    QFETCH(QString, titre);
    Contexte& c = base_->contexte;
    c.CheminApplication = base_->dossier.path();
    c.ConfigPosteCourant.CheminExportation = base_->dossier.path() + "/";
    const int v = AjouterVehicule(c, vehicule);
    Service(c, v, QDate(2026, 1, 2), 1000, "Vidange");
    Frm_ServiceHistory fenetre(c, v);
    fenetre.aujourdhui = [] { return QDate(2026, 12, 13); };
    QString chemin;
    // The assignment also serves as the returned value, so chemin keeps the accepted path for
    // reading the workbook after the click.
    fenetre.bureau.choisirFichier = [&](const QString& propose, const QString&) { return chemin = propose; };
    fenetre.bureau.ouvrirFichier = [](const QString&) { return IssueOuverture::Ouvert; };
    fenetre.charger();
    QCOMPARE(fenetre.Lbl_Vehicule()->text(), titre);
    fenetre.Cmd_ExportExcel()->click();
    const ClasseurLu lu = LireClasseurXlsx(chemin);
    QVERIFY2(lu.ok, qPrintable(lu.erreur));
    QCOMPARE(lu.cellules.value("A1").valeur, QVariant(titre));
}

void TestServiceHistory::exportRefuseGardeLAncienFichier() {
    Contexte& c = base_->contexte;
    c.CheminApplication = base_->dossier.path();
    const QString chemin = base_->dossier.filePath("historique.xlsx");
    {
        // The inner block closes the file, which writes its content to disk before the permissions
        // change.
        QFile ancien(chemin);
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien classeur");
    }
    // Without write permission the save onto this path is refused, while read permission still
    // lets contenu check the bytes afterwards.
    QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const int v = Camionnette(c);
    Service(c, v, QDate(2026, 3, 1), 100, "Service");
    Frm_ServiceHistory fenetre(c, v);
    QStringList ouverts;
    fenetre.bureau.choisirFichier = [&](const QString&, const QString&) { return chemin; };
    fenetre.bureau.ouvrirFichier = [&](const QString& f) {
        ouverts << f;
        return IssueOuverture::Ouvert;
    };
    fenetre.charger();
    fenetre.Cmd_ExportExcel()->click();
    QCOMPARE(contenu(chemin), QByteArray("ancien classeur"));
    // After a failed save the old workbook must not be opened as though it were the new export.
    QVERIFY(ouverts.isEmpty());
    // Comparing the whole list also proves that a single box was shown.
    QCOMPARE(base_->textesMontres(),
             QStringList{"Accès au fichier refusée. Vérifier que le fichier n'est pas protégé en écriture ou "
                         "déjà en cours d'utilisation."});
    QCOMPARE(base_->messages.montres.first().icone, IconeMessage::Erreur);
}

void TestServiceHistory::boutonsDesOnglets() {
    // This class registers neither command, so both must already be registered when the test
    // program runs.
    QVERIFY(CommandeOngletEnregistree("Cmd_ServiceHistory"));
    QVERIFY(CommandeOngletEnregistree("Cmd_LogPE"));
}

void TestServiceHistory::textes_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("attendus"); // title, export button, its tip, Delete, Exit
    QTest::newRow("FRA") << "FRA"
                         << QStringList{"Historique des entretiens", "Exporter vers Excel", "Export to excel",
                                        "Supprimer", "Quitter"};
    QTest::newRow("ANG") << "ANG"
                         << QStringList{"Services history", "Export to Excel", "Export to excel", "Supprimer",
                                        "Quitter"};
    QTest::newRow("ESP") << "ESP"
                         << QStringList{"Mantenimiento realizado", "Exportar a Excel", "Export to excel",
                                        "Supprimer", "Quitter"};
    // The texts expected for a language without its own wording. They differ from the ANG row only
    // in the button's "excel" against "Excel", and that letter is what tells the two cases apart.
    const QStringList design{"Services history", "Export to excel", "Export to excel", "Supprimer",
                             "Quitter"};
    QTest::newRow("SER") << "SER" << design;
    QTest::newRow("ALB") << "ALB" << design;
    QTest::newRow("VIE") << "VIE" << design;
    QTest::newRow("LA2") << "LA2" << design;
}

// Only French, Spanish and English name the window and its export; Delete
// and Exit read the same in every language.
void TestServiceHistory::textes() {
    QFETCH(QString, langue);
    QFETCH(QStringList, attendus);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    Frm_ServiceHistory fenetre(c, Camionnette(c));
    fenetre.charger();
    // The order must match the one noted beside the attendus column, since the lists are compared
    // position by position.
    const QStringList vus{fenetre.windowTitle(), fenetre.Cmd_ExportExcel()->text(),
                          fenetre.Cmd_ExportExcel()->toolTip(), fenetre.Cmd_Supprimer()->text(),
                          fenetre.Cmd_Quitter()->text()};
    QCOMPARE(vus, attendus);
}

QTEST_MAIN(TestServiceHistory)
#include "TestServiceHistory.moc"
