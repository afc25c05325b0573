/*
 * Builds the tyre purchase dialog on DialogueFrais and ties its boxes to the columns of
 * PneusAchat. The constructor fills the type list, lays out the rows and declares the fields;
 * UpdateData then shows a stored row or the defaults of a new one, and ecrire gathers the values
 * for enregistrer. The OPT02 setting changes the type list in remplirTypes and the visible rows in
 * AffLanguage. Two cases are carried from load to save so that an untouched row keeps its values:
 * a type the list lacks and an absent end-of-life date.
 */
#include "Frm_PneusAchatAjoutModif.h"
#include "settings/Catalogue.h"
#include "ui/ComboVehicules.h"
#include "ui/DateNullable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int longueurTexte = 100;
// Two characters keep the quantity at 99 or less.
constexpr int longueurQte = 2;
} // namespace

Frm_PneusAchatAjoutModif::Frm_PneusAchatAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                   int vehiculeVerrouille, QWidget* parent)
    : DialogueFrais(contexte,
                    {QStringLiteral("Frm_PneusAchatAjoutModif"), QStringLiteral("PA"),
                     QStringLiteral("PneusAchat"), QStringLiteral("pa"), false},
                    {std::move(etat), vehiculeVerrouille}, parent),
      marque_(nouvelleBoite(QStringLiteral("Txt_Marque"), longueurTexte)),
      modele_(nouvelleBoite(QStringLiteral("Txt_Modele"), longueurTexte)), type_(new QComboBox(this)),
      tireId_(nouvelleBoite(QStringLiteral("Txt_TireID"), longueurTexte)),
      position_(nouvelleBoite(QStringLiteral("Txt_Position"), longueurTexte)),
      qte_(nouvelleBoite(QStringLiteral("Txt_Qte"), 0)), finVie_(new DateNullable(this)),
      entreposage_(nouvelleBoite(QStringLiteral("Txt_Entreposage"), longueurTexte)) {
    type_->setObjectName(QStringLiteral("Cmb_Type"));
    finVie_->setObjectName(QStringLiteral("DTPick_DateFinVieApprox"));
    finVie_->setAvecCase(false);
    qte_->setAlignment(Qt::AlignRight);
    qte_->setMaxLength(longueurQte);
    // Room for four zeros in the box's own font plus 16 pixels, so the width follows the font
    // size.
    qte_->setMaximumWidth(qte_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    // The entries must exist before UpdateData runs, since it selects one by its code.
    remplirTypes();

    ajouterLignesDebut();
    ajouterLigne(QStringLiteral("Lbl_Marque"), marque_);
    ajouterLigne(QStringLiteral("Lbl_Modele"), modele_);
    ajouterLigne(QStringLiteral("Lbl_Type"), type_);
    ajouterLigne(QStringLiteral("LblAff_TireID"), tireId_);
    ajouterLigne(QStringLiteral("LblAff_Position"), position_);
    ajouterLigne(QStringLiteral("Lbl_Qte"), qte_);
    ajouterLigne(QStringLiteral("Lbl_Cout"), Txt_Cout(), uniteCout_);
    ajouterLigne(QStringLiteral("Lbl_DateFinVieApprox"), finVie_);
    ajouterLigne(QStringLiteral("Lbl_Entreposage"), entreposage_);
    ajouterLignesFin(false);

    declarerChamp(QStringLiteral("paMarque"), marque_);
    declarerChamp(QStringLiteral("paModele"), modele_);
    declarerChamp(QStringLiteral("paType"), type_);
    declarerChamp(QStringLiteral("paTireID"), tireId_);
    declarerChamp(QStringLiteral("paPosition"), position_);
    declarerChamp(QStringLiteral("paQte"), qte_);
    declarerChamp(QStringLiteral("paDateFinVieApprox"), finVie_);
    declarerChamp(QStringLiteral("paEntreposage"), entreposage_);
    // The rule asks for a whole number, so the toInt() in ecrire drops no decimals.
    exigerNombre(qte_, QStringLiteral("PneusAchat.paQte"),
                 {.genre = RegleNombre::Genre::Entier, .positif = true});
}

void Frm_PneusAchatAjoutModif::remplirTypes() {
    // The codes are the items' data: the save never reads them back from a text.
    type_->clear();
    // With OPT02 the codes are 0 and 1, read from keys such as typeOPT02.1; without it they are 0
    // to 2, read from keys such as type.2. A row stored with type 2 therefore has no entry under
    // OPT02.
    const bool opt02 = contexte_.indicateur(QStringLiteral("OPT02"));
    const QString prefixe = opt02 ? QStringLiteral("typeOPT02.") : QStringLiteral("type.");
    for (int code = 0; code < (opt02 ? 2 : 3); ++code)
        type_->addItem(catalogue().texte(prefixe + QString::number(code), contexte_.CodeLangue.trimmed()),
                       code);
}

void Frm_PneusAchatAjoutModif::UpdateData() {
    const QSqlRecord r = lireEnregistrement();
    remplirCommun(r);
    // Undoes what an earlier load of a row without a date may have left, so each load starts from
    // today's date and no tick box.
    finVie_->setAvecCase(false);
    finVie_->setDate(QDate::currentDate());
    if (r.isEmpty()) {
        // Matches the first entry, whose code is 0, and forgets the type of any row loaded before.
        typeCharge_ = 0;
        type_->setCurrentIndex(0);
        return;
    }
    marque_->setText(r.value(QStringLiteral("paMarque")).toString());
    modele_->setText(r.value(QStringLiteral("paModele")).toString());
    typeCharge_ = r.value(QStringLiteral("paType")).toInt();
    SelectionnerDonnee(type_, typeCharge_); // none when the list has no such type
    tireId_->setText(r.value(QStringLiteral("paTireID")).toString());
    position_->setText(r.value(QStringLiteral("paPosition")).toString());
    afficherNombre(qte_, r.value(QStringLiteral("paQte")));
    // A NULL column gives an invalid QDate, which leads to the branch for an absent date.
    const QDate finVie = r.value(QStringLiteral("paDateFinVieApprox")).toDate();
    if (finVie.isValid())
        finVie_->setDate(finVie);
    else {
        // None stored: it stays none unless the user ticks a date.
        finVie_->setAvecCase(true);
        finVie_->setDate(QDate());
    }
    entreposage_->setText(r.value(QStringLiteral("paEntreposage")).toString());
}

void Frm_PneusAchatAjoutModif::AffLanguage(const QString& langue) {
    DialogueFrais::AffLanguage(langue);
    const bool opt02 = contexte_.indicateur(QStringLiteral("OPT02"));
    // The labels are found by object name, so these names must stay equal to those passed to
    // ajouterLigne in the constructor.
    for (const char* nom : {"LblAff_TireID", "LblAff_Position"})
        findChild<QLabel*>(QString::fromLatin1(nom))->setVisible(opt02);
    tireId_->setVisible(opt02);
    position_->setVisible(opt02);
}

void Frm_PneusAchatAjoutModif::ecrire(const QSqlDatabase& db) {
    // With no entry selected the stored type goes back unchanged: a 2 loaded under OPT02 is saved
    // as 2. Once the user picks an entry, its code is written instead.
    const int type = type_->currentIndex() < 0 ? typeCharge_ : type_->currentData().toInt();
    const QDate finVie = finVie_->date();
    // An absent date is passed as a null QVariant of type QDate, so the column receives NULL. The
    // identifier and position are written even when hidden, which preserves what was loaded.
    enregistrer(db, {{QStringLiteral("paMarque"), marque_->text()},
                     {QStringLiteral("paModele"), modele_->text()},
                     {QStringLiteral("paType"), type},
                     {QStringLiteral("paTireID"), tireId_->text()},
                     {QStringLiteral("paPosition"), position_->text()},
                     {QStringLiteral("paQte"), valeurNombre(qte_).toInt()},
                     {QStringLiteral("paDateFinVieApprox"),
                      finVie.isValid() ? QVariant(finVie) : QVariant(QMetaType(QMetaType::QDate))},
                     {QStringLiteral("paEntreposage"), entreposage_->text()}});
}
