// The oil-change and repair dialogs on a real database: Détails saves a new
// record once and opens its cost lines through the real lines window, the
// cost box then shows the total stored, Cancel keeps the record as saved; a
// new oil change moves each oil-change service of its vehicle by that
// service's own frequency, in the save's transaction; the repair's warranty;
// the oil types per language; the five expense kinds added, changed and
// deleted from their list windows and from the vehicle window's tabs; and the
// list showing the stored cost once the dialog is cancelled after Détails.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "QuandLignesOuvertes.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/DialogueLigneFrais.h"
#include "costs/EnregistrementFrais.h"
#include "costs/FenetreFrais.h"
#include "costs/FenetreLignesFrais.h"
#include "costs/Frm_ChangementsHuileAjoutModif.h"
#include "costs/Frm_ReparationsAjoutModif.h"
#include "costs/LignesFrais.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"
#include "ui/EnTransaction.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"
#include "ui/ModeleGrilleCode.h"
#include "ui/SourceListe.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Expected due dates are counted from this day: six months on gives 10.09.2009 and three weeks on
// gives 31.03.2009.
const QDate jour(2009, 3, 10);

// State 2 with an empty reference opens a dialog on a new record. The callback writes the saved
// key into *cle when a pointer was given, so that variable has to outlive the dialog.
EtatOuverture Ajout(int* cle = nullptr) {
    return {2, "", "", [cle](int k) {
                if (cle) *cle = k;
            }};
}

// State 1 with the key as text opens a stored record. A dialog opened by Ajout reaches the same
// state once its record is saved.
EtatOuverture Modif(int cle) {
    return {1, QString::number(cle), "", {}};
}

// Only RE is told apart; any other code falls to the oil changes. The test of the five kinds
// therefore takes its table from DecrireGenreFrais instead.
QString Table(const QString& code) {
    return code == "RE" ? "Reparations" : "ChangementsHuile";
}

// Adds "other" lines of quantity x unit cost through the window's Add and
// its line dialog, as the user does.
void AjouterLignes(FenetreLignesFrais& f, const QList<QPair<QString, QString>>& lignes) {
    if (!f.chargee()) f.charger();
    for (const auto& [qte, cout] : lignes) {
        // The hook holds qte and cout of the current turn by reference, so it is set anew for each
        // line and used at once by the Add below.
        f.montrerDialogue = [&](FenetreAjoutModif& d) {
            d.show();
            auto& ligne = static_cast<DialogueLigneFrais&>(d);
            ligne.choisirType(FraisAutres);
            ligne.Txt_Qte()->setText(qte);
            ligne.Txt_DescrAutres()->setText("Vidange");
            ligne.Txt_CoutAutres()->setText(cout);
            ligne.Cmd_Enreg_Click();
        };
        f.Cmd_Ajouter_Click();
    }
}

// One planned service. nombre and type make the time frequency, and the dates expected below show
// that type 2 counts weeks and type 3 months. odometre is the distance added to the reading.
// vidange 0 makes a service that an oil change must leave alone.
struct Service {
    int nombre;
    int type;
    int odometre;
    int vidange = 1;
};

// Each service starts with no last date, due on 01.01.2010 at meter 1. Echeance gives
// "-/01.01.2010/1" for it until something moves it. Returns the new svNoSeq.
int AjouterService(const Contexte& c, int vehicule, const Service& s) {
    return Inserer(c, "ServicesVehicules",
                   {{"svNoVehicule", vehicule},
                    {"svDescrService", "Service"},
                    {"svChangementHuile", s.vidange},
                    {"svFreqNB", s.nombre},
                    {"svFreqType", s.type},
                    {"svFreqODO", s.odometre},
                    {"svNextDueDate", QDate(2010, 1, 1)},
                    {"svNextDueODO", 1}},
                   "svNoSeq");
}

// "last/next/meter" of a planned service, "-" for a date not set.
QString Echeance(const Contexte& c, int service) {
    QSqlQuery q = ExecuterSql(c.ConnexionDBase(),
                              "SELECT svLastPerformed, svNextDueDate, svNextDueODO FROM ServicesVehicules "
                              "WHERE svNoSeq = ?",
                              {service});
    // A missing service gives a text no expectation uses, so the comparison fails with a readable
    // value instead of reading from an empty result.
    if (!q.next()) return "none";
    const auto date = [](const QVariant& v) {
        return v.isNull() ? QString("-") : v.toDate().toString("dd.MM.yyyy");
    };
    return date(q.value(0)) + "/" + date(q.value(1)) + "/" + q.value(2).toString();
}

} // namespace

// Qt Test runs init and cleanup around each data row, so a row starts on a new database holding
// one vehicle and one supplier. That is why the tests can count whole tables and read a single
// record without a WHERE.
class TestDialoguesHuileReparation : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first database is opened and before a test asks DialogueOnglet for a
    // dialog by its code.
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesFrais();
    }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        // The line dialog remembers its labour rate beside the program.
        base_->contexte.CheminApplication = base_->dossier.path();
        vehicule_ = AjouterVehicule(base_->contexte, {{"veNumero", 1}, {"veLectureOdometreEn", 1}});
        fournisseur_ =
            Inserer(base_->contexte, "Fournisseurs", {{"foNom", "Central"}, {"foType", 1}}, "foNoSeq");
        // The tests pass 0 to a dialog opened without a vehicle, so a failed insert returning 0
        // would quietly turn a vehicle-tab case into a list case. Stopping here prevents that.
        QVERIFY(vehicule_ != 0);
        QVERIFY(fournisseur_ != 0);
    }
    void cleanup() { base_.reset(); }

    void detailsEnregistreUneFois_data();
    void detailsEnregistreUneFois();
    void detailsSansNouvelEnregistrement_data();
    void detailsSansNouvelEnregistrement();
    void detailsCoutDesLignes_data();
    void detailsCoutDesLignes();
    void detailsPendantUnChangementAilleurs_data();
    void detailsPendantUnChangementAilleurs();
    void servicesDeVidange_data();
    void servicesDeVidange();
    void garantieDeReparation_data();
    void garantieDeReparation();
    void typesHuileParLangue_data();
    void typesHuileParLangue();
    void cinqGenresDepuisLeursFenetres_data();
    void cinqGenresDepuisLeursFenetres();
    void listeApresDetailsEtAnnuler_data();
    void listeApresDetailsEtAnnuler();

private:
    // Lives from init to cleanup. The tests hold a reference to its contexte, and their dialogs
    // are locals, gone before cleanup drops the database.
    std::unique_ptr<BaseVehicules> base_;
    int vehicule_ = 0;
    int fournisseur_ = 0;
};

void TestDialoguesHuileReparation::detailsEnregistreUneFois_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("depuisVehicule");
    QTest::addColumn<QString>("fin"); // after the lines: "enregistrer" or "annuler"
    for (const char* code : {"CH", "RE"}) {
        QTest::addRow("%s from a list, then Save", code) << QString(code) << false << "enregistrer";
        QTest::addRow("%s from the vehicle tab, then Save", code) << QString(code) << true << "enregistrer";
        QTest::addRow("%s from a list, then Cancel", code) << QString(code) << false << "annuler";
    }
}

void TestDialoguesHuileReparation::detailsEnregistreUneFois() {
    QFETCH(QString, code);
    QFETCH(bool, depuisVehicule);
    QFETCH(QString, fin);
    Contexte& c = base_->contexte;
    const QString p = code.toLower();
    int rappel = 0;
    // A vehicle key of 0 stands for opening from a list window. rappel is declared before the
    // dialog, so the callback still has a valid target for as long as the dialog exists.
    auto fenetre = DialogueOnglet(code)(c, Ajout(&rappel), depuisVehicule ? vehicule_ : 0, nullptr);
    // The cast is unchecked: it holds for CH and RE, the two codes this test's data uses, whose
    // dialogs have a Details button.
    auto* d = static_cast<DialogueFraisDetaille*>(fenetre.get());
    d->show();
    d->Txt_Cout()->setText("3");
    d->Txt_NoFacture()->setText("F-1");
    // The answer has to be in place before Details is clicked, because the question whether to
    // save is asked inside that call.
    base_->messages.repondre(ReponseMessage::Oui);
    bool vue = false;
    // The handler is armed before the click, as the lines window opens and closes inside
    // Cmd_Details_Click. vue records that it ran; without that check, a window that never opened
    // could go unnoticed.
    const auto veille = QuandLignesOuvertes(
        [](FenetreLignesFrais& f) {
            // 1 x 10 + 2 x 5 + 1 x 7.50 makes 27.50, which must replace the 3 typed in the cost
            // box.
            AjouterLignes(f, {{"1", "10"}, {"2", "5"}, {"1", "7.50"}});
            f.Cmd_Quitter()->click();
        },
        &vue);
    d->Cmd_Details_Click();
    QVERIFY(vue);
    QCOMPARE(base_->messages.montres.size(), 1); // the question only
    const int cle = d->cle();
    QVERIFY(cle > 0);
    QCOMPARE(rappel, cle); // the opener shows the saved record
    // The dialog has gone from new to existing, with the key as its reference. This is what makes
    // a later Save update the record; if it stayed in state 2, the count of one row checked at the
    // end would become two.
    QCOMPARE(d->etat().EtatEnreg, 1);
    QCOMPARE(d->etat().NoRef, QString::number(cle));
    QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(Table(code))), 1);
    // Column names are the lower-case code followed by a common suffix, so p gives chCout or
    // reCout, and chNoSeq or reNoSeq.
    const QString cout = QString("SELECT %1Cout FROM %2 WHERE %1NoSeq = ?").arg(p, Table(code));
    QCOMPARE(Valeur(c, cout, {cle}).toDouble(), 27.5);
    QCOMPARE(d->Txt_Cout()->text(), QString("27.50"));
    QVERIFY(d->isVisible());
    if (!depuisVehicule) QCOMPARE(d->focusWidget(), d->Txt_Cout());

    if (fin == "enregistrer") {
        d->Txt_NoFacture()->setText("F-2");
        d->Cmd_Enreg_Click();
    } else {
        // Typed after Details has saved F-1. Cancel must drop this text but leave the record, its
        // lines and the cost of 27.50 in place.
        d->Txt_NoFacture()->setText("F-2");
        d->findChild<QPushButton*>("Cmd_Annuler")->click();
    }
    QVERIFY(!d->isVisible());
    QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(Table(code))), 1);
    QCOMPARE(Valeur(c, cout, {cle}).toDouble(), 27.5);
    QCOMPARE(Valeur(c, QString("SELECT %1NoFacture FROM %2").arg(p, Table(code))).toString(),
             QString(fin == "enregistrer" ? "F-2" : "F-1"));
    // Still only the question asked by Details: neither Save nor Cancel has shown a message of its
    // own.
    QCOMPARE(base_->textesMontres().size(), 1);
}

void TestDialoguesHuileReparation::detailsSansNouvelEnregistrement_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cas");
    for (const char* code : {"CH", "RE"}) {
        QTest::addRow("%s new, answered No: nothing saved, no lines", code) << QString(code) << "non";
        QTest::addRow("%s new under LA2: no question, nothing saved", code) << QString(code) << "LA2";
        QTest::addRow("%s existing: saved without a question", code) << QString(code) << "existant";
        QTest::addRow("%s existing, lines window closed without lines", code) << QString(code) << "vide";
    }
}

void TestDialoguesHuileReparation::detailsSansNouvelEnregistrement() {
    QFETCH(QString, code);
    QFETCH(QString, cas);
    Contexte& c = base_->contexte;
    const QString p = code.toLower();
    const bool existant = cas == "existant" || cas == "vide";
    // The existing record is inserted directly with a cost of 12 and no lines. The new cases keep
    // key 0 and leave the table empty, which the later count relies on.
    const int cle = existant ? Inserer(c, Table(code),
                                       {{p + "NoVehicule", vehicule_},
                                        {p + "NoFournisseur", fournisseur_},
                                        {p + "Date", jour},
                                        {p + "Cout", 12},
                                        {p + "NoFacture", "avant"}},
                                       p + "NoSeq")
                             : 0;
    // The language is set before the dialog is built. No answer is prepared for this case, since
    // no question is expected.
    if (cas == "LA2") c.CodeLangue = "LA2";
    auto fenetre = DialogueOnglet(code)(c, existant ? Modif(cle) : Ajout(), 0, nullptr);
    auto* d = static_cast<DialogueFraisDetaille*>(fenetre.get());
    d->show();
    d->Txt_NoFacture()->setText("après");
    if (cas == "non") base_->messages.repondre(ReponseMessage::Non);
    bool vue = false;
    const auto veille = QuandLignesOuvertes(
        [cas](FenetreLignesFrais& f) {
            if (cas == "existant") AjouterLignes(f, {{"2", "4"}});
            f.Cmd_Quitter()->click();
        },
        &vue);
    d->Cmd_Details_Click();
    // In the two new cases the handler must not run at all: without a saved record there is no key
    // to attach lines to.
    QCOMPARE(vue, existant);
    QCOMPARE(base_->messages.montres.size(), cas == "non" ? 1 : 0);
    QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(Table(code))), existant ? 1 : 0);
    if (existant) {
        // Cmd_Enreg_Click is never called on this dialog here, so finding the new invoice number
        // in the table proves that Details itself saved it.
        QCOMPARE(Valeur(c, QString("SELECT %1NoFacture FROM %2").arg(p, Table(code))).toString(),
                 QString("après"));
        // Without lines the cost stays as it was, reformatted.
        QCOMPARE(d->Txt_Cout()->text(), QString(cas == "vide" ? "12.00" : "8.00"));
    }
}

void TestDialoguesHuileReparation::detailsCoutDesLignes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("croix"); // the lines window closed by its title-bar button
    for (const char* code : {"CH", "RE"}) {
        QTest::addRow("%s, Quitter without a change", code) << QString(code) << false;
        QTest::addRow("%s, closed by the title bar", code) << QString(code) << true;
    }
}

// A record with lines costs their sum, in the box and in the database,
// whatever cost was typed before Details saved it and however the lines
// window closed.
void TestDialoguesHuileReparation::detailsCoutDesLignes() {
    QFETCH(QString, code);
    QFETCH(bool, croix);
    Contexte& c = base_->contexte;
    const QString p = code.toLower();
    const int cle = Inserer(c, Table(code),
                            {{p + "NoVehicule", vehicule_},
                             {p + "NoFournisseur", fournisseur_},
                             {p + "Date", jour},
                             {p + "Cout", 10}},
                            p + "NoSeq");
    const GenreLignes g = code == "RE" ? LignesReparation() : LignesChangementHuile();
    // The line goes straight into its table, 2 x 5 = 10, which agrees with the record's stored
    // cost. Any other cost found later would come from the dialog.
    Inserer(c, g.table,
            {{g.colonne("TypeFrais"), FraisAutres},
             {g.colonne("Qte"), 2},
             {g.colonne("CoutUn"), 5},
             {g.parent, cle}},
            g.colonne("NoSeq"));
    auto fenetre = DialogueOnglet(code)(c, Modif(cle), 0, nullptr);
    auto* d = static_cast<DialogueFraisDetaille*>(fenetre.get());
    d->show();
    // This 50 is in the box when Details saves the record. The sum of the lines, 10, must take its
    // place both in the table and in the box, although no line is touched in the window.
    d->Txt_Cout()->setText("50");
    bool vue = false;
    const auto veille = QuandLignesOuvertes(
        [croix](FenetreLignesFrais& f) {
            // The window is loaded before it is closed, so both ways out leave from the same
            // state.
            if (!f.chargee()) f.charger();
            if (croix)
                f.close();
            else
                f.Cmd_Quitter()->click();
        },
        &vue);
    d->Cmd_Details_Click();
    QVERIFY(vue);
    const QString cout = QString("SELECT %1Cout FROM %2 WHERE %1NoSeq = ?").arg(p, Table(code));
    QCOMPARE(Valeur(c, cout, {cle}).toDouble(), 10.0);
    QCOMPARE(d->Txt_Cout()->text(), QString("10.00"));
    // A later save writes the same cost back.
    d->Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, cout, {cle}).toDouble(), 10.0);
    QCOMPARE(base_->textesMontres(), QStringList());
}

void TestDialoguesHuileReparation::detailsPendantUnChangementAilleurs_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pendant"); // what the other workstation does while the lines are open
    QTest::addColumn<QString>("apres");   // ... and after they closed, before the save
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<double>("cout"); // the record's cost after all
    // The dialog's own line is 2 x 4 = 8, replacing the stored 12. A line from the other
    // workstation adds 1 x 3, making 11. The cost expected is the sum of the lines even where the
    // save is refused.
    for (const char* code : {"CH", "RE"}) {
        QTest::addRow("%s, nothing elsewhere", code) << QString(code) << ""
                                                     << "" << false << 8.0;
        QTest::addRow("%s, note changed elsewhere", code) << QString(code) << "note"
                                                          << "" << true << 8.0;
        QTest::addRow("%s, a line added elsewhere", code) << QString(code) << "ligne"
                                                          << "" << false << 11.0;
        QTest::addRow("%s, a line added elsewhere and the note changed", code)
            << QString(code) << "ligne note"
            << "" << true << 11.0;
        // Here the cost moves from 8 to 11 after the dialog has taken it back from the lines
        // window, so the save meets a record that is no longer the one it knows. The same line
        // added while the window was open is already part of the total the dialog takes.
        QTest::addRow("%s, a line added elsewhere after the lines closed", code) << QString(code) << ""
                                                                                 << "ligne" << true << 11.0;
    }
}

// Details saves the record, then its lines change its cost. Only that change
// is this dialog's own: a change another workstation made to the record
// meanwhile, over values the boxes still show, refuses the save as it does
// without Details. Lines added elsewhere make part of the cost, which always
// is the sum of the lines stored.
void TestDialoguesHuileReparation::detailsPendantUnChangementAilleurs() {
    QFETCH(QString, code);
    QFETCH(QString, pendant);
    QFETCH(QString, apres);
    QFETCH(bool, refuse);
    QFETCH(double, cout);
    Contexte& c = base_->contexte;
    const QString p = code.toLower();
    const int cle = Inserer(c, Table(code),
                            {{p + "NoVehicule", vehicule_},
                             {p + "NoFournisseur", fournisseur_},
                             {p + "Date", jour},
                             {p + "Cout", 12},
                             {p + "Note", "d'origine"}},
                            p + "NoSeq");
    const GenreLignes g = code == "RE" ? LignesReparation() : LignesChangementHuile();

    // A second Contexte on the same database file plays the other workstation. Its own connection
    // name keeps its work apart from the connection the dialog uses.
    Contexte voisin;
    voisin.NomConnexion = QStringLiteral("PosteVoisin");
    QVERIFY(OuvrirBaseDeTest(voisin, base_->dossier.filePath("ROVANTIS.FDB")));
    // Does what the words in quoi name: a line, a note, both with the line first, or nothing for
    // an empty text.
    const auto ailleurs = [&](const QString& quoi) {
        // The handle is local to the lambda, so no copy of the connection is left when
        // FermerBaseDeTest closes it; Qt expects none to remain in use.
        const QSqlDatabase db = voisin.ConnexionDBase();
        if (quoi.contains("ligne")) {
            LigneFrais ligne;
            ligne.type = FraisAutres;
            ligne.quantite = 1;
            ligne.coutUnitaire = 3;
            ligne.description = QStringLiteral("Lavage");
            // Key 0 adds a line to record cle. In the last data row the dialog's save is refused
            // and the cost must still read 11, so this call has to bring the record's cost up to
            // date along with the line.
            EnTransaction(db, [&] { EcrireLigneFrais(db, g, cle, 0, ligne); });
        }
        if (quoi.contains("note"))
            ExecuterSql(db,
                        QString("UPDATE %1 SET %2Note = 'Autre poste' WHERE %2NoSeq = ?").arg(Table(code), p),
                        {cle});
    };

    auto fenetre = DialogueOnglet(code)(c, Modif(cle), 0, nullptr);
    auto* d = static_cast<DialogueFraisDetaille*>(fenetre.get());
    d->show();
    // F-1 is saved by Details and F-2 only by the final Save, so the stored number tells which of
    // the two saves went through.
    d->Txt_NoFacture()->setText("F-1");
    bool vue = false;
    const auto veille = QuandLignesOuvertes(
        [&](FenetreLignesFrais& f) {
            AjouterLignes(f, {{"2", "4"}});
            // The other change comes after the dialog's own line is stored and before the window
            // closes, so the total taken back on closing must include it.
            ailleurs(pendant);
            f.Cmd_Quitter()->click();
        },
        &vue);
    d->Cmd_Details_Click();
    QVERIFY(vue);
    ailleurs(apres);
    d->Txt_NoFacture()->setText("F-2");
    d->Cmd_Enreg_Click();

    const auto stocke = [&](const QString& colonne) {
        return Valeur(c, QString("SELECT %1%2 FROM %3 WHERE %1NoSeq = ?").arg(p, colonne, Table(code)),
                      {cle});
    };
    QCOMPARE(stocke("Cout").toDouble(), cout);
    if (refuse) {
        QCOMPARE(base_->textesMontres().size(), 1);
        // Only the start of the message is compared, so the rest of its text may vary without
        // failing the test.
        QVERIFY2(base_->textesMontres().first().startsWith("Un autre poste a modifié le même enregistrement"),
                 qPrintable(base_->textesMontres().first()));
        QVERIFY(d->isVisible());
        QCOMPARE(d->Txt_NoFacture()->text(), QString("F-2"));
        QCOMPARE(stocke("NoFacture").toString(), QString("F-1")); // as Details saved it
        // A refused save must not put the old note back: the other workstation's text stays
        // wherever it was written.
        QCOMPARE(stocke("Note").toString(),
                 pendant.contains("note") ? QString("Autre poste") : QString("d'origine"));
    } else {
        QCOMPARE(base_->textesMontres(), QStringList());
        QVERIFY(!d->isVisible());
        QCOMPARE(stocke("NoFacture").toString(), QString("F-2"));
        QCOMPARE(stocke("Note").toString(), QString("d'origine"));
    }
    // Closed before cleanup drops the database whose file it shares.
    FermerBaseDeTest(voisin);
}

// questions counts every message shown. The refused save therefore has 2, the question and then
// the refusal, and vidanges 0 because the oil change is undone with the services.
void TestDialoguesHuileReparation::servicesDeVidange_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("avancees");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("vidanges");
    QTest::newRow("Yes: each service by its own frequency") << "oui" << true << 1 << 1;
    QTest::newRow("Yes, a reading with decimals: due from its whole part") << "fraction" << true << 1 << 1;
    QTest::newRow("No: services unchanged, oil change saved") << "non" << false << 1 << 1;
    QTest::newRow("no reading: no question") << "sansReleve" << false << 0 << 1;
    QTest::newRow("modifying never asks") << "modifier" << false << 0 << 1;
    QTest::newRow("LA2: no question, services moved") << "LA2" << true << 0 << 1;
    QTest::newRow("refused save: nothing saved, nothing moved") << "refus" << false << 2 << 0;
}

void TestDialoguesHuileReparation::servicesDeVidange() {
    QFETCH(QString, cas);
    QFETCH(bool, avancees);
    QFETCH(int, questions);
    QFETCH(int, vidanges);
    Contexte& c = base_->contexte;
    // Six months from 10.03.2009 gives 10.09.2009, and 45000 + 5000 gives 50000. The next service,
    // three weeks and 1000, comes to 31.03.2009 and 46000.
    const int mois = AjouterService(c, vehicule_, {6, 3, 5000});
    const int semaines = AjouterService(c, vehicule_, {3, 2, 1000});
    // Type 0 names no unit of time, so there is no new date to work out. The distance still
    // applies: 45000 + 2000 = 47000.
    const int inconnue = AjouterService(c, vehicule_, {2, 0, 2000});
    // These two must never move: the first is not an oil-change service, the second is one but
    // belongs to another vehicle.
    const int autre = AjouterService(c, vehicule_, {1, 1, 100, 0});
    const int autreVehicule = AjouterService(c, AjouterVehicule(c, {{"veNumero", 2}}), {1, 1, 100});
    const QString intact = "-/01.01.2010/1";
    if (cas == "refus") {
        // The exception is created first because the trigger names it. The trigger blocks the
        // weekly service only, so the save fails on one of three services. The oil change and any
        // service already moved must then be rolled back together.
        ExecuterSql(c.ConnexionDBase(), "CREATE EXCEPTION ServiceGarde 'service kept'");
        // The key is written into the text because a CREATE TRIGGER statement takes no parameters;
        // it is an integer from the insert above.
        ExecuterSql(c.ConnexionDBase(),
                    QString("CREATE TRIGGER GardeService FOR ServicesVehicules BEFORE UPDATE AS BEGIN"
                            " IF (NEW.svNoSeq = %1) THEN EXCEPTION ServiceGarde; END")
                        .arg(semaines));
    }
    if (cas == "LA2") c.CodeLangue = "LA2";
    const int existante =
        cas == "modifier"
            ? Inserer(c, "ChangementsHuile",
                      {{"chNoVehicule", vehicule_}, {"chNoFournisseur", fournisseur_}, {"chDate", jour}},
                      "chNoSeq")
            : 0;
    Frm_ChangementsHuileAjoutModif d(c, existante ? Modif(existante) : Ajout(), vehicule_);
    d.show();
    d.DTPick_Date()->setDate(jour);
    // Typed with the grouping blank: read whole.
    d.Txt_Odometre()->setText(cas == "sansReleve" ? "" : cas == "fraction" ? "45 000.6" : "45 000");
    // An answer is prepared even where none should be needed; the number of messages shown then
    // tells whether a question was asked.
    base_->messages.repondre(cas == "non" ? ReponseMessage::Non : ReponseMessage::Oui);
    d.Cmd_Enreg_Click();
    QCOMPARE(d.isVisible(), cas == "refus");
    QCOMPARE(base_->messages.montres.size(), questions);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ChangementsHuile"), vidanges);
    if (vidanges > 0 && cas != "sansReleve")
        QCOMPARE(Valeur(c, "SELECT chOdometre FROM ChangementsHuile").toDouble(),
                 cas == "fraction" ? 45000.6 : 45000.0);
    // Each saved oil change with a reading leaves one meter entry marked CH, a modified one
    // included. Without a reading, or when the save is refused, there must be none.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roProv = 'CH'"),
             vidanges > 0 && cas != "sansReleve" ? 1 : 0);
    // The three parts are the last date, the next date and the next meter value. Comparing them as
    // one text shows a half-moved service as a failure.
    QCOMPARE(Echeance(c, mois), avancees ? "10.03.2009/10.09.2009/50000" : intact);
    QCOMPARE(Echeance(c, semaines), avancees ? "10.03.2009/31.03.2009/46000" : intact);
    // An unknown unit keeps its due date; the rest moves.
    QCOMPARE(Echeance(c, inconnue), avancees ? "10.03.2009/01.01.2010/47000" : intact);
    QCOMPARE(Echeance(c, autre), intact);
    QCOMPARE(Echeance(c, autreVehicule), intact);
}

void TestDialoguesHuileReparation::garantieDeReparation_data() {
    QTest::addColumn<bool>("cochee");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("cout");       // typed
    QTest::addColumn<QString>("coutStocke"); // "refused" when the save is refused
    QTest::newRow("ticked") << true << "G-77"
                            << "12 345.50"
                            << "12345.5";
    // The apostrophe checks that the reference passes through the SQL unchanged, and the tick left
    // off checks that the texts are stored regardless of it.
    QTest::newRow("unticked keeps its texts") << false << "G-'78"
                                              << "80"
                                              << "80";
    QTest::newRow("reference longer than its column: refused") << true << QString(51, 'x') << "80"
                                                               << "refused";
}

void TestDialoguesHuileReparation::garantieDeReparation() {
    QFETCH(bool, cochee);
    QFETCH(QString, reference);
    QFETCH(QString, cout);
    QFETCH(QString, coutStocke);
    Contexte& c = base_->contexte;
    int cle = 0;
    {
        // The inner block destroys this dialog before the record is reopened, so the second dialog
        // can show only what was stored.
        Frm_ReparationsAjoutModif d(c, Ajout(&cle), 0);
        d.show();
        QVERIFY(!d.Chk_Garantie()->isChecked());
        d.Chk_Garantie()->setChecked(cochee);
        d.Txt_GarantieRef()->setText(reference);
        d.Txt_GarantieDescr()->setText("Pompe à eau");
        d.Txt_Description()->setText("Freins");
        d.Txt_Cout()->setText(cout);
        d.Cmd_Enreg_Click();
        if (coutStocke == "refused") {
            QVERIFY(d.isVisible());
            QCOMPARE(base_->messages.montres.size(), 1);
            QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Reparations"), 0);
            // Nothing was stored and cle is still 0, so there is no record for the second half to
            // reopen.
            return;
        }
        QVERIFY(!d.isVisible());
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    // The database turns the cost into text before it is read, and both sides are compared as
    // numbers, so 12345.50 and 12345.5 count as equal.
    QCOMPARE(Valeur(c, "SELECT CAST(reCout AS VARCHAR(30)) FROM Reparations WHERE reNoSeq = ?", {cle})
                 .toString()
                 .toDouble(),
             coutStocke.toDouble());
    QCOMPARE(Valeur(c, "SELECT reGarantie FROM Reparations WHERE reNoSeq = ?", {cle}).toInt(),
             cochee ? 1 : 0);
    Frm_ReparationsAjoutModif d(c, Modif(cle), 0);
    d.show();
    QCOMPARE(d.NoReparation(), cle);
    QCOMPARE(d.Chk_Garantie()->isChecked(), cochee);
    QCOMPARE(d.Txt_GarantieRef()->text(), reference);
    QCOMPARE(d.Txt_GarantieDescr()->text(), QString("Pompe à eau"));
    QCOMPARE(d.Txt_Description()->text(), QString("Freins"));
    // Changing only the tick keeps both texts.
    d.Chk_Garantie()->setChecked(!cochee);
    d.Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, "SELECT reGarantie FROM Reparations WHERE reNoSeq = ?", {cle}).toInt(),
             cochee ? 0 : 1);
    // The reference must survive the tick changing either way: the data rows cover both unticking
    // a ticked repair and ticking an unticked one.
    QCOMPARE(Valeur(c, "SELECT reGarantieRef FROM Reparations WHERE reNoSeq = ?", {cle}).toString(),
             reference);
}

void TestDialoguesHuileReparation::typesHuileParLangue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("FRA") << "FRA" << QStringList{"Standard", "Synthétique"};
    QTest::newRow("ANG") << "ANG" << QStringList{"Standard", "Synthetic"};
    QTest::newRow("ESP") << "ESP" << QStringList{"Estándar", "Sintético"};
    QTest::newRow("SER") << "SER" << QStringList{"Standard", "Sinteticko"};
    QTest::newRow("ALB") << "ALB" << QStringList{"Standards", "Sintetik"};
    QTest::newRow("VIE") << "VIE" << QStringList{"Tieu chuan", "Tong hop"};
    QTest::newRow("LA2: the French design texts") << "LA2" << QStringList{"Standard", "Synthétique"};
}

void TestDialoguesHuileReparation::typesHuileParLangue() {
    QFETCH(QString, langue);
    QFETCH(QStringList, types);
    Contexte& c = base_->contexte;
    // Set before either dialog is built, so both are filled in the language under test.
    c.CodeLangue = langue;
    int cle = 0;
    {
        Frm_ChangementsHuileAjoutModif d(c, Ajout(&cle), 0);
        d.show();
        // The whole list is gathered and compared at once, which checks the number and the order
        // of the entries as well as their texts.
        QStringList vus;
        for (int i = 0; i < d.Cmb_TypeHuile()->count(); ++i)
            vus << d.Cmb_TypeHuile()->itemText(i);
        QCOMPARE(vus, types);
        QCOMPARE(d.Cmb_TypeHuile()->currentIndex(), 0); // standard on a new oil change
        d.Cmb_TypeHuile()->setCurrentIndex(1);
        d.Cmd_Enreg_Click();
    }
    // The second entry, index 1, is stored as 2. Reopening the record must turn that 2 back into
    // the same entry.
    QCOMPARE(Valeur(c, "SELECT chTypeHuile FROM ChangementsHuile WHERE chNoSeq = ?", {cle}).toInt(), 2);
    {
        Frm_ChangementsHuileAjoutModif d(c, Modif(cle), 0);
        d.show();
        QCOMPARE(d.Cmb_TypeHuile()->currentText(), types.at(1));
    }
    // A type no entry shows is written back as it was, with the next-change distance.
    ExecuterSql(c.ConnexionDBase(), "UPDATE ChangementsHuile SET chTypeHuile = 0, chKmProchainCH = 9000");
    Frm_ChangementsHuileAjoutModif d(c, Modif(cle), 0);
    d.show();
    QCOMPARE(d.Cmb_TypeHuile()->currentIndex(), -1);
    // Changing the note proves that the save wrote the row; otherwise an unchanged type and
    // distance could simply mean that nothing was saved.
    d.Txt_Note()->setPlainText("revue");
    d.Cmd_Enreg_Click();
    QCOMPARE(Valeur(c, "SELECT chTypeHuile FROM ChangementsHuile").toInt(), 0);
    QCOMPARE(Valeur(c, "SELECT chKmProchainCH FROM ChangementsHuile").toInt(), 9000);
    QCOMPARE(Valeur(c, "SELECT chNote FROM ChangementsHuile").toString(), QString("revue"));
}

void TestDialoguesHuileReparation::cinqGenresDepuisLeursFenetres_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("onglet");
    for (const char* code : {"PE", "CH", "RE", "PA", "AF"}) {
        QTest::addRow("%s list window", code) << QString(code) << false;
        QTest::addRow("%s vehicle tab", code) << QString(code) << true;
    }
}

void TestDialoguesHuileReparation::cinqGenresDepuisLeursFenetres() {
    QFETCH(QString, code);
    QFETCH(bool, onglet);
    Contexte& c = base_->contexte;
    const QString p = code.toLower();
    // The table comes from the description of the kind, because Table knows only the repairs and
    // the oil changes.
    const QString table = DecrireGenreFrais(code, c).liste.table;
    const QString note = QString("SELECT %1Note FROM %2").arg(p, table);
    // Shared by the list window and the vehicle tab. The checked cast fails the test if the dialog
    // is not a DialogueFrais, but QVERIFY inside a lambda leaves only the lambda, so the caller
    // goes on.
    const auto remplir = [](QDialog* dialogue, const QString& texte) {
        auto* d = qobject_cast<DialogueFrais*>(dialogue);
        QVERIFY(d);
        d->Txt_Cout()->setText("15");
        d->Txt_Note()->setPlainText(texte);
        d->Cmd_Enreg_Click();
    };

    if (!onglet) {
        FenetreFrais f(c, DecrireGenreFrais(code, c));
        f.charger();
        QVERIFY(f.Cmd_Ajouter()->isEnabled());
        QVERIFY(f.Cmd_Modifier()->isEnabled());
        QString texte = "ajout";
        // Replaces the way the window shows its dialog: it is filled and saved directly. texte is
        // held by reference, so giving it a new value below is enough for Modify to type another
        // note.
        f.montrerDialogue = [&](FenetreAjoutModif& d) {
            d.show();
            remplir(&d, texte);
        };
        f.Cmd_Ajouter()->click();
        QCOMPARE(Valeur(c, note).toString(), QString("ajout"));
        QCOMPARE(f.lTotalRecords(), 1);
        texte = "changé";
        f.grille()->activerLigne(0);
        f.Cmd_Modifier()->click();
        QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(table)), 1);
        QCOMPARE(Valeur(c, note).toString(), QString("changé"));
        // The row is made active again after the change, so Delete does not depend on the
        // selection the reloaded list keeps.
        f.grille()->activerLigne(0);
        base_->messages.repondre(ReponseMessage::Oui);
        f.Cmd_Supprimer_Click();
    } else {
        Frm_ListeVehicules fenetre(c);
        fenetre.charger();
        // The tab is found by its object name, "Onglet" followed by the code, as in OngletPE.
        auto* o = fenetre.findChild<OngletVehicule*>("Onglet" + code);
        QVERIFY(o);
        QVERIFY(o->Cmd_Ajout()->isEnabled());
        QVERIFY(o->Cmd_Modifier()->isEnabled());
        // The tab shows its dialog modally, so click returns only once the dialog has closed. The
        // zero timer is started first and fires in the dialog's event loop, where it fills and
        // saves it.
        const auto parLeBouton = [&](QPushButton* bouton, const QString& texte) {
            bool vu = false;
            QTimer::singleShot(0, [&] {
                QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // With no modal dialog the function leaves before touching the captured variables.
                // vu then stays false, and the check after the click reports it.
                if (!d) return;
                vu = true;
                remplir(d, texte);
            });
            bouton->click();
            QVERIFY(vu);
        };
        parLeBouton(o->Cmd_Ajout(), "ajout");
        QCOMPARE(Valeur(c, note).toString(), QString("ajout"));
        QCOMPARE(o->modele()->rowCount(), 1);
        o->grille()->activerLigne(0);
        parLeBouton(o->Cmd_Modifier(), "changé");
        QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(table)), 1);
        QCOMPARE(Valeur(c, note).toString(), QString("changé"));
        o->grille()->activerLigne(0);
        base_->messages.repondre(ReponseMessage::Oui);
        o->Cmd_Supprimer()->click();
    }
    QCOMPARE(Compter(c, QString("SELECT COUNT(*) FROM %1").arg(table)), 0);
}

// Deleting the 45.00 line leaves 80.00; changing it to 20.00 gives 80 + 20 = 100.00.
void TestDialoguesHuileReparation::listeApresDetailsEtAnnuler_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>(
        "ligne");                      // what is done to the 45.00 line: "supprimer" or "modifier" (to 20.00)
    QTest::addColumn<QString>("cout"); // the record's cost in the list after Cancel
    QTest::newRow("RE, a line deleted") << "RE"
                                        << "supprimer"
                                        << "80.00";
    QTest::newRow("RE, a line changed") << "RE"
                                        << "modifier"
                                        << "100.00";
    QTest::newRow("CH, a line deleted") << "CH"
                                        << "supprimer"
                                        << "80.00";
}

// A record of 125.00 (lines of 80.00 and 45.00) opened from its list window
// with Modify: Détails, a line deleted or changed, Quitter, then Cancel. The
// list shows the cost the database now holds, on the same record.
void TestDialoguesHuileReparation::listeApresDetailsEtAnnuler() {
    QFETCH(QString, code);
    QFETCH(QString, ligne);
    QFETCH(QString, cout);
    Contexte& c = base_->contexte;
    const QString p = code.toLower();
    // A second record first in the list, so that the record stays the current one by its key.
    for (const double montant : {10.0, 125.0})
        Inserer(c, Table(code),
                {{p + "NoVehicule", vehicule_},
                 {p + "NoFournisseur", fournisseur_},
                 {p + "Date", montant > 100 ? jour : jour.addDays(-1)},
                 {p + "Cout", montant}},
                p + "NoSeq");
    // The record of 125 is inserted last, so it has the highest key.
    const int cle = Valeur(c, QString("SELECT MAX(%1NoSeq) FROM %2").arg(p, Table(code))).toInt();
    const GenreLignes g = code == "RE" ? LignesReparation() : LignesChangementHuile();
    int visee = 0;
    // visee is overwritten at each turn and ends as the key of the second line, the one of 45,
    // which is later deleted or changed.
    for (const int unitaire : {80, 45})
        visee = Inserer(c, g.table,
                        {{g.colonne("TypeFrais"), FraisAutres},
                         {g.colonne("Qte"), 1},
                         {g.colonne("CoutUn"), unitaire},
                         {g.colonne("DescrAutres"), "Ligne"},
                         {g.parent, cle}},
                        g.colonne("NoSeq"));

    FenetreFrais f(c, DecrireGenreFrais(code, c));
    f.charger();
    const QList<ColonneListe>& colonnes = f.liste()->definition().colonnes;
    int colonneCout = -1;
    // The cost column is found by its field name, so the test does not depend on the order of the
    // columns.
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        if (colonnes.at(i).champ == p + "Cout") colonneCout = int(i);
    QVERIFY(colonneCout >= 0);
    const int colonneCle = f.liste()->definition().colonneCle();
    // The row is looked up by key on each call, since it may have moved when the list was loaded
    // again. The text is read from the grid's model, as the user sees it.
    const auto coutAffiche = [&] {
        const int l = f.liste()->source()->ligneDeValeur(colonneCle, cle);
        return f.grille()->model()->index(l, colonneCout).data().toString();
    };
    f.grille()->activerLigne(f.liste()->source()->ligneDeValeur(colonneCle, cle));
    QCOMPARE(coutAffiche(), QString("125.00"));

    bool vue = false;
    // The whole visit happens inside this hook: Details, the work on the lines, then Cancel. The
    // list window gets control back only afterwards, as it would from a dialog that was cancelled.
    f.montrerDialogue = [&](FenetreAjoutModif& dialogue) {
        auto* d = static_cast<DialogueFraisDetaille*>(&dialogue);
        d->show();
        const auto veille = QuandLignesOuvertes(
            [&](FenetreLignesFrais& lignes) {
                if (!lignes.chargee()) lignes.charger();
                // Delete and Modify act on the active row, so the line aimed at is chosen by its
                // key first.
                lignes.grille()->activerLigne(lignes.liste()->source()->ligneDeValeur(
                    lignes.liste()->definition().colonneCle(), visee));
                if (ligne == "supprimer") {
                    base_->messages.repondre(ReponseMessage::Oui);
                    lignes.Cmd_Supprimer_Click();
                } else {
                    // Set only for the change: the line's dialog opens on 1 x 45 and saves 1 x 20.
                    lignes.montrerDialogue = [](FenetreAjoutModif& l) {
                        l.show();
                        auto& dl = static_cast<DialogueLigneFrais&>(l);
                        dl.Txt_CoutAutres()->setText("20");
                        dl.Cmd_Enreg_Click();
                    };
                    lignes.Cmd_Modifier_Click();
                }
                lignes.Cmd_Quitter()->click();
            },
            &vue);
        d->Cmd_Details_Click();
        // Cancel closes the dialog after Details has already changed the stored cost. The list
        // must therefore be brought up to date even though nothing was saved at the end.
        d->findChild<QPushButton*>("Cmd_Annuler")->click();
    };
    f.Cmd_Modifier_Click();
    QVERIFY(vue);
    // The stored cost is checked before the one shown, so a failure tells a wrong total apart from
    // a list left on its old value.
    QCOMPARE(
        Valeur(c, QString("SELECT %1Cout FROM %2 WHERE %1NoSeq = ?").arg(p, Table(code)), {cle}).toDouble(),
        cout.toDouble());
    QCOMPARE(coutAffiche(), cout);
    // The reloaded list must stay on the same record, by key and not by position, with that row as
    // its only selection.
    const int active = f.grille()->ligneActive();
    QVERIFY(active >= 0);
    QCOMPARE(f.liste()->cleLigne(active), QString::number(cle));
    QCOMPARE(f.grille()->lignesSelectionnees(), QList<int>{active});
}

// Creates the QApplication the dialogs need and runs the private slots. The moc file is included
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestDialoguesHuileReparation)
#include "TestDialoguesHuileReparation.moc"
