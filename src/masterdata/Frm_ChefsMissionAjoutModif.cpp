/*
 * Edits the name of one mission chief in a single text box. The constructor gives the base class
 * the table, the key and the box's column. UpdateData fills the box from the row cle_ designates,
 * and ecrire writes it back, as a new row or over the existing one.
 */
#include "Frm_ChefsMissionAjoutModif.h"
#include "core/ExecutionSql.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm_ChefsMissionAjoutModif::Frm_ChefsMissionAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                       QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_ChefsMissionAjoutModif"), std::move(etat), parent),
      nom_(new QLineEdit(this)) {
    declarerEnregistrement(QStringLiteral("ChefsMission"), QStringLiteral("cmNoSeq"));
    nom_->setObjectName(QStringLiteral("Txt_Description"));
    // At least 40 digits wide, though the limit set below is 100, so a long name may scroll.
    nom_->setMinimumWidth(nom_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    declarerChamp(QStringLiteral("cmNom"), nom_);
    limiterTexte(nom_, 100);
    auto* libelle = new QLabel(this);
    libelle->setObjectName(QStringLiteral("Lbl_Description"));
    libelle->setBuddy(nom_);
    auto* grille = new QGridLayout(this);
    grille->addWidget(libelle, 0, 0);
    grille->addWidget(nom_, 0, 1);
    grille->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }), 1, 0, 1, 2);
    grille->setColumnStretch(1, 1);
}

void Frm_ChefsMissionAjoutModif::UpdateData() {
    // Key 0 designates no row, so the box keeps its content.
    if (cle_ == 0) return;
    try {
        // The name is trimmed for display only; saving a name stored with trailing spaces, even
        // unedited, rewrites it without them.
        nom_->setText(ValeurSql(contexte_.ConnexionDBase(),
                                QStringLiteral("SELECT cmNom FROM ChefsMission WHERE cmNoSeq = ?"), {cle_})
                          .toString()
                          .trimmed());
    } catch (const ErreurSql&) {
        // An unreadable chief leaves the box empty; the load, which counts the refused read,
        // keeps the dialog from opening.
    }
}

void Frm_ChefsMissionAjoutModif::ecrire(const QSqlDatabase& db) {
    // An insertion puts the new row's key in cle_, which until then designated no chief.
    if (estAjout())
        cle_ = InsererEtLireCle(db, QStringLiteral("INSERT INTO ChefsMission (cmNom) VALUES (?)"),
                                {nom_->text()}, QStringLiteral("cmNoSeq"));
    else
        ExecuterSql(db, QStringLiteral("UPDATE ChefsMission SET cmNom = ? WHERE cmNoSeq = ?"),
                    {nom_->text(), cle_});
}
