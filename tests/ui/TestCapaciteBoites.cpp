// What a number box may hold, taken from the type of the column it is saved
// into, through the real dialogs of each subsystem on a copy of the test
// database: a value the column cannot keep as typed (beyond its range or
// digits, with more decimals than it has) is refused with the shared message
// and nothing is stored; the limit itself and a trailing zero decimal are
// saved. Also the vehicle's picture paths, refused rather than cut.
#include "DonneesVehicules.h"
#include "core/CapaciteColonne.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "costs/EnregistrementFrais.h"
#include "costs/Frm_DetailReparationAjoutModif.h"
#include "masterdata/Frm_PiecesAjoutModif.h"
#include "masterdata/Frm_ServicesAjoutModif.h"
#include "revenues/Frm_RevenusAjoutModif.h"
#include "revenues/Frm_RevenusSimpleAjoutModif.h"
#include "ui/ComboVehicules.h"
#include "vehicles/DialoguesOnglets.h"
#include "vehicles/Frm_ListeVehiculesAjoutModif.h"
#include "vehicles/Frm_ReleveOdometreAjoutModif.h"
#include "vehicles/Frm_VehiculesConduitsAjoutModif.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>

namespace {

// The four fields are the record mode, the key of the record, the field to focus and the
// call-back. Mode 2 adds a record, so there is no key, and the empty braces leave the call-back
// out.
EtatOuverture Ajout() {
    return {2, "", "", {}};
}

// Begins with a space because it is joined straight onto the end of a sentence.
const QString rien = " Rien n'a été enregistré.";

// The bounds arrive as text already grouped the way the message prints them, while the value stays
// as typed. With 2147483648, 0 and 2 147 483 647 the text reads "« 2147483648 » ne tient pas dans
// cette case : elle va de 0 à 2 147 483 647.", followed by the ending held in rien.
QString tropGrand(const QString& valeur, const QString& de, const QString& a) {
    return QString("« %1 » ne tient pas dans cette case : elle va de %2 à %3.").arg(valeur, de, a) + rien;
}

// n is the number of decimals the column keeps, not the number typed: 12.345 in a NUMERIC(15,2)
// column is called with 2.
QString decimales(const QString& valeur, int n) {
    return QString("« %1 » a trop de décimales : cette case en garde %2 au plus.").arg(valeur).arg(n) + rien;
}

} // namespace

// Each data row works on a base of its own, so a row may count records or take the newest one
// without regard to what the other rows saved. Dialogs are locals of the test functions and are
// gone before cleanup() drops the base they were built on.
class TestCapaciteBoites : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first base is opened by init().
    void initTestCase() {
        PreparerVerrouFirebird();
        EnregistrerDialoguesFrais();
    }
    // Runs before every data row. A failure here keeps the row from running, so the tests can rely
    // on the vehicle and the supplier being there. Vehicle number 1 is taken from now on, which is
    // why a vehicle added later in a test is given number 2.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
        Contexte& c = base_->contexte;
        vehicule_ = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", 1}});
        QVERIFY(vehicule_ != 0);
        QVERIFY(Inserer(c, "Fournisseurs", {{"foNom", "Garage"}, {"foType", 2}}, "foNoSeq") != 0);
    }
    void cleanup() { base_.reset(); }

    void capaciteLueDeLaColonne_data();
    void capaciteLueDeLaColonne();
    void nombreSelonSaColonne_data();
    void nombreSelonSaColonne();
    void montantDeLocationTropGrand();
    void cheminImage_data();
    void cheminImage();
    void cheminDUneAutreImage();

private:
    // The caller owns the dialog and must let it go before cleanup(), since it is built on the
    // context inside base_. An unknown code gives null.
    std::unique_ptr<FenetreAjoutModif> ouvrir(const QString& dialogue);

    // Replaced for each data row; the context used by the dialogs lives inside it.
    std::unique_ptr<BaseVehicules> base_;
    // Key of vehicle number 1 in the current base, not its number. It is set again by init() for
    // every row.
    int vehicule_ = 0;
};

// For a NUMERIC(p,s) column the largest value is p nines with the point set before the last s of
// them: NUMERIC(10,2) gives 99999999.99, eight digits before the point and two after. The expected
// values are text because a double cannot hold the 18 digits of 99999999999999.9999 exactly.
void TestCapaciteBoites::capaciteLueDeLaColonne_data() {
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<QString>("capacite"); // "none", "float", or "<largest>/<decimals>"
    QTest::newRow("SMALLINT") << "Vehicules.veNbreJoursEntreTransactLoc"
                              << "32767/0";
    QTest::newRow("INTEGER") << "PneusAchat.paQte"
                             << "2147483647/0";
    QTest::newRow("BIGINT") << "ListeServices.lsFreqODO"
                            << "9223372036854775807/0";
    // The declared ten digits set the limit, not the larger range of the integer that holds them.
    QTest::newRow("NUMERIC(10,2) widened from INTEGER") << "ReleveOdometre.roOdometre"
                                                        << "99999999.99/2";
    QTest::newRow("NUMERIC(15,2)") << "DetailReparation.drCoutUn"
                                   << "9999999999999.99/2";
    QTest::newRow("NUMERIC(18,4)") << "Vehicules.veCoutAchat"
                                   << "99999999999999.9999/4";
    // A FLOAT column has no last digit to name, so it is reported by its kind instead of by a
    // bound and a number of decimals.
    QTest::newRow("FLOAT") << "DetailReparation.drQte"
                           << "float";
    QTest::newRow("text") << "Vehicules.veNoSerie"
                          << "none";
    // A column the database does not have reads like a text column: no capacity, and no error.
    QTest::newRow("unknown column") << "Vehicules.veAucune"
                                    << "none";
}

// Turns the optional capacity into a single text, so that a row compares one value whatever the
// kind of column. The empty case is tested first because the other two branches read through the
// optional.
void TestCapaciteBoites::capaciteLueDeLaColonne() {
    QFETCH(QString, colonne);
    QFETCH(QString, capacite);
    const std::optional<CapaciteNombre> lue = LireCapaciteColonne(base_->contexte.ConnexionDBase(), colonne);
    const QString texte = !lue             ? QString("none")
                          : lue->flottante ? QString("float")
                                           : QString("%1/%2").arg(lue->plusGrand).arg(lue->decimales);
    QCOMPARE(texte, capacite);
}

// Builds the dialog for a two-letter code, always to add a record, and creates first whatever that
// dialog needs in order to be saved.
std::unique_ptr<FenetreAjoutModif> TestCapaciteBoites::ouvrir(const QString& dialogue) {
    Contexte& c = base_->contexte;
    // DialogueOnglet gives a builder for the code, which is called at once. Its result is released
    // and taken over by a pointer to FenetreAjoutModif; the cast is not checked at run time, so a
    // code may join this list only if its dialog derives from that class.
    if (dialogue == "PA" || dialogue == "AF" || dialogue == "PE")
        return std::unique_ptr<FenetreAjoutModif>(static_cast<FenetreAjoutModif*>(
            DialogueOnglet(dialogue)(c, Ajout(), vehicule_, nullptr).release()));
    // A cost line belongs to a repair, so one is made for the vehicle first. It goes into
    // Reparations, while the test counts the rows of DetailReparation, so it does not disturb a
    // count taken before this call.
    if (dialogue == "DR") {
        const int reparation =
            Inserer(c, "Reparations",
                    {{"reNoVehicule", vehicule_}, {"reDate", QDate(2024, 3, 1)}, {"reCout", 0}}, "reNoSeq");
        return std::make_unique<Frm_DetailReparationAjoutModif>(c, reparation, Ajout());
    }
    if (dialogue == "RS") return std::make_unique<Frm_RevenusSimpleAjoutModif>(c, Ajout());
    // The number is filled in here so that the box under test is the only reason for a refusal.
    // Number 1 already belongs to the vehicle made by init().
    if (dialogue == "VE") {
        auto d = std::make_unique<Frm_ListeVehiculesAjoutModif>(c, Ajout(), 0);
        d->findChild<QLineEdit*>("Txt_Numero")->setText("2");
        return d;
    }
    if (dialogue == "RO") return std::make_unique<Frm_ReleveOdometreAjoutModif>(c, Ajout(), vehicule_);
    if (dialogue == "VC") {
        c.Indicateurs.fixer("OPT07", true); // shows the hours and the odometer
        return std::make_unique<Frm_VehiculesConduitsAjoutModif>(c, Ajout(), 0);
    }
    if (dialogue == "LS") return std::make_unique<Frm_ServicesAjoutModif>(c, Ajout());
    if (dialogue == "PI") return std::make_unique<Frm_PiecesAjoutModif>(c, Ajout());
    // The QVERIFY on the returned pointer turns a misspelt code in a data row into a test failure.
    return nullptr;
}

// A row fills either the message or the stored value, not both. The column is given even for a
// refused value, because its table is the one counted to show that nothing was added.
void TestCapaciteBoites::nombreSelonSaColonne_data() {
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("colonne"); // "Table.colonne" of the saved value
    QTest::addColumn<QString>("stocke");  // the value stored when saved

    // Tyre purchase: a count of tyres (INTEGER) and a total (NUMERIC(18,4)).
    QTest::newRow("tyres: 14 digits, no longer wrapped to 32 bits")
        << "PA"
        << "Txt_Qte"
        << "99999999999999" << tropGrand("99999999999999", "0", "2 147 483 647") << "PneusAchat.paQte"
        << "";
    // 2 147 483 647 is 2^31 - 1, so this value is the first one a signed 32-bit column cannot
    // hold.
    QTest::newRow("tyres: one past the largest INTEGER")
        << "PA"
        << "Txt_Qte"
        << "2147483648" << tropGrand("2147483648", "0", "2 147 483 647") << "PneusAchat.paQte"
        << "";
    // The limit belongs to the range: the comparison with it must not be strict.
    QTest::newRow("tyres: the largest INTEGER") << "PA"
                                                << "Txt_Qte"
                                                << "2147483647"
                                                << ""
                                                << "PneusAchat.paQte"
                                                << "2147483647";
    QTest::newRow("tyres: a total with five decimals")
        << "PA"
        << "Txt_Cout"
        << "12.34567" << decimales("12.34567", 4) << "PneusAchat.paCout"
        << "";
    // Four decimals are just what NUMERIC(18,4) keeps; one more, as in the row above, is refused.
    QTest::newRow("tyres: a total with four decimals") << "PA"
                                                       << "Txt_Cout"
                                                       << "12.3456"
                                                       << ""
                                                       << "PneusAchat.paCout"
                                                       << "12.3456";
    QTest::newRow("tyres: a negative total beyond NUMERIC(18,4)")
        << "PA"
        << "Txt_Cout"
        << "-100000000000000"
        << tropGrand("-100000000000000", "-99 999 999 999 999.9999", "99 999 999 999 999.9999")
        << "PneusAchat.paCout"
        << "";

    // Cost line of a repair: a quantity (FLOAT) and a unit cost (NUMERIC(15,2)).
    QTest::newRow("repair line: a quantity FLOAT would change")
        << "DR"
        << "Txt_Qte"
        << "99999999999999"
        << "« 99999999999999 » a trop de chiffres : cette case ne le garderait pas tel quel." + rien
        << "DetailReparation.drQte"
        << "";
    // FLOAT keeps 24 significant bits. 2.5 is 10.1 in binary and fits, whereas 99999999999999 is
    // odd and needs 47 bits, so the column would give back another number.
    QTest::newRow("repair line: a quantity FLOAT keeps") << "DR"
                                                         << "Txt_Qte"
                                                         << "2.5"
                                                         << ""
                                                         << "DetailReparation.drQte"
                                                         << "2.5";
    // NUMERIC(15,2) leaves 13 digits before the point, one fewer than typed here. This box takes
    // negative costs, so the message gives a lower bound below zero, unlike the tyre count, which
    // starts at 0.
    QTest::newRow("repair line: a unit cost of 14 digits")
        << "DR"
        << "Txt_CoutUnitaire"
        << "99999999999999" << tropGrand("99999999999999", "-9 999 999 999 999.99", "9 999 999 999 999.99")
        << "DetailReparation.drCoutUn"
        << "";
    // These are 15 significant digits, as many as the final comparison of the test prints. A saved
    // value with more digits could not be checked there.
    QTest::newRow("repair line: the largest unit cost") << "DR"
                                                        << "Txt_CoutUnitaire"
                                                        << "9999999999999.99"
                                                        << ""
                                                        << "DetailReparation.drCoutUn"
                                                        << "9999999999999.99";
    QTest::newRow("repair line: a unit cost with three decimals")
        << "DR"
        << "Txt_CoutUnitaire"
        << "12.345" << decimales("12.345", 2) << "DetailReparation.drCoutUn"
        << "";
    // Three decimals are typed but the last two are zeros, so no part of the number is lost. The
    // value read back prints as 12.5.
    QTest::newRow("repair line: a trailing zero is the same number") << "DR"
                                                                     << "Txt_CoutUnitaire"
                                                                     << "12.500"
                                                                     << ""
                                                                     << "DetailReparation.drCoutUn"
                                                                     << "12.5";

    // Other cost: the odometer (NUMERIC(10,2)), shown without decimals.
    QTest::newRow("other cost: a reading with three decimals")
        << "AF"
        << "Txt_Odometre"
        << "12345.678" << decimales("12345.678", 2) << "AutresFrais.afOdometre"
        << "";
    // The box shows a reading without decimals, yet the two that were typed must reach the column.
    QTest::newRow("other cost: the largest reading") << "AF"
                                                     << "Txt_Odometre"
                                                     << "99999999.99"
                                                     << ""
                                                     << "AutresFrais.afOdometre"
                                                     << "99999999.99";
    QTest::newRow("other cost: a reading of nine digits")
        << "AF"
        << "Txt_Odometre"
        << "100000000" << tropGrand("100000000", "0", "99 999 999.99") << "AutresFrais.afOdometre"
        << "";

    // One box of each other kind of dialog.
    QTest::newRow("fuel: a quantity with three decimals")
        << "PE"
        << "Txt_Qte"
        << "45.678" << decimales("45.678", 2) << "PleinsEssence.peQte"
        << "";
    // 18 digits: the bound is named from them, never through a double.
    QTest::newRow("fuel: a quantity beyond NUMERIC(18,2)")
        << "PE"
        << "Txt_Qte"
        << "10000000000000000"
        << tropGrand("10000000000000000", "-9 999 999 999 999 999.99", "9 999 999 999 999 999.99")
        << "PleinsEssence.peQte"
        << "";
    QTest::newRow("revenue: an amount with three decimals, despite the window's own message")
        << "RS"
        << "Txt_Montant"
        << "12.345" << decimales("12.345", 2) << "RevenusSimple.rsMontant"
        << "";
    QTest::newRow("vehicle: a purchase reading beyond NUMERIC(10,2)")
        << "VE"
        << "Txt_OdoAchat"
        << "100000000" << tropGrand("100000000", "0", "99 999 999.99") << "Vehicules.veOdoAchat"
        << "";
    QTest::newRow("reading: nine digits")
        << "RO"
        << "Txt_Odometre"
        << "100000000" << tropGrand("100000000", "0", "99 999 999.99") << "ReleveOdometre.roOdometre"
        << "";
    // The column has no decimals at all, so the refusal asks for a whole number instead of naming
    // a maximum of 0 decimals. This message does not carry the ending held in rien.
    QTest::newRow("driven vehicle: a decimal in a whole-number column")
        << "VC"
        << "Txt_Odometre"
        << "12.5"
        << "« 12.5 » n'est pas un nombre entier."
        << "VehiculesConduits.vcOdometre"
        << "";
    // The lower bound is the largest value with its sign changed, so it is -2 147 483 647,
    // although an INTEGER itself goes one lower.
    QTest::newRow("service: a frequency beyond INTEGER")
        << "LS"
        << "Txt_FreqNB"
        << "3000000000" << tropGrand("3000000000", "-2 147 483 647", "2 147 483 647")
        << "ListeServices.lsFreqNB"
        << "";
    // 10^20 is beyond any signed 64-bit integer, whose largest value is about 9.2 x 10^18. It must
    // still be refused with its digits as typed, not wrapped or rounded by a conversion.
    QTest::newRow("service: a distance beyond BIGINT")
        << "LS"
        << "Txt_FreqODO"
        << "100000000000000000000"
        << tropGrand("100000000000000000000", "-9 223 372 036 854 775 807", "9 223 372 036 854 775 807")
        << "ListeServices.lsFreqODO"
        << "";
    QTest::newRow("part: a cost with three decimals") << "PI"
                                                      << "Txt_Cout"
                                                      << "12.345" << decimales("12.345", 2) << "Pieces.piCout"
                                                      << "";
}

// Fills one box through the real dialog and saves. A refused value must leave a single message,
// the dialog open and the table as it was; an accepted one must leave no message and one more row,
// whose value is then read back.
void TestCapaciteBoites::nombreSelonSaColonne() {
    QFETCH(QString, dialogue);
    QFETCH(QString, boite);
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    QFETCH(QString, colonne);
    QFETCH(QString, stocke);
    Contexte& c = base_->contexte;
    // "PneusAchat.paQte" is split into the table, used for the counts, and the field, used to read
    // the value back.
    const QString table = colonne.section('.', 0, 0);
    const QString champ = colonne.section('.', 1, 1);
    const QString compte = QString("SELECT COUNT(*) FROM %1").arg(table);
    // Counted before the dialog is opened, to compare with the count after the save.
    const int avant = Compter(c, compte);

    std::unique_ptr<FenetreAjoutModif> d = ouvrir(dialogue);
    QVERIFY(d);
    d->show();
    auto* b = d->findChild<QLineEdit*>(boite);
    // setText() fills a disabled box as well, so a box the user could not reach has to be caught
    // here.
    QVERIFY2(b && b->isEnabled(), qPrintable(boite));
    b->setFocus();
    b->setText(saisie);
    d->Cmd_Enreg_Click();

    if (!message.isEmpty()) {
        // A refusal may be led by the label of the box it refuses: "<label> : ".
        QStringList montres = base_->textesMontres();
        // Only what comes before the expected message is dropped, whatever the label says, and the
        // message itself must match to its last character. montantDeLocationTropGrand checks a
        // label in full.
        for (QString& t : montres)
            if (t.endsWith(" : " + message)) t = message;
        // Comparing whole lists also proves that the refusal was shown once and that no other
        // message came with it.
        QCOMPARE(montres, QStringList{message});
        QVERIFY(d->isVisible());
        // The box shows the number refused, every digit of it, ready to be typed over.
        QCOMPARE(b->text(), saisie);
        QCOMPARE(d->focusWidget(), b);
        QCOMPARE(Compter(c, compte), avant);
        return;
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(Compter(c, compte), avant + 1);
    // The key is named after the first two letters of the field: paQte gives paNoSeq. Keys grow
    // with each insertion, so descending order puts the record just saved first.
    const QVariant valeur =
        Valeur(c, QString("SELECT %1 FROM %2 ORDER BY %3 DESC").arg(champ, table, champ.left(2) + "NoSeq"));
    // Fifteen significant digits are what a double carries faithfully. The 'g' format drops
    // trailing zeros, and it writes 2147483647 or 9999999999999.99 without an exponent because
    // both have fewer than 16 digits before the point.
    QCOMPARE(QString::number(valeur.toDouble(), 'g', 15), stocke);
}

// The refused number is not typed but worked out by the dialog from the time and the hourly rate,
// so the limit has to be applied to computed boxes too.
void TestCapaciteBoites::montantDeLocationTropGrand() {
    // 99 999 999 999 999 hours at 500 an hour, with the French marks: the
    // amount's column, NUMERIC(18,2), is named to its last digit.
    Contexte& c = base_->contexte;
    const QChar fine(0x202F);
    c.SeparateurDecimal = ",";
    // The marks are set before the dialog is built, and both thousands marks get the same
    // character, so amounts and plain numbers are grouped alike.
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = fine;
    AjouterVehicule(c, {{"veNumero", 2}, {"veTauxHoraireFacturation", 500}});
    Frm_RevenusAjoutModif d(c, Ajout());
    d.show();
    // The list is selected by the vehicle's key, which is looked up from its number.
    SelectionnerDonnee(d.findChild<QComboBox*>("Cmb_Vehicule"),
                       Valeur(c, "SELECT veNoSeq FROM Vehicules WHERE veNumero = 2").toInt());
    d.choisirTemps(1);
    // Keys are sent one by one because QLineEdit reports them as edits by the user, which
    // setText() does not.
    QTest::keyClicks(d.Txt_TempsTotal(), "99999999999999");
    d.Cmd_Enreg_Click();
    // The underscores only make the groups readable here; each becomes a narrow no-break space.
    const QString borne = QString("9_999_999_999_999_999,99").replace('_', fine);
    // 99 999 999 999 999 x 500 = 49 999 999 999 999 500, which has 17 digits before the point
    // where NUMERIC(18,2) has room for 16. The amount is quoted without grouping, the bounds with
    // it.
    QCOMPARE(base_->textesMontres(),
             QStringList{"Montant total : " + tropGrand("49999999999999500", "-" + borne, borne)});
    // The focus goes to the total that was refused, although the typing was done in the time box.
    QCOMPARE(d.focusWidget(), d.Txt_MontantTotal());
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Revenus"), 0);
}

// The limit is 500 characters, counted as whole characters and not as the UTF-16 units that
// QString::size() gives.
void TestCapaciteBoites::cheminImage_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("enregistre");
    // These 8 characters count towards the limit, so 492 more make exactly 500.
    const QString dossier = "/photos/";
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x97"); // one character, two UTF-16 units
    QTest::newRow("500 characters") << dossier + QString(492, 'a') << true;
    QTest::newRow("501 characters") << dossier + QString(493, 'a') << false;
    // 8 + 491 + 1 = 500 characters, but 501 UTF-16 units: a check based on size() would refuse
    // this path.
    QTest::newRow("an emoji as the 500th character is kept whole")
        << dossier + QString(491, 'a') + emoji << true;
    // 8 + 492 + 1 = 501 characters and 502 units. The message expected by the test says 501, so it
    // counts characters too.
    QTest::newRow("an emoji as the 501st character") << dossier + QString(492, 'a') + emoji << false;
}

// Puts the path in the box as a paste would, then saves a new vehicle. A path that is too long is
// refused whole, and an accepted one is read back unchanged.
void TestCapaciteBoites::cheminImage() {
    QFETCH(QString, chemin);
    QFETCH(bool, enregistre);
    Contexte& c = base_->contexte;
    std::unique_ptr<FenetreAjoutModif> d = ouvrir("VE");
    d->show();
    auto* boite = d->findChild<QLineEdit*>("Txt_PhotoVE");
    // A paste is never cut to the column's length.
    boite->setFocus();
    // insert() replaces the selection, as a paste does, and a maximum length on the box would cut
    // it. The comparison after it would then fail.
    boite->selectAll();
    boite->insert(chemin);
    QCOMPARE(boite->text(), chemin);
    d->Cmd_Enreg_Click();
    if (!enregistre) {
        QCOMPARE(base_->textesMontres(),
                 QStringList{"Photo : Ce texte compte 501 caractères : 500 au plus sont permis." + rien});
        QCOMPARE(d->focusWidget(), boite);
        // The one vehicle left is the one made by init().
        QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 1);
        return;
    }
    QCOMPARE(base_->textesMontres(), QStringList());
    QCOMPARE(Valeur(c, "SELECT vePhoto1 FROM Vehicules WHERE veNumero = 2").toString(), chemin);
}

// One text box serves all the pictures and the radio buttons choose which path it shows. A path
// hidden at the time of the save must therefore be checked as well, and shown again so the user
// can correct it.
void TestCapaciteBoites::cheminDUneAutreImage() {
    // A path too long typed for the third picture, then the first one shown:
    // the save shows the third again and refuses it.
    Contexte& c = base_->contexte;
    std::unique_ptr<FenetreAjoutModif> d = ouvrir("VE");
    d->show();
    auto* boite = d->findChild<QLineEdit*>("Txt_PhotoVE");
    // The button names count from 0, so this is the third picture. It is chosen before the text is
    // set, because the box edits the path of the picture selected at that moment.
    d->findChild<QRadioButton*>("Opt_Img(2)")->click();
    boite->setText("/photos/" + QString(600, 'b'));
    d->findChild<QRadioButton*>("Opt_Img(0)")->click();
    boite->setText("/photos/court.jpg");
    d->Cmd_Enreg_Click();
    QCOMPARE(base_->textesMontres(),
             QStringList{"Photo : Ce texte compte 608 caractères : 500 au plus sont permis." + rien});
    // The save itself has moved the selection from the first picture back to the refused one.
    QVERIFY(d->findChild<QRadioButton*>("Opt_Img(2)")->isChecked());
    // 8 + 600 = 608: the path came back complete after being hidden, and not replaced by the short
    // one typed for the first picture.
    QCOMPARE(boite->text().size(), 608);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Vehicules"), 1);
}

QTEST_MAIN(TestCapaciteBoites)
#include "TestCapaciteBoites.moc"
