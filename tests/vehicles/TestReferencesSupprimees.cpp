// Saves that refer to another record, run here after another workstation
// deleted that record: vehicles added to a group, parts linked to a vehicle,
// services planned from the picker or marked done, a vehicle and a reading
// saved from their dialogs. Each save is refused with a message that names
// what went, and nothing of it is stored.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/Frm_SelPiece.h"
#include "masterdata/Frm_SelService.h"
#include "masterdata/ServicesPlanifies.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreSelection.h"
#include "ui/GrilleListe.h"
#include "ui/MessagesListe.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"
#include "vehicles/Frm_SelVehicule.h"
#include "vehicles/SuppressionVehicules.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs each pairing of a save and a deletion through one data-driven test, over two connections to
// the same database file. Preparer inserts the records, the case opens and fills its window on the
// first connection, Supprimer deletes through the second, and then the save is asked for. Stockes
// counts the rows that save writes when it succeeds: a refused save must give 0, and a row where
// nothing is deleted must give the full count. The message texts are compared whole with what was
// shown, so a change of wording in the application has to be made here too.
const QString vehiculeAbsent = QStringLiteral(
    "Le véhicule n'existe plus : un autre poste l'a supprimé depuis l'ouverture de cette fenêtre. Rien n'a "
    "été enregistré pour lui.");
const QString groupeAbsent = QStringLiteral(
    "Le groupe de véhicules n'existe plus : un autre poste l'a supprimé depuis l'ouverture de cette fenêtre. "
    "Rien n'a été enregistré pour lui.");
const QString pieceAbsente = QStringLiteral(
    "Une pièce choisie n'existe plus : un autre poste l'a supprimée depuis l'ouverture de cette fenêtre. "
    "Rien n'a été enregistré.");
const QString serviceAbsent = QStringLiteral(
    "Un service choisi n'existe plus : un autre poste l'a supprimé depuis l'ouverture de cette fenêtre. "
    "Rien n'a été planifié.");
// Speaks of the list being read, not of a window being opened, because this save takes its keys
// from the tab's list.
const QString planifieAbsent = QStringLiteral(
    "Un service planifié choisi n'existe plus : un autre poste l'a supprimé depuis la lecture de la liste. "
    "Rien n'a été enregistré.");
// Expected when the record that went is the one handed to the dialog's constructor, here the
// group. A record chosen in one of the dialog's fields gives a message that starts with the
// field's label instead.
const QString parentSupprime = QStringLiteral(
    "L'enregistrement auquel celui-ci appartient n'existe plus : il a été supprimé depuis l'ouverture de "
    "cette fenêtre. Rien n'a été enregistré.");

// The second connection has to open the very file that `base` uses, or its deletions would not be
// seen by the save under test.
QString fichierDe(const BaseVehicules& base) {
    return QDir(base.dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB"));
}

// The records every case may refer to, and what each save stored.
struct Donnees {
    // Keys returned by the inserts in Preparer. They stay 0 until it has run.
    int vehicule = 0;
    int groupe = 0;
    int piece = 0;
    int item = 0;    // a master service item the vehicle's meter takes
    // Exists before any save, so Stockes has to leave it out when it counts newly planned
    // services.
    int service = 0; // a service planned for the vehicle
    int conducteur = 0;
};

Donnees Preparer(const Contexte& c) {
    Donnees d;
    // The master item below is given the same 1 in lsLectureOdometreEn. The two must agree for the
    // service picker to offer the item to this vehicle.
    d.vehicule = AjouterVehicule(c, {{"veNumero", 505}, {"veLectureOdometreEn", 1}});
    d.groupe = Inserer(c, "GroupeVehicules", {{"gvCode", "NORD"}, {"gvDescription", "Nord"}}, "gvNoSeq");
    d.piece = Inserer(c, "Pieces", {{"piNumero", "A-1"}, {"piDescription", "Filtre"}, {"piQteEnMain", 10}},
                      "piNoSeq");
    d.item = Inserer(
        c, "ListeServices",
        {{"lsDescr", "Courroie"}, {"lsLectureOdometreEn", 1}, {"lsFreqNB", 6}, {"lsFreqType", 3}}, "lsNoSeq");
    // svLastPerformed is left out on purpose of the count in Stockes: a value found there later
    // shows that the service-done save reached this row.
    d.service = Inserer(c, "ServicesVehicules",
                        {{"svNoVehicule", d.vehicule},
                         {"svDescrService", "Freins"},
                         {"svNextDueDate", QDate(2030, 1, 1)},
                         {"svNextDueODO", 1},
                         {"svFreqNB", 1},
                         {"svFreqType", 4},
                         {"svFreqODO", 5000}},
                        "svNoSeq");
    d.conducteur = Inserer(c, "Conducteurs", {{"coPrenom", "Marie"}, {"coNom", "Lambert"}}, "coNoSeq");
    return d;
}

// What the other workstation deletes, by the name the cases give it.
void Supprimer(const Contexte& autre, const QString& quoi, const Donnees& d) {
    // The statements must run on the other workstation's connection. On the first one they would
    // not reproduce a deletion made elsewhere.
    const QSqlDatabase db = autre.ConnexionDBase();
    EnTransaction(autre, [&] {
        // The names are those of the "supprime" column. A name that matches no branch deletes
        // nothing and raises no error; the case then fails later, because the message it expects
        // is not shown. The vehicle goes through the application's own delete routine, the other
        // records through one DELETE by key.
        if (quoi == "vehicle")
            SupprimerVehicules(autre, {d.vehicule});
        else if (quoi == "group")
            ExecuterSql(db, "DELETE FROM GroupeVehicules WHERE gvNoSeq = ?", {d.groupe});
        else if (quoi == "part")
            ExecuterSql(db, "DELETE FROM Pieces WHERE piNoSeq = ?", {d.piece});
        else if (quoi == "item")
            ExecuterSql(db, "DELETE FROM ListeServices WHERE lsNoSeq = ?", {d.item});
        else if (quoi == "planned service")
            ExecuterSql(db, "DELETE FROM ServicesVehicules WHERE svNoSeq = ?", {d.service});
        else if (quoi == "driver")
            ExecuterSql(db, "DELETE FROM Conducteurs WHERE coNoSeq = ?", {d.conducteur});
    });
}

// Selects the picker's rows whose key (in column `colonneCle`) is `cle`.
bool ChoisirLigne(FenetreSelection& s, int colonneCle, int cle) {
    // Searches the rows the picker has loaded, so charger() must have run before. The first row
    // whose key matches is activated and the search stops there.
    SourceListe* source = s.liste()->source();
    for (int ligne = 0; ligne < source->modele()->rowCount(); ++ligne)
        if (source->valeur(ligne, colonneCle).toInt() == cle) {
            s.liste()->grille()->activerLigne(ligne);
            return true;
        }
    // The key is not listed. The caller's QVERIFY then ends the case before anything is deleted.
    return false;
}

// How many rows the save would have stored, whatever it refused.
int Stockes(const Contexte& c, const QString& save, const Donnees& d) {
    // Matching either key with OR also finds a link row left with one of its two records gone. The
    // row stored by a normal save matches both sides and still counts once, which gives the 1 in
    // the table.
    if (save == "vehicle to group")
        return Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE = ? OR dgvNoVehicule = ?",
                       {d.groupe, d.vehicule});
    if (save == "part link")
        return Compter(c, "SELECT COUNT(*) FROM DetailPiecesVE WHERE dpvNoPieces = ? OR dpvNoVE = ?",
                       {d.piece, d.vehicule});
    // The service from Preparer is excluded by its key, so the count is 0 before the save and 1
    // once the item has been planned.
    if (save == "plan service")
        return Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoVehicule = ? AND svNoSeq <> ?",
                       {d.vehicule, d.service});
    // Adds up the three traces of a service marked done: a history row, a reading of origin 'SV'
    // and the date on the planned service. A full save gives 1 + 1 + 1 = 3, and a save that stored
    // just a part would give 1 or 2 where 0 is expected.
    if (save == "service done")
        return Compter(c, "SELECT COUNT(*) FROM ServiceHistory WHERE shNoVehicule = ?", {d.vehicule}) +
               Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'SV' AND roNoVehicule = ?",
                       {d.vehicule}) +
               Compter(
                   c,
                   "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoSeq = ? AND svLastPerformed IS NOT NULL",
                   {d.service});
    // Preparer numbers its vehicle 505, so 606 can come from the dialog alone. With the link to
    // the driver, a full save gives 1 + 1 = 2.
    if (save == "vehicle")
        return Compter(c, "SELECT COUNT(*) FROM Vehicules WHERE veNumero = 606") +
               Compter(c, "SELECT COUNT(*) FROM VehiculesConduits WHERE vcNoConducteur = ?", {d.conducteur});
    if (save == "reading") return Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roOdometre = 1234");
    // An unknown save name gives a count that equals neither 0 nor a number in the table, so the
    // case fails instead of passing by accident.
    return -1;
}

} // namespace

class TestReferencesSupprimees : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), and so before any database is opened.
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        // Qt Test calls init() and cleanup() around each data row, not once per function. Each row
        // therefore starts from its own database, and a deletion made in one row cannot affect the
        // next.
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void enregistrementApresSuppression_data();
    void enregistrementApresSuppression();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestReferencesSupprimees::enregistrementApresSuppression_data() {
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("supprime"); // what the other workstation deletes; "" = nothing
    QTest::addColumn<QString>("message");  // "" = saved
    // Read in the last checks just for rows with an empty message. In a refused row the number is
    // what would have been stored, and the test expects 0.
    QTest::addColumn<int>("stockes");      // rows the save stores when it goes through
    QTest::newRow("vehicle to group: vehicle deleted") << "vehicle to group"
                                                       << "vehicle" << vehiculeAbsent << 1;
    QTest::newRow("vehicle to group: group deleted") << "vehicle to group"
                                                     << "group" << groupeAbsent << 1;
    // The rows with nothing deleted are the controls. They show that the same steps do store
    // something, so that a 0 in the other rows comes from the refusal and not from a window filled
    // badly.
    QTest::newRow("vehicle to group: nothing deleted") << "vehicle to group" << QString() << QString() << 1;
    QTest::newRow("part link: vehicle deleted") << "part link"
                                                << "vehicle" << vehiculeAbsent << 1;
    QTest::newRow("part link: part deleted") << "part link"
                                             << "part" << pieceAbsente << 1;
    QTest::newRow("part link: nothing deleted") << "part link" << QString() << QString() << 1;
    QTest::newRow("plan service: vehicle deleted") << "plan service"
                                                   << "vehicle" << vehiculeAbsent << 1;
    QTest::newRow("plan service: item deleted") << "plan service"
                                                << "item" << serviceAbsent << 1;
    QTest::newRow("plan service: nothing deleted") << "plan service" << QString() << QString() << 1;
    QTest::newRow("service done: vehicle deleted") << "service done"
                                                   << "vehicle" << vehiculeAbsent << 3;
    QTest::newRow("service done: planned service deleted") << "service done"
                                                           << "planned service" << planifieAbsent << 3;
    QTest::newRow("service done: nothing deleted") << "service done" << QString() << QString() << 3;
    QTest::newRow("vehicle dialog: driver deleted")
        << "vehicle"
        << "driver"
        << "Conducteur : l'enregistrement choisi ici n'existe plus : il a été supprimé depuis l'ouverture de "
           "cette fenêtre. Rien n'a été enregistré et vos saisies sont conservées."
        << 2;
    // The group is the dialog's owner and not a choice made in it, hence the general message
    // without a field label.
    QTest::newRow("vehicle dialog: its group deleted") << "vehicle"
                                                       << "group" << parentSupprime << 2;
    QTest::newRow("vehicle dialog: nothing deleted") << "vehicle" << QString() << QString() << 2;
    QTest::newRow("reading dialog: vehicle deleted")
        << "reading"
        << "vehicle"
        << "Véhicule : l'enregistrement choisi ici n'existe plus : il a été supprimé depuis l'ouverture de "
           "cette fenêtre. Rien n'a été enregistré et vos saisies sont conservées."
        << 1;
    QTest::newRow("reading dialog: nothing deleted") << "reading" << QString() << QString() << 1;
}

// The window of the save is open and filled here; the other workstation
// deletes; the save is asked for.
void TestReferencesSupprimees::enregistrementApresSuppression() {
    QFETCH(QString, save);
    QFETCH(QString, supprime);
    QFETCH(QString, message);
    QFETCH(int, stockes);
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c);
    // Confirms that the planned service is there and belongs to the vehicle, so that a count of 0
    // later cannot come from a service that was missing from the start.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServicesVehicules WHERE svNoSeq = ? AND svNoVehicule = ?",
                     {d.service, d.vehicule}),
             1);
    PosteVoisin voisin(fichierDe(*base_));
    QVERIFY(voisin.ouvert);
    // Called in each branch after the window is filled and just before the save. Called sooner,
    // the window could load without the record, and the case would no longer test a stale choice.
    const auto ailleurs = [&] {
        if (!supprime.isEmpty()) Supprimer(voisin.contexte, supprime, d);
    };

    // Local to the test, so the window is destroyed before cleanup() closes the database whose
    // context it was given.
    std::unique_ptr<QWidget> fenetre;
    if (save == "vehicle to group" || save == "part link" || save == "plan service") {
        FenetreSelection* s = nullptr;
        int colonneCle = 0, cle = 0;
        if (save == "vehicle to group") {
            s = new Frm_SelVehicule(c, d.groupe, {});
            // The column that holds the key differs by picker: 4 for vehicles, 6 for parts, 3 for
            // services. A change in a picker's columns has to be followed here.
            colonneCle = 4, cle = d.vehicule;
        } else if (save == "part link") {
            s = new Frm_SelPiece(c, d.vehicule);
            colonneCle = 6, cle = d.piece;
        } else {
            s = new Frm_SelService(c, d.vehicule);
            colonneCle = 3, cle = d.item;
        }
        // Ownership is taken before the first check that can leave the function, so a failed
        // QVERIFY does not leak the window.
        fenetre.reset(s);
        s->charger();
        QVERIFY(ChoisirLigne(*s, colonneCle, cle));
        ailleurs();
        s->Cmd_OK_Click();
    } else if (save == "service done") {
        // What the tab's command hands the save once the service-done window closes.
        ailleurs();
        try {
            // The keys are passed on even though their records may be gone. It is up to the save
            // to notice, and to throw EnregistrementAbsent, which the handler turns into the
            // message checked below.
            EnregistrerEntretiensEffectues(c, d.vehicule, {d.service}, {QDate(2024, 5, 1), 4000, "fait"});
        } catch (const EnregistrementAbsent& absent) {
            SignalerEnregistrementAbsent(c, absent);
        }
    } else if (save == "vehicle") {
        auto* f = new Frm_ListeVehiculesAjoutModif(c, {2, QString(), QString(), {}}, d.groupe);
        fenetre.reset(f);
        f->show();
        static_cast<QLineEdit*>(f->controle("Txt_Numero"))->setText("606");
        auto* conducteurs = f->findChild<QComboBox*>("Cmb_Conducteur");
        conducteurs->setCurrentIndex(conducteurs->findData(d.conducteur));
        // findData gives -1 for a driver that is not in the list, which would leave the box
        // without a choice. Index 0 is refused as well, so the save does carry a driver when the
        // deletion comes.
        QVERIFY(conducteurs->currentIndex() > 0);
        ailleurs();
        f->Cmd_Enreg_Click();
    } else if (save == "reading") {
        auto* f = new Frm_ReleveOdometreAjoutModif(c, {2, QString(), QString(), {}}, d.vehicule);
        fenetre.reset(f);
        f->show();
        f->Txt_Odometre()->setText("1234");
        ailleurs();
        f->Cmd_Enreg_Click();
    }

    // Compares the whole list, so a second message after the right one fails the case, and so does
    // any message in a save that goes through.
    QCOMPARE(base_->textesMontres(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(Stockes(c, save, d), message.isEmpty() ? stockes : 0);
    // Looks at the whole table for links to a group or vehicle that is gone, whichever save ran. A
    // null key would not be counted, since NOT IN is not true for null in SQL.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE NOT IN "
                        "(SELECT gvNoSeq FROM GroupeVehicules) OR dgvNoVehicule NOT IN (SELECT veNoSeq FROM "
                        "Vehicules)"),
             0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoVehicule NOT IN "
                        "(SELECT veNoSeq FROM Vehicules)"),
             0);
}

// The class is declared in this .cpp file, so the moc output included next is what supplies its
// meta-object code.
QTEST_MAIN(TestReferencesSupprimees)
#include "TestReferencesSupprimees.moc"
