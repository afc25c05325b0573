// Operations over many records whose server stops while they wait for a
// record another workstation holds: vehicles added to a group, and the lease
// payments of a run. What each vehicle's own transaction committed before the
// outage stays; the operation ends with one box that names what was done and
// what was not, and nothing more is asked of the server meanwhile. Once the
// server is back, the rest is added, each row once.
//
// The server is a private instance of each case, stopped from another thread
// once the operation is seen waiting (the engine's monitoring tables), so the
// outage falls inside the wait whatever the machine's speed.
#include "BaseDeTest.h"
#include "ServeurArretable.h"
#include "app/TransactionsLocation.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/AttenteVerrous.h"
#include "db/Connexion.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_SelVehicule.h"

#include <QAbstractItemModel>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Longer than the watcher needs to see the wait: the server is stopped
// while the operation still waits.
constexpr int Attente = 60;

// One workstation on a private server, and another that holds records.
struct Poste {
    ServeurArretable serveur;
    QTemporaryDir donnees;
    Contexte contexte;
    MessagesScriptes messages;
    ParametresConnexion parametres;

    bool ouvrir(const QString& langue) {
        const QString fichier = CopierBaseDeTest(donnees);
        if (fichier.isEmpty()) return false;
        Contexte& c = contexte;
        c.NomConnexion = QStringLiteral("PosteEnCours");
        c.CodeLangue = langue;
        c.TitreApplication = QStringLiteral("Rovantis");
        c.Messages = &messages;
        c.ConfigPosteCourant.NomServeur = serveur.hote();
        c.ConfigPosteCourant.CheminDBase = donnees.path();
        c.CheminDBaseActif = donnees.path();
        c.MotPasseSYSDBA = serveur.motPasse();
        parametres = ParametresDepuisConfig(c.ConfigPosteCourant, serveur.motPasse());
        parametres.fichier = fichier;
        const QSqlError erreur = OuvrirConnexion(c.NomConnexion, parametres);
        if (erreur.isValid()) qWarning() << erreur.text();
        return !erreur.isValid();
    }
    // Another workstation changes these vehicles and does not commit.
    bool tenir(const QList<int>& vehicules) {
        if (OuvrirConnexion(QStringLiteral("PosteQuiTient"), parametres).isValid()) return false;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("PosteQuiTient"));
        if (!db.transaction()) return false;
        for (int vehicule : vehicules) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE Vehicules SET veModele = veModele WHERE veNoSeq = ?"));
            q.addBindValue(vehicule);
            if (!q.exec() || q.numRowsAffected() != 1) return false;
        }
        return true;
    }
    ~Poste() {
        FermerConnexion(QStringLiteral("PosteQuiTient"));
        FermerBaseDeTest(contexte);
        // Ended at once: a server started again is this process's child,
        // which the stop by the script would wait for until its time runs out.
        serveur.couper();
    }
};

// Watches, on a connection of its own thread, for the workstation's
// connection `attachement` waiting to lock a vehicle once `progres` (a count)
// has reached `avant`, then stops the server. `arrete` tells whether it did.
std::thread ArreterPendantAttente(ServeurArretable& serveur, const ParametresConnexion& p, qint64 attachement,
                                  const QString& progres, int avant, std::atomic<bool>& arrete) {
    return std::thread([&serveur, p, attachement, progres, avant, &arrete] {
        const QString nom = QStringLiteral("Guetteur");
        bool vu = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(p.pilote, nom);
            db.setHostName(p.serveur);
            db.setDatabaseName(p.fichier);
            db.setUserName(p.usager);
            db.setPassword(p.motPasse);
            const QDeadlineTimer limite(30000);
            while (db.open() && !vu && !limite.hasExpired()) {
                // Each transaction sees the monitoring tables anew.
                db.transaction();
                QSqlQuery q(db);
                q.prepare(
                    QStringLiteral("SELECT (SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ?"
                                   " AND MON$STATE = 1 AND MON$SQL_TEXT CONTAINING 'FROM Vehicules WHERE'"
                                   " AND MON$SQL_TEXT CONTAINING 'WITH LOCK'), (%1) FROM RDB$DATABASE")
                        .arg(progres));
                q.addBindValue(attachement);
                if (q.exec() && q.next()) vu = q.value(0).toInt() > 0 && q.value(1).toInt() >= avant;
                q.finish();
                db.commit();
                if (!vu) QThread::msleep(50);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nom);
        arrete = vu && serveur.arreter();
    });
}

qint64 Attachement(const QSqlDatabase& db) {
    return ValeurSql(db, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
}

int Compter(const QSqlDatabase& db, const QString& texte, const QVariantList& valeurs = {}) {
    return ValeurSql(db, texte, valeurs).toInt();
}

void ToutChoisir(Frm_SelVehicule& s) {
    QAbstractItemModel* m = s.liste()->source()->modele();
    while (m->canFetchMore({}))
        m->fetchMore({});
    s.liste()->grille()->activerLigne(0);
    s.liste()->grille()->ajouterBloc(0, m->rowCount() - 1);
}

// The box's text is `attendu`, then the engine's words about the lost
// connection on the last line.
void VerifierBoite(const Message& m, const QString& attendu) {
    QCOMPARE(m.icone, IconeMessage::Erreur);
    QVERIFY2(m.texte.startsWith(attendu), qPrintable(m.texte));
    const QString moteur = m.texte.mid(attendu.size());
    QVERIFY2(!moteur.isEmpty() && !moteur.contains('\n') && EstConnexionPerdue(moteur), qPrintable(m.texte));
}

// The boxes shown, for a failure's output.
QString Textes(const MessagesScriptes& messages) {
    QStringList textes;
    for (const Message& m : messages.montres)
        textes << m.texte;
    return textes.join(QStringLiteral("\n----\n"));
}

QString Lignes(const QStringList& titres) {
    return titres.join('\n');
}

} // namespace

class TestServeurPerduEnCours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        DefinirAttenteVerrous(Attente);
    }
    void cleanupTestCase() { DefinirAttenteVerrous(AttenteVerrousParDefaut); }

    void ajoutAuGroupe_data();
    void ajoutAuGroupe();
    void paiementsDeLocation_data();
    void paiementsDeLocation();
};

void TestServeurPerduEnCours::ajoutAuGroupe_data() {
    QTest::addColumn<QString>("langue");
    // Of the five vehicles, in their order, the one held elsewhere; -1: none
    // held, the server stopped before OK.
    QTest::addColumn<int>("tenu");
    QTest::addColumn<QString>("attendu");
    const auto titres = [](int premier, int dernier) {
        QStringList t;
        for (int n = premier; n <= dernier; ++n)
            t << QStringLiteral("%1 - Make - M%1").arg(n);
        return Lignes(t);
    };
    QTest::newRow("the second held, in English")
        << "ANG" << 1
        << QStringLiteral("The database server cannot be reached: adding vehicles to the group 'A' stopped.\n"
                          "Vehicle(s) added to the group:\n") +
               titres(1, 1) + QStringLiteral("\nVehicle(s) not added:\n") + titres(2, 5) +
               QStringLiteral("\nAdd them again once the server is available again.\n");
    QTest::newRow("the fourth held, in French")
        << "FRA" << 3
        << QStringLiteral(
               "Le serveur de base de données ne peut pas être joint : l'ajout au groupe 'A' s'est "
               "arrêté.\nVéhicule(s) ajouté(s) au groupe :\n") +
               titres(1, 3) + QStringLiteral("\nVéhicule(s) non ajouté(s) :\n") + titres(4, 5) +
               QStringLiteral("\nAjoutez-le(s) de nouveau quand le serveur sera de nouveau disponible.\n");
    const QString rienAjoute =
        QStringLiteral("The database server cannot be reached: none of the chosen vehicles was added to the "
                       "group 'A'.\nAdd them again once the server is available again.\n");
    // The server already away when OK is clicked: the group as the window
    // shows it, since it cannot be read again.
    QTest::newRow("the server away before OK, in English") << "ANG" << -1 << rienAjoute;
    QTest::newRow("the server away before OK, in French")
        << "FRA" << -1
        << QStringLiteral(
               "Le serveur de base de données ne peut pas être joint : aucun des véhicules choisis "
               "n'a été ajouté au groupe 'A'.\nAjoutez-les de nouveau quand le serveur sera de "
               "nouveau disponible.\n");
    QTest::newRow("the first held, in Spanish")
        << "ESP" << 0
        << QStringLiteral(
               "No se puede conectar con el servidor de la base de datos: ninguno de los vehículos "
               "elegidos se añadió al grupo 'A'.\nAñádalos de nuevo cuando el servidor esté "
               "disponible de nuevo.\n");
}

// Groups of vehicles, Add a vehicle to this group, five vehicles picked.
void TestServeurPerduEnCours::ajoutAuGroupe() {
    QFETCH(QString, langue);
    QFETCH(int, tenu);
    QFETCH(QString, attendu);
    Poste poste;
    if (!poste.serveur.demarrer()) QSKIP(qPrintable(poste.serveur.raison()));
    QVERIFY(poste.ouvrir(langue));
    Contexte& c = poste.contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    ExecuterSql(
        db, QStringLiteral("INSERT INTO GroupeVehicules (gvCode, gvDescription) VALUES ('A', 'Groupe A')"));
    const int groupe = Compter(db, QStringLiteral("SELECT MAX(gvNoSeq) FROM GroupeVehicules"));
    QList<int> vehicules;
    for (int n = 1; n <= 5; ++n) {
        ExecuterSql(
            db,
            QStringLiteral("INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (?, 'Make', ?)"),
            {n, QStringLiteral("M%1").arg(n)});
        vehicules << Compter(db, QStringLiteral("SELECT MAX(veNoSeq) FROM Vehicules"));
    }
    const bool dejaArrete = tenu < 0;
    if (dejaArrete)
        tenu = 0;
    else
        QVERIFY(poste.tenir({vehicules.at(tenu)}));

    Frm_GroupeVehicules fenetre(c);
    fenetre.charger();
    int ligne = 0;
    while (ligne < fenetre.grille()->model()->rowCount() &&
           fenetre.liste()->cleLigne(ligne).toInt() != groupe)
        ++ligne;
    fenetre.grille()->activerLigne(ligne);
    QCOMPARE(fenetre.liste()->cleLigne(ligne).toInt(), groupe);
    QVERIFY(poste.messages.montres.isEmpty());
    std::atomic<bool> arrete = false;
    std::thread guetteur;
    fenetre.montrerSelection = [&](Frm_SelVehicule& s) {
        s.charger();
        ToutChoisir(s);
        if (dejaArrete)
            arrete = poste.serveur.arreter();
        else
            guetteur =
                ArreterPendantAttente(poste.serveur, poste.parametres, Attachement(db),
                                      QStringLiteral("SELECT COUNT(*) FROM DetailGroupeVE"), tenu, arrete);
        s.Cmd_OK_Click();
    };
    fenetre.Cmd_AjouterRappel_Click();
    QVERIFY(guetteur.joinable() != dejaArrete);
    if (guetteur.joinable()) guetteur.join();
    QVERIFY(arrete);

    // One box, in the words of the add; the list is not read again.
    QVERIFY2(poste.messages.montres.size() == 1, qPrintable(Textes(poste.messages)));
    VerifierBoite(poste.messages.montres.first(), attendu);

    // What the box says is what the database holds; once the server is back,
    // the vehicles left out are added, each once.
    QVERIFY(poste.serveur.redemarrer());
    QList<int> membres;
    QSqlQuery q =
        ExecuterSql(db,
                    QStringLiteral("SELECT dgvNoVehicule FROM DetailGroupeVE WHERE dgvNoGroupeVE = ? "
                                   "ORDER BY dgvNoVehicule"),
                    {groupe});
    while (q.next())
        membres << q.value(0).toInt();
    QCOMPARE(membres, vehicules.mid(0, tenu));
    Frm_SelVehicule s(c, groupe, {});
    s.charger();
    QCOMPARE(s.liste()->source()->modele()->rowCount(), 5 - tenu);
    ToutChoisir(s);
    s.Cmd_OK_Click();
    QCOMPARE(poste.messages.montres.size(), 1);
    QCOMPARE(
        Compter(db, QStringLiteral("SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE = ?"), {groupe}),
        5);
    QCOMPARE(Compter(db, QStringLiteral("SELECT COUNT(DISTINCT dgvNoVehicule) FROM DetailGroupeVE")), 5);
}

void TestServeurPerduEnCours::paiementsDeLocation_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("tenu"); // of the five leased vehicles, in their order, the one held elsewhere
    QTest::addColumn<QString>("attendu");
    const auto titres = [](int premier, int dernier) {
        QStringList t;
        for (int n = premier; n <= dernier; ++n)
            t << QStringLiteral("%1 - Make - Model").arg(10 + n);
        return Lignes(t);
    };
    QTest::newRow("the third held, in English")
        << "ANG" << 2
        << QStringLiteral("The database server cannot be reached: the automatic addition of lease payments "
                          "stopped.\nPayments added for the following vehicle(s):\n") +
               titres(1, 2) +
               QStringLiteral("\nThe payments that have fallen due and are still missing for the following "
                              "vehicle(s) will be added at the next start or the next automatic addition of "
                              "payments:\n") +
               titres(3, 5) + QStringLiteral("\n");
    QTest::newRow("the first held, in French")
        << "FRA" << 0
        << QStringLiteral(
               "Le serveur de base de données ne peut pas être joint : l'ajout automatique des "
               "paiements de location s'est arrêté avant d'ajouter un paiement.\nLes paiements échus "
               "qui manquent au(x) véhicule(s) suivant(s) seront ajoutés au prochain démarrage ou au "
               "prochain ajout automatique des paiements :\n") +
               titres(1, 5) + QStringLiteral("\n");
}

// The lease payments of a run (at start or by the timer), five leased
// vehicles with payments due.
void TestServeurPerduEnCours::paiementsDeLocation() {
    QFETCH(QString, langue);
    QFETCH(int, tenu);
    QFETCH(QString, attendu);
    Poste poste;
    if (!poste.serveur.demarrer()) QSKIP(qPrintable(poste.serveur.raison()));
    QVERIFY(poste.ouvrir(langue));
    Contexte& c = poste.contexte;
    const QSqlDatabase db = c.ConnexionDBase();
    const QDate jour(2026, 5, 21);
    const QDate premiere(2026, 1, 1);
    const QDate derniere(2026, 12, 31);
    const QList<QDate> echeances = EcheancesLocation(premiere, derniere, 30, jour);
    QCOMPARE(echeances.size(), 5);
    QList<int> vehicules;
    for (int n = 1; n <= 5; ++n) {
        ExecuterSql(db,
                    QStringLiteral("INSERT INTO Vehicules (veNumero, veFabricant, veModele, veAchatLocation,"
                                   " veAjoutAutoTransactLoc, veTransactLocAPartirDe, veTransactLocJusqua,"
                                   " veNbreJoursEntreTransactLoc, veTransactLocMontantDefaut)"
                                   " VALUES (?, 'Make', 'Model', 2, 1, ?, ?, 30, 412.3456)"),
                    {10 + n, premiere, derniere});
        vehicules << Compter(db, QStringLiteral("SELECT MAX(veNoSeq) FROM Vehicules"));
    }
    QVERIFY(poste.tenir({vehicules.at(tenu)}));

    std::atomic<bool> arrete = false;
    std::thread guetteur =
        ArreterPendantAttente(poste.serveur, poste.parametres, Attachement(db),
                              QStringLiteral("SELECT COUNT(*) FROM Locations"), tenu * 5, arrete);
    const BilanLocations bilan = AjouterTransactionsLocation(db, jour);
    guetteur.join();
    QVERIFY(arrete);
    AvisLocationsEnAttente avis;
    avis.signaler(c, bilan);
    QVERIFY2(poste.messages.montres.size() == 1, qPrintable(Textes(poste.messages)));
    VerifierBoite(poste.messages.montres.first(), attendu);
    QVERIFY2(bilan.erreurs.isEmpty(), qPrintable(bilan.erreurs.join('\n')));

    // The next run, once the server is back, adds the payments that wait,
    // each once, and says nothing.
    QVERIFY(poste.serveur.redemarrer());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Compter(db, QStringLiteral("SELECT COUNT(*) FROM Locations WHERE loNoVehicule = ?"),
                         {vehicules.at(i)}),
                 i < tenu ? 5 : 0);
    const BilanLocations apres = AjouterTransactionsLocation(db, jour);
    avis.signaler(c, apres);
    QCOMPARE(poste.messages.montres.size(), 1);
    QVERIFY2(apres.erreurs.isEmpty(), qPrintable(apres.erreurs.join('\n')));
    QCOMPARE(apres.paiementsAjoutes, 5 * (5 - tenu));
    for (int vehicule : vehicules)
        for (const QString& table : {QStringLiteral("Locations WHERE loNoVehicule"),
                                     QStringLiteral("LogAjoutLocations WHERE lgNoVehicule")})
            QCOMPARE(Compter(db, QStringLiteral("SELECT COUNT(*) FROM %1 = ?").arg(table), {vehicule}), 5);
}

QTEST_MAIN(TestServeurPerduEnCours)
#include "TestServeurPerduEnCours.moc"
