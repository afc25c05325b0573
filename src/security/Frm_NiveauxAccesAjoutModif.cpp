/*
 * Builds the dialog that adds or changes one access level, loads the level into it and writes it
 * back. The constructor makes one check box per right and files it in cases_ under its column
 * name; UpdateData() and ecrire() then walk ColonnesDroitsNiveau() and look each box up there. A
 * column of that list must therefore also appear in a frame of CadresDroitsNiveau(): without a box
 * the lookup would give a null pointer.
 */
#include "Frm_NiveauxAccesAjoutModif.h"
#include "DroitsNiveau.h"

#include "core/ExecutionSql.h"
#include "settings/Langue.h"
#include "ui/BoutonsDialogue.h"
#include "ui/EnTransaction.h"
#include "ui/FenetreListe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Frm_NiveauxAccesAjoutModif::Frm_NiveauxAccesAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                       QWidget* parent)
    : FenetreAjoutModif(contexte, QStringLiteral("Frm_NiveauxAccesAjoutModif"), std::move(etat), parent),
      description_(new QLineEdit(this)) {
    declarerEnregistrement(QStringLiteral("NiveauxAcces"), QStringLiteral("naNoSeq"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    description_->setObjectName(QStringLiteral("Txt_Descr"));
    declarerChamp(QStringLiteral("naDescription"), description_);
    limiterTexte(description_, 50);

    auto* disposition = new QVBoxLayout(this);
    auto* ligne = new QHBoxLayout;
    auto* libelle = new QLabel(this);
    libelle->setObjectName(QStringLiteral("Lbl_Descr"));
    ligne->addWidget(libelle);
    ligne->addWidget(description_, 1);
    disposition->addLayout(ligne);
    auto* grille = new QGridLayout;
    int i = 0;
    for (const CadreDroits& c : CadresDroitsNiveau()) {
        auto* cadre = new QGroupBox(this);
        cadre->setObjectName(c.cadreDialogue);
        auto* colonne = new QVBoxLayout(cadre);
        for (const DroitNiveau& d : c.droits) {
            auto* boite = new QCheckBox(cadre);
            boite->setObjectName(d.caseACocher());
            colonne->addWidget(boite);
            cases_.insert(d.colonne, boite);
        }
        colonne->addStretch();
        // Three frames to a row, filled from the left: the fifth one (i = 4) lands in row 1,
        // column 1.
        grille->addWidget(cadre, i / 3, i % 3);
        ++i;
    }
    disposition->addLayout(grille);
    disposition->addLayout(LigneEnregAnnuler(this, [this] { Cmd_Enreg_Click(); }));
    // The layout dictates the size of the dialog, so the user cannot resize it.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
}

void Frm_NiveauxAccesAjoutModif::UpdateData() {
    if (estAjout() || cle_ == 0) return; // an add starts empty, every box clear
    const QStringList colonnes = ColonnesDroitsNiveau();
    try {
        QSqlQuery q =
            ExecuterSql(contexte_.ConnexionDBase(),
                        QStringLiteral("SELECT naDescription, ") + colonnes.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM NiveauxAcces WHERE naNoSeq = ?"),
                        {cle_});
        if (!q.next()) return;
        description_->setText(q.value(0).toString());
        // Value 0 is the description, so the right at index c is read from value c + 1. A NULL
        // reads as 0 and leaves the box clear.
        for (int c = 0; c < colonnes.size(); ++c)
            cases_.value(colonnes.at(c))->setChecked(q.value(c + 1).toInt() == 1);
    } catch (const ErreurSql&) {
        // An unreadable level leaves the boxes empty; the load, which counts the refused read,
        // keeps the dialog from opening and says why once.
    }
}

// The base class runs first: the French title built here from MotConducteur must be the last one
// written to the frame.
void Frm_NiveauxAccesAjoutModif::AffLanguage(const QString& langue) {
    FenetreAjoutModif::AffLanguage(langue);
    if (BrancheLangue(langue) == Langue::FRA)
        if (auto* cadre = findChild<QGroupBox*>(QStringLiteral("Frame_Conducteurs")))
            cadre->setTitle(contexte_.MotConducteur + QLatin1Char('s'));
}

void Frm_NiveauxAccesAjoutModif::ecrire(const QSqlDatabase& db) {
    const QStringList colonnes = ColonnesDroitsNiveau();
    // The description, then the rights in the order of colonnes. Both statements below bind by
    // position and rely on this order.
    QVariantList valeurs{description_->text()};
    for (const QString& c : colonnes)
        valeurs << (cases_.value(c)->isChecked() ? 1 : 0);
    if (estAjout()) {
        QStringList marques;
        // One mark per value: with two right columns, the description makes three, "?, ?, ?".
        for (int i = 0; i < valeurs.size(); ++i)
            marques << QStringLiteral("?");
        // The key read back goes into cle_, which held no row's key during an add.
        cle_ = InsererEtLireCle(db,
                                QStringLiteral("INSERT INTO NiveauxAcces (naDescription, ") +
                                    colonnes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                    marques.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                valeurs, QStringLiteral("naNoSeq"));
        return;
    }
    QStringList affectations{QStringLiteral("naDescription = ?")};
    for (const QString& c : colonnes)
        affectations << c + QStringLiteral(" = ?");
    // The key is appended last because the WHERE mark comes after those of the SET list.
    ExecuterSql(db,
                QStringLiteral("UPDATE NiveauxAcces SET ") + affectations.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE naNoSeq = ?"),
                valeurs << cle_);
}
