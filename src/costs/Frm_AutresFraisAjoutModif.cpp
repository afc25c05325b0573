/*
 * Adds a multi-line description to the shared expense dialog: the constructor lays out the rows,
 * UpdateData fills them from the record read, and ecrire hands the description to the base's save.
 */
#include "Frm_AutresFraisAjoutModif.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
constexpr int longueurDescription = 250;
}

Frm_AutresFraisAjoutModif::Frm_AutresFraisAjoutModif(Contexte& contexte, EtatOuverture etat,
                                                     int vehiculeVerrouille, QWidget* parent)
    : DialogueFrais(contexte,
                    {QStringLiteral("Frm_AutresFraisAjoutModif"), QStringLiteral("AF"),
                     QStringLiteral("AutresFrais"), QStringLiteral("af"), true},
                    {std::move(etat), vehiculeVerrouille}, parent),
      description_(new QPlainTextEdit(this)) {
    description_->setObjectName(QStringLiteral("Txt_Description"));
    // Tab moves on to the next field instead of typing a tab character into the description.
    description_->setTabChangesFocus(true);
    // Three text lines plus 12 pixels: a line spacing of 16 gives a fixed height of 60.
    description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 3 + 12);
    ajouterLignesDebut();
    ajouterLigne(QStringLiteral("Lbl_Cout"), Txt_Cout(), uniteCout_);
    ajouterLigne(QStringLiteral("Lbl_Description"), description_);
    ajouterLignesFin(false);
    declarerChamp(QStringLiteral("afDescription"), description_);
    limiterTexte(description_, longueurDescription);
}

void Frm_AutresFraisAjoutModif::UpdateData() {
    const QSqlRecord r = lireEnregistrement();
    remplirCommun(r);
    // A record without fields leaves the box as it stands, empty in a dialog just built.
    if (!r.isEmpty()) description_->setPlainText(r.value(QStringLiteral("afDescription")).toString());
}

void Frm_AutresFraisAjoutModif::ecrire(const QSqlDatabase& db) {
    enregistrer(db, {{QStringLiteral("afDescription"), description_->toPlainText()}});
}
