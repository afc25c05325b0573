// The list window on a real database, through the readings list declared on
// the framework: search boxes, header sort, the record counter, the delete
// over several blocks, rights, what the window shows when it opens, and the
// picked rows kept by their records when the list is read again.
#include "AireDeTravail.h"
#include "BaseDeTest.h"
#include "DonneesEssai.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleListeSql.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ReleveOdometre.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <utility>

namespace {

const QDate jour0(2024, 3, 1);

// A list window without a dialog, for the framework's own delete.
class ListeGenerique : public FenetreListe {
public:
    using FenetreListe::FenetreListe;

protected:
    std::unique_ptr<FenetreAjoutModif> creerDialogue(const EtatOuverture&) override { return nullptr; }
};

// The vehicle number of every grid row, in grid order ("" for a reading whose
// vehicle is gone).
QStringList numerosDeLaGrille(FenetreListe& f) {
    QStringList numeros;
    SourceListe* source = f.liste()->source();
    for (const QVariant& cle : ClesDeLaGrille(f.liste()))
        numeros << TexteCellule(source->valeur(source->ligneDeValeur(8, cle), 3));
    return numeros;
}

// The test database's file, for another workstation.
QString fichierDe(const Contexte& c) {
    return c.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB";
}

// The keys of the readings list in `ordre`, as the database gives them now.
QStringList clesEnBase(const Contexte& c, const QString& ordre) {
    QStringList cles;
    for (QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                                   "SELECT roNoSeq FROM ReleveOdometre LEFT JOIN Vehicules ON veNoSeq ="
                                   " roNoVehicule ORDER BY " +
                                       ordre);
         q.next();)
        cles << q.value(0).toString();
    return cles;
}

QStringList trie(QStringList l) {
    l.sort();
    return l;
}

// `nombre` readings over 40 days from 2024-01-01, of three vehicles and of a
// vehicle gone (NULL in the vehicle columns), in place of any other.
void AjouterLongueListe(Contexte& c, int nombre) {
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ReleveOdometre");
    const int premier = AjouterVehicule(c, {"41", "Iveco", "Daily", "2017"});
    AjouterVehicule(c, {"42", "Iveco", "Eurocargo", "2018"});
    AjouterVehicule(c, {"43", "Fiat", "Ducato", "2019"});
    ExecuterSql(
        c.ConnexionDBase(),
        "EXECUTE BLOCK (v INTEGER = ?, n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO"
        " BEGIN INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
        " VALUES (IIF(MOD(:i, 4) = 3, 999999, :v + MOD(:i, 4)),"
        " DATEADD(DAY, 39 - MOD(:i, 40), DATE '2024-01-01'), :i); i = i + 1; END END",
        {premier, nombre});
}

} // namespace

class TestListeReleves : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init();
    void cleanup();

    void recherche_data();
    void recherche();
    void rechercheAuxLimitesDesColonnes_data();
    void rechercheAuxLimitesDesColonnes();
    void triGardeApresRecherche();
    void compteur_data();
    void compteur();
    void comptageRequetesStructurees_data();
    void comptageRequetesStructurees();
    void comptageSansJointuresInutiles_data();
    void comptageSansJointuresInutiles();
    void suppressionTroisLignesEtUnBloc_data();
    void suppressionTroisLignesEtUnBloc();
    void suppressionEnUneTransaction();
    void avertissementsSansSelection();
    void droits_data();
    void droits();
    void ouverture_data();
    void ouverture();
    void groupesDeLUsager();
    void flecheEtRequeteRefusee();
    void toucheMaintenueFinieAilleurs_data();
    void toucheMaintenueFinieAilleurs();
    void lectureInterrompue_data();
    void lectureInterrompue();
    void listeLongueLueALaDemande();
    void relectureDUneListeVide();
    void relectureGardeLesEnregistrements_data();
    void relectureGardeLesEnregistrements();
    void relectureSansLireTouteLaListe();
    void grandsNombresEntiers();
    void toucheAvecCtrl_data();
    void toucheAvecCtrl();
    void retourALaFenetre_data();
    void retourALaFenetre();
    void relectureAuLoinDansUneLongueListe_data();
    void relectureAuLoinDansUneLongueListe();
    void pagesQuiSeRejoignent_data();
    void pagesQuiSeRejoignent();
    void toutesLesLignesChoisies_data();
    void toutesLesLignesChoisies();
    void suppressionDansUneLongueListe_data();
    void suppressionDansUneLongueListe();
    void retourSansEcriture_data();
    void retourSansEcriture();
    void pagesDUnTriSansIndex();
    void pagesLuesApresEcrituresAilleurs_data();
    void pagesLuesApresEcrituresAilleurs();
    void ligneCouranteApresRelecture_data();
    void ligneCouranteApresRelecture();
    void rechercheSelectiveOuLarge_data();
    void rechercheSelectiveOuLarge();
    void lecturesDUneRechercheSelective();
    void lectureSansIndexDuPlan_data();
    void lectureSansIndexDuPlan();
    void comptesLusAuRepos_data();
    void comptesLusAuRepos();

private:
    // Picks the readings of rows 2 and 3 (row 3 active), lets another
    // workstation run `changer` on its own connection, reads the list again
    // and gives the picked keys and the active one ("" for none).
    std::pair<QVariantList, QString> relireApres(Frm_ReleveOdometre& fenetre,
                                                 const std::function<void(const Contexte&)>& changer);

    BaseEssai* base_ = nullptr;
};

void TestListeReleves::init() {
    base_ = new BaseEssai;
    QVERIFY(base_->ouverte());
    const Contexte& c = base_->contexte;
    const QList<VehiculeEssai> vehicules{{"1", "Ford", "Transit", "2019"},
                                         {"12", "l'Atelier", "Cab from Lyon", "2020"},
                                         {"120", "50% Auto", "Kangoo", "2018"},
                                         {"7", "500 Motors", "A_B", "2021"},
                                         {"8", "Fiat", "AxB", "2022"}};
    int jour = 0;
    for (const VehiculeEssai& v : vehicules) {
        const int vehicule = AjouterVehicule(c, v);
        QVERIFY(vehicule != 0);
        QVERIFY(AjouterReleve(c, vehicule, jour0.addDays(jour++), 1000) != 0);
    }
    // Its vehicle is gone: NULL in every vehicle column.
    QVERIFY(AjouterReleve(c, 999999, jour0.addDays(jour), 500) != 0);
}

void TestListeReleves::cleanup() {
    delete base_;
}

void TestListeReleves::recherche_data() {
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("numeros");
    QTest::newRow("empty boxes list all, NULL included")
        << 1 << "" << QStringList{"", "1", "12", "120", "7", "8"};
    QTest::newRow("prefix in any case") << 1 << "f" << QStringList{"1", "8"};
    QTest::newRow("star inside") << 1 << "*o" << QStringList{"1", "120", "7"};
    QTest::newRow("star then prefix") << 1 << "*rd" << QStringList{"1"};
    QTest::newRow("exact number box") << 0 << "1" << QStringList{"1"};
    QTest::newRow("exact number box, 12 not 120") << 0 << "12" << QStringList{"12"};
    QTest::newRow("a quote") << 1 << "l'" << QStringList{"12"};
    QTest::newRow("a percent sign is any run") << 1 << "50%" << QStringList{"120", "7"};
    QTest::newRow("a percent sign first") << 1 << "%o" << QStringList{"1", "120", "7"};
    QTest::newRow("an underscore is any one character") << 2 << "A_B" << QStringList{"7", "8"};
    QTest::newRow("text holding from") << 2 << "cab from" << QStringList{"12"};
    QTest::newRow("text holding order by") << 2 << "x' order by veNumero --" << QStringList{};
    QTest::newRow("year box") << 3 << "202" << QStringList{"12", "7", "8"};
}

void TestListeReleves::recherche() {
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QStringList, numeros);
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    fenetre.liste()->boite(boite)->setText(texte); // every keystroke runs the query
    QCOMPARE(trie(numerosDeLaGrille(fenetre)), numeros);
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestListeReleves::rechercheAuxLimitesDesColonnes_data() {
    // Two vehicles beside those of init(): makes told apart only by their
    // sharp s, a model of its column's full length (100) in two-byte letters.
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("numeros");
    const QString e100(100, QChar(0xE9)); // é
    QTest::newRow("year of the column's length") << 3 << "2019" << QStringList{"1"};
    QTest::newRow("year longer than the column") << 3 << "20190" << QStringList{};
    QTest::newRow("model of the column's length, two-byte, other case")
        << 2 << e100.toUpper() << QStringList{"30"};
    QTest::newRow("model longer than the column") << 2 << e100 + "x" << QStringList{};
    QTest::newRow("sharp s, as stored") << 1 << "Straße" << QStringList{"30"};
    QTest::newRow("sharp s, any case") << 1 << "STRAßE" << QStringList{"30"};
    QTest::newRow("ss is not sharp s") << 1 << "strasse" << QStringList{"31"};
    QTest::newRow("number box, a letter no number holds") << 0 << QString(QChar(0xE9)) << QStringList{};
    QTest::newRow("number box, longer than any number") << 0 << "123456789012345678" << QStringList{};
    QTest::newRow("longer than any text column") << 1 << QString(9000, 'x') << QStringList{};
    QTest::newRow("longer than any text column, all stars")
        << 1 << QString(9000, '*') << QStringList{"1", "12", "120", "30", "31", "7", "8"};
}

void TestListeReleves::rechercheAuxLimitesDesColonnes() {
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QStringList, numeros);
    const Contexte& c = base_->contexte;
    AjouterReleve(c, AjouterVehicule(c, {"30", "Straße Bau", QString(100, QChar(0xE9)), "2023"}), jour0, 10);
    AjouterReleve(c, AjouterVehicule(c, {"31", "Strasse", "Kombi", "2023"}), jour0, 10);
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    fenetre.liste()->boite(boite)->setText(texte);
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(trie(numerosDeLaGrille(fenetre)), numeros);
}

void TestListeReleves::triGardeApresRecherche() {
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"1", "12", "120", "7", "8", ""})); // by date
    GrilleListe* grille = fenetre.grille();

    // Vehicle numbers are whole numbers, and sort as such.
    emit grille->enteteClique(0);
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"", "1", "7", "8", "12", "120"}));
    emit grille->enteteClique(0);
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"120", "12", "8", "7", "1", ""}));

    fenetre.liste()->boite(1)->setText("*o");
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"120", "7", "1"}));
    fenetre.liste()->boite(1)->clear();
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"120", "12", "8", "7", "1", ""}));

    emit grille->enteteClique(0); // third click: ascending again
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"", "1", "7", "8", "12", "120"}));
    emit grille->enteteClique(1); // the date column
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"1", "12", "120", "7", "8", ""}));
    emit grille->enteteClique(1);
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"", "8", "7", "120", "12", "1"}));
    emit grille->enteteClique(4); // a hidden column that does not sort
    QCOMPARE(numerosDeLaGrille(fenetre), (QStringList{"", "8", "7", "120", "12", "1"}));
}

void TestListeReleves::compteur_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("recherche");
    QTest::addColumn<int>("ligneActive");
    QTest::addColumn<QString>("texte");
    QTest::newRow("FRA") << "FRA"
                         << "" << 0 << "Enreg. 1 de 6";
    QTest::newRow("FRA, third row active") << "FRA"
                                           << "" << 2 << "Enreg. 3 de 6";
    QTest::newRow("FRA, filtered") << "FRA"
                                   << "f" << 0 << "Enreg. 1 de 2";
    QTest::newRow("ANG") << "ANG"
                         << "" << 0 << "Record 1 of 6";
    QTest::newRow("ESP") << "ESP"
                         << "" << 0 << "Registro 1 de 6";
    QTest::newRow("SER") << "SER"
                         << "" << 0 << "Podatak 1 od 6";
    QTest::newRow("ALB") << "ALB"
                         << "" << 0 << "Regjistrimi 1 dhe 6";
    QTest::newRow("VIE") << "VIE"
                         << "" << 0 << "Ho so xe 1 cua 6";
    QTest::newRow("FRA, none") << "FRA"
                               << "zzz" << 0 << "Aucun enreg. renvoyé";
    QTest::newRow("ANG, none") << "ANG"
                               << "zzz" << 0 << "No records";
    QTest::newRow("ESP, none") << "ESP"
                               << "zzz" << 0 << "Sin registros";
    QTest::newRow("SER, none") << "SER"
                               << "zzz" << 0 << "Ne postoje podaci";
    QTest::newRow("ALB, none") << "ALB"
                               << "zzz" << 0 << "Nuk ka regjistrime";
    QTest::newRow("VIE, none") << "VIE"
                               << "zzz" << 0 << "Khong co ho so xe nao";
    QTest::newRow("LA2 keeps the last text") << "LA2"
                                             << "zzz" << 0 << "avant";
}

void TestListeReleves::compteur() {
    QFETCH(QString, langue);
    QFETCH(QString, recherche);
    QFETCH(int, ligneActive);
    QFETCH(QString, texte);
    base_->contexte.CodeLangue = langue;
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    fenetre.liste()->compteur()->setText("avant");
    fenetre.liste()->boite(1)->setText(recherche);
    fenetre.grille()->activerLigne(ligneActive);
    fenetre.UpdateRecordCnt(0);
    QCOMPARE(fenetre.liste()->compteur()->text(), texte);
    QCOMPARE(fenetre.lTotalRecords(), recherche.isEmpty() ? 6 : recherche == "f" ? 2 : 0);
}

void TestListeReleves::comptageRequetesStructurees_data() {
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("groupement");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("total");
    QTest::newRow("grouped, one group of three") << QStringList{"roNoVehicule", "COUNT(*)"} << "roNoVehicule"
                                                 << "roOdometre > 1000" << 1;
    QTest::newRow("grouped, six groups") << QStringList{"roNoVehicule", "COUNT(*)"} << "roNoVehicule"
                                         << "" << 6;
    QTest::newRow("sub-query in the select list")
        << QStringList{"(SELECT COUNT(*) FROM Vehicules v WHERE v.veNoSeq = roNoVehicule) AS n", "roNoSeq"}
        << ""
        << "" << 8;
    QTest::newRow("sub-query in the condition")
        << QStringList{"roNoSeq"} << ""
        << "roNoVehicule IN (SELECT veNoSeq FROM Vehicules WHERE veFabricant LIKE 'F%')" << 4;
}

void TestListeReleves::comptageRequetesStructurees() {
    QFETCH(QStringList, selection);
    QFETCH(QString, groupement);
    QFETCH(QString, condition);
    QFETCH(int, total);
    const int ford = Compter(base_->contexte, "SELECT veNoSeq FROM Vehicules WHERE veNumero = '1'");
    AjouterReleve(base_->contexte, ford, jour0, 2000);
    AjouterReleve(base_->contexte, ford, jour0, 3000);
    ExecuterSql(base_->contexte.ConnexionDBase(),
                "UPDATE ReleveOdometre SET roOdometre = 1500 WHERE roOdometre = "
                "1000 AND roNoVehicule = ?",
                {ford});

    DefinitionListe d;
    d.nom = "Frm_ReleveOdometre";
    d.depuis = "ReleveOdometre";
    for (const QString& s : selection)
        d.colonnes << ColonneListe{.expression = s, .largeur = 5};
    d.groupement = groupement;
    QWidget parent;
    ListeDeclaree liste(base_->contexte, d, ListeDeclaree::Variante::Liee, &parent);
    if (!condition.isEmpty()) liste.conditionsFenetre = [&] { return QList<ConditionSql>{{condition, {}}}; };
    liste.RefreshRequete();
    QCOMPARE(liste.lTotalRecords(), total);
    QCOMPARE(liste.compteur()->text(), QString("Enreg. 1 de %1").arg(total));
}

void TestListeReleves::comptageSansJointuresInutiles_data() {
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("sansIndex"); // the index the count's plan names is missing
    QTest::newRow("no search: the vehicles are not joined, the orphan counts") << 1 << "" << 6 << false;
    QTest::newRow("make box: joined") << 1 << "f" << 2 << false;
    QTest::newRow("exact number box: joined") << 0 << "12" << 1 << false;
    QTest::newRow("a match on no row") << 2 << "zz" << 0 << false;
    QTest::newRow("make box, without the vehicle index") << 1 << "f" << 2 << true;
}

// The counter, which leaves out the vehicles when no box searches them, finds
// as many rows as the list shows and as a count over every join.
void TestListeReleves::comptageSansJointuresInutiles() {
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(int, total);
    QFETCH(bool, sansIndex);
    if (sansIndex) ExecuterSql(base_->contexte.ConnexionDBase(), "DROP INDEX IX_RELEVEODOMETRE_RONOVEHICULE");
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    fenetre.liste()->boite(boite)->setText(texte);
    QCOMPARE(fenetre.lTotalRecords(), total);

    RequeteSql toutJoint = fenetre.liste()->requeteEnCours();
    QVERIFY(!toutJoint.jointures.isEmpty());
    QSqlQuery lignes = ExecuterSql(base_->contexte.ConnexionDBase(), toutJoint.texte(), toutJoint.valeurs());
    int lues = 0;
    while (lignes.next())
        ++lues;
    QCOMPARE(lues, total);
    for (const JointureFacultative& j : toutJoint.jointures)
        toutJoint.depuis += " " + j.texte;
    toutJoint.jointures.clear();
    QCOMPARE(
        ValeurSql(base_->contexte.ConnexionDBase(), toutJoint.texteComptage(), toutJoint.valeurs()).toInt(),
        total);
}

void TestListeReleves::suppressionTroisLignesEtUnBloc_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QStringList>("montres");
    QTest::addColumn<int>("supprimes");
    const QString question = "Êtes-vous certain de vouloir supprimer les enregistrements sélectionnés?  ";
    QTest::newRow("Yes") << "FRA" << int(ReponseMessage::Oui) << QStringList{question} << 8;
    QTest::newRow("No") << "FRA" << int(ReponseMessage::Non) << QStringList{question} << 0;
    QTest::newRow("English, Yes") << "ANG" << int(ReponseMessage::Oui)
                                  << QStringList{"Do you really want to delete the selected record(s)?  "}
                                  << 8;
    QTest::newRow("LA2 asks nothing, deletes nothing")
        << "LA2" << int(ReponseMessage::Oui) << QStringList{} << 0;
}

void TestListeReleves::suppressionTroisLignesEtUnBloc() {
    QFETCH(QString, langue);
    QFETCH(int, reponse);
    QFETCH(QStringList, montres);
    QFETCH(int, supprimes);
    const Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {"30", "Iveco", "Daily", "2017"});
    for (int i = 0; i < 12; ++i)
        AjouterReleve(c, v, jour0.addDays(10 + i), 2000 + i);
    base_->contexte.CodeLangue = langue;
    base_->messages.repondre(ReponseMessage(reponse));

    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    const QVariantList avant = ClesDeLaGrille(fenetre.liste());
    QCOMPARE(avant.size(), 18);
    GrilleListe* grille = fenetre.grille();
    grille->activerLigne(1);
    grille->ajouterBloc(3, 3);
    grille->ajouterBloc(5, 5);
    grille->ajouterBloc(8, 12);
    QVariantList choisies;
    for (int ligne : {1, 3, 5, 8, 9, 10, 11, 12})
        choisies << avant.at(ligne);

    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(base_->textesMontres(), montres);
    if (!montres.isEmpty()) {
        QCOMPARE(base_->messages.montres.first().boutons, BoutonsMessage::OuiNon);
        QCOMPARE(base_->messages.montres.first().parDefaut, std::optional(ReponseMessage::Non));
    }
    const QVariantList apres = ClesDeLaGrille(fenetre.liste());
    QCOMPARE(apres.size(), 18 - supprimes);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"), 18 - supprimes);
    for (const QVariant& cle : choisies)
        QCOMPARE(apres.contains(cle), supprimes == 0);
    QCOMPARE(fenetre.lTotalRecords(), 18 - supprimes);
}

void TestListeReleves::suppressionEnUneTransaction() {
    // Each record's own row goes first, then the refused statement: the rows
    // already deleted must come back.
    DefinitionListe d = DefinitionReleveOdometre(base_->contexte);
    d.suppressionsLiees = {{"ReleveOdometre", "roNoSeq", ""}};
    d.table = "TableAbsente";
    ListeGenerique fenetre(base_->contexte, d);
    fenetre.charger();
    fenetre.grille()->activerLigne(0);
    fenetre.grille()->ajouterBloc(2, 4);
    base_->messages.repondre(ReponseMessage::Oui);

    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(Compter(base_->contexte, "SELECT COUNT(*) FROM ReleveOdometre"), 6);
    QCOMPARE(base_->messages.montres.size(), 2);
    const Message& echec = base_->messages.montres.at(1);
    QVERIFY(echec.texte.startsWith("La suppression a échoué : rien n'a été supprimé.\n"));
    QCOMPARE(echec.icone, IconeMessage::Erreur);
    QCOMPARE(echec.titre, QString("Erreur!"));
    QCOMPARE(fenetre.grille()->lignesSelectionnees(), (QList<int>{0, 2, 3, 4})); // the user can try again
}

void TestListeReleves::avertissementsSansSelection() {
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    int ouverts = 0;
    fenetre.montrerDialogue = [&](FenetreAjoutModif&) { ++ouverts; };
    fenetre.grille()->activerLigne(-1);

    fenetre.Cmd_Modifier_Click();
    fenetre.Cmd_Supprimer_Click();
    QCOMPARE(base_->textesMontres(),
             (QStringList{"Vous devez sélectionner une ligne.",
                          "Vous devez sélectionner une ou plusieurs lignes avant de pouvoir supprimer."}));
    QCOMPARE(base_->messages.montres.at(0).titre, QString("Attention"));
    QCOMPARE(base_->messages.montres.at(1).icone, IconeMessage::Avertissement);
    QCOMPARE(ouverts, 0);
    QCOMPARE(Compter(base_->contexte, "SELECT COUNT(*) FROM ReleveOdometre"), 6);

    // Add needs a vehicle first.
    ExecuterSql(base_->contexte.ConnexionDBase(), "DELETE FROM Vehicules");
    base_->contexte.CodeLangue = "ANG";
    fenetre.Cmd_Ajouter_Click();
    QCOMPARE(
        base_->textesMontres().last(),
        QString("There is actually no vehicle in the database.  You must create at least one vehicle before "
                "attempting to add an odometer reading!"));
    QCOMPARE(base_->messages.montres.last().titre, QString("Warning"));
    QCOMPARE(ouverts, 0);
}

void TestListeReleves::droits_data() {
    QTest::addColumn<bool>("securite");
    QTest::addColumn<QList<int>>("droits");  // create, edit, delete
    QTest::addColumn<QList<bool>>("actifs"); // Add, Modify, Delete
    QTest::newRow("user management off") << false << QList<int>{0, 0, 0} << QList<bool>{true, true, true};
    QTest::newRow("all granted") << true << QList<int>{1, 1, 1} << QList<bool>{true, true, true};
    QTest::newRow("no create") << true << QList<int>{0, 1, 1} << QList<bool>{false, true, true};
    QTest::newRow("no edit, no delete") << true << QList<int>{1, 0, 0} << QList<bool>{true, false, false};
}

void TestListeReleves::droits() {
    QFETCH(bool, securite);
    QFETCH(QList<int>, droits);
    QFETCH(QList<bool>, actifs);
    Contexte& c = base_->contexte;
    c.SecuriteActive = securite;
    c.NoUsagerCourant = Contexte::AdministrateurIntegre;
    c.DroitsUsager = {{"naCanCreateExpenses", droits.at(0)},
                      {"naCanEditExpenses", droits.at(1)},
                      {"naCanDeleteExpenses", droits.at(2)}};
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    QCOMPARE((QList<bool>{fenetre.Cmd_Ajouter()->isEnabled(), fenetre.Cmd_Modifier()->isEnabled(),
                          fenetre.Cmd_Supprimer()->isEnabled()}),
             actifs);

    // A disabled command does nothing, whichever way it is reached.
    int ouverts = 0;
    fenetre.montrerDialogue = [&](FenetreAjoutModif&) { ++ouverts; };
    fenetre.grille()->activerLigne(0);
    QTest::keyClick(fenetre.grille(), Qt::Key_Delete);
    fenetre.Cmd_Modifier_Click();
    QCOMPARE(base_->messages.montres.size(), actifs.at(2) ? 1 : 0);
    QCOMPARE(ouverts, actifs.at(1) ? 1 : 0);
}

void TestListeReleves::ouverture_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("opt06");
    QTest::addColumn<QStringList>("textes"); // caption, headers 1 to 3, Add button, a label
    QTest::newRow("FRA") << "FRA" << false
                         << QStringList{"Relevés d'odomètre", "Véhicule", "Date",
                                        "Odomètre",           "Ajouter",  "Numéro véhicule :"};
    QTest::newRow("ANG, OPT06") << "ANG" << true
                                << QStringList{"Odometer reading", "Vehicle", "Date",
                                               "Odometer",         "Add",     "Vehicle number :"};
    QTest::newRow("LA2 keeps the design texts")
        << "LA2" << false
        << QStringList{"Relevés d'odomètre", "Véhicule", "Date", "Odomètre", "Ajouter", "Numéro véhicule :"};
}

void TestListeReleves::ouverture() {
    QFETCH(QString, langue);
    QFETCH(bool, opt06);
    QFETCH(QStringList, textes);
    base_->contexte.CodeLangue = langue;
    if (opt06) base_->contexte.Indicateurs.fixer("OPT06", true);
    QMdiArea zone;
    zone.resize(1200, 900);
    auto* fenetre = new Frm_ReleveOdometre(base_->contexte);
    QMdiSubWindow* cadre = zone.addSubWindow(fenetre);
    cadre->move(300, 200);
    zone.show();
    cadre->show();
    QVERIFY(QTest::qWaitForWindowExposed(&zone));

    QCOMPARE(cadre->pos(), QPoint(0, 0));
    QAbstractItemModel* modele = fenetre->liste()->source()->modele();
    QCOMPARE((QStringList{fenetre->windowTitle(), modele->headerData(0, Qt::Horizontal).toString(),
                          modele->headerData(1, Qt::Horizontal).toString(),
                          modele->headerData(2, Qt::Horizontal).toString(), fenetre->Cmd_Ajouter()->text(),
                          fenetre->findChild<QLabel*>("Lbl_RechNumero")->text()}),
             textes);
    QList<bool> cachees;
    for (int c = 0; c < 9; ++c)
        cachees << fenetre->grille()->isColumnHidden(c);
    QCOMPARE(cachees, (QList<bool>{false, false, false, true, true, true, true, true, true}));
    QCOMPARE(fenetre->liste()->boite(4)->isVisibleTo(fenetre), opt06);
    QCOMPARE(fenetre->liste()->boite(3)->isVisibleTo(fenetre), true);
    QVERIFY(fenetre->grille()->columnWidth(0) > 2 * fenetre->grille()->columnWidth(1));
    const QModelIndex odometre = modele->index(0, 2);
    QCOMPARE(modele->data(odometre, Qt::ToolTipRole).toString(), QString("1 000 km"));
    QVERIFY(Qt::Alignment(modele->data(odometre, Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
}

void TestListeReleves::listeLongueLueALaDemande() {
    ExecuterSql(
        base_->contexte.ConnexionDBase(),
        "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 3000) DO BEGIN"
        " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (999999, '01.01.2024', :i);"
        " i = i + 1; END END");
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    QCOMPARE(fenetre.lTotalRecords(), 3006);
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. 1 de 3006"));
    QVERIFY(static_cast<ModeleListeSql*>(fenetre.liste()->source())->lignesLues() < 1000);
    QCOMPARE(ClesDeLaGrille(fenetre.liste()).size(), 3006);
}

void TestListeReleves::groupesDeLUsager() {
    // User 905 sees group 940 only, which holds vehicles 1 and 120.
    Contexte& c = base_->contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    ExecuterSql(db, "INSERT INTO Usagers (usNoSeq, usUserName, usAccesGroupes) VALUES (905, 'marc', 0)");
    ExecuterSql(db, "INSERT INTO GroupeVehicules (gvNoSeq, gvCode) VALUES (940, 'NORD')");
    ExecuterSql(db, "INSERT INTO UsagersGroupes (ugNoGroupe, ugNoUsager) VALUES (940, 905)");
    ExecuterSql(db, "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule)"
                    " SELECT 940, veNoSeq FROM Vehicules WHERE veNumero IN (1, 120)");
    c.SecuriteActive = true;
    c.NoUsagerCourant = 905;
    c.DroitsUsager = {{"naCanCreateExpenses", 1}, {"naCanEditExpenses", 1}, {"naCanDeleteExpenses", 1}};

    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    QCOMPARE(trie(numerosDeLaGrille(fenetre)), (QStringList{"1", "120"}));
    QCOMPARE(fenetre.lTotalRecords(), 2);    // the group condition alone needs the vehicles
    fenetre.liste()->boite(1)->setText("f"); // Ford and Fiat, but Fiat is not in the group
    QCOMPARE(numerosDeLaGrille(fenetre), QStringList{"1"});
    QCOMPARE(fenetre.lTotalRecords(), 1);

    Frm_ReleveOdometreAjoutModif dialogue(c, {2, "", "", {}}, 0);
    QStringList offerts;
    for (int i = 0; i < dialogue.Cmb_Vehicule()->count(); ++i)
        offerts << dialogue.Cmb_Vehicule()->itemText(i);
    QCOMPARE(offerts, (QStringList{"1 - Ford - Transit - 2019", "120 - 50% Auto - Kangoo - 2018"}));
}

void TestListeReleves::toucheMaintenueFinieAilleurs_data() {
    QTest::addColumn<QString>("fin"); // what ends the held key
    QTest::newRow("released in the search box") << "relache";
    QTest::newRow("focus gone, never released") << "focus";
    QTest::newRow("a click in the grid") << "clic";
    QTest::newRow("another key") << "touche";
}

void TestListeReleves::toucheMaintenueFinieAilleurs() {
    // Down held in the grid repeats; however the hold ends, the record the
    // counter names (and the window shows) is the grid's current row, and
    // every click after it moves both.
    QFETCH(QString, fin);
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    GrilleListe* grille = fenetre.grille();
    QLabel* compteur = fenetre.liste()->compteur();
    grille->setFocus();
    grille->activerLigne(0);
    const auto appuyer = [&](Qt::Key touche, bool repetee) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier, QString(), repetee);
        QApplication::sendEvent(grille, &e);
    };
    appuyer(Qt::Key_Down, false);
    for (int i = 0; i < 2; ++i)
        appuyer(Qt::Key_Down, true);
    QCOMPARE(grille->ligneActive(), 3);
    QVERIFY(grille->enRepetition());

    QLineEdit* recherche = fenetre.liste()->boite(0);
    const auto cliquer = [&](int ligne) {
        const QRect rang = grille->visualRect(grille->model()->index(ligne, 0));
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, Qt::NoModifier, rang.center());
    };
    if (fin == "relache" || fin == "focus") {
        recherche->setFocus();
        QTRY_VERIFY(recherche->hasFocus());
        if (fin == "relache") {
            QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), false);
            QApplication::sendEvent(recherche, &relache);
        }
        QCOMPARE(compteur->text(), QString("Enreg. 4 de 6"));
    } else if (fin == "clic") {
        cliquer(1);
        QCOMPARE(compteur->text(), QString("Enreg. 2 de 6"));
    } else {
        appuyer(Qt::Key_Up, false);
        QCOMPARE(compteur->text(), QString("Enreg. 3 de 6"));
    }
    QVERIFY(!grille->enRepetition());
    cliquer(2);
    QCOMPARE(grille->ligneActive(), 2);
    QCOMPARE(compteur->text(), QString("Enreg. 3 de 6"));
    cliquer(1);
    QCOMPARE(compteur->text(), QString("Enreg. 2 de 6"));
}

void TestListeReleves::flecheEtRequeteRefusee() {
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. 1 de 6"));
    QTest::keyClick(fenetre.grille(), Qt::Key_Down);
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. 2 de 6"));

    // A list whose query the database refuses says so and shows no row, and
    // its counter no "no records" the database never gave.
    DefinitionListe d = DefinitionReleveOdometre(base_->contexte);
    d.colonnes.first().expression = "roColonneAbsente";
    ListeGenerique cassee(base_->contexte, d);
    cassee.charger();
    QCOMPARE(cassee.liste()->source()->modele()->rowCount(), 0);
    QCOMPARE(cassee.liste()->compteur()->text(), QString());
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY(base_->messages.montres.first().texte.startsWith("La liste n'a pas pu être lue.\n"));
}

void TestListeReleves::lectureInterrompue_data() {
    QTest::addColumn<bool>("liee");
    QTest::addColumn<int>("fautive"); // the reading whose row the database cannot give
    QTest::addColumn<int>("lignes");  // rows the grid keeps
    QTest::addColumn<QString>("compteur");
    // The bound grid reads pages of 256 rows, the first at once, the others
    // as it scrolls; the counter counts the rows it keeps, and says nothing
    // of a list that could not be read at all.
    QTest::newRow("bound, in the first rows") << true << 10 << 0 << "";
    QTest::newRow("bound, while scrolling") << true << 290 << 256 << "Enreg. 1 de 256";
    QTest::newRow("code-filled, in the first rows") << false << 10 << 0 << "";
    QTest::newRow("code-filled, past the first rows") << false << 290 << 0 << "";
}

void TestListeReleves::lectureInterrompue() {
    QFETCH(bool, liee);
    QFETCH(int, fautive);
    QFETCH(int, lignes);
    QFETCH(QString, compteur);
    const Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {"40", "Iveco", "Daily", "2017"});
    for (int i = 0; i < 300; ++i)
        AjouterReleve(c, v, jour0.addDays(10 + i), 2000 + i);
    // A column the database works out row by row, and cannot for one reading:
    // a real error raised while the rows are fetched, not when the query runs.
    DefinitionListe d = DefinitionReleveOdometre(c);
    d.colonnes[1].expression =
        QString("CAST(IIF(roOdometre = %1, 'x', '1') AS INTEGER) AS Controle").arg(2000 + fautive);
    ListeGenerique fenetre(base_->contexte, d,
                           liee ? ListeGenerique::Variante::Liee : ListeGenerique::Variante::Code);
    fenetre.charger();
    fenetre.lTotalRecords(); // counted, as once the first rows are on screen
    QAbstractItemModel* modele = fenetre.liste()->source()->modele();
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne)
        modele->data(modele->index(ligne, 0)); // the grid scrolling to the end
    QCoreApplication::processEvents();         // a scroll's error is told once the scroll is done
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY2(base_->messages.montres.first().texte.startsWith("La liste n'a pas pu être lue.\n"),
             qPrintable(base_->messages.montres.first().texte));
    QCOMPARE(base_->messages.montres.first().icone, IconeMessage::Erreur);
    QCOMPARE(modele->rowCount(), lignes);
    QCOMPARE(fenetre.liste()->compteur()->text(), compteur);
}

std::pair<QVariantList, QString>
TestListeReleves::relireApres(Frm_ReleveOdometre& fenetre,
                              const std::function<void(const Contexte&)>& changer) {
    GrilleListe* grille = fenetre.grille();
    grille->activerLigne(2);
    grille->ajouterBloc(3, 3);
    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    if (OuvrirBaseDeTest(voisin, base_->contexte.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB")) {
        changer(voisin);
        FermerBaseDeTest(voisin);
    } else {
        qWarning("the other workstation could not connect");
    }
    fenetre.liste()->relire();
    const int active = grille->ligneActive();
    return {fenetre.liste()->clesSelectionnees(),
            active >= 0 ? fenetre.liste()->cleLigne(active) : QString()};
}

// The rows are the readings of init() by date; rows 2 and 3 are picked, row
// 3 active. `supprimes` are the rows another workstation deletes, `ajout`
// whether it adds a reading dated before them all; `choisis` and `actif`
// the rows of init() picked and active once the list is read again (-1: none).
void TestListeReleves::relectureGardeLesEnregistrements_data() {
    QTest::addColumn<QList<int>>("supprimes");
    QTest::addColumn<bool>("ajout");
    QTest::addColumn<QList<int>>("choisis");
    QTest::addColumn<int>("actif");
    QTest::newRow("nothing changed") << QList<int>{} << false << QList<int>{2, 3} << 3;
    QTest::newRow("a row before them deleted") << QList<int>{0} << false << QList<int>{2, 3} << 3;
    QTest::newRow("a row added before them") << QList<int>{} << true << QList<int>{2, 3} << 3;
    QTest::newRow("one added, one deleted") << QList<int>{1} << true << QList<int>{2, 3} << 3;
    QTest::newRow("the picked one deleted") << QList<int>{2} << false << QList<int>{3} << 3;
    QTest::newRow("the active one deleted") << QList<int>{3} << false << QList<int>{2} << 2;
    // None left: the row now in the active one's place, as after a Delete.
    QTest::newRow("both deleted") << QList<int>{2, 3} << false << QList<int>{5} << 5;
}

// A list read empty (its rows all gone) and read again once rows are back
// makes its first row current, as a query does.
void TestListeReleves::relectureDUneListeVide() {
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    const int vehicule = Compter(base_->contexte, "SELECT MIN(veNoSeq) FROM Vehicules");
    ExecuterSql(base_->contexte.ConnexionDBase(), "DELETE FROM ReleveOdometre");
    fenetre.liste()->relire(true);
    QCOMPARE(fenetre.grille()->ligneActive(), -1);
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Aucun enreg. renvoyé"));
    AjouterReleve(base_->contexte, vehicule, jour0, 900);
    fenetre.liste()->relire(true);
    QCOMPARE(fenetre.grille()->ligneActive(), 0);
    QCOMPARE(fenetre.grille()->lignesSelectionnees(), QList<int>{0});
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. 1 de 1"));
}

void TestListeReleves::relectureGardeLesEnregistrements() {
    QFETCH(QList<int>, supprimes);
    QFETCH(bool, ajout);
    QFETCH(QList<int>, choisis);
    QFETCH(int, actif);
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    const QVariantList cles = ClesDeLaGrille(fenetre.liste());
    QCOMPARE(cles.size(), 6);
    const int vehicule = Compter(base_->contexte, "SELECT MIN(veNoSeq) FROM Vehicules");

    const auto [selection, active] = relireApres(fenetre, [&](const Contexte& voisin) {
        for (int ligne : supprimes)
            ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?",
                        {cles.at(ligne)});
        if (ajout) AjouterReleve(voisin, vehicule, jour0, 900);
    });
    QVariantList attendus;
    for (int ligne : choisis)
        attendus << cles.at(ligne).toString();
    QCOMPARE(selection, attendus);
    QCOMPARE(active, actif >= 0 ? cles.at(actif).toString() : QString());
    // The list itself shows what the other workstation did.
    const int lignes = 6 - int(supprimes.size()) + (ajout ? 1 : 0);
    QCOMPARE(ClesDeLaGrille(fenetre.liste()).size(), lignes);
    // The counter counts the rows shown, with a current row or without one.
    const int ligneActive = fenetre.grille()->ligneActive();
    QCOMPARE(fenetre.liste()->compteur()->text(),
             QString("Enreg. %1 de %2")
                 .arg(ligneActive >= 0 ? QString::number(ligneActive + 1) : QString("-"))
                 .arg(lignes));
}

// A picked reading deleted elsewhere is not sought through every row of a
// long list: the grid still holds only the rows it had read.
void TestListeReleves::relectureSansLireTouteLaListe() {
    ExecuterSql(
        base_->contexte.ConnexionDBase(),
        "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 3000) DO BEGIN"
        " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (999999, '01.01.2025', :i);"
        " i = i + 1; END END");
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.charger();
    auto* modele = static_cast<ModeleListeSql*>(fenetre.liste()->source());
    QVERIFY(modele->lignesLues() < 1000);
    const QString garde = fenetre.liste()->cleLigne(3);
    const QString supprime = fenetre.liste()->cleLigne(2);
    const auto [selection, active] = relireApres(fenetre, [&](const Contexte& voisin) {
        ExecuterSql(voisin.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?", {supprime});
    });
    QCOMPARE(selection, QVariantList{garde});
    QCOMPARE(active, garde);
    QVERIFY(modele->lignesLues() < 1000);
}

// Ctrl with a moving key picks the row it lands on, as the key alone does:
// Modify opens the record the detail and the counter show. Rows of init()
// by date; row 1 is clicked first.
void TestListeReleves::toucheAvecCtrl_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("ligne");
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << 5;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << 2;
}

void TestListeReleves::toucheAvecCtrl() {
    QFETCH(int, touche);
    QFETCH(int, ligne);
    Frm_ReleveOdometre fenetre(base_->contexte);
    QString ouvert;
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) { ouvert = d.etat().NoRef; };
    fenetre.resize(1000, 600);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    GrilleListe* grille = fenetre.grille();
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                      grille->visualRect(grille->model()->index(1, 1)).center());
    QTest::keyClick(grille, Qt::Key(touche), Qt::ControlModifier);
    QCOMPARE(grille->ligneActive(), ligne);
    QCOMPARE(grille->lignesSelectionnees(), QList<int>{ligne});
    QCOMPARE(fenetre.liste()->compteur()->text(), QString("Enreg. %1 de 6").arg(ligne + 1));
    fenetre.Cmd_Modifier_Click();
    QCOMPARE(ouvert, fenetre.liste()->cleLigne(ligne));
}

// A number is never cut in its column: the page read widens it.
void TestListeReleves::grandsNombresEntiers() {
    AjouterReleve(base_->contexte, Compter(base_->contexte, "SELECT MIN(veNoSeq) FROM Vehicules"), jour0,
                  1234567);
    Frm_ReleveOdometre fenetre(base_->contexte);
    fenetre.resize(1000, 600);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    const QAbstractItemModel* modele = fenetre.liste()->source()->modele();
    int large = 0;
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne)
        large = qMax(large, fenetre.grille()->fontMetrics().horizontalAdvance(
                                modele->data(modele->index(ligne, 2)).toString()));
    QVERIFY(large > 0);
    QVERIFY2(fenetre.grille()->columnWidth(2) >= large,
             qPrintable(QString("%1 < %2").arg(fenetre.grille()->columnWidth(2)).arg(large)));
}

// The rows are the readings of init() by date, row 3 current. Something
// changes them while another window of the work area is active: another
// workstation (`voisin`) or this one, on its own connection. Coming back reads
// the list again: `lignes` rows, the reading of row `actif` of init() current
// (-1: none), the counter counting the rows shown, and `odometre` the
// current row's reading as the grid shows it.
void TestListeReleves::retourALaFenetre_data() {
    QTest::addColumn<bool>("voisin");
    QTest::addColumn<QString>("changement");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("actif");
    QTest::addColumn<QString>("compteur");
    QTest::addColumn<QString>("odometre");
    QTest::newRow("nothing changed") << true << "" << 6 << 3 << "Enreg. 4 de 6"
                                     << "1 000 km";
    QTest::newRow("another workstation deletes a row above")
        << true << "supprimer 0" << 5 << 3 << "Enreg. 3 de 5"
        << "1 000 km";
    // The row now in its place is current, as after a Delete.
    QTest::newRow("another workstation deletes the current row")
        << true << "supprimer 3" << 5 << 4 << "Enreg. 4 de 5"
        << "1 000 km";
    QTest::newRow("another workstation adds a row above") << true << "ajouter" << 7 << 3 << "Enreg. 5 de 7"
                                                          << "1 000 km";
    QTest::newRow("another workstation changes the current row")
        << true << "modifier 3" << 6 << 3 << "Enreg. 4 de 6"
        << "4 321 km";
    QTest::newRow("another workstation reads distances in miles")
        << true << "unites" << 6 << 3 << "Enreg. 4 de 6"
        << "1 000 mi";
    QTest::newRow("this workstation deletes a row above")
        << false << "supprimer 1" << 5 << 3 << "Enreg. 3 de 5"
        << "1 000 km";
    QTest::newRow("this workstation changes the current row")
        << false << "modifier 3" << 6 << 3 << "Enreg. 4 de 6"
        << "4 321 km";
}

void TestListeReleves::retourALaFenetre() {
    QFETCH(bool, voisin);
    QFETCH(QString, changement);
    QFETCH(int, lignes);
    QFETCH(int, actif);
    QFETCH(QString, compteur);
    QFETCH(QString, odometre);
    auto* fenetre = new Frm_ReleveOdometre(base_->contexte);
    AireDeTravail aire(fenetre);
    QVERIFY(aire.montrer());
    const QVariantList cles = ClesDeLaGrille(fenetre->liste());
    QCOMPARE(cles.size(), 6);
    fenetre->grille()->activerLigne(3);
    aire.quitter();

    Contexte poste;
    poste.NomConnexion = voisin ? QStringLiteral("PosteVoisin") : QStringLiteral("AutreFenetre");
    QVERIFY(OuvrirBaseDeTest(poste, base_->contexte.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB"));
    const QStringList mots = changement.split(' ');
    const QVariant cle = mots.size() > 1 ? cles.at(mots.at(1).toInt()) : QVariant();
    if (mots.first() == "supprimer")
        ExecuterSql(poste.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?", {cle});
    else if (mots.first() == "modifier")
        ExecuterSql(poste.ConnexionDBase(), "UPDATE ReleveOdometre SET roOdometre = 4321 WHERE roNoSeq = ?",
                    {cle});
    else if (mots.first() == "ajouter")
        AjouterReleve(poste, Compter(base_->contexte, "SELECT MIN(veNoSeq) FROM Vehicules"), jour0, 900);
    else if (mots.first() == "unites")
        ExecuterSql(poste.ConnexionDBase(), "UPDATE ReglesCompil SET rcUniteDist = 'mi'");
    FermerBaseDeTest(poste);

    aire.revenir();
    QCOMPARE(fenetre->liste()->source()->modele()->rowCount(), lignes);
    QCOMPARE(ClesDeLaGrille(fenetre->liste()).size(), lignes);
    QCOMPARE(fenetre->liste()->compteur()->text(), compteur);
    const int active = fenetre->grille()->ligneActive();
    QCOMPARE(active >= 0 ? fenetre->liste()->cleLigne(active) : QString(),
             actif >= 0 ? cles.at(actif).toString() : QString());
    const QAbstractItemModel* modele = fenetre->liste()->source()->modele();
    QCOMPARE(active >= 0 ? modele->data(modele->index(active, 2)).toString() : QString(), odometre);
}

// A list longer than a page, read again around a record far down: the
// record stays current wherever it now stands, the rows around it are those
// of the database in the list's order (rows of equal value by key), and no
// page above it is read. The readings are 1000 over 40 days of four vehicles
// (one of them deleted, so NULL in the vehicle columns); `supprimes` readings
// at the top of the list are deleted elsewhere first. `clics` on header
// `colonne` set the order, which `ordre` writes for the check; `recherche`
// types into the make box.
void TestListeReleves::relectureAuLoinDansUneLongueListe_data() {
    QTest::addColumn<int>("supprimes");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("clics");
    QTest::addColumn<QString>("ordre");
    QTest::addColumn<QString>("recherche");
    const QString date = "roDate, roNoSeq";
    const QString dateInverse = "roDate DESC, roNoSeq DESC";
    QTest::newRow("by date") << 0 << 1 << 0 << date << "";
    QTest::newRow("by date, a row of the first page deleted") << 1 << 1 << 0 << date << "";
    QTest::newRow("by date, a whole page and more deleted") << 300 << 1 << 0 << date << "";
    QTest::newRow("by date descending") << 0 << 1 << 1 << dateInverse << "";
    QTest::newRow("by date descending, rows deleted") << 30 << 1 << 1 << dateInverse << "";
    QTest::newRow("by vehicle, NULLs first") << 10 << 0 << 1 << "veNumero, roNoSeq"
                                             << "";
    QTest::newRow("by vehicle descending, NULLs last") << 10 << 0 << 2 << "veNumero DESC, roNoSeq DESC"
                                                       << "";
    QTest::newRow("by date, a make searched") << 5 << 1 << 0 << date << "Iv";
}

void TestListeReleves::relectureAuLoinDansUneLongueListe() {
    QFETCH(int, supprimes);
    QFETCH(int, colonne);
    QFETCH(int, clics);
    QFETCH(QString, ordre);
    QFETCH(QString, recherche);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, 1000);
    const QString depuis = "FROM ReleveOdometre LEFT JOIN Vehicules ON veNoSeq = roNoVehicule" +
                           QString(recherche.isEmpty() ? "" : " WHERE UPPER(veFabricant) LIKE 'IV%'");
    const int total = Compter(c, "SELECT COUNT(*) " + depuis);
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    fenetre.liste()->boite(1)->setText(recherche);
    for (int i = 0; i < clics; ++i)
        fenetre.liste()->trier(colonne);
    auto* modele = static_cast<ModeleListeSql*>(fenetre.liste()->source());
    QCOMPARE(fenetre.lTotalRecords(), total);
    QCOMPARE(modele->rowCount(), total);
    const int avant = total * 9 / 10;
    fenetre.grille()->activerLigne(avant);
    const QString cle = fenetre.liste()->cleLigne(avant);

    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, c.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB"));
    ExecuterSql(voisin.ConnexionDBase(),
                "DELETE FROM ReleveOdometre WHERE roNoSeq IN (SELECT FIRST (?) roNoSeq " + depuis +
                    (recherche.isEmpty() ? " WHERE" : " AND") + " roNoSeq <> ? ORDER BY " + ordre + ")",
                {supprimes, cle});
    FermerBaseDeTest(voisin);
    fenetre.liste()->relire(true);

    QCOMPARE(modele->rowCount(), total - supprimes);
    const int active = fenetre.grille()->ligneActive();
    QCOMPARE(active, avant - supprimes);
    QCOMPARE(fenetre.liste()->cleLigne(active), cle);
    QCOMPARE(fenetre.liste()->compteur()->text(),
             QString("Enreg. %1 de %2").arg(active + 1).arg(total - supprimes));
    QVERIFY(modele->lignesLues() <= 2 * ModeleListeSql::LignesParPage);
    // The rows around it, as the database orders them.
    QSqlQuery q =
        ExecuterSql(c.ConnexionDBase(), "SELECT roNoSeq " + depuis + " ORDER BY " + ordre + " ROWS ? TO ?",
                    {active - 20 + 1, active + 20 + 1});
    for (int ligne = active - 20; q.next(); ++ligne)
        QCOMPARE(fenetre.liste()->cleLigne(ligne), q.value(0).toString());
}

// Rows read a page at a time while the user scrolls: another workstation
// deletes or adds rows between two pages, and the page read next still meets
// the one on screen where it did (no row twice, none skipped), scrolling down
// from the first page or up from a page read far down.
void TestListeReleves::pagesQuiSeRejoignent_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("clics");
    QTest::addColumn<QString>("ordre");
    QTest::addColumn<bool>("versLeHaut");
    QTest::addColumn<QString>("changement");
    const QString date = "roDate, roNoSeq";
    const QString dateInverse = "roDate DESC, roNoSeq DESC";
    const QString vehicule = "veNumero, roNoSeq";
    QTest::newRow("by date, down, rows deleted above") << 1 << 0 << date << false << "supprimer";
    QTest::newRow("by date, down, rows added above") << 1 << 0 << date << false << "ajouter 2024-01-01";
    QTest::newRow("by date, up, rows deleted above") << 1 << 0 << date << true << "supprimer";
    QTest::newRow("by date descending, down, rows added above")
        << 1 << 1 << dateInverse << false << "ajouter 2024-02-09";
    QTest::newRow("by date descending, up, rows deleted above")
        << 1 << 1 << dateInverse << true << "supprimer";
    QTest::newRow("by vehicle, NULLs first, down, rows deleted above")
        << 0 << 1 << vehicule << false << "supprimer";
    QTest::newRow("by vehicle, up, rows deleted above") << 0 << 1 << vehicule << true << "supprimer";
    QTest::newRow("by vehicle, down, rows added above")
        << 0 << 1 << vehicule << false << "ajouter 2024-01-01";
}

void TestListeReleves::pagesQuiSeRejoignent() {
    QFETCH(int, colonne);
    QFETCH(int, clics);
    QFETCH(QString, ordre);
    QFETCH(bool, versLeHaut);
    QFETCH(QString, changement);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, 600);
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    for (int i = 0; i < clics; ++i)
        fenetre.liste()->trier(colonne);
    QCOMPARE(fenetre.lTotalRecords(), 600);
    QCOMPARE(fenetre.liste()->source()->modele()->rowCount(), 600);
    // The page on screen: the first one, or the third one reached directly.
    const int page = ModeleListeSql::LignesParPage;
    if (versLeHaut) fenetre.grille()->activerLigne(590);
    const int bord = versLeHaut ? 2 * page : page - 1;
    const QString cleBord = fenetre.liste()->cleLigne(bord);

    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, c.ConfigPosteCourant.CheminDBase + "/ROVANTIS.FDB"));
    const QString depuis = "FROM ReleveOdometre LEFT JOIN Vehicules ON veNoSeq = roNoVehicule";
    if (changement == "supprimer")
        ExecuterSql(voisin.ConnexionDBase(),
                    "DELETE FROM ReleveOdometre WHERE roNoSeq IN (SELECT roNoSeq " + depuis + " ORDER BY " +
                        ordre + " ROWS ? TO ?)",
                    {versLeHaut ? 301 : 1, versLeHaut ? 305 : 5});
    else
        for (int i = 0; i < 5; ++i)
            ExecuterSql(voisin.ConnexionDBase(),
                        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (999999, ?, 1)",
                        {QDate::fromString(changement.section(' ', 1), Qt::ISODate)});
    FermerBaseDeTest(voisin);

    QStringList cles;
    for (QSqlQuery q = ExecuterSql(c.ConnexionDBase(), "SELECT roNoSeq " + depuis + " ORDER BY " + ordre);
         q.next();)
        cles << q.value(0).toString();
    const int ici = int(cles.indexOf(cleBord));
    QVERIFY(ici >= 10 && ici + 10 < cles.size());
    // The rows next to the page on screen, as the database orders them now.
    const int pas = versLeHaut ? -1 : 1;
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(fenetre.liste()->cleLigne(bord + pas * i), cles.at(ici + pas * i));
}

// Every row of a long list picked (Ctrl+A), then the list read again: after
// nothing was written, after another workstation deleted or added rows, in
// the default order and sorted by vehicle (a joined table). The whole list
// stays picked, the current record stays current (or the next one, when it
// is gone), and no statement binds a value per picked row (the engine takes
// at most 32767): the long cases have more rows than that.
void TestListeReleves::toutesLesLignesChoisies_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("clics"); // on the vehicle header
    QTest::addColumn<QString>("changement");
    const int long_ = 33000;
    QTest::newRow("by date, nothing written") << long_ << 0 << "";
    QTest::newRow("by date, rows deleted elsewhere") << long_ << 0 << "supprimer";
    QTest::newRow("by date, a row added elsewhere") << 600 << 0 << "ajouter";
    QTest::newRow("by date, the current row deleted elsewhere") << 600 << 0 << "supprimer courante";
    QTest::newRow("by vehicle, rows deleted elsewhere") << long_ << 1 << "supprimer";
    QTest::newRow("by vehicle, a row added elsewhere") << 600 << 1 << "ajouter";
}

void TestListeReleves::toutesLesLignesChoisies() {
    QFETCH(int, lignes);
    QFETCH(int, clics);
    QFETCH(QString, changement);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, lignes);
    const QString ordre = clics > 0 ? "veNumero, roNoSeq" : "roDate, roNoSeq";
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    for (int i = 0; i < clics; ++i)
        fenetre.liste()->trier(0);
    QCOMPARE(fenetre.lTotalRecords(), lignes);
    GrilleListe* grille = fenetre.grille();
    const int courante = lignes * 3 / 4;
    grille->activerLigne(courante);
    grille->selectAll();
    const QStringList avant = clesEnBase(c, ordre);
    const QString cleCourante = avant.at(courante);
    QCOMPARE(fenetre.liste()->cleLigne(courante), cleCourante);

    {
        PosteVoisin voisin(fichierDe(c));
        QVERIFY(voisin.ouvert);
        if (changement == "supprimer")
            ExecuterSql(voisin.contexte.ConnexionDBase(),
                        "DELETE FROM ReleveOdometre WHERE roNoSeq IN (?, ?, ?)",
                        {avant.at(10), avant.at(lignes / 2), avant.at(lignes - 1)});
        else if (changement == "supprimer courante")
            ExecuterSql(voisin.contexte.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?",
                        {cleCourante});
        else if (changement == "ajouter")
            AjouterReleve(voisin.contexte, Compter(c, "SELECT MIN(veNoSeq) FROM Vehicules"), jour0, 900);
    }
    QSignalSpy relue(fenetre.liste()->source()->modele(), &QAbstractItemModel::modelReset);
    fenetre.liste()->relire(true);

    QVERIFY2(base_->messages.montres.isEmpty(), qPrintable(base_->textesMontres().join('\n')));
    QCOMPARE(relue.size(), changement.isEmpty() ? 0 : 1);
    const QStringList apres = clesEnBase(c, ordre);
    QCOMPARE(fenetre.lTotalRecords(), int(apres.size()));
    QCOMPARE(grille->blocsSelectionnes(), (QList<GrilleListe::Bloc>{{0, int(apres.size()) - 1}}));
    const int active = grille->ligneActive();
    if (changement == "supprimer courante") {
        // The nearest picked record below it becomes current.
        QCOMPARE(fenetre.liste()->cleLigne(active), avant.at(courante + 1));
    } else {
        QCOMPARE(fenetre.liste()->cleLigne(active), cleCourante);
        QCOMPARE(active, int(apres.indexOf(cleCourante)));
    }
    QCOMPARE(fenetre.liste()->compteur()->text(),
             QString("Enreg. %1 de %2").arg(active + 1).arg(apres.size()));
}

// Delete in a list longer than a page: the row at the place of the active
// row less one (the row above it, as in a short list), or the last row when
// that place is past the end, is current, on screen and counted. `choisies`:
// the first and last rows picked; `active` the active row among them.
void TestListeReleves::suppressionDansUneLongueListe_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("premiere");
    QTest::addColumn<int>("derniere");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("courante"); // the current row after the delete
    QTest::newRow("the first row") << 600 << 0 << 0 << 0 << 0;
    QTest::newRow("a row in the middle") << 600 << 300 << 300 << 300 << 299;
    QTest::newRow("the first row of the second page") << 600 << 256 << 256 << 256 << 255;
    QTest::newRow("the last row") << 600 << 599 << 599 << 599 << 598;
    QTest::newRow("a block across a page, the last one active") << 1000 << 100 << 399 << 399 << 398;
    QTest::newRow("a block across a page, the first one active") << 1000 << 100 << 399 << 100 << 99;
    QTest::newRow("a block down to the last row") << 600 << 200 << 599 << 599 << 199;
    QTest::newRow("256 rows, the last one") << 256 << 255 << 255 << 255 << 254;
    QTest::newRow("257 rows, the last one") << 257 << 256 << 256 << 256 << 255;
    QTest::newRow("257 rows, the one before") << 257 << 255 << 255 << 255 << 254;
}

void TestListeReleves::suppressionDansUneLongueListe() {
    QFETCH(int, lignes);
    QFETCH(int, premiere);
    QFETCH(int, derniere);
    QFETCH(int, active);
    QFETCH(int, courante);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, lignes);
    const QString ordre = "roDate, roNoSeq";
    auto* fenetre = new Frm_ReleveOdometre(c);
    AireDeTravail aire(fenetre);
    QVERIFY(aire.montrer());
    QCOMPARE(fenetre->lTotalRecords(), lignes);
    GrilleListe* grille = fenetre->grille();
    // Picked as the user picks them: a click, then a Shift+click.
    const int autre = active == premiere ? derniere : premiere;
    grille->activerLigne(autre);
    grille->ajouterBloc(premiere, derniere);
    grille->selectionModel()->setCurrentIndex(grille->model()->index(active, 0),
                                              QItemSelectionModel::NoUpdate);
    QCOMPARE(grille->ligneActive(), active);
    QStringList restantes = clesEnBase(c, ordre);
    restantes.remove(premiere, derniere - premiere + 1);

    base_->messages.repondre(ReponseMessage::Oui);
    fenetre->Cmd_Supprimer_Click();
    QCoreApplication::processEvents();

    QCOMPARE(clesEnBase(c, ordre), restantes);
    QCOMPARE(fenetre->lTotalRecords(), int(restantes.size()));
    QCOMPARE(grille->ligneActive(), courante);
    QCOMPARE(grille->lignesSelectionnees(), QList<int>{courante});
    QCOMPARE(fenetre->liste()->cleLigne(courante), restantes.at(courante));
    QCOMPARE(fenetre->liste()->compteur()->text(),
             QString("Enreg. %1 de %2").arg(courante + 1).arg(restantes.size()));
    const QRect rangee = grille->visualRect(grille->model()->index(courante, 0));
    QVERIFY(grille->viewport()->rect().contains(rangee.center()));
    // Modify acts on it.
    QString ouvert;
    fenetre->montrerDialogue = [&](FenetreAjoutModif&) { ouvert = fenetre->NoRef; };
    fenetre->Cmd_Modifier_Click();
    QCOMPARE(ouvert, restantes.at(courante));
}

// Coming back to the window reads the list again only when the database was
// written to since it was read, by this workstation or another; a write
// undone changes nothing, and one committed after the list was read by a
// transaction begun before shows all the same. Sorted by date, and by
// vehicle (the keys of the whole list in memory).
void TestListeReleves::retourSansEcriture_data() {
    QTest::addColumn<int>("clics"); // on the vehicle header
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("relue");
    for (int clics : {0, 1}) {
        const QByteArray ordre = clics ? "by vehicle, " : "by date, ";
        QTest::newRow(ordre + "nothing written") << clics << "" << false;
        QTest::newRow(ordre + "a change undone elsewhere") << clics << "annuler" << false;
        QTest::newRow(ordre + "a change committed elsewhere") << clics << "valider" << true;
        QTest::newRow(ordre + "a change committed elsewhere after the list was read")
            << clics << "valider apres" << true;
        QTest::newRow(ordre + "a change made here") << clics << "ici" << true;
    }
}

void TestListeReleves::retourSansEcriture() {
    QFETCH(int, clics);
    QFETCH(QString, changement);
    QFETCH(bool, relue);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, 600);
    PosteVoisin voisin(fichierDe(c));
    QVERIFY(voisin.ouvert);
    QSqlDatabase autre = voisin.contexte.ConnexionDBase();
    auto* fenetre = new Frm_ReleveOdometre(c);
    AireDeTravail aire(fenetre);
    QVERIFY(aire.montrer());
    for (int i = 0; i < clics; ++i)
        fenetre->liste()->trier(0);
    fenetre->grille()->activerLigne(400);
    const QString cle = fenetre->liste()->cleLigne(400);
    const QAbstractItemModel* modele = fenetre->liste()->source()->modele();
    const QString odometre = modele->data(modele->index(400, 2)).toString();
    const QString changer = "UPDATE ReleveOdometre SET roOdometre = 4321 WHERE roNoSeq = " + cle;
    const bool avantLecture = changement == "valider apres";
    if (avantLecture) {
        // Begun and written before the list is read again, committed after.
        QVERIFY(autre.transaction());
        ExecuterSql(autre, changer);
        fenetre->liste()->RefreshRequete(cle.toInt());
        QVERIFY(autre.commit());
    }
    aire.quitter();
    if (changement == "valider") {
        ExecuterSql(autre, changer);
    } else if (changement == "annuler") {
        QVERIFY(autre.transaction());
        ExecuterSql(autre, changer);
        QVERIFY(autre.rollback());
    } else if (changement == "ici") {
        ExecuterSql(c.ConnexionDBase(), changer);
    }
    QSignalSpy lue(fenetre->liste()->source()->modele(), &QAbstractItemModel::modelReset);
    aire.revenir();

    QCOMPARE(lue.size(), relue ? 1 : 0);
    const int active = fenetre->grille()->ligneActive();
    QCOMPARE(fenetre->liste()->cleLigne(active), cle);
    QCOMPARE(modele->data(modele->index(active, 2)).toString(), relue ? QString("4 321 km") : odometre);
    QCOMPARE(fenetre->liste()->compteur()->text(), QString("Enreg. %1 de 600").arg(active + 1));
}

// Sorted by a column of a joined table, which no index orders, the list's
// keys are read once and its pages by their keys: paging never sorts the
// table again (the engine's own count of the rows its connection read from
// the tables, not through an index).
void TestListeReleves::pagesDUnTriSansIndex() {
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, 2000);
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    auto* modele = static_cast<ModeleListeSql*>(fenetre.liste()->source());
    QVERIFY(!modele->clesEnMemoire());
    fenetre.liste()->trier(0);
    QVERIFY(modele->clesEnMemoire());
    const auto lus = [&] {
        return Compter(c, "SELECT r.MON$RECORD_SEQ_READS FROM MON$ATTACHMENTS a JOIN MON$RECORD_STATS r"
                          " ON r.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    };
    // What paging reads from the tables, sorted by vehicle then by date.
    const auto paginer = [&] {
        const int avant = lus();
        for (int ligne = 0; ligne < 2000; ligne += 100)
            modele->modele()->data(modele->modele()->index(ligne, 0));
        return lus() - avant;
    };
    const int parVehicule = paginer();
    fenetre.liste()->trier(1);
    QVERIFY(!modele->clesEnMemoire());
    const int parDate = paginer();
    // Each of the eight pages sorting the readings again would read 16,000.
    QVERIFY2(parVehicule - parDate < 2000, qPrintable(QString("%1 %2").arg(parVehicule).arg(parDate)));
    fenetre.liste()->trier(0);
    const QStringList enBase = clesEnBase(c, "veNumero, roNoSeq");
    for (int ligne : {0, 255, 256, 1000, 1999})
        QCOMPARE(fenetre.liste()->cleLigne(ligne), enBase.at(ligne));
}

void TestListeReleves::pagesLuesApresEcrituresAilleurs_data() {
    QTest::addColumn<int>("clics");
    QTest::addColumn<QString>("ordre");
    QTest::addColumn<QString>("action");
    const QString date = "roDate, roNoSeq";
    const QString vehicule = "veNumero, roNoSeq";
    QTest::newRow("by date, Ctrl+End") << 0 << date << "fin";
    QTest::newRow("by date, paging down") << 0 << date << "pages";
    QTest::newRow("by vehicle (keys in memory), Ctrl+End") << 1 << vehicule << "fin";
    QTest::newRow("by vehicle (keys in memory), paging down") << 1 << vehicule << "pages";
}

// Another workstation adds 5 readings, deletes 3 shown on the page read, and
// commits; without leaving the window the user goes to the end, or pages
// down. The list is counted anew: every row the database's, none missing or
// left over, the counter the database's, the user on the last row after
// Ctrl+End, on the record he stood on after paging.
void TestListeReleves::pagesLuesApresEcrituresAilleurs() {
    QFETCH(int, clics);
    QFETCH(QString, ordre);
    QFETCH(QString, action);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, 3000);
    Frm_ReleveOdometre fenetre(c);
    fenetre.resize(1000, 600);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    for (int i = 0; i < clics; ++i)
        fenetre.liste()->trier(0);
    QCoreApplication::processEvents();
    QCOMPARE(fenetre.lTotalRecords(), 3000);
    GrilleListe* grille = fenetre.grille();
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                      grille->visualRect(grille->model()->index(1, 1)).center());
    const QString debout = fenetre.liste()->cleLigne(1);
    const QStringList supprimees{fenetre.liste()->cleLigne(2), fenetre.liste()->cleLigne(3),
                                 fenetre.liste()->cleLigne(5)};
    {
        PosteVoisin voisin(fichierDe(c));
        QVERIFY(voisin.ouvert);
        for (int i = 0; i < 5; ++i)
            ExecuterSql(voisin.contexte.ConnexionDBase(),
                        "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (999999, ?, 7)",
                        {QDate(2024, 1, 1).addDays(i * 9)});
        ExecuterSql(voisin.contexte.ConnexionDBase(),
                    "DELETE FROM ReleveOdometre WHERE roNoSeq IN (" + supprimees.join(',') + ")");
    }
    const QStringList enBase = clesEnBase(c, ordre);
    QCOMPARE(enBase.size(), 3002);

    if (action == "fin") {
        QTest::keyClick(grille, Qt::Key_End, Qt::ControlModifier);
    } else {
        QAbstractItemModel* modele = grille->model();
        for (int ligne = 256; ligne < 3000; ligne += 256)
            modele->data(modele->index(ligne, 1));
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(grille->model()->rowCount(), enBase.size());
    QCOMPARE(fenetre.lTotalRecords(), int(enBase.size()));
    QStringList grilleCles;
    for (const QVariant& cle : ClesDeLaGrille(fenetre.liste()))
        grilleCles << cle.toString();
    QCOMPARE(grilleCles, enBase);
    const int active = grille->ligneActive();
    if (action == "fin")
        QCOMPARE(active, int(enBase.size()) - 1);
    else
        QCOMPARE(fenetre.liste()->cleLigne(active), debout);
    QCOMPARE(fenetre.liste()->compteur()->text(),
             QString("Enreg. %1 de %2").arg(active + 1).arg(enBase.size()));
    QVERIFY(base_->messages.montres.isEmpty());
}

void TestListeReleves::ligneCouranteApresRelecture_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("the record stood on deleted elsewhere") << "supprime";
    QTest::newRow("the last record stood on deleted elsewhere") << "dernier";
}

// After any reading of the list a row is current and picked: the record the
// user stood on, or the row now in its place; Modify opens it.
void TestListeReleves::ligneCouranteApresRelecture() {
    QFETCH(QString, cas);
    Contexte& c = base_->contexte;
    Frm_ReleveOdometre fenetre(c);
    QString ouvert;
    fenetre.montrerDialogue = [&](FenetreAjoutModif& d) { ouvert = d.etat().NoRef; };
    fenetre.charger();
    const int total = fenetre.lTotalRecords();
    const int ligne = cas == "dernier" ? total - 1 : 2;
    fenetre.grille()->activerLigne(ligne);
    {
        PosteVoisin voisin(fichierDe(c));
        QVERIFY(voisin.ouvert);
        ExecuterSql(voisin.contexte.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?",
                    {fenetre.liste()->cleLigne(ligne)});
    }
    fenetre.liste()->relire(true);
    const int attendue = cas == "supprime" ? ligne : total - 2;
    QCOMPARE(fenetre.grille()->ligneActive(), attendue);
    QCOMPARE(fenetre.grille()->lignesSelectionnees(), QList<int>{attendue});
    QCOMPARE(fenetre.liste()->compteur()->text(),
             QString("Enreg. %1 de %2").arg(attendue + 1).arg(fenetre.lTotalRecords()));
    fenetre.Cmd_Modifier_Click();
    QCOMPARE(ouvert, fenetre.liste()->cleLigne(attendue));
    QVERIFY(base_->messages.montres.isEmpty());
}

void TestListeReleves::rechercheSelectiveOuLarge_data() {
    // Boxes 0 to 3 (number, make, model, year), the header clicks made
    // after, the condition and order that give the same rows, and whether
    // the search leaves few enough rows to be read from the vehicles first.
    QTest::addColumn<QStringList>("boites");
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("ordre");
    QTest::addColumn<bool>("selective");
    QTest::newRow("exact number") << QStringList{"42", "", "", ""} << QList<int>{} << "veNumero = '42'"
                                  << "roDate, roNoSeq" << true;
    QTest::newRow("make prefix, any case")
        << QStringList{"", "iv", "", ""} << QList<int>{} << "veFabricant = 'Iveco'"
        << "roDate, roNoSeq" << true;
    QTest::newRow("star inside the model")
        << QStringList{"", "", "*cargo", ""} << QList<int>{} << "veModele = 'Eurocargo'"
        << "roDate, roNoSeq" << true;
    QTest::newRow("two boxes together")
        << QStringList{"", "iveco", "", "2017"} << QList<int>{} << "veNumero = '41'"
        << "roDate, roNoSeq" << true;
    QTest::newRow("two boxes that exclude each other")
        << QStringList{"43", "iveco", "", ""} << QList<int>{} << "1 = 0"
        << "roDate, roNoSeq" << true;
    QTest::newRow("every vehicle, the orphan left out")
        << QStringList{"", "*", "", ""} << QList<int>{} << "veNoSeq IS NOT NULL"
        << "roDate, roNoSeq" << false;
    QTest::newRow("make prefix, by vehicle descending")
        << QStringList{"", "iv", "", ""} << QList<int>{0, 0} << "veFabricant = 'Iveco'"
        << "veNumero DESC, roNoSeq DESC" << true;
    QTest::newRow("exact number, by date descending")
        << QStringList{"42", "", "", ""} << QList<int>{1} << "veNumero = '42'"
        << "roDate DESC, roNoSeq DESC" << true;
    // A prefix is compared as typed, a number as its text.
    QTest::newRow("year, whole") << QStringList{"", "", "", "2018"} << QList<int>{} << "veNumero = '42'"
                                 << "roDate, roNoSeq" << true;
    QTest::newRow("year prefix, many rows")
        << QStringList{"", "", "", "201"} << QList<int>{} << "veNoSeq IS NOT NULL"
        << "roDate, roNoSeq" << false;
    QTest::newRow("an underscore is any one character")
        << QStringList{"", "", "eurocarg_", ""} << QList<int>{} << "veModele = 'Eurocargo'"
        << "roDate, roNoSeq" << true;
    QTest::newRow("every vehicle, by vehicle")
        << QStringList{"", "*", "", ""} << QList<int>{0} << "veNoSeq IS NOT NULL"
        << "veNumero, roNoSeq" << false;
}

// A search finds the same rows in the same order whether it leaves few rows
// (read from the vehicles first, sorted) or many (read along the date), and
// whether the list has read its counts by vehicle (left alone a moment) or
// not.
void TestListeReleves::rechercheSelectiveOuLarge() {
    QFETCH(QStringList, boites);
    QFETCH(QList<int>, clics);
    QFETCH(QString, condition);
    QFETCH(QString, ordre);
    QFETCH(bool, selective);
    Contexte& c = base_->contexte;
    // 2,000 readings of each of the three vehicles and of a vehicle gone.
    AjouterLongueListe(c, 8000);
    const auto attendues = [&] {
        QVariantList cles;
        for (QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                                       "SELECT roNoSeq FROM ReleveOdometre LEFT JOIN Vehicules ON veNoSeq ="
                                       " roNoVehicule WHERE " +
                                           condition + " ORDER BY " + ordre);
             q.next();)
            cles << q.value(0).toInt();
        return cles;
    };
    for (const bool comptes : {false, true}) {
        Frm_ReleveOdometre fenetre(c);
        fenetre.charger();
        if (comptes) fenetre.liste()->preparerComptes();
        for (int clic : std::as_const(clics))
            fenetre.liste()->trier(clic);
        for (int i = 0; i < boites.size(); ++i)
            fenetre.liste()->boite(i)->setText(boites.at(i));
        // With the counts by vehicle, a search that keeps a quarter of the
        // list is walked along the date rather than sorted.
        if (!comptes) QCOMPARE(fenetre.liste()->requeteEnCours().filtreSelectif, selective);
        QCOMPARE(fenetre.lTotalRecords(), attendues().size());
        QCOMPARE(ClesDeLaGrille(fenetre.liste()), attendues());
        QCOMPARE(base_->textesMontres(), QStringList());
        // Another workstation adds and deletes readings, and the Fiat
        // becomes a Eurocargo: the rows and counts read before, kept or not,
        // are no longer the database's.
        {
            PosteVoisin voisin(fichierDe(c));
            QVERIFY(voisin.ouvert);
            const QSqlDatabase autre = voisin.contexte.ConnexionDBase();
            ExecuterSql(
                autre, "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                       " SELECT veNoSeq, DATE '2024-01-15', 5 FROM Vehicules WHERE veNumero IN ('41', '42')");
            ExecuterSql(autre,
                        "DELETE FROM ReleveOdometre WHERE roNoSeq IN (SELECT FIRST 3 roNoSeq FROM"
                        " ReleveOdometre JOIN Vehicules ON veNoSeq = roNoVehicule WHERE veNumero = '43')");
            ExecuterSql(autre, "UPDATE Vehicules SET veModele = 'Eurocargo' WHERE veNumero = '43'");
        }
        fenetre.liste()->RefreshRequete();
        QCOMPARE(fenetre.lTotalRecords(), attendues().size());
        QCOMPARE(ClesDeLaGrille(fenetre.liste()), attendues());
    }
}

// A long list left alone a moment reads its counts by vehicle, which count
// the searches typed after; a short one does not.
void TestListeReleves::comptesLusAuRepos_data() {
    QTest::addColumn<int>("releves");
    QTest::addColumn<bool>("lus");
    QTest::newRow("8,000 readings") << 8000 << true;
    QTest::newRow("400 readings") << 400 << false;
}

void TestListeReleves::comptesLusAuRepos() {
    QFETCH(int, releves);
    QFETCH(bool, lus);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, releves);
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    auto* modele = dynamic_cast<ModeleListeSql*>(fenetre.liste()->source());
    QVERIFY(modele);
    const RequeteSql r = fenetre.liste()->requeteEnCours().sansRecherchesPropres();
    const auto gardes = [&] { return modele->compteParGroupes(r, c.ConnexionDBase(), false); };
    QVERIFY(!gardes());
    if (lus) {
        QTRY_VERIFY_WITH_TIMEOUT(gardes().has_value(), 10 * ListeDeclaree::DelaiPreparationComptes);
        QCOMPARE(*gardes(), qint64(fenetre.lTotalRecords()));
    } else {
        QTest::qWait(3 * ListeDeclaree::DelaiPreparationComptes);
        QVERIFY(!gardes());
    }
}

// A database without an index the selective reading's plan names (the
// vehicle numbers', or the readings' vehicle column) still lists the
// search's rows, read along the date, and says nothing.
void TestListeReleves::lectureSansIndexDuPlan_data() {
    QTest::addColumn<QString>("index");
    QTest::newRow("the vehicle numbers' index") << "IX_VENUMERO_MAJ";
    QTest::newRow("the readings' vehicle index") << "IX_RELEVEODOMETRE_RONOVEHICULE";
}

void TestListeReleves::lectureSansIndexDuPlan() {
    QFETCH(QString, index);
    Contexte& c = base_->contexte;
    AjouterLongueListe(c, 8000);
    // A vehicle of few readings: read from the vehicles and sorted.
    const int v = AjouterVehicule(c, {"44", "Volvo", "FH", "2020"});
    ExecuterSql(c.ConnexionDBase(),
                "EXECUTE BLOCK (v INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 30) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                " VALUES (:v, DATEADD(DAY, :i, DATE '2024-01-01'), :i); i = i + 1; END END",
                {v});
    ExecuterSql(c.ConnexionDBase(), "DROP INDEX " + index);
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    fenetre.liste()->preparerComptes();
    fenetre.liste()->boite(0)->setText("44");
    QCOMPARE(fenetre.liste()->requeteEnCours().filtreSelectif, false);
    QVariantList attendues;
    for (QSqlQuery q = ExecuterSql(c.ConnexionDBase(), "SELECT roNoSeq FROM ReleveOdometre JOIN Vehicules ON"
                                                       " veNoSeq = roNoVehicule WHERE veNumero = '44'"
                                                       " ORDER BY roDate, roNoSeq");
         q.next();)
        attendues << q.value(0).toInt();
    QVERIFY(!attendues.isEmpty());
    QCOMPARE(fenetre.lTotalRecords(), attendues.size());
    QCOMPARE(ClesDeLaGrille(fenetre.liste()), attendues);
    QCOMPARE(base_->textesMontres(), QStringList());
}

// A vehicle number typed in a list of many vehicles reads that vehicle's
// readings, not every reading with its vehicle looked up (the engine's own
// count of the records it read).
void TestListeReleves::lecturesDUneRechercheSelective() {
    Contexte& c = base_->contexte;
    ExecuterSql(
        c.ConnexionDBase(),
        "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 100) DO BEGIN"
        " INSERT INTO Vehicules (veNumero, veFabricant) VALUES (1000 + :i, 'Iveco'); i = i + 1; END END");
    ExecuterSql(c.ConnexionDBase(),
                "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5000) DO BEGIN"
                " INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre)"
                " SELECT veNoSeq, DATEADD(DAY, :i, DATE '2020-01-01'), :i FROM Vehicules"
                " WHERE veNumero = CAST(1000 + MOD(:i, 100) AS VARCHAR(10)); i = i + 1; END END");
    Frm_ReleveOdometre fenetre(c);
    fenetre.charger();
    const auto lus = [&] {
        return Compter(c, "SELECT SUM(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS) FROM MON$ATTACHMENTS a"
                          " JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID"
                          " JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID"
                          " WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"
                          " AND t.MON$TABLE_NAME IN ('RELEVEODOMETRE', 'VEHICULES')");
    };
    const int avant = lus();
    fenetre.liste()->boite(0)->setText("1042");
    QCOMPARE(fenetre.lTotalRecords(), 50);
    const int lues = lus() - avant;
    // The vehicles, and that vehicle's 50 readings a few times over; walking
    // the dates would read the 5,000 readings and look up their vehicles.
    QVERIFY2(lues < 1500, qPrintable(QString::number(lues)));
}

QTEST_MAIN(TestListeReleves)
#include "TestListeReleves.moc"
