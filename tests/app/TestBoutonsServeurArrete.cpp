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
#include "costs/DialogueFraisDetaille.h"
#include "costs/DialogueLigneFrais.h"
#include "costs/FenetreLignesFrais.h"
#include "db/Connexion.h"
#include "settings/Catalogue.h"
#include "ui/FenetreListe.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "export/Frm_ExportExcel.h"
#include "reports/Frm_Rapports.h"
#include "vehicles/Frm_GroupeVehicules.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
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
        return message.boutons == BoutonsMessage::OuiNon ? reponseQuestion : ReponseMessage::Ok;
    }
    QList<Message> montres;
    ReponseMessage reponseQuestion = ReponseMessage::Oui;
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

// Brings the tab page holding `o` to the front, as the user clicks its tab.
void montrerOnglet(Frm_ListeVehicules* vehicules, OngletVehicule* o) {
    auto* onglets = vehicules->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    if (!onglets) return;
    for (int i = 0; i < onglets->count(); ++i)
        if (onglets->widget(i)->isAncestorOf(o) || onglets->widget(i) == o) onglets->setCurrentIndex(i);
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
    void redemandeeApresRetour_data();
    void redemandeeApresRetour();
    void commandeApresRetour_data();
    void commandeApresRetour();
    void supprimerOngletRepondNon();
    void quitterLignes_data();
    void quitterLignes();

private:
    // Opens the connection of the workstation through the private server,
    // and its records.
    void preparerPoste(const QString& langue);
    // Runs the command named `action` of window `fenetre` (its tab `onglet`
    // for the vehicle window); false with a reason when the window lacks it.
    bool agir(QWidget* fenetre, const QString& action, const QString& onglet, QString& raison);
    // The main window of the workstation, its windows registered, shown.
    std::unique_ptr<MDIForm1> principale();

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
    if (action.startsWith(QLatin1String("bouton:")))
        return cliquer(fenetre->findChild<QPushButton*>(action.mid(7)));
    if (!onglet.isEmpty()) {
        auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetre);
        OngletVehicule* o = vehicules ? vehicules->onglet(onglet) : nullptr;
        if (!o) {
            raison = QStringLiteral("no tab ") + onglet;
            return false;
        }
        if (action == "montrer") {
            montrerOnglet(vehicules, o);
            return true;
        }
        if (action == "ajouter") return cliquer(o->Cmd_Ajout());
        if (action == "modifier") return cliquer(o->Cmd_Modifier());
        if (action == "supprimer") return cliquer(o->Cmd_Supprimer());
    } else if (action == "membreAjouter" || action == "membreRetirer") {
        auto* groupes = qobject_cast<Frm_GroupeVehicules*>(fenetre);
        if (!groupes) return false;
        if (action == "membreAjouter") return cliquer(groupes->Cmd_AjouterRappel());
        // Opened during the outage, it lists none: nothing is picked.
        if (groupes->fpSpread2()->model()->rowCount() > 0) cliquerLigne(groupes->fpSpread2(), 0);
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
    // What failed first, once the server stopped: nothing (""), the vehicle
    // window's fuel tab shown ("ongletPE"), or Modify of the window behind
    // ("derriere"). The command is then the second action of the outage.
    QTest::addColumn<QString>("avant");

    const auto ligne = [](const QString& nom, const char* genre, const char* onglet, const QString& action,
                          bool ouverteAvant, const char* langue = "ANG", const QString& derriere = {},
                          const char* avant = "") {
        QTest::newRow(qPrintable(nom)) << QString(genre) << QString(onglet) << action << ouverteAvant
                                       << QString(langue) << derriere << QString(avant);
    };

    const QStringList commandes{"ajouter", "modifier", "supprimer", "rechercher", "quitter"};
    // The list windows, each kind of list of the framework (rows read as the
    // user scrolls, rows read at once, a detail panel, a vehicle window with
    // tabs), opened before the server stopped.
    for (const char* genre :
         {"Frm_ListeVehicules", "Frm_Conducteurs", "Frm_Fournisseurs", "Frm_PleinsEssence", "Frm_Reparations",
          "Frm_GroupeVehicules", "Frm_ReleveOdometre"})
        for (const QString& action : commandes)
            ligne(QString("%1, %2").arg(genre, action), genre, "", action, true);
    // Opened while it is stopped: nothing was ever read.
    for (const char* genre : {"Frm_PleinsEssence", "Frm_Reparations", "Frm_Conducteurs", "Frm_ReleveOdometre"})
        for (const QString& action : commandes)
            ligne(QString("%1 opened during, %2").arg(genre, action), genre, "", action, false);
    // The same commands as the second failure of the outage.
    for (const char* genre : {"Frm_PleinsEssence", "Frm_Reparations", "Frm_Conducteurs", "Frm_ReleveOdometre",
                              "Frm_GroupeVehicules"})
        for (const char* action : {"ajouter", "modifier", "supprimer", "rechercher"})
            ligne(QString("%1, %2 after another window's failure").arg(genre, action), genre, "", action, true,
                  "ANG", {}, "derriere");
    for (const char* genre : {"Frm_PleinsEssence", "Frm_Reparations", "Frm_ReleveOdometre"})
        for (const char* action : {"modifier", "supprimer"})
            ligne(QString("%1 opened during, %2 after another window's failure").arg(genre, action), genre, "",
                  action, false, "ANG", {}, "derriere");

    // The vehicle window's tabs, the tab shown.
    for (const char* onglet : {"PE", "RE", "RO"})
        for (const char* action : {"ajouter", "modifier", "supprimer"})
            ligne(QString("vehicle tab %1, %2").arg(onglet, action), "Frm_ListeVehicules", onglet, action, true);
    // A tab shown once the fuel tab has failed to read: its own read, then
    // each of its buttons, says the server sentence.
    // (The movements and parts tabs stand hidden without their switches.)
    for (const char* onglet : {"RE", "RO", "CH", "AF", "LO", "SV", "PA"})
        for (const char* action : {"montrer", "ajouter", "modifier", "supprimer"})
            ligne(QString("vehicle tab %1 after the fuel tab's failure, %2").arg(onglet, action),
                  "Frm_ListeVehicules", onglet, action, true, "ANG", {}, "ongletPE");
    // The windows the tabs' own buttons open.
    ligne("vehicle tab PE, fuel log", "Frm_ListeVehicules", "PE", "bouton:Cmd_LogPE", true);
    ligne("vehicle tab SV, service history", "Frm_ListeVehicules", "SV", "bouton:Cmd_ServiceHistory", true);
    ligne("vehicle tab SV after the fuel tab's failure, service done", "Frm_ListeVehicules", "SV",
          "bouton:Cmd_OK", true, "ANG", {}, "ongletPE");

    // The commands beyond Add, Modify, Delete and Quit.
    for (bool avant : {true, false}) {
        const QString quand = avant ? QString() : QStringLiteral(" opened during");
        for (int i = 0; i < 2; ++i) {
            ligne(QString("Frm_Reparations%1, detailed repair (%2)").arg(quand).arg(i), "Frm_Reparations", "",
                  QString("bouton:Cmd_PrintDetailReparation(%1)").arg(i), avant);
            ligne(QString("Frm_Conducteurs%1, vehicles driven (%2)").arg(quand).arg(i), "Frm_Conducteurs", "",
                  QString("bouton:Cmd_Print(%1)").arg(i), avant);
        }
    }
    for (int i = 0; i < 2; ++i)
        ligne(QString("Frm_Reparations, detailed repair (%1) after another window's failure").arg(i),
              "Frm_Reparations", "", QString("bouton:Cmd_PrintDetailReparation(%1)").arg(i), true, "ANG", {},
              "derriere");
    for (const char* bouton :
         {"Cmd_CalculCoutKM", "Cmd_PrintCoutKm(0)", "Cmd_PrintCoutKm(1)", "Cmd_Graph", "Cmd_GraphConsommation",
          "Cmd_GraphOdometre", "Cmd_Print(0)", "Cmd_PrintDetailReparation(0)", "Cmd_PrintListePieces(0)",
          "Cmd_PrintDetailVE(0)", "Cmd_PrintEntretien(0)", "Cmd_PrintRO(0)", "Cmd_PrintInfoAssurance(0)",
          "Cmd_PrintConducteurs(0)", "Cmd_PrintDepreciation(0)"}) {
        ligne(QString("reports, %1").arg(bouton), "Frm_Rapports", "", QString("bouton:") + bouton, true);
        ligne(QString("reports, %1 after another window's failure").arg(bouton), "Frm_Rapports", "",
              QString("bouton:") + bouton, true, "ANG", {}, "derriere");
    }
    for (const char* avant : {"", "derriere"})
        ligne(QString("export, fill-ups%1").arg(*avant ? " after another window's failure" : ""),
              "Frm_ExportExcel", "", "bouton:Cmd_ExportDep(0)", true, "ANG", {}, avant);

    ligne("groups, add a member", "Frm_GroupeVehicules", "", "membreAjouter", true);
    ligne("groups, remove a member", "Frm_GroupeVehicules", "", "membreRetirer", true);
    for (const char* action : {"membreAjouter", "membreRetirer"}) {
        ligne(QString("groups opened during, %1").arg(action), "Frm_GroupeVehicules", "", action, false);
        ligne(QString("groups, %1 after another window's failure").arg(action), "Frm_GroupeVehicules", "",
              action, true, "ANG", {}, "derriere");
    }
    ligne("reports, quit", "Frm_Rapports", "", "quitter", true);
    ligne("settings, save", "Frm_ParametresGlobaux", "", "enregistrer", true);
    // Windows that open on what they read, asked for during the outage: the
    // box says why, in the window's words, and they do not open.
    for (const char* genre : {"Frm_ParametresGlobaux", "Frm_Rapports", "Frm_ExportExcel"}) {
        ligne(QString("%1, opened during").arg(genre), genre, "", "ouvrir", false);
        ligne(QString("%1, opened during, after another window's failure").arg(genre), genre, "", "ouvrir", false,
              "ANG", {}, "derriere");
    }
    ligne("settings, save after another window's failure", "Frm_ParametresGlobaux", "", "enregistrer", true,
          "ANG", {}, "derriere");
    // Closed with a window behind that reads again as it comes to the front.
    for (const char* derriere : {"Frm_Rapports", "Frm_ExportExcel", "Frm_ListeVehicules"})
        ligne(QString("groups quit, %1 behind").arg(derriere), "Frm_GroupeVehicules", "", "quitter", true, "ANG",
              derriere);
    // The user's language: French and Serbian.
    for (const char* langue : {"FRA", "SER"}) {
        const auto l = [&](const char* nom, const char* genre, const char* onglet, const char* action,
                           bool ouverteAvant, const char* avant = "") {
            ligne(QString("%1: %2").arg(langue, nom), genre, onglet, action, ouverteAvant, langue, {}, avant);
        };
        l("vehicle tab PE, ajouter", "Frm_ListeVehicules", "PE", "ajouter", true);
        l("vehicle tab RE after the fuel tab's failure, montrer", "Frm_ListeVehicules", "RE", "montrer", true,
          "ongletPE");
        l("vehicle tab RE after the fuel tab's failure, modifier", "Frm_ListeVehicules", "RE", "modifier", true,
          "ongletPE");
        l("groups, add a member", "Frm_GroupeVehicules", "", "membreAjouter", true);
        l("groups, remove a member", "Frm_GroupeVehicules", "", "membreRetirer", true);
        l("readings, ajouter", "Frm_ReleveOdometre", "", "ajouter", true);
        l("readings opened during, ajouter", "Frm_ReleveOdometre", "", "ajouter", false);
        l("fuel opened during, modifier", "Frm_PleinsEssence", "", "modifier", false);
        l("repairs opened during, detailed repair", "Frm_Reparations", "", "bouton:Cmd_PrintDetailReparation(0)",
          false);
        l("reports, Calculer!", "Frm_Rapports", "", "bouton:Cmd_CalculCoutKM", true);
        l("groups, quitter", "Frm_GroupeVehicules", "", "quitter", true);
        l("settings, save", "Frm_ParametresGlobaux", "", "enregistrer", true);
        l("reports, opened during", "Frm_Rapports", "", "ouvrir", false);
    }
}

void TestBoutonsServeurArrete::uneBoiteVraie() {
    QFETCH(QString, genre);
    QFETCH(QString, onglet);
    QFETCH(QString, action);
    QFETCH(bool, ouverteAvant);
    QFETCH(QString, langue);
    QFETCH(QString, derriere);
    QFETCH(QString, avant);
    preparerPoste(langue);
    if (QTest::currentTestFailed()) return;
    Contexte& c = poste_.contexte();
    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", langue);
    QVERIFY(!phrase.isEmpty());
    MDIForm1 principale(c);
    EnregistrerFenetresApplication(principale);
    EnregistrerOuverturesFiches(principale);
    // The size of a maximised main window on the smallest screen the
    // windows are made for: what they show there is whole.
    principale.setGeometry(QRect(QPoint(0, 0), QSize(1366, 740)));
    principale.show();
    // Another window stands behind: it comes to the front when this one goes.
    if (derriere.isEmpty()) derriere = genre == "Frm_Conducteurs" ? "Frm_Fournisseurs" : "Frm_Conducteurs";
    QPointer<QWidget> fenetreDerriere = principale.ouvrirFenetre(derriere);
    QVERIFY(fenetreDerriere);
    if (auto* liste = qobject_cast<FenetreListe*>(fenetreDerriere.data())) cliquerLigne(liste->grille(), 0);
    QPointer<QWidget> fenetre;
    QTemporaryDir classeurs;
    if (ouverteAvant) {
        fenetre = principale.ouvrirFenetre(genre);
        QVERIFY(fenetre);
        if (auto* liste = qobject_cast<FenetreListe*>(fenetre.data())) cliquerLigne(liste->grille(), 0);
        if (auto* rapports = qobject_cast<Frm_Rapports*>(fenetre.data())) cliquerLigne(rapports->fpSpread1(), 0);
        if (auto* export_ = qobject_cast<Frm_ExportExcel*>(fenetre.data())) {
            cliquerLigne(export_->fpSpread1(), 0);
            export_->bureau.choisirFichier = [&](const QString&, const QString&) {
                return classeurs.filePath("export.xlsx");
            };
            export_->bureau.ouvrirFichier = [](const QString&) { return IssueOuverture::Ouvert; };
        }
        if (!onglet.isEmpty() && avant != "ongletPE") {
            auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetre.data());
            QVERIFY(vehicules);
            OngletVehicule* o = vehicules->onglet(onglet);
            QVERIFY(o);
            montrerOnglet(vehicules, o);
            QVERIFY(o->isVisible());
            if (!action.startsWith("bouton:")) {
                QVERIFY2(o->grille()->model()->rowCount() > 0, "the tab lists its records");
                cliquerLigne(o->grille(), 0);
            }
        }
        Attendre(200);
        if (auto* groupes = qobject_cast<Frm_GroupeVehicules*>(fenetre.data()))
            QVERIFY2(groupes->fpSpread2()->model()->rowCount() == 1,
                     qPrintable(QStringLiteral("the group lists its vehicle; group ") + groupes->NoRef));
        QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    }

    QVERIFY(serveur_.couper());
    GardeDialogues garde;
    // A failure the command follows: it said the server sentence, once.
    const auto premierEchec = [&](const char* quoi) {
        Attendre(100);
        QVERIFY2(occurrences(boites_.montres, phrase) == 1 && boites_.montres.size() == 1,
                 qPrintable(QString(quoi) + ": " + toutes(boites_.montres)));
        boites_.montres.clear();
    };
    try {
        if (avant == "derriere") {
            auto* liste = qobject_cast<FenetreListe*>(fenetreDerriere.data());
            QVERIFY(liste);
            liste->Cmd_Modifier_Click();
            premierEchec("Modify in the window behind");
            if (QTest::currentTestFailed()) return;
        }
        if (!ouverteAvant) {
            // What the window shows behind its first box: its texts in the
            // user's language already, as once it is open.
            // And at the size and layout it keeps once open, not squeezed
            // into the room the work area first gave it.
            QString derriere;
            QSize tailleALaBoite;
            QStringList coupes;
            bool vue = false;
            boites_.aLaBoite = [&] {
                if (vue) return;
                auto* ouverte = principale.findChild<QWidget*>(genre);
                if (!ouverte) return;
                vue = true;
                if (auto* quitter = ouverte->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter")))
                    derriere = quitter->text();
                if (auto* cadre = qobject_cast<QMdiSubWindow*>(ouverte->parentWidget()))
                    tailleALaBoite = cadre->size();
                for (const QLabel* l : ouverte->findChildren<QLabel*>())
                    if (l->isVisible() && !l->text().isEmpty() && l->width() < l->minimumSizeHint().width())
                        coupes << QStringLiteral("%1 \"%2\" %3 wide").arg(l->objectName(), l->text()).arg(l->width());
            };
            // Through its menu entry or toolbar button, and what each asks first.
            static const QMap<QString, QString> entrees{{"Frm_ParametresGlobaux", "Mnu_ParametresGlobaux"},
                                                        {"Frm_Rapports", "Cmd_Rapports"},
                                                        {"Frm_ExportExcel", "Cmd_RapportsExcel"}};
            if (entrees.contains(genre)) {
                QAction* entree = principale.action(entrees.value(genre));
                QVERIFY(entree);
                entree->trigger();
                fenetre = principale.fenetreOuverte(genre);
            } else {
                fenetre = principale.ouvrirFenetre(genre);
            }
            boites_.aLaBoite = nullptr;
            if (action == "ouvrir") {
                // Nothing to show: the box says why, and the window does not open.
                QVERIFY(fenetre.isNull());
            } else {
                QVERIFY(fenetre);
                Attendre(200);
                if (auto* quitter = fenetre->findChild<QPushButton*>(QStringLiteral("Cmd_Quitter")))
                    QCOMPARE(derriere, quitter->text());
                if (auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()); cadre && vue)
                    QCOMPARE(tailleALaBoite, cadre->size());
                QVERIFY2(coupes.isEmpty(), qPrintable(QStringLiteral("cut behind the box: ") + coupes.join("; ")));
            }
            // Opening said it once; the command that follows says it again.
            if (action != "ouvrir") premierEchec("opening");
            if (QTest::currentTestFailed()) return;
        }
        if (avant == "ongletPE") {
            auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetre.data());
            QVERIFY(vehicules);
            montrerOnglet(vehicules, vehicules->onglet("PE"));
            premierEchec("the fuel tab shown");
            if (QTest::currentTestFailed()) return;
            if (action != "montrer") {
                montrerOnglet(vehicules, vehicules->onglet(onglet));
                premierEchec("the tab shown");
                if (QTest::currentTestFailed()) return;
            }
        }
        if (action != "ouvrir") {
            QString raison;
            QVERIFY2(agir(fenetre, action, onglet, raison), qPrintable(raison));
        }
        // A search reads after its delay; the window behind a Quit once the
        // closed one is off the screen.
        if (action == "rechercher" || (action == "quitter" && ouverteAvant))
            QTRY_VERIFY_WITH_TIMEOUT(!boites_.montres.isEmpty(), 10000);
        Attendre(400);
    } catch (const ErreurSql& e) {
        QFAIL(qPrintable(QStringLiteral("a database error left the command: ") + e.erreur.text()));
    }
    // The delete question comes before the database is asked: it is no answer.
    boites_.montres.removeIf([](const Message& m) { return m.boutons == BoutonsMessage::OuiNon; });

    QVERIFY2(garde.ouverts.isEmpty(), qPrintable(QStringLiteral("opened: ") + garde.ouverts.join(", ")));
    // The engine's words alone: Qt's driver names its own call, in English.
    for (const Message& m : boites_.montres) {
        QVERIFY2(!m.texte.contains(QLatin1String("Error opening database")), qPrintable(m.texte));
        QVERIFY2(!m.texte.contains(QLatin1String("Driver not loaded")), qPrintable(m.texte));
    }
    for (const QString& fausse : faussesReponses(genre, langue))
        for (const Message& m : boites_.montres)
            QVERIFY2(!m.texte.contains(fausse), qPrintable(QStringLiteral("answered: ") + m.texte));
    if (action == "quitter") {
        // Quitting reads nothing itself; the window behind reads again as it
        // comes to the front, meets the server away, and says it once, as
        // any action would. Opened during the outage, the window has said it
        // already: the one behind comes back without trying, and says nothing.
        const int attendues = ouverteAvant ? 1 : 0;
        QVERIFY2(occurrences(boites_.montres, phrase) == attendues, qPrintable(toutes(boites_.montres)));
        QVERIFY2(boites_.montres.size() == attendues, qPrintable(toutes(boites_.montres)));
        QVERIFY(fenetre.isNull() || !fenetre->isVisible());
    } else {
        QVERIFY2(occurrences(boites_.montres, phrase) == 1, qPrintable(toutes(boites_.montres)));
        QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
        // The window's own sentence stands on the first line, the server's
        // on a line of its own under it.
        const QStringList lignes = boites_.montres.first().texte.split(QLatin1Char('\n'));
        QVERIFY2(lignes.size() >= 2 && lignes.first() != phrase && lignes.mid(1).contains(phrase),
                 qPrintable(boites_.montres.first().texte));
        if (action != "ouvrir") QVERIFY(!fenetre.isNull() && fenetre->isVisible());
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
// says why it cannot read its values, in its own words, and does not open.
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
    Attendre(200);
    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", langue);
    QCOMPARE(occurrences(boites_.montres, phrase), 1);
    boites_.montres.clear();
    auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget());
    QVERIFY(cadre);
    cadre->close();
    Attendre(200);
    QVERIFY(fenetre.isNull() || !fenetre->isVisible());

    fenetre = principale.ouvrirFenetre("Frm_ParametresGlobaux");
    Attendre(400);
    QVERIFY2(boites_.montres.size() == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(occurrences(boites_.montres, phrase), 1);
    QVERIFY2(!boites_.montres.first().texte.startsWith(debut("FenetreListe", "msg.ErreurListe", langue)),
             qPrintable(boites_.montres.first().texte));
    // Nothing read, nothing to show: the window does not open.
    QVERIFY(fenetre.isNull());
    QVERIFY(garde.ouverts.isEmpty());
}

std::unique_ptr<MDIForm1> TestBoutonsServeurArrete::principale() {
    auto fenetre = std::make_unique<MDIForm1>(poste_.contexte());
    EnregistrerFenetresApplication(*fenetre);
    EnregistrerOuverturesFiches(*fenetre);
    fenetre->show();
    return fenetre;
}

void TestBoutonsServeurArrete::redemandeeApresRetour_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("autreEntreDeux"); // another window was in front meanwhile
    for (const char* genre : {"Frm_ParametresGlobaux", "Frm_PleinsEssence", "Frm_Reparations",
                              "Frm_ReleveOdometre", "Frm_Conducteurs", "Frm_GroupeVehicules", "Frm_ListeVehicules"})
        for (bool autre : {false, true})
            QTest::addRow("%s%s", genre, autre ? ", another window in front meanwhile" : "") << genre << autre;
}

// A window asked for while the server is away, then asked for again once it
// is back (its menu entry): it shows the database's values, or it did not
// open and opens now; never left as the outage left it.
void TestBoutonsServeurArrete::redemandeeApresRetour() {
    QFETCH(QString, genre);
    QFETCH(bool, autreEntreDeux);
    preparerPoste("ANG");
    if (QTest::currentTestFailed()) return;
    std::unique_ptr<MDIForm1> fenetres = principale();
    QVERIFY(serveur_.couper());
    GardeDialogues garde;
    QPointer<QWidget> fenetre = fenetres->ouvrirFenetre(genre);
    Attendre(200);
    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", "ANG");
    QVERIFY2(occurrences(boites_.montres, phrase) == 1, qPrintable(toutes(boites_.montres)));
    boites_.montres.clear();
    QVERIFY(serveur_.redemarrer());
    if (autreEntreDeux) {
        // Brought back from the other window, the server away no longer.
        QVERIFY(fenetres->ouvrirFenetre("Frm_Fournisseurs"));
        Attendre(100);
    }

    fenetre = fenetres->ouvrirFenetre(genre);
    QVERIFY(fenetre);
    Attendre(300);
    QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    QVERIFY(garde.ouverts.isEmpty());
    if (auto* liste = qobject_cast<FenetreListe*>(fenetre.data())) {
        QVERIFY2(liste->grille()->model()->rowCount() > 0, "the list shows its rows");
        QVERIFY(liste->liste()->lue());
        QVERIFY(!liste->liste()->compteur()->text().isEmpty());
    } else {
        auto* enregistrer = fenetre->findChild<QPushButton*>(QStringLiteral("Cmd_Enreg"));
        QVERIFY(enregistrer);
        QVERIFY2(enregistrer->isEnabled(), "the settings were read");
    }
}

// A list or tab the outage left empty, its command used once the server is
// back: the rows are read and shown, nothing else happens (no box of the
// outage gone, no question, no dialog on a row the user did not pick).
void TestBoutonsServeurArrete::commandeApresRetour_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QString>("action");
    QTest::addRow("fuel, Modify") << "Frm_PleinsEssence" << "" << "modifier";
    QTest::addRow("fuel, Delete") << "Frm_PleinsEssence" << "" << "supprimer";
    QTest::addRow("repairs, detailed repair") << "Frm_Reparations" << "" << "bouton:Cmd_PrintDetailReparation(1)";
    QTest::addRow("groups, Add member") << "Frm_GroupeVehicules" << "" << "membreAjouter";
    QTest::addRow("fuel tab, Modify") << "Frm_ListeVehicules" << "PE" << "modifier";
    QTest::addRow("fuel tab, Delete") << "Frm_ListeVehicules" << "PE" << "supprimer";
}

void TestBoutonsServeurArrete::commandeApresRetour() {
    QFETCH(QString, genre);
    QFETCH(QString, onglet);
    QFETCH(QString, action);
    preparerPoste("ANG");
    if (QTest::currentTestFailed()) return;
    std::unique_ptr<MDIForm1> fenetres = principale();
    // A tab is read when shown: its window is open before the outage.
    QPointer<QWidget> fenetre = onglet.isEmpty() ? nullptr : fenetres->ouvrirFenetre(genre);
    QVERIFY(serveur_.couper());
    GardeDialogues garde;
    QTableView* grille = nullptr;
    if (onglet.isEmpty()) {
        fenetre = fenetres->ouvrirFenetre(genre);
        QVERIFY(fenetre);
        grille = qobject_cast<FenetreListe*>(fenetre.data())->grille();
    } else {
        auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetre.data());
        QVERIFY(vehicules);
        montrerOnglet(vehicules, vehicules->onglet(onglet));
        grille = vehicules->onglet(onglet)->grille();
    }
    Attendre(200);
    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", "ANG");
    QVERIFY2(occurrences(boites_.montres, phrase) == 1, qPrintable(toutes(boites_.montres)));
    QCOMPARE(grille->model()->rowCount(), 0);
    boites_.montres.clear();
    QVERIFY(serveur_.redemarrer());

    QString raison;
    QVERIFY2(agir(fenetre, action, onglet, raison), qPrintable(raison));
    Attendre(300);
    QVERIFY2(boites_.montres.isEmpty(), qPrintable(toutes(boites_.montres)));
    QVERIFY2(garde.ouverts.isEmpty(), qPrintable(QStringLiteral("opened: ") + garde.ouverts.join(", ")));
    QVERIFY2(grille->model()->rowCount() > 0, "the rows are shown");
}

// The delete question of a vehicle tab answered No while the server is away:
// nothing is asked of the database, nothing is said, the rows stay.
void TestBoutonsServeurArrete::supprimerOngletRepondNon() {
    preparerPoste("ANG");
    if (QTest::currentTestFailed()) return;
    std::unique_ptr<MDIForm1> fenetres = principale();
    auto* vehicules = qobject_cast<Frm_ListeVehicules*>(fenetres->ouvrirFenetre("Frm_ListeVehicules"));
    QVERIFY(vehicules);
    OngletVehicule* o = vehicules->onglet("PE");
    montrerOnglet(vehicules, o);
    const int lignes = o->grille()->model()->rowCount();
    QVERIFY(lignes > 0);
    cliquerLigne(o->grille(), 0);
    QVERIFY(serveur_.couper());
    boites_.reponseQuestion = ReponseMessage::Non;
    const quint64 refus = RefusSql(poste_.contexte().ConnexionDBase());
    o->Cmd_Supprimer()->click();
    Attendre(300);
    boites_.reponseQuestion = ReponseMessage::Oui;
    QCOMPARE(boites_.montres.size(), 1);
    QCOMPARE(boites_.montres.first().boutons, BoutonsMessage::OuiNon);
    QCOMPARE(RefusSql(poste_.contexte().ConnexionDBase()), refus);
    QCOMPARE(o->grille()->model()->rowCount(), lignes);
    QCOMPARE(vehicules->grille()->model()->rowCount() > 0, true);
}

void TestBoutonsServeurArrete::quitterLignes_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("langue");
    // How the lines window is left: its Exit, or its title-bar close.
    QTest::addColumn<bool>("croix");
    // Once the server is back: the dialog's Save alone, or after another
    // connection changed the record.
    QTest::addColumn<bool>("changeAilleurs");
    for (const char* genre : {"Frm_Reparations", "Frm_ChangementsHuile"})
        for (const char* langue : {"ANG", "FRA"}) {
            for (bool croix : {false, true})
                QTest::addRow("%s, %s, %s, saved once back", genre, langue,
                              croix ? "title-bar close" : "Exit")
                    << genre << langue << croix << false;
            QTest::addRow("%s, %s, Exit, changed elsewhere once back", genre, langue)
                << genre << langue << false << true;
        }
}

// The lines window of a repair or an oil change opened by Details, a line
// added, the server stopped, then its Exit or its title-bar close: the sum of
// the lines cannot be read, and that is the one box, whichever way the window
// goes. The cost those lines would give is unknown, so the record is left as
// they left it; the dialog stays open on what the user typed. Once the server
// is back, the dialog's Save stores what was typed with the cost of the lines:
// what they wrote is the dialog's own change, not another workstation's; a
// change another connection made meanwhile still refuses the save.
void TestBoutonsServeurArrete::quitterLignes() {
    QFETCH(QString, genre);
    QFETCH(QString, langue);
    QFETCH(bool, croix);
    QFETCH(bool, changeAilleurs);
    preparerPoste(langue);
    if (QTest::currentTestFailed()) return;
    const bool reparation = genre == "Frm_Reparations";
    const GenreLignes g = reparation ? LignesReparation() : LignesChangementHuile();
    const QString prefixe = reparation ? QStringLiteral("re") : QStringLiteral("ch");
    const QSqlDatabase db = poste_.contexte().ConnexionDBase();
    int parent = 0;
    try {
        if (!reparation)
            ExecuterSql(db,
                        "INSERT INTO ChangementsHuile (chNoVehicule, chNoFournisseur, chCout, chDate)"
                        " SELECT ?, MIN(foNoSeq), 120, ? FROM Fournisseurs",
                        {vehicule_, QDate(2026, 11, 4)});
        parent =
            ValeurSql(db, QStringLiteral("SELECT MIN(%1) FROM %2").arg(g.cleParent, g.tableParent)).toInt();
        // A line whose sum differs from the cost typed: a write would show.
        ExecuterSql(
            db,
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (2, 2, 40, ?)")
                .arg(g.table, g.colonne("Qte"), g.colonne("TypeFrais"), g.colonne("CoutUn"), g.parent),
            {parent});
    } catch (const ErreurSql& e) {
        QFAIL(qPrintable(e.erreur.text()));
    }
    const auto stocke = [&] {
        QVariantList valeurs;
        for (const QString& sql :
             {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(g.tableParent, g.cleParent),
              QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(g.table, g.parent)})
            for (QSqlQuery q = ExecuterSql(db, sql, {parent}); q.next();)
                for (int i = 0; i < q.record().count(); ++i)
                    valeurs << q.value(i);
        return valeurs;
    };
    // Another connection of the same database: a second workstation, or a
    // look at what is stored that owes nothing to the workstation's own.
    const auto voisin = [&](const QString& nom, const std::function<void(const QSqlDatabase&)>& travail) {
        Contexte autre;
        autre.NomConnexion = nom;
        const QString dossier = poste_.contexte().CheminDBaseActif;
        const QSqlError erreur = serveur_.ouvrirPoste(autre, dossier, CheminFichierBase(dossier));
        if (erreur.isValid()) {
            qWarning("%s", qPrintable(erreur.text()));
            return false;
        }
        bool fait = true;
        try {
            travail(autre.ConnexionDBase());
        } catch (const ErreurSql& e) {
            qWarning("%s", qPrintable(e.erreur.text()));
            fait = false;
        }
        FermerBaseDeTest(autre);
        return fait;
    };

    std::unique_ptr<MDIForm1> fenetres = principale();
    auto* liste = qobject_cast<FenetreListe*>(fenetres->ouvrirFenetre(genre));
    QVERIFY(liste);
    cliquerLigne(liste->grille(), 0);
    QVariantList avant, auRetour;
    bool lignesVues = false;
    bool coupe = false;
    bool dialogueOuvert = false;
    bool change = !changeAilleurs;
    bool fermeApres = false;
    QString facture, coutAuQuitter, coutApres;
    QList<Message> boites, boitesApres;
    liste->montrerDialogue = [&](FenetreAjoutModif& d) {
        d.show();
        auto* dialogue = qobject_cast<DialogueFraisDetaille*>(&d);
        if (!dialogue) return;
        dialogue->Txt_NoFacture()->setText(QStringLiteral("F-77"));
        dialogue->Txt_Cout()->setText(QStringLiteral("135"));
        QTimer veille;
        veille.setInterval(10);
        QObject::connect(&veille, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* lignes = qobject_cast<FenetreLignesFrais*>(w); lignes && lignes->isVisible()) {
                    veille.stop();
                    lignesVues = true;
                    // A line added as the user does: its save writes the
                    // record's cost, the sum of the lines.
                    if (!lignes->chargee()) lignes->charger();
                    lignes->montrerDialogue = [](FenetreAjoutModif& l) {
                        l.show();
                        auto& ligne = static_cast<DialogueLigneFrais&>(l);
                        ligne.choisirType(FraisAutres);
                        ligne.Txt_Qte()->setText(QStringLiteral("2"));
                        ligne.Txt_DescrAutres()->setText(QStringLiteral("Pneus"));
                        ligne.Txt_CoutAutres()->setText(QStringLiteral("100"));
                        ligne.Cmd_Enreg_Click();
                    };
                    lignes->Cmd_Ajouter_Click();
                    coutAuQuitter = dialogue->Txt_Cout()->text();
                    try {
                        avant = stocke();
                    } catch (const ErreurSql& e) {
                        qWarning("%s", qPrintable(e.erreur.text()));
                    }
                    // Closed in any case: the window would otherwise wait for ever.
                    coupe = serveur_.couper();
                    if (croix)
                        lignes->close();
                    else
                        lignes->Cmd_Quitter()->click();
                    return;
                }
        });
        veille.start();
        dialogue->Cmd_Details_Click();
        veille.stop();
        Attendre(200);
        boites = boites_.montres;
        dialogueOuvert = dialogue->isVisible();
        facture = dialogue->Txt_NoFacture()->text();
        coutApres = dialogue->Txt_Cout()->text();
        // Back before the dialog goes: the list reads again as it closes.
        if (!serveur_.enMarche()) QVERIFY(serveur_.redemarrer());
        try {
            auRetour = stocke();
        } catch (const ErreurSql& e) {
            qWarning("%s", qPrintable(e.erreur.text()));
        }
        if (changeAilleurs)
            change = voisin(QStringLiteral("PosteVoisinLignes"), [&](const QSqlDatabase& autre) {
                ExecuterSql(autre,
                            QStringLiteral("UPDATE %1 SET %2Note = 'Autre poste' WHERE %3 = ?")
                                .arg(g.tableParent, prefixe, g.cleParent),
                            {parent});
            });
        boites_.montres.clear();
        dialogue->Txt_NoFacture()->setText(QStringLiteral("F-78"));
        dialogue->Cmd_Enreg_Click();
        boitesApres = boites_.montres;
        fermeApres = !dialogue->isVisible();
        if (dialogue->isVisible()) d.reject();
    };
    liste->Cmd_Modifier_Click();
    QVERIFY2(lignesVues, qPrintable("the lines window did not open: " + toutes(boites_.montres)));
    QVERIFY(!avant.isEmpty());
    QVERIFY(coupe);
    QVERIFY(change);
    const QString phrase = Catalogue::de("ConnexionPerdue").texte("erreur.ServeurInjoignable", langue);
    QVERIFY2(boites.size() == 1 && occurrences(boites, phrase) == 1, qPrintable(toutes(boites)));
    // The read that failed is told, not a save the user did not ask for.
    QVERIFY2(boites.first().texte.startsWith(debut("FenetreListe", "msg.ErreurListe", langue)),
             qPrintable(boites.first().texte));
    QVERIFY(dialogueOuvert);
    QCOMPARE(facture, QStringLiteral("F-77"));
    QCOMPARE(coutApres, coutAuQuitter);
    QCOMPARE(auRetour, avant);

    // What is stored, read by a connection of its own.
    QVariantList apres;
    QVariant factureStockee, noteStockee, coutStocke;
    int lignesStockees = -1;
    QVERIFY(voisin(QStringLiteral("PosteLecteurLignes"), [&](const QSqlDatabase& lecteur) {
        QSqlQuery q = ExecuterSql(lecteur,
                                  QStringLiteral("SELECT %1NoFacture, %1Note, %1Cout FROM %2 WHERE %3 = ?")
                                      .arg(prefixe, g.tableParent, g.cleParent),
                                  {parent});
        if (q.next()) {
            factureStockee = q.value(0);
            noteStockee = q.value(1);
            coutStocke = q.value(2);
        }
        lignesStockees =
            ValeurSql(lecteur, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(g.table, g.parent),
                      {parent})
                .toInt();
    }));
    // The lines as the lines window left them: 2 x 40 and 2 x 100.
    QCOMPARE(lignesStockees, 2);
    QCOMPARE(coutStocke.toDouble(), 280.0);
    if (changeAilleurs) {
        QVERIFY2(boitesApres.size() == 1 && boitesApres.first().texte.startsWith(
                                                debut("FenetreListe", "msg.EnregistrementModifie", langue)),
                 qPrintable(toutes(boitesApres)));
        QVERIFY(!fermeApres);
        QCOMPARE(factureStockee.toString(), QStringLiteral("F-77")); // as Details saved it
        QCOMPARE(noteStockee.toString(), QStringLiteral("Autre poste"));
    } else {
        QVERIFY2(boitesApres.isEmpty(), qPrintable(toutes(boitesApres)));
        QVERIFY(fermeApres);
        QCOMPARE(factureStockee.toString(), QStringLiteral("F-78"));
    }
}

QTEST_MAIN(TestBoutonsServeurArrete)
#include "TestBoutonsServeurArrete.moc"
