/*
 * Describes the expense lists kind by kind: which columns, joins, searches and rights each one
 * has. DecrireGenreFrais chooses a builder by code; the builder gets the shared part from debut,
 * appends its own columns, closes them with finir and then adds its searches to those of
 * recherchesVehicule. The order of these steps matters because columns and searches are appended
 * to lists, and rangsRecherche refers to the search boxes by number.
 */
#include "GenresFrais.h"
#include "core/TitreVehicule.h"
#include "vehicles/DescriptionOnglet.h"

namespace {

constexpr Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;

// How the grid shows an amount and a quantity: the user's separators, an
// amount without decimals where the settings hide them.
std::function<QString(const QVariant&)> format(const Contexte& contexte, FormatColonne f) {
    // The returned function keeps a pointer and not a copy: it uses the settings as they are when
    // a cell is formatted, and the Contexte must outlive it.
    const Contexte* c = &contexte;
    return [c, f](const QVariant& valeur) { return TexteCelluleOnglet(valeur, f, *c); };
}

ColonneListe cachee(const QString& expression) {
    // Only the expression is given; the other members keep the defaults of ColonneListe.
    return ColonneListe{.expression = expression};
}

// The columns every kind starts with (vehicle, supplier, date) and the
// searches every kind has (vehicle number, make, model, year, supplier).
struct Prefixe {
    // Put in front of the shared column names, so a kind's table must follow that naming: "pe"
    // gives peNoVehicule, peNoFournisseur, peDate and peNoSeq.
    QString p; // column prefix of the kind's table: "pe", "ch" ...
    QString table;
    // Passed in full because the names follow no single pattern: IX_chNoVehicule has no table name
    // in it, IX_PleinsEssence_peNoVehicule has.
    QString index; // index of the kind's vehicle column
};

DefinitionListe debut(const Prefixe& k, const Contexte& c, double largeurVehicule,
                      double largeurFournisseur) {
    DefinitionListe d;
    d.depuis = k.table;
    // The left joins themselves keep an expense that has no matching vehicle or supplier. The
    // upper-case texts name tables and indexes for the join, so they must agree with the database;
    // the supplier's index is built from the prefix, as in IX_PENOFOURNISSEUR for "pe".
    d.jointures = {
        {QStringLiteral("LEFT JOIN Vehicules ON veNoSeq = %1NoVehicule").arg(k.p), "ve",
         QStringLiteral("JOIN (VEHICULES NATURAL, %1 INDEX (%2))").arg(k.table.toUpper(), k.index.toUpper()),
         k.p + "NoVehicule"},
        {QStringLiteral("LEFT JOIN Fournisseurs ON foNoSeq = %1NoFournisseur").arg(k.p), "fo",
         QStringLiteral("JOIN (FOURNISSEURS NATURAL, %1 INDEX (IX_%2NOFOURNISSEUR))")
             .arg(k.table.toUpper(), k.p.toUpper()),
         k.p + "NoFournisseur"}};
    const QString fournisseur = ExpressionFournisseur(c);
    // What is shown and what is sorted can differ: the vehicle column shows a title but sorts by
    // veNumero, and the supplier sorts by its expression without the alias.
    d.colonnes = {
        {.expression = ExpressionTitreVehicule(),
         .largeur = largeurVehicule,
         .tri = "veNumero",
         .champ = k.p + "NoVehicule"},
        {.expression = fournisseur + QStringLiteral(" AS Fournisseur"),
         .largeur = largeurFournisseur,
         .tri = fournisseur,
         .champ = k.p + "NoFournisseur"},
        {.expression = k.p + "Date", .largeur = 11, .tri = k.p + "Date", .champ = k.p + "Date"},
    };
    d.argumentsEntetes = {EnteteUniteDevise, EnteteUniteVolume};
    d.ordreDefaut = {k.p + "Date"};
    d.filtreGroupes = true;
    d.table = k.table;
    d.cle = k.p + "NoSeq";
    d.droits = {"naCanCreateExpenses", "naCanEditExpenses", "naCanDeleteExpenses"};
    return d;
}

// Boxes 0 to 4: vehicle number (exact), make, model, year, and the supplier
// as `fournisseur` searches it.
QList<RechercheListe> recherchesVehicule(const QString& fournisseur) {
    // These boxes use numbers 0 to 4, so a kind's own searches start at 5.
    return {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "veNumero", .exacte = true},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechModele", .expression = "veModele"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechAnnee", .expression = "veAnneeFabrication"},
        {.objet = "Txt_Rech(4)",
         .libelle = "Lbl_RechFournisseur",
         .expression = fournisseur,
         .nulleSansJointure = true}, // the type's word joined to the name: NULL without a supplier
    };
}

RechercheListe rechercheBoite(int i, const QString& libelle, const QString& expression) {
    // The number becomes part of the object name and must be the one that the kind's
    // rangsRecherche uses.
    return {.objet = QStringLiteral("Txt_Rech(%1)").arg(i), .libelle = libelle, .expression = expression};
}

// The last box: the second vehicle number, shown under its switch only.
RechercheListe rechercheNumero2(int i) {
    // The caller gives the number because this box follows the kind's own ones: 6 for fill-ups, 9
    // for repairs.
    return {
        .objet = QStringLiteral("Txt_Rech(%1)").arg(i), .expression = "veNumero2", .indicateurs = {"OPT06"}};
}

// Hidden columns after the note: the vehicle's parts and the supplier's name, then the key.
void finir(DefinitionListe& d) {
    // Appends to the list, so it has to run after the kind has added its visible columns.
    for (const char* e : {"veNumero", "veFabricant", "veModele", "veAnneeFabrication", "foNom"})
        d.colonnes << cachee(QString::fromLatin1(e));
    // The key ends up as the last column however many the kind has; a column added after finir
    // would take that place.
    d.colonnes << cachee(d.cle);
}

ColonneListe colonne(const QString& expression, double largeur, const QString& champ,
                     Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter) {
    // The same expression is selected and sorted by. A caller that adds an alias with AS must set
    // tri again, because the alias belongs only to the selected column.
    return {.expression = expression,
            .largeur = largeur,
            .alignement = alignement,
            .tri = expression,
            .champ = champ};
}

ColonneListe montant(const QString& champ, double largeur, const Contexte& c) {
    // Only the displayed text is formatted; the sort stays on the stored column, so amounts are
    // ordered by value.
    ColonneListe m = colonne(champ, largeur, champ, droite);
    m.texte = format(c, FormatColonne::Monnaie);
    return m;
}

ColonneListe odometre(const QString& p, const Contexte& c, bool reparations = false) {
    // The reading shown comes from ExpressionOdometre, while the sort uses the stored column. Only
    // the repairs kind passes true for the last argument.
    return {.expression = ExpressionOdometre(p + "Odometre", c, reparations) + QStringLiteral(" AS Odometre"),
            .largeur = 11,
            .alignement = droite,
            .tri = p + "Odometre",
            .champ = p + "Odometre",
            .texte = format(c, FormatColonne::Releve)};
}

GenreFrais pleins(const Contexte& c) {
    GenreFrais g{.code = "PE"};
    DefinitionListe d = debut({"pe", "PleinsEssence", "IX_PleinsEssence_peNoVehicule"}, c, 30, 24);
    ColonneListe quantite = colonne("peQte", 8, "peQte", droite);
    quantite.texte = format(c, FormatColonne::Nombre);
    // No unit price without a quantity. The column stays a number, so that a
    // header click sorts the prices by value and not as texts.
    const QString prix = QStringLiteral("(CASE WHEN peQte > 0 THEN peCout / peQte END)");
    // A cost of 60 for a quantity of 40 gives 1.5. With a quantity of 0 or NULL the CASE, having
    // no ELSE, gives NULL.
    ColonneListe parVolume = colonne(prix + QStringLiteral(" AS PrixVolume"), 8, "peQte", droite);
    parVolume.tri = prix;
    const Contexte* contexte = &c;
    // The NULL of the CASE arrives here as a null value and needs a text of its own: 0 where the
    // thousands separator for money is a point, N/A otherwise.
    parVolume.texte = [contexte](const QVariant& valeur) {
        if (!valeur.isNull()) return TexteCelluleOnglet(valeur, FormatColonne::Monnaie, *contexte);
        return contexte->SeparateurMilliersMonetaire == QLatin1String(".") ? QStringLiteral("0")
                                                                           : QStringLiteral("N/A");
    };
    d.colonnes << montant("peCout", 8, c) << quantite << parVolume
               << colonne("peNoFacture", 11, "peNoFacture") << odometre("pe", c);
    finir(d);
    d.recherches = recherchesVehicule(ExpressionFournisseur(c));
    d.recherches << rechercheBoite(5, "Lbl_RechFacture", "peNoFacture") << rechercheNumero2(6);
    g.liste = d;
    g.champNote = "peNote";
    // This is the only kind that sets the flag; the other builders leave it at its default.
    g.fournisseurRequis = true;
    // Groups the boxes by number. Each of 0 to 6 appears once, so a search added above needs its
    // number here too.
    g.rangsRecherche = {{0, 6, 3}, {1, 5}, {2, 4}};
    return g;
}

GenreFrais changements(const Contexte& c) {
    GenreFrais g{.code = "CH"};
    DefinitionListe d = debut({"ch", "ChangementsHuile", "IX_chNoVehicule"}, c, 30, 24);
    const QString type = ExpressionTypeHuile(c);
    ColonneListe typeHuile = colonne(type + QStringLiteral(" AS TypeHuile"), 10, "chTypeHuile");
    // Sorts by the expression shown instead of the code stored in chTypeHuile; tri leaves out the
    // alias.
    typeHuile.tri = type;
    typeHuile.texte = format(c, FormatColonne::Texte); // the CASE pads its words with blanks
    // Listed, but with no width: the next change shows in the dialog only.
    ColonneListe prochain = colonne("chKMProchainCH", 0, "chKmProchainCH", droite);
    d.colonnes << typeHuile << prochain << montant("chCout", 10, c)
               << colonne("chNoFacture", 10, "chNoFacture", droite) << odometre("ch", c);
    finir(d);
    d.recherches = recherchesVehicule(ExpressionFournisseur(c));
    d.recherches << rechercheBoite(5, "Lbl_RechFacture", "chNoFacture") << rechercheNumero2(6);
    g.liste = d;
    g.champNote = "chNote";
    // The same seven numbers as for fill-ups, but the supplier (4) and invoice (5) boxes change
    // places.
    g.rangsRecherche = {{0, 6, 3}, {1, 4}, {2, 5}};
    return g;
}

GenreFrais reparations(const Contexte& c) {
    GenreFrais g{.code = "RE"};
    DefinitionListe d = debut({"re", "Reparations", "IX_Reparations_reNoVehicule"}, c, 26, 20);
    // The description takes width here, so the vehicle and supplier columns are narrower than the
    // 30 and 24 of fill-ups.
    d.colonnes << colonne("reDescription", 28, "reDescription") << montant("reCout", 8, c)
               << colonne("reNoFacture", 8, "reNoFacture", droite) << odometre("re", c, true);
    finir(d);
    d.recherches = recherchesVehicule(ExpressionFournisseur(c));
    // Boxes 7 and 8 search warranty columns that the list does not select, so a row can match on
    // text that the grid does not show.
    d.recherches << rechercheBoite(5, "Lbl_RechDescription", "reDescription")
                 << rechercheBoite(6, "Lbl_RechFacture", "reNoFacture")
                 << rechercheBoite(7, "Lbl_RechRefGarantie", "reGarantieRef")
                 << rechercheBoite(8, "Lbl_RechDescrGarantie", "reGarantieDescr") << rechercheNumero2(9);
    g.liste = d;
    g.champNote = "reNote";
    // Ten boxes, 0 to 9, in four groups; the second vehicle number (9) sits between the number and
    // the year of the vehicle.
    g.rangsRecherche = {{0, 9, 3}, {1, 4, 7}, {2, 5}, {6, 8}};
    return g;
}

GenreFrais pneus(const Contexte& c) {
    GenreFrais g{.code = "PA"};
    DefinitionListe d = debut({"pa", "PneusAchat", "IX_PneusAchat_paNoVehicule"}, c, 26, 22);
    // The vehicle, supplier and type columns carry the names the tyre list
    // binds, so that it prints the list's own statement.
    d.colonnes[0].expression += QStringLiteral(" AS Vehicule");
    const QString type = ExpressionTypePneu(c);
    ColonneListe typePneu = colonne(type + QStringLiteral(" AS TypePneus"), 9, "paType");
    // As with the oil type, the header sorts by the expression shown and not by the code in
    // paType.
    typePneu.tri = type;
    typePneu.texte = format(c, FormatColonne::Texte); // the CASE pads its words with blanks
    // Unlike the other four kinds, this one has no odometer column and selects its note, as a
    // column with nothing but an expression.
    d.colonnes << colonne("paMarque", 11, "paMarque") << colonne("paModele", 16, "paModele") << typePneu
               << colonne("paQte", 3.5, "paQte", droite) << montant("paCout", 6, c)
               << colonne("paNoFacture", 8, "paNoFacture", droite)
               << colonne("paDateFinVieApprox", 11, "paDateFinVieApprox")
               << colonne("paEntreposage", 20, "paEntreposage") << cachee(QStringLiteral("paNote"));
    finir(d);
    // This kind searches the supplier by its name alone.
    d.recherches = recherchesVehicule(QStringLiteral("foNom"));
    // The make and model searched here are the tyre's; boxes 1 and 2 already search those of the
    // vehicle.
    d.recherches << rechercheBoite(5, "Lbl_RechMarquePneus", "paMarque")
                 << rechercheBoite(6, "Lbl_RechModelePneus", "paModele")
                 << rechercheBoite(7, "Lbl_RechEntreposage", "paEntreposage")
                 << rechercheBoite(8, "Lbl_RechFacture", "paNoFacture") << rechercheNumero2(9);
    g.liste = d;
    g.champNote = "paNote";
    g.rangsRecherche = {{0, 9, 3}, {1, 4, 7}, {2, 5}, {6, 8}};
    return g;
}

GenreFrais autres(const Contexte& c) {
    GenreFrais g{.code = "AF"};
    DefinitionListe d = debut({"af", "AutresFrais", "IX_AutresFrais_afNoVehicule"}, c, 30, 24);
    d.colonnes << montant("afCout", 8, c) << colonne("afNoFacture", 8, "afNoFacture", droite)
               << colonne("afDescription", 20, "afDescription") << odometre("af", c);
    finir(d);
    d.recherches = recherchesVehicule(ExpressionFournisseur(c));
    d.recherches << rechercheBoite(5, "Lbl_RechFacture", "afNoFacture")
                 << rechercheBoite(6, "Lbl_RechDescription", "afDescription") << rechercheNumero2(7);
    g.liste = d;
    g.champNote = "afNote";
    // Eight boxes, 0 to 7: the supplier (4) joins the first group and the year (3) stands alone in
    // the last.
    g.rangsRecherche = {{0, 7, 4}, {1, 5}, {2, 6}, {3}};
    return g;
}

} // namespace

QStringList CodesGenresFrais() {
    // A new kind needs its code here, a window name in DecrireGenreFrais and a branch there that
    // calls its builder.
    return {"PE", "CH", "RE", "PA", "AF"};
}

GenreFrais DecrireGenreFrais(const QString& code, const Contexte& contexte) {
    // Built once, at the first call, and shared by later ones.
    static const QHash<QString, QString> fenetres{{"PE", "Frm_PleinsEssence"},
                                                  {"CH", "Frm_ChangementsHuile"},
                                                  {"RE", "Frm_Reparations"},
                                                  {"PA", "Frm_PneusAchat"},
                                                  {"AF", "Frm_AutresFrais"}};
    // A code that no branch knows leaves this default description, which then gets the code and an
    // empty window name, since QHash::value returns an empty string for an absent key.
    GenreFrais g;
    if (code == QLatin1String("PE"))
        g = pleins(contexte);
    else if (code == QLatin1String("CH"))
        g = changements(contexte);
    else if (code == QLatin1String("RE"))
        g = reparations(contexte);
    else if (code == QLatin1String("PA"))
        g = pneus(contexte);
    else if (code == QLatin1String("AF"))
        g = autres(contexte);
    g.code = code;
    // Set after the branches because each of them replaces the whole of g, and the builders give
    // no window name.
    g.liste.nom = fenetres.value(code);
    return g;
}
