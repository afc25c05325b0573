// The program killed at any moment of a day's work, as a power cut or a crash
// kills it: a child process of this test runs a cycle through the real
// windows in a loop on a copy of the test database, the test kills it
// (SIGKILL) at random moments and, after each kill, opens the database and
// checks that every operation was kept whole or not at all. Half the kills
// fall in the child's start, while the engine opens the file and the window
// loads, as a program started again after a cut may be cut again; the other
// half in its cycles. The cycles: an oil change or a repair added, cost
// lines added to it through the lines window and its line dialog, the record
// deleted from its list window; a vehicle group with members and a user's
// access, deleted from the groups window.
//
// ROVANTIS_COUPURES sets the number of kills of each cycle (by hand, to run
// it longer, with QTEST_FUNCTION_TIMEOUT raised above QtTest's five minutes);
// ROVANTIS_GRAINE the seed, which a failure prints. Without it, each cycle
// stops at 100 kills or after three minutes of kills, whichever comes first:
// on a busy machine, where each start and each synchronous write takes
// longer, the test kills fewer times rather than overrunning its time.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "core/DixMilliemes.h"
#include "core/ExecutionSql.h"
#include "core/LecteurSql.h"
#include "core/OuvrirBureau.h"
#include "core/ServiceMessages.h"
#include "core/StockPieces.h"
#include "core/Systeme.h"
#include "costs/DialogueFraisDetaille.h"
#include "costs/DialogueLigneFrais.h"
#include "costs/EnregistrementFrais.h"
#include "costs/FenetreFrais.h"
#include "costs/FenetreLignesFrais.h"
#include "costs/GenresFrais.h"
#include "db/BalayageAutomatique.h"
#include "security/AccesGroupes.h"
#include "ui/ComboVehicules.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/SourceListe.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/GroupesVehicules.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int stockInitial = 1000;
constexpr int nombreVehicules = 5;

// Answers every question Yes, as the user of the cycle does, and writes on
// the child's error output any warning or error told: the cycle on a sound
// database meets none.
class MessagesCycle : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override {
        const bool question =
            message.boutons == BoutonsMessage::OuiNon || message.boutons == BoutonsMessage::OuiNonAnnuler;
        if (!question &&
            (message.icone == IconeMessage::Erreur || message.icone == IconeMessage::Avertissement)) {
            std::fprintf(stderr, "refus: %s\n", qPrintable(message.texte));
            std::fflush(stderr);
        }
        return message.boutons == BoutonsMessage::Ok || message.boutons == BoutonsMessage::OkAnnuler
                   ? ReponseMessage::Ok
                   : ReponseMessage::Oui;
    }
};

void Dire(const QByteArray& ligne) {
    std::fputs(ligne.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Cle(const Contexte& c, const QString& sql) {
    return ValeurSql(c.ConnexionDBase(), sql).toInt();
}

// Runs `action` once a top-level window of type T shows: the lines window
// waits for the user in a loop of its own.
template <typename T> void QuandVisible(QTimer& minuterie, std::function<void(T&)> action) {
    minuterie.setInterval(5);
    QObject::connect(&minuterie, &QTimer::timeout, [&minuterie, action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) {
                minuterie.stop();
                action(*f);
                return;
            }
    });
    minuterie.start();
}

// An oil change (CH) or a repair (RE) added from its list window, saved once
// by Détails, three cost lines added through the lines window (a part at
// 5.00 or labour at 40, 1 to 5 of them), the dialog saved, then the record
// deleted from the list window.
void CycleFrais(Contexte& c, const QString& code, int piece, int vehicule, QRandomGenerator& hasard,
                int cycles) {
    const GenreLignes g = code == QLatin1String("RE") ? LignesReparation() : LignesChangementHuile();
    FenetreFrais f(c, DecrireGenreFrais(code, c));
    f.charger();
    Dire("pret");
    for (int n = 0; cycles == 0 || n < cycles; ++n) {
        f.montrerDialogue = [&](FenetreAjoutModif& d) {
            d.show();
            auto& dialogue = static_cast<DialogueFraisDetaille&>(d);
            SelectionnerDonnee(dialogue.Cmb_Vehicule(), vehicule);
            QTimer minuterie;
            QuandVisible<FenetreLignesFrais>(minuterie, [&](FenetreLignesFrais& lignes) {
                if (!lignes.chargee()) lignes.charger();
                for (int i = 0; i < 3; ++i) {
                    const bool mainOeuvre = hasard.bounded(3) == 0;
                    const QString qte = QString::number(1 + hasard.bounded(5));
                    lignes.montrerDialogue = [&](FenetreAjoutModif& l) {
                        l.show();
                        auto& ligne = static_cast<DialogueLigneFrais&>(l);
                        if (mainOeuvre) {
                            ligne.choisirType(FraisMainOeuvre);
                            ligne.Txt_CoutHoraire()->setText("40");
                        } else {
                            ligne.choisirType(FraisPiece);
                            ligne.NoPieceSel = piece;
                            ligne.Txt_CoutUnitaire()->setText("5.00");
                        }
                        ligne.Txt_Qte()->setText(qte);
                        ligne.Cmd_Enreg_Click();
                    };
                    lignes.Cmd_Ajouter_Click();
                }
                lignes.Cmd_Quitter()->click();
            });
            dialogue.Cmd_Details_Click();
            dialogue.Cmd_Enreg_Click();
        };
        f.Cmd_Ajouter_Click();
        const int cle = Cle(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(g.cleParent, g.tableParent));
        // What the parent checks of a cycle not killed: the lines were all saved.
        Dire(
            "lignes " +
            QByteArray::number(Cle(
                c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(g.table, g.parent).arg(cle))));
        f.grille()->activerLigne(
            f.liste()->source()->ligneDeValeur(f.liste()->definition().colonneCle(), cle));
        f.Cmd_Supprimer_Click();
        Dire("cycle");
    }
}

// A group added with the vehicles as members and the user's access to it,
// then every group deleted from the groups window (those a kill left too).
void CycleGroupes(Contexte& c, int cycles) {
    const QSqlDatabase db = c.ConnexionDBase();
    Frm_GroupeVehicules f(c);
    f.charger();
    const int usager = Cle(c, QStringLiteral("SELECT MIN(usNoSeq) FROM Usagers"));
    QList<int> vehicules;
    for (LecteurSql v = LireSql(db, QStringLiteral("SELECT veNoSeq FROM Vehicules")); v.suivante();)
        vehicules << v.valeur(0).toInt();
    // What a kill left between a group's making and its delete holds the
    // vehicles: deleted first, as the cycle deletes.
    Dire("pret");
    f.grille()->selectAll();
    if (!f.liste()->clesSelectionnees().isEmpty()) f.Cmd_Supprimer_Click();
    for (int n = 0; cycles == 0 || n < cycles; ++n) {
        // Made whole in one transaction, so that every group the database
        // holds has all its members and its user, until its delete.
        int groupe = 0;
        EnTransaction(c, [&] {
            groupe =
                InsererGroupeVehicules(db, {0, QStringLiteral("G%1").arg(n), QStringLiteral("Coupure"), {}});
            for (int vehicule : vehicules)
                if (AjouterVehiculeAuGroupe(db, vehicule, groupe))
                    std::fprintf(stderr, "refus: member elsewhere\n");
            LierUsagersAuGroupe(db, groupe, {usager});
        });
        Dire(
            "membres " +
            QByteArray::number(Cle(
                c,
                QStringLiteral("SELECT COUNT(*) FROM DetailGroupeVE WHERE dgvNoGroupeVE = %1").arg(groupe))));
        f.RefreshRequete(groupe, 0);
        f.grille()->selectAll();
        f.Cmd_Supprimer_Click();
        Dire("cycle");
    }
}

int Enfant(const QStringList& arguments) {
    // --cycle <CH|RE|groupes> <file> <seed> <cycles, 0: until killed>
    PreparerVerrouFirebird();
    EnregistrerDialoguesFrais();
    MessagesCycle messages;
    Contexte c;
    c.CodeLangue = QStringLiteral("FRA");
    c.TitreApplication = QStringLiteral("Rovantis");
    c.Messages = &messages;
    // The line dialog remembers its labour rate beside the program: in the
    // test's folder, which a killed child cannot clean up after itself.
    c.CheminApplication = QFileInfo(arguments.value(3)).path();
    if (!OuvrirBaseDeTest(c, arguments.value(3))) {
        // Said at once where the test reads: its wait ends with the engine's words.
        Dire("echec " + c.ConnexionDBase().lastError().text().simplified().toUtf8());
        return 2;
    }
    QRandomGenerator hasard(arguments.value(4).toUInt());
    const int cycles = arguments.value(5).toInt();
    const QString code = arguments.value(2);
    try {
        if (code == QLatin1String("groupes")) {
            CycleGroupes(c, cycles);
        } else {
            const int piece = Cle(c, QStringLiteral("SELECT MIN(piNoSeq) FROM Pieces"));
            const int vehicule = Cle(c, QStringLiteral("SELECT MIN(veNoSeq) FROM Vehicules"));
            CycleFrais(c, code, piece, vehicule, hasard, cycles);
        }
    } catch (const ErreurSql& e) {
        std::fprintf(stderr, "refus: %s\n", qPrintable(e.erreur.text()));
        return 3;
    }
    FermerBaseDeTest(c);
    return 0;
}

// What a child that stopped answering is doing, for the failure's message:
// each thread's state and kernel wait, and its stacks where gdb is at hand.
// Read before the kill, which would leave nothing to read.
QString EtatEnfant(qint64 pid) {
    QStringList etat;
    const QDir taches(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tache : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto lire = [&](const char* nom) {
            QFile f(taches.filePath(tache + QLatin1Char('/') + QLatin1String(nom)));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
        };
        const QString stat = lire("stat");
        etat << QStringLiteral("thread %1 %2 in %3")
                    .arg(tache, stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2, 1), lire("wchan"));
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
        QProcess gdb;
        gdb.start(QStringLiteral("gdb"),
                  {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid),
                   QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
        if (!gdb.waitForFinished(120000)) gdb.kill();
        gdb.waitForFinished(10000);
        etat << QString::fromLocal8Bit(gdb.readAllStandardOutput());
    }
    return etat.join(QLatin1Char('\n'));
}

// What the database holds that no whole operation leaves; empty when sound.
QStringList Incoherences(const Contexte& c) {
    const QSqlDatabase db = c.ConnexionDBase();
    QStringList fautes;
    QMap<int, DixMilliemes> pris; // part -> quantity its lines hold
    for (const GenreLignes& g : {LignesChangementHuile(), LignesReparation()}) {
        QMap<int, DixMilliemes> sommes;
        for (LecteurSql l = LireSql(db, QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6")
                                            .arg(g.parent, g.colonne("TypeFrais"), g.colonne("NoPiece"),
                                                 g.colonne("Qte"), g.colonne("CoutUn"), g.table));
             l.suivante();) {
            const int parent = l.valeur(0).toInt();
            const StockLigne stock =
                StockDeLigne(l.valeur(1).toInt(), l.valeur(2).toInt(), l.valeur(3).toDouble());
            if (stock.piece > 0) pris[stock.piece] = pris.value(stock.piece) + stock.quantite;
            sommes[parent] = sommes.value(parent) +
                             DixMilliemes::coutLigne(l.valeur(4).toDouble(), l.valeur(3).toDouble());
        }
        QSet<int> parents;
        // The stored amounts as the engine writes them, four decimals: compared
        // as texts with the exact sums.
        for (LecteurSql p = LireSql(db, QStringLiteral("SELECT %1, CAST(%2 AS VARCHAR(40)) FROM %3")
                                            .arg(g.cleParent, g.coutParent, g.tableParent));
             p.suivante();) {
            const int cle = p.valeur(0).toInt();
            parents << cle;
            // A record without lines costs what its save typed: nothing, in this cycle.
            const QString cout = p.valeur(1).toString().trimmed();
            if (cout != sommes.value(cle).texte())
                fautes << QStringLiteral("%1 %2 costs %3, its lines %4")
                              .arg(g.tableParent)
                              .arg(cle)
                              .arg(cout, sommes.value(cle).texte());
        }
        for (auto it = sommes.constBegin(); it != sommes.constEnd(); ++it)
            if (!parents.contains(it.key()))
                fautes << QStringLiteral("lines of %1 %2, which is gone").arg(g.tableParent).arg(it.key());
    }
    for (LecteurSql p =
             LireSql(db, QStringLiteral("SELECT piNoSeq, CAST(piQteEnMain AS VARCHAR(40)) FROM Pieces"));
         p.suivante();) {
        const QString stock = p.valeur(1).toString().trimmed();
        const DixMilliemes attendu = DixMilliemes::quantite(stockInitial) - pris.value(p.valeur(0).toInt());
        if (stock != attendu.texte())
            fautes << QStringLiteral("part %1 stock %2, its lines leave %3")
                          .arg(p.valeur(0).toInt())
                          .arg(stock, attendu.texte());
    }
    for (const auto& [table, colonne] :
         {std::pair{"UsagersGroupes", "ugNoGroupe"}, std::pair{"DetailGroupeVE", "dgvNoGroupeVE"}}) {
        const int orphelins =
            ValeurSql(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT EXISTS (SELECT 1 "
                                         "FROM GroupeVehicules WHERE gvNoSeq = %2)")
                              .arg(QLatin1String(table), QLatin1String(colonne)))
                .toInt();
        if (orphelins > 0)
            fautes << QStringLiteral("%1 rows of %2 name a group that is gone").arg(orphelins).arg(table);
    }
    // A group is made whole and deleted whole: it keeps all its members and its user.
    for (LecteurSql g =
             LireSql(db, QStringLiteral("SELECT gvNoSeq, (SELECT COUNT(*) FROM DetailGroupeVE WHERE "
                                        "dgvNoGroupeVE = gvNoSeq), (SELECT COUNT(*) FROM "
                                        "UsagersGroupes WHERE ugNoGroupe = gvNoSeq) FROM GroupeVehicules "
                                        "WHERE gvDescription = 'Coupure'"));
         g.suivante();)
        if (g.valeur(1).toInt() != nombreVehicules || g.valeur(2).toInt() != 1)
            fautes << QStringLiteral("group %1 with %2 members and %3 users")
                          .arg(g.valeur(0).toInt())
                          .arg(g.valeur(1).toInt())
                          .arg(g.valeur(2).toInt());
    return fautes;
}

} // namespace

class TestCoupures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The engine's shared state in folders of this test's own: a child
        // killed in the engine cannot hold up the other tests of the run. The
        // children share one folder and the test's own checks use another. The
        // engine's shared locks are not given back by a process killed while it
        // holds one, only made anew by the next process to map that state
        // when no other process maps it: as the program finds it on a
        // workstation, where it is the only user of its folder. The checks
        // kept in the children's folder would keep that state mapped across
        // the kills, and the next child would wait for a lock nobody holds.
        // Whatever the folders, the engine takes the database file for its
        // process alone: the checks and a child never have it open at once.
        QVERIFY(verrous_.isValid());
        QVERIFY(verrousEnfants_.isValid());
        qputenv("FIREBIRD_LOCK", QFile::encodeName(verrous_.path()));
        PreparerVerrouFirebird();
        graine_ = qEnvironmentVariableIsSet("ROVANTIS_GRAINE")
                      ? qEnvironmentVariable("ROVANTIS_GRAINE").toUInt()
                      : 20261216;
        coupures_ = qEnvironmentVariableIntValue("ROVANTIS_COUPURES");
        if (coupures_ <= 0) {
            coupures_ = 100;
            dureeMax_ = 180000;
        }
        qInfo("seed %u, %d kills per cycle", graine_, coupures_);
    }

    void tueAuHasard_data();
    void tueAuHasard();

private:
    QTemporaryDir verrous_;
    QTemporaryDir verrousEnfants_;
    quint32 graine_ = 0;
    int coupures_ = 0;
    qint64 dureeMax_ = 0; // of a cycle's kills, in ms; 0: no bound
};

void TestCoupures::tueAuHasard_data() {
    QTest::addColumn<QString>("cycle");
    QTest::newRow("oil change with lines, deleted") << "CH";
    QTest::newRow("repair with lines, deleted") << "RE";
    QTest::newRow("group with members and access, deleted") << "groupes";
}

void TestCoupures::tueAuHasard() {
    QFETCH(QString, cycle);
    QTemporaryDir dossier;
    const QString fichier = CopierBaseDeTest(dossier);
    // Synchronous writes, as an installation's database has them: the test
    // copies have them off. Only a likeness: a kill loses none of what the
    // engine handed to the system, so the checks hold without them. The
    // automatic sweep stays as the program's start left it in the test
    // database: off.
    {
        QProcess gfix;
        gfix.start("gfix", QStringList{"-user", "SYSDBA", "-write", "sync", fichier});
        if (!gfix.waitForFinished(60000)) {
            gfix.kill();
            gfix.waitForFinished(60000);
        }
        QVERIFY2(gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(gfix.readAllStandardError())));
    }
    {
        Contexte c;
        QVERIFY(OuvrirBaseDeTest(c, fichier));
        QCOMPARE(IntervalleBalayage(c.ConnexionDBase()), std::optional<qint64>(0));
        for (int i = 1; i <= nombreVehicules; ++i)
            QVERIFY(AjouterVehicule(c, {{"veNumero", i}}) > 0);
        QVERIFY(Inserer(c, "Fournisseurs", {{"foNom", "Central"}, {"foType", 1}}, "foNoSeq") > 0);
        QVERIFY(Inserer(c, "Pieces", {{"piNumero", "F-12"}, {"piCout", 5}, {"piQteEnMain", stockInitial}},
                        "piNoSeq") > 0);
        QVERIFY(Compter(c, "SELECT COUNT(*) FROM Usagers") > 0);
        FermerBaseDeTest(c);
    }

    // Why the last child could not be started or followed: for the failure's message.
    QString echec;
    const QString programme = QCoreApplication::applicationFilePath();
    const auto lancer = [&](QProcess& enfant, quint32 graine, int cycles) {
        // The engine takes the file for its process alone, whatever lock
        // folder each uses: the child starts once this process's checks have
        // let it go.
        echec = LibererFichierBase(fichier);
        if (!echec.isEmpty()) return false;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("FIREBIRD_LOCK"), verrousEnfants_.path());
        enfant.setProcessEnvironment(environnement);
        // Nor does the child get what this process's engine keeps open without
        // close-on-exec: a database file it held would stay locked for as
        // long as the child lives, by the child.
        enfant.setChildProcessModifier(PreparerProgrammeLance);
        enfant.setProgram(programme);
        enfant.setArguments({"--cycle", cycle, fichier, QString::number(graine), QString::number(cycles)});
        enfant.start();
        if (enfant.waitForStarted(60000)) return true;
        echec = enfant.errorString();
        return false;
    };
    const auto verifier = [&](const QString& quand) {
        Contexte c;
        QVERIFY2(OuvrirBaseDeTest(c, fichier),
                 qPrintable(quand + ": " + c.ConnexionDBase().lastError().text()));
        QStringList fautes;
        try {
            fautes = Incoherences(c);
        } catch (const ErreurSql& e) {
            fautes << e.erreur.text();
        }
        FermerBaseDeTest(c);
        if (fautes.isEmpty()) return;
        // Kept to be looked into: the state a kill left cannot be made again at will.
        const QString garde = QDir::temp().filePath(
            QStringLiteral("coupure-%1-%2.fdb").arg(cycle).arg(QDateTime::currentMSecsSinceEpoch()));
        QFile::copy(fichier, garde);
        QFAIL(qPrintable(quand + ": " + fautes.join("; ") + " (database kept as " + garde + ")"));
    };

    // Follows the child for `delai` ms, or until it says "pret" (`jusquAPret`):
    // its window is open and its cycles begin. A child that says "echec" (its
    // database did not open) or ends by itself fails the cycle at once, with
    // its words; one that stays silent until "pret" is due is told with what
    // it was doing.
    const auto suivre = [&echec](QProcess& enfant, QByteArray& sortie, int delai, bool jusquAPret) {
        const QDeadlineTimer fin(delai);
        for (;;) {
            sortie += enfant.readAllStandardOutput();
            if (jusquAPret && sortie.contains("pret\n")) return true;
            const qsizetype dit = sortie.indexOf("echec ");
            if (dit >= 0 || enfant.state() == QProcess::NotRunning) {
                // What it said, and how it ended: one that failed may still be on its way out.
                if (enfant.state() != QProcess::NotRunning && !enfant.waitForFinished(10000)) {
                    enfant.kill();
                    enfant.waitForFinished(60000);
                }
                echec = dit >= 0 ? QString::fromUtf8(sortie.mid(dit + 6).split('\n').first())
                                 : QStringLiteral("ended by itself, code %1").arg(enfant.exitCode());
                const QString erreurs = QString::fromLocal8Bit(enfant.readAllStandardError()).trimmed();
                if (!erreurs.isEmpty()) echec += QStringLiteral("\n") + erreurs;
                return false;
            }
            if (fin.hasExpired()) {
                if (!jusquAPret) return true;
                echec = QString::fromLocal8Bit(enfant.readAllStandardError()) +
                        QStringLiteral("silent for %1 s:\n").arg(delai / 1000) +
                        EtatEnfant(enfant.processId());
                return false;
            }
            enfant.waitForReadyRead(int(qMax(qint64(1), fin.remainingTime())));
        }
    };

    // Two whole cycles, not killed: the cycle does its work without a refusal
    // and leaves nothing. The time of its start and of its cycles set the
    // moments the kills fall in.
    qint64 dureeDemarrage = 0;
    qint64 dureeCycles = 0;
    {
        QProcess enfant;
        QElapsedTimer montre;
        montre.start();
        QVERIFY2(lancer(enfant, graine_, 2), qPrintable(echec));
        QByteArray sortie;
        QVERIFY2(suivre(enfant, sortie, 60000, true), qPrintable(echec));
        dureeDemarrage = montre.restart();
        QVERIFY(enfant.waitForFinished(300000));
        dureeCycles = montre.elapsed();
        const QByteArray erreurs = enfant.readAllStandardError();
        QCOMPARE(enfant.exitCode(), 0);
        QVERIFY2(!erreurs.contains("refus:"), erreurs.constData());
        const QList<QByteArray> lignes = (sortie + enfant.readAllStandardOutput()).split('\n');
        QCOMPARE(lignes.count(cycle == "groupes" ? "membres 5" : "lignes 3"), 2);
        verifier("after two cycles");
        if (QTest::currentTestFailed()) return;
    }

    QRandomGenerator hasard(graine_);
    const int fenetre = int(qBound(qint64(50), dureeCycles * 5 / 4, qint64(20000)));
    const int fenetreDemarrage = int(qBound(qint64(50), dureeDemarrage * 3 / 2, qint64(3000)));
    int cyclesFaits = 0;
    int coupures = 0;
    QElapsedTimer duree;
    duree.start();
    for (int coupure = 1; coupure <= coupures_ && (dureeMax_ == 0 || duree.elapsed() < dureeMax_);
         ++coupure) {
        coupures = coupure;
        QProcess enfant;
        const QString quand = QString("kill %1 (seed %2)").arg(coupure).arg(graine_);
        QVERIFY2(lancer(enfant, hasard.generate(), 0), qPrintable(quand + ": " + echec));
        QByteArray sortie;
        if (hasard.bounded(2) == 0) {
            // From the process's start, while the engine opens the file and the
            // window loads (or just after): the engine's shared state lives in
            // this test's own folder, so a child killed while the engine starts
            // holds up no other test.
            QVERIFY2(suivre(enfant, sortie, hasard.bounded(fenetreDemarrage), false),
                     qPrintable(quand + ": " + echec));
        } else {
            QVERIFY2(suivre(enfant, sortie, 60000, true), qPrintable(quand + ": " + echec));
            QVERIFY2(suivre(enfant, sortie, hasard.bounded(fenetre), false),
                     qPrintable(quand + ": " + echec));
        }
        enfant.kill();
        QVERIFY(enfant.waitForFinished(60000));
        sortie += enfant.readAllStandardOutput();
        cyclesFaits += int(sortie.count("cycle\n"));
        const QByteArray erreurs = enfant.readAllStandardError();
        // A failure said just before the kill counts as much.
        QVERIFY2(!erreurs.contains("refus:") && !sortie.contains("echec "),
                 qPrintable(quand + ": " + QString::fromUtf8(sortie + erreurs)));
        verifier(QString("kill %1 of %2 (seed %3)").arg(coupure).arg(coupures_).arg(graine_));
        if (QTest::currentTestFailed()) return;
    }
    qInfo("%s: %d kills, %d whole cycles between them", qPrintable(cycle), coupures, cyclesFaits);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.value(1) == QLatin1String("--cycle")) return Enfant(arguments);
    TestCoupures test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestCoupures.moc"
