// A cost saved here while another workstation deletes what it refers to: the
// repair or oil change of a line, the line's part, the expense's vehicle.
// Deleted before the save, the save is refused and stores nothing (no line,
// no stock moved); deleted while the save holds it, the delete waits for the
// save's commit and then, run again, takes what was saved with it: no row is
// left pointing at nothing, and the part's stock is back.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Odometre.h"
#include "core/StockPieces.h"
#include "core/Systeme.h"
#include "costs/FenetreLignesFrais.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "costs/LignesFrais.h"
#include "masterdata/Frm_SelPiece.h"
#include "ui/EnTransaction.h"
#include "vehicles/SuppressionOnglets.h"
#include "vehicles/SuppressionVehicules.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

const QString parentSupprime = QStringLiteral(
    "L'enregistrement auquel celui-ci appartient n'existe plus : il a été supprimé depuis l'ouverture de "
    "cette fenêtre. Rien n'a été enregistré.");

QString fichierDe(const BaseVehicules& base) {
    return QDir(base.dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB"));
}

struct Donnees {
    int vehicule = 0;
    int piece = 0; // 10 in stock
    int reparation = 0;
};

Donnees Preparer(const Contexte& c) {
    for (const char* table : {"DetailPiecesVE", "DetailChHuile", "DetailReparation", "Pieces"})
        ExecuterSql(c.ConnexionDBase(), QString("DELETE FROM %1").arg(table));
    Donnees d;
    d.vehicule = AjouterVehicule(c, {{"veNumero", 505}});
    d.piece = Inserer(c, "Pieces",
                      {{"piNumero", "A-1"}, {"piDescription", "Filtre"}, {"piCout", 5}, {"piQteEnMain", 10}},
                      "piNoSeq");
    d.reparation =
        Inserer(c, "Reparations",
                {{"reNoVehicule", d.vehicule}, {"reDate", QDate(2024, 3, 1)}, {"reCout", 0}}, "reNoSeq");
    return d;
}

double Stock(const Contexte& c, int piece) {
    return Valeur(c, "SELECT piQteEnMain FROM Pieces WHERE piNoSeq = ?", {piece}).toDouble();
}

// Rows that name a record that is not there.
int Orphelins(const Contexte& c) {
    return Compter(c, "SELECT COUNT(*) FROM DetailReparation WHERE drNoReparation NOT IN "
                      "(SELECT reNoSeq FROM Reparations)") +
           Compter(
               c,
               "SELECT COUNT(*) FROM Reparations WHERE reNoVehicule NOT IN (SELECT veNoSeq FROM Vehicules)") +
           Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoVehicule NOT IN "
                      "(SELECT veNoSeq FROM Vehicules)");
}

// What the other workstation deletes, as its windows do.
void Supprimer(const Contexte& autre, const QString& quoi, const Donnees& d) {
    if (quoi == "repair")
        SupprimerEnregistrementsDansTransaction(autre, QStringLiteral("RE"), {d.reparation});
    else if (quoi == "vehicle")
        SupprimerVehicules(autre, {d.vehicule});
    else if (quoi == "part")
        ExecuterSql(autre.ConnexionDBase(), "DELETE FROM Pieces WHERE piNoSeq = ?", {d.piece});
}

// Whether a statement starting with `debut` is running on another attachment
// than `surveillant`'s: the delete waiting for the lock this test holds.
bool InstructionEnCours(const Contexte& surveillant, const QString& debut) {
    return Compter(surveillant,
                   "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                   "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                   "AND CAST(SUBSTRING(MON$SQL_TEXT FROM 1 FOR 60) AS VARCHAR(60)) STARTING WITH ?",
                   {debut}) > 0;
}

} // namespace

class TestReferencesSupprimees : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void ligneApresSuppressionAilleurs_data();
    void ligneApresSuppressionAilleurs();
    void suppressionPendantLEnregistrement_data();
    void suppressionPendantLEnregistrement();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestReferencesSupprimees::ligneApresSuppressionAilleurs_data() {
    QTest::addColumn<QString>("supprime"); // what the other workstation deletes
    QTest::addColumn<QString>("message");  // "" = saved
    QTest::newRow("the repair, with its lines") << "repair" << parentSupprime;
    QTest::newRow("the vehicle, with its repairs") << "vehicle" << parentSupprime;
    QTest::newRow("the part chosen") << "part"
                                     << "Pièce : l'enregistrement choisi ici n'existe plus : il a été "
                                        "supprimé depuis l'ouverture de cette "
                                        "fenêtre. Rien n'a été enregistré et vos saisies sont conservées.";
    QTest::newRow("nothing") << QString() << QString();
}

// The repair's lines window is open here, another workstation deletes, and a
// line of 1 part is then added here through the window's own dialog.
void TestReferencesSupprimees::ligneApresSuppressionAilleurs() {
    QFETCH(QString, supprime);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c);
    FenetreLignesFrais fenetre(c, LignesReparation(), d.reparation);
    fenetre.charger();

    PosteVoisin voisin(fichierDe(*base_));
    QVERIFY(voisin.ouvert);
    if (!supprime.isEmpty()) EnTransaction(voisin.contexte, [&] { Supprimer(voisin.contexte, supprime, d); });

    bool ouvert = false;
    fenetre.montrerDialogue = [&](FenetreAjoutModif& f) {
        f.show();
        ouvert = f.isVisible();
        auto& ligne = static_cast<DialogueLigneFrais&>(f);
        ligne.Txt_Qte()->setText("1");
        ligne.choisirType(FraisPiece);
        ligne.montrerSelection = [&](Frm_SelPiece&) {
            return std::optional<PieceChoisie>(PieceChoisie{d.piece, "A-1", "Filtre", 5.0});
        };
        ligne.Cmd_SelPiece_Click();
        ligne.Cmd_Enreg_Click();
    };
    fenetre.Cmd_Ajouter_Click();
    QVERIFY(ouvert);

    const bool refuse = !message.isEmpty();
    QCOMPARE(base_->textesMontres(), refuse ? QStringList{message} : QStringList{});
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailReparation"), refuse ? 0 : 1);
    if (supprime != "part") QCOMPARE(Stock(c, d.piece), refuse ? 10.0 : 9.0);
    QCOMPARE(Orphelins(c), 0);
}

void TestReferencesSupprimees::suppressionPendantLEnregistrement_data() {
    QTest::addColumn<QString>("enregistre"); // what this workstation saves
    QTest::addColumn<QString>("supprime");   // what the other one deletes meanwhile
    QTest::addColumn<QString>("attente");    // the start of the delete statement that waits
    QTest::newRow("a line of 1 part; its repair deleted") << "line"
                                                          << "repair"
                                                          << "DELETE FROM Reparations";
    QTest::newRow("a line of 1 part; the repair's vehicle deleted") << "line"
                                                                    << "vehicle"
                                                                    << "DELETE FROM Reparations";
    QTest::newRow("a repair with its reading; the vehicle deleted") << "repair"
                                                                    << "vehicle"
                                                                    << "DELETE FROM Vehicules";
}

// This workstation's save holds what it refers to; the other workstation's
// delete, in a thread of its own (a connection belongs to its thread), runs
// up to that record and waits there until the save commits, then is refused
// as a conflict and runs again, seeing what was saved.
void TestReferencesSupprimees::suppressionPendantLEnregistrement() {
    QFETCH(QString, enregistre);
    QFETCH(QString, supprime);
    QFETCH(QString, attente);
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c);
    PosteVoisin surveillant(fichierDe(*base_), QStringLiteral("Surveillant"));
    QVERIFY(surveillant.ouvert);

    std::atomic<bool> supprimeFini = false;
    bool supprimeReussi = false;
    QString erreurAutre;
    std::thread autre;
    bool attendait = false;
    bool termineAvantValidation = true;
    EnTransaction(c, [&] {
        const QSqlDatabase db = c.ConnexionDBase();
        if (enregistre == "line") {
            QVERIFY(TenirEnregistrement(db, "Reparations", "reNoSeq", d.reparation));
            QVERIFY(TenirEnregistrement(db, "Pieces", "piNoSeq", d.piece));
            LigneFrais ligne;
            ligne.piece = d.piece;
            ligne.quantite = 1;
            ligne.coutUnitaire = 5;
            QVERIFY(EcrireLigneFrais(db, LignesReparation(), d.reparation, 0, ligne) > 0);
        } else {
            QVERIFY(TenirEnregistrement(db, "Vehicules", "veNoSeq", d.vehicule));
            const int cle = InsererEtLireCle(db,
                                             "INSERT INTO Reparations (reNoVehicule, reDate, reCout) "
                                             "VALUES (?, '2024-03-02', 12)",
                                             {d.vehicule}, "reNoSeq");
            EcrireReleveProprietaire(c, {"RE", cle, d.vehicule, QDate(2024, 3, 2), 1500}, true);
        }
        if (autre.joinable()) return; // a second run does not start the delete again
        autre = std::thread([&, fichier = fichierDe(*base_)] {
            Contexte ca;
            ca.NomConnexion = QStringLiteral("AutrePoste");
            ca.CodeLangue = QStringLiteral("FRA");
            if (OuvrirBaseDeTest(ca, fichier)) {
                try {
                    EnTransaction(ca, [&] { Supprimer(ca, supprime, d); });
                    supprimeReussi = true;
                } catch (const ErreurSql& e) {
                    erreurAutre = e.erreur.text();
                }
            }
            FermerBaseDeTest(ca);
            supprimeFini = true;
        });
        // Until the delete is seen waiting on the held record, however long
        // its thread takes to get there; bounded only for a failure.
        for (int i = 0; i < 3000 && !attendait && !supprimeFini; ++i) {
            attendait = InstructionEnCours(surveillant.contexte, attente);
            if (!attendait) QTest::qWait(10);
        }
        termineAvantValidation = supprimeFini;
    });
    autre.join();
    QVERIFY2(attendait, qPrintable(QStringLiteral("the delete was never seen waiting for the held record") +
                                   (supprimeFini ? QStringLiteral("; it ended first: ") +
                                                       (supprimeReussi ? QStringLiteral("done") : erreurAutre)
                                                 : QString())));
    QVERIFY(!termineAvantValidation);
    QVERIFY2(supprimeReussi, qPrintable(erreurAutre));

    QCOMPARE(Orphelins(c), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailReparation"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Reparations"), 0);
    QCOMPARE(Stock(c, d.piece), 10.0);
}

QTEST_MAIN(TestReferencesSupprimees)
#include "TestReferencesSupprimees.moc"
