// Vehicle groups on a real database: the picker offers only free vehicles and
// refuses one that joined a group meanwhile, also from another connection and
// when two connections add the same vehicle at once; members added and
// removed over several blocks; a group delete frees its vehicles and drops
// its users' access rows; the rights on the buttons; a user limited to his
// groups sees, fills and empties only those, and a group he creates is his;
// the window's own
// warnings and texts in the other languages; the group dialog's save.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_GroupeVehiculesAjoutModif.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_SelVehicule.h"
#include "vehicles/GroupesVehicules.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <future>
#include <thread>

namespace {

// The description is derived from the code, so Groupe(c, "A") stores "Groupe A" and returns the
// new gvNoSeq. A test that searches on the description has to insert its own row.
int Groupe(const Contexte& c, const QString& code) {
    return Inserer(c, "GroupeVehicules", {{"gvCode", code}, {"gvDescription", "Groupe " + code}}, "gvNoSeq");
}

// Writes the link row directly, without the check AjouterVehiculeAuGroupe makes, so the caller
// must pass a vehicle that is in no group yet. Returns the key of the link, not that of the
// vehicle.
int Membre(const Contexte& c, int groupe, int vehicule) {
    return Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", vehicule}}, "dgvNoSeq");
}

// Make and model follow from the number so that a test can predict the name shown in a message:
// number 2 gives "2 - Make - M2".
int Vehicule(const Contexte& c, int numero) {
    return AjouterVehicule(
        c, {{"veNumero", numero}, {"veFabricant", "Make"}, {"veModele", QString("M%1").arg(numero)}});
}

// Number of link rows for one vehicle: 0 means free, 1 means in a group. A 2 would mean that the
// rule of one group per vehicle was broken, which is why the tests on concurrent adds compare it
// with 1.
int Groupes(const Contexte& c, int vehicule) {
    return Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {vehicule});
}

// The keys of the vehicles a picker lists.
QList<int> Offerts(Frm_SelVehicule& s) {
    QList<int> cles;
    QAbstractItemModel* m = s.liste()->source()->modele();
    // The model may load its rows in pages, and rowCount() counts just the rows loaded so far.
    // Without this loop a long list would be compared on its first page alone.
    while (m->canFetchMore({}))
        m->fetchMore({});
    // Column 4 of the picker's source carries the vehicle key.
    for (int ligne = 0; ligne < m->rowCount(); ++ligne)
        cles << s.liste()->source()->valeur(ligne, 4).toInt();
    // Sorted so that comparisons do not depend on the list's own order. Expected lists are
    // therefore written by ascending key, which is the order in which the tests create their
    // vehicles.
    std::sort(cles.begin(), cles.end());
    return cles;
}

// Logs in a user with every right, limited to `groupes` unless `accesGroupes`
// is 1, with user management on.
int ConnecterUsager(Contexte& c, int accesGroupes, const QList<int>& groupes) {
    // The level row is there for the user to refer to. The rights the windows will read are put
    // into the context below, not taken from this row.
    const int niveau = Inserer(c, "NiveauxAcces", {{"naDescription", "Tout"}}, "naNoSeq");
    const int usager = Inserer(c, "Usagers",
                               {{"usUsername", "limite"},
                                {"usPassword", "x"},
                                {"usNiveauAcces", niveau},
                                {"usAccesGroupes", accesGroupes}},
                               "usNoSeq");
    // These links are what a limited user's access rests on. With accesGroupes at 1 they are
    // written too, and must then make no difference.
    for (int groupe : groupes)
        Inserer(c, "UsagersGroupes", {{"ugNoGroupe", groupe}, {"ugNoUsager", usager}}, "ugNoSeq");
    // The session is set up by hand in the context, without a login window. The tests call this
    // before they build the window under test.
    c.SecuriteActive = true;
    c.NoUsagerCourant = usager;
    // Every right is granted, so a refusal seen after this call comes from the limit to groups and
    // not from a missing right.
    for (const QString& droit : NomsDroitsUsager())
        c.DroitsUsager.insert(droit, 1);
    return usager;
}

// The keys of the groups the window lists, in its order.
QList<int> GroupesListes(Frm_GroupeVehicules& f) {
    QList<int> cles;
    // No further pages are fetched here, unlike in Offerts, which is enough for the two groups
    // these tests create.
    for (int ligne = 0; ligne < f.grille()->model()->rowCount(); ++ligne)
        cles << f.liste()->cleLigne(ligne).toInt();
    // The list has no order of its own: the engine's plan gives it.
    std::sort(cles.begin(), cles.end());
    return cles;
}

// Selects every loaded row as one block from 0 to the last. The list needs at least one row: with
// none the block would run from 0 to -1, so callers know that a vehicle is there or test for it
// first.
void ToutChoisir(Frm_SelVehicule& s) {
    const int lignes = s.liste()->source()->modele()->rowCount();
    s.liste()->grille()->activerLigne(0);
    s.liste()->grille()->ajouterBloc(0, lignes - 1);
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows. init() and cleanup() run around each of those rows, so no row sees data
// left by another.
class TestGroupeVehicules : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first init(), so the Firebird lock setup is done before a database is
    // opened.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void sansGroupe();
    void recherche_data();
    void recherche();
    void selecteurOffreLesVehiculesLibres();
    void vehiculePrisEntreTemps();
    void ajoutsSimultanes();
    void selecteurPendantUnAjoutAilleurs();
    void retraitDeDeuxBlocs_data();
    void retraitDeDeuxBlocs();
    void suppressionDeTroisBlocs();
    void droits_data();
    void droits();
    void textes_data();
    void textes();
    void ajoutPuisModification();
    void codeEnMajusculesEnQuittantLaBoite();
    void codeVideRefuse_data();
    void codeVideRefuse();
    void doubleClicSurLaDescription();
    void boutonUsagers_data();
    void boutonUsagers();
    void usagerLimiteASesGroupes_data();
    void usagerLimiteASesGroupes();
    void groupeCreeParUnUsager_data();
    void groupeCreeParUnUsager();
    void lienRetireEntreTemps();
    void dialogueVehiculeOuvertAilleurs_data();
    void dialogueVehiculeOuvertAilleurs();

private:
    // A second workstation on the same database file.
    Contexte& autrePoste();

    // Owns the test database, the context of this workstation and the record of the messages
    // shown. Rebuilt by init() for each test row.
    std::unique_ptr<BaseVehicules> base_;
    // Null unless the test called autrePoste(). Its connection uses the file in base_'s folder, so
    // it must be closed before base_ goes.
    std::unique_ptr<Contexte> autre_;
};

void TestGroupeVehicules::init() {
    base_ = std::make_unique<BaseVehicules>();
    // A failed check in init() makes Qt Test skip the test function, so no test runs on a database
    // that did not open.
    QVERIFY(base_->ouverte());
    const QSqlDatabase db = base_->contexte.ConnexionDBase();
    // Tests compare exact row counts, so these tables must start empty. The two link tables come
    // before the groups, so at no moment does a link point to a deleted group.
    for (const char* table : {"DetailGroupeVE", "UsagersGroupes", "GroupeVehicules"})
        ExecuterSql(db, QStringLiteral("DELETE FROM ") + table);
}

// Also runs after a test that failed halfway. The second connection is closed first because its
// file lies in the folder owned by base_.
void TestGroupeVehicules::cleanup() {
    if (autre_) FermerBaseDeTest(*autre_);
    autre_.reset();
    base_.reset();
}

// Opens the second connection on demand. Call it once per test: a second call would replace the
// context without closing its connection, and the reference handed out before would dangle.
Contexte& TestGroupeVehicules::autrePoste() {
    autre_ = std::make_unique<Contexte>();
    // Qt identifies connections by name. With a name of its own this one stands beside the first
    // instead of replacing it.
    autre_->NomConnexion = QStringLiteral("AutrePoste");
    // QVERIFY returns from the enclosing function without a value, which does not compile in a
    // function that returns a reference. The lambda gives it a void function to leave. A failure
    // is still recorded, but the caller goes on.
    [&] { QVERIFY(OuvrirBaseDeTest(*autre_, base_->dossier.filePath("ROVANTIS.FDB"))); }();
    return *autre_;
}

void TestGroupeVehicules::sansGroupe() {
    Contexte& c = base_->contexte;
    // A free vehicle exists, so the warnings below come from the missing group and not from an
    // empty fleet.
    Vehicule(c, 1);
    Frm_GroupeVehicules f(c);
    f.charger();
    QCOMPARE(f.grille()->model()->rowCount(), 0);
    QCOMPARE(f.fpSpread2()->model()->rowCount(), 0);
    f.Cmd_Modifier()->click();
    f.Cmd_AjouterRappel()->click();
    f.Cmd_Supprimer()->click();
    f.Cmd_SupprimerRappel()->click();
    // One warning per click, in click order. Adding a vehicle asks for a group, while the other
    // three buttons ask for rows.
    QCOMPARE(base_->textesMontres(), (QStringList{"Vous devez sélectionner une lignes!.",
                                                  "Vous devez sélectionner un groupe de véhicules.",
                                                  "Vous devez sélectionner une ou plusieurs lignes!.",
                                                  "Vous devez sélectionner une ou plusieurs lignes!."}));
    QCOMPARE(base_->messages.montres.first().titre, QString("Attention"));
}

void TestGroupeVehicules::recherche_data() {
    // Index of the search box: 0 searches the code, 1 the description. The expected codes are
    // listed in code order.
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("code prefix, any case") << 0 << "a" << QStringList{"AB", "AC"};
    QTest::newRow("a quote is text") << 0 << "b'" << QStringList{"B'1"};
    // The star stands for any run of characters, so "*quipe" finds the description "L'équipe"
    // without its accented letter being typed.
    QTest::newRow("star") << 1 << "*quipe" << QStringList{"AC"};
    QTest::newRow("percent: any run") << 0 << "%1" << QStringList{"B'1"};
    QTest::newRow("underscore: any one character") << 0 << "_b" << QStringList{"AB"};
    // 25 characters take 50 bytes in UTF-8. This catches a length limit counted in bytes, which
    // would refuse or cut a code that fits its column.
    const QString e25(25, QChar(0xE9)); // é, two bytes each
    QTest::newRow("code of its column's length, two-byte, other case")
        << 0 << e25 << QStringList{e25.toUpper()};
    // 26 characters, one more than the column holds. The search must find nothing rather than show
    // a database error.
    QTest::newRow("code longer than its column") << 0 << e25 + "x" << QStringList{};
    QTest::newRow("sharp s, any case") << 0 << "STRAßE" << QStringList{"Straße"};
    QTest::newRow("ss is not sharp s") << 0 << "strasse" << QStringList{};
}

void TestGroupeVehicules::recherche() {
    QFETCH(int, boite);
    QFETCH(QString, saisie);
    QFETCH(QStringList, codes);
    Contexte& c = base_->contexte;
    Groupe(c, "AB");
    // Inserted directly because Groupe() would derive the description from the code, and the star
    // row needs an apostrophe and an accent in it.
    Inserer(c, "GroupeVehicules", {{"gvCode", "AC"}, {"gvDescription", "L'équipe"}}, "gvNoSeq");
    Groupe(c, "B'1");
    Groupe(c, "Straße");
    Groupe(c, QString(25, QChar(0xC9))); // É
    Frm_GroupeVehicules f(c);
    f.charger();
    // Sorting by code gives the results a fixed order, so that "a" yields AB and then AC.
    f.liste()->trier(0);
    // The rows are read below without waiting, so the search must be complete when setText()
    // returns.
    f.liste()->boite(boite)->setText(saisie);
    // A quote or an overlong text that reached the database unprepared would show up here as an
    // error message.
    QCOMPARE(base_->textesMontres(), QStringList());
    QStringList trouves;
    for (int ligne = 0; ligne < f.grille()->model()->rowCount(); ++ligne)
        trouves << f.grille()->model()->index(ligne, 0).data().toString();
    QCOMPARE(trouves, codes);
}

void TestGroupeVehicules::selecteurOffreLesVehiculesLibres() {
    Contexte& c = base_->contexte;
    const int pris = Vehicule(c, 1);
    const int libre = Vehicule(c, 2);
    // An inactive vehicle is still free, and the picker is expected to offer it.
    const int inactif = AjouterVehicule(c, {{"veNumero", 3}, {"veInactif", 1}});
    Membre(c, Groupe(c, "A"), pris);
    const int b = Groupe(c, "B");

    Frm_GroupeVehicules f(c);
    f.charger();
    // Shows group B, which makes it the target of the Add button below.
    f.RefreshRequete(b, 0);
    QList<int> offerts;
    // Takes the place of showing the picker to a user. It runs inside the click on
    // Cmd_AjouterRappel, so `offerts` is filled by the time click() returns.
    f.montrerSelection = [&](Frm_SelVehicule& s) {
        s.charger();
        offerts = Offerts(s);
        ToutChoisir(s);
        s.Cmd_OK()->click();
    };
    f.Cmd_AjouterRappel()->click();
    QCOMPARE(offerts, (QList<int>{libre, inactif}));
    QCOMPARE(f.NoRef, QString::number(b));
    QCOMPARE(f.fpSpread2()->model()->rowCount(), 2); // the group shown lists its new vehicles
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE = ?", {b}), 2);

    // Nothing is free any more; OK without a row warns and adds nothing.
    f.montrerSelection = [&](Frm_SelVehicule& s) {
        s.charger();
        offerts = Offerts(s);
        s.Cmd_OK()->click();
    };
    f.Cmd_AjouterRappel()->click();
    QVERIFY(offerts.isEmpty());
    QCOMPARE(base_->textesMontres(), QStringList{"Vous devez sélectionner une ou plusieurs lignes!."});
    // One vehicle in A and two in B: the OK without a selection added no row.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE"), 3);
}

void TestGroupeVehicules::vehiculePrisEntreTemps() {
    Contexte& c = base_->contexte;
    const int v2 = Vehicule(c, 2);
    const int v3 = Vehicule(c, 3);
    const int a = Groupe(c, "A");
    const int b = Groupe(c, "B");
    Contexte& autre = autrePoste();

    // The picker reads its list now and keeps it. What the other workstation does next makes that
    // list out of date.
    Frm_SelVehicule s(c, b, {});
    s.charger();
    QCOMPARE(Offerts(s), (QList<int>{v2, v3}));
    // Another workstation puts vehicle 2 into group A after the list was read.
    const QSqlDatabase dbAutre = autre.ConnexionDBase();
    // AjouterVehiculeAuGroupe returns an empty optional when it added the vehicle, and otherwise
    // the group that already holds it. The change is committed when EnTransaction ends, so this
    // workstation can see it.
    EnTransaction(dbAutre, [&] { QVERIFY(!AjouterVehiculeAuGroupe(dbAutre, v2, a)); });
    ToutChoisir(s);
    s.Cmd_OK_Click();
    // Both vehicles were chosen but one message appears: vehicle 2 is refused and vehicle 3 is
    // still added. A refusal cancels that vehicle's part and not the whole OK.
    QCOMPARE(base_->textesMontres(),
             QStringList{"Le véhicule '2 - Make - M2' est déjà assigné au groupe 'A'. Il est impossible "
                         "d'assigner un véhicule à plus d'un groupe! L'action sur ce véhicule est annulée."});
    QCOMPARE(base_->messages.montres.first().titre, QString("Attention!"));
    QCOMPARE(Groupes(c, v2), 1);
    // Vehicle 2 stays where the other workstation put it. A count of 1 alone would not tell that
    // from a move to B.
    QCOMPARE(Valeur(c, "SELECT dgvNoGroupeVE FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {v2}).toInt(), a);
    QCOMPARE(Valeur(c, "SELECT dgvNoGroupeVE FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {v3}).toInt(), b);
}

void TestGroupeVehicules::ajoutsSimultanes() {
    Contexte& c = base_->contexte;
    const int v = Vehicule(c, 1);
    const int a = Groupe(c, "A");
    const int b = Groupe(c, "B");
    // Not const, because transaction() and rollback() change the object.
    QSqlDatabase dbAutre = autrePoste().ConnexionDBase();
    const QSqlDatabase db = c.ConnexionDBase();

    // The other workstation's save has begun (its snapshot is taken) when this
    // one adds the vehicle and commits: its own check cannot see that row, so
    // only the lock on the vehicle stops it.
    QVERIFY(dbAutre.transaction());
    EnTransaction(db, [&] { QVERIFY(!AjouterVehiculeAuGroupe(db, v, a)); });
    bool refuse = false;
    // The refusal comes as an exception here and not as a returned group, since inside its old
    // snapshot this transaction finds no link row to report.
    try {
        AjouterVehiculeAuGroupe(dbAutre, v, b);
    } catch (const ErreurSql&) {
        refuse = true;
    }
    // Ends the old snapshot. Without it the next attempt would still not see the row committed
    // above.
    dbAutre.rollback();
    QVERIFY(refuse);
    QCOMPARE(Groupes(c, v), 1);

    // A save begun after the other one committed sees its row and refuses.
    std::optional<AppartenanceGroupe> deja;
    // A new transaction takes a new snapshot, so this time the check itself finds the row and
    // names group A.
    EnTransaction(dbAutre, [&] { deja = AjouterVehiculeAuGroupe(dbAutre, v, b); });
    QVERIFY(deja);
    QCOMPARE(deja->code, QString("A"));
    QCOMPARE(Groupes(c, v), 1);
}

void TestGroupeVehicules::selecteurPendantUnAjoutAilleurs() {
    Contexte& c = base_->contexte;
    const int v = Vehicule(c, 4);
    const int a = Groupe(c, "A");
    const int b = Groupe(c, "B");
    Frm_SelVehicule s(c, b, {});
    s.charger();
    ToutChoisir(s);

    // Another workstation holds the vehicle in its unfinished save to group A
    // while this picker's OK runs; it commits a moment later.
    std::promise<void> pret;
    // Qt allows a connection to be used only in the thread that created it, so the thread builds
    // its own context and opens, uses and closes its own connection.
    std::thread autre([&] {
        Contexte poste;
        poste.NomConnexion = QStringLiteral("PosteParallele");
        if (!OuvrirBaseDeTest(poste, base_->dossier.filePath("ROVANTIS.FDB"))) {
            // The promise is kept on failure too, otherwise the main thread would wait forever.
            // The checks after the join then fail, as no vehicle is in group A.
            pret.set_value();
            return;
        }
        {
            // Declared in an inner block so that this handle is gone before FermerBaseDeTest
            // closes the connection. Qt complains when a connection is removed while a copy of it
            // is alive.
            QSqlDatabase db = poste.ConnexionDBase();
            db.transaction();
            AjouterVehiculeAuGroupe(db, v, a);
            // Signalled after the row is written and before it is committed, so the picker's OK
            // starts while the vehicle is held.
            pret.set_value();
            // Keeps the transaction open long enough for the OK to run into it. A shorter wait
            // could let the commit win, and the test would no longer cover the conflict.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            db.commit();
        }
        FermerBaseDeTest(poste);
    });
    pret.get_future().wait();
    // Must end in the ordinary refusal naming group A, even though the other save was unfinished
    // when it began.
    s.Cmd_OK_Click();
    // Joined before any check: a failing QCOMPARE returns at once, and destroying a thread that is
    // still joinable terminates the program.
    autre.join();
    QCOMPARE(Groupes(c, v), 1);
    QCOMPARE(Valeur(c, "SELECT dgvNoGroupeVE FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {v}).toInt(), a);
    // Exactly one message, so no database error is shown beside the refusal.
    QCOMPARE(base_->textesMontres().size(), 1);
    QVERIFY(base_->textesMontres().first().startsWith(
        "Le véhicule '4 - Make - M4' est déjà assigné au groupe 'A'"));
}

void TestGroupeVehicules::retraitDeDeuxBlocs_data() {
    QTest::addColumn<bool>("oui");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestGroupeVehicules::retraitDeDeuxBlocs() {
    QFETCH(bool, oui);
    Contexte& c = base_->contexte;
    const int g = Groupe(c, "A");
    for (int n = 1; n <= 4; ++n)
        Membre(c, g, Vehicule(c, n));
    Frm_GroupeVehicules f(c);
    f.charger();
    QCOMPARE(f.fpSpread2()->model()->rowCount(), 4);
    // Row 0 and the block of rows 2 to 3 make three vehicles. Row 1 lies between them and must
    // survive, which a removal treating the selection as one range would not respect.
    f.fpSpread2()->activerLigne(0);
    f.fpSpread2()->ajouterBloc(2, 3);
    const QVariantList retires = f.listeVehicules()->clesSelectionnees();
    QCOMPARE(retires.size(), 3);
    // The answer is queued before the click, because the question is asked and answered inside it.
    base_->messages.repondre(oui ? ReponseMessage::Oui : ReponseMessage::Non);
    f.Cmd_SupprimerRappel()->click();
    // The default button is No, so pressing Enter by reflex removes nothing.
    QCOMPARE(base_->messages.montres.last().parDefaut, std::optional(ReponseMessage::Non));
    // Four vehicles less the three selected leave one; after No all four remain.
    QCOMPARE(f.fpSpread2()->model()->rowCount(), oui ? 1 : 4);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE"), oui ? 1 : 4);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules"), 1); // the group stays
}

void TestGroupeVehicules::suppressionDeTroisBlocs() {
    Contexte& c = base_->contexte;
    QList<int> vehicules;
    for (const char* code : {"A", "B", "C", "D", "E"}) {
        const int g = Groupe(c, code);
        // The number comes from the size before the append, so the vehicles are numbered 1 to 5 in
        // the order of the groups.
        vehicules << Vehicule(c, vehicules.size() + 1);
        Membre(c, g, vehicules.last());
        // One access row per group, so that the delete has something to drop in this table as
        // well.
        Inserer(c, "UsagersGroupes", {{"ugNoGroupe", g}, {"ugNoUsager", 7}}, "ugNoSeq");
    }
    Frm_GroupeVehicules f(c);
    f.charger();
    f.liste()->trier(0); // by code: A to E
    // Rows 0, 2 and 4 are A, C and E, three separate blocks with B and D kept between them.
    f.grille()->activerLigne(0);
    f.grille()->ajouterBloc(2, 2);
    f.grille()->ajouterBloc(4, 4);
    // Read before the delete, since afterwards the selected rows are gone from the list and their
    // keys could not be asked for.
    const QVariantList supprimes = f.liste()->clesSelectionnees();
    QCOMPARE(supprimes.size(), 3);
    base_->messages.repondre(ReponseMessage::Oui);
    f.Cmd_Supprimer()->click();

    QCOMPARE(f.grille()->model()->rowCount(), 2);
    for (const QVariant& g : supprimes) {
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules WHERE gvNoSeq = ?", {g}), 0);
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE = ?", {g}), 0);
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe = ?", {g}), 0);
    }
    // Five less three: the rows of B and D are left, so the delete did not reach beyond the
    // selected groups.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE"), 2);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM UsagersGroupes"), 2);
    // The freed vehicles (A, C and E's) are offered again.
    Frm_SelVehicule s(c, 0, {});
    s.charger();
    QCOMPARE(Offerts(s), (QList<int>{vehicules.at(0), vehicules.at(2), vehicules.at(4)}));
}

void TestGroupeVehicules::droits_data() {
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QStringList>("desactives");
    // An empty name matches none of the rights, so all three are granted.
    QTest::newRow("all rights") << QString() << QStringList{};
    QTest::newRow("create") << "naCanCreateGroupesVehicules" << QStringList{"Cmd_Ajouter"};
    // The edit right also governs the vehicles of a group: without it they can be neither added
    // nor removed.
    QTest::newRow("edit") << "naCanEditGroupesVehicules"
                          << QStringList{"Cmd_Modifier", "Cmd_AjouterRappel", "Cmd_SupprimerRappel"};
    QTest::newRow("delete") << "naCanDeleteGroupesVehicules" << QStringList{"Cmd_Supprimer"};
}

void TestGroupeVehicules::droits() {
    QFETCH(QString, refuse);
    QFETCH(QStringList, desactives);
    Contexte& c = base_->contexte;
    Membre(c, Groupe(c, "A"), Vehicule(c, 1));
    c.SecuriteActive = true;
    // Somebody is logged in: with nobody, every operation is refused when it runs.
    c.NoUsagerCourant = Contexte::AdministrateurIntegre;
    // The right named by the row gets 0 and the other two get 1, so each row shows the effect of
    // one missing right.
    for (const char* droit :
         {"naCanCreateGroupesVehicules", "naCanEditGroupesVehicules", "naCanDeleteGroupesVehicules"})
        c.DroitsUsager.insert(droit, refuse == QLatin1String(droit) ? 0 : 1);
    Frm_GroupeVehicules f(c);
    f.charger();
    for (const char* nom : {"Cmd_Ajouter", "Cmd_Modifier", "Cmd_Supprimer", "Cmd_AjouterRappel",
                            "Cmd_SupprimerRappel", "Cmd_Quitter"}) {
        // Buttons are found by object name. QVERIFY2 prints that name, so a renamed button is
        // reported as such and does not crash the next line.
        auto* b = f.findChild<QPushButton*>(nom);
        QVERIFY2(b, nom);
        QCOMPARE(b->isEnabled(), !desactives.contains(QLatin1String(nom)));
    }
    // Without the right, the Delete key deletes nothing and asks nothing.
    f.grille()->activerLigne(0);
    // Yes is queued in every row. If the group survives, it is because the delete was refused and
    // not because of the answer.
    base_->messages.repondre(ReponseMessage::Oui);
    QTest::keyClick(f.grille(), Qt::Key_Delete);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules"),
             desactives.contains("Cmd_Supprimer") ? 1 : 0);
}

void TestGroupeVehicules::textes_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("attendus"); // title, right title, class header, picker title, class label
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("titre");
    // "Category" is the label set in the context by textes(). Among these rows English alone shows
    // it; the others keep their own word for the class.
    QTest::newRow("ANG") << "ANG"
                         << QStringList{"Groups of vehicles", "Vehicles in the selected group", "Category",
                                        "Select vehicle(s)", "Category :"}
                         << "You have to select a group of vehicles."
                         << "Warning";
    QTest::newRow("ESP") << "ESP"
                         << QStringList{"Grupo de vehículos", "Vehículos del grupo seleccionado", "Clase",
                                        "Seleccionar vehículo(s)", "Clase :"}
                         << "Debe de seleccionar un grupo de vehículos"
                         << "Alerta";
    QTest::newRow("VIE") << "VIE"
                         << QStringList{"Nhom xe", "Nhung xe trong nhom da lua chon", "Phan loai",
                                        "Lua cac chon xe", "Phan loai :"}
                         << "Ban da lua chon mot nhom xe"
                         << "Canh bao";
    // No texts of its own: the design texts, and no message.
    QTest::newRow("LA2") << "LA2"
                         << QStringList{"Groupes de véhicules", "Liste des véhicules du groupe en cours",
                                        "Classe", "Sélection de véhicule(s)", "Classe :"}
                         << QString() << QString();
}

void TestGroupeVehicules::textes() {
    QFETCH(QString, langue);
    QFETCH(QStringList, attendus);
    QFETCH(QString, message);
    QFETCH(QString, titre);
    Contexte& c = base_->contexte;
    // The language and class labels are set before the windows are built, as the texts are checked
    // right after charger().
    c.CodeLangue = langue;
    c.LibelleClasse = QStringLiteral("Category");
    c.LibelleClasseRech = QStringLiteral("Category :");
    Frm_GroupeVehicules f(c);
    f.charger();
    QCOMPARE(f.windowTitle(), attendus.at(0));
    QCOMPARE(f.findChild<QLabel*>("Lbl_Droite")->text(), attendus.at(1));
    QCOMPARE(f.fpSpread2()->model()->headerData(1, Qt::Horizontal).toString(), attendus.at(2));
    // The picker is built for group 0 because just its texts are checked and nothing is added.
    Frm_SelVehicule s(c, 0, {});
    s.charger();
    QCOMPARE(s.windowTitle(), attendus.at(3));
    QCOMPARE(s.liste()->source()->modele()->headerData(1, Qt::Horizontal).toString(), attendus.at(2));
    QCOMPARE(s.findChild<QLabel*>("Lbl_RechClasse")->text(), attendus.at(4));

    f.Cmd_AjouterRappel()->click(); // no group
    // A language without a text for this warning shows no message at all, not an empty one, and
    // the test ends there.
    if (message.isEmpty()) {
        QVERIFY(base_->messages.montres.isEmpty());
        return;
    }
    QCOMPARE(base_->textesMontres(), QStringList{message});
    QCOMPARE(base_->messages.montres.first().titre, titre);
}

void TestGroupeVehicules::ajoutPuisModification() {
    Contexte& c = base_->contexte;
    // A second group in the list, so finding the new one active below proves that its row was
    // looked up and not merely that it was the sole row.
    Groupe(c, "AUTRE");
    Frm_GroupeVehicules f(c);
    f.charger();
    // Plays the user in the dialog. The cast holds because the Add and Modify buttons of this
    // window both open a Frm_GroupeVehiculesAjoutModif. The texts carry outer blanks and a quote
    // to test trimming and quoting.
    const auto saisir = [](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_GroupeVehiculesAjoutModif&>(dialogue);
        d.show();
        d.Txt_Code()->setText(" o'k ");
        d.Txt_Descr()->setText(" L'équipe ");
        d.Txt_Note()->setPlainText(" note ");
        d.Cmd_Enreg_Click();
    };
    f.montrerDialogue = saisir;
    f.Cmd_Ajouter()->click();
    // After the save NoRef holds the key of the new group.
    const int cle = f.NoRef.toInt();
    QVERIFY(cle != 0);
    QCOMPARE(f.groupeMontre().code, QString("o'k")); // saved trimmed, shown at once
    // Column 2 of the group list carries the key, and ligneDeValeur turns that key into a row. The
    // active row must be the new group's.
    QCOMPARE(f.grille()->ligneActive(), f.liste()->source()->ligneDeValeur(2, cle));
    QCOMPARE(Valeur(c, "SELECT gvDescription FROM GroupeVehicules WHERE gvNoSeq = ?", {cle}).toString(),
             QString("L'équipe"));

    // Modified with the same texts: kept as typed, and no second group.
    f.Cmd_Modifier()->click();
    // AUTRE and the modified group.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules"), 2);
    QCOMPARE(Valeur(c, "SELECT gvCode FROM GroupeVehicules WHERE gvNoSeq = ?", {cle}).toString(),
             QString(" o'k "));
    QCOMPARE(Valeur(c, "SELECT gvNote FROM GroupeVehicules WHERE gvNoSeq = ?", {cle}).toString(),
             QString(" note "));

    // A note longer than its column is refused, the dialog open and nothing lost.
    Frm_GroupeVehiculesAjoutModif d(c, {1, QString::number(cle), "", {}});
    d.show();
    QCOMPARE(d.Txt_Descr()->text(), QString(" L'équipe "));
    // One character over the limit of 500.
    d.Txt_Note()->setPlainText(QString(501, QLatin1Char('n')));
    d.Cmd_Enreg_Click();
    QVERIFY(d.isVisible());
    // The text must stay whole: cutting it to 500 would lose what the user typed.
    QCOMPARE(d.Txt_Note()->toPlainText().size(), 501);
    QCOMPARE(base_->textesMontres(), QStringList{"La note dépasse 500 caractères."});
}

void TestGroupeVehicules::codeEnMajusculesEnQuittantLaBoite() {
    Contexte& c = base_->contexte;
    Frm_GroupeVehiculesAjoutModif d(c, {2, "", "", {}});
    d.show();
    d.activateWindow();
    // Focus events reach an active window only. Without this wait the box might not notice that it
    // was left, and the code would stay in lower case.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.Txt_Code()->setFocus();
    QTest::keyClicks(d.Txt_Code(), "abc");
    // Moving to the next box is what triggers the change to capitals.
    d.Txt_Descr()->setFocus();
    QCOMPARE(d.Txt_Code()->text(), QString("ABC"));
    // Enter inside the box saves the code exactly as typed.
    d.Txt_Code()->setFocus();
    d.Txt_Code()->setText("xyz");
    // Enter saves while the focus is still in the box, so no change to capitals takes place.
    // QLineEdit emits editingFinished on Enter as well, so tying the change to that signal would
    // store "XYZ".
    QTest::keyClick(d.Txt_Code(), Qt::Key_Return);
    QCOMPARE(Valeur(c, "SELECT gvCode FROM GroupeVehicules").toString(), QString("xyz"));
}

void TestGroupeVehicules::codeVideRefuse_data() {
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<QString>("code");
    QTest::newRow("new group, empty code") << true << "";
    // Three blanks must count as empty.
    QTest::newRow("new group, blanks only") << true << "   ";
    QTest::newRow("group modified to an empty code") << false << "";
}

void TestGroupeVehicules::codeVideRefuse() {
    QFETCH(bool, ajout);
    QFETCH(QString, code);
    Contexte& c = base_->contexte;
    const int cle = Groupe(c, "NORD");
    // Adding uses mode 2 without a key; modifying uses mode 1 with the key of NORD. In both cases
    // NORD is the one group in the table before the save.
    Frm_GroupeVehiculesAjoutModif d(c, {ajout ? 2 : 1, ajout ? QString() : QString::number(cle), "", {}});
    d.show();
    d.Txt_Code()->setText(code);
    d.Txt_Descr()->setText("Agence");
    d.Cmd_Enreg_Click();
    // Refused with the message, the dialog open with what was typed.
    QVERIFY(d.isVisible());
    QCOMPARE(base_->textesMontres(), QStringList{"Le code du groupe est obligatoire."});
    QCOMPARE(d.Txt_Descr()->text(), QString("Agence"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules"), 1);
    QCOMPARE(Valeur(c, "SELECT gvCode FROM GroupeVehicules WHERE gvNoSeq = ?", {cle}).toString(),
             QString("NORD"));
    // With a code the same dialog saves.
    d.Txt_Code()->setText("SUD");
    d.Cmd_Enreg_Click();
    // Counted by code because the total differs: an add leaves NORD and SUD, a modification turns
    // NORD into SUD. Either way there is one SUD.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM GroupeVehicules WHERE gvCode = 'SUD'"), 1);
}

void TestGroupeVehicules::doubleClicSurLaDescription() {
    Contexte& c = base_->contexte;
    Groupe(c, "A");
    Frm_GroupeVehicules f(c);
    f.charger();
    // The name is taken while the dialog lives: it is gone once closed.
    QString focalise;
    f.montrerDialogue = [&](FenetreAjoutModif& d) {
        d.show();
        // Asks the dialog for its own focus widget, which does not need the window to be active,
        // so no wait is necessary here.
        if (d.focusWidget()) focalise = d.focusWidget()->objectName();
    };
    // The signal is emitted by hand for row 0, column 1, the description. The dialog must open
    // with the focus in the box of the cell that was double-clicked.
    emit f.grille()->celluleDoubleCliquee(0, 1);
    QCOMPARE(focalise, QString("Txt_Descr"));
}

void TestGroupeVehicules::boutonUsagers_data() {
    QTest::addColumn<bool>("securite");
    QTest::newRow("user management off") << false;
    QTest::newRow("user management on") << true;
}

void TestGroupeVehicules::boutonUsagers() {
    QFETCH(bool, securite);
    Contexte& c = base_->contexte;
    c.SecuriteActive = securite;
    c.CodeLangue = QStringLiteral("ANG");
    Frm_GroupeVehiculesAjoutModif d(c, {2, "", "", {}});
    d.show();
    // isVisible() is true only when the parent is shown too, hence the show() above.
    QCOMPARE(d.Cmd_UsagersDuGroupe()->isVisible(), securite);
    QVERIFY(!d.Cmd_UsagersDuGroupe()->isEnabled()); // its window does not exist yet
    QCOMPARE(d.Cmd_UsagersDuGroupe()->text(), QString("Users"));
}

void TestGroupeVehicules::usagerLimiteASesGroupes_data() {
    QTest::addColumn<int>("accesGroupes");
    // 0 limits the user to his linked groups, 1 lets him see every group.
    QTest::newRow("limited to group A") << 0;
    QTest::newRow("every group") << 1;
}

// A user limited to group A neither sees group B nor its vehicles, and the
// picker offers him no free vehicle: one of no group is not his to see, and
// adding it to A would widen his own access.
void TestGroupeVehicules::usagerLimiteASesGroupes() {
    QFETCH(int, accesGroupes);
    const bool limite = accesGroupes == 0;
    Contexte& c = base_->contexte;
    const int a = Groupe(c, "A");
    const int b = Groupe(c, "B");
    // Vehicle 1 goes into A, vehicle 2 into B and vehicle 3 stays free, so each of the three cases
    // of access has one vehicle.
    Membre(c, a, Vehicule(c, 1));
    const int deB = Vehicule(c, 2);
    Membre(c, b, deB);
    const int libre = Vehicule(c, 3);
    ConnecterUsager(c, accesGroupes, {a});

    Frm_GroupeVehicules f(c);
    f.charger();
    QCOMPARE(GroupesListes(f), limite ? QList<int>{a} : (QList<int>{a, b}));
    f.RefreshRequete(a, 0);
    QCOMPARE(f.fpSpread2()->model()->rowCount(), 1);
    // The -1 is no vehicle key. If the picker did not open, the list would keep it and the
    // comparison with an empty list would fail instead of passing by accident.
    QList<int> offerts{-1};
    f.montrerSelection = [&](Frm_SelVehicule& s) {
        s.charger();
        offerts = Offerts(s);
        // ToutChoisir needs at least one row, and the limited user has none.
        if (!offerts.isEmpty()) {
            ToutChoisir(s);
            s.Cmd_OK()->click();
        }
    };
    f.Cmd_AjouterRappel()->click();
    QCOMPARE(offerts, limite ? QList<int>{} : QList<int>{libre});
    QCOMPARE(Groupes(c, libre), limite ? 0 : 1);

    // Group B shown by its key all the same: none of its vehicles, none removed.
    f.UpdateData(b);
    QCOMPARE(f.fpSpread2()->model()->rowCount(), limite ? 0 : 1);
    if (limite) {
        f.Cmd_SupprimerRappel()->click();
        QCOMPARE(Groupes(c, deB), 1);
    }
}

void TestGroupeVehicules::groupeCreeParUnUsager_data() {
    QTest::addColumn<int>("accesGroupes");
    QTest::addColumn<bool>("administrateur");
    QTest::addColumn<bool>("lie");
    QTest::newRow("limited to group A") << 0 << false << true;
    QTest::newRow("every group") << 1 << false << false;
    // Has 0 for the groups like the limited user, yet expects no link: being the built-in
    // administrator outweighs that value.
    QTest::newRow("built-in administrator") << 0 << true << false;
}

// A group created by a user limited to his groups is his: linked to him in
// the save, listed for him and open to his Add. A user who sees every group,
// or the built-in administrator, needs no link and gets none.
void TestGroupeVehicules::groupeCreeParUnUsager() {
    QFETCH(int, accesGroupes);
    QFETCH(bool, administrateur);
    QFETCH(bool, lie);
    Contexte& c = base_->contexte;
    const int a = Groupe(c, "A");
    const int usager = ConnecterUsager(c, accesGroupes, {a});
    // The user and his link to A remain in the database. Only the number of the logged-in user
    // changes.
    if (administrateur) c.NoUsagerCourant = Contexte::AdministrateurIntegre;

    Frm_GroupeVehicules f(c);
    f.charger();
    f.montrerDialogue = [](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_GroupeVehiculesAjoutModif&>(dialogue);
        d.show();
        d.Txt_Code()->setText("Est");
        d.Cmd_Enreg_Click();
    };
    f.Cmd_Ajouter()->click();
    const int est = Valeur(c, "SELECT gvNoSeq FROM GroupeVehicules WHERE gvCode = 'Est'").toInt();
    QVERIFY(est != 0);
    // A missing link would hide the new group from its creator, and a needless one would be left
    // for users who see everything.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM UsagersGroupes WHERE ugNoGroupe = ?", {est}), lie ? 1 : 0);
    if (lie)
        QCOMPARE(Valeur(c, "SELECT ugNoUsager FROM UsagersGroupes WHERE ugNoGroupe = ?", {est}).toInt(),
                 usager);
    // The new group was inserted after A and has the higher key, so this order matches the sorted
    // list.
    QCOMPARE(GroupesListes(f), (QList<int>{a, est}));
    QCOMPARE(f.NoRef.toInt(), est);
    QCOMPARE(f.liste()->cleLigne(f.grille()->ligneActive()).toInt(), est);

    bool selecteur = false;
    // The picker is noted and not used: that it opens shows that the new group accepts an add from
    // this user.
    f.montrerSelection = [&](Frm_SelVehicule&) { selecteur = true; };
    f.Cmd_AjouterRappel()->click();
    QVERIFY(selecteur);
    QCOMPARE(base_->textesMontres(), QStringList());
}

// The link to a group withdrawn while the window shows it: its vehicles can
// no longer be added to it nor removed from it.
void TestGroupeVehicules::lienRetireEntreTemps() {
    Contexte& c = base_->contexte;
    const int a = Groupe(c, "A");
    const int membre = Vehicule(c, 1);
    Membre(c, a, membre);
    ConnecterUsager(c, 0, {a});
    Frm_GroupeVehicules f(c);
    f.charger();
    QCOMPARE(f.fpSpread2()->model()->rowCount(), 1);
    // Withdrawn directly in the database, so the window still shows the group and its vehicle and
    // has not been told.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM UsagersGroupes");

    bool selecteur = false;
    f.montrerSelection = [&](Frm_SelVehicule&) { selecteur = true; };
    f.grille()->activerLigne(0);
    f.Cmd_AjouterRappel()->click();
    // The refusal comes before the picker opens, so the user does not choose vehicles in vain.
    QVERIFY(!selecteur);
    QVERIFY(base_->textesMontres().last().startsWith("Votre niveau d'accès ne permet pas"));

    f.fpSpread2()->activerLigne(0);
    f.fpSpread2()->ajouterBloc(0, 0);
    // Yes is queued so that the vehicle cannot stay merely because the question was answered No.
    base_->messages.repondre(ReponseMessage::Oui);
    f.Cmd_SupprimerRappel()->click();
    QCOMPARE(Groupes(c, membre), 1);
    QVERIFY(base_->textesMontres().last().startsWith("Votre niveau d'accès ne permet pas"));
}

void TestGroupeVehicules::dialogueVehiculeOuvertAilleurs_data() {
    QTest::addColumn<QString>("ailleurs");
    QTest::addColumn<bool>("refuse");
    // The text is read as steps: "ajout" at the start adds the vehicle, "retrait" at the end
    // removes it, and "ajout retrait" does both in that order. "modele" matches neither and
    // changes the record.
    QTest::newRow("put into a group") << "ajout" << false;
    QTest::newRow("taken out of its group") << "retrait" << false;
    QTest::newRow("put into a group, then taken out") << "ajout retrait" << false;
    QTest::newRow("its model changed") << "modele" << true;
}

// A vehicle dialog open here while another workstation changes only the
// vehicle's group: its save is not refused, since the vehicle's record did
// not change; a change of the record itself still refuses it.
void TestGroupeVehicules::dialogueVehiculeOuvertAilleurs() {
    QFETCH(QString, ailleurs);
    QFETCH(bool, refuse);
    Contexte& c = base_->contexte;
    const int v = Vehicule(c, 7);
    const int a = Groupe(c, "A");
    // The rows that do not start with an add begin with the vehicle in group A, so that "retrait"
    // has a link to remove.
    if (!ailleurs.startsWith("ajout")) Membre(c, a, v);
    // Opened before the other workstation acts, so the dialog holds the vehicle as it was before
    // the change.
    Frm_ListeVehiculesAjoutModif d(c, {1, QString::number(v), QString(), {}}, 0);
    d.show();

    const QSqlDatabase dbAutre = autrePoste().ConnexionDBase();
    if (ailleurs.startsWith("ajout"))
        EnTransaction(dbAutre, [&] { QVERIFY(!AjouterVehiculeAuGroupe(dbAutre, v, a)); });
    if (ailleurs.endsWith("retrait")) {
        // RetirerVehiculesDuGroupe takes the keys of the links and not those of the vehicles, so
        // the link is looked up first.
        const QVariant lien = Valeur(c, "SELECT dgvNoSeq FROM DetailGroupeVE WHERE dgvNoVehicule = ?", {v});
        EnTransaction(dbAutre, [&] { RetirerVehiculesDuGroupe(dbAutre, {lien}); });
    }
    if (ailleurs == "modele")
        ExecuterSql(dbAutre, "UPDATE Vehicules SET veModele = 'Trafic' WHERE veNoSeq = ?", {v});

    // A real edit, so the stored registration tells afterwards whether the save went through.
    static_cast<QLineEdit*>(d.controle("Txt_Immatriculation"))->setText("ZZ-999");
    d.Cmd_Enreg_Click();
    const QString immatriculation =
        Valeur(c, "SELECT veImmatriculation FROM Vehicules WHERE veNoSeq = ?", {v}).toString();
    if (refuse) {
        QCOMPARE(base_->textesMontres().size(), 1);
        QVERIFY(base_->textesMontres().first().startsWith("Un autre poste a modifié le même enregistrement"));
        // On refusal the dialog stays open and the database keeps the old registration.
        QVERIFY(d.isVisible());
        QVERIFY(immatriculation != "ZZ-999");
    } else {
        QCOMPARE(base_->textesMontres(), QStringList());
        QVERIFY(!d.isVisible());
        QCOMPARE(immatriculation, QString("ZZ-999"));
        // After "ajout" alone the link made elsewhere must survive this save. In the two rows
        // ending in "retrait" the save must not bring the link back.
        QCOMPARE(Groupes(c, v), ailleurs == "ajout" ? 1 : 0);
    }
}

// QTEST_MAIN creates the application object that widgets need. As the class with Q_OBJECT is
// declared in a .cpp file, its generated moc code has to be included below it.
QTEST_MAIN(TestGroupeVehicules)
#include "TestGroupeVehicules.moc"
