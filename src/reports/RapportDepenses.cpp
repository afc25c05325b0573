/*
 * Prints expenses grouped by vehicle and kind, fed by a single SQL statement. DefinitionVehicules
 * describes the sections and the fields they are bound to; RequeteDepenses builds the statement,
 * whose column aliases have to match those fields. Tables of different kinds fit one set of
 * columns because most columns are a CASE on k.genre that picks the expression for the row's kind.
 * PreparerRapportDepenses reads the rows and then sets the captions, and ImprimerDepenses runs the
 * whole from the window's selection. The values bound to the ? marks must be gathered in the order
 * the marks have in the text.
 */
#include "RapportDepenses.h"
#include "ActionsRapports.h"
#include "Frm_Rapports.h"
#include "LecturesRapports.h"
#include "Rapport.h"

#include <array>

namespace {

const QString Catalogue_ = QStringLiteral("DatRpt_Vehicules");

// What each kind prints in the columns that differ from kind to kind; an
// empty odometer or supplier column: the kind has none ("N/A"). A description of
// two parts shows the one that is filled without a dangling " - ".
struct ColonnesGenre {
    // Key column of the kind's own table. It comes out as DetailCle and stays NULL on a row that
    // joined no record.
    const char* cle;
    const char* odometre;
    // An SQL expression, not just a column name. It is empty for fuel, whose quantity goes through
    // QteVolume and UniteVolume instead.
    const char* quantite;
    // Column holding the supplier's key, matched to foNoSeq by the join at the end of
    // RequeteDepenses.
    const char* fournisseur;
    const char* description;
    const char* facture;
};

// The position in the array is the kind number, so the rows must keep the order of the expense
// kinds; at() throws on a number outside it. In the two-part descriptions NULLIF turns an empty
// part into NULL, which makes the whole concatenation NULL and lets COALESCE move on: a city
// without a province prints the city alone.
const ColonnesGenre& ColonnesDuGenre(int genre) {
    static const std::array<ColonnesGenre, NombreGenresDepense> colonnes{{
        {"peNoSeq", "peOdometre", "", "peNoFournisseur",
         "COALESCE(NULLIF(peVille, '') || ' - ' || NULLIF(peProvEtat, ''), NULLIF(peVille, ''), peProvEtat)",
         "peNoFacture"},
        {"chNoSeq", "chOdometre", "'N/A'", "chNoFournisseur", "'N/A'", "chNoFacture"},
        {"reNoSeq", "reOdometre", "'N/A'", "reNoFournisseur", "reDescription", "reNoFacture"},
        {"paNoSeq", "paOdometre", "CAST(paQte AS VARCHAR(20))", "paNoFournisseur",
         "COALESCE(NULLIF(paMarque, '') || ' - ' || NULLIF(paModele, ''), NULLIF(paMarque, ''), paModele)",
         "paNoFacture"},
        {"afNoSeq", "afOdometre", "'N/A'", "afNoFournisseur", "afDescription", "afNoFacture"},
        {"loNoSeq", "", "'N/A'", "", "loNote", "loNoRef"},
    }};
    return colonnes.at(genre);
}

// Gives the ticked kinds in ascending order. RequeteDepenses walks this one list for its columns,
// its subquery and its joins, which keeps the bound values in step with the text.
QList<int> GenresCoches(const SelectionRapports& s) {
    QList<int> genres;
    for (int g = 0; g < NombreGenresDepense; ++g)
        if (s.elements.at(g)) genres << g;
    return genres;
}

// "CASE k.genre WHEN 0 THEN ... END" over the kinds that give an expression;
// NULL when none does.
template <typename Expression> QString ParGenre(const QList<int>& genres, Expression expression) {
    // For kinds 0 and 2 where only 2 has an expression x, the result is "CASE k.genre WHEN 2 THEN
    // x END". Without an ELSE, a row of kind 0 gets NULL in that column.
    QString cas;
    for (int g : genres)
        if (const QString e = expression(g); !e.isEmpty())
            cas += QStringLiteral(" WHEN %1 THEN %2").arg(g).arg(e);
    return cas.isEmpty() ? QStringLiteral("NULL")
                         : QStringLiteral("CASE k.genre") + cas + QStringLiteral(" END");
}

void AjouterTexteLie(SectionRapport& s, const char* nom, const char* champ, int gauche, int largeur,
                     Qt::Alignment alignement = Qt::AlignLeft) {
    s.controles << TexteLie(QLatin1String(nom), QLatin1String(champ), gauche, 0, largeur);
    s.controles.last().alignement = alignement;
}

// An amount right-aligned on the cost column, and its whole-number twin: a
// line's own amount fits the column, a sum may reach to its left.
void AjouterMontant(SectionRapport& s, const char* nom, int haut, bool somme) {
    // Both widths end at 9950, just left of the currency label at 10000: 8700 + 1250 for a line,
    // 7000 + 2950 for a sum. Sums and line amounts therefore align on the right.
    const int gauche = somme ? 7000 : 8700;
    s.controles << MontantAvecJumeau(QLatin1String(nom), QStringLiteral("COUT"), gauche, haut, 9950 - gauche,
                                     somme);
}

} // namespace

DefinitionRapport DefinitionVehicules() {
    DefinitionRapport d;
    d.nom = QStringLiteral("DatRpt_Vehicules");
    d.colonneDetail = QStringLiteral("DetailCle");

    d.enteteRapport.hauteur = 1640;
    // The settings below reach the controls by position. They count on DateHeureImpression giving
    // two controls, at 1 and 2, which puts Lbl_ListeElements at 6; a control inserted earlier
    // shifts them.
    d.enteteRapport.controles =
        QList<ControleRapport>{Etiquette("LblAFF_Titre", "Dépenses par véhicule", 0, 0, 7000, 420)} +
        DateHeureImpression(8400) +
        QList<ControleRapport>{Etiquette("LblAFF_Periode", "Période :", 120, 640, 2500),
                               Etiquette("Lbl_Periode", "", 2700, 640, 7600),
                               Etiquette("LblAFF_DepensesAffichees", "Dépenses affichées :", 120, 940, 2500),
                               Etiquette("Lbl_ListeElements", "", 240, 1200, 10100),
                               Cadre("Shape2", 0, 580, 10400, 900)};
    d.enteteRapport.controles[0].taillePolice = 14;
    d.enteteRapport.controles[0].gras = true;
    d.enteteRapport.controles[1].alignement = d.enteteRapport.controles[2].alignement = Qt::AlignRight;
    d.enteteRapport.controles[6].taillePolice = 8;

    // Two levels share the key veNoSeq. This one receives no controls here; the next one carries
    // the vehicle's header and footer.
    d.ajouterNiveau({QStringLiteral("veNoSeq")});
    NiveauRapport& vehicule = d.ajouterNiveau({QStringLiteral("veNoSeq")});
    vehicule.entete.hauteur = 680;
    vehicule.entete.controles = ControlesEnteteVehicule();
    vehicule.entete.controles << Etiquette("LblAff_Immatriculation", "Immatriculation :", 5400, 60, 1600)
                              << TexteLie("Txt_Immatriculation", "veImmatriculation", 7050, 60, 3350);
    // Hidden by position, so a change in the number of controls ControlesEnteteVehicule returns
    // would hide different ones.
    vehicule.entete.controles[6].visible = vehicule.entete.controles[7].visible = false;
    vehicule.pied.hauteur = 440;
    vehicule.pied.controles = {Etiquette("LblAFF_TotalDuVehicule", "Total du véhicule :", 3000, 100, 3950),
                               Etiquette("Lbl_sMonetaire2", "", 10000, 100, 400),
                               Cadre("Shape3", 2900, 60, 7500, 320)};
    vehicule.pied.controles[0].alignement = Qt::AlignRight;
    AjouterMontant(vehicule.pied, "Fun_SumCoutVE", 100, true);

    NiveauRapport& genre = d.ajouterNiveau({QStringLiteral("Genre")});
    genre.entete.hauteur = 640;
    genre.entete.controles = {TexteLie("Text7", "TYPEFRAIS", 120, 20, 5000),
                              Cadre("Shape1", 0, 0, 5300, 280),
                              Ligne("Line1", 0, 330, 10400),
                              Etiquette("LblAFF_Date", "Date", 0, 350, 1100),
                              Etiquette("LblAFF_Odometre", "Odomètre", 1150, 350, 1300),
                              Etiquette("LblAFF_Qte", "Qté", 2450, 350, 1000),
                              Etiquette("LblAFF_Fournisseur", "Fournisseur", 3800, 350, 1600),
                              Etiquette("LblAFF_Description", "Description", 5450, 350, 2250),
                              Etiquette("LblAFF_Facture", "Facture", 7800, 350, 850),
                              Etiquette("LblAFF_Cout", "Coût", 8700, 350, 1250),
                              Ligne("Line2", 0, 620, 10400)};
    genre.entete.controles[0].gras = true;
    // Positions 4, 5 and 9 are the odometer, quantity and cost headings, aligned right like the
    // figures printed under them.
    genre.entete.controles[4].alignement = genre.entete.controles[5].alignement =
        genre.entete.controles[9].alignement = Qt::AlignRight;
    genre.pied.hauteur = 360;
    genre.pied.controles = {Etiquette("LblAFF_Total", "Total :", 5000, 40, 1950),
                            Etiquette("Lbl_sMonetaire1", "", 10000, 40, 400),
                            TexteLie("Txt_TypeFrais", "TYPEFRAIS", 120, 40, 4800),
                            Cadre("ShapeTypeFrais", 0, 0, 10400, 340)};
    genre.pied.controles[0].alignement = Qt::AlignRight;
    // The footer's copy of the kind's name and its frame start hidden; the level's header already
    // prints TYPEFRAIS.
    genre.pied.controles[2].visible = genre.pied.controles[3].visible = false;
    AjouterMontant(genre.pied, "Fun_SumCout", 40, true);

    d.detail.hauteur = 260;
    AjouterTexteLie(d.detail, "Text3", "DATETEST", 0, 1100);
    // The reading, the quantity and the volume unit each in a box of its own
    // that holds its largest value, a blank apart, so that none runs into the next.
    AjouterTexteLie(d.detail, "Text2", "ODOMETRE", 1150, 1250, Qt::AlignRight);
    d.detail.controles << ControlesLecture(QStringLiteral("Txt_Odometre"), 1150, 0, 1250).mid(0, 3);
    AjouterTexteLie(d.detail, "Text4", "QTE", 2450, 950, Qt::AlignRight);
    // Shares its box with Text4, since a row has either QTE or QTEVOLUME. The number ends at 2450
    // + 950 = 3400 and the unit runs from 3440 to 3770, short of the supplier at 3800.
    d.detail.controles << ADroite(TexteLie("Txt_QteVolume", "QTEVOLUME", 2450, 0, 950, "### ### ##0.00"))
                       << TexteLie("Txt_UniteVolume", "UNITEVOLUME", 3440, 0, 330);
    AjouterTexteLie(d.detail, "Text6", "FOURNISSEUR", 3800, 1600);
    AjouterTexteLie(d.detail, "Text5", "DESCRIPTION", 5450, 2250);
    AjouterTexteLie(d.detail, "Text8", "FACTURE", 7800, 850);
    AjouterMontant(d.detail, "Txt_Cout", 0, false);

    d.piedPage.hauteur = 300;
    d.piedPage.controles = {Etiquette("Label36", "Page", 8700, 0, 1000),
                            Etiquette("Label31", "%p", 9750, 0, 650)};
    d.piedPage.controles[0].alignement = Qt::AlignRight;

    d.piedRapport.hauteur = 460;
    d.piedRapport.controles = {Etiquette("LblAFF_GrandTotal", "Grand total :", 3000, 120, 3950),
                               Etiquette("Lbl_sMonetaire3", "", 10000, 120, 400)};
    d.piedRapport.controles[0].alignement = Qt::AlignRight;
    d.piedRapport.controles[0].gras = true;
    AjouterMontant(d.piedRapport, "Fun_SumCoutTot", 120, true);
    return d;
}

InstructionVehiculesRapport RequeteDepenses(const Contexte& contexte, const SelectionRapports& s) {
    const QList<int> genres = GenresCoches(s);
    InstructionVehiculesRapport r;
    // Values are bound by position, and the marks of the select list come before those of the
    // joins. The two lists are filled separately and put end to end once the text is complete.
    QVariantList valeursSelection;
    QVariantList valeursDepuis;

    r.requete.selection = ColonnesVehiculeRapport();
    // With no kind ticked the subquery k is not joined, so naming k.genre would make the statement
    // fail. ParGenre also gives plain NULL for every column then.
    if (genres.isEmpty())
        r.requete.selection << QStringLiteral("NULL AS Genre") << QStringLiteral("NULL AS TypeFrais");
    else
        r.requete.selection << QStringLiteral("k.genre AS Genre") << QStringLiteral("k.TypeFrais");
    const auto colonne = [&](const QString& nom, auto expression) {
        r.requete.selection << ParGenre(genres, expression) + QStringLiteral(" AS ") + nom;
    };
    const auto de = [](const char* texte) { return QString::fromLatin1(texte); };
    colonne(QStringLiteral("DetailCle"), [&](int g) { return de(ColonnesDuGenre(g).cle); });
    colonne(QStringLiteral("DateTest"), [&](int g) { return de(TableDuGenre(g).date); });
    // The reading as a number, whole on a distance meter, with its decimals
    // on an hour meter; "N/A" for a kind without one.
    colonne(QStringLiteral("Odometre"),
            [&](int g) { return *ColonnesDuGenre(g).odometre ? QString() : QStringLiteral("'N/A'"); });
    // A reading goes to OdoDistance or to OdoHeures, never both. A vehicle whose
    // veLectureOdometreEn is NULL falls to the ELSE and counts as a distance meter.
    colonne(QStringLiteral("OdoDistance"), [&](int g) {
        const QString o = de(ColonnesDuGenre(g).odometre);
        return o.isEmpty() ? o
                           : QStringLiteral("CASE WHEN veLectureOdometreEn = 2 THEN NULL ELSE %1 END").arg(o);
    });
    colonne(QStringLiteral("OdoHeures"), [&](int g) {
        const QString o = de(ColonnesDuGenre(g).odometre);
        return o.isEmpty() ? o : QStringLiteral("CASE WHEN veLectureOdometreEn = 2 THEN %1 END").arg(o);
    });
    colonne(QStringLiteral("Qte"), [&](int g) { return de(ColonnesDuGenre(g).quantite); });
    // Fuel bought stays a number, printed through the program's number format
    // beside its unit.
    colonne(QStringLiteral("QteVolume"),
            [&](int g) { return g == DepensePleins ? QStringLiteral("peQte") : QString(); });
    colonne(QStringLiteral("UniteVolume"), [&](int g) {
        // The CAST gives the parameter a type, which Firebird cannot work out for a bare ? in a
        // select list.
        return g == DepensePleins
                   ? QStringLiteral("CASE WHEN peQte IS NOT NULL THEN CAST(? AS VARCHAR(20)) END")
                   : QString();
    });
    // Must follow the same condition as the ? above: the mark is in the text only when fuel is
    // ticked, and a value too many or too few would shift every later one.
    if (s.elements.at(DepensePleins)) valeursSelection << contexte.UniteVolume;
    colonne(QStringLiteral("Fournisseur"),
            [&](int g) { return g == DepenseLocations ? QStringLiteral("'N/A'") : QStringLiteral("foNom"); });
    colonne(QStringLiteral("Description"), [&](int g) { return de(ColonnesDuGenre(g).description); });
    colonne(QStringLiteral("Facture"), [&](int g) { return de(ColonnesDuGenre(g).facture); });
    colonne(QStringLiteral("Cout"), [&](int g) { return de(TableDuGenre(g).montant); });

    // The kinds of a vehicle: each ticked kind it has a record of, whatever
    // the record's date, so that a kind without a line in the period still
    // shows its heading.
    QString depuis = QStringLiteral("Vehicules");
    if (!genres.isEmpty()) {
        QStringList libelles;
        QStringList existe;
        for (int g : genres) {
            // RDB$DATABASE is Firebird's one-row system table, so each SELECT yields exactly one
            // row; their union k has one row per ticked kind, with its number and printed name.
            libelles << QStringLiteral(
                            "SELECT %1 AS genre, CAST(? AS VARCHAR(100)) AS TypeFrais FROM RDB$DATABASE")
                            .arg(g);
            valeursDepuis << TexteRapport(Catalogue_, QStringLiteral("genre.%1").arg(g), contexte.CodeLangue);
            const TableDepense& t = TableDuGenre(g);
            existe << QStringLiteral("(k.genre = %1 AND EXISTS (SELECT 1 FROM %2 WHERE %3 = veNoSeq))")
                          .arg(g)
                          .arg(QLatin1String(t.table), QLatin1String(t.vehicule));
        }
        // A LEFT join, so a vehicle without a record of any ticked kind still gives one row, with
        // a NULL genre that no later join matches.
        depuis += QStringLiteral(" LEFT JOIN (%1) k ON (%2)")
                      .arg(libelles.join(QStringLiteral(" UNION ALL ")), existe.join(QStringLiteral(" OR ")));
        // Each record of the period is its own line: one join per kind, on
        // the rows of that kind only.
        for (int g : genres) {
            // Joining on k.genre adds the records up instead of multiplying them: 3 fills and 2
            // repairs give 5 rows, not 6.
            const TableDepense& t = TableDuGenre(g);
            const ConditionSql periode = ConditionPeriode(s, QLatin1String(t.date));
            depuis += QStringLiteral(" LEFT JOIN %1 ON k.genre = %2 AND %3 = veNoSeq")
                          .arg(QLatin1String(t.table))
                          .arg(g)
                          .arg(QLatin1String(t.vehicule));
            // The period belongs in the ON clause. In the WHERE clause it would drop the rows
            // whose record is NULL, and with them the headings of kinds without a line in the
            // period.
            if (!periode.estVide()) depuis += QStringLiteral(" AND ") + periode.texte;
            // Appended in a second loop because all the kind names' marks, inside k, come before
            // the first period's marks.
            valeursDepuis += periode.valeurs;
        }
        const QString fournisseur =
            ParGenre(genres, [&](int g) { return de(ColonnesDuGenre(g).fournisseur); });
        // With only leases ticked no kind has a supplier column and the join is left out. The
        // Fournisseur column stays valid because it names foNom only for the other kinds.
        if (fournisseur != QLatin1String("NULL"))
            depuis += QStringLiteral(" LEFT JOIN Fournisseurs ON foNoSeq = ") + fournisseur;
    }
    r.requete.depuis = depuis;
    r.requete.conditions = ConditionsVehiculesChoisis(s, contexte);
    // Rows of one vehicle and one kind must be adjacent for the report's levels to group them.
    // veNoSeq keeps apart two vehicles with the same number, and DetailCle gives records of the
    // same date a fixed order.
    r.requete.ordre = {QStringLiteral("veNumero, veNoSeq, Genre, DateTest, DetailCle")};
    // With fuel and repairs ticked and a period of two values, the order is the volume unit, two
    // kind names, then two values for each join: seven in all.
    r.valeursDebut = valeursSelection + valeursDepuis;
    return r;
}

QString TexteListeElements(const SelectionRapports& s, const QString& codeLangue) {
    QStringList mots;
    for (int g : GenresCoches(s))
        mots << TexteRapport(Catalogue_, QStringLiteral("liste.%1").arg(g), codeLangue);
    return mots.join(QStringLiteral(", "));
}

bool PreparerRapportDepenses(Rapport& rapport, const SelectionRapports& s, bool sansDetail) {
    const Contexte& contexte = rapport.contexte();
    const InstructionVehiculesRapport requete = RequeteDepenses(contexte, s);
    // Nothing is dressed when the read fails, and the caller must not print the report then.
    if (!rapport.lire(requete.texte(), requete.valeurs())) return false;
    rapport.appliquerLangue({contexte.UniteDevise, contexte.LibelleClasseRech});
    rapport.appliquerJumeaux();
    // The currency goes beside each total: the kind's footer, the vehicle's footer, then the
    // report's footer. Each section name must be the one that holds the label in
    // DefinitionVehicules.
    rapport.legende(QStringLiteral("Section11"), QStringLiteral("Lbl_sMonetaire1"), contexte.UniteDevise);
    rapport.legende(QStringLiteral("Section9"), QStringLiteral("Lbl_sMonetaire2"), contexte.UniteDevise);
    rapport.legende(QStringLiteral("Section5"), QStringLiteral("Lbl_sMonetaire3"), contexte.UniteDevise);
    AppliquerSansDetail(rapport, sansDetail);
    rapport.legende(QStringLiteral("Section4"), QStringLiteral("Lbl_Periode"),
                    sTexteCritPeriode(s, LangueTextesRapport(contexte.CodeLangue)));
    rapport.legende(QStringLiteral("Section4"), QStringLiteral("Lbl_ListeElements"),
                    TexteListeElements(s, contexte.CodeLangue));
    return true;
}

void ImprimerDepenses(const DemandeRapport& demande) {
    const std::optional<SelectionRapports> s = demande.fenetre.selectionRapport();
    // Without a selection the command ends here, before any statement is built or run.
    if (!s) return;
    Rapport rapport(DefinitionVehicules(), demande.contexte);
    if (PreparerRapportDepenses(rapport, *s, CaseCochee(demande.fenetre, "Chk_PasDetail")))
        SortirRapport(rapport, demande);
}
