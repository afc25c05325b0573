// The vehicle window's list on a real database: its seven search boxes and
// their pause after typing, the header sort, the group combo for each kind of
// user, the delete of several blocks with every record of the vehicles, the
// window's texts in each language, and the picked vehicles kept by their
// records when the list is read again.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/FenetreAjoutModif.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/GroupesCombo.h"
#include "vehicles/PanneauDetailVehicule.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The vehicle numbers of the grid, in grid order.
QStringList numeros(Frm_ListeVehicules& f) {
    // Reads the cells the grid shows, not the database, so each comparison checks filter and order
    // together. Numbers come back as texts, which is why the expected lists hold "7" and not 7.
    QStringList n;
    ModeleGrilleCode* m = f.liste()->modeleCode();
    for (int ligne = 0; ligne < m->rowCount(); ++ligne)
        n << m->texte(ligne, 0);
    return n;
}

// Keeps the combo's own order and any repeated text, so a group whose code equals the all-groups
// text shows up twice in the result. groupes() relies on this.
QStringList codes(const QComboBox* combo) {
    QStringList c;
    for (int i = 0; i < combo->count(); ++i)
        c << combo->itemText(i);
    return c;
}

} // namespace

// Qt Test calls init() and cleanup() around each test, and around each row of a `_data` function,
// so a row starts from a fresh set of five vehicles and may delete or add records freely. The
// tests build their window as a local variable, so it is gone before cleanup() deletes the
// database whose context it was given.
class TestListeVehicules : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class, before the first init() opens a database.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup() { delete base_; }

    void recherche_data();
    void recherche();
    void rechercheAuxLimitesDesColonnes_data();
    void rechercheAuxLimitesDesColonnes();
    void pauseApresFrappe();
    void triParEntete_data();
    void triParEntete();
    void groupes_data();
    void groupes();
    void groupesRelusEnOuvrantLaListe();
    void tousLesOngletsAtteignables_data();
    void tousLesOngletsAtteignables();
    void ajoutParLaFenetre();
    void suppressionDeDeuxBlocs();
    void suppressionRefusee();
    void textes_data();
    void textes();
    void textesSelonIndicateurs_data();
    void textesSelonIndicateurs();
    void relectureGardeLesVehicules_data();
    void relectureGardeLesVehicules();
    void numeroEntier();

private:
    // Owned here: init() makes it and cleanup() deletes it. The pointer is not reset in between,
    // so it may be used only inside a test.
    BaseVehicules* base_ = nullptr;
    // Record keys in the order init() inserts the vehicles, not in grid order: 0 is vehicle 12, 1
    // is 120, 2 is 7, 3 is 30 and 4 is 45. Tests pick vehicles by these places, so a new vehicle
    // belongs at the end of the list in init().
    QList<int> cles_;
};

void TestListeVehicules::init() {
    base_ = new BaseVehicules;
    QVERIFY(base_->ouverte());
    struct V {
        int numero;
        const char* fabricant;
        const char* modele;
        const char* immat;
        const char* classe;
        const char* serie;
        const char* numero2;
    };
    // The values are picked for the searches and sorts below: 12 and 120 share a prefix, "Ford"
    // and "ford" differ only by case, one make holds a quote and another a percent sign. The order
    // differs from the number order, so a list left in insertion order would read 12, 120, 7, 30,
    // 45 and fail.
    const QList<V> vehicules{{12, "O'Neil Motors", "Transit", "AB-1", "Van", "VIN1", "X1"},
                             {120, "Ford", "Focus", "ab-2", "Car", "", ""},
                             {7, "Fiat", "Panda", "CD-3", "Car", "VIN3", ""},
                             {30, "ford", "Transit Custom", "EF-4", "Truck", "W4", ""},
                             {45, "50% Auto", "Kangoo", "GH-5", "Van", "", "Y2"}};
    // One test object serves every row, so keys from the previous database would otherwise stay in
    // front and cles_.at(0) to cles_.at(4) would name records of a database that is gone.
    cles_.clear();
    for (const V& v : vehicules) {
        cles_ << AjouterVehicule(base_->contexte, {{"veNumero", v.numero},
                                                   {"veFabricant", v.fabricant},
                                                   {"veModele", v.modele},
                                                   {"veImmatriculation", v.immat},
                                                   {"veType", v.classe},
                                                   {"veNoSerie", v.serie},
                                                   {"veNumero2", v.numero2}});
        // A zero key stops the test here, before a later comparison fails for a reason that is
        // harder to read.
        QVERIFY(cles_.last() != 0);
    }
}

void TestListeVehicules::recherche_data() {
    QTest::addColumn<QStringList>("textes"); // boxes 0 to 6
    QTest::addColumn<QStringList>("attendus");
    // Round brackets matter: this makes seven empty strings, one for each search box, which
    // recherche() reads by index from 0 to 6.
    const QStringList vides(7);
    // Fills box i with t and leaves the six others empty, so a row tests one box alone. It works
    // on a copy, and `vides` stays empty for the next row.
    const auto boite = [&](int i, const QString& t) {
        QStringList l = vides;
        l[i] = t;
        return l;
    };
    QTest::newRow("empty boxes list every vehicle") << vides << QStringList{"7", "12", "30", "45", "120"};
    QTest::newRow("number is a prefix") << boite(0, "12") << QStringList{"12", "120"};
    QTest::newRow("a quote") << boite(1, "o'neil") << QStringList{"12"};
    // The make is matched from its beginning: Fiat, ford and Ford start with an f in either case,
    // and come out in number order as 7, 30, 120.
    QTest::newRow("any case") << boite(1, "F") << QStringList{"7", "30", "120"};
    // The star stands for any run of characters: "tr*cus" fits "Transit Custom" of vehicle 30,
    // while plain "Transit" of vehicle 12 has no "cus" after its "tr".
    QTest::newRow("star inside") << boite(2, "tr*cus") << QStringList{"30"};
    QTest::newRow("star between") << boite(6, "v*1") << QStringList{"12"};
    // With the leading percent sign the o may stand anywhere in the make: O'Neil Motors, ford, 50%
    // Auto and Ford all hold one, and only Fiat is left out.
    QTest::newRow("a percent sign is any run") << boite(1, "%o") << QStringList{"12", "30", "45", "120"};
    // The sign is not taken literally: the pattern asks for a 5 and, somewhere after it, an m.
    // "50% Auto" starts with the 5 but holds no m, so the list is empty.
    QTest::newRow("a percent sign, no such text") << boite(1, "5%m") << QStringList{};
    QTest::newRow("an underscore is any one character") << boite(1, "f_rd") << QStringList{"30", "120"};
    QTest::newRow("registration") << boite(3, "ab") << QStringList{"12", "120"};
    QTest::newRow("class") << boite(4, "van") << QStringList{"12", "45"};
    QTest::newRow("second number, searched even while hidden") << boite(5, "y") << QStringList{"45"};
    QTest::newRow("serial number") << boite(6, "vin") << QStringList{"7", "12"};
    // The boxes narrow each other: "1" alone leaves 12 and 120, "ford" alone leaves 30 and 120,
    // and only 120 meets both.
    QStringList deux = boite(0, "1");
    deux[1] = "ford";
    QTest::newRow("two boxes") << deux << QStringList{"120"};
    // The quote must stay part of the searched text. No make starts with that text, so nothing is
    // listed; if the quote closed the literal, the OR would list all five vehicles.
    QTest::newRow("text that would end the statement") << boite(1, "x' OR 1=1 --") << QStringList{};
}

void TestListeVehicules::recherche() {
    QFETCH(QStringList, textes);
    QFETCH(QStringList, attendus);
    Frm_ListeVehicules fenetre(base_->contexte);
    fenetre.charger();
    for (int i = 0; i < 7; ++i)
        fenetre.liste()->boite(i)->setText(textes.at(i));
    fenetre.RefreshRequete(); // what the pause after the last key does
    QCOMPARE(numeros(fenetre), attendus);
    // A search must also be silent: a message raised while the list is read would be recorded here
    // and fail the row, even when the numbers are right.
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestListeVehicules::rechercheAuxLimitesDesColonnes_data() {
    // Beside the vehicles of init(): two whose makes differ by a sharp s, with
    // registrations of the column's full length (15), one in two-byte letters.
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendus");
    // Fifteen characters, but thirty bytes in UTF-8, so a length checked in bytes instead of
    // characters would turn away a text that fits the column.
    const QString e15(15, QChar(0xE9)); // é
    QTest::newRow("registration of its column's length") << 3 << "abcdefghijklmno" << QStringList{"60"};
    // One character more than the column holds. The search must end in an empty list, without an
    // error message about the length.
    QTest::newRow("registration longer than its column") << 3 << "abcdefghijklmnop" << QStringList{};
    // The box gets capital É while the record holds small é, so this row checks the case rule on
    // letters outside ASCII as well as the length.
    QTest::newRow("two-byte registration of its column's length") << 3 << e15.toUpper() << QStringList{"61"};
    QTest::newRow("two-byte registration, longer") << 3 << e15 + QChar(0xE9) << QStringList{};
    // Together with the next row this keeps the two makes apart. Upper-casing that turns ß into SS
    // would make "Straße Bau" and "Strasse" both start with STRASSE, and each of the two searches
    // would then list 60 and 61.
    QTest::newRow("sharp s, any case") << 1 << "STRAßE" << QStringList{"60"};
    QTest::newRow("ss is not sharp s") << 1 << "strasse" << QStringList{"61"};
    QTest::newRow("number box, a letter no number holds") << 0 << QString(QChar(0xE9)) << QStringList{};
    // Sixteen digits do not fit a 32-bit integer, so the text cannot simply be converted to one.
    // It begins with 60, the number of a vehicle present, yet 60 does not begin with the whole
    // text and is not listed.
    QTest::newRow("number box, longer than any number") << 0 << "6012345678901234" << QStringList{};
    QTest::newRow("longer than any text column") << 6 << QString(9000, 'v') << QStringList{};
}

void TestListeVehicules::rechercheAuxLimitesDesColonnes() {
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QStringList, attendus);
    // These two vehicles exist only in this test and their keys are not kept in cles_. The five of
    // init() stay in the table, so a search that was skipped would show as a longer list.
    AjouterVehicule(
        base_->contexte,
        {{"veNumero", 60}, {"veFabricant", "Straße Bau"}, {"veImmatriculation", "ABCDEFGHIJKLMNO"}});
    AjouterVehicule(
        base_->contexte,
        {{"veNumero", 61}, {"veFabricant", "Strasse"}, {"veImmatriculation", QString(15, QChar(0xE9))}});
    Frm_ListeVehicules fenetre(base_->contexte);
    fenetre.charger();
    fenetre.liste()->boite(boite)->setText(texte);
    fenetre.RefreshRequete(); // what the pause after the last key does
    // Compared before the numbers, so that when the database refuses a text the failure prints the
    // message and not merely an unexpected list.
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(numeros(fenetre), attendus);
}

void TestListeVehicules::pauseApresFrappe() {
    Frm_ListeVehicules fenetre(base_->contexte);
    fenetre.charger();
    QLineEdit* numero = fenetre.liste()->boite(0);
    QTest::keyClicks(numero, "12");
    // Holds only while the pause lasts longer than the typing of the two keys; the list must still
    // show the five vehicles from charger().
    QCOMPARE(numeros(fenetre).size(), 5); // not yet: the list waits for the pause
    // Reads the grid again and again while events run, so the window's timer can fire. The 3000 ms
    // are a ceiling for a slow machine, not the length of the pause.
    QTRY_COMPARE_WITH_TIMEOUT(numeros(fenetre), (QStringList{"12", "120"}), 3000);

    // The group combo rebuilds the list at once.
    fenetre.liste()->boite(0)->clear();
    // Lists all vehicles again without waiting for the pause, so that the group chosen next is the
    // only filter in force.
    fenetre.RefreshRequete();
    const int groupe = Inserer(base_->contexte, "GroupeVehicules", {{"gvCode", "B"}}, "gvNoSeq");
    Inserer(base_->contexte, "DetailGroupeVE", {{"dgvNoGroupeVE", groupe}, {"dgvNoVehicule", cles_.at(2)}},
            "dgvNoSeq");
    // The group was inserted after charger() had filled the combo, so its item is added by hand,
    // with the group's key as the item's data.
    fenetre.Cmb_Groupe()->addItem("B", groupe);
    fenetre.Cmb_Groupe()->setCurrentIndex(fenetre.Cmb_Groupe()->count() - 1);
    // Compared without any waiting, unlike the typed search above. The group's one member is
    // cles_.at(2), vehicle 7.
    QCOMPARE(numeros(fenetre), QStringList{"7"});
    QCOMPARE(fenetre.lNoSeqGroupeVEEnCours(), groupe);
}

void TestListeVehicules::triParEntete_data() {
    // The index given to the grid's header signal, counted from 0. Numbers are expected in order
    // of value, so 120 comes after 45 and not next to 12 as it would in text order.
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QStringList>("premier"); // after the first click
    QTest::addColumn<QStringList>("second");
    // The list opens sorted by number: the first click on it sorts descending.
    QTest::newRow("number") << 0 << QStringList{"120", "45", "30", "12", "7"}
                            << QStringList{"7", "12", "30", "45", "120"};
    // Make and model together, sorted by their alias.
    QTest::newRow("vehicle") << 2 << QStringList{"45", "7", "120", "12", "30"}
                             << QStringList{"30", "12", "120", "7", "45"};
    // The sort tells capitals from small letters, although the search does not: AB-1, CD-3, EF-4
    // and GH-5 come first and ab-2 of vehicle 120 comes last. In the row above, "ford Transit
    // Custom" follows "O'Neil Motors Transit" for the same reason, and "50% Auto" leads because
    // digits come before letters.
    QTest::newRow("registration") << 3 << QStringList{"12", "7", "30", "45", "120"}
                                  << QStringList{"120", "45", "30", "7", "12"};
}

void TestListeVehicules::triParEntete() {
    QFETCH(int, colonne);
    QFETCH(QStringList, premier);
    QFETCH(QStringList, second);
    Frm_ListeVehicules fenetre(base_->contexte);
    fenetre.charger();
    GrilleListe* grille = fenetre.grille();
    // Emits the signal of a header click directly, so the test depends neither on where the header
    // is drawn nor on the window being shown.
    emit grille->enteteClique(colonne);
    QCOMPARE(numeros(fenetre), premier);
    emit grille->enteteClique(colonne);
    QCOMPARE(numeros(fenetre), second);
    // A new search keeps the order; a third click turns it again.
    fenetre.liste()->boite(6)->setText("v");
    fenetre.RefreshRequete();
    QStringList filtres = second;
    // Serial numbers starting with v belong to 12 and 7 only. Cutting the expected list down from
    // `second` keeps the order of the column under test: by vehicle it gives 12, 7, by
    // registration 7, 12.
    filtres.removeIf([](const QString& n) { return n != "7" && n != "12"; });
    QCOMPARE(numeros(fenetre), filtres);
    // The search is lifted before the third click so that the full list of five can be compared
    // with `premier` again.
    fenetre.liste()->boite(6)->clear();
    fenetre.RefreshRequete();
    emit grille->enteteClique(colonne);
    QCOMPARE(numeros(fenetre), premier);
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestListeVehicules::groupes_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("securite");
    QTest::addColumn<QString>("usager"); // "admin" or a user's name
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<QStringList>("vus");
    const QStringList tous{"7", "12", "30", "45", "120"};
    // The text appears twice on purpose: the first is a real group with that code, sorted after A
    // and B, the second is the all-groups item at the end. Code that recognised the all-groups
    // item by its text would confuse the two.
    const QStringList tousLesGroupes{"A", "B", "Tous les groupes", "Tous les groupes"};
    // The current user is one limited to his groups, yet everything is offered: with user
    // management off, his limits do not count.
    QTest::newRow("user management off")
        << "FRA" << false << "restreint" << tousLesGroupes << "Tous les groupes" << tous;
    QTest::newRow("built-in administrator")
        << "FRA" << true << "admin" << tousLesGroupes << "Tous les groupes" << tous;
    QTest::newRow("user with every group")
        << "ANG" << true << "libre" << QStringList{"A", "B", "Tous les groupes", "All groups"} << "All groups"
        << tous;
    // Limited to his groups: the first one shown, and nothing outside them,
    // although one of his groups is called like the all-groups item.
    QTest::newRow("limited user") << "FRA" << true << "restreint" << QStringList{"Tous les groupes", "A"}
                                  << "Tous les groupes" << QStringList{"30"};
    QTest::newRow("user without groups")
        << "FRA" << true << "sansgroupe" << QStringList{"Acces refusé!"} << "Acces refusé!" << QStringList{};
    // Nothing is selected in the combo here, so its text is empty, and an empty choice must leave
    // the list unfiltered.
    QTest::newRow("LA2: no all-groups item, not filtered")
        << "LA2" << false << "admin" << QStringList{"A", "B", "Tous les groupes"} << "" << tous;
    QTest::newRow("LA2: a user without groups sees nothing")
        << "LA2" << true << "sansgroupe" << QStringList{} << "" << QStringList{};
}

void TestListeVehicules::groupes() {
    QFETCH(QString, langue);
    QFETCH(bool, securite);
    QFETCH(QString, usager);
    QFETCH(QStringList, elements);
    QFETCH(QString, affiche);
    QFETCH(QStringList, vus);
    Contexte& c = base_->contexte;
    // Starts from an empty table, because the expected lists name every item of the combo.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM GroupeVehicules");
    const int a = Inserer(c, "GroupeVehicules", {{"gvCode", "A"}}, "gvNoSeq");
    const int b = Inserer(c, "GroupeVehicules", {{"gvCode", "B"}}, "gvNoSeq");
    const int piege = Inserer(c, "GroupeVehicules", {{"gvCode", "Tous les groupes"}}, "gvNoSeq");
    // Group A gets vehicle 12, B gets 120 and the group named like the all-groups item gets 30.
    // Vehicles 7 and 45 belong to no group, so the rows that expect all five also prove that "all
    // groups" does not drop vehicles without one.
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", a}, {"dgvNoVehicule", cles_.at(0)}}, "dgvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", b}, {"dgvNoVehicule", cles_.at(1)}}, "dgvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", piege}, {"dgvNoVehicule", cles_.at(3)}}, "dgvNoSeq");
    // The 1 in usAccesGroupes opens every group to this user. The two users with 0 see only the
    // groups given to them in UsagersGroupes, and "sansgroupe" is given none.
    const int libre = Inserer(c, "Usagers", {{"usUsername", "libre"}, {"usAccesGroupes", 1}}, "usNoSeq");
    const int restreint =
        Inserer(c, "Usagers", {{"usUsername", "restreint"}, {"usAccesGroupes", 0}}, "usNoSeq");
    const int sansGroupe =
        Inserer(c, "Usagers", {{"usUsername", "sansgroupe"}, {"usAccesGroupes", 0}}, "usNoSeq");
    // Given before group A, and expected first in the combo of the limited user, so his items are
    // not in alphabetical order. Being first it is also the group shown, which leaves vehicle 30
    // alone in the list.
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", piege}, {"ugNoUsager", restreint}}, "ugNoSeq");
    Inserer(c, "UsagersGroupes", {{"ugNoGroupe", a}, {"ugNoUsager", restreint}}, "ugNoSeq");

    c.CodeLangue = langue;
    c.SecuriteActive = securite;
    // Any name other than the three tested falls through to the user without groups, so a misspelt
    // name in a row would silently test that user.
    c.NoUsagerCourant = usager == "admin"       ? Contexte::AdministrateurIntegre
                        : usager == "libre"     ? libre
                        : usager == "restreint" ? restreint
                                                : sansGroupe;
    // Language, user management and user are set in the context before the window is built from
    // it.
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    QCOMPARE(codes(fenetre.Cmb_Groupe()), elements);
    QCOMPARE(fenetre.Cmb_Groupe()->currentText(), affiche);
    QCOMPARE(numeros(fenetre), vus);
    // Zero means that no group is chosen. It does not mean that every vehicle is listed: the user
    // without groups also has 0, with an empty list.
    QCOMPARE(fenetre.lNoSeqGroupeVEEnCours(), securite && usager == "restreint" ? piege : 0);
}

void TestListeVehicules::groupesRelusEnOuvrantLaListe() {
    Contexte& c = base_->contexte;
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM GroupeVehicules");
    const int a = Inserer(c, "GroupeVehicules", {{"gvCode", "A"}}, "gvNoSeq");
    Inserer(c, "DetailGroupeVE", {{"dgvNoGroupeVE", a}, {"dgvNoVehicule", cles_.at(0)}}, "dgvNoSeq");
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    fenetre.show();
    QComboBox* combo = fenetre.Cmb_Groupe();
    // Chosen by the key in the item's data and not by text or position, which stays right when the
    // items change.
    combo->setCurrentIndex(combo->findData(a));
    QCOMPARE(numeros(fenetre), QStringList{"12"});

    // A group made while the window is open is offered when the combo takes
    // the focus; the group shown and its list stay.
    Inserer(c, "GroupeVehicules", {{"gvCode", "B"}}, "gvNoSeq");
    // The event is sent straight to the combo, because real keyboard focus depends on the platform
    // making the window active. sendEvent() returns once it is handled, so the next line can
    // compare at once.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &focus);
    QCOMPARE(codes(combo), (QStringList{"A", "B", "Tous les groupes"}));
    QCOMPARE(combo->currentData().toInt(), a);
    QCOMPARE(numeros(fenetre), QStringList{"12"});

    // The group shown deleted meanwhile: a click shows every group, and the
    // list follows.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM DetailGroupeVE");
    // Only group A goes, while B from the step above stays. The combo still shows A at this point,
    // because nothing has told the window about the delete.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM GroupeVehicules WHERE gvNoSeq = ?", {a});
    QTest::mouseClick(combo, Qt::LeftButton);
    // The click has opened the drop-down list, which would otherwise stay open over the window for
    // the rest of the test.
    combo->hidePopup();
    QCOMPARE(codes(combo), (QStringList{"B", "Tous les groupes"}));
    // The all-groups item stands for key 0, so the choice has moved off the deleted group, and the
    // five vehicles below confirm that the list was read again.
    QCOMPARE(combo->currentData().toInt(), 0);
    QCOMPARE(numeros(fenetre), (QStringList{"7", "12", "30", "45", "120"}));
}

void TestListeVehicules::tousLesOngletsAtteignables_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("inspection"); // EDN09 adds the movements and inspection tabs
    QTest::newRow("FRA") << "FRA" << false;
    QTest::newRow("ANG") << "ANG" << false;
    QTest::newRow("ALB with EDN09") << "ALB" << true;
}

void TestListeVehicules::tousLesOngletsAtteignables() {
    QFETCH(QString, langue);
    QFETCH(bool, inspection);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    c.Indicateurs.fixer("EDN09", inspection);
    Frm_ListeVehicules fenetre(c);
    // Gives the window its natural size, so the test looks at the tab bar in the width a user
    // would first meet.
    fenetre.resize(fenetre.sizeHint());
    fenetre.show();
    QTabWidget* onglets = fenetre.SSTab1();
    QTabBar* barre = onglets->tabBar();
    const int nombre = inspection ? 12 : 10;
    QCOMPARE(onglets->count(), nombre);
    QToolButton* droite = nullptr;
    // QTabBar offers no access to its scroll buttons, so the right one is found among its child
    // buttons by the direction of its arrow.
    for (QToolButton* b : barre->findChildren<QToolButton*>())
        if (b->arrowType() == Qt::RightArrow) droite = b;
    QVERIFY(droite);
    // Whole inside the bar, left of its arrows when they show.
    const auto enVue = [&](int i) {
        // QRect::right() is the last pixel inside the rectangle, hence the strict comparison
        // below: a tab at 0 with a width of 100 ends at pixel 99 and still fits a limit of 100.
        // When the arrows show, the limit is the left edge of the right one.
        const int limite = droite->isVisible() ? qMin(droite->x(), barre->width()) : barre->width();
        return barre->tabRect(i).left() >= 0 && barre->tabRect(i).right() < limite;
    };

    // By the mouse: the arrow brings each tab into sight, a click chooses it,
    // and no tab leaves a gap before the first one.
    for (int i = 0; i < nombre; ++i) {
        // The clicks are capped at the number of tabs, so a bar that does not scroll ends the loop
        // and the check below fails with the tab's text instead of hanging.
        for (int clic = 0; !enVue(i) && clic < nombre; ++clic) {
            // A disabled button ignores click(), so an arrow that is switched off while tabs are
            // still out of sight is reported here.
            QVERIFY2(droite->isEnabled(), qPrintable(barre->tabText(i)));
            droite->click();
        }
        QVERIFY2(enVue(i), qPrintable(barre->tabText(i)));
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(i).center());
        QCOMPARE(onglets->currentIndex(), i);
        // Checked again because choosing a tab can make the bar scroll by itself, and the chosen
        // tab must stay whole.
        QVERIFY2(enVue(i), qPrintable(barre->tabText(i)));
        // A positive left edge of the first tab would mean that the bar had scrolled past its
        // start and left an empty space there.
        QVERIFY(barre->tabRect(0).left() <= 0);
    }

    // By the keyboard: Ctrl+Tab from the first tab to the last.
    onglets->setCurrentIndex(0);
    // Starts at 1, as tab 0 was just chosen. No arrow is clicked in this loop, so the bar itself
    // must scroll to keep the current tab in sight.
    for (int i = 1; i < nombre; ++i) {
        QTest::keyClick(onglets, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(onglets->currentIndex(), i);
        QVERIFY2(enVue(i), qPrintable(barre->tabText(i)));
    }
}

void TestListeVehicules::ajoutParLaFenetre() {
    Contexte& c = base_->contexte;
    // A group without vehicles, so the list is empty before the add, and the new vehicle can
    // appear in it only if it was also put into this group.
    const int groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "Zz"}}, "gvNoSeq");
    Frm_ListeVehicules fenetre(c);
    // The dialog as a person fills it: a number, then Save.
    fenetre.montrerDialogue = [](FenetreAjoutModif& d) {
        // This function takes the place of the window's own way of showing the dialog. It fills
        // and saves in one go, so no dialog is left waiting for a person.
        d.show();
        d.findChild<QLineEdit*>("Txt_Numero")->setText("99");
        d.findChild<QLineEdit*>("Txt_Modele")->setText("Nouveau");
        d.Cmd_Enreg_Click();
    };
    fenetre.charger();
    // The group must be chosen before the add, because the new vehicle is saved into the group
    // shown at that moment.
    fenetre.Cmb_Groupe()->setCurrentIndex(fenetre.Cmb_Groupe()->findData(groupe));
    QCOMPARE(numeros(fenetre), QStringList{});
    fenetre.Cmd_Ajouter_Click();

    // Saved into the group shown, listed, selected and shown in the detail pane.
    const int cle = Valeur(c, "SELECT veNoSeq FROM Vehicules WHERE veNumero = 99").toInt();
    // An empty result converts to 0, so this line catches a vehicle that was not saved before its
    // key is used below.
    QVERIFY(cle > 0);
    QCOMPARE(numeros(fenetre), QStringList{"99"});
    QCOMPARE(fenetre.grille()->ligneActive(), 0);
    QCOMPARE(fenetre.UpdData_NoSeq, QString::number(cle));
    QCOMPARE(fenetre.findChild<QLabel*>("Lbl_Modele")->text(), QString("Nouveau"));
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestListeVehicules::suppressionDeDeuxBlocs() {
    Contexte& c = base_->contexte;
    // Every kind of record a vehicle owns, for each vehicle.
    for (int v : cles_) {
        // These two keys are kept because the cost lines in DetailChHuile and DetailReparation
        // point to the oil change or the repair, not to the vehicle.
        const int ch =
            Inserer(c, "ChangementsHuile", {{"chNoVehicule", v}, {"chDate", QDate(2024, 1, 2)}}, "chNoSeq");
        const int re =
            Inserer(c, "Reparations", {{"reNoVehicule", v}, {"reDate", QDate(2024, 1, 3)}}, "reNoSeq");
        Inserer(c, "DetailChHuile", {{"dcNoChHuile", ch}}, "dcNoSeq");
        Inserer(c, "DetailReparation", {{"drNoReparation", re}}, "drNoSeq");
        Inserer(c, "AutresFrais", {{"afNoVehicule", v}, {"afDate", QDate(2024, 1, 4)}, {"afCout", 5}},
                "afNoSeq");
        Inserer(c, "PleinsEssence", {{"peNoVehicule", v}, {"peDate", QDate(2024, 1, 5)}}, "peNoSeq");
        Inserer(c, "PneusAchat", {{"paNoVehicule", v}, {"paDate", QDate(2024, 1, 6)}}, "paNoSeq");
        Inserer(c, "Avertissements", {{"avNoVehicule", v}}, "avNoSeq");
        Inserer(c, "MaintenancePreventive", {{"mpNoVehicule", v}, {"mpDateCreation", QDate(2024, 1, 7)}},
                "mpNoSeq");
        Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", QDate(2024, 1, 8)}, {"roOdometre", 10}},
                "roNoSeq");
        Inserer(c, "ServicesVehicules",
                {{"svNoVehicule", v}, {"svNextDueDate", QDate(2030, 1, 1)}, {"svNextDueODO", 1}}, "svNoSeq");
        Inserer(c, "Locations", {{"loNoVehicule", v}, {"loDate", QDate(2024, 1, 9)}}, "loNoSeq");
        Inserer(c, "LogAjoutLocations", {{"lgNoVehicule", v}, {"lgDate", QDate(2024, 1, 9)}}, "lgNoSeq");
        Inserer(c, "Mouvements", {{"moNoVehicule", v}}, "moNoSeq");
        Inserer(c, "DetailPiecesVE", {{"dpvNoVE", v}}, "dpvNoSeq");
        Inserer(c, "ServiceHistory", {{"shNoVehicule", v}}, "shNoSeq");
        Inserer(c, "Accidents", {{"acNoVehicule", v}, {"acNoConducteur", 0}}, "acNoSeq");
        Inserer(c, "VehiculesConduits", {{"vcNoVehicule", v}}, "vcNoSeq");
        Inserer(c, "RevenusSimple", {{"rsNoVehicule", v}, {"rsDate", QDate(2024, 1, 11)}}, "rsNoSeq");
        Inserer(c, "Revenus",
                {{"rvNoVehicule", v}, {"rvNoClient", 0}, {"rvDateAutreType", QDate(2024, 1, 10)}}, "rvNoSeq");
        Inserer(c, "DetailGroupeVE", {{"dgvNoVehicule", v}}, "dgvNoSeq");
    }
    // Pairs each table with its column holding the vehicle's key. A table added here needs exactly
    // one record per vehicle in the loop above, because the check below expects one record left
    // for the vehicle that stays. The two tables of cost lines have no such column and are counted
    // apart at the end.
    const QList<QPair<QString, QString>> dependances{{"AutresFrais", "afNoVehicule"},
                                                     {"ChangementsHuile", "chNoVehicule"},
                                                     {"Avertissements", "avNoVehicule"},
                                                     {"DetailGroupeVE", "dgvNoVehicule"},
                                                     {"PleinsEssence", "peNoVehicule"},
                                                     {"Reparations", "reNoVehicule"},
                                                     {"MaintenancePreventive", "mpNoVehicule"},
                                                     {"PneusAchat", "paNoVehicule"},
                                                     {"ReleveOdometre", "roNoVehicule"},
                                                     {"ServicesVehicules", "svNoVehicule"},
                                                     {"Revenus", "rvNoVehicule"},
                                                     {"Locations", "loNoVehicule"},
                                                     {"LogAjoutLocations", "lgNoVehicule"},
                                                     {"Mouvements", "moNoVehicule"},
                                                     {"DetailPiecesVE", "dpvNoVE"},
                                                     {"ServiceHistory", "shNoVehicule"},
                                                     {"Accidents", "acNoVehicule"},
                                                     {"VehiculesConduits", "vcNoVehicule"},
                                                     {"RevenusSimple", "rsNoVehicule"},
                                                     {"Vehicules", "veNoSeq"}};

    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    // Fixes the row numbers used next: 7, 12, 30, 45 and 120 are rows 0 to 4.
    QCOMPARE(numeros(fenetre), (QStringList{"7", "12", "30", "45", "120"}));
    GrilleListe* grille = fenetre.grille();
    // Clears any row already active after loading, so that only the two blocks are selected. Row
    // 2, vehicle 30, lies between them and must survive.
    grille->activerLigne(-1);
    grille->ajouterBloc(0, 1); // 7 and 12
    grille->ajouterBloc(3, 4); // 45 and 120
    // The answer is prepared in advance, because the question is asked and answered inside the
    // click handler.
    base_->messages.repondre(ReponseMessage::Oui);
    fenetre.Cmd_Supprimer_Click();

    // One question for the whole selection, not one for each block or vehicle.
    QCOMPARE(base_->textesMontres().size(), 1);
    QVERIFY(base_->textesMontres().first().startsWith("Si vous supprimez un véhicule"));
    QCOMPARE(numeros(fenetre), QStringList{"30"});
    const int garde = cles_.at(3);
    for (const auto& [table, colonne] : dependances) {
        const QString sql = QString("SELECT COUNT(*) FROM %1 WHERE %2 ").arg(table, colonne);
        // Two counts for each table: no record may be left for another vehicle, and the kept
        // vehicle must still have its own. The second catches a delete that empties the whole
        // table, which the first alone would let through.
        QVERIFY2(Compter(c, sql + "<> ?", {garde}) == 0, qPrintable(table));
        QVERIFY2(Compter(c, sql + "= ?", {garde}) == 1, qPrintable(table));
    }
    // The cost lines of the deleted oil changes and repairs went with them.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailChHuile"), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailReparation"), 1);
}

void TestListeVehicules::suppressionRefusee() {
    Contexte& c = base_->contexte;
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    fenetre.grille()->activerLigne(0);
    base_->messages.repondre(ReponseMessage::Non);
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(numeros(fenetre).size(), 5);
    // Enter alone, on a question that deletes every record of a vehicle, keeps them.
    QCOMPARE(base_->messages.montres.last().parDefaut, std::optional(ReponseMessage::Non));

    // Without a selection: the warning, no question.
    base_->messages.montres.clear();
    // With -1 no row is active, so the delete has nothing to work on.
    fenetre.grille()->activerLigne(-1);
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(base_->textesMontres(),
             QStringList{"Vous devez sélectionner une ou plusieurs lignes avant de pouvoir supprimer."});

    // Without the right the Delete key does nothing.
    c.SecuriteActive = true;
    // The rights are placed directly in the context below, so no record is added to Usagers for
    // this number.
    c.NoUsagerCourant = 5;
    c.DroitsUsager = {
        {"naCanDeleteVehiclesData", 0}, {"naCanCreateVehiclesData", 1}, {"naCanEditVehiclesData", 1}};
    // The window was built before the rights changed, so they must be applied again for the
    // buttons to follow.
    fenetre.CheckUserAccess();
    QVERIFY(!fenetre.Cmd_Supprimer()->isEnabled());
    QVERIFY(fenetre.Cmd_Ajouter()->isEnabled());
    // A row is selected first, so that it is the missing right, and not an empty selection, that
    // stops the Delete key. The count that follows is read from the database.
    fenetre.grille()->activerLigne(0);
    QTest::keyClick(fenetre.grille(), Qt::Key_Delete);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 5);
}

namespace {

// The controls whose texts are compared, in the order of the expected texts.
const QStringList controlesTextes{"Cmd_Quitter",
                                  "Lbl_RechVIN",
                                  "tab0",
                                  "tab9",
                                  "col2",
                                  "LblAFF_DateAssurance",
                                  "Cmd_ShowCond",
                                  "LblAFF_TypeDeVehicule",
                                  "Cmd_Ajouter.tooltip",
                                  "Lbl_Carburant",
                                  "Lbl_LectureOdometreEn",
                                  "groupe"};

} // namespace

void TestListeVehicules::textes_data() {
    QTest::addColumn<QString>("langue");
    // One text for each entry of controlesTextes, in the same order and number: textes() reads
    // both lists with the same index, so a control added there needs a text in every language
    // here.
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("FRA") << "FRA"
                         << QStringList{"Quitter",
                                        "Numéro de série :",
                                        "Général",
                                        "Prog. d'entretien",
                                        "Classe",
                                        "Date :",
                                        "Montrer",
                                        "Classe :",
                                        "Enregistrer un nouveau véhicule",
                                        "Pétrole",
                                        "Heures d'utilisation",
                                        "Tous les groupes"};
    QTest::newRow("ANG") << "ANG"
                         << QStringList{
                                "Exit",       "VIN # :",   "General", "Service schedule",     "Class",
                                "Date :",     "Show",      "Class :", "Create a new vehicle", "Petrol",
                                "Usage time", "All groups"};
    // The empty ninth text is a real expectation: the add button has no tooltip in this language.
    // The rows for SER, ALB and LA2 expect the same.
    QTest::newRow("ESP") << "ESP"
                         << QStringList{
                                "Salir", "Numero de serie :", "General",          "Calendario de servicios",
                                "Clase", "Fecha :",           "Mostrar",          "Clase :",
                                "",      "Gasolina",          "Tiempo utilizado", "Todos los grupos"};
    QTest::newRow("SER") << "SER" << QStringList{"Izlaz",
                                                 "Broj sasije # :",
                                                 "Opste",
                                                 "Plan servisa",
                                                 "Klasa",
                                                 "Datum :",
                                                 "Prikazi",
                                                 "Klasa :",
                                                 "",
                                                 "Petrol",
                                                 "Vreme koriscenja",
                                                 "Sve grupe"};
    QTest::newRow("ALB") << "ALB"
                         << QStringList{"Dil nga dritarja",
                                        "# i Sasisë :",
                                        "Përgjithshme",
                                        "Plani i Servisimit",
                                        "Klasa",
                                        "Data :",
                                        "Trego",
                                        "Klasa :",
                                        "",
                                        "Petrol",
                                        "koha e përdorimit",
                                        "Të gjitha grupet"};
    // Vietnamese leaves some controls at their design texts.
    QTest::newRow("VIE") << "VIE"
                         << QStringList{"Thoat",          "So VIN#:",        "General",   "Service schedule",
                                        "Phan loai",      "Date d'assur. :", "Show",      "Phan loai:",
                                        "Tao mot xe moi", "Petrol",          "Cach dung", "Tat ca cac nhom"};
    // Without texts every control keeps its design text, the computed ones
    // stay empty, and the statement still reads French fuel names.
    QTest::newRow("LA2") << "LA2"
                         << QStringList{"Quitter", "VIN :",           "Général", "Cédule d'entretien",
                                        "Classe",  "Date d'assur. :", "Montrer", "Type de véhicule :",
                                        "",        "Pétrole",         "",        ""};
}

void TestListeVehicules::textes() {
    QFETCH(QString, langue);
    QFETCH(QStringList, attendus);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    // Every vehicle gets the same two codes, so the detail texts do not depend on which one is
    // active after loading. In French, 4 must show as "Pétrole" and 2 as "Heures d'utilisation".
    ExecuterSql(c.ConnexionDBase(), "UPDATE Vehicules SET veCarburant = 4, veLectureOdometreEn = 2");
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    for (qsizetype i = 0; i < controlesTextes.size(); ++i) {
        // Some entries are not object names: "tab9" is a tab index, "col2" a column header,
        // "groupe" the combo's text, and ".tooltip" a suffix to cut off. They must be sorted out
        // before findChild() is asked, which looks for the exact name.
        const QString& controle = controlesTextes.at(i);
        QString vu;
        if (controle.startsWith("tab"))
            vu = fenetre.SSTab1()->tabText(controle.mid(3).toInt());
        else if (controle == "col2")
            vu = fenetre.liste()->modeleCode()->headerData(1, Qt::Horizontal).toString();
        else if (controle == "groupe")
            vu = fenetre.Cmb_Groupe()->currentText();
        else if (controle.endsWith(".tooltip"))
            vu = fenetre.findChild<QWidget*>(controle.section('.', 0, 0))->toolTip();
        else if (auto* l = fenetre.findChild<QLabel*>(controle))
            vu = l->text();
        else if (auto* b = fenetre.findChild<QAbstractButton*>(controle))
            vu = b->text();
        // Names the control and the text found, as the row's own name gives only the language.
        QVERIFY2(vu == attendus.at(i), qPrintable(controle + ": " + vu));
    }
}

void TestListeVehicules::textesSelonIndicateurs_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("indicateur");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("texte");
    QTest::newRow("ANG, OPT05: class search") << "ANG"
                                              << "OPT05"
                                              << "Lbl_RechClasse"
                                              << "Drivers al.#:";
    QTest::newRow("ANG, OPT05: class label") << "ANG"
                                             << "OPT05"
                                             << "LblAFF_TypeDeVehicule"
                                             << "Driver's alert # :";
    QTest::newRow("FRA, OPT03: parts tab") << "FRA"
                                           << "OPT03"
                                           << "tab4"
                                           << "Pièces";
    // The counterpart of the French row above: the same option with the same tab, but in this
    // language the text must not change to the parts.
    QTest::newRow("SER, OPT03: still the tyres") << "SER"
                                                 << "OPT03"
                                                 << "tab4"
                                                 << "Kupovine pneumatika";
    QTest::newRow("LA2, OPT03: the client frame") << "LA2"
                                                  << "OPT03"
                                                  << "FrameConducteur"
                                                  << "Client";
    QTest::newRow("ESP, OPT06: the model search") << "ESP"
                                                  << "OPT06"
                                                  << "Lbl_RechModele"
                                                  << "Obra :";
    QTest::newRow("FRA, OPT01: second number") << "FRA"
                                               << "OPT01"
                                               << "Lbl_Rech2ndNoVehicule"
                                               << "2nd vehicle # :";
    QTest::newRow("ANG, OPT05: second number") << "ANG"
                                               << "OPT05"
                                               << "LblAFF_2ndNumero"
                                               << "Customer vehicle # :";
}

void TestListeVehicules::textesSelonIndicateurs() {
    QFETCH(QString, langue);
    QFETCH(QString, indicateur);
    QFETCH(QString, controle);
    QFETCH(QString, texte);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    // Switches on one option, before the window is built, so a difference in the texts comes from
    // this option and the language alone.
    c.Indicateurs.fixer(indicateur, true);
    if (indicateur == "OPT05") c.LibelleClasseRech = "Driver's alert # :"; // as the start-up sets it
    Frm_ListeVehicules fenetre(c);
    fenetre.charger();
    QString vu;
    if (controle.startsWith("tab"))
        vu = fenetre.SSTab1()->tabText(controle.mid(3).toInt());
    else if (auto* cadre = fenetre.findChild<QGroupBox*>(controle))
        vu = cadre->title();
    else if (auto* l = fenetre.findChild<QLabel*>(controle)) {
        vu = l->text();
        // The window is not shown in this test, so isVisible() would be false for each label.
        // isHidden() tells whether the label itself was hidden, which matters for the second
        // number, a field that is not always displayed.
        QVERIFY(!l->isHidden());
    }
    QCOMPARE(vu, texte);
}

// Vehicles 30 and 45 picked, 45 active. Another workstation deletes vehicles
// (by their place in init(): 0 is 12, 2 is 7, 3 is 30, 4 is 45) or adds
// vehicle 1, which sorts first; the list read again, as after a tab's
// delete, keeps `choisis` picked and `actif` active (-1: none).
void TestListeVehicules::relectureGardeLesVehicules_data() {
    QTest::addColumn<QList<int>>("supprimes");
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<QList<int>>("choisis");
    QTest::addColumn<int>("actif");
    QTest::newRow("nothing changed") << QList<int>{} << false << QList<int>{3, 4} << 4;
    // The rows move here: 30 and 45 go from rows 2 and 3 to rows 1 and 2. A selection kept by row
    // number would end on 45 and 120 instead.
    QTest::newRow("7, before them, deleted") << QList<int>{2} << false << QList<int>{3, 4} << 4;
    QTest::newRow("vehicle 1 added first") << QList<int>{} << true << QList<int>{3, 4} << 4;
    QTest::newRow("30 deleted") << QList<int>{3} << false << QList<int>{4} << 4;
    // When the active vehicle is gone, the one still picked must become the active one.
    QTest::newRow("45, the active one, deleted") << QList<int>{4} << false << QList<int>{3} << 3;
}

void TestListeVehicules::relectureGardeLesVehicules() {
    QFETCH(QList<int>, supprimes);
    QFETCH(bool, ajout);
    QFETCH(QList<int>, choisis);
    QFETCH(int, actif);
    Frm_ListeVehicules fenetre(base_->contexte);
    fenetre.charger();
    SourceListe* source = fenetre.liste()->source();
    const int colonneCle = fenetre.liste()->definition().colonneCle();
    // Finds the present row of a vehicle through its key, so the test does not depend on the sort
    // order.
    const auto ligneDe = [&](int i) { return source->ligneDeValeur(colonneCle, cles_.at(i)); };
    fenetre.grille()->activerLigne(ligneDe(3));
    // A block of a single row adds 45 to the selection beside 30, and makes it the active row that
    // the data rows expect.
    fenetre.grille()->ajouterBloc(ligneDe(4), ligneDe(4));

    // A separate context with its own connection name, so these changes reach the database beside
    // the window's connection, as from another computer. The window learns of them only when it
    // reads its list again.
    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, base_->dossier.filePath("ROVANTIS.FDB")));
    for (int i : supprimes)
        ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM Vehicules WHERE veNoSeq = ?", {cles_.at(i)});
    if (ajout) AjouterVehicule(voisin, {{"veNumero", 1}, {"veFabricant", "Iveco"}, {"veModele", "Daily"}});
    FermerBaseDeTest(voisin);
    fenetre.ChargerSpread();

    // The keys are expected as texts and in grid order, so `choisis` must name 30 before 45.
    QVariantList attendus;
    for (int i : choisis)
        attendus << QString::number(cles_.at(i));
    QCOMPARE(fenetre.liste()->clesSelectionnees(), attendus);
    const int active = fenetre.grille()->ligneActive();
    // An empty text stands for "no active row" on both sides, so cleLigne() is not called with -1.
    QCOMPARE(active >= 0 ? fenetre.liste()->cleLigne(active) : QString(),
             actif >= 0 ? QString::number(cles_.at(actif)) : QString());
    // Shows that the list really was read again: five vehicles, less those deleted, plus the one
    // added, so 6 when vehicle 1 joins and 4 when one is deleted.
    QCOMPARE(numeros(fenetre).size(), 5 - supprimes.size() + (ajout ? 1 : 0));
}

// Expands to main(), which finds the tests through the class's meta-object. A test therefore runs
// because it is declared under `private slots`, and the one defined after this line runs like the
// others.
QTEST_MAIN(TestListeVehicules)
// A seven-digit vehicle number shows whole in its narrow column, also once
// the window has set its declared widths again and after a vehicle is added
// by another workstation and the list read again.
void TestListeVehicules::numeroEntier() {
    AjouterVehicule(base_->contexte, {{"veNumero", 7654321}, {"veFabricant", "Iveco"}});
    Frm_ListeVehicules fenetre(base_->contexte);
    fenetre.charger();
    fenetre.show();
    // Waits until the window is really on screen, so that the widths measured below are those of a
    // displayed grid.
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    GrilleListe* grille = fenetre.grille();
    // Measures the number in the grid's own font and adds 8 pixels for the margins, so the check
    // holds for any font or platform instead of a fixed width.
    auto entier = [&](const QString& numero) {
        return grille->columnWidth(0) >= grille->fontMetrics().horizontalAdvance(numero) + 8;
    };
    QVERIFY(entier("7654321"));
    fenetre.SpreadVisual(true);
    QVERIFY(entier("7654321"));
    // Nine digits instead of seven: a width computed once for the first number would be too
    // narrow, so reading the list again must fit the column anew.
    AjouterVehicule(base_->contexte, {{"veNumero", 987654321}, {"veFabricant", "Iveco"}});
    fenetre.RefreshRequete();
    QVERIFY(entier("987654321"));
}

#include "TestListeVehicules.moc"
