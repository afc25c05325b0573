// The five expense list windows: the searches (vehicle number exact, prefix
// and star, a quote, the user's vehicle groups), the header sorts, the delete
// over several blocks with the readings the records own, the opening of the
// kind's registered dialog with the list's state, and a scrolled list that
// stays where the user scrolled when another workstation writes.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ComptesGroupes.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/Frm_AutresFrais.h"
#include "costs/Frm_PleinsEssence.h"
#include "costs/Frm_PneusAchat.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleListeSql.h"
#include "ui/SourceListe.h"
#include "vehicles/DescriptionOnglet.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/OngletVehicule.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace {

const QDate jour(2024, 6, 15);

// A dialog that saves nothing: the tests read the state it was given.
class DialogueEssai : public FenetreAjoutModif {
public:
    DialogueEssai(Contexte& c, const EtatOuverture& e, int vehicule, QWidget* parent)
        : FenetreAjoutModif(c, QStringLiteral("DialogueEssai"), e, parent), vehicule(vehicule) {}
    void UpdateData() override {}
    int vehicule;

protected:
    void ecrire(const QSqlDatabase&) override {}
};

// The record of kind `code` for a vehicle, with a reading it owns when
// `odometre` is above 0. Gives its key.
int Frais(const Contexte& c, const QString& code, int vehicule, const QVariantMap& autres = {},
          double odometre = 0) {
    static const QHash<QString, QPair<QString, QString>> tables{{"PE", {"PleinsEssence", "pe"}},
                                                                {"CH", {"ChangementsHuile", "ch"}},
                                                                {"RE", {"Reparations", "re"}},
                                                                {"PA", {"PneusAchat", "pa"}},
                                                                {"AF", {"AutresFrais", "af"}}};
    const auto [table, p] = tables.value(code);
    QVariantMap colonnes{{p + "NoVehicule", vehicule}, {p + "Date", jour}, {p + "Odometre", odometre}};
    if (code == "AF") colonnes.insert("afCout", 0);
    for (auto it = autres.begin(); it != autres.end(); ++it)
        colonnes.insert(it.key(), it.value());
    const int cle = Inserer(c, table, colonnes, p + "NoSeq");
    if (odometre > 0)
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", vehicule},
                 {"roDate", colonnes.value(p + "Date")},
                 {"roOdometre", odometre},
                 {"roProv", code},
                 {"roProvNoSeq", cle}},
                "roNoSeq");
    return cle;
}

// The vehicle numbers the grid shows, top to bottom ("" for a record whose
// vehicle is gone).
QStringList numeros(FenetreFrais& f) {
    const QList<ColonneListe>& colonnes = f.genre().liste.colonnes;
    int colonne = 0; // veNumero, hidden
    while (colonnes.at(colonne).expression != QLatin1String("veNumero"))
        ++colonne;
    QStringList vus;
    for (int r = 0; r < f.grille()->model()->rowCount(); ++r) {
        const QVariant numero = f.liste()->source()->valeur(r, colonne);
        vus << (numero.isNull() ? QString() : numero.toString());
    }
    return vus;
}

QStringList colonneAffichee(FenetreFrais& f, int colonne) {
    QStringList vus;
    for (int r = 0; r < f.grille()->model()->rowCount(); ++r)
        vus << f.grille()->model()->index(r, colonne).data().toString();
    return vus;
}

// What the screen shows as a delete's work begins, taken by the windows
// below at the first statement of their delete.
struct DebutSuppression {
    int peintures = -1;   // paints of the window so far
    bool sablier = false; // the busy pointer
};

// Counts the paints of one window's widgets.
class Peintures : public QObject {
public:
    explicit Peintures(QWidget* fenetre) : fenetre_(fenetre) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(objet); w && w->window() == fenetre_) ++nombre;
        return false;
    }
    int nombre = 0;

private:
    QWidget* fenetre_;
};

DebutSuppression Observer(const Peintures& peintures) {
    const QCursor* pointeur = QApplication::overrideCursor();
    return {peintures.nombre, pointeur && pointeur->shape() == Qt::WaitCursor};
}

class FraisObserves : public FenetreFrais {
public:
    using FenetreFrais::FenetreFrais;
    std::function<void()> auDebut;

protected:
    void supprimerLignes(const QVariantList& cles) override {
        auDebut();
        FenetreFrais::supprimerLignes(cles);
    }
};

class OngletObserve : public OngletVehicule {
public:
    using OngletVehicule::OngletVehicule;
    std::function<void()> auDebut;

protected:
    void supprimerEnregistrements(const QList<int>& cles) override {
        auDebut();
        OngletVehicule::supprimerEnregistrements(cles);
    }
};

// Box number and the text typed in it.
using Boites = QMap<int, QString>;

// Two suppliers (a garage, Central, and a service station, Autostat) and
// vehicles 5 (Ford Focus 2010) and 50 (Fiat Panda 2015): what the searches
// look for.
struct FixtureRecherches {
    int garage, station, v5, v50;
};
FixtureRecherches AjouterFournisseursEtVehicules(const Contexte& c) {
    return {
        Inserer(c, "Fournisseurs", {{"foNom", "Central"}, {"foType", 1}}, "foNoSeq"),
        Inserer(c, "Fournisseurs", {{"foNom", "Autostat"}, {"foType", 2}}, "foNoSeq"),
        AjouterVehicule(
            c,
            {{"veNumero", 5}, {"veFabricant", "Ford"}, {"veModele", "Focus"}, {"veAnneeFabrication", 2010}}),
        AjouterVehicule(c, {{"veNumero", 50},
                            {"veFabricant", "Fiat"},
                            {"veModele", "Panda"},
                            {"veAnneeFabrication", 2015}})};
}

} // namespace

class TestListesFrais : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void recherches_data();
    void recherches();
    void jokersContreSql_data();
    void jokersContreSql();
    void lecturesDUneFactureCherchee();
    void comptageDesRecherchesLarges_data();
    void comptageDesRecherchesLarges();
    void textesSuccessifsSurDeuxTables();
    void groupesDeLUsager_data();
    void groupesDeLUsager();
    void tris_data();
    void tris();
    void grandsMontantsEntiers();
    void titresDesVehicules_data();
    void titresDesVehicules();
    void suppression_data();
    void suppression();
    void suppressionRefuseeDefaitTout();
    void questionEffaceeAvantSuppression_data();
    void questionEffaceeAvantSuppression();
    void ouvertureDuDialogue_data();
    void ouvertureDuDialogue();
    void sansDialogueNiPrealable_data();
    void sansDialogueNiPrealable();
    void droitsDesDepenses_data();
    void droitsDesDepenses();
    void vueGardeeApresEcritureAilleurs_data();
    void vueGardeeApresEcritureAilleurs();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestListesFrais::recherches_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("vus");
    const QStringList tous{"", "5", "50", "7"}; // sorted as texts
    QTest::newRow("empty boxes: every record, one without vehicle too") << "PE" << 1 << "" << tous;
    QTest::newRow("number is exact: 5 is not 50") << "PE" << 0 << "5" << QStringList{"5"};
    QTest::newRow("number: 5* is only text") << "PE" << 0 << "5*" << QStringList{};
    QTest::newRow("make: prefix in any case") << "PE" << 1 << "fo" << QStringList{"5"};
    QTest::newRow("make: star inside") << "PE" << 1 << "*IA" << QStringList{"50"};
    QTest::newRow("make: a quote") << "PE" << 1 << "o'b" << QStringList{"7"};
    QTest::newRow("make: a percent, every make") << "PE" << 1 << "%" << QStringList{"5", "50", "7"};
    QTest::newRow("model and year") << "PE" << 3 << "201" << QStringList{"5", "50"};
    QTest::newRow("supplier: label then name") << "PE" << 4 << "garage - cen" << QStringList{"5"};
    QTest::newRow("supplier: a star before part of the name") << "PE" << 4 << "*stat" << QStringList{"50"};
    QTest::newRow("reference") << "PE" << 5 << "F-1" << QStringList{"5", "7"};
    // The box of a column of the list's own table, its prefix found by index.
    QTest::newRow("reference: any case") << "PE" << 5 << "g-" << QStringList{"50"};
    QTest::newRow("reference: an underscore, any one character")
        << "PE" << 5 << "F_1" << QStringList{"5", "7"};
    QTest::newRow("reference: a percent inside") << "AF" << 5 << "G%2" << QStringList{"50"};
    QTest::newRow("reference: a star inside") << "AF" << 5 << "*-1" << QStringList{"5", "7"};
    QTest::newRow("reference: the whole text, no more") << "PE" << 5 << "F-11" << QStringList{"7"};
    QTest::newRow("other costs: no supplier, not found by a supplier")
        << "AF" << 4 << "*" << QStringList{"5", "50"};
}

void TestListesFrais::recherches() {
    QFETCH(QString, code);
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QStringList, vus);
    Contexte& c = base_->contexte;
    const auto [garage, station, v5, v50] = AjouterFournisseursEtVehicules(c);
    const int v7 = AjouterVehicule(
        c, {{"veNumero", 7}, {"veFabricant", "O'Brien"}, {"veModele", "X"}, {"veAnneeFabrication", 1999}});
    const QString p = code.toLower();
    Frais(c, code, v5, {{p + "NoFournisseur", garage}, {p + "NoFacture", "F-10"}});
    Frais(c, code, v50, {{p + "NoFournisseur", station}, {p + "NoFacture", "G-2"}});
    Frais(c, code, v7, {{p + "NoFacture", "F-11"}});
    Frais(c, code, 9999); // its vehicle is gone

    std::unique_ptr<FenetreFrais> f;
    if (code == "PE")
        f = std::make_unique<Frm_PleinsEssence>(c);
    else
        f = std::make_unique<Frm_AutresFrais>(c);
    f->charger();
    f->liste()->boite(boite)->setText(texte);
    // Where the engine puts a NULL vehicle number does not matter here.
    QStringList montres = numeros(*f);
    montres.sort();
    QCOMPARE(montres, vus);
    QCOMPARE(f->lTotalRecords(), int(vus.size()));
    // The typed text travels as a bound value.
    QCOMPARE(f->liste()->requeteEnCours().valeurs().isEmpty(), texte.isEmpty());
}

// "*" and "%" stand for any run of characters, "_" for any one, in every box
// but the exact vehicle number; the count of each text against the engine's own
// LIKE written by hand: on the fuel list, where the make and the supplier come
// from joined tables, and on the suppliers list, which has no join.
void TestListesFrais::jokersContreSql_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("condition"); // what the rows found must meet
    const QString plein = "PE";
    const QString fournisseurs = "FO";
    QTest::newRow("make: _ first") << plein << 1 << "_az"
                                   << "UPPER(veFabricant) LIKE '_AZ%'";
    QTest::newRow("make: _ inside") << plein << 1 << "g_s"
                                    << "UPPER(veFabricant) LIKE 'G_S%'";
    QTest::newRow("make: _ last") << plein << 1 << "G_"
                                  << "UPPER(veFabricant) LIKE 'G_%'";
    QTest::newRow("make: % first") << plein << 1 << "%nord"
                                   << "UPPER(veFabricant) LIKE '%NORD%'";
    QTest::newRow("make: % inside") << plein << 1 << "Gas%Nord"
                                    << "UPPER(veFabricant) LIKE 'GAS%NORD%'";
    QTest::newRow("make: % last") << plein << 1 << "50%"
                                  << "UPPER(veFabricant) LIKE '50%'";
    QTest::newRow("make: % alone") << plein << 1 << "%"
                                   << "veFabricant IS NOT NULL";
    QTest::newRow("make: with a star") << plein << 1 << "*a_%d"
                                       << "UPPER(veFabricant) LIKE '%A_%D%'";
    QTest::newRow("make: a quote") << plein << 1 << "o'b%"
                                   << "UPPER(veFabricant) LIKE 'O''B%'";
    QTest::newRow("make: plain prefix") << plein << 1 << "gas"
                                        << "UPPER(veFabricant) LIKE 'GAS%'";
    QTest::newRow("vehicle number: % is text") << plein << 0 << "1%"
                                               << "1 = 0";
    QTest::newRow("vehicle number: _ is text") << plein << 0 << "1_"
                                               << "1 = 0";
    QTest::newRow("vehicle number: exact") << plein << 0 << "12"
                                           << "veNumero = 12";
    QTest::newRow("supplier: % then _") << plein << 4 << "%gas_nord"
                                        << "UPPER(foNom) LIKE '%GAS_NORD%'";
    QTest::newRow("supplier: star and %") << plein << 4 << "*Station%1"
                                          << "UPPER(foNom) LIKE '%STATION%1%'";
    QTest::newRow("reference: _ inside") << plein << 5 << "F_1"
                                         << "UPPER(peNoFacture) LIKE 'F_1%'";
    QTest::newRow("reference: % inside") << plein << 5 << "F%0"
                                         << "UPPER(peNoFacture) LIKE 'F%0%'";
    QTest::newRow("reference: a quote") << plein << 5 << "x'"
                                        << "UPPER(peNoFacture) LIKE 'X''%'";
    QTest::newRow("suppliers: _ first") << fournisseurs << 0 << "_as"
                                        << "UPPER(foNom) LIKE '_AS%'";
    QTest::newRow("suppliers: % inside") << fournisseurs << 0 << "Gas%Nord"
                                         << "UPPER(foNom) LIKE 'GAS%NORD%'";
    QTest::newRow("suppliers: _ last") << fournisseurs << 0 << "Station_"
                                       << "UPPER(foNom) LIKE 'STATION_%'";
    QTest::newRow("suppliers: % first") << fournisseurs << 0 << "%1"
                                        << "UPPER(foNom) LIKE '%1%'";
    QTest::newRow("suppliers: with a star") << fournisseurs << 0 << "*s_a*%1"
                                            << "UPPER(foNom) LIKE '%S_A%%1%'";
    QTest::newRow("suppliers: a quote") << fournisseurs << 0 << "l'%"
                                        << "UPPER(foNom) LIKE 'L''%'";
}

void TestListesFrais::jokersContreSql() {
    QFETCH(QString, liste);
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QString, condition);
    Contexte& c = base_->contexte;
    int numero = 10;
    QList<int> vehicules;
    for (const char* fabricant : {"Gas Nord", "Gas-Nord", "Gaz Nord", "G_S", "Nord Gas", "50% Auto",
                                  "500 Motors", "O'Brien", "Gasoil"})
        vehicules << AjouterVehicule(c, {{"veNumero", numero++}, {"veFabricant", fabricant}});
    QList<int> fournis;
    for (const char* nom :
         {"Gas Nord", "Gas%Nord", "Gaz_Nord", "Station_1", "Station-1", "Station 12", "L'Ouest", "Lasso"})
        fournis << Inserer(c, "Fournisseurs", {{"foNom", nom}, {"foType", 2}}, "foNoSeq");
    const QStringList factures{"F-10", "F_10", "F%1", "G-2", "x'1", "F10"};
    for (int i = 0; i < 40; ++i) {
        QVariantMap autres{{"peNoFournisseur", fournis.at(i % fournis.size())}};
        if (i % 7 != 6) autres.insert("peNoFacture", factures.at(i % factures.size()));
        Frais(c, "PE", i % 11 == 10 ? 9999 : vehicules.at(i % vehicules.size()), autres);
    }

    std::unique_ptr<FenetreListe> f;
    QString depuis;
    if (liste == "PE") {
        f = std::make_unique<Frm_PleinsEssence>(c);
        depuis = "PleinsEssence LEFT JOIN Vehicules ON veNoSeq = peNoVehicule"
                 " LEFT JOIN Fournisseurs ON foNoSeq = peNoFournisseur";
    } else {
        f = std::make_unique<Frm_Fournisseurs>(c);
        depuis = "Fournisseurs";
    }
    f->charger();
    f->liste()->boite(boite)->setText(texte);
    const int attendu =
        ValeurSql(c.ConnexionDBase(), "SELECT COUNT(*) FROM " + depuis + " WHERE " + condition).toInt();
    QVERIFY2(condition == "1 = 0" || attendu > 0, "a case that finds nothing shows nothing");
    QCOMPARE(f->lTotalRecords(), attendu);
    QCOMPARE(f->grille()->model()->rowCount(), attendu);
    QCOMPARE(f->liste()->requeteEnCours().valeurs().size(), 1); // the text bound, whatever it holds
}

// An invoice number typed in a long list reads the few fill-ups it names, by
// the index of the upper-cased number, not every fill-up along the dates (the
// engine's own count of the records it read).
void TestListesFrais::lecturesDUneFactureCherchee() {
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5000) DO BEGIN"
                    " INSERT INTO PleinsEssence (peNoVehicule, peDate, peNoFacture)"
                    " VALUES (9999, DATEADD(DAY, :i, DATE '2010-01-01'), 'f-' || :i); i = i + 1; END END");
    Frm_PleinsEssence f(c);
    f.charger();
    const auto lus = [&] {
        return ValeurSql(db,
                         "SELECT SUM(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS) FROM MON$ATTACHMENTS a"
                         " JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID"
                         " JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID"
                         " WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"
                         " AND t.MON$TABLE_NAME = 'PLEINSESSENCE'")
            .toInt();
    };
    const int avant = lus();
    f.liste()->boite(5)->setText("F-4242");
    QCOMPARE(f.lTotalRecords(), 1);
    const int lues = lus() - avant;
    // That fill-up a few times over; walking the dates, or counting by
    // testing every row, reads the 5,000.
    QVERIFY2(lues < 100, qPrintable(QString::number(lues)));
}

// A search on the vehicles and suppliers together, or by a user kept to his
// groups, is counted without looking a joined row up for every fill-up: from
// the fill-ups grouped by vehicle and supplier, or, with the groups read once
// (left alone, the window reads them), from those kept. Every count must be
// that of the list's own statement: for rows without a vehicle or supplier,
// with a vehicle gone, with a box of the fill-ups' own column among them, and
// after another workstation added, deleted and changed rows.
void TestListesFrais::comptageDesRecherchesLarges_data() {
    QTest::addColumn<bool>("restreint");
    QTest::addColumn<QMap<int, QString>>("boites");
    QTest::addColumn<bool>("groupes"); // counted by a grouping statement
    QTest::addColumn<int>("lignes");
    using Boites = QMap<int, QString>;
    QTest::newRow("every vehicle and every supplier") << false << Boites{{2, "*"}, {4, "*"}} << true << 4;
    QTest::newRow("a make and a supplier") << false << Boites{{1, "f"}, {4, "*stat"}} << true << 1;
    QTest::newRow("a year, a supplier and an invoice")
        << false << Boites{{3, "20"}, {4, "*"}, {5, "F-"}} << true << 3;
    QTest::newRow("a make") << false << Boites{{1, "f"}} << false << 5;
    QTest::newRow("every supplier") << false << Boites{{4, "*"}} << false << 5;
    QTest::newRow("no box") << false << Boites{} << false << 7;
    QTest::newRow("the user's groups alone") << true << Boites{} << false << 5;
    QTest::newRow("the user's groups and an invoice") << true << Boites{{5, "F-1"}} << false << 3;
    QTest::newRow("the user's groups, a model and a supplier")
        << true << Boites{{2, "p"}, {4, "garage"}} << true << 1;
    QTest::newRow("the user's groups and every supplier") << true << Boites{{4, "*"}} << true << 3;
}

void TestListesFrais::comptageDesRecherchesLarges() {
    QFETCH(bool, restreint);
    QFETCH(Boites, boites);
    QFETCH(bool, groupes);
    QFETCH(int, lignes);
    Contexte& c = base_->contexte;
    const auto [garage, station, v5, v50] = AjouterFournisseursEtVehicules(c);
    const int v7 = AjouterVehicule(c, {{"veNumero", 7}, {"veFabricant", "Volvo"}});
    Frais(c, "PE", v5, {{"peNoFournisseur", garage}, {"peNoFacture", "F-10"}});
    Frais(c, "PE", v5, {{"peNoFournisseur", station}, {"peNoFacture", "F-11"}});
    Frais(c, "PE", v50, {{"peNoFournisseur", garage}, {"peNoFacture", "F-20"}});
    Frais(c, "PE", v50, {{"peNoFournisseur", 9999}, {"peNoFacture", "F-12"}}); // its supplier is gone
    Frais(c, "PE", v50, {{"peNoFacture", "G-1"}});                             // no supplier
    const int sansFacture = Frais(c, "PE", v7, {{"peNoFournisseur", station}});
    Frais(c, "PE", 9999, {{"peNoFournisseur", garage}, {"peNoFacture", "F-13"}}); // its vehicle is gone
    if (restreint) {
        ExecuterSql(c.ConnexionDBase(), "DELETE FROM GroupeVehicules");
        const int g = Inserer(c, "GroupeVehicules", {{"gvCode", "A"}}, "gvNoSeq");
        for (int v : {v5, v50})
            Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", g}, {"dgvNoVehicule", v}}, "dgvNoSeq");
        const int u = Inserer(c, "Usagers", {{"usUsername", "u"}, {"usAccesGroupes", 0}}, "usNoSeq");
        Inserer(c, "UsagersGroupes", {{"ugNoGroupe", g}, {"ugNoUsager", u}}, "ugNoSeq");
        c.SecuriteActive = true;
        c.NoUsagerCourant = u;
    }
    Frm_PleinsEssence f(c);
    f.charger();
    for (auto it = boites.begin(); it != boites.end(); ++it)
        f.liste()->boite(it.key())->setText(it.value());
    const RequeteSql r = f.liste()->requeteEnCours();
    const QSqlDatabase db = c.ConnexionDBase();
    // The rows of a statement, read one by one.
    const auto rangs = [&](const RequeteSql& requete) {
        QSqlQuery q = ExecuterSql(db, requete.texte(), requete.valeurs());
        int lues = 0;
        while (q.next())
            ++lues;
        return lues;
    };
    QCOMPARE(rangs(r), lignes);
    QCOMPARE(f.lTotalRecords(), lignes);
    const ConditionSql comptage = r.comptage();
    QCOMPARE(comptage.texte.contains("GROUP BY"), groupes);
    QCOMPARE(ValeurSql(db, comptage.texte, comptage.valeurs).toInt(), lignes);
    // The groups count the list without its own columns' searches.
    const RequeteSql jointe = r.sansRecherchesPropres();
    ComptesGroupes comptes;
    QCOMPARE(comptes.compter(db, jointe.parGroupes(), true).value_or(-1), qint64(rangs(jointe)));

    // The window with its groups read, then after another workstation wrote.
    f.liste()->preparerComptes();
    f.liste()->RefreshRequete();
    QCOMPARE(f.lTotalRecords(), lignes);
    {
        PosteVoisin voisin(QDir(base_->dossier.path()).filePath("ROVANTIS.FDB"));
        QVERIFY(voisin.ouvert);
        const QSqlDatabase autre = voisin.contexte.ConnexionDBase();
        ExecuterSql(autre,
                    "INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate, peNoFacture)"
                    " VALUES (?, ?, CURRENT_DATE, 'F-15')",
                    {v5, garage});
        ExecuterSql(autre, "DELETE FROM PleinsEssence WHERE peNoSeq = ?", {sansFacture});
        ExecuterSql(autre, "UPDATE Vehicules SET veFabricant = 'Volvo', veModele = 'Polo' WHERE veNoSeq = ?",
                    {v50});
        ExecuterSql(autre, "UPDATE Fournisseurs SET foNom = 'Statoil' WHERE foNoSeq = ?", {garage});
    }
    f.liste()->RefreshRequete();
    const RequeteSql apres = f.liste()->requeteEnCours();
    // Each row's key and vehicle as the database holds them now: the rows
    // read before are not shown again as they were.
    RequeteSql sansOrdre = apres;
    sansOrdre.ordre = {};
    QStringList attendues;
    for (QSqlQuery q = ExecuterSql(db, sansOrdre.texte() + " ORDER BY peDate, peNoSeq", apres.valeurs());
         q.next();)
        attendues << q.record().value("peNoSeq").toString() + " " + q.value(0).toString();
    QCOMPARE(f.lTotalRecords(), int(attendues.size()));
    QStringList montrees;
    for (int ligne = 0; ligne < f.lTotalRecords(); ++ligne)
        montrees << f.liste()->cleLigne(ligne) + " " + f.liste()->source()->valeur(ligne, 0).toString();
    QCOMPARE(montrees, attendues);
    QCOMPARE(base_->textesMontres(), QStringList());
}

// A make typed, then supplier texts one after another, as a user tries one
// name after another: each count is summed from the counts by vehicle and
// supplier and the key sets of both boxes, more sets than are kept at once.
// Each must be the database's count of the list's statement.
void TestListesFrais::textesSuccessifsSurDeuxTables() {
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    const QStringList marques{"Toyota", "Renault", "Iveco", "Ford", "Tata"};
    for (int v = 1; v <= 300; ++v)
        AjouterVehicule(c, {{"veNumero", v}, {"veFabricant", marques.at(v % marques.size())}});
    for (int f = 1; f <= 40; ++f)
        Inserer(c, "Fournisseurs",
                {{"foNom", QString("Station %1").arg(f, 2, 10, QChar('0'))}, {"foType", 2}}, "foNoSeq");
    // 3,000 fill-ups over the vehicles and suppliers; one in 25 without a
    // supplier.
    ExecuterSql(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 3000) DO BEGIN"
                    " INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peDate)"
                    " SELECT (SELECT veNoSeq FROM Vehicules WHERE veNumero = MOD(:i, 300) + 1),"
                    " IIF(MOD(:i, 25) = 0, 0,"
                    " (SELECT MIN(foNoSeq) FROM Fournisseurs WHERE foNom LIKE 'Station %') + MOD(:i, 40)),"
                    " DATEADD(MOD(:i, 700) DAY TO DATE '2024-01-01') FROM RDB$DATABASE; i = i + 1; END END");
    QStringList textes{"S",         "St",        "Sta",       "*",  "*1",        "*2",
                       "*3",        "*4",        "*0",        "*9", "Station 0", "Station 1",
                       "Station 2", "Station 3", "Station 4", "x",  ""};
    for (int f = 1; f <= 40 && textes.size() < 45; ++f)
        textes << QString("*%1").arg(f, 2, 10, QChar('0'));
    Frm_PleinsEssence f(c);
    f.charger();
    f.liste()->preparerComptes();
    f.liste()->boite(1)->setText("TOY");
    for (const QString& texte : std::as_const(textes)) {
        f.liste()->boite(4)->setText(texte);
        const RequeteSql r = f.liste()->requeteEnCours();
        const int attendues = ValeurSql(db, r.texteComptage(false), r.valeurs()).toInt();
        QVERIFY2(f.lTotalRecords() == attendues,
                 qPrintable(QString("supplier \"%1\": %2 counted, %3 in the database")
                                .arg(texte)
                                .arg(f.lTotalRecords())
                                .arg(attendues)));
    }
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestListesFrais::groupesDeLUsager_data() {
    QTest::addColumn<QString>("usager");
    QTest::addColumn<QString>("fabricant");
    QTest::addColumn<QStringList>("vus");
    QTest::newRow("administrator sees all, no vehicle included") << "admin"
                                                                 << "" << QStringList{"", "1", "2"};
    QTest::newRow("restricted: the vehicles of the group") << "groupe"
                                                           << "" << QStringList{"1"};
    QTest::newRow("restricted and a box") << "groupe"
                                          << "r" << QStringList{"1"};
    QTest::newRow("restricted and a box of another vehicle") << "groupe"
                                                             << "v" << QStringList{};
    QTest::newRow("a group without vehicles: nothing") << "vide"
                                                       << "" << QStringList{};
}

void TestListesFrais::groupesDeLUsager() {
    QFETCH(QString, usager);
    QFETCH(QString, fabricant);
    QFETCH(QStringList, vus);
    Contexte& c = base_->contexte;
    const int v1 = AjouterVehicule(c, {{"veNumero", 1}, {"veFabricant", "Renault"}});
    const int v2 = AjouterVehicule(c, {{"veNumero", 2}, {"veFabricant", "Volvo"}});
    for (int v : {v1, v2, 9999})
        Frais(c, "PE", v);
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM GroupeVehicules");
    const int g = Inserer(c, "GroupeVehicules", {{"gvCode", "A"}}, "gvNoSeq");
    const int vide = Inserer(c, "GroupeVehicules", {{"gvCode", "B"}}, "gvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", g}, {"dgvNoVehicule", v1}}, "dgvNoSeq");
    const int u = Inserer(c, "Usagers", {{"usUsername", "u"}, {"usAccesGroupes", 0}}, "usNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", usager == "vide" ? vide : g}, {"ugNoUsager", u}}, "ugNoSeq");
    c.SecuriteActive = true;
    c.NoUsagerCourant = usager == "admin" ? Contexte::AdministrateurIntegre : u;
    Frm_PleinsEssence f(c);
    f.charger();
    f.liste()->setOrdre({"veNumero"});
    f.liste()->boite(1)->setText(fabricant);
    f.RefreshRequete();
    QCOMPARE(numeros(f), vus);
    QCOMPARE(f.lTotalRecords(), int(vus.size()));
}

void TestListesFrais::tris_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("clics");
    QTest::addColumn<QStringList>("vus");
    // The rows: vehicle 10 on the 1st (cost 100, 10 l), vehicle 2 on the 3rd
    // (cost 19, 2 l), vehicle 3 on the 2nd (cost 45, no quantity).
    QTest::newRow("opened: oldest first") << -1 << 0 << QStringList{"10", "3", "2"};
    QTest::newRow("date once: newest first") << 2 << 1 << QStringList{"2", "3", "10"};
    QTest::newRow("date twice: oldest first") << 2 << 2 << QStringList{"10", "3", "2"};
    QTest::newRow("vehicle: by number, 2 before 10") << 0 << 1 << QStringList{"2", "3", "10"};
    QTest::newRow("cost: cheapest first") << 3 << 1 << QStringList{"2", "3", "10"};
    QTest::newRow("cost twice: dearest first") << 3 << 2 << QStringList{"10", "3", "2"};
    QTest::newRow("unit price as a number: none, 9.5, 10") << 5 << 1 << QStringList{"3", "2", "10"};
    QTest::newRow("unit price twice") << 5 << 2 << QStringList{"10", "2", "3"};
    QTest::newRow("a hidden column sorts nothing") << 8 << 1 << QStringList{"10", "3", "2"};
}

void TestListesFrais::tris() {
    QFETCH(int, colonne);
    QFETCH(int, clics);
    QFETCH(QStringList, vus);
    Contexte& c = base_->contexte;
    Frais(c, "PE", AjouterVehicule(c, {{"veNumero", 10}, {"veFabricant", "Ford"}}),
          {{"peDate", QDate(2024, 1, 1)}, {"peCout", 100}, {"peQte", 10}});
    Frais(c, "PE", AjouterVehicule(c, {{"veNumero", 2}, {"veFabricant", "Ford"}}),
          {{"peDate", QDate(2024, 1, 3)}, {"peCout", 19}, {"peQte", 2}});
    Frais(c, "PE", AjouterVehicule(c, {{"veNumero", 3}, {"veFabricant", "Ford"}}),
          {{"peDate", QDate(2024, 1, 2)}, {"peCout", 45}, {"peQte", 0}});
    Frm_PleinsEssence f(c);
    f.charger();
    for (int i = 0; i < clics; ++i)
        emit f.grille()->enteteClique(colonne);
    QCOMPARE(numeros(f), vus);
    // A search afterwards keeps the order.
    f.liste()->boite(1)->setText("FO");
    QCOMPARE(numeros(f), vus);
    // The unit price shows N/A without a quantity, an amount otherwise.
    const QStringList prix = colonneAffichee(f, 5);
    QCOMPARE(prix.at(vus.indexOf("3")), QString("N/A"));
    QCOMPARE(prix.at(vus.indexOf("2")), QString("9.50"));
}

// An amount of seven digits is shown whole: its column widens to it.
void TestListesFrais::grandsMontantsEntiers() {
    Contexte& c = base_->contexte;
    Frais(c, "PE", AjouterVehicule(c, {{"veNumero", 10}, {"veFabricant", "Ford"}}),
          {{"peDate", QDate(2024, 1, 1)}, {"peCout", 1234567.89}, {"peQte", 40}});
    Frm_PleinsEssence f(c);
    f.resize(1200, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
    const QString montant = f.grille()->model()->index(0, 3).data().toString();
    QVERIFY2(montant.startsWith("1") && montant.size() >= 12, qPrintable(montant));
    const int large = f.grille()->fontMetrics().horizontalAdvance(montant);
    QVERIFY2(f.grille()->columnWidth(3) >= large,
             qPrintable(QString("%1 < %2 for %3").arg(f.grille()->columnWidth(3)).arg(large).arg(montant)));
}

void TestListesFrais::titresDesVehicules_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariantMap>("vehicule");
    QTest::addColumn<QString>("titre");
    const QVariantMap complet{
        {"veNumero", 1}, {"veFabricant", "Ford"}, {"veModele", "Transit"}, {"veAnneeFabrication", "2020"}};
    const QVariantMap numeroSeul{{"veNumero", 7654321}};
    const QVariantMap sansModele{{"veNumero", 5}, {"veFabricant", "Ford"}, {"veAnneeFabrication", "2010"}};
    for (const char* code : {"PE", "PA"}) {
        QTest::addRow("%s, every part", code) << code << complet << "1 - Ford - Transit - 2020";
        QTest::addRow("%s, the number alone", code) << code << numeroSeul << "7654321";
        QTest::addRow("%s, no model", code) << code << sansModele << "5 - Ford - 2010";
    }
}

// The vehicle column names each vehicle by the parts it has; its header still
// sorts by number and the number box still finds it.
void TestListesFrais::titresDesVehicules() {
    QFETCH(QString, code);
    QFETCH(QVariantMap, vehicule);
    QFETCH(QString, titre);
    Contexte& c = base_->contexte;
    Frais(c, code, AjouterVehicule(c, vehicule));
    Frais(c, code, AjouterVehicule(c, {{"veNumero", 2}, {"veFabricant", "Kia"}}));
    std::unique_ptr<FenetreFrais> f;
    if (code == "PE")
        f = std::make_unique<Frm_PleinsEssence>(c);
    else
        f = std::make_unique<Frm_PneusAchat>(c);
    f->charger();
    emit f->grille()->enteteClique(0);
    const QString numero = vehicule.value("veNumero").toString();
    const QStringList attendus =
        numero.toInt() < 2 ? QStringList{titre, "2 - Kia"} : QStringList{"2 - Kia", titre};
    QCOMPARE(colonneAffichee(*f, 0), attendus);
    f->liste()->boite(0)->setText(numero);
    QCOMPARE(colonneAffichee(*f, 0), QStringList{titre});
}

void TestListesFrais::suppression_data() {
    QTest::addColumn<QString>("code");
    for (const char* code : {"PE", "CH", "RE", "PA", "AF"})
        QTest::newRow(code) << QString(code);
}

void TestListesFrais::suppression() {
    QFETCH(QString, code);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const QString p = code.toLower();
    QList<int> cles;
    for (int i = 0; i < 4; ++i)
        cles << Frais(c, code, v, {{p + "Date", jour.addDays(i)}}, 100 + i);
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour}, {"roOdometre", 50}}, "roNoSeq");
    auto f = std::make_unique<FenetreFrais>(c, DecrireGenreFrais(code, c));
    f->charger();
    QCOMPARE(f->lTotalRecords(), 4);
    // Two blocks: rows 1 and 2 together, row 4 apart.
    f->grille()->activerLigne(0);
    f->grille()->ajouterBloc(1, 1);
    f->grille()->ajouterBloc(3, 3);
    base_->messages.repondre(ReponseMessage::Oui);
    f->Cmd_Supprimer_Click();
    QCOMPARE(base_->messages.montres.size(), 1);
    QCOMPARE(base_->messages.montres.first().parDefaut, std::optional(ReponseMessage::Non));
    const QString table = f->genre().liste.table;
    QCOMPARE(
        Compter(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2NoSeq = ?").arg(table, p), {cles.at(2)}),
        1);
    QCOMPARE(Compter(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 1);
    // The readings of the three go; the kept record's and the typed one stay.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = ?", {code}), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProvNoSeq = ?", {cles.at(2)}), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv IS NULL"), 1);
    QCOMPARE(f->lTotalRecords(), 1);
}

void TestListesFrais::suppressionRefuseeDefaitTout() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int premier = Frais(c, "PE", v, {{"peDate", jour}}, 100);
    const int refuse = Frais(c, "PE", v, {{"peDate", jour.addDays(1)}}, 200);
    const QSqlDatabase db = c.ConnexionDBase();
    ExecuterSql(db, "CREATE EXCEPTION ReleveGarde 'reading kept'");
    ExecuterSql(db, QStringLiteral("CREATE TRIGGER GardeReleve FOR ReleveOdometre BEFORE DELETE AS BEGIN"
                                   " IF (OLD.roProvNoSeq = %1) THEN EXCEPTION ReleveGarde; END")
                        .arg(refuse));
    Frm_PleinsEssence f(c);
    f.charger();
    f.grille()->activerLigne(0);
    f.grille()->ajouterBloc(1, 1);
    base_->messages.repondre(ReponseMessage::Oui);
    f.Cmd_Supprimer_Click();
    // The first record went in the same transaction: it is back, with its reading.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM PleinsEssence"), 2);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProvNoSeq IN (?, ?)", {premier, refuse}),
             2);
    QCOMPARE(base_->messages.montres.size(), 2);
    QVERIFY(
        base_->messages.montres.last().texte.startsWith("La suppression a échoué : rien n'a été supprimé."));
    QCOMPARE(f.lTotalRecords(), 2);
}

void TestListesFrais::questionEffaceeAvantSuppression_data() {
    QTest::addColumn<bool>("onglet");
    QTest::newRow("list window") << false;
    QTest::newRow("vehicle window's tab") << true;
}

// A delete can take seconds: the windows the question stood over are drawn
// again before its work begins (the box would stay on screen, its answer
// seemingly lost), and the busy pointer shows.
void TestListesFrais::questionEffaceeAvantSuppression() {
    QFETCH(bool, onglet);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int cle = Frais(c, "PE", v, {}, 100);
    std::unique_ptr<QWidget> fenetre;
    GrilleListe* grille = nullptr;
    std::function<void()> supprimer;
    DebutSuppression debut;
    std::unique_ptr<Peintures> peintures;
    if (onglet) {
        auto* o = new OngletObserve(QStringLiteral("PE"));
        fenetre.reset(o);
        o->decrire(c, DecrireOnglet(QStringLiteral("PE"), c));
        o->ChargerSpread(v, true);
        o->activerBoutons(true);
        o->auDebut = [&] { debut = Observer(*peintures); };
        grille = o->grille();
        supprimer = [o] { o->Supprimer(); };
    } else {
        auto* f = new FraisObserves(c, DecrireGenreFrais(QStringLiteral("PE"), c));
        fenetre.reset(f);
        f->charger();
        f->auDebut = [&] { debut = Observer(*peintures); };
        grille = f->grille();
        supprimer = [f] { f->Cmd_Supprimer_Click(); };
    }
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QCoreApplication::processEvents();
    grille->activerLigne(0);
    peintures = std::make_unique<Peintures>(fenetre.get());
    base_->messages.repondre(ReponseMessage::Oui);
    supprimer();
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY2(debut.peintures > 0, "not drawn again after the question");
    QVERIFY(debut.sablier);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM PleinsEssence WHERE peNoSeq = ?", {cle}), 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestListesFrais::ouvertureDuDialogue_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<int>("etat");
    QTest::addColumn<bool>("cleDeLaLigne");
    QTest::addColumn<QString>("champ");
    QTest::newRow("Add") << "ajouter" << 2 << false << "";
    QTest::newRow("Modify") << "modifier" << 1 << true << "";
    QTest::newRow("double-click on the cost") << "cout" << 1 << true << "peCout";
    QTest::newRow("double-click on the unit price") << "prix" << 1 << true << "peQte";
    QTest::newRow("header double-click, then Modify") << "entete" << 1 << true << "peDate";
    QTest::newRow("double-click on the note") << "note" << 1 << true << "peNote";
}

void TestListesFrais::ouvertureDuDialogue() {
    QFETCH(QString, geste);
    QFETCH(int, etat);
    QFETCH(bool, cleDeLaLigne);
    QFETCH(QString, champ);
    Contexte& c = base_->contexte;
    Inserer(c, "Fournisseurs", {{"foNom", "Central"}, {"foType", 1}}, "foNoSeq");
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frais(c, "PE", v, {{"peDate", jour}});
    const int seconde = Frais(c, "PE", v, {{"peDate", jour.addDays(1)}, {"peNote", "second"}});
    EnregistrerDialogueOnglet("PE", [](Contexte& ctx, const EtatOuverture& e, int vehicule, QWidget* parent) {
        return std::make_unique<DialogueEssai>(ctx, e, vehicule, parent);
    });
    Frm_PleinsEssence f(c);
    f.charger();
    QVERIFY(f.Cmd_Ajouter()->isEnabled());
    f.grille()->activerLigne(1);
    int ouvertures = 0;
    int nouvelle = 0;
    f.montrerDialogue = [&](FenetreAjoutModif& d) {
        ++ouvertures;
        QCOMPARE(static_cast<DialogueEssai&>(d).vehicule, 0); // no vehicle locked
        QCOMPARE(d.etat().EtatEnreg, etat);
        QCOMPARE(d.etat().NoRef, cleDeLaLigne ? QString::number(seconde) : QString());
        QCOMPARE(d.etat().ChampsAModifier, champ);
        // As a save does: a new record, then the call-back with its key.
        nouvelle = Frais(c, "PE", v, {{"peDate", jour.addDays(-5)}, {"peNote", "saved"}});
        d.etat().rappel(nouvelle);
    };
    if (geste == "ajouter") {
        f.ChampsAModifier = "peCout"; // Add forgets it
        f.Cmd_Ajouter()->click();
    } else if (geste == "modifier") {
        f.Cmd_Modifier()->click();
    } else if (geste == "cout") {
        emit f.grille()->celluleDoubleCliquee(1, 3);
    } else if (geste == "prix") {
        emit f.grille()->celluleDoubleCliquee(1, 5);
    } else if (geste == "entete") {
        emit f.grille()->enteteDoubleClique(2);
        QCOMPARE(ouvertures, 0); // sets the field only
        f.grille()->activerLigne(
            f.liste()->source()->ligneDeValeur(f.liste()->definition().colonneCle(), seconde));
        f.Cmd_Modifier()->click();
    } else {
        f.Lbl_Note_DblClick();
    }
    QCOMPARE(ouvertures, 1);
    // The list was read again, the saved record made current and its note shown.
    QCOMPARE(f.lTotalRecords(), 3);
    QCOMPARE(f.liste()->cleLigne(f.grille()->ligneActive()), QString::number(nouvelle));
    QCOMPARE(f.Lbl_Note()->text(), QString("saved"));
}

void TestListesFrais::sansDialogueNiPrealable_data() {
    QTest::addColumn<QString>("manque");
    QTest::addColumn<QString>("message");
    QTest::newRow("no supplier")
        << "fournisseur"
        << "Aucun fournisseur de type 'Station d'essence' n'est présentement inscrit.  "
           "Vous devez créer au moins un fournisseur de type 'Station d'essence' avant "
           "de pouvoir inscrire des entrées d'essence.";
    QTest::newRow("no vehicle") << "vehicule"
                                << "Aucun véhicule n'est présentement inscrit.  L'ajout est impossible.";
    QTest::newRow("no dialog registered") << "dialogue"
                                          << "";
}

void TestListesFrais::sansDialogueNiPrealable() {
    QFETCH(QString, manque);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    if (manque != "fournisseur") Inserer(c, "Fournisseurs", {{"foNom", "Garage"}, {"foType", 1}}, "foNoSeq");
    if (manque != "vehicule") AjouterVehicule(c, {{"veNumero", 1}});
    int ouvertures = 0;
    if (manque == "dialogue")
        EnregistrerDialogueOnglet("PE", {});
    else
        EnregistrerDialogueOnglet("PE", [&](Contexte& ctx, const EtatOuverture& e, int v, QWidget* parent) {
            ++ouvertures;
            return std::make_unique<DialogueEssai>(ctx, e, v, parent);
        });
    Frm_PleinsEssence f(c);
    f.montrerDialogue = [](FenetreAjoutModif&) {};
    f.charger();
    QCOMPARE(f.Cmd_Ajouter()->isEnabled(), manque != "dialogue");
    QCOMPARE(f.Cmd_Modifier()->isEnabled(), manque != "dialogue");
    QVERIFY(f.Cmd_Supprimer()->isEnabled());
    f.Cmd_Ajouter_Click();
    QCOMPARE(ouvertures, 0);
    QCOMPARE(base_->textesMontres(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void TestListesFrais::droitsDesDepenses_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("refuse");
    for (const char* code : {"PE", "CH", "RE", "PA", "AF"})
        for (const char* droit : {"naCanCreateExpenses", "naCanEditExpenses", "naCanDeleteExpenses"})
            QTest::addRow("%s %s", code, droit) << QString(code) << QString(droit);
}

void TestListesFrais::droitsDesDepenses() {
    QFETCH(QString, code);
    QFETCH(QString, refuse);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Frais(c, code, v);
    EnregistrerDialogueOnglet(code, [](Contexte& ctx, const EtatOuverture& e, int vehicule, QWidget* parent) {
        return std::make_unique<DialogueEssai>(ctx, e, vehicule, parent);
    });
    c.SecuriteActive = true;
    c.NoUsagerCourant = Contexte::AdministrateurIntegre; // sees every vehicle
    c.DroitsUsager = {{"naCanCreateExpenses", 1}, {"naCanEditExpenses", 1}, {"naCanDeleteExpenses", 1}};
    c.DroitsUsager.insert(refuse, 0);
    FenetreFrais f(c, DecrireGenreFrais(code, c));
    int ouvertures = 0;
    f.montrerDialogue = [&](FenetreAjoutModif&) { ++ouvertures; };
    f.charger();
    QCOMPARE(f.Cmd_Ajouter()->isEnabled(), refuse != "naCanCreateExpenses");
    QCOMPARE(f.Cmd_Modifier()->isEnabled(), refuse != "naCanEditExpenses");
    QCOMPARE(f.Cmd_Supprimer()->isEnabled(), refuse != "naCanDeleteExpenses");
    // Without the edit right a double-click opens nothing; without the delete
    // right the Delete key asks nothing.
    emit f.grille()->celluleDoubleCliquee(0, 2);
    QCOMPARE(ouvertures, refuse == "naCanEditExpenses" ? 0 : 1);
    base_->messages.repondre(ReponseMessage::Oui);
    emit f.grille()->toucheSupprimer();
    QCOMPARE(Compter(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(f.genre().liste.table)),
             refuse == "naCanDeleteExpenses" ? 1 : 0);
}

// The fuel list scrolled far from its current record with the wheel, while
// another workstation commits a write: the next notch reads a page the list
// has not read, which finds the write and reads the list again. The view
// stays on the rows the user scrolled to (the record at its top still at its
// top, wherever it now stands; the row in its place when it is gone), and the
// current and picked records stay current and picked. `decalage`: rows the
// write put above the top row; `colonne`: a header clicked first (-1: none),
// the vehicle's order reading every key of the list at once; `fin`: the
// user went to the last row (Ctrl+End) before he scrolled up.
void TestListesFrais::vueGardeeApresEcritureAilleurs_data() {
    QTest::addColumn<QString>("ecriture");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("decalage");
    QTest::addColumn<bool>("fin");
    QTest::newRow("a supplier's note") << "note" << -1 << 0 << false;
    QTest::newRow("the settings row") << "reglages" << -1 << 0 << false;
    QTest::newRow("fill-ups added above the view") << "ajout" << -1 << 5 << false;
    QTest::newRow("the top row deleted") << "suppression" << -1 << 0 << false;
    QTest::newRow("by vehicle, a supplier's note") << "note" << 0 << 0 << false;
    QTest::newRow("by vehicle, fill-ups added above the view") << "ajout" << 0 << 5 << false;
    QTest::newRow("the last row current, fill-ups added above the view") << "ajout" << -1 << 5 << true;
}

void TestListesFrais::vueGardeeApresEcritureAilleurs() {
    QFETCH(QString, ecriture);
    QFETCH(int, colonne);
    QFETCH(int, decalage);
    QFETCH(bool, fin);
    Contexte& c = base_->contexte;
    const int fournisseur = Inserer(c, "Fournisseurs", {{"foNom", "Central"}, {"foType", 2}}, "foNoSeq");
    const int v1 = AjouterVehicule(c, {{"veNumero", 1}, {"veFabricant", "Ford"}});
    const int v2 = AjouterVehicule(c, {{"veNumero", 2}, {"veFabricant", "Fiat"}});
    // Its fill-ups, added elsewhere, come first by date and by vehicle.
    const int v0 = AjouterVehicule(c, {{"veNumero", 0}, {"veFabricant", "Opel"}});
    // 2000 fill-ups, one a day from 2020, of the two vehicles in turn.
    ExecuterSql(c.ConnexionDBase(),
                "EXECUTE BLOCK (a INTEGER = ?, b INTEGER = ?, f INTEGER = ?) AS DECLARE i INTEGER = 0;"
                " BEGIN WHILE (i < 2000) DO BEGIN INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur,"
                " peDate, peOdometre) VALUES (IIF(MOD(:i, 2) = 0, :a, :b), :f,"
                " DATEADD(DAY, :i, DATE '2020-01-01'), :i); i = i + 1; END END",
                {v1, v2, fournisseur});
    Frm_PleinsEssence f(c);
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (colonne >= 0) f.liste()->trier(colonne);
    QCoreApplication::processEvents();
    QCOMPARE(f.lTotalRecords(), 2000);
    GrilleListe* grille = f.grille();
    ListeDeclaree* liste = f.liste();
    // Record 1 current, row 3 picked with it; or the last row alone, gone to
    // with Ctrl+End.
    const auto centre = [&](int ligne) {
        return grille->visualRect(grille->model()->index(ligne, 2)).center();
    };
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, centre(2));
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(0));
    QCOMPARE(grille->ligneActive(), 0);
    QCOMPARE(grille->lignesSelectionnees(), (QList<int>{0, 2}));
    if (fin) {
        QTest::keyClick(grille, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grille->ligneActive(), 1999);
    }
    const int active = grille->ligneActive();
    const QString courante = liste->cleLigne(active);
    const QStringList choisies =
        fin ? QStringList{courante} : QStringList{liste->cleLigne(0), liste->cleLigne(2)};

    // Scrolled so that the last row in sight is the last of the second page:
    // a notch further shows rows of a page not read yet.
    const auto enHaut = [&](int ligne) {
        grille->scrollTo(grille->model()->index(ligne, 2), QAbstractItemView::PositionAtTop);
        grille->viewport()->repaint();
    };
    const auto derniereEnVue = [&] { return grille->rowAt(grille->viewport()->height() - 1); };
    enHaut(470);
    const int visibles = derniereEnVue() - grille->premiereLigneVisible() + 1;
    const int cran = QApplication::wheelScrollLines();
    QVERIFY(visibles > cran + 1 && visibles < ModeleListeSql::LignesParPage);
    const int finPage = 2 * ModeleListeSql::LignesParPage - 1;
    const int haut = finPage + 1 - visibles;
    enHaut(haut);
    QCOMPARE(grille->premiereLigneVisible(), haut);
    QCOMPARE(derniereEnVue(), finPage);
    // The rows at the top once the wheel turns a notch, from the page in sight.
    const QString cleHaut = liste->cleLigne(haut + cran);
    const QString cleDessous = liste->cleLigne(haut + cran + 1);

    {
        PosteVoisin voisin(QDir(base_->dossier.path()).filePath("ROVANTIS.FDB"));
        QVERIFY(voisin.ouvert);
        const QSqlDatabase autre = voisin.contexte.ConnexionDBase();
        if (ecriture == "note")
            ExecuterSql(autre, "UPDATE Fournisseurs SET foNote = 'Ferme le lundi' WHERE foNoSeq = ?",
                        {fournisseur});
        else if (ecriture == "reglages")
            ExecuterSql(autre, "UPDATE ReglesCompil SET rcUniteDist = rcUniteDist");
        else if (ecriture == "ajout")
            ExecuterSql(autre,
                        "EXECUTE BLOCK (a INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5) DO"
                        " BEGIN INSERT INTO PleinsEssence (peNoVehicule, peDate) VALUES (:a,"
                        " DATEADD(DAY, :i, DATE '2019-01-01')); i = i + 1; END END",
                        {v0});
        else
            ExecuterSql(autre, "DELETE FROM PleinsEssence WHERE peNoSeq = ?", {cleHaut});
    }
    const int total = Compter(c, "SELECT COUNT(*) FROM PleinsEssence");

    QSignalSpy ecritures(static_cast<ModeleListeSql*>(liste->source()), &ModeleListeSql::ecritureAilleurs);
    const QPointF point = QPointF(centre(haut + 1));
    QWheelEvent roulette(point, grille->viewport()->mapToGlobal(point), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grille->viewport(), &roulette);
    QCOMPARE(grille->premiereLigneVisible(), haut + cran);
    // Painted, the rows now in sight are read: the page below finds the write.
    grille->viewport()->repaint();
    QTRY_COMPARE(ecritures.count(), 1);
    QCoreApplication::processEvents();

    QCOMPARE(grille->model()->rowCount(), total);
    const int premiere = grille->premiereLigneVisible();
    QCOMPARE(premiere, haut + cran + decalage);
    QCOMPARE(liste->cleLigne(premiere), ecriture == "suppression" ? cleDessous : cleHaut);
    const int activeApres = grille->ligneActive();
    QCOMPARE(liste->cleLigne(activeApres), courante);
    QStringList gardees;
    for (const QVariant& cle : liste->clesSelectionnees())
        gardees << cle.toString();
    QCOMPARE(gardees, choisies);
    QCOMPARE(liste->compteur()->text(), QString("Enreg. %1 de %2").arg(activeApres + 1).arg(total));
    // Read again by pages, not whole: the first one, those in sight, the current row's.
    QVERIFY(static_cast<ModeleListeSql*>(liste->source())->lignesLues() <= 4 * ModeleListeSql::LignesParPage);
    QCOMPARE(base_->textesMontres(), QStringList());
}

QTEST_MAIN(TestListesFrais)
#include "TestListesFrais.moc"
