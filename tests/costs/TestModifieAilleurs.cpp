// A record open in a dialog here while another workstation changes or deletes
// it: the dialog's save writes nothing over that change, says why, and keeps
// what was typed. The other workstation is a second connection to the same
// file (the embedded engine shares it between the connections of a process);
// one that must commit while this save runs works in a thread of its own, as
// a connection belongs to the thread that opened it.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>
#include <memory>
#include <semaphore>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString modifieFRA = QStringLiteral(
    "Un autre poste a modifié le même enregistrement depuis l'ouverture de cette fenêtre : rien "
    "n'a été enregistré et vos saisies sont conservées. Fermez la fenêtre et rouvrez "
    "l'enregistrement pour voir sa modification.");
const QString modifieANG = QStringLiteral(
    "Another workstation changed the same record after this window opened: nothing was saved, "
    "and what you typed is kept. Close the window and open the record again to see its change.");
const QString supprimeFRA = QStringLiteral(
    "Un autre poste a supprimé cet enregistrement depuis l'ouverture de cette fenêtre : rien n'a "
    "été enregistré et vos saisies sont conservées.");
const QString supprimeANG = QStringLiteral(
    "Another workstation deleted this record after this window opened: nothing was saved, and what you "
    "typed is kept.");

QString fichierDe(const BaseVehicules& base) {
    return QDir(base.dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB"));
}

// One record of each kind the cases open, and the dialog that modifies it
// with one box typed into.
struct Dossier {
    QString table;
    QString cle;        // key column
    QString saisie;     // column of the box typed into
    QString texteAvant; // what that column holds
    QString tape;       // what is typed
    int enregistrement = 0;
    std::unique_ptr<FenetreAjoutModif> dialogue;
    QWidget* boite = nullptr;

    QString texteBoite() const {
        if (auto* l = qobject_cast<QLineEdit*>(boite)) return l->text();
        return static_cast<QPlainTextEdit*>(boite)->toPlainText();
    }
};

Dossier ouvrir(Contexte& c, const QString& genre) {
    Dossier d;
    const int v =
        AjouterVehicule(c, {{"veNumero", 100}, {"veModele", "Kangoo"}, {"veImmatriculation", "AA-100"}});
    const EtatOuverture modif{1, QString(), QString(), {}};
    auto etat = [&](int cle) {
        EtatOuverture e = modif;
        e.NoRef = QString::number(cle);
        return e;
    };
    if (genre == "vehicule") {
        d = {"Vehicules", "veNoSeq", "veImmatriculation", "AA-100", "ZZ-999", v, {}, nullptr};
        auto* f = new Frm_ListeVehiculesAjoutModif(c, etat(v), 0);
        d.dialogue.reset(f);
        d.boite = f->controle("Txt_Immatriculation");
    } else if (genre == "plein") {
        const int fournisseur = Inserer(c, "Fournisseurs", {{"foNom", "Total"}, {"foType", 2}}, "foNoSeq");
        const int cle = Inserer(c, "PleinsEssence",
                                {{"peNoVehicule", v},
                                 {"peNoFournisseur", fournisseur},
                                 {"peDate", QDate(2024, 3, 1)},
                                 {"peCout", 10},
                                 {"peQte", 5}},
                                "peNoSeq");
        d = {"PleinsEssence", "peNoSeq", "peNote", "", "Plein complet", cle, {}, nullptr};
        auto* f = new Frm_PleinsEssenceAjoutModif(c, etat(cle), v);
        d.dialogue.reset(f);
        d.boite = f->Txt_Note();
    } else if (genre == "piece") {
        const int cle = Inserer(
            c, "Pieces", {{"piNumero", "F-1"}, {"piDescription", "Filtre"}, {"piQteEnMain", 10}}, "piNoSeq");
        d = {"Pieces", "piNoSeq", "piDescription", "Filtre", "Filtre à huile", cle, {}, nullptr};
        auto* f = new Frm_PiecesAjoutModif(c, etat(cle));
        d.dialogue.reset(f);
        d.boite = f->Txt_Description();
    } else if (genre == "releve") {
        const int cle =
            Inserer(c, "ReleveOdometre",
                    {{"roNoVehicule", v}, {"roDate", QDate(2024, 3, 1)}, {"roOdometre", 500}}, "roNoSeq");
        d = {"ReleveOdometre", "roNoSeq", "CAST(roOdometre AS INTEGER)", "500", "800", cle, {}, nullptr};
        auto* f = new Frm_ReleveOdometreAjoutModif(c, etat(cle), v);
        d.dialogue.reset(f);
        d.boite = f->Txt_Odometre();
    }
    d.dialogue->show();
    return d;
}

void taper(Dossier& d) {
    if (auto* l = qobject_cast<QLineEdit*>(d.boite))
        l->setText(d.tape);
    else
        static_cast<QPlainTextEdit*>(d.boite)->setPlainText(d.tape);
}

// What the record holds in the column typed into; "none" when it is gone.
QString stocke(const Contexte& c, const Dossier& d, const QString& colonne) {
    const QVariant v =
        Valeur(c, QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(colonne, d.table, d.cle), {d.enregistrement});
    return v.isValid() ? v.toString() : QString("none");
}

} // namespace

class TestModifieAilleurs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesFrais();
    }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void enregistrementApresUnAutrePoste_data();
    void enregistrementApresUnAutrePoste();
    void autrePosteValidePendantLEnregistrement();
    void secondEnregistrementDuMemeDialogue_data();
    void secondEnregistrementDuMemeDialogue();
    void unitesChangeesAilleurs();
    void stockTapePendantUnMouvement_data();
    void stockTapePendantUnMouvement();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestModifieAilleurs::enregistrementApresUnAutrePoste_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("langue");
    // What the other workstation commits after the dialog opened (one bound
    // key), and the column it changed with the value it left there.
    QTest::addColumn<QString>("ailleurs");
    QTest::addColumn<QString>("colonneAilleurs");
    QTest::addColumn<QString>("valeurAilleurs");
    QTest::addColumn<QString>("message"); // "" = saved
    QTest::newRow("vehicle: model changed elsewhere")
        << "vehicule"
        << "FRA"
        << "UPDATE Vehicules SET veModele = 'Trafic' WHERE veNoSeq = ?"
        << "veModele"
        << "Trafic" << modifieFRA;
    QTest::newRow("vehicle: model changed elsewhere, English")
        << "vehicule"
        << "ANG"
        << "UPDATE Vehicules SET veModele = 'Trafic' WHERE veNoSeq = ?"
        << "veModele"
        << "Trafic" << modifieANG;
    QTest::newRow("vehicle: deleted elsewhere")
        << "vehicule"
        << "FRA"
        << "DELETE FROM Vehicules WHERE veNoSeq = ?" << QString() << QString() << supprimeFRA;
    QTest::newRow("vehicle: nothing elsewhere") << "vehicule"
                                                << "FRA" << QString() << "veModele"
                                                << "Kangoo" << QString();
    QTest::newRow("fill-up: cost changed elsewhere")
        << "plein"
        << "FRA"
        << "UPDATE PleinsEssence SET peCout = 12 WHERE peNoSeq = ?"
        << "CAST(peCout AS INTEGER)"
        << "12" << modifieFRA;
    QTest::newRow("fill-up: deleted elsewhere, English")
        << "plein"
        << "ANG"
        << "DELETE FROM PleinsEssence WHERE peNoSeq = ?" << QString() << QString() << supprimeANG;
    QTest::newRow("fill-up: nothing elsewhere") << "plein"
                                                << "FRA" << QString() << "CAST(peCout AS INTEGER)"
                                                << "10" << QString();
    // Columns the program keeps up to date itself, which the dialog does not
    // write: such a change is no reason to refuse, and the save keeps it.
    QTest::newRow("part: stock used by a repair elsewhere")
        << "piece"
        << "FRA"
        << "UPDATE Pieces SET piQteEnMain = piQteEnMain - 1 WHERE piNoSeq = ?"
        << "CAST(piQteEnMain AS INTEGER)"
        << "9" << QString();
    QTest::newRow("part: note changed elsewhere") << "piece"
                                                  << "FRA"
                                                  << "UPDATE Pieces SET piNote = 'Carton' WHERE piNoSeq = ?"
                                                  << "piNote"
                                                  << "Carton" << modifieFRA;
    QTest::newRow("reading: coherence mark recomputed elsewhere")
        << "releve"
        << "FRA"
        << "UPDATE ReleveOdometre SET roIncoherent = 1 WHERE roNoSeq = ?" << QString() << QString()
        << QString();
    QTest::newRow("reading: date changed elsewhere")
        << "releve"
        << "FRA"
        << "UPDATE ReleveOdometre SET roDate = '2024-03-02' WHERE roNoSeq = ?"
        << "roDate"
        << "2024-03-02" << modifieFRA;
}

void TestModifieAilleurs::enregistrementApresUnAutrePoste() {
    QFETCH(QString, genre);
    QFETCH(QString, langue);
    QFETCH(QString, ailleurs);
    QFETCH(QString, colonneAilleurs);
    QFETCH(QString, valeurAilleurs);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    Dossier d = ouvrir(c, genre);
    QVERIFY(d.boite);
    QCOMPARE(base_->textesMontres(), QStringList());

    PosteVoisin voisin(fichierDe(*base_));
    QVERIFY(voisin.ouvert);
    if (!ailleurs.isEmpty()) ExecuterSql(voisin.contexte.ConnexionDBase(), ailleurs, {d.enregistrement});
    taper(d);
    d.dialogue->Cmd_Enreg_Click();

    const bool supprime = ailleurs.startsWith("DELETE");
    if (message.isEmpty()) {
        QCOMPARE(base_->textesMontres(), QStringList());
        QVERIFY(!d.dialogue->isVisible());
        QCOMPARE(stocke(c, d, d.saisie), d.tape);
    } else {
        QCOMPARE(base_->textesMontres(), QStringList{message});
        // Refused: what was typed stays in the dialog, and a second try is
        // refused too rather than writing over the other change.
        QVERIFY(d.dialogue->isVisible());
        QCOMPARE(d.texteBoite(), d.tape);
        d.dialogue->Cmd_Enreg_Click();
        QCOMPARE(base_->textesMontres(), (QStringList{message, message}));
        QCOMPARE(stocke(c, d, d.saisie), supprime ? QString("none") : d.texteAvant);
    }
    if (!colonneAilleurs.isEmpty()) QCOMPARE(stocke(c, d, colonneAilleurs), valeurAilleurs);
}

void TestModifieAilleurs::autrePosteValidePendantLEnregistrement() {
    // The other workstation's change is not yet committed when this save
    // begins and is committed while it waits for the row: the save sees it
    // and refuses, whichever came first on this machine.
    Contexte& c = base_->contexte;
    c.CodeLangue = QStringLiteral("FRA");
    Dossier d = ouvrir(c, "vehicule");
    taper(d);
    std::binary_semaphore tient{0};
    bool valide = false;
    std::thread autre([&, fichier = fichierDe(*base_), cle = d.enregistrement] {
        Contexte ca;
        ca.NomConnexion = QStringLiteral("AutrePoste");
        if (OuvrirBaseDeTest(ca, fichier)) {
            QSqlDatabase db = ca.ConnexionDBase();
            bool ok = db.transaction();
            try {
                ExecuterSql(db, "UPDATE Vehicules SET veModele = 'Trafic' WHERE veNoSeq = ?", {cle});
            } catch (const ErreurSql& e) {
                qWarning() << "the other workstation was refused:" << e.erreur.text();
                ok = false;
            }
            tient.release();
            std::this_thread::sleep_for(300ms);
            valide = db.commit() && ok;
        } else {
            tient.release();
        }
        FermerBaseDeTest(ca);
    });
    tient.acquire();
    d.dialogue->Cmd_Enreg_Click();
    autre.join();
    QVERIFY(valide);
    QCOMPARE(base_->textesMontres(), QStringList{modifieFRA});
    QVERIFY(d.dialogue->isVisible());
    QCOMPARE(stocke(c, d, "veModele"), QString("Trafic"));
    QCOMPARE(stocke(c, d, "veImmatriculation"), QString("AA-100"));
}

void TestModifieAilleurs::secondEnregistrementDuMemeDialogue_data() {
    QTest::addColumn<bool>("ajout");
    QTest::newRow("a record opened for modifying") << false;
    QTest::newRow("a record the dialog added") << true;
}

void TestModifieAilleurs::secondEnregistrementDuMemeDialogue() {
    // A dialog that stays open after its own save changes the record it
    // wrote: its own change is no change of another workstation.
    QFETCH(bool, ajout);
    Contexte& c = base_->contexte;
    c.CodeLangue = QStringLiteral("FRA");
    int cle = ajout ? 0 : AjouterVehicule(c, {{"veNumero", 100}, {"veModele", "Kangoo"}});
    int rappel = 0;
    Frm_ListeVehiculesAjoutModif d(
        c, {ajout ? 2 : 1, ajout ? QString() : QString::number(cle), QString(), [&](int k) { rappel = k; }},
        0);
    d.show();
    auto poser = [&](const char* nom, const QString& texte) {
        static_cast<QLineEdit*>(d.controle(nom))->setText(texte);
    };
    if (ajout) poser("Txt_Numero", "101");
    poser("Txt_Modele", "Trafic");
    QVERIFY(d.Enreg(true));
    cle = rappel;
    QVERIFY(cle > 0);
    poser("Txt_Immatriculation", "ZZ-999");
    QVERIFY(d.Enreg(false));
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(Valeur(c, "SELECT veModele FROM Vehicules WHERE veNoSeq = ?", {cle}).toString(),
             QString("Trafic"));
    QCOMPARE(Valeur(c, "SELECT veImmatriculation FROM Vehicules WHERE veNoSeq = ?", {cle}).toString(),
             QString("ZZ-999"));
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 1);
}

// Another workstation changed the units after this one started: a fill-up
// dialog opened now shows them, so that a volume typed in gallons is typed as
// gallons.
void TestModifieAilleurs::unitesChangeesAilleurs() {
    Contexte& c = base_->contexte;
    c.UniteVolume = QStringLiteral("l");
    c.UniteDevise = QStringLiteral("$");
    PosteVoisin voisin(fichierDe(*base_));
    QVERIFY(voisin.ouvert);
    ExecuterSql(voisin.contexte.ConnexionDBase(),
                "UPDATE ReglesCompil SET rcUniteVol = 'gal', rcUniteDevise = 'SFr.'");
    const int v = AjouterVehicule(c, {{"veNumero", 100}});
    Frm_PleinsEssenceAjoutModif f(c, {2, QString(), QString(), {}}, v);
    f.show();
    QCOMPARE(f.findChild<QLabel*>("Lbl_UnQte(0)")->text(), QString("gal"));
    QCOMPARE(f.findChild<QLabel*>("Lbl_UnMon(1)")->text(), QString("SFr."));
    QCOMPARE(c.UniteVolume, QString("gal"));
}

void TestModifieAilleurs::stockTapePendantUnMouvement_data() {
    QTest::addColumn<QString>("tape");     // the stock typed, "" = left as shown
    QTest::addColumn<QString>("ailleurs"); // committed by the other workstation meanwhile
    QTest::addColumn<QString>("refus");    // start of the warning, "" = saved
    QTest::addColumn<QString>("stockApres");
    QTest::newRow("typed 12, a repair took 3 out elsewhere")
        << "12"
        << "UPDATE Pieces SET piQteEnMain = piQteEnMain - 3 WHERE piNoSeq = ?"
        << "Un autre poste a modifié la quantité en inventaire de cette pièce"
        << "7";
    QTest::newRow("typed 12, nothing elsewhere") << "12" << QString() << QString() << "12";
    QTest::newRow("typed the shown 10 again, a repair took 3 out elsewhere")
        << "10.00"
        << "UPDATE Pieces SET piQteEnMain = piQteEnMain - 3 WHERE piNoSeq = ?" << QString() << "7";
    QTest::newRow("stock untouched, a repair took 3 out elsewhere")
        << QString() << "UPDATE Pieces SET piQteEnMain = piQteEnMain - 3 WHERE piNoSeq = ?" << QString()
        << "7";
    QTest::newRow("typed 12, its note changed elsewhere")
        << "12"
        << "UPDATE Pieces SET piNote = 'Carton' WHERE piNoSeq = ?"
        << "Un autre poste a modifié le même enregistrement"
        << "10";
}

// The stock typed in the part dialog is a count made by hand: written over a
// stock that moved elsewhere since the dialog read it, it would lose those
// movements. The save is refused once, naming the stock as it is now.
void TestModifieAilleurs::stockTapePendantUnMouvement() {
    QFETCH(QString, tape);
    QFETCH(QString, ailleurs);
    QFETCH(QString, refus);
    QFETCH(QString, stockApres);
    Contexte& c = base_->contexte;
    c.CodeLangue = QStringLiteral("FRA");
    Dossier d = ouvrir(c, "piece");
    auto* f = static_cast<Frm_PiecesAjoutModif*>(d.dialogue.get());
    QCOMPARE(f->Txt_QteEnMain()->text(), QString("10.00"));

    PosteVoisin voisin(fichierDe(*base_));
    QVERIFY(voisin.ouvert);
    if (!ailleurs.isEmpty()) ExecuterSql(voisin.contexte.ConnexionDBase(), ailleurs, {d.enregistrement});
    if (!tape.isEmpty()) f->Txt_QteEnMain()->setText(tape);
    f->Txt_Manufacturier()->setText("Acme");
    f->Cmd_Enreg_Click();

    const auto stock = [&] {
        return QString::number(
            Valeur(c, "SELECT piQteEnMain FROM Pieces WHERE piNoSeq = ?", {d.enregistrement}).toDouble());
    };
    QCOMPARE(stock(), stockApres);
    if (refus.isEmpty()) {
        QCOMPARE(base_->textesMontres(), QStringList());
        QVERIFY(!f->isVisible());
        QCOMPARE(
            Valeur(c, "SELECT piManufacturier FROM Pieces WHERE piNoSeq = ?", {d.enregistrement}).toString(),
            QString("Acme"));
        return;
    }
    QCOMPARE(base_->textesMontres().size(), 1);
    const QString message = base_->textesMontres().first();
    QVERIFY2(message.contains(refus), qPrintable(message));
    QVERIFY(f->isVisible());
    QCOMPARE(f->Txt_QteEnMain()->text(), QString("12.00"));
    if (!message.contains("quantité en inventaire")) return;
    QVERIFY2(message.contains("maintenant de 7.00"), qPrintable(message));
    QCOMPARE(f->focusWidget(), f->Txt_QteEnMain());
    // Told the stock as it is now, the user keeps his count: it is saved.
    f->Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres().size(), 1);
    QVERIFY(!f->isVisible());
    QCOMPARE(stock(), QString("12"));
}

QTEST_MAIN(TestModifieAilleurs)
#include "TestModifieAilleurs.moc"
