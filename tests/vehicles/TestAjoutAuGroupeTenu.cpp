// Vehicles added to a group while another workstation holds, uncommitted,
// something the add may need: the global settings, some of the chosen
// vehicles, the group itself. The add waits at most once, adds what it can,
// and says once which vehicles it did not add and how many it added; once
// the other workstation has finished, the vehicles left out are added once.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/Systeme.h"
#include "db/AttenteVerrous.h"
#include "ui/GrilleListe.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_SelVehicule.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

namespace {

// The wait of this test's transactions: the program's own is longer.
constexpr int Attente = 3;

void ToutChoisir(Frm_SelVehicule& s) {
    QAbstractItemModel* m = s.liste()->source()->modele();
    while (m->canFetchMore({}))
        m->fetchMore({});
    s.liste()->grille()->activerLigne(0);
    s.liste()->grille()->ajouterBloc(0, m->rowCount() - 1);
}

QString Titres(int premier, int dernier) {
    QStringList titres;
    for (int numero = premier; numero <= dernier; ++numero)
        titres << QStringLiteral("%1 - Make - M%1").arg(numero);
    return titres.join('\n');
}

} // namespace

class TestAjoutAuGroupeTenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        DefinirAttenteVerrous(Attente);
    }
    void cleanupTestCase() { DefinirAttenteVerrous(AttenteVerrousParDefaut); }

    void ajout_data();
    void ajout();
};

void TestAjoutAuGroupeTenu::ajout_data() {
    QTest::addColumn<QString>("modification"); // what the other workstation holds, by key
    QTest::addColumn<QString>("tenu"); // "vehicules": the first `tenus` vehicles; "groupe"; "reglages"
    QTest::addColumn<int>("tenus");
    QTest::addColumn<QStringList>("messages");
    const QString vehicule = QStringLiteral("UPDATE Vehicules SET veModele = 'X' WHERE veNoSeq = ?");
    const auto vehiculesTenus = [](int tenus) {
        return QStringList{
            QStringLiteral(
                "Le(s) véhicule(s) suivant(s) n'ont pas été ajoutés au groupe 'A' : un autre poste est "
                "en train de le(s) modifier et n'a pas terminé.\n") +
            Titres(1, tenus) +
            QStringLiteral(
                "\nAjoutez-le(s) de nouveau lorsqu'il aura terminé.\nVéhicules ajoutés au groupe : %1.")
                .arg(12 - tenus)};
    };
    // The settings have nothing to do with a group's members.
    QTest::newRow("the global settings")
        << QStringLiteral("UPDATE ReglesCompil SET rcUniteDist = rcUniteDist WHERE 1 = ?") << "reglages" << 0
        << QStringList();
    QTest::newRow("one vehicle") << vehicule << "vehicules" << 1 << vehiculesTenus(1);
    QTest::newRow("ten vehicles") << vehicule << "vehicules" << 10 << vehiculesTenus(10);
    QTest::newRow("the group")
        << QStringLiteral("UPDATE GroupeVehicules SET gvNote = 'x' WHERE gvNoSeq = ?") << "groupe" << 0
        << QStringList{
               QStringLiteral("Les véhicules choisis n'ont pas tous été ajoutés au groupe 'A' : un autre "
                              "poste est en train de modifier ce groupe et n'a pas terminé. Réessayez "
                              "lorsqu'il aura terminé.\nVéhicules ajoutés au groupe : 0.")};
}

void TestAjoutAuGroupeTenu::ajout() {
    QFETCH(QString, modification);
    QFETCH(QString, tenu);
    QFETCH(int, tenus);
    QFETCH(QStringList, messages);
    BaseVehicules base;
    QVERIFY(base.ouverte());
    Contexte& c = base.contexte;
    const int groupe =
        Inserer(c, "GroupeVehicules", {{"gvCode", "A"}, {"gvDescription", "Groupe A"}}, "gvNoSeq");
    QVariantList vehicules;
    for (int numero = 1; numero <= 12; ++numero)
        vehicules << AjouterVehicule(
            c,
            {{"veNumero", numero}, {"veFabricant", "Make"}, {"veModele", QStringLiteral("M%1").arg(numero)}});
    QVariantList cles{1};
    if (tenu == "vehicules") cles = vehicules.mid(0, tenus);
    if (tenu == "groupe") cles = {groupe};
    const int ajoutes = tenu == "groupe" ? 0 : 12 - tenus;
    {
        PosteQuiTient autre(QDir(base.dossier.path()).filePath(QStringLiteral("ROVANTIS.FDB")));
        QVERIFY(autre.ouvert);
        QVERIFY(autre.tenir(modification, cles));

        Frm_SelVehicule s(c, groupe, {});
        s.charger();
        ToutChoisir(s);
        QElapsedTimer montre;
        montre.start();
        s.Cmd_OK_Click();
        const qint64 duree = montre.elapsed();
        // One wait at most, whatever the number of vehicles held: a wait per
        // vehicle would take at least twice this bound.
        QVERIFY2(duree < 5 * Attente * 1000, qPrintable(QStringLiteral("the add took %1 ms").arg(duree)));
        QCOMPARE(base.textesMontres(), messages);
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE"), ajoutes);
        QVERIFY(autre.terminer(true));
    }

    // Once the other workstation has finished, the vehicles left out are
    // offered again and added, each once.
    base.messages.montres.clear();
    Frm_SelVehicule s(c, groupe, {});
    s.charger();
    if (ajoutes < 12) {
        ToutChoisir(s);
        s.Cmd_OK_Click();
    }
    QCOMPARE(base.textesMontres(), QStringList());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE = ?", {groupe}), 12);
    QCOMPARE(Compter(c, "SELECT COUNT(DISTINCT dgvNoVehicule) FROM DetailGroupeVE"), 12);
}

QTEST_MAIN(TestAjoutAuGroupeTenu)
#include "TestAjoutAuGroupeTenu.moc"
