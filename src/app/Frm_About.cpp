/*
 * Builds a small modal dialog and words its rights or distribution notice. The constructor creates
 * the labels without text, reads the program version into the shared Contexte, calls AffLanguage
 * to fill in the texts and only then fixes the size. AffLanguage takes its texts from one
 * catalogue and asks LigneAvis for the notice, whose wording depends on the language, the
 * distributor's details and the year.
 */
#include "Frm_About.h"
#include "Aide.h"

#include "core/Contexte.h"
#include "core/Systeme.h"
#include "settings/Catalogue.h"
#include "settings/Langue.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const Catalogue& textesAbout() {
    return Catalogue::de(QStringLiteral("Frm_About"));
}

// The text can be selected with the mouse, so the user can copy the version, for instance. The
// parent owns the label.
QLabel* Etiquette(QWidget* parent, const QString& nom) {
    auto* etiquette = new QLabel(parent);
    etiquette->setObjectName(nom);
    etiquette->setWordWrap(true);
    etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return etiquette;
}

} // namespace

// Tries the cases in order and returns at the first that fits. The distribution text takes the
// country first, then the firm, both trimmed: " Firm " and "Land" are passed as {"Land", "Firm"}.
// Outside Serbian, with editionDistributeur false and annee 2030, the result is the caption text
// with {"2030", NomFabricant()}.
QString LigneAvis(const QString& codeLangue, const QString& nomDistributeur, const QString& paysDistributeur,
                  bool editionDistributeur, int annee) {
    const QString firme = nomDistributeur.trimmed();
    const QString pays = paysDistributeur.trimmed();
    const Catalogue& textes = textesAbout();
    // Serbian names its distributor whatever the branding.
    if (BrancheLangue(codeLangue) == Langue::SER)
        return textes.texte(QStringLiteral("Lbl_Avis.distribution"), codeLangue, {pays, firme});
    // Both must hold: a distributor's edition shown in a language without texts falls through to
    // the maker's notice.
    if (editionDistributeur && LangueAvecTextes(codeLangue))
        return textes.texte(QStringLiteral("Lbl_Avis.distribution"), codeLangue, {pays, firme});
    // The rights are the maker's, whichever firm distributes the program.
    return textes.texte(QStringLiteral("Lbl_Avis.caption"), codeLangue,
                        {QString::number(annee), NomFabricant()});
}

Frm_About::Frm_About(Contexte& contexte, QWidget* parent, const QDate& aujourdhui)
    : QDialog(parent), contexte_(contexte), aujourdhui_(aujourdhui) {
    setObjectName(QStringLiteral("Frm_About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    lblTitre_ = Etiquette(this, QStringLiteral("Lbl_Titre"));
    QFont grande = lblTitre_->font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    grande.setBold(true);
    lblTitre_->setFont(grande);
    lblAffVersion_ = Etiquette(this, QStringLiteral("LblAFF_Version"));
    lblVersion_ = Etiquette(this, QStringLiteral("Lbl_Version"));
    lblAvis_ = Etiquette(this, QStringLiteral("Lbl_Avis"));
    lblAvertissement_ = Etiquette(this, QStringLiteral("Lbl_Avertissement"));

    auto* ligneVersion = new QHBoxLayout;
    ligneVersion->addWidget(lblAffVersion_);
    ligneVersion->addWidget(lblVersion_, 1);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(lblTitre_);
    disposition->addLayout(ligneVersion);
    disposition->addSpacing(12);
    disposition->addWidget(lblAvis_);
    disposition->addSpacing(12);
    disposition->addWidget(lblAvertissement_);
    // A close box alone is not enough where the desktop draws no title bar.
    cmdFermer_ = new QPushButton(this);
    cmdFermer_->setObjectName(QStringLiteral("Cmd_Fermer"));
    cmdFermer_->setDefault(true);
    connect(cmdFermer_, &QPushButton::clicked, this, &QDialog::accept);
    auto* ligneBouton = new QHBoxLayout;
    ligneBouton->addStretch();
    ligneBouton->addWidget(cmdFermer_);
    disposition->addLayout(ligneBouton);

    contexte_.VersionProgramme = LireInfoVersion();
    lblVersion_->setText(contexte_.VersionProgramme);
    AffLanguage(contexte_.CodeLangue.trimmed());
    // Must follow AffLanguage: the size hint depends on the texts, and empty labels would give too
    // small a height.
    setFixedSize(460, sizeHint().height());
}

// Leaves lblVersion_ alone, since the version is the same in every language. The notice uses the
// year of the date given to the constructor, not the clock.
void Frm_About::AffLanguage(const QString& langue) {
    const Catalogue& textes = textesAbout();
    const CoordonneesDistributeur& c = contexte_.Coordonnees;
    setWindowTitle(textes.texte(QStringLiteral("Frm_About.caption"), langue));
    lblTitre_->setText(
        textes.texte(QStringLiteral("Lbl_Titre.caption"), langue, {contexte_.TitreApplication}));
    lblAffVersion_->setText(textes.texte(QStringLiteral("LblAFF_Version.caption"), langue));
    lblAvis_->setText(
        LigneAvis(langue, c.NomDistributeur, c.PaysDistributeur, EditionDistributeur(c), aujourdhui_.year()));
    lblAvertissement_->setText(textes.texte(QStringLiteral("Lbl_Avertissement.caption"), langue));
    cmdFermer_->setText(textes.texte(QStringLiteral("Cmd_Fermer.caption"), langue));
}
