// Commands whose buttons the rights disable ask their right again when they
// run, with user management on: the service-done command of the vehicle
// window (vehicle and service editing rights) and the Add, Modify and Delete
// of the drivers window's accidents and driving periods (driver rights).
// Refused, nothing opens and nothing changes; granted, they go on (a delete
// removes the chosen record).
#include "DonneesVehicules.h"
#include "core/DroitsUsager.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "masterdata/EnregistrementServices.h"
#include "masterdata/OngletsConducteur.h"
#include "ui/GrilleListe.h"
#include "vehicles/OngletServices.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Compared with startsWith, so that a message may add details after this sentence.
const QString refus = QStringLiteral("Votre niveau d'accès ne permet pas cette opération");

// Logs in a user of a level with every right but `refuses`, user management on.
void Connecter(Contexte& c, const QStringList& refuses) {
    // The level gets a description and no rights: the rights in force are the ones written to the
    // context below, not read back from this row.
    const int niveau = Inserer(c, "NiveauxAcces", {{"naDescription", "Niveau"}}, "naNoSeq");
    c.NoUsagerCourant = Inserer(
        c, "Usagers", {{"usUsername", "u"}, {"usPassword", "x"}, {"usNiveauAcces", niveau}}, "usNoSeq");
    c.SecuriteActive = true;
    // Every known right gets an explicit 1 or 0, so a test fails only through the rights it names.
    for (const QString& droit : NomsDroitsUsager())
        c.DroitsUsager.insert(droit, refuses.contains(droit) ? 0 : 1);
}

// Closes the dialog the command opens, if it opens one, and says whether it did.
class Fermeur {
public:
    // Create it just before the command. The timer cannot fire until events are processed: either
    // in the dialog's own loop, while the command is still waiting, or in ouvert(). The flag is
    // shared with the timer's function, which can then still write to it if this object is gone
    // first.
    Fermeur() : ouvert_(std::make_shared<bool>(false)) {
        QTimer::singleShot(0, [ouvert = ouvert_] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    *ouvert = true;
                    // Rejecting ends the dialog as a cancel does, so the command returns and
                    // nothing is saved.
                    d->reject();
                }
        });
    }
    bool ouvert() const {
        // If no dialog opened, the timer is still pending; it runs here, finds nothing and leaves
        // the flag false. It is then also spent before the next command.
        QCoreApplication::processEvents();
        return *ouvert_;
    }

private:
    std::shared_ptr<bool> ouvert_;
};

} // namespace

class TestDroitsOperations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void entretienEffectue_data() {
        QTest::addColumn<QString>("refuse");
        QTest::newRow("without the vehicle editing right") << "naCanEditVehiclesData";
        QTest::newRow("without the service editing right") << "naCanEditServicesData";
        QTest::newRow("with both") << QString();
    }
    // Takes away one right at a time, which shows that the command needs both of them.
    void entretienEffectue() {
        QFETCH(QString, refuse);
        Contexte& c = base_->contexte;
        const int v = AjouterVehicule(c, {{"veNumero", 1}});
        Inserer(c, "ServicesVehicules",
                {{"svNoVehicule", v},
                 {"svDescrService", "Freins"},
                 {"svNextDueDate", QDate(2030, 1, 1)},
                 {"svNextDueODO", 1},
                 {"svFreqNB", 6},
                 {"svFreqType", 3},
                 {"svFreqODO", 5000}},
                "svNoSeq");
        // Comes before the tab is described and loaded, so the tab works with the restricted
        // user's context.
        Connecter(c, refuse.isEmpty() ? QStringList{} : QStringList{refuse});
        OngletServices onglet;
        onglet.decrire(c, DescriptionOnglet{});
        onglet.ChargerSpread(v, true);
        onglet.grille()->activerLigne(0);
        onglet.grille()->ajouterBloc(0, 0);

        const Fermeur fermeur;
        // Called directly instead of through its button, so the right is checked by the command
        // itself.
        MarquerEntretiensEffectues(c, onglet, nullptr);
        QCOMPARE(fermeur.ouvert(), refuse.isEmpty());
        if (!refuse.isEmpty()) QVERIFY(base_->textesMontres().last().startsWith(refus));
        // Holds when the rights are granted too, because Fermeur cancels the dialog before
        // anything is recorded.
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ServiceHistory"), 0);
    }

    void ongletsConducteur_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<bool>("permis");
        for (const char* code : {"AC", "VC"}) {
            QTest::addRow("%s, without the driver rights", code)
                << code << "naCanCreateConducteurs naCanEditConducteurs naCanDeleteConducteurs" << false;
            // The reverse case: every vehicle and expense right is missing but the driver rights
            // remain, so the commands must go on. A check of the wrong family of rights would fail
            // here.
            QTest::addRow("%s, without the vehicle and expense rights", code)
                << code
                << "naCanCreateVehiclesData naCanEditVehiclesData naCanDeleteVehiclesData "
                   "naCanCreateExpenses naCanEditExpenses naCanDeleteExpenses"
                << true;
        }
    }
    void ongletsConducteur() {
        QFETCH(QString, code);
        QFETCH(QString, refuse);
        QFETCH(bool, permis);
        Contexte& c = base_->contexte;
        const int conducteur = Inserer(c, "Conducteurs", {{"coPrenom", "Ana"}}, "coNoSeq");
        const int vehicule = AjouterVehicule(c, {{"veNumero", 7}});
        const QString table = code == "AC" ? "Accidents" : "VehiculesConduits";
        const QString cle = code == "AC" ? "acNoSeq" : "vcNoSeq";
        // Two records, so that a granted delete can be seen to take one and leave the other.
        for (const QDate& jour : {QDate(2025, 5, 2), QDate(2025, 9, 1)})
            if (code == "AC")
                Inserer(c, table, {{"acNoConducteur", conducteur}, {"acDate", jour}}, cle);
            else
                Inserer(c, table,
                        {{"vcNoConducteur", conducteur},
                         {"vcNoVehicule", vehicule},
                         {"vcDateDebut", QDateTime(jour, QTime(0, 0))}},
                        cle);
        Connecter(c, refuse.split(' '));
        // The tab is used without its window: description, then loading for the driver, in that
        // order.
        OngletConducteur onglet(code);
        onglet.decrire(c, DecrireOngletConducteur(code, c));
        onglet.ChargerSpread(conducteur, true);
        // The buttons as a window loaded before the rights changed left them.
        onglet.activerBoutons(true);
        onglet.grille()->activerLigne(0);
        onglet.grille()->ajouterBloc(0, 0);

        // The commands are called as members of the base class on the driver's tab. Each pass
        // needs its own Fermeur, because its timer fires once.
        for (void (OngletVehicule::*commande)() : {&OngletVehicule::Ajouter, &OngletVehicule::Modifier}) {
            // Emptied each time, so a refusal left by the previous command cannot satisfy the
            // check on the last message.
            base_->messages.montres.clear();
            const Fermeur fermeur;
            (onglet.*commande)();
            QCOMPARE(fermeur.ouvert(), permis);
            if (!permis) QVERIFY(base_->textesMontres().last().startsWith(refus));
        }
        // Delete asks its question first, then its right; granted, the chosen
        // record goes and the other stays.
        const int choisie = onglet.cleLigne(0);
        QVERIFY(choisie > 0);
        base_->messages.montres.clear();
        base_->messages.repondre(ReponseMessage::Oui);
        onglet.Supprimer();
        // Refused, the refusal follows the question and is last; granted, the last message is
        // something else.
        QCOMPARE(base_->textesMontres().last().startsWith(refus), !permis);
        // Of the two records one is left when the delete is granted, and both when it is refused.
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM " + table), permis ? 1 : 2);
        QCOMPARE(
            Compter(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, cle), {choisie}),
            permis ? 0 : 1);
    }

private:
    std::unique_ptr<BaseVehicules> base_;
};

QTEST_MAIN(TestDroitsOperations)
#include "TestDroitsOperations.moc"
