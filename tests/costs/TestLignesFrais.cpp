// The cost lines of oil changes and repairs on a real database: the parts
// stock after every line operation, the parent's sum kept in step, a refused
// save that leaves both as they were, the part picker from its three
// openers, and a part in use kept when deleted.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/FenetreFrais.h"
#include "costs/Frm_DetailChHuile.h"
#include "costs/Frm_DetailChHuileAjoutModif.h"
#include "costs/Frm_DetailReparation.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "costs/GenresFrais.h"
#include "costs/LignesFrais.h"
#include "masterdata/EnregistrementPieces.h"
#include "masterdata/Frm_Pieces.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_SelPiece.h"
#include "settings/ConfigPosteFichier.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/SuppressionOnglets.h"
#include "vehicles/SuppressionVehicules.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Keys of the rows Preparer inserts. They are passed around together so that Remplir can turn the
// letters A and B of a line's text into real part keys. The stocks and prices noted here are the
// starting point for the expected figures in the data tables.
struct Donnees {
    int vehicule = 0;
    int pieceA = 0; // 10 in stock, 5.00 each
    int pieceB = 0; // 10 in stock, 7.00 each
    // Key in ChangementsHuile or in Reparations, depending on the GenreLignes given to Preparer.
    // Nothing in the struct says which, so it must be used with that same kind.
    int parent = 0;
};

// Empties the tables that name a part before Pieces itself, then inserts two parts, a vehicle and
// one parent of the kind asked for. The parent starts at a cost of 99, which no expected sum
// equals. A test that then reads 20, or 0 after a delete, knows the line operation wrote the cost,
// because a parent left alone would still read 99.
Donnees Preparer(const Contexte& c, const GenreLignes& genre) {
    // Only the parts and lines of the test: a base may hold sample rows.
    for (const char* table : {"DetailPiecesVE", "DetailChHuile", "DetailReparation", "Pieces"})
        ExecuterSql(c.ConnexionDBase(), QString("DELETE FROM %1").arg(table));
    Donnees d;
    d.vehicule = AjouterVehicule(c, {{"veNumero", 7}});
    d.pieceA = Inserer(c, "Pieces",
                       {{"piNumero", "A-1"}, {"piDescription", "Filtre"}, {"piCout", 5}, {"piQteEnMain", 10}},
                       "piNoSeq");
    d.pieceB = Inserer(c, "Pieces",
                       {{"piNumero", "B-2"}, {"piDescription", "Joint"}, {"piCout", 7}, {"piQteEnMain", 10}},
                       "piNoSeq");
    // Any code other than "RE" gets an oil change as parent, the same split that Genre makes. The
    // two must stay in step, or the lines would be written under a parent of the other kind.
    if (genre.code == "RE")
        d.parent = Inserer(c, "Reparations",
                           {{"reNoVehicule", d.vehicule},
                            {"reDate", QDate(2024, 3, 1)},
                            {"reDescription", "Freins"},
                            {"reCout", 99}},
                           "reNoSeq");
    else
        d.parent =
            Inserer(c, "ChangementsHuile",
                    {{"chNoVehicule", d.vehicule}, {"chDate", QDate(2024, 3, 1)}, {"chCout", 99}}, "chNoSeq");
    return d;
}

double Stock(const Contexte& c, int piece) {
    return Valeur(c, "SELECT piQteEnMain FROM Pieces WHERE piNoSeq = ?", {piece}).toDouble();
}

// Reads the stored cost of the parent, not a total added up from the lines, so it shows whether
// the line operation updated the parent row. Table and column names cannot be bound as SQL
// parameters and are put in with arg; only the key is bound.
double Somme(const Contexte& c, const GenreLignes& g, int parent) {
    return Valeur(c, QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(g.coutParent, g.tableParent, g.cleParent),
                  {parent})
        .toDouble();
}

// "A:4:5" part A, quantity 4, unit cost 5; "MO:2:40" two hours at 40; "AU:1:12" another cost.
void Remplir(DialogueLigneFrais& d, const QString& ligne, const Donnees& donnees) {
    // split keeps empty parts, so "B::5" still gives three pieces: an empty quantity and a cost of
    // 5. The "empty" row of sauvegardeRefusee_data relies on this to reach the dialog with a blank
    // quantity box.
    const QStringList p = ligne.split(':');
    d.Txt_Qte()->setText(p[1]);
    if (p[0] == "A" || p[0] == "B") {
        d.choisirType(FraisPiece);
        const int piece = p[0] == "A" ? donnees.pieceA : donnees.pieceB;
        d.montrerSelection = [piece, p](Frm_SelPiece&) {
            return std::optional<PieceChoisie>(PieceChoisie{piece, p[0], "choisie", p[2].toDouble()});
        };
        d.Cmd_SelPiece_Click();
    } else if (p[0] == "MO") {
        d.choisirType(FraisMainOeuvre);
        d.Txt_CoutHoraire()->setText(p[2]);
    } else {
        d.choisirType(FraisAutres);
        // The apostrophe and the accented letters are carried through the save along with the
        // cost.
        d.Txt_DescrAutres()->setText("Huile l'été");
        d.Txt_CoutAutres()->setText(p[2]);
    }
}

// Runs one operation through the lines window as the user does: Add, or
// Modify of the first line, with the dialog filled by `ligne`; "supprimer"
// deletes the only line with Yes.
void Operer(FenetreLignesFrais& f, BaseVehicules& base, const QString& ligne, const Donnees& donnees,
            bool ajouter = false) {
    // Reloading first makes lTotalRecords reflect the base as it is now; the choice between Add
    // and Modify below depends on it.
    f.charger();
    if (ligne == "supprimer") {
        f.grille()->activerLigne(0);
        // The answer must be queued before the click, since the delete asks its question and goes
        // on within that one call.
        base.messages.repondre(ReponseMessage::Oui);
        f.Cmd_Supprimer_Click();
        return;
    }
    // The hook runs inside the Add or Modify click, in place of a user at the dialog. It captures
    // this call's parameters by reference and remains set on the window afterwards, so it is valid
    // only while Operer runs. Code that opens the dialog later from the same window must set a
    // hook of its own first, as quantiteSimplePrecision does.
    f.montrerDialogue = [&](FenetreAjoutModif& d) {
        d.show(); // loads the line to modify
        // The window passes its dialog as the general FenetreAjoutModif. The cast is not checked
        // at run time, so it holds only as long as the lines window opens dialogs derived from
        // DialogueLigneFrais.
        Remplir(static_cast<DialogueLigneFrais&>(d), ligne, donnees);
        d.Cmd_Enreg_Click();
    };
    // With no line yet there is nothing to modify, so the first operation on a parent adds. The
    // ajouter flag forces another Add when lines exist; without it a second call changes the first
    // line instead of adding one.
    if (ajouter || f.lTotalRecords() == 0) {
        f.Cmd_Ajouter_Click();
    } else {
        f.grille()->activerLigne(0);
        f.Cmd_Modifier_Click();
    }
}

// Every code but "RE" means oil changes, so a mistyped code in a data table would quietly run the
// oil change case.
GenreLignes Genre(const QString& code) {
    return code == "RE" ? LignesReparation() : LignesChangementHuile();
}

} // namespace

// Drives the real windows and dialogs, with hooks in place of the user, and then reads stock, sums
// and lines back from the base. Qt Test calls init and cleanup around each data row as well as
// each plain test, so every run starts on a newly built BaseVehicules and calls Preparer once. The
// windows and dialogs are locals of the test functions and are destroyed before cleanup drops the
// base whose context they use.
class TestLignesFrais : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before init opens the first base.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        // The labour rate is remembered in the workstation record beside the program.
        base_->contexte.CheminApplication = base_->dossier.path();
    }
    void cleanup() { base_.reset(); }

    void stockEtSommeParOperation_data();
    void stockEtSommeParOperation();
    void sauvegardeRefusee_data();
    void sauvegardeRefusee();
    void selecteurDepuisLaLigne();
    void selecteurDepuisLOngletVehicule();
    void stockSaisiParLaFiche();
    void compteSaisiApresRefus_data();
    void compteSaisiApresRefus();
    void pieceUtiliseeGardee();
    void quitterRendLaSomme();
    void tauxHoraireRetenu();
    void stockParChaqueSuppression_data();
    void stockParChaqueSuppression();
    void quantiteSimplePrecision_data();
    void quantiteSimplePrecision();
    void grilleSelonLePoste_data();
    void grilleSelonLePoste();
    void refusNommeLaBoite_data();
    void refusNommeLaBoite();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// The expected stock is always 10 less what the final line takes, and the sum is that line's
// quantity times its cost. The rows go through the changes of kind, part and quantity because each
// gives back or takes stock differently.
void TestLignesFrais::stockEtSommeParOperation_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("avant"); // the line saved first; empty: none
    QTest::addColumn<QString>("apres"); // the operation
    QTest::addColumn<double>("stockA");
    QTest::addColumn<double>("stockB");
    QTest::addColumn<double>("somme");
    QTest::newRow("new part line") << "CH"
                                   << ""
                                   << "A:4:5" << 6.0 << 10.0 << 20.0;
    QTest::newRow("fractional quantity") << "CH"
                                         << ""
                                         << "A:2.5:5" << 7.5 << 10.0 << 12.5;
    QTest::newRow("quantity lowered") << "CH"
                                      << "A:4:5"
                                      << "A:3:5" << 7.0 << 10.0 << 15.0;
    QTest::newRow("quantity raised") << "CH"
                                     << "A:4:5"
                                     << "A:6:5" << 4.0 << 10.0 << 30.0;
    // The old quantity is given back and the new one taken: 10 - 4 + 4 - 4 = 6. A save that only
    // took the new quantity would leave 2.
    QTest::newRow("saved unchanged") << "CH"
                                     << "A:4:5"
                                     << "A:4:5" << 6.0 << 10.0 << 20.0;
    QTest::newRow("part switched") << "CH"
                                   << "A:4:5"
                                   << "B:4:7" << 10.0 << 6.0 << 28.0;
    // The two parts move by different quantities: A gets its 4 back and returns to 10, B gives 3
    // and falls to 7, and the parent costs 3 x 7 = 21. Giving back the new quantity instead of the
    // old one would leave A at 9.
    QTest::newRow("part and quantity switched") << "CH"
                                                << "A:4:5"
                                                << "B:3:7" << 10.0 << 7.0 << 21.0;
    // The quantity stays 4 but now counts hours. Part A must get its 4 back, no stock is taken for
    // labour, and the sum becomes 4 x 40 = 160.
    QTest::newRow("part to labour") << "CH"
                                    << "A:4:5"
                                    << "MO:4:40" << 10.0 << 10.0 << 160.0;
    QTest::newRow("labour to part") << "CH"
                                    << "MO:2:40"
                                    << "A:2:5" << 8.0 << 10.0 << 10.0;
    QTest::newRow("other to part") << "CH"
                                   << "AU:1:12"
                                   << "B:1:7" << 10.0 << 9.0 << 7.0;
    QTest::newRow("part to other") << "CH"
                                   << "B:3:7"
                                   << "AU:1:12" << 10.0 << 10.0 << 12.0;
    QTest::newRow("part line deleted") << "CH"
                                       << "A:4:5"
                                       << "supprimer" << 10.0 << 10.0 << 0.0;
    QTest::newRow("labour line deleted") << "CH"
                                         << "MO:2:40"
                                         << "supprimer" << 10.0 << 10.0 << 0.0;
    QTest::newRow("repair: new part line") << "RE"
                                           << ""
                                           << "B:2:7" << 10.0 << 8.0 << 14.0;
    QTest::newRow("repair: part switched") << "RE"
                                           << "A:4:5"
                                           << "B:3:7" << 10.0 << 7.0 << 21.0;
    QTest::newRow("repair: part line deleted") << "RE"
                                               << "A:4:5"
                                               << "supprimer" << 10.0 << 10.0 << 0.0;
}

void TestLignesFrais::stockEtSommeParOperation() {
    QFETCH(QString, genre);
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    Contexte& c = base_->contexte;
    const GenreLignes g = Genre(genre);
    const Donnees d = Preparer(c, g);
    if (!avant.isEmpty()) {
        // The first line is saved through a window of its own, closed before the operation under
        // test. The second window therefore has to read the line from the base and cannot rely on
        // anything the first one remembered.
        FenetreLignesFrais f(c, g, d.parent);
        Operer(f, *base_, avant, d);
        // No reload is asked for after Operer, so this also checks that the window counts the new
        // line itself once the dialog has saved.
        QCOMPARE(f.lTotalRecords(), 1);
    }
    FenetreLignesFrais f(c, g, d.parent);
    Operer(f, *base_, apres, d);
    QFETCH(double, stockA);
    QFETCH(double, stockB);
    QFETCH(double, somme);
    QCOMPARE(Stock(c, d.pieceA), stockA);
    QCOMPARE(Stock(c, d.pieceB), stockB);
    // The parent holds the lines' sum at once, not after a later save of its own.
    QCOMPARE(Somme(c, g, d.parent), somme);
    // Changing the kind or the part rewrites the same line, so exactly one remains unless it was
    // deleted.
    QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(g.table)), apres == "supprimer" ? 0 : 1);
    // A delete shows its question and nothing else; an add or a change must show no message at
    // all.
    QVERIFY2(base_->textesMontres().size() == (apres == "supprimer" ? 1 : 0),
             qPrintable(base_->textesMontres().join('|')));
}

void TestLignesFrais::sauvegardeRefusee_data() {
    QTest::addColumn<QString>("quantite");
    QTest::addColumn<QString>("cout");
    QTest::addColumn<bool>("message"); // a warning before the save; otherwise the database refuses
    QTest::newRow("zero") << "0"
                          << "5" << true;
    QTest::newRow("negative") << "-1"
                              << "5" << true;
    QTest::newRow("letters") << "abc"
                             << "5" << true;
    QTest::newRow("empty") << ""
                           << "5" << true;
    // The parent's cost cannot hold the new sum: the line and its stock move are undone with it.
    QTest::newRow("sum beyond the parent's cost") << "100000000000"
                                                  << "99999" << false;
}

// Starts from a saved line A:4:5, which leaves A at 6 and the parent at 20, then tries to turn it
// into a line of part B. The values checked at the end are those of the first line. A half-undone
// save would show, for example, A back at 10 while the line still names it.
void TestLignesFrais::sauvegardeRefusee() {
    QFETCH(QString, quantite);
    QFETCH(QString, cout);
    QFETCH(bool, message);
    Contexte& c = base_->contexte;
    const GenreLignes g = LignesChangementHuile();
    const Donnees d = Preparer(c, g);
    {
        FenetreLignesFrais f(c, g, d.parent);
        Operer(f, *base_, "A:4:5", d);
    }
    // Operer may have left messages in the list; clearing it makes the count below that of the
    // refused save alone.
    base_->messages.montres.clear();
    const int ligne = Valeur(c, "SELECT dcNoSeq FROM DetailChHuile").toInt();
    // An opening state of 1 with a key opens an existing line, and 2 with an empty key opens a new
    // one. The other dialogs in these tests follow the same convention.
    Frm_DetailChHuileAjoutModif dialogue(c, d.parent, {1, QString::number(ligne), "", {}});
    dialogue.show();
    Remplir(dialogue, QString("B:%1:%2").arg(quantite, cout), d);
    dialogue.Cmd_Enreg_Click();
    QVERIFY(dialogue.isVisible()); // stays open with what was typed
    QCOMPARE(base_->messages.montres.size(), 1);
    // Only the warnings given before the save are checked for a 0 in their text. When the database
    // refuses, just the single message is required and its wording is left open.
    if (message) QVERIFY(base_->messages.montres[0].texte.contains("0"));
    QCOMPARE(Stock(c, d.pieceA), 6.0);
    QCOMPARE(Stock(c, d.pieceB), 10.0);
    QCOMPARE(Somme(c, g, d.parent), 20.0);
    QCOMPARE(Valeur(c, "SELECT dcNoPiece FROM DetailChHuile").toInt(), d.pieceA);
}

// Opens the picker twice from a new repair line, once confirmed and once cancelled, and then
// saves. The type is never chosen by hand here, yet the saved line must move the stock of the part
// picked.
void TestLignesFrais::selecteurDepuisLaLigne() {
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c, LignesReparation());
    Frm_DetailReparationAjoutModif dialogue(c, d.parent, {2, "", "", {}});
    dialogue.show();
    // OK takes the active row's part, whatever else is selected.
    dialogue.montrerSelection = [&](Frm_SelPiece& s) {
        s.charger();
        // The row is looked up by the key of part B, so the test does not depend on the order in
        // which the picker lists the parts. The block added next selects both rows, and only the
        // active one may be returned.
        const int ligneB = s.liste()->source()->ligneDeValeur(s.liste()->definition().colonneCle(), d.pieceB);
        s.liste()->grille()->ajouterBloc(0, 1);
        s.liste()->grille()->activerLigne(ligneB);
        s.Cmd_OK_Click();
        return s.choix();
    };
    dialogue.Cmd_SelPiece_Click();
    QCOMPARE(dialogue.NoPieceSel, d.pieceB);
    QCOMPARE(dialogue.Lbl_NumeroPiece()->text(), QString("B-2"));
    QCOMPARE(dialogue.Lbl_DescriptionPiece()->text(), QString("Joint"));
    // Only the start is compared, so the decimals the box adds after the 7 do not matter.
    QVERIFY(dialogue.Txt_CoutUnitaire()->text().startsWith("7"));
    // Cancel keeps the part and the cost the user typed since.
    dialogue.Txt_CoutUnitaire()->setText("6");
    dialogue.montrerSelection = [](Frm_SelPiece& s) {
        s.charger();
        s.reject();
        return s.choix();
    };
    dialogue.Cmd_SelPiece_Click();
    QCOMPARE(dialogue.NoPieceSel, d.pieceB);
    QCOMPARE(dialogue.Txt_CoutUnitaire()->text(), QString("6"));
    dialogue.Cmd_Enreg_Click();
    // The quantity was never typed and a new line starts at 1, so the stock goes from 10 to 9 and
    // the sum is 1 x 6. The 6 is the cost typed after the first choice; the part's own price would
    // have given 7.
    QCOMPARE(Stock(c, d.pieceB), 9.0);
    QCOMPARE(Somme(c, LignesReparation(), d.parent), 6.0);
}

void TestLignesFrais::selecteurDepuisLOngletVehicule() {
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c, LignesChangementHuile());
    EnregistrerDialoguesPieces();
    // The factory is found by the tab's code, which works only after EnregistrerDialoguesPieces
    // has registered it.
    const FabriqueDialogueOnglet fabrique = DialogueOnglet("PI");
    QVERIFY(fabrique);
    QVERIFY(!fabrique(c, {1, "1", "", {}}, d.vehicule, nullptr)); // fitted parts are never modified
    for (int fois = 0; fois < 2; ++fois) {
        std::unique_ptr<QDialog> dialogue = fabrique(c, {2, "", "", {}}, d.vehicule, nullptr);
        auto* s = qobject_cast<Frm_SelPiece*>(dialogue.get());
        QVERIFY(s);
        s->charger();
        // Preparer left only two parts, so rows 0 to 1 are the whole list. Opened from the vehicle
        // tab, OK links every selected part, whereas the cost line takes only the active one. Two
        // rounds of two parts give the two links per part counted below.
        s->liste()->grille()->ajouterBloc(0, 1);
        s->Cmd_OK_Click();
    }
    // Both parts, twice: a part chosen again is linked again.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailPiecesVE WHERE dpvNoVE = ? AND dpvNoPieces = ?",
                     {d.vehicule, d.pieceA}),
             2);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailPiecesVE WHERE dpvNoVE = ? AND dpvNoPieces = ?",
                     {d.vehicule, d.pieceB}),
             2);
    QCOMPARE(Stock(c, d.pieceA), 10.0); // fitting moves no stock
}

// Both cases open the part dialog, save a cost line elsewhere, and only then type and save in the
// part dialog. What differs is whether the stock box was touched, which decides if the dialog may
// write the stock at all.
void TestLignesFrais::stockSaisiParLaFiche() {
    Contexte& c = base_->contexte;
    const GenreLignes g = LignesChangementHuile();
    const Donnees d = Preparer(c, g);
    // On the first call there is no line, so Operer adds one and the stock goes from 10 to 9
    // behind the open dialog. On the second call Operer finds that line and saves it unchanged,
    // which moves nothing. The stock is thus still the 9 the dialog read, and the typed 25 is
    // accepted instead of being refused as in compteSaisiApresRefus.
    const auto modifier = [&](const std::function<void(Frm_PiecesAjoutModif&)>& saisir) {
        Frm_PiecesAjoutModif fiche(c, {1, QString::number(d.pieceA), "", {}});
        fiche.show();
        // Another workstation saves a line meanwhile.
        {
            FenetreLignesFrais f(c, g, d.parent);
            Operer(f, *base_, "A:1:5", d);
        }
        saisir(fiche);
        fiche.Cmd_Enreg_Click();
    };
    // The stock box left alone: the line saved meanwhile keeps its move.
    modifier([](Frm_PiecesAjoutModif& f) { f.Txt_Description()->setText("Filtre à huile"); });
    QCOMPARE(Stock(c, d.pieceA), 9.0);
    QCOMPARE(Valeur(c, "SELECT piDescription FROM Pieces WHERE piNoSeq = ?", {d.pieceA}).toString(),
             QString("Filtre à huile"));
    // A count typed by hand replaces the stock.
    modifier([](Frm_PiecesAjoutModif& f) { f.Txt_QteEnMain()->setText("25"); });
    QCOMPARE(Stock(c, d.pieceA), 25.0);
}

void TestLignesFrais::compteSaisiApresRefus_data() {
    QTest::addColumn<QString>("premier"); // typed over the stock first shown (10)
    QTest::addColumn<QString>("ensuite"); // typed after the refusal; "" leaves the box as it is
    QTest::addColumn<double>("stocke");
    // Another workstation set the stock to 7 after the dialog read 10.
    QTest::newRow("the value first shown") << "12"
                                           << "10" << 10.0;
    QTest::newRow("another value") << "12"
                                   << "11" << 11.0;
    QTest::newRow("the first value kept") << "12"
                                          << "" << 12.0;
    QTest::newRow("the new stock") << "12"
                                   << "7" << 7.0;
    // "=" types the text first shown over itself: no count of the user's.
    QTest::newRow("the value first shown, typed first") << "="
                                                        << "9" << 9.0;
}

void TestLignesFrais::compteSaisiApresRefus() {
    // A count refused because the stock moved elsewhere is the user's to give
    // again: whatever he then types, the value first shown included, is stored.
    QFETCH(QString, premier);
    QFETCH(QString, ensuite);
    QFETCH(double, stocke);
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c, LignesChangementHuile());
    Frm_PiecesAjoutModif fiche(c, {1, QString::number(d.pieceA), "", {}});
    fiche.show();
    // Kept exactly as the dialog formats it, so that the "=" row can type the same text over
    // itself.
    const QString montre = fiche.Txt_QteEnMain()->text();

    Contexte voisin;
    // Qt keeps its database connections by name, so the second workstation needs a name of its own
    // beside the test's connection.
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, QDir(base_->dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB"))));
    ExecuterSql(voisin.ConnexionDBase(), "UPDATE Pieces SET piQteEnMain = 7 WHERE piNoSeq = ?", {d.pieceA});

    base_->messages.montres.clear();
    fiche.Txt_QteEnMain()->setText(premier == "=" ? montre : premier);
    fiche.Cmd_Enreg_Click();
    // The dialog read 10 and the base now holds 7, so a typed 12 is refused once, with a message
    // giving the 7, and nothing is stored. The next save must then go through with whatever the
    // box holds, including the 10 first shown.
    if (premier != "=") {
        QVERIFY(fiche.isVisible());
        QCOMPARE(base_->messages.montres.size(), 1);
        QVERIFY2(base_->messages.montres[0].texte.contains('7'),
                 qPrintable(base_->messages.montres[0].texte));
        QCOMPARE(Stock(c, d.pieceA), 7.0);
        if (!ensuite.isEmpty()) fiche.Txt_QteEnMain()->setText(ensuite);
    } else {
        // The value first shown, typed over itself: the stock moved elsewhere stays.
        QVERIFY(!fiche.isVisible());
        QCOMPARE(Stock(c, d.pieceA), 7.0);
        // The first dialog has closed, so the count is typed in a new one. That one reads 7, which
        // nobody changes afterwards, and the 9 is stored without a refusal.
        Frm_PiecesAjoutModif rouverte(c, {1, QString::number(d.pieceA), "", {}});
        rouverte.show();
        rouverte.Txt_QteEnMain()->setText(ensuite);
        rouverte.Cmd_Enreg_Click();
        QVERIFY(!rouverte.isVisible());
        QCOMPARE(Stock(c, d.pieceA), stocke);
        return;
    }
    fiche.Cmd_Enreg_Click();
    QVERIFY(!fiche.isVisible());
    // Still the one message of the first refusal: the second save added none.
    QCOMPARE(base_->messages.montres.size(), 1);
    QCOMPARE(Stock(c, d.pieceA), stocke);
}

// Deletes four parts at once, each in a different situation or free: A is named by a cost line and
// fitted to a vehicle, B and C are unused, and D is fitted to two vehicles. Keeping one part must
// not hold back the deletion of the others.
void TestLignesFrais::pieceUtiliseeGardee() {
    Contexte& c = base_->contexte;
    const GenreLignes g = LignesReparation();
    const Donnees d = Preparer(c, g);
    const int libre = Inserer(c, "Pieces", {{"piNumero", "C-3"}}, "piNoSeq");
    const int montee = Inserer(c, "Pieces", {{"piNumero", "D-4"}}, "piNoSeq");
    const int autreVehicule = AjouterVehicule(c, {{"veNumero", 902}});
    for (int vehicule : {d.vehicule, autreVehicule})
        Inserer(c, "DetailPiecesVE", {{"dpvNoVE", vehicule}, {"dpvNoPieces", montee}}, "dpvNoSeq");
    Inserer(c, "DetailPiecesVE", {{"dpvNoVE", d.vehicule}, {"dpvNoPieces", d.pieceA}}, "dpvNoSeq");
    {
        FenetreLignesFrais f(c, g, d.parent);
        Operer(f, *base_, "A:1:5", d);
    }
    Frm_Pieces f(c);
    f.charger();
    QCOMPARE(f.lTotalRecords(), 4);
    f.grille()->ajouterBloc(0, 3);
    base_->messages.montres.clear();
    base_->messages.repondre(ReponseMessage::Oui);
    f.Cmd_Supprimer_Click();
    const auto piece = [&](int cle) {
        return Compter(c, "SELECT COUNT(*) FROM Pieces WHERE piNoSeq = ?", {cle});
    };
    const auto liens = [&](int cle) {
        return Compter(c, "SELECT COUNT(*) FROM DetailPiecesVE WHERE dpvNoPieces = ?", {cle});
    };
    // The free one and the one only fitted to vehicles go, the latter with its
    // links; the one a line names stays, links and all, and the user is told.
    QCOMPARE(piece(libre), 0);
    QCOMPARE(piece(d.pieceB), 0);
    QCOMPARE(piece(montee), 0);
    QCOMPARE(liens(montee), 0);
    QCOMPARE(piece(d.pieceA), 1);
    // The link of the kept part must survive too. Removing links before knowing whether the part
    // can go would lose it.
    QCOMPARE(liens(d.pieceA), 1);
    // The question first, then the notice, which names only A-1.
    QCOMPARE(base_->messages.montres.size(), 2);
    QCOMPARE(
        base_->messages.montres[1].texte,
        QString("Ces pièces sont utilisées par des détails de frais; elles n'ont pas été supprimées : A-1"));
    QCOMPARE(f.lTotalRecords(), 1);
}

void TestLignesFrais::quitterRendLaSomme() {
    Contexte& c = base_->contexte;
    const GenreLignes g = LignesChangementHuile();
    const Donnees d = Preparer(c, g);
    QVariant rendue;
    bool appelee = false;
    FenetreLignesFrais f(c, g, d.parent);
    // The hook receives the sum when the window is left. The flag is needed beside the value
    // because the case without lines requires that the hook not be called at all, not that it
    // receive a zero.
    f.rendreSomme = [&](const QVariant& s) {
        appelee = true;
        rendue = s;
    };
    f.charger();
    f.Cmd_Quitter()->click();
    QVERIFY(!appelee); // no line: the parent's cost stays as typed
    Operer(f, *base_, "A:2:5", d);
    // Without the last argument the part line would be turned into labour and the sum would be 40
    // instead of 2 x 5 + 1 x 40 = 50.
    Operer(f, *base_, "MO:1:40", d, true);
    f.Cmd_Quitter()->click();
    QVERIFY(appelee);
    QCOMPARE(rendue.toDouble(), 50.0);
}

void TestLignesFrais::tauxHoraireRetenu() {
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c, LignesChangementHuile());
    {
        FenetreLignesFrais f(c, LignesChangementHuile(), d.parent);
        Operer(f, *base_, "MO:2:45", d);
    }
    // Read back from the file itself, so the rate is known to have been written and not just
    // remembered by a window.
    const LectureConfigPoste lue = LireConfigPoste(CheminConfigPoste(c.CheminApplication), {});
    QVERIFY2(lue.config.CoutHoraire.startsWith("45"), qPrintable(lue.config.CoutHoraire));
    // The next new line of either kind of parent offers it, waiting in the labour box.
    Frm_DetailReparationAjoutModif d2(c, d.parent, {2, "", "", {}});
    // The parent key belongs to an oil change although this is the repair dialog. That does not
    // matter here, because the dialog is only looked at and never saved.
    d2.show();
    QVERIFY(d2.Txt_CoutHoraire()->text().startsWith("45"));
    QVERIFY(!d2.Txt_CoutHoraire()->isEnabled());
    QCOMPARE(d2.Txt_Qte()->text(), QString("1"));
}

// All the paths start from 100 - 4 - 4 - 3 = 89. Deleting the vehicle removes both its oil change
// and its repair and gives back 8, which makes 97. The other paths remove a single part line of 4,
// which makes 93.
void TestLignesFrais::stockParChaqueSuppression_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<double>("stock");
    QTest::newRow("the vehicle deleted") << "vehicule" << 97.0;
    QTest::newRow("the oil change deleted from its list window") << "liste CH" << 93.0;
    QTest::newRow("the repair deleted from its list window") << "liste RE" << 93.0;
    QTest::newRow("the oil change deleted from the vehicle tab") << "onglet CH" << 93.0;
    QTest::newRow("the repair deleted from the vehicle tab") << "onglet RE" << 93.0;
    QTest::newRow("the part line deleted in the lines window") << "ligne" << 93.0;
}

// Whatever deletes cost lines, a part's stock stays its starting stock less
// the quantities of the part lines still using it.
void TestLignesFrais::stockParChaqueSuppression() {
    QFETCH(QString, chemin);
    QFETCH(double, stock);
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    const Donnees d = Preparer(c, LignesChangementHuile());
    ExecuterSql(db, "UPDATE Pieces SET piQteEnMain = 100 WHERE piNoSeq = ?", {d.pieceA});
    const int reparation =
        Inserer(c, "Reparations", {{"reNoVehicule", d.vehicule}, {"reDate", QDate(2024, 3, 2)}}, "reNoSeq");
    // Another vehicle's oil change keeps its line through every delete.
    const int autre = Inserer(
        c, "ChangementsHuile",
        {{"chNoVehicule", AjouterVehicule(c, {{"veNumero", 8}})}, {"chDate", QDate(2024, 3, 3)}}, "chNoSeq");
    int lignePiece = 0;
    // The lines are written directly, without a dialog. A line key of 0 creates a new line, and
    // the returned key is kept for the "ligne" path. The labour line of 2 hours shares the oil
    // change with the part line, so a delete that gave back every quantity would bring the stock
    // too high.
    EnTransaction(db, [&] {
        LigneFrais piece{FraisPiece, d.pieceA, 4, 5, {}};
        lignePiece = EcrireLigneFrais(db, LignesChangementHuile(), d.parent, 0, piece);
        EcrireLigneFrais(db, LignesChangementHuile(), d.parent, 0, {FraisMainOeuvre, 0, 2, 40, {}});
        EcrireLigneFrais(db, LignesReparation(), reparation, 0, piece);
        EcrireLigneFrais(db, LignesChangementHuile(), autre, 0, {FraisPiece, d.pieceA, 3, 5, {}});
    });
    QCOMPARE(Stock(c, d.pieceA), 89.0);

    if (chemin == "vehicule") {
        EnTransaction(db, [&] { SupprimerVehicules(c, {d.vehicule}); });
    } else if (chemin.startsWith("liste")) {
        // The kind's code follows the path's first word and its space: mid(6) of "liste CH" and
        // mid(7) of "onglet CH" both give "CH". Renaming those words in the data table means
        // changing these offsets.
        FenetreFrais f(c, DecrireGenreFrais(chemin.mid(6), c));
        f.charger();
        const int cle = chemin.endsWith("CH") ? d.parent : reparation;
        f.RefreshRequete(cle); // the record's row becomes the active one
        base_->messages.repondre(ReponseMessage::Oui);
        f.Cmd_Supprimer_Click();
    } else if (chemin.startsWith("onglet")) {
        SupprimerEnregistrementsOnglet(c, chemin.mid(7), {chemin.endsWith("CH") ? d.parent : reparation});
    } else {
        EnTransaction(db, [&] { SupprimerLignesFrais(db, LignesChangementHuile(), d.parent, {lignePiece}); });
    }
    QCOMPARE(Stock(c, d.pieceA), stock);
    // Recounts the use from the lines, independently of the expected figure. RDB$DATABASE is
    // Firebird's one-row table, so the query returns a single row, and COALESCE turns the null SUM
    // of an empty table into 0. Type 1 is the part line. After the vehicle is deleted this gives 3
    // + 0, and 100 - 3 = 97.
    const double utilisee = Valeur(c,
                                   "SELECT COALESCE((SELECT SUM(dcQte) FROM DetailChHuile WHERE dcNoPiece = "
                                   "? AND dcTypeFrais = 1), 0)"
                                   " + COALESCE((SELECT SUM(drQte) FROM DetailReparation WHERE drNoPiece = ? "
                                   "AND drTypeFrais = 1), 0)"
                                   " FROM RDB$DATABASE",
                                   {d.pieceA, d.pieceA})
                                .toDouble();
    QCOMPARE(Stock(c, d.pieceA), 100 - utilisee);
    // No line outlives its oil change or repair.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailChHuile WHERE dcNoChHuile NOT IN (SELECT chNoSeq FROM "
                        "ChangementsHuile)"),
             0);
    QCOMPARE(Compter(c,
                     "SELECT COUNT(*) FROM DetailReparation WHERE drNoReparation NOT IN (SELECT reNoSeq FROM "
                     "Reparations)"),
             0);
}

void TestLignesFrais::quantiteSimplePrecision_data() {
    QTest::addColumn<QString>("quantite");
    QTest::addColumn<QString>("cellule"); // the grid's quantity and total cost at 1.00 each
    QTest::addColumn<double>("stock");
    // QCOMPARE allows doubles only a tiny relative difference. In single precision 2.1 is about
    // 2.0999999, so taking it as it is would leave 7.9000001 instead of 7.9 and fail.
    QTest::newRow("2.1") << "2.1"
                         << "2.10" << 7.9;
    QTest::newRow("12.345") << "12.345"
                            << "12.35" << -2.345;
    // Held as 2.67499995 in single precision: shown to the cent it went down.
    QTest::newRow("2.675") << "2.675"
                           << "2.68" << 7.325;
}

// A quantity is a single-precision column: shown, reopened and compared at
// the digits it keeps, never with its binary noise.
void TestLignesFrais::quantiteSimplePrecision() {
    QFETCH(QString, quantite);
    QFETCH(QString, cellule);
    QFETCH(double, stock);
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c, LignesChangementHuile());
    FenetreLignesFrais f(c, LignesChangementHuile(), d.parent);
    Operer(f, *base_, "A:" + quantite + ":1", d);
    QCOMPARE(Stock(c, d.pieceA), stock);
    f.charger();
    // At a unit cost of 1.00, the quantity in column 0 and the total in column 4 must read the
    // same.
    QCOMPARE(f.grille()->model()->index(0, 0).data().toString(), cellule);
    QCOMPARE(f.grille()->model()->index(0, 4).data().toString(), cellule);
    // The parent costs what its line shows.
    QCOMPARE(Somme(c, LignesChangementHuile(), d.parent), quantite.toDouble());

    // Reopened, the line shows the quantity typed; saved unchanged, it moves no stock.
    f.grille()->activerLigne(0);
    QString montree;
    // Replaces the hook left by Operer and saves without typing anything, so any change in stock
    // can only come from how the dialog shows and reads back the quantity. If the box held the
    // grid's 2.68 instead of 2.675, this save would move the stock by 0.005.
    f.montrerDialogue = [&](FenetreAjoutModif& dialogue) {
        dialogue.show();
        auto& ligne = static_cast<DialogueLigneFrais&>(dialogue);
        montree = ligne.Txt_Qte()->text();
        ligne.Cmd_Enreg_Click();
    };
    f.Cmd_Modifier_Click();
    QCOMPARE(montree, quantite);
    QCOMPARE(Stock(c, d.pieceA), stock);
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestLignesFrais::grilleSelonLePoste_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("virgule"); // "," and U+202F, else "." and ","
    QTest::addColumn<bool>("sansDecimales");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QStringList>("cellules"); // quantity, unit cost, total
    const QString f(QChar(0x202F));
    QTest::newRow("repair labour, French")
        << "RE"
        << "FRA" << true << false << "MO:1,5:30" << QStringList{"1,50", "30,00", "45,00"};
    QTest::newRow("repair labour, English")
        << "RE"
        << "ANG" << false << false << "MO:1.5:30" << QStringList{"1.50", "30.00", "45.00"};
    QTest::newRow("oil part picked, Serbian with commas")
        << "CH"
        << "SER" << true << false << "A:10:4.5" << QStringList{"10,00", "4,50", "45,00"};
    QTest::newRow("large amount, French")
        << "CH"
        << "FRA" << true << false << "AU:2:1234567,5"
        << QStringList{"2,00", "1" + f + "234" + f + "567,50", "2" + f + "469" + f + "135,00"};
    QTest::newRow("large amount, English")
        << "RE"
        << "ANG" << false << false << "AU:2:1234567.5" << QStringList{"2.00", "1 234 567.50", "2 469 135.00"};
    // Amounts lose their decimals with the setting; a quantity keeps its own.
    QTest::newRow("decimals hidden, French")
        << "RE"
        << "FRA" << true << true << "MO:1,5:30,4" << QStringList{"1,50", "30", "46"};
}

// The lines window shows every number in the workstation's separators.
void TestLignesFrais::grilleSelonLePoste() {
    QFETCH(QString, code);
    QFETCH(QString, langue);
    QFETCH(bool, virgule);
    QFETCH(bool, sansDecimales);
    QFETCH(QString, ligne);
    QFETCH(QStringList, cellules);
    Contexte& c = base_->contexte;
    // The language and separators are set before the window is built and before the line is typed,
    // since both the typed text and the cells follow them.
    c.CodeLangue = langue;
    c.SeparateurDecimal = virgule ? "," : ".";
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
    // With decimals hidden, 1.5 x 30.4 = 45.6 shows as 46. The total is rounded from the exact
    // product; the shown 30 would have given 45.
    c.NePasAfficherDecimales = sansDecimales ? "1" : "0";
    const GenreLignes g = Genre(code);
    const Donnees d = Preparer(c, g);
    FenetreLignesFrais f(c, g, d.parent);
    Operer(f, *base_, ligne, d);
    QCOMPARE(base_->textesMontres(), QStringList());
    f.charger();
    const QAbstractItemModel* m = f.grille()->model();
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    QCOMPARE((QStringList{m->index(0, 0).data().toString(), m->index(0, 3).data().toString(),
                          m->index(0, 4).data().toString()}),
             cellules);
}

void TestLignesFrais::refusNommeLaBoite_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("message");
    QTest::newRow("unit cost, French") << "FRA"
                                       << "AU:1:12.345"
                                       << "Coût unitaire : « 12.345 » a trop de décimales : cette case en "
                                          "garde 2 au plus. Rien n'a été enregistré.";
    QTest::newRow("labour rate, English")
        << "ANG"
        << "MO:1:12.345"
        << "Cost/hour: \"12.345\" has too many decimals: this box keeps at most 2. Nothing was saved.";
    // A single-precision column keeps about seven significant digits, so fourteen nines cannot be
    // stored as typed.
    QTest::newRow("quantity, Serbian") << "SER"
                                       << "MO:99999999999999:1"
                                       << "Kol.: \"99999999999999\" ima previse cifara: ovo polje ga ne bi "
                                          "sacuvalo tacno. Nista nije sacuvano.";
}

// A refusal of the shared check names the box it refuses by its label, in
// the interface language.
void TestLignesFrais::refusNommeLaBoite() {
    QFETCH(QString, langue);
    QFETCH(QString, ligne);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    // Set before the dialog is created, so its labels and the refusal that quotes one of them come
    // out in this language.
    c.CodeLangue = langue;
    const Donnees d = Preparer(c, LignesReparation());
    Frm_DetailReparationAjoutModif dialogue(c, d.parent, {2, "", "", {}});
    dialogue.show();
    Remplir(dialogue, ligne, d);
    dialogue.Cmd_Enreg_Click();
    QVERIFY(dialogue.isVisible());
    // The whole text is compared, so a changed label or translation must be changed in the data
    // table too.
    QCOMPARE(base_->textesMontres(), QStringList{message});
    QCOMPARE(Valeur(c, "SELECT COUNT(*) FROM DetailReparation").toInt(), 0);
}

// When Qt Widgets is in use, this main creates the QApplication that the windows need. The moc
// include that follows is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLignesFrais)
#include "TestLignesFrais.moc"
