// The picker and the code-filled list on a real database: OK over every row of
// every selected block, and a code-filled grid that colours its rows, finds a
// key after a reload and deletes with what goes with each record.
#include "DonneesEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/CouleursGrille.h"
#include "ui/FenetreListe.h"
#include "ui/FenetreSelection.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

namespace {

// The list shared by both windows under test: vehicles in number order, searchable by make, keyed
// by veNoSeq. It is returned by value, so a test can add to its own copy, as the cascade test
// does.
DefinitionListe definitionVehicules() {
    DefinitionListe d;
    d.nom = "ListeVehiculesEssai";
    d.depuis = "Vehicules";
    // Column positions matter to the tests: 0 is the number, which the picker collects, and 1 the
    // make, whose header gets clicked. The colouring rule reads veInactif by name from the record.
    d.colonnes = {{.expression = "veNumero", .largeur = 4, .tri = "veNumero"},
                  {.expression = "veFabricant", .largeur = 11, .tri = "veFabricant"},
                  {.expression = "veInactif"},
                  {.expression = "veNoSeq"}};
    d.recherches = {{.objet = "Txt_Rech(0)", .expression = "veFabricant"}};
    // With this order, row i holds vehicle 10 * (i + 1), the one whose key is cles_[i]; the row
    // numbers in the tests rest on it.
    d.ordreDefaut = {"veNumero"};
    d.table = "Vehicules";
    d.cle = "veNoSeq";
    return d;
}

// Records the number of each row handed over by OK, in the order received, so that a test can
// compare the whole list.
class SelectionEssai : public FenetreSelection {
public:
    SelectionEssai(Contexte& c) : FenetreSelection(c, definitionVehicules()) {}
    QStringList choisis;

protected:
    bool choisir(const QList<int>& lignes) override {
        for (int ligne : lignes)
            choisis << liste()->source()->valeur(ligne, 0).toString();
        // Accepts the choice; the test then expects the dialog's result to be Accepted.
        return true;
    }
};

// Inactive vehicles in red, and an orange first cell for vehicle 20: a later
// rule paints over an earlier one.
class GrilleCodeEssai : public FenetreListe {
public:
    GrilleCodeEssai(Contexte& c, DefinitionListe d) : FenetreListe(c, std::move(d), Variante::Code) {
        liste()->modeleCode()->setColoriage([](ModeleGrilleCode& m, int ligne, const QSqlRecord& r) {
            // Active rows are painted white explicitly, so each row has a colour of its own to
            // compare.
            m.setCouleurLigne(ligne, r.value("veInactif").toInt() == 1 ? CouleurGrille::Rouge
                                                                       : CouleurGrille::Blanc);
            if (r.value("veNumero").toInt() == 20) m.setCouleurCellule(ligne, 0, CouleurGrille::Orange);
        });
    }
    QList<int> affiches;
    // Notes each key shown after the base class has done its work, which lets a test count the
    // calls as well as check the key.
    void UpdateData(int NoSeq) override {
        FenetreListe::UpdateData(NoSeq);
        affiches << NoSeq;
    }

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture&) override { return nullptr; }
};

} // namespace

// Qt Test runs init and cleanup around each data row too, so a deletion or update in one case
// never reaches the next. The windows are locals of the test functions and are gone before cleanup
// deletes the base whose context they were given.
class TestSelectionEtGrilleCode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup() { delete base_; }

    void selectionSurPlusieursBlocs_data();
    void selectionSurPlusieursBlocs();
    void grilleCodeCouleursEtCle();
    void grilleCodeSuppressionEnCascade();

private:
    BaseEssai* base_ = nullptr;
    QList<int> cles_;
};

void TestSelectionEtGrilleCode::init() {
    base_ = new BaseEssai;
    QVERIFY(base_->ouverte());
    cles_.clear();
    const QStringList fabricants{"Ford", "Fiat", "Iveco", "Ford", "Renault", "Fiat", "Volvo"};
    // Numbers run from 10 to 70 in the order of the makes, and cles_ keeps the matching keys:
    // cles_[4] belongs to vehicle 50, the Renault.
    for (int i = 0; i < fabricants.size(); ++i) {
        cles_ << AjouterVehicule(base_->contexte, {QString::number(10 * (i + 1)), fabricants.at(i), "", ""});
        QVERIFY(cles_.last() != 0);
    }
    // Vehicles 30 and 50 are rows 2 and 4 of the unfiltered list.
    ExecuterSql(base_->contexte.ConnexionDBase(),
                "UPDATE Vehicules SET veInactif = 1 WHERE veNumero IN (30, 50)");
}

void TestSelectionEtGrilleCode::selectionSurPlusieursBlocs_data() {
    QTest::addColumn<QString>("recherche");
    QTest::addColumn<QList<int>>("premieres"); // first row of each block
    QTest::addColumn<QList<int>>("dernieres");
    QTest::addColumn<QStringList>("choisis");
    QTest::newRow("nothing selected") << "" << QList<int>{} << QList<int>{} << QStringList{};
    QTest::newRow("one row") << "" << QList<int>{2} << QList<int>{2} << QStringList{"30"};
    QTest::newRow("three blocks") << "" << QList<int>{0, 2, 5} << QList<int>{0, 3, 6}
                                  << QStringList{"10", "30", "40", "60", "70"};
    // "f" keeps Ford 10, Fiat 20, Ford 40 and Fiat 60; rows 1 and 3 of that shorter list are 20
    // and 60.
    QTest::newRow("after a search") << "f" << QList<int>{1, 3} << QList<int>{1, 3} << QStringList{"20", "60"};
}

void TestSelectionEtGrilleCode::selectionSurPlusieursBlocs() {
    QFETCH(QString, recherche);
    QFETCH(QList<int>, premieres);
    QFETCH(QList<int>, dernieres);
    QFETCH(QStringList, choisis);
    SelectionEssai choix(base_->contexte);
    choix.charger();
    // The search comes before the blocks, since their row numbers count in the filtered list.
    choix.liste()->boite(0)->setText(recherche);
    // Clears the active row, so that only the blocks added below count as selected and the first
    // case really has none.
    choix.liste()->grille()->activerLigne(-1);
    for (qsizetype i = 0; i < premieres.size(); ++i)
        choix.liste()->grille()->ajouterBloc(premieres.at(i), dernieres.at(i));

    choix.Cmd_OK_Click();
    QCOMPARE(choix.choisis, choisis);
    // With no row selected, OK shows its message and leaves the dialog unaccepted.
    QCOMPARE(choix.result(), choisis.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(base_->textesMontres(),
             choisis.isEmpty() ? QStringList{"Vous devez sélectionner une ligne."} : QStringList{});
}

void TestSelectionEtGrilleCode::grilleCodeCouleursEtCle() {
    GrilleCodeEssai fenetre(base_->contexte, definitionVehicules());
    fenetre.charger();
    ModeleGrilleCode* modele = fenetre.liste()->modeleCode();
    QCOMPARE(modele->rowCount(), 7);
    const auto fond = [&](int ligne, int colonne) {
        // A cell without a colour gives 0x123456, so each comparison is between plain numbers.
        return modele->couleur(ligne, colonne).value_or(0x123456);
    };
    QCOMPARE(fond(0, 0), quint32(CouleurGrille::Blanc));
    QCOMPARE(fond(2, 1), quint32(CouleurGrille::Rouge));
    QCOMPARE(fond(1, 0), quint32(CouleurGrille::Orange));
    QCOMPARE(fond(1, 1), quint32(CouleurGrille::Blanc));
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. 1 de 7"));

    // After a reload the key is found again, shown, and kept as NoRef.
    fenetre.affiches.clear();
    // Found by key: cles_[4] is row 4, and the list must show it exactly once.
    fenetre.RefreshRequete(cles_.at(4), 0);
    QCOMPARE(fenetre.grille()->ligneActive(), 4);
    QCOMPARE(fenetre.affiches, QList<int>{cles_.at(4)});
    QCOMPARE(fenetre.NoRef, QString::number(cles_.at(4)));
    // With key 0 the second argument decides, a position counted from 1: 3 leads to row 2.
    fenetre.RefreshRequete(0, 3);
    QCOMPARE(fenetre.grille()->ligneActive(), 2);
    QCOMPARE(fenetre.NoRef, QString::number(cles_.at(2)));
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. 3 de 7"));

    emit fenetre.grille()->enteteClique(1); // by make, then number
    QCOMPARE(modele->texte(0, 1), QString("Fiat"));
    // A second click on the same header reverses the order, which brings the last make to the top.
    emit fenetre.grille()->enteteClique(1);
    QCOMPARE(modele->texte(0, 1), QString("Volvo"));
}

void TestSelectionEtGrilleCode::grilleCodeSuppressionEnCascade() {
    const Contexte& c = base_->contexte;
    // One reading per vehicle makes seven; the group row belongs to vehicle 20 alone.
    for (int cle : cles_)
        AjouterReleve(c, cle, QDate(2024, 1, 1), 100);
    ExecuterSql(c.ConnexionDBase(), "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule) VALUES (1, ?)",
                {cles_.at(1)});
    DefinitionListe d = definitionVehicules();
    // Each entry gives a table and its column that holds the vehicle's key.
    d.suppressionsLiees = {{"ReleveOdometre", "roNoVehicule", ""}, {"DetailGroupeVE", "dgvNoVehicule", ""}};
    GrilleCodeEssai fenetre(base_->contexte, d);
    fenetre.charger();
    fenetre.grille()->activerLigne(1);
    // Added to active row 1, the block makes the selection rows 1, 5 and 6: vehicles 20, 60 and
    // 70.
    fenetre.grille()->ajouterBloc(5, 6);
    // The answer must be queued before the deletion asks its question.
    base_->messages.repondre(ReponseMessage::Oui);

    fenetre.Cmd_Supprimer_Click();
    // Seven less three leaves four vehicles and four readings; the last count proves that the
    // readings removed were those of the deleted vehicles.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 4);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 4);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoVehicule IN (?, ?, ?)",
                     {cles_.at(1), cles_.at(5), cles_.at(6)}),
             0);
    QCOMPARE(fenetre.liste()->modeleCode()->rowCount(), 4);
}

QTEST_MAIN(TestSelectionEtGrilleCode)
#include "TestSelectionEtGrilleCode.moc"
