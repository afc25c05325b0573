// Suppliers: a supplier that any of the seven referring tables names is kept
// while the rest of the selection is deleted, over several blocks; the
// dialog's name check on trimmed names; the type labels in each language;
// the picker handing its choice to the vehicle dialog; the right to see
// suppliers.
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "masterdata/DonneesFournisseurs.h"
#include "masterdata/Frm_Fournisseurs.h"
#include "masterdata/Frm_FournisseursAjoutModif.h"
#include "masterdata/Frm_SelFournisseur.h"
#include "masterdata/PanneauFournisseur.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

// The row holds just a name, a type and a city, and the returned foNoSeq is the key the tests pass
// to the dialogs and to Existe.
int Fournisseur(const Contexte& c, const QString& nom, int type = 1) {
    return Inserer(c, "Fournisseurs", {{"foNom", nom}, {"foType", type}, {"foVille", "Lyon"}}, "foNoSeq");
}

// Looks by key, not by name, so a test that deletes several suppliers can tell exactly which rows
// went.
bool Existe(const Contexte& c, int cle) {
    return Compter(c, "SELECT COUNT(*) FROM Fournisseurs WHERE foNoSeq = ?", {cle}) == 1;
}

// Answers the modal picker once it shows: OK on the row of `nom`, or Cancel
// when `nom` is empty.
void RepondreSelection(const QString& nom) {
    // Has to be called before the click that opens the picker: that click does not return until
    // the picker closes, and the zero-delay timer fires inside the picker's own event loop. The
    // name is captured by copy because the lambda runs after this function has returned.
    QTimer::singleShot(0, [nom] {
        auto* s = qobject_cast<Frm_SelFournisseur*>(QApplication::activeModalWidget());
        // With no modal window open, or one of another class, the cast gives null and nothing is
        // clicked.
        if (!s) return;
        if (nom.isEmpty()) {
            s->Cmd_Annuler()->click();
            return;
        }
        // Column 0 holds the name. The row is made active before OK is clicked, since the active
        // row is the choice the test expects back.
        const int ligne = s->liste()->source()->ligneDeValeur(0, nom);
        s->liste()->grille()->activerLigne(ligne);
        s->Cmd_OK()->click();
    });
}

} // namespace

// Runs the supplier windows against a real database. A test inserts its rows, queues the answers
// to the message boxes, calls the same click methods the buttons use, then compares the messages
// shown and the rows left in the tables. The database is rebuilt for each test and each data row,
// so no test may count on rows made by another.
class TestFournisseurs : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first init opens a database.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        // A failure here skips the test function, so the tests can use base_ without checking it
        // again.
        QVERIFY(base_->ouverte());
    }
    void cleanup() {
        // Drops the picker that selectionDansDialogueVehicule registers. That registration goes
        // through a free function and not through base_, so it is undone by itself; cleanup also
        // runs after a failed test.
        EnregistrerSelectionFournisseur({});
        base_.reset();
    }

    void referenceRefuseSuppression_data();
    void referenceRefuseSuppression();
    void suppressionSurDeuxBlocs();
    void verificationDuNom_data();
    void verificationDuNom();
    void erreurBaseSignalee();
    void ajoutCommenceAuNom();
    void libellesTypes_data();
    void libellesTypes();
    void selectionDansDialogueVehicule();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// Each row gives a table, its column that points to a supplier, and the key column Inserer needs.
// The first two letters of the reference column also serve as the prefix of the date and cost
// columns, so a new expense table must follow that naming.
void TestFournisseurs::referenceRefuseSuppression_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<QString>("cle");
    QTest::newRow("vehicle purchase") << "Vehicules"
                                      << "veNoFournisseur"
                                      << "veNoSeq";
    QTest::newRow("repair") << "Reparations"
                            << "reNoFournisseur"
                            << "reNoSeq";
    QTest::newRow("oil change") << "ChangementsHuile"
                                << "chNoFournisseur"
                                << "chNoSeq";
    QTest::newRow("other cost") << "AutresFrais"
                                << "afNoFournisseur"
                                << "afNoSeq";
    QTest::newRow("tyre purchase") << "PneusAchat"
                                   << "paNoFournisseur"
                                   << "paNoSeq";
    QTest::newRow("fill-up") << "PleinsEssence"
                             << "peNoFournisseur"
                             << "peNoSeq";
    // The reference column has a shorter name here than in the other six tables.
    QTest::newRow("master part") << "Pieces"
                                 << "piNoFourn"
                                 << "piNoSeq";
}

// Checks the reference count on its own first, 0 before the insert and 1 after it, then the delete
// from the list, so a failure shows which of the two broke for that table.
void TestFournisseurs::referenceRefuseSuppression() {
    QFETCH(QString, table);
    QFETCH(QString, colonne);
    QFETCH(QString, cle);
    Contexte& c = base_->contexte;
    const int f = Fournisseur(c, "Nommé");
    QCOMPARE(ReferencesFournisseur(c.ConnexionDBase(), f), 0);
    QVariantMap ligne{{colonne, f}};
    // For Reparations, the prefix "re" taken from reNoFournisseur gives reDate and reCout.
    // Vehicules and Pieces rows go in with the reference alone.
    if (table != "Vehicules" && table != "Pieces") {
        // The expense tables need a date and an amount.
        ligne.insert(colonne.left(2) + "Date", QDate(2024, 3, 1));
        ligne.insert(colonne.left(2) + "Cout", 10.0);
    }
    QVERIFY(Inserer(c, table, ligne, cle) != 0);
    QCOMPARE(ReferencesFournisseur(c.ConnexionDBase(), f), 1);

    Frm_Fournisseurs fenetre(c);
    fenetre.charger();
    // Typing in the first box narrows the list to the one supplier. The wait that follows lets the
    // event loop run until the list has followed, otherwise row 0 could still be another supplier.
    fenetre.liste()->boite(0)->setText("Nommé");
    QTRY_COMPARE(fenetre.lTotalRecords(), 1);
    fenetre.grille()->ajouterBloc(0, 0);
    // Queued before the click, because the question is asked and answered inside
    // Cmd_Supprimer_Click.
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();
    const QStringList montres = base_->textesMontres();
    QCOMPARE(montres.size(), 2); // the question, then the refusal
    QVERIFY(montres.at(1).contains("'Nommé'"));
    QVERIFY(Existe(c, f));
}

void TestFournisseurs::suppressionSurDeuxBlocs() {
    Contexte& c = base_->contexte;
    // The names are chosen for their order in the list: Alpha and Bravo fill rows 0 and 1, Delta
    // and Echo rows 2 and 3. Bravo is then held by a part and Echo by a fill-up, which leaves one
    // free and one held supplier in each block.
    const int a = Fournisseur(c, "ZZ Alpha"), b = Fournisseur(c, "ZZ Bravo"), d = Fournisseur(c, "ZZ Delta"),
              e = Fournisseur(c, "ZZ Echo");
    Inserer(c, "Pieces", {{"piNoFourn", b}}, "piNoSeq");
    Inserer(c, "PleinsEssence", {{"peNoFournisseur", e}, {"peDate", QDate(2024, 3, 1)}, {"peCout", 10.0}},
            "peNoSeq");
    Frm_Fournisseurs fenetre(c);
    fenetre.charger();
    fenetre.liste()->boite(0)->setText("ZZ ");
    QTRY_COMPARE(fenetre.lTotalRecords(), 4);
    // Two blocks, each with one refused supplier: the refusal in the first
    // block does not keep the second block from its check and delete.
    fenetre.grille()->ajouterBloc(0, 1);
    // Both bounds are included: this block is rows 2 and 3, after rows 0 and 1 above.
    fenetre.grille()->ajouterBloc(2, 3);
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();
    const QStringList montres = base_->textesMontres();
    QCOMPARE(montres.size(), 2); // the question, then one message for both
    QVERIFY(montres.at(1).contains("ZZ Bravo"));
    QVERIFY(montres.at(1).contains("ZZ Echo"));
    QVERIFY(!Existe(c, a));
    QVERIFY(Existe(c, b));
    QVERIFY(!Existe(c, d));
    QVERIFY(Existe(c, e));
    // Compared without a wait: the list must already be reloaded, with its "ZZ " filter kept, when
    // the click method returns.
    QCOMPARE(fenetre.lTotalRecords(), 2);
}

// State 2 adds and state 1 modifies the supplier Alpha, while Bravo is the other name taken. The
// last column tells whether the save must go through.
void TestFournisseurs::verificationDuNom_data() {
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("add of a name taken") << 2 << "Bravo" << false;
    QTest::newRow("add of a name taken, a trailing blank") << 2 << "Bravo " << false;
    QTest::newRow("add of a name taken, blanks around") << 2 << "  Bravo  " << false;
    // The comparison keeps case: "BRAVO" and "Bravo" count as two names, and both may be stored.
    QTest::newRow("add of the name in another case") << 2 << "BRAVO" << true;
    QTest::newRow("add of a new name") << 2 << "Charlie" << true;
    QTest::newRow("modify, name unchanged") << 1 << "Alpha" << true;
    // Trimmed, this is the supplier's own stored name; its own row must not count as a duplicate,
    // or no supplier could be saved without being renamed.
    QTest::newRow("modify, a trailing blank to its own name") << 1 << "Alpha " << true;
    QTest::newRow("modify to another supplier's name") << 1 << "Bravo " << false;
    // Trims to an empty name, which is refused like a duplicate.
    QTest::newRow("add without a name") << 2 << "  " << false;
}

void TestFournisseurs::verificationDuNom() {
    QFETCH(int, etat);
    QFETCH(QString, nom);
    QFETCH(bool, enregistre);
    Contexte& c = base_->contexte;
    // Type 3 and not the default 1, so the checks below can tell a type that was loaded and saved
    // back from one that fell to the default.
    const int alpha = Fournisseur(c, "Alpha", 3);
    Fournisseur(c, "Bravo");
    const int avant = Compter(c, "SELECT COUNT(*) FROM Fournisseurs");
    // Stays 0 unless the dialog calls back with the key of the saved supplier, so it doubles as
    // the sign that a save took place.
    int rappele = 0;
    Frm_FournisseursAjoutModif d(
        c, {etat, etat == 1 ? QString::number(alpha) : QString(), "", [&](int cle) { rappele = cle; }});
    d.show();
    if (etat == 1) QCOMPARE(d.Cmb_Type()->currentData().toInt(), 3);
    d.Txt_Nom()->setText(nom);
    d.Cmd_Enreg_Click();
    // Three signs must agree: a save calls back, shows no message and closes the window; a refusal
    // does the opposite of all three.
    QCOMPARE(rappele != 0, enregistre);
    QCOMPARE(base_->textesMontres().isEmpty(), enregistre);
    QCOMPARE(d.isVisible(), !enregistre);
    // Only a saved add brings a row: "Charlie" in state 2 gives avant + 1, while "Alpha " in state
    // 1 is saved and leaves the count at avant.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Fournisseurs"), avant + (enregistre && etat == 2 ? 1 : 0));
    if (enregistre) {
        QCOMPARE(Valeur(c, "SELECT foNom FROM Fournisseurs WHERE foNoSeq = ?", {rappele}).toString(),
                 nom.trimmed());
        // The type box is never touched here, so a modify keeps the 3 loaded and an add stores 1.
        QCOMPARE(Valeur(c, "SELECT foType FROM Fournisseurs WHERE foNoSeq = ?", {rappele}).toInt(),
                 etat == 1 ? 3 : 1);
    } else {
        QCOMPARE(d.Txt_Nom()->text(), nom); // kept as typed
    }
}

void TestFournisseurs::erreurBaseSignalee() {
    Contexte& c = base_->contexte;
    const int alpha = Fournisseur(c, "Alpha");
    Frm_FournisseursAjoutModif d(c, {1, QString::number(alpha), "", {}});
    d.show();
    d.Txt_Nom()->setText("Alpha bis");
    // Closed after the dialog has loaded its supplier, so the failure falls on the save and not on
    // the opening.
    c.ConnexionDBase().close(); // the name check cannot be made
    d.Cmd_Enreg_Click();
    QCOMPARE(base_->messages.montres.size(), 1);
    // The window stays open with the typed name, so the user loses nothing when the database
    // fails.
    QVERIFY(d.isVisible());
    QCOMPARE(d.Txt_Nom()->text(), QString("Alpha bis"));
}

// A new supplier is typed from its name, and the keys then move through the
// card as it reads: the type, made before the card's boxes, comes in its row.
void TestFournisseurs::ajoutCommenceAuNom() {
    Frm_FournisseursAjoutModif d(base_->contexte, {2, QString(), "", {}});
    d.show();
    // The window is made active and waited for before the focus is checked.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTRY_COMPARE(d.focusWidget(), static_cast<QWidget*>(d.Txt_Nom()));
    QStringList ordre;
    // The focus chain is a ring, so the walk ends at Txt_Note, the last box expected. Should that
    // box not be met, the limit of 20 names stops the loop; 17 are expected.
    for (QWidget* w = d.Txt_Nom(); ordre.size() < 20; w = w->nextInFocusChain()) {
        // Labels, hidden widgets and whatever the Tab key does not reach are left out. The name is
        // added before the test for Txt_Note, which is why Txt_Note itself is in the list.
        if (w->focusPolicy() & Qt::TabFocus && w->isVisible()) ordre << w->objectName();
        if (w == static_cast<QWidget*>(d.Txt_Note())) break;
    }
    QCOMPARE(ordre,
             (QStringList{"Txt_Nom", "Txt_Adresse1", "Txt_Adresse2", "Txt_Ville", "Txt_ProvEtat", "Txt_Pays",
                          "Txt_CodePostal", "Txt_Courriel", "Txt_Contacter", "Cmb_Type", "Txt_DescrTel1",
                          "Txt_Tel1", "Txt_DescrTel2", "Txt_Tel2", "Txt_Fax", "Txt_NoCompte", "Txt_Note"}));
    d.reject();
}

void TestFournisseurs::libellesTypes_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("grille"); // types 1 to 4 in the lists
    QTest::addColumn<QString>("choixType4"); // type 4 in the dialog's list
    QTest::newRow("FRA") << "FRA" << QStringList{"Garage", "Station service", "Détaillant", "Autres"}
                         << "Autres";
    QTest::newRow("ANG") << "ANG" << QStringList{"Garage", "Gas station", "Retailer", "Other"} << "Other";
    QTest::newRow("ESP") << "ESP" << QStringList{"Garaje", "Estación de Gas", "Tienda", "Otro"} << "Otro";
    // The one row where type 4 reads differently in the two places, "Ostalo" in the lists and
    // "Drugo" in the dialog; this is why the dialog's text has its own column.
    QTest::newRow("SER") << "SER" << QStringList{"Garaza", "Benzinska stanica", "Prodavac", "Ostalo"}
                         << "Drugo";
    QTest::newRow("ALB") << "ALB"
                         << QStringList{"Garazha", "Pompa e Benzinës", "Shitës me pakicë", "të tjera"}
                         << "të tjera";
    QTest::newRow("VIE") << "VIE" << QStringList{"Xuong", "Tram xang", "Nguoi ban le", "Khac"} << "Khac";
    QTest::newRow("LA2 shows the French")
        << "LA2" << QStringList{"Garage", "Station service", "Détaillant", "Autres"} << "Autres";
}

void TestFournisseurs::libellesTypes() {
    QFETCH(QString, langue);
    QFETCH(QStringList, grille);
    QFETCH(QString, choixType4);
    Contexte& c = base_->contexte;
    // Set before the windows are made, so their queries and labels are built in this language.
    c.CodeLangue = langue;
    QList<int> cles;
    // Type 0 is a supplier without a known type. The names "YY 0" to "YY 4" sort in type order, so
    // below the type serves both as the row number and as the index in cles.
    for (int type = 0; type <= 4; ++type)
        cles << Fournisseur(c, QStringLiteral("YY %1").arg(type), type);
    Frm_Fournisseurs fenetre(c);
    fenetre.charger();
    fenetre.liste()->boite(0)->setText("YY");
    QTRY_COMPARE(fenetre.lTotalRecords(), 5);
    const int colonneType = 15; // the type label, from the database's CASE
    for (int type = 0; type <= 4; ++type) {
        // The labels start at type 1, hence the shift: type 3 in French reads grille.at(2),
        // "Détaillant". Type 0 must show an empty text.
        const QString attendu = type == 0 ? QString() : grille.at(type - 1);
        QCOMPARE(fenetre.liste()->source()->valeur(type, colonneType).toString(), attendu);
        // Fills the detail panel by key; it must agree with the label in the list's row.
        fenetre.UpdateData(cles.at(type));
        QCOMPARE(fenetre.panneau()->etiquette("Type")->text(), attendu);
    }
    Frm_FournisseursAjoutModif d(c, {1, QString::number(cles.at(4)), "", {}});
    d.show();
    QCOMPARE(d.Cmb_Type()->currentText(), choixType4);
}

void TestFournisseurs::selectionDansDialogueVehicule() {
    Contexte& c = base_->contexte;
    const int garage = Fournisseur(c, "Garage du Port");
    EnregistrerSelectionFournisseur(&Frm_SelFournisseur::Choisir);
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    // A failed check inside the lambda leaves the lambda and not the test function. The flag is
    // set after the last check, so it stays false if the dialog was never shown or a check stopped
    // early.
    bool verifie = false;
    // Takes the place of showing the dialog modally, so the test can drive it. The cast holds
    // because Cmd_Ajouter_Click on the vehicle list hands over the vehicle dialog.
    fenetre.montrerDialogue = [&](FenetreAjoutModif& dialogue) {
        auto& d = static_cast<Frm_ListeVehiculesAjoutModif&>(dialogue);
        d.show();
        auto* bouton = static_cast<QAbstractButton*>(d.controle("Cmd_SelFourn"));
        QVERIFY(bouton->isEnabled());
        // Queued first, since the click below blocks until the picker is closed.
        RepondreSelection("Garage du Port");
        bouton->click();
        QCOMPARE(d.NoFourn, garage);
        QCOMPARE(d.NomFourn, QString("Garage du Port"));
        QCOMPARE(qobject_cast<QComboBox*>(d.controle("Txt_Fournisseur"))->currentText(),
                 QString("Garage du Port"));
        // Cancel leaves the choice made before.
        RepondreSelection(QString());
        bouton->click();
        QCOMPARE(d.NoFourn, garage);
        QCOMPARE(qobject_cast<QComboBox*>(d.controle("Txt_Fournisseur"))->currentText(),
                 QString("Garage du Port"));
        verifie = true;
        // Closes the dialog without saving a vehicle.
        d.reject();
    };
    fenetre.Cmd_Ajouter_Click();
    QVERIFY(verifie);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestFournisseurs)
#include "TestFournisseurs.moc"
