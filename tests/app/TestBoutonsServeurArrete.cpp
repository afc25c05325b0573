// Every command of the windows, pressed as the program runs them (its main
// window, the windows open in its work area) while the server of a
// workstation is stopped: the program goes on, the command says once that the
// database server cannot be reached, in the window's words and the user's
// language, and never answers with something else (a refused right, no
// vehicle, no row picked, no records). The window stays, and quitting one
// says nothing.
//
// The server is a private instance of this test alone.
#include "BaseDeTest.h"
#include "ServeurArretable.h"
#include "app/FenetresApplication.h"
#include "app/MDIForm1.h"
#include "core/Contexte.h"
#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The boxes shown, each answered as a user who goes on would: Yes to a
// question (a delete then reaches the database), OK otherwise.
class BoitesRepondues : public ServiceMessages {
public:
    ReponseMessage montrer(const Message& message) override {
        montres << message;
        if (aLaBoite) aLaBoite();
        return message.boutons == BoutonsMessage::OuiNon ? ReponseMessage::Oui : ReponseMessage::Ok;
    }
    QList<Message> montres;
    // Looks at the windows while the box is on screen.
    std::function<void()> aLaBoite;
};

// A dialog or picker that opened during the outage would wait for the user:
// closed at once, and named, since nothing was to open.
class GardeDialogues : public QObject {
public:
    GardeDialogues() {
        minuterie_.setInterval(50);
        QObject::connect(&minuterie_, &QTimer::timeout, this, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ouverts << (d->objectName().isEmpty() ? d->metaObject()->className() : d->objectName());
                d->reject();
            }
        });
        minuterie_.start();
    }
    QStringList ouverts;

private:
    QTimer minuterie_;
};

// A click on the first shown cell of row `ligne`, as the user picks a row.
void cliquerLigne(QTableView* grille, int ligne) {
    for (int colonne = 0; colonne < grille->model()->columnCount(); ++colonne) {
        if (grille->isColumnHidden(colonne)) continue;
        const QRect cellule = grille->visualRect(grille->model()->index(ligne, colonne));
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, cellule.center());
        return;
    }
}

void attendre(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// The text of `cle` up to its first computed part.
QString debut(const QString& catalogue, const QString& cle, const QString& langue) {
    const Catalogue& c = Catalogue::de(catalogue);
    if (!c.contient(cle)) return {};
    QString texte = c.texte(cle, langue);
    texte = texte.left(texte.indexOf(QLatin1Char('%')));
    return texte.left(texte.indexOf(QLatin1Char('\n'))).trimmed();
}

// What a command must never answer for a database that did not answer.
QStringList faussesReponses(const QString& genre, const QString& langue) {
    QStringList textes;
    for (const QString& cle : {"msg.DroitRefuse", "msg.SelectionnerLigne", "msg.SelectionnerLignes"})
        textes << debut("FenetreListe", cle, langue);
    for (const QString& cle :
         {"msg.SelectionnerLigne", "msg.SelectionnerLignes", "msg.AucunVehicule", "msg.DroitRefuse"})
        textes << debut(genre, cle, langue);
    for (const QString& cle : {"msg.SelectionUne", "msg.SelectionLignes"})
        textes << debut("OngletVehicule", cle, langue);
    textes << debut("MDIForm1", "msg.AucunVehicule", langue);
    textes.removeAll(QString());
    return textes;
}

int occurrences(const QList<Message>& boites, const QString& phrase) {
    int n = 0;
    for (const Message& m : boites)
        n += int(m.texte.count(phrase));
    return n;
}

QString toutes(const QList<Message>& boites) {
    QStringList textes;
    for (const Message& m : boites)
        textes << QStringLiteral("[") + m.texte + QStringLiteral("]");
    return textes.join(QLatin1Char(' '));
}

} // namespace

class TestBoutonsServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uneBoiteVraie_data();
    void uneBoiteVraie();
    void parametresRouvertsApresEchec_data();
    void parametresRouvertsApresEchec();

private:
    // Opens the connection of the workstation through the private server,
    // and its records.
    void preparerPoste(const QString& langue);
    // Runs the command named `action` of window `fenetre` (its tab `onglet`
    // for the vehicle window); false with a reason when the window lacks it.
    bool agir(QWidget* fenetre, const QString& action, const QString& onglet, QString& raison);

    ServeurArretable serveur_;
    PosteServeur poste_;
    BoitesRepondues boites_;
    int vehicule_ = 0;
};

void TestBoutonsServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
}

void TestBoutonsServeurArrete::init() {
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
    boites_.montres.clear();
}

void TestBoutonsServeurArrete::cleanup() {
    poste_.fermer();
    // The next case starts with the server there.
    if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
}

void TestBoutonsServeurArrete::preparerPoste(const QString& langue) {
    const QString echec = poste_.ouvrir(serveur_, QStringLiteral("PosteBoutons"), langue, &boites_);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    Contexte& c = poste_.contexte();
    const QSqlDatabase db = c.ConnexionDBase();
    try {
        ExecuterSql(db, "INSERT INTO Fournisseurs (foNom) VALUES ('Garage Nord')");
        for (int numero = 1; numero <= 3; ++numero) {
            ExecuterSql(db, "INSERT INTO Vehicules (veNumero, veFabricant, veModele) VALUES (?, 'Ford', 'T')",
                        {numero});
            ExecuterSql(db, "INSERT INTO Conducteurs (coNom, coPrenom) VALUES (?, 'Jo')",
                        {QString("Nom %1").arg(numero)});
        }
        vehicule_ = ValeurSql(db, "SELECT MIN(veNoSeq) FROM Vehicules").toInt();
        const int four = ValeurSql(db, "SELECT MIN(foNoSeq) FROM Fournisseurs").toInt();
        for (int jour = 1; jour <= 3; ++jour) {
            const QDate date(2026, 11, jour);
            ExecuterSql(db,
                        "INSERT INTO PleinsEssence (peNoVehicule, peNoFournisseur, peCout, peQte, peOdometre,"
                        " peDate) VALUES (?, ?, 80, 40, ?, ?)",
                        {vehicule_, four, 1000 * jour, date});
            ExecuterSql(db,
                        "INSERT INTO Reparations (reNoVehicule, reNoFournisseur, reCout, reDate,"
                        " reDescription) VALUES (?, ?, 120, ?, 'Freins')",
                        {vehicule_, four, date});
            ExecuterSql(db, "INSERT INTO ReleveOdometre (roNoVehicule, roDate, roOdometre) VALUES (?, ?, ?)",
                        {vehicule_, date, 1000 * jour});
        }
        ExecuterSql(db, "INSERT INTO GroupeVehicules (gvCode, gvDescription) VALUES ('NORD', 'groupe')");
        // Whichever group the window stands on lists the vehicle.
        QVariantList groupes;
        for (QSqlQuery q = ExecuterSql(db, "SELECT gvNoSeq FROM GroupeVehicules"); q.next();)
            groupes << q.value(0);
        for (const QVariant& groupe : groupes)
            ExecuterSql(db, "INSERT INTO DetailGroupeVE (dgvNoGroupeVE, dgvNoVehicule) VALUES (?, ?)",
                        {groupe, vehicule_});
    } catch (const ErreurSql& e) {
        QFAIL(qPrintable(e.erreur.text()));
    }
}

bool TestBoutonsServeurArrete::agir(QWidget* fenetre, const QString& action, const QString& onglet,
                                    QString& raison) {
    auto* liste = qobject_cast<FenetreListe*>(fenetre);
    const auto cliquer = [&](QPushButton* bouton) {
        if (!bouton || !bouton->isEnabled()) {
            raison = action + QStringLiteral(": no enabled button");
            return false;
        }
        bouton->click();
        return true;
    };
    if (!onglet.isEmpty()) {
        auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetre);
        OngletVehicule* o = vehicules ? vehicules->onglet(onglet) : nullptr;
        if (!o) {
            raison = QStringLiteral("no tab ") + onglet;
            return false;
        }
        if (action == "ajouter") return cliquer(o->Cmd_Ajout());
        if (action == "modifier") return cliquer(o->Cmd_Modifier());
        if (action == "supprimer") return cliquer(o->Cmd_Supprimer());
    } else if (action == "membreAjouter" || action == "membreRetirer") {
        auto* groupes = qobject_cast<Frm_GroupeVehicules*>(fenetre);
        if (!groupes) return false;
        if (action == "membreAjouter") return cliquer(groupes->Cmd_AjouterRappel());
        if (groupes->fpSpread2()->model()->rowCount() == 0) {
            raison = QStringLiteral("the group lists no vehicle");
            return false;
        }
        cliquerLigne(groupes->fpSpread2(), 0);
        return cliquer(groupes->Cmd_SupprimerRappel());
    } else if (action == "enregistrer") {
        return cliquer(fenetre->findChild<QPushButton*>(QStringLiteral("Cmd_Enreg")));
    } else if (action == "quitter") {
        return cliquer(fenetre->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter")));
    } else if (liste) {
        if (action == "ajouter") return cliquer(liste->Cmd_Ajouter());
        if (action == "modifier") return cliquer(liste->Cmd_Modifier());
        if (action == "supprimer") return cliquer(liste->Cmd_Supprimer());
        if (action == "rechercher") {
            QLineEdit* boite = liste->liste()->boite(0);
            if (!boite) return false;
            boite->setFocus();
            boite->setText(QStringLiteral("N"));
            return true;
        }
    }
    raison = QStringLiteral("no command ") + action;
    return false;
}

void TestBoutonsServeurArrete::uneBoiteVraie_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ouverteAvant");
    QTest::addColumn<QString>("langue");
    // The window behind, which comes to the front when this one goes.
    QTest::addColumn<QString>("derriere");

    const QStringList commandes{"ajouter", "modifier", "supprimer", "rechercher", "quitter"};
    // The list windows, each kind of list of the framework (rows read as the
    // user scrolls, rows read at once, a detail panel, a vehicle window with
    // tabs), opened before the server stopped.
    for (const char* genre :
         {"Frm_ListeVehicules", "Frm_Conducteurs", "Frm_Fournisseurs", "Frm_PleinsEssence", "Frm_Reparations",
          "Frm_GroupeVehicules", "Frm_ReleveOdometre"})
        for (const QString& action : commandes)
            QTest::addRow("%s, %s", genre, qPrintable(action))
                << genre << "" << action << true << "ANG" << QString();
    // Opened while it is stopped: nothing was ever read.
    for (const char* genre :
         {"Frm_PleinsEssence", "Frm_Reparations", "Frm_Conducteurs", "Frm_ReleveOdometre"})
        for (const QString& action : commandes)
            QTest::addRow("%s opened during, %s", genre, qPrintable(action))
                << genre << "" << action << false << "ANG" << QString();
    // The vehicle window's tabs, the tab shown.
    for (const char* onglet : {"PE", "RE", "RO"})
        for (const char* action : {"ajouter", "modifier", "supprimer"})
            QTest::addRow("vehicle tab %s, %s", onglet, action)
                << "Frm_ListeVehicules" << onglet << action << true << "ANG" << QString();
    QTest::newRow("groups, add a member") << "Frm_GroupeVehicules"
                                          << ""
                                          << "membreAjouter" << true << "ANG" << QString();
    QTest::newRow("groups, remove a member") << "Frm_GroupeVehicules"
                                             << ""
                                             << "membreRetirer" << true << "ANG" << QString();
    QTest::newRow("reports, quit") << "Frm_Rapports"
                                   << ""
                                   << "quitter" << true << "ANG" << QString();
    QTest::newRow("settings, save") << "Frm_ParametresGlobaux"
                                    << ""
                                    << "enregistrer" << true << "ANG" << QString();
    QTest::newRow("settings, opened during") << "Frm_ParametresGlobaux"
                                             << ""
                                             << "ouvrir" << false << "ANG" << QString();
    // Closed with a window behind that reads again as it comes to the front.
    for (const char* derriere : {"Frm_Rapports", "Frm_ExportExcel", "Frm_ListeVehicules"})
        QTest::addRow("groups quit, %s behind", derriere) << "Frm_GroupeVehicules"
                                                          << ""
                                                          << "quitter" << true << "ANG" << QString(derriere);
    // The user's language: French and Serbian.
    for (const char* langue : {"FRA", "SER"}) {
        QTest::addRow("%s: vehicle tab PE, ajouter", langue) << "Frm_ListeVehicules"
                                                             << "PE"
                                                             << "ajouter" << true << langue << QString();
        QTest::addRow("%s: groups, add a member", langue) << "Frm_GroupeVehicules"
                                                          << ""
                                                          << "membreAjouter" << true << langue << QString();
        QTest::addRow("%s: groups, remove a member", langue)
            << "Frm_GroupeVehicules"
            << ""
            << "membreRetirer" << true << langue << QString();
        QTest::addRow("%s: readings, ajouter", langue) << "Frm_ReleveOdometre"
                                                       << ""
                                                       << "ajouter" << true << langue << QString();
        QTest::addRow("%s: readings opened during, ajouter", langue)
            << "Frm_ReleveOdometre"
            << ""
            << "ajouter" << false << langue << QString();
        QTest::addRow("%s: fuel opened during, modifier", langue)
            << "Frm_PleinsEssence"
            << ""
            << "modifier" << false << langue << QString();
        QTest::addRow("%s: groups, quitter", langue) << "Frm_GroupeVehicules"
                                                     << ""
                                                     << "quitter" << true << langue << QString();
        QTest::addRow("%s: settings, save", langue) << "Frm_ParametresGlobaux"
                                                    << ""
                                                    << "enregistrer" << true << langue << QString();
    }
}

void TestBoutonsServeurArrete::uneBoiteVraie() {
    QFETCH(QString, genre);
    QFETCH(QString, onglet);
    QFETCH(QString, action);
    QFETCH(bool, ouverteAvant);
    QFETCH(QString, langue);
    QFETCH(QString, derriere);
    preparerPoste(langue);
    if (QTest::currentTestFailed()) return;
    Contexte& c = poste_.contexte();
    MDIForm1 principale(c);
    EnregistrerFenetresApplication(principale);
    EnregistrerOuverturesFiches(principale);
    principale.show();
    // Another window stands behind: it comes to the front when this one goes.
    if (derriere.isEmpty()) derriere = genre == "Frm_Conducteurs" ? "Frm_Fournisseurs" : "Frm_Conducteurs";
    QVERIFY(principale.ouvrirFenetre(derriere));
    QPointer<QWidget> fenetre;
    if (ouverteAvant) {
        fenetre = principale.ouvrirFenetre(genre);
        QVERIFY(fenetre);
        if (auto* liste = qobject_cast<FenetreListe*>(fenetre.data())) cliquerLigne(liste->grille(), 0);
        if (!onglet.isEmpty()) {
            auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetre.data());
            QVERIFY(vehicules);
            auto* onglets = vehicules->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            QVERIFY(onglets);
            OngletVehicule* o = vehicules->onglet(onglet);
            QVERIFY(o);
            for (int i = 0; i < onglets->count(); ++i)
                if (onglets->widget(i)->isAncestorOf(o) || onglets->widget(i) == o)
                    onglets->setCurrentIndex(i);
            QVERIFY(o->isVisible());
            QVERIFY2(o->grille()->model()->rowCount() > 0, "the tab lists its records");
            cliquerLigne(o->grille(), 0);
        }
        attendre(200);
        if (auto* groupes = qobject_cast<Frm_GroupeVehicules*>(fenetre.data()))
            QVERIFY2(groupes->fpSpread2()->model()->rowCount() == 1,
                     qPrintable(QStringLiteral("the group lists its vehicle; group ") + groupes->NoRef));
        QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    }

    QVERIFY(serveur_.couper());
    GardeDialogues garde;
    try {
        if (!ouverteAvant) {
            // What the window shows behind its first box: its texts in the
            // user's language already, as once it is open.
            QString derriere;
            boites_.aLaBoite = [&] {
                if (!derriere.isNull()) return;
                if (auto* ouverte = principale.findChild<QWidget*>(genre))
                    if (auto* quitter = ouverte->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter")))
                        derriere = quitter->text();
            };
            fenetre = principale.ouvrirFenetre(genre);
            boites_.aLaBoite = nullptr;
            QVERIFY(fenetre);
            attendre(200);
            if (auto* quitter = fenetre->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter")))
                QCOMPARE(derriere, quitter->text());
            // Opening said it once; the command that follows says it again.
            if (action != "ouvrir") {
                QCOMPARE(
                    occurrences(boites_.montres,
                                Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", langue)),
                    1);
                boites_.montres.clear();
            }
        }
        if (action != "ouvrir") {
            QString raison;
            QVERIFY2(agir(fenetre, action, onglet, raison), qPrintable(raison));
        }
        if (action == "rechercher") QTRY_VERIFY_WITH_TIMEOUT(!boites_.montres.isEmpty(), 10000);
        attendre(400);
    } catch (const ErreurSql& e) {
        QFAIL(qPrintable(QStringLiteral("a database error left the command: ") + e.erreur.text()));
    }
    // The delete question comes before the database is asked: it is no answer.
    boites_.montres.removeIf([](const Message& m) { return m.boutons == BoutonsMessage::OuiNon; });

    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", langue);
    QVERIFY(!phrase.isEmpty());
    QVERIFY2(garde.ouverts.isEmpty(), qPrintable(QStringLiteral("opened: ") + garde.ouverts.join(", ")));
    // The engine's words alone: Qt's driver names its own call, in English.
    for (const Message& m : boites_.montres)
        QVERIFY2(!m.texte.contains(QLatin1String("Error opening database")), qPrintable(m.texte));
    for (const QString& fausse : faussesReponses(genre, langue))
        for (const Message& m : boites_.montres)
            QVERIFY2(!m.texte.contains(fausse), qPrintable(QStringLiteral("answered: ") + m.texte));
    if (action == "quitter") {
        // Quitting reads nothing, and says nothing.
        QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
        QVERIFY(fenetre.isNull() || !fenetre->isVisible());
    } else {
        QVERIFY2(occurrences(boites_.montres, phrase) == 1, qPrintable(toutes(boites_.montres)));
        QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
        QVERIFY(!fenetre.isNull() && fenetre->isVisible());
        const QString aucun = Catalogue::de("FenetreListe").texte("compteur.aucun", langue);
        if (auto* liste = qobject_cast<FenetreListe*>(fenetre.data()))
            QVERIFY2(liste->liste()->compteur()->text() != aucun,
                     qPrintable(liste->liste()->compteur()->text()));
    }
    QVERIFY(principale.isVisible());
}

void TestBoutonsServeurArrete::parametresRouvertsApresEchec_data() {
    QTest::addColumn<QString>("langue");
    QTest::newRow("English") << "ANG";
    QTest::newRow("French") << "FRA";
}

// Saved while the server is away, then closed and opened again: the window
// says why it cannot read its values, in its own words, and stays open.
void TestBoutonsServeurArrete::parametresRouvertsApresEchec() {
    QFETCH(QString, langue);
    preparerPoste(langue);
    if (QTest::currentTestFailed()) return;
    MDIForm1 principale(poste_.contexte());
    EnregistrerFenetresApplication(principale);
    principale.show();
    QPointer<QWidget> fenetre = principale.ouvrirFenetre("Frm_ParametresGlobaux");
    QVERIFY(fenetre);
    QVERIFY(serveur_.couper());
    GardeDialogues garde;
    QString raison;
    QVERIFY2(agir(fenetre, "enregistrer", {}, raison), qPrintable(raison));
    attendre(200);
    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", langue);
    QCOMPARE(occurrences(boites_.montres, phrase), 1);
    boites_.montres.clear();
    auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget());
    QVERIFY(cadre);
    cadre->close();
    attendre(200);
    QVERIFY(fenetre.isNull() || !fenetre->isVisible());

    fenetre = principale.ouvrirFenetre("Frm_ParametresGlobaux");
    QVERIFY(fenetre);
    attendre(400);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(occurrences(boites_.montres, phrase), 1);
    QVERIFY2(!boites_.montres.first().texte.startsWith(debut("FenetreListe", "msg.ErreurListe", langue)),
             qPrintable(boites_.montres.first().texte));
    QVERIFY(!fenetre.isNull() && fenetre->isVisible());
    QVERIFY(garde.ouverts.isEmpty());
}

QTEST_MAIN(TestBoutonsServeurArrete)
#include "TestBoutonsServeurArrete.moc"
