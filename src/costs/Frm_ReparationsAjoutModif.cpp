/*
 * Adds a description and a warranty frame to the dialog of DialogueFraisDetaille, which receives
 * LignesReparation() as the description of its cost lines. The constructor places the rows between
 * ajouterLignesDebut and ajouterLignesFin and declares the text columns. UpdateData moves a row
 * into the boxes and ecrire moves them back, turning the tick into 1 or 0.
 */
#include "Frm_ReparationsAjoutModif.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The columns' sizes: longer text is refused with a message rather than cut.
constexpr int longueurDescription = 250;
constexpr int longueurGarantieRef = 50;
constexpr int longueurGarantieDescr = 250;
} // namespace

Frm_ReparationsAjoutModif::Frm_ReparationsAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                     int vehiculeVerrouille, QWidget* parent)
    : DialogueFraisDetaille(contexte,
                            {QStringLiteral("Frm_ReparationsAjoutModif"), QStringLiteral("RE"),
                             QStringLiteral("Reparations"), QStringLiteral("re"), false},
                            LignesReparation(), QStringLiteral("Cmd_DetailReparation"),
                            {std::move(etat), vehiculeVerrouille}, parent),
      description_(nouvelleBoite(QStringLiteral("Txt_Description"), longueurDescription)),
      cadreGarantie_(new QGroupBox(this)), garantie_(new QCheckBox(cadreGarantie_)),
      garantieRef_(nouvelleBoite(QStringLiteral("Txt_GarantieRef"), longueurGarantieRef)),
      garantieDescr_(nouvelleBoite(QStringLiteral("Txt_GarantieDescr"), longueurGarantieDescr)) {
    cadreGarantie_->setObjectName(QStringLiteral("Frame_Garantie"));
    garantie_->setObjectName(QStringLiteral("Chk_Garantie"));
    auto* grilleGarantie = new QGridLayout(cadreGarantie_);
    grilleGarantie->addWidget(garantie_, 0, 0, 1, 2);
    // Each call uses the next free row of the frame's grid: the tick box holds row 0, so the
    // reference gets row 1 and the description row 2. The buddy lets a label's shortcut key move
    // the focus to its box.
    const auto ligneGarantie = [&](const QString& libelle, QLineEdit* boite) {
        auto* l = new QLabel(cadreGarantie_);
        l->setObjectName(libelle);
        l->setBuddy(boite);
        const int ligne = grilleGarantie->rowCount();
        grilleGarantie->addWidget(l, ligne, 0);
        grilleGarantie->addWidget(boite, ligne, 1);
    };
    ligneGarantie(QStringLiteral("Lbl_RefGarantie"), garantieRef_);
    ligneGarantie(QStringLiteral("Lbl_DescrGarantie"), garantieDescr_);
    grilleGarantie->setColumnStretch(1, 1);

    ajouterLignesDebut();
    ajouterLigne(QStringLiteral("Lbl_Cout"), Txt_Cout(), uniteCout_);
    ajouterLigne(QStringLiteral("Lbl_Description"), description_);
    // The frame spans the three columns itself, so it goes straight into the grid rather than
    // through ajouterLigne.
    grille_->addWidget(cadreGarantie_, grille_->rowCount(), 0, 1, 3);
    // placerDetails needs what ajouterLignesFin returns, so the closing rows have to be laid out
    // first.
    placerDetails(ajouterLignesFin(false));

    declarerChamp(QStringLiteral("reDescription"), description_);
    declarerChamp(QStringLiteral("reGarantieRef"), garantieRef_);
    declarerChamp(QStringLiteral("reGarantieDescr"), garantieDescr_);
}

void Frm_ReparationsAjoutModif::UpdateData() {
    const QSqlRecord r = lireEnregistrement();
    remplirCommun(r);
    // A new repair has no values to copy; only the tick is reset, and the three text boxes are
    // left as they are.
    if (r.isEmpty()) {
        garantie_->setChecked(false);
        return;
    }
    description_->setText(r.value(QStringLiteral("reDescription")).toString());
    // Only 1 counts as ticked; a NULL reads as 0 through toInt() and leaves the box clear.
    garantie_->setChecked(r.value(QStringLiteral("reGarantie")).toInt() == 1);
    garantieRef_->setText(r.value(QStringLiteral("reGarantieRef")).toString());
    garantieDescr_->setText(r.value(QStringLiteral("reGarantieDescr")).toString());
}

void Frm_ReparationsAjoutModif::ecrire(const QSqlDatabase& db) {
    // The tick is stored as 1 or 0 because UpdateData compares the column with 1.
    enregistrer(db, {{QStringLiteral("reDescription"), description_->text()},
                     {QStringLiteral("reGarantie"), garantie_->isChecked() ? 1 : 0},
                     {QStringLiteral("reGarantieRef"), garantieRef_->text()},
                     {QStringLiteral("reGarantieDescr"), garantieDescr_->text()}});
}
