/*
 * Lets the user enter one cost line under a parent record and writes it inside the save's
 * transaction. The checked radio button drives everything: it decides which group of boxes is
 * enabled, which cost box is read and what type the line gets. The constructor builds the boxes
 * and declares their checks; UpdateData then fills them from the stored line or with an add's
 * defaults. On a save, verifierSaisie refuses a quantity that is not above 0, and ecrire collects
 * the boxes into a LigneFrais and keeps the key it gets back. The labour rate also travels through
 * the workstation configuration, from one saved labour line to the next one entered.
 */
#include "DialogueLigneFrais.h"
#include "core/ExecutionSql.h"
#include "core/FormatNombre.h"
#include "core/LecteurSql.h"
#include "core/SqlLitteraux.h"
#include "settings/ConfigPosteFichier.h"
#include "ui/BoutonsDialogue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

// These lengths count characters, not amounts: they go to setMaxLength, so 12 accepts
// "123456789.25", which is exactly 12 characters.
constexpr int longueurQte = 250;
constexpr int longueurCout = 12;
constexpr int longueurDescription = 250; // the column's length
constexpr int longueurCoutHoraire = 10;  // the workstation record's field

// Any code other than "RE" gets the oil change name.
QString nomDialogue(const GenreLignes& g) {
    return g.code == QLatin1String("RE") ? QStringLiteral("Frm_DetailReparationAjoutModif")
                                         : QStringLiteral("Frm_DetailChHuileAjoutModif");
}

// `nombre` only aligns the text to the right; the number checks are declared separately, in the
// constructor.
QLineEdit* boite(const QString& nom, int longueur, QWidget* parent, bool nombre) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(nom);
    b->setMaxLength(longueur);
    if (nombre) b->setAlignment(Qt::AlignRight);
    return b;
}

QLabel* libelle(const QString& nom, QWidget* parent, const QString& texte = {}) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    return l;
}

// The minimum width keeps room for a part before one is chosen: with characters 7 pixels wide on
// average, 40 of them reserve 280 pixels.
QLabel* cadre(const QString& nom, QWidget* parent) {
    QLabel* l = libelle(nom, parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 40);
    return l;
}

} // namespace

// The base class reads `genre` for the dialog's name before genre_ takes it over by move, so the
// later initialisers must read genre_, never `genre`. They can, because genre_ is declared before
// the boxes.
DialogueLigneFrais::DialogueLigneFrais(Contexte& contexte, GenreLignes genre, int parent, EtatOuverture etat,
                                       QWidget* fenetreParente)
    : FenetreAjoutModif(contexte, nomDialogue(genre), std::move(etat), fenetreParente),
      montrerSelection([](Frm_SelPiece& s) -> std::optional<PieceChoisie> {
          // exec blocks until the picker closes, so the choice is read only once it is final.
          s.exec();
          return s.choix();
      }),
      genre_(std::move(genre)), parent_(parent),
      qte_(boite(QStringLiteral("Txt_Qte"), longueurQte, this, true)),
      selPiece_(BoutonNomme(QStringLiteral("Cmd_SelPiece"), this)),
      numeroPiece_(cadre(QStringLiteral("Lbl_NumeroPiece"), this)),
      descriptionPiece_(cadre(QStringLiteral("Lbl_DescriptionPiece"), this)),
      coutUnitaire_(boite(QStringLiteral("Txt_CoutUnitaire"),
                          genre_.code == QLatin1String("RE") ? 14 : longueurCout, this, true)),
      coutHoraire_(boite(QStringLiteral("Txt_CoutHoraire"), longueurCout, this, true)),
      descrAutres_(boite(QStringLiteral("Txt_DescrAutres"), longueurDescription, this, false)),
      coutAutres_(boite(QStringLiteral("Txt_CoutAutres"), longueurCout, this, true)) {
    declarerEnregistrement(genre_.table, genre_.colonne("NoSeq"));
    declarerReference(genre_.tableParent, genre_.cleParent, [this] { return parent_; });
    // The key is worked out at each call. A part chosen earlier stays in NoPieceSel when the user
    // switches to labour or another cost, but then counts as 0 here.
    declarerReference(
        QStringLiteral("Pieces"), QStringLiteral("piNoSeq"),
        [this] { return typeFrais() == FraisPiece ? NoPieceSel : 0; }, selPiece_);
    auto* types = new QGroupBox(this);
    types->setObjectName(QStringLiteral("Frame_TypeFrais"));
    for (int i = 0; i < 3; ++i) {
        // The three buttons share the group box as parent, which makes Qt keep them exclusive:
        // checking one unchecks the others.
        types_[i] = new QRadioButton(types);
        types_[i]->setObjectName(QStringLiteral("Opt_TypeFrais(%1)").arg(i));
        // A switch emits toggled twice, once for the button left and once for the one checked;
        // only the second needs to act.
        connect(types_[i], &QRadioButton::toggled, this, [this](bool coche) {
            if (coche) activerType();
        });
    }
    const auto unite = [this, &contexte](int i) {
        return libelle(QStringLiteral("Lbl_UnMon(%1)").arg(i), this, contexte.UniteDevise);
    };
    const auto aff = [this](int i) { return libelle(QStringLiteral("Lbl_Aff(%1)").arg(i), this); };

    auto* g = new QGridLayout(types);
    // `rang` moves on with the last widget of each row, so the widgets before it on that row must
    // use it without the increment.
    int rang = 0;
    g->addWidget(types_[0], rang++, 0, 1, 3);
    QLabel* numero = aff(5);
    QLabel* description = aff(4);
    QLabel* coutPiece = aff(0);
    QLabel* unite0 = unite(0);
    g->addWidget(selPiece_, rang++, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(numero, rang, 0);
    g->addWidget(numeroPiece_, rang++, 1, 1, 2);
    g->addWidget(description, rang, 0);
    g->addWidget(descriptionPiece_, rang++, 1, 1, 2);
    g->addWidget(coutPiece, rang, 0);
    g->addWidget(coutUnitaire_, rang, 1);
    g->addWidget(unite0, rang++, 2);
    g->addWidget(types_[1], rang++, 0, 1, 3);
    QLabel* horaire = aff(1);
    QLabel* unite1 = unite(1);
    g->addWidget(horaire, rang, 0);
    g->addWidget(coutHoraire_, rang, 1);
    g->addWidget(unite1, rang++, 2);
    g->addWidget(types_[2], rang++, 0, 1, 3);
    QLabel* autres = aff(2);
    QLabel* coutAutres = aff(3);
    QLabel* unite2 = unite(2);
    g->addWidget(autres, rang, 0);
    g->addWidget(descrAutres_, rang++, 1, 1, 2);
    g->addWidget(coutAutres, rang, 0);
    g->addWidget(coutAutres_, rang, 1);
    g->addWidget(unite2, rang++, 2);
    g->setColumnStretch(1, 1);
    // groupes_[i] holds what types_[i] enables, in the same order. The radio buttons stay out of
    // the groups: disabled with their boxes, they could no longer be clicked to come back.
    groupes_[0] = {selPiece_,         numero,    numeroPiece_,  description,
                   descriptionPiece_, coutPiece, coutUnitaire_, unite0};
    groupes_[1] = {horaire, coutHoraire_, unite1};
    groupes_[2] = {autres, descrAutres_, coutAutres, coutAutres_, unite2};

    // Each box's label names it in a refusal.
    coutPiece->setBuddy(coutUnitaire_);
    horaire->setBuddy(coutHoraire_);
    autres->setBuddy(descrAutres_);
    coutAutres->setBuddy(coutAutres_);
    QLabel* libelleQte = libelle(QStringLiteral("Lbl_Qte"), this);
    libelleQte->setBuddy(qte_);
    auto* disposition = new QGridLayout(this);
    disposition->addWidget(libelleQte, 0, 0);
    disposition->addWidget(qte_, 0, 1);
    disposition->setColumnStretch(2, 1);
    disposition->addWidget(types, 1, 0, 1, 3);
    disposition->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), 2, 0, 1, 3);

    connect(selPiece_, &QPushButton::clicked, this, &DialogueLigneFrais::Cmd_SelPiece_Click);
    declarerChamp(genre_.colonne("Qte"), qte_);
    // All three boxes are checked against the same column, since a line stores a single unit cost,
    // taken from the box of its type.
    for (QLineEdit* cout : {coutUnitaire_, coutHoraire_, coutAutres_}) {
        declarerNombre(cout, [] { return FormatNombreSaisi{QString(), false}; });
        exigerNombre(cout, genre_.table + QLatin1Char('.') + genre_.colonne("CoutUn"), {.positif = false});
    }
    exigerNombre(qte_, genre_.table + QLatin1Char('.') + genre_.colonne("Qte"),
                 {.requis = true, .cleMessage = QStringLiteral("msg.Quantite")});
    limiterTexte(descrAutres_, longueurDescription);
    types_[0]->setChecked(true);
    activerType();
}

// Types count from 1 and buttons from 0: types_[2] checked gives 3. With no button checked, the
// line counts as a part.
int DialogueLigneFrais::typeFrais() const {
    for (int i = 0; i < 3; ++i)
        if (types_[i]->isChecked()) return i + 1;
    return FraisPiece;
}

// The range test protects the array index: a stored type of 0 would otherwise reach types_[-1].
// Outside the range, the button already checked stays.
void DialogueLigneFrais::choisirType(int type) {
    if (type >= FraisPiece && type <= FraisAutres) types_[type - 1]->setChecked(true);
}

// The rate is kept as text and read with the user's number settings; text that gives no number
// yields an invalid QVariant rather than 0.
QVariant DialogueLigneFrais::tauxMemorise() const {
    const std::optional<double> taux =
        LireNombre(contexte_.ConfigPosteCourant.CoutHoraire.trimmed(), contexte_.reglagesNombres());
    return taux ? QVariant(*taux) : QVariant();
}

void DialogueLigneFrais::activerType() {
    const int type = typeFrais();
    for (int i = 0; i < 3; ++i)
        for (QWidget* w : groupes_[i])
            w->setEnabled(i + 1 == type);
    // Only an empty box takes the remembered rate, so a rate typed by the user or loaded from the
    // line survives a switch of type.
    if (type == FraisMainOeuvre && coutHoraire_->text().trimmed().isEmpty())
        afficherNombre(coutHoraire_, tauxMemorise());
}

void DialogueLigneFrais::UpdateData() {
    qte_->setFocus();
    if (cle_ > 0) {
        try {
            // The LEFT JOIN keeps lines without a part, whose number and description then read as
            // empty. Values are read by position: 0 and 1 the part's texts, 2 quantity, 3 type, 4
            // unit cost, 5 part key, 6 description. A column added in the middle shifts those
            // after it.
            LecteurSql q =
                LireSql(contexte_.ConnexionDBase(),
                        QStringLiteral(
                            "SELECT piNumero, piDescription, %1, %2, %3, %4, %5 FROM %6 LEFT JOIN Pieces ON "
                            "%4 = piNoSeq WHERE %7 = ?")
                            .arg(genre_.colonne("Qte"), genre_.colonne("TypeFrais"), genre_.colonne("CoutUn"),
                                 genre_.colonne("NoPiece"), genre_.colonne("DescrAutres"), genre_.table,
                                 genre_.colonne("NoSeq")),
                        {cle_});
            if (q.suivante()) {
                NumeroPieceSel = q.valeur(0).toString();
                DescrPieceSel = q.valeur(1).toString();
                numeroPiece_->setText(NumeroPieceSel);
                descriptionPiece_->setText(DescrPieceSel);
                afficherNombre(qte_, q.valeur(2), false);
                NoPieceSel = q.valeur(5).toInt();
                const int type = q.valeur(3).toInt();
                // A type that is neither labour nor other puts its cost in the part's box, which
                // matches the default of typeFrais.
                QLineEdit* cout = type == FraisMainOeuvre ? coutHoraire_
                                  : type == FraisAutres   ? coutAutres_
                                                          : coutUnitaire_;
                // The cost goes in before choisirType: activerType would find the labour box empty
                // and put the remembered rate there first.
                afficherNombre(cout, q.valeur(4));
                if (type == FraisAutres) descrAutres_->setText(q.valeur(6).toString());
                choisirType(type);
            }
        } catch (const ErreurSql&) {
            // An unreadable line leaves the boxes empty; the load, which counts the refused read,
            // keeps the dialog from opening.
        }
    }
    if (estAjout()) {
        qte_->setText(QStringLiteral("1"));
        // Filled although the labour box is still disabled, so the rate is already there when the
        // user picks labour.
        afficherNombre(coutHoraire_, tauxMemorise());
    }
}

void DialogueLigneFrais::Cmd_SelPiece_Click() {
    Frm_SelPiece selection(contexte_, 0, this);
    const std::optional<PieceChoisie> choix = montrerSelection(selection);
    // Cancel keeps the part and the unit cost the user may have typed.
    if (!choix) return;
    NoPieceSel = choix->cle;
    NumeroPieceSel = choix->numero;
    DescrPieceSel = choix->description;
    numeroPiece_->setText(NumeroPieceSel);
    descriptionPiece_->setText(DescrPieceSel);
    // The part's own cost replaces whatever the box held, even when the same part is chosen again.
    afficherNombre(coutUnitaire_, choix->cout);
}

bool DialogueLigneFrais::verifierSaisie() {
    if (nombreSaisi(qte_).toDouble() <= 0) return refuser(QStringLiteral("msg.Quantite"), qte_);
    return true;
}

// The text is cut to the field's 10 characters before it is compared and kept: "12345678.905" is
// remembered as "12345678.9", while the line itself keeps the full cost. An unchanged rate writes
// no file.
void DialogueLigneFrais::memoriserCoutHoraire() {
    const QString taux = coutHoraire_->text().left(longueurCoutHoraire);
    if (contexte_.ConfigPosteCourant.CoutHoraire.trimmed() == taux.trimmed()) return;
    contexte_.ConfigPosteCourant.CoutHoraire = taux;
    // The rate is a help for the next line: a record that cannot be written
    // loses it, not the line.
    EcrireConfigPoste(CheminConfigPoste(contexte_.CheminApplication), contexte_.ConfigPosteCourant);
}

// The part and the description are handed over whatever the type, along with the type itself; only
// the cost depends on which button is checked.
void DialogueLigneFrais::ecrire(const QSqlDatabase& db) {
    LigneFrais ligne;
    ligne.type = typeFrais();
    ligne.quantite = nombreSaisi(qte_).toDouble();
    ligne.piece = NoPieceSel;
    QLineEdit* cout = ligne.type == FraisMainOeuvre ? coutHoraire_
                      : ligne.type == FraisAutres   ? coutAutres_
                                                    : coutUnitaire_;
    ligne.coutUnitaire = nombreSaisi(cout);
    ligne.description = descrAutres_->text();
    // autourEcriture takes a function that returns nothing, so the key comes out through this
    // captured variable. It starts at 0, so a wrapper that never ran the write would be refused
    // below as well.
    int cle = 0;
    const auto ecrireLigne = [&] { cle = EcrireLigneFrais(db, genre_, parent_, cle_, ligne); };
    if (autourEcriture)
        autourEcriture(db, ecrireLigne);
    else
        ecrireLigne();
    // Deleted meanwhile by another workstation: nothing was written.
    if (cle == 0) throw RefusEnregistrement{QStringLiteral("msg.LigneSupprimee"), QStringLiteral("Txt_Qte")};
    // Set only after the test, so a refused write leaves the dialog's key as it was. After an add,
    // it holds the new line's key.
    cle_ = cle;
    if (ligne.type == FraisMainOeuvre) memoriserCoutHoraire();
}
