// Cost lines whose quantity a single-precision column holds only nearly
// (1.3 is kept as 1.29999995): entered as the user does, through the oil
// change or repair dialog, its Détails button, the lines window and the line
// dialog, then saved. Each line costs the typed quantity times the typed unit
// cost to the four decimals costs keep, the record costs their exact sum, the
// grid shows those costs, and the stock moves by the typed quantities.
#include "BaseDeTest.h"
#include "DonneesVehicules.h"
#include "QuandLignesOuvertes.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/DialogueFraisDetaille.h"
#include "costs/DialogueLigneFrais.h"
#include "costs/EnregistrementFrais.h"
#include "costs/FenetreLignesFrais.h"
#include "costs/LignesFrais.h"
#include "ui/GrilleListe.h"
#include "vehicles/DialoguesOnglets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A number written with "." is typed with the workstation's decimal mark.
QString Saisi(QString texte, const Contexte& c) {
    return texte.replace('.', c.SeparateurDecimal);
}

// "1 605.05" as the grid shows it: the group mark, then the decimal mark, of the workstation.
QString Montre(QString texte, const Contexte& c) {
    const bool virgule = c.SeparateurDecimal == ",";
    texte.replace('.', virgule ? "," : ".");
    return texte.replace(' ', virgule ? c.SeparateurMilliers : " ");
}

QString Texte(const Contexte& c, const QString& sql, const QVariantList& valeurs = {}) {
    return Valeur(c, sql, valeurs).toString().trimmed();
}

} // namespace

class TestCoutsExactsLignes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesFrais();
    }
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        base_->contexte.CheminApplication = base_->dossier.path();
    }
    void cleanup() { base_.reset(); }

    void coutsDesLignes_data();
    void coutsDesLignes();

private:
    std::unique_ptr<BaseVehicules> base_;
};

void TestCoutsExactsLignes::coutsDesLignes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("virgule");       // "," and U+202F, else "." and ","
    QTest::addColumn<QStringList>("lignes"); // "quantity x unit cost", "." for decimals
    QTest::addColumn<QStringList>("couts");  // each line's cost as the grid shows it
    QTest::addColumn<QString>("total");      // the record's stored cost, exact
    QTest::addColumn<QString>("stock");      // the part's stock after, from 100
    QTest::addColumn<QString>("boite");      // the record's cost box after Détails
    for (const bool virgule : {true, false}) {
        const char* l = virgule ? "comma" : "point";
        // 1.3 x 1234.65 is 1605.045: 1605.04 when the product is taken on the single-precision 1.3.
        QTest::addRow("CH, %s: 1.3 x 1234.65 and 1 x 68.25", l)
            << "CH" << virgule << QStringList{"1.3x1234.65", "1x68.25"} << QStringList{"1 605.05", "68.25"}
            << "1673.2950"
            << "97.7000"
            << "1 673.30";
        QTest::addRow("RE, %s: 12.35 x 2000.01", l)
            << "RE" << virgule << QStringList{"12.35x2000.01"} << QStringList{"24 700.12"} << "24700.1235"
            << "87.6500"
            << "24 700.12";
        QTest::addRow("CH, %s: 0.7 x 19999.99 and 0.35 x 0.01", l)
            << "CH" << virgule << QStringList{"0.7x19999.99", "0.35x0.01"} << QStringList{"13 999.99", "0.00"}
            << "13999.9965"
            << "98.9500"
            << "14 000.00";
        QTest::addRow("RE, %s: 3.3 x 1234.65 and 1.3 x 19999.99", l)
            << "RE" << virgule << QStringList{"3.3x1234.65", "1.3x19999.99"}
            << QStringList{"4 074.35", "25 999.99"} << "30074.3320"
            << "95.4000"
            << "30 074.33";
        QTest::addRow("CH, %s: the five quantities", l)
            << "CH" << virgule
            << QStringList{"1.3x1234.65", "0.7x2000.01", "12.35x19999.99", "0.35x0.01", "3.3x1234.65"}
            << QStringList{"1 605.05", "1 400.01", "246 999.88", "0.00", "4 074.35"} << "254079.2770"
            << "82.0000"
            << "254 079.28";
    }
}

void TestCoutsExactsLignes::coutsDesLignes() {
    QFETCH(QString, code);
    QFETCH(bool, virgule);
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, couts);
    QFETCH(QString, total);
    QFETCH(QString, stock);
    QFETCH(QString, boite);
    Contexte& c = base_->contexte;
    c.CodeLangue = virgule ? "FRA" : "ANG";
    c.SeparateurDecimal = virgule ? "," : ".";
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = virgule ? QString(QChar(0x202F)) : ",";
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM Pieces");
    const int piece =
        Inserer(c, "Pieces", {{"piNumero", "F-1"}, {"piCout", 1}, {"piQteEnMain", 100}}, "piNoSeq");
    const int vehicule = AjouterVehicule(c, {{"veNumero", 1}});
    Inserer(c, "Fournisseurs", {{"foNom", "Central"}, {"foType", 1}}, "foNoSeq");
    const QString p = code.toLower();
    const QString table = code == "RE" ? "Reparations" : "ChangementsHuile";

    auto fenetre = DialogueOnglet(code)(c, {2, "", "", {}}, vehicule, nullptr);
    auto* d = static_cast<DialogueFraisDetaille*>(fenetre.get());
    d->show();
    base_->messages.repondre(ReponseMessage::Oui);
    QStringList montres;
    bool vue = false;
    const auto veille = QuandLignesOuvertes(
        [&](FenetreLignesFrais& f) {
            if (!f.chargee()) f.charger();
            for (const QString& ligne : lignes) {
                const QStringList qc = ligne.split('x');
                f.montrerDialogue = [&](FenetreAjoutModif& fiche) {
                    fiche.show();
                    auto& l = static_cast<DialogueLigneFrais&>(fiche);
                    l.Txt_Qte()->setText(Saisi(qc[0], c));
                    l.choisirType(FraisPiece);
                    l.montrerSelection = [&](Frm_SelPiece&) {
                        return std::optional<PieceChoisie>(PieceChoisie{piece, "F-1", "Filtre", 1});
                    };
                    l.Cmd_SelPiece_Click();
                    l.Txt_CoutUnitaire()->setText(Saisi(qc[1], c));
                    l.Cmd_Enreg_Click();
                };
                f.Cmd_Ajouter_Click();
            }
            // The grid in the order of the lines' keys, as they were typed.
            f.charger();
            const QAbstractItemModel* m = f.grille()->model();
            QMap<int, QString> parCle;
            for (int r = 0; r < m->rowCount(); ++r)
                parCle.insert(m->index(r, 5).data().toInt(), m->index(r, 4).data().toString());
            montres = parCle.values();
            f.Cmd_Quitter()->click();
        },
        &vue);
    d->Cmd_Details_Click();
    QVERIFY(vue);
    QCOMPARE(base_->textesMontres().size(), 1); // the question before the record is saved
    const int cle = d->cle();
    const QString cout =
        QString("SELECT CAST(%1Cout AS VARCHAR(30)) FROM %2 WHERE %1NoSeq = ?").arg(p, table);
    QStringList attendus;
    for (const QString& m : couts)
        attendus << Montre(m, c);
    QCOMPARE(montres, attendus);
    QCOMPARE(Texte(c, cout, {cle}), total);
    QCOMPARE(d->Txt_Cout()->text(), Montre(boite, c));
    // Saved again, the record keeps the exact sum.
    d->Cmd_Enreg_Click();
    QVERIFY(!d->isVisible());
    QCOMPARE(Texte(c, cout, {cle}), total);
    QCOMPARE(Texte(c, "SELECT CAST(piQteEnMain AS VARCHAR(30)) FROM Pieces WHERE piNoSeq = ?", {piece}),
             stock);
    QCOMPARE(base_->textesMontres().size(), 1);
}

QTEST_MAIN(TestCoutsExactsLignes)
#include "TestCoutsExactsLignes.moc"
