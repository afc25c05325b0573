// The per-vehicle tabs: each tab's query per language and switch against a
// real database (meter texts, amounts, suppliers, headers), the sort of a
// header click, and the state a tab hands to the dialog it opens.
#include "DonneesVehicules.h"
#include "core/ExecutionSql.h"
#include "core/Systeme.h"
#include "ui/CouleursGrille.h"
#include "ui/GrilleListe.h"
#include "ui/ModeleGrilleCode.h"
#include "vehicles/Frm_ListeVehicules.h"
#include "vehicles/OngletVehicule.h"

#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A record of tab `code` for `vehicule`, its meter reading `odometre`
// (NULL when invalid); gives its key.
int AjouterEnregistrement(const Contexte& c, const QString& code, int vehicule, const QVariant& odometre) {
    // One date for all records, so records added by this function for one vehicle cannot be told
    // apart by date. Tests that need a known order insert their own rows or look the key up.
    const QDate jour(2024, 3, 7);
    if (code == "PE")
        return Inserer(
            c, "PleinsEssence",
            {{"peNoVehicule", vehicule}, {"peDate", jour}, {"peOdometre", odometre}, {"peQte", 10}},
            "peNoSeq");
    if (code == "CH")
        return Inserer(c, "ChangementsHuile",
                       {{"chNoVehicule", vehicule}, {"chDate", jour}, {"chOdometre", odometre}}, "chNoSeq");
    if (code == "RE")
        return Inserer(c, "Reparations",
                       {{"reNoVehicule", vehicule}, {"reDate", jour}, {"reOdometre", odometre}}, "reNoSeq");
    if (code == "AF")
        return Inserer(
            c, "AutresFrais",
            {{"afNoVehicule", vehicule}, {"afDate", jour}, {"afCout", 0}, {"afOdometre", odometre}},
            "afNoSeq");
    // Tyre purchases and leases (LO) are written without a meter reading: odometre is ignored for
    // these two codes.
    if (code == "PA")
        return Inserer(c, "PneusAchat", {{"paNoVehicule", vehicule}, {"paDate", jour}, {"paType", 1}},
                       "paNoSeq");
    if (code == "LO")
        return Inserer(c, "Locations", {{"loNoVehicule", vehicule}, {"loDate", jour}, {"loMontant", 100}},
                       "loNoSeq");
    // Movements carry a date with a time and keep the reading in moOdoDepart, which is why
    // odometreParLangue looks at another field for them.
    if (code == "MO")
        return Inserer(c, "Mouvements",
                       {{"moNoVehicule", vehicule},
                        {"moDateHeureDepart", QDateTime(jour, QTime(8, 5))},
                        {"moOdoDepart", odometre}},
                       "moNoSeq");
    // Reached by "RO" and also by a code that matches none of the above: both become a plain meter
    // reading.
    return Inserer(c, "ReleveOdometre",
                   {{"roNoVehicule", vehicule}, {"roDate", jour}, {"roOdometre", odometre}}, "roNoSeq");
}

// A tab of its own, described for the context as it is now.
struct Onglet {
    OngletVehicule onglet;
    // The description is made once, here, from the language, units and switches of that moment.
    // After changing one that affects headers or fixed words, a test has to build a new Onglet.
    Onglet(Contexte& c, const QString& code) : onglet(code) { onglet.decrire(c, DecrireOnglet(code, c)); }
    // Looks the column up by field name, so that most checks do not depend on the order of the
    // columns. A field the description lacks gives -1.
    int colonne(const QString& champ) const {
        for (int i = 0; i < onglet.description().colonnes.size(); ++i)
            if (onglet.description().colonnes[i].champ == champ) return i;
        return -1;
    }
    QString texte(int ligne, const QString& champ) {
        return onglet.modele()->texte(ligne, colonne(champ));
    }
    QString entete(int colonne) {
        return onglet.modele()->headerData(colonne, Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

// A dialog that records what it was handed and closes at once.
struct DialogueEssai {
    // The factory keeps a pointer to this object, so it has to stay alive as long as the tab can
    // open a dialog. The fields hold the last opening; only ouvertures adds up.
    EtatOuverture etat;
    int vehicule = -1;
    bool depuisListe = false;
    int ouvertures = 0;
    FabriqueDialogueOnglet fabrique() {
        return [this](Contexte& c, const EtatOuverture& e, int v, QWidget* parent) {
            etat = e;
            vehicule = v;
            ++ouvertures;
            auto d = std::make_unique<QDialog>(parent);
            // Runs inside the dialog's event loop, so depuisListe tells how the flag stood while
            // the dialog was open. Without the reject the click that opened it would never return.
            QTimer::singleShot(0, d.get(), [d = d.get(), &c, this] {
                depuisListe = c.bDepuisListeVehicules;
                d->reject();
            });
            // Ownership goes to the caller with the return; the timer keeps only a plain pointer
            // and is dropped if the dialog is destroyed before it fires.
            return d;
        };
    }
};

} // namespace

class TestOngletsVehicule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PreparerVerrouFirebird(); }
    // Called before each test and each data row, so records of one row are never counted in the
    // next.
    void init() {
        base_ = std::make_unique<BaseVehicules>();
        QVERIFY(base_->ouverte());
    }
    void cleanup() { base_.reset(); }

    void odometreParLangue_data();
    void odometreParLangue();
    void montantsEtFournisseurs();
    void arrangementsOpt02();
    void releveIncoherentEnRouge();
    void triParEntete();
    void protocoleDuDialogue_data();
    void protocoleDuDialogue();
    void boutonsSansDialogue();
    void messagesSansSelection();
    void ligneCouranteApresLecture();
    void lectureRefuseeDite_data();
    void lectureRefuseeDite();
    void suppressionAvecSonReleve();
    void suppressionReparationRendLeStock();
    void suppressionDeBlocs();

private:
    std::unique_ptr<BaseVehicules> base_;
};

// Distances show no decimals and hours show two. Zero and negative readings give the language's
// "not available" text, while an empty reading gives an empty text.
void TestOngletsVehicule::odometreParLangue_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("compteur"); // 1 distance, 2 hours
    QTest::addColumn<QVariant>("odometre");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("fuel, distance") << "PE"
                                    << "FRA" << 1 << QVariant(12346) << "12 346 km";
    QTest::newRow("fuel, zero") << "PE"
                                << "FRA" << 1 << QVariant(0) << "N/D";
    QTest::newRow("fuel, zero in Spanish") << "PE"
                                           << "ESP" << 1 << QVariant(0) << "S/D";
    QTest::newRow("reading, hours") << "RO"
                                    << "FRA" << 2 << QVariant(1234.5) << "1 234.50 hr";
    QTest::newRow("reading, empty") << "RO"
                                    << "ANG" << 1 << QVariant(QMetaType(QMetaType::Int)) << "";
    QTest::newRow("oil, negative") << "CH"
                                   << "ANG" << 1 << QVariant(-5) << "N/D";
    // The word for hours depends on the tab as well as the language: Vietnamese has "gio" on the
    // repairs tab, and the next row expects "hr" on the other-costs tab.
    QTest::newRow("repair, hours in Vietnamese") << "RE"
                                                 << "VIE" << 2 << QVariant(10) << "10.00 gio";
    QTest::newRow("other, hours in Vietnamese") << "AF"
                                                << "VIE" << 2 << QVariant(10) << "10.00 hr";
    QTest::newRow("other, hours in Serbian") << "AF"
                                             << "SER" << 2 << QVariant(7) << "7.00 sat";
    QTest::newRow("oil, hours in Albanian") << "CH"
                                            << "ALB" << 2 << QVariant(7) << "7.00 orë";
    QTest::newRow("repair, hours in Spanish") << "RE"
                                              << "ESP" << 2 << QVariant(7) << "7.00 hrs";
    // Movements are shown without a thousands separator: 12345 here, against 12 346 on the fuel
    // tab.
    QTest::newRow("movement, distance") << "MO"
                                        << "FRA" << 1 << QVariant(12345) << "12345 km";
    QTest::newRow("movement, hours") << "MO"
                                     << "ANG" << 2 << QVariant(1234.5) << "1234.50 hr";
    QTest::newRow("movement, zero in Spanish") << "MO"
                                               << "ESP" << 1 << QVariant(0) << "S/D";
    QTest::newRow("unknown language reads French") << "PE"
                                                   << "LA2" << 1 << QVariant(0) << "N/D";
}

void TestOngletsVehicule::odometreParLangue() {
    QFETCH(QString, code);
    QFETCH(QString, langue);
    QFETCH(int, compteur);
    QFETCH(QVariant, odometre);
    QFETCH(QString, attendu);
    Contexte& c = base_->contexte;
    c.CodeLangue = langue;
    // The unit belongs to the vehicle and not to the reading: the same column holds 10 whether it
    // is shown as kilometres or as hours.
    const int vehicule = AjouterVehicule(c, {{"veNumero", 1}, {"veLectureOdometreEn", compteur}});
    AjouterEnregistrement(c, code, vehicule, odometre);
    AjouterEnregistrement(c, code, AjouterVehicule(c, {{"veNumero", 2}}), 5); // another vehicle's
    Onglet o(c, code);
    o.onglet.ChargerSpread(vehicule, true);
    QCOMPARE(o.onglet.modele()->rowCount(), 1);
    // The departure reading of a movement is shown under its own field name; the other tabs in the
    // data share the name Odometre.
    QCOMPARE(o.texte(0, code == "MO" ? "OdoDepart" : "Odometre"), attendu);
}

void TestOngletsVehicule::montantsEtFournisseurs() {
    Contexte& c = base_->contexte;
    c.UniteDevise = "€";
    c.UniteVolume = "gal";
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // Type 2 supplies the words in front of the name: "Station service" in French and "Gas
    // station" in English.
    const int station = Inserer(c, "Fournisseurs", {{"foNom", "Relais"}, {"foType", 2}}, "foNoSeq");
    // A cost of 1234.5 with a quantity of 0: the price per volume has to come out as 0.00 and not
    // as a division by zero that would stop the whole read.
    Inserer(c, "PleinsEssence",
            {{"peNoVehicule", v},
             {"peDate", QDate(2024, 3, 7)},
             {"peNoFournisseur", station},
             {"peCout", 1234.5},
             {"peQte", 0}},
            "peNoSeq");
    // A day older, so it stands on row 1. It gives a price of 10 / 4 = 2.50, and its supplier
    // number matches no row in Fournisseurs.
    Inserer(c, "PleinsEssence",
            {{"peNoVehicule", v},
             {"peDate", QDate(2024, 3, 6)},
             {"peNoFournisseur", 999},
             {"peCout", 10},
             {"peQte", 4}},
            "peNoSeq");
    // This record has no supplier number at all and shows N/D, unlike the fill-up whose number
    // leads nowhere and shows an empty text.
    Inserer(c, "AutresFrais", {{"afNoVehicule", v}, {"afDate", QDate(2024, 3, 7)}, {"afCout", 3}}, "afNoSeq");

    Onglet pe(c, "PE");
    pe.onglet.ChargerSpread(v, true);
    QCOMPARE(pe.entete(2), QString("Coût(€)"));
    QCOMPARE(pe.entete(3), QString("Qté.(gal)"));
    QCOMPARE(pe.texte(0, "Fournisseur"), QString("Station service - Relais"));
    QCOMPARE(pe.texte(0, "peCout"), QString("1 234.50"));
    QCOMPARE(pe.texte(0, "QteVol"), QString("0.00")); // no quantity, no price
    QCOMPARE(pe.texte(1, "QteVol"), QString("2.50"));
    QCOMPARE(pe.texte(1, "Fournisseur"), QString()); // supplier row missing

    // Amounts lose their decimals under EDN09; the quantity keeps them.
    c.Indicateurs.fixer("EDN09", true);
    // The same tab is read again without a new description and the amounts already change, so this
    // switch is taken into account at each load. 1234.5 is rounded up to 1 235.
    pe.onglet.ChargerSpread(v, false);
    QCOMPARE(pe.texte(0, "peCout"), QString("1 235"));
    QCOMPARE(pe.texte(1, "peQte"), QString("4.00"));

    c.CodeLangue = "ANG";
    // A change of language needs a new tab, because headers and supplier words come from the
    // description.
    Onglet af(c, "AF");
    af.onglet.ChargerSpread(v, true);
    QCOMPARE(af.texte(0, "Fournisseur"), QString("N/D"));
    Onglet anglais(c, "PE");
    anglais.onglet.ChargerSpread(v, true);
    QCOMPARE(anglais.texte(0, "Fournisseur"), QString("Gas station - Relais"));
    QCOMPARE(anglais.entete(2), QString("Cost(€)"));

    // A locale that groups with "." gets the amounts cast and grouped so.
    c.Indicateurs.fixer("EDN09", false);
    c.SeparateurDecimal = ",";
    // Both separators are changed together with the decimal comma, so 1234.5 reads 1.234,50. The
    // tab is built afterwards, from the new settings.
    c.SeparateurMilliers = c.SeparateurMilliersMonetaire = ".";
    Onglet point(c, "PE");
    point.onglet.ChargerSpread(v, true);
    QCOMPARE(point.texte(0, "peCout"), QString("1.234,50"));
}

// The switch changes words as well as columns: tyre type 1 is "Recap" with it and "Été" without
// it, and the supplier header is "Vendor" or "Fournisseur" although the language stays the same.
void TestOngletsVehicule::arrangementsOpt02() {
    Contexte& c = base_->contexte;
    c.Indicateurs.fixer("OPT02", true);
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Inserer(c, "PneusAchat",
            {{"paNoVehicule", v},
             {"paDate", QDate(2024, 3, 7)},
             {"paType", 1},
             {"paTireID", "T-9"},
             {"paQte", 4}},
            "paNoSeq");
    Onglet pa(c, "PA");
    pa.onglet.ChargerSpread(v, true);
    QCOMPARE(pa.entete(1), QString("Vendor"));
    QCOMPARE(pa.texte(0, "TypePneu"), QString("Recap"));
    QCOMPARE(pa.texte(0, "paTireID"), QString("T-9"));
    QCOMPARE(pa.texte(0, "paQte"), QString("4"));
    Onglet ch(c, "CH");
    ch.onglet.ChargerSpread(v, true);
    QCOMPARE(ch.entete(5), QString("Quantity"));

    // The first tab keeps the description made under the switch, so the other arrangement needs a
    // tab of its own.
    c.Indicateurs.fixer("OPT02", false);
    Onglet ete(c, "PA");
    ete.onglet.ChargerSpread(v, true);
    QCOMPARE(ete.texte(0, "TypePneu"), QString("Été"));
    QCOMPARE(ete.entete(1), QString("Fournisseur"));
}

void TestOngletsVehicule::releveIncoherentEnRouge() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // The later of the two readings is lower, 50 against 900, but the colour follows the mark
    // roIncoherent. This one is not marked and stays white.
    Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", QDate(2024, 3, 7)}, {"roOdometre", 50}},
            "roNoSeq");
    // Dated a day earlier, so it stands on row 1. The mark is written by hand here, as the row
    // goes straight into the table.
    const int faux = Inserer(
        c, "ReleveOdometre",
        {{"roNoVehicule", v}, {"roDate", QDate(2024, 3, 6)}, {"roOdometre", 900}, {"roIncoherent", 1}},
        "roNoSeq");
    // The tab is built inside the loop, after the switch is set. The same marked row is red
    // without the switch and light red with it.
    for (const bool opt02 : {false, true}) {
        c.Indicateurs.fixer("OPT02", opt02);
        Onglet ro(c, "RO");
        ro.onglet.ChargerSpread(v, true);
        QCOMPARE(ro.onglet.cleLigne(1), faux); // newest first
        QCOMPARE(ro.onglet.modele()->couleur(0, 1), std::optional<quint32>(CouleurGrille::Blanc));
        QCOMPARE(ro.onglet.modele()->couleur(1, 0),
                 std::optional<quint32>(opt02 ? CouleurGrille::RougeClair : CouleurGrille::Rouge));
    }
}

void TestOngletsVehicule::triParEntete() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // The two leases are chosen so that the sorts can be told apart: this one has the later date,
    // the smaller amount and the later reference. The other has 2023, 700 and "A".
    const int petit = Inserer(
        c, "Locations",
        {{"loNoVehicule", v}, {"loDate", QDate(2024, 1, 1)}, {"loMontant", 5}, {"loNoRef", "B"}}, "loNoSeq");
    const int grand =
        Inserer(c, "Locations",
                {{"loNoVehicule", v}, {"loDate", QDate(2023, 1, 1)}, {"loMontant", 700}, {"loNoRef", "A"}},
                "loNoSeq");
    Onglet lo(c, "LO");
    lo.onglet.ChargerSpread(v, true);
    QCOMPARE(lo.onglet.cleLigne(0), petit); // latest date first
    // The order text is the bare field name for ascending, and the row with 5 comes first. The
    // same column again reverses it, so the row with 700 leads.
    lo.onglet.trierColonne(1);              // amount, ascending
    QCOMPARE(lo.onglet.ordre().texte(), QString("loMontant"));
    QCOMPARE(lo.onglet.cleLigne(0), petit);
    lo.onglet.trierColonne(1); // then descending
    QCOMPARE(lo.onglet.cleLigne(0), grand);
    // Another column starts again in ascending order, whatever the direction of the last one, so
    // "A" comes before "B".
    lo.onglet.trierColonne(2);
    QCOMPARE(lo.onglet.ordre().texte(), QString("loNoRef"));
    QCOMPARE(lo.onglet.cleLigne(0), grand);
    lo.onglet.trierColonne(3);
    QCOMPARE(lo.onglet.ordre().texte(), QString("loNote"));
    // The fuel tab's price per volume cannot be sorted.
    Onglet pe(c, "PE");
    pe.onglet.ChargerSpread(v, true);
    // The click is ignored: the order keeps the tab's starting value, newest first, instead of
    // becoming empty or invalid.
    pe.onglet.trierColonne(4);
    QCOMPARE(pe.onglet.ordre().texte(), QString("peDate DESC"));
}

// A column shown is not always a field that can be typed in. A double-click on the price per
// volume leads to the quantity, and the supplier's name leads to the supplier number.
void TestOngletsVehicule::protocoleDuDialogue_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("focus");
    QTest::newRow("fuel, vendor") << "PE" << 1 << "peNoFournisseur";
    QTest::newRow("fuel, price per volume") << "PE" << 4 << "peQte";
    QTest::newRow("oil, next change") << "CH" << 3 << "chKmProchainCH";
    QTest::newRow("repair, odometer") << "RE" << 5 << "reOdometre";
    QTest::newRow("tyres, type") << "PA" << 4 << "paType";
    QTest::newRow("other, vendor") << "AF" << 1 << "afNoFournisseur";
    QTest::newRow("lease, amount") << "LO" << 1 << "loMontant";
    QTest::newRow("reading, date") << "RO" << 0 << "roDate";
}

void TestOngletsVehicule::protocoleDuDialogue() {
    QFETCH(QString, code);
    QFETCH(int, colonne);
    QFETCH(QString, focus);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int cle = AjouterEnregistrement(c, code, v, 10);
    Inserer(c, "Fournisseurs", {{"foNom", "Relais"}}, "foNoSeq"); // fuel is added only with one
    Onglet o(c, code);
    DialogueEssai dialogue;
    o.onglet.setDialogue(dialogue.fabrique());
    o.onglet.ChargerSpread(v, true);
    // Comes after setDialogue and the load. The Add button has to be enabled for the click further
    // down, since a disabled button ignores click().
    o.onglet.activerBoutons(true);
    QSignalSpy ferme(&o.onglet, &OngletVehicule::dialogueFerme);

    // A header double-click only chooses the field.
    o.onglet.doubleCliquer(-1, colonne);
    // Row -1 is the header. The field is remembered for the next dialog, but nothing is opened.
    QCOMPARE(o.onglet.ChampsAModifier, focus);
    QCOMPARE(dialogue.ouvertures, 0);

    o.onglet.grille()->activerLigne(0);
    // Row 0 is now current, so the double-click opens the dialog. The call returns after
    // DialogueEssai has rejected it, and the record can then be checked.
    o.onglet.doubleCliquer(0, 0);
    QCOMPARE(dialogue.ouvertures, 1);
    QCOMPARE(dialogue.etat.EtatEnreg, 1);
    QCOMPARE(dialogue.etat.NoRef, QString::number(cle));
    QCOMPARE(dialogue.vehicule, v);
    // The flag is up only for the time of the dialog: the first check reads it as seen from
    // inside, the second after the return.
    QVERIFY(dialogue.depuisListe);
    QVERIFY(!c.bDepuisListeVehicules);
    QCOMPARE(ferme.count(), 1);

    // Add keeps the field asked for by the last double-click.
    o.onglet.Cmd_Ajout()->click();
    // State 2 asks for a new record, and the empty NoRef shows that the key of the row modified
    // just before is not handed over with it.
    QCOMPARE(dialogue.etat.EtatEnreg, 2);
    QCOMPARE(dialogue.etat.NoRef, QString());
    QCOMPARE(dialogue.etat.ChampsAModifier, o.onglet.ChampsAModifier);
}

void TestOngletsVehicule::boutonsSansDialogue() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    AjouterEnregistrement(c, "RO", v, 10);
    Frm_ListeVehicules fenetre(c);
    DialogueEssai dialogue;
    // The dialog is set before the window loads, so that the load finds it when it decides which
    // buttons to enable.
    fenetre.onglet("RO")->setDialogue(dialogue.fabrique());
    fenetre.charger();
    // Goes through every tab and every button, so a tab enabled by mistake fails as well. RO has
    // the dialog set above; LO and MO are enabled without one being set here.
    for (OngletVehicule* o : fenetre.ongletsVehicule())
        for (QPushButton* b : o->boutons())
            QCOMPARE(b->isEnabled(), o->code() == "RO" || o->code() == "LO" || o->code() == "MO");
    OngletVehicule* ro = fenetre.onglet("RO");
    QCOMPARE(ro->modele()->rowCount(), 1);

    // After the dialog closes the window shows the vehicle again.
    AjouterEnregistrement(c, "RO", v, 20);
    // The reading of 20 went straight into the table, so the tab can show two rows only by reading
    // again once the dialog has closed.
    ro->Cmd_Ajout()->click();
    QCOMPARE(dialogue.vehicule, v);
    QCOMPARE(ro->modele()->rowCount(), 2);
}

void TestOngletsVehicule::messagesSansSelection() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    Onglet pe(c, "PE");
    DialogueEssai dialogue;
    pe.onglet.setDialogue(dialogue.fabrique());
    pe.onglet.ChargerSpread(v, true);
    pe.onglet.activerBoutons(true);
    // The three clicks follow one another on an empty tab, and each is stopped by its own message.
    // The messages are compared in that order.
    pe.onglet.Cmd_Ajout()->click(); // no supplier at all
    pe.onglet.Cmd_Modifier()->click();
    pe.onglet.Cmd_Supprimer()->click();
    // Being refused also means that the factory is not called: no dialog is built and then thrown
    // away.
    QCOMPARE(dialogue.ouvertures, 0);
    QCOMPARE(base_->textesMontres(),
             QStringList(
                 {"Aucun fournisseur de type 'Station d'essence' n'est présentement inscrit.  Vous devez "
                  "créer au moins un fournisseur de type 'Station d'essence' avant de pouvoir inscrire des "
                  "entrées d'essence.",
                  "Vous devez sélectionner une ligne.",
                  "Vous devez sélectionner une ou plusieurs lignes avant de pouvoir supprimer."}));
}

// A tab read has a current, picked row that Modify opens: the first row of a
// vehicle's records just shown; read again for the same vehicle, the record
// stood on, or the row now in its place when it is gone.
void TestOngletsVehicule::ligneCouranteApresLecture() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const int autre = AjouterVehicule(c, {{"veNumero", 2}});
    // The three readings share a date, so the test does not assume which one is on which row and
    // works with the keys read from the tab.
    for (int odometre : {10, 20, 30})
        AjouterEnregistrement(c, "RO", v, odometre);
    AjouterEnregistrement(c, "RO", autre, 5);
    AjouterEnregistrement(c, "RO", autre, 6);
    Onglet ro(c, "RO");
    DialogueEssai dialogue;
    ro.onglet.setDialogue(dialogue.fabrique());
    ro.onglet.activerBoutons(true);
    // Clicks Modify and compares the key the dialog received with the key on the given row. This
    // checks that the current row is also a selected one, as Modify refuses to open without a
    // selection.
    const auto modifierOuvre = [&](int ligne) {
        ro.onglet.Cmd_Modifier()->click();
        return dialogue.etat.NoRef == QString::number(ro.onglet.cleLigne(ligne));
    };

    ro.onglet.ChargerSpread(v, true);
    QCOMPARE(ro.onglet.grille()->ligneActive(), 0);
    QVERIFY(modifierOuvre(0));
    ro.onglet.grille()->activerLigne(1);
    // The key is kept, not the row number, because the reload is judged by the record it comes
    // back to.
    const int debout = ro.onglet.cleLigne(1);
    ro.onglet.ChargerSpread(v, false);
    QCOMPARE(ro.onglet.cleLigne(ro.onglet.grille()->ligneActive()), debout);
    ro.onglet.grille()->activerLigne(2);
    // The last of the three rows is deleted behind the tab's back. After the reload only rows 0
    // and 1 exist, so row 2 cannot stay current and the last one left takes over.
    ExecuterSql(c.ConnexionDBase(), "DELETE FROM ReleveOdometre WHERE roNoSeq = ?", {ro.onglet.cleLigne(2)});
    ro.onglet.ChargerSpread(v, false);
    QCOMPARE(ro.onglet.grille()->ligneActive(), 1);
    QVERIFY(modifierOuvre(1));
    // The second argument is false as in a plain reread, yet the vehicle differs, so the old
    // position is dropped and the first row becomes current and the only one selected.
    ro.onglet.ChargerSpread(autre, false);
    QCOMPARE(ro.onglet.grille()->ligneActive(), 0);
    QCOMPARE(ro.onglet.grille()->lignesSelectionnees(), QList<int>{0});
    QVERIFY(base_->textesMontres().isEmpty());
}

void TestOngletsVehicule::lectureRefuseeDite_data() {
    QTest::addColumn<QString>("colonne"); // added to the repairs tab's select list
    // The column does not exist, so the database refuses the statement before it gives a row. The
    // other case passes this stage and fails later, on the record whose reading is 20, where 'x'
    // cannot be cast.
    QTest::newRow("statement refused") << "reColonneAbsente";
    // Worked out row by row: the error comes while the rows are fetched.
    QTest::newRow("a row the database cannot give") << "CAST(IIF(reOdometre = 20, 'x', '1') AS INTEGER)";
}

void TestOngletsVehicule::lectureRefuseeDite() {
    QFETCH(QString, colonne);
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    for (int odometre : {10, 20, 30})
        AjouterEnregistrement(c, "RE", v, odometre);
    // A copy of the repairs description gets one more column. The Onglet helper cannot be used
    // here, as it always takes the description unchanged.
    DescriptionOnglet d = DecrireOnglet("RE", c);
    d.selection << colonne;
    OngletVehicule onglet("RE");
    onglet.decrire(c, d);
    onglet.ChargerSpread(v, true);
    // No row rather than some, which would pass for the vehicle's records.
    QCOMPARE(onglet.modele()->rowCount(), 0);
    // One message for the failed read, not one for each row or for each attempt. Only its first
    // line is compared, since what follows depends on the error.
    QCOMPARE(base_->messages.montres.size(), 1);
    QVERIFY2(base_->messages.montres.first().texte.startsWith("La liste n'a pas pu être lue.\n"),
             qPrintable(base_->messages.montres.first().texte));
}

void TestOngletsVehicule::suppressionAvecSonReleve() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    const QDate jour(2024, 3, 7);
    // The key is needed for the reading below, which points back to its fill-up through roProv and
    // roProvNoSeq.
    const int plein = AjouterEnregistrement(c, "PE", v, 50);
    // The fill-up's own reading reads lower than the typed one of the day
    // before: both are marked until the fill-up goes.
    const int sienne = Inserer(c, "ReleveOdometre",
                               {{"roNoVehicule", v},
                                {"roDate", jour},
                                {"roOdometre", 50},
                                {"roProv", "PE"},
                                {"roProvNoSeq", plein},
                                {"roIncoherent", 1}},
                               "roNoSeq");
    // Once the 50 is gone, the readings run from 90 on this day to 95 on the next, which is in
    // order. The mark therefore has to be cleared.
    const int tapee =
        Inserer(c, "ReleveOdometre",
                {{"roNoVehicule", v}, {"roDate", jour.addDays(-1)}, {"roOdometre", 90}, {"roIncoherent", 1}},
                "roNoSeq");
    // It has the date of the fill-up but no origin. Deleting readings by vehicle and date would
    // take it too, so it shows that the link is what counts.
    const int tapeeDuJour =
        Inserer(c, "ReleveOdometre", {{"roNoVehicule", v}, {"roDate", jour}, {"roOdometre", 95}}, "roNoSeq");
    Onglet pe(c, "PE");
    pe.onglet.ChargerSpread(v, true);
    pe.onglet.grille()->activerLigne(0);
    // Prepared before Supprimer, which asks for confirmation before it deletes.
    base_->messages.repondre(ReponseMessage::Oui);
    QSignalSpy fin(&pe.onglet, &OngletVehicule::suppressionTerminee);
    pe.onglet.Supprimer();
    QCOMPARE(fin.count(), 1);
    QCOMPARE(fin.at(0).at(0).toBool(), true);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM PleinsEssence"), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoSeq = ?", {sienne}), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM ReleveOdometre WHERE roNoSeq IN (?, ?)", {tapee, tapeeDuJour}),
             2);
    // Checks that the marks are worked out again after the deletion: nothing else in this test
    // touches the value 1 written above.
    QCOMPARE(Valeur(c, "SELECT roIncoherent FROM ReleveOdometre WHERE roNoSeq = ?", {tapee}).toInt(), 0);
}

void TestOngletsVehicule::suppressionReparationRendLeStock() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // Stock starts at 5. The deleted repair used 2 and 0.5 of the part, so 7.5 is expected at the
    // end.
    const int piece = Inserer(c, "Pieces", {{"piNumero", "F-1"}, {"piQteEnMain", 5}}, "piNoSeq");
    const int reparation = AjouterEnregistrement(c, "RE", v, 10);
    const int autre = AjouterEnregistrement(c, "RE", v, 20);
    // Writes only the detail line and leaves piQteEnMain alone, so the 5 already stands for the
    // stock after the repairs.
    const auto ligne = [&](int parent, int type, double qte) {
        Inserer(c, "DetailReparation",
                {{"drNoReparation", parent}, {"drTypeFrais", type}, {"drNoPiece", piece}, {"drQte", qte}},
                "drNoSeq");
    };
    ligne(reparation, 1, 2);
    ligne(reparation, 1, 0.5);
    ligne(reparation, 2, 3); // labour takes nothing from stock
    // This line belongs to the repair that is kept. Giving it back as well would make 8.5.
    ligne(autre, 1, 1);
    Onglet re(c, "RE");
    re.onglet.ChargerSpread(v, true);
    // Both repairs have the same date, so their order on the tab is not known. The row is found by
    // its key.
    re.onglet.grille()->activerLigne(re.onglet.cleLigne(0) == reparation ? 0 : 1);
    base_->messages.repondre(ReponseMessage::Oui);
    re.onglet.Supprimer();
    QCOMPARE(Valeur(c, "SELECT piQteEnMain FROM Pieces WHERE piNoSeq = ?", {piece}).toDouble(), 7.5);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailReparation WHERE drNoReparation = ?", {reparation}), 0);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM DetailReparation WHERE drNoReparation = ?", {autre}), 1);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Reparations"), 1);
}

void TestOngletsVehicule::suppressionDeBlocs() {
    Contexte& c = base_->contexte;
    const int v = AjouterVehicule(c, {{"veNumero", 1}});
    // Dates run from 1 to 8 January and the newest comes first, so row 0 is 8 January and row 7 is
    // 1 January.
    for (int i = 0; i < 8; ++i)
        Inserer(c, "Locations", {{"loNoVehicule", v}, {"loDate", QDate(2024, 1, 1 + i)}, {"loMontant", i}},
                "loNoSeq");
    Onglet lo(c, "LO");
    lo.onglet.ChargerSpread(v, true);
    // Taken before the deletion, because row numbers shift afterwards. Rows 3 and 4, of 5 and 4
    // January, lie between the two blocks.
    const QList<int> gardees{lo.onglet.cleLigne(3), lo.onglet.cleLigne(4)};
    lo.onglet.grille()->activerLigne(0);
    // Two separate blocks, rows 0 to 2 and 5 to 7, six rows in all. Treating them as one range
    // from the first to the last would delete the two rows between.
    lo.onglet.grille()->ajouterBloc(0, 2);
    lo.onglet.grille()->ajouterBloc(5, 7);

    base_->messages.repondre(ReponseMessage::Non);
    QSignalSpy fin(&lo.onglet, &OngletVehicule::suppressionTerminee);
    lo.onglet.Supprimer();
    // A refusal also ends with the signal, carrying false, so a listener hears of the end in both
    // cases.
    QCOMPARE(fin.count(), 1);
    QCOMPARE(fin.at(0).at(0).toBool(), false);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Locations"), 8);
    // The question has No as its default answer, so pressing Enter by reflex deletes nothing.
    QCOMPARE(base_->messages.montres.last().parDefaut, std::optional(ReponseMessage::Non));

    base_->messages.repondre(ReponseMessage::Oui);
    lo.onglet.Supprimer();
    // Eight less six leaves two; the next check makes sure they are the two between the blocks.
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Locations"), 2);
    QCOMPARE(Compter(c, "SELECT COUNT(*) FROM Locations WHERE loNoSeq IN (?, ?)", {gardees[0], gardees[1]}),
             2);
}

QTEST_MAIN(TestOngletsVehicule)
#include "TestOngletsVehicule.moc"
