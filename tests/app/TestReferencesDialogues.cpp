// The add/modify dialogs that refer to other records (an expense to its
// vehicle and supplier, a movement to its mission chief and driver, a user
// to its access level ...), saved after another workstation deleted one of
// those records while the dialog was open and filled. The save is refused
// with one message that names the box the record was chosen in, or says
// that the record this one belongs to is gone when no box chose it; the
// dialog stays open with what was typed, and nothing is stored: no row, no
// odometer reading. The same dialog saves when nothing was deleted.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/Frm_AutresFraisAjoutModif.h"
#include "costs/Frm_ChangementsHuileAjoutModif.h"
#include "costs/Frm_PleinsEssenceAjoutModif.h"
#include "costs/Frm_PneusAchatAjoutModif.h"
#include "costs/Frm_ReparationsAjoutModif.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_ServicesVehiculesAjoutModif.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"
#include "security/Frm_UsagersAjoutModif.h"
#include "ui/ComboVehicules.h"
#include "ui/EnTransaction.h"
#include "vehicles/Frm_AccidentsAjoutModif.h"
#include "vehicles/Frm_LocationsAjoutModif.h"
#include "vehicles/Frm_MouvementsAjoutModif.h"
#include "vehicles/Frm_VehiculesConduitsAjoutModif.h"
#include "vehicles/SuppressionVehicules.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QDate jour(2024, 3, 1);

// What every dialog types into the box the test follows, and the odometer
// typed where a save keeps a reading.
const QString marque = QStringLiteral("MARQUE-77");
const QString odometre = QStringLiteral("4321");

// The refusal led by the name of the box that chose the deleted record.
QString Refus(const QString& boite) {
    return boite + QStringLiteral(" : l'enregistrement choisi ici n'existe plus : il a été supprimé depuis "
                                  "l'ouverture de cette fenêtre. Rien n'a été enregistré et vos saisies sont "
                                  "conservées.");
}

// The refusal when no box chose it: the record this one belongs to.
const QString parentSupprime = QStringLiteral(
    "L'enregistrement auquel celui-ci appartient n'existe plus : il a été supprimé depuis l'ouverture de "
    "cette fenêtre. Rien n'a été enregistré.");

// The records a dialog may refer to.
struct Donnees {
    int vehicule = 0;
    int fournisseur = 0;
    int conducteur = 0;
    int chef = 0;
    int client = 0;
    int niveau = 0;
};

Donnees Preparer(const Contexte& c) {
    Donnees d;
    d.vehicule = AjouterVehicule(c, {{"veNumero", 505}, {"veLectureOdometreEn", 1}});
    d.fournisseur = Inserer(c, "Fournisseurs", {{"foNom", "Garage Roy"}, {"foType", 2}}, "foNoSeq");
    d.conducteur = Inserer(c, "Conducteurs", {{"coPrenom", "Léa"}, {"coNom", "Roy"}}, "coNoSeq");
    d.chef = Inserer(c, "ChefsMission", {{"cmNom", "Arnaud Lefèvre"}}, "cmNoSeq");
    d.client = Inserer(c, "Clients", {{"clNom", "Transports Lambert"}}, "clNoSeq");
    d.niveau = Inserer(c, "NiveauxAcces", {{"naDescription", "Atelier"}}, "naNoSeq");
    return d;
}

// A kind of save: the table it stores into, the column the followed box is
// saved in, and how many odometer readings it stores with the row.
struct Genre {
    QString table;
    QString colonneMarque;
    int releves = 0;
};

const QMap<QString, Genre>& Genres() {
    static const QMap<QString, Genre> genres{
        {"fuel", {"PleinsEssence", "peNoFacture", 1}},
        {"repair", {"Reparations", "reNoFacture", 1}},
        {"oil change", {"ChangementsHuile", "chNoFacture", 1}},
        {"tyres", {"PneusAchat", "paNoFacture", 1}},
        {"other cost", {"AutresFrais", "afNoFacture", 1}},
        {"lease payment", {"Locations", "loNoRef", 0}},
        {"accident", {"Accidents", "acREF1", 0}},
        {"driving period", {"VehiculesConduits", "vcNote", 0}},
        {"movement", {"Mouvements", "moDestination", 1}},
        {"revenue", {"Revenus", "rvNoFacture", 1}},
        {"simple revenue", {"RevenusSimple", "rsRef", 0}},
        {"user", {"Usagers", "usUsername", 0}},
        {"part", {"Pieces", "piNumero", 0}},
        {"planned service", {"ServicesVehicules", "svDescrService", 0}},
    };
    return genres;
}

// The row a modify opens on, stored before the dialog opens; its followed
// column does not hold the mark.
int EnregistrementExistant(const Contexte& c, const QString& genre, const Donnees& d) {
    const QString table = Genres().value(genre).table;
    const QString p = Genres().value(genre).colonneMarque.left(2);
    const QDateTime moment(jour, QTime(8, 0));
    QVariantMap colonnes;
    if (genre == "fuel" || genre == "repair" || genre == "oil change" || genre == "tyres" ||
        genre == "other cost")
        colonnes = {{p + "NoVehicule", d.vehicule},
                    {p + "NoFournisseur", d.fournisseur},
                    {p + "Date", jour},
                    {p + "Cout", 10}};
    else if (genre == "lease payment")
        colonnes = {{"loNoVehicule", d.vehicule}, {"loDate", jour}, {"loMontant", 10}};
    else if (genre == "accident")
        colonnes = {{"acNoConducteur", d.conducteur}, {"acNoVehicule", d.vehicule}, {"acDate", jour}};
    else if (genre == "driving period")
        colonnes = {{"vcNoConducteur", d.conducteur}, {"vcNoVehicule", d.vehicule}, {"vcDateDebut", moment}};
    else if (genre == "movement")
        colonnes = {{"moNoVehicule", d.vehicule},
                    {"moNoChefMission", d.chef},
                    {"moNoConducteur", d.conducteur},
                    {"moDateHeureDepart", moment}};
    else if (genre == "revenue")
        colonnes = {{"rvNoVehicule", d.vehicule}, {"rvNoClient", d.client},     {"rvTypeRevenu", 1},
                    {"rvDebutLocation", moment},  {"rvRetourLocation", moment}, {"rvMontant", 0},
                    {"rvTotalHeures", 0},         {"rvCalculTotalHeures", 1},   {"rvCalculMontant", 1}};
    else if (genre == "simple revenue")
        colonnes = {{"rsNoVehicule", d.vehicule}, {"rsDate", jour}, {"rsMontant", 10}};
    else if (genre == "user")
        colonnes = {{"usPrenom", "Marie"},
                    {"usNom", "Lambert"},
                    {"usUsername", "marie"},
                    {"usNiveauAcces", d.niveau}};
    else if (genre == "part")
        colonnes = {{"piNumero", "A-1"}, {"piNoFourn", d.fournisseur}, {"piQteEnMain", 1}};
    else if (genre == "planned service")
        colonnes = {{"svNoVehicule", d.vehicule},
                    {"svDescrService", "Freins"},
                    {"svNextDueDate", QDate(2030, 1, 1)},
                    {"svNextDueODO", 9000},
                    {"svFreqNB", 1},
                    {"svFreqType", 4},
                    {"svFreqODO", 5000}};
    return Inserer(c, table, colonnes, p + "NoSeq");
}

// A dialog shown and filled: the box the mark was typed into, and the lists
// with the record each must still show after a refusal.
struct Ouvert {
    std::unique_ptr<FenetreAjoutModif> dialogue;
    std::function<QString()> marqueMontree;
    QList<QPair<QComboBox*, int>> choix;
};

void Choisir(Ouvert& o, QComboBox* liste, int cle) {
    SelectionnerDonnee(liste, cle);
    o.choix.append({liste, cle});
}

void Taper(Ouvert& o, QLineEdit* boite) {
    boite->setText(marque);
    o.marqueMontree = [boite] { return boite->text(); };
}

void Taper(Ouvert& o, QPlainTextEdit* boite) {
    boite->setPlainText(marque);
    o.marqueMontree = [boite] { return boite->toPlainText(); };
}

// Opens the dialog of `genre` as its window does (an expense from its list,
// a lease payment or a movement from the vehicle's tab, an accident or a
// driving period from the driver's), then fills it as a user would.
Ouvert Ouvrir(Contexte& c, const QString& genre, int cle, const Donnees& d) {
    const EtatOuverture etat = cle ? EtatOuverture{1, QString::number(cle), QString(), {}}
                                   : EtatOuverture{2, QString(), QString(), {}};
    Ouvert o;
    const auto frais = [&](DialogueFrais* f) {
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->Cmb_Vehicule(), d.vehicule);
        Choisir(o, f->Cmb_Fournisseur(), d.fournisseur);
        f->Txt_Cout()->setText("12");
        f->Txt_Odometre()->setText(odometre);
        Taper(o, f->Txt_NoFacture());
    };
    if (genre == "fuel")
        frais(new Frm_PleinsEssenceAjoutModif(c, etat, 0));
    else if (genre == "repair")
        frais(new Frm_ReparationsAjoutModif(c, etat, 0));
    else if (genre == "oil change")
        frais(new Frm_ChangementsHuileAjoutModif(c, etat, 0));
    else if (genre == "tyres")
        frais(new Frm_PneusAchatAjoutModif(c, etat, 0));
    else if (genre == "other cost")
        frais(new Frm_AutresFraisAjoutModif(c, etat, 0));
    else if (genre == "lease payment") {
        auto* f = new Frm_LocationsAjoutModif(c, etat, d.vehicule);
        o.dialogue.reset(f);
        f->show();
        o.choix.append({f->Cmb_Vehicule(), d.vehicule});
        f->Txt_Cout()->setText("650");
        Taper(o, f->Txt_NoFacture());
    } else if (genre == "accident") {
        auto* f = new Frm_AccidentsAjoutModif(c, etat, d.conducteur);
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->Cmb_Vehicule(), d.vehicule);
        Taper(o, f->Txt_REF1());
    } else if (genre == "driving period") {
        auto* f = new Frm_VehiculesConduitsAjoutModif(c, etat, d.conducteur);
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->Cmb_Vehicule(), d.vehicule);
        Taper(o, f->Txt_Note());
    } else if (genre == "movement") {
        auto* f = new Frm_MouvementsAjoutModif(c, etat, d.vehicule);
        o.dialogue.reset(f);
        f->show();
        o.choix.append({f->Cmb_Vehicule(), d.vehicule});
        Choisir(o, f->Cmb_ChefsMission(), d.chef);
        Choisir(o, f->Cmb_Conducteurs(), d.conducteur);
        f->Txt_OdoDepart()->setText(odometre);
        Taper(o, f->Txt_Destination());
    } else if (genre == "revenue") {
        auto* f = new Frm_RevenusAjoutModif(c, etat);
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->Cmb_Vehicule(), d.vehicule);
        Choisir(o, f->Cmb_Client(), d.client);
        f->Txt_Odometre()->setText(odometre);
        Taper(o, f->Txt_NoFacture());
    } else if (genre == "simple revenue") {
        auto* f = new Frm_RevenusSimpleAjoutModif(c, etat);
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->findChild<QComboBox*>("Cmb_Vehicule"), d.vehicule);
        f->findChild<QLineEdit*>("Txt_Montant")->setText("12");
        Taper(o, f->findChild<QLineEdit*>("Txt_Ref"));
    } else if (genre == "user") {
        auto* f = new Frm_UsagersAjoutModif(c, etat);
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->Cmb_NiveauAcces(), d.niveau);
        Taper(o, f->Txt_Username());
    } else if (genre == "part") {
        auto* f = new Frm_PiecesAjoutModif(c, etat);
        o.dialogue.reset(f);
        f->show();
        Choisir(o, f->Cmb_Fournisseur(), d.fournisseur);
        Taper(o, f->Txt_Numero());
    } else if (genre == "planned service") {
        auto* f = new Frm_ServicesVehiculesAjoutModif(c, etat, d.vehicule);
        o.dialogue.reset(f);
        f->show();
        Taper(o, f->Txt_Description());
    }
    return o;
}

// What the other workstation deletes: a vehicle as its vehicle list does,
// with all that belongs to it, any other record by itself.
void Supprimer(const Contexte& autre, const QString& quoi, const Donnees& d) {
    const QSqlDatabase db = autre.ConnexionDBase();
    EnTransaction(autre, [&] {
        if (quoi == "vehicle")
            SupprimerVehicules(autre, {d.vehicule});
        else if (quoi == "supplier")
            ExecuterSql(db, "DELETE FROM Fournisseurs WHERE foNoSeq = ?", {d.fournisseur});
        else if (quoi == "driver")
            ExecuterSql(db, "DELETE FROM Conducteurs WHERE coNoSeq = ?", {d.conducteur});
        else if (quoi == "mission chief")
            ExecuterSql(db, "DELETE FROM ChefsMission WHERE cmNoSeq = ?", {d.chef});
        else if (quoi == "client")
            ExecuterSql(db, "DELETE FROM Clients WHERE clNoSeq = ?", {d.client});
        else if (quoi == "access level")
            ExecuterSql(db, "DELETE FROM NiveauxAcces WHERE naNoSeq = ?", {d.niveau});
    });
}

} // namespace

class TestReferencesDialogues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        // The messages are compared in French, whatever the environment's language.
        base_->contexte.CodeLangue = QStringLiteral("FRA");
    }
    void cleanup() { base_.reset(); }

    void enregistrementApresSuppression_data();
    void enregistrementApresSuppression();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestReferencesDialogues::enregistrementApresSuppression_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("modifier");    // the dialog opens on a stored row instead of adding one
    QTest::addColumn<QString>("supprime"); // what the other workstation deletes; "" = nothing
    QTest::addColumn<QString>("message");  // "" = saved

    const QString vehicule = Refus("Véhicule");
    const QString fournisseur = Refus("Fournisseur");
    for (const char* frais : {"fuel", "repair", "oil change", "tyres", "other cost"}) {
        QTest::addRow("%s, add: vehicle deleted", frais) << frais << false << "vehicle" << vehicule;
        QTest::addRow("%s, add: supplier deleted", frais) << frais << false << "supplier" << fournisseur;
        QTest::addRow("%s, modify: supplier deleted", frais) << frais << true << "supplier" << fournisseur;
        QTest::addRow("%s, add: nothing deleted", frais) << frais << false << ""
                                                         << "";
        QTest::addRow("%s, modify: nothing deleted", frais) << frais << true << ""
                                                            << "";
    }

    // The lease payment's vehicle is the one the vehicle window shows, and
    // the list is locked on it: still the box that names it.
    QTest::newRow("lease payment, add: vehicle deleted") << "lease payment" << false << "vehicle" << vehicule;
    QTest::newRow("lease payment, modify: vehicle deleted")
        << "lease payment" << true << "vehicle" << vehicule;
    QTest::newRow("lease payment, add: nothing deleted") << "lease payment" << false << ""
                                                         << "";
    QTest::newRow("lease payment, modify: nothing deleted") << "lease payment" << true << ""
                                                            << "";

    // The driver of an accident or a driving period is the one whose window
    // opened the dialog, chosen in no box of it.
    for (const char* conduite : {"accident", "driving period"}) {
        QTest::addRow("%s, add: vehicle deleted", conduite) << conduite << false << "vehicle" << vehicule;
        QTest::addRow("%s, add: driver deleted", conduite) << conduite << false << "driver" << parentSupprime;
        QTest::addRow("%s, modify: vehicle deleted", conduite) << conduite << true << "vehicle" << vehicule;
        QTest::addRow("%s, add: nothing deleted", conduite) << conduite << false << ""
                                                            << "";
        QTest::addRow("%s, modify: nothing deleted", conduite) << conduite << true << ""
                                                               << "";
    }

    QTest::newRow("movement, add: vehicle deleted") << "movement" << false << "vehicle" << vehicule;
    QTest::newRow("movement, add: mission chief deleted")
        << "movement" << false << "mission chief" << Refus("Chef de mission");
    QTest::newRow("movement, add: driver deleted") << "movement" << false << "driver" << Refus("Conducteur");
    QTest::newRow("movement, modify: mission chief deleted")
        << "movement" << true << "mission chief" << Refus("Chef de mission");
    QTest::newRow("movement, modify: driver deleted")
        << "movement" << true << "driver" << Refus("Conducteur");
    QTest::newRow("movement, add: nothing deleted") << "movement" << false << ""
                                                    << "";
    QTest::newRow("movement, modify: nothing deleted") << "movement" << true << ""
                                                       << "";

    QTest::newRow("revenue, add: vehicle deleted") << "revenue" << false << "vehicle" << vehicule;
    QTest::newRow("revenue, add: client deleted") << "revenue" << false << "client" << Refus("Client");
    QTest::newRow("revenue, modify: client deleted") << "revenue" << true << "client" << Refus("Client");
    QTest::newRow("revenue, add: nothing deleted") << "revenue" << false << ""
                                                   << "";
    QTest::newRow("revenue, modify: nothing deleted") << "revenue" << true << ""
                                                      << "";

    QTest::newRow("simple revenue, add: vehicle deleted")
        << "simple revenue" << false << "vehicle" << vehicule;
    QTest::newRow("simple revenue, modify: vehicle deleted")
        << "simple revenue" << true << "vehicle" << vehicule;
    QTest::newRow("simple revenue, add: nothing deleted") << "simple revenue" << false << ""
                                                          << "";
    QTest::newRow("simple revenue, modify: nothing deleted") << "simple revenue" << true << ""
                                                             << "";

    QTest::newRow("user, add: access level deleted")
        << "user" << false << "access level" << Refus("Niveau d'accès");
    QTest::newRow("user, modify: access level deleted")
        << "user" << true << "access level" << Refus("Niveau d'accès");
    QTest::newRow("user, add: nothing deleted") << "user" << false << ""
                                                << "";
    QTest::newRow("user, modify: nothing deleted") << "user" << true << ""
                                                   << "";

    QTest::newRow("part, add: supplier deleted") << "part" << false << "supplier" << fournisseur;
    QTest::newRow("part, modify: supplier deleted") << "part" << true << "supplier" << fournisseur;
    QTest::newRow("part, add: nothing deleted") << "part" << false << ""
                                                << "";
    QTest::newRow("part, modify: nothing deleted") << "part" << true << ""
                                                   << "";

    // A planned service is only modified, from its vehicle's tab.
    QTest::newRow("planned service, modify: vehicle deleted")
        << "planned service" << true << "vehicle" << parentSupprime;
    QTest::newRow("planned service, modify: nothing deleted") << "planned service" << true << ""
                                                              << "";
}

// The dialog is open and filled here; the other workstation deletes; the
// save is asked for.
void TestReferencesDialogues::enregistrementApresSuppression() {
    QFETCH(QString, genre);
    QFETCH(bool, modifier);
    QFETCH(QString, supprime);
    QFETCH(QString, message);
    Contexte& c = base_->contexte;
    const Donnees d = Preparer(c);
    const Genre g = Genres().value(genre);
    const int existant = modifier ? EnregistrementExistant(c, genre, d) : 0;
    if (modifier) QVERIFY(existant > 0);
    PosteVoisin voisin(QDir(base_->dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB")));
    QVERIFY(voisin.ouvert);
    voisin.contexte.CodeLangue = QStringLiteral("FRA");

    Ouvert o = Ouvrir(c, genre, existant, d);
    QVERIFY(o.dialogue && o.dialogue->isVisible());
    QVERIFY(o.marqueMontree);
    for (const auto& [liste, cle] : o.choix)
        QCOMPARE(liste->currentData().toInt(), cle);
    QVERIFY(base_->textesMontres().isEmpty());

    if (!supprime.isEmpty()) Supprimer(voisin.contexte, supprime, d);
    const auto lignes = [&] { return Compter(c, QString("SELECT COUNT(*) FROM %1").arg(g.table)); };
    const auto marquees = [&] {
        return Compter(c, QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(g.table, g.colonneMarque),
                       {marque});
    };
    const auto releves = [&] { return Compter(c, "SELECT COUNT(*) FROM ReleveOdometre"); };
    const int lignesAvant = lignes();
    const int relevesAvant = releves();
    QCOMPARE(marquees(), 0);

    o.dialogue->Cmd_Enreg_Click();

    const bool refuse = !message.isEmpty();
    QCOMPARE(base_->textesMontres(), refuse ? QStringList{message} : QStringList{});
    QCOMPARE(o.dialogue->isVisible(), refuse);
    QCOMPARE(marquees(), refuse ? 0 : 1);
    QCOMPARE(lignes(), lignesAvant + (refuse || modifier ? 0 : 1));
    QCOMPARE(releves(), relevesAvant + (refuse ? 0 : g.releves));
    if (refuse) {
        QCOMPARE(o.marqueMontree(), marque);
        for (const auto& [liste, cle] : o.choix)
            QCOMPARE(liste->currentData().toInt(), cle);
    }
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoVehicule NOT IN "
                        "(SELECT veNoSeq FROM Vehicules)"),
             0);
}

QTEST_MAIN(TestReferencesDialogues)
#include "TestReferencesDialogues.moc"
