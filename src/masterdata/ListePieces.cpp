/*
 * Describes the list of parts as data: the columns with their widths and sort expressions, the
 * join to the suppliers, the search boxes, the default order and the rights. DefinitionPieces only
 * fills in this description and runs no query itself. PieceUtilisee is separate and does query the
 * database, to tell whether a part is still named by a cost line.
 */
#include "ListePieces.h"
#include "core/ExecutionSql.h"
#include "vehicles/DescriptionOnglet.h"

DefinitionListe DefinitionPieces(const QString& nom, const Contexte& c, bool avecStock) {
    constexpr Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
    const Contexte* contexte = &c;
    // The formatters keep a pointer to the context, not a copy, so the context must outlive the
    // definition and every list that uses it.
    const auto format = [contexte](FormatColonne f) {
        return [contexte, f](const QVariant& v) { return TexteCelluleOnglet(v, f, *contexte); };
    };
    // The same expression is shown and sorted on, so the order of the rows follows the supplier
    // text the user sees, whereas the search below looks in foNom.
    const QString fournisseur = ExpressionFournisseur(c);
    DefinitionListe d;
    d.nom = nom;
    d.depuis = QStringLiteral("Pieces");
    // Counted without the suppliers unless their box searches them; a
    // search on them reads their few parts first.
    d.jointures = {{"LEFT JOIN Fournisseurs ON piNoFourn = foNoSeq", "fo",
                    "JOIN (FOURNISSEURS NATURAL, PIECES INDEX (IX_PINOFOURN))", "piNoFourn"}};
    // The stock column comes first and takes a width of 7; the number and the description give
    // back 2 each, going from 22 to 20 and from 28 to 26.
    if (avecStock)
        d.colonnes << ColonneListe{.expression = QStringLiteral("piQteEnMain"),
                                   .largeur = 7,
                                   .alignement = droite,
                                   .tri = QStringLiteral("piQteEnMain"),
                                   .champ = QStringLiteral("piQteEnMain"),
                                   .texte = format(FormatColonne::Nombre)};
    d.colonnes << ColonneListe{.expression = QStringLiteral("piNumero"),
                               .largeur = avecStock ? 20.0 : 22.0,
                               .tri = QStringLiteral("piNumero"),
                               .champ = QStringLiteral("piNumero")}
               << ColonneListe{.expression = QStringLiteral("piDescription"),
                               .largeur = avecStock ? 26.0 : 28.0,
                               .tri = QStringLiteral("piDescription"),
                               .champ = QStringLiteral("piDescription")}
               << ColonneListe{.expression = QStringLiteral("piCout"),
                               .largeur = 11,
                               .alignement = droite,
                               .tri = QStringLiteral("piCout"),
                               .champ = QStringLiteral("piCout"),
                               .texte = format(FormatColonne::Monnaie)}
               << ColonneListe{.expression = fournisseur + QStringLiteral(" AS Fournisseur"),
                               .largeur = 28,
                               .tri = fournisseur,
                               .champ = QStringLiteral("foNom")}
               << ColonneListe{.expression = QStringLiteral("piManufacturier"),
                               .largeur = 15,
                               .tri = QStringLiteral("piManufacturier"),
                               .champ = QStringLiteral("piManufacturier")}
               << ColonneListe{.expression = QStringLiteral("piNote"), .champ = QStringLiteral("piNote")}
               << ColonneListe{.expression = QStringLiteral("piNoSeq")};
    d.argumentsEntetes = {EnteteUniteDevise};
    // The position in this array is the index of the box: Txt_Rech(2) and Lbl_Rech(2) go with
    // foNom. Reordering the names would make a box search a column other than the one its label
    // announces.
    const char* const colonnes[] = {"piNumero", "piDescription", "foNom", "piManufacturier", "piNote"};
    for (int i = 0; i < 5; ++i)
        d.recherches << RechercheListe{.objet = QStringLiteral("Txt_Rech(%1)").arg(i),
                                       .libelle = QStringLiteral("Lbl_Rech(%1)").arg(i),
                                       .expression = QLatin1String(colonnes[i])};
    d.ordreDefaut = {QStringLiteral("piNumero")};
    d.table = QStringLiteral("Pieces");
    d.cle = QStringLiteral("piNoSeq");
    // Given in the order create, edit, delete.
    d.droits = {"naCanCreateParts", "naCanEditParts", "naCanDeleteParts"};
    return d;
}

// RDB$DATABASE is Firebird's system table of exactly one row, so the count is 1 when either EXISTS
// holds and 0 otherwise, and a row always comes back. EXISTS can stop at the first line found,
// however many name the part. The key is passed twice, once for each question mark.
bool PieceUtilisee(const QSqlDatabase& db, int cle) {
    return ValeurSql(db,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE "
                                    "EXISTS (SELECT 1 FROM DetailChHuile WHERE dcNoPiece = ?) OR "
                                    "EXISTS (SELECT 1 FROM DetailReparation WHERE drNoPiece = ?)"),
                     {cle, cle})
               .toInt() > 0;
}
