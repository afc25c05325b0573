/*
 * Lists the revenues with their vehicle and client, shows the note of the active one in a side
 * pane and opens the dialog that adds or changes a revenue. DefinitionRevenus gives the base
 * window its query, columns and searches; the constructor then formats columns by their position
 * in that definition. The free functions take what they need as arguments, so they do not depend
 * on this window. UpdateData follows the active row and leaves the key of a failed read with the
 * re-reading helper.
 */
#include "Frm_Revenus.h"
#include "DelegueRevenus.h"
#include "Frm_RevenusAjoutModif.h"
#include "core/ExecutionSql.h"
#include "core/TitreVehicule.h"
#include "settings/Messager.h"
#include "ui/CadreRecherche.h"
#include "ui/GrilleListe.h"
#include "ui/RelectureDetail.h"
#include "ui/SourceListe.h"
#include "vehicles/TextesVehicules.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

DefinitionListe DefinitionRevenus() {
    const auto cachee = [](const char* expression) { return ColonneListe{.expression = expression}; };
    const Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
    DefinitionListe d;
    d.nom = QStringLiteral("Frm_Revenus");
    d.depuis = QStringLiteral("Revenus");
    // Counted without the vehicles and clients no box searches; a search on
    // one of them reads its few rows first, then their revenues by index.
    d.jointures = {{"LEFT JOIN Vehicules ON veNoSeq = rvNoVehicule", "ve",
                    "JOIN (VEHICULES NATURAL, REVENUS INDEX (IX_REVENUS_RVNOVEHICULE))", "rvNoVehicule"},
                   {"LEFT JOIN Clients ON clNoSeq = rvNoClient", "cl",
                    "JOIN (CLIENTS NATURAL, REVENUS INDEX (IX_RVNOCLIENT))", "rvNoClient"}};
    // A revenue of the other kind has no rental moments nor time: NULL, which
    // the grid shows as "N/A".
    d.colonnes = {
        {.expression = ExpressionTitreVehicule(), .largeur = 23, .tri = "veNumero", .champ = "rvNoVehicule"},
        {.expression = "clNom", .largeur = 16, .tri = "clNom", .champ = "rvNoClient"},
        {.expression = "rvDescription", .largeur = 22.5, .tri = "rvDescription", .champ = "rvDescription"},
        {.expression = "IIF(rvTypeRevenu = 2, NULL, CAST(rvDebutLocation AS DATE))",
         .largeur = 10,
         .tri = "rvDebutLocation",
         .champ = "rvDebutLocation"},
        {.expression = "IIF(rvTypeRevenu = 2, NULL, CAST(rvRetourLocation AS DATE))",
         .largeur = 10,
         .tri = "rvRetourLocation",
         .champ = "rvRetourLocation"},
        {.expression = "IIF(rvTypeRevenu = 2, NULL, rvTotalHeures)",
         .largeur = 8,
         .alignement = droite,
         .tri = "rvTotalHeures",
         .champ = "rvTotalHeures"},
        {.expression = "rvMontant",
         .largeur = 10,
         .alignement = droite,
         .tri = "rvMontant",
         .champ = "rvMontant"},
        {.expression = "rvNoFacture", .largeur = 11, .tri = "rvNoFacture", .champ = "rvNoFacture"},
        cachee("rvOdometre"),
        cachee("rvNote"),
        cachee("veNumero"),
        cachee("veFabricant"),
        cachee("veModele"),
        cachee("veAnneeFabrication"),
        cachee("clTel1"),
        cachee("rvNoSeq"),
    };
    // The order fixes the box numbers that the constructor uses: 0 to 3 go to the vehicle group of
    // the search frame, 4 to 7 to the revenue group. A search added in the middle shifts them.
    d.recherches = {
        {.objet = "Txt_Rech(0)", .libelle = "Lbl_RechVehicule", .expression = "veNumero", .exacte = true},
        {.objet = "Txt_Rech(1)", .libelle = "Lbl_RechFabricant", .expression = "veFabricant"},
        {.objet = "Txt_Rech(2)", .libelle = "Lbl_RechModele", .expression = "veModele"},
        {.objet = "Txt_Rech(3)", .libelle = "Lbl_RechAnnee", .expression = "veAnneeFabrication"},
        {.objet = "Txt_Rech(4)", .libelle = "Lbl_RechFournisseur", .expression = "clNom"},
        {.objet = "Txt_Rech(5)", .libelle = "Lbl_RechFacture", .expression = "rvNoFacture"},
        {.objet = "Txt_Rech(6)", .libelle = "Lbl_RechDescription", .expression = "rvDescription"},
        {.objet = "Txt_Rech(7)", .expression = "veNumero2", .indicateurs = {"OPT06"}},
    };
    // Names the stored column, which keeps the time of day that the shown column casts away.
    d.ordreDefaut = {QStringLiteral("rvDebutLocation")};
    d.filtreGroupes = true;
    d.table = QStringLiteral("Revenus");
    d.cle = QStringLiteral("rvNoSeq");
    // The same code that the revenue dialog gives EcrireReleveProprietaire. The two must stay
    // equal for a deleted revenue to take its reading with it.
    d.originesReleves = {QStringLiteral("RV")};
    return d;
}

// False in two cases, both told to the user here: the count could not be read, or it is 0.
bool VerifierVehiculeExiste(const Contexte& contexte, const Catalogue& catalogue) {
    QVariant total = 0;
    try {
        total = ValeurSql(contexte.ConnexionDBase(), QStringLiteral("SELECT COUNT(veNoSeq) FROM Vehicules"));
    } catch (const ErreurSql& e) {
        // The dialog does not open: an unread count is not "none".
        SignalerOuvertureImpossible(contexte, e.erreur);
        return false;
    }
    if (total.toInt() > 0) return true;
    Messager(contexte, catalogue).afficher(QStringLiteral("msg.AucunVehicule"), IconeMessage::Avertissement);
    return false;
}

void AjusterLargeurGrille(GrilleListe* grille) {
    grille->ajusterLargeurMinimale();
}

void FormaterColonnesRevenus(ListeDeclaree* liste, const Contexte& contexte, int montant, int heures,
                             QList<int> dates) {
    // The delegates and the header's handler keep a reference to contexte, so it must outlive the
    // grid.
    GrilleListe* grille = liste->grille();
    // The grid is the delegate's parent because a Qt view does not own the delegates it is given;
    // they are deleted with the grid.
    grille->setItemDelegateForColumn(montant,
                                     new DelegueRevenus(contexte, DelegueRevenus::Genre::Montant, grille));
    // A negative index, the default, stands for a list without a time column.
    if (heures >= 0)
        grille->setItemDelegateForColumn(heures,
                                         new DelegueRevenus(contexte, DelegueRevenus::Genre::Heures, grille));
    for (int colonne : dates)
        grille->setItemDelegateForColumn(colonne,
                                         new DelegueRevenus(contexte, DelegueRevenus::Genre::Date, grille));
    // The amount's header names the currency, which the catalogue leaves as %1.
    QAbstractItemModel* modele = liste->source()->modele();
    // The header is completed whenever its text is written, since a change of language puts the %1
    // back. The grid is the context object, so the connection ends with it.
    QObject::connect(modele, &QAbstractItemModel::headerDataChanged, grille,
                     [modele, montant, &contexte](Qt::Orientation orientation, int premiere, int derniere) {
                         // The signal names a range of sections: with the amount in column 6, a
                         // change of 0 to 15 goes on and one of 0 to 5 stops here.
                         if (orientation != Qt::Horizontal || montant < premiere || montant > derniere)
                             return;
                         const QString texte = modele->headerData(montant, Qt::Horizontal).toString();
                         // Setting the header sends the same signal again. The second pass finds
                         // no %1 and stops; without this test the handler would keep calling
                         // itself.
                         if (texte.contains(QLatin1String("%1")))
                             modele->setHeaderData(montant, Qt::Horizontal, texte.arg(contexte.UniteDevise));
                     });
}

Frm_Revenus::Frm_Revenus(Contexte& contexte, QWidget* parent)
    : FenetreListe(contexte, DefinitionRevenus(), Variante::Liee, parent),
      montrerDialogueClient([](FenetreAjoutModif& d) { d.exec(); }), note_(new QLabel) {
    // Positions in DefinitionRevenus, counted from 0: the amount is 6, the time 5, the rental
    // moments 3 and 4. A column inserted or moved there changes these numbers too.
    FormaterColonnesRevenus(liste(), contexte, 6, 5, {3, 4});
    auto* panneau = new QGroupBox;
    panneau->setObjectName(QStringLiteral("Lbl_Note2"));
    auto* v = new QVBoxLayout(panneau);
    note_->setObjectName(QStringLiteral("Lbl_Note"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Measured in digits of the label's own font, so the room for the note grows with the font.
    note_->setMinimumWidth(note_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 18);
    note_->installEventFilter(this);
    v->addWidget(note_, 1);
    ajouterDetail(panneau);
    relecture_ = new RelectureDetail(
        liste(), [this] { UpdateData(0); }, this);
    const QList<QWidget*> vehicule{liste()->boite(0), liste()->boite(1), liste()->boite(2),
                                   liste()->boite(3)};
    const QList<QWidget*> revenu{liste()->boite(4), liste()->boite(5), liste()->boite(6), liste()->boite(7)};
    DisposerCadreRecherche(liste()->cadreRecherche(), {vehicule, revenu});
}

void Frm_Revenus::AffLanguage(const QString& langue) {
    FenetreListe::AffLanguage(langue);
    AppliquerTextesIndicateurs(this, liste()->catalogue(), langue, contexte_);
    AjusterLargeurGrille(grille());
}

void Frm_Revenus::UpdateData(int NoSeq) {
    // Emptied before anything else, so that the previous row's note does not stay beside another
    // row when there is no key or the read fails.
    note_->clear();
    // Drops the key of an earlier failure; the catch below sets it again if this read fails too.
    relecture_->setFicheIllisible(0);
    const int ligne = grille()->ligneActive();
    // The given key comes first, then that of the active row; 0 leaves the pane empty.
    const int cle = NoSeq != 0 ? NoSeq : ligne >= 0 ? liste()->cleLigne(ligne).toInt() : 0;
    if (cle == 0) return;
    try {
        note_->setText(ValeurSql(contexte_.ConnexionDBase(),
                                 QStringLiteral("SELECT rvNote FROM Revenus WHERE rvNoSeq = ?"), {cle})
                           .toString());
    } catch (const ErreurSql& e) {
        // An empty note would pass for none; a list that has just found the
        // server away said so: once is enough.
        if (!liste()->source()->enPanne()) SignalerErreurLecture(contexte_, e.erreur);
        // Its row clicked again reads it again.
        relecture_->setFicheIllisible(cle);
    }
}

bool Frm_Revenus::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == note_ && evenement->type() == QEvent::MouseButtonDblClick) {
        // The code under which the revenue dialog declares its note box, set before the click
        // handler that opens the dialog.
        ChampsAModifier = QStringLiteral("rvNote");
        Cmd_Modifier_Click();
        return true;
    }
    return FenetreListe::eventFilter(objet, evenement);
}

bool Frm_Revenus::verifierAjout() {
    return VerifierVehiculeExiste(contexte_, liste()->catalogue());
}

std::unique_ptr<FenetreAjoutModif> Frm_Revenus::creerDialogue(const EtatOuverture& etat) {
    auto dialogue = std::make_unique<Frm_RevenusAjoutModif>(contexte_, etat, this);
    // Handed on before the dialog is shown, so that its client button calls this window's function
    // and not the dialog's own default.
    dialogue->montrerDialogueClient = montrerDialogueClient;
    return dialogue;
}
