// The reports window while the database server is away (the test's private
// server stopped once the window has read its vehicles, one selected): every
// report button, preview and print, the cost computation, the graphs and the
// vehicle search each give one box that says the server cannot be reached,
// once, and the window stays usable; nothing ends the program.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "ServeurArretable.h"

#include "core/ExecutionSql.h"
#include "core/ServiceMessages.h"
#include "core/Systeme.h"
#include "db/Connexion.h"
#include "reports/Frm_Rapports.h"
#include "ui/GrilleListe.h"
#include "ui/ListeDeclaree.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString serveurInjoignable = QStringLiteral("The database server cannot be reached");

} // namespace

class TestRapportsServeurArrete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void chaqueBoutonUneBoite();

private:
    ServeurArretable serveur_;
    QTemporaryDir donnees_;
    Contexte contexte_;
    MessagesScriptes messages_;
};

void TestRapportsServeurArrete::initTestCase() {
    PreparerVerrouFirebird();
    if (!serveur_.demarrer()) QSKIP(qPrintable(serveur_.raison()));
    const QString fichier = CopierBaseDeTest(donnees_);
    QVERIFY(!fichier.isEmpty());
    Contexte& c = contexte_;
    c.NomConnexion = QStringLiteral("PosteRapports");
    c.CodeLangue = QStringLiteral("ANG");
    c.TitreApplication = QStringLiteral("Rovantis");
    c.Messages = &messages_;
    c.CheminApplication = donnees_.path();
    const QSqlError erreur = serveur_.ouvrirPoste(c, donnees_.path(), fichier);
    QVERIFY2(!erreur.isValid(), qPrintable(erreur.text()));

    // One vehicle with rows for the reports that read more than the vehicle.
    const int vehicule =
        AjouterVehicule(c, {{"veNumero", 1}, {"veFabricant", "Fiat"}, {"veModele", "Ducato"}});
    const int garage = Inserer(c, "Fournisseurs", {{"foNom", "Garage"}, {"foType", 1}}, "foNoSeq");
    Inserer(c, "ReleveOdometre",
            {{"roNoVehicule", vehicule}, {"roDate", QDate(2026, 1, 5)}, {"roOdometre", 1000}}, "roNoSeq");
    Inserer(c, "PleinsEssence",
            {{"peNoVehicule", vehicule},
             {"peNoFournisseur", garage},
             {"peDate", QDate(2026, 1, 6)},
             {"peQte", 40},
             {"peCout", 60},
             {"peOdometre", 1200}},
            "peNoSeq");
}

void TestRapportsServeurArrete::cleanupTestCase() {
    FermerBaseDeTest(contexte_);
}

void TestRapportsServeurArrete::chaqueBoutonUneBoite() {
    QPointer<Frm_Rapports> fenetre = new Frm_Rapports(contexte_, nullptr, [] { return QDate(2026, 6, 1); });
    fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
    fenetre->show();
    QVERIFY(messages_.montres.isEmpty());
    fenetre->fpSpread1()->activerLigne(0);
    QCOMPARE(fenetre->fpSpread1()->lignesSelectionnees().size(), 1);

    // A dialog a report would open once it could read (a print dialog) is closed.
    QTimer fermeture;
    fermeture.setInterval(50);
    connect(&fermeture, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    fermeture.start();

    QVERIFY(serveur_.couper());
    // Every command of the window but Quit and the workbook export (which asks
    // for a file first).
    QList<QPushButton*> boutons;
    for (QPushButton* b : fenetre->findChildren<QPushButton*>())
        if (b->isEnabled() && b->objectName() != QLatin1String("Cmd_Quitter") &&
            b->objectName() != QLatin1String("Cmd_ConsomExcel"))
            boutons << b;
    QVERIFY(boutons.size() > 20);
    QStringList fautes;
    const auto verifier = [&](const QString& commande) {
        QStringList textes;
        for (const Message& m : messages_.montres)
            textes << m.texte;
        messages_.montres.clear();
        if (!fenetre)
            fautes << commande + ": the window went";
        else if (textes.size() != 1)
            fautes << commande + QStringLiteral(": %1 boxes: ").arg(textes.size()) + textes.join(" | ");
        else if (textes.first().count(serveurInjoignable) != 1)
            fautes << commande + ": " + textes.first();
    };
    for (QPushButton* b : std::as_const(boutons)) {
        const QString nom = b->objectName();
        fenetre->fpSpread1()->activerLigne(0);
        b->click();
        verifier(nom);
        if (!fenetre) break;
    }
    if (fenetre) {
        QLineEdit* recherche = fenetre->liste()->boite(0);
        recherche->setFocus();
        QTest::keyClicks(recherche, "F");
        QTRY_VERIFY_WITH_TIMEOUT(!messages_.montres.isEmpty(), 5000);
        verifier("search");
    }
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join('\n')));
    QVERIFY(serveur_.redemarrer());
    delete fenetre;
}

QTEST_MAIN(TestRapportsServeurArrete)
#include "TestRapportsServeurArrete.moc"
