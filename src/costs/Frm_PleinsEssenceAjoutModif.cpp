/*
 * Keeps the total cost, the unit price and the quantity of a fill-up in step inside the expense
 * dialog supplied by DialogueFrais. One cost box is typed and the other derived, as modeUnitaire_
 * says; each text change in the three boxes goes to calculer, which writes only the derived one.
 * UpdateData fills the boxes from the row that lireEnregistrement returns, or with proposals when
 * it is empty, and ecrire hands this kind's columns to enregistrer. The unit price is not among
 * them: loading works it out again from total and quantity.
 */
#include "Frm_PleinsEssenceAjoutModif.h"
#include "core/ExecutionSql.h"
#include "core/FiltreGroupes.h"
#include "core/FormatNombre.h"
#include "settings/Catalogue.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <optional>

namespace {

constexpr int longueurTexte = 50;
constexpr int longueurCoutUn = 12;
constexpr int longueurQte = 12;
constexpr int longueurKL = 18;
// What the kL boxes propose when the edition shows them.
constexpr double klPropose = 10000;
// The decimals of an amount on a receipt.
constexpr int decimalesMontant = 2;

} // namespace

Frm_PleinsEssenceAjoutModif::Frm_PleinsEssenceAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                         int vehiculeVerrouille, QWidget* parent)
    : DialogueFrais(contexte,
                    {QStringLiteral("Frm_PleinsEssenceAjoutModif"), QStringLiteral("PE"),
                     QStringLiteral("PleinsEssence"), QStringLiteral("pe"), false},
                    {std::move(etat), vehiculeVerrouille}, parent),
      cadreCout_(new QGroupBox(this)), optTotal_(new QRadioButton(cadreCout_)),
      optUnitaire_(new QRadioButton(cadreCout_)), coutUn_(nouvelleBoite(QStringLiteral("Txt_CoutUn"), 0)),
      qte_(nouvelleBoite(QStringLiteral("Txt_Qte"), 0)),
      ville_(nouvelleBoite(QStringLiteral("Txt_Ville"), longueurTexte)),
      provEtat_(nouvelleBoite(QStringLiteral("Txt_ProvEtat"), longueurTexte)),
      klPompes_(nouvelleBoite(QStringLiteral("Txt_KLPumped"), 0)),
      carburantUtilise_(nouvelleBoite(QStringLiteral("Txt_FuelUsed"), 0)) {
    cadreCout_->setObjectName(QStringLiteral("Frame_Cout"));
    optTotal_->setObjectName(QStringLiteral("Opt_Cout(0)"));
    optUnitaire_->setObjectName(QStringLiteral("Opt_Cout(1)"));
    // uniteCout_ is inherited; it takes index 0 because this dialog adds a second currency label,
    // index 1, beside the unit price.
    uniteCout_->setObjectName(QStringLiteral("Lbl_UnMon(0)"));
    auto* uniteCoutUn = nouvelleUnite(QStringLiteral("Lbl_UnMon(1)"), contexte.UniteDevise);
    auto* uniteQte = nouvelleUnite(QStringLiteral("Lbl_UnQte(0)"), contexte.UniteVolume);
    coutUn_->setMaxLength(longueurCoutUn);
    qte_->setMaxLength(longueurQte);
    for (QLineEdit* b : {coutUn_, qte_, klPompes_, carburantUtilise_}) {
        b->setAlignment(Qt::AlignRight);
        if (b != coutUn_ && b != qte_) b->setMaxLength(longueurKL);
    }

    // A Qt layout gives its widgets the parent it is installed on, so the inherited cost box and
    // coutUn_ end up inside the frame with their options.
    auto* grilleCout = new QGridLayout(cadreCout_);
    grilleCout->addWidget(optTotal_, 0, 0);
    grilleCout->addWidget(Txt_Cout(), 0, 1);
    grilleCout->addWidget(uniteCout_, 0, 2);
    grilleCout->addWidget(optUnitaire_, 1, 0);
    grilleCout->addWidget(coutUn_, 1, 1);
    grilleCout->addWidget(uniteCoutUn, 1, 2);
    grilleCout->setColumnStretch(1, 1);

    ajouterLignesDebut();
    // rowCount() is the first row after those the grid already holds; the frame spans three
    // columns, while the other rows are split into label, box and unit.
    grille_->addWidget(cadreCout_, grille_->rowCount(), 0, 1, 3);
    ajouterLigne(QStringLiteral("Lbl_Qte"), qte_, uniteQte);
    ajouterLigne(QStringLiteral("Lbl_Ville"), ville_);
    ajouterLigne(QStringLiteral("Lbl_ProvEtat"), provEtat_);
    ajouterLigne(QStringLiteral("Label1"), klPompes_);
    ajouterLigne(QStringLiteral("Label2"), carburantUtilise_);
    ajouterLignesFin(false);

    declarerChamp(QStringLiteral("peQte"), qte_);
    declarerNombre(coutUn_, [] { return FormatNombreSaisi{QStringLiteral("4"), false}; });
    declarerNombre(qte_, [] { return FormatNombreSaisi{QString(), true}; });
    for (QLineEdit* b : {klPompes_, carburantUtilise_})
        declarerNombre(b, [] { return FormatNombreSaisi{QStringLiteral("0"), false}; });
    exigerNombre(qte_, QStringLiteral("PleinsEssence.peQte"));
    exigerNombre(klPompes_, QStringLiteral("PleinsEssence.peKLPumped"));
    exigerNombre(carburantUtilise_, QStringLiteral("PleinsEssence.peFuelUsed"));

    // clicked comes from a user's click and not from setChecked, so choisirMode can tick the
    // options without being called again.
    connect(optTotal_, &QRadioButton::clicked, this, [this] { choisirMode(false); });
    connect(optUnitaire_, &QRadioButton::clicked, this, [this] { choisirMode(true); });
    // textChanged also fires when the program fills a box, so loading a row calculates too. The
    // captured box tells calculer which one changed.
    for (QLineEdit* b : {Txt_Cout(), coutUn_, qte_})
        connect(b, &QLineEdit::textChanged, this, [this, b] { calculer(b); });
    // Clicks choose the mode; moving in with the keyboard does not.
    Txt_Cout()->installEventFilter(this);
    coutUn_->installEventFilter(this);
    choisirMode(false);
}

// Sets the flag, the options and the colours together so that the screen matches what calculer
// will do. Nothing is recalculated here: the figures stay until one of the three boxes changes.
void Frm_PleinsEssenceAjoutModif::choisirMode(bool unitaire) {
    modeUnitaire_ = unitaire;
    optTotal_->setChecked(!unitaire);
    optUnitaire_->setChecked(unitaire);
    const QColor blanc(Qt::white);
    const QColor inactif = palette().color(QPalette::Button);
    for (QLineEdit* b : {Txt_Cout(), coutUn_}) {
        QPalette p = b->palette();
        // For coutUn_ the comparison is true, so it is white when unitaire is true; for the total
        // it is false, so that box is white when unitaire is false.
        p.setColor(QPalette::Base, (b == coutUn_) == unitaire ? blanc : inactif);
        b->setPalette(p);
    }
}

// A filter sees the press before the box does, so the mode is already chosen when typing starts.
// The press is not consumed here: the base class decides what is returned.
bool Frm_PleinsEssenceAjoutModif::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonPress) {
        if (objet == Txt_Cout()) choisirMode(false);
        if (objet == coutUn_) choisirMode(true);
    }
    return DialogueFrais::eventFilter(objet, evenement);
}

// In total mode, 60 for a quantity of 40 puts 1.5 in the unit price; in unit mode, 1.459 times 40
// puts 58.36 in the total. A missing input leaves the derived box as it was.
void Frm_PleinsEssenceAjoutModif::calculer(const QLineEdit* source) {
    // Only the box that the mode derives from the others is written.
    if (modeUnitaire_ ? source == Txt_Cout() : source == coutUn_) return;
    // Blank text and text that nombreSaisi returns as null both become nullopt, which keeps them
    // apart from a typed 0.
    const auto lire = [this](const QLineEdit* b) -> std::optional<double> {
        if (b->text().trimmed().isEmpty()) return std::nullopt;
        const QVariant v = nombreSaisi(b);
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    const std::optional<double> qte = lire(qte_);
    if (!qte) return;
    if (modeUnitaire_) {
        if (const std::optional<double> prix = lire(coutUn_)) {
            // A receipt holds the total at an amount's two decimals: the
            // figure shown is the one stored, never the product's further
            // decimals (a setting that hides decimals only hides them, as
            // for a typed total).
            afficherNombre(
                Txt_Cout(),
                MotifNombre(*prix * *qte, decimalesMontant, QStringLiteral("."), QString()).toDouble());
        }
        return;
    }
    const std::optional<double> total = lire(Txt_Cout());
    if (!total) return;
    // No price can be divided out of a zero quantity: a total other than 0 shows N/A, and 0 for 0
    // leaves the box alone. Writing the box calls calculer again, which returns at its first test.
    if (*qte == 0) {
        if (*total != 0) coutUn_->setText(QStringLiteral("N/A"));
        return;
    }
    afficherNombre(coutUn_, *total / *qte);
}

// Takes one row, the latest by date and then by highest peNoSeq, and divides total by quantity.
// The condition peQte > 0 also keeps the divisor from being zero.
double Frm_PleinsEssenceAjoutModif::PrixUnitairePropose(const Contexte& contexte) {
    const ConditionSql filtre = FiltreGroupesUsager(contexte);
    // A fill-up without a quantity tells no price.
    QString sql = QStringLiteral("SELECT peCout, peQte FROM PleinsEssence JOIN Vehicules ON veNoSeq = "
                                 "peNoVehicule WHERE peQte > 0");
    // The brackets keep an OR inside the filter from bypassing the quantity condition.
    if (!filtre.estVide()) sql += QStringLiteral(" AND (") + filtre.texte + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY peDate DESC, peNoSeq DESC ROWS 1");
    try {
        QSqlQuery q = ExecuterSql(contexte.ConnexionDBase(), sql, filtre.valeurs);
        if (q.next()) return q.value(0).toDouble() / q.value(1).toDouble();
    } catch (const ErreurSql&) {
        // Proposed only while an add loads: the load, which counts the
        // refused read, keeps the dialog from opening and says why once.
    }
    return 0;
}

void Frm_PleinsEssenceAjoutModif::UpdateData() {
    // Total mode must come before the boxes are filled: calculer then writes only coutUn_ and
    // leaves the loaded total as stored.
    choisirMode(false);
    const QSqlRecord r = lireEnregistrement();
    remplirCommun(r);
    if (r.isEmpty()) {
        // Hidden kL boxes store what the column means by nothing typed: 0.
        const bool kl = contexte_.indicateur(QStringLiteral("OPT02"));
        for (QLineEdit* b : {klPompes_, carburantUtilise_})
            afficherNombre(b, kl ? QVariant(klPropose) : QVariant());
        // In total mode calculer replaces this proposal once a quantity and a total are present.
        // In unit mode it is the price that the total is calculated from.
        afficherNombre(coutUn_, PrixUnitairePropose(contexte_));
        return;
    }
    ville_->setText(r.value(QStringLiteral("peVille")).toString());
    provEtat_->setText(r.value(QStringLiteral("peProvEtat")).toString());
    afficherNombre(klPompes_, r.value(QStringLiteral("peKLPumped")));
    afficherNombre(carburantUtilise_, r.value(QStringLiteral("peFuelUsed")));
    afficherNombre(qte_, r.value(QStringLiteral("peQte"))); // shows the unit price of the fill-up
}

void Frm_PleinsEssenceAjoutModif::AffLanguage(const QString& langue) {
    // The base class goes first so that the texts below, which depend on settings, have the last
    // word.
    DialogueFrais::AffLanguage(langue);
    const Catalogue& textes = catalogue();
    // The label joins the catalogue's prefix, the volume unit and a colon; without a prefix for
    // this language it stays unchanged.
    if (const std::optional<QString> prefixe =
            textes.texteLangue(QStringLiteral("Opt_Cout(1).prefixe"), langue))
        optUnitaire_->setText(*prefixe + contexte_.UniteVolume + QLatin1Char(':'));
    if (contexte_.indicateur(QStringLiteral("EDN09")))
        if (const std::optional<QString> commune =
                textes.texteLangue(QStringLiteral("Lbl_ProvEtat.EDN09"), langue))
            findChild<QLabel*>(QStringLiteral("Lbl_ProvEtat"))->setText(*commune);
    const bool kl = contexte_.indicateur(QStringLiteral("OPT02"));
    for (const char* nom : {"Label1", "Label2"})
        findChild<QLabel*>(QString::fromLatin1(nom))->setVisible(kl);
    klPompes_->setVisible(kl);
    carburantUtilise_->setVisible(kl);
}

void Frm_PleinsEssenceAjoutModif::ecrire(const QSqlDatabase& db) {
    // The kL columns are written even while their boxes are hidden, so what UpdateData put there
    // is what gets stored.
    enregistrer(db, {{QStringLiteral("peKLPumped"), valeurNombre(klPompes_)},
                     {QStringLiteral("peFuelUsed"), valeurNombre(carburantUtilise_)},
                     {QStringLiteral("peProvEtat"), provEtat_->text()},
                     {QStringLiteral("peVille"), ville_->text()},
                     {QStringLiteral("peQte"), valeurNombre(qte_)}});
}
