// The odometer at purchase of the vehicle dialog: a box left empty stays
// empty when the vehicle is opened again and never becomes a reading, while
// a typed value (0 included) is one; a fleet entered with its history keeps
// its figures after such a vehicle is saved again; and the upgrade empties
// the 0 that an empty box used to store, once, where no reading says it was typed.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/Systeme.h"
#include "db/EtapesMiseAJour.h"
#include "db/MiseAJour.h"
#include "reports/CoutParDistance.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

using Dialogue = Frm_ListeVehiculesAjoutModif;

QLineEdit* boite(Dialogue& d) {
    return d.findChild<QLineEdit*>(QStringLiteral("Txt_OdoAchat"));
}

// The stored odometer at purchase: an invalid value for NULL.
QVariant odoAchat(const Contexte& c, int cle) {
    const QVariant v = Valeur(c, "SELECT veOdoAchat FROM Vehicules WHERE veNoSeq = ?", {cle});
    return v.isNull() ? QVariant() : QVariant(v.toDouble());
}

// The vehicle's readings of origin "VE", as values.
QList<double> relevesAchat(const Contexte& c, int cle) {
    QSqlQuery q =
        ExecuterSql(c.ConnexionDBase(),
                    "SELECT roOdometre FROM ReleveOdometre WHERE roProv = 'VE' AND roProvNoSeq = ?", {cle});
    QList<double> valeurs;
    while (q.next())
        valeurs << q.value(0).toDouble();
    return valeurs;
}

} // namespace

class TestOdometreAchat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void ajoutPuisModification_data();
    void ajoutPuisModification();
    void flotteAvecHistorique();
    void miseAJourDesZerosNonSaisis();

private:
    std::unique_ptr<Dialogue> ouvrir(int etat, int cle = 0);
    // Adds vehicle 7 through the dialog with `odometre` typed in the box.
    int ajouter(const QString& odometre);

    BaseVehicules* base_ = nullptr;
    int rappel_ = 0;
};

void TestOdometreAchat::init() {
    base_ = new BaseVehicules;
    QVERIFY(base_->ouverte());
    rappel_ = 0;
}

void TestOdometreAchat::cleanup() {
    delete base_;
}

std::unique_ptr<Dialogue> TestOdometreAchat::ouvrir(int etat, int cle) {
    EtatOuverture e{etat, cle ? QString::number(cle) : QString(), QString(), [this](int k) { rappel_ = k; }};
    auto d = std::make_unique<Dialogue>(base_->contexte, e, 0);
    d->show();
    return d;
}

int TestOdometreAchat::ajouter(const QString& odometre) {
    auto d = ouvrir(2);
    d->findChild<QLineEdit*>("Txt_Numero")->setText("7");
    boite(*d)->setText(odometre);
    d->Cmd_Enreg_Click();
    return rappel_;
}

// Added with the box as typed, opened again, then saved unchanged, after
// another change or with the box changed: what the box shows on opening,
// what is stored and which reading of origin "VE" the vehicle has.
void TestOdometreAchat::ajoutPuisModification_data() {
    QTest::addColumn<QString>("ajout");         // typed when added
    QTest::addColumn<QVariant>("stockeAjout");  // veOdoAchat after the add, NULL when invalid
    QTest::addColumn<QString>("montre");        // the box when opened again
    QTest::addColumn<QString>("modification");  // "=" unchanged, "note" another box, else the box's new text
    QTest::addColumn<QVariant>("stocke");       // veOdoAchat after the modify
    QTest::addColumn<QList<double>>("releves"); // its "VE" readings after the modify

    const QVariant vide;
    QTest::newRow("empty, saved unchanged") << "" << vide << ""
                                            << "=" << vide << QList<double>{};
    QTest::newRow("empty, saved after another change") << "" << vide << ""
                                                       << "note" << vide << QList<double>{};
    QTest::newRow("empty, then typed") << "" << vide << ""
                                       << "800" << QVariant(800.0) << QList<double>{800};
    QTest::newRow("typed 0 stays a reading of 0") << "0" << QVariant(0.0) << "0"
                                                  << "=" << QVariant(0.0) << QList<double>{0};
    QTest::newRow("typed 0, saved after another change") << "0" << QVariant(0.0) << "0"
                                                         << "note" << QVariant(0.0) << QList<double>{0};
    QTest::newRow("seven digits") << "1234567" << QVariant(1234567.0) << "1 234 567"
                                  << "note" << QVariant(1234567.0) << QList<double>{1234567};
    // Emptying the box removes the reading it stood for.
    QTest::newRow("a value cleared") << "1500" << QVariant(1500.0) << "1 500"
                                     << "" << vide << QList<double>{};
}

void TestOdometreAchat::ajoutPuisModification() {
    QFETCH(QString, ajout);
    QFETCH(QVariant, stockeAjout);
    QFETCH(QString, montre);
    QFETCH(QString, modification);
    QFETCH(QVariant, stocke);
    QFETCH(QList<double>, releves);
    const Contexte& c = base_->contexte;

    const int cle = ajouter(ajout);
    QVERIFY(cle != 0);
    QCOMPARE(odoAchat(c, cle), stockeAjout);

    auto d = ouvrir(1, cle);
    QCOMPARE(boite(*d)->text(), montre);
    if (modification == "note")
        d->findChild<QPlainTextEdit*>("Txt_Note")->setPlainText("checked");
    else if (modification != "=")
        boite(*d)->setText(modification);
    rappel_ = 0;
    d->Cmd_Enreg_Click();
    QCOMPARE(rappel_, cle);
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(odoAchat(c, cle), stocke);
    QCOMPARE(relevesAchat(c, cle), releves);
}

// A fleet entered with its history: the vehicle is added today, its purchase
// reading left empty, then its readings and fill-ups of the months before are
// typed, and it is opened and saved again. Its latest reading, the marks of
// its readings and the cost tab stay those of its history: no reading of 0
// at today's date comes after them.
void TestOdometreAchat::flotteAvecHistorique() {
    Contexte& c = base_->contexte;
    const int cle = ajouter("");
    QVERIFY(cle != 0);
    const int station = Inserer(c, "Fournisseurs", {{"foNom", "Station"}, {"foType", 2}}, "foNoSeq");
    const QDate jour = QDate::currentDate();
    const QList<std::pair<int, double>> releves{{-90, 1000}, {-60, 2000}, {-30, 3100}};
    for (const auto& [jours, valeur] : releves)
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", cle}, {"roDate", jour.addDays(jours)}, {"roOdometre", valeur}}, "roNoSeq");
    for (const auto& [jours, cout] : QList<std::pair<int, double>>{{-60, 400}, {-30, 492.5}})
        Inserer(c, "PleinsEssence",
                {{"peNoVehicule", cle},
                 {"peNoFournisseur", station},
                 {"peDate", jour.addDays(jours)},
                 {"peCout", cout},
                 {"peQte", 100}},
                "peNoSeq");

    auto d = ouvrir(1, cle);
    d->findChild<QLineEdit*>("Txt_Immatriculation")->setText("AB-123");
    d->Cmd_Enreg_Click();
    QCOMPARE(rappel_, cle);

    SelectionRapports selection;
    selection.ListeNoVehicule = {cle};
    const CalculCout calcul = CalculCoutKM(c, cle, selection, jour);
    QCOMPARE(calcul.distance, 2100);
    QCOMPARE(calcul.total(), 892.5);
    const AffichageCout affiche = AfficherCoutKM(calcul, c);
    QCOMPARE(affiche.distanceTotale, TexteDistance(2100));
    QCOMPARE(affiche.coutMoyen, TexteCoutParDistance(0.425, c));
    QCOMPARE(DernierOdometre(c, cle), 3100);
    QCOMPARE(
        Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoVehicule = ? AND roIncoherent = 1", {cle}),
        0);
    QCOMPARE(relevesAchat(c, cle), QList<double>{});
}

// Vehicles stored before: a 0 without a reading of origin "VE" was never
// typed (a typed 0 always wrote one) and becomes empty; a 0 with its reading,
// a value and an empty box stay. The step runs once: a typed 0 whose reading
// is deleted afterwards keeps its value at the next start.
void TestOdometreAchat::miseAJourDesZerosNonSaisis() {
    const Contexte& c = base_->contexte;
    const auto vehicule = [&](int numero, const QVariant& odometre, const QVariant& releve) {
        const int cle = AjouterVehicule(c, {{"veNumero", numero}});
        ExecuterSql(c.ConnexionDBase(), "UPDATE Vehicules SET veOdoAchat = ? WHERE veNoSeq = ?",
                    {odometre, cle});
        if (releve.isValid())
            Inserer(c, "ReleveOdometre",
                    {{"roNoVehicule", cle},
                     {"roDate", QDate(2020, 1, 1)},
                     {"roOdometre", releve},
                     {"roProv", "VE"},
                     {"roProvNoSeq", cle}},
                    "roNoSeq");
        return cle;
    };
    const QVariant nul(QMetaType::fromType<double>());
    const int nonSaisi = vehicule(1, 0.0, QVariant());
    const int zeroSaisi = vehicule(2, 0.0, 0.0);
    const int valeur = vehicule(3, 1500.0, 1500.0);
    const int vide = vehicule(4, nul, QVariant());
    // A typed reading of the first one is no purchase reading.
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", nonSaisi}, {"roDate", QDate(2020, 1, 1)}, {"roOdometre", 0}}, "roNoSeq");
    ExecuterSql(c.ConnexionDBase(), QStringLiteral("DROP SEQUENCE %1").arg(SequenceOdometresAchatVides));

    const auto mettreAJour = [&] {
        const RapportMiseAJour r = MettreAJourBase(c.ConnexionDBase(), c.CheminApplication);
        QVERIFY2(r.reussie, qPrintable(r.etape + ": " + r.erreur));
    };
    mettreAJour();
    QCOMPARE(odoAchat(c, nonSaisi), QVariant());
    QCOMPARE(odoAchat(c, zeroSaisi), QVariant(0.0));
    QCOMPARE(odoAchat(c, valeur), QVariant(1500.0));
    QCOMPARE(odoAchat(c, vide), QVariant());

    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roProv = 'VE' AND roProvNoSeq = ?",
                {zeroSaisi});
    mettreAJour();
    QCOMPARE(odoAchat(c, zeroSaisi), QVariant(0.0));
}

QTEST_MAIN(TestOdometreAchat)
#include "TestOdometreAchat.moc"
